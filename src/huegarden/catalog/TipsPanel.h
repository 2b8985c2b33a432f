#pragma once
// The dialog layer of the HueGarden scene ("tipsPanel" under
// "GamePanelCanvas"), above the panel stack: eleven dialog nodes, each
// opened by one operation that activates the layer and the node, fills in
// the texts and binds the buttons. Closing deactivates the layer, and with
// it every open dialog. Several dialogs may be open at once (a buy dialog
// with the add-diamonds dialog over it); they draw in their scene order.
//
// Becoming active the layer moves above its siblings; on its first active
// frame it starts listening to MethodName::TipsPanelClose, which every
// paid rewarded video sends.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "src/core/root/ShowRewardVideoEventsName.h"
#include "src/huegarden/data/MessageManager.h"

namespace engine::ui {
class Button;
}

namespace huegarden {

class GlobalControl;
class TextureItem;
class ThemeItem;

class TipsPanel : public engine::Component {
public:
    static constexpr int kDiamondVideosPerDay = 5;
    static constexpr int kHintVideosPerDay = 10;
    static constexpr int kCompletionReward = 50;
    static constexpr const char* kAddDiamondsKey =
        "是否观看广告获得钻石\\n额外获取<color=#64A8FA>20</color>钻石\\n(上限次数<color=red>{0}/5</color>)";
    static constexpr const char* kAddPropsKey = "增加1次提示机会\\n(上限次数<color=red>{0}/10</color>)";

    // The layer of the root object's scene, or none.
    static TipsPanel* Of(GlobalControl& control);

    // The dialog nodes, set in the scene, in their drawing order.
    engine::Ref<engine::GameObject> node_whetherToBuyThemes;
    engine::Ref<engine::GameObject> node_whetherToBuyTextureItem;
    engine::Ref<engine::GameObject> node_addDiamonds;
    engine::Ref<engine::GameObject> node_addProps;
    engine::Ref<engine::GameObject> node_coloringCompleted;
    engine::Ref<engine::GameObject> node_deleteSelectedHistorical;
    engine::Ref<engine::GameObject> node_replaySelectedHistorical;
    engine::Ref<engine::GameObject> node_rewardVideoFailsToLoad_normal;
    engine::Ref<engine::GameObject> node_nextPuzzleOpensTomorrow;
    engine::Ref<engine::GameObject> node_savePicture;
    engine::Ref<engine::GameObject> node_privacyPolicy;

    void ShowWhetherToBuyThemes(std::shared_ptr<ThemeItem> themeItem);
    void ShowWhetherToBuyTextureItem(std::shared_ptr<TextureItem> textureItem, bool isPlay);
    void ShowAddDiamonds();
    void ShowAddProps();
    void ShowColoringCompleted(tesselka::ShowRewardVideoEventsName purpose);
    void ShowDeleteSelectedHistorical();
    void ShowReplaySelectedHistorical();
    // isCloseThisPanel: the close button closes the whole layer, else only
    // this notice, so the dialog that asked for the video stays open.
    void ShowRewardVideoFailsToLoad_Normal(bool isCloseThisPanel);
    void ShowNextPuzzleOpensTomorrow();
    void ShowSavePicture(bool isError);
    void ShowPrivacyPolicy();
    // Every dialog at once; objs are not read.
    void Close(const MessageArgs& objs = {});
    // A close or cancel button of one dialog: that dialog goes, and the
    // layer with it when no other dialog is left open over the shade.
    void CloseDialog(engine::GameObject* node);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether a dialog node is open (tests and scripts).
    static bool IsOpen(const engine::Ref<engine::GameObject>& node);
    // The pattern with every "{0}" replaced by the count.
    static std::string FormatCount(std::string_view pattern, int count);
    // "RRGGBB" of a colour, for a rich-text colour tag.
    static std::string HexColor(engine::Color color);

private:
    // Activates the layer, then the node.
    void Open(const engine::Ref<engine::GameObject>& node);
    // The button at `path` under the node with its listeners replaced by
    // `click` (none: listeners only removed); none, logged, when absent.
    engine::ui::Button* Bind(engine::GameObject* node, const char* path, std::function<void()> click);
    void ShowVideoOffer(const engine::Ref<engine::GameObject>& node, const char* key, int watched, int limit,
                        tesselka::ShowRewardVideoEventsName purpose);
    GlobalControl* Root() const;

    bool isListening = false;
};

}  // namespace huegarden
