// A library strip, and the whole library scene's menu, as the player sees
// them, drawn by GL: the sample pictures of the generated content as an
// unstarted tile, a work in progress (paint over grey, with a filter), a
// completed work and a voxel picture. The filter is a placeholder drawn
// here; the marks and icons are the built-in art. Last, the all categories
// page reached by a strip's button, with a tapped work's big preview and
// the sheet over it.

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Templates.h"
#include "engine/ui/Text.h"
#include "src/library/AllCatWindow.h"
#include "src/library/BigPreview.h"
#include "src/library/CategoryManager.h"
#include "src/library/LibraryTemplates.h"
#include "src/library/MainMenu.h"
#include "src/library/NewLibraryWindow.h"
#include "src/ui/ActionSheetUI.h"
#include "src/ui/ActionSheetWrapper.h"
#include "src/ui/WindowManager.h"
#include "src/ui/UiTemplates.h"
#include "tests/library/library_fakes.h"
#include "tests/support/library/LibraryGlScene.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// The picture's own colours on the cells whose number (by order of first
// colour) is below `colours`; the other cells unpainted.
std::vector<std::uint8_t> Progress(const engine::Texture2D& picture, std::size_t colours) {
    std::vector<engine::Color32> seen;
    std::vector<engine::Color32> pixels(picture.Pixels32().begin(), picture.Pixels32().end());
    for (engine::Color32& p : pixels) {
        const bool white = p.r == 255 && p.g == 255 && p.b == 255;
        auto it = std::find(seen.begin(), seen.end(), p);
        if (!white && it == seen.end()) {
            seen.push_back(p);
            it = seen.end() - 1;
        }
        if (white || static_cast<std::size_t>(it - seen.begin()) >= colours) p = {0, 0, 0, 0};
    }
    return engine::codec::EncodePng(picture.Width(), picture.Height(), pixels);
}

// A placeholder filter: a thin dark frame around each cell.
std::shared_ptr<engine::Texture2D> CellFrameFilter() {
    constexpr int kSide = 8;
    auto filter = SolidTexture(kSide, kSide, {0, 0, 0, 0});
    for (int i = 0; i < kSide; ++i) {
        filter->SetPixel32(i, 0, {40, 40, 60, 140});
        filter->SetPixel32(0, i, {40, 40, 60, 140});
    }
    return filter;
}

class PictureServices : public FakeServices {
public:
    std::map<std::string, std::shared_ptr<engine::Texture2D>> pictures;
    void GetImageAsset(const ImageInfo& picture, PictureHandler handler) override {
        auto it = pictures.find(picture.Id.value_or(""));
        if (it == pictures.end()) {
            handler(false, nullptr);
        } else {
            handler(true, it->second);
        }
    }
};

// The real sheet, as the game shows it, in place of the recorded one.
class SheetServices : public PictureServices {
public:
    void ShowImagePreviewActionSheet(SheetHandler handler) override {
        ActionSheetWrapper::ShowImagePreviewActionSheet(std::move(handler));
    }
};

struct SampleTile {
    const char* id;
    std::filesystem::path file;  // below the generated content
    ImageTheme theme;
    bool is3D;
};

// Serves the sample pictures and adds them to the catalog; "owl" gets a
// work in progress with a filter, "penguin" a completed work.
::testing::AssertionResult ServeSamples(PictureServices& services, ImagesInfo& catalog,
                                        const std::vector<SampleTile>& tiles) {
    const std::filesystem::path content = testsupport::GeneratedFolder() / "content";
    for (const SampleTile& t : tiles) {
        // A flat picture shows its cells; a voxel picture's image is smoothed.
        const engine::FilterMode filter = t.is3D ? engine::FilterMode::Bilinear : engine::FilterMode::Point;
        auto texture = testsupport::LoadSamplePicture(content / t.file, filter);
        if (!texture) {
            return ::testing::AssertionFailure() << "no sample picture " << content / t.file << " (the build generates it)";
        }
        services.pictures[t.id] = texture;
        catalog.Add(Picture(t.id, t.theme, t.is3D));
    }
    const ImageInfo owl = Picture("owl"), penguin = Picture("penguin");
    auto inProgress = Work(owl, false);
    inProgress->Init(std::make_shared<ImageInfo>(owl), Progress(*services.pictures["owl"], 3), false);
    inProgress->SetFilterId(1);
    services.filters[1] = CellFrameFilter();
    auto completed = Work(penguin, true);
    completed->Init(std::make_shared<ImageInfo>(penguin), Progress(*services.pictures["penguin"], 1000), true);
    services.lastSave = {{"owl", "w-owl"}, {"penguin", "w-penguin"}};
    services.works = {{"w-owl", inProgress}, {"w-penguin", completed}};
    return ::testing::AssertionSuccess();
}

