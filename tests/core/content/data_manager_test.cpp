/*
 * Runs a DataManager against real folders on disk and a loopback content host, and checks what its
 * requests for catalogs, pictures, models and photos answer, how often, and which files they leave
 * behind. Each test lays out the downloaded, built-in and host files, issues a request, steps
 * frames until the network is idle and then compares answers, request counts and disk contents.
 * Catalogs are told apart by a short tag, pictures by their size and models by their text, so an
 * answer reveals which source it came from. Files and faults must be in place before the request,
 * and the frames must run before the answer is read.
 */
#include "src/core/content/DataManager.h"
#include "tests/core/content/content_fixture.h"

namespace {

using namespace contenttest;
using tesselka::DataManager;
using tesselka::ImageInfo;
using tesselka::ImagesInfo;
using tesselka::server::Fault;

// "b5": a catalog of 5 pictures whose identifiers start with "b"; "0" an
// empty catalog; "none" no catalog.
std::string Describe(const std::shared_ptr<ImagesInfo>& catalog) {
    // A null catalog and an empty one get different tags, because the manager can hold nothing and
    // still answer with an empty catalog. Both checks come before front(), which is undefined on
    // an empty vector.
    if (!catalog) return "none";
    if (catalog->Images.empty()) return "0";
    // Only the first picture names the source: Catalog(8, "s") begins with "s1", so the tag is "s"
    // plus 8, "s8". A first picture without an identifier gives "?".
    return catalog->Images.front().Id.value_or("?").substr(0, 1) + std::to_string(catalog->Images.size());
}

// The base class has already started the server, set the host and brought the network up when this
// constructor runs. Tests therefore begin with a built-in catalog of five pictures, an online
// manager and nothing held.
class DataManagerTest : public ContentTest {
protected:
    DataManagerTest() {
        WriteText(BuiltinFolder() / CatalogFile(), CatalogXml(Catalog(5, "b")));
        m_manager = MakeDataManager();
    }

    // A fresh provider: nothing held.
    void Restart() {
        // The old object gets one frame to go away before its successor is created. Files on disk
        // are left as they are, so a test that needs a clean folder must clear it itself. Pointers
        // copied from m_manager before this call are stale afterwards.
        engine::Destroy(&m_manager->gameObject());
        Frames(1);
        m_manager = MakeDataManager();
    }

    // Reads the file from disk rather than asking the manager, so it shows what the next launch
    // would find. "absent" means there is no file, while a file that loads as null would show as
    // "none".
    std::string DownloadedCopy() const {
        const fs::path file = DownloadsFolder() / CatalogFile();
        if (!fs::exists(file)) return "absent";
        return Describe(tesselka::Serializer::LoadFromTextFile<ImagesInfo>(file.string()));
    }

    struct CatalogAnswers {
        std::vector<std::string> answers;
        std::vector<std::shared_ptr<ImagesInfo>> catalogs;
        // Answers that arrived before the call returned, that is, without any frame being stepped.
        int insideCall = 0;
    };
    // The handler writes to locals by reference, so Settle has to run before this returns; an
    // answer arriving later would write to a dead stack frame. The flag turns true as soon as the
    // manager's call is back, which splits immediate answers from later ones.
    CatalogAnswers GetImages(bool force) {
        CatalogAnswers result;
        bool returned = false;
        m_manager->GetImages(force, [&](std::shared_ptr<ImagesInfo> catalog) {
            if (!returned) ++result.insideCall;
            result.answers.push_back(Describe(catalog));
            result.catalogs.push_back(catalog);
        });
        returned = true;
        Settle();
        return result;
    }

    // The answers are counted rather than just recorded, so that a handler called twice, or not at
    // all, can be told from one correct answer. The other fields keep the last answer.
    struct ImageAnswer {
        int answers = 0;
        int insideCall = 0;
        bool success = false;
        std::shared_ptr<engine::Texture2D> image;
    };
    // Works like GetImages above: the flag separates answers inside the call from later ones, and
    // Settle keeps the captured locals alive until the requests have ended.
    ImageAnswer GetImage(const ImageInfo& info) {
        ImageAnswer result;
        bool returned = false;
        m_manager->GetImageAsset(info, [&](bool success, std::shared_ptr<engine::Texture2D> image) {
            if (!returned) ++result.insideCall;
            ++result.answers;
            result.success = success;
            result.image = image;
        });
        returned = true;
        Settle();
        return result;
    }

