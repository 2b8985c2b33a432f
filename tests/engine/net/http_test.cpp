/*
 * Exercises the engine's HTTP requests, address helpers and reachability query against real
 * loopback servers and files on disk. HttpTest fills a content folder and starts a server on it; a
 * test then starts a request, steps frames until it is done and looks at its error, status,
 * headers and body. Results are delivered by frames, so without a step a request stays pending,
 * except in the blocking call. Faults are set on the server per path and must be in place before
 * the request is made. The tests at the end check text decoding and reachability without the
 * server.
 */
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/codec/Image.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "engine/net/Url.h"
#include "tests/support/TestRuntime.h"
#include "tools/server/ContentServer.h"

namespace {

namespace fs = std::filesystem;
using engine::net::Http;
using engine::net::HttpOptions;
using engine::net::HttpRequest;
using tesselka::server::ContentServer;
using tesselka::server::Fault;

// Replaces whatever the file held. Binary mode keeps the length exact, and the temporary stream
// closes at the end of its statement, so the bytes can be read as soon as this returns.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A runtime on a manual clock, a content folder and a loopback server on it.
class HttpTest : public testsupport::RuntimeTest {
protected:
    HttpTest() : m_content(Folder() / "content"), m_server(m_content) {
        WriteBytes(m_content / "hello.txt", "hello, world");
        WriteBytes(m_content / "pictures" / "big.bin", std::string(1000, 'b'));
        // EXPECT rather than ASSERT, because the ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(m_server.Start());
    }
    ~HttpTest() override {
        m_server.Stop();
        // The timeout is set through a static function, so the 0.4 s of the stalled transfer test
        // would otherwise carry over into later tests.
        Http::SetTransportTimeoutSeconds(0);
    }

    // Plain joining: paths are given without a leading slash, so the base address has to end in
    // one.
    std::string Url(const std::string& path) const { return m_server.BaseUrl() + path; }

