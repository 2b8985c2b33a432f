#pragma once
// The 3D visit's autosave: every save takes a fresh snapshot of the model
// (CamShot) and writes the picture, the snapshot, the completed flag and
// one colored flag per cube through the saved-works store. It saves every
// 30 seconds of play once the progress is restored, when the model is
// completed, when the window leaves or shares, and when the application
// is paused (a phone may end a paused application without another word).
// It hands the saved work the visit started from to the controller, which
// replays its flags.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/base/ComponentSingleton.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/works/SavedWorkData3D.h"
#include "src/workbook3d/CamShot.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/IVoxProgressKeeper.h"

namespace tesselka {

class SavedWorksList;

class ProgressManager : public ComponentSingleton<ProgressManager>, public IVoxProgressKeeper {
public:
    static constexpr float TimeDelayForSave = 30.0f;
    // The picture of a visit opened without one.
    static constexpr const char* kTestPictureId = "test";

    // The store the saves go to; none: the root object's.
    static void SetStoreForTesting(SavedWorksList* store) { s_store = store; }

    // Before the model loads: the picture, the object of the snapshot
    // camera (with its CamShot) and the saved work to continue, if any.
    // Registers with the controller as its progress keeper.
    void Init(std::shared_ptr<ImageInfo> picture, engine::GameObject* cameraObject, std::shared_ptr<SavedWorkData3D> savedWork);

    std::shared_ptr<SavedWorkData3D> LoadProgressTest() override { return m_savedWorkData; }
    void StartSaveProcess() override;
    void SetComplete(bool completed) override { this->completed = completed; }
    void SaveWork(std::function<void(std::shared_ptr<SavedWorkData3D>)> handler) override;

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    bool Completed() const { return completed; }
    bool Saving() const { return m_saveLoop.IsRunning(); }
    const std::shared_ptr<ImageInfo>& Picture() const { return _info; }

private:
    engine::Routine SaveLoop();
    // Writes the work with the snapshot's bytes.
    void OnSnapshot(const std::vector<std::uint8_t>& jpeg);
    SavedWorksList* Store() const;
    void Unsubscribe();

    std::shared_ptr<ImageInfo> _info;
    engine::Ref<CamShot> camShot;
    engine::Ref<GameController> m_controller;
    int m_shotToken = 0;
    bool isStartSaveWork = false;
    std::shared_ptr<SavedWorkData3D> m_savedWorkData;
    bool completed = false;
    engine::RoutineHandle m_saveLoop;

    static inline SavedWorksList* s_store = nullptr;
};

}  // namespace tesselka
