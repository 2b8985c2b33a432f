#pragma once
// The root object of the HueGarden scene: it exists once while that scene
// is loaded, builds the scene's managers in a fixed order and is the facade
// through which every HueGarden class reaches them. Its own behaviour: the
// check of the remote cache-clearing date on its first frame, the reward
// operations the ads plug-in calls by name, and the mapping of a failed
// rewarded video to what the player is told.
//
// A reward pays only for a video this object asked for (ShowRewardVideo)
// and that was not answered yet, once per request; any other call of a
// reward operation (a stray or repeated host callback) is logged and pays
// nothing.
//
// The template pools, the catalog reader and the panel stack belong to the
// catalog layer above this one; the scene that creates the root object says
// how they are made (CatalogManagers, set before Awake) and they take their
// places in the manager order.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "src/core/root/ShowRewardVideoEventsName.h"
#include "src/huegarden/data/GameFieldManager.h"
#include "src/huegarden/data/HistoricalManager.h"
#include "src/huegarden/data/HueGardenAudioManager.h"
#include "src/huegarden/data/LocalizationManager.h"
#include "src/huegarden/data/MessageManager.h"
#include "src/huegarden/data/ResourceLoaderManager.h"
#include "src/huegarden/data/StoredSettingsManager.h"
#include "src/huegarden/data/TextureInfo.h"
#include "src/huegarden/data/UMManger.h"

namespace huegarden {

using tesselka::ShowRewardVideoEventsName;

class GlobalControl : public engine::Component {
public:
    // How the catalog layer's managers are made; an empty maker leaves its
    // manager out (the services alone, as in their own tests).
    struct CatalogManagers {
        using Maker = std::function<std::unique_ptr<BaseManager>(GlobalControl&)>;
        Maker poolManager;        // made first
        Maker jsonParserManager;  // made second
        Maker uIManager;          // made last: its creation hook pushes the first panel
    };
    CatalogManagers catalogManagers;

    static constexpr const char* s_unlockedImages = "unlocked_images";
    static constexpr const char* s_listSeparator = "\n";
    static constexpr const char* kOverseasPackage = "com.quorvex.huegarden.haiwai";

    static GlobalControl* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The managers, for the forwarding operations below and for tests.
    GameFieldManager& gameFieldManager() { return *m_gameFieldManager; }
    HistoricalManager& historicalManager() { return *m_historicalManager; }
    ResourceLoaderManager& resourceLoaderManager() { return *m_resourceLoaderManager; }
    UMManger& uMManger() { return *m_uMManger; }
    AudioManager& audioManager() { return *m_audioManager; }
    StoredSettingsManager& prefsManager() { return *m_prefsManager; }
    LocalizationManager& localizationManager() { return *m_localizationManager; }
    MessageManager& messageManager() { return *m_messageManager; }
    // The catalog layer's managers (none when not made); that layer casts them.
    BaseManager* poolManager() { return m_poolManager.get(); }
    BaseManager* jsonParserManager() { return m_jsonParserManager.get(); }
    BaseManager* uIManager() { return m_uIManager.get(); }

    // Content servers: the default one, and the overseas one for the kinds
    // an overseas build ("haiwai" in its identifier) takes from it.
    static std::string DefaultServer();
    static std::string OverseasServer();
    static bool IsOverseasBuild();
    // The banner request of a panel being shown: always, except on the overseas
    // edition, which asks for it about every second time.
    static void InitPanelBanner();

    // Picture descriptions and progress records.
    std::optional<TextureInfo> ParseTextureInfo(std::string_view json);
    std::optional<HistoricalObject> ParseHistoricalObject(std::string_view json);

