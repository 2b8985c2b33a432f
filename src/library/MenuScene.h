/*
 * Reports itself as the Menu scene and drops its back-button subscription when navigated from;
 * arriving and both popup hooks do nothing here.
 */
#pragma once
// The library scene's controller.

#include "src/core/services/NavigationService.h"

namespace tesselka {

class MenuScene : public BaseScene {
public:
    SceneType GetSceneType() const override { return SceneType::Menu; }
    // Quits the application.
    void BackButtonActions() override;
    void OnNavigatedTo(std::shared_ptr<NavigationArgs>) override {}
    void OnNavigatedFrom() override { UnsubscribeBackButton(); }
    void SubscribeToPopupClose() {}
    void UnsubscribeFromPopupClose() {}
};

}  // namespace tesselka
