#pragma once
// The root object of the Tesselka game and the one component that lives
// for the whole process: the three-step start-up of the services, the
// first-frame work, play time, pause and resume, the switches between the
// library, the workbooks and the HueGarden game, the interstitial gate and
// the host's messages by name.

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "src/core/catalog/ImageOpenType.h"
#include "src/core/root/IGameScreens.h"
#include "src/core/services/MainMenuPage.h"

namespace tesselka {

class ImageInfo;
class ISavedWorkData;
class SavedWorksList;
class FreeImageSaver;
class FilterManager;

class MainManager : public engine::Component {
public:
    MainManager();
    ~MainManager() override;

    static MainManager* Instance();
    // The screens above the core that the root object opens; the
    // application registers them before the first scene loads.
    static void SetGameScreens(IGameScreens* screens);
    SavedWorksList* GetSavedWorksList() const { return m_savedWorksList.get(); }
    FreeImageSaver* GetFreeImageSaver() const { return m_freeImageSaver; }
    FilterManager* GetFilterManager() const { return m_filterManager; }

    // Values set in the scene.
    std::string localization;    // the localization table's text
    std::string channelString;   // analytics channel of the Tesselka edition
    bool isTopOnAd = false;
    FreeImageSaver* m_freeImageSaver = nullptr;
    FilterManager* m_filterManager = nullptr;

    // Interstitials: true when created; cleared by a request, set again 30 s later.
    bool IsCanShowInterstitial = true;
    void InvokeSetCanShowInterstitial();
    void SetCanShowInterstitial() { IsCanShowInterstitial = true; }

    // Pictures completed in this process.
    int completedNum = 0;

    // The remote ads switch: true means every ad is off.
    static bool IsFirstDate();

    void StartLibrary(MainMenuPage page);
    engine::Routine StartLibraryRoutine(MainMenuPage page);
    void StartWorkbook(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType, MainMenuPage page,
                       std::function<void()> badHandler = {});
    void StartWorkbook(std::shared_ptr<ISavedWorkData> savedWorkData, ImageOpenType imageOpenType,
                       std::function<void()> badHandler = {});
    void ButtonToTesselka();
    void ButtonToHueGardenGame();
    std::string GetChannel();

    void OnLowMemoryMessage(std::string_view message);
    void OnOpenWithUrl(std::string_view url);

    float PlayTime() const { return m_playTime; }
    // Resumes that came after a long absence and refreshed the catalog.
    int CatalogRefreshes() const { return m_catalogRefreshes; }

    // The process-wide flag of the first-frame work.
    static bool started;
    static void ResetProcessStateForTesting();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The registered screens, or none with an error line.
    static IGameScreens* GameScreens();
    engine::Routine StartupRoutine();
    engine::Routine WorkbookRoutine(std::shared_ptr<ImageInfo> imageInfo, ImageOpenType imageOpenType,
                                    std::shared_ptr<ISavedWorkData> savedWorkData, std::function<void()> badHandler);
    void OnPause();
    void OnResume();
    void SetUiInput(bool enabled);

    std::unique_ptr<SavedWorksList> m_savedWorksList;
    float m_playTime = 0;
    int m_catalogRefreshes = 0;
};

}  // namespace tesselka
