/*
 * Builds the dialog layer in code: a shade over the canvas, the TipsPanel component on it, and one
 * card per dialog. The layer and panel come first, because the cards hang under the layer and
 * their dismissing buttons hold the panel. Small helpers then place titles, prices and texts from
 * a card's top edge and buttons from its bottom edge. Each finished card is stored in the panel
 * field of the same name. Some buttons get their dismissing listener here; the others are left for
 * the dialog to bind by node name, so renaming a node breaks that lookup.
 */
#include "src/huegarden/catalog/TipsPanelTemplate.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinkText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/HueGardenTheme.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/data/TranslatableText.h"

namespace huegarden {
namespace {

using engine::GameObject;
using engine::ui::TextAnchor;
using T = CatalogTemplates;

constexpr float kWidth = TipsPanelTemplate::kDialogWidth;
constexpr float kButtonHeight = 112;
constexpr float kMargin = 48;

// A text of the string table, translated on its first frame.
engine::ui::Text* Translated(engine::ui::Text* label) {
    label->gameObject().AddComponent<TranslatableText>();
    return label;
}

// A dialog card centred on the layer, inactive until opened.
GameObject* Card(const char* name, GameObject* layer, float height) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    // Anchor and pivot are both the middle, so a card of any height stays centred: one 560 high
    // reaches 280 above and below the centre.
    GameObject* card = T::Node(name, layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, height});
    T::Rounded(card, theme.surface, static_cast<int>(theme.dialogRadius), true);
    card->SetActive(false);
    return card;
}

// The box starts 48 below the card's top and is 96 high, so it ends at 144. What follows a title
// has to start below that; the cards here use 160 to 184.
void Title(GameObject* card, const char* key) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* head = T::Node("text_title", card, {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {kWidth - 2 * kMargin, 96});
    Translated(T::Label(head, "Text", key, theme.titleSize, theme.text));
}

// A text between the title and the buttons.
engine::ui::Text* Body(GameObject* card, const char* name, const std::string& text, float top, float height,
                       bool translate = true) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    // `top` is counted downwards from the card's upper edge, while y grows upwards, hence the
    // minus sign.
    GameObject* box = T::Node(name, card, {0.5f, 1}, {0.5f, 1}, {0, -top}, {kWidth - 2 * kMargin, height});
    auto* label = T::Label(box, "Text", text, theme.bodySize, theme.text);
    label->SetLineSpacing(1.15f);
    return translate ? Translated(label) : label;
}

// Decides both the fill and the caption colour in Button. A value added here would get the
// secondary fill with the onPrimary caption until both choices there are extended.
enum class Look { Primary, Secondary, Danger };

// Hangs on the card's bottom edge, 48 above it; x is the distance of the button's centre from the
// card's centre. The object comes back without a click listener, so the caller either passes it to
// Dismiss or leaves it for the dialog.
GameObject* Button(GameObject* card, const char* name, const char* caption, Look look, float x, float width) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* object = T::Node(name, card, {0.5f, 0}, {0.5f, 0}, {x, kMargin}, {width, kButtonHeight});
    const engine::Color back = look == Look::Primary ? theme.primary : look == Look::Danger ? theme.danger : theme.secondary;
    // Half the height, 56, as corner radius makes the ends fully round.
    auto* image = T::Rounded(object, back, static_cast<int>(kButtonHeight / 2), true);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    Translated(T::Label(object, "Text", caption, theme.buttonSize, look == Look::Secondary ? theme.text : theme.onPrimary));
    return object;
}

// Two buttons side by side: the second (the dialog's action) on the right.
constexpr float kPairWidth = (kWidth - 3 * kMargin) / 2;
// With a width of 880 and margins of 48 each button is (880 - 144) / 2 = 368 wide and its centre
// lies (368 + 48) / 2 = 208 off the middle. The right one spans 24 to 392, which leaves 48 to the
// card's edge at 440 and 48 between the two.
constexpr float kPairX = (kPairWidth + kMargin) / 2;
constexpr float kSingleWidth = 560;

// A button of the scene that closes its own dialog.
void Dismiss(GameObject* button, TipsPanel* panel, GameObject* card) {
    // The listener keeps Refs instead of raw pointers, so a click after the panel is gone does
    // nothing.
    engine::Ref<TipsPanel> self(panel);
    engine::Ref<GameObject> node(card);
    button->GetComponent<engine::ui::Button>()->OnClick().AddListener([self, node] {
        if (TipsPanel* p = self.Get()) p->CloseDialog(node.Get());
    });
}

