// The tutorial windows: the demonstration cells fall on the pictures' blank
// cells; every Init shows page 0 and marks the tutorial as seen; the dots
// follow the page; the demonstration events paint and restore the page
// picture; the 3D model's cubes of one colour share one grey material; and
// a registry without the templates opens nothing.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Resources.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/settings/AppData.h"
#include "src/library/MainMenu.h"
#include "src/library/SettingsTemplates.h"
#include "src/library/SettingsWindow.h"
#include "src/library/Tutorial3DMoveVox.h"
#include "src/library/TutorialAnimations.h"
#include "src/library/TutorialTemplates.h"
#include "src/library/TutorialWindow.h"
#include "src/ui/PositScrollRect.h"
#include "src/ui/WindowTemplateLoader.h"
#include "src/workbook3d/MVImporter.h"
#include "src/workbook3d/VoxCubeItem.h"
#include "tests/engine/host/DesktopHostFixture.h"
#include "tests/library/library_fakes.h"
#include "tools/art/TutorialArt.h"
#include "tools/content/ContentGenerator.h"

namespace {

using namespace tesselka;
using namespace librarytest;

// Art pixels are stored as bytes and the paint colours as floats, so both are compared as bytes.
engine::Color32 Byte(const engine::Color& c) { return c.ToBytes(); }

// The name must be in the list, since the search result is dereferenced directly. The reference
// points into images and is good only while that vector lives unchanged.
const art::ArtImage& Art(const std::vector<art::ArtImage>& images, const std::string& name) {
    return *std::find_if(images.begin(), images.end(), [&](const art::ArtImage& i) { return i.name == name; });
}

// Pixels lie row by row, so in a picture 24 wide the cell (12, 18) is at 12 + 18 * 24 = 444. The
// caller keeps x and y in range.
engine::Color32 PixelOf(const art::ArtImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(x + y * image.width)];
}

// Painting a demonstration's cells on its picture gives the finished
// picture, and its cells are exactly the picture's blank ones.
TEST(TutorialArt, DemonstrationCellsAreTheBlankCellsAndPaintTheFinishedPicture) {
    const std::vector<art::ArtImage> images = art::BuildTutorialArt();
    const art::ArtImage& done = Art(images, "done");
    const struct {
        const char* picture;
        std::span<const glm::ivec2> cells;
        engine::Color paint;
    } cases[] = {
        {"tap", TutorResImageAnimationController::TapCells(), {0.976f, 0.93f, 0.353f, 1.0f}},
        {"brush", TutorBrushResImageAnimationController::BrushCells(), {0.682f, 0.8f, 0.333f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const art::ArtImage& picture = Art(images, c.picture);
        // The loops below run to 23 in both directions, so the size has to hold before any pixel
        // is read.
        ASSERT_EQ(picture.width, 24);
        ASSERT_EQ(picture.height, 24);
        // Serves twice: repeated cells collapse in it, and the pass over the whole picture uses it
        // to skip the listed ones.
        std::set<std::pair<int, int>> cells;
        for (glm::ivec2 cell : c.cells) {
            EXPECT_EQ(PixelOf(picture, cell.x, cell.y), art::kTutorialBlankCell) << cell.x << ", " << cell.y;
            EXPECT_EQ(PixelOf(done, cell.x, cell.y), Byte(c.paint)) << cell.x << ", " << cell.y;
            cells.insert({cell.x, cell.y});
        }
        // A set drops repeats, so 16 listed cells with one given twice would leave 15 here.
        EXPECT_EQ(cells.size(), c.cells.size()) << "a cell painted twice";
        // The other direction: a cell outside the list must not be blank and must already have its
        // finished colour. Together with the loop above this means that painting the list, and
        // nothing else, completes the picture.
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                if (cells.contains({x, y})) continue;
                EXPECT_NE(PixelOf(picture, x, y), art::kTutorialBlankCell) << x << ", " << y;
                EXPECT_EQ(PixelOf(picture, x, y), PixelOf(done, x, y)) << x << ", " << y;
            }
        }
    }
}

