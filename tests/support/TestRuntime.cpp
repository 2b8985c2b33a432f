/*
 * Gives each test its own world: a randomly named temporary folder, global storage paths pointed
 * into it, a runtime on a manual clock, and a listener that gathers log messages. The paths,
 * settings, templates and log console are process-wide, so the destructors undo what the
 * constructors changed.
 */
#include "tests/support/TestRuntime.h"

#include <random>

#include "engine/runtime/Templates.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"

namespace testsupport {

TempFolder::TempFolder() {
    std::random_device device;
    std::mt19937_64 rng(device());
    m_path = std::filesystem::temp_directory_path() / ("tesselka-test-" + std::to_string(rng()));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

RuntimeTest::RuntimeTest() {
    using engine::storage::Paths;
    Paths::Reset();
    Paths::SetDataFolder(m_folder.Path() / "data");
    Paths::SetCacheFolder(m_folder.Path() / "cache");
    engine::storage::Settings::SetFile(m_folder.Path() / "data" / "settings.json");
    m_runtime = std::make_unique<engine::Runtime>();
    m_runtime->GetClock().SetManual(true);
}

RuntimeTest::~RuntimeTest() {
    // The runtime goes first, while the paths still point at the test's folder; m_folder, a
    // member, is deleted after this body.
    m_runtime.reset();
    engine::Templates::Clear();
    engine::storage::Settings::ReloadForTesting();
    engine::storage::Paths::Reset();
}

LogCapture::LogCapture(engine::LogType minimum, bool silenceConsole) : m_consoleWas(engine::Log::ConsoleEnabled()) {
    if (silenceConsole) engine::Log::SetConsoleEnabled(false);
    m_token = engine::Log::AddListener([this, minimum](std::string_view message, std::string_view, engine::LogType type) {
        if (static_cast<int>(type) >= static_cast<int>(minimum)) m_messages.emplace_back(message);
    });
}

LogCapture::~LogCapture() {
    // The listener captures this, so it must go before m_messages does.
    engine::Log::RemoveListener(m_token);
    engine::Log::SetConsoleEnabled(m_consoleWas);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& m : m_messages) {
        if (m.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testsupport
