#pragma once
// A fresh runtime per test, with a manual clock and private folders.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

namespace testsupport {

// A temporary folder removed at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Points the data, cache and built-in folders and the settings file at a
// temporary folder, and gives the test its own runtime on a manual clock.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest();
    ~RuntimeTest() override;

    engine::Runtime& Rt() { return *m_runtime; }
    void Frames(int n, float dt = 1.0f / 60.0f) { m_runtime->StepFrames(n, dt); }
    const std::filesystem::path& Folder() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::unique_ptr<engine::Runtime> m_runtime;
};

// Collects log messages of at least the given severity while it lives.
class LogCapture {
public:
    explicit LogCapture(engine::LogType minimum = engine::LogType::Warning, bool silenceConsole = true);
    ~LogCapture();
    const std::vector<std::string>& Messages() const { return m_messages; }
    bool Contains(std::string_view text) const;

private:
    int m_token;
    bool m_consoleWas;
    std::vector<std::string> m_messages;
};

}  // namespace testsupport
