#pragma once
// HTTP GET of text, bytes and pictures, form POST, and reads of local files
// by their file:// address, all through one client on the main thread.
//
//   auto request = engine::net::Http::Get("http://host/images.xml");
//   co_await request;                       // inside a routine
//   if (request->Succeeded()) Use(request->Text());
//
// Answers arrive on the main thread, in a later frame than the call. Only
// http, https and file addresses are accepted; a redirect may lead to http
// and https only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine::net {

using FormFields = std::vector<std::pair<std::string, std::string>>;

class Http {
public:
    static std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
    // A GET whose body is decoded as PNG or JPEG (Texture()).
    static std::shared_ptr<HttpRequest> GetTexture(std::string url, HttpOptions options = {});
    // A POST of the fields as application/x-www-form-urlencoded.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const FormFields& fields, HttpOptions options = {});

    // A GET that blocks the calling thread until it is done or timeoutSeconds
    // of real time have passed (never longer than the transport limit). The
    // request is done when this returns.
    static std::shared_ptr<HttpRequest> GetBlocking(std::string url, float timeoutSeconds, HttpOptions options = {});

    // The time limit every transfer keeps to: 30 seconds unless set, or
    // given by the environment variable TESSELKA_HTTP_TIMEOUT (seconds).
    // Values are clamped to 0.1 .. 3600; 0 or less restores the default.
    static float TransportTimeoutSeconds();
    static void SetTransportTimeoutSeconds(float seconds);

    // Requests made and not yet done.
    static std::size_t ActiveRequestCount();

    // "a=1&b=x+y": each name and value percent-encoded, spaces as "+".
    static std::string EncodeForm(const FormFields& fields);
};

}  // namespace engine::net
