#include "src/library/MainMenu.h"

#include "engine/host/HostRegistry.h"
#include "engine/host/ObjectRef.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/content/DataManager.h"
#include "src/core/device/SystemToolsWrapper.h"
#include "src/core/root/MainManager.h"
#include "src/core/works/SavedWorksList.h"
#include "src/ui/UiTheme.h"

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

// Fits a picture of w x h pixels into its tile, centred, keeping its
// proportions (anchors as fractions of the tile's inner box).
void FitPicture(engine::ui::RectTransform& rect, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const float fw = w >= h ? 1.0f : static_cast<float>(w) / static_cast<float>(h);
    const float fh = h >= w ? 1.0f : static_cast<float>(h) / static_cast<float>(w);
    rect.SetAnchors({0.5f - fw / 2.0f, 0.5f - fh / 2.0f}, {0.5f + fw / 2.0f, 0.5f + fh / 2.0f});
}
}  // namespace

void MainMenu::Start() {
    engine::host::ObjectRef activity(engine::host::HostRegistry::CurrentActivity());
    isSmallMemory = activity.Call<bool>("GetMemory").value_or(false);
}

void MainMenu::Init(MainMenuPage page) {
    m_page = page;
    m_initialized = true;
    m_opening = false;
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
    if (m_title) {
        std::string text = std::string("Tesselka - ") + PageName(m_page);
        if (m_catalog) text += " (" + std::to_string(m_catalog->Images.size()) + " pictures)";
        m_title->SetText(text);
    }
    if (m_catalog != m_gridCatalog) RebuildGrid();
}

void MainMenu::RebuildGrid() {
    engine::ui::RectTransform* grid = m_grid.Get();
    if (!grid) return;
    for (auto& tile : m_tiles) {
        if (tile) engine::Destroy(tile.Get());
    }
    m_tiles.clear();
    m_gridCatalog = m_catalog;
    if (!m_catalog) return;
    const std::size_t count = std::min(m_catalog->Images.size(), kMaxTiles);
    if (count < m_catalog->Images.size()) {
        engine::Log::Warning("MainMenu: the catalog holds " + std::to_string(m_catalog->Images.size()) +
                             " pictures; the library shows the first " + std::to_string(count));
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::GameObject* tile = MakeTile(m_catalog->Images[i], i)) m_tiles.emplace_back(tile);
    }
}

engine::GameObject* MainMenu::MakeTile(const ImageInfo& picture, std::size_t index) {
    const UiTheme& theme = UiTheme::Current();
    engine::GameObject* tile = engine::ui::CreateUiObject("tile_" + std::to_string(index), &m_grid->gameObject());
    auto* card = tile->AddComponent<engine::ui::Image>();
    card->SetColor(theme.surface);
    auto* button = tile->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(card);
    // The tile holds its picture's entry, so a catalog replaced meanwhile
    // does not change what the tile opens.
    engine::Ref<MainMenu> self(this);
    button->OnClick().AddListener([self, picture] {
        if (self) self->OpenPicture(picture);
    });

    // The picture inside the card's margin.
    engine::GameObject* frame = engine::ui::CreateUiObject("frame", tile);
    auto* frameRect = engine::ui::RectTransform::Of(*frame);
    frameRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    frameRect->SetSizeDelta({-2.0f * theme.spacing * 2.0f, -2.0f * theme.spacing * 2.0f});
    engine::GameObject* image = engine::ui::CreateUiObject("picture", frame);
    auto* imageRect = engine::ui::RectTransform::Of(*image);
    imageRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    imageRect->SetSizeDelta({0.0f, 0.0f});
    auto* raw = image->AddComponent<engine::ui::RawImage>();
    raw->SetRaycastTarget(false);
    // Nothing to show until the picture arrives.
    raw->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (DataManager* data = DataManager::Instance()) {
        engine::Ref<engine::ui::RawImage> target(raw);
        const std::string name = picture.ToString();
        data->GetImageAsset(picture, [target, name](bool success, std::shared_ptr<engine::Texture2D> texture) {
            if (!target) return;
            if (!success || !texture) {
                engine::Log::Warning("MainMenu: the picture of " + name + " did not arrive; its tile stays empty");
                return;
            }
            FitPicture(*engine::ui::RectTransform::Of(target->gameObject()), texture->Width(), texture->Height());
            target->SetTexture(std::move(texture));
            target->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        });
    }
    return tile;
}

void MainMenu::OpenPicture(const ImageInfo& picture) {
    if (m_opening) return;
    MainManager* root = MainManager::Instance();
    if (!root) {
        engine::Log::Error("MainMenu: no root object to open " + picture.ToString() + " with");
        return;
    }
    m_opening = true;
    // A picture or work that cannot be opened lets the next tap try again.
    engine::Ref<MainMenu> self(this);
    auto failed = [self] {
        if (self) self->m_opening = false;
    };
    SavedWorksList* store = root->GetSavedWorksList();
    if (store && picture.Id) {
        if (std::optional<std::string> saveId = store->LastSaveOfImageId(*picture.Id)) {
            if (std::shared_ptr<ISavedWorkData> work = store->LoadById(*saveId)) {
                LastPage = MainMenuPage::Library;
                ImageId = picture.Id;
                WorkId = *saveId;
                root->StartWorkbook(std::move(work), ImageOpenType::Continued, failed);
                return;
            }
            engine::Log::Warning("MainMenu: the saved work " + *saveId + " of " + picture.ToString() +
                                 " does not load; the picture opens as a new work");
        }
    }
    root->StartWorkbook(std::make_shared<ImageInfo>(picture), ImageOpenType::New, MainMenuPage::Library, failed);
}

}  // namespace tesselka
