#include "src/library/MainMenu.h"

#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "src/core/content/DataManager.h"
#include "src/core/device/SystemToolsWrapper.h"

namespace tesselka {

namespace {
const char* PageName(MainMenuPage page) {
    switch (page) {
        case MainMenuPage::Library: return "Library";
        case MainMenuPage::MyWorks: return "My works";
        case MainMenuPage::Photos: return "Photos";
    }
    return "Library";
}
}  // namespace

void MainMenu::Start() {
    engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
    isSmallMemory = activity.Call<bool>("GetMemory").value_or(false);
}

void MainMenu::Init(MainMenuPage page) {
    m_page = page;
    m_initialized = true;
    if (DataManager* data = DataManager::Instance()) {
        engine::Ref<MainMenu> self(this);
        data->GetImages(false, [self](std::shared_ptr<ImagesInfo> catalog) {
            if (self) self->UpdateLibrary(std::move(catalog));
        });
    }
    Refresh();
}

void MainMenu::UpdateLibrary(std::shared_ptr<ImagesInfo> imagesInfo) {
    m_catalog = std::move(imagesInfo);
    Refresh();
}

bool MainMenu::Close() {
    // The library's back action: there is nothing under the library.
    SystemToolsWrapper::Minimize();
    return false;
}

void MainMenu::Refresh() {
    if (!m_title) return;
    std::string text = std::string("Tesselka - ") + PageName(m_page);
    if (m_catalog) text += " (" + std::to_string(m_catalog->Images.size()) + " pictures)";
    m_title->SetText(text);
}

}  // namespace tesselka