// 23:30 at UTC-8 less a few frames: the countdown reads half an hour.
const engine::DateTime kHalfAnHourToMidnight =
    *engine::DateTime::FromParts(2026, 12, 27, 7, 29, 30, engine::DateTimeKind::Utc);

// The menu's tiles: two voxel pictures, every kind of animal tile and a
// picture of another theme.
std::vector<SampleTile> MenuTiles() {
    return {{"car", "models/car.png", ImageTheme::Image3D, true},
            {"house", "models/house.png", ImageTheme::Image3D, true},
            {"cat", "pictures/animals/cat.png", ImageTheme::Animal, false},
            {"owl", "pictures/animals/owl.png", ImageTheme::Animal, false},
            {"penguin", "pictures/animals/penguin.png", ImageTheme::Animal, false},
            {"fish", "pictures/animals/fish.png", ImageTheme::Animal, false},
            {"pizza", "pictures/food/pizza.png", ImageTheme::Food, false}};
}

class LibraryStripGlTest : public testsupport::LibraryGlTest {};

TEST_F(LibraryStripGlTest, StripShowsUnstartedInProgressCompletedAndVoxelTiles) {
    PictureServices services;
    ServicesScope scope(services);
    auto catalog = std::make_shared<ImagesInfo>();
    ASSERT_TRUE(ServeSamples(services, *catalog,
                             {{"cat", "pictures/animals/cat.png", ImageTheme::Animal, false},
                              {"owl", "pictures/animals/owl.png", ImageTheme::Animal, false},
                              {"penguin", "pictures/animals/penguin.png", ImageTheme::Animal, false},
                              {"car", "models/car.png", ImageTheme::Animal, true}}));

    engine::GameObject* canvasObject = testsupport::CreateLibraryCanvas();
    auto* manager = engine::GameObject::Create("CategoryManager")->AddComponent<CategoryManager>();
    Category animals;
    animals.name = ImageTheme::Animal;
    manager->categories.push_back(animals);
    NewLibraryWindow* page = library_templates::BuildLibraryPage(canvasObject);
    page->Init(catalog);
    Frames(6);
    ASSERT_TRUE(page->Inited());

    ExpectMatchesReference(Grab(), "library_strip");
}

TEST_F(LibraryStripGlTest, MenuShowsTheLibraryPageWithEveryKindOfTile) {
    PictureServices services;
    ServicesScope scope(services);
    services.catalog = std::make_shared<ImagesInfo>();
    ASSERT_TRUE(ServeSamples(services, *services.catalog, MenuTiles()));
    testsupport::BuildLibraryMenu({ImageTheme::Image3D, ImageTheme::Animal, ImageTheme::Cartoon, ImageTheme::Food},
                                  kHalfAnHourToMidnight);
    MainMenu* menu = OpenMenu(MainMenuPage::Library, 8);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->m_newLibraryWindow->Inited());
    EXPECT_EQ(menu->rolloverTimeText->GetText(), "New Puzzle in 00:30");

    ExpectMatchesReference(Grab(), "library_menu");
}

TEST_F(LibraryStripGlTest, AllCategoriesShowTheBigPreviewAndTheSheetOfATappedWork) {
    SheetServices services;
    ServicesScope scope(services);
    services.catalog = std::make_shared<ImagesInfo>();
    ASSERT_TRUE(ServeSamples(services, *services.catalog, MenuTiles()));
    testsupport::BuildLibraryMenu({ImageTheme::Image3D, ImageTheme::Animal, ImageTheme::Food}, kHalfAnHourToMidnight);
    UiTemplates::Register();
    ASSERT_NE(engine::Templates::Instantiate(UiTemplates::kActionSheet), nullptr);
    MainMenu* menu = OpenMenu(MainMenuPage::Library, 8);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->m_newLibraryWindow->Inited());

    // The animals strip's button: all categories, turned to the animals.
    menu->m_newLibraryWindow->OnCatButtonClick(1);
    Frames(40);
    AllCatWindow* all = menu->allCatWindow.Get();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(menu->CurrentWindow(), all);
    EXPECT_EQ(all->CurrentPage(), 1);

    // The work in progress with its filter: the big preview flies up and
    // the sheet asks what to do with it.
    ImagePreview* owl = nullptr;
    for (const auto& row : all->Rows(1)) {
        if (!row) continue;
        for (const auto& tile : row->m_previews) {
            if (tile && tile->gameObject().ActiveInHierarchy() && tile->Picture() && tile->Picture()->Id == "owl") {
                owl = tile.Get();
            }
        }
    }
    ASSERT_NE(owl, nullptr) << "the animals page shows the owl";
    owl->Click();
    Frames(40);
    ActionSheetUI* sheet = ActionSheetWrapper::actionSheet.Get();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->IsShown());
    ASSERT_NE(all->m_bigPreview.Get(), nullptr);
    EXPECT_TRUE(all->m_bigPreview->gameObject().ActiveSelf());

    ExpectMatchesReference(Grab(), "library_allcat_sheet");
}

}  // namespace
