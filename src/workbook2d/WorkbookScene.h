#pragma once
// The 2D scene's controller.

#include "src/core/services/NavigationService.h"

namespace tesselka {

class WorkbookScene : public BaseScene {
public:
    SceneType GetSceneType() const override { return SceneType::Workbook; }
    // Back to the library.
    void BackButtonActions() override;
    void OnNavigatedTo(std::shared_ptr<NavigationArgs> args) override;
    // Saves the open work first.
    void OnNavigatedFrom() override;
};

}  // namespace tesselka
