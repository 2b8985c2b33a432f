#pragma once
// The voxel workbook's input view: a 1080 x 1920 screen, a canvas with an
// event system and a full-screen, see-through area that takes the pointer,
// and the main camera ("Main Camera", tagged as the main one) at the start
// pose for a 16 x 16 x 16 model (size 18.48), on a manual clock.

#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "src/workbook2d/WorkbookModel.h"
#include "src/workbook3d/CameraManager3D.h"
#include "tests/support/TestRuntime.h"

namespace view3d {

constexpr float kScreenW = 1080.0f, kScreenH = 1920.0f;
// The diagonal of a 16 x 16 x 16 model.
inline const float kCamSize16 = std::sqrt(768.0f);

class InputView3D : public testsupport::RuntimeTest {
protected:
    InputView3D() {
        engine::Input::Install(Rt());
        engine::Screen::SetSize(static_cast<int>(kScreenW), static_cast<int>(kScreenH));
        engine::ui::PointerInput::Clear();
        tesselka::WorkbookModel::Init();

        canvasObject = engine::ui::CreateUiObject("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        area = engine::ui::CreateUiObject("InputArea", canvasObject);
        auto* rect = engine::ui::RectTransform::Of(*area);
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        area->AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        tesselka::CameraManager3D::PlaceAtStart(*camera, tesselka::CameraManager3D::SizesFor(kCamSize16).main,
                                                kCamSize16);
    }
    ~InputView3D() override {
        engine::ui::PointerInput::Clear();
        engine::Input::Reset();
        tesselka::WorkbookModel::ResetForTesting();
    }

    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* area = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace view3d
