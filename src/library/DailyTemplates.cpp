/*
 * Builds the daily picture window: the fixed parts, three day slots made by one helper, and near
 * the end the script that receives their widgets. Each slot returns the widgets that are passed on
 * to GetNameScript together with the rest. The script is attached after the buttons that call it,
 * so these look it up on the root at the press instead of holding a pointer. The blocks sit at
 * distances counted from the top, so the rows below the slots depend on the slot height, gap and
 * count.
 */
#include "src/library/DailyTemplates.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/library/DailyArtWindow.h"
#include "src/library/GetNameScript.h"
#include "src/library/LeaderboardScript.h"
#include "src/library/PreviewDrawing.h"
#include "src/library/WindowParts.h"
#include "src/ui/UiTheme.h"
#include "src/ui/WindowTemplateLoader.h"

namespace tesselka::library_templates {
namespace {

using engine::GameObject;
using engine::ui::TextAnchor;
using namespace window_parts;

constexpr float kHeader = 150.0f;
constexpr float kSlotHeight = 340.0f;
constexpr float kSlotGap = 32.0f;
// Leaves 48 at either side of a canvas 1080 wide.
constexpr float kSlotWidth = 984.0f;

// What the script receives of a slot; the frame and the title are not returned. The pointers own
// nothing.
struct SlotParts {
    engine::ui::Button* button = nullptr;
    engine::ui::Image* icon = nullptr;
    GameObject* stars = nullptr;
    engine::ui::Text* day = nullptr;
};

// The script of the window, found when a button is pressed.
std::function<void()> OnScript(GameObject* root, void (GetNameScript::*method)()) {
    // The script is attached after its buttons are made, so there is no pointer to capture yet. A
    // press does nothing when the root is gone or carries no script.
    engine::Ref<GameObject> ref(root);
    return [ref, method] {
        if (GameObject* object = ref.Get()) {
            if (GetNameScript* script = object->GetComponent<GetNameScript>()) (script->*method)();
        }
    };
}

// Place 0 is the top slot and 1 and 2 follow below, with tops at 150 + 32 + place x 372: 182, 554
// and 926. The same number, negated, is the day offset the button passes on: 0, -1 and -2.
SlotParts BuildSlot(GameObject* root, GameObject* parent, int place, const std::string& title) {
    const UiTheme& theme = UiTheme::Current();
    const int offset = -place;
    GameObject* card = TopBlock("slot_" + std::to_string(place), parent,
                                kHeader + kSlotGap + static_cast<float>(place) * (kSlotHeight + kSlotGap),
                                {kSlotWidth, kSlotHeight});
    Card(card, theme.surface);

    // The icon frame has 4 spacings free above and below, so at a spacing of 8 it is 340 - 64 =
    // 276 square.
    const float side = kSlotHeight - theme.spacing * 8.0f;
    GameObject* frame = engine::ui::CreateUiObject("icon_frame", card);
    Place(frame, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {side, side}, {theme.spacing * 4.0f, 0.0f});
    Card(frame, theme.background);
    GameObject* iconObject = Filled("icon", frame, theme.spacing);
    auto* icon = iconObject->AddComponent<engine::ui::Image>();
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    // Only the component is off while the object stays active, so to show the picture its Image
    // has to be enabled.
    icon->SetEnabled(false);

    // There are 4 spacings before the frame and 4 after it, so the text column starts at 340,
    // equal to the slot height at any spacing.
    const float left = side + theme.spacing * 8.0f;
    GameObject* dayObject = engine::ui::CreateUiObject("day", card);
    Place(dayObject, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {200.0f, 88.0f}, {left, -theme.spacing * 3.0f});
    engine::ui::Text* day = Label(dayObject, theme.titleSize, theme.text, TextAnchor::MiddleLeft, "");
    GameObject* titleObject = engine::ui::CreateUiObject("title", card);
    Place(titleObject, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {400.0f, 56.0f}, {left, -theme.spacing * 15.0f});
    Label(titleObject, theme.captionSize, theme.textSecondary, TextAnchor::MiddleLeft, title);

    // Three stars that a result would light; none is recorded yet.
    GameObject* stars = engine::ui::CreateUiObject("stars", card);
    Place(stars, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {theme.spacing * 20.0f, theme.spacing * 6.0f},
          {-theme.spacing * 4.0f, -theme.spacing * 4.0f});
    // Steps of 7 spacings with stars 5 wide: the last ends at 14 + 5 = 19 of the row's 20.
    for (int i = 0; i < 3; ++i) {
        GameObject* star = engine::ui::CreateUiObject("star", stars);
        Place(star, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {theme.spacing * 5.0f, theme.spacing * 5.0f},
              {static_cast<float>(i) * theme.spacing * 7.0f, 0.0f});
        Card(star, theme.textSecondary);
    }
    stars->SetActive(false);

    engine::Ref<GameObject> ref(root);
    engine::ui::Button* button =
        LabelButton("button", card, theme.primary, theme.onPrimary, theme.buttonSize, "", [ref, offset] {
            if (GameObject* object = ref.Get()) {
                if (GetNameScript* script = object->GetComponent<GetNameScript>()) script->PressDownloadorPlay(offset);
            }
        });
    // From the lower right corner it reaches back to the text column: at a spacing of 8 it is 984
    // - 340 - 32 = 612 wide, from 340 to 952.
    Place(&button->gameObject(), {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {kSlotWidth - left - theme.spacing * 4.0f, 112.0f},
          {-theme.spacing * 4.0f, theme.spacing * 4.0f});
    return {button, icon, stars, day};
}

}  // namespace

DailyArtWindow* BuildDailyArt(GameObject* parent) {
    const UiTheme& theme = UiTheme::Current();
    GameObject* root = Filled(WindowTemplateLoader::kDailyArt, parent);
    Card(root, theme.background);

    // The header: the way back and the title.
    GameObject* header = engine::ui::CreateUiObject("header", root);
    Place(header, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, kHeader});
    Card(header, theme.surface);
    Label(Filled("title", header), theme.titleSize, theme.text, TextAnchor::MiddleCenter, "Daily picture");

