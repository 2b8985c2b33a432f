#pragma once
// The message ids of the HueGarden message bus.

#include <string>

namespace huegarden {

enum class MethodName {
    UpdateTapBarTopUI = 0,
    UpdateAlonePanel = 1,
    TipsPanelClose = 2,
    GamePanelJumpsToCompletedPanel = 3,
    DoubleSignIn = 4,
    PlayGame = 5,
    ShowCompletedPanel = 6,
    HistoricalTextureItemClick = 7,
    HistoricalObject_Delete = 8,
    HistoricalObject_Replay = 9,
    CompletedPanelGoBack = 10,
    DirectJumpPuzzleDonePanel = 11,
};

std::string ToString(MethodName id);

}  // namespace huegarden
