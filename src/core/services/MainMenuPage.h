#pragma once

namespace tesselka {

// The library page to show or to return to.
enum class MainMenuPage { Library = 0, MyWorks = 1, Photos = 2 };

}  // namespace tesselka
