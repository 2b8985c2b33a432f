#pragma once
// For the tests of the windows that finish a work: the desktop host (its
// gallery and share stand-ins), a 540 x 960 screen with the scaled window
// canvas and a window manager, the window templates, the off-screen
// renderer on a root object, and fakes of the library's and the finishing
// windows' services that answer pictures at once from a table.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/services/LocalizationManager.h"
#include "src/core/settings/AppPathsConfig.h"
#include "src/library/FilterWindow.h"
#include "src/library/FinishingServices.h"
#include "src/library/FinishingTemplates.h"
#include "src/library/FreeImageSaver.h"
#include "src/library/ShareWindow.h"
#include "src/ui/WindowManager.h"
#include "src/ui/WindowTemplateLoader.h"
#include "tests/engine/host/DesktopHostFixture.h"
#include "tests/library/library_fakes.h"

namespace finishingtest {

using namespace tesselka;

// Pictures by identifier, answered at once; a missing one fails.
class PictureTable : public librarytest::FakeServices {
public:
    std::map<std::string, std::shared_ptr<engine::Texture2D>> pictures;
    // Keep the requests for Answer instead.
    bool deferred = false;
    void GetImageAsset(const ImageInfo& picture, PictureHandler handler) override {
        if (deferred) {
            FakeServices::GetImageAsset(picture, std::move(handler));
            return;
        }
        ++imageRequests;
        auto it = pictures.find(picture.Id.value_or(""));
        if (it == pictures.end()) {
            handler(false, nullptr);
        } else {
            handler(true, it->second);
        }
    }
};

class FakeFinishing : public FinishingServices {
public:
    std::vector<FilterInfo> strip;
    int vibrations = 0;
    FreeImageSaver* renderer = nullptr;
    std::string activeScene = "2DScene";
    int saves2D = 0;
    std::vector<MainMenuPage> libraryOpens;

    std::vector<FilterInfo> GetFilters() override { return strip; }
    void PlayVibro() override { ++vibrations; }
    // The table's own texts, so messages read as the player sees them.
    std::string GetString(std::string_view key) override { return LocalizationManager::Instance().GetString(key); }
    FreeImageSaver* Renderer() override { return renderer; }
    std::string ActiveSceneName() override { return activeScene; }
    void SaveWork2D() override { ++saves2D; }
    void StartLibrary(MainMenuPage page) override { libraryOpens.push_back(page); }
};

// A filter texture of one colour, named by its localization key.
inline std::shared_ptr<engine::Texture2D> NamedFilter(const std::string& name, engine::Color32 colour) {
    auto texture = librarytest::SolidTexture(4, 4, colour);
    texture->SetName(name);
    return texture;
}

class FinishingTest : public testsupport::DesktopHostTest {
protected:
    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;
    static constexpr float kFrameTime = 1.0f / 60.0f;

    FinishingTest() {
        engine::Input::Install(Rt());
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        AppPathsConfig::Init();
        LocalizationManager::Instance().ResetForTesting();
        FinishingTemplates::Register();
        LibraryServices::SetForTesting(&services);
        FinishingServices::SetForTesting(&finishing);

        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<WindowTemplateLoader>(
            [](WindowTemplateLoader& loader) { loader.windows = WindowTemplateLoader::TesselkaWindowTemplates(); });
        engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
        scaler->SetMatchWidthOrHeight(0.5f);
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        engine::GameObject* ui = engine::ui::CreateUiObject("ui", canvasObject);
        engine::ui::RectTransform::Of(*ui)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        engine::ui::RectTransform::Of(*ui)->SetSizeDelta({0.0f, 0.0f});
        manager = engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([ui, this](WindowManager& m) {
            m.m_uiParent = engine::ui::RectTransform::Of(*ui);
            m.m_canvas = canvas;
        });
        finishing.renderer = FreeImageSaver::CreateOn(*engine::GameObject::Create("MainManager"));

        // The list (T0, T1, T2, T3): the strip (T0, T2, T3, T1), T0 the empty entry.
        t1 = NamedFilter("filter_wood", {120, 80, 40, 120});
        t2 = NamedFilter("filter_canvas", {250, 250, 250, 90});
        t3 = NamedFilter("filter_glass", {40, 90, 200, 100});
        finishing.strip = {{nullptr, "filter_none", 0}, {t2, "filter_canvas", 2}, {t3, "filter_glass", 3},
                           {t1, "filter_wood", 1}};
        services.filters = {{1, t2}, {2, t3}, {3, t1}};
        services.pictures["cat"] = librarytest::SolidTexture(4, 4, {30, 30, 30, 255});
    }
    ~FinishingTest() override {
        LibraryServices::SetForTesting(nullptr);
        FinishingServices::SetForTesting(nullptr);
        LocalizationManager::Instance().ResetForTesting();
    }

    // A work on the picture "cat" (4 x 4 cells, half painted).
    static std::shared_ptr<SavedWorkData> CatWork(bool completed = true, std::int32_t filterId = 1) {
        return librarytest::Work(librarytest::Picture("cat"), completed, 4, 4, filterId);
    }

    // Opened as the workbook opens it, inside a frame, and given the frames
    // to slide in and glide the strip to the work's filter.
    FilterWindow* OpenFilterWindow(std::shared_ptr<ISavedWorkData> work, float maxZoom = 4.0f) {
        Frames(1, kFrameTime);
        FilterWindow* window = manager->OpenFilterWindow<FilterWindow>();
        if (window) window->Init(std::move(work), maxZoom, engine::Rect(0.0f, 0.0f, 0.0f, 0.0f));
        Frames(20, kFrameTime);
        return window;
    }

    PictureTable services;
    FakeFinishing finishing;
    engine::ui::Canvas* canvas = nullptr;
    WindowManager* manager = nullptr;
    std::shared_ptr<engine::Texture2D> t1, t2, t3;
};

}  // namespace finishingtest

namespace finishingtest {

// The built-in string table, in English.
inline void LoadStringTable() {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" /
                      "strings" / "localization.xml";
    const auto text = engine::storage::ReadTextFile(path);
    ASSERT_TRUE(text.has_value()) << path;
    LocalizationManager::Instance().Init(*text);
    LocalizationManager::Instance().SetLocaleForTesting("en-US");
}

}  // namespace finishingtest
