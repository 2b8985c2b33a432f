/*
 * Turns taps and brush strokes on textured layers into a list of texture cells. A pointer down
 * empties the list and starts a gesture, Update promotes a long hold to brush mode or a second
 * finger to Multitouch, and drags and pointer up add cells through LayerClick. The brush type is
 * shared through WorkbookModel, while touches and stroke samples come from InputReceiver's static
 * helpers. Until Start has run there is no camera, and LayerClick records nothing.
 */
#include "src/workbook2d/ImageLayersManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "src/workbook2d/InputReceiver.h"
#include "src/workbook2d/Loupe.h"
#include "src/workbook2d/WorkbookModel.h"

namespace tesselka {
namespace {

// A held finger's cells; far more than any stroke reaches on a screen.
constexpr std::size_t kMaxClickedPixels = 1 << 16;

bool IsPlural() {
    WorkbookModel* model = WorkbookModel::Instance();
    return model && model->ColorizationModeModel().CurrentSpaceType() == BrushType::Plural;
}

void SetBrush(BrushType type) {
    if (WorkbookModel* model = WorkbookModel::Instance()) model->ColorizationModeModel().SetCurrentSpaceType(type);
}

int TouchesDown() { return static_cast<int>(InputReceiver::TouchesDown().size()); }

}  // namespace

void ImageLayersManager::Start() {
    s_instance = this;
    m_mainCamera = engine::Camera::main();
    m_clickedPixels.clear();
}

// Clears the shared reference only while it still points here, so a receiver that started later
// stays registered.
void ImageLayersManager::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

void ImageLayersManager::SwitchLoupe(bool value) {
    if (m_loupe) m_loupe->SwitchOnOff(value);
}

void ImageLayersManager::OnPointerDown(engine::ui::PointerEventData&) {
    // Returns before the clear below, so a second finger does not wipe the cells already recorded.
    if (TouchesDown() >= 2) {
        m_state = TapState::Multitouch;
        return;
    }
    m_clickedPixels.clear();
    m_state = TapState::Down;
    m_downTime = engine::Time::Now();
    if (IsPlural()) {
        m_state = TapState::BrushMode;
        m_brushDrag = false;
    }
}

void ImageLayersManager::Update() {
    const int down = TouchesDown();
    const bool twoFingers = down >= 2;
    switch (m_state) {
        case TapState::Down:
            if (twoFingers) {
                m_state = TapState::Multitouch;
            } else {
                CheckLongTap();
            }
            break;
        case TapState::Multitouch:
            if (down == 0) m_state = TapState::None;
            break;
        case TapState::BrushMode:
            if (twoFingers) {
                m_state = TapState::Multitouch;
            } else if (!m_brushDrag) {
                // A brush that began with Plural already chosen has not asked for the loupe yet;
                // holding still past m_longTapTime does so here, until the first drag.
                CheckLongTap();
            }
            break;
        case TapState::None:
        case TapState::Drag:
        case TapState::LongTap:
            if (twoFingers) m_state = TapState::Multitouch;
            break;
    }
}

void ImageLayersManager::CheckLongTap() {
    // MinValue means no press has been timed; measured from it, the hold would look endless.
    if (m_downTime == engine::DateTime::MinValue()) return;
    if (!(engine::Time::Now().SecondsSince(m_downTime) > static_cast<double>(m_longTapTime))) return;
    if (IsPlural() && m_brushDrag) return;
    SetBrush(BrushType::Plural);
    m_state = TapState::BrushMode;
    SwitchLoupe(true);
}

void ImageLayersManager::OnDrag(engine::ui::PointerEventData& data) {
    // The first drag event ends the chance of a tap or long tap: in Drag neither further movement
    // nor the pointer up records a cell.
    if (m_state == TapState::Down) {
        m_state = TapState::Drag;
        return;
    }
    if (m_state != TapState::BrushMode) return;
    m_brushDrag = true;
    InputReceiver::ForEachStrokeSample(data.position, data.delta, [this](glm::vec2 p) { LayerClick(p); });
}

// The state decides what the release adds: the last point of a brush stroke, the single cell of a
// short tap, or nothing after a drag or pinch.
void ImageLayersManager::OnPointerUp(engine::ui::PointerEventData&) {
    if (m_state == TapState::BrushMode) {
        LayerClick(InputReceiver::PointerPosition());
        SetBrush(BrushType::Singular);
        SwitchLoupe(false);
    } else if (m_state == TapState::Down) {
        LayerClick(InputReceiver::PointerPosition());
    }
    m_state = TapState::None;
}

void ImageLayersManager::LayerClick(glm::vec2 screenPosition) {
    engine::Camera* camera = m_mainCamera.Get();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit)) return;
    engine::GameObject* object = hit.gameObject();
    auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
    const auto& material = renderer ? renderer->sharedMaterial() : nullptr;
    const std::shared_ptr<engine::Texture2D> texture = material ? material->mainTexture() : nullptr;
    if (!texture) return;
    const glm::vec3 scale = hit.transform()->LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // With a scale of 2 and a texture 32 wide, a hit at x = 1 gives (0.5 + 1) / 2 * 32 = 24. The
    // hit point is used in world coordinates, so the layer has to be centred on the world's
    // origin.
    const glm::vec2 cell((hit.point.x / scale.x + 1.0f) / 2.0f * w, (hit.point.y / scale.y + 1.0f) / 2.0f * h);
    if (WorkbookModel* model = WorkbookModel::Instance()) model->TutorialModel().ImageClick();
    // Beyond 65536 cells the stroke goes on but further hits are not stored, which bounds the
    // list's memory.
    if (m_clickedPixels.size() < kMaxClickedPixels) m_clickedPixels.push_back(cell);
}

}  // namespace tesselka
