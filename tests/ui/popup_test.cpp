/*
 * Drives a popup through a simulated clock and checks where its plate stands after each step. Show
 * sets the text and reveals the plate, later frames slide it from the closed to the opened
 * position, and a close slides it back and hides it. The slide covers 300 units in 0.3 seconds, so
 * one 0.125-second frame moves the plate 125 units and three frames finish either direction. The
 * tests count frames on that basis, so changing the frame length or the two positions changes the
 * expected numbers throughout.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "src/ui/MessagePanel.h"
#include "src/ui/Popup.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

constexpr float kFrame = 0.125f;
const glm::vec2 kClosed{0, 300};
const glm::vec2 kOpened{0, 0};

class PopupTest : public UiSceneTest {
protected:
    // The canvas object comes from the base fixture, which is constructed first. All the popup's
    // references and positions are filled in before Init, because Init already parks the plate at
    // the closed position.
    PopupTest() {
        engine::GameObject* holder = StretchedChild("popup", m_canvasObject);
        m_plane = StretchedChild("block", holder, false);
        engine::GameObject* plate = engine::ui::CreateUiObject("plate", holder);
        engine::GameObject* label = engine::ui::CreateUiObject("message", plate);
        m_text = label->AddComponent<engine::ui::Text>();
        m_plate = engine::ui::RectTransform::Of(*plate);
        m_popup = holder->AddComponentWith<Popup>([this](Popup& p) {
            p.m_messagePanel = m_plate;
            p.m_message = m_text;
            p.m_blockPlane = m_plane;
            p.m_messageClosedPos = kClosed;
            p.m_messageOpenedPos = kOpened;
        });
        m_popup->Init();
    }

    glm::vec2 Plate() const { return m_plate->AnchoredPosition(); }
    bool PlateShown() const { return m_plate->gameObject().ActiveSelf(); }

    engine::GameObject* m_plane = nullptr;
    engine::ui::Text* m_text = nullptr;
    engine::ui::RectTransform* m_plate = nullptr;
    Popup* m_popup = nullptr;
};

TEST_F(PopupTest, InitParksAndHidesThePlate) {
    EXPECT_EQ(Plate(), kClosed);
    EXPECT_FALSE(PlateShown());
}

TEST_F(PopupTest, ShowWithoutTimeSlidesInOverThreeTenthsAndStaysUntilClosed) {
    m_popup->Show("hello", 0);
    EXPECT_EQ(m_text->GetText(), "hello");
    EXPECT_TRUE(PlateShown());
    EXPECT_FALSE(m_plane->ActiveSelf());  // the slide starts a frame later

    Frames(1, kFrame);
    EXPECT_TRUE(m_plane->ActiveSelf());
    EXPECT_NEAR(Plate().y, 175, 1e-3);
    Frames(1, kFrame);
    EXPECT_NEAR(Plate().y, 50, 1e-3);
    Frames(1, kFrame);
    // A third full step would carry the plate from 50 to -75. The exact comparison requires the
    // slide to stop on the opened position instead of overshooting.
    EXPECT_EQ(Plate(), kOpened);

    Frames(100, kFrame);
    EXPECT_EQ(Plate(), kOpened);
    EXPECT_TRUE(PlateShown());

    m_popup->Close();
    EXPECT_FALSE(m_plane->ActiveSelf());  // hidden as the close begins
    EXPECT_NEAR(Plate().y, 125, 1e-3);    // the close moves in the frame it starts
    Frames(1, kFrame);
    EXPECT_NEAR(Plate().y, 250, 1e-3);
    EXPECT_TRUE(PlateShown());
    Frames(1, kFrame);
    EXPECT_EQ(Plate(), kClosed);
    EXPECT_FALSE(PlateShown());
}

// Half a second at the slide's speed would be 500 units, more than the 300 available, so the step
// must be clamped to the target.
TEST_F(PopupTest, LongFrameLandsThePlateAtOnce) {
    m_popup->Show("hello", 0);
    Frames(1, 0.5f);
    EXPECT_EQ(Plate(), kOpened);
}

TEST_F(PopupTest, TimedMessageClosesByItself) {
    m_popup->Show("saved", 2);
    EXPECT_FLOAT_EQ(m_popup->m_showTime, 2.0f);
    Frames(1, kFrame);
    Frames(2, kFrame);  // standing
    EXPECT_EQ(Plate(), kOpened);
    Frames(15, kFrame);  // 1.875 s of standing
    EXPECT_TRUE(PlateShown());
    // The sixteenth standing frame completes the two seconds. The slide out then needs three
    // steps, which fit in these four frames.
    Frames(4, kFrame);  // the wait ends and the plate slides out
    EXPECT_FALSE(PlateShown());
    EXPECT_EQ(Plate(), kClosed);
    EXPECT_FALSE(m_plane->ActiveSelf());
}

// The second Show does not cancel the first message's countdown. Its own four seconds would take
// 32 standing frames, so a plate hidden after eight frames can only be due to the first message.
TEST_F(PopupTest, ASecondMessageIsClosedWhenTheFirstOnesTimeRunsOut) {
    m_popup->Show("first", 1);
    Frames(6, kFrame);  // 0.75 s: standing
    m_popup->Show("second", 4);
    Frames(8, kFrame);  // the first message's second runs out and the plate slides out
    EXPECT_EQ(m_text->GetText(), "second");
    EXPECT_FALSE(PlateShown());
}

TEST_F(PopupTest, ButtonsRunTheirCallbackThenClose) {
    int first = 0, second = 0;
    m_popup->Show("question", [&] { ++first; }, [&] { ++second; });
    Frames(4, kFrame);
    m_popup->SecondButtonClick();
    // Checked before another frame runs: the callback is called inside the click itself, not when
    // the plate has finished closing.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    Frames(3, kFrame);
    EXPECT_FALSE(PlateShown());
}

TEST_F(PopupTest, ButtonWithoutCallbackOnlyCloses) {
    m_popup->Show("note", 0);
    Frames(4, kFrame);
    m_popup->FirstButtonClick();
    Frames(3, kFrame);
    EXPECT_FALSE(PlateShown());
    EXPECT_EQ(Plate(), kClosed);
}

TEST_F(PopupTest, ShowWithoutItsTextDoesNothing) {
    testsupport::LogCapture log;
    m_popup->m_message = nullptr;
    // The time passed here is 3, so finding 4 in m_showTime below shows that Show gave up before
    // storing its argument.
    m_popup->Show("lost", 3);
    Frames(4, kFrame);
    EXPECT_FALSE(PlateShown());
    EXPECT_FLOAT_EQ(m_popup->m_showTime, 4.0f);  // untouched
    EXPECT_TRUE(log.Contains("Popup"));
}

TEST_F(PopupTest, MessagePanelShowsOnTheSharedPopup) {
    testsupport::LogCapture log(engine::LogType::Error);
    // This call must come before the component is created, since it checks the error logged while
    // there is no instance to show the message on.
    MessagePanel::ShowMessage("nobody", 1);
    EXPECT_TRUE(log.Contains("MessagePanel"));

    engine::GameObject::Create("MessagePanel")->AddComponentWith<MessagePanel>([this](MessagePanel& m) {
        m.messagePanel = m_popup;
    });
    ASSERT_NE(MessagePanel::instance(), nullptr);
    MessagePanel::ShowMessage("shared", 1);
    EXPECT_EQ(m_text->GetText(), "shared");
    EXPECT_TRUE(PlateShown());
}

}  // namespace
}  // namespace tesselka::testing
