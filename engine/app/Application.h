#pragma once
// The application loop: an SDL2 window with an OpenGL ES 3 context (or
// SDL's offscreen driver when headless), the frame loop around the
// runtime, and pause and resume from the window system.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::string dataDir;
    std::string title = "Tesselka";
    int width = 540;   // portrait, like a phone
    int height = 960;
    // Options the engine does not know, handed to the game ("--content-url URL").
    std::vector<std::string> extra;
};

// Parses the engine's own options; unknown ones go to `extra` with their
// values. Nothing (and an error text) for a malformed command line.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error);

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window and the GL context. False (logged) when it cannot.
    bool Open();
    // Runs frames until the window closes, a quit is requested or the frame
    // count is reached. Returns the process exit code.
    int Run();

    Runtime& GetRuntime() { return *m_runtime; }
    const AppOptions& Options() const { return m_options; }
    // The drawable size in pixels.
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }

    void Minimize();
    void RequestQuit();

    // The current application, while one runs.
    static Application* Current();

private:
    bool PollEvents();
    void SetPaused(bool paused);

    AppOptions m_options;
    std::unique_ptr<Runtime> m_runtime;
    void* m_window = nullptr;   // SDL_Window*
    void* m_context = nullptr;  // SDL_GLContext
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    bool m_paused = false;
    bool m_quit = false;
    bool m_sdlStarted = false;
};

}  // namespace engine
