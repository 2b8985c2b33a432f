/*
 * Gives the shared menu values their storage and starting state, with nothing opened yet.
 */
#include "src/core/services/MainMenuState.h"

namespace tesselka {

MainMenuPage MainMenuState::LastPage = MainMenuPage::Library;
std::optional<std::string> MainMenuState::ImageId;
std::optional<std::string> MainMenuState::WorkId;
bool MainMenuState::isSmallMemory = false;

}  // namespace tesselka
