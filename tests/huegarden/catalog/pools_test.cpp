// The template pools: reuse of idle objects first-made-first, the holder of
// idle objects, giving back twice or what no pool made, missing templates,
// and the reset a pooled cell gets by "ItemRecycling".

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/CatalogTemplates.h"
#include "src/huegarden/catalog/PrefabsObject.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

using engine::GameObject;
using huegarden::CatalogTemplates;

// A path used by these tests alone, so its pool starts empty in each test.
constexpr const char* kBox = "TestPrefabs/box";

// Adds a plain box template that counts its own calls, which lets a test tell a reused object from
// a newly built one.
class TemplatePools : public hgtest::CatalogTest {
protected:
    TemplatePools() {
        RegisterPanel("SelectionPanel");
        engine::Templates::Register(kBox, [this](GameObject* parent) {
            // Runs when the pool really builds a box. Handing out an idle one leaves the count as
            // it is.
            ++made;
            return engine::ui::CreateUiObject("box", parent);
        });
        BuildScene();
    }
    // The path must have been spawned before: an unknown path has no pool, and the null would be
    // dereferenced here.
    GameObject* Holder(const char* path) { return Pools().GetPool(path)->DefaultParent(); }
    // Looks at the direct parent only. A null parent asks whether the object stands at the top of
    // the scene.
    static bool Under(GameObject* child, GameObject* parent) {
        return child->transform().Parent() == (parent ? &parent->transform() : nullptr);
    }
    int made = 0;
};

TEST_F(TemplatePools, AnObjectGivenBackComesBackActiveUnderItsNewParent) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* first = Pools().Spawn(kBox, a);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(Under(first, a));

    ASSERT_TRUE(Pools().UnSpawn(first));
    // Giving back switches the object off and moves it from its user's parent to the pool's
    // holder.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(Under(first, Holder(kBox)));
    EXPECT_EQ(Holder(kBox)->Name(), std::string("_defaultParent-") + kBox);

    // The same object returns, switched on and under the new parent, and the count of one proves
    // that nothing was built for it.
    EXPECT_EQ(Pools().Spawn(kBox, b), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(Under(first, b));
    EXPECT_EQ(made, 1);

    // Without a parent the object waits under the pool's holder, active.
    GameObject* loose = Pools().Spawn(kBox, nullptr);
    EXPECT_TRUE(loose->ActiveSelf());
    EXPECT_TRUE(Under(loose, Holder(kBox)));
    EXPECT_EQ(made, 2);
}

TEST_F(TemplatePools, TheFirstIdleObjectInTheOrderMadeIsHandedOutFirst) {
    GameObject* o0 = Pools().Spawn(kBox, nullptr);
    GameObject* o1 = Pools().Spawn(kBox, nullptr);
    GameObject* o2 = Pools().Spawn(kBox, nullptr);
    // Given back in the order 2, 0, 1 but handed out as 0, 1, 2: the place in the order of making
    // decides, not the time of return.
    Pools().UnSpawn(o2);
    Pools().UnSpawn(o0);
    Pools().UnSpawn(o1);
    EXPECT_EQ(Pools().Spawn(kBox, nullptr), o0);
    EXPECT_EQ(Pools().Spawn(kBox, nullptr), o1);
    EXPECT_EQ(Pools().Spawn(kBox, nullptr), o2);
    EXPECT_EQ(made, 3);
    // All three are in use at this point, so the count covers every object the pool made and not
    // just the idle ones.
    EXPECT_EQ(Pools().GetPool(kBox)->Count(), 3u);

    Pools().UnSpawnAll(kBox);
    EXPECT_FALSE(o0->ActiveSelf() || o1->ActiveSelf() || o2->ActiveSelf());
    Pools().UnSpawnAll("TestPrefabs/none");  // no pool: nothing
    // Neither call on an unknown path creates a pool for it.
    EXPECT_EQ(Pools().GetPool("TestPrefabs/none"), nullptr);
}