// Builds the menu and the settings window as a player would reach them, on freshly written
// tutorial art. The flag leaves the two tutorial windows out of the loader's list for the test
// that needs them missing.
class TutorialTest : public testsupport::DesktopHostTest {
protected:
    explicit TutorialTest(bool withTutorials = true) : m_scope(services) {
        // The built-in folder holds the tutorial's generated art and model.
        const auto builtin = engine::storage::Paths::BuiltinFolder();
        // EXPECT is used because a fatal ASSERT can't be used in a constructor.
        EXPECT_TRUE(art::WriteArtFolder(builtin / art::kTutorialArtFolder, art::BuildTutorialArt()));
        const content::GeneratedFile model = content::BuildTutorialModelFile();
        EXPECT_TRUE(engine::storage::WriteFileAtomic(builtin / model.path, model.bytes));
        // Resources and materials are cached across tests. Both are emptied after the files are
        // written and before a window opens, so nothing from an earlier test stands in for the new
        // art.
        engine::Resources::UnloadAll();
        Tutorial3DMoveVoxCube::s_materials.clear();

        library_templates::RegisterSettingsTemplates();
        library_templates::RegisterTutorialTemplates();
        std::vector<std::string> windows = WindowTemplateLoader::TesselkaWindowTemplates();
        // Only the loader's list loses the two names; the templates themselves stay registered.
        // The list is edited before the loader is created, because the loader gets a copy of it.
        if (!withTutorials) {
            std::erase(windows, WindowTemplateLoader::kTutorialWindow2D);
            std::erase(windows, WindowTemplateLoader::kTutorialWindow3D);
        }
        engine::GameObject::Create("WindowTemplateLoader")->AddComponentWith<WindowTemplateLoader>(
            [windows](WindowTemplateLoader& l) { l.windows = windows; });
        MainMenu::FirstOpen = false;
        BuildMenuScene({ImageTheme::Animal});
        menu = dynamic_cast<MainMenu*>(WindowManager::Instance()->OpenMainMenu());
        menu->Init(MainMenuPage::Library);
        Frames(2);
        menu->QuestionButtonClick();
        Frames(30);
        settings = dynamic_cast<SettingsWindow*>(menu->m_settingsWindow.Get());
        // Cleared after all the windows have opened, so a flag found set later comes from the
        // tutorial.
        AppData::SetTutorialCompleted(false);
    }

    // The tutorial window the manager opened last, when it is one.
    TutorialWindow* Top() const {
        // The empty check has to come first, because back() on an empty list is undefined. A top
        // window of another type gives null as well.
        const auto opened = WindowManager::Instance()->OpenedWindows();
        return opened.empty() ? nullptr : dynamic_cast<TutorialWindow*>(opened.back());
    }
    // One value for each dot in page order, so comparing with a list checks the number of dots
    // too.
    std::vector<float> DotAlphas(const TutorialWindow& window) const {
        std::vector<float> alphas;
        for (const auto& dot : window.m_points) alphas.push_back(dot->GetColor().a);
        return alphas;
    }

    FakeServices services;
    MainMenu* menu = nullptr;
    SettingsWindow* settings = nullptr;

private:
    // Declared after services, so services exists before the scope is built and outlives it.
    ServicesScope m_scope;
};

