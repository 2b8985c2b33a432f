/*
 * Screens an address and hands it to the desktop's opener as a child process. Open asks
 * IsOpenableAddress first, then passes the argument list to the launcher held by CurrentLauncher,
 * or to SpawnDetached when that one is empty. The child is waited for on its own thread, so the
 * caller goes on at once.
 */
#include "engine/host/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace engine::host {
namespace {

constexpr std::size_t kMaxAddressLength = 8192;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Starts the program found on the PATH with the arguments, and reaps it in
// the background so no zombie stays behind.
bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the arguments by this null. The pointers borrow the strings of
    // argv, which has to outlive the call.
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ);
    // The error number is the return value here, so it goes to strerror in place of errno.
    if (result != 0) {
        Log::Warning("SystemBrowser: cannot start " + argv[0] + ": " + std::strerror(result));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; without the retry the child would be left unreaped.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

SystemBrowser::Launcher& CurrentLauncher() {
    static SystemBrowser::Launcher launcher;
    return launcher;
}

}  // namespace

bool SystemBrowser::IsOpenableAddress(std::string_view address) {
    if (address.empty() || address.size() > kMaxAddressLength) return false;
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text is accepted.
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else if (StartsWithNoCase(address, "file://")) {
        return address.size() > 7;
    } else {
        return false;
    }
    // A web address needs a host.
    return !rest.empty() && rest.front() != '/';
}

bool SystemBrowser::Open(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Log::Warning("SystemBrowser: refusing to open the address '" + std::string(address.substr(0, 200)) + "'");
        return false;
    }
    const std::vector<std::string> argv{"xdg-open", std::string(address)};
    Log::Info("SystemBrowser: opening " + std::string(address));
    if (const Launcher& launcher = CurrentLauncher()) return launcher(argv);
    return SpawnDetached(argv);
}

void SystemBrowser::SetLauncherForTesting(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

}  // namespace engine::host
