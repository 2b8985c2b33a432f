#pragma once
// The controller of "2DScene": it receives the picture to open, fetches
// it, builds the board, opens the workbook window, restores the saved work,
// frames the board with the camera, opens the tutorial on a first visit
// and saves the work every 30 seconds, at pause, at the board's first right
// paint and when leaving. It is the one object that writes the 2D work into
// the saved-works store, and it starts the replay of the coloring.
//
// A work handed over to be continued is applied to the board one frame
// after the board is built; until then nothing is saved, so a continued
// work is never written over with a blank board (a save asked for in that
// frame, forced or not, answers the record as it was).
//
// The windows it opens may be missing from the scene (the workbook window
// until its screen is built, the tutorial while no template offers it):
// that is logged and the visit goes on without them.

#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/works/ISavedWorkData.h"

namespace tesselka {

class CameraManager;
class ColoringVideo;
class IWorkbookWindow;
class NumberColoring;
class SavedWorksList;

class NewWorkbookManager : public engine::Component {
public:
    static NewWorkbookManager* Instance() { return s_instance.Get(); }

    // Records itself, makes the visit's models and passes every colour the
    // palette chooses to the board's highlighted grid.
    void Awake() override;
    // Releases the loading routine on the first frame.
    void Start() override;
    // Saves (not forced).
    void OnApplicationPause(bool paused) override;
    // Closes the work's painting log.
    void OnDestroy() override;

    // Receives the picture; the 2D workbook runs at 30 frames a second.
    virtual void Init(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                      std::shared_ptr<ISavedWorkData> savedWorkData);
    // Saves the work and returns its record; none when nothing was saved
    // and no record exists (an empty new work, not forced).
    virtual std::shared_ptr<ISavedWorkData> SaveWork(bool force);
    // Saves and opens the library on the page the visit came from.
    void Exit();
    // Saves and replays the work's painting; nothing without a record.
    void PlayVideo();

    const std::shared_ptr<ImageInfo>& Picture() const { return m_imageInfo; }
    ImageOpenType OpenType() const { return m_openType; }
    const std::shared_ptr<ISavedWorkData>& SavedWork() const { return m_savedWorkData; }
    NumberColoring* GetNumberColoring() const { return m_numberColoring.Get(); }
    tesselka::CameraManager* GetCameraManager() const { return m_cameraManager.Get(); }
    // True once the picture is on the board and a handed-over work applied.
    bool BoardReady() const { return m_boardReady; }
    // True once the autosave runs: the tutorial, when due, has been opened.
    bool AutosaveRunning() const { return m_autosave.IsRunning(); }

    // Set in the scene.
    engine::Ref<NumberColoring> m_numberColoring;
    engine::Ref<tesselka::CameraManager> m_cameraManager;
    engine::Ref<ColoringVideo> m_coloringVideo;
    // Seconds between autosaves.
    static constexpr float kAutosaveSeconds = 30.0f;
    // The tutorial waits for a frame no longer than this.
    static constexpr float kShortFrameSeconds = 0.1f;

protected:
    // The store the work is written to: the root object's.
    virtual SavedWorksList* Store() const;

private:
    engine::Routine InitRoutine();
    engine::Routine LoadImageRoutine();
    engine::Routine SaveWorkRoutine();
    // The workbook window opened by the window manager; none (logged) when
    // the scene has no such window.
    IWorkbookWindow* OpenWindow();
    void OpenTutorial();
    void OnPicture(std::shared_ptr<engine::Texture2D> texture);

    static inline engine::Ref<NewWorkbookManager> s_instance;
    std::shared_ptr<ImageInfo> m_imageInfo;
    ImageOpenType m_openType = ImageOpenType::New;
    std::shared_ptr<ISavedWorkData> m_savedWorkData;
    std::shared_ptr<engine::Texture2D> m_tex;
    bool m_stopInit = true;
    // A handed-over work waits to be applied: saving would overwrite it.
    bool m_workPending = false;
    bool m_boardReady = false;
    engine::RoutineHandle m_autosave;
};

}  // namespace tesselka
