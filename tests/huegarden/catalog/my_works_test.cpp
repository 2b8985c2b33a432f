// The catalog screen's my-works page against the loopback server: the two
// lists built from the saved progress (newest first, one entry per picture
// name, an unreadable save time last), their grid and heights, the cells of
// the shown list only while they overlap the viewport, and the action
// panel: its buttons by the work's state and their captions from the
// string table, delete with the list placed again, replay, a failed open
// that gives the page back its passes, and the save into the gallery.

#include <gtest/gtest.h>

#include "engine/host/DesktopGallery.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/DesktopJavaClasses.h"
#include "engine/host/DeviceInfo.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/MyWorksDialogs.h"
#include "src/huegarden/catalog/TipsPanel.h"
#include "src/huegarden/catalog/SelectionPanel.h"
#include "src/huegarden/catalog/SelectionPanelTemplate.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/data/HistoricalManager.h"
#include "src/huegarden/data/HueGardenGallery.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using huegarden::MethodName;
using huegarden::SelectionPanel;
using huegarden::TextureItem;

constexpr const char* kFolder = "Quorvex/TextureInfoFolder_v4/";

// The extra text goes in after the last generated entry and has to bring its own leading comma, so
// it fits only when n is at least 1.
std::string Pics(const std::string& prefix, int n, const std::string& more = "") {
    std::string text = R"({"TextureItems":[)";
    for (int i = 0; i < n; ++i)
        text += std::string(i ? "," : "") + R"({"name":")" + prefix + std::to_string(i) + R"(","isLock":false,"isNew":false})";
    return text + more + "]}";
}

