// The library scene as the player meets it: the main menu on the library
// page, a strip per category with the catalog's pictures in catalog order;
// a tap opens the picture through the root object: new when it has no
// saved work, through the sheet otherwise (Continue opens the last saved
// work), and nothing at all when that work cannot be read. Played through
// real taps on a 540 x 960 screen, with the catalog and the pictures
// served by the loopback content host.

#include <gtest/gtest.h>

#include "engine/host/Analytics.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/runtime/Templates.h"
#include "src/core/root/IGameScreens.h"
#include "src/core/root/MainManager.h"
#include "src/core/root/RemoteAdsSwitch.h"
#include "src/core/settings/AppData.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/LibraryScene.h"
#include "src/library/MainMenu.h"
#include "src/library/NewLibraryWindow.h"
#include "engine/ui/Button.h"
#include "src/ui/ActionSheetButton.h"
#include "src/ui/ActionSheetUI.h"
#include "src/ui/ActionSheetWrapper.h"
#include "src/ui/UiTemplates.h"
#include "src/ui/WindowManager.h"
#include "tests/core/content/content_fixture.h"

namespace {

using namespace tesselka;
using engine::Color32;
using engine::ui::PointerInput;

// What the root object asks of the screens above the core: the main menu
// is the real one, the workbooks only record what they were handed.
class RecordingScreens : public IGameScreens {
public:
    struct Opened {
        std::shared_ptr<ImageInfo> picture;
        ImageOpenType openType;
        std::shared_ptr<ISavedWorkData> work;
    };
    void InitShare() override {}
    bool OpenMainMenu(MainMenuPage page) override {
        WindowManager* windows = WindowManager::Instance();
        MainMenuBase* menu = windows ? windows->OpenMainMenu() : nullptr;
        if (!menu) return false;
        menu->Init(page);
        return true;
    }
    void UpdateLibrary(std::shared_ptr<ImagesInfo>) override {}
    bool IsWorkbook2DReady() const override { return true; }
    void StartWorkbook2D(std::shared_ptr<ImageInfo> picture, ImageOpenType type,
                         std::shared_ptr<ISavedWorkData> work) override {
        opened.push_back({std::move(picture), type, std::move(work)});
    }
    void StartWorkbook3D(std::shared_ptr<ImageInfo>, std::shared_ptr<CashImage3D>, std::shared_ptr<SavedWorkData3D>,
                         ImageOpenType) override {}
    void ShowNoInternetDialog() override {}

    std::vector<Opened> opened;
};

// Six pictures p1..p6 of different sizes, each of one colour of its own:
// four animals, then two of food.
constexpr int kPictures = 6;
Color32 ColourOf(int i) { return {static_cast<std::uint8_t>(30 * i), 90, static_cast<std::uint8_t>(200 - 20 * i), 255}; }
glm::ivec2 SizeOf(int i) { return {4 + i, 3 + 2 * i}; }

class LibraryPlayTest : public contenttest::ContentTest {
protected:
    LibraryPlayTest() {
        engine::Screen::SetSize(540, 960);
        PointerInput::Clear();
        MainManager::ResetProcessStateForTesting();
        AppData::ResetInitedForTesting();
        MainMenu::ImageId.reset();
        engine::host::Analytics::SetFileEnabled(false);
        RemoteAdsSwitch::SetFetcher([](const std::string&, double) { return std::optional<std::string>("1"); });
        ImagesInfo catalog = contenttest::Catalog(kPictures);
        for (int i = 4; i < kPictures; ++i) catalog.Images[static_cast<std::size_t>(i)].Type = ImageTheme::Food;
        contenttest::WriteText(BuiltinFolder() / CatalogFile(), contenttest::CatalogXml(catalog));
        for (int i = 1; i <= kPictures; ++i) {
            const glm::ivec2 size = SizeOf(i);
            contenttest::WriteBytes(ContentFolder() / ("pictures/p" + std::to_string(i) + ".png"),
                                    engine::codec::EncodePng(size.x, size.y,
                                                             std::vector<Color32>(size.x * size.y, ColourOf(i))));
        }
        RegisterLibraryScene(Rt());
        Rt().Scenes().Register("2DScene", [] {});
        MainManager::SetGameScreens(&screens);
        // The shared sheet panel, kept across scenes like the first scene's.
        UiTemplates::Register();
        engine::Templates::Instantiate(UiTemplates::kActionSheet);
    }
    ~LibraryPlayTest() override {
        PointerInput::Clear();
        MainManager::SetGameScreens(nullptr);
        MainManager::ResetProcessStateForTesting();
        RemoteAdsSwitch::SetFetcher(nullptr);
        engine::host::Analytics::SetFileEnabled(true);
        MainMenu::ImageId.reset();
    }

    // The root object and the content provider, kept across scene loads
    // like the first scene's; on until every tile shows its picture.
    void StartAndReachTheLibrary() {
        engine::GameObject* data = &MakeDataManager()->gameObject();
        engine::DontDestroyOnLoad(data);
        engine::GameObject::Create("MainManager")->AddComponent<MainManager>();
        ASSERT_TRUE(RunUntil([] {
            if (Tiles().size() != kPictures) return false;
            for (ImagePreview* tile : Tiles()) {
                if (!tile->Loaded()) return false;
            }
            return true;
        })) << "the library shows every picture";
        // The touch-blocking plane of the first library goes within 0.5 s.
        Frames(40);
    }

