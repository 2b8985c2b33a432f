#pragma once
// The 3D scene's controller: it receives the picture, the voxel model and
// the saved work from the navigation arguments. The voxel board is built on it.

#include "src/core/services/NavigationService.h"
#include "src/workbook3d/GameNavigationArgs.h"

namespace tesselka {

class GameScene : public BaseScene {
public:
    SceneType GetSceneType() const override { return SceneType::Game; }
    void BackButtonActions() override;
    void OnNavigatedTo(std::shared_ptr<NavigationArgs> args) override;
    void OnNavigatedFrom() override { UnsubscribeBackButton(); }

    const std::shared_ptr<GameNavigationArgs>& Args() const { return m_args; }

private:
    std::shared_ptr<GameNavigationArgs> m_args;
};

}  // namespace tesselka
