#pragma once
// Signs the player in to the social platform on its first frame and shows
// the platform's leaderboard screen on request, signing in first when
// needed. A refused sign-in is logged and shows nothing.

#include "engine/runtime/Component.h"

namespace tesselka {

class LeaderboardScript : public engine::Component {
public:
    void Start() override;
    void ShowLeaderboards();
};

}  // namespace tesselka
