#pragma once
// The library scene's root window. This is the part of it the rest of the
// application relies on (the page to return to, the picture and work last
// opened, the small-memory flag, opening on a page, refreshing the
// library); the library's own screens build on it.
//
// Until those screens exist the library page is one grid: a tile per
// catalog picture, four to a row in catalog order, in a vertical scroll
// view. A tap on a tile opens the picture: its last saved work when the
// store has one that loads, the picture as a new work otherwise.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/ui/RectTransform.h"
#include "src/core/catalog/ImagesInfo.h"
#include "src/core/services/MainMenuPage.h"
#include "src/core/services/MainMenuState.h"
#include "src/ui/MainMenuBase.h"

namespace engine::ui {
class Text;
}

namespace tesselka {

// The class-wide values (LastPage, ImageId, WorkId, isSmallMemory) come
// from MainMenuState, below the layers that read them.
class MainMenu : public MainMenuBase, public MainMenuState {
public:
    // A catalog can hold any number of pictures; the grid shows the first ones.
    static constexpr std::size_t kMaxTiles = 1000;

    void Init(MainMenuPage page) override;
    void UpdateLibrary(std::shared_ptr<ImagesInfo> imagesInfo) override;
    // Stays on the window list; the library's back action leaves the application.
    bool Close() override;
    void Start() override;

    // What a tap on the picture's tile does. Only the first tap after Init
    // opens anything: the workbook scene is on its way.
    void OpenPicture(const ImageInfo& picture);

    MainMenuPage CurrentPage() const { return m_page; }
    const std::shared_ptr<ImagesInfo>& Catalog() const { return m_catalog; }
    bool Initialized() const { return m_initialized; }
    // The grid's tiles, in catalog order.
    const std::vector<engine::Ref<engine::GameObject>>& Tiles() const { return m_tiles; }

    // Set in the scene: the label that shows the page, and the content of
    // the grid's scroll view (a grid layout).
    engine::ui::Text* m_title = nullptr;
    engine::Ref<engine::ui::RectTransform> m_grid;

private:
    void Refresh();
    void RebuildGrid();
    engine::GameObject* MakeTile(const ImageInfo& picture, std::size_t index);

    MainMenuPage m_page = MainMenuPage::Library;
    std::shared_ptr<ImagesInfo> m_catalog;
    std::shared_ptr<ImagesInfo> m_gridCatalog;  // the catalog the tiles show
    std::vector<engine::Ref<engine::GameObject>> m_tiles;
    bool m_initialized = false;
    bool m_opening = false;
};

}  // namespace tesselka
