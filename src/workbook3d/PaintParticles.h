#pragma once
// The paint particle of the voxel workbook: for every colored cube a short
// burst in the cube's colour where the player's finger is (the origin of
// the main camera's ray through the pointer). The particle objects come
// from a small pool and go back to it 1 s after they start.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "src/core/base/ComponentSingleton.h"

namespace engine {
class GameObject;
}

namespace tesselka {

class PaintParticles : public ComponentSingleton<PaintParticles> {
public:
    static constexpr const char* kTemplate = "3DPaintParticle";
    static constexpr const char* kSparksChild = "2-2";
    static constexpr float kShowSeconds = 1.0f;
    // More bursts at once than a brush stroke makes in a second are not
    // shown: the pool stops growing there.
    static constexpr int kMaxPooled = 32;

    // Registers the particle template: a burst with the child "2-2" of
    // smaller, faster sparks.
    static void Register();

    // At the pointer; nothing without a main camera.
    void PlayAtPointer(const engine::Color& color);
    void Play(const glm::vec3& position, const engine::Color& color);

    const std::vector<engine::Ref<engine::GameObject>>& Pool() const { return m_pool; }

private:
    engine::GameObject* Take();
    engine::Routine HideLater(engine::Ref<engine::GameObject> particle);

    std::vector<engine::Ref<engine::GameObject>> m_pool;
};

}  // namespace tesselka
