/*
 * Builds the completion screen as a tree of UI nodes in code: one full-screen root holding three
 * views laid over each other (picture, unfinished puzzle, finished puzzle), with an animator and
 * the CompletedPanel component. A separate overlay with the strips for shared pictures goes under
 * the board canvas, outside that root. Register stores the screen's builder under its template
 * path, and AddToScene does the same and then adds the overlay at once. Nodes, animation states
 * and the animation event are known by name, so a name changed here must change wherever it is
 * looked up. Buttons get no action here.
 */
#include "src/huegarden/board/CompletedPanelTemplate.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/board/CompletedPanel.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/workbook2d/PaletteTemplates.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using T = CatalogTemplates;

constexpr float kRoundButton = 112;
constexpr float kWideButton = 912;
// Two of these sit side by side with four spacings between them; at a spacing of 8 the pair spans
// 440 + 32 + 440 = 912, the width of the wide button.
constexpr float kHalfButton = 440;
constexpr float kButtonHeight = 136;
// This and the next value are button centres: with a height of 136 the row covers 412 to 548 and
// the main button 204 to 340, leaving 72 between them.
constexpr float kRowY = 480;       // the save and share row, above the screen's lower edge
constexpr float kPrimaryY = 272;   // the main button
constexpr float kTitleY = -232;    // the title's centre below the screen's upper edge
// Shared by the clip's length, its easing and the time of its end event, which must stay equal for
// the event to come with the card at full size.
constexpr float kGrowTime = 0.45f;

engine::ui::Image* Icon(GameObject* parent, const char* art, engine::Color color, glm::vec2 anchor, glm::vec2 position,
                        float side) {
    GameObject* object = T::Node("icon", parent, anchor, {0.5f, 0.5f}, position, {side, side});
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(tesselka::PaletteTemplates::UiSprite(art));
    image->SetColor(color);
    // A tap on the icon has to reach the plate behind it, which is the button's graphic.
    image->SetRaycastTarget(false);
    return image;
}

void MakeButton(GameObject* object, engine::ui::Image* plate) {
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(plate);
}

// The round back button at the upper-left corner, as on the board.
void BackButton(GameObject* tapBar) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    // The anchor is the upper-left corner, so y is negative downwards. Half the button's width is
    // added because the position is that of its centre: the disc's left edge lies three spacings
    // from the screen's edge, and the disc is centred in the top bar's height.
    GameObject* object = T::Node("btn_goBack", tapBar, {0, 1}, {0.5f, 0.5f},
                                 {theme.spacing * 3 + kRoundButton / 2, -GamePanelTemplate::kTopBar / 2},
                                 {kRoundButton, kRoundButton});
    engine::ui::Image* plate = T::Disc(object, theme.secondary);
    plate->SetRaycastTarget(true);
    GameObject* icon = T::Stretched("icon", object, kRoundButton * 0.22f);
    auto* image = icon->AddComponent<engine::ui::Image>();
    image->SetSprite(tesselka::PaletteTemplates::UiSprite("back"));
    image->SetColor(theme.text);
    image->SetRaycastTarget(false);
    MakeButton(object, plate);
}

// A pill button near the lower edge: a caption, with an icon before it
// when one is given.
GameObject* PillButton(GameObject* tapBar, const char* name, const std::string& caption, glm::vec2 position, float width,
                       bool primary, const char* art = nullptr) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* object = T::Node(name, tapBar, {0.5f, 0}, {0.5f, 0.5f}, position, {width, kButtonHeight});
    const engine::Color back = primary ? theme.primary : theme.secondary;
    const engine::Color ink = primary ? theme.onPrimary : theme.text;
    // A corner radius of half the height, 68, turns both ends into half circles.
    engine::ui::Image* plate = T::Rounded(object, back, static_cast<int>(kButtonHeight / 2), true);
    MakeButton(object, plate);
    if (art) {
        const float icon = 64;
        // Measured from the button's centre: the icon's left edge lies six spacings inside the
        // plate. For a width of 440 and a spacing of 8 the centre is at -220 + 48 + 32 = -140.
        Icon(object, art, ink, {0.5f, 0.5f}, {-(width / 2) + theme.spacing * 6 + icon / 2, 0}, icon);
        engine::ui::Text* label = T::Label(object, "Text", caption, theme.buttonSize, ink);
        // Starts the caption's area at the icon's right edge, so the caption is laid out in the
        // space that remains and cannot run under the icon.
        RectTransform::Of(label->gameObject())->SetOffsetMin({theme.spacing * 6 + icon, 0});
    } else {
        T::Label(object, "Text", caption, theme.buttonSize, ink);
    }
    return object;
}

