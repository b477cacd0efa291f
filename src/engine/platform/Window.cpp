/*
 * Runs the SDL window and its OpenGL ES context: it paces frames, turns SDL events into game input
 * and puts the renderer's picture on the screen. WaitForFrame gives the time to step by,
 * PumpEvents empties the event queue and Draw presents. Events reach State::Handle from PumpEvents
 * and, while the window is minimised, from WaitForFrame, which then sleeps until one arrives.
 * Sizes come in two units, the desktop's for the window and events, and pixels for drawing; State
 * converts between them.
 */
#include "engine/platform/Window.h"

#include "engine/audio/Mixer.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/render/passes/Renderer.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <malloc.h>

#include <thread>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// Integer division gives 16,666,666 nanoseconds.
constexpr auto kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
/// After a stall the game goes on from where it was rather than jumping ahead.
constexpr float kLongestStep = 0.1f;

// Appends SDL's latest error, so call it straight after the SDL call that failed, before another
// one replaces the text.
[[noreturn]] void Fail(std::string_view problem) {
    throw std::runtime_error(fmt::format("{} ({}).", problem, SDL_GetError()));
}

int IgnoreError(void*, void*) {
    return 0;
}

/// Where there is no graphics driver, its loader would complain at length and Xlib would end the program.
void HushDrivers() {
    // The final 0 keeps a value that the user has already set.
    setenv("LIBGL_DEBUG", "quiet", 0);
    setenv("EGL_LOG_LEVEL", "fatal", 0);
    using SetHandler = void* (*)(decltype(&IgnoreError));
    // Looked up at run time, so the program need not link Xlib; where Xlib is not loaded the
    // result is null and nothing happens.
    if (void* setHandler = dlsym(RTLD_DEFAULT, "XSetErrorHandler"))
        reinterpret_cast<SetHandler>(setHandler)(IgnoreError);
}

/// A software renderer takes its buffers from the heap. Left to itself, the allocator would scatter small things over
/// the room of one board's buffers and find new room for the next, and keep a heap for each thread that decodes.
void KeepHeapCompact() {
    // Blocks of 2.5 MiB or more get a mapping of their own, which goes back to the system when
    // freed. Setting the threshold also stops glibc from adjusting it by itself.
    mallopt(M_MMAP_THRESHOLD, 5 << 19);
    // Up to 16 MiB of free room at the top of the heap is kept for reuse.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    mallopt(M_ARENA_MAX, 2);
}

