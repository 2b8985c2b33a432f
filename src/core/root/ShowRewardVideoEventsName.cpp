/*
 * Converts reward purposes to their names and back through one table indexed by the enum's value.
 */
#include "src/core/root/ShowRewardVideoEventsName.h"

namespace tesselka {
namespace {
// The order must follow the enum's values 0 to 8, since both functions take the position as the
// value.
constexpr const char* kNames[] = {"AddDiamonds",       "AddPromptProps",           "AddDiamondsWithGameCompleted",
                                  "AddDiamondsWithActivityPuzzleCompleted", "UnLockTextureItem", "DoubleSignIn",
                                  "CompletedPanelNextPuzzle", "WatchVideoImage", "WatchVideoTool"};
}

std::string ToString(ShowRewardVideoEventsName purpose) {
    const int index = static_cast<int>(purpose);
    // A value outside the table becomes its number, so 9 gives "9", which the parser rejects.
    return index >= 0 && index < 9 ? kNames[index] : std::to_string(index);
}

std::optional<ShowRewardVideoEventsName> ParseShowRewardVideoEventsName(std::string_view name) {
    for (int i = 0; i < 9; ++i) {
        if (name == kNames[i]) return static_cast<ShowRewardVideoEventsName>(i);
    }
    return std::nullopt;
}

}  // namespace tesselka
