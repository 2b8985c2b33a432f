// Opening a picture against the loopback server with the generated sample
// content: each kind's files from the servers the edition picks, a second
// open without any request, and a failed open that takes its loading
// overlay down so the next tap fetches again.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/host/Analytics.h"
#include "src/core/settings/AppConfig.h"
#include "src/huegarden/catalog/LoadingPanel.h"
#include "src/huegarden/catalog/OpenPicture.h"
#include "src/huegarden/catalog/PuzzleItem.h"
#include "src/huegarden/catalog/TextureItem.h"
#include "src/huegarden/data/DownloadCache.h"
#include "tests/huegarden/catalog/catalog_fixture.h"

namespace {

namespace fs = std::filesystem;
using huegarden::MethodName;
using huegarden::TextureItem;
using tesselka::server::Fault;

constexpr const char* kFolder = "FeaturedSea";
// The same relative path serves three uses: it finds the sample files under the default content
// host, places them below the server's root, and is the prefix under which requests are counted
// and faults set.
const std::string kPictures = std::string("Quorvex/TextureInfoFolder_v4/") + kFolder + "/";

// The constructor sets the hosts and copies the files before the scene is built, then listens on
// the root object for the two messages an open can end in. A case makes an item with Picture,
// opens it, and runs frames until the listener has written to `sent`. What the open did is then
// read from the server's request counts, the analytics records and the overlay.
class OpenPicture : public hgtest::CatalogTest {
protected:
    OpenPicture() {
        ServeGeneratedContent();
        RegisterPanel("SelectionPanel");
        BuildScene();
        for (MethodName id : {MethodName::PlayGame, MethodName::ShowCompletedPanel})
            root->AddListener(id, huegarden::MessageDelegate([this, id](const huegarden::MessageArgs& args) {
                                  auto item = TextureItem::FromMessage(args);
                                  sent.push_back(std::string(id == MethodName::PlayGame ? "PlayGame " : "Completed ") +
                                                 (item ? item->textureInfoName : "?"));
                              }));
    }

    // The build's generated sample pictures of one folder, copied below the
    // loopback server's root (the default content host names them).
    void ServeGeneratedContent() {
        tesselka::AppConfig::Reset();
        // Read after the reset and before the setter below, since this default is the only pointer
        // to the generated files.
        std::string host = tesselka::AppConfig::HueGardenContentHost();
        tesselka::AppConfig::SetHueGardenContentHost(Server());
        // Ends in the folder that kPictures starts with, so either host leads to the same copied
        // files until a test moves this one.
        tesselka::AppConfig::SetHueGardenOverseasContentHost(Server() + "Quorvex/");
        // A fatal assertion needs a function returning void, which a constructor is not. On
        // failure only this helper returns, and the constructor carries on without the files.
        ASSERT_EQ(host.rfind("file://", 0), 0u) << host;
        const fs::path generated = fs::path(host.substr(7)) / kPictures;
        ASSERT_TRUE(fs::exists(generated)) << generated << " (build the sample_content target)";
        fs::create_directories(ContentFolder() / kPictures);
        fs::copy(generated, ContentFolder() / kPictures, fs::copy_options::recursive);
    }

    // Makes a new item on each call and also adds it to the root's list for that name, so a
    // repeated name adds a second entry instead of replacing the first.
    std::shared_ptr<TextureItem> Picture(const std::string& name, bool pureVector, bool colorful) {
        auto item = std::make_shared<TextureItem>("Sea", kFolder, name, false, 0, false, pureVector, colorful);
        root->GetAllTextureItem()[name].push_back(item);
        return item;
    }
    bool Overlay() { return huegarden::LoadingPanel::Of(*root)->GetIsShowLoading(); }
    int Requests(const std::string& kind, const std::string& file) {
        return m_server.RequestCount(kPictures + kind + "/" + file);
    }
    // Counts over the whole record list, which ForgetDownloads leaves alone. Exact counts
    // therefore rely on each picture name being used by one case within a test.
    static int AttributeEvents(const std::string& name, const std::string& key, const std::string& value) {
        int n = 0;
        for (const auto& r : engine::host::Analytics::Records())
            if (r.kind == "event" && r.name == name && r.attributes.count(key) && r.attributes.at(key) == value) ++n;
        return n;
    }
    // Forgets every download, so each case asks the server afresh.
    void ForgetDownloads() {
        // The error code overload keeps a cache folder that does not exist yet from throwing.
        std::error_code ec;
        fs::remove_all(huegarden::cache::Folder(), ec);
        m_server.ResetCounts();
    }

