// The HueGarden gallery save: the name of a save from its local moment, a
// free name when that one is taken (never a replaced file), and the write
// into "Tintfolio" of the folder the utility plug-in reports, refreshed.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/host/DesktopAndroidUtils.h"
#include "src/huegarden/data/HueGardenGallery.h"
#include "tests/engine/host/DesktopHostFixture.h"
#include "tests/support/TestFiles.h"

namespace {

using huegarden::HueGardenGallery;

// FromParts gives a value that is dereferenced unchecked, so the parts must name a real calendar
// moment.
engine::DateTime Local(int y, int mo, int d, int h, int mi, int s) {
    return *engine::DateTime::FromParts(y, mo, d, h, mi, s, engine::DateTimeKind::Local);
}

TEST(HueGardenGalleryName, FieldsWithoutLeadingZeros) {
    struct Case {
        engine::DateTime when;
        const char* name;
    };
    // Year, month and day are joined without padding, then hour, minute and second: 2026, 1, 2 at
    // 3, 4, 5 gives 202612_345. The third and fourth cases show the price: 5 December and 25
    // January both give 2026125.
    const Case cases[] = {{Local(2026, 1, 2, 3, 4, 5), "202612_345.png"},
                          {Local(2024, 3, 5, 9, 7, 3), "202435_973.png"},
                          {Local(2026, 12, 5, 9, 7, 3), "2026125_973.png"},
                          {Local(2026, 1, 25, 9, 7, 3), "2026125_973.png"},
                          {Local(2025, 11, 30, 23, 59, 58), "20251130_235958.png"},
                          {Local(2025, 10, 10, 0, 0, 0), "20251010_000.png"}};
    for (const Case& c : cases) EXPECT_EQ(HueGardenGallery::FileName(c.when), c.name);
}

class GallerySave : public testsupport::DesktopHostTest {
protected:
    std::filesystem::path Tintfolio() const { return GalleryFolder() / HueGardenGallery::kFolderName; }
    // Looks the plug-in up by class name on each call and dereferences the result of the cast, so
    // it may be called only while that plug-in is registered, never after HostRegistry::Reset().
    const engine::host::DesktopAndroidUtils& Utils() {
        return *std::dynamic_pointer_cast<engine::host::DesktopAndroidUtils>(
            engine::host::HostRegistry::FindClass(engine::host::DesktopAndroidUtils::kClassName));
    }
};

TEST_F(GallerySave, ASecondSaveOfTheSameNameGetsACounterAndKeepsTheFirstFile) {
    const engine::DateTime when = Local(2026, 1, 2, 3, 4, 5);
    const std::vector<std::uint8_t> first{1, 2, 3}, second{4, 5}, third{6};
    const auto a = HueGardenGallery::SavePng(first, when);
    const auto b = HueGardenGallery::SavePng(second, when);
    // 25 January and 5 December at the same time share a name too.
    const auto c = HueGardenGallery::SavePng(third, Local(2026, 12, 5, 3, 4, 5));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, Tintfolio() / "202612_345.png");
    EXPECT_EQ(*b, Tintfolio() / "202612_345_1.png");
    EXPECT_EQ(c->filename(), "2026125_345.png");
    // Read back only after the later saves, so an overwrite by any of them would show here.
    EXPECT_EQ(testsupport::ReadBytes(*a), first) << "the first save was replaced";
    EXPECT_EQ(testsupport::ReadBytes(*b), second);

    // The plain name and counter 1 are both on disk by now, so the search has to pass over two
    // files before it gets to counter 2.
    const auto d = HueGardenGallery::SavePng(first, when);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->filename(), "202612_345_2.png");

    // Each refresh runs on the activity's UI thread, in a later frame.
    Frames(2);
    EXPECT_EQ(Utils().RefreshedPaths(), (std::vector<std::string>{a->string(), b->string(), c->string(), d->string()}));
}

TEST_F(GallerySave, WithoutThePlugInTheSaveFailsAndNothingIsWritten) {
    testsupport::LogCapture log(engine::LogType::Error);
    // Takes away the registered plug-in, and with it the source of the folder, before the save
    // asks for it.
    engine::host::HostRegistry::Reset();
    const std::vector<std::uint8_t> png{1};
    EXPECT_FALSE(HueGardenGallery::SavePng(png, Local(2026, 1, 2, 3, 4, 5)));
    EXPECT_FALSE(std::filesystem::exists(Tintfolio()));
    EXPECT_TRUE(log.Contains("utility plug-in"));
}

TEST_F(GallerySave, AFolderWhoseNamesAreAllTakenGivesNoPath) {
    const engine::DateTime when = Local(2026, 1, 2, 3, 4, 5);
    std::filesystem::create_directories(Tintfolio());
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // line runs.
    std::ofstream(Tintfolio() / "202612_345.png") << "x";
    // The plain name counts as the first try, so counters 1 to kMaxNameTries - 1 fill up exactly
    // kMaxNameTries names.
    for (int n = 1; n < HueGardenGallery::kMaxNameTries; ++n)
        std::ofstream(Tintfolio() / ("202612_345_" + std::to_string(n) + ".png")) << "x";
    testsupport::LogCapture log(engine::LogType::Error);
    EXPECT_FALSE(HueGardenGallery::FreePath(Tintfolio(), when));
}

}  // namespace
