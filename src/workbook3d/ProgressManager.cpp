/*
 * Keeps the record of the current 3D work and renews it whenever a snapshot arrives. A save is
 * only a request for a shot: SaveLoop and SaveWork ask the CamShot, and its event leads to
 * OnSnapshot, which reads the cube flags from the controller and writes everything to the store.
 * Init must come first, as it finds the CamShot, subscribes to it and registers with the
 * controller.
 */
#include "src/workbook3d/ProgressManager.h"

#include "src/core/base/DebugLogger.h"
#include "src/core/root/MainManager.h"
#include "src/core/works/SavedWorksList.h"
#include "src/workbook3d/GameController.h"

namespace tesselka {

void ProgressManager::Init(std::shared_ptr<ImageInfo> picture, engine::GameObject* cameraObject,
                           std::shared_ptr<SavedWorkData3D> savedWork) {
    _info = picture ? std::move(picture) : std::make_shared<ImageInfo>(kTestPictureId);
    // Has to run before camShot is reset: Unsubscribe reaches the old CamShot through it, and the
    // old listener would otherwise stay and save each snapshot again.
    Unsubscribe();
    camShot.Reset();
    if (!cameraObject) DebugLogger::LogError("Save Camera not found!!!");
    else if (CamShot* shot = cameraObject->GetComponent<CamShot>()) camShot = shot;
    else DebugLogger::LogError("CamShot not found!!!");
    m_savedWorkData = std::move(savedWork);
    if (m_savedWorkData) completed = m_savedWorkData->Completed();
    if (CamShot* shot = camShot.Get()) {
        engine::Ref<ProgressManager> self(this);
        m_shotToken = shot->ColorPalleteComplete.AddListener([self](const std::vector<std::uint8_t>& jpeg) {
            if (ProgressManager* keeper = self.Get()) keeper->OnSnapshot(jpeg);
        });
    }
    m_controller = GameController::Instance();
    m_controller->SetProgressKeeper(this);
}

SavedWorksList* ProgressManager::Store() const {
    if (s_store) return s_store;
    MainManager* root = MainManager::Instance();
    return root ? root->GetSavedWorksList() : nullptr;
}

void ProgressManager::OnSnapshot(const std::vector<std::uint8_t>& jpeg) {
    GameController* controller = m_controller.Get();
    const std::vector<bool>* progress = controller ? controller->VoxCubeProgress() : nullptr;
    if (!progress) return;
    SavedWorksList* store = Store();
    if (!store) {
        DebugLogger::LogError("[ProgressManager] No saved-works store; the work is not saved");
        return;
    }
    // The store gets the previous record and its result replaces it, so the next save carries on
    // from this one.
    m_savedWorkData = store->Save3D(_info, jpeg, m_savedWorkData, completed, *progress);
    isStartSaveWork = false;
}

void ProgressManager::StartSaveProcess() {
    // Two loops at once would share isStartSaveWork and make each other skip turns.
    m_saveLoop.Stop();
    m_saveLoop = StartRoutine(SaveLoop());
}

engine::Routine ProgressManager::SaveLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(TimeDelayForSave);
        if (isStartSaveWork) {
            // The last snapshot never came back: skip a turn.
            isStartSaveWork = false;
            continue;
        }
        // Set before the shot, because OnSnapshot clears it and may do so within the call. If a
        // shot at 30 s brings no save, the turn at 60 s only clears the flag and the one at 90 s
        // tries again.
        isStartSaveWork = true;
        if (CamShot* shot = camShot.Get()) shot->TakeHiResShot();
    }
}

void ProgressManager::SaveWork(std::function<void(std::shared_ptr<SavedWorkData3D>)> handler) {
    GameController* controller = m_controller.Get();
    // Without cube flags OnSnapshot would drop the picture, so no shot is taken. The handler still
    // runs, with the record held at that moment, which is null if there has been none.
    if (controller && controller->VoxCubeProgress()) {
        if (CamShot* shot = camShot.Get()) shot->TakeHiResShot();
    }
    if (handler) handler(m_savedWorkData);
}

void ProgressManager::OnApplicationPause(bool paused) {
    // The paused application may be ended without being resumed.
    if (paused) SaveWork(nullptr);
}

void ProgressManager::Unsubscribe() {
    if (CamShot* shot = camShot.Get(); shot && m_shotToken) shot->ColorPalleteComplete.RemoveListener(m_shotToken);
    m_shotToken = 0;
}

void ProgressManager::OnDestroy() {
    Unsubscribe();
    m_saveLoop.Stop();
    // The controller holds a plain pointer to its keeper.
    if (GameController* controller = m_controller.Get()) controller->SetProgressKeeper(nullptr);
}

}  // namespace tesselka
