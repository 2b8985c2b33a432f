// The Tesselka panels as they appear on screen: a window sliding in, the
// action sheet and a dialog, in English and in Chinese.

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/services/LocalizationManager.h"
#include "src/ui/ActionSheetWrapper.h"
#include "src/ui/BaseWindow.h"
#include "src/ui/DialogToolWrapper.h"
#include "src/ui/UiTemplates.h"
#include "tests/ui/LocalizedTable.h"
#include "tests/ui/UiGlScreen.h"

namespace tesselka::testing {
namespace {

// The smallest concrete window, adding just a name to BaseWindow, so the slide under test is the
// base class's own.
class SlideWindow : public BaseWindow {
public:
    std::optional<std::string> WindowName() const override { return "shareWindow"; }
};

// Anchors are fractions of the parent. Where both are equal, sizeDelta is the box's size; where
// they span the parent, it is added to the spanned size, so {0, 0} fills the parent exactly.
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 sizeDelta, glm::vec2 position, engine::Color color) {
    engine::GameObject* object = engine::ui::CreateUiObject(name, parent);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    object->AddComponent<engine::ui::Image>()->SetColor(color);
    return object;
}

// Stretches the label over its whole parent, so the centred alignment puts the text in the middle
// of whatever box it is given.
engine::ui::Text* Caption(engine::GameObject* parent, const std::string& text, int size, engine::Color color) {
    engine::GameObject* object = engine::ui::CreateUiObject("Text", parent);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetFontByName(UiTemplates::kLabelFont);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetText(text);
    return label;
}

class UiScreens : public UiGlTest {
protected:
    // A library-like screen behind the panels: its own canvas at the
    // reference resolution, a header and a grid of picture tiles.
    engine::ui::Canvas* MakeScreen() {
        engine::GameObject* root = engine::ui::CreateUiObject("Screen");
        auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({UiTemplates::kReferenceWidth, UiTemplates::kReferenceHeight});
        // A match of 0.5 weighs width and height equally when the canvas is scaled from the
        // reference resolution to the screen.
        scaler->SetMatchWidthOrHeight(0.5f);
        auto* canvas = root->AddComponent<engine::ui::Canvas>();
        Box("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.94f, 0.95f, 0.97f, 1});
        // Stretched along the top edge and 170 high. With a centred pivot, moving it down by half
        // of that, 85, lines its top up with the parent's top.
        engine::GameObject* header = Box("Header", root, {0, 1}, {1, 1}, {0, 170}, {0, -85}, {0.25f, 0.55f, 0.95f, 1});
        Caption(header, "Tesselka", 64, {1, 1, 1, 1});
        const engine::Color tiles[] = {{0.98f, 0.75f, 0.45f, 1}, {0.55f, 0.82f, 0.6f, 1}, {0.9f, 0.55f, 0.65f, 1},
                                       {0.6f, 0.7f, 0.95f, 1}};
        for (int i = 0; i < 6; ++i) {
            // Two columns and three rows. Centres lie 520 apart and tiles are 480 wide, which
            // leaves gaps of 40; i / 2 is a whole-number row, giving y 500, -20 and -540.
            const float x = (i % 2 == 0) ? -260.0f : 260.0f;
            const float y = 500.0f - 520.0f * static_cast<float>(i / 2);
            // Four colours serve six tiles, so tiles 4 and 5 repeat the first two.
            Box("Tile" + std::to_string(i), root, {0.5f, 0.5f}, {0.5f, 0.5f}, {480, 480}, {x, y}, tiles[i % 4]);
        }
        return canvas;
    }

    void ShowSheetAndShoot(const std::string& locale, const std::string& name) {
        // Comes before any panel is built and lives until the end of the function, so the locale
        // holds while texts are looked up and while the picture is taken.
        ScopedLocalization localization(locale);
        MakeScreen();
        // The sheet has to exist before the wrapper is asked to show it. The same built object
        // serves the dialogs in the other tests.
        UiTemplates::BuildActionSheet(nullptr);
        ActionSheetWrapper::ShowSavedWorkActionSheet([](ActionSheetResult) {});
        // One frame has to run between showing the sheet and grabbing the screen, so the picture
        // holds the sheet as that frame leaves it.
        Rt().Step(1.0f / 60.0f);
        ExpectMatchesReference(Grab(), name);
    }

    void ShowDialogAndShoot(const std::string& locale, const std::string& name) {
        ScopedLocalization localization(locale);
        MakeScreen();
        UiTemplates::BuildActionSheet(nullptr);
        // No button is pressed in this test, so the callback has nothing to do with the answer.
        DialogToolWrapper::ShowDeleteDialog([](bool) {});
        Rt().Step(1.0f / 60.0f);
        ExpectMatchesReference(Grab(), name);
    }
};

TEST_F(UiScreens, WindowSlidingInFromTheRight) {
    ScopedLocalization localization("en-US");
    engine::ui::Canvas* canvas = MakeScreen();
    // Created inactive, so the window's parts, open style and canvas are all in place before Open
    // is called.
    engine::GameObject* object = engine::ui::CreateUiObject("shareWindow", &canvas->gameObject(), false);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    object->AddComponent<engine::ui::Image>()->SetColor({1.0f, 0.97f, 0.9f, 1});
    engine::GameObject* title = Box("Title", object, {0, 1}, {1, 1}, {0, 170}, {0, -85}, {0.95f, 0.55f, 0.3f, 1});
    Caption(title, LocalizationManager::Instance().GetString("share_picture"), 64, {1, 1, 1, 1});
    Box("Picture", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 800}, {0, 100}, {0.55f, 0.82f, 0.6f, 1});
    // The style has to be set before Open, which starts the slide it selects.
    auto* window = object->AddComponentWith<SlideWindow>([](SlideWindow& w) { w.m_openStyle = WindowOpenStyle::FromRight; });
    window->InitCanvas(canvas, true);
    window->Open();

    // Halfway: two of the four frames of its 0.1 s slide.
    Rt().Step(0.025f);
    Rt().Step(0.025f);
    // Positive x is to the right of the resting place at 0, so at 0.05 s the window still has 565
    // units to travel left.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 565.0f);
    ExpectMatchesReference(Grab(), "window_slide_halfway");

    Rt().Step(0.025f);
    Rt().Step(0.025f);
    // Four frames of 0.025 s make up the full 0.1 s. The comparison is exact, so the slide must
    // land on its end position and not merely near it.
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
    ExpectMatchesReference(Grab(), "window_open");
}

// Each pairing of panel and language has its own reference picture, so a changed translation or
// font shows up in one of them alone.
TEST_F(UiScreens, SavedWorkActionSheetInEnglish) { ShowSheetAndShoot("en-US", "action_sheet_en"); }
TEST_F(UiScreens, SavedWorkActionSheetInChinese) { ShowSheetAndShoot("zh-Hans", "action_sheet_zh"); }
TEST_F(UiScreens, DeleteDialogInEnglish) { ShowDialogAndShoot("en-US", "delete_dialog_en"); }
TEST_F(UiScreens, DeleteDialogInChinese) { ShowDialogAndShoot("zh-Hans", "delete_dialog_zh"); }

// Two lines joined by a carriage return and a line feed.
TEST_F(UiScreens, RatePromptInEnglish) {
    ScopedLocalization localization("en-US");
    MakeScreen();
    UiTemplates::BuildActionSheet(nullptr);
    DialogToolWrapper::ShowRateUsDialog({});
    Rt().Step(1.0f / 60.0f);
    ExpectMatchesReference(Grab(), "rate_prompt_en");
}

}  // namespace
}  // namespace tesselka::testing