// A test writes its saved works first and then calls StartUp, which builds the scene and waits
// until the history is loaded. After that the lists, scrolls and action panel are read from the
// catalog, while taps and confirmations are sent as events through the root.
class MyWorks : public hgtest::CatalogTest {
protected:
    MyWorks() {
        huegarden::SelectionPanelTemplate::RegisterPanel();
        huegarden::MyWorksDialogs::Reset();
        Serve("Quorvex/album_config_v3.json", R"({"AlbumCategory":[
          {"name":"Animals","folder":"animals"},
          {"name":"Flowers","folder":"flowers"},
          {"name":"Newest","folder":"newest","albumType":"Newest","newestDate":"2024/5/1"},
          {"name":"Featured","folder":"featured","albumType":"Featured"}],"BannerCategory":[]})");
        Serve(std::string(kFolder) + "animals/images.json", Pics("a", 6));
        Serve(std::string(kFolder) + "flowers/images.json", Pics("f", 4));
        // Newest repeats a0 and Featured repeats a1, so both names can be met in more than one
        // album while the lists must hold each of them once.
        Serve(std::string(kFolder) + "newest/images.json", R"({"TextureItems":[{"name":"a0","insertIndex":0}]})");
        // a1 again: a work of both albums is listed once, as met first.
        Serve(std::string(kFolder) + "featured/images.json",
              Pics("x", 2, R"(,{"name":"a1","isLock":false,"isNew":false})"));
    }
    // Tests install dialog handlers that capture their own local variables by reference. The reset
    // keeps those handlers from outliving the test.
    ~MyWorks() override { huegarden::MyWorksDialogs::Reset(); }

    void Serve(const std::string& path, const std::string& text) { hgtest::WriteText(ContentFolder() / path, text); }

    // Saved progress of a picture, as the progress store writes it.
    static void Work(const std::string& name, const std::string& progress, const std::string& time) {
        // Writes the files directly, without the store, so any progress or time text can be tried.
        // AlbumName is Animals even for the f pictures, which the tests still find as records of
        // Flowers.
        const std::string json = R"({"AlbumName":"Animals","TextureInfoName":")" + name + R"(","ColoringProgress":")" +
                                 progress + R"(","StorageTime":")" + time + R"("})";
        fs::create_directories(huegarden::HistoricalManager::JsonFolder());
        fs::create_directories(huegarden::HistoricalManager::PictureFolder());
        ASSERT_TRUE(engine::storage::WriteFileAtomic(huegarden::HistoricalManager::JsonPath(name), json));
        // The picture file only has to exist; its three bytes are not an image.
        ASSERT_TRUE(engine::storage::WriteFileAtomic(huegarden::HistoricalManager::PicturePath(name), std::string("png")));
    }
    // Five undone (a0 oldest .. a4 newest) and four completed (f0 oldest .. f3 newest).
    static void NineWorks() {
        // Progress runs from 0% to 40%, so a0 also shows that a work at 0% counts as undone. The
        // dates rise with the index, which makes the highest index the newest.
        for (int i = 0; i < 5; ++i) Work("a" + std::to_string(i), std::to_string(10 * i) + "%", "2024/5/" + std::to_string(i + 1) + " 9:00:00");
        for (int i = 0; i < 4; ++i) Work("f" + std::to_string(i), "100%", "2024/4/" + std::to_string(i + 1) + " 9:00:00");
    }

    SelectionPanel* Catalog() { return dynamic_cast<SelectionPanel*>(Panels().GetPanel(huegarden::PanelType::SelectionPanel)); }
    void StartUp() {
        BuildScene();
        // Waits for the history and not just for the panel, because the two lists are read
        // straight after this.
        ASSERT_TRUE(RunUntil([this] { return Catalog() && Catalog()->IsLoadHistoricalAlbumDone(); }));
        Settle();
    }
    std::shared_ptr<TextureItem> Item(const std::string& album, const std::string& name) {
        return root->GetAlbumDict().at(album)->Dict_TextureItem.at(name);
    }
    // A list that was dropped and a list that is empty both give no names. Tests that must tell
    // them apart check the optional itself.
    static std::vector<std::string> Names(const std::optional<SelectionPanel::WorkList>& list) {
        std::vector<std::string> names;
        if (list)
            for (const auto& item : *list) names.push_back(item->textureInfoName);
        return names;
    }
    // Needs a list that is present, as the optional is dereferenced without a check.
    static std::vector<glm::vec2> Places(const std::optional<SelectionPanel::WorkList>& list) {
        std::vector<glm::vec2> places;
        for (const auto& item : *list) places.push_back(item->HistoricalAnchoredPosition);
        return places;
    }
    static float Height(engine::ui::ScrollRect* scroll) { return scroll->Content()->GetRect().height; }
    // Counts active children only, so objects under the content that are switched off do not count
    // as cells.
    int CellsIn(engine::ui::ScrollRect* scroll) {
        int n = 0;
        for (int i = 0; i < scroll->Content()->transform().ChildCount(); ++i)
            if (scroll->Content()->transform().GetChild(i)->gameObject().ActiveSelf()) ++n;
        return n;
    }
    GameObject* Action(const std::string& path) {
        engine::Transform* t = Catalog()->ActionPanel()->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Sends the event of a tapped cell without needing the cell on screen, so works of either list
    // can be selected at any time. One small texture stands in for both pictures, the line art and
    // the coloring.
    void Tap(const std::shared_ptr<TextureItem>& item) {
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        root->SendEvent(MethodName::HistoricalTextureItemClick, {item, texture, texture});
    }
    bool Loading() { return huegarden::LoadingPanel::Of(*root)->GetIsShowLoading(); }
};

