/*
 * Turns command-line options into a running SDL window with an OpenGL ES context and drives the
 * runtime frame by frame until something ends the loop. The constructor builds the runtime, Open
 * must succeed before Run is called, and the destructor takes down whatever Open had reached. In a
 * frame, window events are read first, then the script acts, then the runtime steps; drawing,
 * screenshots and the buffer swap happen inside that step through the two systems Open adds. Input
 * events are converted to pixels with a bottom-left origin and queued for the runtime's input.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/app/DesktopDevice.h"
#include "engine/app/InputScript.h"
#include "engine/audio/Audio.h"
#include "engine/codec/Image.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/HostActivity.h"
#include "engine/host/HostRegistry.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Screen.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

// Set by the constructor and cleared by the destructor; the pointer does not own the application.
Application* g_current = nullptr;

// Accepts a whole decimal number from 0 up and leaves `value` untouched on failure. "120" gives
// 120, while "", "12x" and "-3" are refused.
bool ParseCount(const std::string& text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an older error
    // has to be wiped first.
    errno = 0;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < 0) return false;
    value = parsed;
    return true;
}

// Gives KeyCode::None for a key without a mapping, which HandleInputEvent then drops.
KeyCode KeyFromSdl(const SDL_Keysym& key) {
    // The phone's back button arrives as the application-control back key.
    if (key.scancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;
    const SDL_Keycode sym = key.sym;
    // This arithmetic needs the letters of KeyCode to be consecutive, as SDL's are: 'c' is two
    // past 'a', so it becomes A + 2. The digit and function key ranges below rest on the same
    // rule.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// The numbering differs from SDL's, which counts middle as 2 and right as 3; here right is 1 and
// middle is 2. Other buttons give -1 and the caller skips the event.
int MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps `i` onto the value, so the loop does not read that word again as an argument. At
        // the end of the line it writes the error and returns null, and the caller gives up.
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
            // Zero is a valid count: Run then stops before its first frame. Left unset, there is
            // no limit.
            options.frames = frames;
        } else if (arg == "--data-dir") {
            const char* value = needValue("--data-dir");
            if (!value) return std::nullopt;
            options.dataDir = value;
        } else if (arg == "--script") {
            const char* value = needValue("--script");
            if (!value) return std::nullopt;
            options.scriptFile = value;
        } else if (arg.rfind("--", 0) == 0) {
            // With "--content-url URL --headless", `extra` receives the first two words and the
            // loop goes on to read "--headless" as the engine's own option.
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
    // The folder is chosen before the runtime is built, so whatever starts with the runtime
    // already finds it in place.
    if (!m_options.dataDir.empty()) storage::Paths::SetDataFolder(m_options.dataDir);
    m_runtime = std::make_unique<Runtime>();
    g_current = this;
}

Application::~Application() {
    // The script's callbacks capture this application and reach into the runtime, so the script
    // goes before the runtime does.
    m_script.reset();
    // The audio device drains its last buffers while the rest goes down.
    Audio::BeginClose();
    // Objects free their GPU resources while the context still exists.
    m_runtime.reset();
    if (m_context) Graphics::Shutdown();
    if (m_activity) {
        // The handlers capture `this`, and the activity is shared, so it may outlive the
        // application. Emptying them keeps a later call from reaching a destroyed object.
        m_activity->SetExitHandler(nullptr);
        m_activity->SetQuitHandler(nullptr);
        // Another activity may have taken the place since; the registry is emptied just when it
        // still holds this one. The device class below is treated the same way.
        if (host::HostRegistry::CurrentActivity() == m_activity) host::HostRegistry::SetCurrentActivity(nullptr);
    }
    if (m_device && host::HostRegistry::FindClass(DesktopDevice::kClassName) == m_device)
        host::HostRegistry::UnregisterClass(DesktopDevice::kClassName);
    // The context goes before the window it was made for, and SDL itself stops last, after the
    // audio device has closed.
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    Audio::Close();
    if (m_sdlStarted) SDL_Quit();
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

bool Application::Open() {
    // Headless frames are fixed steps; the wall clock follows them, so a
    // held press or a timed wait in a script lasts as many frames on a fast
    // machine as on a slow one.
    if (m_options.headless) m_runtime->GetClock().SetManual(true);
    // The script is read before SDL starts, so a script that cannot be loaded fails without
    // opening a window.
    if (!m_options.scriptFile.empty()) {
        std::string error;
        auto steps = LoadInputScript(m_options.scriptFile, &error);
        if (!steps) {
            Log::Error("Script: " + error);
            return false;
        }
        ScriptHost host;
        host.setPaused = [this](bool paused) { SetPaused(paused); };
        host.sendMessage = [this](const std::string& object, const std::string& method, const std::string& text) {
            return m_runtime->SendMessageTo(object, method, text);
        };
        host.loadScene = [this](const std::string& name) {
            // An unregistered name gives false here without LoadScene being tried.
            return m_runtime->Scenes().IsRegistered(name) && m_runtime->Scenes().LoadScene(name);
        };
        host.requestScreenshot = [this](const std::string& path) {
            // The picture is taken at the end of a frame, after this call has returned, so a
            // failed write is reported to the script from the callback. `path` is captured by
            // value because the reference is gone by then.
            RequestScreenshot(path, [this, path](bool written) {
                if (!written && m_script) m_script->ReportFailure("the screenshot " + path + " was not written");
            });
        };
        host.frameDuration = [this] { return FrameDuration(); };
        m_script = std::make_unique<ScriptPlayer>(std::move(*steps), std::move(host));
    }

    if (m_options.headless) {
        // The offscreen driver gives a GL ES context through EGL with no
        // display; the dummy audio driver plays into nothing.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The last argument, 0, keeps a driver already set in the environment. Both variables have
        // to be in place before SDL chooses its drivers.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Touches arrive as touches; the mouse events SDL makes from them are
    // dropped below, and no touches are made from the mouse (the input
    // module does that itself).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    // Noted at once, so the destructor calls SDL_Quit even when a later step of Open fails. The
    // window and the context are stored as soon as they exist for the same reason.
    m_sdlStarted = true;
    // SDL applies these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // With high-DPI allowed, the drawable can have more pixels than the window has points;
    // UpdateScreenSize works out the ratio.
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
    // Headless runs do not wait for a display refresh; a window swaps in step with it.
    SDL_GL_SetSwapInterval(m_options.headless ? 0 : 1);
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    // The driver in use is asked for by name instead of trusting the headless option, since the
    // environment can pick another one.
    m_offscreenSurface = videoDriver && std::string_view(videoDriver) == "offscreen";
    // Needs m_window, and must come before the log line and Graphics::Init below, which use the
    // size it stores.
    UpdateScreenSize();
    Screen::SetDpi(host::DeviceInfo::Dpi());
    Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              std::to_string(m_screenWidth) + "x" + std::to_string(m_screenHeight));

    Audio::Open();

    // The desktop host: "DoExit" minimises, "QuitGame" quits; the device
    // services have a stand-in.
    m_activity = host::RegisterDesktopHost();
    m_activity->SetExitHandler([this] { Minimize(); });
    m_activity->SetQuitHandler([this] { RequestQuit(); });
    m_device = DesktopDevice::Register();

    Input::Install(*m_runtime);
    // Failure here does not stop Open: the render system below then clears the screen to black,
    // and the loop, input and scripts still run.
    if (!Graphics::Init(m_screenWidth, m_screenHeight, true))
        Log::Warning("The renderer cannot use this context; frames are cleared and nothing is drawn");
    m_runtime->AddSystem(FramePhase::Render, [this] {
        if (Graphics::IsGl()) {
            Graphics::RenderFrame();
        } else {
            glViewport(0, 0, m_screenWidth, m_screenHeight);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    });
    m_runtime->AddSystem(FramePhase::AfterRender, [this] {
        // The back buffer holds the finished frame until the swap.
        if (!m_screenshots.empty()) TakeScreenshot();
        // The swap comes after the screenshot because the back buffer's contents are undefined
        // once it has been swapped.
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
        // The offscreen driver draws into a pbuffer, whose swap does nothing
        // (not even a flush): the driver would queue every frame's commands
        // and grow by each frame for ever. Finishing the frame keeps memory
        // flat; it measured as cheap as a flush and holds less.
        if (m_offscreenSurface) glFinish();
    });
    return true;
}

// Called once from Open and again when the window changes size, so that the stored size, the point
// scales and the renderer agree.
void Application::UpdateScreenSize() {
    SDL_Window* window = static_cast<SDL_Window*>(m_window);
    if (!window) return;
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(window, &m_screenWidth, &m_screenHeight);
    // A window 540 points wide with a drawable of 1080 pixels gives 2. A window reporting no width
    // gives 1, which avoids dividing by zero.
    m_pointScaleX = pointsW > 0 ? static_cast<float>(m_screenWidth) / static_cast<float>(pointsW) : 1.0f;
    m_pointScaleY = pointsH > 0 ? static_cast<float>(m_screenHeight) / static_cast<float>(pointsH) : 1.0f;
    Graphics::SetScreenSize(m_screenWidth, m_screenHeight);
}

float Application::FrameDuration() const {
    // A target of zero or less means no target is set, and 60 is used: a step of about 0.0167 s. A
    // target of 30 gives about 0.0333 s.
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    return 1.0f / static_cast<float>(fps);
}

void Application::SetPaused(bool paused) {
    // Several sources can report the same change, such as a minimised window and the final pause
    // in Run, so a repeat is ignored and components hear a pause once.
    if (m_paused == paused) return;
    m_paused = paused;
    Log::Info(paused ? "Application paused" : "Application resumed");
    // Fingers on the screen are taken away with it.
    if (paused) Input::QueueCancelAll();
    Audio::SetPaused(paused);
    m_runtime->SetPaused(paused);
}

void Application::Minimize() {
    // With a real window the pause is not made here: it follows when PollEvents reads the
    // minimised event.
    if (m_window) SDL_MinimizeWindow(static_cast<SDL_Window*>(m_window));
    // A window system without minimising (offscreen) still sends the
    // application to the background, before the next frame rather than in
    // the middle of the component that asked.
    if (m_options.headless) m_pauseRequested = true;
}

// Just sets a flag, so the current frame finishes and Run still sends the pause and saves the
// settings.
void Application::RequestQuit() { m_quit = true; }

void Application::RequestScreenshot(std::string path, std::function<void(bool)> done) {
    m_screenshots.push_back(Screenshot{std::move(path), std::move(done)});
}

void Application::TakeScreenshot() {
    std::vector<Screenshot> pending;
    // Taking the list out first lets a callback ask for another screenshot: that one joins the
    // emptied m_screenshots for a later frame instead of changing the list being walked.
    pending.swap(m_screenshots);
    // The screen is read and encoded once, and requests made for the same frame share the result.
    const PixelReadback screen = Graphics::ReadScreen(PixelFormat::RGB);
    const int w = screen.width, h = screen.height;
    // Rows come bottom first, as the encoder takes them.
    const std::vector<std::uint8_t> png = w > 0 && h > 0 && Graphics::IsGl()
                                              ? codec::EncodePng(w, h, screen.Pixels32(), codec::PngChannels::Rgb)
                                              : std::vector<std::uint8_t>();
    for (Screenshot& shot : pending) {
        bool written = false;
        // An empty result covers a screen without size, a back end without GL and an encoder that
        // returned nothing. The callback still hears false.
        if (png.empty()) {
            Log::Error("Screenshot: cannot read the screen for " + shot.path);
        } else if (storage::WriteFileAtomic(shot.path, png)) {
            Log::Info("Screenshot: " + shot.path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
            written = true;
        }
        if (shot.done) shot.done(written);
    }
}

void Application::HandleInputEvent(const void* sdlEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    // Window points (top-left origin) to screen pixels (bottom-left origin).
    auto fromPoints = [this](float x, float y) {
        // Scales first, then flips. With a 1080 x 1920 drawable at scale 2, the point (100, 200)
        // becomes (200, 1920 - 400) = (200, 1520).
        return glm::vec2(x * m_pointScaleX, static_cast<float>(m_screenHeight) - y * m_pointScaleY);
    };
    auto fromNormalized = [this](float x, float y) {
        // SDL gives finger positions as fractions of the window from the top left. On 540 x 960,
        // (0.25, 0.25) becomes (135, 720).
        return glm::vec2(x * static_cast<float>(m_screenWidth), (1.0f - y) * static_cast<float>(m_screenHeight));
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueueMouseMove(fromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = MouseButtonFromSdl(event.button.button);
            if (button < 0) break;
            // The position is queued ahead of the button, so the press or release lands where it
            // happened even if no motion event came before it.
            Input::QueueMouseMove(fromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            Input::QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its amounts with the opposite sign; multiplying by -1 gives
            // both kinds the same direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN: {
            // The lowest finger number not in use, as a phone numbers them.
            int number = 0;
            // The map is ordered by SDL's id, not by finger number, so the search starts over
            // after each clash. With id 5 holding 1 and id 9 holding 0, the first round passes 1
            // and stops at 0, the second stops at 1, and the third finds 2 free. One round without
            // a restart would have given 1 twice.
            for (bool taken = true; taken; ) {
                taken = false;
                for (const auto& [id, n] : m_fingers) {
                    if (n == number) {
                        taken = true;
                        ++number;
                        break;
                    }
                }
            }
            m_fingers[static_cast<long long>(event.tfinger.fingerId)] = number;
            Input::QueueTouchDown(number, fromNormalized(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            auto found = m_fingers.find(static_cast<long long>(event.tfinger.fingerId));
            // A finger whose press was not recorded has no number, so its motion is dropped, as is
            // its release below.
            if (found != m_fingers.end())
                Input::QueueTouchMove(found->second, fromNormalized(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            auto found = m_fingers.find(static_cast<long long>(event.tfinger.fingerId));
            if (found == m_fingers.end()) break;
            Input::QueueTouchUp(found->second, fromNormalized(event.tfinger.x, event.tfinger.y));
            // Erased after the release is queued, since `found` supplies the number. The number is
            // then free for the next finger: with 0 and 1 down, lifting 0 lets the next touch be 0
            // again.
            m_fingers.erase(found);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL repeat its key-down event; skipping those queues a single press
            // until the release.
            if (event.key.repeat) break;
            const KeyCode key = KeyFromSdl(event.key.keysym);
            if (key != KeyCode::None) Input::QueueKey(key, event.type == SDL_KEYDOWN);
            break;
        }
        default: break;
    }
}

// Empties SDL's queue and returns false when the application has to end, upon which Run leaves the
// loop without stepping another frame.
bool Application::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: return false;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
            case SDL_WINDOWEVENT:
                // Desktop windows report minimising and restoring, while phones send the two
                // application events above; both lead to SetPaused.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                break;
            default: HandleInputEvent(&event); break;
        }
    }
    return true;
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frame = 0;
    // Two separate quit requests are watched: the application's own flag and the one kept by the
    // runtime.
    while (!m_quit && !m_runtime->QuitRequested()) {
        if (m_options.frames && frame >= *m_options.frames) break;
        if (m_script && m_script->Finished()) break;
        if (!PollEvents()) break;
        // Carried out here, between frames, and cleared first so that one request pauses once.
        if (m_pauseRequested) {
            m_pauseRequested = false;
            SetPaused(true);
        }
        // Runs after the window's events and before the step, so what the script does takes effect
        // in the coming frame.
        if (m_script) m_script->BeforeFrame();
        float dt;
        if (m_options.headless) {
            // Headless frames are fixed steps, so runs repeat exactly.
            dt = FrameDuration();
        } else {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // A long stall, such as a dragged window or a debugger stop, would otherwise reach the
            // components as one huge step.
            if (dt > Time::maximumDeltaTime()) dt = Time::maximumDeltaTime();
        }
        m_runtime->Step(dt);
        ++frame;
        if (!m_options.headless && Time::targetFrameRate() > 0) {
            // `last` was taken before the step, so `spent` includes drawing and the swap. At a
            // target of 50 the budget is 20 ms; a frame that took 12 ms sleeps for 8, and one over
            // budget does not sleep.
            const auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(Time::targetFrameRate()));
            const auto spent = Clock::now() - last;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    // A phone sends an application to the background before it ends it:
    // components save on that pause, so a closed window, the end of the
    // frames or of a script loses nothing.
    SetPaused(true);
    m_runtime->Quit();
    // Saved after the pause and the quit, so settings that components change in response to either
    // are written too.
    storage::Settings::Save();
    if (m_script && m_script->Failures() > 0) {
        Log::Error("Script: " + std::to_string(m_script->Failures()) + " step(s) failed");
        return 1;
    }
    return 0;
}

}  // namespace engine
