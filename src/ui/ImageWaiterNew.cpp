#include "src/ui/ImageWaiterNew.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tesselka {

namespace {
constexpr float kMaxFrameTime = 0.05f;
constexpr float kTurnEnd = 10.0f;     // a turn ends once the angle passes this
constexpr float kSlowFrom = 90.0f;    // below this the spin slows down
constexpr float kFastSpeed = 270.0f;  // degrees a second
constexpr float kSlowRate = 3.0f;     // fraction of the angle left, per second
}  // namespace

void ImageWaiterNew::Update() {
    if (m_angle <= kTurnEnd) m_angle += 360.0f;
    const float t = std::min(kMaxFrameTime, engine::Time::deltaTime());
    if (m_angle < kSlowFrom) {
        m_angle -= kSlowRate * m_angle * t;
    } else {
        m_angle -= kFastSpeed * t;
    }
    if (engine::ui::RectTransform* image = m_image.Get()) image->transform().SetEulerAngles({0.0f, 0.0f, m_angle});
}

}  // namespace tesselka