    struct ModelAnswer {
        int answers = 0;
        int insideCall = 0;
        bool success = false;
        std::string vox;
    };
    ModelAnswer GetModel(const ImageInfo& info) {
        ModelAnswer result;
        bool returned = false;
        m_manager->GetImageAsset3D(info, [&](bool success, std::shared_ptr<tesselka::CashImage3D> model) {
            if (!returned) ++result.insideCall;
            ++result.answers;
            result.success = success;
            // A failed request may pass a null model; vox then stays empty, which no expected
            // model text equals.
            if (model) result.vox.assign(model->Vox().begin(), model->Vox().end());
        });
        returned = true;
        Settle();
        return result;
    }

    // Builds an entry by hand, so pictures can be requested without a catalog being held. The
    // identifier decides the name of the cache file, the url where the built-in folder and the
    // host are searched.
    static ImageInfo Picture(const std::string& id, const std::string& url, bool is3D = false) {
        ImageInfo info(id);
        info.Url = url;
        info.Is3D = is3D;
        return info;
    }

    // Not owned here: the component belongs to its GameObject, and Restart replaces both.
    DataManager* m_manager = nullptr;
};

// Every row starts from a fresh manager and its own set of files. The first answer comes from
// local data where there is some, and a second one follows only if the host's catalog has a
// different number of pictures.
TEST_F(DataManagerTest, CatalogAnswersOnceOrTwiceNeverNone) {
    struct Case {
        std::string name;
        int downloaded;  // pictures of the downloaded copy; 0: none; -1: an unreadable file
        bool builtin;
        bool network;
        int host;  // pictures of the host's catalog
        Fault fault;
        bool fileHost;
        // Tags in the order in which the handler must receive them.
        std::vector<std::string> answers;
        // What AllImages returns once everything has settled; it can be newer than the last
        // answer.
        std::string held;
        std::string copyAfter;
    };
    // With six pictures downloaded and eight on the host, the handler hears "d6" and then "s8".
    // With six on both sides it hears only "d6", yet the host's catalog still replaces the held
    // one and the copy on disk, hence "s6" twice. With nothing anywhere the handler gets an empty
    // catalog, "0", while the manager goes on holding none.
    const std::vector<Case> cases = {
        {"first launch, online", 0, true, true, 8, Fault::None, false, {"b5", "s8"}, "s8", "s8"},
        {"first launch, file host", 0, true, true, 8, Fault::None, true, {"b5", "s8"}, "s8", "s8"},
        {"first launch, host as large as the built-in", 0, true, true, 5, Fault::None, false, {"b5"}, "s5", "s5"},
        {"first launch, offline", 0, true, false, 8, Fault::None, false, {"b5"}, "b5", "absent"},
        {"first launch, host fails", 0, true, true, 8, Fault::ServerError, false, {"b5"}, "b5", "absent"},
        {"downloaded copy, host has more", 6, true, true, 8, Fault::None, false, {"d6", "s8"}, "s8", "s8"},
        {"downloaded copy, host as large", 6, true, true, 6, Fault::None, false, {"d6"}, "s6", "s6"},
        {"downloaded copy, offline", 6, true, false, 8, Fault::None, false, {"d6"}, "d6", "d6"},
        {"downloaded copy, 404", 6, true, true, 8, Fault::NotFound, false, {"d6"}, "d6", "d6"},
        {"downloaded copy, 500", 6, true, true, 8, Fault::ServerError, false, {"d6"}, "d6", "d6"},
        {"downloaded copy, fatal error body", 6, true, true, 8, Fault::FatalErrorBody, false, {"d6"}, "d6", "d6"},
        {"downloaded copy, html page", 6, true, true, 8, Fault::HtmlPage, false, {"d6"}, "d6", "d6"},
        {"downloaded copy, garbage", 6, true, true, 8, Fault::Garbage, false, {"d6"}, "d6", "d6"},
        {"downloaded copy, dropped connection", 6, true, true, 8, Fault::Drop, false, {"d6"}, "d6", "d6"},
        {"downloaded copy, stalled host", 6, true, true, 8, Fault::Stall, false, {"d6"}, "d6", "d6"},
        {"unreadable downloaded copy", -1, true, true, 8, Fault::None, false, {"b5", "s8"}, "s8", "s8"},
        {"nothing built in, online", 0, false, true, 8, Fault::None, false, {"s8"}, "s8", "s8"},
        {"downloaded copy only, offline", 6, false, false, 8, Fault::None, false, {"d6"}, "d6", "d6"},
        {"nothing anywhere", 0, false, false, 8, Fault::None, false, {"0"}, "none", "absent"},
    };
    testsupport::LogCapture quiet;
    // The host stalls for 10 seconds but the client gives up after 0.5, so the stall row ends by
    // timeout, well inside the 5 seconds that Settle waits.
    m_server.SetStallSeconds(10);
    engine::net::Http::SetTransportTimeoutSeconds(0.5f);
    for (const Case& c : cases) {
        // The manager is created before this row's files are written, so the expected tags also
        // depend on it reading them when asked and not at creation.
        Restart();
        // Without this, the "s8" copy saved by one row would be taken for the downloaded copy of
        // the next.
        fs::remove_all(DownloadsFolder());
        fs::create_directories(DownloadsFolder());
        if (c.downloaded > 0) WriteText(DownloadsFolder() / CatalogFile(), CatalogXml(Catalog(c.downloaded, "d")));
        // Unreadable in two ways: the root element is never closed and the version is not a
        // number. The manager must fall back to the built-in catalog, "b5".
        if (c.downloaded < 0) WriteText(DownloadsFolder() / CatalogFile(), "<ImagesInfo><Version>x</Version>");
        if (c.builtin) {
            WriteText(BuiltinFolder() / CatalogFile(), CatalogXml(Catalog(5, "b")));
        } else {
            fs::remove(BuiltinFolder() / CatalogFile());
        }
        WriteText(ContentFolder() / CatalogFile(), CatalogXml(Catalog(c.host, "s")));
        m_server.ClearFaults();
        m_server.SetFault(CatalogFile(), c.fault);
        tesselka::AppPathsConfig::SetHost(m_server.BaseUrl());
        if (c.fileHost) UseFileHost();
        SetNetwork(c.network);

        const CatalogAnswers result = GetImages(false);
        EXPECT_EQ(result.answers, c.answers) << c.name;
        // With nothing held, even a catalog found on disk is answered in a later frame, so callers
        // can finish their own setup first.
        EXPECT_EQ(result.insideCall, 0) << c.name;
        EXPECT_EQ(Describe(m_manager->AllImages()), c.held) << c.name;
        EXPECT_EQ(DownloadedCopy(), c.copyAfter) << c.name;
    }
}

// Once a catalog is held, an unforced request is answered from memory alone. Both local files are
// deleted in between, so a second read or a new download would show up.
TEST_F(DataManagerTest, HeldCatalogIsAnsweredAtOnceWithoutReadingAnything) {
    testsupport::LogCapture quiet;
    WriteText(ContentFolder() / CatalogFile(), CatalogXml(Catalog(8, "s")));
    const CatalogAnswers first = GetImages(false);
    // Eight pictures on the host against five built in give two answers, which proves that the
    // host's catalog has arrived and is the one held.
    ASSERT_EQ(first.answers.size(), 2u);
    m_server.ResetCounts();
    fs::remove(BuiltinFolder() / CatalogFile());
    fs::remove(DownloadsFolder() / CatalogFile());

    const CatalogAnswers again = GetImages(false);
    EXPECT_EQ(again.answers, std::vector<std::string>{"s8"});
    EXPECT_EQ(again.insideCall, 1);
    // Compares pointers, not contents: the second request hands out the very object that the first
    // one ended with.
    EXPECT_EQ(again.catalogs.front(), first.catalogs.back());
    EXPECT_EQ(m_server.RequestCount(), 0);
    EXPECT_FALSE(fs::exists(DownloadsFolder() / CatalogFile()));
}

// A forced refresh stays silent unless the number of pictures differs from the catalog it is
// compared with. Silence does not mean that nothing changed: six held against six on the host
// gives no answer, but "s6" replaces "d6" in memory and on disk.
TEST_F(DataManagerTest, ForcedRefreshAnswersOnlyWhenThePictureCountChanges) {
    struct Case {
        std::string name;
        bool network;
        int host;
        Fault fault;
        std::vector<std::string> answers;
        std::string held;
        std::string copyAfter;
    };
    const std::vector<Case> cases = {
        {"host as large", true, 6, Fault::None, {}, "s6", "s6"},
        {"host has more", true, 8, Fault::None, {"s8"}, "s8", "s8"},
        {"host fails", true, 8, Fault::ServerError, {}, "d6", "d6"},
        {"host sends a page", true, 8, Fault::HtmlPage, {}, "d6", "d6"},
        {"offline", false, 8, Fault::None, {}, "d6", "d6"},
    };
    testsupport::LogCapture quiet;
    for (const Case& c : cases) {
        // A launch that held the downloaded copy of 6 pictures.
        Restart();
        WriteText(DownloadsFolder() / CatalogFile(), CatalogXml(Catalog(6, "d")));
        // Offline, so that this first request holds the downloaded "d6" and cannot already pick up
        // a host catalog left by the previous row.
        SetNetwork(false);
        ASSERT_EQ(GetImages(false).answers, std::vector<std::string>{"d6"}) << c.name;

        WriteText(ContentFolder() / CatalogFile(), CatalogXml(Catalog(c.host, "s")));
        m_server.ClearFaults();
        m_server.SetFault(CatalogFile(), c.fault);
        SetNetwork(c.network);
        std::vector<std::string> answers;
        // Calls the manager directly instead of through the helper, because the held catalog has
        // to be looked at after every frame of the refresh and the helper only returns at the end.
        m_manager->GetImages(true, [&](std::shared_ptr<ImagesInfo> catalog) { answers.push_back(Describe(catalog)); });
        // While the refresh is under way the held catalog is never the built-in one.
        bool sawBuiltin = false;
        // At least 30 frames are stepped, in case the request is not yet active in the first ones;
        // after that the loop goes on only while a request is running, up to 2000 frames.
        for (int i = 0; i < 2000 && (i < 30 || engine::net::Http::ActiveRequestCount() > 0); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawBuiltin = sawBuiltin || Describe(m_manager->AllImages()) == "b5";
        }
        const CatalogAnswers result{answers, {}, 0};
        EXPECT_FALSE(sawBuiltin) << c.name;
        EXPECT_EQ(result.answers, c.answers) << c.name;
        EXPECT_EQ(Describe(m_manager->AllImages()), c.held) << c.name;
        EXPECT_EQ(DownloadedCopy(), c.copyAfter) << c.name;
    }

    // With nothing held, the built-in catalog is what the host's is compared with.
    Restart();
    // Only the built-in five are left locally. The host also has five, so the forced request gives
    // no answer at all, although its catalog becomes the held one.
    fs::remove(DownloadsFolder() / CatalogFile());
    m_server.ClearFaults();
    SetNetwork(true);
    WriteText(ContentFolder() / CatalogFile(), CatalogXml(Catalog(5, "s")));
    EXPECT_TRUE(GetImages(true).answers.empty());
    EXPECT_EQ(Describe(m_manager->AllImages()), "s5");
}

// The same picture is placed in all four sources with a different side in each: 2 in the cache, 3
// in the built-in record, 4 in the built-in file and 5 on the host. The width of the answer
// therefore names the source. The first two are serialized records, the last two plain PNG files.
TEST_F(DataManagerTest, PicturesAreLookedUpInTheCacheBuiltInRecordsBuiltInFilesThenTheHost) {
    const ImageInfo info = Picture("p1", "pictures/p1.png");
    const fs::path cache = DownloadsFolder() / "p1.png";
    WriteBytes(cache, Record(tesselka::CashImage(Png(2, 2))));
    WriteBytes(BuiltinFolder() / "p1.png", Record(tesselka::CashImage(Png(3, 3))));
    WriteBytes(BuiltinFolder() / "pictures/p1.png", Png(4, 4));
    WriteBytes(ContentFolder() / "pictures/p1.png", Png(5, 5));
    testsupport::LogCapture quiet;

    struct Step {
        std::string name;
        // Deleted before the request and not put back, so the steps build on each other and their
        // order matters.
        std::vector<fs::path> remove;
        int side;
        bool atOnce;
        int hostRequests;
        bool cachedAfter;
    };
    // A built-in record is answered without being copied to the cache, so step two leaves none.
    // The built-in file is copied, so the host step has to delete the cache again before it can
    // reach the host. The last step deletes nothing and finds the record that the host step saved,
    // without a new request.
    const std::vector<Step> steps = {
        {"download cache", {}, 2, true, 0, true},
        {"built-in record", {cache}, 3, false, 0, false},
        {"built-in file", {BuiltinFolder() / "p1.png"}, 4, false, 0, true},
        {"content host", {cache, BuiltinFolder() / "pictures/p1.png"}, 5, false, 1, true},
        {"cached from the host", {}, 5, true, 0, true},
    };
    for (const Step& step : steps) {
        for (const fs::path& path : step.remove) fs::remove(path);
        m_server.ResetCounts();
        const ImageAnswer answer = GetImage(info);
        ASSERT_EQ(answer.answers, 1) << step.name;
        ASSERT_TRUE(answer.success) << step.name;
        EXPECT_EQ(answer.image->Width(), step.side) << step.name;
        // Only a cache hit is answered inside the call; built-in sources take later frames just as
        // the host does.
        EXPECT_EQ(answer.insideCall, step.atOnce ? 1 : 0) << step.name;
        EXPECT_EQ(m_server.RequestCount(), step.hostRequests) << step.name;
        EXPECT_EQ(fs::exists(cache), step.cachedAfter) << step.name;
    }
    // The cache record holds the host's file exactly.
    auto record = tesselka::Serializer::LoadFromFile<tesselka::CashImage>(cache.string());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Bytes, Png(5, 5));
}

