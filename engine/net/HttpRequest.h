#pragma once
// One HTTP or file:// request. It runs on the main thread: the engine polls
// every request in flight once per frame, and a request's outcome becomes
// visible (IsDone) at the earliest in the frame after the one that made it,
// never inside the call that made it. A routine waits for it with
// `co_await request`.
//
// Every request is bounded: a transport time limit (Http::TransportTimeout-
// Seconds), an optional time limit in frame time, a largest body and a
// largest set of response headers. Going past a bound ends the request with
// an error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/runtime/Routine.h"

namespace engine::net {

using Bytes = std::vector<std::uint8_t>;

struct HttpHeader {
    std::string name;
    std::string value;
};

// Largest body a request accepts unless its options say otherwise.
inline constexpr std::size_t kDefaultMaxBodyBytes = 64ull * 1024 * 1024;
// Largest set of response headers: count, and bytes over all responses of
// one request (redirects included).
inline constexpr std::size_t kMaxResponseHeaders = 100;
inline constexpr std::size_t kMaxResponseHeaderBytes = 64 * 1024;

struct HttpOptions {
    // Frame time the request may take: each frame after the request was
    // made takes its (scaled) duration off, and when nothing is left the
    // request ends with the error "Request timeout" and its transfer is
    // stopped. 0 or less: no limit beyond the transport limit.
    float timeLimitSeconds = 0;
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // Decode the body as PNG or JPEG into Texture() when the request ends;
    // a body that does not decode is an error.
    bool decodeTexture = false;
};

class HttpClient;
struct HttpClientAccess;

class HttpRequest : public AsyncOperation {
public:
    enum class Method { Get, Post };

    // Made by Http::Get and friends; a request made directly does nothing
    // until it is handed to the client.
    HttpRequest(Method method, std::string url, HttpOptions options, std::string postBody = {});
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return m_url; }
    Method GetMethod() const { return m_method; }

    bool IsDone() const override { return m_done; }
    float Progress() const override;

    // Empty on success. A transport failure, a bound that was passed, or an
    // HTTP status of 400 and above ("HTTP/1.1 404 Not Found").
    const std::string& Error() const { return m_error; }
    bool Succeeded() const { return m_done && m_error.empty(); }
    // True when the frame-time limit ended the request.
    bool TimedOut() const { return m_timedOut; }
    // The HTTP status of the last response; 0 for file:// and when there was none.
    long ResponseCode() const { return m_responseCode; }

    // The body as received (also for an error status; empty after a transport failure).
    const Bytes& Data() const { return m_body; }
    // The body as UTF-8 text; invalid sequences become U+FFFD.
    std::string Text() const;
    // The headers of the last response, in order.
    const std::vector<HttpHeader>& ResponseHeaders() const { return m_headers; }
    // The first header of that name (any case).
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // The decoded picture of a request made with decodeTexture.
    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }

    // Stops the request; it is done at once with the error "Request aborted".
    // Nothing happens to a request that is already done.
    void Abort();

private:
    friend class HttpClient;
    friend struct HttpClientAccess;

    Method m_method;
    std::string m_url;
    HttpOptions m_options;
    std::string m_postBody;

    // Transfer state, owned by the client.
    void* m_easy = nullptr;  // CURL*
    char m_errorBuffer[256] = {};
    std::string m_boundError;      // set by a callback that refused data
    std::string m_statusLine;      // "HTTP/1.1 200 OK" of the last response
    std::size_t m_headerBytes = 0;
    bool m_transferFinished = false;
    std::string m_transferError;
    std::int64_t m_createdFrame = 0;
    float m_remaining = 0;
    std::uint64_t m_generation = 0;

    // Outcome.
    bool m_done = false;
    bool m_timedOut = false;
    std::string m_error;
    long m_responseCode = 0;
    Bytes m_body;
    std::vector<HttpHeader> m_headers;
    std::shared_ptr<Texture2D> m_texture;
    double m_downloaded = 0;
    double m_expected = -1;
};

// UTF-8 text of any bytes: each invalid, overlong or truncated sequence
// becomes U+FFFD.
std::string DecodeUtf8(std::string_view bytes);

}  // namespace engine::net
