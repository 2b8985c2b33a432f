#pragma once
// The library's templates, as builders: a catalog picture tile, a row of
// two tiles (stacked for a library strip, side by side for a category
// page), a library strip and the library page. Sizes are at the canvas
// reference resolution; colours come from the theme.
//
// The completed, voxel and waiting marks are plain shapes drawn here (a
// success-coloured square, a small dark cube face, a grey dot) until the
// art tool draws their icons.

#include <string>

#include "engine/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace tesselka {

class AllCatWindow;
class BigPreview;
class CatImages;
class GroupOfPreviews;
class ImagePreview;
class MainMenu;
class NewLibraryWindow;

namespace library_templates {

// The height of a library strip's scroll view and of its header.
inline constexpr float kStripHeight = 520.0f;
inline constexpr float kStripHeader = 96.0f;
// The menu's bars above and below the pages.
inline constexpr float kTopBar = 150.0f;
inline constexpr float kBottomBar = 150.0f;

ImagePreview* BuildImagePreview(engine::GameObject* parent);
// A row of the library strips (vertical = false: two tiles one above the
// other) or of the category pages (vertical = true: side by side).
GroupOfPreviews* BuildPreviewRow(engine::GameObject* parent, bool vertical);
CatImages* BuildCatImages(engine::GameObject* parent);
// The library page over the whole parent: the strips stacked in a
// vertical scroll view.
NewLibraryWindow* BuildLibraryPage(engine::GameObject* parent);
// The all categories page over the whole parent: the strip of category
// buttons on top, the pager of category lists under it.
AllCatWindow* BuildAllCatPage(engine::GameObject* parent);
// The enlarged tile over the whole parent, hidden.
BigPreview* BuildBigPreview(engine::GameObject* parent);
// The main menu ("main_menu") over the whole parent, hidden: the top bar
// (the way back to the library, the daily countdown and best time, the
// sound switch, the HueGarden button), the five pages and the tab bar.
MainMenu* BuildMainMenu(engine::GameObject* parent);

}  // namespace library_templates
}  // namespace tesselka