TEST_F(TutorialTest, EveryInitShowsPageZeroAndMarksTheTutorialSeen) {
    ASSERT_NE(settings, nullptr);
    struct Case {
        const char* name;
        void (SettingsWindow::*click)();
        const char* type;
    };
    // The third case opens the 2D tutorial again after it was closed, so a window that kept its
    // earlier state would be noticed.
    const Case cases[] = {{"2D from the settings", &SettingsWindow::TutorialButtonClick, "2D"},
                          {"3D from the settings", &SettingsWindow::Tutorial3DButtonClick, "3D"},
                          {"2D again", &SettingsWindow::TutorialButtonClick, "2D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round; otherwise the first round's mark would make the later ones pass.
        AppData::SetTutorialCompleted(false);
        const int before = WindowManager::Instance()->OpenedWindowsCount();
        (settings->*c.click)();
        TutorialWindow* window = Top();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(WindowManager::Instance()->OpenedWindowsCount(), before + 1);
        EXPECT_TRUE(AppData::TutorialCompleted());
        EXPECT_EQ(window->Placement(), "settings");
        EXPECT_EQ(window->Type(), c.type);
        EXPECT_EQ(window->CurrentIndex(), 0);
        EXPECT_EQ(window->m_pages.size(), 4u);
        EXPECT_EQ(window->m_positScrollRect->ElementCount(), 4);
        EXPECT_EQ(window->m_positScrollRect->CurrentIndex(), 0);
        Frames(20);
        window->CloseButtonClick();
        Frames(20);
        EXPECT_EQ(WindowManager::Instance()->OpenedWindowsCount(), before);
        // Closing hides the window's object and doesn't destroy it at once, so the pointer can
        // still be read here.
        EXPECT_FALSE(window->gameObject().ActiveSelf());
    }

    // The workbook's first visit: the seam it calls through.
    AppData::SetTutorialCompleted(false);
    // Opening alone sets neither placement nor type; the caller passes both to Init through the
    // interface, and the mark is checked after that call.
    auto* tutorial = dynamic_cast<ITutorialWindow*>(WindowManager::Instance()->OpenTutorial());
    ASSERT_NE(tutorial, nullptr);
    tutorial->Init("picture", "2D");
    EXPECT_TRUE(AppData::TutorialCompleted());
    EXPECT_EQ(Top()->Placement(), "picture");
}

TEST_F(TutorialTest, DotsFollowTheSettledPageAndInitGoesBackToTheFirst) {
    settings->TutorialButtonClick();
    TutorialWindow* window = Top();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_points.size(), 4u);
    EXPECT_EQ(DotAlphas(*window), (std::vector<float>{1.0f, 0.3f, 0.3f, 0.3f}));

    window->m_positScrollRect->SetIndex(2);
    // Half a second lets the scroll settle on the page before the index and the dots are read.
    Frames(30);
    EXPECT_EQ(window->CurrentIndex(), 2);
    EXPECT_EQ(DotAlphas(*window), (std::vector<float>{0.3f, 0.3f, 1.0f, 0.3f}));
    // No page 4: nothing changes.
    window->m_positScrollRect->SetIndex(4);
    // Pages run from 0 to 3, so 4 is the first index out of range. Waiting as long as before also
    // catches a late change.
    Frames(30);
    EXPECT_EQ(DotAlphas(*window), (std::vector<float>{0.3f, 0.3f, 1.0f, 0.3f}));

    // Init is called on a window still open at page 2, and no frame runs before the checks, so the
    // index and the dots have to go back at once.
    window->Init("settings", "2D");
    EXPECT_EQ(window->CurrentIndex(), 0);
    EXPECT_EQ(DotAlphas(*window), (std::vector<float>{1.0f, 0.3f, 0.3f, 0.3f}));
}

TEST_F(TutorialTest, DemonstrationEventsPaintTheirCellsAndMinusOneRestores) {
    settings->TutorialButtonClick();
    TutorialWindow* window = Top();
    ASSERT_NE(window, nullptr);
    auto* tap = window->gameObject().GetComponentInChildren<TutorResImageAnimationController>();
    auto* brush = window->gameObject().GetComponentInChildren<TutorBrushResImageAnimationController>();
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(brush, nullptr);
    ASSERT_NE(tap->StartTexture(), nullptr);
    // A copy of the untouched pixels, kept as the measure for each comparison below.
    const std::vector<engine::Color> start = tap->StartTexture()->GetPixels();
    // Looks up the sprite's texture on each call, so the checks follow the picture shown now even
    // when an event has put in another sprite.
    const auto shown = [](TutorPaintedPicture& c) { return c.m_resImage->GetSprite()->texture(); };

    // Through the name the clips call, with the number as its argument.
    ASSERT_TRUE(tap->CallMethod(TutorPaintedPicture::kEventName, "0"));
    EXPECT_EQ(Byte(shown(*tap)->GetPixel(12, 18)), Byte({0.976f, 0.93f, 0.353f, 1.0f}));
    std::vector<engine::Color> expected = start;
    // Only entry 12 + 18 * 24 = 444 may differ from the start. Its value is taken from the
    // picture, so float rounding can't fail the comparison; the colour itself was checked as bytes
    // just above.
    expected[12 + 18 * 24] = shown(*tap)->GetPixel(12, 18);
    EXPECT_EQ(shown(*tap)->GetPixels(), expected);
    // Point filtering keeps the cells hard-edged when the small picture is enlarged.
    EXPECT_EQ(shown(*tap)->Filter(), engine::FilterMode::Point);
    // Event 0 has already run, so 1 to 15 paint the rest of the 16 cells.
    for (int i = 1; i < 16; ++i) tap->AnimationEventHandler(i);
    // Indexes past the list only apply.
    tap->AnimationEventHandler(16);
    // An index past the end must neither paint outside the list nor restore the picture; only -1
    // restores.
    EXPECT_NE(shown(*tap)->GetPixels(), start);
    // The kept picture is never painted.
    EXPECT_EQ(tap->StartTexture()->GetPixels(), start);
    // This works only because the kept picture was never painted on, as checked just before.
    tap->AnimationEventHandler(-1);
    EXPECT_EQ(shown(*tap)->GetPixels(), start);

    brush->AnimationEventHandler(0);
    EXPECT_EQ(Byte(shown(*brush)->GetPixel(14, 14)), Byte({0.682f, 0.8f, 0.333f, 1.0f}));
    brush->AnimationEventHandler(-1);
    // The brush page shows its picture a second time in the loupe, and both have to use the same
    // sprite or they would drift apart.
    EXPECT_EQ(brush->m_loupeResImage->GetSprite(), brush->m_resImage->GetSprite());
    EXPECT_EQ(shown(*brush)->GetPixels(), brush->StartTexture()->GetPixels());
}

