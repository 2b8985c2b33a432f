#pragma once
// Carried by each choice button of the action sheet: the position, in the
// caller's list of titles, of the title the button shows.

#include "engine/runtime/Component.h"

namespace tesselka {

class ActionSheetButton : public engine::Component {
public:
    int index = 0;
};

}  // namespace tesselka