    // Registry.
    GameFieldManager::AlbumDict& GetAlbumDict() { return m_gameFieldManager->GetAlbumDict(); }
    GameFieldManager::TextureItemDict& GetAllTextureItem() { return m_gameFieldManager->GetAllTextureItem(); }
    GameFieldManager::BannerItemDict& GetBannerItemDict() { return m_gameFieldManager->GetBannerItemDict(); }
    const std::shared_ptr<BaseItem>& GetCurrentGameTextureItem() { return m_gameFieldManager->GetCurrentGameTextureItem(); }
    void SetCurrentGameTextureItem(std::shared_ptr<BaseItem> item) { m_gameFieldManager->SetCurrentGameTextureItem(std::move(item)); }
    void GameFieldManagerClear() { m_gameFieldManager->GameFieldManagerClear(); }
    engine::GameObject* GetLoadingPanel() { return m_gameFieldManager->GetLoadingPanel(); }
    engine::GameObject* GetTipsPanel() { return m_gameFieldManager->GetTipsPanel(); }
    engine::GameObject* GetWebPanel() { return m_gameFieldManager->GetWebPanel(); }

    // Progress.
    bool SaveHistoricalObject(std::string_view name, std::string_view json) { return m_historicalManager->SaveHistoricalObject(name, json); }
    bool SaveHistoricalColoring(std::string_view name, const engine::Texture2D& texture) { return m_historicalManager->SaveHistoricalColoring(name, texture); }
    std::optional<HistoricalObject> LoadHistoricalObjectSync(std::string_view name) { return m_historicalManager->LoadHistoricalObjectSync(name); }
    void LoadAlbumAllTextureItemHistoricalObject(std::vector<std::string> names, HistoricalManager::TableCallback cb) { m_historicalManager->LoadAlbumAllTextureItemHistoricalObject(std::move(names), std::move(cb)); }
    void LoadHistoricalColoring(std::string name, HistoricalManager::TextureCallback cb) { m_historicalManager->LoadHistoricalColoring(std::move(name), std::move(cb)); }
    engine::Routine LoadHistoricalColoringIEnumerator(std::string name, HistoricalManager::TextureCallback cb) { return m_historicalManager->LoadHistoricalColoringIEnumerator(std::move(name), std::move(cb)); }
    void LoadAllHistorical(HistoricalManager::ListCallback cb) { m_historicalManager->LoadAllHistorical(std::move(cb)); }
    void DeleteHistoricalObject(std::string_view name) { m_historicalManager->DeleteHistoricalObject(name); }
    bool IsThereHistory(std::string_view name) { return m_historicalManager->IsThereHistory(name); }

    // Downloads.
    using TextCallback = ResourceLoaderManager::TextCallback;
    void LoadServerAlbumData(std::string url, TextCallback cb) { m_resourceLoaderManager->LoadServerAlbumData(std::move(url), std::move(cb)); }
    engine::Routine LoadServerAlbumDataIEnumerator(std::string url, TextCallback cb) { return m_resourceLoaderManager->LoadServerAlbumDataIEnumerator(std::move(url), std::move(cb)); }
    void LoadServerTextureItem(std::string url, TextCallback cb) { m_resourceLoaderManager->LoadServerTextureItem(std::move(url), std::move(cb)); }
    engine::Routine LoadServerTextureItemIEnumerator(std::string url, TextCallback cb) { return m_resourceLoaderManager->LoadServerTextureItemIEnumerator(std::move(url), std::move(cb)); }
    void LoadTextureInfo(std::string local, std::string url, TextCallback cb) { m_resourceLoaderManager->LoadTextureInfo(std::move(local), std::move(url), std::move(cb)); }
    void LoadColorfulTextureInfo(std::string json, std::string image, ResourceLoaderManager::ColorfulCallback cb) { m_resourceLoaderManager->LoadColorfulTextureInfo(std::move(json), std::move(image), std::move(cb)); }
    void LoadPureVectorTextureInfo(std::string json, std::string shapes, std::string image, ResourceLoaderManager::PureVectorCallback cb) { m_resourceLoaderManager->LoadPureVectorTextureInfo(std::move(json), std::move(shapes), std::move(image), std::move(cb)); }
    void LoadTexture2D(std::string local, std::string url, ResourceLoaderManager::TextureCallback cb) { m_resourceLoaderManager->LoadTexture2D(std::move(local), std::move(url), std::move(cb)); }
    engine::Routine LoadTexture2DIEnumerator(std::string local, std::string url, ResourceLoaderManager::TextureCallback cb) { return m_resourceLoaderManager->LoadTexture2DIEnumerator(std::move(local), std::move(url), std::move(cb)); }
    engine::Routine LoadServerCsv(std::string url, TextCallback cb) { return m_resourceLoaderManager->LoadServerCsv(std::move(url), std::move(cb)); }

