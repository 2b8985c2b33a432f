/*
 * Runs HTTP transfers through libcurl and turns their results into finished requests. Start puts a
 * request on the active list and gives its easy handle to the multi handle; Poll, run as a system
 * of the current runtime, moves the transfers along. FinishTransfer records the raw outcome, and
 * Publish later makes it visible by setting m_done. RunBlocking takes the same steps without the
 * list. A request owns its easy handle while m_easy is set, and ReleaseTransfer is the one place
 * that frees it.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/codec/Image.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine::net {

// Held by the poll system of one runtime; when the runtime goes, the system
// and with it the attachment are destroyed.
struct HttpClient::Attachment {
    explicit Attachment(std::uint64_t g) : generation(g) {}
    ~Attachment() { HttpClient::Instance().OnRuntimeGone(generation); }
    std::uint64_t generation;
};

namespace {

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

// Header lines arrive with their CR LF, which is removed here along with the blanks around names
// and values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// The callbacks reach the request's private state through these.
struct HttpClientAccess {
    static std::size_t Body(HttpRequest& r, const char* data, std::size_t n) {
        // The first test keeps the subtraction from wrapping below zero. With a limit of 100 and
        // 60 bytes stored, a block of 50 is refused because 60 is more than 100 - 50.
        if (n > r.m_options.maxBodyBytes || r.m_body.size() > r.m_options.maxBodyBytes - n) {
            r.m_boundError = "the answer is larger than " + std::to_string(r.m_options.maxBodyBytes) + " bytes";
            return 0;  // makes the transfer fail
        }
        r.m_body.insert(r.m_body.end(), data, data + n);
        return n;
    }
    static std::size_t Header(HttpRequest& r, const char* data, std::size_t n) {
        // Not reset when a new response begins, so this limit covers the headers of a whole
        // redirect chain, while the count limit below applies to one response.
        r.m_headerBytes += n;
        if (r.m_headerBytes > kMaxResponseHeaderBytes) {
            r.m_boundError = "the response headers are larger than " + std::to_string(kMaxResponseHeaderBytes) + " bytes";
            return 0;
        }
        std::string_view line = Trim(std::string_view(data, n));
        if (line.empty()) return n;
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or a 100 Continue): only the
            // last one's headers are kept.
            r.m_statusLine = std::string(line);
            r.m_headers.clear();
            return n;
        }
        // Splits at the first colon, so a value that contains colons, such as an address, stays
        // whole.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return n;  // not a header line; ignored
        if (r.m_headers.size() >= kMaxResponseHeaders) {
            r.m_boundError = "more than " + std::to_string(kMaxResponseHeaders) + " response headers";
            return 0;
        }
        r.m_headers.push_back(HttpHeader{std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
        return n;
    }
};

namespace {

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    return HttpClientAccess::Body(*static_cast<HttpRequest*>(user), data, size * count);
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    return HttpClientAccess::Header(*static_cast<HttpRequest*>(user), data, size * count);
}

// Rounds up so that a small positive limit cannot become 0, which libcurl takes as no time limit:
// 0.0004 seconds gives 1 ms.
long Milliseconds(float seconds) { return static_cast<long>(std::ceil(static_cast<double>(seconds) * 1000.0)); }

}  // namespace

HttpClient& HttpClient::Instance() {
    // Allocated and not freed, so an Attachment destroyed late in process exit still finds a
    // client to call.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    if (m_multi) {
        // Bounds the connections one host (the content server) gets at once;
        // further transfers queue inside the multi handle.
        curl_multi_setopt(static_cast<CURLM*>(m_multi), CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
        curl_multi_setopt(static_cast<CURLM*>(m_multi), CURLMOPT_MAX_TOTAL_CONNECTIONS, 32L);
    } else {
        Log::Error("Http: the transfer engine could not be started; every request will fail");
    }
}

void HttpClient::EnsureAttached() {
    // The client holds a weak reference and the system's lambda holds the owning one, so expiry
    // means that the polling system is gone. A new attachment then gets the next generation
    // number.
    if (!m_attachment.expired()) return;
    auto attachment = std::make_shared<Attachment>(++m_generation);
    m_attachment = attachment;
    Runtime::Current().AddSystem(FramePhase::Input, [attachment] { HttpClient::Instance().Poll(); });
}

// Ends only requests with this generation, so requests already started under a newer runtime go
// on.
void HttpClient::OnRuntimeGone(std::uint64_t generation) {
    std::vector<std::shared_ptr<HttpRequest>> ending;
    for (const auto& request : m_active) {
        if (request->m_generation == generation) ending.push_back(request);
    }
    for (const auto& request : ending) {
        ReleaseTransfer(*request);
        request->m_error = "Request aborted: the runtime ended";
        request->m_done = true;
    }
    std::erase_if(m_active, [generation](const auto& r) { return r->m_generation == generation; });
}

bool HttpClient::Configure(HttpRequest& request, float timeoutSeconds) {
    // c_str() would end at an embedded zero byte, and libcurl would then fetch a shorter address
    // than the one given.
    if (request.m_url.find('\0') != std::string::npos) {
        request.m_transferError = "malformed address";
        return false;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        request.m_transferError = "the transfer could not be set up";
        return false;
    }
    // Stored before any option is set, so ReleaseTransfer can free the handle whatever happens
    // next.
    request.m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.m_url.c_str());
    // libcurl keeps this raw pointer, as do the body and header callbacks below. The request must
    // stay at its address until its handle is released; for started requests, m_active keeps it
    // alive.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    // Keeps libcurl from using signals for its timeouts, which could disturb other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Outside input decides the address; never let it reach another kind
    // of service, and never let a server redirect into the local files.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(timeoutSeconds));
    // Lets libcurl refuse early when the size is announced. A body of unknown length is bounded by
    // HttpClientAccess::Body instead.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.m_options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.m_errorBuffer);
    if (request.m_method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.m_postBody.size()));
        // libcurl does not copy this buffer, so m_postBody must not change during the transfer.
        // The explicit size above allows zero bytes in it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.m_postBody.c_str());
    }
    return true;
}

// Does nothing when no handle is held, so error paths may call it at any stage.
void HttpClient::ReleaseTransfer(HttpRequest& request) {
    if (!request.m_easy) return;
    CURL* easy = static_cast<CURL*>(request.m_easy);
    // libcurl requires an easy handle to leave its multi handle before it is cleaned up.
    if (m_multi) curl_multi_remove_handle(static_cast<CURLM*>(m_multi), easy);
    curl_easy_cleanup(easy);
    request.m_easy = nullptr;
}

void HttpClient::FinishTransfer(HttpRequest& request, int curlCode) {
    CURL* easy = static_cast<CURL*>(request.m_easy);
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Must be read before ReleaseTransfer destroys the handle. It stays 0 when no HTTP response
    // came, as with file addresses.
    if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.m_responseCode = status;
    if (code != CURLE_OK) {
        // The most specific message wins. When a callback refuses data, libcurl reports just a
        // write error, so the reason saved in m_boundError comes first.
        if (!request.m_boundError.empty()) {
            request.m_transferError = request.m_boundError;
        } else if (request.m_errorBuffer[0] != '\0') {
            request.m_transferError = request.m_errorBuffer;
        } else {
            request.m_transferError = curl_easy_strerror(code);
        }
        request.m_body.clear();
    } else if (status >= 400) {
        request.m_transferError = request.m_statusLine.empty() ? "HTTP error " + std::to_string(status) : request.m_statusLine;
    }
    ReleaseTransfer(request);
    // Not yet m_done: the outcome stays private until Publish.
    request.m_transferFinished = true;
}

// Ends a request at once, without passing through Publish. The caller has to see that it leaves
// m_active.
void HttpClient::Fail(HttpRequest& request, std::string error) {
    ReleaseTransfer(request);
    request.m_body.clear();
    request.m_error = std::move(error);
    request.m_done = true;
}

void HttpClient::Publish(HttpRequest& request) {
    request.m_error = request.m_transferError;
    // A picture is decoded only after a successful transfer, so a transfer error is not replaced
    // by a decoding error.
    if (request.m_error.empty() && request.m_options.decodeTexture) {
        auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGB24, false);
        if (codec::LoadImage(*texture, request.m_body)) {
            request.m_texture = std::move(texture);
        } else {
            request.m_error = "the answer is not a PNG or JPEG picture";
        }
    }
    request.m_done = true;
}

void HttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
    // Must come before m_generation is read, since attaching to a new runtime changes it.
    EnsureAttached();
    request->m_generation = m_generation;
    request->m_createdFrame = Time::frameCount();
    request->m_remaining = request->m_options.timeLimitSeconds;
    m_active.push_back(request);
    if (!m_multi) {
        request->m_transferError = "the transfer engine is not available";
        // A failure to start is also left for Poll to publish, so callers get errors in a later
        // frame, just like answers.
        request->m_transferFinished = true;
        return;
    }
    if (!Configure(*request, Http::TransportTimeoutSeconds())) {
        ReleaseTransfer(*request);
        request->m_transferFinished = true;
        return;
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), static_cast<CURL*>(request->m_easy)) != CURLM_OK) {
        ReleaseTransfer(*request);
        request->m_transferError = "the transfer could not be started";
        request->m_transferFinished = true;
    }
}

void HttpClient::RunBlocking(HttpRequest& request, float timeoutSeconds) {
    request.m_createdFrame = Time::frameCount();
    if (!Configure(request, timeoutSeconds)) {
        ReleaseTransfer(request);
    } else {
        // Uses the easy handle alone, so blocking requests work even if the multi handle could not
        // be created. The request's own timeLimitSeconds is not used here; the timeoutSeconds
        // argument sets the limit.
        const CURLcode code = curl_easy_perform(static_cast<CURL*>(request.m_easy));
        FinishTransfer(request, code);
    }
    request.m_transferFinished = true;
    Publish(request);
}

void HttpClient::Abort(HttpRequest& request) {
    if (request.m_done) return;
    // Comes before the erase, which may drop the last owner of the request.
    Fail(request, "Request aborted");
    std::erase_if(m_active, [&request](const auto& r) { return r.get() == &request; });
}

void HttpClient::Poll() {
    if (m_active.empty()) return;
    // Without a multi handle the loop below still has to publish the requests that Start marked as
    // failed.
    if (m_multi) {
        CURLM* multi = static_cast<CURLM*>(m_multi);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            HttpRequest* request = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
            // The result is passed by value because FinishTransfer removes the handle, after which
            // libcurl's message is no longer valid.
            if (request && request->m_easy == message->easy_handle) FinishTransfer(*request, message->data.result);
        }
    }

    const std::int64_t frame = Time::frameCount();
    const float dt = Time::deltaTime();
    // Publishing runs no user code, so the list cannot change under the loop.
    for (const auto& request : m_active) {
        HttpRequest& r = *request;
        // A request made in frame 10 is published in frame 11 at the earliest, even if its
        // transfer ended during frame 10. Its time limit does not run in frame 10 either.
        if (r.m_done || frame <= r.m_createdFrame) continue;
        // Tested before the time limit, so an answer that arrives in the frame where time runs out
        // still counts.
        if (r.m_transferFinished) {
            Publish(r);
            continue;
        }
        if (r.m_easy) {
            // libcurl reports -1 as the expected size when the server did not announce one.
            curl_off_t downloaded = 0, expected = -1;
            curl_easy_getinfo(static_cast<CURL*>(r.m_easy), CURLINFO_SIZE_DOWNLOAD_T, &downloaded);
            curl_easy_getinfo(static_cast<CURL*>(r.m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
            r.m_downloaded = static_cast<double>(downloaded);
            r.m_expected = static_cast<double>(expected);
        }
        if (r.m_options.timeLimitSeconds > 0) {
            // Counts frame time, apart from libcurl's own timeout. With a limit of 1.0 and frames
            // of 0.4 seconds, 0.6 and 0.2 remain, and the third frame times out.
            r.m_remaining -= dt;
            if (r.m_remaining <= 0) {
                r.m_timedOut = true;
                Fail(r, "Request timeout");
            }
        }
    }
    // Done requests are dropped after the loop because erasing inside it would invalidate the
    // iteration.
    std::erase_if(m_active, [](const auto& r) { return r->m_done; });
}

}  // namespace engine::net