    static MainMenu* Menu() {
        WindowManager* windows = WindowManager::Instance();
        return windows ? dynamic_cast<MainMenu*>(windows->GetMainMenu()) : nullptr;
    }
    static NewLibraryWindow* Page() { return NewLibraryWindow::instance; }
    // The tiles that hold a picture, strip by strip in row order.
    static std::vector<ImagePreview*> Tiles() {
        std::vector<ImagePreview*> out;
        NewLibraryWindow* page = Page();
        if (!page) return out;
        for (int strip = 0; strip < page->StripCount(); ++strip) {
            std::vector<GroupOfPreviews*> rows;
            for (const auto& row : page->Rows(strip)) {
                if (row && row->Index() >= 0) rows.push_back(row.Get());
            }
            std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
            for (GroupOfPreviews* row : rows) {
                for (const auto& tile : row->m_previews) {
                    if (tile && tile->gameObject().ActiveInHierarchy() && tile->Picture()) out.push_back(tile.Get());
                }
            }
        }
        return out;
    }
    static ImagePreview* TileOf(const std::string& id) {
        for (ImagePreview* tile : Tiles()) {
            if (tile->Picture()->Id == id) return tile;
        }
        return nullptr;
    }
    static glm::vec2 Centre(engine::GameObject& object) {
        const auto corners = engine::ui::RectTransform::Of(object)->WorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }
    void Tap(glm::vec2 at) {
        PointerInput::Press(0, at);
        Frames(1);
        PointerInput::Release(0, at);
        Frames(1);
    }
    void TapTile(const std::string& id) {
        ImagePreview* tile = TileOf(id);
        ASSERT_NE(tile, nullptr) << id;
        Tap(Centre(tile->gameObject()));
    }
    // Presses the sheet's button of the choice at that place of its list.
    static void PressChoice(ActionSheetUI& sheet, int choice) {
        for (const auto& button : sheet.buttons) {
            auto* mark = button ? button->gameObject().GetComponent<ActionSheetButton>() : nullptr;
            if (mark && button->gameObject().ActiveSelf() && mark->index == choice) {
                button->OnClick().Invoke();
                return;
            }
        }
        ADD_FAILURE() << "no sheet button for choice " << choice;
    }
    // Frames until the root object handed a picture to the workbook.
    bool RunUntilOpened(std::size_t count = 1) {
        return RunUntil([&] { return screens.opened.size() >= count; }, 3.0);
    }

    RecordingScreens screens;
};

TEST_F(LibraryPlayTest, TheLibraryShowsAStripPerCategoryWithItsPicturesInCatalogOrder) {
    StartAndReachTheLibrary();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->CurrentWindow(), Page());
    const std::vector<ImagePreview*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), static_cast<std::size_t>(kPictures));
    for (int i = 0; i < kPictures; ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        EXPECT_EQ(tiles[i]->Picture()->Id, std::optional<std::string>("p" + std::to_string(i + 1)));
        auto texture = tiles[i]->Texture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(glm::ivec2(texture->Width(), texture->Height()), SizeOf(i + 1));
        EXPECT_EQ(texture->GetPixel32(0, 0), ColourOf(i + 1));
        const glm::vec2 centre = Centre(tiles[i]->gameObject());
        EXPECT_GT(centre.x, 0.0f);
        EXPECT_LT(centre.x, 540.0f);
        EXPECT_GT(centre.y, 0.0f);
        EXPECT_LT(centre.y, 960.0f);
    }
    // Two pictures a row, one above the other; the next row to the right.
    EXPECT_FLOAT_EQ(Centre(tiles[0]->gameObject()).x, Centre(tiles[1]->gameObject()).x);
    EXPECT_GT(Centre(tiles[0]->gameObject()).y, Centre(tiles[1]->gameObject()).y);
    EXPECT_GT(Centre(tiles[2]->gameObject()).x, Centre(tiles[0]->gameObject()).x);
    // The food strip under the animals; the empty voxel category leaves no gap.
    EXPECT_LT(Centre(tiles[4]->gameObject()).y, Centre(tiles[1]->gameObject()).y);
    const auto top = engine::ui::RectTransform::Of(Page()->Strips()[1]->gameObject())->WorldCorners();
    const auto pageCorners = engine::ui::RectTransform::Of(Page()->gameObject())->WorldCorners();
    EXPECT_NEAR(top[1].y, pageCorners[1].y, 0.5f) << "the first strip with pictures starts at the page top";
    EXPECT_NE(tiles[0]->gameObject().GetComponentInParent<engine::ui::ScrollRect>(), nullptr) << "the strip scrolls";
}

// What a tap opens, by what the store holds for the picture.
enum class Stored { Nothing, AWork, ABrokenWork };
struct TapCase {
    const char* name;
    Stored stored;
    bool opens;
    ImageOpenType expectedType;
    friend void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }
};

