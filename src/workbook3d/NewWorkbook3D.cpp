/*
 * Joins the voxel workbook's window to the game controller, the palette, the saving of progress
 * and the share window. Init ties the window to the controller's completion and hands the colours
 * to the palette. The ways out go through SaveThen, and what follows, sharing or Exit, sits in the
 * callback that receives the saved record. Callbacks hold an engine::Ref to the window instead of
 * a bare pointer, so one that runs after the window is gone gets null and skips the window's part.
 */
#include "src/workbook3d/NewWorkbook3D.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/root/AdsManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/MainMenuState.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/IShareWindow.h"
#include "src/workbook3d/ProgressManager.h"

namespace tesselka {

void NewWorkbook3D::Init(const std::vector<engine::Color>& colors) {
    GameController* controller = GameController::Instance();
    // Without this a second Init would leave two listeners, and one completion would start the
    // plate twice. The token goes back to the controller that issued it, which need not be the one
    // Instance returned above.
    if (GameController* old = m_controller.Get(); old && m_completeToken) old->OnComplete.RemoveListener(m_completeToken);
    engine::Ref<NewWorkbook3D> self(this);
    // Subscribed before the palette restores the progress: a finished work
    // completes again during the restore and shows its plate.
    m_completeToken = controller->OnComplete.AddListener([self] {
        if (NewWorkbook3D* window = self.Get()) window->StartPlate();
    });
    m_controller = controller;
    if (ColorsPanel* panel = m_colorsPanel.Get()) panel->Init(colors);
    else engine::Log::Warning("NewWorkbook3D: the window has no palette panel");
    if (m_layoutPanels) m_layoutPanels();
}

void NewWorkbook3D::SaveThen(std::function<void(std::shared_ptr<SavedWorkData3D>)> then) {
    ProgressManager::Instance()->SaveWork(std::move(then));
}

void NewWorkbook3D::OpenShare(std::shared_ptr<SavedWorkData3D> record) {
    WindowManager* windows = WindowManager::Instance();
    BaseWindow* window = windows ? windows->OpenShareWindow() : nullptr;
    // A dynamic_cast of null gives null, so a missing window manager, a window that did not open
    // and one that is no IShareWindow all end in the branch below.
    auto* share = dynamic_cast<IShareWindow*>(window);
    if (!share) {
        engine::Log::Info("NewWorkbook3D: no share window to hand the saved work to");
        return;
    }
    share->Init(std::move(record));
}

void NewWorkbook3D::OkButtonClick() {
    engine::Ref<NewWorkbook3D> self(this);
    SaveThen([self](std::shared_ptr<SavedWorkData3D> record) {
        NewWorkbook3D* window = self.Get();
        if (!window) return;
        window->OpenShare(std::move(record));
        PlayClick();
        AdsManager::ShowIntl(engine::Runtime::Current().Scenes().ActiveSceneName(), false);
    });
}

void NewWorkbook3D::ShareButtonClick() {
    engine::Ref<NewWorkbook3D> self(this);
    SaveThen([self](std::shared_ptr<SavedWorkData3D> record) {
        if (NewWorkbook3D* window = self.Get()) window->OpenShare(std::move(record));
    });
}

void NewWorkbook3D::BackButtonClick() {
    engine::Ref<NewWorkbook3D> self(this);
    SaveThen([self](std::shared_ptr<SavedWorkData3D>) {
        if (NewWorkbook3D* window = self.Get()) window->Exit();
        // Outside the null test, so the click is heard even when the window is already gone.
        PlayClick();
    });
}

bool NewWorkbook3D::Close() {
    engine::Ref<NewWorkbook3D> self(this);
    SaveThen([self](std::shared_ptr<SavedWorkData3D>) {
        if (NewWorkbook3D* window = self.Get()) window->Exit();
    });
    return false;
}

void NewWorkbook3D::CloseCompletedPlateButtonClick() { HidePlate(); }

void NewWorkbook3D::Exit() {
    if (ExitForTesting) {
        ExitForTesting();
        return;
    }
    MainManager* root = MainManager::Instance();
    if (!root) {
        engine::Log::Error("NewWorkbook3D: no root object to go back to the library with");
        return;
    }
    // Run by the root object, which outlives this scene.
    root->StartRoutine(root->StartLibraryRoutine(MainMenuState::LastPage));
}

void NewWorkbook3D::OnDestroy() {
    if (GameController* controller = m_controller.Get(); controller && m_completeToken)
        controller->OnComplete.RemoveListener(m_completeToken);
    // Zero stands for no subscription: the tests here and in Init then skip a token that was
    // already given back.
    m_completeToken = 0;
}

}  // namespace tesselka
