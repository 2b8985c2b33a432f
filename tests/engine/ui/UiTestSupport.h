#pragma once
// A fresh runtime with a portrait screen, an event system and helpers that
// build UI objects and feed synthetic pointer events.

#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestRuntime.h"

namespace uitest {

using engine::GameObject;
using engine::ui::RectTransform;

class UiTest : public testsupport::RuntimeTest {
protected:
    UiTest() {
        engine::Screen::SetSize(1080, 1920);
        engine::ui::PointerInput::Clear();
    }
    ~UiTest() override { engine::ui::PointerInput::Clear(); }

    // A root canvas with a constant scale of 1 (canvas units are pixels).
    engine::ui::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* object = GameObject::Create(name);
        auto* canvas = object->AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    engine::ui::EventSystem* MakeEventSystem() {
        return GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    // A child rectangle at a fixed size, anchored at the parent's centre.
    RectTransform* MakeRect(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        GameObject* object = engine::ui::CreateUiObject(name, parent);
        auto* rect = object->GetComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    engine::ui::Image* MakeImage(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        RectTransform* rect = MakeRect(name, parent, size, position);
        return rect->gameObject().AddComponent<engine::ui::Image>();
    }

    // Pointer helpers: each event is handled in the next frame.
    void Press(glm::vec2 p, int id = 0) { engine::ui::PointerInput::Press(id, p); }
    void Move(glm::vec2 p, int id = 0) { engine::ui::PointerInput::Move(id, p); }
    void Release(glm::vec2 p, int id = 0) { engine::ui::PointerInput::Release(id, p); }
    void Tap(glm::vec2 p, int id = 0) {
        Press(p, id);
        Frames(1);
        Release(p, id);
        Frames(1);
    }
    // A drag in `steps` frames of equal movement, released at the end.
    void Drag(glm::vec2 from, glm::vec2 to, int steps, bool release = true, int id = 0) {
        Press(from, id);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
            Frames(1);
        }
        if (release) {
            Release(to, id);
            Frames(1);
        }
    }
};

}  // namespace uitest
