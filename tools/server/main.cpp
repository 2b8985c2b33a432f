// content_server: serves a content folder over HTTP on the loopback
// interface until it is interrupted.
//
//   content_server [--host 127.0.0.1] [--port N] [--stall SECONDS]
//                  [--fault PATH=KIND]... FOLDER
//
// KIND is one of none, 404, 500, fatal, html, garbage, stall, drop; PATH is
// relative to the folder, or "*" for every path.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pthread.h>

#include "tools/server/ContentServer.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: content_server [--host HOST] [--port N] [--stall SECONDS] [--fault PATH=KIND]... FOLDER\n"
                 "KIND: none 404 500 fatal html garbage stall drop; PATH \"*\" means every path\n");
    return 2;
}

bool ParseNumber(const std::string& text, long min, long max, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    long port = 0;
    double stall = -1;
    std::vector<std::pair<std::string, tesselka::server::Fault>> faults;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue) {
            host = argv[++i];
        } else if (arg == "--port" && hasValue) {
            if (!ParseNumber(argv[++i], 0, 65535, port)) return Usage();
        } else if (arg == "--stall" && hasValue) {
            long seconds = 0;
            if (!ParseNumber(argv[++i], 0, 3600, seconds)) return Usage();
            stall = static_cast<double>(seconds);
        } else if (arg == "--fault" && hasValue) {
            const std::string option = argv[++i];
            const std::size_t eq = option.rfind('=');
            if (eq == std::string::npos || eq == 0) return Usage();
            auto fault = tesselka::server::FaultFromName(option.substr(eq + 1));
            if (!fault) return Usage();
            faults.emplace_back(option.substr(0, eq), *fault);
        } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
            folder = arg;
        } else {
            return Usage();
        }
    }
    if (folder.empty()) return Usage();
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "content_server: %s is not a folder\n", folder.c_str());
        return 1;
    }

    // The server's threads must not take the stop signals; the main thread
    // waits for them. A shell starts background jobs with SIGINT ignored,
    // and an ignored signal never reaches sigwait, so the default comes back first.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    tesselka::server::ContentServer server(folder);
    for (const auto& [path, fault] : faults) server.SetFault(path, fault);
    if (stall >= 0) server.SetStallSeconds(stall);
    if (!server.Start(host, static_cast<int>(port))) {
        std::fprintf(stderr, "content_server: cannot listen on %s:%ld\n", host.c_str(), port);
        return 1;
    }
    std::printf("Serving %s at %s\n", folder.c_str(), server.BaseUrl().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
