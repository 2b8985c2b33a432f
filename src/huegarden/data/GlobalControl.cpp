/*
 * Builds the scene's managers, gives other code one place to reach them, and pays rewarded videos.
 * Awake publishes the instance, creates the managers in a fixed order and registers the reward
 * methods by name; Start then runs ClearCache. A reward goes from ShowRewardVideo, which notes the
 * purpose in m_pendingRewards, to the plug-in and back to the method of that purpose, which pays
 * only if TakePendingReward finds the note. RewardVideoFailsToLoad removes the note instead.
 * OnDestroy withdraws the instance and the failure handler.
 */
#include "src/huegarden/data/GlobalControl.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Paths.h"
#include "src/core/root/AdsManager.h"
#include "src/core/settings/AppConfig.h"
#include "src/core/settings/StoredSettingsWrapper.h"
#include "src/huegarden/data/DownloadCache.h"
#include "src/huegarden/data/HueGardenDates.h"

namespace huegarden {
namespace {

engine::Ref<GlobalControl> g_instance;

constexpr const char* kVideoSuccess = "video_success ";  // the trailing blank is part of the value

}  // namespace

GlobalControl* GlobalControl::Instance() { return g_instance.Get(); }

void GlobalControl::Awake() {
    // A newer root object replaces an older one.
    if (GlobalControl* older = g_instance.Get(); older && older != this) engine::Destroy(&older->gameObject());
    // Set before the managers are made, so their constructors and OnCreated can already use
    // Instance(); managers further down the list are still null at that point.
    g_instance = this;

    // The field is filled before OnCreated runs, so a manager can be reached through the root from
    // its own OnCreated.
    auto make = [](auto& field, auto&& manager) {
        field = std::move(manager);
        field->OnCreated();
    };
    // An empty maker, or one that returns null, leaves the field null.
    auto makeCatalog = [this](std::unique_ptr<BaseManager>& field, const CatalogManagers::Maker& maker) {
        if (!maker) return;
        field = maker(*this);
        if (field) field->OnCreated();
    };
    makeCatalog(m_poolManager, catalogManagers.poolManager);
    makeCatalog(m_jsonParserManager, catalogManagers.jsonParserManager);
    make(m_gameFieldManager, std::make_unique<GameFieldManager>(*this));
    make(m_historicalManager, std::make_unique<HistoricalManager>(*this));
    make(m_resourceLoaderManager, std::make_unique<ResourceLoaderManager>(*this));
    make(m_uMManger, std::make_unique<UMManger>(*this));
    make(m_audioManager, std::make_unique<AudioManager>(*this));
    make(m_prefsManager, std::make_unique<StoredSettingsManager>(*this));
    make(m_localizationManager, std::make_unique<LocalizationManager>(*this));
    make(m_messageManager, std::make_unique<MessageManager>(*this));
    // Last, so its OnCreated finds the managers above in place.
    makeCatalog(m_uIManager, catalogManagers.uIManager);

    RegisterMethod("AddDiamonds", [this] { AddDiamonds(); });
    RegisterMethod("AddPromptProps", [this] { AddPromptProps(); });
    RegisterMethod("AddDiamondsWithGameCompleted", [this] { AddDiamondsWithGameCompleted(); });
    RegisterMethod("AddDiamondsWithActivityPuzzleCompleted", [this] { AddDiamondsWithActivityPuzzleCompleted(); });
    RegisterMethod("DoubleSignIn", [this] { DoubleSignIn(); });
    RegisterMethod("RewardVideoFailsToLoad", [this](std::string_view name) { RewardVideoFailsToLoad(name); });
    // Looks the root up at call time instead of capturing this, so a failure reported after the
    // root is gone does nothing.
    tesselka::AdsManager::SetHueGardenFailureHandler([](const std::string& name) {
        if (GlobalControl* root = Instance()) root->RewardVideoFailsToLoad(name);
    });
}

void GlobalControl::Start() { StartRoutine(ClearCache()); }

void GlobalControl::OnDestroy() {
    // A replaced root can be destroyed when g_instance already names its successor; the test keeps
    // it from clearing the successor's instance and handler.
    if (g_instance.Get() == this) {
        g_instance.Reset();
        tesselka::AdsManager::SetHueGardenFailureHandler(nullptr);
    }
}

std::string GlobalControl::DefaultServer() { return tesselka::AppConfig::HueGardenContentHost(); }
std::string GlobalControl::OverseasServer() { return tesselka::AppConfig::HueGardenOverseasContentHost(); }
bool GlobalControl::IsOverseasBuild() {
    // Matches the text anywhere in the identifier, unlike the exact comparisons with
    // kOverseasPackage in InitPanelBanner and ClearCache.
    return engine::storage::Paths::ApplicationIdentifier().find("haiwai") != std::string::npos;
}

void GlobalControl::InitPanelBanner() {
    if (engine::storage::Paths::ApplicationIdentifier() == kOverseasPackage) {
        // The draw lies in [0, 1), so in this package about half the calls start no banner: 0.3
        // goes on, 0.5 returns. Other packages skip the draw.
        static std::mt19937 random{std::random_device{}()};
        std::uniform_real_distribution<float> draw(0.0f, 1.0f);
        if (draw(random) >= 0.5f) return;
    }
    tesselka::AdsManager::InitBanner();
}

engine::Routine GlobalControl::ClearCache() {
    // The only request whose server choice is an exact comparison.
    const bool overseas = engine::storage::Paths::ApplicationIdentifier() == kOverseasPackage;
    engine::net::HttpOptions options;
    // The answer is one short date, so a larger body is not wanted.
    options.maxBodyBytes = 1024;
    auto request = engine::net::Http::Get((overseas ? OverseasServer() : DefaultServer()) + "ClearCacheDate.txt", options);
    co_await request;
    if (!request->Succeeded()) {
        engine::Log::Error(request->Error());
        co_return;
    }
    const auto serverDate = dates::Parse(request->Text());
    if (!serverDate) {
        engine::Log::Error("ClearCache fail.");
        co_return;
    }
    const engine::DateTime stored = m_prefsManager->GetLastClearCacheDate();
    // Clears only when the server's date is later than the stored one: stored 10 May against 12
    // May gives -172800 and goes on, equal dates give 0 and stop.
    if (stored.SecondsSince(*serverDate) >= 0) co_return;
    engine::Log::Info("清除缓存" + dates::ToStoredText(*serverDate));
    std::error_code ec;
    // This overload reports through ec instead of throwing, and a folder that does not exist is no
    // error.
    std::filesystem::remove_all(cache::Folder(), ec);
    if (ec) {
        engine::Log::Error("ClearCache fail.");
        co_return;
    }
    // Stored only after the deletion worked, so a failed one is tried again at the next start.
    m_prefsManager->SetLastClearCacheDate(*serverDate);
}

std::optional<TextureInfo> GlobalControl::ParseTextureInfo(std::string_view json) {
    return TextureInfo::FromDescription(json);
}

std::optional<HistoricalObject> GlobalControl::ParseHistoricalObject(std::string_view json) {
    return HistoricalManager::ParseRecord(json, "text");
}

const char* GlobalControl::DiamondBand(std::int32_t balance) {
    // Upper limits are inclusive: 300 is "Diam_first", 301 "Diam_sec", 1001 "Diam_fou"; a negative
    // balance falls in the first band.
    if (balance <= 300) return "Diam_first";
    if (balance <= 700) return "Diam_sec";
    if (balance <= 1000) return "Diam_thr";
    return "Diam_fou";
}

std::int32_t GlobalControl::UpdateNumberOfDiamonds(std::int32_t delta) {
    const std::int32_t balance = m_prefsManager->UpdateNumberOfDiamonds(delta);
    // The band is taken from the balance after the change.
    UMEvent(UMManger::Diamonds, DiamondBand(balance));
    return balance;
}

std::string GlobalControl::GetLocalizationContent(std::string_view key) {
    // CsvTable trims its keys when reading them, so a key with blanks around it has to be trimmed
    // to match.
    return m_localizationManager->GetLocalizationContent(TrimWhiteSpace(key));
}

void GlobalControl::ShowInt(bool isTopOnShowNormalInt) {
    tesselka::AdsManager::ShowIntl(engine::Runtime::Current().Scenes().ActiveSceneName(), isTopOnShowNormalInt);
}
void GlobalControl::AddBannerAds() { tesselka::AdsManager::InitBanner(); }
void GlobalControl::RemoveBannerAds() { tesselka::AdsManager::DestroyAd(); }
void GlobalControl::InitRewardVideo() { tesselka::AdsManager::LoadingVideo(); }
void GlobalControl::InitIntAds() { tesselka::AdsManager::InitIntl(); }
bool GlobalControl::IsRewardVideoLoaded() { return tesselka::AdsManager::IsRewardVideoLoaded(); }

void GlobalControl::ShowRewardVideo(ShowRewardVideoEventsName purpose) {
    // Recorded first: a plug-in that cannot show the video answers inside
    // the call, and that answer clears the request again.
    m_pendingRewards.insert(purpose);
    tesselka::AdsManager::WatchVideo(purpose);
}

bool GlobalControl::TakePendingReward(ShowRewardVideoEventsName purpose) {
    // Checking and removing are one step, so a request pays at most once; a repeated callback
    // finds nothing and is logged.
    if (m_pendingRewards.erase(purpose) == 1) return true;
    engine::Log::Warning("GlobalControl: " + tesselka::ToString(purpose) +
                         " was called without a rewarded video asked for; nothing paid");
    return false;
}

// Called after the balance or count was changed, so that receivers of UpdateTapBarTopUI read the
// new values.
void GlobalControl::PaidMessages(bool jumpToCompleted) {
    SendEvent(MethodName::UpdateTapBarTopUI);
    SendEvent(MethodName::TipsPanelClose);
    if (jumpToCompleted) SendEvent(MethodName::GamePanelJumpsToCompletedPanel);
    UMEvent(UMManger::video, kVideoSuccess);
}

void GlobalControl::AddDiamonds() {
    if (!TakePendingReward(ShowRewardVideoEventsName::AddDiamonds)) return;
    UpdateNumberOfDiamonds(20);
    SetAddDiamondsCount(dates::SaturatingAdd(GetAddDiamondsCount(), 1));
    PaidMessages(false);
}

void GlobalControl::AddPromptProps() {
    if (!TakePendingReward(ShowRewardVideoEventsName::AddPromptProps)) return;
    UpdateNumberOfProps(1);
    SetAddPropsCount(dates::SaturatingAdd(GetAddPropsCount(), 1));
    PaidMessages(false);
}

void GlobalControl::AddDiamondsWithGameCompleted() {
    if (!TakePendingReward(ShowRewardVideoEventsName::AddDiamondsWithGameCompleted)) return;
    UpdateNumberOfDiamonds(100);
    // Asks for the jump to the completed panel, which the activity puzzle below, paying the same
    // 100, does not.
    PaidMessages(true);
}

void GlobalControl::AddDiamondsWithActivityPuzzleCompleted() {
    if (!TakePendingReward(ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted)) return;
    UpdateNumberOfDiamonds(100);
    PaidMessages(false);
}

void GlobalControl::DoubleSignIn() {
    if (!TakePendingReward(ShowRewardVideoEventsName::DoubleSignIn)) return;
    // No balance is changed here: the event passes the granted reward on to its receivers.
    SendEvent(MethodName::DoubleSignIn);
    UMEvent(UMManger::video, kVideoSuccess);
}

void GlobalControl::RewardVideoFailsToLoad(std::string_view purposeName) {
    auto purpose = tesselka::ParseShowRewardVideoEventsName(purposeName);
    if (!purpose) {
        // Cut to 64 characters so a long argument cannot flood the log.
        engine::Log::Warning("GlobalControl: unknown rewarded-video purpose '" + std::string(purposeName.substr(0, 64)) + "'");
        return;
    }
    // The request is answered: a late reward for it pays nothing.
    m_pendingRewards.erase(*purpose);
    auto notice = [this](bool secondForm) {
        // The callback may be unset; then the log is told once per root object instead.
        if (ShowRewardVideoFailsToLoad_Normal) {
            ShowRewardVideoFailsToLoad_Normal(secondForm);
        } else if (!m_reportedNoTipsPanel) {
            m_reportedNoTipsPanel = true;
            engine::Log::Warning("GlobalControl: no tips panel to tell the player that the video failed");
        }
    };
    switch (*purpose) {
        case ShowRewardVideoEventsName::AddDiamonds:
        case ShowRewardVideoEventsName::AddPromptProps:
        case ShowRewardVideoEventsName::AddDiamondsWithGameCompleted:
        case ShowRewardVideoEventsName::AddDiamondsWithActivityPuzzleCompleted: notice(false); break;
        case ShowRewardVideoEventsName::DoubleSignIn: notice(true); break;
        // These purposes give no notice here, but the failure is still sent to UMEvent below.
        case ShowRewardVideoEventsName::UnLockTextureItem:
        case ShowRewardVideoEventsName::CompletedPanelNextPuzzle:
        case ShowRewardVideoEventsName::WatchVideoImage:
        case ShowRewardVideoEventsName::WatchVideoTool: break;
    }
    UMEvent(UMManger::video, "video_fail");
}

std::vector<std::string> GlobalControl::GetStringList(std::string_view key) {
    return tesselka::StoredSettingsWrapper::GetStringList(key);
}

void GlobalControl::SetStringList(std::string_view key, const std::vector<std::string>* list) {
    // Null leaves the stored list as it is, while an empty list is passed on to be stored.
    if (!list) return;
    tesselka::StoredSettingsWrapper::SetStringList(key, *list);
}

std::vector<std::string> GlobalControl::UnlockedImages() { return GetStringList(s_unlockedImages); }
void GlobalControl::SetUnlockedImages(const std::vector<std::string>& list) { SetStringList(s_unlockedImages, &list); }
std::string GlobalControl::GetString(std::string_view key) { return tesselka::StoredSettingsWrapper::GetString(key); }
void GlobalControl::SetString(std::string_view key, std::string_view value) {
    tesselka::StoredSettingsWrapper::SetString(key, value);
}

}  // namespace huegarden
