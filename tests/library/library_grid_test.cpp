// The library grid: a tile per catalog picture, four to a row in catalog
// order, each showing its picture; a tap opens the picture through the
// root object, as its last saved work when that loads and as a new work
// otherwise. Played through real taps on a 540 x 960 screen, with the
// catalog and the pictures served by the loopback content host.

#include <gtest/gtest.h>

#include "engine/host/Analytics.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "src/core/root/IGameScreens.h"
#include "src/core/root/MainManager.h"
#include "src/core/root/RemoteAdsSwitch.h"
#include "src/core/settings/AppData.h"
#include "src/core/works/SavedWorksList.h"
#include "src/library/LibraryScene.h"
#include "src/library/MainMenu.h"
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

// Six pictures p1..p6 of different sizes, each of one colour of its own.
constexpr int kPictures = 6;
Color32 ColourOf(int i) { return {static_cast<std::uint8_t>(30 * i), 90, static_cast<std::uint8_t>(200 - 20 * i), 255}; }
glm::ivec2 SizeOf(int i) { return {4 + i, 3 + 2 * i}; }

class LibraryGridTest : public contenttest::ContentTest {
protected:
    LibraryGridTest() {
        engine::Screen::SetSize(540, 960);
        PointerInput::Clear();
        MainManager::ResetProcessStateForTesting();
        AppData::ResetInitedForTesting();
        engine::host::Analytics::SetFileEnabled(false);
        RemoteAdsSwitch::SetFetcher([](const std::string&, double) { return std::optional<std::string>("1"); });
        contenttest::WriteText(BuiltinFolder() / CatalogFile(), contenttest::CatalogXml(contenttest::Catalog(kPictures)));
        for (int i = 1; i <= kPictures; ++i) {
            const glm::ivec2 size = SizeOf(i);
            contenttest::WriteBytes(ContentFolder() / ("pictures/p" + std::to_string(i) + ".png"),
                                    engine::codec::EncodePng(size.x, size.y,
                                                             std::vector<Color32>(size.x * size.y, ColourOf(i))));
        }
        RegisterLibraryScene(Rt());
        Rt().Scenes().Register("2DScene", [] {});
        MainManager::SetGameScreens(&screens);
    }
    ~LibraryGridTest() override {
        PointerInput::Clear();
        MainManager::SetGameScreens(nullptr);
        MainManager::ResetProcessStateForTesting();
        RemoteAdsSwitch::SetFetcher(nullptr);
        engine::host::Analytics::SetFileEnabled(true);
    }

    // The root object and the content provider, kept across scene loads
    // like the first scene's; on until the grid shows every picture.
    void StartAndReachTheGrid() {
        engine::GameObject* data = &MakeDataManager()->gameObject();
        engine::DontDestroyOnLoad(data);
        engine::GameObject::Create("MainManager")->AddComponent<MainManager>();
        ASSERT_TRUE(RunUntil([this] {
            MainMenu* menu = Menu();
            if (!menu || menu->Tiles().size() != kPictures) return false;
            for (const auto& tile : menu->Tiles()) {
                if (!tile || !Picture(*tile)->GetTexture()) return false;
            }
            return true;
        })) << "the grid shows every picture";
    }

