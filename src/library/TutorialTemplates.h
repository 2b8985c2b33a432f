#pragma once
// The tutorial windows' templates, as builders: "tutorial_window_2d" with
// four pages (tapping cells, the brush with its magnifier, the grey guide
// that fades as the player zooms, the finished picture with its start
// button) and "tutorial_window_3d" with four pages around the voxel model
// (turning it, tapping cubes, the palette, the finished model). Each page
// plays its clip on a loop; the dots under the strip mark the current page.

#include <string_view>

namespace engine {
class GameObject;
}

namespace tesselka {

class TutorialWindow;

namespace library_templates {

// The demonstration's clip state, played by every page's animator.
inline constexpr const char* kTutorialClip = "Demo";

TutorialWindow* BuildTutorialWindow2D(engine::GameObject* parent);
TutorialWindow* BuildTutorialWindow3D(engine::GameObject* parent);
// The 3D page's model from the built-in "tutorial/demo_model.vox" under
// parent: one cube per visible voxel with its colour number. False (logged)
// when the file is missing or unreadable; the page then shows no model.
bool BuildTutorialModel(engine::GameObject* parent);
// Registers both builders.
void RegisterTutorialTemplates();

}  // namespace library_templates
}  // namespace tesselka