GameObject* Title(GameObject* view, const char* name, const std::string& text) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* holder = T::Node(name, view, {0.5f, 1}, {0.5f, 0.5f}, {0, kTitleY}, {880, 120});
    T::Label(holder, "Text", text, theme.titleSize, theme.text);
    return holder;
}

GameObject* View(GameObject* root, const char* name) {
    GameObject* view = T::Stretched(name, root);
    return view;
}

// Layers fill their parent, and later siblings draw over earlier ones, so the order of the calls
// is the stacking order.
engine::ui::RawImage* Layer(GameObject* parent, const char* name) {
    auto* image = T::Stretched(name, parent)->AddComponent<engine::ui::RawImage>();
    image->SetRaycastTarget(false);
    return image;
}

void BuildNormalView(GameObject* root) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* view = View(root, "panel_normal");
    Title(view, "text_title", "Well done!");
    GameObject* picture = T::Node("picture", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, CompletedPanelTemplate::kPictureY},
                                  {CompletedPanelTemplate::kPictureCard, CompletedPanelTemplate::kPictureCard});
    T::Rounded(picture, theme.surface, static_cast<int>(theme.dialogRadius));
    const float m = CompletedPanelTemplate::kPictureMask;
    // A plain square that clips nothing; it marks the picture's area inside the card, the part
    // that saving and sharing grab.
    GameObject* mask = T::Node("mask", picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {m, m});
    engine::ui::RawImage* colorful = Layer(mask, "rawImg_colorfulColoring");
    // This layer works as a stencil: the artwork below it in the tree appears only where the layer
    // has been filled, while the layer itself is not drawn. Switching the layer off hides the
    // artwork too.
    colorful->gameObject().AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    Layer(&colorful->gameObject(), "rawImg_artwork");
    colorful->gameObject().SetActive(false);
    Layer(mask, "rawImg_coloring")->gameObject().SetActive(false);
    // The vector layers are laid out in picture pixels; the container
    // scales the 1024 of them onto the mask.
    GameObject* meshes = T::Node("container_meshFilter_lineDraft", mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                 {GamePanelTemplate::kBoardSide, GamePanelTemplate::kBoardSide});
    // The same factor on both axes keeps the picture's proportions; a mask of 768 over a board
    // side of 1024, for example, would give 0.75.
    const float s = m / GamePanelTemplate::kBoardSide;
    meshes->transform().SetLocalScale({s, s, 1});
    CompletedPanelTemplate::BuildMeshFilter(meshes);
    // Added last so that the line art stays above the coloring. The three image layers start
    // hidden, while the vector container stays active.
    Layer(mask, "rawImg_lineDraft")->gameObject().SetActive(false);

    GameObject* tapBar = T::Stretched("tapBar", view);
    BackButton(tapBar);
    PillButton(tapBar, "btn_saveAsPicture", "Save", {-(kHalfButton / 2 + theme.spacing * 2), kRowY}, kHalfButton, false);
    PillButton(tapBar, "btn_share", "Share", {kHalfButton / 2 + theme.spacing * 2, kRowY}, kHalfButton, false, "share");
    PillButton(tapBar, "btn_continue", "Continue", {0, kPrimaryY}, kWideButton, true);
}

// A puzzle view's card: the catalog's puzzle card, so its tiles and
// completion picture lie where the catalog shows them.
GameObject* PuzzleCard(GameObject* view) {
    GameObject* card = CatalogTemplates::BuildPuzzleItem(view);
    // SetCardScale finds the finished view's card by this name.
    card->SetName("picture");
    // The centred pivot makes the card grow evenly from its middle when the finished view scales
    // it.
    T::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, CompletedPanelTemplate::kPictureY},
             {PuzzleItem::puzzleSize, PuzzleItem::puzzleSize});
    // The card shows; it opens nothing here.
    if (auto* button = card->GetComponent<engine::ui::Button>()) button->SetInteractable(false);
    return card;
}