// The two lists use different grids. Undone rows are 535 apart with a margin of 25, so 5 works in
// 3 rows give 3 * 535 + 25 = 1630; completed rows are 520 apart with 40, so 4 works in 2 rows give
// 1080.
TEST_F(MyWorks, UndoneAndCompletedWorksArePlacedNewestFirstInTwoColumns) {
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    EXPECT_EQ(Names(catalog->UndoneWorks()), (std::vector<std::string>{"a4", "a3", "a2", "a1", "a0"}));
    EXPECT_EQ(Names(catalog->CompletedWorks()), (std::vector<std::string>{"f3", "f2", "f1", "f0"}));
    EXPECT_EQ(Places(catalog->UndoneWorks()),
              (std::vector<glm::vec2>{{280, -280}, {815, -280}, {280, -815}, {815, -815}, {280, -1350}}));
    EXPECT_EQ(Places(catalog->CompletedWorks()), (std::vector<glm::vec2>{{280, -280}, {800, -280}, {280, -800}, {800, -800}}));
    EXPECT_FLOAT_EQ(Height(catalog->UndoneScroll()), 1630);
    EXPECT_FLOAT_EQ(Height(catalog->CompletedScroll()), 1080);
    // The measured place of a cell whose pivot is its centre, in the content's space.
    const auto& last = catalog->UndoneWorks()->back();
    EXPECT_FLOAT_EQ(last->HistoricalLocalPosition.x, 280);
    EXPECT_FLOAT_EQ(last->HistoricalLocalPosition.y, -1350);
    // Compares the record itself, as the name a1 would be the same for both copies. The one from
    // Animals must be the one listed.
    EXPECT_EQ(catalog->UndoneWorks()->at(3).get(), Item("Animals", "a1").get()) << "the featured copy was listed";
}

// The lists must be present but empty, and each height falls back to the margin of its own grid,
// 40 and 25.
TEST_F(MyWorks, WithoutSavedProgressBothListsAreEmpty) {
    StartUp();
    EXPECT_TRUE(Catalog()->UndoneWorks()->empty());
    EXPECT_TRUE(Catalog()->CompletedWorks()->empty());
    EXPECT_FLOAT_EQ(Height(Catalog()->CompletedScroll()), 40);
    EXPECT_FLOAT_EQ(Height(Catalog()->UndoneScroll()), 25);
}

TEST_F(MyWorks, ASaveTimeThatDoesNotReadBackSortsAsTheOldest) {
    Work("a0", "10%", "Mittwoch, 1. Mai 2024");
    Work("a1", "10%", "2024/5/2 9:00:00");
    Work("a2", "10%", "");
    Work("a3", "10%", "2024/5/3 9:00:00");
    StartUp();
    const auto names = Names(Catalog()->UndoneWorks());
    ASSERT_EQ(names.size(), 4u);
    // Only the two readable times have a fixed order. a0 and a2 both fail to read, so the test
    // asks no order between them.
    EXPECT_EQ((std::vector<std::string>{names[0], names[1]}), (std::vector<std::string>{"a3", "a1"}));
}

TEST_F(MyWorks, OnlyTheCellsOfTheShownListThatOverlapTheViewportExist) {
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    catalog->ShowHistoricalAlbum();
    EXPECT_TRUE(catalog->IsShowUndoneHistory());
    EXPECT_EQ(hgtest::CountEvents("item", "item_my"), 1);
    Frames(2);
    EXPECT_EQ(CellsIn(catalog->UndoneScroll()), 5);
    EXPECT_EQ(CellsIn(catalog->CompletedScroll()), 0);

    // Scrolled by 1500: the two upper rows lie above the viewport and the
    // last cell's top edge is inside it.
    auto* content = catalog->UndoneScroll()->Content();
    // The offset is added to the present position, so the test does not depend on where the
    // content starts. The last work is centred on y = -1350 and only its upper part would be
    // needed in view.
    content->SetAnchoredPosition(content->AnchoredPosition() + glm::vec2{0, 1500});
    Frames(1);
    EXPECT_EQ(CellsIn(catalog->UndoneScroll()), 1);
    EXPECT_TRUE(catalog->UndoneWorks()->back()->isTextureItemShow);

    catalog->ShowCompletedHistory();
    Frames(1);
    // The undone list's cells must go when the other list is shown, even though their places still
    // overlap its own viewport.
    EXPECT_EQ(CellsIn(catalog->UndoneScroll()), 0);
    EXPECT_EQ(CellsIn(catalog->CompletedScroll()), 4);
    catalog->HideHistoricalAlbum();
    // No frame runs between hiding and this check, so the release must happen inside
    // HideHistoricalAlbum and not in a later pass.
    EXPECT_EQ(CellsIn(catalog->CompletedScroll()), 0);
    EXPECT_FALSE(catalog->IsShowCompletedHistory() || catalog->IsShowUndoneHistory());
    Settle();  // the thumbnails' requests end before the server stops
}

