#pragma once
// The coloring board's templates and its place in the HueGarden scene: the
// panel "UIPanelPrefabs/GamePanel" (the board with its picture layers and
// vector meshes, on the panel canvas), the second canvas's "GamePanel"
// under "GamePanelCanvas" (label board, progress, buttons, colour strip,
// help and completion effect), the pooled "GamePrefabs/text_Digital" and
// "GamePrefabs/btn_Color", and the scene's main camera.
//
// Geometry, at the canvas reference resolution (1080 x 1920): the board is
// kBoardSide units square, so picture pixels 0..1024 span it; it sits
// centred in a clipping frame between the top bar and the colour strip,
// the same on both canvases. The label container counts from the label
// board's lower-left corner; the vector meshes' container from the board's
// upper-left corner with y downwards (SVG's orientation). The main camera
// looks at the screen-space canvases so that screen pixels are world units:
// the ray through the pointer hits the board's tap quad, and the board's
// world corners are its screen rectangle.

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace huegarden {

class GamePanelTemplate {
public:
    static constexpr const char* kBoardCanvasName = "GamePanelCanvas";
    static constexpr const char* kBoardCanvasChild = "GamePanel";
    static constexpr float kBoardSide = 1024;
    static constexpr float kTopBar = 208;
    static constexpr float kStripBottom = 400;  // the board frame's lower edge
    static constexpr float kColorButton = 160;

    // Registers the panel and the pooled templates.
    static void Register();
    static engine::GameObject* BuildGamePanel(engine::GameObject* parent);
    static engine::GameObject* BuildBoardCanvas(engine::GameObject* overlays);
    static engine::GameObject* BuildTextDigital(engine::GameObject* parent);
    static engine::GameObject* BuildBtnColor(engine::GameObject* parent);
    // One mesh of the vector layer (the line art or a group of ten shapes).
    static engine::GameObject* BuildMeshFilter(engine::GameObject* parent);
    // The orthographic "Main Camera" that maps screen pixels to world units.
    static engine::GameObject* BuildMainCamera();
    // Adds the board's parts to a HueGarden scene built with its catalog:
    // the second canvas's "GamePanel" (below the overlays), the camera and
    // the completion screen (its panel template and share overlay).
    static void AddToScene();
    // Registers "HueGarden": the catalog scene with the board in it.
    static void RegisterScene(engine::Runtime& runtime);
};

}  // namespace huegarden
