/*
 * Implements the read side of a request: progress, body text and header lookup are worked out from
 * fields that the client fills during the transfer. Nothing here starts or advances a transfer;
 * even Abort hands the request back to the client. m_done decides what callers see, since it fixes
 * progress at 1 and turns Abort into a no-op. Text passes the raw body through DecodeUtf8, which
 * accepts arbitrary bytes and returns valid UTF-8.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>

#include "engine/net/HttpClient.h"

namespace engine::net {

HttpRequest::HttpRequest(Method method, std::string url, HttpOptions options, std::string postBody)
    : m_method(method), m_url(std::move(url)), m_options(options), m_postBody(std::move(postBody)) {}

// The client keeps every request in flight alive, so a request is never
// destroyed with a transfer attached.
HttpRequest::~HttpRequest() = default;

float HttpRequest::Progress() const {
    if (m_done) return 1.0f;
    // m_expected starts at -1, so progress stays 0 until a positive size is known.
    if (m_expected <= 0) return 0.0f;
    // Held at 0.99 so that 1.0 is reported only once m_done is set; 50 of 200 bytes gives 0.25.
    return static_cast<float>(std::clamp(m_downloaded / m_expected, 0.0, 0.99));
}

std::string HttpRequest::Text() const {
    return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(m_body.data()), m_body.size()));
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Folds ASCII letters only, so the result does not depend on the locale.
            auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    };
    for (const HttpHeader& header : m_headers) {
        if (same(header.name, name)) return header.value;
    }
    return std::nullopt;
}

void HttpRequest::Abort() {
    if (m_done) return;
    HttpClient::Instance().Abort(*this);
}

std::string DecodeUtf8(std::string_view bytes) {
    static constexpr const char kReplacement[] = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t min = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            min = 0x10000;
        }
        // Continuation bytes without a lead, and C0, C1 and F5 to FF, cannot start a sequence;
        // each is replaced on its own.
        if (length == 0) {
            text += kReplacement;
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. E2 82 AC
        // starts with 2, becomes 0x82, then 0x20AC.
        std::uint32_t code = c & (0xFF >> (length + 1));
        std::size_t j = 1;
        for (; j < length && i + j < n; ++j) {
            const unsigned char next = p[i + j];
            // The byte that breaks the sequence is not counted in j, so it is read again as a
            // possible start: E2 82 41 yields one U+FFFD and then "A".
            if ((next & 0xC0) != 0x80) break;
            code = (code << 6) | (next & 0x3F);
        }
        if (j < length || code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            // The maximal valid prefix is replaced by one U+FFFD.
            text += kReplacement;
            i += std::max<std::size_t>(1, j);
            continue;
        }
        text.append(reinterpret_cast<const char*>(p + i), length);
        i += length;
    }
    return text;
}

}  // namespace engine::net