TEST_F(MyWorks, TheActionPanelOffersWhatTheWorkAllows) {
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    {
        testsupport::LogCapture log(engine::LogType::Error);
        // The event needs the work and two textures. With the work alone it must log an error and
        // leave the panel closed.
        root->SendEvent(MethodName::HistoricalTextureItemClick, {Item("Animals", "a0")});
        EXPECT_TRUE(log.Contains("Parameter error."));
        EXPECT_FALSE(catalog->ActionPanel()->ActiveSelf());
    }
    struct Case {
        const char* album;
        const char* name;
        bool completed;
    };
    // One undone and one completed work cover both states: Continue shows only for the first, Save
    // only for the second, and Share stays visible but can be pressed only for the second.
    for (const Case c : {Case{"Animals", "a2", false}, Case{"Flowers", "f1", true}}) {
        Tap(Item(c.album, c.name));
        EXPECT_TRUE(catalog->ActionPanel()->ActiveSelf()) << c.name;
        // The page's visibility pass is paused while the action panel covers it and must run again
        // after Cancel. If it stayed paused, scrolling would no longer bring cells in.
        EXPECT_FALSE(catalog->IsUpdateAlbumShow()) << c.name;
        EXPECT_EQ(catalog->SelectedWork().get(), Item(c.album, c.name).get());
        EXPECT_EQ(Action("btn_Continue")->ActiveSelf(), !c.completed) << c.name;
        EXPECT_EQ(Action("btn_Save")->ActiveSelf(), c.completed) << c.name;
        EXPECT_EQ(Action("btn_Share")->GetComponent<engine::ui::Button>()->IsInteractable(), c.completed) << c.name;
        EXPECT_TRUE(Action("Picture/mask/rawImg_LineDarft")->ActiveSelf());
        Action("btn_Cancel")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
        EXPECT_FALSE(catalog->ActionPanel()->ActiveSelf());
        EXPECT_TRUE(catalog->IsUpdateAlbumShow());
    }
    // A pure-vector work shows its saved coloring only.
    Item("Animals", "a3")->isPureVector = true;
    Tap(Item("Animals", "a3"));
    EXPECT_FALSE(Action("Picture/mask/rawImg_LineDarft")->ActiveSelf());
}