TEST_F(TutorialTest, ThePageClipsPaintTheWholeBlossomAndShowTheStartButton) {
    settings->TutorialButtonClick();
    TutorialWindow* window = Top();
    ASSERT_NE(window, nullptr);
    auto* tap = window->gameObject().GetComponentInChildren<TutorResImageAnimationController>();
    TutorialPage* last = window->m_pages.back().Get();
    ASSERT_NE(tap, nullptr);
    // The button starts hidden and has to be shown by the page's clip, so the later check that it
    // is active means something.
    EXPECT_FALSE(last->m_closeButton->ActiveSelf());
    Frames(270);  // 4.5 s: every cell painted, the loop not yet restarted
    const auto texture = tap->m_resImage->GetSprite()->texture();
    for (glm::ivec2 cell : TutorResImageAnimationController::TapCells()) {
        EXPECT_EQ(Byte(texture->GetPixel(cell.x, cell.y)), Byte({0.976f, 0.93f, 0.353f, 1.0f}));
    }
    EXPECT_TRUE(last->m_closeButton->ActiveSelf());

    const int before = WindowManager::Instance()->OpenedWindowsCount();
    // The start button closes the tutorial, which leaves one window fewer than before the click.
    window->StartButtonClick();
    Frames(20);
    EXPECT_EQ(WindowManager::Instance()->OpenedWindowsCount(), before - 1);
}