    // Analytics.
    void UMEvent(std::string_view id) { m_uMManger->UMEvent(id); }
    void UMEvent(std::string_view id, std::string_view value) { m_uMManger->UMEvent(id, value); }
    void UMEvent(std::string_view id, const std::map<std::string, std::string>& attributes) { m_uMManger->UMEvent(id, attributes); }

    // Music.
    void PlayBackgroundSound(std::string_view clip) { m_audioManager->PlayBackgroundSound(clip); }
    void SetAudioSwitch() { m_audioManager->SetAudioSwitch(); }
    bool GetIsAudioOn() { return m_audioManager->GetIsAudioOn(); }
    void SetAudioMute() { m_audioManager->SetAudioMute(); }
    void SetAudioUnmute() { m_audioManager->SetAudioUnmute(); }

    // Stored settings.
    engine::DateTime GetApplicationFirstLaunchDate() { return m_prefsManager->GetApplicationFirstLaunchDate(); }
    engine::DateTime GetLastClearCacheDate() { return m_prefsManager->GetLastClearCacheDate(); }
    void SetLastClearCacheDate(const engine::DateTime& d) { m_prefsManager->SetLastClearCacheDate(d); }
    engine::DateTime GetTextureItemDate(std::string_view name) { return m_prefsManager->GetTextureItemDate(name); }
    std::int32_t GetNumberOfProps() { return m_prefsManager->GetNumberOfProps(); }
    std::int32_t UpdateNumberOfProps(std::int32_t delta) { return m_prefsManager->UpdateNumberOfProps(delta); }
    std::int32_t GetAddPropsCount() { return m_prefsManager->GetAddPropsCount(); }
    void SetAddPropsCount(std::int32_t n) { m_prefsManager->SetAddPropsCount(n); }
    std::int32_t GetNumberOfDiamonds() { return m_prefsManager->GetNumberOfDiamonds(); }
    std::int32_t GetAddDiamondsCount() { return m_prefsManager->GetAddDiamondsCount(); }
    void SetAddDiamondsCount(std::int32_t n) { m_prefsManager->SetAddDiamondsCount(n); }
    bool IsSignIn(std::int32_t& lastDay) { return m_prefsManager->IsSignIn(lastDay); }
    std::int32_t SignIn() { return m_prefsManager->SignIn(); }
    bool GetThemePurchased(std::string_view t) { return m_prefsManager->GetThemePurchased(t); }
    void SetThemePurchased(std::string_view t) { m_prefsManager->SetThemePurchased(t); }
    bool IsActivityPuzzleFirstDone(const engine::DateTime& s, const engine::DateTime& e) { return m_prefsManager->IsActivityPuzzleFirstDone(s, e); }
    void SetActivityPuzzleFirstDone(const engine::DateTime& s, const engine::DateTime& e) { m_prefsManager->SetActivityPuzzleFirstDone(s, e); }
    bool IsReceivePuzzle(const engine::DateTime& s, const engine::DateTime& e, std::int32_t& index) { return m_prefsManager->IsReceivePuzzle(s, e, index); }
    std::int32_t ReceivePuzzle(const engine::DateTime& s, const engine::DateTime& e) { return m_prefsManager->ReceivePuzzle(s, e); }
    bool IsReceiveCurrentDateFreeTextureItem(const engine::DateTime& d) { return m_prefsManager->IsReceiveCurrentDateFreeTextureItem(d); }
    void ReceiveCurrentDateFreeTextureItem(const engine::DateTime& d) { m_prefsManager->ReceiveCurrentDateFreeTextureItem(d); }
    bool IsTextureItemFirstDone(std::string_view n) { return m_prefsManager->IsTextureItemFirstDone(n); }
    void SetTextureItemFirstDone(std::string_view n) { m_prefsManager->SetTextureItemFirstDone(n); }
    bool IsAlbumShowNewIcon(std::string_view a) { return m_prefsManager->IsAlbumShowNewIcon(a); }
    bool IsDiscoverButtonShowRedDot() { return m_prefsManager->IsDiscoverButtonShowRedDot(); }
    void SetDiscoverButtonHideRedDot() { m_prefsManager->SetDiscoverButtonHideRedDot(); }
    // Adds (negative: spends) and reports the balance's band to analytics.
    std::int32_t UpdateNumberOfDiamonds(std::int32_t delta);
    // "Diam_first" up to 300, "Diam_sec" to 700, "Diam_thr" to 1000, "Diam_fou" above.
    static const char* DiamondBand(std::int32_t balance);

