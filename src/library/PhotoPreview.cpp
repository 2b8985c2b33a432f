/*
 * Fills one photo tile in two stages. Init stores the photo and resets the tile, and LoadIcon asks
 * the services for the photo, whose answer OnPhotoHandler draws together with the paint and filter
 * of the last saved work. Awake must have run and Init must precede the load, since the handler
 * uses the materials they create. A content tag, raised by each Init, ties an answer to the photo
 * it was requested for.
 */
#include "src/library/PhotoPreview.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/works/ISavedWorkData.h"
#include "src/library/LibraryServices.h"
#include "src/library/PreviewDrawing.h"

namespace tesselka {
using preview::SetActive;

void PhotoPreview::Awake() {
    m_filterMaterial = preview::NewTilingMaterial();
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetMaterial(m_filterMaterial.get());
}

void PhotoPreview::Init(const PhotoInfo& photo) {
    if (engine::ui::Text* title = m_title.Get()) title->SetText(photo.Id);
    m_photoInfo = photo;
    // Answers still on their way for the previous photo carry the old tag and are dropped. The two
    // flags below are cleared for the same reason: the new photo needs its own request.
    ++m_contentTag;
    engine::ui::RawImage* image = m_image.Get();
    if (image) image->SetTexture(nullptr);
    m_loadIcon = false;
    m_loadedIcon = false;
    // The grey material is made once and kept across later calls, so only its progress texture has
    // to be reset for a new photo.
    if (!m_materialInited) {
        m_greyMaterial = preview::NewGreyMaterial();
        if (image) image->SetMaterial(m_greyMaterial.get());
        m_materialInited = true;
    }
    m_progressTexture.reset();
    m_greyMaterial->SetTexture(preview::kResTex, nullptr);
    SetActive(m_completedMark, false);
    if (engine::GameObject* plus = m_plus.Get(); plus && plus->ActiveSelf()) {
        for (engine::Transform* child : plus->transform().Children()) {
            if (child->gameObject().Name() != "plus") continue;
            if (auto* mark = child->gameObject().GetComponent<engine::ui::Image>()) mark->SetSprite(m_enabledPlusSprite);
        }
    }
}

void PhotoPreview::LoadIcon() {
    if (!m_photoInfo) return;
    engine::ui::RawImage* image = m_image.Get();
    // The tile that creates a picture has no photo to fetch: it hides the picture, shows the plus
    // and sends no request.
    if (m_photoInfo->Id.empty()) {
        if (image) image->SetEnabled(false);
        SetActive(m_plus, true);
        return;
    }
    SetActive(m_plus, false);
    // The texture outlives UnloadIcon, which only disables the element, so showing the tile again
    // needs no second request.
    if (m_loadedIcon) {
        if (image) image->SetEnabled(true);
        return;
    }
    // One request at a time; the handler clears the flag, so a failed load can be tried again by
    // the next LoadIcon.
    if (m_loadIcon) return;
    m_loadIcon = true;
    SetActive(m_imageWaiter, true);
    const std::uint64_t tag = m_contentTag;
    engine::Ref<PhotoPreview> self(this);
    LibraryServices::Current().GetPhotoAsset(m_photoInfo->Id,
                                             [self, tag](bool success, std::shared_ptr<engine::Texture2D> texture) {
                                                 if (self) self->OnPhotoHandler(tag, success, std::move(texture));
                                             });
}

void PhotoPreview::OnPhotoHandler(std::uint64_t tag, bool success, std::shared_ptr<engine::Texture2D> texture) {
    if (tag != m_contentTag) return;  // another photo's answer; its texture goes with it
    m_loadIcon = false;
    // UnloadIcon clears m_loadIcon without changing the tag, so two requests for the same photo
    // can be under way. The first good answer fills the tile and the second stops here.
    if (m_loadedIcon || !success || !texture) return;
    try {
        m_loadedIcon = true;
        engine::ui::RawImage* image = m_image.Get();
        if (!image) return;
        image->SetTexture(texture);
        image->transform().SetLocalScale(preview::PhotoAspectScale(texture->Width(), texture->Height()));
        SetActive(m_imageWaiter, false);
        image->SetEnabled(true);
        engine::ui::RawImage* filter = m_filterImage.Get();
        LibraryServices& services = LibraryServices::Current();
        const std::optional<std::string> saveId = services.LastSaveOfImageId(m_photoInfo->Id);
        std::shared_ptr<ISavedWorkData> work = saveId ? services.LoadById(*saveId) : nullptr;
        if (saveId && !work) engine::Log::Warning("PhotoPreview: the saved work " + *saveId + " cannot be read");
        // No save, an unreadable save and a progress image that does not decode all end as a null
        // texture, and the tile shows the plain photo.
        m_progressTexture = work ? preview::DecodeProgress(work->Preview(), true) : nullptr;
        if (!m_progressTexture) {
            m_greyMaterial->SetTexture(preview::kResTex, nullptr);
            if (filter) filter->SetEnabled(false);
            // The element may still have the view rectangle of an earlier photo's work, so it is
            // set back to the whole texture.
            image->SetUvRect(preview::kWholeTexture);
            return;
        }
        m_greyMaterial->SetTexture(preview::kResTex, m_progressTexture);
        // A progress texture exists only when a work was read, so work is not null from here on.
        SetActive(m_completedMark, work->Completed());
        const engine::Rect rect = preview::WorkTextureRect(*work);
        image->SetUvRect(rect);
        if (filter) {
            const glm::vec2 size(m_progressTexture->Width(), m_progressTexture->Height());
            preview::ApplyFilter(*filter, *m_filterMaterial, services.GetFilter(work->FilterId()), size, size, rect);
            // The filter takes the photo's scale, or the overlay would not line up with a photo
            // that is not square.
            filter->transform().SetLocalScale(image->transform().LocalScale());
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("PhotoPreview: ") + e.what());
    }
}

void PhotoPreview::UnloadIcon() {
    m_loadIcon = false;
    if (engine::ui::RawImage* image = m_image.Get()) image->SetEnabled(false);
}

void PhotoPreview::Click() {
    if (m_photoInfo && OnClick) OnClick(*m_photoInfo, *this);
    LibraryServices::Current().PlayClick();
}

// Judged by the element's texture, not by the load flags, so it stays true after UnloadIcon and
// turns false with the next Init.
bool PhotoPreview::Loaded() const { return preview::HasTexture(m_image.Get()); }

std::shared_ptr<engine::Texture2D> PhotoPreview::Texture() const { return preview::ReadableTexture(m_image.Get()); }

// None before Init; an empty string is the tile that creates a picture.
std::optional<std::string> PhotoPreview::PhotoId() const {
    if (!m_photoInfo) return std::nullopt;
    return m_photoInfo->Id;
}

}  // namespace tesselka