void BuildPuzzleUndoneView(GameObject* root) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* view = View(root, "panel_puzzle_undone");
    GameObject* text = T::Node("Text", view, {0.5f, 1}, {0.5f, 0.5f}, {0, kTitleY}, {880, 120});
    // Unlike the other titles, the text component sits on the named node itself and has no words
    // yet, since the progress is known only when the view is shown.
    auto* label = text->AddComponent<engine::ui::Text>();
    label->SetFontSize(theme.titleSize);
    label->SetColor(theme.text);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    PuzzleCard(view);
    GameObject* tapBar = T::Stretched("tapBar", view);
    BackButton(tapBar);
    PillButton(tapBar, "btn_next", "Next picture", {0, kPrimaryY}, kWideButton, true);
    // Both puzzle views start hidden, which leaves the picture view as the one a new panel shows.
    view->SetActive(false);
}

void BuildPuzzleDoneView(GameObject* root) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* view = View(root, "panel_puzzle_done");
    Title(view, "text_title", "Puzzle complete!");
    PuzzleCard(view);
    GameObject* tapBar = T::Stretched("tapBar", view);
    BackButton(tapBar);
    // Where the picture view has them.
    PillButton(tapBar, "btn_saveAsPicture", "Save", {-(kHalfButton / 2 + theme.spacing * 2), kRowY}, kHalfButton, false);
    // Share takes the primary colors here because this view has no continue button to carry them.
    PillButton(tapBar, "btn_share", "Share", {kHalfButton / 2 + theme.spacing * 2, kRowY}, kHalfButton, true, "share");
    view->SetActive(false);
}

// Reaches only the finished view's card, by its path from the panel; if the path finds nothing,
// the call does nothing.
void SetCardScale(GameObject& panel, float scale) {
    if (engine::Transform* card = panel.transform().Find("panel_puzzle_done/picture"))
        card->SetLocalScale({scale, scale, 1});
}

void AddAnimations(GameObject* root) {
    auto* animator = root->AddComponent<engine::ui::Animator>();
    auto done = std::make_shared<engine::ui::AnimationClip>();
    done->name = CompletedPanel::kStatePuzzleDone;
    done->length = kGrowTime;
    done->loop = false;
    done->sample = [](GameObject& panel, float time) {
        // Clamping holds the card at full size if the clip is sampled past its end.
        const float t = std::clamp(time / kGrowTime, 0.0f, 1.0f);
        // Fast at first, then slowing: halfway, at 0.225 seconds, t is 0.5, eased is 1 - 0.25 =
        // 0.75 and the scale is 0.8 + 0.15 = 0.95. The scale runs from 0.8 to exactly 1.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        SetCardScale(panel, 0.8f + 0.2f * eased);
    };
    // Fires at the clip's last moment. The string names a method of CompletedPanel, and the
    // compiler does not check that they match.
    done->events.push_back({kGrowTime, "PuzzleDoneAnimationEvent"});
    animator->AddState(CompletedPanel::kStatePuzzleDone, done);
    auto normal = std::make_shared<engine::ui::AnimationClip>();
    normal->name = CompletedPanel::kStateNormal;
    normal->length = 0.01f;
    // Ignores the time and restores full size, so a growth cut short does not leave the card
    // small.
    normal->sample = [](GameObject& panel, float) { SetCardScale(panel, 1.0f); };
    animator->AddState(CompletedPanel::kStateNormal, normal);
}

