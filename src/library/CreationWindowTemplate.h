#pragma once
// The template "creation_window" as a builder: the create-from-photo
// window over the whole parent, hidden. From the top: a bar with the close
// button and the title, the square picture area (the pixelated preview,
// which takes the drags, pinches and the wheel), the quality slider, and
// the two control blocks in one place below it: capture (gallery, the
// shutter, switch camera) and confirm (OK). Sizes are at the canvas
// reference resolution; colours come from the theme.

namespace engine {
class GameObject;
}

namespace tesselka {

class CreationWindow;

namespace creation_template {

// The slider's range: the grid runs from 20 x 20 to 40 x 40 cells, so
// int(40 x value) never falls below 1.
inline constexpr float kMinQuality = 0.5f;
inline constexpr float kMaxQuality = 1.0f;
// The side of the square picture area.
inline constexpr float kPictureSide = 960.0f;

CreationWindow* BuildCreationWindow(engine::GameObject* parent);

// Registers the builder under WindowTemplateLoader::kCreationWindow.
void Register();

}  // namespace creation_template
}  // namespace tesselka
