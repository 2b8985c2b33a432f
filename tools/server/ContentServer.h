#pragma once
// A loopback HTTP server that serves a content folder, with faults that a
// test can switch on per path: the answers a broken server or a broken
// network give. Used by the tests in-process and by the content_server
// executable.
//
//   tesselka::server::ContentServer server(folder);
//   server.Start();                                  // 127.0.0.1, a free port
//   server.SetFault("images3D.xml", Fault::FatalErrorBody);
//   Get(server.BaseUrl() + "images3D.xml");
//   server.Stop();

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace tesselka::server {

enum class Fault {
    None,
    NotFound,        // 404 with a short body
    ServerError,     // 500 with a short body
    FatalErrorBody,  // 200 whose body holds the words "Fatal error"
    HtmlPage,        // 200 with an HTML page (a portal or a parked domain)
    Garbage,         // 200 with bytes that are neither text nor a picture
    Stall,           // answers normally, but only after the stall time
    Drop,            // starts a 200 answer and closes the connection midway
};

// "none", "404", "500", "fatal", "html", "garbage", "stall", "drop".
std::optional<Fault> FaultFromName(std::string_view name);

class ContentServer {
public:
    explicit ContentServer(std::filesystem::path root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Listens on host:port (port 0: a free port) and serves from a thread of
    // its own. False when the address cannot be bound.
    bool Start(const std::string& host = "127.0.0.1", int port = 0);
    // Stops listening, ends stalls at once and waits for the server thread.
    void Stop();
    bool IsRunning() const { return m_running; }

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;

    // A fault for one path (relative to the root, as requested: "a/b.png"),
    // or for every path with "*". A path's own fault wins over "*".
    void SetFault(const std::string& path, Fault fault);
    void ClearFaults();
    // How long a stalled answer waits (default 3 seconds).
    void SetStallSeconds(double seconds);

    // Requests received, in total and for one path.
    int RequestCount() const;
    int RequestCount(const std::string& path) const;
    void ResetCounts();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    int m_port = 0;
    std::string m_host;
};

}  // namespace tesselka::server