// The diamond mark of the currency: a blue disc with a white diamond.
void Coin(GameObject* parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, float edge) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* coin = T::Node("coin", parent, anchor, pivot, position, {edge, edge});
    T::Disc(coin, theme.currency);
    // The glyph scales with the disc and is cut to a whole size: an edge of 144 gives 79.
    T::Label(coin, "mark", "\u25C6", static_cast<int>(edge * 0.55f), theme.onPrimary);
}

// The price: a pill with the coin and the amount in the title size.
void Price(GameObject* card, float top) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* price = T::Node("node_price", card, {0.5f, 1}, {0.5f, 1}, {0, -top}, {360, 128});
    T::Rounded(price, theme.secondary, 64);
    // The amount is the first text under the node: the dialog writes it.
    auto* amount = T::Label(price, "Text", "0", theme.titleSize, theme.text, TextAnchor::MiddleCenter);
    // Stretched over the pill, 128 narrower and moved 48 right: of the 360 it covers 112 to 344.
    // The coin below covers 24 to 104, so the two never overlap.
    T::Place(&amount->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {48, 0}, {-128, 0});
    // Added after the amount on purpose: the coin's mark is a text too, and placed earlier it
    // would be the first one found under the node.
    Coin(price, {0, 0.5f}, {0, 0.5f}, {24, 0}, 80);
}


}  // namespace

