#pragma once
// A ring of images that turns and passes a sequence of colors around it,
// one step every m_deltaTime seconds, for as long as it is shown.

#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine::ui {
class Image;
}

namespace tesselka {

class LoadingBar : public engine::Component {
public:
    // Set in the scene or template.
    std::vector<engine::Ref<engine::ui::Image>> m_images;  // the ring, in order
    std::vector<engine::Color> m_colors;                   // one per image
    float m_deltaTime = 1.0f;                              // seconds between two color steps

    // Shows the object and (re)starts the color steps.
    void StartBar();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine ColorRoutine();
    // Paints image i with color (i - step) around the ring; nothing when
    // there are fewer colors than images.
    void Paint(int step);

    engine::RoutineHandle m_routine;
    bool m_started = false;
};

}  // namespace tesselka
