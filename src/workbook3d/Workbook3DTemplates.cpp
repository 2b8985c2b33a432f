#include "src/workbook3d/Workbook3DTemplates.h"

#include <algorithm>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/PaletteTemplates.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/InputReceiver3D.h"
#include "src/workbook3d/NewWorkbook3D.h"

namespace tesselka {
namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;

constexpr float kSliceBorder = 32.0f;
constexpr float kButtonSize = PaletteTemplates::kToolButtonSize;
constexpr float kIconSize = 80.0f;
constexpr float kMarkSize = 112.0f;

RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                     glm::vec2 sizeDelta) {
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetPivot(pivot);
    rect->SetLayoutValues(anchorMin, anchorMax, sizeDelta, position);
    return rect;
}

GameObject* Stretched(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* object = engine::ui::CreateUiObject(name, parent, active);
    Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return object;
}

Image* Picture(GameObject* object, const char* art, engine::Color color, float border = 0.0f) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(PaletteTemplates::UiSprite(art, border));
    if (border > 0.0f) image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

engine::ui::Button* RoundButton(const std::string& name, GameObject* parent, const char* art, engine::Color plate,
                                engine::Color icon, std::vector<engine::Ref<engine::ui::Graphic>>* graphics = nullptr) {
    GameObject* root = engine::ui::CreateUiObject(name, parent);
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize});
    Image* plateImage = Picture(root, "circle", plate);
    auto* button = root->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(plateImage);
    GameObject* iconObject = engine::ui::CreateUiObject("Icon", root);
    Place(iconObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize});
    Image* iconImage = Picture(iconObject, art, icon);
    iconImage->SetRaycastTarget(false);
    if (graphics) {
        graphics->emplace_back(plateImage);
        graphics->emplace_back(iconImage);
    }
    return button;
}

template <class F>
void OnClick(engine::ui::Button* button, engine::Ref<NewWorkbook3D> window, F method) {
    button->OnClick().AddListener([window, method] {
        if (NewWorkbook3D* w = window.Get()) (w->*method)();
    });
}

RectTransform* BuildTopPanel(GameObject* content, engine::Ref<NewWorkbook3D> window) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* panel = engine::ui::CreateUiObject("TopPanel", content);
    RectTransform* rect = Place(panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, Workbook3DTemplates::kTopPanelHeight});
    panel->AddComponent<Image>()->SetColor(theme.surface);
    const float inset = theme.spacing * 4.0f + kButtonSize / 2.0f;
    engine::ui::Button* back = RoundButton("BackButton", panel, "back", theme.secondary, theme.text);
    RectTransform* backRect = RectTransform::Of(back->gameObject());
    backRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    backRect->SetAnchoredPosition({inset, 0});
    OnClick(back, window, &NewWorkbook3D::BackButtonClick);
    engine::ui::Button* share = RoundButton("ShareButton", panel, "share", theme.secondary, theme.text);
    RectTransform* shareRect = RectTransform::Of(share->gameObject());
    shareRect->SetAnchors({1, 0.5f}, {1, 0.5f});
    shareRect->SetAnchoredPosition({-inset, 0});
    OnClick(share, window, &NewWorkbook3D::ShareButtonClick);
    return rect;
}

struct BottomPanel {
    RectTransform* rect = nullptr;
    ColorsPanel* colors = nullptr;
};

// The palette strip along the bottom, the bulb at the left of the row
// above it (the cubes-left label shows at the right of that row).
BottomPanel BuildBottomPanel(GameObject* content) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* panel = engine::ui::CreateUiObject("BottomPanel", content);
    RectTransform* rect = Place(panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0},
                                {0, Workbook3DTemplates::kToolsRowHeight + PaletteTemplates::kPanelHeight});
    panel->AddComponent<Image>()->SetColor(theme.surface);
    GameObject* strip = PaletteTemplates::BuildColorsPanel(panel);
    GameObject* row = engine::ui::CreateUiObject("ToolsRow", panel);
    Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, Workbook3DTemplates::kToolsRowHeight});
    GameObject* bulb = PaletteTemplates::BuildBulbButton(row);
    RectTransform* bulbRect = RectTransform::Of(*bulb);
    bulbRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    bulbRect->SetAnchoredPosition({theme.spacing * 4.0f + kButtonSize / 2.0f, 0});
    // The bulb's own listener flips the mode first; the cubes follow it.
    if (auto* button = bulb->GetComponent<engine::ui::Button>()) {
        button->OnClick().AddListener([] {
            if (GameController* controller = GameController::Instance()) controller->RefreshBulb();
        });
    }
    return {rect, strip->GetComponent<ColorsPanel>()};
}

