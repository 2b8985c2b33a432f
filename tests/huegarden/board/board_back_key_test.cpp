// The way off a board that could not be built: whether the current item is
// missing, is no picture, or is a picture without its model, the board
// logs why it is empty, takes the loading overlay down, and the back key
// (or the back button) pops it without saving anything. Only a picture
// with a name is reported as left incomplete.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/host/Analytics.h"
#include "tests/huegarden/board/board_fixture.h"

namespace {

using huegarden::GamePanel;

// A catalog item that is not a picture (as a theme or puzzle record is).
struct NotAPicture : huegarden::BaseItem {};

class BoardBackKey : public hgtest::BoardTest {
protected:
    void BackKey() {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    void BackButton(GamePanel& board) {
        engine::Transform* found = board.SecondCanvas()->transform().Find("btn_GoBack");
        ASSERT_NE(found, nullptr);
        found->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
        Frames(1);
    }
    static int IncompleteEvents() {
        int n = 0;
        for (const auto& r : engine::host::Analytics::Records())
            if (r.kind == "event" && r.name == "picture" && r.attributes.count("picture_incomplete")) ++n;
        return n;
    }
};

TEST_F(BoardBackKey, ABoardWithNothingToBuildPopsOnBackAndSavesNothing) {
    enum class Current { None, NotAPicture, PictureWithoutModel };
    struct Case {
        const char* what;
        Current current;
        bool backKey;
        int incompleteEvents;
    };
    const Case cases[] = {
        {"no current item, back key", Current::None, true, 0},
        {"no current item, back button", Current::None, false, 0},
        {"an item that is no picture, back key", Current::NotAPicture, true, 0},
        {"a picture without its model, back key", Current::PictureWithoutModel, true, 1},
        {"a picture without its model, back button", Current::PictureWithoutModel, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::host::Analytics::ClearForTesting();
        testsupport::LogCapture log(engine::LogType::Error);
        std::shared_ptr<huegarden::BaseItem> item;
        if (c.current == Current::NotAPicture) item = std::make_shared<NotAPicture>();
        if (c.current == Current::PictureWithoutModel) item = Item(nullptr, "bare");
        root->GetLoadingPanel()->SetActive(true);
        root->SetCurrentGameTextureItem(item);
        Panels().PushPanel(huegarden::PanelType::GamePanel);
        Frames(3);
        GamePanel* board = Board();
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(log.Contains("no model to build the board from"));
        EXPECT_FALSE(root->GetLoadingPanel()->ActiveSelf()) << "the overlay would swallow the back key";
        ASSERT_EQ(Panels().StackCount(), 2u);

        if (c.backKey) BackKey();
        else BackButton(*board);
        EXPECT_EQ(Panels().StackCount(), 1u) << "the board did not let the player leave";
        EXPECT_EQ(IncompleteEvents(), c.incompleteEvents);
        EXPECT_FALSE(root->IsThereHistory("bare"));
        EXPECT_FALSE(board->IsSaving());
    }
}

}  // namespace
