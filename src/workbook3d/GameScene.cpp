#include "src/workbook3d/GameScene.h"

#include "engine/log/Log.h"
#include "src/core/root/MainManager.h"

namespace tesselka {

void GameScene::BackButtonActions() {
    if (MainManager* root = MainManager::Instance()) root->StartLibrary(MainMenuPage::Library);
}

void GameScene::OnNavigatedTo(std::shared_ptr<NavigationArgs> args) {
    m_args = std::dynamic_pointer_cast<GameNavigationArgs>(args);
    if (!m_args) engine::Log::Warning("3DScene opened without its navigation arguments");
}

}  // namespace tesselka