    // Strings.
    std::string GetLocalizationContent(std::string_view key);
    void AddCsvData(std::string_view text) { m_localizationManager->AddCsvData(text); }
    const std::string& GetCurrentSystemLanguage() { return m_localizationManager->GetCurrentSystemLanguage(); }

    // Bus.
    void AddListener(MethodName id, const MessageDelegate& listener) { m_messageManager->AddListener(id, listener); }
    void RemoveListener(MethodName id, const MessageDelegate& listener) { m_messageManager->RemoveListener(id, listener); }
    void SendEvent(MethodName id, const MessageArgs& args = {}) { m_messageManager->SendEvent(id, args); }

    // Ads.
    void ShowInt(bool isTopOnShowNormalInt);
    void AddBannerAds();
    void RemoveBannerAds();
    void InitRewardVideo();
    void InitIntAds();
    // Asks the plug-in for a rewarded video of the purpose; its reward
    // operation then pays once.
    void ShowRewardVideo(ShowRewardVideoEventsName purpose);
    bool IsRewardVideoLoaded();
    bool IsRewardPending(ShowRewardVideoEventsName purpose) const { return m_pendingRewards.contains(purpose); }

    // The reward operations, by the names of their purposes.
    void AddDiamonds();
    void AddPromptProps();
    void AddDiamondsWithGameCompleted();
    void AddDiamondsWithActivityPuzzleCompleted();
    void DoubleSignIn();
    // The failure of a rewarded video, by the purpose's name.
    void RewardVideoFailsToLoad(std::string_view purposeName);

    // The tips panel's notice of a failed video (the panel sets it).
    std::function<void(bool secondForm)> ShowRewardVideoFailsToLoad_Normal;

    // The unlocked-pictures list shared with the other game.
    static std::vector<std::string> UnlockedImages();
    static void SetUnlockedImages(const std::vector<std::string>& list);
    static std::vector<std::string> GetStringList(std::string_view key);
    static void SetStringList(std::string_view key, const std::vector<std::string>* list);
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);

    // The routine of the first frame (also for tests).
    engine::Routine ClearCache();

private:
    // True, and the request forgotten, when a video of the purpose was asked
    // for and not answered yet; otherwise logged.
    bool TakePendingReward(ShowRewardVideoEventsName purpose);
    void PaidMessages(bool jumpToCompleted);

    std::unique_ptr<BaseManager> m_poolManager;
    std::unique_ptr<BaseManager> m_jsonParserManager;
    std::unique_ptr<GameFieldManager> m_gameFieldManager;
    std::unique_ptr<HistoricalManager> m_historicalManager;
    std::unique_ptr<ResourceLoaderManager> m_resourceLoaderManager;
    std::unique_ptr<UMManger> m_uMManger;
    std::unique_ptr<AudioManager> m_audioManager;
    std::unique_ptr<StoredSettingsManager> m_prefsManager;
    std::unique_ptr<LocalizationManager> m_localizationManager;
    std::unique_ptr<MessageManager> m_messageManager;
    std::unique_ptr<BaseManager> m_uIManager;
    std::set<ShowRewardVideoEventsName> m_pendingRewards;
    bool m_reportedNoTipsPanel = false;
};

}  // namespace huegarden
