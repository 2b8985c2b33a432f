#include "src/huegarden/data/GlobalControl.h"

#include "engine/host/Analytics.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "src/core/root/AdsManager.h"
#include "src/core/root/ShowRewardVideoEventsName.h"

namespace huegarden {
namespace {
engine::Ref<GlobalControl> g_instance;
}

GlobalControl* GlobalControl::Instance() { return g_instance.Get(); }

void GlobalControl::Awake() {
    // A newer root object replaces an older one.
    if (GlobalControl* older = g_instance.Get(); older && older != this) engine::Destroy(&older->gameObject());
    g_instance = this;
    RegisterMethod("RewardVideoFailsToLoad", [this](std::string_view name) { RewardVideoFailsToLoad(name); });
    tesselka::AdsManager::SetHueGardenFailureHandler([](const std::string& name) {
        if (GlobalControl* root = Instance()) root->RewardVideoFailsToLoad(name);
    });
}

void GlobalControl::OnDestroy() {
    if (g_instance.Get() == this) {
        g_instance.Reset();
        tesselka::AdsManager::SetHueGardenFailureHandler(nullptr);
    }
}

void GlobalControl::RewardVideoFailsToLoad(std::string_view purposeName) {
    using tesselka::ShowRewardVideoEventsName;
    auto purpose = tesselka::ParseShowRewardVideoEventsName(purposeName);
    if (!purpose) {
        engine::Log::Warning("GlobalControl: unknown rewarded-video purpose '" + std::string(purposeName) + "'");
        return;
    }
    switch (*purpose) {
        case ShowRewardVideoEventsName::AddDiamonds:
        case ShowRewardVideoEventsName::AddPromptProps:
        case ShowRewardVideoEventsName::AddDiamondsWithGameCompleted:
        case ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted:
            if (ShowRewardVideoFailsToLoad_Normal) ShowRewardVideoFailsToLoad_Normal(false);
            break;
        case ShowRewardVideoEventsName::DoubleSignIn:
            if (ShowRewardVideoFailsToLoad_Normal) ShowRewardVideoFailsToLoad_Normal(true);
            break;
        case ShowRewardVideoEventsName::UnLockTextureItem:
        case ShowRewardVideoEventsName::CompletedPanelNextPuzzle:
            if (ShowUnlockFailure) ShowUnlockFailure();
            engine::host::Analytics::Event("lock", "lock_fail");
            break;
        case ShowRewardVideoEventsName::WatchVideoImage:
        case ShowRewardVideoEventsName::WatchVideoTool: break;
    }
    engine::host::Analytics::Event("video", "video_fail");
}

}  // namespace huegarden
