#pragma once
// Registers "LibraryScene": its canvas, the categories, the window manager
// and the main menu with its pages; and the creation window's template.

#include <vector>

#include "engine/runtime/Runtime.h"
#include "src/core/root/FilterManager.h"
#include "src/library/Category.h"

namespace tesselka {

void RegisterLibraryScene(engine::Runtime& runtime);

// The category of a theme with its icons from the built-in art
// ("library/theme_animal_on", "..._off").
Category LibraryCategory(ImageTheme theme);

// The overlay filters of the built-in art for the root object's filter
// list: the empty entry first, then "filters/filter_canvas", "_wood",
// "_glass" and "_knit", each named by its localization key.
std::vector<FilterManager::Filter> BuiltinFilters();

}  // namespace tesselka
