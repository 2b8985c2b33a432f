/*
 * Answers HTTP requests from a folder on disk and can give chosen wrong answers instead. A
 * request's path, without its leading slash, is counted and matched against the set faults under
 * one lock; then the file is served or the fault is played, while a POST with no fault gets its
 * own body back. Start binds the port on the calling thread and runs the library's loop on
 * another; Stop ends the stalls and joins that thread. Handlers run on the library's threads, so
 * faults, counts and stall time are reached only under the mutex.
 */
#include "tools/server/ContentServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace tesselka::server {
namespace fs = std::filesystem;

namespace {

// Larger files are answered as not found, since a served file is read whole into memory.
constexpr std::uintmax_t kMaxServedFileBytes = 256ull * 1024 * 1024;

std::string ContentType(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".xml") return "application/xml; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

// A relative path of plain components; nothing that could leave the root.
bool IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    // The bound is <= so that an empty part after a final slash is still looked at: "a/" has size
    // 2, start becomes 2, and the empty part is refused. "a/b.png" passes with the parts "a" and
    // "b.png".
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // Some platforms treat a backslash as a separator, and a zero byte would end the name
            // early in C file calls.
            if (c == '\\' || c == '\0') return false;
        }
        start = end + 1;
    }
    return true;
}

std::string GarbageBody() {
    // Fixed bytes, so that a failure is reproducible; no valid UTF-8, no
    // picture signature, no markup.
    std::string body;
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 0; i < 4096; ++i) {
        // Unsigned arithmetic wraps, so the sequence repeats exactly. The shift below leaves 7
        // bits and 0x80 sets the top one: 5 becomes 0x85, and no byte is ASCII.
        state = state * 1664525u + 1013904223u;
        body.push_back(static_cast<char>(0x80 | (state >> 25)));
    }
    return body;
}

const char* kHtmlPage =
    "<!DOCTYPE html>\n<html>\n<head><title>Welcome</title></head>\n"
    "<body><h1>It works!</h1><p>This domain is parked.</p></body>\n</html>\n";

// Sent with status 200, so a client that checks the status alone takes it for success. A tag
// stands between the words "Fatal error" and the colon, so a search for "Fatal error:" finds
// nothing.
const char* kFatalErrorBody =
    "<br />\n<b>Fatal error</b>:  Uncaught Error: Call to undefined function db_connect() in "
    "/var/www/html/index.php:12\nStack trace:\n#0 {main}\n  thrown in <b>/var/www/html/index.php</b> on line "
    "<b>12</b><br />\n";

}  // namespace