// The six captions are keys of the string table, read in the device's
// language (the table's texts differ from any caption written into the
// panel, so a caption that is not looked up shows).
TEST_F(MyWorks, TheActionPanelsCaptionsComeFromTheStringTable) {
    // Written before StartUp so that the table is there when the scene is built. The first column
    // is the key and the others are one language each; the English texts are unusual on purpose.
    hgtest::WriteText(engine::storage::Paths::BuiltinFolder() / "Localization/Localization.txt",
                      "key|zh-CN|en-US\n继续|继续|Keep going\n保存|保存|Keep\n重玩|重玩|Again\n"
                      "分享|分享|Send\n删除|删除|Remove\n取消|取消|Close\n");
    engine::host::HostRegistry::RegisterClass(std::make_shared<engine::host::DesktopLocaleClass>());
    // The device reports the locale in its own form; the root has to turn en_US.UTF-8 into en-US,
    // the name of the table's column.
    engine::storage::Settings::SetString(engine::host::DeviceInfo::kLanguageKey, "en_US.UTF-8");
    NineWorks();
    StartUp();
    ASSERT_EQ(root->GetCurrentSystemLanguage(), "en-US");
    // A work in progress shows Continue, a finished one Save; each caption
    // is translated on the first frame its button shows.
    int checked = 0;
    for (const auto& [album, name] : {std::pair{"Animals", "a2"}, std::pair{"Flowers", "f1"}, std::pair{"Animals", "a3"}}) {
        Tap(Item(album, name));
        Frames(1);
        const struct {
            const char* button;
            const char* caption;
        } captions[] = {{"btn_Continue", "Keep going"}, {"btn_Save", "Keep"},     {"btn_Replay", "Again"},
                        {"btn_Share", "Send"},          {"btn_Delete", "Remove"}, {"btn_Cancel", "Close"}};
        for (const auto& c : captions) {
            // A hidden button is passed over because its caption is translated only once it shows.
            // The total at the end makes sure that not too many are skipped.
            if (!Action(c.button)->ActiveSelf()) continue;
            ++checked;
            engine::Transform* label = Action(c.button)->transform().Find("Text");
            ASSERT_NE(label, nullptr) << c.button;
            EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->GetText(), c.caption) << c.button << " " << name;
        }
        Action("btn_Cancel")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    // Each of the three works shows five of the six buttons, since Continue and Save exclude each
    // other: 3 * 5 = 15.
    EXPECT_EQ(checked, 15);
}

TEST_F(MyWorks, DeletingAWorkPlacesTheRestAgainAndForgetsItsFiles) {
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    catalog->ShowHistoricalAlbum();
    Frames(2);
    int asked = 0;
    // Set after StartUp, because the scene installs its own handler. The counter replaces the
    // dialog, so the test can see the question asked and then send the confirmation itself.
    huegarden::MyWorksDialogs::ShowDeleteSelectedHistorical() = [&asked] { ++asked; };
    // A copy of the shared pointer, so the record of a2 can still be read after the list has
    // dropped it.
    const auto third = catalog->UndoneWorks()->at(2);
    Tap(third);
    Action("btn_Delete")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(root->IsThereHistory(third->textureInfoName)) << "deleted before the confirmation";

    root->SendEvent(MethodName::HistoricalObject_Delete, {});
    EXPECT_EQ(Names(catalog->UndoneWorks()), (std::vector<std::string>{"a4", "a3", "a1", "a0"}));
    EXPECT_EQ(Places(catalog->UndoneWorks()), (std::vector<glm::vec2>{{280, -280}, {815, -280}, {280, -815}, {815, -815}}));
    // Four works leave two rows: 2 * 535 + 25 = 1095, one row less than the 1630 before.
    EXPECT_FLOAT_EQ(Height(catalog->UndoneScroll()), 1095);
    EXPECT_FALSE(fs::exists(huegarden::HistoricalManager::JsonPath("a2")));
    EXPECT_FALSE(fs::exists(huegarden::HistoricalManager::PicturePath("a2")));
    // Deleting the files is not enough: the record in memory would otherwise go on showing the old
    // progress until the next start.
    EXPECT_FALSE(third->HistoricalObj()->ColoringProgress.has_value()) << "the record kept the deleted progress";
    EXPECT_FALSE(catalog->ActionPanel()->ActiveSelf());
    EXPECT_TRUE(catalog->IsUpdateAlbumShow());
    Frames(1);
    EXPECT_EQ(CellsIn(catalog->UndoneScroll()), 4);

    // The only-completed case: one work, deleted, leaves the empty height.
    catalog->ShowCompletedHistory();
    // The completed list is on show here, which matters because a delete looks for the selected
    // work in the list shown.
    for (const char* name : {"f3", "f2", "f1"}) {
        Tap(Item("Flowers", name));
        root->SendEvent(MethodName::HistoricalObject_Delete, {});
    }
    // The one work left takes a row of its own: 520 + 40 = 560. Deleting it as well brings back
    // the empty height of 40.
    EXPECT_FLOAT_EQ(Height(catalog->CompletedScroll()), 280 + 280);
    Tap(Item("Flowers", "f0"));
    root->SendEvent(MethodName::HistoricalObject_Delete, {});
    EXPECT_TRUE(catalog->CompletedWorks()->empty());
    EXPECT_FLOAT_EQ(Height(catalog->CompletedScroll()), 40);
}

