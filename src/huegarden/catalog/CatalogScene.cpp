/*
 * Puts the scene together in code and joins its parts through callbacks. Register stores a builder
 * under the scene's name; when it runs, Build registers the templates, sets the dialog hooks, then
 * creates the event system, the two canvases and, last, the root object that carries
 * GlobalControl. The hooks keep no pointer to a scene object: they ask for the current
 * GlobalControl and its TipsPanel when called. They can therefore be set before either exists, and
 * a call does nothing when one is missing.
 */
#include "src/huegarden/catalog/CatalogScene.h"

#include <cmath>
#include <memory>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/JsonParserManager.h"
#include "src/huegarden/catalog/MyWorksDialogs.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/OpenPicture.h"
#include "src/huegarden/catalog/PoolManager.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/catalog/TipsPanelTemplate.h"
#include "src/huegarden/catalog/UIManager.h"
#include "src/huegarden/catalog/WebPanel.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Sizes and positions below are in canvas units measured against this portrait screen, so the
// 280-unit loading card takes about a quarter of the width.
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

GameObject* MakeCanvas(const char* name, int sortingOrder) {
    GameObject* root = engine::ui::CreateUiObject(name);
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Halfway between following the width and following the height, so a screen of another shape
    // changes the scale by a bit of both.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetOverrideSorting(true);
    return root;
}

// With the anchors on the parent's opposite corners and a size delta of zero, the object has
// exactly its parent's rectangle and follows it when the screen changes.
GameObject* FullScreen(const char* name, GameObject* parent, bool active = true) {
    GameObject* object = engine::ui::CreateUiObject(name, parent, active);
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return object;
}

// Both anchors meet in the parent's middle, so `size` is the real size and `position` the offset
// from that middle, with y upwards.
GameObject* Centered(const char* name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
    GameObject* object = engine::ui::CreateUiObject(name, parent);
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// The overlay: a shade over everything that takes every touch, and a card
// with a ring of dots turning under it.
void BuildLoadingPanel(GameObject* canvas) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* panel = FullScreen("loadingPanel", canvas);
    auto* shade = panel->AddComponent<engine::ui::Image>();
    shade->SetColor(theme.shade);
    shade->SetRaycastTarget(true);
    GameObject* card = Centered("card", panel, {0, 0}, {280, 280});
    auto* back = card->AddComponent<engine::ui::Image>();
    back->SetSprite(HueGardenTheme::RoundedSprite(static_cast<int>(theme.dialogRadius)));
    back->SetType(engine::ui::Image::Type::Sliced);
    back->SetColor(theme.surface);
    GameObject* spinner = Centered("spinner", card, {0, 0}, {160, 160});
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        // Sine for x and cosine for y start the ring at the top and run clockwise in steps of 45
        // degrees: dot 0 is at (0, 60), dot 2 at (60, 0).
        const float angle = 6.2831853f * static_cast<float>(i) / kDots;
        GameObject* dot = Centered("dot", spinner, {60.0f * std::sin(angle), 60.0f * std::cos(angle)}, {28, 28});
        auto* image = dot->AddComponent<engine::ui::Image>();
        image->SetSprite(HueGardenTheme::DiscSprite());
        // The opacity climbs from 0.25 at dot 0 to about 0.91 at dot 7, so with the clockwise turn
        // the strongest dot leads and the others fade behind it.
        image->SetColor({theme.primary.r, theme.primary.g, theme.primary.b, 0.25f + 0.75f * static_cast<float>(i) / kDots});
        image->SetRaycastTarget(false);
    }
    auto* animator = spinner->AddComponent<engine::ui::Animator>();
    auto clip = std::make_shared<engine::ui::AnimationClip>();
    clip->name = "spin";
    clip->length = 1.0f;
    clip->loop = true;
    clip->sample = [](GameObject& object, float time) {
        // A negative z angle turns clockwise. One full turn takes exactly the clip's length, so
        // the loop restarts without a jump; a new length needs a new factor here.
        object.transform().SetLocalEulerAngles({0, 0, -360.0f * time});
    };
    animator->AddState("spin", clip);
    // Keeps the ring turning while the game's time scale is zero.
    animator->SetUnscaledTime(true);
    animator->Play("spin");
    panel->AddComponentWith<LoadingPanel>([animator](LoadingPanel& loading) { loading.animator = animator; });
}

}  // namespace

