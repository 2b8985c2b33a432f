#pragma once
// The purposes of a rewarded video, shared by both games. A purpose travels
// to the ads plug-in and back as its name.

#include <optional>
#include <string>
#include <string_view>

namespace tesselka {

enum class ShowRewardVideoEventsName {
    AddDiamonds = 0,
    AddPromptProps = 1,
    AddDiamondsWithGameCompleted = 2,
    AddDiamondsWithActivityPuzzleCompleted = 3,
    UnLockTextureItem = 4,
    DoubleSignIn = 5,
    CompletedPanelNextPuzzle = 6,
    WatchVideoImage = 7,
    WatchVideoTool = 8,
};

std::string ToString(ShowRewardVideoEventsName purpose);
// Nothing for a text that names no purpose.
std::optional<ShowRewardVideoEventsName> ParseShowRewardVideoEventsName(std::string_view name);

}  // namespace tesselka
