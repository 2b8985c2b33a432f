#include "src/workbook2d/WorkbookTemplates.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/core/root/LongTapReceiver.h"
#include "src/ui/ImageWaiter.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/InputReceiver.h"
#include "src/workbook2d/Loupe.h"
#include "src/workbook2d/NewWorkbook.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"
#include "src/workbook2d/PaletteTemplates.h"
#include "src/workbook2d/ToolButtons.h"

namespace tesselka {
namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;

constexpr float kSliceBorder = 32.0f;
constexpr float kButtonSize = PaletteTemplates::kToolButtonSize;
constexpr float kIconSize = 80.0f;
constexpr float kMarkSize = 112.0f;
constexpr float kWaiterDot = 24.0f;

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

// A round button with an icon; its images are returned for the plate's fade.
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
void OnClick(engine::ui::Button* button, engine::Ref<NewWorkbook> window, F method) {
    button->OnClick().AddListener([window, method] {
        if (NewWorkbook* w = window.Get()) (w->*method)();
    });
}

// The top panel: the back button at its left end.
RectTransform* BuildTopPanel(GameObject* content, engine::Ref<NewWorkbook> window) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* panel = engine::ui::CreateUiObject("TopPanel", content);
    RectTransform* rect = Place(panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, WorkbookTemplates::kTopPanelHeight});
    // The graphic takes the debug long press (and keeps taps off the board).
    panel->AddComponent<Image>()->SetColor(theme.surface);
    panel->AddComponent<LongTapReceiver>();
    engine::ui::Button* back = RoundButton("BackButton", panel, "back", theme.secondary, theme.text);
    RectTransform* backRect = RectTransform::Of(back->gameObject());
    backRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    backRect->SetAnchoredPosition({theme.spacing * 4.0f + kButtonSize / 2.0f, 0});
    OnClick(back, window, &NewWorkbook::BackButtonClick);
    return rect;
}

struct BottomPanel {
    RectTransform* rect = nullptr;
    ColorsPanel* colors = nullptr;
};

// The bottom panel: the palette strip along its bottom, the bulb and the
// brush switch at the left of the row above it (the remaining-cells panel
// shows at the right of that row).
BottomPanel BuildBottomPanel(GameObject* content, NumberColoring* board) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* panel = engine::ui::CreateUiObject("BottomPanel", content);
    RectTransform* rect = Place(panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0},
                                {0, WorkbookTemplates::kToolsRowHeight + PaletteTemplates::kPanelHeight});
    panel->AddComponent<Image>()->SetColor(theme.surface);
    GameObject* strip = PaletteTemplates::BuildColorsPanel(panel);
    // The row rides on the strip's top edge, whatever height the strip takes.
    GameObject* row = engine::ui::CreateUiObject("ToolsRow", panel);
    Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, WorkbookTemplates::kToolsRowHeight});
    auto place = [&](GameObject* button, float x) {
        RectTransform* r = RectTransform::Of(*button);
        r->SetAnchors({0, 0.5f}, {0, 0.5f});
        r->SetAnchoredPosition({x, 0});
    };
    GameObject* bulb = PaletteTemplates::BuildBulbButton(row);
    if (board && board->m_highlightedGridRenderer) {
        bulb->GetComponent<BulbButton>()->m_highlightedGrid = &board->m_highlightedGridRenderer->gameObject();
    }
    place(bulb, theme.spacing * 4.0f + kButtonSize / 2.0f);
    place(PaletteTemplates::BuildBrushTypeSwitcher(row), theme.spacing * 7.0f + kButtonSize * 1.5f);
    return {rect, strip->GetComponent<ColorsPanel>()};
}

// The completion plate over the bottom panel: the mark at its left, the
// replay and the main action OK in the middle, the close button at the
// card's corner. It leaves the picture area free, where the replay plays.
GameObject* BuildCompletedPlane(GameObject* windowObject, NewWorkbook& window) {
    const UiTheme& theme = UiTheme::Current();
    engine::Ref<NewWorkbook> ref(&window);
    GameObject* plane = Stretched("CompletedPlane", windowObject, false);
    GameObject* card = engine::ui::CreateUiObject("Card", plane);
    const float height = WorkbookTemplates::kToolsRowHeight + PaletteTemplates::kPanelHeight;
    Place(card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height});
    Image* cardImage = Picture(card, "rounded", theme.surface, kSliceBorder);
    window.m_completePlateElements.emplace_back(cardImage);

    GameObject* mark = engine::ui::CreateUiObject("Mark", card);
    Place(mark, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 6.0f + kMarkSize / 2.0f, 0}, {kMarkSize, kMarkSize});
    Image* markImage = Picture(mark, "completion_mark", theme.success);
    markImage->SetRaycastTarget(false);
    window.m_completePlateElements.emplace_back(markImage);

    const float gap = kButtonSize + theme.spacing * 8.0f;
    auto placeRow = [&](engine::ui::Button* button, float x) {
        RectTransform* r = RectTransform::Of(button->gameObject());
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetAnchoredPosition({x, 0});
    };
    engine::ui::Button* replay =
        RoundButton("ReplayButton", card, "replay", theme.secondary, theme.text, &window.m_completePlateElements);
    placeRow(replay, -gap / 2.0f);
    replay->OnClick().AddListener([] {
        if (NewWorkbookManager* manager = NewWorkbookManager::Instance()) manager->PlayVideo();
        else engine::Log::Error("NewWorkbook: no workbook controller to replay the work");
    });
    engine::ui::Button* ok =
        RoundButton("OkButton", card, "ok", theme.primary, theme.onPrimary, &window.m_completePlateElements);
    placeRow(ok, gap / 2.0f);
    OnClick(ok, ref, &NewWorkbook::OkButtonClick);

    engine::ui::Button* close =
        RoundButton("CloseButton", card, "plate_close", theme.secondary, theme.text, &window.m_completePlateElements);
    RectTransform* closeRect = RectTransform::Of(close->gameObject());
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetAnchoredPosition({-(theme.spacing * 3.0f + kButtonSize / 2.0f), -(theme.spacing * 3.0f + kButtonSize / 2.0f)});
    OnClick(close, ref, &NewWorkbook::CloseCompletedPlateButtonClick);
    return plane;
}

