#pragma once
// The one libcurl multi handle of the process, polled once per frame by an
// input-phase system of the current runtime. Internal to engine/net: use
// Http to make requests.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine::net {

class HttpClient {
public:
    static HttpClient& Instance();

    // Starts the transfer; the request is answered in a later frame.
    void Start(const std::shared_ptr<HttpRequest>& request);
    // Runs a transfer to its end on the calling thread.
    void RunBlocking(HttpRequest& request, float timeoutSeconds);
    // Drives every transfer without blocking, then publishes the requests
    // that ended in an earlier frame than they were made.
    void Poll();
    void Abort(HttpRequest& request);
    std::size_t ActiveCount() const { return m_active.size(); }

private:
    struct Attachment;

    HttpClient();
    ~HttpClient() = delete;  // lives for the process

    // Makes sure the current runtime polls this client.
    void EnsureAttached();
    // The runtime that polled this generation of requests is gone: its
    // requests end at once, since nothing will poll them any more.
    void OnRuntimeGone(std::uint64_t generation);

    bool Configure(HttpRequest& request, float timeoutSeconds);
    void ReleaseTransfer(HttpRequest& request);
    void FinishTransfer(HttpRequest& request, int curlCode);
    void Fail(HttpRequest& request, std::string error);
    static void Publish(HttpRequest& request);

    void* m_multi = nullptr;  // CURLM*
    std::vector<std::shared_ptr<HttpRequest>> m_active;
    std::weak_ptr<Attachment> m_attachment;
    std::uint64_t m_generation = 0;
};

}  // namespace engine::net
