#pragma once
// The library scene's root window. This is the part of it the rest of the
// application relies on (the page to return to, the picture and work last
// opened, the small-memory flag, opening on a page, refreshing the
// library); the library's own screens build on it.

#include <memory>
#include <optional>
#include <string>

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
    void Init(MainMenuPage page) override;
    void UpdateLibrary(std::shared_ptr<ImagesInfo> imagesInfo) override;
    // Stays on the window list; the library's back action leaves the application.
    bool Close() override;
    void Start() override;

    MainMenuPage CurrentPage() const { return m_page; }
    const std::shared_ptr<ImagesInfo>& Catalog() const { return m_catalog; }
    bool Initialized() const { return m_initialized; }

    // Set in the scene: the label that shows the page.
    engine::ui::Text* m_title = nullptr;

private:
    void Refresh();
    MainMenuPage m_page = MainMenuPage::Library;
    std::shared_ptr<ImagesInfo> m_catalog;
    bool m_initialized = false;
};

}  // namespace tesselka