/// SDL's video subsystem, on the desktop or offscreen.
class Video {
public:
    // Tries the desktop first unless offscreen was asked for, then falls back to offscreen unless
    // the window must be shown. The hints come before SDL_InitSubSystem because the drivers read
    // them as they start.
    explicit Video(Window::Visibility visibility) {
        HushDrivers();
        KeepHeapCompact();
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Wayland cannot work without this folder, and would print a complaint of its own.
        if (!SDL_getenv("XDG_RUNTIME_DIR"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
        if (visibility != Window::Visibility::Offscreen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            // Without a display SDL falls back to drawing where nobody can see it, which only suits who asked for it.
            if (!IsOffscreen() || SDL_getenv("SDL_VIDEODRIVER"))
                return;
            // The subsystem has to be shut down before it can start again with another driver.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        if (visibility == Window::Visibility::Shown)
            throw std::runtime_error("There is no display to open a window on.");
        // Override priority is needed to prevail over an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            Fail("Cannot draw offscreen");
    }

    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    Video(const Video&) = delete;

    bool IsOffscreen() const { return std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen"; }
};

// A size counts only when both sides are given; otherwise the height follows the desktop.
glm::ivec2 StartingSize(const Window::Options& options, const Video& video) {
    if (options.width > 0 && options.height > 0)
        return {options.width, options.height};
    SDL_Rect desktop{};
    const bool isKnown = !video.IsOffscreen() && SDL_GetDisplayUsableBounds(0, &desktop) == 0;
    // Nine tenths of the usable height, rounded down to a multiple of 16 so that 9:16 comes out in
    // whole numbers: 1080 gives 972, then 960, and a width of 540.
    const int height = isKnown ? desktop.h * 9 / 10 / 16 * 16 : 960;
    return {height * 9 / 16, height};
}

SDL_Window* OpenWindow(const Window::Options& options, const Video& video) {
    // SDL chooses the window's pixel format as it creates the window, so the attributes have to be
    // set before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const glm::ivec2 size = StartingSize(options, video);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                          size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        Fail("Cannot open a window with OpenGL ES 3");
    // A window that starts smaller than 180 by 320 takes its own size as the minimum, so the limit
    // does not enlarge it.
    SDL_SetWindowMinimumSize(window, std::min(size.x, 180), std::min(size.y, 320));
    return window;
}

// Loads the picture as a texture and reads it back, so the graphics context must exist by now.
void SetIcon(SDL_Window* window, const std::string& path) {
    const std::shared_ptr<Texture> texture = Resources::Load<Texture>(path);
    if (!texture)
        return;
    Bitmap icon = texture->ReadPixels();
    // The surface borrows the bitmap's memory, so the bitmap must outlive it. SDL keeps its own
    // copy of the icon, and the surface can go at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.Pixels().data(), icon.Width(), icon.Height(), 32,
                                                              icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Creating the context also makes it current on this thread, which the swap interval and later GL
// calls rely on.
SDL_GLContext OpenContext(SDL_Window* window) {
    const SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        Fail("OpenGL ES 3 is not available");
    SDL_GL_SetSwapInterval(1);
    return context;
}

} // namespace

struct Window::State {
    explicit State(const Options& options)
        : video(options.visibility), window(OpenWindow(options, video), SDL_DestroyWindow),
          context(OpenContext(window.get()), SDL_GL_DeleteContext) {
        if (options.console)
            overlay.emplace();
        if (!video.IsOffscreen())
            SetIcon(window.get(), options.icon);
        Measure();
    }

    // Takes the size in pixels, which on a dense display exceeds the window's own units. An empty
    // size is remembered but not passed on, so the screen is fitted anew when the window regains
    // one.
    void Measure() {
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
        if (std::exchange(pixels, size) != size && size.x > 0 && size.y > 0)
            Screen::FitWindow(size.x, size.y);
    }

    /// Where the screen lies between the bars.
    glm::ivec2 Origin() const { return (pixels - glm::ivec2(Screen::Width(), Screen::Height())) / 2; }

    // SDL counts rows from the top, the screen from the bottom. The half aims at the middle of a
    // unit, and the ratio turns window units into pixels: in a 540 by 960 window with 1080 by 1920
    // pixels and no bars, (0, 959) becomes (0.5, 0.5) and then (1, 1).
    Vec2 ToScreen(int x, int y) const {
        glm::ivec2 size;
        SDL_GetWindowSize(window.get(), &size.x, &size.y);
        return Vec2(x + 0.5f, size.y - y - 0.5f) * Vec2(pixels) / Vec2(size) - Vec2(Origin());
    }

    // Acts only on a change, because Handle calls it for each window event.
    void SetMinimised(bool minimised) {
        if (std::exchange(isMinimised, minimised) == minimised)
            return;
        if (Mixer* mixer = Mixer::Current())
            mixer->SetPaused(minimised);
        Runtime::OnSuspended()(minimised);
    }

    void Handle(const SDL_Event& event) {
        const bool isButton = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
        if (isButton && event.button.button != SDL_BUTTON_LEFT)
            return;
        // SDL reports the first finger as the mouse.
        if (isButton)
            pointer = ToScreen(event.button.x, event.button.y);
        else if (event.type == SDL_MOUSEMOTION)
            pointer = ToScreen(event.motion.x, event.motion.y);
        // The overlay comes before the game, and an event it takes goes no further. The pointer is
        // already up to date for it.
        if (overlay && overlay->Take(event, pointer))
            return;

        switch (event.type) {
        case SDL_QUIT: Runtime::RequestQuit(); break;
        case SDL_MOUSEMOTION: Input::FeedMove(pointer); break;
        case SDL_MOUSEBUTTONDOWN:
            // A press on the bars is not fed, and as isPressed stays false, neither is its
            // release.
            isPressed = Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(pointer);
            if (isPressed)
                Input::FeedPress(pointer);
            break;
        case SDL_MOUSEBUTTONUP:
            // No bounds test here: a press that began on the screen gets its release even when the
            // pointer has since left it.
            if (std::exchange(isPressed, false))
                Input::FeedRelease(pointer);
            break;
        case SDL_MOUSEWHEEL: Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
        case SDL_KEYDOWN:
            // SDL's codes for these keys are the lower-case ASCII letters, so the cast is exact.
            // Repeats are dropped, and a held key counts once.
            if (const SDL_Keycode key = event.key.keysym.sym; key >= SDLK_a && key <= SDLK_z && !event.key.repeat)
                Input::FeedKey(static_cast<char>(key));
            else if ((key == SDLK_LEFT || key == SDLK_RIGHT) && !event.key.repeat)
                Input::FeedKey(key == SDLK_LEFT ? Input::kLeftArrow : Input::kRightArrow);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                Input::FeedBack();
            break;
        case SDL_WINDOWEVENT:
            // Reads the window's flags instead of telling the event types apart, so any window
            // event brings the state up to date.
            SetMinimised(SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED);
            Measure();
            // A window that was resized or uncovered needs its picture again even if no scene has
            // changed.
            renderer.Invalidate();
            break;
        }
    }

    // The order of these members matters: each is built from or needs those above it, and they go
    // in reverse, so the renderer and overlay are destroyed while the context still exists.
    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(SDL_GLContext)> context;
    Renderer renderer;
    std::optional<DebugOverlay> overlay;

    glm::ivec2 pixels{0};
    Vec2 pointer{0};
    // Whether a press was fed to the game that still awaits its release.
    bool isPressed = false;
    bool isMinimised = false;
    /// When the last frame was due; none before the first and after a sleep.
    std::optional<Clock::time_point> lastFrame;
};

Window::Window(const Options& options) : m_State(std::make_unique<State>(options)) {}

// Defined here because unique_ptr needs the complete State to destroy it.
Window::~Window() = default;

float Window::WaitForFrame() {
    for (SDL_Event event; m_State->isMinimised && !Runtime::IsQuitRequested() && SDL_WaitEvent(&event);) {
        m_State->Handle(event);
        // Forgets the beat, so that the time spent asleep is not counted as a step.
        m_State->lastFrame.reset();
    }
    const Clock::time_point now = Clock::now();
    // Without an earlier frame it pretends one was due a period ago, so the first frame neither
    // waits nor jumps.
    const Clock::time_point last = m_State->lastFrame.value_or(now - kFramePeriod);
    // A frame that is only a little late keeps the beat, so that motion stays even.
    if (now < last + kFramePeriod * 3 / 2) {
        // The beat advances from when the last frame was due, not from now. A frame 10 ms after it
        // sleeps about 6.7 ms; one at 20 ms does not sleep, and the next is still due at 33.3 ms,
        // which makes up the delay.
        m_State->lastFrame = last + kFramePeriod;
        std::this_thread::sleep_until(*m_State->lastFrame);
        return Runtime::kFixedStep;
    }
    // From 25 ms on the beat starts afresh from now and the real time is returned: 40 ms gives
    // 0.04, three seconds give 0.1.
    m_State->lastFrame = now;
    return std::min(std::chrono::duration<float>(now - last).count(), kLongestStep);
}

void Window::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);)
        m_State->Handle(event);
}

void Window::Draw() {
    if (m_State->isMinimised)
        return;
    // With an overlay the frame is presented even when the scenes stand still; without one an
    // unchanged picture costs no swap.
    const bool hasChanged = m_State->renderer.Draw();
    if (m_State->overlay)
        m_State->overlay->Draw(m_State->renderer);
    else if (!hasChanged)
        return;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Only a picture of another size than the window leaves bars, which need clearing to black.
    if (glm::ivec2(m_State->renderer.Frame().Size()) != m_State->pixels) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    m_State->renderer.Present(m_State->Origin());
    if (m_State->video.IsOffscreen())
        glFinish();
    else
        SDL_GL_SwapWindow(m_State->window.get());
}

void Window::Invalidate() {
    m_State->renderer.Invalidate();
}

Bitmap Window::Capture(int scale) {
    return m_State->renderer.Capture(scale);
}

// Reads the window's framebuffer, which Draw leaves unswapped when offscreen; after a swap its
// contents would be undefined. GL delivers the bottom row first, hence the flip.
Bitmap Window::Shown() const {
    Bitmap shown(m_State->pixels.x, m_State->pixels.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, shown.Width(), shown.Height(), GL_RGBA, GL_UNSIGNED_BYTE, shown.Pixels().data());
    shown.FlipRows();
    return shown;
}

int Window::DrawCalls() const {
    return m_State->renderer.DrawCallCount();
}

} // namespace Engine