// Hands out makers, not managers: nothing is created until one is called with the GlobalControl it
// is to serve, and the caller then owns the result.
GlobalControl::CatalogManagers CatalogScene::Managers() {
    GlobalControl::CatalogManagers makers;
    makers.poolManager = [](GlobalControl& control) { return std::make_unique<PoolManager>(control); };
    makers.jsonParserManager = [](GlobalControl& control) { return std::make_unique<JsonParserManager>(control); };
    makers.uIManager = [](GlobalControl& control) { return std::make_unique<UIManager>(control); };
    return makers;
}

void CatalogScene::RegisterTemplates() {
    CatalogTemplates::Register();
    SelectionPanelTemplate::Register();
}

// Each run assigns the static hooks anew, so a rebuilt scene replaces them and doesn't add to
// them.
GlobalControl* CatalogScene::Build() {
    RegisterTemplates();
    // A cell of a theme not bought yet offers the theme in the dialog layer.
    PictureSeams::ShowWhetherToBuyThemes() = [](ThemeItem& theme) {
        GlobalControl* root = GlobalControl::Instance();
        TipsPanel* tips = root ? TipsPanel::Of(*root) : nullptr;
        if (!tips) return;
        // The hook receives a bare reference, but the dialog takes the catalog's own smart
        // pointer. Comparing addresses finds that pointer, and an equal theme name in another
        // album can't be mistaken for it.
        for (const auto& [name, album] : root->GetAlbumDict()) {
            for (const auto& [themeName, record] : album->Dict_ThemeItem) {
                if (record.get() == &theme) {
                    tips->ShowWhetherToBuyThemes(record);
                    return;
                }
            }
        }
        engine::Log::Error("CatalogScene: the theme " + theme.themeName + " is not in the catalog");
    };
    // The my-works actions confirm and report through the dialog layer too.
    auto withTips = [](auto show) {
        // Turns a TipsPanel method into a free callable with the same arguments. They are taken by
        // value and passed on as they come, so one wrapper fits methods with different parameters.
        return [show](auto... args) {
            GlobalControl* root = GlobalControl::Instance();
            if (TipsPanel* tips = root ? TipsPanel::Of(*root) : nullptr) (tips->*show)(args...);
        };
    };
    MyWorksDialogs::ShowReplaySelectedHistorical() = withTips(&TipsPanel::ShowReplaySelectedHistorical);
    MyWorksDialogs::ShowDeleteSelectedHistorical() = withTips(&TipsPanel::ShowDeleteSelectedHistorical);
    MyWorksDialogs::ShowSavePicture() = withTips(&TipsPanel::ShowSavePicture);
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();

    GameObject* canvas = MakeCanvas(UIManager::kCanvasName, kPanelsSortingOrder);
    // Created first on this canvas, so whatever is added to it later is drawn over the colour.
    auto* background = FullScreen("background", canvas)->AddComponent<engine::ui::Image>();
    background->SetColor(theme.background);
    background->SetRaycastTarget(false);

    GameObject* overlays = MakeCanvas("GamePanelCanvas", kOverlaySortingOrder);
    TipsPanelTemplate::Build(overlays);
    // Starts hidden, and its active child is hidden with it. It stands between the dialogs and the
    // loading panel in drawing order.
    GameObject* web = FullScreen("webPanel", overlays, false);
    GameObject* webView = FullScreen("webView", web);
    web->AddComponentWith<WebPanel>([webView](WebPanel& panel) { panel.webViewTransform = RectTransform::Of(*webView); });
    // Last: drawn over the dialogs it waits for.
    BuildLoadingPanel(overlays);

    return GameObject::Create("GlobalControl")->AddComponentWith<GlobalControl>([](GlobalControl& control) {
        // The makers are set in the initializer, together with the callback below, so both belong
        // to the component's setup and not to a later step of the caller.
        control.catalogManagers = Managers();
        // A video that cannot play is told by the dialog layer.
        control.ShowRewardVideoFailsToLoad_Normal = [](bool isCloseThisPanel) {
            GlobalControl* root = GlobalControl::Instance();
            if (TipsPanel* tips = root ? TipsPanel::Of(*root) : nullptr) tips->ShowRewardVideoFailsToLoad_Normal(isCloseThisPanel);
        };
    });
}

void CatalogScene::Register(engine::Runtime& runtime) {
    // Only the builder is stored here; no object exists until the scene is loaded. Build's result
    // is dropped, since the hooks reach the root through GlobalControl::Instance().
    runtime.Scenes().Register("HueGarden", [] {
        SelectionPanelTemplate::RegisterPanel();
        Build();
    });
}

}  // namespace huegarden
