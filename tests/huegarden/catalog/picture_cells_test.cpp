// A picture record's cells and progress: three slots showing at once, taps
// that count only after both thumbnail steps, the calendar's days on a set
// clock, the lock rule, one progress record per picture name and a delete
// that reaches every record of the name.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/codec/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/Album.h"
#include "src/huegarden/catalog/OpenPicture.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/catalog/ThemeItem.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using huegarden::MethodName;
using huegarden::TextureItem;

// Builds the catalog scene and listens where a tap's outcome arrives: the two messages and the
// offer to buy a theme. Tests then read sent and offers instead of opening the panels behind them.
class PictureCells : public hgtest::CatalogTest {
protected:
    PictureCells() {
        RegisterPanel("SelectionPanel");
        BuildScene();
        // Clears any handler set earlier before this fixture installs its own.
        huegarden::PictureSeams::Reset();
        huegarden::PictureSeams::ShowWhetherToBuyThemes() = [this](huegarden::ThemeItem& theme) {
            offers.push_back(theme.themeName);
        };
        // One listener per message. The id is captured by value, so each listener writes its own
        // prefix: a tap on "p" gives "PlayGame p" or "Completed p", and a message without a record
        // gives "?".
        for (MethodName id : {MethodName::PlayGame, MethodName::ShowCompletedPanel})
            root->AddListener(id, huegarden::MessageDelegate([this, id](const huegarden::MessageArgs& args) {
                                  auto item = TextureItem::FromMessage(args);
                                  sent.push_back(std::string(id == MethodName::PlayGame ? "PlayGame " : "Completed ") +
                                                 (item ? item->textureInfoName : "?"));
                              }));
    }
    // The offer handler holds a pointer to this fixture, so it has to be dropped before the
    // fixture is gone.
    ~PictureCells() override { huegarden::PictureSeams::Reset(); }

    // The line art of a picture of folder "f" on the default server.
    void ServeLineArt(const std::string& name) {
        // The content does not matter here, so one opaque color will do. Call this before the
        // record is shown: a name that was never served ends as failed line art.
        const std::vector<engine::Color32> pixels(16 * 16, engine::Color32{58, 46, 42, 255});
        hgtest::WriteBytes(ContentFolder() / "Quorvex/TextureInfoFolder_v4/f/LineDraft" / (name + ".png"),
                           engine::codec::EncodePng(16, 16, pixels));
    }

    // A record registered and linked as the catalog reader does: every
    // record of the name learns the newest one, which learns the one before.
    std::shared_ptr<TextureItem> Record(const std::string& name, std::int32_t price = 0,
                                        std::optional<std::string> eventDate = std::nullopt,
                                        std::optional<std::string> day = std::nullopt) {
        // Giving both the event range and the day is what makes a record a calendar one. Left out,
        // the record is an ordinary picture.
        auto item = std::make_shared<TextureItem>("Animals", "f", name, false, price, false, false, false, false, false,
                                                  eventDate, day);
        auto& list = root->GetAllTextureItem()[name];
        list.push_back(item);
        // The last assignment wins. With records A, B and C made in that order, A and B end up
        // pointing to C, and C to B. No record then points to A, so following links from C never
        // meets it.
        for (const auto& other : list) {
            if (other == item) continue;
            other->SameNameTextureItem = item;
            item->SameNameTextureItem = other;
        }
        return item;
    }

