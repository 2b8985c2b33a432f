/*
 * Builds the coloring board's interface in code: object trees for the picture panel, for a second
 * canvas with labels and controls, and for the pooled labels and colour buttons. Register hands
 * builder functions to engine::Templates under their paths, while AddToScene builds the camera and
 * the second canvas directly. Both canvases take their board from the same two helpers, so a label
 * position on one matches a picture position on the other. The second canvas, its help dialog, its
 * completion effect and its test button all start inactive.
 */
#include "src/huegarden/board/GamePanelTemplate.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/huegarden/board/CompletedPanelTemplate.h"
#include "src/huegarden/board/GamePanel.h"
#include "src/huegarden/catalog/CatalogScene.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/workbook2d/PaletteTemplates.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using T = CatalogTemplates;

// Side of the round top-bar buttons in canvas units. Centred in the 208-unit bar, a button leaves
// (208 - 112) / 2 = 48 units free above and below.
constexpr float kRoundButton = 112;

// Keeps the main camera on the screen: centred on it, one world unit a
// pixel, looking along +z at the canvases (which lie at z = 0).
class ScreenCamera : public engine::Component {
public:
    // Fitting again every frame lets the camera follow a change of screen size without any resize
    // event.
    void LateUpdate() override { Fit(); }
    void Fit() {
        auto* camera = gameObject().GetComponent<engine::Camera>();
        if (!camera) return;
        const float w = static_cast<float>(engine::Screen::Width());
        const float h = static_cast<float>(engine::Screen::Height());
        // Orthographic size is half the visible height, so a 1920-pixel-high screen gets 960 and
        // shows 1920 world units, one for each pixel.
        camera->SetOrthographicSize(h * 0.5f);
        // Centring at half the width and height puts world (0, 0) at the screen's lower-left
        // corner. With z at -1000 the canvases at z = 0 are 1000 units away, which must stay
        // inside the clip planes set in BuildMainCamera.
        transform().SetPosition({w * 0.5f, h * 0.5f, -1000.0f});
    }
};

// Makes the clipping window that the board sits in. The anchors stretch it over the parent and the
// offsets cut off the strip and the top bar: in a parent 1920 high it runs from 400 to 1712, so it
// is 1312 high and the 1024-unit board fits at its normal size. Its centre is then 96 units above
// the screen's centre, and the board's with it.
GameObject* BoardFrame(GameObject* parent) {
    GameObject* frame = engine::ui::CreateUiObject("mask_ColoringBoard", parent);
    auto* rect = RectTransform::Of(*frame);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, GamePanelTemplate::kStripBottom});
    rect->SetOffsetMax({0, -GamePanelTemplate::kTopBar});
    frame->AddComponent<engine::ui::RectMask>();
    return frame;
}

// The square that holds the picture, centred in the frame. Anything that must line up across the
// two canvases has to be placed relative to this object, not to the canvas root.
GameObject* Board(GameObject* frame) {
    return T::Node("ColoringBoard", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                   {GamePanelTemplate::kBoardSide, GamePanelTemplate::kBoardSide});
}

// Adds a picture layer that covers its parent. Raycasts are off, because a layer drawn over the
// board would otherwise take the taps meant for the target beneath it.
engine::ui::RawImage* Layer(GameObject* parent, const char* name) {
    auto* image = T::Stretched(name, parent)->AddComponent<engine::ui::RawImage>();
    image->SetRaycastTarget(false);
    return image;
}