    // Steps frames (with a little real time each, so that the server
    // thread gets on) until the request is done or the budget is spent.
    bool RunUntilDone(const std::shared_ptr<HttpRequest>& request, double realSeconds = 5.0, float dt = 1.0f / 60.0f) {
        // The budget is real time while dt moves the manual clock. With at least 2 ms per round, 5
        // s allow at most 2500 frames, about 42 s on the manual clock at 1/60 s each, so a frame
        // time limit can run out long before this budget does.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
            Frames(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // False means that the budget ran out, which lets the caller fail with its own message
        // instead of hanging.
        return request->IsDone();
    }

    fs::path m_content;
    ContentServer m_server;
};

TEST_F(HttpTest, AnswersComeInALaterFrameNeverInsideTheCall) {
    struct Case {
        std::string name;
        std::string url;
        bool ok;
    };
    // Covers an answer from disk, one from the network, and addresses that cannot be fetched at
    // all. Failures have to arrive in a later frame too, so that callers need only one way to
    // handle them.
    const std::vector<Case> cases = {
        {"file", engine::net::FileUrl(m_content / "hello.txt"), true},
        {"missing file", engine::net::FileUrl(m_content / "missing.txt"), false},
        {"http", Url("hello.txt"), true},
        {"unsupported scheme", "gopher://127.0.0.1/x", false},
        {"not an address", "", false},
    };
    for (const Case& c : cases) {
        auto request = Http::Get(c.url);
        EXPECT_FALSE(request->IsDone()) << c.name;
        ASSERT_TRUE(RunUntilDone(request)) << c.name;
        // An error text is expected exactly when the case is not ok.
        EXPECT_EQ(request->Error().empty(), c.ok) << c.name << ": " << request->Error();
        if (c.ok) {
            EXPECT_EQ(request->Text(), "hello, world") << c.name;
        }
    }

    // Even a local read that finishes at once is seen only in the next frame.
    auto request = Http::Get(engine::net::FileUrl(m_content / "hello.txt"));
    // RunUntilDone accepts any number of frames; here a single one must be enough.
    Frames(1);
    EXPECT_TRUE(request->IsDone());
}

// Adds nothing to Component; it is there so that the routine has a component to run on.
struct RoutineHost : engine::Component {};

TEST_F(HttpTest, ARoutineAwaitsTheRequest) {
    auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
    std::shared_ptr<HttpRequest> seen;
    std::int64_t madeIn = -1, answeredIn = -1;
    // The address is a by-value parameter because a coroutine keeps its parameters in its own
    // frame, while the lambda object is gone after this statement. Captures would dangle once the
    // routine resumes. The reference parameters point at locals of the test, which are still there
    // when the frames run.
    host->StartRoutine([](std::string url, std::shared_ptr<HttpRequest>& out, std::int64_t& made,
                          std::int64_t& answered) -> engine::Routine {
        made = engine::Time::frameCount();
        auto request = Http::Get(url);
        co_await request;
        answered = engine::Time::frameCount();
        out = request;
    }(engine::net::FileUrl(m_content / "hello.txt"), seen, madeIn, answeredIn));
    // The routine sets this after its await, so null shows that it did not get past the await
    // inside StartRoutine.
    EXPECT_EQ(seen, nullptr);
    Frames(2);
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->Succeeded());
    // Strictly greater: equal frame numbers would mean that the await went straight through.
    EXPECT_GT(answeredIn, madeIn);
}

TEST_F(HttpTest, StatusFromFourHundredIsAnErrorAndKeepsTheBodyAndHeaders) {
    // Faults belong to a path, so hello.txt still answers with 200. The path nothing-here.txt has
    // no fault and gets its 404 because no such file was written.
    m_server.SetFault("gone.txt", Fault::NotFound);
    m_server.SetFault("broken.txt", Fault::ServerError);
    struct Case {
        std::string path;
        long status;
        std::string error;
    };
    for (const Case& c : {Case{"hello.txt", 200, ""}, Case{"gone.txt", 404, "HTTP/1.1 404 Not Found"},
                          Case{"broken.txt", 500, "HTTP/1.1 500 Internal Server Error"},
                          Case{"nothing-here.txt", 404, "HTTP/1.1 404 Not Found"}}) {
        auto request = Http::Get(Url(c.path));
        ASSERT_TRUE(RunUntilDone(request)) << c.path;
        EXPECT_EQ(request->ResponseCode(), c.status) << c.path;
        // For a failed status the error is the status line itself, and it is empty for 200.
        EXPECT_EQ(request->Error(), c.error) << c.path;
        EXPECT_FALSE(request->Data().empty()) << c.path;
        ASSERT_TRUE(request->GetResponseHeader("content-type").has_value()) << c.path;
    }
    auto request = Http::Get(Url("hello.txt"));
    ASSERT_TRUE(RunUntilDone(request));
    // Header names are looked up in three spellings in this test, so the lookup must ignore case.
    // The length 12 is that of "hello, world".
    EXPECT_EQ(request->GetResponseHeader("Content-Type").value_or(""), "text/plain; charset=utf-8");
    EXPECT_EQ(request->GetResponseHeader("CONTENT-LENGTH").value_or(""), "12");
}

TEST_F(HttpTest, BrokenTransfersEndInAnError) {
    m_server.SetFault("hello.txt", Fault::Drop);
    auto dropped = Http::Get(Url("hello.txt"));
    ASSERT_TRUE(RunUntilDone(dropped));
    EXPECT_FALSE(dropped->Error().empty());
    // A transfer that breaks off leaves no partial body behind.
    EXPECT_TRUE(dropped->Data().empty());

    // Nothing listens on a port of a stopped server.
    const std::string url = Url("hello.txt");
    // The address was built while the server still ran, since it holds the port. The fixture's
    // destructor calls Stop() again, so a second call must do no harm.
    m_server.Stop();
    auto refused = Http::Get(url);
    ASSERT_TRUE(RunUntilDone(refused));
    EXPECT_FALSE(refused->Error().empty());
}

TEST_F(HttpTest, BodyAndHeadersAreBounded) {
    HttpOptions small;
    // The file has 1000 bytes, ten times the limit, and both schemes must refuse it.
    small.maxBodyBytes = 100;
    for (const std::string& url : {Url("pictures/big.bin"), engine::net::FileUrl(m_content / "pictures" / "big.bin")}) {
        auto request = Http::Get(url, small);
        ASSERT_TRUE(RunUntilDone(request)) << url;
        EXPECT_FALSE(request->Error().empty()) << url;
        // Going over the limit gives no body at all, not the first 100 bytes.
        EXPECT_TRUE(request->Data().empty()) << url;
    }

    httplib::Server hostile;
    // One request per connection, so that no idle connection keeps a server thread waiting when
    // the server is stopped and joined.
    hostile.set_keep_alive_max_count(1);
    hostile.Get("/headers", [](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 500; ++i) res.set_header("X-Header-" + std::to_string(i), "v");
        res.set_content("ok", "text/plain");
    });
    hostile.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        // No length announced: the limit must hold while the body streams in.
        res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
            static const std::string block(4096, 'z');
            // Offers 64 * 4096 = 262144 bytes. With the limit of 10000 set below, the third block
            // already passes it at 12288.
            for (int i = 0; i < 64; ++i) sink.write(block.data(), block.size());
            sink.done();
            return true;
        });
    });
    // Binding here, before the thread starts, makes the port known for the addresses below.
    const int port = hostile.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { hostile.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    auto headers = Http::Get(base + "/headers");
    ASSERT_TRUE(RunUntilDone(headers));
    EXPECT_NE(headers->Error().find("headers"), std::string::npos) << headers->Error();
    // The count of stored headers is capped as well, not just reported as an error.
    EXPECT_LE(headers->ResponseHeaders().size(), engine::net::kMaxResponseHeaders);

    HttpOptions limited;
    limited.maxBodyBytes = 10000;
    auto chunked = Http::Get(base + "/chunked", limited);
    ASSERT_TRUE(RunUntilDone(chunked));
    EXPECT_NE(chunked->Error().find("larger than 10000"), std::string::npos) << chunked->Error();

    // listen_after_bind() returns only once the server is stopped, so join() has to come second.
    hostile.stop();
    thread.join();
}