// For a model, ".vox" is appended to both names: the entry's url "models/m1.png" is looked up as
// "models/m1.png.vox", and the cache file is "m1.png.vox". The tag after "VOX " tells which source
// answered.
TEST_F(DataManagerTest, ModelsAreLookedUpInTheSameOrder) {
    const ImageInfo info = Picture("m1", "models/m1.png", true);
    const fs::path cache = DownloadsFolder() / "m1.png.vox";
    WriteBytes(cache, Record(tesselka::CashImage3D(tesselka::CashImage(Vox("cache")))));
    WriteBytes(BuiltinFolder() / "m1.png.vox", Record(tesselka::CashImage3D(tesselka::CashImage(Vox("record")))));
    WriteBytes(BuiltinFolder() / "models/m1.png.vox", Vox("file"));
    WriteBytes(ContentFolder() / "models/m1.png.vox", Vox("host"));
    testsupport::LogCapture quiet;

    struct Step {
        std::string name;
        std::vector<fs::path> remove;
        std::string vox;
        bool atOnce;
        int hostRequests;
    };
    // Some steps delete the cache whether or not the previous one wrote it; fs::remove does not
    // treat an absent file as an error.
    const std::vector<Step> steps = {
        {"download cache", {}, "VOX cache", true, 0},
        {"built-in record", {cache}, "VOX record", false, 0},
        {"built-in file", {cache, BuiltinFolder() / "m1.png.vox"}, "VOX file", false, 0},
        {"content host", {cache, BuiltinFolder() / "models/m1.png.vox"}, "VOX host", false, 1},
        {"cached from the host", {}, "VOX host", true, 0},
    };
    for (const Step& step : steps) {
        for (const fs::path& path : step.remove) fs::remove(path);
        m_server.ResetCounts();
        const ModelAnswer answer = GetModel(info);
        ASSERT_EQ(answer.answers, 1) << step.name;
        EXPECT_TRUE(answer.success) << step.name;
        EXPECT_EQ(answer.vox, step.vox) << step.name;
        EXPECT_EQ(answer.insideCall, step.atOnce ? 1 : 0) << step.name;
        EXPECT_EQ(m_server.RequestCount(), step.hostRequests) << step.name;
    }

    // An empty handler only fills the cache; two requests both fetch.
    fs::remove(cache);
    m_server.ResetCounts();
    // Both calls are made before any frame runs, so neither can find a cache file from the other.
    // The built-in sources are gone by now, so each goes to the host, and the count of two shows
    // that requests for one model are not merged.
    m_manager->GetImageAsset3D(info, {});
    m_manager->GetImageAsset3D(info, {});
    Settle();
    EXPECT_EQ(m_server.RequestCount(), 2);
    EXPECT_TRUE(fs::exists(cache));
}

