/*
 * Links the workbook's buttons and completion plate to the board and its controller. Init fills
 * the palette and makes the plate follow the board's OnComplete; the button handlers then save or
 * leave through the controller. Board and controller are looked up anew at each use and may be
 * absent, which is tested before they are used.
 */
#include "src/workbook2d/NewWorkbook.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/root/AdsManager.h"
#include "src/ui/WindowManager.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/ColorsPanel.h"
#include "src/workbook2d/IFilterWindow.h"
#include "src/workbook2d/NewWorkbookManager.h"
#include "src/workbook2d/NumberColoring.h"

namespace tesselka {

NumberColoring* NewWorkbook::Board() {
    NewWorkbookManager* manager = NewWorkbookManager::Instance();
    return manager ? manager->GetNumberColoring() : nullptr;
}

void NewWorkbook::Init(const std::vector<engine::Color>& colors) {
    if (ColorsPanel* panel = m_colorsPanel.Get()) panel->Init(colors);
    else engine::Log::Warning("NewWorkbook: the window has no palette panel");
    if (m_layoutPanels) m_layoutPanels();
    NumberColoring* board = Board();
    if (!board) {
        engine::Log::Warning("NewWorkbook: no board to follow; the completion plate stays hidden");
        return;
    }
    // A finished work was put on the board before this call, so its completion is read from
    // Completed() instead of awaited as an event.
    if (board->Completed()) StartPlate();
    // Init can run again: without this removal a second call on the same board would leave two
    // listeners and start the plate twice for one completion.
    if (m_subscribedBoard && m_completeToken) m_subscribedBoard->OnComplete.RemoveListener(m_completeToken);
    engine::Ref<NewWorkbook> self(this);
    m_completeToken = board->OnComplete.AddListener([self] {
        if (NewWorkbook* window = self.Get()) window->StartPlate();
    });
    m_subscribedBoard = board;
}

void NewWorkbook::RemoveVideoWaiter() {
    if (m_videoWaiter) m_videoWaiter->SetActive(false);
}

void NewWorkbook::OkButtonClick() {
    NewWorkbookManager* manager = NewWorkbookManager::Instance();
    WindowManager* windows = WindowManager::Instance();
    BaseWindow* filter = windows ? windows->OpenFilterWindow() : nullptr;
    if (filter) {
        NumberColoring* board = Board();
        // The callbacks below run later, perhaps after the board has gone, so they hold Refs and
        // test them.
        engine::Ref<engine::GameObject> boardObject(board ? &board->gameObject() : nullptr);
        engine::Ref<BaseWindow> filterRef(filter);
        filter->OnOpen.AddListener([boardObject] {
            if (boardObject) boardObject->SetActive(false);
        });
        filter->OnClose.AddListener([boardObject, filterRef] {
            if (boardObject) boardObject->SetActive(true);
            if (BaseWindow* window = filterRef.Get()) {
                window->OnClose.RemoveAllListeners();
                window->OnStartOpen.RemoveAllListeners();
            }
        });
    } else {
        engine::Log::Info("NewWorkbook: no filter window to hand the finished work to; it is saved all the same");
    }
    // The finished work is saved whether or not a filter window takes it.
    std::shared_ptr<ISavedWorkData> record = manager ? manager->SaveWork(true) : nullptr;
    // The cast gives null for a missing window as well as for one of another type; a window that
    // does take the work gets the record from the save just above.
    if (auto* filterWindow = dynamic_cast<IFilterWindow*>(filter)) {
        const CameraManager* camera = manager ? manager->GetCameraManager() : nullptr;
        filterWindow->Init(record, camera ? camera->MaxZoom() : 1.0f, engine::Rect(0.0f, 0.0f, 0.0f, 0.0f));
    }
    PlayClick();
}

void NewWorkbook::BackButtonClick() {
    // The scene's name is read before Exit starts the library, while this scene is still the
    // active one.
    AdsManager::ShowIntl(engine::Runtime::Current().Scenes().ActiveSceneName(), false);
    if (NewWorkbookManager* manager = NewWorkbookManager::Instance()) manager->Exit();
    else engine::Log::Error("NewWorkbook: no workbook controller to leave through");
    PlayClick();
}

bool NewWorkbook::Close() {
    if (NewWorkbookManager* manager = NewWorkbookManager::Instance()) manager->Exit();
    else engine::Log::Error("NewWorkbook: no workbook controller to leave through");
    return false;
}

void NewWorkbook::CloseCompletedPlateButtonClick() { HidePlate(); }

void NewWorkbook::OnDestroy() {
    if (m_subscribedBoard && m_completeToken) m_subscribedBoard->OnComplete.RemoveListener(m_completeToken);
    // Zero means no subscription, so a repeated call removes nothing.
    m_completeToken = 0;
}

}  // namespace tesselka