// An unknown name gives nullopt, while "none" gives Fault::None; callers must keep the two apart.
std::optional<Fault> FaultFromName(std::string_view name) {
    static const std::map<std::string_view, Fault> kNames = {
        {"none", Fault::None},      {"404", Fault::NotFound}, {"500", Fault::ServerError},
        {"fatal", Fault::FatalErrorBody}, {"html", Fault::HtmlPage}, {"garbage", Fault::Garbage},
        {"stall", Fault::Stall},    {"drop", Fault::Drop}};
    auto it = kNames.find(name);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

class ContentServer::Impl {
public:
    explicit Impl(fs::path root) : root(std::move(root)) {}

    fs::path root;
    // Set by Start before the server thread exists and only read by handlers afterwards, so it
    // needs no lock.
    fs::path canonicalRoot;
    httplib::Server http;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    std::map<std::string, Fault> faults;
    double stallSeconds = 3.0;
    std::map<std::string, int> counts;
    int total = 0;

    Fault FaultFor(const std::string& path) {
        std::lock_guard lock(mutex);
        ++total;
        ++counts[path];
        if (auto it = faults.find(path); it != faults.end()) return it->second;
        if (auto it = faults.find("*"); it != faults.end()) return it->second;
        return Fault::None;
    }

    // The file's bytes, or nothing when the path is not a plain file under the root.
    std::optional<std::string> ReadServed(const std::string& path) {
        if (!IsPlainRelativePath(path)) return std::nullopt;
        std::error_code ec;
        const fs::path file = fs::weakly_canonical(root / path, ec);
        if (ec) return std::nullopt;
        // Symbolic links must not lead out of the root either.
        const std::string rootText = canonicalRoot.string() + "/";
        // The slash at the end of rootText keeps out siblings that share the prefix: with root
        // /srv/a, the file /srv/ab/x does not match /srv/a/.
        if (file.string().compare(0, rootText.size(), rootText) != 0) return std::nullopt;
        if (!fs::is_regular_file(file, ec)) return std::nullopt;
        const auto size = fs::file_size(file, ec);
        if (ec || size > kMaxServedFileBytes) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void Serve(const std::string& path, httplib::Response& res) {
        // An empty file still gives 200 with an empty body; only nullopt turns into 404.
        auto bytes = ReadServed(path);
        if (!bytes) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        res.status = 200;
        res.set_content(std::move(*bytes), ContentType(path).c_str());
    }

    // "/a/b.png" becomes "a/b.png", the form SetFault and RequestCount use as keys. "/" becomes
    // empty, which ReadServed refuses.
    static std::string RequestPath(const httplib::Request& req) {
        std::string path = req.path;
        if (!path.empty() && path.front() == '/') path.erase(0, 1);
        return path;
    }

    void Respond(Fault fault, const std::string& path, httplib::Response& res) {
        switch (fault) {
            case Fault::None:
                Serve(path, res);
                return;
            case Fault::NotFound:
                res.status = 404;
                res.set_content("Not Found", "text/plain");
                return;
            case Fault::ServerError:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return;
            case Fault::FatalErrorBody:
                res.status = 200;
                res.set_content(kFatalErrorBody, "text/html");
                return;
            case Fault::HtmlPage:
                res.status = 200;
                res.set_content(kHtmlPage, "text/html");
                return;
            case Fault::Garbage:
                res.status = 200;
                res.set_content(GarbageBody(), "application/octet-stream");
                return;
            case Fault::Stall: {
                double seconds;
                {
                    // The value is copied and the lock let go before the wait; held through it,
                    // the lock would block FaultFor and with it the other requests.
                    std::lock_guard lock(mutex);
                    seconds = stallSeconds;
                }
                const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
                while (!stopping && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                if (stopping) {
                    res.status = 503;
                    res.set_content("Stopping", "text/plain");
                    return;
                }
                Serve(path, res);
                return;
            }
            case Fault::Drop: {
                // Announces a body of 64 KB, sends a part of it and gives up:
                // the connection closes with the answer unfinished.
                res.status = 200;
                res.set_content_provider(
                    64 * 1024, "application/octet-stream",
                    [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        // The announced length is 65536 bytes but 1024 are written, and returning
                        // false makes the library give up the answer.
                        if (offset == 0) {
                            static const std::string part(1024, 'x');
                            sink.write(part.data(), part.size());
                        }
                        return false;
                    });
                return;
            }
        }
    }
};

ContentServer::ContentServer(fs::path root) : m_impl(std::make_unique<Impl>(std::move(root))) {}

// The server thread uses Impl through a raw pointer, and destroying a joinable std::thread ends
// the program, so the thread is joined first.
ContentServer::~ContentServer() { Stop(); }

bool ContentServer::Start(const std::string& host, int port) {
    // A second Start while running changes nothing, even with another host or port.
    if (m_running) return true;
    std::error_code ec;
    // Resolved the same way as the requested files, because ReadServed compares the two as text.
    m_impl->canonicalRoot = fs::weakly_canonical(m_impl->root, ec);
    if (ec) m_impl->canonicalRoot = m_impl->root;
    m_impl->stopping = false;
    httplib::Server& http = m_impl->http;
    // One answer per connection: an idle kept-alive connection would hold
    // Stop for its whole keep-alive time.
    http.set_keep_alive_max_count(1);
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    Impl* impl = m_impl.get();
    http.Get(R"(/(.*))", [impl](const httplib::Request& req, httplib::Response& res) {
        const std::string path = Impl::RequestPath(req);
        impl->Respond(impl->FaultFor(path), path, res);
    });
    http.Post(R"(/(.*))", [impl](const httplib::Request& req, httplib::Response& res) {
        // A form post is echoed back as text, so a test sees what was sent;
        // faults apply as they do to a GET.
        const std::string path = Impl::RequestPath(req);
        const Fault fault = impl->FaultFor(path);
        if (fault != Fault::None) {
            impl->Respond(fault, path, res);
            return;
        }
        res.status = 200;
        res.set_content(req.body, "text/plain; charset=utf-8");
    });
    m_host = host;
    // Binding comes before the thread starts, so a taken port is reported to the caller, and a
    // port picked by the system is known to BaseUrl on return.
    if (port == 0) {
        m_port = http.bind_to_any_port(host);
    } else {
        m_port = http.bind_to_port(host, port) ? port : -1;
    }
    if (m_port <= 0) {
        m_port = 0;
        return false;
    }
    m_running = true;
    m_thread = std::thread([impl] { impl->http.listen_after_bind(); });
    // A stop that comes before the server loop runs would be lost; wait for it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http.is_running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ContentServer::Stop() {
    if (!m_running) return;
    // The flag is raised before the join: a handler still waiting in a stall would otherwise hold
    // the join for the rest of its stall time.
    m_impl->stopping = true;
    m_impl->http.stop();
    if (m_thread.joinable()) m_thread.join();
    m_running = false;
}

// Meant for use after a successful Start; before one the port is 0. The final slash lets a
// relative path be appended directly.
std::string ContentServer::BaseUrl() const { return "http://" + m_host + ":" + std::to_string(m_port) + "/"; }

void ContentServer::SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(m_impl->mutex);
    // None is not stored, so the path falls back to the "*" fault if one is set. Clearing "*"
    // leaves the faults of single paths in place.
    if (fault == Fault::None) {
        m_impl->faults.erase(path);
    } else {
        m_impl->faults[path] = fault;
    }
}

void ContentServer::ClearFaults() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->faults.clear();
}

void ContentServer::SetStallSeconds(double seconds) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->stallSeconds = seconds;
}

int ContentServer::RequestCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->total;
}

int ContentServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(m_impl->mutex);
    auto it = m_impl->counts.find(path);
    return it == m_impl->counts.end() ? 0 : it->second;
}

// Faults and stall time stay as they are.
void ContentServer::ResetCounts() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->counts.clear();
    m_impl->total = 0;
}

}  // namespace tesselka::server