TEST_F(HttpTest, ARedirectNeverLeadsToLocalFiles) {
    WriteBytes(Folder() / "secret.txt", "secret");
    httplib::Server redirecting;
    redirecting.set_keep_alive_max_count(1);
    // The target is a real file that a direct request could read, so only a refusal to follow the
    // redirect keeps its text out.
    const std::string target = engine::net::FileUrl(Folder() / "secret.txt");
    redirecting.Get("/to-file", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
    const int port = redirecting.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { redirecting.listen_after_bind(); });

    auto request = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/to-file");
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->Text().find("secret"), std::string::npos);

    redirecting.stop();
    thread.join();
}

TEST_F(HttpTest, FrameTimeLimitEndsARequestAndItsLateAnswerChangesNothing) {
    m_server.SetFault("hello.txt", Fault::Stall);
    m_server.SetStallSeconds(0.5);
    HttpOptions options;
    options.timeLimitSeconds = 2.0f;
    auto request = Http::Get(Url("hello.txt"), options);
    // The limit counts manual clock time: 19 frames of 0.1 s make 1.9 s, still under 2.0. Two more
    // make 2.1, which leaves room for float rounding around 20 * 0.1. In real time this should
    // pass well within the 0.5 s stall.
    Frames(19, 0.1f);
    EXPECT_FALSE(request->IsDone());
    Frames(2, 0.1f);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->TimedOut());
    EXPECT_EQ(request->Error(), "Request timeout");

    // The server answers later; the request stays as it ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // The 700 ms of sleep outlast the 500 ms stall, and these frames give the late answer its
    // chance to be delivered.
    Frames(5, 0.1f);
    EXPECT_EQ(request->Error(), "Request timeout");
    EXPECT_TRUE(request->Data().empty());
    EXPECT_EQ(Http::ActiveRequestCount(), 0u);
}

