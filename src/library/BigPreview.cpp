/*
 * Shows one picture enlarged. Init binds the tile's texture and the decoded progress of the work
 * to two materials, then activates the object and starts a coroutine that moves and grows the
 * content frame by frame. The filter image is laid over the same part of the texture as the
 * picture. When no progress can be decoded, the filter is hidden and the picture uses its whole
 * texture. Close only deactivates the object, and the next Init brings it back with a new flight.
 */
#include "src/library/BigPreview.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/library/LibraryServices.h"
#include "src/library/PreviewDrawing.h"

namespace tesselka {

void BigPreview::Init(engine::ui::RectTransform* sample, std::shared_ptr<engine::Texture2D> texture,
                      std::shared_ptr<ISavedWorkData> work) {
    engine::ui::RawImage* image = m_image.Get();
    engine::ui::RawImage* filter = m_filterImage.Get();
    // Both materials are made on the first call and reused, so each later call has to replace or
    // clear what the previous picture left on them.
    if (!m_materialInited) {
        m_greyMaterial = preview::NewGreyMaterial();
        m_filterMaterial = preview::NewTilingMaterial();
        if (image) image->SetMaterial(m_greyMaterial.get());
        if (filter) filter->SetMaterial(m_filterMaterial.get());
        m_materialInited = true;
    }
    m_sampleTransform = sample;
    if (image) {
        image->SetTexture(texture);
        image->SetEnabled(true);
    }
    const bool is3D = work && work->GetImageInfo() && work->GetImageInfo()->Is3D;
    m_progressTexture = work ? preview::DecodeProgress(work->Preview(), !is3D) : nullptr;
    if (m_progressTexture) {
        m_greyMaterial->SetTexture(preview::kResTex, m_progressTexture);
        const engine::Rect rect = preview::WorkTextureRect(*work);
        if (image) image->SetUvRect(rect);
        if (filter) {
            const glm::vec2 size(m_progressTexture->Width(), m_progressTexture->Height());
            preview::ApplyFilter(*filter, *m_filterMaterial, LibraryServices::Current().GetFilter(work->FilterId()),
                                 size, size, rect);
        }
    } else {
        if (work) engine::Log::Warning("BigPreview: the progress image of " + work->Id() + " does not decode");
        if (filter) filter->SetEnabled(false);
        if (image) image->SetUvRect(preview::kWholeTexture);
        // Unbinds the progress of the picture shown before, which would otherwise stay on the
        // reused material.
        m_greyMaterial->SetTexture(preview::kResTex, nullptr);
    }
    gameObject().SetActive(true);
    // Stopping the earlier flight keeps two routines from moving the same content when Init is
    // called again in mid-flight.
    m_fly.Stop();
    m_fly = StartRoutine(FlyRoutine());
}

engine::Routine BigPreview::FlyRoutine() {
    engine::ui::RectTransform* content = m_content.Get();
    engine::ui::RectTransform* sample = m_sampleTransform.Get();
    engine::GameObject* canvasObject = engine::GameObject::Find(kCanvasName);
    engine::ui::RectTransform* canvas = canvasObject ? engine::ui::RectTransform::Of(*canvasObject) : nullptr;
    if (!content || !sample || !canvas) {
        engine::Log::Warning("BigPreview: no tile, content or \"Canvas\" to fly between");
        co_return;
    }
    const float side = canvas->GetRect().width / 2.0f;
    content->SetSizeDelta({side, side});
    const glm::vec2 samplePivot = sample->Pivot();
    // The tile's pivot is borrowed so that both positions mean the same point. The pivot then
    // becomes the top centre, and the shift below moves from the tile's pivot to its top centre:
    // for a centred pivot and a 300 by 300 tile it adds (0, 150).
    content->SetPivot(samplePivot);
    content->transform().SetPosition(sample->transform().Position());
    content->SetPivot({0.5f, 1.0f});
    const engine::Rect sampleRect = sample->GetRect();
    content->SetAnchoredPosition(content->AnchoredPosition() +
                                 (glm::vec2(0.5f, 1.0f) - samplePivot) * glm::vec2(sampleRect.width, sampleRect.height));
    const glm::vec2 targetPosition(0.0f, 0.0f);
    // The content starts at half the canvas width, so doubling gives the full width: a canvas of
    // 1080 starts at 540 and ends at 1030.
    const glm::vec2 targetSize = content->SizeDelta() * 2.0f - glm::vec2(kMargin, kMargin);
    const glm::vec2 speed = (targetPosition - content->AnchoredPosition()) / kFlightSeconds;
    const glm::vec2 growth = (targetSize - content->SizeDelta()) / kFlightSeconds;
    float timeLeft = kFlightSeconds;
    co_await engine::NextFrame{};
    for (;;) {
        // A long frame counts as 0.05 s at most, so a hitch cannot skip the flight: it takes at
        // least four steps.
        const float dt = std::min(engine::Time::deltaTime(), kLongestStep);
        timeLeft -= dt;
        // The last step writes the exact targets, so neither rounding nor an overshoot remains.
        if (timeLeft < 0.0f) {
            content->SetAnchoredPosition(targetPosition);
            content->SetSizeDelta(targetSize);
            co_return;
        }
        content->SetAnchoredPosition(content->AnchoredPosition() + speed * dt);
        content->SetSizeDelta(content->SizeDelta() + growth * dt);
        co_await engine::NextFrame{};
    }
}

void BigPreview::Close() { gameObject().SetActive(false); }

}  // namespace tesselka