// Leaves the scene's own dialog handler in place, unlike the test above, so the whole path is run:
// the delete button opens the confirmation, and only the button inside it removes the work.
TEST_F(MyWorks, TheSceneAsksTheDialogLayerAndItsConfirmationDeletes) {
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    catalog->ShowHistoricalAlbum();
    Frames(2);
    huegarden::TipsPanel* tips = huegarden::TipsPanel::Of(*root);
    ASSERT_NE(tips, nullptr);
    const auto third = catalog->UndoneWorks()->at(2);
    Tap(third);
    Action("btn_Delete")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // Asks for the state in the hierarchy, as the node could be switched on itself and still be
    // invisible under an inactive parent.
    ASSERT_TRUE(tips->node_deleteSelectedHistorical->ActiveInHierarchy()) << "no delete confirmation";
    EXPECT_TRUE(root->IsThereHistory(third->textureInfoName));
    tips->node_deleteSelectedHistorical->transform().Find("btn_delete")->gameObject().GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_FALSE(root->IsThereHistory(third->textureInfoName));
    EXPECT_EQ(catalog->UndoneWorks()->size(), 4u);
    EXPECT_FALSE(tips->node_deleteSelectedHistorical->ActiveInHierarchy());
}

TEST_F(MyWorks, ADeleteOfAWorkNotInTheShownListLeavesThePanelOpen) {
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    catalog->ShowHistoricalAlbum();
    Tap(Item("Flowers", "f0"));  // completed, while the undone list shows
    testsupport::LogCapture log(engine::LogType::Error);
    // f0 is selected but is not in the undone list on show. The delete must log its error and
    // change nothing: the files, the list of five and the open panel all stay.
    root->SendEvent(MethodName::HistoricalObject_Delete, {});
    EXPECT_TRUE(log.Contains("历史纪录操作有错误"));
    EXPECT_TRUE(catalog->ActionPanel()->ActiveSelf());
    EXPECT_TRUE(root->IsThereHistory("f0"));
    EXPECT_EQ(catalog->UndoneWorks()->size(), 5u);
}

TEST_F(MyWorks, ReplayStartsTheWorkOverOnTheBoardAndKeepsTheFilesUntilTheBoardSaves) {
    // The board's panel has to be registered, otherwise the open fails as in the next test and the
    // stack stays at one.
    RegisterPanel("GamePanel");
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    auto work = Item("Flowers", "f2");
    // With the model already on the record the replay need not fetch the picture, so the panel is
    // pushed within the event itself.
    work->textureInfo = std::make_shared<huegarden::TextureInfo>();
    int asked = 0;
    huegarden::MyWorksDialogs::ShowReplaySelectedHistorical() = [&asked] { ++asked; };
    Tap(work);
    Action("btn_Replay")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_EQ(asked, 1);
    // Still only the catalog: pressing the button asks, and the board opens only on the confirming
    // event below.
    EXPECT_EQ(Panels().StackCount(), 1u);
    root->SendEvent(MethodName::HistoricalObject_Replay, {});
    EXPECT_EQ(Panels().StackCount(), 2u);
    EXPECT_EQ(root->GetCurrentGameTextureItem().get(), work.get());
    // Only the progress in memory starts again at zero. The saved files remain, so leaving the
    // board without saving does not lose the finished work.
    EXPECT_EQ(work->HistoricalObj()->ColoringProgress, "0%");
    EXPECT_TRUE(root->IsThereHistory("f2"));
    EXPECT_FALSE(catalog->ActionPanel()->ActiveSelf());
    EXPECT_FALSE(catalog->SelectedWork()) << "the pause keeps the selection";
    EXPECT_FALSE(catalog->UndoneWorks()) << "the pause keeps the lists";

    Panels().PopPanel();
    // The lists were dropped when the board covered the catalog, so the flag alone is not enough;
    // the wait also needs the completed list to be there again.
    ASSERT_TRUE(RunUntil([catalog] { return catalog->IsLoadHistoricalAlbumDone() && catalog->CompletedWorks(); }));
    EXPECT_TRUE(catalog->IsUpdateAlbumShow());
}

