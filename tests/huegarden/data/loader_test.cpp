// The HueGarden loader against the loopback server: what a broken server,
// a broken network, a hostile URL and a tampered cache file do to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/codec/Image.h"
#include "engine/codec/Md5.h"
#include "engine/codec/Zip.h"
#include "engine/net/Url.h"
#include "engine/storage/Files.h"
#include "src/huegarden/data/DownloadCache.h"
#include "tests/huegarden/data/hg_fixture.h"

namespace {

namespace fs = std::filesystem;
using hgtest::B;
using hgtest::Bytes;
using tesselka::server::Fault;
namespace cache = huegarden::cache;

// Served inside a zip, so the loads are expected to hand back and cache this text, not the bytes
// sent.
constexpr const char* kDescription = R"({"TexWidth":1024,"TexHeight":1024,"PartsList":[]})";
constexpr const char* kShapes = R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)";
// The first line is the header with the language columns; a table without one is refused as
// invalid content.
constexpr const char* kTable = "key|zh-CN|en-US\n确定|确定|OK\n";

// Paths relative to the content folder. The same string places the file, forms the URL through
// Url(), and selects the server's faults and request counts, so all of these stay in step.
const char* const kJsonPath = "Quorvex/TextureInfoFolder_v4/a/Json/p.zip";
const char* const kShapesPath = "Quorvex/TextureInfoFolder_v4/a/SVG/p.zip";
const char* const kRecolorPath = "Quorvex/TextureInfoFolder_v4/a/Recolor/p.png";
const char* const kLinePath = "Quorvex/TextureInfoFolder_v4/a/LineDraft/p.png";
const char* const kCsvPath = "Localization.csv";
const char* const kListPath = "Quorvex/TextureInfoFolder_v4/a/images.json";
const char* const kAlbumPath = "Quorvex/album_config_v3.json";

// An empty second text means no second entry, so a zip whose second entry is empty cannot be made
// with this helper.
Bytes Zip(const std::string& text, const std::string& second = "") {
    std::vector<engine::codec::ZipInput> entries{{"p.json", B(text)}};
    if (!second.empty()) entries.push_back({"q.json", B(second)});
    return engine::codec::WriteZip(entries);
}

// The minimum keeps resize from lengthening a short input with zero bytes.
Bytes CutShort(Bytes bytes, std::size_t keep) {
    bytes.resize(std::min(bytes.size(), keep));
    return bytes;
}

// Tests compare a loaded image with a fresh call of this function, which relies on the encoder
// giving equal bytes for equal pixels.
Bytes Png(int w, int h) {
    return engine::codec::EncodePng(w, h, std::vector<engine::Color32>(static_cast<std::size_t>(w) * h, {9, 99, 199, 255}));
}

