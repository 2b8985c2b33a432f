/*
 * Builds a small UI scene in code and opens the creation window in it. The builder makes the
 * canvas, the menu and the window manager, then the harness component, whose Start asks the
 * manager for the window. The handler given to Init receives each saved photo, logs it and starts
 * a workbook with it through the root object.
 */
#include "src/library/CreationHarnessScene.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/catalog/ImageInfo.h"
#include "src/core/root/MainManager.h"
#include "src/library/CreationWindow.h"
#include "src/library/MainMenu.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/WindowManager.h"

namespace tesselka {
namespace {

// Opens the window on the scene's first frame, once the manager exists.
class CreationHarness : public engine::Component {
public:
    void Start() override {
        WindowManager* manager = WindowManager::Instance();
        CreationWindow* window = manager ? manager->OpenCreationWindow<CreationWindow>() : nullptr;
        // One test covers both a missing manager and a window the manager could not give.
        if (!window) {
            engine::Log::Error("CreationHarness: the creation window cannot be opened");
            return;
        }
        // The window's CameraStart does nothing unless this flag is set, and clears it after use,
        // so it is set before Init connects CameraStart to OnOpen.
        if (MainMenu* menu = MainMenu::Instance) menu->isOpenCamera = true;
        window->Init([](const PhotoInfo& photo) {
            std::string source(PhotoSourceName(photo.Source));
            engine::Log::Info("CreationHarness: photo " + photo.Id + " saved from " + source);
            // The log line above keeps the name's own case; the picture gets it in lower case. The
            // lambda takes an unsigned char because tolower is undefined for negative values.
            std::transform(source.begin(), source.end(), source.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // Without a root object the photo is still saved and logged, but no workbook opens.
            if (MainManager* root = MainManager::Instance()) {
                root->StartWorkbook(std::make_shared<ImageInfo>(photo.Id, source), ImageOpenType::New,
                                    MainMenuPage::Photos);
            }
        });
    }
};

void BuildCreationHarnessScene() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* canvasObject = engine::ui::CreateUiObject("Canvas");
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::GameObject* uiParent = engine::ui::CreateUiObject("ui", canvasObject);
    // Anchors at the opposite corners with a zero size delta make this element fill the canvas at
    // any screen size.
    engine::ui::RectTransform::Of(*uiParent)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::ui::RectTransform::Of(*uiParent)->SetSizeDelta({0.0f, 0.0f});
    // The menu only carries the camera permission of the next open.
    engine::ui::CreateUiObject(WindowManager::kMainMenuChild, uiParent)->AddComponent<MainMenu>();
    engine::GameObject::Create("WindowManager")->AddComponentWith<WindowManager>([uiParent, canvas](WindowManager& m) {
        m.m_uiParent = engine::ui::RectTransform::Of(*uiParent);
        m.m_canvas = canvas;
    });
    // Added last, as its Start looks up both the window manager and the menu.
    engine::GameObject::Create("CreationHarness")->AddComponent<CreationHarness>();
}

}  // namespace

void RegisterCreationHarnessScene(engine::Runtime& runtime) {
    runtime.Scenes().Register(kCreationHarnessScene, BuildCreationHarnessScene);
}

}  // namespace tesselka
