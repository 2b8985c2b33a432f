/*
 * Builds the object tree of a workbook window and fits its panels to the canvas. BuildShell lays
 * down the work's area, the sliding panels and the completion plate, storing some parts in the
 * window's fields and returning others in a Shell. The window then adds its own controls, and
 * FinishShell puts the touch-blocking plane on top and installs the layout callback. That callback
 * runs FitPanels, which reads the palette's height and gives the leftover band to the workspace.
 * Creation order matters, since later siblings lie over earlier ones.
 */
#include "src/workbook2d/WorkbookWindowTemplates.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WorkbookWindow.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/PaletteTemplates.h"

namespace tesselka {
namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using T = WorkbookWindowTemplates;

constexpr float kSliceBorder = 32.0f;
constexpr float kButtonSize = PaletteTemplates::kToolButtonSize;
constexpr float kIconSize = 80.0f;
constexpr float kMarkSize = 112.0f;

// Builds a bar across the full width at the top edge. Its anchors meet vertically, so the size
// delta's y is the bar's real height, 160, which FitPanels later adds up.
RectTransform* BuildTopPanel(GameObject* content, T::Shell& shell) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* panel = engine::ui::CreateUiObject("TopPanel", content);
    RectTransform* rect = T::Place(panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, T::kTopPanelHeight});
    // The graphic keeps taps off the work.
    panel->AddComponent<Image>()->SetColor(theme.surface);
    shell.back = T::RoundButton("BackButton", panel, "back", theme.secondary, theme.text);
    T::PlaceAt(shell.back->gameObject(), {0, 0.5f}, {T::ButtonInset(), 0});
    shell.topPanel = panel;
    return rect;
}

// The palette strip along the bottom; the tools row rides on the strip's
// top edge, whatever height the strip takes.
RectTransform* BuildBottomPanel(GameObject* content, T::Shell& shell) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* panel = engine::ui::CreateUiObject("BottomPanel", content);
    // The height here is provisional: FitPanels replaces it once the palette reports its preferred
    // height.
    RectTransform* rect =
        T::Place(panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, T::kToolsRowHeight + PaletteTemplates::kPanelHeight});
    panel->AddComponent<Image>()->SetColor(theme.surface);
    GameObject* strip = PaletteTemplates::BuildColorsPanel(panel);
    GameObject* row = engine::ui::CreateUiObject("ToolsRow", panel);
    // Pinned to the panel's top edge with its pivot there, so the row moves up by itself when
    // FitPanels makes the panel taller.
    T::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, T::kToolsRowHeight});
    GameObject* bulb = PaletteTemplates::BuildBulbButton(row);
    T::PlaceAt(*bulb, {0, 0.5f}, {T::ButtonInset(), 0});
    shell.toolsRow = row;
    shell.bulb = bulb;
    // FitPanels finds the strip through this component; with null it leaves the bottom height at
    // 0.
    shell.colors = strip->GetComponent<ColorsPanel>();
    return rect;
}

// The completion plate over the bottom panel. It leaves the work's area
// free (the 2D replay plays there).
GameObject* BuildCompletedPlane(WorkbookWindow& window, T::Shell& shell) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* plane = T::Stretched("CompletedPlane", shell.windowObject, false);
    // The card has to stay the plane's first child, because FitPanels reaches it through
    // GetChild(0) to resize it.
    GameObject* card = engine::ui::CreateUiObject("Card", plane);
    const float height = T::kToolsRowHeight + PaletteTemplates::kPanelHeight;
    T::Place(card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height});
    Image* cardImage = T::Picture(card, "rounded", theme.surface, kSliceBorder);
    // The card, the mark and both buttons' images are collected in this list, so that the plate
    // can fade as a whole.
    window.m_completePlateElements.emplace_back(cardImage);

    GameObject* mark = engine::ui::CreateUiObject("Mark", card);
    // The pivot is the mark's centre, so half its size is added to leave a gap of six spacings
    // from the card's edge.
    T::Place(mark, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 6.0f + kMarkSize / 2.0f, 0},
             {kMarkSize, kMarkSize});
    Image* markImage = T::Picture(mark, "completion_mark", theme.success);
    markImage->SetRaycastTarget(false);
    window.m_completePlateElements.emplace_back(markImage);

    shell.ok = T::RoundButton("OkButton", card, "ok", theme.primary, theme.onPrimary, &window.m_completePlateElements);
    shell.close =
        T::RoundButton("CloseButton", card, "plate_close", theme.secondary, theme.text, &window.m_completePlateElements);
    const float corner = theme.spacing * 3.0f + kButtonSize / 2.0f;
    T::PlaceAt(shell.close->gameObject(), {1, 1}, {-corner, -corner});
    shell.plateCard = card;
    return plane;
}

}  // namespace

// Where the two anchors are equal on an axis, sizeDelta is the size there; where they are 0 and 1
// it is added to the parent's size, so 0 means an exact fit.
RectTransform* WorkbookWindowTemplates::Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                              glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetPivot(pivot);
    rect->SetLayoutValues(anchorMin, anchorMax, sizeDelta, position);
    return rect;
}

