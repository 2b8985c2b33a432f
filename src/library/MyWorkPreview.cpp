/*
 * Shows one saved work in a tile that can be given another work at any time. Init reads the record
 * and empties the image, LoadIcon requests the picture, and OnPictureHandler puts it in place with
 * its paint and filter. A content tag, raised by Init and captured by each request, ties an answer
 * to the work it was asked for. Awake and Init must both have run before a picture arrives,
 * because the handler writes to the materials they create.
 */
#include "src/library/MyWorkPreview.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RawImage.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/library/LibraryServices.h"
#include "src/library/PreviewDrawing.h"

namespace tesselka {
using preview::SetActive;

void MyWorkPreview::Awake() {
    m_filterMaterial = preview::NewTilingMaterial();
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetMaterial(m_filterMaterial.get());
}

void MyWorkPreview::Init(const std::string& saveId) {
    m_isInited = true;
    m_saveId = saveId;
    // Raised even when the same id is given again, so an answer requested before this call no
    // longer matches.
    ++m_contentTag;
    engine::ui::RawImage* image = m_image.Get();
    m_greyMaterial = preview::NewGreyMaterial();
    m_progressTexture.reset();
    if (image) {
        image->SetMaterial(m_greyMaterial.get());
        image->SetTexture(nullptr);
    }
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetEnabled(false);
    m_swd = LibraryServices::Current().LoadById(saveId);
    // A record without image info is handled like an unreadable one: m_swd is reset below, so
    // later code that finds m_swd set dereferences GetImageInfo without a check.
    if (m_swd && m_swd->GetImageInfo()) {
        SetActive(m_completedTick, m_swd->Completed());
        SetActive(m_3dMark, m_swd->GetImageInfo()->Is3D);
    } else {
        if (!m_swd) engine::Log::Warning("MyWorkPreview: the saved work " + saveId + " cannot be read");
        m_swd.reset();
        SetActive(m_completedTick, false);
        SetActive(m_3dMark, false);
        SetActive(m_imageWaiter, true);
    }
}

// A pending request is not remembered, so two calls before the first answer send two requests and
// the handler keeps whichever picture arrives first.
void MyWorkPreview::LoadIcon() {
    if (Loaded() || !m_swd) return;
    SetActive(m_imageWaiter, true);
    const ImageInfo& picture = *m_swd->GetImageInfo();
    const std::uint64_t tag = m_contentTag;
    engine::Ref<MyWorkPreview> self(this);
    LibraryServices& services = LibraryServices::Current();
    // A picture with a Url is requested as a catalog image, one without as a photo by its Id; the
    // flag handed on tells the handler which it was.
    if (picture.Url) {
        services.GetImageAsset(picture, [self, tag](bool success, std::shared_ptr<engine::Texture2D> texture) {
            if (self) self->OnPictureHandler(tag, false, success, std::move(texture));
        });
    } else {
        services.GetPhotoAsset(picture.Id.value_or(""),
                               [self, tag](bool success, std::shared_ptr<engine::Texture2D> texture) {
                                   if (self) self->OnPictureHandler(tag, true, success, std::move(texture));
                               });
    }
}

void MyWorkPreview::OnPictureHandler(std::uint64_t tag, bool photo, bool success,
                                     std::shared_ptr<engine::Texture2D> texture) {
    if (tag != m_contentTag || !m_swd) return;  // another work's answer; its texture goes with it
    // Nothing arrived: the tile keeps waiting and the next LoadIcon asks again.
    if (!success || !texture) return;
    if (Loaded()) return;  // an earlier request of the same work got here first
    engine::ui::RawImage* image = m_image.Get();
    if (!image) return;
    if (photo) image->transform().SetLocalScale(preview::PhotoAspectScale(texture->Width(), texture->Height()));
    image->SetTexture(texture);
    image->SetEnabled(true);
    SetActive(m_imageWaiter, false);

    const bool point = photo || !m_swd->GetImageInfo()->Is3D;
    m_progressTexture = preview::DecodeProgress(m_swd->Preview(), point);
    if (!m_progressTexture) engine::Log::Warning("MyWorkPreview: the progress image of " + m_saveId + " does not decode");
    m_greyMaterial->SetTexture(preview::kResTex, m_progressTexture);
    const engine::Rect rect = preview::WorkTextureRect(*m_swd);
    image->SetUvRect(rect);
    if (engine::ui::RawImage* filter = m_filterImage.Get()) {
        // Without a decoded progress image the picture's own size stands in, so the filter still
        // gets a usable size.
        const glm::vec2 progressSize = m_progressTexture ? glm::vec2(m_progressTexture->Width(), m_progressTexture->Height())
                                                         : glm::vec2(texture->Width(), texture->Height());
        preview::ApplyFilter(*filter, *m_filterMaterial, LibraryServices::Current().GetFilter(m_swd->FilterId()),
                             progressSize, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                             rect);
        // Copied after the photo's scale was set above, so the filter keeps the picture's
        // proportions.
        filter->transform().SetLocalScale(image->transform().LocalScale());
    }
}

// Keeps m_swd and the tag, so LoadIcon can fetch the picture again without another Init.
void MyWorkPreview::UnloadIcon() {
    engine::ui::RawImage* image = m_image.Get();
    if (!image || !image->GetTexture()) return;
    image->SetTexture(nullptr);
    image->SetEnabled(false);
}

void MyWorkPreview::Click() {
    if (OnClick) OnClick(m_saveId, *this);
    LibraryServices::Current().PlayClick();
}

bool MyWorkPreview::Loaded() const { return preview::HasTexture(m_image.Get()); }

std::shared_ptr<engine::Texture2D> MyWorkPreview::Texture() const { return preview::ReadableTexture(m_image.Get()); }

}  // namespace tesselka
