#pragma once
// The photos page: the tile that makes a new picture from a camera or
// gallery photo, then the player's photos in the order they were added,
// each with the paint of its last saved work, two tiles to a row in ten
// recycled rows. The new-photo tile opens the creation window, whose new
// photo opens at once as a new work; a photo tile opens the sheet to
// continue, restart or delete it over the enlarged tile. Deleting a photo
// takes it off this page only: its works stay on my works.
//
// A work whose record cannot be read is not continued: the page logs it,
// closes the enlarged tile and is free again.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/catalog/PhotoInfo.h"
#include "src/library/GroupOfMyPhotos.h"
#include "src/library/SavedListPage.h"

namespace tesselka {

class ISavedWorkData;

class MyPhotosWindow : public SavedListPage {
public:
    std::optional<std::string> WindowName() const override { return "mainMenu_createTab"; }

    // Set in the scene.
    std::function<GroupOfMyPhotos*(engine::GameObject* parent)> m_rowTemplate;

    void Update() override;

    // Before the page is shown: fills it on the next frame the first time,
    // later rebinds the rows where the list stands.
    void Init();
    void Reinit();
    // The first row has loaded; false while the page has no rows.
    bool Inited() const;

    // The tap flow.
    void OnImageClickHandler(const PhotoInfo& photo, PhotoPreview& tile, GroupOfMyPhotos& row);
    void SelectPreview(PhotoPreview& tile, const std::shared_ptr<ISavedWorkData>& work);
    void DrawButtonClick(const PhotoInfo& photo, const std::shared_ptr<ISavedWorkData>& work);
    void NewImageButtonClick(const PhotoInfo& photo, ImageOpenType openType);
    void LoadButtonClick(const std::string& saveId);
    void DeleteButtonClick(const std::string& photoId);

    // The picture record a photo opens as: its identifier, its source's
    // name in lower case, no asset path.
    static ImageInfo PictureOf(const PhotoInfo& photo);

    const std::vector<PhotoInfo>& PhotoInfos() const { return m_photoInfos; }
    const std::vector<engine::Ref<GroupOfMyPhotos>>& Rows() const { return m_imageGroups; }

protected:
    int ItemCount() const override { return static_cast<int>(m_photoInfos.size()); }
    std::vector<RecycledRow*> RowList() const override;
    void FillRow(RecycledRow& row, int k) override;
    void RecheckRow(RecycledRow& row, int k) override;
    bool HasRows() const override { return !m_imageGroups.empty(); }
    void MakeRows(glm::vec2 rowSize) override;

private:
    void OpenCreationWindow();

    std::vector<PhotoInfo> m_photoInfos;
    std::vector<engine::Ref<GroupOfMyPhotos>> m_imageGroups;
};

}  // namespace tesselka
