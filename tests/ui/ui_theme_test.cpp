/*
 * Checks that the panels built by the UI templates take their colours and font sizes from the
 * current theme, and that packed hex colours come back as the same bytes. The panel test installs
 * a theme with values unlike one another, builds the action sheet and the message panel, and reads
 * the colours back from the finished objects as text. The current theme is shared by the whole
 * process, so it must be set before building and put back after each test.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/ActionSheetUI.h"
#include "src/ui/BestFit.h"
#include "src/ui/MessagePanel.h"
#include "src/ui/Popup.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/UiTheme.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

// A theme in which no two roles share a colour or a size, so a template
// that asks for the wrong role shows it.
UiTheme Unusual() {
    // Starts from the standard theme, so a field not set below keeps its usual value.
    UiTheme theme = UiTheme::Tesselka();
    theme.background = UiTheme::Rgb(0x102030);
    theme.surface = UiTheme::Rgb(0x213243);
    theme.primary = UiTheme::Rgb(0x324354);
    theme.onPrimary = UiTheme::Rgb(0x435465);
    theme.secondary = UiTheme::Rgb(0x546576);
    theme.text = UiTheme::Rgb(0x657687);
    theme.textSecondary = UiTheme::Rgb(0x768798);
    theme.danger = UiTheme::Rgb(0x8798A9);
    theme.success = UiTheme::Rgb(0x98A9BA);
    // The one role given an alpha here, so a shade drawn opaque would differ from the expected
    // text too.
    theme.shade = UiTheme::Rgb(0xA9BACB, 0.3f);
    theme.titleSize = 61;
    theme.bodySize = 37;
    theme.captionSize = 23;
    theme.buttonSize = 47;
    return theme;
}

// A colour as "#RRGGBBAA", so a failure names the colours it compares.
std::string Hex(engine::Color color) {
    const engine::Color32 c = color.ToBytes();
    // Exactly large enough: the hash sign, eight hex digits and the terminating zero make ten.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

class UiThemeTest : public UiSceneTest {
protected:
    // Runs even when an ASSERT ends the test early, so the unusual theme cannot leak into later
    // tests in the same process.
    ~UiThemeTest() override { UiTheme::SetCurrent(UiTheme::Tesselka()); }

    // The object must carry an Image, since the component is used without a null check.
    static std::string Fill(const engine::GameObject& object) {
        return Hex(object.GetComponent<engine::ui::Image>()->GetColor());
    }
    static std::string Back(engine::ui::Button* button) { return Fill(button->gameObject()); }
    static engine::ui::Text* Label(engine::ui::Button* button) {
        return button->gameObject().GetComponentInChildren<engine::ui::Text>(true);
    }
};

TEST_F(UiThemeTest, BuiltPanelsTakeTheirColoursAndSizesFromTheCurrentTheme) {
    const UiTheme theme = Unusual();
    // Has to come before the build, because the checks below expect the theme's values in the
    // objects as they are built.
    UiTheme::SetCurrent(theme);
    engine::GameObject* root = UiTemplates::BuildActionSheet(nullptr);
    auto* sheet = root->GetComponent<ActionSheetUI>();
    ASSERT_NE(sheet, nullptr);

    EXPECT_EQ(Fill(root->transform().Find("Shade")->gameObject()), Hex(theme.shade));
    ASSERT_EQ(sheet->buttons.size(), 4u);
    for (std::size_t k = 0; k < sheet->buttons.size(); ++k) {
        SCOPED_TRACE("choice " + std::to_string(k));
        engine::ui::Button* choice = sheet->buttons[k].Get();
        EXPECT_EQ(Back(choice), Hex(theme.surface));
        // The bottom choice is the sheet's cancel.
        EXPECT_EQ(Hex(Label(choice)->GetColor()), Hex(k == 0 ? theme.danger : theme.primary));
        EXPECT_EQ(Label(choice)->FontSize(), theme.buttonSize);
    }

    EXPECT_EQ(Fill(*sheet->questionPanel), Hex(theme.surface));
    EXPECT_EQ(Hex(sheet->questionTitle->GetColor()), Hex(theme.text));
    EXPECT_EQ(sheet->questionTitle->FontSize(), theme.titleSize);
    EXPECT_EQ(Hex(sheet->questionMessage->GetColor()), Hex(theme.text));
    // BestFit picks the message's size to suit its box, so the theme's size is its upper limit and
    // the label's own font size may be smaller.
    EXPECT_EQ(sheet->questionMessage->gameObject().GetComponent<BestFit>()->MaxSize(), theme.bodySize);

    EXPECT_EQ(Back(sheet->buttonNo.Get()), Hex(theme.secondary));
    EXPECT_EQ(Hex(Label(sheet->buttonNo.Get())->GetColor()), Hex(theme.text));
    // The question panel has two confirming buttons, and both must look alike.
    for (engine::ui::Button* yes : {sheet->buttonYes.Get(), sheet->buttonYes2.Get()}) {
        SCOPED_TRACE(yes->gameObject().Name());
        EXPECT_EQ(Back(yes), Hex(theme.primary));
        EXPECT_EQ(Hex(Label(yes)->GetColor()), Hex(theme.onPrimary));
        EXPECT_EQ(Label(yes)->FontSize(), theme.buttonSize);
    }

    UiTemplates::BuildMessagePanel(nullptr);
    // The panel is reached through its singleton, which is why it is built on the line before.
    Popup* popup = MessagePanel::instance()->messagePanel.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Fill(popup->m_messagePanel->gameObject()), Hex(theme.surface));
    EXPECT_EQ(Hex(popup->m_message->GetColor()), Hex(theme.text));
    EXPECT_EQ(popup->m_message->FontSize(), theme.bodySize);
}

TEST(UiThemeColours, HexBytesSurviveTheRoundTripToBytes) {
    // Black and white cover the ends of the range, 0x010203 the smallest steps and 0x7F8081 the
    // values around the middle. A conversion that cut off fractions instead of rounding could come
    // back one too low.
    for (std::uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x3478F6u, 0xD93A3Au, 0x010203u, 0x7F8081u}) {
        // 0.45 * 255 is 114.75, so rounding gives 115 where cutting off would give 114.
        const engine::Color32 bytes = UiTheme::Rgb(rgb, 0.45f).ToBytes();
        EXPECT_EQ(bytes.r, (rgb >> 16) & 0xFF) << std::hex << rgb;
        EXPECT_EQ(bytes.g, (rgb >> 8) & 0xFF) << std::hex << rgb;
        EXPECT_EQ(bytes.b, rgb & 0xFF) << std::hex << rgb;
        EXPECT_EQ(bytes.a, 115) << std::hex << rgb;  // 0.45 of 255, to the nearest byte
    }
}

}  // namespace
}  // namespace tesselka::testing
