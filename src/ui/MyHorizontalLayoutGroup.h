#pragma once
// Stands its active direct children at equal divisions of its width: with
// n children the width is cut into n + 1 parts and child i stands at cut
// i + 1 (positions from the group's left edge for children anchored there).

#include "engine/runtime/Component.h"

namespace tesselka {

class MyHorizontalLayoutGroup : public engine::Component {
public:
    void Reinit();

    void Start() override;
    void Update() override;

private:
    float m_fullLength = 0.0f;
};

}  // namespace tesselka