    GameObject* Page(const std::string& name, bool horizontal = false) {
        return &MakePage(name, horizontal)->Content()->gameObject();
    }
    // Null when the path leads nowhere, so a test can tell a missing child from a hidden one.
    static GameObject* Child(GameObject* cell, const char* path) {
        engine::Transform* t = cell->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Reads the child's own switch and not its parents': a mark inside a hidden node can still
    // count as shown. A missing child counts as not shown.
    static bool Shown(GameObject* cell, const char* path) {
        GameObject* child = Child(cell, path);
        return child && child->ActiveSelf();
    }
    // Raises the click event directly, with no touch position or frame involved, so a tap takes
    // effect before the next line runs.
    static void Tap(GameObject* cell) { cell->GetComponent<engine::ui::Button>()->OnClick().Invoke(); }
    static int Listeners(GameObject* cell) { return cell->GetComponent<engine::ui::Button>()->OnClick().ListenerCount(); }

    // Messages in the order they arrived, as "PlayGame name" or "Completed name".
    std::vector<std::string> sent;
    // Names of the themes a tap offered for sale.
    std::vector<std::string> offers;
};

// Each slot has its own cell, position and loaded flags, and the test checks that hiding the
// Newest slot touches none of the other two slots' state.
TEST_F(PictureCells, OneRecordShowsThreeCellsAtOnceAndHidingOneLeavesTheOthers) {
    ServeLineArt("p");
    auto item = Record("p");
    item->IsShowHot = true;
    // The two positions differ, so a cell placed by the other slot's field would be noticed below.
    item->NormalAlbumAnchoredPosition = {280, -250};
    item->NewestAlbumAnchoredPosition = {800, -770};
    item->NormalAlbumTextureItemShow(Page("album"));
    item->NewestAlbumTextureItemShow(Page("newest"));
    item->HotAlbumTextureItemShow(Page("hot"));
    // A second show of a showing slot changes nothing.
    GameObject* main = item->textureItemCell.Get();
    item->NormalAlbumTextureItemShow(Page("other"));
    ASSERT_EQ(item->textureItemCell.Get(), main);
    // The line art arrives over later frames. Without this wait the loading marks would still be
    // on and the loaded flags false.
    Settle();

    GameObject* newest = item->newestAlbumTextureItemCell.Get();
    GameObject* hot = item->hotAlbumTextureItemCell.Get();
    ASSERT_TRUE(main && newest && hot);
    EXPECT_NE(main, newest);
    EXPECT_NE(newest, hot);
    EXPECT_EQ(engine::ui::RectTransform::Of(*main)->AnchoredPosition(), glm::vec2(280, -250));
    EXPECT_EQ(engine::ui::RectTransform::Of(*newest)->AnchoredPosition(), glm::vec2(800, -770));
    EXPECT_EQ(engine::ui::RectTransform::Of(*main)->SizeDelta(), glm::vec2(500, 500));
    for (GameObject* cell : {main, newest, hot}) {
        EXPECT_FALSE(Shown(cell, "node_loading"));
        EXPECT_NE(Child(cell, "mask/rawImg_lineDraft")->GetComponent<engine::ui::RawImage>()->GetTexture(), nullptr);
    }
    EXPECT_TRUE(item->isLineDarftLoaded && item->isNewestAlbumTextureItemLineDarftLoaded &&
                item->isHotAlbumTextureItemLineDarftLoaded);
    // The hot mark stands on the Newest page only.
    EXPECT_TRUE(Shown(newest, "node_hot"));
    EXPECT_FALSE(Shown(hot, "node_hot"));
    EXPECT_FALSE(Shown(main, "node_hot"));

    item->NewestAlbumTextureItemHide();
    EXPECT_FALSE(newest->ActiveSelf());  // back in its pool, reset
    // The reset turns the loading mark on again, so whoever gets this cell next starts from the
    // look of an unloaded picture.
    EXPECT_TRUE(Shown(newest, "node_loading"));
    EXPECT_FALSE(item->isNewestAlbumTextureItemShow || item->isNewestAlbumTextureItemLineDarftLoaded);
    // The other slots keep the same cell objects, their flags and their textures. A reset that
    // reached further than the Newest cell would fail one of these checks.
    EXPECT_EQ(item->textureItemCell.Get(), main);
    EXPECT_EQ(item->hotAlbumTextureItemCell.Get(), hot);
    EXPECT_TRUE(item->isLineDarftLoaded && item->isHotAlbumTextureItemHistoricalColoringLoaded);
    EXPECT_NE(Child(hot, "mask/rawImg_lineDraft")->GetComponent<engine::ui::RawImage>()->GetTexture(), nullptr);
    // A hide of a hidden slot does nothing.
    item->NewestAlbumTextureItemHide();
    EXPECT_FALSE(item->isNewestAlbumTextureItemShow);
}

// A cell loads in two steps, line art and saved coloring, each with its own flag. The test taps
// before the first, between the two and after both, and expects a message from the last tap alone.
TEST_F(PictureCells, TapsBeforeBothThumbnailStepsAreIgnored) {
    ServeLineArt("p");
    auto item = Record("p");
    // Filled in by hand, as in the other tests that expect a tap to send a message.
    item->textureInfo = std::make_shared<huegarden::TextureInfo>();
    // Saved coloring, so the second step waits for its own load.
    item->HistoricalObj()->SetColoringProgress("40%");
    ASSERT_TRUE(root->SaveHistoricalObject("p", R"({"TextureInfoName":"p","ColoringProgress":"40%"})"));
    engine::Texture2D coloring(8, 8);
    ASSERT_TRUE(root->SaveHistoricalColoring("p", coloring));

    item->NormalAlbumTextureItemShow(Page("album"));
    GameObject* cell = item->textureItemCell.Get();
    Tap(cell);  // nothing loaded yet
    // Stops as soon as the line art is in, which catches the moment between the two steps.
    // Settling here could run past both and leave nothing to test.
    ASSERT_TRUE(RunUntil([&] { return item->isLineDarftLoaded; }));
    EXPECT_FALSE(item->isHistoricalColoringLoaded);
    Tap(cell);  // line art, but not the coloring step
    EXPECT_TRUE(sent.empty());
    // The loading mark goes off when both steps are over, so it serves as the signal that the cell
    // is ready.
    ASSERT_TRUE(RunUntil([&] { return !Shown(cell, "node_loading"); }));
    EXPECT_NE(Child(cell, "mask/rawImg_historicalColoring")->GetComponent<engine::ui::RawImage>()->GetTexture(), nullptr);
    Tap(cell);
    // A single entry also shows that the two early taps were dropped and not kept for later.
    EXPECT_EQ(sent, std::vector<std::string>{"PlayGame p"});
    EXPECT_EQ(hgtest::CountEvents("class_id", "Animals"), 0);  // no album link: no album event

    // Line art that cannot be fetched: logged, and the cell never takes a tap.
    testsupport::LogCapture log;
    // No line art is served for this name. With no saved coloring either, the coloring step still
    // ends and the loading mark still goes off, but the line art flag stays false, and that flag
    // holds the tap back.
    auto lost = Record("lost");
    lost->textureInfo = std::make_shared<huegarden::TextureInfo>();
    lost->NormalAlbumTextureItemShow(Page("second"));
    ASSERT_TRUE(RunUntil([&] { return !Shown(lost->textureItemCell.Get(), "node_loading"); }));
    EXPECT_TRUE(lost->isHistoricalColoringLoaded);
    EXPECT_FALSE(lost->isLineDarftLoaded);
    Tap(lost->textureItemCell.Get());
    // Still the one message from the first picture.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(log.Contains(",lost"));
}

// The table's rule: in the main slot an unbought theme comes first and leads to an offer, even for
// a finished picture. On the Newest and Hot pages the theme is not asked about. In the remaining
// cases the progress decides between the completed panel and the game.
TEST_F(PictureCells, ATapsOutcomeFollowsThemeProgressAndPage) {
    ServeLineArt("p");
    // The amount of 30 makes this a theme that has to be bought; the next one has 0 and opens
    // freely.
    huegarden::ThemeItem unbought("Themes", "themes", "garden", "g", "gb", 30, nullptr);
    huegarden::ThemeItem free("Themes", "themes", "sea", "s", "sb", 0, nullptr);
    huegarden::Album animals(huegarden::AlbumType::Normal, "Animals", "f", false, {});
    // A null sent means that the tap must send no message; offered means that it must produce
    // exactly one offer.
    struct Case {
        const char* name;
        huegarden::ThemeItem* theme;
        bool finished;
        int slot;  // 0 main, 1 Newest, 2 Hot
        const char* sent;
        bool offered;
    } cases[] = {
        {"unbought theme, finished", &unbought, true, 0, nullptr, true},
        {"unbought theme on the Newest page", &unbought, false, 1, "PlayGame p", false},
        {"unbought theme on the Hot page, finished", &unbought, true, 2, "Completed p", false},
        {"free theme", &free, false, 0, "PlayGame p", false},
        {"finished", nullptr, true, 0, "Completed p", false},
        {"unfinished", nullptr, false, 0, "PlayGame p", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        offers.clear();
        // Emptying the registry leaves the new record without others of its name, so it cannot
        // pick up the progress of the case before.
        root->GetAllTextureItem().clear();
        auto item = Record("p");
        item->SetThisAlbum(&animals);
        item->SetThisTheme(c.theme);
        item->textureInfo = std::make_shared<huegarden::TextureInfo>();
        // "100%" counts as finished; "10%" is progress but not the end.
        item->HistoricalObj()->SetColoringProgress(c.finished ? "100%" : "10%");
        GameObject* page = Page("page");
        if (c.slot == 0) item->NormalAlbumTextureItemShow(page);
        if (c.slot == 1) item->NewestAlbumTextureItemShow(page);
        if (c.slot == 2) item->HotAlbumTextureItemShow(page);
        // Both thumbnail steps must be over, or the tap would be ignored whatever the case says.
        Settle();
        GameObject* cell = c.slot == 0 ? item->textureItemCell.Get()
                           : c.slot == 1 ? item->newestAlbumTextureItemCell.Get()
                                         : item->hotAlbumTextureItemCell.Get();
        Tap(cell);
        EXPECT_EQ(sent, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        EXPECT_EQ(offers.size(), c.offered ? 1u : 0u);
        // Hides the three slots without asking which one was used, so no cell of this case is
        // still showing when the next begins.
        item->TextureItemHide();
        item->NewestAlbumTextureItemHide();
        item->HotAlbumTextureItemHide();
    }
    // Six taps leave five events, as many as there are messages. The Newest and Hot pages count
    // under their own names, and of the four main-slot cases three count under the album's, one
    // fewer because the tap that ends in an offer adds none.
    EXPECT_EQ(hgtest::CountEvents("class_id", "最新"), 1);
    EXPECT_EQ(hgtest::CountEvents("class_id", "热门"), 1);
    EXPECT_EQ(hgtest::CountEvents("class_id", "Animals"), 3);
}

// Three days around a fixed date go through the calendar's three states: still locked, to be
// received today, and past. Receiving is remembered by the root control and not by the cell, which
// the last part checks with a second show.
TEST_F(PictureCells, CalendarDaysShowTheirDateLockOrReceiveMarkOnASetClock) {
    // Set before the records are made and shown, so that 9/4 is to come, 9/3 is today and 9/2 is
    // past whatever the real date is.
    hgtest::SetNow(2024, 9, 3, 8, 0, 0);
    for (const char* name : {"future", "today", "past"}) ServeLineArt(name);
    // The range covers the three days, so their different states come from the day alone.
    const std::string range = "2024/9/1,2024/9/8";
    auto future = Record("future", 0, range, "2024/9/4");
    auto today = Record("today", 0, range, "2024/9/3");
    auto past = Record("past", 0, range, "2024/9/2");
    GameObject* strip = Page("calendar", true);
    int index = 0;
    // Each record gets its index before it is shown: future 0, today 1, past 2.
    for (auto* item : {&future, &today, &past}) {
        ASSERT_TRUE((*item)->IsActivityTextureItem);
        (*item)->ActivityAlbumTextureItemInit(index++);
        (*item)->textureInfo = std::make_shared<huegarden::TextureInfo>();
        (*item)->ActivityAlbumTextureItemShow(strip);
    }
    Settle();
    GameObject* f = future->textureItemCell.Get();
    GameObject* t = today->textureItemCell.Get();
    GameObject* p = past->textureItemCell.Get();
    // The cell with index 0 is the large one at 925 and the cell with index 1 measures 460.
    EXPECT_EQ(engine::ui::RectTransform::Of(*f)->SizeDelta(), glm::vec2(925, 925));
    EXPECT_EQ(engine::ui::RectTransform::Of(*t)->SizeDelta(), glm::vec2(460, 460));

    // A day to come: its date under a lock, and no tap.
    EXPECT_TRUE(Shown(f, "node_eventDate/node_date") && Shown(f, "node_eventDate/node_date/node_lock"));
    // The label drops the year and puts a dot for the slash: "2024/9/4" becomes "9.4".
    EXPECT_EQ(Child(f, "node_eventDate/node_date")->GetComponentInChildren<engine::ui::Text>(true)->GetText(), "9.4");
    // A locked day has no click listener at all, so the lock does not depend on a check made at
    // the time of the tap.
    EXPECT_EQ(Listeners(f), 0);
    Tap(f);
    EXPECT_TRUE(sent.empty());

    // Today, not yet received: the first tap only receives.
    EXPECT_TRUE(Shown(t, "node_eventDate/node_today") && Shown(t, "node_eventDate/node_receive"));
    EXPECT_FALSE(Shown(t, "node_eventDate/node_date"));
    // This tap takes the receive mark away, stores the day as received and counts one event, but
    // opens nothing. Only the next tap starts the game.
    Tap(t);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Shown(t, "node_eventDate/node_receive"));
    EXPECT_TRUE(root->IsReceiveCurrentDateFreeTextureItem(today->currentDate));
    EXPECT_EQ(hgtest::CountEvents("free_amount", "2024/9/3"), 1);
    Tap(t);
    EXPECT_EQ(sent, std::vector<std::string>{"PlayGame today"});

    // A past day shows its date and opens.
    EXPECT_TRUE(Shown(p, "node_eventDate/node_date"));
    EXPECT_FALSE(Shown(p, "node_eventDate/node_date/node_lock"));
    EXPECT_EQ(Child(p, "node_eventDate/node_date")->GetComponentInChildren<engine::ui::Text>(true)->GetText(), "9.2");
    Tap(p);
    EXPECT_EQ(sent.back(), "PlayGame past");

    // Shown again after receiving, today's day opens at the first tap.
    today->ActivityAlbumTextureItemHide();
    EXPECT_FALSE(Shown(t, "node_eventDate"));
    today->ActivityAlbumTextureItemShow(strip);
    Settle();
    // The cell is read from the record again, since the pool need not hand out the same object as
    // before.
    EXPECT_FALSE(Shown(today->textureItemCell.Get(), "node_eventDate/node_receive"));
    Tap(today->textureItemCell.Get());
    EXPECT_EQ(sent.back(), "PlayGame today");
    // Today, past and today again. Neither the tap on the locked day nor the receiving tap added a
    // message.
    EXPECT_EQ(sent.size(), 3u);
}

// The lock is worked out from price, progress and purchases: price 0 is never locked, and price 50
// is locked until the picture reaches 100% or is unlocked.
TEST_F(PictureCells, APricedPictureIsLockedUntilFinishedOrBoughtAndAFreeOneNever) {
    auto free = Record("free", 0);
    free->isLock = true;  // the catalog's flag locks nothing
    auto priced = Record("priced", 50);
    auto done = Record("done", 50);
    // Finishing is enough by itself; this record is never bought.
    done->HistoricalObj()->SetColoringProgress("100%");
    EXPECT_FALSE(free->GetIsLock());
    EXPECT_TRUE(priced->GetIsLock());
    EXPECT_FALSE(done->GetIsLock());

    ServeLineArt("priced");
    priced->NormalAlbumTextureItemShow(Page("album"));
    GameObject* cell = priced->textureItemCell.Get();
    // Both marks are turned on by hand, so the check after the unlock has something to see going
    // off.
    Child(cell, "node_lock")->SetActive(true);
    Child(cell, "node_price")->SetActive(true);
    // Unlocking changes the lock's answer, clears both marks on the showing cell, counts one event
    // and adds the name to the unlocked list.
    priced->UnlockItem();
    EXPECT_FALSE(priced->GetIsLock());
    EXPECT_FALSE(Shown(cell, "node_lock") || Shown(cell, "node_price"));
    EXPECT_EQ(hgtest::CountEvents("lock", "lock_buy"), 1);
    // A second unlock appends the name again.
    priced->UnlockItem();
    // The list can hold a name more than once, so its length is not the number of pictures
    // unlocked.
    EXPECT_EQ(huegarden::GlobalControl::UnlockedImages(), (std::vector<std::string>{"priced", "priced"}));
}

// An object's rectangle in world space.
engine::Rect WorldRect(GameObject* object) {
    // Corners 0 and 2 lie opposite each other, so their difference is the width and height. This
    // holds for a rectangle that is not rotated.
    const auto corners = engine::ui::RectTransform::Of(*object)->WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// The extent of a graphic's drawn triangles, in its rectangle's space.
engine::Rect DrawnExtent(engine::ui::Graphic& graphic) {
    const engine::ui::UiMesh& mesh = graphic.GetMesh(1.0f);
    // A graphic that draws nothing has no first vertex to start from and gives an empty rectangle.
    if (mesh.vertices.empty()) return {};
    // The search starts at a real vertex and not at zero: for points from 10 to 20, a start at
    // zero would report an extent from 0 to 20.
    glm::vec2 lo = mesh.vertices.front().position, hi = lo;
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Compares three things for each progress text: the fill amount, where the bar lies within its
// chip, and the triangles really drawn. A right fill amount alone would not reveal a bar that is
// squeezed or drawn from the wrong end.
TEST_F(PictureCells, AWorksProgressBarFillsItsShareOfTheTrackAtTheBarsOwnShape) {
    struct Case {
        const char* progress;
        float share;
    };
    for (const Case c : {Case{"60%", 0.6f}, Case{"5%", 0.05f}, Case{"100%", 1.0f}}) {
        SCOPED_TRACE(c.progress);
        root->GetAllTextureItem().clear();
        // The progress is part of the name, as in "work60%", so each case has its own picture and
        // progress record.
        const std::string name = std::string("work") + c.progress;
        ServeLineArt(name);
        auto item = Record(name);
        item->HistoricalObj()->SetColoringProgress(c.progress);
        item->HistoricalAnchoredPosition = {280, -250};
        // A My works cell takes the main slot: it is read from textureItemCell and hidden by
        // TextureItemHide, but placed by HistoricalAnchoredPosition. The chip is checked right
        // after the show, without waiting for the thumbnails.
        item->HistoricalTextureItemShow(Page("works"));
        GameObject* cell = item->textureItemCell.Get();
        ASSERT_NE(cell, nullptr);
        GameObject* chip = Child(cell, "node_coloringProgress");
        GameObject* bar = Child(cell, "node_coloringProgress/img_coloringProgress");
        GameObject* track = Child(cell, "node_coloringProgress/track");
        GameObject* label = Child(cell, "node_coloringProgress/text_coloringProgress");
        ASSERT_TRUE(chip && bar && track && label);
        // The chip belongs to unfinished work. At 100% it has to be hidden, and there is no bar
        // left to measure.
        EXPECT_EQ(c.share < 1.0f, chip->ActiveSelf());
        if (c.share >= 1.0f) continue;
        auto* image = bar->GetComponent<engine::ui::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.share);

        // The bar lies on its track, full height, inside the chip and
        // clear of the percentage beside it.
        const engine::Rect cellRect = WorldRect(cell);
        const engine::Rect chipRect = WorldRect(chip);
        const engine::Rect barRect = WorldRect(bar);
        const engine::Rect trackRect = WorldRect(track);
        const engine::Rect textRect = WorldRect(label);
        EXPECT_EQ(barRect, trackRect);
        // The cell is 500 canvas units wide, which gives the scale. If it measured 250 in world
        // space, a unit would be 0.5 and the bar's 24 units would come to 12.
        const float unit = cellRect.width / 500.0f;  // canvas units to world
        EXPECT_NEAR(barRect.height, 24.0f * unit, 0.01f);
        EXPECT_GT(barRect.width, 0.5f * cellRect.width) << "a squeezed bar";
        EXPECT_GE(barRect.x, chipRect.x);
        // From left to right the order is bar, then percentage, both inside the chip. Touching is
        // allowed, overlapping is not.
        EXPECT_LE(barRect.xMax(), textRect.x);
        EXPECT_LE(textRect.xMax(), chipRect.xMax());
        EXPECT_GE(chipRect.x, cellRect.x);
        EXPECT_LE(chipRect.xMax(), cellRect.xMax());

        // What is drawn starts at the track's start and ends at the share.
        const engine::Rect local = engine::ui::RectTransform::Of(*bar)->GetRect();
        const engine::Rect drawn = DrawnExtent(*image);
        EXPECT_NEAR(drawn.x, local.x, 0.01f);
        EXPECT_NEAR(drawn.width, local.width * c.share, 0.01f);
        EXPECT_NEAR(drawn.height, local.height, 0.01f);
        // A filled image stretches its whole picture over the rectangle:
        // a picture of another shape would draw the bar's ends pinched.
        const auto& sprite = image->GetSprite();
        ASSERT_NE(sprite, nullptr);
        const float pictureAspect = sprite->rect().width / sprite->rect().height;
        // The tolerance is 5% of the bar's own shape: for a bar of 300 by 24 the ratio is 12.5,
        // and a picture between about 11.9 and 13.1 would pass.
        EXPECT_NEAR(pictureAspect, local.width / local.height, 0.05f * local.width / local.height);
        item->TextureItemHide();
    }
}

// The records of a name are linked unevenly, so the test lets each of the three ask first.
// Whichever does, the others must receive the same object.
TEST_F(PictureCells, EveryRecordOfANameSharesOneProgressRecord) {
    // Saved progress, so each record that loaded its own would read a copy.
    ASSERT_TRUE(root->SaveHistoricalObject("rose", R"({"TextureInfoName":"rose","ColoringProgress":"20%","List_HistoricalColoring":[3]})"));
    for (int asker = 0; asker < 3; ++asker) {
        SCOPED_TRACE("asked first through record " + std::to_string(asker));
        root->GetAllTextureItem().clear();
        // A braced list is evaluated from left to right, so records[0] is the oldest and
        // records[2] the newest.
        std::shared_ptr<TextureItem> records[] = {Record("rose"), Record("rose"), Record("rose")};
        auto first = records[asker]->HistoricalObj();
        EXPECT_EQ(first->List_HistoricalColoring, std::vector<std::int32_t>{3});
        // Compares pointers and not contents. Separately loaded copies would hold the same values
        // and still fail.
        for (const auto& r : records) EXPECT_EQ(r->HistoricalObj(), first);
    }
    // A record asked after the others made theirs joins them.
    root->GetAllTextureItem().clear();
    // Nothing was saved for this name, so the first ask makes a new progress record, which carries
    // the picture's name.
    auto a = Record("tulip");
    auto made = a->HistoricalObj();
    auto late = Record("tulip");
    EXPECT_EQ(late->HistoricalObj(), made);
    EXPECT_EQ(made->TextureInfoName, std::optional<std::string>("tulip"));
}

// Runs both actions through each of the three records, six rounds in all, because what is reached
// could depend on the links of the record used.
TEST_F(PictureCells, DeletingOrRestartingThroughAnyRecordReachesEveryRecordOfTheName) {
    for (int through = 0; through < 3; ++through) {
        for (bool restart : {false, true}) {
            SCOPED_TRACE(std::string(restart ? "restart" : "delete") + " through record " + std::to_string(through));
            root->GetAllTextureItem().clear();
            std::shared_ptr<TextureItem> records[] = {Record("rose"), Record("rose"), Record("rose")};
            auto shared = records[0]->HistoricalObj();
            shared->List_HistoricalColoring = {1, 2, 3};
            shared->SetColoringProgress("60%");
            // Each record asks once before the action, so each has already met the shared
            // progress. The flag is set by hand to give the delete something to turn off.
            for (const auto& r : records) {
                r->HistoricalObj();
                r->isHistoricalColoringLoaded = true;
            }
            if (restart) records[through]->Replay(false);
            else records[through]->DeleteHistoricalObject(false);
            for (const auto& r : records) {
                EXPECT_TRUE(r->HistoricalObj()->List_HistoricalColoring.empty());
                // A delete must also clear the loaded flag on each record, so that the old
                // coloring is not taken for loaded. For a restart the flag is left unchecked.
                if (!restart) {
                    EXPECT_FALSE(r->isHistoricalColoringLoaded);
                }
            }
            // And after a delete they share the new record again.
            EXPECT_EQ(records[0]->HistoricalObj(), records[2]->HistoricalObj());
        }
    }
}

}  // namespace
