#pragma once
// "CreationHarness": a bare scene that opens the create-from-photo window
// the way the photos page's new-photo tile does, for scripted plays and for
// trying the window on its own (`scene CreationHarness` in a script). A
// saved photo is logged ("CreationHarness: photo <id> saved from <source>")
// and opened in the 2D workbook as a new work, coming back to the library's
// photos page.

#include "engine/runtime/Runtime.h"

namespace tesselka {

inline constexpr const char* kCreationHarnessScene = "CreationHarness";

void RegisterCreationHarnessScene(engine::Runtime& runtime);

}  // namespace tesselka