// Each fault is tried for a picture and for a model, and both must end in a single failed answer.
TEST_F(DataManagerTest, EveryFaultEndsInOneFailureALogLineAndNoCacheFile) {
    // These two are delivered without a fault but hold the wrong content: plain text in place of a
    // picture, and a PNG in place of a model. They must fail on their bytes, not on the transfer.
    WriteBytes(ContentFolder() / "pictures/text.png", Bytes{'h', 'e', 'l', 'l', 'o'});
    WriteBytes(ContentFolder() / "models/text.png.vox", Png(4, 4));
    m_server.SetStallSeconds(10);
    engine::net::Http::SetTransportTimeoutSeconds(0.5f);
    struct Case {
        std::string name;
        Fault fault;
        std::string file;  // on the host, when no fault
    };
    const std::vector<Case> cases = {
        {"404", Fault::NotFound, "x"},        {"500", Fault::ServerError, "x"},
        {"fatal error body", Fault::FatalErrorBody, "x"}, {"html page", Fault::HtmlPage, "x"},
        {"garbage", Fault::Garbage, "x"},     {"stall", Fault::Stall, "x"},
        {"dropped connection", Fault::Drop, "x"}, {"not a picture", Fault::None, "text"},
        {"missing", Fault::None, "absent"},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (bool model : {false, true}) {
            // A new identifier for each run, "f1" to "f18" for nine cases of two kinds, so that no
            // run can be answered by what an earlier one left.
            const std::string id = "f" + std::to_string(++n);
            const std::string url = (model ? "models/" : "pictures/") + c.file + ".png";
            m_server.ClearFaults();
            // The fault has to sit on the path that is really requested, which for a model is the
            // url with ".vox" added.
            m_server.SetFault(url + (model ? ".vox" : ""), c.fault);
            testsupport::LogCapture log(engine::LogType::Log);
            const std::string label = c.name + (model ? " (model)" : " (picture)");
            if (model) {
                const ModelAnswer answer = GetModel(Picture(id, url, true));
                EXPECT_EQ(answer.answers, 1) << label;
                EXPECT_FALSE(answer.success) << label;
            } else {
                const ImageAnswer answer = GetImage(Picture(id, url));
                EXPECT_EQ(answer.answers, 1) << label;
                EXPECT_FALSE(answer.success) << label;
                EXPECT_EQ(answer.image, nullptr) << label;
            }
            EXPECT_FALSE(log.Messages().empty()) << label;
            // The folder is not cleared between runs, so a file left by any earlier run would fail
            // here too.
            EXPECT_TRUE(FilesUnder(DownloadsFolder()).empty()) << label;
        }
    }
}

