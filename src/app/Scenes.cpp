#include "src/app/Scenes.h"

#include "engine/log/Log.h"
#include "engine/runtime/Templates.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "src/app/GameScreens.h"
#include "src/core/content/DataManager.h"
#include "src/core/content/ServerConnector.h"
#include "src/core/root/ConsoleLog.h"
#include "src/core/root/DebugController.h"
#include "src/core/root/FilterManager.h"
#include "src/core/root/MainManager.h"
#include "src/core/services/AudioManager.h"
#include "src/core/services/BackgroundMusic.h"
#include "src/huegarden/board/GamePanelTemplate.h"
#include "src/huegarden/data/HueGardenScene.h"
#include "src/library/FinishingTemplates.h"
#include "src/library/FreeImageSaver.h"
#include "src/library/LibraryScene.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/WindowTemplateLoader.h"
#include "src/workbook2d/Workbook2DScene.h"
#include "src/workbook3d/CamShot.h"
#include "src/workbook3d/Workbook3DScene.h"

namespace tesselka {
namespace {

std::string LocalizationTable() {
    const auto path = engine::storage::Paths::BuiltinFolder() / "strings" / "localization.xml";
    auto text = engine::storage::ReadTextFile(path, 8 * 1024 * 1024);
    if (!text) engine::Log::Error("The localization table " + path.string() + " cannot be read; keys show as they are");
    return text.value_or(std::string());
}

}  // namespace

void BuildStartScene() {
    // The catalog provider and its downloader, kept beside the root object.
    engine::GameObject* data = engine::GameObject::Create("DataManager");
    auto* connector = data->AddComponent<ServerConnector>();
    data->AddComponentWith<DataManager>([connector](DataManager& manager) { manager.SetServerConnector(connector); });
    engine::DontDestroyOnLoad(data);

    CreateAudioManagerObject();
    CreateBackgroundMusicObject();

    engine::GameObject* templates = engine::GameObject::Create("WindowTemplateLoader");
    templates->AddComponentWith<WindowTemplateLoader>(
        [](WindowTemplateLoader& loader) { loader.windows = WindowTemplateLoader::TesselkaWindowTemplates(); });
    engine::DontDestroyOnLoad(templates);
    UiTemplates::Register();
    FinishingTemplates::Register();
    engine::Templates::Instantiate(UiTemplates::kActionSheet);
    engine::Templates::Instantiate(UiTemplates::kMessagePanel);

    // The host addresses its messages to this object by name.
    engine::GameObject* root = engine::GameObject::Create("MainManager");
    // Developer aids kept with the root object; the collector comes first so
    // it also records the start-up's messages.
    root->AddComponent<ConsoleLog>();
    root->AddComponent<DebugController>();
    auto* filters = root->AddComponentWith<FilterManager>([](FilterManager& f) { f.m_filters = BuiltinFilters(); });
    FreeImageSaver* renderer = FreeImageSaver::CreateOn(*root);
    root->AddComponentWith<MainManager>([filters, renderer](MainManager& manager) {
        manager.m_filterManager = filters;
        manager.m_freeImageSaver = renderer;
        manager.localization = LocalizationTable();
        manager.channelString = "desktop";
        manager.isTopOnAd = false;
    });
}

void RegisterScenes(engine::Runtime& runtime) {
    static GameScreens screens;
    MainManager::SetGameScreens(&screens);
    runtime.Scenes().Register(kFirstSceneName, [] { BuildStartScene(); });
    RegisterLibraryScene(runtime);
    RegisterWorkbook2DScene(runtime);
    RegisterWorkbook3DScene(runtime);
    // The 3D snapshots are rendered by the library's off-screen renderer.
    CamShot::SetRenderStep([](engine::Camera& camera, int side, bool antialiasing) {
        return FreeImageSaver::MakePngFromOurVirtualThingy(side, side, side, 1.0f, &camera, antialiasing);
    });
    huegarden::RegisterHueGardenScene(runtime);
    // The catalog layer builds the scene with its canvases and panel stack;
    // the board adds its panel, its second canvas and the main camera.
    huegarden::GamePanelTemplate::RegisterScene(runtime);
}

}  // namespace tesselka