engine::ui::Image* Icon(GameObject* parent, const char* art, engine::Color color, float inset) {
    GameObject* object = T::Stretched("icon", parent, inset);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(tesselka::PaletteTemplates::UiSprite(art));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Makes a disc with an icon on it. The disc is both the raycast target and the button's target
// graphic, while the icon ignores the pointer. The icon's inset is 112 * 0.22 = 24.64 on each
// side, which leaves it about 63 units wide.
engine::ui::Button* RoundButton(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                                engine::Color back, const char* art, engine::Color ink) {
    GameObject* object = T::Node(name, parent, anchor, {0.5f, 0.5f}, position, {kRoundButton, kRoundButton});
    engine::ui::Image* plate = T::Disc(object, back);
    plate->SetRaycastTarget(true);
    Icon(object, art, ink, kRoundButton * 0.22f);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(plate);
    return button;
}

// Builds the help dialog and leaves it hidden. The full-size shade takes raycasts, so while the
// dialog is open, taps beside the card do not fall through to the board controls behind it.
void BuildHelp(GameObject* root) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* help = T::Stretched("panel_Help", root);
    auto* shade = help->AddComponent<engine::ui::Image>();
    shade->SetColor(theme.shade);
    shade->SetRaycastTarget(true);
    GameObject* card = T::Node("card", help, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 720});
    T::Rounded(card, theme.surface, static_cast<int>(theme.dialogRadius), true);
    T::Label(card, "text_Title", "How to play", theme.titleSize, theme.text, engine::ui::TextAnchor::UpperCenter, 48);
    T::Label(card, "text_Body",
             "Pick a number in the strip below.\nTap the grey regions of that number to fill them.\n"
             "Pinch to zoom, drag to move.\nThe bulb finds a region for one hint.",
             theme.bodySize, theme.textSecondary, engine::ui::TextAnchor::MiddleCenter, 64);
    GameObject* ok = T::Node("btn_CloseHelp", card, {0.5f, 0}, {0.5f, 0}, {0, 48}, {400, 112});
    engine::ui::Image* plate = T::Rounded(ok, theme.primary, 56, true);
    T::Label(ok, "Text", "OK", theme.buttonSize, theme.onPrimary);
    auto* button = ok->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(plate);
    // The listener holds a Ref and tests it before use, so a click that comes after the dialog is
    // gone does nothing.
    engine::Ref<GameObject> target = help;
    button->OnClick().AddListener([target] {
        if (target) target->SetActive(false);
    });
    help->SetActive(false);
}

// Builds the completion effect, hidden and not playing. As playOnAwake is off, activating the
// object is not enough: the particle system has to be started as well, and since it loops it emits
// until it is stopped.
void BuildEffect(GameObject* root) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* effect = T::Stretched("effects_Completed", root);
    // The name begins with a space, so a lookup by name has to include it.
    GameObject* burst = T::Node(" effects", effect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {24, 24});
    auto* particles = burst->AddComponent<engine::ui::ParticleSystem>();
    auto& main = particles->Main();
    main.duration = 2.0f;
    main.loop = true;
    main.startLifetime = 1.6f;
    main.startSpeed = 700.0f;
    main.startSize = 36.0f;
    main.startColor = theme.primary;
    // At 160 particles a second that live 1.6 seconds each, about 256 are alive at once, so the
    // cap of 400 does not cut the stream.
    main.maxParticles = 400;
    main.playOnAwake = false;
    main.gravity = 600.0f;
    particles->SetEmissionRate(160.0f);
    particles->SetRaycastTarget(false);
    T::Label(effect, "text_Completed", "Completed!", theme.titleSize + 24, theme.primary);
    effect->SetActive(false);
}

}  // namespace

// Hangs the mesh from the board's upper-left corner. With the pivot at (0, 0) the negative y scale
// flips it about that corner, so a vertex at (100, 200) lands 100 units right of it and 200 below.
// Another pivot would shift the flipped mesh off the board.
GameObject* GamePanelTemplate::BuildMeshFilter(GameObject* parent) {
    GameObject* object = engine::ui::CreateUiObject("meshFilter_LineDraft", parent);
    auto* rect = RectTransform::Of(*object);
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({kBoardSide, kBoardSide});
    rect->SetAnchoredPosition({0, 0});
    // SVG's y grows downwards from the upper-left corner.
    object->transform().SetLocalScale({1, -1, 1});
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::ui::MeshGraphic>()->SetRaycastTarget(false);
    return object;
}