GameObject* InfoStrip(GameObject* mask, const char* name, const std::string& line, const std::string& caption) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* strip = engine::ui::CreateUiObject(name, mask);
    auto* rect = RectTransform::Of(*strip);
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    // With the anchors on both lower corners, the width is relative to the mask: six spacings less
    // leaves three on each side. The height is a fixed 136.
    rect->SetSizeDelta({-theme.spacing * 6, 136});
    rect->SetAnchoredPosition({0, theme.spacing * 3});
    engine::Color back = theme.surface;
    // Slightly see-through, so a trace of the picture shows behind the strip.
    back.a = 0.92f;
    T::Rounded(strip, back, static_cast<int>(theme.tileRadius));
    GameObject* mark = T::Node("mark", strip, {0, 0.5f}, {0.5f, 0.5f}, {theme.spacing * 3 + 44, 0}, {88, 88});
    T::Disc(mark, theme.primary);
    Icon(mark, "brush_single", theme.onPrimary, {0.5f, 0.5f}, {0, 0}, 56);
    auto* title = T::Label(strip, "text_line", line, theme.bodySize, theme.text, engine::ui::TextAnchor::UpperLeft);
    // Both texts start at sixteen spacings to clear the round mark. At a spacing of 8 the mark
    // ends at 24 + 88 = 112 and the text begins at 128. One text hangs from the top and the other
    // stands on the bottom, so they share the strip's height.
    RectTransform::Of(title->gameObject())->SetOffsetMin({theme.spacing * 16, 0});
    RectTransform::Of(title->gameObject())->SetOffsetMax({0, -theme.spacing * 2});
    auto* sub = T::Label(strip, "text_caption", caption, theme.captionSize, theme.primary, engine::ui::TextAnchor::LowerLeft);
    RectTransform::Of(sub->gameObject())->SetOffsetMin({theme.spacing * 16, theme.spacing * 2});
    return strip;
}

}  // namespace

GameObject* CompletedPanelTemplate::BuildMeshFilter(GameObject* parent) {
    GameObject* object = engine::ui::CreateUiObject("meshFilter_lineDraft", parent);
    auto* rect = RectTransform::Of(*object);
    rect->SetAnchors({0, 1}, {0, 1});
    // The flip below turns about the pivot. With the pivot at the node's lower-left corner, placed
    // on the parent's upper-left one, the flipped area falls back inside the parent: picture point
    // (100, 200) lands 100 to the right and 200 down.
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({GamePanelTemplate::kBoardSide, GamePanelTemplate::kBoardSide});
    rect->SetAnchoredPosition({0, 0});
    // SVG's y grows downwards from the upper-left corner.
    object->transform().SetLocalScale({1, -1, 1});
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::ui::MeshGraphic>()->SetRaycastTarget(false);
    return object;
}

GameObject* CompletedPanelTemplate::BuildCompletedPanel(GameObject* parent) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* root = T::Stretched("CompletedPanel", parent);
    auto* page = root->AddComponent<engine::ui::Image>();
    page->SetColor(theme.background);
    // The background covers the whole screen and catches taps, so they do not reach what lies
    // behind the panel.
    page->SetRaycastTarget(true);
    BuildNormalView(root);
    BuildPuzzleUndoneView(root);
    BuildPuzzleDoneView(root);
    AddAnimations(root);
    // Added after the views and the animator, so that they already exist for the component to
    // find.
    root->AddComponent<CompletedPanel>();
    return root;
}

GameObject* CompletedPanelTemplate::BuildShareOverlay(GameObject* overlays) {
    GameObject* root = T::Stretched(kOverlayName, overlays);
    root->transform().SetAsFirstSibling();  // under the dialogs and the loading overlay
    // The same offset and sizes as the picture view's card and mask, so the strips lie over the
    // lower part of the picture shown there.
    GameObject* picture = T::Node("picture", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kPictureY}, {kPictureCard, kPictureCard});
    GameObject* mask = T::Node("mask", picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPictureMask, kPictureMask});
    InfoStrip(mask, "node_info", "Colored in HueGarden", "Color by number, one region at a time");
    // Both strips take the same rectangle, so while both are active this one covers the first.
    InfoStrip(mask, "node_info1", "Colored with love", "A picture of my own, number by number");
    root->SetActive(false);
    return root;
}

void CompletedPanelTemplate::Register() {
    engine::Templates::Register(UIManager::TemplatePath(PanelType::CompletedPanel), &BuildCompletedPanel);
}

void CompletedPanelTemplate::AddToScene() {
    Register();
    // Without a canvas of that name only the registration takes effect. A repeated call adds
    // another overlay, so call this once per scene, after the canvas exists.
    if (GameObject* overlays = GameObject::Find(GamePanelTemplate::kBoardCanvasName)) BuildShareOverlay(overlays);
}

}  // namespace huegarden
