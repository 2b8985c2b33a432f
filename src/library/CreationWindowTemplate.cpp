/*
 * Builds the create-from-photo window as a tree of UI objects and hands the window component the
 * widgets it works with. That component is added first, because the buttons and the slider hold a
 * Ref to it; then the parts are laid out from top to bottom, and the window's fields are filled at
 * the end. A press travels from a button through its Ref to a method of the window. Many distances
 * are multiples of the theme's spacing, so changing the spacing shifts the layout.
 */
#include "src/library/CreationWindowTemplate.h"

#include <functional>
#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/library/CreationWindow.h"
#include "src/library/CreationWindowInputReceiver.h"
#include "src/platform/CameraPlugin.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowTemplateLoader.h"

namespace tesselka::creation_template {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// The top bar, the gap under it and the height of the control blocks.
constexpr float kTopBar = 150.0f;
constexpr float kBlockHeight = 240.0f;

// On an axis where both anchors are equal, the size is the extent itself; where they span 0 to 1
// it is added to the parent's extent, so 0 means as wide as the parent and a negative value is an
// inset. The position moves the pivot from the anchor, and blocks hung from the top take a
// negative y.
RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                     glm::vec2 position = {0.0f, 0.0f}) {
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// Anchors at the parent's corners with no size of their own keep the object as large as the
// parent, also after the parent is resized.
GameObject* Filled(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* object = engine::ui::CreateUiObject(name, parent, active);
    Place(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    return object;
}

// The text gets a child object of its own, so the parent can carry an Image, and takes no
// raycasts, so a press on the words reaches the card below.
engine::ui::Text* Label(GameObject* parent, int size, engine::Color color, engine::ui::TextAnchor alignment,
                        const std::string& text) {
    auto* label = Filled("label", parent)->AddComponent<engine::ui::Text>();
    label->SetFontByName(UiTemplates::kLabelFont);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

// A button card with a centred label, calling `click` on the window.
engine::ui::Button* CardButton(const std::string& name, GameObject* parent, engine::Color card, engine::Color text,
                               const std::string& label, std::function<void()> click) {
    const UiTheme& theme = UiTheme::Current();
    // The button has no place yet: each caller runs Place on it afterwards, and the label,
    // stretched over it, follows.
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor(card);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    button->OnClick().AddListener(std::move(click));
    Label(object, theme.buttonSize, text, engine::ui::TextAnchor::MiddleCenter, label);
    return button;
}

engine::ui::Slider* QualitySlider(GameObject* parent, engine::Ref<CreationWindow> window) {
    const UiTheme& theme = UiTheme::Current();
    // In spacings, the left end lies at 13 + 22 = 35 and the right end 22 - 13 = 9 short of the
    // parent's width; at a spacing of 8 and a width of 1080 that is 280 and 1008.
    GameObject* track = engine::ui::CreateUiObject("quality_slider", parent);
    // From x 280 to 1008: the handle, half of it beyond an end, keeps the
    // margin of the screen's edge.
    Place(track, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {-theme.spacing * 44.0f, theme.spacing * 2.0f},
          {theme.spacing * 13.0f, 0.0f});
    auto* trackImage = track->AddComponent<engine::ui::Image>();
    trackImage->SetColor(theme.secondary);
    GameObject* fillArea = Filled("fill_area", track);
    GameObject* fill = Filled("fill", fillArea);
    fill->AddComponent<engine::ui::Image>()->SetColor(theme.primary);
    fill->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    GameObject* handleArea = Filled("handle_slide_area", track);
    GameObject* handle = engine::ui::CreateUiObject("handle", handleArea);
    // Its height adds to the track's: 2 + 5 spacings make 7, the same as the width, so the handle
    // is square.
    Place(handle, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {theme.spacing * 7.0f, theme.spacing * 5.0f});
    auto* handleImage = handle->AddComponent<engine::ui::Image>();
    handleImage->SetColor(theme.primary);

    auto* slider = track->AddComponent<engine::ui::Slider>();
    slider->SetTargetGraphic(handleImage);
    slider->SetFillRect(RectTransform::Of(*fill));
    slider->SetHandleRect(RectTransform::Of(*handle));
    slider->SetMinValue(kMinQuality);
    slider->SetMaxValue(kMaxQuality);
    // The middle is 0.75, a grid of 30 x 30 cells. It is set before the listener is added, so this
    // first value does not reach the window, whose fields are still to be filled.
    slider->SetValue((kMinQuality + kMaxQuality) / 2.0f);
    slider->OnValueChanged().AddListener([window](float value) {
        if (window) window->QualitySliderValueChanged(value);
    });
    return slider;
}

}  // namespace

CreationWindow* BuildCreationWindow(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = Filled(WindowTemplateLoader::kCreationWindow, parent, false);
    root->AddComponent<engine::ui::Image>()->SetColor(theme.background);
    auto* window = root->AddComponentWith<CreationWindow>([](CreationWindow& w) { w.m_openStyle = WindowOpenStyle::FromBottom; });
    const engine::Ref<CreationWindow> ref(window);
    // Makes a click handler from a method of the window. The handlers outlive this function, so
    // the Ref and the method pointer are copied in, and the Ref is tested at the press: with no
    // window left, a press does nothing.
    auto call = [ref](void (CreationWindow::*method)()) -> std::function<void()> {
        return [ref, method] {
            if (ref) (ref.Get()->*method)();
        };
    };

    // The top bar: close on the left, the title in the middle.
    GameObject* top = engine::ui::CreateUiObject("top_bar", root);
    Place(top, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kTopBar});
    top->AddComponent<engine::ui::Image>()->SetColor(theme.surface);
    Label(top, theme.titleSize, theme.text, engine::ui::TextAnchor::MiddleCenter, "New picture");
    engine::ui::Button* close =
        CardButton("close_button", top, theme.secondary, theme.text, "Close", call(&CreationWindow::CloseButtonClick));
    Place(&close->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {theme.spacing * 26.0f, theme.spacing * 12.0f},
          {theme.spacing * 3.0f, 0.0f});

    // The picture area: a dark square under the preview, which takes the
    // gestures; the preview fills it, drawn cell by cell.
    GameObject* area = engine::ui::CreateUiObject("picture_area", root);
    // At a spacing of 8 the square reaches from 190 to 1150 below the top, and the quality row
    // starts at 1190, so the gap is 40 both above and below the picture.
    Place(area, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {kPictureSide, kPictureSide},
          {0.0f, -(kTopBar + theme.spacing * 5.0f)});
    area->AddComponent<engine::ui::Image>()->SetColor(theme.text);
    area->AddComponent<engine::ui::RectMask>();
    // The gestures are meant for the area's own Image, so the two pictures laid over it take no
    // raycasts.
    auto* input = area->AddComponent<CreationWindowInputReceiver>();
    auto* picture = Filled("picture", area)->AddComponent<engine::ui::RawImage>();
    picture->SetRaycastTarget(false);
    auto* ready = Filled("ready_image", area, false)->AddComponent<engine::ui::RawImage>();
    ready->SetRaycastTarget(false);

    // The quality row under the picture.
    GameObject* quality = engine::ui::CreateUiObject("quality", root);
    Place(quality, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, theme.spacing * 12.0f},
          {0.0f, -(kTopBar + kPictureSide + theme.spacing * 10.0f)});
    GameObject* qualityLabel = engine::ui::CreateUiObject("quality_label", quality);
    Place(qualityLabel, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {theme.spacing * 26.0f, 0.0f},
          {theme.spacing * 6.0f, 0.0f});
    Label(qualityLabel, theme.bodySize, theme.textSecondary, engine::ui::TextAnchor::MiddleLeft, "Detail");
    engine::ui::Slider* slider = QualitySlider(quality, ref);

    // The two control blocks share the place at the bottom.
    GameObject* capture = engine::ui::CreateUiObject("capture_buttons", root);
    Place(capture, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBlockHeight}, {0.0f, theme.spacing * 10.0f});
    // At a spacing of 8 and a width of 1080 the side buttons span 48 to 304 and 776 to 1032, with
    // the shutter at 440 to 640 between them.
    const glm::vec2 sideButton{theme.spacing * 32.0f, theme.spacing * 15.0f};
    engine::ui::Button* gallery = CardButton("gallery_button", capture, theme.secondary, theme.text, "Gallery",
                                             call(&CreationWindow::GalleryButtonClicked));
    Place(&gallery->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, sideButton, {theme.spacing * 6.0f, 0.0f});
    engine::ui::Button* shutter = CardButton("photo_button", capture, theme.primary, theme.onPrimary, "Snap",
                                             call(&CreationWindow::PhotoButtonClicked));
    Place(&shutter->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
          {theme.spacing * 25.0f, theme.spacing * 25.0f});
    engine::ui::Button* change = CardButton("change_camera_button", capture, theme.secondary, theme.text, "Switch",
                                            call(&CreationWindow::ChangeCameraButtonCLicked));
    Place(&change->gameObject(), {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, sideButton, {-theme.spacing * 6.0f, 0.0f});

    // Same anchors, size and position as the capture block, so the two would overlap if both were
    // active; this one starts hidden.
    GameObject* confirm = engine::ui::CreateUiObject("ok_buttons", root, false);
    Place(confirm, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kBlockHeight}, {0.0f, theme.spacing * 10.0f});
    engine::ui::Button* ok =
        CardButton("ok_button", confirm, theme.primary, theme.onPrimary, "OK", call(&CreationWindow::OkButtonClick));
    Place(&ok->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 60.0f, theme.spacing * 15.0f});

    // The window component was added before these widgets existed, so its pointers are set here,
    // once the tree stands.
    window->m_image = picture;
    window->m_readyImage = ready;
    window->m_cameraPlugin = root->AddComponent<CameraPlugin>();
    window->m_firstButtonsBlock = capture;
    window->m_okButtonsBlock = confirm;
    window->m_qualitySlider = slider;
    window->m_inputReceiver = input;
    return window;
}

void Register() {
    // The registered builder has to return a game object, so the window is turned back into its
    // object. Nothing is built until the lambda is called.
    engine::Templates::Register(WindowTemplateLoader::kCreationWindow,
                                [](GameObject* parent) -> GameObject* { return &BuildCreationWindow(parent)->gameObject(); });
}

}  // namespace tesselka::creation_template
