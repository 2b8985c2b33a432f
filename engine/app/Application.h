#pragma once
// The application loop: an SDL2 window with an OpenGL ES 3 context (or
// SDL's offscreen driver when headless), the frame loop around the
// runtime, input from the window system, pause and resume, the audio
// device, the desktop host activity, and scripted runs (--script FILE).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {

namespace host {
class HostActivity;
}
class DesktopDevice;
class ScriptPlayer;

struct AppOptions {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::string dataDir;
    // A script of input steps to play; the application exits after it.
    std::string scriptFile;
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

    // Opens the window, the GL context and the audio device, and loads the
    // script. False (logged) when it cannot.
    bool Open();
    // Runs frames until the window closes, a quit is requested, the frame
    // count is reached or the script is over; then the components hear a
    // pause (unless already paused) and the quit. Returns the process exit
    // code (1 when a script step failed).
    int Run();

    Runtime& GetRuntime() { return *m_runtime; }
    const AppOptions& Options() const { return m_options; }
    // The drawable size in pixels.
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }

    // Sends the application to the background (the host activity's
    // "DoExit"): the window is minimised; headless, the application pauses
    // before the next frame.
    void Minimize();
    // Ends the loop after the current frame (the host activity's "QuitGame").
    void RequestQuit();
    // Saves the screen as PNG (RGB) at the end of the coming frame, after
    // drawing. `done` (optional) hears whether it was written.
    void RequestScreenshot(std::string path, std::function<void(bool written)> done = nullptr);

    // The current application, while one runs.
    static Application* Current();

private:
    bool PollEvents();
    void HandleInputEvent(const void* sdlEvent);
    void SetPaused(bool paused);
    void UpdateScreenSize();
    void TakeScreenshot();
    float FrameDuration() const;

    AppOptions m_options;
    std::unique_ptr<Runtime> m_runtime;
    void* m_window = nullptr;   // SDL_Window*
    void* m_context = nullptr;  // SDL_GLContext
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    float m_pointScaleX = 1.0f;  // drawable pixels per window point
    float m_pointScaleY = 1.0f;
    bool m_paused = false;
    bool m_pauseRequested = false;
    bool m_quit = false;
    bool m_sdlStarted = false;
    bool m_offscreenSurface = false;  // SDL's offscreen driver: no real swap
    std::shared_ptr<host::HostActivity> m_activity;
    std::shared_ptr<DesktopDevice> m_device;
    std::unique_ptr<ScriptPlayer> m_script;
    std::map<long long, int> m_fingers;  // SDL finger id -> finger number
    struct Screenshot {
        std::string path;
        std::function<void(bool)> done;
    };
    std::vector<Screenshot> m_screenshots;
};

}  // namespace engine