// Three dots that pulse in the middle of the picture area while it loads.
GameObject* BuildVideoWaiter(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* waiter = engine::ui::CreateUiObject("VideoWaiter", parent);
    Place(waiter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWaiterDot * 5.0f, kWaiterDot});
    std::vector<engine::Ref<RectTransform>> dots;
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = engine::ui::CreateUiObject("Dot" + std::to_string(i), waiter);
        dots.emplace_back(Place(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {(static_cast<float>(i) - 1.0f) * kWaiterDot * 2.0f, 0}, {kWaiterDot, kWaiterDot}));
        Picture(dot, "circle", theme.primary)->SetRaycastTarget(false);
    }
    waiter->AddComponentWith<ImageWaiter>([&](ImageWaiter& w) { w.m_indicators = dots; });
    return waiter;
}

}  // namespace

void WorkbookTemplates::FitPanels(NewWorkbook& window, RectTransform& workspace, glm::vec2 canvasSize) {
    float top = 0.0f;
    for (const auto& panel : window.m_topPanels) {
        if (panel) top += panel->SizeDelta().y;
    }
    float bottom = 0.0f;
    if (ColorsPanel* colors = window.m_colorsPanel.Get()) {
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
    workspace.SetAnchors({0, 1}, {0, 1});
    workspace.SetPivot({0, 1});
    workspace.SetAnchoredPosition({0, -top});
    workspace.SetSizeDelta({canvasSize.x, std::max(0.0f, canvasSize.y - top - bottom)});
}

WorkbookTemplates::Built WorkbookTemplates::BuildWorkbookWindow(GameObject& parent, engine::ui::Canvas& canvas,
                                                                NumberColoring* board) {
    Built built;
    GameObject* windowObject = Stretched(kWorkbook, &parent, false);
    NewWorkbook* window = windowObject->AddComponentWith<NewWorkbook>(
        [](NewWorkbook& w) { w.m_openStyle = WindowOpenStyle::None; });
    engine::Ref<NewWorkbook> ref(window);

    // The picture area first, so that every panel lies over it.
    GameObject* workspaceObject = engine::ui::CreateUiObject(kWorkspace, windowObject);
    RectTransform* workspace = RectTransform::Of(*workspaceObject);
    workspaceObject->AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    engine::Ref<engine::ui::Canvas> canvasRef(&canvas);
    workspaceObject->AddComponentWith<InputReceiver>([&](InputReceiver& input) { input.m_canvas = canvasRef; });

    GameObject* content = Stretched("Content", windowObject);
    RectTransform* top = BuildTopPanel(content, ref);
    BottomPanel bottom = BuildBottomPanel(content, board);
    GameObject* plane = BuildCompletedPlane(windowObject, *window);
    GameObject* loupeLayer = Stretched("LoupeLayer", windowObject);
    built.loupe = Loupe::Create(*loupeLayer, canvas);
    GameObject* block = Stretched("BlockPlane", windowObject);
    block->AddComponent<Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    built.videoWaiter = BuildVideoWaiter(&canvas.gameObject());

    window->m_content = RectTransform::Of(*content);
    window->m_topPanels.emplace_back(top);
    window->m_bottomPanels.emplace_back(bottom.rect);
    window->m_colorsPanel = bottom.colors;
    window->m_blockPlane = block;
    window->m_videoWaiter = built.videoWaiter;
    window->m_completedPlane = plane;
    engine::Ref<RectTransform> workspaceRef(workspace);
    window->m_layoutPanels = [ref, workspaceRef, canvasRef] {
        NewWorkbook* w = ref.Get();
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

GameObject* WorkbookTemplates::BuildWorkbookTemplate(GameObject* parent) {
    engine::ui::Canvas* canvas = nullptr;
    for (GameObject* o = parent; o && !canvas; o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr)
        canvas = o->GetComponent<engine::ui::Canvas>();
    if (!parent || !canvas) {
        engine::Log::Error("WorkbookTemplates: the workbook window needs a parent inside a canvas");
        return nullptr;
    }
    return &BuildWorkbookWindow(*parent, *canvas).window->gameObject();
}

void WorkbookTemplates::Register() {
    PaletteTemplates::Register();
    engine::Templates::Register(kWorkbook, &BuildWorkbookTemplate);
}

}  // namespace tesselka
