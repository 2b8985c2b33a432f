#pragma once
// What the library page and the all categories page share: one recycled
// list of picture tiles per category (horizontal strips on the library
// page, vertical pages on the all categories page), each with its ten rows
// bound by the catalog variant of the row pass.
//
// The row a scroll position stands for is taken from the content's real
// offset (the normalized position times the length the content can move),
// the same offset that scrolling to a row sets. Forced refreshes (the
// network coming back, a scroll request that waited for the page to show)
// bind the rows around the strip's current scroll position, whatever a tap
// wrote into the last pass's index meanwhile.
//
// A tap on a tile opens its picture: new when it has no saved work, else
// through the sheet (continue the last work, start again, cancel) over
// the enlarged tile. Offline, a picture opens only when a copy of it is
// on the device: downloaded, or built into the application. A saved work
// that cannot be read opens nothing and leaves the page free.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/library/CatImages.h"
#include "src/library/GroupOfPreviews.h"
#include "src/library/RowPass.h"
#include "src/ui/BaseWindow.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace tesselka {

class BigPreview;
class DataManager;
class ISavedWorkData;

class CategoryListPage : public BaseWindow {
public:
    // Set in the scene.
    engine::Ref<BigPreview> m_bigPreview;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The page has filled: the first row of the first category has loaded.
    bool Inited() const;

    void OnSelectIndexHandler(int index, int strip, engine::ui::ScrollRect* scroll, bool force);
    void OnScrollRectScrolled(glm::vec2 normalizedPosition, int strip, engine::ui::ScrollRect* scroll);
    void ShowGroupIndex(int index, int strip, engine::ui::ScrollRect* scroll, bool force);
    void OnInternetAppearedHandler();
    // The row at the leading edge of the strip's viewport now; -1 without a
    // strip or rows.
    int ScrollRowIndex(int strip) const;

    // Opening pictures.
    void OnImageClickHandler(const ImageInfo& picture, ImagePreview& tile, GroupOfPreviews& row, int strip,
                             engine::ui::ScrollRect* scroll);
    // The tile is none for an entry without one (the daily picture).
    void DrawAction(const ImageInfo& picture, ImagePreview* tile);
    void OpenImage(const ImageInfo& picture, ImagePreview* tile) { DrawAction(picture, tile); }
    void SelectPreview(const std::shared_ptr<ISavedWorkData>& work, ImagePreview& tile);
    void NewImageButtonClick(const ImageInfo& picture, ImageOpenType openType, ImagePreview* tile);
    void LoadButtonClick(const ImageInfo& picture);
    // Records the daily picture as the one being played.
    void ExecutePuzzle();
    // A copy of the picture built into the application: its record
    // (identifier + ".png") or its plain file at its asset path.
    static bool HasBuiltinCopy(const ImageInfo& picture);

    // For a component that reports rows entering and leaving view.
    void ActivateWindowElement(engine::Component* element);
    void DesactivateWindowElement(engine::Component* element);

    // Per strip; read by tests and the tap flow.
    int StripCount() const { return static_cast<int>(m_pairsCount.size()); }
    int PairsCount(int strip) const { return ValidStrip(strip) ? m_pairsCount[strip] : -1; }
    float PreviewSize(int strip) const { return ValidStrip(strip) ? m_previewSize[strip] : -1.0f; }
    int CurrentGroupIndex(int strip) const { return ValidStrip(strip) ? m_currentGroupIndex[strip] : -1; }
    const std::vector<engine::Ref<GroupOfPreviews>>& Rows(int strip) const;
    const std::vector<ImageInfo>& Pictures(int strip) const;
    const std::shared_ptr<ImagesInfo>& Catalog() const { return m_imagesInfo; }
    // A tap writes the tapped row's place here (the tap flow).
    void SetCurrentGroupIndex(int strip, int index) {
        if (ValidStrip(strip)) m_currentGroupIndex[strip] = index;
    }
    bool Locked() const { return m_lock; }
    void SetLock(bool lock) { m_lock = lock; }
    int CurrentCategory() const { return curCatIndex; }

protected:
    virtual bool VerticalList() const = 0;
    // After the page handed a picture to the workbook.
    virtual void OnWorkbookStarted(const ImageInfo&) {}
    virtual engine::ui::ScrollRect* StripScroll(int strip) const = 0;
    // The page's own vertical scroll across its strips; none where the
    // page has no such scroll.
    virtual engine::ui::ScrollRect* PageScroll() const { return nullptr; }

    bool ValidStrip(int strip) const { return strip >= 0 && strip < static_cast<int>(m_pairsCount.size()); }
    // Shared steps of a build.
    void MakeStripArrays(std::size_t count);
    // Replaces the strip's rows with ten new ones of the given size under parent.
    void MakeRows(int strip, engine::GameObject* parent, const RowTemplate& rowTemplate, glm::vec2 rowSize,
                  engine::ui::ScrollRect* scroll);
    // The row holding MainMenu's last opened picture; 0 when none.
    static int StartingRow(const std::vector<ImageInfo>& pictures);
    // Back from a picture, once the page's strips are rebuilt: the page's
    // own scroll returns to where it stood when the picture was opened,
    // held inside the content as it is now. Kept and taken with the
    // strips' places, once.
    void RestorePageOffset();
    // The length of the strip's viewport and content along the list.
    float ViewportLength(const engine::ui::ScrollRect& scroll) const;
    float ContentLength(const engine::ui::ScrollRect& scroll) const;

    std::vector<std::vector<ImageInfo>> m_images;
    std::shared_ptr<ImagesInfo> m_imagesInfo;
    std::vector<std::vector<engine::Ref<GroupOfPreviews>>> m_imageGroups;
    std::vector<int> m_currentGroupIndex;
    bool m_lock = false;
    bool m_needShowGroupIndex = false;
    float m_delta = -1.0f;
    std::vector<float> m_previewSize;
    std::vector<int> m_pairsCount;
    int curCatIndex = -1;
    engine::Ref<engine::ui::ScrollRect> curScrollRect;

private:
    void OpenRoutine(const ImageInfo& picture, ImageOpenType openType);
    // Closes the big preview and frees the page.
    void Release();
    std::function<void()> ReleaseHandler();
    engine::Routine ShowGroupIndexRoutine(int index, int strip, bool force);
    void PlaceRow(GroupOfPreviews& row, int strip, int k) const;
    // Where each strip stood when the page handed a picture to a workbook.
    // The library scene is loaded anew on the way back; the strip that holds
    // the picture then returns to that place (its first scroll request
    // takes it), as long as the picture's row is in view there, instead of
    // putting that row at its leading edge.
    void KeepStripOffsets() const;
    std::optional<float> TakeKeptOffset(int strip) const;
    float StripOffset(const engine::ui::ScrollRect& scroll) const;

    // The strips whose scroll request waits for the page to show, with the row asked for.
    std::vector<std::optional<std::pair<int, bool>>> m_pendingShow;
    engine::Ref<DataManager> m_dataManager;
    int m_internetToken = 0;
};

}  // namespace tesselka
