/*
 * Runs ServerConnector against a test server and two folders, one built in and one served by the
 * host. A catalog is sought at the host first and falls back to the built-in copy, while an asset
 * is sought in the built-in folder first. Most checks go through helpers that send a request, run
 * frames until it is answered, then let things settle so that a repeated answer would be counted.
 * The network state, faults and request counts are shared, so table rows set what they need before
 * asking. The closing tests call the path check and the MD5 helper directly.
 */
#include "src/core/base/Md5Converter.h"
#include "src/core/content/ContentPaths.h"
#include "src/core/content/ServerConnector.h"
#include "tests/core/content/content_fixture.h"

namespace {

using namespace contenttest;
using tesselka::ServerConnector;
using tesselka::server::Fault;

// The built-in catalog has 5 pictures and the host's has 8, so the number in an answer tells which
// copy it came from. Tests that change either file lose that clue.
class ContentDownloaderTest : public ContentTest {
protected:
    ContentDownloaderTest() {
        m_connector = engine::GameObject::Create("ServerConnector")->AddComponent<ServerConnector>();
        WriteText(BuiltinFolder() / CatalogFile(), CatalogXml(Catalog(5)));
        WriteText(ContentFolder() / CatalogFile(), CatalogXml(Catalog(8)));
    }

    // One catalog request to its answer.
    struct CatalogAnswer {
        int answers = 0;
        std::size_t pictures = 0;
        bool fromServer = false;
    };
    CatalogAnswer RequestCatalog() {
        CatalogAnswer answer;
        m_connector->GetImagesList([&](std::shared_ptr<tesselka::ImagesInfo> catalog, bool fromServer) {
            ++answer.answers;
            // A null catalog is recorded as 0 pictures, a number neither folder's catalog has.
            answer.pictures = catalog ? catalog->Images.size() : 0;
            answer.fromServer = fromServer;
        });
        // The answer must come in a later frame, so that a caller can finish its own setup before
        // its handler runs.
        EXPECT_EQ(answer.answers, 0) << "answered inside the call";
        RunUntil([&] { return answer.answers > 0; });
        // Waiting stops at the first answer; settling gives a second one time to arrive. The
        // handler holds a reference to the local answer, so it must have finished before the
        // function returns.
        Settle();
        return answer;
    }

    struct AssetAnswer {
        int answers = 0;
        bool success = false;
        Bytes bytes;
    };
    AssetAnswer RequestAsset(const tesselka::ImageInfo& info, bool model) {
        AssetAnswer answer;
        // One handler serves both kinds of request, and it keeps the bytes of failures too, so
        // tests can require them to be empty.
        auto handler = [&](bool success, const tesselka::ContentBytes& bytes) {
            ++answer.answers;
            answer.success = success;
            answer.bytes = bytes;
        };
        if (model) {
            m_connector->GetImageAsset3D(info, handler);
        } else {
            m_connector->GetImageAsset(info, handler);
        }
        EXPECT_EQ(answer.answers, 0) << "answered inside the call";
        RunUntil([&] { return answer.answers > 0; });
        Settle();
        return answer;
    }

    // Is3D stays false here, even for model requests: the connector method that is called decides
    // between picture and model.
    static tesselka::ImageInfo Picture(const std::string& id, const std::string& url) {
        tesselka::ImageInfo info(id);
        info.Url = url;
        return info;
    }

