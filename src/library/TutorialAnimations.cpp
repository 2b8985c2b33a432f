/*
 * Clip events reach AnimationEventHandler by name and paint one cell of a copied texture, while
 * the texture kept in Awake serves only as the source of fresh copies. ResetImage swaps in such a
 * copy and then calls OnReset, where the brush variant hands the same sprite to its magnifier. The
 * grey fade is independent and copies its alpha to a material each frame.
 */
#include "src/library/TutorialAnimations.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace tesselka {
namespace {

// Counted from the bottom-left of the page picture, in painting order.
constexpr std::array<glm::ivec2, 16> kTapCells{{{12, 18}, {12, 17}, {12, 16}, {13, 16}, {13, 17}, {14, 18},
                                                {14, 17}, {14, 16}, {14, 15}, {15, 15}, {15, 16}, {15, 17},
                                                {16, 18}, {16, 17}, {16, 16}, {13, 15}}};
constexpr std::array<glm::ivec2, 9> kBrushCells{
    {{14, 14}, {14, 13}, {14, 12}, {14, 11}, {14, 10}, {14, 9}, {15, 11}, {13, 12}, {13, 13}}};

}  // namespace

std::span<const glm::ivec2> TutorResImageAnimationController::TapCells() { return kTapCells; }

std::span<const glm::ivec2> TutorBrushResImageAnimationController::BrushCells() { return kBrushCells; }

// Reads m_resImage, so the reference must be set before the component awakes; the sprite the image
// shows at that moment becomes the start picture.
void TutorPaintedPicture::Awake() {
    engine::ui::RegisterIntEvent(*this, kEventName, [this](int index) { AnimationEventHandler(index); });
    if (engine::ui::Image* image = m_resImage.Get()) {
        if (const auto& sprite = image->GetSprite()) m_startTex = sprite->texture();
    }
    ResetImage();
}

void TutorPaintedPicture::ResetImage() {
    engine::ui::Image* image = m_resImage.Get();
    if (!image || !m_startTex) {
        engine::Log::Warning("Tutorial: the demonstration picture is missing on '" + gameObject().Name() + "'");
        return;
    }
    auto copy = std::make_shared<engine::Texture2D>(m_startTex->Width(), m_startTex->Height(),
                                                    engine::TextureFormat::ARGB32, false);
    copy->SetFilter(engine::FilterMode::Point);
    copy->SetPixels(m_startTex->GetPixels());
    copy->Apply();
    image->SetSprite(engine::Sprite::Create(copy));
    // Comes after SetSprite, because the override reads the new sprite back from the image.
    OnReset();
}

void TutorPaintedPicture::AnimationEventHandler(int index) {
    if (index == -1) {
        ResetImage();
        return;
    }
    engine::ui::Image* image = m_resImage.Get();
    const std::shared_ptr<engine::Sprite> sprite = image ? image->GetSprite() : nullptr;
    engine::Texture2D* texture = sprite ? sprite->texture().get() : nullptr;
    if (!texture) return;
    const std::span<const glm::ivec2> cells = Cells();
    if (index >= 0 && index < static_cast<int>(cells.size())) {
        // Index 0 of the tap cells is {12, 18}: column 12, row 18 counted from the bottom.
        const glm::ivec2 cell = cells[static_cast<std::size_t>(index)];
        texture->SetPixel(cell.x, cell.y, PaintColor());
    }
    texture->Apply();
}

void TutorBrushResImageAnimationController::OnReset() {
    engine::ui::Image* image = m_resImage.Get();
    // Both images now share one texture, so cells painted later show in the magnifier without
    // further calls.
    if (engine::ui::Image* loupe = m_loupeResImage.Get(); loupe && image) loupe->SetSprite(image->GetSprite());
}

void TutorGrayImageAnimationController::Update() {
    if (m_material) m_material->SetFloat("_Alpha", m_alpha);
}

}  // namespace tesselka
