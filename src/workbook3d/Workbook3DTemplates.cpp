#include "src/workbook3d/Workbook3DTemplates.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "src/ui/UiTheme.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/InputReceiver3D.h"
#include "src/workbook3d/NewWorkbook3D.h"

namespace tesselka {

using T = WorkbookWindowTemplates;

Workbook3DTemplates::Built Workbook3DTemplates::BuildWorkbookWindow(engine::GameObject& parent,
                                                                    engine::ui::Canvas& canvas) {
    const UiTheme& theme = UiTheme::Current();
    Built built;
    NewWorkbook3D* window = T::WindowObject(parent)->AddComponentWith<NewWorkbook3D>(
        [](NewWorkbook3D& w) { w.m_openStyle = WindowOpenStyle::None; });
    T::Shell shell = T::BuildShell(*window);
    built.input = shell.workspaceObject->AddComponent<InputReceiver3D>();

    // Share at the top panel's right end, as far in as back at its left.
    engine::ui::Button* share = T::RoundButton("ShareButton", shell.topPanel, "share", theme.secondary, theme.text);
    T::PlaceAt(share->gameObject(), {1, 0.5f}, {-T::ButtonInset(), 0});
    T::OnClick(shell.back, *window, &NewWorkbook3D::BackButtonClick);
    T::OnClick(share, *window, &NewWorkbook3D::ShareButtonClick);
    T::OnClick(shell.ok, *window, &NewWorkbook3D::OkButtonClick);
    T::OnClick(shell.close, *window, &NewWorkbook3D::CloseCompletedPlateButtonClick);

    // The bulb's own listener flips the mode first; the cubes follow it (the
    // cubes-left label shows at the right of the row).
    if (auto* bulb = shell.bulb->GetComponent<engine::ui::Button>()) {
        bulb->OnClick().AddListener([] {
            if (GameController* controller = GameController::Instance()) controller->RefreshBulb();
        });
    }

    window->m_colorsPanel = shell.colors;
    T::FinishShell(*window, shell, canvas);
    built.window = window;
    built.workspace = shell.workspace;
    return built;
}

}  // namespace tesselka
