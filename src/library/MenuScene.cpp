/*
 * Answers the back action by asking the runtime to quit.
 */
#include "src/library/MenuScene.h"

#include "engine/runtime/Runtime.h"

namespace tesselka {

void MenuScene::BackButtonActions() { engine::Runtime::Current().RequestQuit(); }

}  // namespace tesselka