// An open that fails leaves the catalog on top; its pages must pass again.
TEST_F(MyWorks, AContinueOrReplayWhoseOpenFailsGivesThePageItsPassesBack) {
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    testsupport::LogCapture log(engine::LogType::Error);
    struct Case {
        const char* name;
        bool modelKnown;  // true: the board cannot be made; false: the picture cannot be fetched
        bool replay;
    };
    for (const Case c : {Case{"a1", false, false}, Case{"a2", true, false}, Case{"a3", false, true}, Case{"a4", true, true}}) {
        auto work = Item("Animals", c.name);
        // An empty model is enough to get past the fetch and reach the step where the board is
        // made.
        if (c.modelKnown) work->textureInfo = std::make_shared<huegarden::TextureInfo>();
        Tap(work);
        if (c.replay) root->SendEvent(MethodName::HistoricalObject_Replay, {});
        else Action("btn_Continue")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
        EXPECT_FALSE(catalog->ActionPanel()->ActiveSelf()) << c.name;
        // The failure of a fetch comes some frames later. The checks wait until the loading cover
        // is gone, because before that the page may rightly still be paused.
        ASSERT_TRUE(RunUntil([this] { return !Loading(); })) << c.name;
        Settle();
        EXPECT_EQ(Panels().StackCount(), 1u) << c.name;
        EXPECT_TRUE(catalog->IsUpdateAlbumShow()) << c.name;
    }
}

TEST_F(MyWorks, SaveWritesThePreviewIntoTheGalleryAndKeepsThePanelOpen) {
    engine::host::RegisterDesktopHost();
    // Sends the gallery into the test's own folder, so the files can be checked and nothing is
    // written outside it.
    engine::storage::Settings::SetString(engine::host::DesktopGallery::kFolderKey, (Folder() / "gallery").string());
    NineWorks();
    StartUp();
    SelectionPanel* catalog = Catalog();
    std::vector<bool> results;
    huegarden::MyWorksDialogs::ShowSavePicture() = [&results](bool isError) { results.push_back(isError); };
    // A fixed clock fixes the file name. The parts are joined without leading zeros, so 2026, 1, 2
    // and 3, 4, 5 give 202612_345.
    hgtest::SetNow(2026, 1, 2, 3, 4, 5);
    Tap(Item("Flowers", "f0"));
    // The clock does not move between the two saves, so the second meets a name already taken and
    // must get a suffix instead of replacing the first file.
    for (int save = 0; save < 2; ++save) {
        Action("btn_Save")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
        Frames(1);
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    const fs::path folder = Folder() / "gallery" / huegarden::HueGardenGallery::kFolderName;
    EXPECT_TRUE(fs::exists(folder / "202612_345.png"));
    EXPECT_TRUE(fs::exists(folder / "202612_345_1.png")) << "the second save in the same second";
    EXPECT_TRUE(catalog->ActionPanel()->ActiveSelf());

    // Without the plug-in the save fails and says so.
    engine::host::HostRegistry::Reset();
    testsupport::LogCapture log(engine::LogType::Error);
    Action("btn_Save")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    Frames(1);
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
}

}  // namespace
