/*
 * Runs the layer of pop-up dialogs: purchases, video offers, rewards, confirmations and notices. A
 * Show method switches on the layer and one dialog node through Open, fills in its texts and,
 * where the dialog has an action, binds a click that carries the item or purpose of this opening.
 * The clicks change balances, start videos or send events through GlobalControl, which is looked
 * up afresh at the tap. Close switches off the layer, and OnDisable then switches off the dialogs,
 * so the next opening starts clean.
 */
#include "src/huegarden/catalog/TipsPanel.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinkText.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "src/huegarden/catalog/WebPanel.h"
#include "src/huegarden/data/GlobalControl.h"

namespace huegarden {
namespace {

using engine::GameObject;
using tesselka::ShowRewardVideoEventsName;

GameObject* Child(GameObject* object, std::string_view path) {
    if (!object) return nullptr;
    engine::Transform* found = object->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

void SetText(GameObject* node, const char* path, const std::string& text) {
    GameObject* object = Child(node, path);
    auto* label = object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    if (label) label->SetText(text);
    else engine::Log::Warning(std::string("TipsPanel: no text ") + path);
}

}  // namespace

// Two hex digits per channel, with alpha dropped: red 255, green 128, blue 0 give FF8000. The text
// needs seven chars, six digits and the terminator.
std::string TipsPanel::HexColor(engine::Color color) {
    const engine::Color32 c = color.ToBytes();
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::string TipsPanel::FormatCount(std::string_view pattern, int count) {
    std::string text(pattern);
    const std::string value = std::to_string(count);
    // The search resumes after the inserted number, so replaced text is not scanned again. The
    // pattern "{0} of 5, {0}" with 2 becomes "2 of 5, 2".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

TipsPanel* TipsPanel::Of(GlobalControl& control) {
    GameObject* layer = control.GetTipsPanel();
    return layer ? layer->GetComponent<TipsPanel>() : nullptr;
}

GlobalControl* TipsPanel::Root() const { return GlobalControl::Instance(); }

// A node that is itself switched on still counts as closed while the layer above it is off.
bool TipsPanel::IsOpen(const engine::Ref<GameObject>& node) { return node && node->ActiveInHierarchy(); }

// isListening keeps a second call from adding a second listener; it stays false without a root, so
// a later call can try again. The delegate holds a Ref instead of this, because the panel may be
// gone when the message arrives.
void TipsPanel::Start() {
    if (isListening) return;
    GlobalControl* root = Root();
    if (!root) return;
    isListening = true;
    engine::Ref<TipsPanel> self(this);
    root->AddListener(MethodName::TipsPanelClose, MessageDelegate([self](const MessageArgs& objs) {
                          if (TipsPanel* panel = self.Get()) panel->Close(objs);
                      }));
}

void TipsPanel::OnEnable() { transform().SetAsLastSibling(); }

void TipsPanel::OnDisable() {
    // Closing relies on this list: a dialog node left out of it would stay switched on and
    // reappear with the next dialog opened.
    for (auto* node : {&node_whetherToBuyThemes, &node_whetherToBuyTextureItem, &node_addDiamonds, &node_addProps,
                       &node_coloringCompleted, &node_deleteSelectedHistorical, &node_replaySelectedHistorical,
                       &node_rewardVideoFailsToLoad_normal, &node_nextPuzzleOpensTomorrow, &node_savePicture,
                       &node_privacyPolicy}) {
        if (*node) (*node)->SetActive(false);
    }
}

// Other dialogs are left as they are, so one can open while another is up, as the diamond offer
// does from a purchase dialog.
void TipsPanel::Open(const engine::Ref<GameObject>& node) {
    gameObject().SetActive(true);
    if (node) node->SetActive(true);
    else engine::Log::Error("TipsPanel: a dialog node is missing from the scene");
}

void TipsPanel::Close(const MessageArgs&) { gameObject().SetActive(false); }

void TipsPanel::CloseDialog(GameObject* node) {
    if (node) node->SetActive(false);
    // The layer stays up while another direct child is switched on, so closing one of two open
    // dialogs leaves the other showing.
    for (const engine::Transform* child : transform().Children()) {
        if (child->gameObject().ActiveSelf()) return;
    }
    Close();
}

engine::ui::Button* TipsPanel::Bind(GameObject* node, const char* path, std::function<void()> click) {
    GameObject* object = Child(node, path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning(std::string("TipsPanel: no button ") + path);
        return nullptr;
    }
    // The dialogs are reused, so the click of the earlier opening has to go first; otherwise one
    // tap would also buy the item offered before.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(click));
    return button;
}

void TipsPanel::ShowWhetherToBuyThemes(std::shared_ptr<ThemeItem> themeItem) {
    if (!themeItem) {
        engine::Log::Error("Parameter error.");
        return;
    }
    Open(node_whetherToBuyThemes);
    SetText(node_whetherToBuyThemes.Get(), "node_price", std::to_string(themeItem->price));
    Bind(node_whetherToBuyThemes.Get(), "btn_buy", [this, themeItem] {
        GlobalControl* root = Root();
        if (!root) return;
        // The balance is read at the tap, not at the opening. A price of 50 is met by exactly 50
        // diamonds; with 49 the video offer opens and the purchase dialog stays switched on.
        if (root->GetNumberOfDiamonds() < themeItem->price) {
            ShowAddDiamonds();
            return;
        }
        // Ownership and payment are settled before the event goes out, so its listeners see the
        // finished purchase.
        root->SetThemePurchased(themeItem->themeName);
        root->UpdateNumberOfDiamonds(-themeItem->price);
        root->SendEvent(MethodName::UpdateAlonePanel, {themeItem});
        Close();
        root->UMEvent(UMManger::subject, std::map<std::string, std::string>{{"subject_pay", themeItem->themeName}});
    });
}

void TipsPanel::ShowWhetherToBuyTextureItem(std::shared_ptr<TextureItem> textureItem, bool isPlay) {
    if (!textureItem) {
        engine::Log::Error("Parameter error.");
        return;
    }
    Open(node_whetherToBuyTextureItem);
    SetText(node_whetherToBuyTextureItem.Get(), "node_price", std::to_string(textureItem->price));
    // The captured shared_ptr keeps the item alive for as long as this click stays bound, even if
    // the caller lets go of it.
    Bind(node_whetherToBuyTextureItem.Get(), "btn_buy", [this, textureItem, isPlay] {
        GlobalControl* root = Root();
        if (!root) return;
        if (root->GetNumberOfDiamonds() < textureItem->price) {
            ShowAddDiamonds();
            return;
        }
        textureItem->UnlockItem();
        root->UpdateNumberOfDiamonds(-textureItem->price);
        root->SendEvent(MethodName::UpdateTapBarTopUI);
        Close();
        if (isPlay) {
            root->SendEvent(MethodName::CompletedPanelGoBack);
            textureItem->PlayGame();
        }
    });
}

void TipsPanel::ShowVideoOffer(const engine::Ref<GameObject>& node, const char* key, int watched, int limit,
                               ShowRewardVideoEventsName purpose) {
    GlobalControl* root = Root();
    if (!root) return;
    Open(node);
    // The offer's colour tags tint a white label; the rest of it is in the text colour.
    SetText(node.Get(), "text_description",
            "<color=#" + HexColor(HueGardenTheme::Get().text) + ">" + FormatCount(root->GetLocalizationContent(key), watched) +
                "</color>");
    GameObject* watch = Child(node.Get(), "btn_watch");
    auto* button = watch ? watch->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning("TipsPanel: no button btn_watch");
        return;
    }
    // At the limit the offer is still shown but its button is disabled: with a limit of 5, 4
    // watched videos allow one more and 5 do not. The state is set both ways because the button
    // keeps it from the last opening.
    const bool canWatch = watched < limit;
    button->SetInteractable(canWatch);
    if (!canWatch) return;
    Bind(node.Get(), "btn_watch", [this, purpose] {
        if (GlobalControl* r = Root()) r->ShowRewardVideo(purpose);
    });
}

void TipsPanel::ShowAddDiamonds() {
    GlobalControl* root = Root();
    if (!root) return;
    ShowVideoOffer(node_addDiamonds, kAddDiamondsKey, root->GetAddDiamondsCount(), kDiamondVideosPerDay,
                   ShowRewardVideoEventsName::AddDiamonds);
}

void TipsPanel::ShowAddProps() {
    GlobalControl* root = Root();
    if (!root) return;
    ShowVideoOffer(node_addProps, kAddPropsKey, root->GetAddPropsCount(), kHintVideosPerDay,
                   ShowRewardVideoEventsName::AddPromptProps);
}

void TipsPanel::ShowColoringCompleted(ShowRewardVideoEventsName purpose) {
    Open(node_coloringCompleted);
    Bind(node_coloringCompleted.Get(), "btn_receive", [this, purpose] {
        GlobalControl* root = Root();
        if (!root) return;
        root->UpdateNumberOfDiamonds(kCompletionReward);
        root->SendEvent(MethodName::UpdateTapBarTopUI);
        // The layer is closed before the jump is sent, and the jump is made for one purpose alone;
        // with another purpose the tap just pays and closes.
        Close();
        if (purpose == ShowRewardVideoEventsName::AddDiamondsWithGameCompleted)
            root->SendEvent(MethodName::GamePanelJumpsToCompletedPanel);
    });
    // The video's reward operation pays the larger amount instead.
    Bind(node_coloringCompleted.Get(), "btn_doubleReceipt", [this, purpose] {
        if (GlobalControl* root = Root()) root->ShowRewardVideo(purpose);
    });
}

void TipsPanel::ShowDeleteSelectedHistorical() {
    Open(node_deleteSelectedHistorical);
    Bind(node_deleteSelectedHistorical.Get(), "btn_delete", [this] {
        if (GlobalControl* root = Root()) root->SendEvent(MethodName::HistoricalObject_Delete);
        Close();
    });
}

void TipsPanel::ShowReplaySelectedHistorical() {
    Open(node_replaySelectedHistorical);
    Bind(node_replaySelectedHistorical.Get(), "btn_replay", [this] {
        if (GlobalControl* root = Root()) root->SendEvent(MethodName::HistoricalObject_Replay);
        Close();
    });
}

void TipsPanel::ShowRewardVideoFailsToLoad_Normal(bool isCloseThisPanel) {
    Open(node_rewardVideoFailsToLoad_normal);
    engine::Ref<GameObject> node = node_rewardVideoFailsToLoad_normal;
    Bind(node.Get(), "btn_close", [this, node, isCloseThisPanel] {
        // Closing the layer takes the other open dialogs along. Hiding the node alone leaves them
        // and the layer on, so a video offer that was open before the notice is still there.
        if (isCloseThisPanel) Close();
        else if (node) node->SetActive(false);
    });
}

void TipsPanel::ShowNextPuzzleOpensTomorrow() {
    Open(node_nextPuzzleOpensTomorrow);
    Bind(node_nextPuzzleOpensTomorrow.Get(), "btn_goBack", [this] {
        if (GlobalControl* root = Root()) root->SendEvent(MethodName::CompletedPanelGoBack);
        Close();
    });
}

void TipsPanel::ShowSavePicture(bool isError) {
    Open(node_savePicture);
    // Both texts are set on each call, since the node keeps the result shown for the previous
    // save.
    if (GameObject* success = Child(node_savePicture.Get(), "text_success")) success->SetActive(!isError);
    if (GameObject* fail = Child(node_savePicture.Get(), "text_fail")) fail->SetActive(isError);
}

void TipsPanel::ShowPrivacyPolicy() {
    GlobalControl* root = Root();
    Open(node_privacyPolicy);
    GameObject* object = Child(node_privacyPolicy.Get(), "text_description");
    auto* text = object ? object->GetComponent<engine::ui::LinkText>() : nullptr;
    if (!text) {
        engine::Log::Warning("TipsPanel: no link text text_description");
        return;
    }
    if (root && root->GetCurrentSystemLanguage() == "zh-CN") text->SetResizeTextForBestFit(false);
    // Every link of the notice leads to the one privacy page.
    text->OnLinkClicked().RemoveAllListeners();
    text->OnLinkClicked().AddListener([this](const std::string&) {
        GlobalControl* r = Root();
        // Looked up at the tap, so the notice itself can open without a root or a web panel.
        GameObject* web = r ? r->GetWebPanel() : nullptr;
        if (auto* panel = web ? web->GetComponent<WebPanel>() : nullptr) panel->ShowWeb();
        else engine::Log::Error("TipsPanel: no privacy page in the scene");
    });
}

}  // namespace huegarden
