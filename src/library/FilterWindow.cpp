/*
 * Lets the user pick a filter and a framing for a work, then writes both into it and hands it to
 * the share window. Awake connects the strip and the gesture receiver and makes the two materials;
 * Init then loads a work, builds the strip on first use and selects the work's filter. The strip's
 * events change m_currentIndex, while gestures go through Zoom or the drag handler to
 * CheckBorders. The framing has no field of its own: it lives in the picture element's texture
 * rectangle and is read back through Framing.
 */
#include "src/library/FilterWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/serial/SerializableRect.h"
#include "src/library/FilterElement.h"
#include "src/library/FilterWIndowInputReceiver.h"
#include "src/library/FinishingServices.h"
#include "src/library/LibraryServices.h"
#include "src/library/PreviewDrawing.h"
#include "src/library/ShareWindow.h"
#include "src/library/WorkPicture.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/WindowManager.h"

namespace tesselka {
namespace {

// An all-zero rectangle, the whole picture, and anything that is not a
// part of the picture all mean the whole picture.
engine::Rect StartingRect(engine::Rect rect) {
    // NaN makes every comparison below false, so it has to be ruled out first. A rectangle at x
    // 0.25 with width 0.5 ends at 0.75 and is kept; one at x 0.6 with width 0.5 ends at 1.1 and
    // becomes the whole picture. The positive width also matters to ReinitImage, which divides by
    // it.
    const bool finite =
        std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
    if (!finite || rect.width <= 0.0f || rect.height <= 0.0f || rect.x < 0.0f || rect.y < 0.0f ||
        rect.x + rect.width > 1.0f || rect.y + rect.height > 1.0f) {
        return preview::kWholeTexture;
    }
    return rect;
}

}  // namespace

void FilterWindow::Awake() {
    // The listeners capture a Ref and look it up on each call instead of holding the bare window
    // pointer.
    engine::Ref<FilterWindow> self(this);
    if (PositScrollRect* strip = m_positScrollRect.Get()) {
        strip->OnSelectIndex.AddListener([self](int index) {
            if (FilterWindow* window = self.Get()) window->OnSelectIndexHandler(index);
        });
        strip->OnDragSelectIndex.AddListener([self](int index) {
            if (FilterWindow* window = self.Get()) window->OnSelectIndexHandler(index);
        });
        strip->OnScaleElement.AddListener([self](int index, float scale, float maxScale) {
            if (FilterWindow* window = self.Get()) window->OnScaleHandler(index, scale, maxScale);
        });
    }
    if (FilterWIndowInputReceiver* input = m_inputReceiver.Get()) {
        input->OnScrolled.AddListener([self](float delta) {
            if (FilterWindow* window = self.Get()) window->OnScrolledImageHandler(delta);
        });
        input->OnDragged.AddListener([self](glm::vec2 delta) {
            if (FilterWindow* window = self.Get()) window->OnImageDraggedHandler(delta);
        });
        input->OnZoomed.AddListener([self](float factor) {
            if (FilterWindow* window = self.Get()) window->OnZoomedImageHandler(factor);
        });
    }
    // ReinitImage and OnSelectIndexHandler use these materials without a null check, so Awake has
    // to run before Init.
    m_imageMaterial = preview::NewGreyMaterial();
    m_filterMaterial = preview::NewTilingMaterial();
    if (engine::ui::RawImage* image = m_image.Get()) image->SetMaterial(m_imageMaterial.get());
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetMaterial(m_filterMaterial.get());
}

void FilterWindow::Init(std::shared_ptr<ISavedWorkData> savedWorkData, float maxZoom, engine::Rect uvRect) {
    // Without a work nothing changes: an earlier work, its picture and its framing stay as they
    // were.
    if (!savedWorkData) {
        engine::Log::Error("FilterWindow: there is no work to finish");
        return;
    }
    m_savedWorkData = std::move(savedWorkData);
    ReinitImage(StartingRect(uvRect));
    // m_filters is filled on the first build, even with an empty list, so later works reuse the
    // same thumbnails instead of adding a second set.
    if (!m_filters) BuildStrip();
    if (PositScrollRect* strip = m_positScrollRect.Get()) {
        strip->Reinit(0.0f, false);
        strip->SetContentSize();
    }
    // Selecting directly first makes the index current, so if the strip reports the same index
    // back after SetIndex, the handler ignores it. An index outside the strip leaves the selection
    // unchanged.
    OnSelectIndexHandler(m_savedWorkData->FilterId());
    if (PositScrollRect* strip = m_positScrollRect.Get()) strip->SetIndex(m_savedWorkData->FilterId());
    m_maxZoom = maxZoom;
}

void FilterWindow::BuildStrip() {
    m_filters = FinishingServices::Current().GetFilters();
    FilterElement* sample = m_filterElementTemplate.Get();
    if (!sample) {
        engine::Log::Error("FilterWindow: there is no thumbnail template to build the strip from");
        return;
    }
    // The copies get the sample's own parent, which puts them in the strip's content where the
    // layout arranges them.
    engine::Transform* parent = sample->transform().Parent();
    engine::Ref<FilterWindow> self(this);
    for (const FilterInfo& info : *m_filters) {
        engine::GameObject* copy =
            engine::Templates::Instantiate(kFilterElementTemplate, parent ? &parent->gameObject() : nullptr);
        if (!copy) continue;
        copy->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        copy->SetActive(true);
        FilterElement* element = copy->GetComponent<FilterElement>();
        if (!element) continue;
        element->OnClick.AddListener([self](FilterElement* clicked) {
            if (FilterWindow* window = self.Get()) window->OnFilterClickHandler(clicked);
        });
        // The position in this vector is the index that the strip's events use and that is stored
        // as the work's FilterId. A click is matched by this position too, not by FilterIndex.
        m_filterElements.emplace_back(element);
        engine::ui::RawImage* thumbnail = element->m_image.Get();
        if (info.Texture) {
            if (thumbnail) thumbnail->SetTexture(info.Texture);
            element->FilterIndex = info.FilterIndex;
        } else {
            if (thumbnail) {
                thumbnail->SetTexture(m_emptyFilter);
                thumbnail->SetMaterial(nullptr);
                thumbnail->SetColor(m_emptyFilterColor);
            }
            element->FilterIndex = 0;
        }
    }
}

// Shows a work in two steps. The progress image is decoded at once and sets _imageSize, which is
// zero if decoding fails; the picture is requested and arrives through the callback, which also
// applies the filter and the framing.
void FilterWindow::ReinitImage(engine::Rect rect) {
    const std::shared_ptr<ISavedWorkData> work = m_savedWorkData;
    m_progress = preview::DecodeProgress(work->Preview(), true);
    if (!m_progress) engine::Log::Warning("FilterWindow: the progress image of " + work->Id() + " does not decode");
    m_imageMaterial->SetTexture(preview::kResTex, m_progress);
    _imageSize = m_progress ? glm::vec2(m_progress->Width(), m_progress->Height()) : glm::vec2(0.0f);
    if (engine::ui::RawImage* image = m_image.Get()) image->SetEnabled(true);
    // The overlay stays hidden until the callback or a new selection has a filter texture for it.
    if (engine::ui::RawImage* filter = m_filterImage.Get()) filter->SetEnabled(false);

    // The callback compares its own number with the latest one. If a first work takes request 1
    // and a second takes 2 before the first answer comes, answer 1 no longer matches and is
    // dropped.
    const std::uint64_t request = ++m_request;
    engine::Ref<FilterWindow> self(this);
    RequestWorkPicture(*work, [self, request, rect](bool, std::shared_ptr<engine::Texture2D> picture) {
        FilterWindow* window = self.Get();
        if (!window || window->m_request != request || !window->m_savedWorkData) return;
        // A missing picture is only logged: the filter, its name and the framing are still
        // applied.
        if (!picture) engine::Log::Warning("FilterWindow: the picture of the work did not arrive");
        engine::ui::RawImage* image = window->m_image.Get();
        if (image) image->SetTexture(std::move(picture));
        window->m_filterMaterial->SetMainTextureScale(window->_imageSize);
        std::shared_ptr<engine::Texture2D> filter =
            LibraryServices::Current().GetFilter(window->m_savedWorkData->FilterId());
        if (engine::ui::RawImage* overlay = window->m_filterImage.Get()) {
            if (filter) {
                // The overlay draws the texture many times over, so it must wrap. The repeat
                // values are the progress image's size in pixels: an image of 64 by 48 gives 64
                // across and 48 down.
                filter->SetWrap(engine::WrapMode::Repeat);
                overlay->SetTexture(filter);
                window->m_filterMaterial->SetFloat(preview::kRepeatX, window->_imageSize.x);
                window->m_filterMaterial->SetFloat(preview::kRepeatY, window->_imageSize.y);
                overlay->SetEnabled(true);
            } else {
                overlay->SetEnabled(false);
            }
        }
        if (filter) window->ShowFilterName(filter);
        if (image) image->SetUvRect(rect);
        if (engine::ui::RawImage* overlay = window->m_filterImage.Get()) overlay->SetUvRect(rect);
        // Zoom is the inverse of the visible width, so a rectangle 0.25 wide starts at zoom 4.
        // StartingRect has made sure that the width is above zero.
        window->m_currentImageZoom = 1.0f / rect.width;
    });
}

void FilterWindow::ShowFilterName(const std::shared_ptr<engine::Texture2D>& filter) {
    engine::ui::Text* name = m_filterName.Get();
    if (!name) return;
    // The texture's name is the filter's localization key.
    name->SetText(filter ? FinishingServices::Current().GetString(filter->Name()) : std::string());
}

void FilterWindow::OnSelectIndexHandler(int index) {
    // The strip's two index events both end here, so a repeat of the current index must do
    // nothing, or it would vibrate again. m_currentIndex starts at -1, which lets index 0 through
    // as a first selection.
    if (index < 0 || index >= static_cast<int>(m_filterElements.size()) || index == m_currentIndex) return;
    m_currentIndex = index;
    FinishingServices::Current().PlayVibro();
    std::shared_ptr<engine::Texture2D> filter = LibraryServices::Current().GetFilter(index);
    engine::ui::RawImage* overlay = m_filterImage.Get();
    // An entry without a texture is still a valid choice: the index is already current and will be
    // stored, and just the overlay and the name are cleared.
    if (!filter) {
        if (overlay) overlay->SetEnabled(false);
        if (engine::ui::Text* name = m_filterName.Get()) name->SetText(std::string());
        return;
    }
    if (overlay) {
        filter->SetWrap(engine::WrapMode::Repeat);
        overlay->SetTexture(filter);
        overlay->SetEnabled(true);
    }
    ShowFilterName(filter);
    m_filterMaterial->SetFloat(preview::kRepeatX, _imageSize.x);
    m_filterMaterial->SetFloat(preview::kRepeatY, _imageSize.y);
}

// A click only asks the strip to move; the selection itself is left to the strip's index events.
// Clicks during a movement are ignored.
void FilterWindow::OnFilterClickHandler(FilterElement* element) {
    PositScrollRect* strip = m_positScrollRect.Get();
    const bool moving = strip && strip->Moving();
    engine::Log::Info(std::string("m_positScrollRect.Moving: ") + (moving ? "True" : "False"));
    if (moving || !strip) return;
    for (std::size_t i = 0; i < m_filterElements.size(); ++i) {
        if (m_filterElements[i].Get() == element) {
            strip->MoveToIndex(static_cast<int>(i));
            return;
        }
    }
}

void FilterWindow::OnScaleHandler(int index, float scale, float maxScale) {
    if (index < 0 || index >= static_cast<int>(m_filterElements.size())) return;
    if (FilterElement* element = m_filterElements[static_cast<std::size_t>(index)].Get()) {
        element->Scale(scale, maxScale);
    }
}

// The power makes equal turns in opposite directions cancel out: 2 gives 1.21, -2 gives about
// 0.83, and 0 leaves the zoom as it is.
void FilterWindow::OnScrolledImageHandler(float delta) { Zoom(std::pow(kScrollZoomStep, delta)); }

void FilterWindow::OnZoomedImageHandler(float factor) { Zoom(factor); }

void FilterWindow::Zoom(float factor) {
    float zoom = m_currentImageZoom * factor;
    // A zoom that is not a number would pass the clamp and end up in the framing;
    // an infinite one (a wheel turn of a thousand notches) clamps like any other.
    if (std::isnan(zoom)) return;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A maximum under 1 therefore means no zoom at all.
    zoom = std::clamp(zoom, 1.0f, std::max(1.0f, m_maxZoom));
    m_currentImageZoom = zoom;
    const engine::Rect current = Framing();
    const glm::vec2 centre = current.center();
    // At zoom 2, a factor of 1.25 gives 2.5 and a side of 0.4; around a centre of 0.5 the
    // rectangle starts at 0.3. Width and height share the side, so the framing becomes square in
    // texture coordinates.
    const float side = 1.0f / zoom;
    CheckBorders(engine::Rect(centre.x - side / 2.0f, centre.y - side / 2.0f, side, side));
}

void FilterWindow::OnImageDraggedHandler(glm::vec2 delta) {
    const float canvasWidth = CanvasPixelWidth();
    // Written as a negated comparison so that NaN is refused along with zero, the width reported
    // when there is no canvas.
    if (!(canvasWidth > 0.0f) || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    engine::Rect rect = Framing();
    // The rectangle moves against the finger, so the picture follows it. With a width of 0.5 on a
    // canvas 1000 pixels wide, a drag of 100 pixels to the right lowers x by 0.05.
    rect.x += -delta.x * rect.width / canvasWidth;
    rect.y += -delta.y * rect.height / canvasWidth;
    CheckBorders(rect);
}

// Shifts the rectangle without resizing it, so neither side may exceed 1. With width 0.5, an x of
// 0.8 becomes 0.5. Picture and overlay get the same rectangle, which keeps the filter aligned with
// the picture.
void FilterWindow::CheckBorders(engine::Rect rect) {
    if (rect.x < 0.0f) rect.x = 0.0f;
    if (rect.x + rect.width > 1.0f) rect.x = 1.0f - rect.width;
    if (rect.y < 0.0f) rect.y = 0.0f;
    if (rect.y + rect.height > 1.0f) rect.y = 1.0f - rect.height;
    if (engine::ui::RawImage* image = m_image.Get()) image->SetUvRect(rect);
    if (engine::ui::RawImage* overlay = m_filterImage.Get()) overlay->SetUvRect(rect);
}

engine::Rect FilterWindow::Framing() const {
    const engine::ui::RawImage* image = m_image.Get();
    return image ? image->UvRect() : preview::kWholeTexture;
}

float FilterWindow::CanvasPixelWidth() const {
    engine::ui::Canvas* canvas = GetCanvas();
    return canvas ? static_cast<float>(canvas->PixelSize().x) : 0.0f;
}

void FilterWindow::OkButtonClick() {
    if (m_savedWorkData) {
        // The framing and the filter are written before the share window receives the work, since
        // it is given the same object and not separate values.
        const engine::Rect rect = Framing();
        m_savedWorkData->SetUvRect(SerializableRect(rect.x, rect.y, rect.width, rect.height));
        m_savedWorkData->SetFilterId(m_currentIndex);
        if (WindowManager* windows = WindowManager::Instance()) {
            if (ShareWindow* share = windows->OpenShareWindow<ShareWindow>()) {
                share->Init(m_savedWorkData);
            } else {
                engine::Log::Error("FilterWindow: no share window to hand the work to");
            }
        } else {
            engine::Log::Error("FilterWindow: no window manager to open the share window with");
        }
    } else {
        engine::Log::Error("FilterWindow: OK without a work");
    }
    LibraryServices::Current().PlayClick();
}

void FilterWindow::CloseButtonClick() {
    if (WindowManager* windows = WindowManager::Instance()) windows->CloseMe(this);
    LibraryServices::Current().PlayClick();
}

bool FilterWindow::Close() {
    // Written before the base class closes the window, so the choice is kept whatever the base
    // returns.
    if (m_savedWorkData) m_savedWorkData->SetFilterId(m_currentIndex);
    return BaseWindow::Close();
}

}  // namespace tesselka
