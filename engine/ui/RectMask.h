#pragma once
// Clips everything drawn below it to its rectangle (on screen, the box
// around its corners), and stops pointer hits outside it.

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectMask : public UiBehaviour {
public:
    RectMask() : UiBehaviour(kRoleRectMask) {}
    void OnEnable() override { MarkUiChanged(); }
    void OnDisable() override { MarkUiChanged(); }
};

}  // namespace engine::ui