    static MainMenu* Menu() {
        WindowManager* windows = WindowManager::Instance();
        return windows ? dynamic_cast<MainMenu*>(windows->GetMainMenu()) : nullptr;
    }
    static engine::ui::RawImage* Picture(engine::GameObject& tile) {
        return tile.GetComponentInChildren<engine::ui::RawImage>();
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
    void TapTile(std::size_t index) {
        ASSERT_LT(index, Menu()->Tiles().size());
        Tap(Centre(*Menu()->Tiles()[index]));
    }
    // Frames until the root object handed a picture to the workbook.
    bool RunUntilOpened(std::size_t count = 1) {
        return RunUntil([&] { return screens.opened.size() >= count; }, 3.0);
    }

    RecordingScreens screens;
};

TEST_F(LibraryGridTest, TheGridShowsEveryPictureFourToARowInCatalogOrder) {
    StartAndReachTheGrid();
    MainMenu* menu = Menu();
    const auto& tiles = menu->Tiles();
    ASSERT_EQ(tiles.size(), static_cast<std::size_t>(kPictures));
    std::vector<glm::vec2> centres;
    for (const auto& tile : tiles) centres.push_back(Centre(*tile));
    for (int i = 0; i < kPictures; ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        const int column = i % 4, row = i / 4;
        // Same row, same height; a later row lower; columns line up.
        EXPECT_FLOAT_EQ(centres[i].y, centres[row * 4].y);
        EXPECT_FLOAT_EQ(centres[i].x, centres[column].x);
        if (column > 0) {
            EXPECT_GT(centres[i].x, centres[i - 1].x);
        }
        if (row > 0) {
            EXPECT_LT(centres[i].y, centres[i - 4].y);
        }
        // Inside the screen and its own picture on it, at its own size.
        EXPECT_GT(centres[i].x, 0.0f);
        EXPECT_LT(centres[i].x, 540.0f);
        auto texture = Picture(*tiles[i])->GetTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(glm::ivec2(texture->Width(), texture->Height()), SizeOf(i + 1));
        EXPECT_EQ(texture->GetPixel32(0, 0), ColourOf(i + 1));
    }
    // Four tiles fill the width: the last of a row ends near the right edge.
    const auto last = engine::ui::RectTransform::Of(*tiles[3])->WorldCorners();
    EXPECT_GT(last[2].x, 540.0f * 0.9f);
    EXPECT_LT(last[2].x, 540.0f);
    // A tall picture keeps its proportions inside its square tile.
    const auto picture = engine::ui::RectTransform::Of(Picture(*tiles[5])->gameObject())->WorldCorners();
    const glm::ivec2 size = SizeOf(6);
    EXPECT_NEAR((picture[2].x - picture[0].x) / (picture[2].y - picture[0].y),
                static_cast<float>(size.x) / static_cast<float>(size.y), 1e-3f);
    EXPECT_NE(tiles[0]->GetComponentInParent<engine::ui::ScrollRect>(), nullptr) << "the grid scrolls";
}

// What a tap opens, by what the store holds for the picture.
enum class Stored { Nothing, AWork, ABrokenWork };
struct TapCase {
    const char* name;
    Stored stored;
    ImageOpenType expectedType;
    bool expectWork;
    friend void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }
};

class LibraryGridTapTest : public LibraryGridTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(LibraryGridTapTest, ATapOpensThePictureOrItsLastWork) {
    const TapCase& c = GetParam();
    StartAndReachTheGrid();
    SavedWorksList* store = MainManager::Instance()->GetSavedWorksList();
    ASSERT_NE(store, nullptr);
    auto picture = std::make_shared<ImageInfo>(Menu()->Catalog()->Images[1]);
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

    TapTile(1);
    ASSERT_TRUE(RunUntilOpened());
    ASSERT_EQ(screens.opened.size(), 1u);
    const RecordingScreens::Opened& opened = screens.opened.front();
    EXPECT_EQ(opened.openType, c.expectedType);
    ASSERT_NE(opened.picture, nullptr);
    EXPECT_EQ(opened.picture->Id, std::optional<std::string>("p2"));
    EXPECT_EQ(opened.picture->Url, std::optional<std::string>("pictures/p2.png"));
    EXPECT_EQ(MainMenu::LastPage, MainMenuPage::Library);
    EXPECT_EQ(MainMenu::ImageId, std::optional<std::string>("p2"));
    if (c.expectWork) {
        ASSERT_NE(opened.work, nullptr);
        EXPECT_EQ(opened.work->Id(), work->Id()) << "the last save of the picture";
        EXPECT_EQ(MainMenu::WorkId, std::optional<std::string>(work->Id()));
    } else {
        EXPECT_EQ(opened.work, nullptr);
        EXPECT_FALSE(MainMenu::WorkId);
    }
    EXPECT_EQ(log.Contains("does not load; the picture opens as a new work"), c.stored == Stored::ABrokenWork);
}

INSTANTIATE_TEST_SUITE_P(ByWhatIsStored, LibraryGridTapTest,
                         ::testing::Values(TapCase{"NoWork", Stored::Nothing, ImageOpenType::New, false},
                                           TapCase{"AWork", Stored::AWork, ImageOpenType::Continued, true},
                                           TapCase{"ABrokenWork", Stored::ABrokenWork, ImageOpenType::New, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryGridTest, OnlyTheFirstTapOpensAPicture) {
    StartAndReachTheGrid();
    // Two tiles tapped in the same frames (two fingers): the workbook is on
    // its way after the first, so the second opens nothing more.
    const glm::vec2 first = Centre(*Menu()->Tiles()[0]), second = Centre(*Menu()->Tiles()[4]);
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

TEST_F(LibraryGridTest, ADragThroughTheGridScrollsAndOpensNothing) {
    StartAndReachTheGrid();
    // Six tiles do not fill the screen, so the view springs back; what
    // matters is that the finger lifted over a tile after a drag opens nothing.
    const glm::vec2 start = Centre(*Menu()->Tiles()[4]);
    PointerInput::Press(0, start);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        PointerInput::Move(0, start + glm::vec2(0.0f, 20.0f * i));
        Frames(1);
    }
    PointerInput::Release(0, start + glm::vec2(0.0f, 120.0f));
    for (int i = 0; i < 30; ++i) Frames(1);
    EXPECT_TRUE(screens.opened.empty());
}

}  // namespace