// Builds the picture side of the board. Siblings draw in the order they are created, so the
// sequence of calls below is the stacking order, from the prompt at the bottom to the line drafts
// on top. The layers and meshes ignore raycasts, which leaves the board's own Image to take the
// taps.
GameObject* GamePanelTemplate::BuildGamePanel(GameObject* parent) {
    GameObject* root = T::Stretched(kBoardCanvasChild, parent);
    GameObject* frame = BoardFrame(root);
    GameObject* board = Board(frame);
    // Taps on the board reach the panel through this invisible target.
    auto* target = board->AddComponent<engine::ui::Image>();
    target->SetColor({1, 1, 1, 1});
    target->SetRaycastTarget(true);
    // The grey prompt lies under the fills: a filled region's prompt pixels
    // stay until the next selection clears them.
    Layer(board, "rawImg_Prompt");
    engine::ui::RawImage* colorful = Layer(board, "rawImg_ColorfulColoring");
    // The mask makes this layer a stencil: its own pixels are not drawn, and the artwork nested in
    // it appears just where they cover.
    colorful->gameObject().AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    Layer(&colorful->gameObject(), "rawImg_Artwork");
    Layer(board, "rawImg_Coloring");
    GameObject* meshes = T::Stretched("container_MeshFilter_LineDraft", board);
    BuildMeshFilter(meshes);
    Layer(board, "rawImg_LineDraft");
    Layer(board, "rawImg_LineDraft1");
    // Attached last, so that the whole layer tree already exists when the component starts.
    root->AddComponent<GamePanel>();
    return root;
}

// Builds the second canvas's half of the board: number labels, top bar, colour strip and the two
// overlays. The help and the effect are created last and so draw over the other controls. The root
// is returned inactive and must be activated to be seen.
GameObject* GamePanelTemplate::BuildBoardCanvas(GameObject* overlays) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* root = T::Stretched(kBoardCanvasChild, overlays);
    root->transform().SetAsFirstSibling();  // under the dialogs and the loading overlay

    GameObject* frame = BoardFrame(root);
    GameObject* labels = Board(frame);
    GameObject* container = T::Stretched("container_text_Digital", labels);
    // Moves the container's origin to the board's lower-left corner, where the labels from
    // BuildTextDigital are anchored too.
    RectTransform::Of(*container)->SetPivot({0, 0});

    // Top bar: back, progress, hint.
    RoundButton(root, "btn_GoBack", {0, 1}, {theme.spacing * 3 + kRoundButton / 2, -kTopBar / 2}, theme.secondary,
                "back", theme.text);
    GameObject* progress = T::Node("img_ColoringProgressBg", root, {0.5f, 1}, {0.5f, 0.5f}, {0, -kTopBar / 2}, {560, 80});
    T::Rounded(progress, theme.secondary, 40);
    GameObject* bar = T::Stretched("img_ColoringProgress", progress, 8);
    auto* fill = bar->AddComponent<engine::ui::Image>();
    // The inset of 8 turns the 560 x 80 background into a bar of 544 x 64, the size of this
    // sprite. The two must change together, or the rounded ends will be stretched.
    fill->SetSprite(HueGardenTheme::MaskSprite({544, 64}, 32));
    fill->SetColor(theme.primary);
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    T::Label(progress, "text_ColoringProgress", "0%", theme.captionSize + 6, theme.text);
    engine::ui::Button* hint = RoundButton(root, "btn_FindPart", {1, 1},
                                           {-(theme.spacing * 3 + kRoundButton / 2), -kTopBar / 2}, theme.currency,
                                           "bulb_on", theme.onPrimary);
    GameObject* counter = T::Node("img_NumberOfPromptsBg", &hint->gameObject(), {1, 1}, {0.5f, 0.5f}, {-8, -8}, {56, 56});
    T::Disc(counter, theme.primary);
    T::Label(counter, "text_NumberOfPrompts", "+", theme.captionSize - 4, theme.onPrimary);

    // Bottom: what is left of the number, and the colour strip.
    GameObject* remaining = T::Node("img_RemainingPartBg", root, {0.5f, 0}, {0.5f, 0.5f}, {0, kStripBottom - 48}, {200, 64});
    T::Rounded(remaining, theme.secondary, 32);
    T::Label(remaining, "text_RemaingPart", "0", theme.captionSize, theme.text);
    GameObject* strip = engine::ui::CreateUiObject("scroll_ColorBtn", root);
    auto* stripRect = RectTransform::Of(*strip);
    stripRect->SetAnchors({0, 0}, {1, 0});
    stripRect->SetPivot({0.5f, 0.5f});
    stripRect->SetSizeDelta({0, 256});
    // The pivot is in the middle, so this is a 40-unit margin plus half the height of 256: the
    // strip covers 40 to 296.
    stripRect->SetAnchoredPosition({0, 40 + 128});
    auto* stripBack = strip->AddComponent<engine::ui::Image>();
    // Zero alpha hides the background, but it still takes raycasts, so a drag that starts between
    // two colour buttons scrolls the strip.
    stripBack->SetColor({theme.surface.r, theme.surface.g, theme.surface.b, 0.0f});
    stripBack->SetRaycastTarget(true);
    strip->AddComponent<engine::ui::RectMask>();
    GameObject* content = engine::ui::CreateUiObject("content", strip);
    auto* contentRect = RectTransform::Of(*content);
    contentRect->SetAnchors({0, 1}, {0, 1});
    contentRect->SetPivot({0, 1});
    // The width starts at zero because the ContentSizeFitter sets it from the row's preferred
    // width. With the pivot at the left edge, the content grows to the right as buttons are added.
    contentRect->SetSizeDelta({0, 256});
    auto* row = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetSpacing(theme.spacing * 4);
    row->SetPadding({static_cast<int>(theme.spacing * 5), static_cast<int>(theme.spacing * 5), 0, 0});
    row->SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    // The layout group only positions its children; with control and expansion off, each colour
    // button keeps its own 160-unit size.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    content->AddComponent<engine::ui::ContentSizeFitter>()->SetHorizontalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = strip->AddComponent<engine::ui::ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(stripRect);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);

    // The fill-everything button for testing; players do not see it.
    GameObject* test = T::Node("btn_Test", root, {0, 0}, {0, 0}, {theme.spacing * 2, theme.spacing * 2}, {96, 48});
    engine::ui::Image* testPlate = T::Rounded(test, theme.secondary, 24, true);
    test->AddComponent<engine::ui::Button>()->SetTargetGraphic(testPlate);
    T::Label(test, "Text", "test", theme.captionSize - 8, theme.textSecondary);
    test->SetActive(false);

    BuildHelp(root);
    BuildEffect(root);
    root->SetActive(false);
    return root;
}