TEST_F(DataManagerTest, ADownloadedPictureOverTheSideBoundFailsAndIsNotCached) {
    // Thin pictures: the bound is on each side, whatever the pixel count.
    WriteBytes(ContentFolder() / "pictures/wide.png", Png(4097, 1));
    WriteBytes(ContentFolder() / "pictures/tall.png", Png(1, 4097));
    // 4096 is the largest side accepted and 4097 the smallest refused, so the three files test
    // both sides of the limit.
    WriteBytes(ContentFolder() / "pictures/edge.png", Png(4096, 1));
    for (const char* name : {"wide", "tall"}) {
        testsupport::LogCapture log;
        const ImageAnswer answer = GetImage(Picture(name, std::string("pictures/") + name + ".png"));
        EXPECT_EQ(answer.answers, 1) << name;
        EXPECT_FALSE(answer.success) << name;
        // Checks the reason as well as the failure; a missing file or a broken PNG would fail
        // without this message.
        EXPECT_TRUE(log.Contains("at most 4096 pixels a side")) << name;
        EXPECT_TRUE(FilesUnder(DownloadsFolder()).empty()) << name;
    }
    testsupport::LogCapture quiet;
    // Requested last, because this picture succeeds and the checks above need an empty download
    // folder.
    const ImageAnswer edge = GetImage(Picture("edge", "pictures/edge.png"));
    ASSERT_TRUE(edge.success);
    EXPECT_EQ(edge.image->Width(), 4096);
}