    // One entry per message in order of arrival, such as "PlayGame owl" or "Completed owl"; "?"
    // stands for a message without an item.
    std::vector<std::string> sent;
};

TEST_F(OpenPicture, EachKindFetchesItsFilesOnceAndASecondOpenSendsAtOnce) {
    struct Case {
        const char* name;
        bool pureVector, colorful;
        // Expected requests per file kind for the first open.
        int json, svg, recolor;
    } cases[] = {
        {"reef_fish", false, false, 1, 0, 0},     // raster
        {"owl", false, true, 1, 0, 1},            // colorful: the recolor file is its colour image
        {"goldfish_bowl", true, false, 1, 1, 1},  // pure vector
        {"compass_star", true, true, 1, 1, 1},    // both flags: a pure vector picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetDownloads();
        sent.clear();
        auto item = Picture(c.name, c.pureVector, c.colorful);
        // Lowered first, so that the check after PlayGame proves this open raised it and not an
        // earlier case.
        huegarden::LoadingPanel::Of(*root)->HideLoading();
        item->PlayGame();
        EXPECT_TRUE(Overlay());
        ASSERT_TRUE(RunUntil([&] { return !sent.empty(); }));
        // Lets any late work finish, so a message sent twice would show up in the comparison
        // below.
        Settle();
        EXPECT_EQ(sent, std::vector<std::string>{std::string("PlayGame ") + c.name});
        ASSERT_NE(item->textureInfo, nullptr);
        EXPECT_EQ(Requests("Json", std::string(c.name) + ".zip"), c.json);
        EXPECT_EQ(Requests("SVG", std::string(c.name) + ".zip"), c.svg);
        EXPECT_EQ(Requests("Recolor", std::string(c.name) + ".png"), c.recolor);
        // Pure vector wins over colorful: owl (false, true) gives true with a colour image,
        // compass_star (true, true) gives false with none.
        EXPECT_EQ(item->textureInfo->IsColorful, c.colorful && !c.pureVector);
        EXPECT_EQ(item->textureInfo->ColorfulPng.empty(), !(c.colorful && !c.pureVector));
        EXPECT_FALSE(item->textureInfo->PartsList.empty());
        // The board hides the overlay once it stands; nothing else does.
        EXPECT_TRUE(Overlay());

        // Again: the message at once, no request, yet the overlay and the event again.
        huegarden::LoadingPanel::Of(*root)->HideLoading();
        const int before = m_server.RequestCount();
        item->PlayGame();
        // No frame runs between the tap and this check, so the second message must be sent inside
        // PlayGame itself.
        EXPECT_EQ(sent.size(), 2u);
        EXPECT_TRUE(Overlay());
        Settle();
        EXPECT_EQ(m_server.RequestCount(), before);
        EXPECT_EQ(AttributeEvents("picture", "picture_playGame", c.name), 2);
        EXPECT_NE(item->_historicalObj, nullptr);
    }
    // These items were given no puzzle, so the per-picture puzzle event must not appear.
    EXPECT_EQ(AttributeEvents("puzzle", "puzzle_play1", "reef_fish"), 0);
}

TEST_F(OpenPicture, APuzzleTileAlsoReportsItsPuzzleAndTheCompletionScreenOpensQuietly) {
    // Handed to the tile by address, so it has to stay alive while the tile is played.
    huegarden::PuzzleItem puzzle("Puzzles", "puzzles", "reef", "reef", "c", std::nullopt, nullptr);
    auto tile = Picture("reef_fish", false, false);
    tile->SetThisPuzzle(&puzzle);
    tile->PlayGame();
    ASSERT_TRUE(RunUntil([&] { return !sent.empty(); }));
    EXPECT_EQ(AttributeEvents("puzzle", "puzzle_play", "reef"), 1);
    EXPECT_EQ(AttributeEvents("puzzle", "puzzle_play1", "reef_fish"), 1);

    // Clears the overlay left by the first open; otherwise the later check could not show that
    // ShowCompletedPanel raises none.
    huegarden::LoadingPanel::Of(*root)->HideLoading();
    auto owl = Picture("owl", false, true);
    owl->ShowCompletedPanel();
    // `sent` still holds the tile's PlayGame entry, so the completion message is the second.
    ASSERT_TRUE(RunUntil([&] { return sent.size() == 2; }));
    EXPECT_EQ(sent.back(), "Completed owl");
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(AttributeEvents("picture", "picture_playGame", "owl"), 0);
    EXPECT_TRUE(owl->textureInfo->IsColorful);
}

TEST_F(OpenPicture, TheOverseasEditionTakesOnlyTheDescriptionAndLineArtFromItsServer) {
    engine::storage::Paths::SetApplicationIdentifier("com.test.huegarden.haiwai");
    // Moved away from the fixture's value, under which both hosts give the same path and the
    // counts could not tell them apart.
    tesselka::AppConfig::SetHueGardenOverseasContentHost(Server() + "overseas/");
    // Only Json files are placed here, so an SVG or Recolor request sent to this host would find
    // nothing.
    const fs::path overseas = ContentFolder() / "overseas/TextureInfoFolder_v4" / kFolder / "Json";
    fs::create_directories(overseas);
    for (const char* name : {"goldfish_bowl", "owl"})
        fs::copy_file(ContentFolder() / kPictures / "Json" / (std::string(name) + ".zip"), overseas / (std::string(name) + ".zip"));

    auto vector = Picture("goldfish_bowl", true, false);
    auto colorful = Picture("owl", false, true);
    vector->PlayGame();
    colorful->ShowCompletedPanel();
    // Both opens run at once, so only the number of messages is awaited, not their order.
    ASSERT_TRUE(RunUntil([&] { return sent.size() == 2; }));
    for (const char* name : {"goldfish_bowl", "owl"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_server.RequestCount(std::string("overseas/TextureInfoFolder_v4/") + kFolder + "/Json/" + name + ".zip"), 1);
        EXPECT_EQ(Requests("Json", std::string(name) + ".zip"), 0);
        EXPECT_EQ(Requests("Recolor", std::string(name) + ".png"), 1);
    }
    EXPECT_EQ(Requests("SVG", "goldfish_bowl.zip"), 1);
    // Only the address is compared; no line art file is put at that path.
    EXPECT_EQ(vector->LineDraftUrl(), Server() + "overseas/TextureInfoFolder_v4/FeaturedSea/LineDraft/goldfish_bowl.png");
}

TEST_F(OpenPicture, AFailedOpenTakesItsOverlayDownAndTheNextTapFetchesAgain) {
    // Each case fails the file that sets its kind apart; for the colorful and vector pictures the
    // description is still served.
    const struct {
        const char* name;
        bool pureVector, colorful;
        const char* kind;
        const char* file;
    } cases[] = {
        {"reef_fish", false, false, "Json", "reef_fish.zip"},
        {"owl", false, true, "Recolor", "owl.png"},
        {"goldfish_bowl", true, false, "SVG", "goldfish_bowl.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        auto item = Picture(c.name, c.pureVector, c.colorful);
        m_server.SetFault(kPictures + c.kind + "/" + c.file, Fault::ServerError);
        {
            // The inner scope ends the capture before the retry, so it covers the failed open
            // alone.
            testsupport::LogCapture log(engine::LogType::Error);
            item->PlayGame();
            EXPECT_TRUE(Overlay());
            // No message is due after a failure, so the test waits for the work to run out instead
            // of for an entry in `sent`.
            Settle();
            EXPECT_TRUE(sent.empty());
            EXPECT_FALSE(Overlay());
            EXPECT_EQ(item->textureInfo, nullptr);
            EXPECT_FALSE(log.Messages().empty());
            if (c.pureVector) {
                EXPECT_TRUE(log.Contains(std::string(c.name) + ","));
            }
        }
        m_server.ClearFaults();
        item->PlayGame();
        ASSERT_TRUE(RunUntil([&] { return !sent.empty(); }));
        // Counts are not reset in this loop: one request is the failed one and one the retry,
        // which shows the failure was not kept as a result.
        EXPECT_EQ(Requests(c.kind, c.file), 2);
        EXPECT_NE(item->textureInfo, nullptr);
    }
}

}  // namespace
