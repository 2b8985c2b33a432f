#pragma once
// The workbook's view as a phone shows it: a 1080 x 1920 screen of about
// 5.5 inches, a canvas of the same size, the workspace band anchored at
// the canvas's top-left corner (300 units below the top, 1200 high), a
// 400 x 400 loupe panel with its camera, the board camera and its manager.

#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/device/MySystemInfo.h"
#include "src/core/settings/AppData.h"
#include "src/workbook2d/CameraManager.h"
#include "src/workbook2d/Loupe.h"
#include "tests/support/TestRuntime.h"

namespace viewtest {

constexpr float kScreenW = 1080.0f, kScreenH = 1920.0f;

// A rectangle anchored to the top-left corner of its parent, pivot at its
// own top-left corner.
inline engine::ui::RectTransform* TopLeft(engine::GameObject* object, glm::vec2 position, glm::vec2 size) {
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

template <class Manager = tesselka::CameraManager>
class WorkbookView : public testsupport::RuntimeTest {
protected:
    WorkbookView() {
        // Touches are taken before the UI reads them, as in the application.
        engine::Input::Install(Rt());
        engine::Screen::SetSize(static_cast<int>(kScreenW), static_cast<int>(kScreenH));
        engine::Screen::SetDpi(400.0f);  // a 5.5-inch phone
        tesselka::MySystemInfo::ResetForTesting();
        tesselka::AppData::SetLoupeEnabled(true);

        canvasObject = engine::ui::CreateUiObject("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        workspace = TopLeft(engine::ui::CreateUiObject("Workspace", canvasObject), {0.0f, -300.0f}, {1080.0f, 1200.0f});

        engine::GameObject* loupeCameraObject = engine::GameObject::Create("LoupeCamera", nullptr, false);
        loupeCameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        loupeCamera = loupeCameraObject->AddComponent<engine::Camera>();
        loupeCamera->SetOrthographic(true);
        engine::GameObject* panel = engine::ui::CreateUiObject("Loupe", canvasObject, false);
        engine::ui::RectTransform::Of(*panel)->SetSizeDelta({400.0f, 400.0f});
        loupe = panel->AddComponentWith<tesselka::Loupe>([this](tesselka::Loupe& l) {
            l.m_loupeCamera = loupeCamera;
            l.m_canvas = canvas;
        });

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        manager = engine::GameObject::Create("CameraManager")->AddComponentWith<Manager>([this](Manager& m) {
            m.m_camera = camera;
            m.m_canvasRectTransform = canvas->GetRectTransform();
            m.m_cameraSpace = workspace;
            m.m_loupe = loupe;
        });
    }
    ~WorkbookView() override {
        engine::Input::Reset();
        tesselka::MySystemInfo::ResetForTesting();
    }

    glm::vec3 CameraPosition() const { return camera->transform().Position(); }

    // An event system and a full-screen, see-through area of the canvas
    // that takes the pointer's hits, for a touch receiver to sit on.
    engine::GameObject* HitArea(const std::string& name) {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* area = engine::ui::CreateUiObject(name, canvasObject);
        auto* rect = engine::ui::RectTransform::Of(*area);
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        area->AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        return area;
    }

    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* workspace = nullptr;
    engine::Camera* loupeCamera = nullptr;
    tesselka::Loupe* loupe = nullptr;
    engine::Camera* camera = nullptr;
    Manager* manager = nullptr;
};

}  // namespace viewtest