TEST_F(DataManagerTest, ACachedRecordThatDoesNotDecodeIsReplaced) {
    const ImageInfo info = Picture("p1", "pictures/p1.png");
    const fs::path cache = DownloadsFolder() / "p1.png";
    // The record itself is well formed and only the picture bytes in it are not. Reading the file
    // works and decoding fails, after which the manager has to go on to the next source.
    WriteBytes(cache, Record(tesselka::CashImage(Bytes{'n', 'o', 'p', 'e'})));
    WriteBytes(BuiltinFolder() / "pictures/p1.png", Png(4, 4));
    testsupport::LogCapture quiet;
    const ImageAnswer answer = GetImage(info);
    ASSERT_TRUE(answer.success);
    EXPECT_EQ(answer.image->Width(), 4);
    EXPECT_EQ(tesselka::Serializer::LoadFromFile<tesselka::CashImage>(cache.string())->Bytes, Png(4, 4));

    // CheckLocalAsset looks at presence only.
    WriteText(DownloadsFolder() / "broken.png", "not a record");
    EXPECT_TRUE(m_manager->CheckLocalAsset(ImageInfo("broken")));
    EXPECT_TRUE(m_manager->CheckLocalAsset(ImageInfo("p1")));
    EXPECT_FALSE(m_manager->CheckLocalAsset(ImageInfo("p2")));
    // This path leads back to the existing p1.png, since the download folder is itself called
    // Downloaded. The answer is false because of the form of the identifier, not because the file
    // is missing.
    EXPECT_FALSE(m_manager->CheckLocalAsset(ImageInfo("../Downloaded/p1")));
}