GameObject* BuildCompletedPlane(GameObject* windowObject, NewWorkbook3D& window) {
    const UiTheme& theme = UiTheme::Current();
    engine::Ref<NewWorkbook3D> ref(&window);
    GameObject* plane = Stretched("CompletedPlane", windowObject, false);
    GameObject* card = engine::ui::CreateUiObject("Card", plane);
    const float height = Workbook3DTemplates::kToolsRowHeight + PaletteTemplates::kPanelHeight;
    Place(card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height});
    Image* cardImage = Picture(card, "rounded", theme.surface, kSliceBorder);
    window.m_completePlateElements.emplace_back(cardImage);

    GameObject* mark = engine::ui::CreateUiObject("Mark", card);
    Place(mark, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 6.0f + kMarkSize / 2.0f, 0}, {kMarkSize, kMarkSize});
    Image* markImage = Picture(mark, "completion_mark", theme.success);
    markImage->SetRaycastTarget(false);
    window.m_completePlateElements.emplace_back(markImage);

    engine::ui::Button* ok =
        RoundButton("OkButton", card, "ok", theme.primary, theme.onPrimary, &window.m_completePlateElements);
    RectTransform* okRect = RectTransform::Of(ok->gameObject());
    okRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    okRect->SetAnchoredPosition({0, 0});
    OnClick(ok, ref, &NewWorkbook3D::OkButtonClick);

    engine::ui::Button* close =
        RoundButton("CloseButton", card, "plate_close", theme.secondary, theme.text, &window.m_completePlateElements);
    RectTransform* closeRect = RectTransform::Of(close->gameObject());
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetAnchoredPosition({-(theme.spacing * 3.0f + kButtonSize / 2.0f), -(theme.spacing * 3.0f + kButtonSize / 2.0f)});
    OnClick(close, ref, &NewWorkbook3D::CloseCompletedPlateButtonClick);
    return plane;
}

}  // namespace

void Workbook3DTemplates::FitPanels(NewWorkbook3D& window, RectTransform& workspace, glm::vec2 canvasSize) {
    float top = 0.0f;
    for (const auto& panel : window.m_topPanels) {
        if (panel) top += panel->SizeDelta().y;
    }
    float bottom = 0.0f;
    if (ColorsPanel* colors = window.m_colorsPanel.Get()) {
        RectTransform* strip = RectTransform::Of(colors->gameObject());
        const float preferred = colors->m_layoutElement ? colors->m_layoutElement->PreferredHeight() : 0.0f;
        if (preferred > 0.0f) strip->SetSizeDelta({strip->SizeDelta().x, preferred});
        bottom = strip->SizeDelta().y + kToolsRowHeight;
        for (const auto& panel : window.m_bottomPanels) {
            if (panel) panel->SetSizeDelta({panel->SizeDelta().x, bottom});
        }
        engine::Transform* plate = window.m_completedPlane ? &window.m_completedPlane->transform() : nullptr;
        if (plate && plate->ChildCount() > 0) {
            if (auto* card = plate->GetChild(0)->gameObject().GetComponent<RectTransform>())
                card->SetSizeDelta({card->SizeDelta().x, bottom});
        }
    }
    // Anchored to the canvas's top edge: the camera viewport is measured
    // from the space's anchored position and height.
    workspace.SetAnchors({0, 1}, {0, 1});
    workspace.SetPivot({0, 1});
    workspace.SetAnchoredPosition({0, -top});
    workspace.SetSizeDelta({canvasSize.x, std::max(0.0f, canvasSize.y - top - bottom)});
}

Workbook3DTemplates::Built Workbook3DTemplates::BuildWorkbookWindow(GameObject& parent, engine::ui::Canvas& canvas) {
    Built built;
    GameObject* windowObject = Stretched("workbook", &parent, false);
    NewWorkbook3D* window = windowObject->AddComponentWith<NewWorkbook3D>(
        [](NewWorkbook3D& w) { w.m_openStyle = WindowOpenStyle::None; });
    engine::Ref<NewWorkbook3D> ref(window);

    GameObject* workspaceObject = engine::ui::CreateUiObject(kWorkspace, windowObject);
    RectTransform* workspace = RectTransform::Of(*workspaceObject);
    workspaceObject->AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    built.input = workspaceObject->AddComponent<InputReceiver3D>();

    GameObject* content = Stretched("Content", windowObject);
    RectTransform* top = BuildTopPanel(content, ref);
    BottomPanel bottom = BuildBottomPanel(content);
    GameObject* plane = BuildCompletedPlane(windowObject, *window);
    GameObject* block = Stretched("BlockPlane", windowObject);
    block->AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    window->m_content = RectTransform::Of(*content);
    window->m_topPanels.emplace_back(top);
    window->m_bottomPanels.emplace_back(bottom.rect);
    window->m_colorsPanel = bottom.colors;
    window->m_blockPlane = block;
    window->m_completedPlane = plane;
    engine::Ref<RectTransform> workspaceRef(workspace);
    engine::Ref<engine::ui::Canvas> canvasRef(&canvas);
    window->m_layoutPanels = [ref, workspaceRef, canvasRef] {
        NewWorkbook3D* w = ref.Get();
        RectTransform* space = workspaceRef.Get();
        engine::ui::Canvas* c = canvasRef.Get();
        if (!w || !space || !c || !c->GetRectTransform()) return;
        const engine::Rect area = c->GetRectTransform()->GetRect();
        FitPanels(*w, *space, {area.width, area.height});
    };
    window->m_layoutPanels();

    built.window = window;
    built.workspace = workspace;
    return built;
}

}  // namespace tesselka
