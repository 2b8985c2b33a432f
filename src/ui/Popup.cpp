/*
 * Slides a message plate in and out with routines. Both Show overloads end in ShowPlate, which
 * sets the text, activates the plate and starts ShowRoutine; that routine slides the plate open,
 * waits for the show time and calls Close. The button handlers reach the same Close after their
 * callback. The show time and the callbacks are members, so they last from one message to the next
 * until replaced.
 */
#include "src/ui/Popup.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/base/SystemExtends.h"

namespace tesselka {

void Popup::Init() {
    SetPlatePosition(m_messageClosedPos);
    if (engine::ui::RectTransform* plate = m_messagePanel.Get()) plate->gameObject().SetActive(false);
}

void Popup::SetPlatePosition(glm::vec2 position) {
    if (engine::ui::RectTransform* plate = m_messagePanel.Get()) plate->SetAnchoredPosition(position);
}

// Gives zero without a plate; together with the check in SetPlatePosition this lets the slide
// routines run without testing for it on every frame.
glm::vec2 Popup::PlatePosition() const {
    engine::ui::RectTransform* plate = m_messagePanel.Get();
    return plate ? plate->AnchoredPosition() : glm::vec2(0.0f);
}

bool Popup::ShowPlate(const std::string& text) {
    engine::ui::RectTransform* plate = m_messagePanel.Get();
    engine::ui::Text* message = m_message.Get();
    if (!plate || !message) {
        engine::Log::Warning("Popup: no plate or message text to show \"" + text + "\"");
        return false;
    }
    message->SetText(text);
    plate->gameObject().SetActive(true);
    StartRoutine(ShowRoutine());
    return true;
}

void Popup::Show(const std::string& text, int time) {
    // Checked before m_showTime is written, so a call that cannot show anything leaves the show
    // time as it was.
    if (!m_messagePanel || !m_message) {
        engine::Log::Warning("Popup: no plate or message text to show \"" + text + "\"");
        return;
    }
    // The new time stays in force for later messages shown with callbacks, since that overload
    // sets none.
    m_showTime = static_cast<float>(time);
    ShowPlate(text);
}

void Popup::Show(const std::string& text, std::function<void()> firstButtonClick,
                 std::function<void()> secondButtonClick) {
    m_firstButtonClick = std::move(firstButtonClick);
    m_secondButtonClick = std::move(secondButtonClick);
    ShowPlate(text);
}

void Popup::FirstButtonClick() {
    SystemExtends::SafeInvoke(m_firstButtonClick);
    Close();
}

void Popup::SecondButtonClick() {
    SystemExtends::SafeInvoke(m_secondButtonClick);
    Close();
}

void Popup::Close() { StartRoutine(CloseRoutine()); }

engine::Routine Popup::ShowRoutine() {
    co_await engine::NextFrame{};
    if (engine::GameObject* plane = m_blockPlane.Get()) plane->SetActive(true);
    SetPlatePosition(m_messageClosedPos);
    float remaining = kSlideTime;
    // Units per second: from closed y = 90 to opened y = 0 in 0.3 s this is -300, so a frame of
    // 0.02 s moves the plate by -6.
    const glm::vec2 velocity = (m_messageOpenedPos - m_messageClosedPos) / kSlideTime;
    for (;;) {
        const float t = engine::Time::deltaTime();
        // The last step sets the end position itself, so rounding or a long frame cannot leave the
        // plate short of it or beyond it.
        if (t >= remaining) {
            SetPlatePosition(m_messageOpenedPos);
            break;
        }
        remaining -= t;
        SetPlatePosition(PlatePosition() + velocity * t);
        co_await engine::NextFrame{};
    }
    // With no show time the plate stands until a button or another caller closes it.
    if (m_showTime <= 0.0f) co_return;
    co_await engine::WaitForSeconds(m_showTime);
    Close();
}

engine::Routine Popup::CloseRoutine() {
    // The plane goes before the slide begins, so input is no longer blocked while the plate moves
    // away.
    if (engine::GameObject* plane = m_blockPlane.Get()) plane->SetActive(false);
    float remaining = kSlideTime;
    const glm::vec2 velocity = (m_messageClosedPos - m_messageOpenedPos) / kSlideTime;
    for (;;) {
        const float t = engine::Time::deltaTime();
        if (t >= remaining) {
            SetPlatePosition(m_messageClosedPos);
            // Hidden only once the slide has ended, otherwise the movement would not be seen.
            if (engine::ui::RectTransform* plate = m_messagePanel.Get()) plate->gameObject().SetActive(false);
            co_return;
        }
        remaining -= t;
        SetPlatePosition(PlatePosition() + velocity * t);
        co_await engine::NextFrame{};
    }
}

}  // namespace tesselka