// The entry's Is3D flag picks the filter; both source files are identical 4 x 4 pictures.
TEST_F(DataManagerTest, PicturesOf2DSampleNearestAndPreviewsOf3DBilinear) {
    testsupport::LogCapture quiet;
    WriteBytes(BuiltinFolder() / "pictures/flat.png", Png(4, 4));
    WriteBytes(BuiltinFolder() / "models/box.png", Png(4, 4));
    const ImageAnswer flat = GetImage(Picture("flat", "pictures/flat.png"));
    const ImageAnswer box = GetImage(Picture("box", "models/box.png", true));
    ASSERT_TRUE(flat.success && box.success);
    EXPECT_EQ(flat.image->Filter(), engine::FilterMode::Point);
    EXPECT_EQ(box.image->Filter(), engine::FilterMode::Bilinear);
    // The same from the cache.
    const ImageAnswer cached = GetImage(Picture("box", "models/box.png", true));
    // An answer inside the call proves that the cache was used, so the filter check below covers
    // that path as well.
    EXPECT_EQ(cached.insideCall, 1);
    EXPECT_EQ(cached.image->Filter(), engine::FilterMode::Bilinear);
}

// A catalog supplies identifiers, which become file names, and urls, which become paths. The test
// feeds in forms of both that point elsewhere and compares the whole test folder before and after.
TEST_F(DataManagerTest, AMaliciousCatalogWritesNothingOutsideTheDownloadFolder) {
    // Real files one level above the content folder. "../secret.png" would find them if it were
    // followed, so a failure cannot be put down to a missing file.
    WriteBytes(Folder() / "secret.png", Png(2, 2));
    WriteBytes(Folder() / "secret.png.vox", Vox("secret"));
    WriteBytes(ContentFolder() / "pictures/ok.png", Png(3, 3));
    WriteBytes(ContentFolder() / "pictures/ok.png.vox", Vox("ok"));
    struct Entry {
        std::string id;
        std::string url;
        bool success;
    };
    // Odd identifiers with a good url still deliver the picture but must leave no file. Odd urls
    // must fail, including an absolute address of the content host itself. "%2e%2e" is ".." in
    // percent encoding.
    const std::vector<Entry> entries = {
        {"../../evil", "pictures/ok.png", true},
        {"sub/dir", "pictures/ok.png", true},
        {"..", "pictures/ok.png", true},
        {"/tmp/abs", "pictures/ok.png", true},
        {"t1", "../secret.png", false},
        {"t2", "pictures/../../secret.png", false},
        {"t3", (Folder() / "secret.png").string(), false},
        {"t4", "file://" + (Folder() / "secret.png").string(), false},
        {"t5", "%2e%2e/secret.png", false},
        {"t6", m_server.BaseUrl() + "pictures/ok.png", false},
        {"good", "pictures/ok.png", true},
    };
    ImagesInfo hostile;
    for (const Entry& e : entries) {
        ImageInfo info(e.id);
        info.Url = e.url;
        info.Type = tesselka::ImageTheme::Other;
        hostile.Add(info);
    }
    WriteText(ContentFolder() / CatalogFile(), CatalogXml(hostile));
    testsupport::LogCapture quiet;
    // Taken after the test has written its own files and before the first request, so whatever is
    // new later was written by the manager.
    const std::set<std::string> before = FilesUnder(Folder());

    const CatalogAnswers catalog = GetImages(false);
    // Eleven entries against five built in, so the second answer is due and the host's catalog is
    // the held one.
    ASSERT_EQ(catalog.answers.size(), 2u);
    for (const Entry& e : entries) {
        const std::shared_ptr<ImageInfo> info = m_manager->GetImageInfo(e.id);
        ASSERT_NE(info, nullptr) << e.id;
        const ImageAnswer picture = GetImage(*info);
        EXPECT_EQ(picture.answers, 1) << e.id;
        EXPECT_EQ(picture.success, e.success) << e.id;
        // A copy, so that the entry in the held catalog keeps its own flag while the same
        // identifier and url go through the model path.
        ImageInfo model = *info;
        model.Is3D = true;
        const ModelAnswer voxels = GetModel(model);
        EXPECT_EQ(voxels.answers, 1) << e.id;
        EXPECT_EQ(voxels.success, e.success) << e.id;
        EXPECT_NE(voxels.vox, "VOX secret") << e.id;
    }

    std::set<std::string> added;
    for (const std::string& file : FilesUnder(Folder())) {
        if (!before.contains(file)) added.insert(file);
    }
    const std::string downloads = "data/Downloaded/";
    // An exact comparison: "../../evil" taken from data/Downloaded would add evil.png at the top
    // of the test folder and fail here. Only the catalog copy and the two cache files of "good"
    // may appear.
    EXPECT_EQ(added, (std::set<std::string>{downloads + CatalogFile(), downloads + "good.png", downloads + "good.png.vox"}));
}

