/*
 * Shows one saved work in layers, its progress image and its picture under a filter overlay, and
 * turns it into a file for the gallery or the share sheet. Awake has to run before Init, because
 * it makes the materials that Init fills. Init shows the progress at once, and the picture and
 * filter follow when the request is answered. Saving and sharing take one path, which waits for
 * the window to have opened, renders, writes the file and then hands it on. Late answers reach the
 * window through a Ref and are dropped when it is gone.
 */
#include "src/library/ShareWindow.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/core/services/MainMenuState.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/library/FinishingServices.h"
#include "src/library/FreeImageSaver.h"
#include "src/library/LibraryServices.h"
#include "src/library/PreviewDrawing.h"
#include "src/library/WorkPicture.h"
#include "src/platform/ShareWrapper.h"
#include "src/ui/Popup.h"
#include "src/ui/UIExtents.h"
#include "src/ui/WindowManager.h"

namespace tesselka {
namespace {

// ReturnToMenu compares the active scene with this name to decide whether there is a 2D work to
// save.
constexpr const char* kWorkbook2DScene = "2DScene";
constexpr float kSocialButtonAlpha = 0.5f;

}  // namespace

// ReinitImage uses both materials without testing them, so they must exist before the first Init.
void ShareWindow::Awake() {
    m_imageMaterial = preview::NewGreyMaterial();
    m_filterMaterial = preview::NewTilingMaterial();
    if (engine::ui::RawImage* image = m_image.Get()) image->SetMaterial(m_imageMaterial.get());
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetMaterial(m_filterMaterial.get());
    engine::Ref<ShareWindow> self(this);
    OnOpen.AddListener([self] {
        // This flag means that the window has opened, not that the work is finished; the latter is
        // work->Completed(). Until it is set, saving and sharing only answer "Please wait...".
        if (ShareWindow* window = self.Get()) window->m_completed = true;
    });
}

void ShareWindow::Init(std::shared_ptr<ISavedWorkData> savedWorkData) {
    if (!savedWorkData) {
        // A null work leaves the window as it was, with any earlier work still in place.
        engine::Log::Error("ShareWindow: there is no work to share");
        return;
    }
    // Stored before the calls below, since ReinitImage reads the work from this member.
    m_savedWorkData = std::move(savedWorkData);
    ReinitImage();
    UpdateSocialButtons();
    if (engine::ui::Text* title = m_title.Get()) title->SetText(FinishingServices::Current().GetString("share_picture"));
}

void ShareWindow::ReinitImage() {
    // The callback shares ownership of the work, so the work stays alive until the answer even if
    // another Init replaces the member.
    const std::shared_ptr<ISavedWorkData> work = m_savedWorkData;
    m_progress = preview::DecodeProgress(work->Preview(), true);
    if (!m_progress) engine::Log::Warning("ShareWindow: the progress image of " + work->Id() + " does not decode");
    // Set even when decoding failed and m_progress is null, so that the progress of an earlier
    // work does not stay in the material.
    m_imageMaterial->SetTexture(preview::kResTex, m_progress);
    if (engine::ui::RawImage* image = m_image.Get()) image->SetEnabled(true);
    // The overlay goes off at once, so the filter of an earlier work does not lie over the new one
    // while the picture is on its way.
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetEnabled(false);

    // Raised before the request is sent, so the number is right even if the answer comes at once.
    // After two quick Init calls the requests are 1 and 2; the answer to 1 finds m_request at 2
    // and is dropped, so a slow old picture cannot replace a newer one.
    const std::uint64_t request = ++m_request;
    engine::Ref<ShareWindow> self(this);
    RequestWorkPicture(*work, [self, request, work](bool, std::shared_ptr<engine::Texture2D> picture) {
        ShareWindow* window = self.Get();
        if (!window || window->m_request != request) return;
        if (!picture) engine::Log::Warning("ShareWindow: the picture of " + work->Id() + " did not arrive");
        // Measured before the picture is moved into the image below, after which the pointer is
        // empty. A picture that did not arrive counts as 0 by 0.
        const glm::vec2 pictureSize = picture ? glm::vec2(picture->Width(), picture->Height()) : glm::vec2(0.0f);
        engine::ui::RawImage* image = window->m_image.Get();
        if (image) image->SetTexture(std::move(picture));
        // A completed work shows its own colours alone.
        window->m_imageMaterial->SetInt(preview::kHideMainTex, work->Completed() ? 1 : 0);
        // The same rectangle goes to the filter and to the image, which keeps the two layers
        // framed alike.
        const engine::Rect rect = preview::WorkTextureRect(*work);
        if (engine::ui::RawImage* overlay = window->m_filterImage.Get()) {
            std::shared_ptr<engine::Texture2D> filter = LibraryServices::Current().GetFilter(work->FilterId());
            // Only a work with a filter texture updates this size; otherwise the earlier value, 0
            // by 0 at first, is passed on.
            if (filter) window->_imageSize = pictureSize;
            // Without a decoded progress image the picture's own size stands in for it.
            const glm::vec2 progressSize =
                window->m_progress ? glm::vec2(window->m_progress->Width(), window->m_progress->Height()) : pictureSize;
            preview::ApplyFilter(*overlay, *window->m_filterMaterial, std::move(filter), progressSize,
                                 window->_imageSize, rect);
        }
        if (image) image->SetUvRect(rect);
    });
}

void ShareWindow::UpdateSocialButtons() {
    // Both buttons are made unresponsive, and their graphics are then faded to half so that they
    // look it.
    for (engine::ui::Button* button : {m_facebookButton.Get(), m_instButton.Get()}) {
        if (button) button->SetInteractable(false);
    }
    for (const auto* images : {&m_facebookButtonImages, &m_instButtonImages}) {
        for (const engine::Ref<engine::ui::Graphic>& image : *images) {
            if (engine::ui::Graphic* graphic = image.Get()) UIExtents::SetAlpha(graphic, kSocialButtonAlpha);
        }
    }
}

void ShareWindow::ShowMessage(const std::string& key) {
    Popup* popup = m_popup.Get();
    if (!popup) {
        engine::Log::Warning("ShareWindow: no message strip for \"" + key + "\"");
        return;
    }
    // The strip's object is switched on before Show, as it may be inactive in the template.
    popup->gameObject().SetActive(true);
    popup->Show(FinishingServices::Current().GetString(key), kMessageSeconds);
}

std::optional<std::string> ShareWindow::ImagePath(const ISavedWorkData& work) {
    // The identifier comes from a stored record: it must not lead the
    // file out of the images folder.
    if (!engine::storage::IsPlainFileName(work.Id())) return std::nullopt;
    return AppPathsConfig::SavedImagesPath() + work.Id() + ".png";
}

void ShareWindow::SaveButtonClick() { RenderAndHandOn(Action::Save); }

void ShareWindow::ShareButtonClick() { RenderAndHandOn(Action::Share); }

void ShareWindow::RenderAndHandOn(Action action) {
    // The checks run from the window to the work to the file name and renderer, and each failure
    // returns before any rendering starts.
    if (!m_completed) {
        ShowMessage("Please wait...");
        return;
    }
    const std::shared_ptr<ISavedWorkData> work = m_savedWorkData;
    if (!work) {
        engine::Log::Error("ShareWindow: nothing to save or share before Init");
        return;
    }
    const std::optional<std::string> path = ImagePath(*work);
    FreeImageSaver* renderer = FinishingServices::Current().Renderer();
    LibraryServices::Current().PlayClick();
    if (!path || !renderer) {
        engine::Log::Error(!path ? "ShareWindow: the work's identifier \"" + work->Id() + "\" names no file"
                                 : std::string("ShareWindow: there is no renderer to draw the work with"));
        ShowMessage("error");
        return;
    }
    // A work without image information is rendered as a 2D one.
    const bool is3D = work->GetImageInfo() && work->GetImageInfo()->Is3D;
    engine::Ref<ShareWindow> self(this);
    renderer->GetFilteredImage(
        work,
        [self, work, action, file = *path](std::vector<std::uint8_t> jpeg) {
            ShareWindow* window = self.Get();
            if (!window) return;
            // Neither a failed render nor a failed write may hand on an
            // older picture as this one.
            if (jpeg.empty()) {
                window->ShowMessage("error");
                return;
            }
            // A folder that cannot be made is not reported here: the write that follows then
            // fails, and that failure is logged and shown.
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
            if (!engine::storage::WriteFileAtomic(file, jpeg)) {
                engine::Log::Error("ShareWindow: the picture could not be written to " + file);
                window->ShowMessage("error");
                return;
            }
            if (action == Action::Save) {
                // The gallery answers through a second callback, so the window is looked up again;
                // it may have closed since the file was written.
                ShareWrapper::SaveIntoGallery(file, work->Id(), "", [self](bool ok) {
                    if (ShareWindow* shown = self.Get()) shown->ShowMessage(ok ? "saved" : "error");
                });
            } else {
                ShareWrapper::PlatformShare(ShareWrapper::NativeShareType::Image, ShareWrapper::SocialType::NativeShare,
                                            FinishingServices::Current().GetString("share_image_text"), file);
            }
        },
        is3D);
}

void ShareWindow::ReturnToMenu() {
    LibraryServices::Current().PlayClick();
    FinishingServices& services = FinishingServices::Current();
    // The save has to come before StartLibrary, which leaves this scene. Other scenes skip it.
    if (services.ActiveSceneName() == kWorkbook2DScene) services.SaveWork2D();
    services.StartLibrary(MainMenuState::LastPage);
}

void ShareWindow::CloseButtonClick() {
    if (WindowManager* windows = WindowManager::Instance()) windows->CloseMe(this);
    LibraryServices::Current().PlayClick();
}

}  // namespace tesselka
