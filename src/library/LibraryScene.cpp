// The library scene: its canvas, the window manager and the main menu.

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/root/AdsManager.h"
#include "src/library/LibraryScene.h"
#include "src/library/MainMenu.h"
#include "src/library/MenuScene.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowManager.h"

namespace tesselka {
namespace {

engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent, bool active = true) {
    engine::GameObject* object = engine::ui::CreateUiObject(name, parent, active);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return object;
}

void BuildLibraryScene() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* controller = engine::GameObject::Create("MenuScene");
    controller->AddComponent<MenuScene>();
    controller->AddComponent<AdsInit>();

    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();

    engine::GameObject* uiParent = Stretched("ui", canvasObject);
    engine::GameObject* menuObject = Stretched(WindowManager::kMainMenuChild, uiParent, false);
    menuObject->AddComponent<engine::ui::Image>()->SetColor(UiTheme::Current().background);
    engine::GameObject* titleObject = engine::ui::CreateUiObject("title", menuObject);
    auto* titleRect = engine::ui::RectTransform::Of(*titleObject);
    titleRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    titleRect->SetPivot({0.5f, 1.0f});
    titleRect->SetSizeDelta({0.0f, 160.0f});
    auto* title = titleObject->AddComponent<engine::ui::Text>();
    title->SetFontByName(UiTemplates::kLabelFont);
    title->SetFontSize(56);
    title->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    title->SetColor(UiTheme::Current().text);
    menuObject->AddComponentWith<MainMenu>([title](MainMenu& menu) {
        menu.m_openStyle = WindowOpenStyle::None;
        menu.m_title = title;
    });

    engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([uiParent, canvas](WindowManager& m) {
        m.m_uiParent = engine::ui::RectTransform::Of(*uiParent);
        m.m_canvas = canvas;
    });
}

}  // namespace

void RegisterLibraryScene(engine::Runtime& runtime) { runtime.Scenes().Register("LibraryScene", BuildLibraryScene); }

}  // namespace tesselka
