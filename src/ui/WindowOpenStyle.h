#pragma once
// How a window slides in and out: the screen edge it comes from, or none
// (it shows and hides in place).

namespace tesselka {

enum class WindowOpenStyle { None = 0, FromRight = 1, FromBottom = 2, FromLeft = 3, FromTop = 4 };

enum class WindowState { Opened = 0, Closed = 1 };

}  // namespace tesselka
