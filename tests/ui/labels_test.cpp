/*
 * Checks the components that sit beside a text label and change what it shows: translation by key,
 * a format filled with translated words, fitting of the font size, and the choice of font. A test
 * builds a label, adds a component and steps frames, since much of the work happens on the
 * component's first frame; explicit calls such as Translate and Refit act at once. The
 * localization manager is one shared instance, so the fixture resets and fills it for each test.
 * Registered fonts and stored settings are shared in the same way and are not reset here.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/host/DeviceInfo.h"
#include "engine/storage/Settings.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "src/ui/BestFit.h"
#include "src/ui/CompositTranslatableText.h"
#include "src/ui/FontSwitcher.h"
#include "src/ui/TranslatableText.h"
#include "tests/ui/LocalizedTable.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

// Holds two keys in two languages. The Chinese entries are filed under zh-cn while the tests ask
// for zh-Hans, so the lookup has to match the two.
const char* kGreetings = R"(<Table>
  <TextPair><Key>hello</Key><Value>
    <Text><Key>en</Key><Value>Hello</Value></Text>
    <Text><Key>zh-cn</Key><Value>你好</Value></Text>
  </Value></TextPair>
  <TextPair><Key>world</Key><Value>
    <Text><Key>en</Key><Value>World</Value></Text>
    <Text><Key>zh-cn</Key><Value>世界</Value></Text>
  </Value></TextPair>
</Table>)";

class LabelsTest : public UiSceneTest {
protected:
    LabelsTest() {
        // The manager is shared by the whole process, so what an earlier test loaded is cleared
        // first. The locale is set after Init, so the expected texts don't depend on the language
        // of the machine.
        LocalizationManager::Instance().ResetForTesting();
        LocalizationManager::Instance().Init(kGreetings);
        LocalizationManager::Instance().SetLocaleForTesting("en-US");
    }
    ~LabelsTest() override { LocalizationManager::Instance().ResetForTesting(); }

    // A label of 400 x 100 on the canvas, not yet started.
    engine::ui::Text* MakeLabel(const std::string& text, bool active = true) {
        engine::GameObject* object = engine::ui::CreateUiObject("label", m_canvasObject, active);
        engine::ui::RectTransform::Of(*object)->SetSizeDelta({400, 100});
        auto* label = object->AddComponent<engine::ui::Text>();
        // The text is set before the caller adds a component, because the translating components
        // read the label's own text: as a key, or to see whether it is empty.
        label->SetText(text);
        return label;
    }
};

// The label's text is the key. A trailing line break is dropped before the lookup, a key missing
// from the table is shown as it stands, and an empty label stays empty.
TEST_F(LabelsTest, TranslatableTextLocalizesItsOwnTextOnItsFirstFrame) {
    struct Case {
        const char* text;
        const char* locale;
        const char* shown;
    };
    const Case cases[] = {
        {"hello", "en-US", "Hello"},
        {"hello", "zh-Hans", "你好"},
        {"hello\r\n", "en-US", "Hello"},
        {"missing_key", "en-US", "missing_key"},
        {"", "en-US", ""},
    };
    for (const Case& c : cases) {
        LocalizationManager::Instance().SetLocaleForTesting(c.locale);
        // Labels of earlier rounds stay in the scene while the locale changes; the checks look at
        // the new one.
        engine::ui::Text* label = MakeLabel(c.text);
        label->gameObject().AddComponent<TranslatableText>();
        EXPECT_EQ(label->GetText(), c.text);  // nothing before the first frame
        Frames(1);
        EXPECT_EQ(label->GetText(), c.shown) << c.text << " " << c.locale;
        EXPECT_TRUE(label->Enabled());
    }
}

TEST_F(LabelsTest, TranslatableTextWithoutAutoTranslateWaitsToBeAsked) {
    engine::ui::Text* label = MakeLabel("world");
    auto* translatable = label->gameObject().AddComponentWith<TranslatableText>([](TranslatableText& t) {
        t.m_autoTranslate = false;
    });
    Frames(2);
    EXPECT_EQ(label->GetText(), "world");
    // Translate works inside the call, with no frame needed.
    translatable->Translate();
    EXPECT_EQ(label->GetText(), "World");
}

// Translating changes the length of the text, so Translate must also redo the fit and the width.
// No frame is stepped here, which shows that all of it happens inside the call.
TEST_F(LabelsTest, TranslatableTextRefitsAndResizesItsLabel) {
    engine::ui::Text* label = MakeLabel("hello");
    auto* fit = label->gameObject().AddComponentWith<BestFit>([](BestFit& b) {
        b.m_minSize = 12;
        b.m_maxSize = 30;
    });
    auto* fitter = label->gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* translatable = label->gameObject().AddComponentWith<TranslatableText>([](TranslatableText& t) {
        t.m_autoTranslate = false;
    });

    // The key is read when Translate runs, not when the component is added: the label held
    // \"hello\" then, and the result is \"World\".
    label->SetText("world");
    translatable->Translate();
    EXPECT_EQ(fit->FittedText(), "World");
    EXPECT_TRUE(label->ResizeTextForBestFit());
    EXPECT_EQ(label->ResizeTextMinSize(), 12);
    EXPECT_EQ(label->ResizeTextMaxSize(), 30);
    // The label began 400 units wide; the fitter has brought it to the preferred width of the new
    // text.
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(label->gameObject())->GetRect().width, label->PreferredWidth());
}

// The words come from the keys in m_list, and the label's own text is replaced. {0} and {1} become
// Hello and World, and forceUpper turns the result into capitals.
TEST_F(LabelsTest, CompositeTextFillsItsFormatWithLocalizedKeys) {
    engine::ui::Text* label = MakeLabel("placeholder");
    label->gameObject().AddComponentWith<CompositTranslatableText>([](CompositTranslatableText& c) {
        c.m_list = {"hello", "world"};
        c.m_format = "{0} {1}";
        c.forceUpper = true;
    });
    Frames(1);
    EXPECT_EQ(label->GetText(), "HELLO WORLD");
    EXPECT_TRUE(label->Enabled());

    // In Chinese, without upper-casing, keys in another order.
    LocalizationManager::Instance().SetLocaleForTesting("zh-Hans");
    engine::ui::Text* other = MakeLabel("x");
    other->gameObject().AddComponentWith<CompositTranslatableText>([](CompositTranslatableText& c) {
        c.m_list = {"hello", "world"};
        c.m_format = "{1}, {0}! {{ok}}";
    });
    Frames(1);
    // {1} picks the second key and {0} the first, whatever their order in the format. The doubled
    // braces come out as single ones, so {ok} is plain text and not a placeholder.
    EXPECT_EQ(other->GetText(), "世界, 你好! {ok}");
}

// An empty label stays empty although its key and format are good. A format that asks for {1} with
// one key in the list leaves the old text in place, keeps the label enabled and logs the
// placeholder at fault.
TEST_F(LabelsTest, CompositeTextLeavesAnEmptyLabelAndABrokenFormatAlone) {
    engine::ui::Text* empty = MakeLabel("");
    empty->gameObject().AddComponentWith<CompositTranslatableText>([](CompositTranslatableText& c) {
        c.m_list = {"hello"};
        c.m_format = "{0}";
    });
    testsupport::LogCapture log(engine::LogType::Error);
    engine::ui::Text* broken = MakeLabel("keep me");
    broken->gameObject().AddComponentWith<CompositTranslatableText>([](CompositTranslatableText& c) {
        c.m_list = {"hello"};
        c.m_format = "{0} {1}";
    });
    Frames(1);
    EXPECT_EQ(empty->GetText(), "");
    EXPECT_EQ(broken->GetText(), "keep me");
    EXPECT_TRUE(broken->Enabled());
    EXPECT_TRUE(log.Contains("{1}"));
}

TEST(CompositeFormat, PlaceholdersEscapesAndErrors) {
    std::string out, error;
    EXPECT_TRUE(CompositTranslatableText::FormatComposite("{0}-{0}-{1}", {"a", "b"}, out, error));
    EXPECT_EQ(out, "a-a-b");
    // Doubled braces are escapes, so the 0 between them is no index and an empty argument list is
    // fine. The output replaces the earlier \"a-a-b\" and isn't added to it.
    EXPECT_TRUE(CompositTranslatableText::FormatComposite("{{0}}", {}, out, error));
    EXPECT_EQ(out, "{0}");
    // In turn: a lone opening brace, a lone closing brace, a name instead of a number, an index
    // past the two arguments, no index at all, and a placeholder that is never closed.
    for (const char* bad : {"{", "}", "{x}", "{2}", "{}", "{0"}) {
        EXPECT_FALSE(CompositTranslatableText::FormatComposite(bad, {"a", "b"}, out, error)) << bad;
    }
    // Accented letters take more than one byte in UTF-8, so upper-casing has to work on whole
    // characters. Chinese has no case and passes through unchanged.
    EXPECT_EQ(CompositTranslatableText::ToUpper("héllo wörld 你好"), "HÉLLO WÖRLD 你好");
}

// For a dynamic font the component doesn't measure anything itself: it switches on the toolkit's
// best fit and passes on its two bounds. A label hidden beforehand must not appear as a side
// effect.
TEST_F(LabelsTest, BestFitHandsDynamicFontsToTheToolkitAndKeepsAHiddenLabelHidden) {
    engine::ui::Text* label = MakeLabel("some words");
    label->SetEnabled(false);
    auto* fit = label->gameObject().AddComponentWith<BestFit>([](BestFit& b) {
        b.m_minSize = 10;
        b.m_maxSize = 40;
    });
    Frames(1);
    EXPECT_TRUE(label->ResizeTextForBestFit());
    EXPECT_EQ(label->ResizeTextMinSize(), 10);
    EXPECT_EQ(label->ResizeTextMaxSize(), 40);
    EXPECT_EQ(fit->FittedText(), "some words");
    EXPECT_FALSE(label->Enabled());

    // While the component is watching, a changed text is picked up on the next frame without a
    // call to Refit.
    label->SetText("other words");
    Frames(1);
    EXPECT_EQ(fit->FittedText(), "other words");
}

// The watch is limited so that a label that has settled costs nothing more. Time with the canvas
// off doesn't count, or a label on a hidden screen could use up its second before being seen.
TEST_F(LabelsTest, BestFitWatchesForOneSecondOfRunningWithItsCanvasOn) {
    engine::ui::Text* label = MakeLabel("words");
    auto* fit = label->gameObject().AddComponent<BestFit>();
    // 0.125 has an exact binary form, so eight frames add up to exactly 1 and the end of the watch
    // falls on a known frame.
    constexpr float kFrame = 0.125f;  // eight frames make the second
    Frames(1, kFrame);
    m_canvas->SetEnabled(false);
    Frames(30, kFrame);  // the timer stands still while the canvas is off
    EXPECT_TRUE(fit->Enabled());
    label->SetText("unseen");
    Frames(1, kFrame);
    EXPECT_EQ(fit->FittedText(), "words");

    m_canvas->SetEnabled(true);
    // With the one frame before the canvas went off these make eight, exactly one second. The
    // component is still enabled then and switches itself off on the frame after.
    Frames(7, kFrame);
    EXPECT_TRUE(fit->Enabled());
    EXPECT_EQ(fit->FittedText(), "unseen");
    Frames(1, kFrame);
    EXPECT_FALSE(fit->Enabled());
    label->SetText("late");
    Frames(1, kFrame);
    EXPECT_EQ(fit->FittedText(), "unseen");  // later texts only through Refit
    // Refit works on a disabled component too.
    fit->Refit();
    EXPECT_EQ(fit->FittedText(), "late");
}

// The fonts we ship are all dynamic; a copy of one marked fixed runs the
// fitting that measures the words itself.
std::shared_ptr<engine::ui::Font> FixedFont() {
    // The font registry outlives a single test, so the name is registered once and found again by
    // later calls.
    if (!engine::ui::Font::Exists("fixed-for-tests")) {
        engine::ui::Font::Register("fixed-for-tests", {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}});
    }
    std::shared_ptr<engine::ui::Font> font = engine::ui::Font::Load("fixed-for-tests");
    // Set on each call, so the font is fixed whether Load returns a new object or one handed out
    // before.
    font->SetDynamic(false);
    return font;
}

// The largest size between the bounds at which the text fits is wanted. If nothing fits, the
// minimum is used even though the text overflows. With the minimum above the maximum the maximum
// wins both ways: bounds of 40 and 20 give 20 whether the text fits or not.
TEST_F(LabelsTest, BestFitWithAFixedFontChoosesTheSizeItself) {
    struct Case {
        const char* name;
        const char* text;
        glm::vec2 size;
        int minSize, maxSize;
        int expected;
    };
    // A word of 21 letters is wider than 60 units at any size from 10 up; a
    // line of the font is taller than 10 units at any such size.
    const Case cases[] = {
        {"fits at the maximum", "Hi", {400, 100}, 10, 40, 40},
        {"a word wider than the label: the minimum", "Incomprehensibilities", {60, 100}, 10, 40, 10},
        {"lower than a line: the minimum", "Hi", {400, 10}, 10, 40, 10},
        {"equal bounds, nothing fits", "Hi", {400, 10}, 14, 14, 14},
        {"minimum above the maximum, nothing fits", "Hi", {400, 10}, 40, 20, 20},
        {"minimum above the maximum, fits", "Hi", {400, 100}, 40, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ui::Text* label = MakeLabel(c.text);
        engine::ui::RectTransform::Of(label->gameObject())->SetSizeDelta(c.size);
        // Font and size are set before the component is added, so its first frame already measures
        // with them.
        label->SetFont(FixedFont());
        auto* fit = label->gameObject().AddComponentWith<BestFit>([&](BestFit& b) {
            b.m_minSize = c.minSize;
            b.m_maxSize = c.maxSize;
        });
        Frames(1);
        EXPECT_EQ(fit->FittedText(), c.text);
        EXPECT_EQ(label->FontSize(), c.expected);
        EXPECT_FALSE(label->ResizeTextForBestFit());  // the toolkit's own best fit stays off
        EXPECT_TRUE(label->Enabled());
        engine::Destroy(&label->gameObject());
    }

    // Words that fit at some sizes only: a size strictly inside the bounds.
    engine::ui::Text* label = MakeLabel("Fit these few words");
    // The label is 400 x 100. The words fit at 10, while at 200 a single line is taller than the
    // label, so the answer lies between. The exact size depends on the measurements of the font
    // and is left open.
    label->SetFont(FixedFont());
    label->gameObject().AddComponentWith<BestFit>([](BestFit& b) {
        b.m_minSize = 10;
        b.m_maxSize = 200;
    });
    Frames(1);
    EXPECT_GT(label->FontSize(), 10);
    EXPECT_LT(label->FontSize(), 200);
}

// A fixed-font fit asked for while the canvas is off waits for it; with
// m_enableAfterRefit the fit shows a label that was hidden.
TEST_F(LabelsTest, BestFitWithAFixedFontWaitsForItsCanvasAndCanShowTheLabel) {
    engine::ui::Text* label = MakeLabel("Hi");
    label->SetFont(FixedFont());
    auto* fit = label->gameObject().AddComponentWith<BestFit>([](BestFit& b) {
        b.m_minSize = 10;
        b.m_maxSize = 40;
        b.m_enableAfterRefit = true;
    });
    Frames(1);
    // Starting from 40 matters: the 10 seen later can then come from nothing but the Refit.
    ASSERT_EQ(label->FontSize(), 40);

    m_canvas->SetEnabled(false);
    label->SetEnabled(false);
    label->SetText("Hello");
    // With the canvas off Refit takes note of the new text, drops the size to the minimum of 10
    // and waits. The label stays hidden, so nobody sees it at the provisional size.
    fit->Refit();
    EXPECT_TRUE(fit->WaitingForCanvas());
    EXPECT_EQ(fit->FittedText(), "Hello");
    EXPECT_EQ(label->FontSize(), 10);
    EXPECT_FALSE(label->Enabled());

    // The first frame with the canvas on finishes the fit: the size goes up to 40, and then
    // m_enableAfterRefit has the label shown.
    m_canvas->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(label->FontSize(), 40);
    EXPECT_TRUE(label->Enabled());
}

// The switch happens while the component is being added, so no frame is stepped.
TEST_F(LabelsTest, FontSwitcherGivesChineseLabelsTheScriptFont) {
    engine::storage::Settings::SetString(engine::host::DeviceInfo::kLanguageKey, "zh_CN");
    // Init has to run again after the setting changes, because it reads the language and replaces
    // the en-US locale set by the fixture.
    LocalizationManager::Instance().Init(kGreetings);
    engine::ui::Text* label = MakeLabel("你好");
    label->gameObject().AddComponent<FontSwitcher>();
    EXPECT_EQ(label->GetFont()->Name(), FontSwitcher::kScriptFont);
    // The name alone would not show that the font can draw the text; no missing glyphs does.
    EXPECT_EQ(label->MissingGlyphCount(), 0);

    engine::storage::Settings::SetString(engine::host::DeviceInfo::kLanguageKey, "en_US");
    LocalizationManager::Instance().Init(kGreetings);
    engine::ui::Text* english = MakeLabel("hello");
    english->SetFontByName("RobotoCondensed-Regular");
    english->gameObject().AddComponent<FontSwitcher>();
    EXPECT_EQ(english->GetFont()->Name(), "RobotoCondensed-Regular");
}

TEST_F(LabelsTest, FontSwitcherChangeFontReplacesHelveticaOnly) {
    // The file behind the name is not Helvetica, which shows that ChangeFont goes by the
    // registered name.
    engine::ui::Font::Register("helvetica-neue", {{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0}});
    engine::ui::Text* label = MakeLabel("hello");
    label->SetFontByName("helvetica-neue");
    auto* switcher = label->gameObject().AddComponent<FontSwitcher>();
    engine::ui::Text* other = MakeLabel("hello");
    auto* keeps = other->gameObject().AddComponent<FontSwitcher>();
    // Taken after the component was added, so the comparison covers ChangeFont alone.
    const std::string before = other->GetFont()->Name();

    switcher->ChangeFont();
    keeps->ChangeFont();
    EXPECT_EQ(label->GetFont()->Name(), FontSwitcher::kCondensedFont);
    EXPECT_EQ(other->GetFont()->Name(), before);
}

}  // namespace
}  // namespace tesselka::testing
