// The library scene: its canvas, the categories, the window manager and
// the main menu with its pages.

#include <algorithm>
#include <cctype>

#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/AdsManager.h"
#include "src/library/CategoryManager.h"
#include "src/library/CreationWindowTemplate.h"
#include "src/library/DailyTemplates.h"
#include "src/library/LevelProgressControl.h"
#include "src/library/LibraryScene.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/MenuScene.h"
#include "src/library/SettingsTemplates.h"
#include "src/library/TutorialTemplates.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/WindowManager.h"

namespace tesselka {
namespace {

// Anchors at the parent's opposite corners with a zero size delta make the object exactly as large
// as its parent and let it follow every resize. A parent of 800 by 600 gives a child of 800 by
// 600.
engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent, bool active = true) {
    engine::GameObject* object = engine::ui::CreateUiObject(name, parent, active);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return object;
}

// The library's categories in the order of their strips and pages.
void AddCategories(CategoryManager& manager) {
    for (ImageTheme theme : {ImageTheme::Image3D, ImageTheme::Animal, ImageTheme::Cartoon, ImageTheme::Cute,
                             ImageTheme::Food, ImageTheme::Natural, ImageTheme::Goods, ImageTheme::Character,
                             ImageTheme::Other}) {
        manager.categories.push_back(LibraryCategory(theme));
    }
}

// Builds the scene from nothing each time it is entered. The order matters where a later step uses
// an earlier object: the canvas comes before the ui object, and both before the window manager.
void BuildLibraryScene() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* controller = engine::GameObject::Create("MenuScene");
    controller->AddComponent<MenuScene>();
    controller->AddComponent<AdsInit>();

    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    // Halfway between matching width and matching height, so both count equally; a screen twice
    // the reference size in both directions doubles the interface.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();

    // The category list is filled here, before the main menu is built.
    AddCategories(*engine::GameObject::Create("CategoryManager")->AddComponent<CategoryManager>());
    // The daily picture's keeper: the first one stays for the process, a
    // later scene's copy removes itself.
    engine::GameObject::Create("LevelProgressControl")->AddComponent<LevelProgressControl>();
    engine::GameObject* uiParent = Stretched("ui", canvasObject);
    library_templates::BuildMainMenu(uiParent);

    // The initializer captures the ui object and the canvas as pointers, so both have to exist by
    // this step.
    engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([uiParent, canvas](WindowManager& m) {
        m.m_uiParent = engine::ui::RectTransform::Of(*uiParent);
        m.m_canvas = canvas;
    });
}

}  // namespace

Category LibraryCategory(ImageTheme theme) {
    std::string art = "library/theme_" + std::string(ImageThemeName(theme));
    // The theme's name becomes part of a lower-case art path: "Animal" gives
    // "library/theme_animal", to which "_on" and "_off" are added. The unsigned char parameter
    // matters because std::tolower is undefined for negative values other than EOF.
    std::transform(art.begin(), art.end(), art.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Category category;
    category.name = theme;
    category.iconOn = engine::Resources::LoadSprite(art + "_on");
    category.iconOff = engine::Resources::LoadSprite(art + "_off");
    return category;
}

std::vector<FilterManager::Filter> BuiltinFilters() {
    // The first entry has no texture, only a name.
    std::vector<FilterManager::Filter> filters{{nullptr, "filter_none"}};
    for (const char* name : {"filter_canvas", "filter_wood", "filter_glass", "filter_knit"}) {
        std::shared_ptr<engine::Texture2D> texture = engine::Resources::LoadTexture(std::string("filters/") + name);
        // The filter window shows the texture's name as a localization key.
        if (texture) texture->SetName(name);
        // An entry is added even when its texture did not load, so the entries after it keep their
        // positions. The name comes from the loop variable, not from the texture, which has been
        // moved from.
        filters.push_back({std::move(texture), name});
    }
    return filters;
}

void RegisterLibraryScene(engine::Runtime& runtime) {
    creation_template::Register();
    library_templates::RegisterDailyTemplates();
    library_templates::RegisterSettingsTemplates();
    library_templates::RegisterTutorialTemplates();
    // The builder is passed as a function and not called here; the templates above are registered
    // before the scene becomes known to the runtime.
    runtime.Scenes().Register("LibraryScene", BuildLibraryScene);
}

}  // namespace tesselka