// Cards become children of the layer in the order they are built here, and that is also their
// drawing order. Moving a block changes which dialog covers which when two are open.
GameObject* TipsPanelTemplate::Build(GameObject* canvas) {
    const HueGardenTheme& theme = HueGardenTheme::Get();
    GameObject* layer = T::Stretched("tipsPanel", canvas);
    // Switched off before the panel is added, so the layer first becomes active when a dialog is
    // opened.
    layer->SetActive(false);
    auto* shade = layer->AddComponent<engine::ui::Image>();
    shade->SetColor(theme.shade);
    shade->SetRaycastTarget(true);
    auto* panel = layer->AddComponent<TipsPanel>();

    // Buy a theme, buy a picture: the question, the price, cancel or buy.
    auto buyDialog = [&](const char* name, const char* question) {
        // Measured from the top, the title ends at 144, the price fills 184 to 312 and the buttons
        // 400 to 512.
        GameObject* card = Card(name, layer, 560);
        Title(card, question);
        Price(card, 184);
        Dismiss(Button(card, "btn_close", "取消", Look::Secondary, -kPairX, kPairWidth), panel, card);
        // No listener here: what is bought is known only when the dialog opens.
        Button(card, "btn_buy", "购买", Look::Primary, kPairX, kPairWidth);
        return card;
    };
    // Both buy cards come before the video offers, so the add-diamonds dialog appears over the
    // purchase that asked for it.
    panel->node_whetherToBuyThemes = buyDialog("node_whetherToBuyThemes", "是否购买该主题？");
    panel->node_whetherToBuyTextureItem = buyDialog("node_whetherToBuyTextureItem", "是否购买这幅图？");

    // The video offers: a large coin, the offer with today's count, cancel
    // or watch.
    auto videoOffer = [&](const char* name, const char* caption) {
        // From the top: coin 48 to 192, offer 216 to 512, buttons 560 to 672. The offer starts
        // empty and untranslated because the dialog writes it with the current count.
        GameObject* card = Card(name, layer, 720);
        Coin(card, {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, 144);
        // White, so the offer's colour tags show; its own colour comes in a tag.
        engine::ui::Text* offer = Body(card, "text_description", "", 216, 296, false);
        offer->SetSupportRichText(true);
        offer->SetColor(theme.onPrimary);
        Dismiss(Button(card, "btn_close", "取消", Look::Secondary, -kPairX, kPairWidth), panel, card);
        Button(card, "btn_watch", caption, Look::Primary, kPairX, kPairWidth);
        return card;
    };
    panel->node_addDiamonds = videoOffer("node_addDiamonds", "\u25B6 Watch");
    panel->node_addProps = videoOffer("node_addProps", "\u25B6 Watch");

    {
        GameObject* card = Card("node_coloringCompleted", layer, 680);
        Title(card, "恭喜完成！");
        Coin(card, {0.5f, 1}, {0.5f, 1}, {0, -168}, 112);
        // The 50 stands for the same amount as TipsPanel::kCompletionReward and the 100 for its
        // double. They are plain text here and on the button, so a new reward has to be entered in
        // these places as well.
        Body(card, "text_reward", "Claim 50 diamonds now,\nor 100 after a short video", 296, 184, false);
        // Neither button of this card gets a dismissing listener; both are left to the dialog,
        // since each stands for a way of taking the reward.
        Button(card, "btn_receive", "领取", Look::Secondary, -kPairX, kPairWidth);
        Button(card, "btn_doubleReceipt", "\u25B6 100", Look::Primary, kPairX, kPairWidth);
        panel->node_coloringCompleted = card;
    }

    // `action` is the node name of the right-hand button, which the dialog needs to find it; only
    // the cancel button works without further binding.
    auto confirm = [&](const char* name, const char* question, const char* action, const char* caption, Look look) {
        GameObject* card = Card(name, layer, 440);
        Title(card, question);
        Body(card, "text_description", "Your coloring of this picture is lost.", 160, 96, false)
            ->SetColor(theme.textSecondary);
        Dismiss(Button(card, "btn_cancel", "取消", Look::Secondary, -kPairX, kPairWidth), panel, card);
        Button(card, action, caption, look, kPairX, kPairWidth);
        return card;
    };
    panel->node_deleteSelectedHistorical =
        confirm("node_deleteSelectedHistorical", "是否删除这幅作品？", "btn_delete", "删除", Look::Danger);
    panel->node_replaySelectedHistorical =
        confirm("node_replaySelectedHistorical", "是否重新开始这幅作品？", "btn_replay", "重玩", Look::Primary);

    // Without a title the text starts at 64 and ends at 232, just above the button at 240. Card
    // and button are both returned so that the caller can choose whether the button dismisses.
    auto notice = [&](const char* name, const char* textName, const char* text, const char* button, const char* caption) {
        GameObject* card = Card(name, layer, 400);
        Body(card, textName, text, kMargin + 16, 168);
        return std::make_pair(card, Button(card, button, caption, Look::Primary, 0, kSingleWidth));
    };
    // Only the card is used: whether this close button ends the notice or the whole layer depends
    // on the argument the dialog is shown with, so no listener is set here.
    panel->node_rewardVideoFailsToLoad_normal =
        notice("node_rewardVideoFailsToLoad_normal", "text_description", "视频暂时无法加载，请稍后再试", "btn_close", "确定").first;
    panel->node_nextPuzzleOpensTomorrow =
        notice("node_nextPuzzleOpensTomorrow", "text_description", "下一块拼图明天开放", "btn_goBack", "返回").first;
    {
        // The success text is the visible one after building. For the failure text the box around
        // the label is switched off, not the label itself, so the dialog has to switch the boxes.
        auto [card, ok] = notice("node_savePicture", "text_success", "保存成功", "btn_ok", "确定");
        // In the same place; the dialog shows one of the two.
        Body(card, "text_fail", "保存失败", kMargin + 16, 168)->gameObject().transform().Parent()->gameObject().SetActive(false);
        Dismiss(ok, panel, card);
        panel->node_savePicture = card;
    }

    {
        GameObject* card = Card("node_privacyPolicy", layer, 760);
        Title(card, "隐私政策");
        GameObject* box = T::Node("text_description", card, {0.5f, 1}, {0.5f, 1}, {0, -168}, {kWidth - 2 * kMargin, 360});
        auto* text = box->AddComponent<engine::ui::LinkText>();
        text->SetFontSize(theme.bodySize);
        // The text may shrink from the body size down to the caption size to fit the box, which is
        // 360 high.
        text->SetResizeTextForBestFit(true);
        text->SetResizeTextMinSize(theme.captionSize);
        text->SetResizeTextMaxSize(theme.bodySize);
        // White, so the links' colour tags show; the rest in the text colour.
        text->SetColor(theme.onPrimary);
        text->SetAlignment(TextAnchor::UpperLeft);
        text->SetLineSpacing(1.15f);
        text->SetRaycastTarget(true);
        // Opens the colour tag of a link; every use needs its own closing tag inside the link, so
        // that the outer text colour applies again after it.
        const std::string link = "<color=#" + TipsPanel::HexColor(theme.primary) + ">";
        // One outer colour tag runs from here to the very end, with the links nested in it. The
        // ids "privacy" and "terms" tell the links apart, and both privacy links share one id.
        text->SetText("<color=#" + TipsPanel::HexColor(theme.text) + ">We keep your pictures and progress on this device. Before you go on, please read our <link=privacy>" +
                      link + "Privacy Policy</color></link> and our <link=terms>" + link +
                      "Terms of Use</color></link>.\n本应用的隐私政策请点击<link=privacy>" + link + "隐私政策</color></link>查看。</color>");
        Dismiss(Button(card, "btn_agree", "同意", Look::Primary, 0, kSingleWidth), panel, card);
        panel->node_privacyPolicy = card;
    }
    return layer;
}

}  // namespace huegarden
