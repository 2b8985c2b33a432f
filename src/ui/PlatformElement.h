#pragma once
// Keeps an object only on the listed platforms: there `target` is shown,
// elsewhere the component's own object hides itself.

#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace tesselka {

class PlatformElement : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    std::vector<std::string> platforms;  // platform names ("Android", "Linux")

    void Awake() override;
};

}  // namespace tesselka
