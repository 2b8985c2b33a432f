#pragma once
// For GL tests: a hidden offscreen SDL window with an OpenGL ES 3.0 context,
// opened once per process and kept until it ends (closing it would unload
// Mesa's drivers, which LeakSanitizer then reports as leaks).

#include <string>

namespace testsupport {

// Opens the window at the size of the first request; later requests get the
// same window. False (with the reason in `error`) when no GL ES 3 context can
// be had.
bool OpenOffscreenGlContext(int width, int height, std::string* error);

}  // namespace testsupport
