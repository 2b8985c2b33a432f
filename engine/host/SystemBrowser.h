#pragma once
// Opens an address with the desktop's own handler (the system browser) by
// starting "xdg-open" with the address as its one argument, without a shell.
// Only http, https and file addresses are opened; any other address (a
// store link, a "javascript:" text, an option-like text) is refused and
// logged, as are addresses with spaces or control characters.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::host {

class SystemBrowser {
public:
    // The program and its arguments; true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool IsOpenableAddress(std::string_view address);
    // True when the handler was started (not whether a page showed).
    static bool Open(std::string_view address);

    // Tests replace the launcher so no browser starts; an empty one restores
    // the real launcher.
    static void SetLauncherForTesting(Launcher launcher);
};

}  // namespace engine::host