class LibraryTapTest : public LibraryPlayTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(LibraryTapTest, ATapOpensThePictureOrItsLastWorkAndAnUnreadableWorkNothing) {
    const TapCase& c = GetParam();
    StartAndReachTheLibrary();
    SavedWorksList* store = MainManager::Instance()->GetSavedWorksList();
    ASSERT_NE(store, nullptr);
    auto picture = std::make_shared<ImageInfo>(*TileOf("p2")->Picture());
    std::shared_ptr<SavedWorkData> work;
    if (c.stored != Stored::Nothing) {
        const glm::ivec2 size = SizeOf(2);
        std::vector<Color32> progress(size.x * size.y, Color32{255, 255, 255, 0});
        store->Save(picture, engine::codec::EncodePng(size.x, size.y, progress), nullptr, false);
        work = store->Save(picture, engine::codec::EncodePng(size.x, size.y, progress), nullptr, false);
        ASSERT_NE(work, nullptr);
        ASSERT_EQ(store->LastSaveOfImageId("p2"), work->Id());
    }
    if (c.stored == Stored::ABrokenWork) {
        ASSERT_TRUE(engine::storage::WriteFileAtomic(work->FullFileName(), std::string_view("not a record")));
    }
    MainMenu::LastPage = MainMenuPage::Photos;
    MainMenu::WorkId = "earlier";
    testsupport::LogCapture log;

    TapTile("p2");
    ActionSheetUI* sheet = ActionSheetWrapper::actionSheet.Get();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->IsShown(), c.stored == Stored::AWork) << "the sheet asks only for a readable work";
    if (sheet->IsShown()) PressChoice(*sheet, 0);  // "continue"
    if (!c.opens) {
        for (int i = 0; i < 30; ++i) Frames(1);
        EXPECT_TRUE(screens.opened.empty());
        EXPECT_TRUE(log.Contains("cannot be read; nothing opens"));
        EXPECT_FALSE(Page()->Locked()) << "the page stays free for the next tap";
        EXPECT_EQ(MainMenu::LastPage, MainMenuPage::Photos);
        return;
    }
    ASSERT_TRUE(RunUntilOpened());
    ASSERT_EQ(screens.opened.size(), 1u);
    const RecordingScreens::Opened& opened = screens.opened.front();
    EXPECT_EQ(opened.openType, c.expectedType);
    ASSERT_NE(opened.picture, nullptr);
    EXPECT_EQ(opened.picture->Id, std::optional<std::string>("p2"));
    EXPECT_EQ(opened.picture->Url, std::optional<std::string>("pictures/p2.png"));
    EXPECT_EQ(MainMenu::LastPage, MainMenuPage::Library);
    EXPECT_EQ(MainMenu::ImageId, std::optional<std::string>("p2"));
    if (work) {
        ASSERT_NE(opened.work, nullptr);
        EXPECT_EQ(opened.work->Id(), work->Id()) << "the last save of the picture";
        EXPECT_EQ(MainMenu::WorkId, std::optional<std::string>(work->Id()));
    } else {
        EXPECT_EQ(opened.work, nullptr);
        EXPECT_FALSE(MainMenu::WorkId);
    }
}

INSTANTIATE_TEST_SUITE_P(ByWhatIsStored, LibraryTapTest,
                         ::testing::Values(TapCase{"NoWork", Stored::Nothing, true, ImageOpenType::New},
                                           TapCase{"AWork", Stored::AWork, true, ImageOpenType::Continued},
                                           TapCase{"ABrokenWork", Stored::ABrokenWork, false, ImageOpenType::New}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryPlayTest, OnlyTheFirstTapOpensAPicture) {
    StartAndReachTheLibrary();
    // Two tiles tapped in the same frames (two fingers): the workbook is on
    // its way after the first, so the second opens nothing more.
    const glm::vec2 first = Centre(TileOf("p1")->gameObject()), second = Centre(TileOf("p5")->gameObject());
    PointerInput::Press(0, first);
    PointerInput::Press(1, second);
    Frames(1);
    PointerInput::Release(0, first);
    PointerInput::Release(1, second);
    Frames(1);
    ASSERT_TRUE(RunUntilOpened());
    for (int i = 0; i < 10; ++i) Frames(1);
    ASSERT_EQ(screens.opened.size(), 1u);
    EXPECT_EQ(screens.opened.front().picture->Id, std::optional<std::string>("p1"));
}

TEST_F(LibraryPlayTest, ADragAlongAStripScrollsAndOpensNothing) {
    StartAndReachTheLibrary();
    // Three rows do not fill the strip, so it springs back; what matters
    // is that the finger lifted over a tile after a drag opens nothing.
    const glm::vec2 start = Centre(TileOf("p3")->gameObject());
    PointerInput::Press(0, start);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        PointerInput::Move(0, start - glm::vec2(20.0f * i, 0.0f));
        Frames(1);
    }
    PointerInput::Release(0, start - glm::vec2(120.0f, 0.0f));
    for (int i = 0; i < 30; ++i) Frames(1);
    EXPECT_TRUE(screens.opened.empty());
}

}  // namespace