TEST_F(TutorialTest, CubesOfOneColourShareOneGreyMaterial) {
    // The workbook's model tallies stay as they were.
    MVImporter::usedPallate = {7, 9};
    settings->Tutorial3DButtonClick();
    // The tallies are static and belong to the workbook. The two numbers set above are markers
    // that loading the tutorial's model must leave alone.
    EXPECT_EQ(MVImporter::usedPallate, (std::vector<std::int32_t>{7, 9}));
    TutorialWindow* window = Top();
    ASSERT_NE(window, nullptr);
    Frames(3);
    // The model's stage stands apart from the window and shows with it.
    engine::GameObject* stage = engine::GameObject::Find("TutorialStage");
    // Found by name, because the stage is not a child of the window.
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->ActiveSelf());
    // The argument takes in inactive children, so hidden cubes are checked as well.
    const auto cubes = stage->GetComponentsInChildren<VoxCubeItem>(true);
    ASSERT_FALSE(cubes.empty());
    std::map<int, engine::Material*> byNumber;
    for (VoxCubeItem* cube : cubes) {
        ASSERT_NE(cube->gameObject().GetComponent<Tutorial3DMoveVoxCube>(), nullptr);
        for (auto* renderer : cube->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            engine::Material* material = renderer->sharedMaterial().get();
            ASSERT_NE(material, nullptr);
            // emplace leaves an existing entry alone, so the map keeps the first material met for
            // a number and each later renderer is compared with that one.
            auto [it, fresh] = byNumber.emplace(cube->ColorIndex, material);
            EXPECT_EQ(it->second, material) << "number " << cube->ColorIndex;
        }
    }
    ASSERT_EQ(byNumber.size(), 6u);
    std::set<engine::Material*> distinct;
    for (const auto& [number, material] : byNumber) distinct.insert(material);
    // Six numbers alone could still share a material between them; six distinct pointers rule that
    // out.
    EXPECT_EQ(distinct.size(), 6u);

    // grey = 0.299 r + 0.587 g + 0.114 b of the number's colour, plus 0.2.
    const float expected[6] = {0.299f * 240 / 255 + 0.587f * 116 / 255 + 0.114f * 28 / 255,
                               0.299f * 236 / 255 + 0.587f * 144 / 255 + 0.114f * 24 / 255,
                               240.0f / 255,
                               187.0f / 255,
                               34.0f / 255,
                               0.299f * 220 / 255 + 0.587f * 77 / 255 + 0.114f * 110 / 255};
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        const engine::Color color = byNumber[number]->GetColor("_Color");
        // Number 4 is an even grey, and the three weights add up to 1, so it stays 187 / 255 =
        // 0.733 and becomes 0.933. Number 3 gives 0.941 + 0.2 = 1.141, so the stored colour is
        // expected above 1, not clamped.
        EXPECT_NEAR(color.r, expected[number - 1] + 0.2f, 1e-5f);
        // One grey value goes into all three channels, so they can be compared exactly.
        EXPECT_EQ(color.r, color.g);
        EXPECT_EQ(color.r, color.b);
        EXPECT_EQ(color.a, 1.0f);
        // When the material has no shader object, its own name is compared instead.
        EXPECT_EQ(byNumber[number]->GetShader() ? std::string(byNumber[number]->GetShader()->Name()) : byNumber[number]->Name(),
                  "Custom/StandardVertex");
    }
    window->CloseButtonClick();
    Frames(20);
    // Since the stage stands outside the window, hiding the window would not hide it by itself.
    EXPECT_FALSE(stage->ActiveSelf());

    testsupport::LogCapture log;
    // Colours run from 1 to 6, so 7 and 0 are the nearest numbers outside on either side. Both
    // give null, and the message for 7 has to name the number.
    EXPECT_EQ(Tutorial3DMoveVoxCube::MaterialFor(7), nullptr);
    EXPECT_EQ(Tutorial3DMoveVoxCube::MaterialFor(0), nullptr);
    EXPECT_TRUE(log.Contains("colour number 7"));
}

// A template with fewer dots than pages lights the dots it has and reads
// no dot beyond them.
TEST_F(TutorialTest, FewerDotsThanPagesLightOnlyTheDotsThereAre) {
    // Built by hand, without the manager or a template, so that the numbers of pages and dots can
    // differ. Both lists are filled before Init, which sets the dots from them.
    engine::GameObject* root = engine::ui::CreateUiObject("tutorial", nullptr);
    auto* window = root->AddComponent<TutorialWindow>();
    for (int i = 0; i < 4; ++i) {
        window->m_pages.emplace_back(engine::ui::CreateUiObject("page", root)->AddComponent<TutorialPage>());
    }
    for (int i = 0; i < 2; ++i) {
        window->m_points.emplace_back(engine::ui::CreateUiObject("dot", root)->AddComponent<engine::ui::Image>());
    }
    window->Init("settings", "2D");
    // Two dots for four pages: the list must hold exactly two values, the first lit and the second
    // dimmed.
    EXPECT_EQ(DotAlphas(*window), (std::vector<float>{1.0f, 0.3f}));
    EXPECT_TRUE(AppData::TutorialCompleted());
}

class TutorialMissingTest : public TutorialTest {
protected:
    // Runs the whole base setup and only takes the two tutorial names from the loader's list, so
    // the settings window still opens as usual.
    TutorialMissingTest() : TutorialTest(false) {}
};

TEST_F(TutorialMissingTest, WithoutTheTemplatesNothingOpensAndItIsLogged) {
    // Created after the fixture's setup, so the messages found below come from this test's own
    // calls.
    testsupport::LogCapture log(engine::LogType::Log);
    const int before = WindowManager::Instance()->OpenedWindowsCount();
    settings->TutorialButtonClick();
    settings->Tutorial3DButtonClick();
    EXPECT_EQ(WindowManager::Instance()->OpenedWindowsCount(), before);
    EXPECT_EQ(WindowManager::Instance()->OpenTutorial(), nullptr);
    // The fixture cleared the mark, and an attempt that opens no window must not set it, or the
    // player would count as having seen the tutorial.
    EXPECT_FALSE(AppData::TutorialCompleted());
    EXPECT_TRUE(log.Contains("there is no 2D tutorial to open"));
    EXPECT_TRUE(log.Contains("there is no 3D tutorial to open"));
}

}  // namespace
