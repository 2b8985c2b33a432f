#pragma once
// The HueGarden completion screen: the panel that follows a finished
// picture. Its picture view replays the saved coloring region by region in
// the order the player filled them (one region every second frame) and
// offers saving into the device gallery, sharing, continuing to the puzzle
// results and going back; for a picture of a puzzle the continue button
// shows the finished-puzzle view (completion diagram, a first-completion
// reward of an activity puzzle) or the unfinished one with the puzzle's
// progress and the way on to its next picture.
//
// Saved progress is outside input: before it replays, the coloring order
// loses repeated entries, gains the regions it lacks and drops the ones the
// picture does not have when it is too long; an order that had to change
// is written back. The written-back picture is the replayed coloring layer
// of a raster picture only: pure-vector and colorful pictures keep the
// picture the board grabbed, since their coloring layer is empty here.
//
// Saving and sharing grab the screen rectangle of a view's "mask" (the
// panel's canvas draws in screen pixels), so they wait for the end of the
// replay and a drawn frame. Gallery files never replace one another
// (HueGardenGallery picks a free name).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/BasePanel.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/data/MessageManager.h"
#include "src/huegarden/data/TextureInfo.h"

namespace huegarden {

class CompletedPanel : public BasePanel {
public:
    static constexpr const char* kShareFileName = "shareImage.png";
    static constexpr const char* kShareText = "Check out my new design!";
    static constexpr const char* kShareSubject = "KESTRANE";
    static constexpr const char* kShareType = "image/png";
    static constexpr const char* kShareChooserTitle = "SHARE IMAGE USING:";
    static constexpr const char* kPuzzleProgressKey = "这幅拼图已完成{0}";
    static constexpr const char* kResaveLog = "重新保存历史记录";
    static constexpr const char* kMismatchLog = "历史记录与当前textureinfo存在不匹配";
    static constexpr const char* kStatePuzzleDone = "puzzleDone";
    static constexpr const char* kStateNormal = "Normal";
    static constexpr const char* kInfoSwitchWord = "tavrino";

    // What mending a coloring order did to it.
    struct Mending {
        bool resave = false;       // the order changed or its length differs from the parts
        bool mismatch = false;     // entries naming no part were removed
    };
    // Mends an order in place against a picture's parts: repeated entries
    // go first (a region fills once); then a shorter order gains the
    // missing parts in the picture's order, a longer one loses, once each,
    // the entries that name no part.
    static Mending MendHistory(std::vector<std::int32_t>& order, const TextureInfo& info);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void RecyclingResources() override;
    void GoBack() override;

    // The picture view and its replay.
    void ShowNormalPanel();
    void DisplayProcess();
    engine::Routine DisplayProcessIEnumerator();
    void StopDisplayProcess();
    void HideNormalPanel();

    // Saving and sharing the area of a view.
    void SaveAsPicture(engine::ui::RectTransform* area);
    void Share(engine::ui::RectTransform* area, engine::ui::RectTransform* alignedNode);
    static std::string ReturnGalleryFolder();
    static void RefreshGalleryFolder(const std::string& path);
    // Sends the picture file through the host's share intent, in a chooser
    // when the host offers one; false (logged) when the intent could not be
    // built or started.
    static bool ShareScreenshot(const std::string& path);
    void Screenshot() {}

    // The puzzle side.
    void Continue();
    void ShowPuzzleDonePanel();
    void ShowPuzzleUndonePanel(const std::string& progress);
    void HidePuzzleDonePanel();
    void HidePuzzleUndonePanel();
    void PuzzleDoneAnimationEvent();
    void DirectJumpPuzzleDonePanel(const MessageArgs& args);
    void NextPuzzle();