// The result tells whether the object belongs to a pool, not whether anything changed: true for a
// box that is already idle, false for a stranger or null.
TEST_F(TemplatePools, GivingBackTwiceOrWhatNoPoolMadeChangesNothing) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* box = Pools().Spawn(kBox, parent);
    Pools().UnSpawn(box);
    // The capture starts after the first return, so it shows that the second one logs no error.
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_TRUE(Pools().UnSpawn(box));
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(Under(box, Holder(kBox)));
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(Pools().Spawn(kBox, parent), box);

    GameObject* stranger = GameObject::Create("stranger", parent);
    EXPECT_FALSE(Pools().UnSpawn(stranger));
    EXPECT_FALSE(Pools().UnSpawn(nullptr));
    // A refused object is left as it was, active and under its own parent.
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_TRUE(Under(stranger, parent));
    EXPECT_TRUE(log.Contains("当前池不包含该对象"));
}

// Each attempt returns null, but the error appears once for the two calls, so repeated spawns of a
// missing template do not fill the log.
TEST_F(TemplatePools, AMissingTemplateIsLoggedOnceAndSpawnsNothing) {
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_EQ(Pools().Spawn("SelectionPrefabs/nothing", nullptr), nullptr);
    EXPECT_EQ(Pools().Spawn("SelectionPrefabs/nothing", nullptr), nullptr);
    EXPECT_EQ(std::count(log.Messages().begin(), log.Messages().end(), "resources is not find:SelectionPrefabs/nothing"), 1);
}

GameObject* Child(GameObject* root, const char* path) {
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Turns on every mark a cell's owner could have left on.
void Dirty(GameObject* cell, const std::vector<const char*>& marks, const std::vector<const char*>& images,
           int& clicks) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    for (const char* path : marks) {
        // A failed assert in a helper leaves only the helper; the test that called it goes on.
        ASSERT_NE(Child(cell, path), nullptr) << path;
        Child(cell, path)->SetActive(true);
    }
    for (const char* path : images) {
        ASSERT_NE(Child(cell, path), nullptr) << path;
        Child(cell, path)->SetActive(true);
        Child(cell, path)->GetComponent<engine::ui::RawImage>()->SetTexture(texture);
    }
    // The listener keeps a reference to the counter, so the counter has to outlive the cells. The
    // test declares it ahead of its loop for that reason.
    cell->GetComponent<engine::ui::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
}

