#include "engine/app/Application.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/log/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

Application* g_current = nullptr;

bool ParseCount(const std::string& text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < 0) return false;
    value = parsed;
    return true;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto needValue = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                if (error) *error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const char* value = needValue("--frames");
            long long frames = 0;
            if (!value) return std::nullopt;
            if (!ParseCount(value, frames)) {
                if (error) *error = "--frames needs a whole number of frames, not '" + std::string(value) + "'";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--data-dir") {
            const char* value = needValue("--data-dir");
            if (!value) return std::nullopt;
            options.dataDir = value;
        } else if (arg.rfind("--", 0) == 0) {
            options.extra.push_back(arg);
            // An option of the game takes the next word as its value unless
            // that is an option itself.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) options.extra.push_back(argv[++i]);
        } else {
            if (error) *error = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

Application::Application(AppOptions options) : m_options(std::move(options)) {
    if (!m_options.dataDir.empty()) storage::Paths::SetDataFolder(m_options.dataDir);
    m_runtime = std::make_unique<Runtime>();
    g_current = this;
}

Application::~Application() {
    m_runtime.reset();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    if (m_sdlStarted) SDL_Quit();
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

bool Application::Open() {
    if (m_options.headless) {
        // The offscreen driver gives a GL ES context through EGL with no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    m_sdlStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!m_options.headless) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          m_options.width, m_options.height, flags);
    if (!window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    m_window = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("Cannot create an OpenGL ES 3 context: ") + SDL_GetError());
        return false;
    }
    m_context = context;
    SDL_GL_SetSwapInterval(m_options.headless ? 0 : 1);
    SDL_GL_GetDrawableSize(window, &m_screenWidth, &m_screenHeight);
    Screen::SetSize(m_screenWidth, m_screenHeight);
    Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              std::to_string(m_screenWidth) + "x" + std::to_string(m_screenHeight));

    // Until the renderer draws a frame, each frame is a cleared screen.
    m_runtime->AddSystem(FramePhase::Render, [this] {
        glViewport(0, 0, m_screenWidth, m_screenHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    m_runtime->AddSystem(FramePhase::AfterRender,
                         [this] { SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window)); });
    return true;
}

void Application::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    Log::Info(paused ? "Application paused" : "Application resumed");
    m_runtime->SetPaused(paused);
}

void Application::Minimize() {
    if (m_window) SDL_MinimizeWindow(static_cast<SDL_Window*>(m_window));
    // A window system without minimising (offscreen) still sends the
    // application to the background.
    if (m_options.headless) SetPaused(true);
}

void Application::RequestQuit() { m_quit = true; }

bool Application::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: return false;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &m_screenWidth, &m_screenHeight);
                    Screen::SetSize(m_screenWidth, m_screenHeight);
                }
                break;
            default: break;
        }
    }
    return true;
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frame = 0;
    while (!m_quit && !m_runtime->QuitRequested()) {
        if (m_options.frames && frame >= *m_options.frames) break;
        if (!PollEvents()) break;
        float dt;
        if (m_options.headless) {
            // Headless frames are fixed steps, so runs repeat exactly.
            const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
            dt = 1.0f / static_cast<float>(fps);
        } else {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt > Time::maximumDeltaTime()) dt = Time::maximumDeltaTime();
        }
        m_runtime->Step(dt);
        ++frame;
        if (!m_options.headless && Time::targetFrameRate() > 0) {
            const auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(Time::targetFrameRate()));
            const auto spent = Clock::now() - last;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    m_runtime->Quit();
    storage::Settings::Save();
    return 0;
}

}  // namespace engine