GameObject* GamePanelTemplate::BuildTextDigital(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* object = T::Node("text_Digital", parent, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetFontSize(72);
    text->SetColor(theme.text);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return object;
}

// Builds one button of the colour strip. The number shows a placeholder "0", and the small dot
// near the lower edge that marks the selection starts hidden, so whoever spawns the button sets
// both.
GameObject* GamePanelTemplate::BuildBtnColor(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    // The strip's layout places its children from the content's upper-left corner.
    GameObject* object = T::Node("btn_Color", parent, {0, 1}, {0.5f, 0.5f}, {0, 0}, {kColorButton, kColorButton});
    engine::ui::Image* plate = T::Disc(object, theme.secondary);
    plate->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(plate);
    T::Label(object, "text_ColorId", "0", theme.buttonSize + 8, theme.text);
    GameObject* selected = T::Node("node_Selected", object, {0.5f, 0}, {0.5f, 0.5f}, {0, 22}, {24, 24});
    T::Disc(selected, theme.surface);
    selected->SetActive(false);
    return object;
}

// Creates the tagged main camera. Fit runs at once, so the mapping from pixels to world units
// already holds before the first LateUpdate.
GameObject* GamePanelTemplate::BuildMainCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(2000.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(HueGardenTheme::Get().background);
    camera->SetCullingMask(0);  // it draws nothing; the canvases draw over it
    object->AddComponent<ScreenCamera>()->Fit();
    return object;
}

// Takes each path from the class that owns it, so a renamed path stays the same for registering
// and for spawning.
void GamePanelTemplate::Register() {
    engine::Templates::Register(UIManager::TemplatePath(PanelType::GamePanel), &BuildGamePanel);
    engine::Templates::Register(GamePanel::kTextDigital, &BuildTextDigital);
    engine::Templates::Register(GamePanel::kBtnColor, &BuildBtnColor);
}

// Looks up the second canvas by name, so it has to run after that canvas is created; if none is
// found, the board canvas is left out and the rest is still added.
void GamePanelTemplate::AddToScene() {
    Register();
    BuildMainCamera();
    if (GameObject* overlays = GameObject::Find(kBoardCanvasName)) BuildBoardCanvas(overlays);
    CompletedPanelTemplate::AddToScene();
}

// Stores a builder that runs when the scene is built, not now. The templates are registered before
// the catalog is built, and the board is added after it.
void GamePanelTemplate::RegisterScene(engine::Runtime& runtime) {
    runtime.Scenes().Register("HueGarden", [] {
        SelectionPanelTemplate::RegisterPanel();
        Register();
        CatalogScene::Build();
        AddToScene();
    });
}

}  // namespace huegarden