// The reset table, per kind of template, on the real cell templates.
TEST_F(TemplatePools, ItemRecyclingResetsEachKindOfCellToItsEmptyLook) {
    int clicks = 0;
    struct Case {
        const char* path;
        std::vector<const char*> marksOff;   // shown by the owner, hidden by the reset
        std::vector<const char*> imagesOff;  // textures dropped and hidden
        std::vector<const char*> imagesKept;  // textures dropped, still shown
        std::vector<const char*> marksOn;    // shown by the reset
    };
    // Nested marks are listed one by one because the check reads each object's own switch: hiding
    // node_eventDate alone would leave the marks inside it on. For the puzzle, tiles 0, 3 and 8
    // are taken as samples.
    const std::vector<Case> cases = {
        {CatalogTemplates::kItemTexture,
         {"node_coloringProgress", "node_completed", "node_newIcon", "node_hot", "node_lock", "node_price",
          "node_eventDate/node_receive", "node_eventDate/node_today", "node_eventDate/node_date/node_lock",
          "node_eventDate/node_date", "node_eventDate"},
         {},
         {"mask/rawImg_lineDraft", "mask/rawImg_historicalColoring"},
         {"node_loading"}},
        {CatalogTemplates::kItemTheme, {}, {"img_themeBanner"}, {}, {}},
        {CatalogTemplates::kItemPuzzle,
         {"mask/node_receive", "mask/tile0/node_puzzle", "mask/tile8/node_completed"},
         {"mask/rawImg_completionDiagram"},
         {"mask/tile3/mask/rawImg_lineDraft"},
         {"mask/node_loading", "mask/tile0/node_loading"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* cell = Pools().Spawn(c.path, GameObject::Find("Canvas"));
        ASSERT_NE(cell, nullptr);
        // Both groups of images are given a texture and must lose it. They differ in whether the
        // image itself is hidden afterwards.
        std::vector<const char*> images = c.imagesOff;
        images.insert(images.end(), c.imagesKept.begin(), c.imagesKept.end());
        Dirty(cell, c.marksOff, images, clicks);
        // Turned off first, so that the check proves the reset switches them on and not that they
        // were on from the start.
        for (const char* path : c.marksOn) Child(cell, path)->SetActive(false);
        // Of the three templates only the theme has this title; for the others the lookup gives
        // null and the step is skipped.
        if (GameObject* title = Child(cell, "img_themeDescriptionBg/text_themeName"))
            title->GetComponent<engine::ui::Text>()->SetText("Garden");

        // The result is checked too, so a template with nothing on it that answers this message
        // fails here.
        EXPECT_TRUE(cell->SendMessage("ItemRecycling"));

        for (const char* path : c.marksOff) EXPECT_FALSE(Child(cell, path)->ActiveSelf()) << path;
        for (const char* path : c.marksOn) EXPECT_TRUE(Child(cell, path)->ActiveSelf()) << path;
        for (const char* path : c.imagesOff) EXPECT_FALSE(Child(cell, path)->ActiveSelf()) << path;
        for (const char* path : c.imagesKept) EXPECT_TRUE(Child(cell, path)->ActiveSelf()) << path;
        for (const char* path : images)
            EXPECT_EQ(Child(cell, path)->GetComponent<engine::ui::RawImage>()->GetTexture(), nullptr) << path;
        if (GameObject* title = Child(cell, "img_themeDescriptionBg/text_themeName")) {
            EXPECT_EQ(title->GetComponent<engine::ui::Text>()->GetText(), "");
        }
        // A reused cell does nothing when tapped until its new owner binds it.
        clicks = 0;
        // The listener added by Dirty is still there unless the reset removed it, in which case
        // this press leaves the counter at zero.
        cell->GetComponent<engine::ui::Button>()->Press();
        EXPECT_EQ(clicks, 0);
        Pools().UnSpawn(cell);
    }
}

// A fresh picture cell shows its loading mark and no other mark, and its
// sizes agree with the layout: cells of 500, theme rows of 1080 x 433,
// puzzle cards of 925 with a tile place for every picture up to nine.
TEST_F(TemplatePools, TemplatesHaveTheLayoutsSizesAndAFreshCellShowsOnlyItsLoadingMark) {
    GameObject* cell = Pools().Spawn(CatalogTemplates::kItemTexture, nullptr);
    EXPECT_EQ(engine::ui::RectTransform::Of(*cell)->SizeDelta(), glm::vec2(500, 500));
    for (const char* mark : {"node_coloringProgress", "node_completed", "node_newIcon", "node_hot", "node_lock",
                             "node_price", "node_eventDate"})
        EXPECT_FALSE(Child(cell, mark)->ActiveSelf()) << mark;
    EXPECT_TRUE(Child(cell, "node_loading")->ActiveSelf());
    // This node belongs to the tiles of a puzzle card, as checked further down, and must not
    // appear on a picture cell.
    EXPECT_EQ(Child(cell, "node_puzzle"), nullptr);

    GameObject* theme = Pools().Spawn(CatalogTemplates::kItemTheme, nullptr);
    EXPECT_EQ(engine::ui::RectTransform::Of(*theme)->SizeDelta(), glm::vec2(1080, 433));
    EXPECT_NE(Child(theme, "img_themeDescriptionBg/node_onlineUser/Text"), nullptr);

    GameObject* puzzle = Pools().Spawn(CatalogTemplates::kItemPuzzle, nullptr);
    EXPECT_EQ(engine::ui::RectTransform::Of(*puzzle)->SizeDelta(), glm::vec2(925, 925));
    GameObject* mask = Child(puzzle, "mask");
    for (int i = 0; i < CatalogTemplates::kPuzzleTiles; ++i) {
        // Tiles are reached by position, so they have to be the first children of the mask. A
        // child placed ahead of them would shift the numbers and fail the checks below.
        GameObject* tile = &mask->transform().GetChild(i)->gameObject();
        EXPECT_NE(tile->GetComponent<huegarden::PrefabsObject>(), nullptr) << i;
        EXPECT_NE(Child(tile, "node_puzzle"), nullptr) << i;
    }
}

}  // namespace
