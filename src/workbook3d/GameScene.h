#pragma once
// The 3D scene's controller: it receives the picture, the voxel model and
// the saved work from the navigation arguments, loads the model into
// numbered cubes under "3DVox", hands palette, cubes and counts to the
// GameController and sets the cameras for the model's size.
//
// Once the palette is known it opens the workbook window, which builds the
// palette and so restores the saved progress and starts the autosave; then
// it fits the main camera's viewport to the window's free band and, on a
// first visit, opens the 3D tutorial.
//
// A visit that cannot start (arguments of another scene, a model with no
// bytes or one the reader refuses) does not leave the player in an empty
// scene: it goes back to the library page it came from and shows the
// no-internet dialog, as a failed fetch does.

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/services/NavigationService.h"
#include "src/workbook3d/GameController.h"
#include "src/workbook3d/GameNavigationArgs.h"
#include "src/workbook3d/Loader3D.h"
#include "src/workbook3d/VoxCubeBuilder.h"

namespace tesselka {

class GameScene : public BaseScene {
public:
    static constexpr const char* kModelParent = "3DVox";
    // The snapshot and video cameras' pose and sizes for a model of camera size c.
    static float SnapshotSize(float camSize) { return camSize * 0.5f; }
    static float MainSize(float camSize) { return camSize / 1.5f; }

    static GameScene* Instance() { return s_instance.Get(); }

    // Set in the scene.
    engine::Ref<engine::GameObject> saveCamera;
    engine::Ref<engine::Camera> videoCamera;
    engine::Ref<engine::Camera> mainCamera;

    SceneType GetSceneType() const override { return SceneType::Game; }
    // Until the workbook window takes the back key, it leaves for the library.
    void BackButtonActions() override;
    void Start() override;
    void OnNavigatedTo(std::shared_ptr<NavigationArgs> args) override;
    void OnNavigatedFrom() override { UnsubscribeBackButton(); }
    void OnDestroy() override;

    // Loads the model of the record into cubes and sets the cameras; false
    // (logged) when there is nothing to show.
    bool LoadCustomVox(std::shared_ptr<CashImage3D> model);
    // Colors every cube and sets its flag; counts and completion untouched.
    void CheatColorAll();

    const std::shared_ptr<GameNavigationArgs>& Args() const { return m_args; }
    const Loader3D* load3D() const { return m_load3D.get(); }
    bool Started() const { return !m_stopInit; }

    // Leaves for the library after a visit that could not start (tests
    // replace it; the game goes through the root object).
    static inline std::function<void()> LeaveAfterFailure;

private:
    engine::Routine Initialization(std::shared_ptr<GameNavigationArgs> args);
    void VoxLoadCompleteHandler(const std::vector<engine::Color>& colors);
    engine::Routine OpenWindowRoutine(std::vector<engine::Color> colors);
    void OpenTutorial();
    void Fail();

    static inline engine::Ref<GameScene> s_instance;
    std::shared_ptr<GameNavigationArgs> m_args;
    std::unique_ptr<Loader3D> m_load3D;
    bool m_stopInit = true;
    std::shared_ptr<tesselka::ImageInfo> m_imageInfo;
    engine::Ref<GameController> m_controller;
    int m_loadCompleteToken = 0;
};

}  // namespace tesselka
