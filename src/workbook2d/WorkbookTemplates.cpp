/*
 * Assembles the workbook window from a shared shell and adds what only this window has: touch
 * input, brush switch, replay button, loupe and loading dots. The scene calls BuildWorkbookWindow
 * with its board and uses the returned parts to link the camera. The registered template takes the
 * other way in: it finds the canvas above its parent and builds the same window without a board.
 */
#include "src/workbook2d/WorkbookTemplates.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Canvas.h"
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
#include "src/workbook2d/WorkbookWindowTemplates.h"

namespace tesselka {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using T = WorkbookWindowTemplates;

constexpr float kWaiterDot = 24.0f;

// Three dots that pulse in the middle of the picture area while it loads.
GameObject* BuildVideoWaiter(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* waiter = engine::ui::CreateUiObject("VideoWaiter", parent);
    // Five dot widths hold three dots with a gap of one dot between them. The centres lie at -48,
    // 0 and 48, and with dots 24 wide the row runs from -60 to 60, which is exactly the 120 units
    // set here.
    T::Place(waiter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWaiterDot * 5.0f, kWaiterDot});
    std::vector<engine::Ref<RectTransform>> dots;
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = engine::ui::CreateUiObject("Dot" + std::to_string(i), waiter);
        dots.emplace_back(T::Place(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {(static_cast<float>(i) - 1.0f) * kWaiterDot * 2.0f, 0}, {kWaiterDot, kWaiterDot}));
        // The dots take no raycasts, so touches pass through them to whatever lies below.
        T::Picture(dot, "circle", theme.primary)->SetRaycastTarget(false);
    }
    waiter->AddComponentWith<ImageWaiter>([&](ImageWaiter& w) { w.m_indicators = dots; });
    return waiter;
}

}  // namespace

WorkbookTemplates::Built WorkbookTemplates::BuildWorkbookWindow(GameObject& parent, engine::ui::Canvas& canvas,
                                                                NumberColoring* board) {
    const UiTheme& theme = UiTheme::Current();
    Built built;
    NewWorkbook* window = T::WindowObject(parent)->AddComponentWith<NewWorkbook>(
        [](NewWorkbook& w) { w.m_openStyle = WindowOpenStyle::None; });
    T::Shell shell = T::BuildShell(*window);
    engine::Ref<engine::ui::Canvas> canvasRef(&canvas);
    shell.workspaceObject->AddComponentWith<InputReceiver>([&](InputReceiver& input) { input.m_canvas = canvasRef; });

    // The top panel's graphic takes the debug long press.
    shell.topPanel->AddComponent<LongTapReceiver>();
    T::OnClick(shell.back, *window, &NewWorkbook::BackButtonClick);

    // The bulb lights the board's highlight grid; the brush switch stands
    // beside it (the remaining-cells panel shows at the right of that row).
    if (board && board->m_highlightedGridRenderer) {
        // The grid object belongs to the board, and the button only refers to it. Without a board
        // or its grid renderer the bulb still works, but changes only its sprite.
        shell.bulb->GetComponent<BulbButton>()->m_highlightedGrid = &board->m_highlightedGridRenderer->gameObject();
    }
    // The offset is measured from the row's left edge and grows with the theme's spacing. At a
    // spacing of 8 it is 56 + 192 = 248 units.
    T::PlaceAt(*PaletteTemplates::BuildBrushTypeSwitcher(shell.toolsRow), {0, 0.5f},
               {theme.spacing * 7.0f + PaletteTemplates::kToolButtonSize * 1.5f, 0});

    // The replay and the main action OK side by side in the plate's middle.
    engine::ui::Button* replay = T::RoundButton("ReplayButton", shell.plateCard, "replay", theme.secondary, theme.text,
                                                &window->m_completePlateElements);
    // This is the distance between the two centres: one button width plus eight spacings of free
    // room. Each button moves half of it from the middle, so at a spacing of 10 the gap is 208 and
    // the buttons stand at -104 and 104.
    const float gap = PaletteTemplates::kToolButtonSize + theme.spacing * 8.0f;
    T::PlaceAt(replay->gameObject(), {0.5f, 0.5f}, {-gap / 2.0f, 0});
    T::PlaceAt(shell.ok->gameObject(), {0.5f, 0.5f}, {gap / 2.0f, 0});
    // The handler captures nothing and looks the manager up at each click, so the window can be
    // built before a manager exists or outlive it.
    replay->OnClick().AddListener([] {
        if (NewWorkbookManager* manager = NewWorkbookManager::Instance()) manager->PlayVideo();
        else engine::Log::Error("NewWorkbook: no workbook controller to replay the work");
    });
    T::OnClick(shell.ok, *window, &NewWorkbook::OkButtonClick);
    T::OnClick(shell.close, *window, &NewWorkbook::CloseCompletedPlateButtonClick);

    GameObject* loupeLayer = T::Stretched("LoupeLayer", shell.windowObject);
    built.loupe = Loupe::Create(*loupeLayer, canvas);
    // Its parent is the canvas, not the window, so the dots can show while the window itself is
    // inactive.
    built.videoWaiter = BuildVideoWaiter(&canvas.gameObject());
    window->m_colorsPanel = shell.colors;
    window->m_videoWaiter = built.videoWaiter;
    T::FinishShell(*window, shell, canvas);

    built.window = window;
    built.workspace = shell.workspace;
    return built;
}

// Returns null, after logging an error, when there is no parent or no canvas above it; nothing has
// been created by then.
GameObject* WorkbookTemplates::BuildWorkbookTemplate(GameObject* parent) {
    engine::ui::Canvas* canvas = nullptr;
    // Climbs from the parent itself to the root and stops at the nearest canvas. For "ui" inside
    // "Canvas" the first pass finds none and the second finds it. A null parent skips the loop and
    // is caught by the check below.
    for (GameObject* o = parent; o && !canvas; o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr)
        canvas = o->GetComponent<engine::ui::Canvas>();
    if (!parent || !canvas) {
        engine::Log::Error("WorkbookTemplates: the workbook window needs a parent inside a canvas");
        return nullptr;
    }
    // The board argument is left out, so the bulb of a window made this way has no grid attached.
    return &BuildWorkbookWindow(*parent, *canvas).window->gameObject();
}

void WorkbookTemplates::Register() {
    // Brings in the palette and tool button templates too, so a caller needs just this one call.
    PaletteTemplates::Register();
    engine::Templates::Register(kWorkbook, &BuildWorkbookTemplate);
}

}  // namespace tesselka