TEST_F(DataManagerTest, NetworkReturnIsForwardedAfterInit) {
    int forwarded = 0;
    m_manager->OnInternetAppeared.AddListener([&] { ++forwarded; });
    // Called twice on purpose: had the second call attached another forwarder, the single return
    // of the network below would be counted twice.
    m_manager->Init();
    m_manager->Init();
    EXPECT_EQ(forwarded, 0) << "the first pass runs before the forwarder is attached";
    EXPECT_TRUE(m_manager->ServerAvailable());

    SetNetwork(false);
    // 55 frames of 0.1 seconds are 5.5 seconds of game time, enough for the loss to be noticed.
    // The network has to be seen as down before its return can count as one.
    Frames(55, 0.1f);
    EXPECT_FALSE(m_manager->ServerAvailable());
    SetNetwork(true);
    Frames(50, 0.1f);
    EXPECT_EQ(forwarded, 1);
}

// Photos are plain PNG files in the download folder, not serialized records like the picture
// cache. Success and failure alike must be answered once, in the next frame.
TEST_F(DataManagerTest, PhotosAnswerInALaterFrame) {
    WriteBytes(DownloadsFolder() / "photo1.png", Png(6, 4));
    WriteText(DownloadsFolder() / "broken.png", "not a picture");
    // A valid picture that "../../outside" would reach from data/Downloaded, so that case fails on
    // its identifier and not for want of a file.
    WriteBytes(Folder() / "outside.png", Png(2, 2));
    struct Case {
        std::string id;
        bool success;
    };
    testsupport::LogCapture quiet;
    for (const Case& c : {Case{"photo1", true}, Case{"missing", false}, Case{"broken", false},
                          Case{"../../outside", false}, Case{"", false}}) {
        int answers = 0;
        bool success = false;
        std::shared_ptr<engine::Texture2D> image;
        m_manager->GetPhotoAsset(c.id, [&](bool ok, std::shared_ptr<engine::Texture2D> picture) {
            ++answers;
            success = ok;
            image = picture;
        });
        // Holds for failures too, even for an empty identifier: the handler does not run inside
        // the call.
        EXPECT_EQ(answers, 0) << c.id;
        Frames(1);
        EXPECT_EQ(answers, 1) << c.id;
        EXPECT_EQ(success, c.success) << c.id;
        if (c.success) {
            ASSERT_NE(image, nullptr);
            // The sides differ, so a swap of width and height would be noticed.
            EXPECT_EQ(image->Width(), 6);
            EXPECT_EQ(image->Height(), 4);
            EXPECT_EQ(image->Filter(), engine::FilterMode::Point);
        }
        // Three more frames give a repeated answer the chance to show itself while the captured
        // locals still exist.
        Frames(3);
        EXPECT_EQ(answers, 1) << c.id;
    }
}

TEST_F(DataManagerTest, ImageInfoIsTheFirstMatchOfTheHeldCatalog) {
    // The built-in file is already on disk, but lookups search only the held catalog and do not
    // load one.
    EXPECT_EQ(m_manager->GetImageInfo("b1"), nullptr) << "nothing held yet";
    ImagesInfo catalog = Catalog(3, "s");
    ImageInfo twin("s2");
    twin.Name = "second s2";
    // Adding keeps the duplicate identifier, so the catalog counts four pictures, "s4", and "s2"
    // occurs twice.
    catalog.Add(twin);
    WriteText(ContentFolder() / CatalogFile(), CatalogXml(catalog));
    testsupport::LogCapture quiet;
    GetImages(false);
    ASSERT_EQ(Describe(m_manager->AllImages()), "s4");
    const auto found = m_manager->GetImageInfo("s2");
    ASSERT_NE(found, nullptr);
    // The name made by Catalog, not "second s2", shows that the earlier of the two entries wins.
    EXPECT_EQ(found->Name.value_or(""), "Picture 2");
    // Identifiers are matched by exact case.
    EXPECT_EQ(m_manager->GetImageInfo("S2"), nullptr);
    EXPECT_EQ(m_manager->GetImageInfo("nothing"), nullptr);
    EXPECT_EQ(DataManager::Instance(), m_manager);
}

}  // namespace
