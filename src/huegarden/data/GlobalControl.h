#pragma once
// The root object of the HueGarden scene, as far as the shared ad bridge
// needs it: it exists only while that scene is loaded, and it is told by
// purpose name when a rewarded video cannot be shown. The HueGarden game's
// managers and reward payouts are built on it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/runtime/Component.h"

namespace huegarden {

class GlobalControl : public engine::Component {
public:
    static GlobalControl* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The failure of a rewarded video, by the purpose's name: tells the
    // player through the tips panel and records the analytics event.
    void RewardVideoFailsToLoad(std::string_view purposeName);

    // The tips panel's messages (the HueGarden panels set these).
    std::function<void(bool secondForm)> ShowRewardVideoFailsToLoad_Normal;
    std::function<void()> ShowUnlockFailure;
};

}  // namespace huegarden