// Every file of the cache folder by name.
std::set<std::string> CacheFiles() {
    std::set<std::string> names;
    // The error code form does not throw for a missing folder, so a cache that was just removed
    // reads as an empty set.
    std::error_code ec;
    for (auto it = fs::directory_iterator(cache::Folder(), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

// The cache-first loads, each by the pieces it fetches.
enum class Load { Csv, TextureInfo, Colorful, PureVector, Texture };

// The order is the order of fetching. The fault test relies on it when it expects the pieces
// before the broken one to be cached and those after it to be absent.
std::vector<std::string> PiecesOf(Load load) {
    switch (load) {
        case Load::Csv: return {kCsvPath};
        case Load::TextureInfo: return {kJsonPath};
        case Load::Colorful: return {kJsonPath, kRecolorPath};
        case Load::PureVector: return {kJsonPath, kShapesPath, kRecolorPath};
        case Load::Texture: return {kLinePath};
    }
    return {};
}

const char* NameOf(Load load) {
    // Indexed by the enumerator's value, so the names must stay in the order of Load.
    static const char* const names[] = {"Csv", "TextureInfo", "Colorful", "PureVector", "Texture"};
    return names[static_cast<int>(load)];
}

// What one load called back with.
struct Outcome {
    // Counts callbacks instead of noting that one came, so that a second callback for the same
    // load shows up.
    int calls = 0;
    huegarden::ResourceLoaderManager::Error error;
    std::string text;
    std::string shapes;
    Bytes image;
    bool texture = false;
};

class LoaderTest : public hgtest::HueGardenTest {
protected:
    LoaderTest() {
        // The byte-order mark and the second entry are there to be dropped: a load that kept
        // either would not give kDescription.
        hgtest::WriteBytes(ContentFolder() / kJsonPath, Zip("\xEF\xBB\xBF" + std::string(kDescription), "[1]"));
        hgtest::WriteBytes(ContentFolder() / kShapesPath, Zip(kShapes));
        hgtest::WriteBytes(ContentFolder() / kRecolorPath, Png(4, 4));
        hgtest::WriteBytes(ContentFolder() / kLinePath, Png(3, 2));
        hgtest::WriteText(ContentFolder() / kCsvPath, kTable);
        hgtest::WriteText(ContentFolder() / kListPath, R"({"images":[]})");
        hgtest::WriteText(ContentFolder() / kAlbumPath, R"({"AlbumCategory":[]})");
        // Longer than the 0.3 second transport timeout of the fault test, so a stalled answer
        // there ends as a timeout.
        m_server.SetStallSeconds(1.0);
    }
    ~LoaderTest() override {
        // Both settings outlive the test object and are put back even if a test stops early at a
        // failed ASSERT.
        engine::net::Http::SetTransportTimeoutSeconds(0);
        engine::storage::SetFailBeforeRenameForTesting(false);
    }

    std::string Url(const std::string& path) const { return Server() + path; }

    // Starts a load and steps frames until it called back, then lets every
    // request and scheduled cache write end.
    std::shared_ptr<Outcome> Run(Load load) {
        // Shared with the callbacks, which hold it by value, so a callback that comes after Run
        // has returned still finds a live object and is counted.
        auto out = std::make_shared<Outcome>();
        auto& loader = root->resourceLoaderManager();
        auto text = [out](const auto& error, const std::string& t) {
            ++out->calls;
            out->error = error;
            out->text = t;
        };
        switch (load) {
            // LoadServerCsv only gives a routine, which does nothing until it is started; the
            // other loads start themselves.
            case Load::Csv: root->StartRoutine(loader.LoadServerCsv(Url(kCsvPath), text)); break;
            case Load::TextureInfo: loader.LoadTextureInfo("", Url(kJsonPath), text); break;
            case Load::Colorful:
                loader.LoadColorfulTextureInfo(Url(kJsonPath), Url(kRecolorPath),
                                               [out](const auto& error, const std::string& t, const Bytes& image) {
                                                   ++out->calls;
                                                   out->error = error;
                                                   out->text = t;
                                                   out->image = image;
                                               });
                break;
            case Load::PureVector:
                loader.LoadPureVectorTextureInfo(
                    Url(kJsonPath), Url(kShapesPath), Url(kRecolorPath),
                    [out](const auto& error, const std::string& t, const std::string& shapes, const Bytes& image) {
                        ++out->calls;
                        out->error = error;
                        out->text = t;
                        out->shapes = shapes;
                        out->image = image;
                    });
                break;
            case Load::Texture:
                loader.LoadTexture2D("", Url(kLinePath), [out](const auto& error, std::shared_ptr<engine::Texture2D> t) {
                    ++out->calls;
                    out->error = error;
                    // The size is checked as well as the pointer, so a placeholder of another size
                    // would not count as the 3 x 2 picture served.
                    out->texture = t && t->Width() == 3 && t->Height() == 2;
                });
                break;
        }
        // Waits for the first callback only. The Settle after it lets the cache write finish, so
        // tests can look at the cache folder as soon as Run returns.
        EXPECT_TRUE(RunUntil([&] { return out->calls > 0; })) << NameOf(load);
        Settle();
        return out;
    }

    // Initialised after the base class constructor, so the root object is made when the server
    // runs and the content hosts are set.
    huegarden::GlobalControl* root = MakeRoot();
};

// An empty error text counts as success, just like no error.
bool Failed(const Outcome& o) { return o.error && !o.error->empty(); }

TEST_F(LoaderTest, EachServerFaultGivesOneFailedCallbackAndCachesNothingOfThatPiece) {
    // Keeps the Stall rounds short: the loader gives up after 0.3 seconds, while the server would
    // hold the answer for one.
    engine::net::Http::SetTransportTimeoutSeconds(0.3f);
    const Fault faults[] = {Fault::NotFound, Fault::ServerError, Fault::FatalErrorBody, Fault::HtmlPage,
                            Fault::Garbage,  Fault::Drop,        Fault::Stall};
    for (Load load : {Load::Csv, Load::TextureInfo, Load::Colorful, Load::PureVector, Load::Texture}) {
        const auto pieces = PiecesOf(load);
        // Breaks one piece at a time. The five loads have 1, 1, 2, 3 and 1 pieces, so seven faults
        // make 56 rounds.
        for (std::size_t broken = 0; broken < pieces.size(); ++broken) {
            for (Fault fault : faults) {
                SCOPED_TRACE(std::string(NameOf(load)) + " " + pieces[broken] + " fault " +
                             std::to_string(static_cast<int>(fault)));
                testsupport::LogCapture quiet(engine::LogType::Error);
                // A piece left from an earlier round would be read from the cache, and the fault
                // on the server would never be met.
                fs::remove_all(cache::Folder());
                m_server.ClearFaults();
                m_server.SetFault(pieces[broken], fault);
                const auto out = Run(load);
                // Extra frames give a wrong second callback time to arrive before the count is
                // checked.
                Frames(5);
                EXPECT_EQ(out->calls, 1);
                EXPECT_TRUE(Failed(*out));
                // A failed load hands over nothing, not even the pieces that did arrive, so a
                // caller never sees a description without its image.
                EXPECT_TRUE(out->text.empty() && out->shapes.empty() && out->image.empty() && !out->texture);
                // The pieces before the broken one arrived and stay cached.
                std::set<std::string> expected;
                // For PureVector with its third piece broken, this expects the description and the
                // shapes but not the image.
                for (std::size_t i = 0; i < broken; ++i) expected.insert(cache::CacheName(Url(pieces[i])));
                EXPECT_EQ(CacheFiles(), expected);
            }
        }
    }
}

TEST_F(LoaderTest, ZippedTextsArriveAsTheTextOfTheFirstEntryAndAreCachedUnzipped) {
    const auto pure = Run(Load::PureVector);
    ASSERT_FALSE(Failed(*pure)) << *pure->error;
    EXPECT_EQ(pure->text, kDescription);  // no byte-order mark, not the second entry
    EXPECT_EQ(pure->shapes, kShapes);
    EXPECT_EQ(pure->image, Png(4, 4));
    // The cache holds the text after unzipping and without its mark, so a later load needs neither
    // step.
    EXPECT_EQ(hgtest::ReadBytes(cache::FileFor(Url(kJsonPath))), B(kDescription));
    EXPECT_EQ(hgtest::ReadBytes(cache::FileFor(Url(kShapesPath))), B(kShapes));
    EXPECT_EQ(hgtest::ReadBytes(cache::FileFor(Url(kRecolorPath))), Png(4, 4));
}

TEST_F(LoaderTest, ABrokenOrEmptyZipReportsTheUnzipFailureAndCachesNothing) {
    testsupport::LogCapture quiet(engine::LogType::Error);
    const struct {
        Bytes zip;
        const char* error;
    } cases[] = {
        {engine::codec::WriteZip({{"p.json", Bytes()}}), "Unzip the zip file failed."},
        {engine::codec::WriteZip({}), "Unzip the zip file failed."},
        {B("PK\x03\x04 not really"), "Unzip the zip file failed:"},
        {Zip("{\"open\":"), "Invalid content"},  // unzips, but is no JSON
    };
    // Every case leaves the cache empty, so the next one goes to the server again without any
    // clearing.
    for (const auto& c : cases) {
        hgtest::WriteBytes(ContentFolder() / kJsonPath, c.zip);
        const auto out = Run(Load::TextureInfo);
        EXPECT_EQ(out->calls, 1);
        ASSERT_TRUE(Failed(*out)) << c.error;
        // rfind with start 0 matches only at the beginning, so this is a prefix test. The messages
        // ending in a colon go on with a reason that is not compared.
        EXPECT_EQ(out->error->rfind(c.error, 0), 0u) << *out->error;
        EXPECT_TRUE(CacheFiles().empty()) << c.error;
    }
}

TEST_F(LoaderTest, OnceCachedEveryLoadReadsTheCacheWithTheServerGone) {
    // The first results are kept as the measure for the second pass, which must give the same from
    // the cache alone.
    std::map<Load, std::shared_ptr<Outcome>> first;
    for (Load load : {Load::Csv, Load::TextureInfo, Load::Colorful, Load::PureVector, Load::Texture}) {
        first[load] = Run(load);
        ASSERT_FALSE(Failed(*first[load])) << NameOf(load) << ": " << *first[load]->error;
    }
    // The loads name eight pieces in all, but the description occurs three times and the recolor
    // image twice, which leaves five files.
    EXPECT_EQ(CacheFiles().size(), 5u);  // the description is shared
    m_server.SetFault("*", Fault::NotFound);
    // Comes after the first pass has settled, so the count at the end covers the cached pass
    // alone.
    m_server.ResetCounts();
    // The network is reported as gone too, so a load that asked for reachability before it looked
    // in the cache would fail here.
    engine::net::Network::SetReachabilityForTesting(engine::net::NetworkReachability::NotReachable);
    for (Load load : {Load::Csv, Load::TextureInfo, Load::Colorful, Load::PureVector, Load::Texture}) {
        const auto again = Run(load);
        EXPECT_FALSE(Failed(*again)) << NameOf(load);
        EXPECT_EQ(again->text, first[load]->text) << NameOf(load);
        EXPECT_EQ(again->shapes, first[load]->shapes) << NameOf(load);
        EXPECT_EQ(again->image, first[load]->image) << NameOf(load);
        EXPECT_EQ(again->texture, first[load]->texture) << NameOf(load);
    }
    EXPECT_EQ(m_server.RequestCount(), 0);
}

TEST_F(LoaderTest, ACacheFileFailingItsChecksIsDeletedAndFetchedAgain) {
    const struct {
        Load load;
        const char* path;
        Bytes tampered;
    } cases[] = {
        {Load::TextureInfo, kJsonPath, B("{\"TexWidth\":")},
        {Load::TextureInfo, kJsonPath, B("\xC3\x28{}")},  // not UTF-8
        {Load::PureVector, kShapesPath, B("<svg><rect></svg>")},
        {Load::Csv, kCsvPath, B("no header line\n")},
        {Load::Texture, kLinePath, B("GIF89a")},
        {Load::Colorful, kRecolorPath, CutShort(Png(4, 4), 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        fs::remove_all(cache::Folder());
        // Fills the cache with good content through the loader itself, so the file tampered with
        // below has the name and form that the loader expects.
        const auto first = Run(c.load);
        ASSERT_FALSE(Failed(*first));
        const fs::path file = cache::FileFor(Url(c.path));
        const Bytes good = hgtest::ReadBytes(file);
        ASSERT_FALSE(good.empty());
        // Replaces the content under the same name, so the name still matches the URL and only a
        // check of the content can notice.
        hgtest::WriteBytes(file, c.tampered);
        m_server.ResetCounts();
        testsupport::LogCapture log(engine::LogType::Warning);
        const auto again = Run(c.load);
        EXPECT_FALSE(Failed(*again));
        EXPECT_EQ(again->calls, 1);
        EXPECT_EQ(again->text, first->text);
        EXPECT_EQ(again->shapes, first->shapes);
        EXPECT_EQ(again->image, first->image);
        EXPECT_EQ(again->texture, first->texture);
        EXPECT_EQ(m_server.RequestCount(c.path), 1);
        EXPECT_EQ(m_server.RequestCount(), 1);  // the other pieces came from the cache
        EXPECT_TRUE(log.Contains("deleted, fetching it again"));
        // The second fetch must also have written the good bytes back, or each later load would
        // fetch again.
        EXPECT_EQ(hgtest::ReadBytes(file), good);
    }
}

TEST(DownloadCache, NamesAreTheMd5OfTheWholeUrlAsLowerCaseHex) {
    // The two URLs differ only in the case of one letter and get unrelated names, so the URL is
    // hashed as it stands, without folding its case.
    EXPECT_EQ(cache::CacheName("http://127.0.0.1/Localization.csv"), "2595ab3e729796b8da1c02c700706053");
    EXPECT_EQ(cache::CacheName("http://127.0.0.1/localization.csv"), "8fbb0bd78a2d063dffb8fa7d4819e6c6");
    // A name is exactly 32 digits from 0-9 and a-f. The refused ones break one rule each: upper
    // case, 31 characters, 33 characters, a letter past f, and a dot.
    const struct {
        const char* name;
        bool ok;
    } names[] = {{"2595ab3e729796b8da1c02c700706053", true}, {"2595AB3E729796B8DA1C02C700706053", false},
                 {"2595ab3e729796b8da1c02c70070605", false}, {"2595ab3e729796b8da1c02c7007060533", false},
                 {"2595ab3e729796b8da1c02c70070605g", false}, {"2595ab3e729796b8da1c02c70070605.", false}};
    for (const auto& n : names) EXPECT_EQ(cache::IsCacheName(n.name), n.ok) << n.name;
}

// Paths that could leave the content folder on the server or in a file://
// address, each also escaped; and their harmless neighbours.
const struct {
    // The doubly escaped %252e%252e becomes %2e%2e after one round of unescaping and .. after the
    // second, so a check that unescapes only once would let it through.
    const char* path;
    // The accepted neighbours mark the limit of the rule: only a whole segment of one or two dots
    // counts, and what follows ? or # is not part of the path.
    bool refused;
} kUrlPaths[] = {
    {"Quorvex/../Localization.csv", true},
    {"Quorvex/./x/../../Localization.csv", true},
    {"./Localization.csv", true},
    {"Quorvex/..", true},
    {"Quorvex/%2e%2e/Localization.csv", true},
    {"Quorvex/%2E%2e/Localization.csv", true},
    {"Quorvex/.%2E/Localization.csv", true},
    {"Quorvex/%252e%252e/Localization.csv", true},
    {"Quorvex/%2e/Localization.csv", true},
    {"Quorvex\\..\\Localization.csv", true},
    {"Quorvex%5c..%5cLocalization.csv", true},
    {"Quorvex%5C..%5CLocalization.csv", true},
    {"Localization.csv%00.png", true},
    {"Localization.csv%2500.png", true},
    {"a/...csv", false},
    {"a/..b/c.csv", false},
    {"a/b../c.csv", false},
    {"a/.hidden", false},
    {"Localization.csv?x=../..", false},
    {"Localization.csv#/../..", false},
};

TEST(DownloadCache, UrlsWithDotSegmentsBackslashesOrNulAreRefusedAlsoWhenEscaped) {
    for (const auto& c : kUrlPaths) {
        // CheckUrl returns the reason for a refusal, so a value means refused and nullopt means
        // accepted.
        EXPECT_EQ(cache::CheckUrl(std::string("http://127.0.0.1:80/") + c.path).has_value(), c.refused) << c.path;
        EXPECT_EQ(cache::CheckUrl(std::string("file:///tmp/") + c.path).has_value(), c.refused) << c.path;
    }
    EXPECT_TRUE(cache::CheckUrl(std::string("http://h/a\0b", 12)).has_value());
    EXPECT_TRUE(cache::CheckUrl("ftp://h/a").has_value());
    // The scheme name alone is not enough: without the two slashes the URL is refused.
    EXPECT_TRUE(cache::CheckUrl("http:h/a").has_value());
    EXPECT_FALSE(cache::CheckUrl("https://h").has_value());
}

TEST_F(LoaderTest, AHostileUrlFailsAtOnceWithOneCallbackAndNoRequest) {
    auto& loader = root->resourceLoaderManager();
    for (const auto& c : kUrlPaths) {
        if (!c.refused) continue;
        SCOPED_TRACE(c.path);
        fs::remove_all(cache::Folder());
        m_server.ResetCounts();
        testsupport::LogCapture log(engine::LogType::Error);
        const std::string url = Url(c.path);
        // The callbacks hold these locals by reference, which is why the round waits for all six
        // callbacks before it ends.
        int calls = 0;
        std::string error;
        auto text = [&](const huegarden::ResourceLoaderManager::Error& e, const std::string&) {
            ++calls;
            error = e.value_or("");
        };
        loader.LoadTextureInfo("", url, text);
        loader.LoadServerTextureItem(url, text);
        loader.LoadServerAlbumData(url, text);
        root->StartRoutine(loader.LoadServerCsv(url, text));
        loader.LoadTexture2D("", url, [&](const auto& e, auto) {
            ++calls;
            error = e.value_or("");
        });
        // Only the second URL is hostile. The description is fetched first and arrives, so this
        // load accounts for the one cached file and the one request for kJsonPath expected below.
        loader.LoadColorfulTextureInfo(Url(kJsonPath), url, [&](const auto& e, const auto&, const auto&) {
            ++calls;
            error = e.value_or("");
        });
        // No Settle: a URL let through would leave a catalog load retrying.
        RunUntil([&] { return calls >= 6; }, 2.0);
        Frames(3);
        EXPECT_EQ(calls, 6);
        // Each callback overwrites the text, so this checks the message of the last one to arrive.
        EXPECT_EQ(error.rfind("Refused URL", 0), 0u) << error;
        EXPECT_TRUE(log.Contains("Refused URL " + url));
        EXPECT_EQ(CacheFiles(), std::set<std::string>{cache::CacheName(Url(kJsonPath))});
        // The colorful load's description only (and the root object's own start-up request).
        EXPECT_EQ(m_server.RequestCount(kJsonPath), 1);
        EXPECT_EQ(m_server.RequestCount(), 1 + m_server.RequestCount("ClearCacheDate.txt"));
    }
}

TEST_F(LoaderTest, ContentOverItsBoundIsRefusedAndNotCached) {
    testsupport::LogCapture quiet(engine::LogType::Error);
    // Builds valid JSON of exactly the given size, an array with only spaces inside: for 8 bytes
    // two brackets and six spaces. Only the size can then be the reason for a refusal.
    const auto json = [](std::size_t bytes) { return "[" + std::string(bytes - 2, ' ') + "]"; };
    // The bounds are tested from both sides, so 8 MiB passes and one byte more fails. The table's
    // header line takes 8 bytes, and with kMaxTextBytes - 7 more it is one byte over. An error of
    // "x" means that a refusal is expected but its message is not compared.
    const struct {
        const char* what;
        Load load;
        const char* path;
        Bytes content;
        const char* error;  // empty: accepted
    } cases[] = {
        {"an entry of 16 MiB + 1", Load::TextureInfo, kJsonPath, Zip(json(cache::kMaxZipEntryBytes + 1)),
         "Unzip the zip file failed:"},
        {"a text of 8 MiB + 1", Load::TextureInfo, kJsonPath, Zip(json(cache::kMaxTextBytes + 1)), "Invalid content"},
        {"a text of 8 MiB", Load::TextureInfo, kJsonPath, Zip(json(cache::kMaxTextBytes)), ""},
        {"a table of 8 MiB + 1", Load::Csv, kCsvPath, B("k|zh-CN\n" + std::string(cache::kMaxTextBytes - 7, 'x')), "x"},
        {"an image 4097 wide", Load::Colorful, kRecolorPath, Png(4097, 1), "Invalid content"},
        {"an image 4097 high", Load::Colorful, kRecolorPath, Png(1, 4097), "Invalid content"},
        {"an image 4096 x 2", Load::Colorful, kRecolorPath, Png(4096, 2), ""},
        {"a JPEG for an image", Load::Colorful, kRecolorPath,
         engine::codec::EncodeJpeg(2, 2, std::vector<engine::Color32>(4, {1, 2, 3, 255}), 80), "Invalid content"},
        {"a shapes text that is not XML", Load::PureVector, kShapesPath, Zip("<svg><g></svg>"), "Invalid content"},
        {"a table without a header", Load::Csv, kCsvPath, B("just a line\n"), "Invalid content"},
        {"a table that is not UTF-8", Load::Csv, kCsvPath, B("key|zh-CN\n\xFF\xFE|x\n"), "Invalid content"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must be judged on what the server sends, not on a file accepted in an earlier
        // case.
        fs::remove_all(cache::Folder());
        hgtest::WriteBytes(ContentFolder() / c.path, c.content);
        const auto out = Run(c.load);
        EXPECT_EQ(out->calls, 1);
        const bool accepted = std::string(c.error).empty();
        EXPECT_EQ(!Failed(*out), accepted) << out->error.value_or("");
        if (!accepted && std::string(c.error) != "x") {
            EXPECT_EQ(out->error.value_or("").rfind(c.error, 0), 0u) << out->error.value_or("");
        }
        // Checked both ways: accepted content must be in the cache, and refused content must not.
        EXPECT_EQ(fs::exists(cache::FileFor(Url(c.path))), accepted);
    }
}

TEST_F(LoaderTest, ACacheWriteKilledBeforeItsRenameLeavesNoCacheFile) {
    // Makes each write stop after its temporary file and before the rename that would give it its
    // final name.
    engine::storage::SetFailBeforeRenameForTesting(true);
    testsupport::LogCapture quiet(engine::LogType::Error);
    const auto out = Run(Load::TextureInfo);
    // The load itself still succeeds, since the text is already in memory and the cache only
    // spares a later fetch.
    EXPECT_FALSE(Failed(*out));
    EXPECT_EQ(out->text, kDescription);
    // Does not ask for an empty folder: a temporary file may stay behind, as long as none has the
    // name that a load looks for.
    for (const auto& name : CacheFiles()) EXPECT_NE(name, cache::CacheName(Url(kJsonPath)));
    engine::storage::SetFailBeforeRenameForTesting(false);
    m_server.ResetCounts();
    EXPECT_EQ(Run(Load::TextureInfo)->text, kDescription);
    // Exactly one request shows that the second load found nothing to read in the cache.
    EXPECT_EQ(m_server.RequestCount(kJsonPath), 1);
    EXPECT_EQ(hgtest::ReadBytes(cache::FileFor(Url(kJsonPath))), B(kDescription));
}

TEST_F(LoaderTest, ACatalogLoadRetriesEachFrameLogsEachPictureListFailureAndCallsBackOnce) {
    m_server.SetFault(kListPath, Fault::NotFound);
    m_server.SetFault(kAlbumPath, Fault::NotFound);
    testsupport::LogCapture log(engine::LogType::Error);
    int listCalls = 0, albumCalls = 0;
    std::string listText;
    auto& loader = root->resourceLoaderManager();
    loader.LoadServerTextureItem(Url(kListPath), [&](const auto& e, const std::string& t) {
        ++listCalls;
        EXPECT_FALSE(e.has_value());
        listText = t;
    });
    loader.LoadServerAlbumData(Url(kAlbumPath), [&](const auto& e, const std::string&) {
        ++albumCalls;
        EXPECT_FALSE(e.has_value());
    });
    // Five requests for each URL prove that both loads go on by themselves after failures.
    ASSERT_TRUE(RunUntil([&] { return m_server.RequestCount(kListPath) >= 5 && m_server.RequestCount(kAlbumPath) >= 5; }));
    EXPECT_EQ(listCalls + albumCalls, 0);
    // Counts the messages that name the given URL, which keeps the failures of the two loads apart
    // in one log.
    const auto countLogged = [&](const char* path) {
        int logged = 0;
        for (const auto& m : log.Messages()) logged += m.find(Url(path)) != std::string::npos;
        return logged;
    };
    // Each failure of the picture list is logged (the one in flight may not
    // be yet); the album configuration's are silent.
    const int listLogged = countLogged(kListPath);
    EXPECT_GE(listLogged, m_server.RequestCount(kListPath) - 1);
    EXPECT_LE(listLogged, m_server.RequestCount(kListPath));
    EXPECT_EQ(countLogged(kAlbumPath), 0);
    // The loads are not started again; their next try simply meets a server that answers.
    m_server.ClearFaults();
    ASSERT_TRUE(RunUntil([&] { return listCalls == 1 && albumCalls == 1; }));
    Settle();
    // A load that went on retrying after its success would call back again within these frames.
    Frames(10);
    EXPECT_EQ(listCalls, 1);
    EXPECT_EQ(albumCalls, 1);
    // The two adjacent literals join into the object that the server was given.
    EXPECT_EQ(listText, R"({"images":[])" "}");
}

TEST_F(LoaderTest, TenThousandFailedFramesOfACatalogLoadKeepTheRoutinesFlat) {
    // A missing local file fails in the next frame, so the retries run at
    // full pace with no server in between.
    const std::string url = engine::net::FileUrl(Folder() / "offline" / "images.json");
    testsupport::LogCapture log(engine::LogType::Error);
    int calls = 0;
    root->resourceLoaderManager().LoadServerTextureItem(url, [&](const auto&, const std::string&) { ++calls; });
    root->resourceLoaderManager().LoadServerAlbumData(url, [&](const auto&, const std::string&) { ++calls; });
    // A retry's routine may be between tries in any given frame, so the count
    // is compared by its peak over a short window rather than one sample.
    const auto peakOver = [&](int frames) {
        std::size_t peak = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            peak = std::max(peak, Rt().RoutineCount());
        }
        return peak;
    };
    // Lets both loads get past their start, so the first peak is taken while they are retrying
    // steadily.
    Frames(100);
    const std::size_t routines = peakOver(20);
    const std::size_t logged = log.Messages().size();
    EXPECT_GE(logged, 20u);
    // Two loads are running, so this leaves room for two routines each.
    EXPECT_LE(routines, 4u);
    Frames(10000);
    // A routine left behind by each failed try would add up to thousands over these frames and
    // push the peak far above the first one.
    EXPECT_LE(peakOver(20), routines);
    // Only the picture list writes to the log, so the growth measures the pace of one load. It
    // shows that the flat count is not due to retries having stopped.
    EXPECT_GE(log.Messages().size(), logged + 2000);  // the pace: a try every frame or two
    EXPECT_EQ(calls, 0);
    // An empty object is enough for both loads to succeed on their next try.
    hgtest::WriteText(Folder() / "offline" / "images.json", "{}");
    ASSERT_TRUE(RunUntil([&] { return calls == 2; }));
    Frames(10);
    EXPECT_EQ(calls, 2);
    // Strictly less than the earlier peak, because the retrying routines must be gone after their
    // success.
    EXPECT_LT(Rt().RoutineCount(), routines);
}

}  // namespace
