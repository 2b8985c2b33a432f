/*
 * Fills a tile with one catalog picture and drives its loading. Init resets the tile and raises
 * m_contentTag; LoadIcon looks up the last save and requests the texture; OnPictureHandler takes
 * the answer only under the current tag, then starts ProgressRoutine or shows the picture
 * unstarted. m_loadIcon means an answer is awaited, m_loadedIcon that a texture has arrived, and
 * m_progressPending that the paint waits for the tile to become active.
 */
#include "src/library/ImagePreview.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/library/LibraryServices.h"
#include "src/library/PreviewDrawing.h"
#include "src/ui/UIShaker.h"

namespace tesselka {
using preview::SetActive;

void ImagePreview::Awake() {
    m_filterMaterial = preview::NewTilingMaterial();
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetMaterial(m_filterMaterial.get());
}

void ImagePreview::Init(const ImageInfo& picture) {
    if (engine::ui::Text* title = m_title.Get(); title && picture.Id) title->SetText(*picture.Id);
    m_imageInfo = picture;
    // Makes answers still under way stale: one requested under tag 4 finds the tile at 5 and is
    // dropped.
    ++m_contentTag;
    engine::ui::RawImage* image = m_image.Get();
    // Made at the first fill and kept for later ones. The tile holds its own material because the
    // progress texture is set on it.
    if (!m_materialInited) {
        m_greyMaterial = preview::NewGreyMaterial();
        if (image) image->SetMaterial(m_greyMaterial.get());
        m_materialInited = true;
    }
    // The daily tile keeps what it shows until the new picture is there.
    if (!m_isTodayArt) ClearProgress();
    if (image) {
        image->SetTexture(nullptr);
        image->SetEnabled(false);
    }
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetEnabled(false);
    m_loadIcon = false;
    m_loadedIcon = false;
    m_progressPending = false;
    // The save belongs to the previous picture; LoadIcon looks up the new one.
    m_saveId.reset();
    SetActive(m_completedMark, false);
    SetActive(m_3dMark, picture.Is3D);
}

// Drops both references to the paint, the tile's and the material's, so that neither keeps the
// texture alive.
void ImagePreview::ClearProgress() {
    m_progressTexture.reset();
    if (m_greyMaterial) m_greyMaterial->SetTexture(preview::kResTex, nullptr);
}

void ImagePreview::LoadIcon() {
    if (!m_imageInfo) return;
    // UnloadIcon leaves the texture on the element, so a loaded tile only has to be switched on
    // again, without a new request.
    if (m_loadedIcon) {
        if (engine::ui::RawImage* image = m_image.Get()) image->SetEnabled(true);
        if (m_progressPending && gameObject().ActiveInHierarchy()) {
            // Cleared first, so that repeated calls start the routine once.
            m_progressPending = false;
            StartRoutine(ProgressRoutine(m_contentTag));
        }
        return;
    }
    // One request at a time: calls made while an answer is awaited end here.
    if (m_loadIcon) return;
    m_loadIcon = true;
    SetActive(m_imageWaiter, true);
    LibraryServices& services = LibraryServices::Current();
    // Kept until the answer arrives, where its presence decides between the saved paint and the
    // unstarted look.
    m_saveId = m_imageInfo->Id ? services.LastSaveOfImageId(*m_imageInfo->Id) : std::nullopt;
    const std::uint64_t tag = m_contentTag;
    // Both calls below use this copy, so they name the same picture whatever becomes of
    // m_imageInfo in between.
    const ImageInfo picture = *m_imageInfo;
    engine::Ref<ImagePreview> self(this);
    services.GetImageAsset(picture, [self, tag](bool success, std::shared_ptr<engine::Texture2D> texture) {
        if (self) self->OnPictureHandler(tag, success, std::move(texture));
    });
    if (picture.Is3D) services.CacheImageAsset3D(picture);
}

void ImagePreview::OnPictureHandler(std::uint64_t tag, bool success, std::shared_ptr<engine::Texture2D> texture) {
    if (tag != m_contentTag) {
        // Meant for the content the tile held before its last fill; the
        // texture goes with the answer.
        texture.reset();
        return;
    }
    // Cleared for failed answers too; otherwise the next LoadIcon would stop at its check and
    // never ask again.
    m_loadIcon = false;
    // A second request for the same picture (after an unload) finds it there.
    if (m_loadedIcon) return;
    if (!success || !texture) return;  // still waiting; the next LoadIcon asks again
    try {
        m_loadedIcon = true;
        engine::ui::RawImage* image = m_image.Get();
        if (image) {
            image->SetTexture(texture);
            image->SetEnabled(true);
        }
        SetActive(m_imageWaiter, false);
        if (m_saveId) {
            if (gameObject().ActiveInHierarchy()) {
                StartRoutine(ProgressRoutine(tag));
            } else {
                m_progressPending = true;
            }
        } else {
            ShowUnstarted();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ImagePreview: ") + e.what());
    }
}

// Also the fallback of ShowProgress when the record or its progress image is unusable. The
// whole-texture rectangle undoes the crop an earlier work may have set.
void ImagePreview::ShowUnstarted() {
    ClearProgress();
    SetActive(m_completedMark, false);
    RecheckShaker(true);
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetEnabled(false);
    if (engine::ui::RawImage* image = m_image.Get()) image->SetUvRect(preview::kWholeTexture);
}

engine::Routine ImagePreview::ProgressRoutine(std::uint64_t tag) {
    // Compared once more, so a tile refilled since the routine was requested shows nothing of the
    // old save.
    if (tag == m_contentTag) {
        try {
            ShowProgress();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ImagePreview: ") + e.what());
        }
    }
    co_await engine::NextFrame{};
}

void ImagePreview::ShowProgress() {
    if (!m_saveId || !m_imageInfo) return;
    LibraryServices& services = LibraryServices::Current();
    std::shared_ptr<ISavedWorkData> work = services.LoadById(*m_saveId);
    if (!work) {
        engine::Log::Warning("ImagePreview: the saved work " + *m_saveId + " of " + m_imageInfo->ToString() +
                             " cannot be read; the picture shows unstarted");
        ShowUnstarted();
        return;
    }
    std::shared_ptr<engine::Texture2D> progress = preview::DecodeProgress(work->Preview(), !m_imageInfo->Is3D);
    if (!progress) {
        engine::Log::Warning("ImagePreview: the progress image of " + *m_saveId +
                             " does not decode; the picture shows unstarted");
        ShowUnstarted();
        return;
    }
    m_progressTexture = progress;
    // The grey material combines the picture with this paint, so the element's own texture stays
    // the catalog picture.
    if (m_greyMaterial) m_greyMaterial->SetTexture(preview::kResTex, progress);
    SetActive(m_completedMark, work->Completed());
    RecheckShaker(!work->Completed());

    engine::ui::RawImage* image = m_image.Get();
    const engine::Rect rect = preview::WorkTextureRect(*work);
    if (image) image->SetUvRect(rect);
    engine::ui::RawImage* filter = m_filterImage.Get();
    const engine::Texture2D* picture = image ? image->GetTexture().get() : nullptr;
    // The filter is fitted using the sizes of both the paint and the picture; with either the
    // material or the picture absent, the overlay is switched off.
    if (filter && m_filterMaterial && picture) {
        preview::ApplyFilter(*filter, *m_filterMaterial, services.GetFilter(work->FilterId()),
                             {static_cast<float>(progress->Width()), static_cast<float>(progress->Height())},
                             {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())}, rect);
    } else if (filter) {
        filter->SetEnabled(false);
    }
}

void ImagePreview::RecheckShaker(bool enabled) {
    // The shaker sits on this object or above it, so ordinary tiles leave before they could switch
    // one that is not theirs.
    if (!m_isTodayArt) return;
    if (UIShaker* shaker = gameObject().GetComponentInParent<UIShaker>()) shaker->SetEnabled(enabled);
}

// Hides the picture but keeps its texture and m_loadedIcon. If the answer is still awaited,
// clearing m_loadIcon lets the next LoadIcon send a second request under the same tag.
void ImagePreview::UnloadIcon() {
    m_loadIcon = false;
    if (engine::ui::RawImage* image = m_image.Get()) image->SetEnabled(false);
}

void ImagePreview::Click() {
    if (m_imageInfo && OnClick) OnClick(*m_imageInfo, *this);
    LibraryServices::Current().PlayClick();
}

bool ImagePreview::Loaded() const { return preview::HasTexture(m_image.Get()); }

std::shared_ptr<engine::Texture2D> ImagePreview::Texture() const { return preview::ReadableTexture(m_image.Get()); }

// Pictures are compared by id alone; one without an id matches nothing, not even another without
// one.
bool ImagePreview::CheckTheSame(const ImageInfo& picture) const {
    return m_imageInfo && m_imageInfo->Id && picture.Id && *m_imageInfo->Id == *picture.Id;
}

}  // namespace tesselka
