#pragma once
// A message plate that slides from its closed to its open position in
// 0.3 s, stands for a number of seconds (or until closed) and slides back
// in 0.3 s, with an optional input-blocking plane behind it and two
// optional button callbacks. Showing and closing do not stop what is
// already running: a message shown while an earlier one stands is closed
// when the earlier one's time runs out.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tesselka {

class Popup : public engine::Component {
public:
    static constexpr float kSlideTime = 0.3f;

    // Set in the scene or template.
    engine::Ref<engine::ui::RectTransform> m_messagePanel;  // the plate that slides
    engine::Ref<engine::ui::Text> m_message;
    engine::Ref<engine::ui::Text> m_button1Text;
    engine::Ref<engine::ui::Text> m_button2Text;
    engine::Ref<engine::GameObject> m_blockPlane;  // optional
    glm::vec2 m_messageOpenedPos{0.0f, 0.0f};
    glm::vec2 m_messageClosedPos{0.0f, 0.0f};
    float m_showTime = 4.0f;  // 0 or less: stands until closed

    // Places the plate at the closed position and hides it.
    void Init();
    // Shows the text for `time` seconds; nothing when the plate or its text is missing.
    void Show(const std::string& text, int time);
    // Shows the text with the current show time and keeps both callbacks
    // for the plate's buttons.
    void Show(const std::string& text, std::function<void()> firstButtonClick, std::function<void()> secondButtonClick);
    // Bound to the plate's buttons: the stored callback, then the close slide.
    void FirstButtonClick();
    void SecondButtonClick();
    void Close();

private:
    engine::Routine ShowRoutine();
    engine::Routine CloseRoutine();
    bool ShowPlate(const std::string& text);
    void SetPlatePosition(glm::vec2 position);
    glm::vec2 PlatePosition() const;

    std::function<void()> m_firstButtonClick;
    std::function<void()> m_secondButtonClick;
};

}  // namespace tesselka
