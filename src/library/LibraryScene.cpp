// The library scene: its canvas, the window manager and the main menu.

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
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

constexpr float kTitleHeight = 160.0f;

// The library grid under the title: a vertical scroll view whose content
// lays the tiles out four to a row, at the reference width of 1080 with
// margins and gaps on the spacing grid.
engine::ui::RectTransform* BuildLibraryGrid(engine::GameObject* menu, float top) {
    const UiTheme& theme = UiTheme::Current();
    constexpr int kColumns = 4;
    const float margin = theme.spacing * 5.0f;  // 40
    const float gap = theme.spacing * 3.0f;     // 24
    const float cell = (UiTemplates::kReferenceWidth - 2.0f * margin - (kColumns - 1) * gap) / kColumns;

    engine::GameObject* scrollObject = engine::ui::CreateUiObject("library_grid", menu);
    auto* scrollRect = engine::ui::RectTransform::Of(*scrollObject);
    scrollRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    scrollRect->SetOffsetMin({0.0f, 0.0f});
    scrollRect->SetOffsetMax({0.0f, -top});
    // Takes the drags anywhere in the view, also between tiles.
    scrollObject->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    scrollObject->AddComponent<engine::ui::RectMask>();
    auto* scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);

    engine::GameObject* contentObject = engine::ui::CreateUiObject("content", scrollObject);
    auto* content = engine::ui::RectTransform::Of(*contentObject);
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto* layout = contentObject->AddComponent<engine::ui::GridLayoutGroup>();
    layout->SetCellSize({cell, cell});
    layout->SetSpacing({gap, gap});
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(kColumns);
    const int m = static_cast<int>(margin);
    layout->SetPadding({m, m, 0, m});
    contentObject->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    return content;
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
    titleRect->SetSizeDelta({0.0f, kTitleHeight});
    auto* title = titleObject->AddComponent<engine::ui::Text>();
    title->SetFontByName(UiTemplates::kLabelFont);
    title->SetFontSize(56);
    title->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    title->SetColor(UiTheme::Current().text);
    engine::ui::RectTransform* grid = BuildLibraryGrid(menuObject, kTitleHeight);
    menuObject->AddComponentWith<MainMenu>([title, grid](MainMenu& menu) {
        menu.m_openStyle = WindowOpenStyle::None;
        menu.m_title = title;
        menu.m_grid = grid;
    });

    engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([uiParent, canvas](WindowManager& m) {
        m.m_uiParent = engine::ui::RectTransform::Of(*uiParent);
        m.m_canvas = canvas;
    });
}

}  // namespace

void RegisterLibraryScene(engine::Runtime& runtime) { runtime.Scenes().Register("LibraryScene", BuildLibraryScene); }

}  // namespace tesselka
