/*
 * Checks UI components that adjust size, position, scale, font or spacing to the shape and density
 * of the screen. A test sets the simulated screen first, then builds objects under the canvas and
 * attaches the component, which reads the screen either as it is attached or some frames later.
 * Several components compare the longer side over the shorter one with a threshold and apply their
 * tablet value only below it, while others compute a size or scale continuously. Screen settings
 * are shared beyond a single object, so each test sets the ones its expected numbers depend on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/IphoneXExtraPixels.h"
#include "src/ui/PixelSize.h"
#include "src/ui/ScreenFontSize.h"
#include "src/ui/ScreenFormatLayoutGroup.h"
#include "src/ui/ScreenFormatPos.h"
#include "src/ui/ScreenFormatRatioFitter.h"
#include "src/ui/ScreenFormatRectSize.h"
#include "src/ui/ScreenFormatScale.h"
#include "src/ui/ScreenFormatScaler.h"
#include "src/ui/ScreenLayoutElement.h"
#include "src/ui/ScreenSizer.h"
#include "src/ui/ScreenToolWrapper.h"
#include "tests/ui/UiTestScene.h"

namespace tesselka::testing {
namespace {

using engine::ui::LayoutElement;
using engine::ui::RectTransform;

class ScreenFormatTest : public UiSceneTest {
protected:
    // The DPI is global state that outlives the fixture. Resetting it keeps the 160 set by some
    // tests from leaking into later ones.
    ~ScreenFormatTest() override { engine::Screen::SetDpi(0); }

    engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::ui::CreateUiObject(name, parent ? parent : m_canvasObject);
    }
};

// Which overrides a screen gets, by threshold: 1.45 (font, ratio, scale),
// 1.51 (position, forced size), 1.55 (spacing, tablet extra height).
struct FormatCase {
    int width, height;
    bool at145, at151, at155;
};

// The 1.5 rows separate the lowest threshold from the other two, and the 1.51 row separates the
// middle one from the highest. The rows at an exact threshold pin the comparison as strictly less
// than, so changing it to less-or-equal fails here.
const std::vector<FormatCase> kFormats = {
    {1536, 2048, true, true, true},     // 3:4 tablet
    {2048, 1536, true, true, true},     // the same in landscape
    {1080, 1620, false, true, true},    // 2:3
    {1620, 1080, false, true, true},
    {1000, 1450, false, true, true},    // exactly 1.45 is no tablet there
    {1000, 1510, false, false, true},   // exactly 1.51
    {1000, 1550, false, false, false},  // exactly 1.55
    {1080, 1920, false, false, false},  // 9:16 phone
};

// Every object first gets an ordinary value that differs from its tablet value, so a phone row
// proves that the original was left alone and not merely that nothing was set. New objects are
// built for each screen because an override replaces the original value.
TEST_F(ScreenFormatTest, OverridesApplyBelowTheirThresholds) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);

        engine::GameObject* text = Object("text");
        auto* label = text->AddComponent<engine::ui::Text>();
        label->SetFontSize(40);
        // The configuring callback has to run before the component applies itself: the font size
        // is checked right after this call, with no frame in between.
        text->AddComponentWith<ScreenFontSize>([](ScreenFontSize& s) { s.m_fontSize_3x4 = 30; });
        EXPECT_EQ(label->FontSize(), c.at145 ? 30 : 40);

        engine::GameObject* fitted = Object("fitted");
        auto* fitter = fitted->AddComponent<engine::ui::AspectRatioFitter>();
        fitter->SetAspectRatio(2.0f);
        fitted->AddComponentWith<ScreenFormatAspectRatioFitter>([](ScreenFormatAspectRatioFitter& s) { s.m_aspectRation4_3 = 1.5f; });
        EXPECT_EQ(fitter->AspectRatio(), c.at145 ? 1.5f : 2.0f);

        engine::GameObject* scaled = Object("scaled");
        scaled->AddComponentWith<ScreenFormatScaler>([](ScreenFormatScaler& s) {
            s.m_forceScaleX = 0.8f;
            s.m_forceScaleY = 0.9f;
        });
        EXPECT_EQ(scaled->transform().LocalScale(), c.at145 ? glm::vec3(0.8f, 0.9f, 1) : glm::vec3(1));

        engine::GameObject* placed = Object("placed");
        RectTransform::Of(*placed)->SetAnchoredPosition({5, 6});
        placed->AddComponentWith<ScreenFormatPos>([](ScreenFormatPos& s) { s.m_pos_4x3 = {-20, 30}; });
        EXPECT_EQ(RectTransform::Of(*placed)->AnchoredPosition(), c.at151 ? glm::vec2(-20, 30) : glm::vec2(5, 6));

        engine::GameObject* row = Object("row");
        auto* group = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
        group->SetSpacing(10);
        row->AddComponentWith<ScreenFormatLayoutGroup>([](ScreenFormatLayoutGroup& s) { s.m_spacing4_3 = 25; });
        EXPECT_EQ(group->Spacing(), c.at155 ? 25.0f : 10.0f);

        engine::GameObject* forced = Object("forced");
        RectTransform::Of(*forced)->SetSizeDelta({50, 60});
        auto* sizer = forced->AddComponentWith<ScreenFormatRectSize>([](ScreenFormatRectSize& s) {
            s.m_forceWidth4_3 = 300;
            s.m_forceHeight4_3 = 200;
        });
        // Unlike the components above, the forced size is applied during a frame, not on
        // attachment. One frame is enough here because m_takts is left at its default.
        Frames(1);
        EXPECT_EQ(RectTransform::Of(*forced)->SizeDelta(), c.at151 ? glm::vec2(300, 200) : glm::vec2(50, 60));
        // The component switches itself off on phone formats too, where it had nothing to apply.
        EXPECT_FALSE(sizer->Enabled());

        for (engine::GameObject* o : {text, fitted, scaled, placed, row, forced}) engine::Destroy(o);
    }
}

// Portrait and landscape versions of a screen must give the same aspect, for example 2048 / 1536 =
// 1.3333 for both tablet rows. An aspect of height over width would give 0.75 in landscape.
TEST_F(ScreenFormatTest, AspectIsLongerOverShorterSide) {
    struct Case {
        const char* name;
        int width, height;
        float aspect;
        bool tablet145, tablet151, tablet155;
    };
    const std::vector<Case> cases = {
        {"3:4 tablet", 1536, 2048, 1.3333334f, true, true, true},
        {"3:4 tablet, landscape", 2048, 1536, 1.3333334f, true, true, true},
        {"2:3", 1080, 1620, 1.5f, false, true, true},
        {"2:3, landscape", 1620, 1080, 1.5f, false, true, true},
        {"9:16 phone", 1080, 1920, 1.7777778f, false, false, false},
        {"9:16 phone, landscape", 1920, 1080, 1.7777778f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(ScreenToolWrapper::Aspect(), c.aspect);
        EXPECT_EQ(ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kFontAspectThreshold), c.tablet145);
        EXPECT_EQ(ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kPositionAspectThreshold), c.tablet151);
        EXPECT_EQ(ScreenToolWrapper::IsTabletFormat(ScreenToolWrapper::kSpacingAspectThreshold), c.tablet155);
    }
    EXPECT_EQ(ScreenToolWrapper::IphoneXExtraPixels(), 0.0f);
    EXPECT_FALSE(ScreenToolWrapper::IsIphoneX());
}

// With m_takts at 3, three frames pass with the size untouched and the fourth applies it. The
// forced size also goes into both the minimum and preferred sizes of the LayoutElement, so a
// parent layout cannot shrink the object below it.
TEST_F(ScreenFormatTest, ForcedSizeWaitsItsFramesKeepsAnchorsAndSizesTheLayoutElement) {
    engine::Screen::SetSize(1536, 2048);
    engine::GameObject* forced = Object("forced");
    auto* rect = RectTransform::Of(*forced);
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetSizeDelta({50, 60});
    auto* element = forced->AddComponent<LayoutElement>();
    auto* sizer = forced->AddComponentWith<ScreenFormatRectSize>([](ScreenFormatRectSize& s) {
        s.m_forceWidth4_3 = 300;
        s.m_forceHeight4_3 = 200;
        s.m_takts = 3;
    });
    Frames(3);
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(50, 60));
    EXPECT_TRUE(sizer->Enabled());
    Frames(1);
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(300, 200));
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(0, 1));
    EXPECT_EQ(element->PreferredWidth(), 300.0f);
    EXPECT_EQ(element->MinWidth(), 300.0f);
    EXPECT_EQ(element->PreferredHeight(), 200.0f);
    EXPECT_EQ(element->MinHeight(), 200.0f);
    EXPECT_FALSE(sizer->Enabled());
    // Once applied, the size is no longer enforced: a later change by other code survives because
    // the component has disabled itself.
    rect->SetSizeDelta({10, 10});
    Frames(2);
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(10, 10));
}

// The width is 1080 - 2 * 40 = 1000 in every row, landscape included, because it comes from the
// shorter side. When the height depends on the width, it starts from the full 1080 without
// margins: 1080 + 100 = 1180, or 1080 + 300 = 1380 with the tablet value. A tablet value of -1
// falls back to the ordinary extra height, and the width-only mode keeps the original height of
// 77.
TEST_F(ScreenFormatTest, SizerTakesTheCanvasShortSide) {
    struct Case {
        const char* name;
        int width, height;
        bool onlyWidth, dependsOnWidth;
        float extra3x4;
        glm::vec2 size;
    };
    // Margins of 40 on each side; extra height 100 (tablet value 300 when set).
    const std::vector<Case> cases = {
        {"canvas height", 1080, 1920, false, false, -1, {1000, 1920}},
        {"only width", 1080, 1920, true, false, 300, {1000, 77}},
        {"phone extra", 1080, 1920, false, true, 300, {1000, 1180}},
        {"tablet extra", 1080, 1620, false, true, 300, {1000, 1380}},
        {"tablet extra unset", 1080, 1620, false, true, -1, {1000, 1180}},
        {"landscape", 1920, 1080, false, true, -1, {1000, 1180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        engine::GameObject* holder = Object("holder");
        // The object sits one level below the canvas's direct child, so the expected sizes must
        // come from the canvas and not from the immediate parent.
        engine::GameObject* object = Object("sized", holder);
        auto* rect = RectTransform::Of(*object);
        rect->SetSizeDelta({33, 77});
        rect->SetAnchoredPosition({12, 34});
        object->AddComponentWith<ScreenSizer>([&](ScreenSizer& s) {
            s.m_extends = 40;
            s.m_onlyWidth = c.onlyWidth;
            s.m_heightDependsOnWidth = c.dependsOnWidth;
            s.m_extraHeight = 100;
            s.m_extraHeight3x4 = c.extra3x4;
        });
        EXPECT_EQ(rect->SizeDelta(), c.size);
        // Only the horizontal offset is reset, which centres the margins. The vertical offset
        // belongs to the caller and stays at 34.
        EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 34));
        engine::Destroy(holder);
    }
}

// Without a canvas above it there is no short side to measure, so both components must leave their
// targets alone. A preferred width of -1 is the LayoutElement's unset value.
TEST_F(ScreenFormatTest, SizerWithoutCanvasLeavesTheObject) {
    engine::GameObject* loose = engine::ui::CreateUiObject("loose");
    RectTransform::Of(*loose)->SetSizeDelta({33, 77});
    loose->AddComponent<ScreenSizer>();
    loose->AddComponent<LayoutElement>();
    loose->AddComponent<ScreenLayoutElement>();
    EXPECT_EQ(RectTransform::Of(*loose)->SizeDelta(), glm::vec2(33, 77));
    EXPECT_EQ(loose->GetComponent<LayoutElement>()->PreferredWidth(), -1.0f);
}

// The heights differ from ScreenSizer's. The default mode gives a square of 1000 instead of the
// canvas height, and the extra height is added to the width after margins: 1000 + 100 = 1100, not
// 1180. The width-only mode leaves both heights unset at -1.
TEST_F(ScreenFormatTest, LayoutElementSizesFromTheShortSide) {
    engine::Screen::SetSize(1080, 1920);
    struct Case {
        bool onlyWidth, dependsOnWidth;
        float minHeight, preferredHeight;
    };
    const std::vector<Case> cases = {
        {true, false, -1, -1},
        {false, false, 1000, 1000},
        {false, true, 1100, 1100},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = Object("element");
        auto* element = object->AddComponent<LayoutElement>();
        object->AddComponentWith<ScreenLayoutElement>([&](ScreenLayoutElement& s) {
            s.m_extends = 40;
            s.m_onlyWidth = c.onlyWidth;
            s.m_heightDependsOnWidth = c.dependsOnWidth;
            s.m_extraHeight = 100;
        });
        EXPECT_EQ(element->PreferredWidth(), 1000.0f);
        EXPECT_EQ(element->MinWidth(), 1000.0f);
        EXPECT_EQ(element->MinHeight(), c.minHeight);
        EXPECT_EQ(element->PreferredHeight(), c.preferredHeight);
        engine::Destroy(object);
    }
}

TEST_F(ScreenFormatTest, ScaleBlendsBetweenThreeByFourAndNineBySixteen) {
    // t = (height / width - 1.33) / 0.44999993, clamped to [0, 1]; the
    // scale runs from m_3x4Scale 0.8 at t = 0 to m_9x16Scale 1.2 at t = 1.
    struct Case {
        const char* name;
        int width, height;
        float t, scale;
    };
    // For 2:3 the ratio is 1.5, so t = 0.17 / 0.45 = 0.3778 and the scale is 0.8 + 0.4 * 0.3778 =
    // 0.9511. This blend uses height over width, not longer over shorter: a landscape phone gives
    // 0.5625, which clamps to 0 and yields the 3:4 scale.
    const std::vector<Case> cases = {
        {"3:4 tablet", 1536, 2048, 0.0074074f, 0.8029630f},
        {"2:3", 1080, 1620, 0.3777778f, 0.9511111f},
        {"9:16 phone", 1080, 1920, 0.9950618f, 1.1980247f},
        {"past 9:16", 1080, 1944, 1.0f, 1.2f},
        {"landscape phone", 1920, 1080, 0.0f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(ScreenFormatScale::BlendFactor(), c.t, 1e-6f);
        engine::GameObject* object = Object("scaled");
        object->AddComponentWith<ScreenFormatScale>([](ScreenFormatScale& s) {
            s.m_3x4Scale = 0.8f;
            s.m_9x16Scale = 1.2f;
        });
        // The scale is read only after a frame has run, whereas BlendFactor depends on the screen
        // alone and can be checked at once.
        Frames(1);
        EXPECT_NEAR(object->transform().LocalScale().x, c.scale, 1e-6f);
        EXPECT_EQ(object->transform().LocalScale().x, object->transform().LocalScale().y);
        EXPECT_EQ(object->transform().LocalScale().z, 1.0f);
        engine::Destroy(object);
    }
}

TEST_F(ScreenFormatTest, PixelSizeActsOneFrameLater) {
    engine::Screen::SetSize(1080, 1620);
    engine::Screen::SetDpi(160);
    engine::GameObject* object = Object("pixels");
    RectTransform::Of(*object)->SetSizeDelta({1, 1});
    object->AddComponentWith<PixelSize>([&](PixelSize& p) {
        p.m_canvas = RectTransform::Of(*m_canvasObject);
        p.m_pixels = 0.5f;
    });
    EXPECT_EQ(RectTransform::Of(*object)->SizeDelta(), glm::vec2(1, 1));
    Frames(1);
    // The size is m_pixels times the DPI, corrected by the 16:9 ratio over the screen's own 1620 /
    // 1080 = 1.5. That gives 80 * 1.7778 / 1.5, about 94.8 units on both axes.
    const float size = 0.5f * 160 * 1.777778f / 1.5f;
    EXPECT_NEAR(RectTransform::Of(*object)->SizeDelta().x, size, 1e-3f);
    EXPECT_NEAR(RectTransform::Of(*object)->SizeDelta().y, size, 1e-3f);

    testsupport::LogCapture log;
    engine::GameObject* unset = Object("unset");
    unset->AddComponent<PixelSize>();
    Frames(1);
    // With no canvas assigned, the object keeps the size it was created with, even after the frame
    // in which the component would act.
    EXPECT_EQ(RectTransform::Of(*unset)->SizeDelta(), glm::vec2(100, 100));
}

// Both the top and bottom variants must take up no room on a screen without a notch. The spacer
// starts with a nonzero size and preferred height, so the zeros below show that the component
// actively clears them.
TEST_F(ScreenFormatTest, NotchSpacersCollapseWithoutANotch) {
    engine::Screen::SetDpi(160);
    for (bool bottom : {false, true}) {
        engine::GameObject* spacer = Object("spacer");
        RectTransform::Of(*spacer)->SetSizeDelta({50, 80});
        auto* element = spacer->AddComponent<LayoutElement>();
        element->SetPreferredHeight(80);
        auto* notch = spacer->AddComponentWith<IphoneXExtraPixels>([&](IphoneXExtraPixels& p) {
            p.m_canvas = RectTransform::Of(*m_canvasObject);
            p.m_bottom = bottom;
        });
        Frames(1);
        EXPECT_EQ(notch->Height(), 0.0f);
        // The width collapses along with the height, although only the height is reported by
        // Height().
        EXPECT_EQ(RectTransform::Of(*spacer)->SizeDelta(), glm::vec2(0, 0));
        EXPECT_EQ(element->PreferredHeight(), 0.0f);
        EXPECT_EQ(element->MinHeight(), 0.0f);
        engine::Destroy(spacer);
    }
}

}  // namespace
}  // namespace tesselka::testing
