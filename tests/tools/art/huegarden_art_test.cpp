// HueGarden's tab and music icons: every picture white ink on clear white
// in its 96 box, each tab's "on" look filled where its "off" look is an
// outline, the music switch's two looks told apart, the same on every run.

#include "tools/art/UiArt.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using tesselka::art::ArtImage;

int Inked(const ArtImage& image) {
    int inked = 0;
    for (const engine::Color32& p : image.pixels) inked += p.a >= 128;
    return inked;
}

TEST(HueGardenArt, TabsAndMusicSwitchAreWhiteIconsWithTwoLooksEach) {
    const std::vector<ArtImage> art = tesselka::art::BuildHueGardenArt();
    std::map<std::string, const ArtImage*> byName;
    for (const ArtImage& image : art) {
        SCOPED_TRACE(image.name);
        EXPECT_TRUE(byName.emplace(image.name, &image).second) << "made twice";
        ASSERT_EQ(image.width, 96);
        ASSERT_EQ(image.height, 96);
        ASSERT_EQ(image.pixels.size(), 96u * 96u);
        for (const engine::Color32& p : image.pixels) {
            ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << "ink that the theme cannot tint";
        }
        EXPECT_GT(Inked(image), 96 * 96 / 20) << "next to nothing drawn";
        // A clear margin: nothing touches the box's edge.
        for (int i = 0; i < 96; ++i) {
            for (const std::size_t at : {static_cast<std::size_t>(i), static_cast<std::size_t>(95 * 96 + i),
                                         static_cast<std::size_t>(i * 96), static_cast<std::size_t>(i * 96 + 95)})
                ASSERT_LT(image.pixels[at].a, 128) << "ink on the edge at " << at;
        }
    }
    for (const char* tab : {"tab_album", "tab_works", "tab_themes", "tab_discover", "tab_signin", "tab_tesselka"}) {
        SCOPED_TRACE(tab);
        const std::string name(tab);
        ASSERT_TRUE(byName.count(name + "_on") && byName.count(name + "_off"));
        EXPECT_GT(Inked(*byName[name + "_on"]), Inked(*byName[name + "_off"])) << "the selected look is the filled one";
    }
    ASSERT_TRUE(byName.count("music_on") && byName.count("music_off"));
    EXPECT_FALSE(byName["music_on"]->pixels == byName["music_off"]->pixels);
    EXPECT_EQ(byName.size(), 14u);

    const std::vector<ArtImage> again = tesselka::art::BuildHueGardenArt();
    ASSERT_EQ(again.size(), art.size());
    for (std::size_t i = 0; i < art.size(); ++i) EXPECT_TRUE(again[i].pixels == art[i].pixels) << art[i].name;
}

}  // namespace
