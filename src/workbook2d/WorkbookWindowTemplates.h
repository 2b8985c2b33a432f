#pragma once
// The shell both workbook windows are built in (the 2D one around the
// board, the 3D one around the voxel model), under the window's own object:
//
//   Workspace         the band between the panels: the work's area. It
//                     takes the work's touches and gives the main camera its
//                     viewport, so it is anchored to the canvas's top-left
//                     corner, pivot there too
//   Content           what the opening slide moves
//     TopPanel        the back button at its left end
//     BottomPanel     the palette strip along its bottom, the tools row
//                     above it with the bulb at its left end
//   CompletedPlane    the completion plate over the bottom panel: the mark
//                     at its left, OK in the middle, close at the card's
//                     corner; hidden until completion
//   ...               what the window adds over the plate (the 2D loupe)
//   BlockPlane        takes every touch until the slide begins
//
// Each window adds its own controls to the parts it gets back and binds
// the buttons to its methods. Heights are at the canvas reference
// resolution; the bottom panel grows to the palette's height once the
// palette is built, and the workspace fills what is left.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace tesselka {

class ColorsPanel;
class WorkbookWindow;

class WorkbookWindowTemplates {
public:
    static constexpr const char* kWorkbook = "workbook";
    static constexpr const char* kWorkspace = "Workspace";
    static constexpr float kTopPanelHeight = 160.0f;
    // The row of the tool buttons above the palette strip.
    static constexpr float kToolsRowHeight = 176.0f;

    // The parts a window adds its own controls to.
    struct Shell {
        engine::GameObject* windowObject = nullptr;
        engine::GameObject* workspaceObject = nullptr;
        engine::ui::RectTransform* workspace = nullptr;
        engine::GameObject* topPanel = nullptr;
        engine::GameObject* toolsRow = nullptr;
        engine::GameObject* bulb = nullptr;
        engine::GameObject* plateCard = nullptr;
        engine::ui::Button* back = nullptr;
        engine::ui::Button* ok = nullptr;
        engine::ui::Button* close = nullptr;
        ColorsPanel* colors = nullptr;
    };

    // The window's object "workbook" under `parent`, stretched, hidden until
    // the window manager opens it; the window component goes on it next.
    static engine::GameObject* WindowObject(engine::GameObject& parent);
    // Everything up to and with the completion plate, under the window's
    // object; the panels and the plate go into the window's fields.
    static Shell BuildShell(WorkbookWindow& window);
    // The block plane over everything built so far, and the layout that
    // fits the panels around the palette for the canvas's size.
    static void FinishShell(WorkbookWindow& window, const Shell& shell, engine::ui::Canvas& canvas);

    // Gives the bottom panel the palette's height and the workspace the
    // band left between the panels, for a canvas of canvasSize.
    static void FitPanels(WorkbookWindow& window, ColorsPanel* colors, engine::ui::RectTransform& workspace,
                          glm::vec2 canvasSize);

    // The pieces the windows' own controls are made of.
    static engine::ui::RectTransform* Place(engine::GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                            glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta);
    static engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent, bool active = true);
    // An image of the built-in UI art, nine-sliced when a border is given.
    static engine::ui::Image* Picture(engine::GameObject* object, const char* art, engine::Color color,
                                      float border = 0.0f);
    // A round button with an icon, centred in its parent until placed; its
    // images are added to `graphics` (the plate's fade) when given.
    static engine::ui::Button* RoundButton(const std::string& name, engine::GameObject* parent, const char* art,
                                           engine::Color plate, engine::Color icon,
                                           std::vector<engine::Ref<engine::ui::Graphic>>* graphics = nullptr);
    // Anchors an object at one point of its parent (as shares of the
    // parent's width and height) and puts it `position` away from it.
    static void PlaceAt(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position);
    // The inset of a round button's centre from its panel's side edge.
    static float ButtonInset();

    // Binds a button to a method of the window, as long as the window lives.
    template <class W>
    static void OnClick(engine::ui::Button* button, W& window, void (W::*method)()) {
        engine::Ref<W> ref(&window);
        button->OnClick().AddListener([ref, method] {
            if (W* w = ref.Get()) (w->*method)();
        });
    }
};

}  // namespace tesselka
