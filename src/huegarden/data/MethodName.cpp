/*
 * Gives a message id's name for log texts such as those of MessageManager, or its number when the
 * value has no name.
 */
#include "src/huegarden/data/MethodName.h"

namespace huegarden {

std::string ToString(MethodName id) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point to
    // a new id without a line here.
    switch (id) {
        case MethodName::UpdateTapBarTopUI: return "UpdateTapBarTopUI";
        case MethodName::UpdateAlonePanel: return "UpdateAlonePanel";
        case MethodName::TipsPanelClose: return "TipsPanelClose";
        case MethodName::GamePanelJumpsToCompletedPanel: return "GamePanelJumpsToCompletedPanel";
        case MethodName::DoubleSignIn: return "DoubleSignIn";
        case MethodName::PlayGame: return "PlayGame";
        case MethodName::ShowCompletedPanel: return "ShowCompletedPanel";
        case MethodName::HistoricalTextureItemClick: return "HistoricalTextureItemClick";
        case MethodName::HistoricalObject_Delete: return "HistoricalObject_Delete";
        case MethodName::HistoricalObject_Replay: return "HistoricalObject_Replay";
        case MethodName::CompletedPanelGoBack: return "CompletedPanelGoBack";
        case MethodName::DirectJumpPuzzleDonePanel: return "DirectJumpPuzzleDonePanel";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer: 42 gives
    // "42".
    return std::to_string(static_cast<int>(id));
}

}  // namespace huegarden