TEST_F(HttpTest, TransportLimitEndsAStalledRequestWithoutBlockingFrames) {
    // This limit runs in real time on the transfer, unlike timeLimitSeconds, which follows the
    // frame clock.
    Http::SetTransportTimeoutSeconds(0.4f);
    m_server.SetFault("hello.txt", Fault::Stall);
    m_server.SetStallSeconds(10);
    auto request = Http::Get(Url("hello.txt"));
    const auto start = std::chrono::steady_clock::now();
    double slowestFrame = 0;
    while (!request->IsDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        const auto before = std::chrono::steady_clock::now();
        Frames(1);
        // Times the frame alone, without the sleep. A frame that waited for the transfer would
        // take up to 0.4 s and break the 0.05 s bound below.
        slowestFrame = std::max(slowestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
    // TimedOut() tells of the frame time limit, so a transport limit ends in an error without
    // setting it.
    EXPECT_FALSE(request->TimedOut());
    EXPECT_LT(elapsed, 2.0);
    EXPECT_LT(slowestFrame, 0.05);
}

TEST_F(HttpTest, BlockingGetHonoursItsTimeLimit) {
    auto quick = Http::GetBlocking(Url("hello.txt"), 5.0f);
    // No frame is stepped here: the blocking call must return a finished request.
    EXPECT_TRUE(quick->IsDone());
    EXPECT_EQ(quick->Text(), "hello, world");

    m_server.SetFault("hello.txt", Fault::Stall);
    m_server.SetStallSeconds(10);
    const auto start = std::chrono::steady_clock::now();
    auto stalled = Http::GetBlocking(Url("hello.txt"), 0.3f);
    EXPECT_TRUE(stalled->IsDone());
    EXPECT_FALSE(stalled->Error().empty());
    // Far above the 0.3 s limit to allow for a slow machine, yet far below the 10 s stall.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

TEST_F(HttpTest, FormPostSendsTheEncodedFields) {
    // A space becomes a plus sign, reserved characters become percent escapes, ü becomes its two
    // UTF-8 bytes C3 BC, and the fields keep their order.
    EXPECT_EQ(Http::EncodeForm({{"a", "1"}, {"b", "x y&z"}, {"ü", "="}}), "a=1&b=x+y%26z&%C3%BC=%3D");
    auto request = Http::PostForm(Url("echo"), {{"name", "Tess Elka"}, {"id", "42"}});
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "name=Tess+Elka&id=42");
}

TEST_F(HttpTest, PictureRequestsDecodeOrFail) {
    // Width and height differ, so that swapping them would show.
    const std::vector<engine::Color32> pixels(4 * 3, engine::Color32{10, 20, 30, 255});
    const auto png = engine::codec::EncodePng(4, 3, pixels);
    WriteBytes(m_content / "p.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    testsupport::LogCapture quiet;

    auto picture = Http::GetTexture(Url("p.png"));
    ASSERT_TRUE(RunUntilDone(picture));
    ASSERT_TRUE(picture->Succeeded()) << picture->Error();
    ASSERT_NE(picture->Texture(), nullptr);
    EXPECT_EQ(picture->Texture()->Width(), 4);
    EXPECT_EQ(picture->Texture()->Height(), 3);

    // The transfer itself works here; it is the decoding that fails, and that must give an error
    // and no texture.
    auto text = Http::GetTexture(Url("hello.txt"));
    ASSERT_TRUE(RunUntilDone(text));
    EXPECT_FALSE(text->Error().empty());
    EXPECT_EQ(text->Texture(), nullptr);
}

TEST_F(HttpTest, FileAddressesReadNamesWithAnyCharacters) {
    // In an address, # would start a fragment, ? a query and % an escape. FileUrl has to escape
    // them and the reader has to undo it to reach this name.
    const fs::path odd = m_content / "a folder" / "50% #1?.txt";
    WriteBytes(odd, "odd");
    auto request = Http::Get(engine::net::FileUrl(odd));
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "odd");

    struct Case {
        const char* url;
        const char* scheme;
    };
    // The scheme comes back in lower case, and empty when there is no colon, nothing before it or
    // a leading digit. A drive path such as C:/x therefore counts as scheme "c".
    for (Case c : {Case{"http://x/y", "http"}, Case{"FILE:///a", "file"}, Case{"pictures/a.png", ""},
                   Case{"a:b", "a"}, Case{":x", ""}, Case{"1http://x", ""}, Case{"C:/x", "c"}}) {
        EXPECT_EQ(engine::net::UrlScheme(c.url), c.scheme) << c.url;
    }
}

TEST_F(HttpTest, ARequestInFlightEndsWithItsRuntime) {
    m_server.SetFault("hello.txt", Fault::Stall);
    m_server.SetStallSeconds(10);
    std::shared_ptr<HttpRequest> orphan;
    {
        testsupport::LogCapture quiet;
        engine::Runtime other;  // replaces the test's runtime while it lives
        other.GetClock().SetManual(true);
        orphan = Http::Get(Url("hello.txt"));
        other.StepFrames(2);
    }
    // No frame has run since the inner runtime was destroyed, so its destruction must have ended
    // the request. The shared pointer keeps the request readable afterwards.
    EXPECT_TRUE(orphan->IsDone());
    EXPECT_FALSE(orphan->Error().empty());
    EXPECT_EQ(Http::ActiveRequestCount(), 0u);
}

TEST(HttpText, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::string r = "\xEF\xBF\xBD";
    // A sequence cut short gives one replacement however many bytes it had, and so does the
    // encoded surrogate ED A0 80. C0 can begin no valid sequence, so C0 AF gives two. Valid
    // neighbours stay as they are.
    for (const Case& c : {Case{"plain", "plain"}, Case{"caf\xC3\xA9", "caf\xC3\xA9"}, Case{"\xFF", r},
                          Case{"a\xC3", "a" + r}, Case{"\xE2\x82", r}, Case{"\xC0\xAF", r + r},
                          Case{"\xED\xA0\x80", r}, Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                          Case{"x\x80y", "x" + r + "y"}}) {
        EXPECT_EQ(engine::net::DecodeUtf8(c.bytes), c.text);
    }
}

TEST(NetworkReachability, TestsSetTheAnswer) {
    using engine::net::Network;
    using engine::net::NetworkReachability;
    Network::SetReachabilityForTesting(NetworkReachability::NotReachable);
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    Network::SetReachabilityForTesting(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // Takes the forced answer away, so that this and later calls ask the system again.
    Network::SetReachabilityForTesting(std::nullopt);
    // The real test gives one of the three answers without failing.
    const NetworkReachability real = Network::Reachability();
    EXPECT_TRUE(real == NetworkReachability::NotReachable || real == NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(UrlText, PercentEscapesAreDecodedOnceAndOnlyWhenValid) {
    // In "%252e" the %25 becomes a percent sign and the following 2e is left alone. "\0x" needs
    // its length of 2 spelled out, because a string made from the bare literal would end at the
    // zero byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a%2eb", "a.b"},   {"%2E%2e", ".."},  {"%252e", "%2e"},  // once: an escaped escape stays one
        {"100%", "100%"},   {"%4", "%4"},      {"%zz", "%zz"},   {"%00x", std::string("\0x", 2)},
        {"plain", "plain"}, {"", ""},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(engine::net::PercentDecoded(text), decoded) << text;
}

}  // namespace
