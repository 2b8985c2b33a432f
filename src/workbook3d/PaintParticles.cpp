/*
 * Shows short coloured bursts from a pool of reusable particle objects. PlayAtPointer turns the
 * pointer into a world position and passes it to Play, which takes an inactive object, places and
 * activates it, starts its bursts and leaves a HideLater routine to switch it off. The active flag
 * is the pool's only bookkeeping: inactive means free.
 */
#include "src/workbook3d/PaintParticles.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/runtime/Transform.h"

namespace tesselka {

namespace {

engine::GameObject* BuildParticle(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("PaintParticle", parent, false);
    auto* burst = root->AddComponent<engine::ParticleRenderer>();
    burst->Main().startLifetime = 0.6f;
    burst->Main().startSpeed = 1.6f;
    burst->Main().startSize = 0.35f;
    burst->Main().burstCount = 10;
    burst->Main().gravity = 2.0f;
    // Named by the same constant that Play searches for among the children; under another name the
    // sparks would never be started. No colour is set on either burst, since PlayBurst sets it for
    // each use.
    engine::GameObject* sparks = engine::GameObject::Create(PaintParticles::kSparksChild, root);
    auto* spark = sparks->AddComponent<engine::ParticleRenderer>();
    spark->Main().startLifetime = 0.4f;
    spark->Main().startSpeed = 3.0f;
    spark->Main().startSize = 0.15f;
    spark->Main().burstCount = 14;
    return root;
}

void PlayBurst(engine::GameObject& object, const engine::Color& color) {
    if (auto* system = object.GetComponent<engine::ParticleRenderer>()) {
        system->Main().startColor = color;
        system->Play();
    }
}

}  // namespace

void PaintParticles::Register() { engine::Templates::Register(kTemplate, &BuildParticle); }

engine::GameObject* PaintParticles::Take() {
    for (const engine::Ref<engine::GameObject>& ref : m_pool) {
        if (engine::GameObject* object = ref.Get(); object && !object->ActiveSelf()) return object;
    }
    // Drops references to destroyed objects before the size is tested, so they don't use up the
    // limit. With 32 live objects all showing, Take returns null and Play skips the burst.
    std::erase_if(m_pool, [](const engine::Ref<engine::GameObject>& ref) { return !ref; });
    if (static_cast<int>(m_pool.size()) >= kMaxPooled) return nullptr;
    if (!engine::Templates::Exists(kTemplate)) Register();
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, &gameObject());
    if (object) {
        object->SetActive(false);
        m_pool.emplace_back(object);
    }
    return object;
}

void PaintParticles::PlayAtPointer(const engine::Color& color) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The first touch wins over the mouse position, which serves only when no finger is down.
    const glm::vec2 pointer =
        engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
    Play(camera->ScreenPointToRay(pointer).origin, color);
}

void PaintParticles::Play(const glm::vec3& position, const engine::Color& color) {
    engine::GameObject* particle = Take();
    if (!particle) return;
    particle->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    particle->transform().SetPosition(position);
    particle->SetActive(true);
    PlayBurst(*particle, color);
    for (engine::Transform* child : particle->transform().Children()) {
        if (child->gameObject().Name() == kSparksChild) PlayBurst(child->gameObject(), color);
    }
    // Take hands out inactive objects only, so a particle is not reused while its timer is still
    // waiting, and an old timer can't cut a newer burst short.
    StartRoutine(HideLater(particle));
}

engine::Routine PaintParticles::HideLater(engine::Ref<engine::GameObject> particle) {
    co_await engine::WaitForSeconds(kShowSeconds);
    if (engine::GameObject* object = particle.Get()) object->SetActive(false);
}

}  // namespace tesselka
