#pragma once
// For the GL tests of the library's screens (tests/library/*_gltest.cpp):
// the generated sample pictures as textures, the library scene's scaled
// canvas, and the scene's main menu built and opened on a page as a player
// coming back to it sees it. What is drawn is compared with the pictures
// of tests/library/reference by the rule of tests/ui/UiGlScreen.h (the
// reference and output folders are set for the target in
// tests/CMakeLists.txt).
//
//   class TilesGlTest : public testsupport::LibraryGlTest {};
//
//   TEST_F(TilesGlTest, TheMenuShowsTheTiles) {
//       librarytest::FakeServices services;
//       librarytest::ServicesScope scope(services);
//       testsupport::BuildLibraryMenu({ImageTheme::Animal}, kEveningUtc);
//       MainMenu* menu = OpenMenu(MainMenuPage::Library, 8);
//       ASSERT_NE(menu, nullptr);
//       ExpectMatchesReference(Grab(), "tiles");
//   }

#include <filesystem>
#include <initializer_list>
#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/GameObject.h"
#include "src/core/catalog/ImageTheme.h"
#include "src/library/MainMenu.h"
#include "src/ui/WindowManager.h"
#include "tests/ui/UiGlScreen.h"

namespace testsupport {

// The sample content the build generates (pictures, models, the sample
// camera and gallery); the tests that need it say so when it is missing.
std::filesystem::path GeneratedFolder();

// A picture file as a texture, or nothing when it is missing or no
// picture. Point filtering shows a picture's cells as the board does.
std::shared_ptr<engine::Texture2D> LoadSamplePicture(const std::filesystem::path& file,
                                                     engine::FilterMode filter = engine::FilterMode::Point);

// The library scene's canvas on the window's 540 x 960 screen, scaled
// from the reference resolution as the scene's builder scales it.
engine::GameObject* CreateLibraryCanvas();

// The library scene's menu with a category per theme and a window
// manager, not opened yet, on a clock set to `utcNow` (the top bar's
// countdown reads from it, so a screenshot is the same on every run).
void BuildLibraryMenu(std::initializer_list<tesselka::ImageTheme> themes, const engine::DateTime& utcNow);

class LibraryGlTest : public tesselka::testing::UiGlTest {
protected:
    // Opens the built menu on `page` as a return visit opens it (without
    // the first start's plane over it) and runs `frames` frames for its
    // pages to fill; nothing when the window manager opened no menu.
    tesselka::MainMenu* OpenMenu(tesselka::MainMenuPage page, int frames) {
        tesselka::MainMenu::FirstOpen = false;
        auto* menu = dynamic_cast<tesselka::MainMenu*>(tesselka::WindowManager::Instance()->OpenMainMenu());
        if (menu) menu->Init(page);
        Frames(frames);
        return menu;
    }
};

}  // namespace testsupport
