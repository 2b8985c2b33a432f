#pragma once
// The dialogs the my-works actions ask through: the replay and delete
// confirmations (which answer with the bus messages HistoricalObject_Replay
// and HistoricalObject_Delete) and the save result. They belong to the
// dialog layer; until it sets these hooks each one is only logged, so a
// replay or a delete waits for a confirmation that never comes.

#include <functional>

namespace huegarden {

struct MyWorksDialogs {
    static std::function<void()>& ShowReplaySelectedHistorical();
    static std::function<void()>& ShowDeleteSelectedHistorical();
    // isError: the save failed.
    static std::function<void(bool isError)>& ShowSavePicture();
    // Back to the logging defaults (tests).
    static void Reset();
};

}  // namespace huegarden
