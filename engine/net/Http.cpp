/*
 * Builds HttpRequest objects and hands them to the single HttpClient, either to be polled over
 * later frames or to be run to the end at once. It also encodes form bodies and decides the
 * transfer time limit: a value set in code wins over the environment variable, which wins over the
 * built-in 30 seconds.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace engine::net {
namespace {

constexpr float kDefaultTransportTimeout = 30.0f;
constexpr float kMinTransportTimeout = 0.1f;
constexpr float kMaxTransportTimeout = 3600.0f;

// Empty means that no limit was set in code and FromEnvironment decides.
std::optional<float>& TransportOverride() {
    static std::optional<float> value;
    return value;
}

float FromEnvironment() {
    // Evaluated once, so later changes to the variable have no effect and a bad value is warned
    // about once.
    static const float value = [] {
        const char* text = std::getenv("TESSELKA_HTTP_TIMEOUT");
        if (!text || !*text) return kDefaultTransportTimeout;
        char* end = nullptr;
        const float seconds = std::strtof(text, &end);
        // The whole text must be a positive number: "5" gives 5 seconds, while "5s", "0" and "nan"
        // give the default. The negated test is what catches NaN. "0.01" passes here and is then
        // clamped to 0.1.
        if (end == text || *end != '\0' || !(seconds > 0)) {
            Log::Warning(std::string("Http: TESSELKA_HTTP_TIMEOUT is not a number of seconds: ") + text);
            return kDefaultTransportTimeout;
        }
        return std::clamp(seconds, kMinTransportTimeout, kMaxTransportTimeout);
    }();
    return value;
}

std::shared_ptr<HttpRequest> Launch(std::shared_ptr<HttpRequest> request) {
    HttpClient::Instance().Start(request);
    return request;
}

void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        // Unsigned, because a negative char would give a negative index into kHex. The UTF-8 bytes
        // C3 A9 become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
}

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(std::string url, HttpOptions options) {
    return Launch(std::make_shared<HttpRequest>(HttpRequest::Method::Get, std::move(url), options));
}

std::shared_ptr<HttpRequest> Http::GetTexture(std::string url, HttpOptions options) {
    options.decodeTexture = true;
    return Get(std::move(url), options);
}

std::shared_ptr<HttpRequest> Http::PostForm(std::string url, const FormFields& fields, HttpOptions options) {
    return Launch(std::make_shared<HttpRequest>(HttpRequest::Method::Post, std::move(url), options, EncodeForm(fields)));
}

std::shared_ptr<HttpRequest> Http::GetBlocking(std::string url, float timeoutSeconds, HttpOptions options) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Method::Get, std::move(url), options);
    float limit = TransportTimeoutSeconds();
    // Can shorten the transport limit but not extend it. Zero or less leaves that limit as it is.
    if (timeoutSeconds > 0) limit = std::min(limit, std::max(timeoutSeconds, 0.001f));
    // The request does not join the client's active list, so ActiveRequestCount leaves it out.
    HttpClient::Instance().RunBlocking(*request, limit);
    return request;
}

float Http::TransportTimeoutSeconds() {
    if (TransportOverride()) return *TransportOverride();
    return FromEnvironment();
}

// Affects transfers configured afterwards; those already running keep the limit they started with.
void Http::SetTransportTimeoutSeconds(float seconds) {
    if (!(seconds > 0)) {
        TransportOverride().reset();
    } else {
        TransportOverride() = std::clamp(seconds, kMinTransportTimeout, kMaxTransportTimeout);
    }
}

std::size_t Http::ActiveRequestCount() { return HttpClient::Instance().ActiveCount(); }

std::string Http::EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Every field adds at least "=", so the body is empty only before the first one, even when
        // names are empty. Repeated names are kept in order.
        if (!body.empty()) body.push_back('&');
        AppendEncoded(body, name);
        body.push_back('=');
        AppendEncoded(body, value);
    }
    return body;
}

}  // namespace engine::net