    // What the panel shows, for tests and the scripted play.
    bool IsDisplayed() const { return isDisplayed; }
    bool IsReplayRunning() const { return DisplayProcessRoutine.IsRunning(); }
    bool IsSaving() const { return m_savesRunning > 0; }
    TextureItem* CurrentTextureItem() const { return curTextureItem.get(); }
    PuzzleItem* CurrentPuzzleItem() const { return curPuzzleItem.get(); }
    const std::vector<engine::MeshFilter*>& MeshFilters() const { return list_meshFilter; }
    const std::vector<std::uint8_t>& ColoringPixels() const { return pixels_coloring; }
    engine::GameObject* NormalView() const { return panel_normal.Get(); }
    engine::GameObject* PuzzleUndoneView() const { return panel_puzzle_undone.Get(); }
    engine::GameObject* PuzzleDoneView() const { return panel_puzzle_done.Get(); }
    engine::GameObject* ShareOverlay() const { return gamePanelCanvas_completedPanel.Get(); }
    engine::ui::RectTransform* NormalPicture() const { return panel_normal_picture.Get(); }
    engine::ui::RectTransform* PuzzleDonePicture() const { return panel_puzzle_done_picture.Get(); }
    // The replayed layers of a raster or colorful picture.
    engine::Texture2D* ColoringTexture() const { return m_coloringTexture.get(); }
    engine::Texture2D* ColorfulTexture() const { return m_colorfulTexture.get(); }
    // The file the last successful gallery save wrote; empty before.
    const std::string& LastSavedPicture() const { return m_lastSavedPicture; }
    // Regions filled by the replay so far.
    int ReplayedCount() const { return m_replayed; }

private:
    engine::GameObject* Find(engine::GameObject* from, std::string_view path) const;
    void BindButton(engine::GameObject* view, std::string_view path, std::function<void()> action);
    TextureInfo* Info() const;
    bool IsPureVector() const;
    bool IsColorful() const;
    Part* FindPart(std::int32_t id) const;
    void FillPart(Part& part, bool upload);
    void RefillGroup(std::size_t group);
    void RefillAllGroups();
    void UploadColoring();
    // The end of a replay: a colorful picture shows whole, a changed order
    // is written back, the replay counts as displayed.
    void FinishReplay(bool resave);
    void Resave();
    void SetInfoNodes();
    PuzzleItem* CurrentPuzzle() const;
    engine::Routine SaveAsPictureIEnumerator(engine::Ref<engine::ui::RectTransform> area);
    engine::Routine ShareIEnumerator(engine::Ref<engine::ui::RectTransform> area,
                                     engine::Ref<engine::ui::RectTransform> alignedNode);
    // The screen pixels of a rectangle node's area; none when it has none.
    static std::shared_ptr<engine::Texture2D> Grab(engine::ui::RectTransform& area);

    engine::Ref<engine::GameObject> panel_normal;
    engine::Ref<engine::ui::RectTransform> panel_normal_picture;
    engine::MeshFilter* meshFilter_lineDraft = nullptr;
    std::vector<engine::MeshFilter*> list_meshFilter;
    std::vector<std::uint8_t> pixels_coloring;
    bool isDisplayed = false;
    engine::RoutineHandle DisplayProcessRoutine;
    engine::Ref<engine::GameObject> panel_puzzle_undone;
    engine::Ref<engine::ui::RectTransform> panel_puzzle_undone_picture;
    engine::Ref<engine::GameObject> panel_puzzle_done;
    engine::Ref<engine::ui::RectTransform> panel_puzzle_done_picture;
    std::shared_ptr<TextureItem> curTextureItem;
    std::shared_ptr<PuzzleItem> curPuzzleItem;
    engine::Ref<engine::GameObject> gamePanelCanvas_completedPanel;
    engine::Ref<engine::ui::RectTransform> gamePanelCanvas_completedPanel_picture;

    engine::Ref<engine::ui::RawImage> rawImg_lineDraft;
    engine::Ref<engine::ui::RawImage> rawImg_coloring;
    engine::Ref<engine::ui::RawImage> rawImg_colorfulColoring;
    std::shared_ptr<engine::Texture2D> m_coloringTexture;
    std::shared_ptr<engine::Texture2D> m_colorfulTexture;
    // Set by the replay's mending until the replay ends, so a replay that
    // is finished at once still writes back the order it mended.
    bool m_resavePending = false;
    bool m_listenersAdded = false;
    int m_savesRunning = 0;
    int m_replayed = 0;
    std::string m_lastSavedPicture;
};

}  // namespace huegarden