GameObject* WorkbookWindowTemplates::Stretched(const std::string& name, GameObject* parent, bool active) {
    GameObject* object = engine::ui::CreateUiObject(name, parent, active);
    Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return object;
}

Image* WorkbookWindowTemplates::Picture(GameObject* object, const char* art, engine::Color color, float border) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(PaletteTemplates::UiSprite(art, border));
    if (border > 0.0f) image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

// Builds two stacked images: a plate that serves as the button's target graphic, and an icon that
// ignores raycasts so that touches reach the plate beneath. A caller that passes graphics gets
// both, plate first.
engine::ui::Button* WorkbookWindowTemplates::RoundButton(const std::string& name, GameObject* parent, const char* art,
                                                         engine::Color plate, engine::Color icon,
                                                         std::vector<engine::Ref<engine::ui::Graphic>>* graphics) {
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

void WorkbookWindowTemplates::PlaceAt(GameObject& object, glm::vec2 anchor, glm::vec2 position) {
    RectTransform* rect = RectTransform::Of(object);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
}

// Four spacings of gap plus half the button, since PlaceAt positions the button's centre, not its
// edge.
float WorkbookWindowTemplates::ButtonInset() { return UiTheme::Current().spacing * 4.0f + kButtonSize / 2.0f; }

GameObject* WorkbookWindowTemplates::WindowObject(GameObject& parent) { return Stretched(kWorkbook, &parent, false); }

WorkbookWindowTemplates::Shell WorkbookWindowTemplates::BuildShell(WorkbookWindow& window) {
    Shell shell;
    shell.windowObject = &window.gameObject();
    // The work's area first, so that every panel lies over it.
    shell.workspaceObject = engine::ui::CreateUiObject(kWorkspace, shell.windowObject);
    shell.workspace = RectTransform::Of(*shell.workspaceObject);
    // Fully transparent, yet still a graphic, which gives touches on the work's area something to
    // hit.
    shell.workspaceObject->AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    // The workspace stays outside Content, so the slide moves the panels without moving the area
    // the camera viewport is taken from.
    GameObject* content = Stretched("Content", shell.windowObject);
    window.m_content = RectTransform::Of(*content);
    window.m_topPanels.emplace_back(BuildTopPanel(content, shell));
    window.m_bottomPanels.emplace_back(BuildBottomPanel(content, shell));
    window.m_completedPlane = BuildCompletedPlane(window, shell);
    return shell;
}

void WorkbookWindowTemplates::FinishShell(WorkbookWindow& window, const Shell& shell, engine::ui::Canvas& canvas) {
    GameObject* block = Stretched("BlockPlane", shell.windowObject);
    block->AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    window.m_blockPlane = block;

    // The callback can run long after this returns, so it holds Refs and looks them up on each run
    // instead of keeping raw pointers that could dangle.
    engine::Ref<WorkbookWindow> ref(&window);
    engine::Ref<ColorsPanel> colorsRef(shell.colors);
    engine::Ref<RectTransform> workspaceRef(shell.workspace);
    engine::Ref<engine::ui::Canvas> canvasRef(&canvas);
    window.m_layoutPanels = [ref, colorsRef, workspaceRef, canvasRef] {
        WorkbookWindow* w = ref.Get();
        RectTransform* space = workspaceRef.Get();
        engine::ui::Canvas* c = canvasRef.Get();
        if (!w || !space || !c || !c->GetRectTransform()) return;
        const engine::Rect area = c->GetRectTransform()->GetRect();
        FitPanels(*w, colorsRef.Get(), *space, {area.width, area.height});
    };
    // Run once now, because BuildShell creates the workspace without placing it; this gives it its
    // first anchors and size.
    window.m_layoutPanels();
}

// On a canvas 1920 high with a palette preferring 400, top is 160 and bottom is 400 + 176 = 576,
// so the workspace starts at y -160 and is 1920 - 160 - 576 = 1184 high. Without a palette, bottom
// stays 0 and the workspace runs down to the canvas's lower edge.
void WorkbookWindowTemplates::FitPanels(WorkbookWindow& window, ColorsPanel* colors, RectTransform& workspace,
                                        glm::vec2 canvasSize) {
    float top = 0.0f;
    for (const auto& panel : window.m_topPanels) {
        if (panel) top += panel->SizeDelta().y;
    }
    float bottom = 0.0f;
    if (colors) {
        RectTransform* strip = RectTransform::Of(colors->gameObject());
        // The palette sizes itself when it is built; until then the strip
        // keeps its own height, which the palette measures its rows by.
        const float preferred = colors->m_layoutElement ? colors->m_layoutElement->PreferredHeight() : 0.0f;
        if (preferred > 0.0f) strip->SetSizeDelta({strip->SizeDelta().x, preferred});
        bottom = strip->SizeDelta().y + kToolsRowHeight;
        for (const auto& panel : window.m_bottomPanels) {
            if (panel) panel->SetSizeDelta({panel->SizeDelta().x, bottom});
        }
        // The completion plate's card covers the bottom panel.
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
    // Clamped at 0, so that panels taller than the canvas give an empty workspace, not a negative
    // height.
    workspace.SetSizeDelta({canvasSize.x, std::max(0.0f, canvasSize.y - top - bottom)});
}

}  // namespace tesselka
