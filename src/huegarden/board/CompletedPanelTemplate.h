#pragma once
// The completion screen's templates: the panel "UIPanelPrefabs/CompletedPanel"
// and its share overlay, the child "CompletedPanel" of the scene object
// "GamePanelCanvas".
//
// The panel (at the canvas reference resolution, 1080 x 1920) holds three
// views over the page background, each with its "tapBar" of buttons:
//   "panel_normal": the replay. Its "picture" is a surface card whose "mask"
//     stacks "rawImg_colorfulColoring" (a masking image with the full-colour
//     picture as its first child), "rawImg_coloring",
//     "container_meshFilter_lineDraft/meshFilter_lineDraft" (the vector
//     layers, 1024 units scaled onto the mask) and "rawImg_lineDraft".
//   "panel_puzzle_undone": the puzzle card as its "picture", the progress
//     "Text", back and next.
//   "panel_puzzle_done": the puzzle card as its "picture" (with
//     "mask/rawImg_completionDiagram"), save, share and back.
// The panel's animator has the states "puzzleDone" (the card grows in, then
// calls PuzzleDoneAnimationEvent) and "Normal".
//
// The overlay draws over the panel while a share grabs its picture: a
// "picture" with a "mask" carrying the two information strips "node_info"
// and "node_info1"; the share routine lays it over the view it shares.

namespace engine {
class GameObject;
}

namespace huegarden {

class CompletedPanelTemplate {
public:
    static constexpr const char* kOverlayName = "CompletedPanel";
    static constexpr float kPictureCard = 960;
    static constexpr float kPictureMask = 896;
    static constexpr float kPictureY = 120;  // the card's centre above the screen's

    static void Register();
    static engine::GameObject* BuildCompletedPanel(engine::GameObject* parent);
    static engine::GameObject* BuildShareOverlay(engine::GameObject* overlays);
    // One vector layer of the replay (the first is "meshFilter_lineDraft").
    static engine::GameObject* BuildMeshFilter(engine::GameObject* parent);
    // Registers the panel and adds the overlay under "GamePanelCanvas".
    static void AddToScene();
};

}  // namespace huegarden