    auto* window = root->AddComponentWith<DailyArtWindow>([](DailyArtWindow& w) { w.m_openStyle = WindowOpenStyle::FromBottom; });
    engine::Ref<DailyArtWindow> windowRef(window);
    engine::ui::Button* close = IconButton("close_button", header, "ui/back", theme.text, [windowRef] {
        if (DailyArtWindow* w = windowRef.Get()) w->CloseWindow();
    });
    Place(&close->gameObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {96.0f, 96.0f}, {theme.spacing * 3.0f, 0.0f});

    const SlotParts today = BuildSlot(root, root, 0, "Today");
    const SlotParts yesterday = BuildSlot(root, root, 1, "Yesterday");
    const SlotParts ereyesterday = BuildSlot(root, root, 2, "The day before");

    // The end of the third slot plus one gap: 182 + 3 x 372 = 1298. The 3 has to match the number
    // of slots built above.
    const float below = kHeader + kSlotGap + 3.0f * (kSlotHeight + kSlotGap);
    engine::ui::Text* rollover =
        Label(TopBlock("rollover_time", root, below + theme.spacing * 2.0f, {kSlotWidth, 64.0f}), theme.bodySize,
              theme.text, TextAnchor::MiddleCenter, "");
    engine::ui::Text* best = Label(TopBlock("best_time", root, below + theme.spacing * 11.0f, {kSlotWidth, 56.0f}),
                                   theme.captionSize, theme.textSecondary, TextAnchor::MiddleCenter, "");
    // It has the same top as the best-time row, so the two share that strip; it starts hidden.
    GameObject* newBest = TopBlock("best_time_new", root, below + theme.spacing * 11.0f, {96.0f, 48.0f});
    Card(newBest, theme.success);
    newBest->SetActive(false);
    engine::ui::Text* result = Label(TopBlock("result", root, below + theme.spacing * 19.0f, {kSlotWidth, 56.0f}),
                                     theme.captionSize, theme.text, TextAnchor::MiddleCenter, "");
    // The text's own object is switched off, so showing the result means activating that object,
    // not just setting the text.
    result->gameObject().SetActive(false);

    engine::ui::Button* leaderboard = LabelButton("leaderboard_button", root, theme.secondary, theme.text,
                                                  theme.buttonSize, "Leaderboard",
                                                  OnScript(root, &GetNameScript::PressShowLeaderboardButton));
    // At a spacing of 8 the button ends at 1298 + 216 + 112 = 1626, and the download row starts at
    // 1642.
    Place(&leaderboard->gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {600.0f, 112.0f},
          {0.0f, -(below + theme.spacing * 27.0f)});

    GameObject* spinner = TopBlock("download_indicator", root, below + theme.spacing * 43.0f, {kSlotWidth, 56.0f});
    Label(spinner, theme.captionSize, theme.textSecondary, TextAnchor::MiddleCenter, "Downloading...");
    spinner->SetActive(false);

    auto* leaderboardScript = engine::ui::CreateUiObject("leaderboard", root)->AddComponent<LeaderboardScript>();
    root->AddComponent<DailyArtScript>();
    // Added after the widgets it needs. The lambda holds the locals by reference, so it is valid
    // only within this call.
    root->AddComponentWith<GetNameScript>([&](GetNameScript& s) {
        s.todayButton = today.button;
        s.yesterdayButton = yesterday.button;
        s.ereyesterdayButton = ereyesterday.button;
        s.puzzleReadyTodayImg = today.icon;
        s.puzzleReadyYesterdayImg = yesterday.icon;
        s.puzzleReadyEreyesterdayImg = ereyesterday.icon;
        s.starsParentToday = today.stars;
        s.starsParentYesterday = yesterday.stars;
        s.starsParentEreyesterday = ereyesterday.stars;
        s.dateNumTodayText = today.day;
        s.dateNumYesterdayText = yesterday.day;
        s.dateNumEreyesterdayText = ereyesterday.day;
        s.leaderboardButton = leaderboard;
        s.grayMaterial = preview::NewGreyMaterial();
        s.dlSpinner = spinner;
        s.rolloverTimeText = rollover;
        s.bestTimeText = best;
        s.bestTimeNewImage = newBest;
        s.resultText = result;
        s.leaderBoardScript = leaderboardScript;
    });
    // Comes after the last component is attached, so the caller gets a complete, hidden window.
    root->SetActive(false);
    return window;
}

void RegisterDailyTemplates() {
    engine::Templates::Register(WindowTemplateLoader::kDailyArt,
                                [](GameObject* parent) -> GameObject* { return &BuildDailyArt(parent)->gameObject(); });
}

}  // namespace tesselka::library_templates