    ServerConnector* m_connector = nullptr;
};

TEST_F(ContentDownloaderTest, NetworkReturnIsNoticedWithinFiveSeconds) {
    int raised = 0;
    // The listener has to be added before Init, which raises the event itself when the network is
    // already there.
    m_connector->OnInternetAppeared.AddListener([&] { ++raised; });
    m_connector->Init();
    EXPECT_EQ(raised, 1) << "online at start-up raises the event inside Init";

    SetNetwork(false);
    // 60 frames of 0.1 make 6 seconds, more than the five-second limit, so the loss is noticed
    // before the network returns. Without that there would be no change to report.
    Frames(60, 0.1f);
    EXPECT_EQ(raised, 1) << "going offline raises nothing";

    SetNetwork(true);
    int frames = 0;
    // The loop ends after 60 frames, so a missing event fails the checks below instead of hanging.
    // The limit of 5 seconds is 50 frames, and the small margin covers float rounding.
    while (raised == 1 && frames < 60) {
        Frames(1, 0.1f);
        ++frames;
    }
    EXPECT_EQ(raised, 2);
    EXPECT_LE(frames * 0.1f, 5.0f + 1e-3f);
    // Ten more seconds online raise nothing further: the event marks the change, not the state.
    Frames(100, 0.1f);
    EXPECT_EQ(raised, 2);
}

TEST_F(ContentDownloaderTest, CatalogComesFromTheHostOrTheBuiltInCopyStandsIn) {
    struct Case {
        const char* name;
        bool network;
        Fault fault;
        bool fromServer;
        std::size_t pictures;
    };
    testsupport::LogCapture log(engine::LogType::Log);
    // Just the first row succeeds at the host and gives 8 pictures. The others, whether offline,
    // refused, broken off or answered with a body that is no catalog, must give the built-in 5
    // with fromServer false.
    for (const Case& c : {Case{"host", true, Fault::None, true, 8}, Case{"offline", false, Fault::None, false, 5},
                          Case{"404", true, Fault::NotFound, false, 5}, Case{"500", true, Fault::ServerError, false, 5},
                          Case{"fatal error body", true, Fault::FatalErrorBody, false, 5},
                          Case{"html page", true, Fault::HtmlPage, false, 5},
                          Case{"garbage", true, Fault::Garbage, false, 5}, Case{"dropped", true, Fault::Drop, false, 5}}) {
        SetNetwork(c.network);
        m_server.SetFault(CatalogFile(), c.fault);
        m_server.ResetCounts();
        const CatalogAnswer answer = RequestCatalog();
        EXPECT_EQ(answer.answers, 1) << c.name;
        EXPECT_EQ(answer.fromServer, c.fromServer) << c.name;
        EXPECT_EQ(answer.pictures, c.pictures) << c.name;
        // Offline, the host is not contacted at all. Online it gets one request even when that
        // fails, so falling back involves no retry.
        EXPECT_EQ(m_server.RequestCount(), c.network ? 1 : 0) << c.name;
    }
    EXPECT_TRUE(log.Contains("SendDirectServerRequestForTextResponse error <br />"));
    EXPECT_TRUE(log.Contains("HTTP/1.1 404 Not Found"));
}

TEST_F(ContentDownloaderTest, CatalogFromAFileHost) {
    testsupport::LogCapture quiet;
    UseFileHost();
    const CatalogAnswer answer = RequestCatalog();
    // A catalog read through a file address still counts as coming from the host, and 8 is the
    // host folder's number.
    EXPECT_TRUE(answer.fromServer);
    EXPECT_EQ(answer.pictures, 8u);
}

TEST_F(ContentDownloaderTest, UnreadableBuiltInCatalogIsReportedAsNotFound) {
    testsupport::LogCapture log(engine::LogType::Log);
    WriteText(BuiltinFolder() / CatalogFile(), "<html>not a catalog</html>");
    int found = 0, notFound = 0;
    // Exactly one of the two handlers may run. The file exists at this point but does not parse,
    // which is reported the same way as a missing file.
    m_connector->GetLocalStreamData([&](std::shared_ptr<tesselka::ImagesInfo>) { ++found; }, [&] { ++notFound; });
    RunUntil([&] { return found + notFound > 0; });
    EXPECT_EQ(found, 0);
    EXPECT_EQ(notFound, 1);

    fs::remove(BuiltinFolder() / CatalogFile());
    m_connector->GetLocalStreamData([&](std::shared_ptr<tesselka::ImagesInfo>) { ++found; }, [&] { ++notFound; });
    // The counters carry on from the first request, so this waits for the second report, not the
    // first.
    RunUntil([&] { return notFound > 1; });
    EXPECT_EQ(notFound, 2);
    EXPECT_TRUE(log.Contains(" not found"));

    // With no built-in copy and no host, the caller hears that too.
    SetNetwork(false);
    // With the fallback gone as well, the caller still gets one answer, holding no catalog,
    // instead of waiting forever.
    const CatalogAnswer answer = RequestCatalog();
    EXPECT_EQ(answer.answers, 1);
    EXPECT_FALSE(answer.fromServer);
    EXPECT_EQ(answer.pictures, 0u);
}

TEST_F(ContentDownloaderTest, AssetsComeFromTheBuiltInFolderThenTheHost) {
    // The two pictures differ in size and so in bytes, which lets the comparison tell the built-in
    // file from the host's.
    const Bytes builtinPng = Png(3, 3), hostPng = Png(5, 5), hostVox = Vox("host");
    WriteBytes(BuiltinFolder() / "pictures/in.png", builtinPng);
    // An empty built-in file still ends the search: the request fails and the host is not asked,
    // although it has a good copy under the same path.
    WriteBytes(BuiltinFolder() / "pictures/empty.png", {});
    WriteBytes(ContentFolder() / "pictures/in.png", hostPng);
    WriteBytes(ContentFolder() / "pictures/empty.png", hostPng);
    WriteBytes(ContentFolder() / "pictures/remote.png", hostPng);
    // The model's file is the image's Url with .vox added, so the cases below ask for models/m.png
    // and get this file.
    WriteBytes(ContentFolder() / "models/m.png.vox", hostVox);

    struct Case {
        const char* name;
        bool network;
        std::string url;
        bool model;
        bool success;
        Bytes bytes;
        int hostRequests;
    };
    const std::vector<Case> cases = {
        {"built in, offline", false, "pictures/in.png", false, true, builtinPng, 0},
        {"built in wins over the host", true, "pictures/in.png", false, true, builtinPng, 0},
        {"empty built-in file", true, "pictures/empty.png", false, false, {}, 0},
        {"host", true, "pictures/remote.png", false, true, hostPng, 1},
        {"host, offline", false, "pictures/remote.png", false, false, {}, 0},
        {"model from the host", true, "models/m.png", true, true, hostVox, 1},
        {"model, offline", false, "models/m.png", true, false, {}, 0},
        {"nowhere", true, "pictures/none.png", false, false, {}, 1},
    };
    testsupport::LogCapture quiet;
    for (const Case& c : cases) {
        SetNetwork(c.network);
        // Counts start again for every row, so hostRequests is the number for one asset. A
        // built-in hit needs 0, and a path found nowhere costs 1.
        m_server.ResetCounts();
        const AssetAnswer answer = RequestAsset(Picture("x", c.url), c.model);
        EXPECT_EQ(answer.answers, 1) << c.name;
        EXPECT_EQ(answer.success, c.success) << c.name;
        EXPECT_EQ(answer.bytes, c.bytes) << c.name;
        EXPECT_EQ(m_server.RequestCount(), c.hostRequests) << c.name;
    }
}

TEST_F(ContentDownloaderTest, AssetPathsThatLeaveTheContentAreRefused) {
    // This file exists, so a path that climbed out to it would succeed and fail the test, not
    // merely go unfound.
    WriteText(Folder() / "secret.png", "secret");
    WriteText(BuiltinFolder() / "pictures/fine.png", "fine");
    testsupport::LogCapture log;
    // Covers climbing with dots, with percent-encoded dots and with backslashes, as well as
    // absolute paths, full addresses and the empty path.
    for (const std::string url : {"../secret.png", "pictures/../../secret.png", "/etc/hostname", "file:///etc/hostname",
                                  "http://127.0.0.1:1/x.png", "%2e%2e/secret.png", "pictures\\..\\..\\secret.png", ""}) {
        m_server.ResetCounts();
        const AssetAnswer answer = RequestAsset(Picture("x", url), false);
        EXPECT_EQ(answer.answers, 1) << url;
        EXPECT_FALSE(answer.success) << url;
        // The refusal comes before the network is used, and the caller still gets its one failed
        // answer.
        EXPECT_EQ(m_server.RequestCount(), 0) << url;
    }
    EXPECT_TRUE(log.Contains("Refusing the asset path"));
    // A path without a value fails the same way.
    tesselka::ImageInfo noUrl("x");
    EXPECT_FALSE(RequestAsset(noUrl, false).success);
    // An ordinary path succeeds in the same setup, so the failures above come from the paths
    // themselves.
    EXPECT_TRUE(RequestAsset(Picture("x", "pictures/fine.png"), false).success);
}

TEST_F(ContentDownloaderTest, BinaryGetTimeLimitCountsFrameTime) {
    m_server.SetFault("slow.bin", Fault::Stall);
    m_server.SetStallSeconds(3);
    WriteText(ContentFolder() / "slow.bin", "late");
    int answers = 0;
    // Starts as true so that the false checked below can come from nowhere but the handler.
    bool success = true;
    m_connector->SendDirectServerRequestForBinaryResponse(
        m_server.BaseUrl() + "slow.bin",
        [&](bool ok, const tesselka::ContentBytes&) {
            ++answers;
            success = ok;
        },
        2.0f);
    // Frame time runs much faster than real time here: 2 seconds of frames
    // pass long before the server's 3 real seconds.
    float elapsed = 0;
    // The limit of 10 keeps a request without a timeout from looping forever. With 0.1 a frame,
    // the 2 seconds are reached after about 20 frames, and the tolerance allows two or so either
    // way.
    while (answers == 0 && elapsed < 10) {
        Frames(1, 0.1f);
        elapsed += 0.1f;
    }
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(success);
    EXPECT_NEAR(elapsed, 2.0f, 0.25f);
    // Stopping the server and running more frames gives the timed-out request a chance to finish
    // late. It must not answer again.
    m_server.Stop();
    Frames(10, 0.1f);
    EXPECT_EQ(answers, 1);
}

TEST_F(ContentDownloaderTest, TextGetAndFormPost) {
    WriteText(ContentFolder() / "note.txt", "a note");
    WriteText(ContentFolder() / "fatal.txt", "PHP Fatal error: out of memory");
    struct Result {
        int answers = 0;
        bool ok = false;
        std::string text;
        std::size_t headers = 0;
    };
    auto get = [&](const std::string& path) {
        Result r;
        m_connector->SendDirectServerRequestForTextResponse(
            m_server.BaseUrl() + path, [&](bool ok, const std::string& text, const auto& headers) {
                ++r.answers;
                r.ok = ok;
                r.text = text;
                r.headers = headers.size();
            });
        RunUntil([&] { return r.answers > 0; });
        return r;
    };
    testsupport::LogCapture quiet;
    Result note = get("note.txt");
    EXPECT_TRUE(note.ok);
    EXPECT_EQ(note.text, "a note");
    EXPECT_GT(note.headers, 0u);
    // The file is served with no fault set, so its text alone turns the answer into a failure. The
    // handler then gets neither the text nor the headers.
    Result fatal = get("fatal.txt");
    EXPECT_EQ(fatal.answers, 1);
    EXPECT_FALSE(fatal.ok);
    EXPECT_EQ(fatal.text, "");
    EXPECT_EQ(fatal.headers, 0u);

    Result posted;
    // This overload takes no address. The answer shows the fields in form encoding, where the
    // blank in a b becomes a plus sign.
    m_connector->SendServerRequestForTextResponse({{"user", "1"}, {"word", "a b"}}, [&](bool ok, const std::string& text) {
        ++posted.answers;
        posted.ok = ok;
        posted.text = text;
    });
    RunUntil([&] { return posted.answers > 0; });
    EXPECT_TRUE(posted.ok);
    EXPECT_EQ(posted.text, "user=1&word=a+b");

    m_server.SetFault("*", Fault::FatalErrorBody);
    Result refused;
    // The overload with an address applies the same rule to its answer: a fatal error body is a
    // failure, reported once.
    m_connector->SendServerRequestForTextResponse(m_server.BaseUrl() + "form", {{"a", "b"}},
                                                  [&](bool ok, const std::string&) {
                                                      ++refused.answers;
                                                      refused.ok = ok;
                                                  });
    RunUntil([&] { return refused.answers > 0; });
    EXPECT_EQ(refused.answers, 1);
    EXPECT_FALSE(refused.ok);
}

TEST(ContentPaths, AssetPathsStayInside) {
    struct Case {
        std::string text;
        bool safePath;
    };
    // Dot segments are refused wherever they stand, even in a/./x, which would not leave the
    // folder. Percent-encoded dots count as dots in either letter case, while a%2fb passes.
    // ..hidden passes because the segment is more than two dots. The text with a zero byte gives
    // its length, 3, since a plain literal would end at a and be accepted. The last case shows
    // that 201 characters are not too long.
    const std::vector<Case> cases = {
        {"cat01", true},
        {"Cat 01.final", true},
        {"\xE7\x8C\xAB", true},
        {"pictures/cat01.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/./x", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {"file:///etc/passwd", false},
        {"http://host/x.png", false},
        {"c:/x", false},
        {"%2e%2e/x", false},
        {"a/%2E%2E/%2e%2e/x", false},
        {"a%2fb", true},
        {"..hidden", true},
        {std::string(201, 'a'), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tesselka::IsSafeAssetPath(c.text), c.safePath) << c.text;
    }
}

TEST(Md5Converter, NonAsciiCharactersCountAsQuestionMarks) {
    // This digest and the next are the well-known MD5 values for abc and the empty text, and they
    // pin the lower-case hex form.
    EXPECT_EQ(tesselka::Md5Converter::CreateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(tesselka::Md5Converter::CreateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    // One question mark stands for a whole character, not a byte: the two bytes of the accented
    // letter become one, as do the four bytes in the next line. The literal there is split because
    // b is a hex digit and would be read into the escape before it.
    EXPECT_EQ(tesselka::Md5Converter::CreateMD5("caf\xC3\xA9"), tesselka::Md5Converter::CreateMD5("caf?"));
    EXPECT_EQ(tesselka::Md5Converter::CreateMD5("a\xF0\x9F\x98\x80" "b"), tesselka::Md5Converter::CreateMD5("a?b"));
    // FF can occur nowhere in UTF-8, and this stray byte becomes one question mark by itself.
    EXPECT_EQ(tesselka::Md5Converter::CreateMD5("x\xFFy"), tesselka::Md5Converter::CreateMD5("x?y"));
}

}  // namespace
