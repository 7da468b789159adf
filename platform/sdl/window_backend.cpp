// The Backend for playing: an SDL window with its renderer, real time, real input and sound.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/software_gl.h"

namespace gv {

namespace {

constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

Key keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_PAUSE:
            return Key::Pause;
        case SDLK_F11:
            return Key::F11;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_p:
            return Key::P;
        case SDLK_r:
            return Key::R;
        default:
            return Key::Other;
    }
}

class WindowBackend final : public Backend {
public:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, const WindowOptions& options)
        : window_(window),
          renderer_(renderer),
          drawer_(
              std::make_unique<sdl::FrameDrawer>(renderer, options.assetsDir, options.fontFile)),
          frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
          start_(SDL_GetPerformanceCounter()) {
        std::string problem;
        audio_ = sdl::openAudio(options.assetsDir, {}, problem);
        if (!audio_->audible())
            std::fprintf(stderr, "grillvane: %s; playing silently\n", problem.c_str());
    }

    ~WindowBackend() override {
        if (const char* stats = std::getenv("GRILLVANE_FRAME_STATS"); stats && *stats == '1')
            std::fprintf(stderr,
                         "grillvane: %ld frames, %ld late (>2 ms), latest by %.1f ms; %ld "
                         "presented\n",
                         pacer_.frames(), pacer_.late(), pacer_.worstLateSeconds() * 1000,
                         presented_);
        // The window goes when the game ends; the exit closes the sound device without the wait.
        audio_->leaveOpenForExit();
        audio_.reset();
        drawer_.reset();  // its textures belong to the renderer
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        sdl::stopSubsystems(kVideo);
    }

    bool headless() const override { return false; }

    double realSeconds() const override {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
    }

    void pollEvents(std::vector<InputEvent>& out) override {
        // Window coordinates to renderer pixels, which differ on high-DPI screens.
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        float sx = ww > 0 ? static_cast<float>(pw) / ww : 1,
              sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
        bool quitSent = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            InputEvent ev;
            switch (e.type) {
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                            : InputEvent::Kind::PointerUp;
                    ev.x = e.button.x * sx;
                    ev.y = e.button.y * sy;
                    out.push_back(ev);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    ev.kind = InputEvent::Kind::PointerMove;
                    ev.x = e.motion.x * sx;
                    ev.y = e.motion.y * sy;
                    out.push_back(ev);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP:
                    ev.kind = e.type == SDL_FINGERDOWN     ? InputEvent::Kind::TouchDown
                              : e.type == SDL_FINGERMOTION ? InputEvent::Kind::TouchMove
                                                           : InputEvent::Kind::TouchUp;
                    ev.finger = fingerIndex(e.tfinger.fingerId);
                    ev.x = e.tfinger.x * pw;  // normalised to the window
                    ev.y = e.tfinger.y * ph;
                    out.push_back(ev);
                    if (e.type == SDL_FINGERUP) releaseFinger(e.tfinger.fingerId);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.repeat) break;
                    ev.kind =
                        e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                    ev.key = keyOf(e.key.keysym.sym);
                    out.push_back(ev);
                    break;
                case SDL_QUIT:
                    if (!quitSent) out.push_back({.kind = InputEvent::Kind::Quit});
                    quitSent = true;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                        if (!quitSent) out.push_back({.kind = InputEvent::Kind::Quit});
                        quitSent = true;
                    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                               e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                               e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        redraw_ = true;  // what the window showed may be gone
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        out.push_back({.kind = InputEvent::Kind::FocusLost});
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        out.push_back({.kind = InputEvent::Kind::FocusGained});
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    out.push_back({.kind = InputEvent::Kind::FocusLost});
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    out.push_back({.kind = InputEvent::Kind::FocusGained});
                    break;
                default:
                    break;
            }
        }
    }

    int screenWidth() const override { return outputSize().first; }
    int screenHeight() const override { return outputSize().second; }

    void present(const DrawList& frame) override {
        // Going to the whole screen and back changes the output without a resize event on some
        // systems; the renderer's viewport would then keep the old size and crop the frame.
        if (auto size = outputSize(); size != drawnSize_) {
            drawnSize_ = size;
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            redraw_ = true;
        }
        // Nobody sees a hidden window; a paused or still frame is already on screen.
        if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
            redraw_ = true;
            ++stillFrames_;
            return;
        }
        if (!redraw_ && drawer_->unchanged(frame)) {
            ++stillFrames_;
            return;
        }
        redraw_ = false;
        stillFrames_ = 0;
        drawer_->draw(frame);
        SDL_RenderPresent(renderer_);
        ++presented_;
    }

    void waitNextFrame(int targetFps) override {
        // In the background with nothing moving for a while (paused on a focus loss, say), a
        // few frames a second are enough to notice a change.
        const bool background = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) == 0;
        if (background && stillFrames_ >= kStillBeforeSlowing)
            targetFps = std::min(targetFps > 0 ? targetFps : 60, kBackgroundFps);
        pacer_.wait(targetFps);
    }

    bool saveScreenshot(const DrawList& frame, const std::string& path,
                        std::string& error) override {
        auto [pw, ph] = outputSize();
        int w = frame.width > 0 ? frame.width : pw, h = frame.height > 0 ? frame.height : ph;
        SDL_Texture* target = nullptr;
        if (SDL_RenderTargetSupported(renderer_))
            target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, w, h);
        if (target) {
            SDL_SetRenderTarget(renderer_, target);
        } else {
            // No targets: draw on the back buffer, which the next present replaces.
            w = std::min(w, pw);
            h = std::min(h, ph);
            redraw_ = true;
        }
        drawer_->draw(frame);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect area{0, 0, w, h};
        bool read = shot && SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888,
                                                 shot->pixels, shot->pitch) == 0;
        if (!read) error = std::string("cannot read the frame back: ") + SDL_GetError();
        if (target) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_DestroyTexture(target);
        }
        const bool saved = read && sdl::savePng(shot, path, error);
        if (shot) SDL_FreeSurface(shot);
        return saved;
    }

    AudioDevice& audio() override { return *audio_; }

    void keepScreenAwake(bool awake) override {
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    // The address was checked (https://, no spaces or quotes); SDL hands it to the desktop's
    // opener without a shell.
    void openUrl(const std::string& address) override {
        if (SDL_OpenURL(address.c_str()) != 0)
            log::write(std::string("the browser could not be opened: ") + SDL_GetError());
    }

    void copyText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            log::write(std::string("the clipboard could not be written: ") + SDL_GetError());
    }

private:
    std::pair<int, int> outputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }

    // Fingers are numbered from 0 in the order they touch; a lifted finger frees its number.
    int fingerIndex(SDL_FingerID id) {
        auto found = std::find(fingers_.begin(), fingers_.end(), id);
        if (found != fingers_.end()) return static_cast<int>(found - fingers_.begin());
        auto free = std::find(fingers_.begin(), fingers_.end(), kNoFinger);
        if (free != fingers_.end()) {
            *free = id;
            return static_cast<int>(free - fingers_.begin());
        }
        fingers_.push_back(id);
        return static_cast<int>(fingers_.size() - 1);
    }

    void releaseFinger(SDL_FingerID id) {
        auto found = std::find(fingers_.begin(), fingers_.end(), id);
        if (found != fingers_.end()) *found = kNoFinger;
        while (!fingers_.empty() && fingers_.back() == kNoFinger)
            fingers_.pop_back();
    }

    void toggleFullscreen() override {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Not every video driver gives the window its size back when it leaves the screen.
        if (full && windowedW_ > 0 && windowedH_ > 0)
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
    }

    static constexpr SDL_FingerID kNoFinger = -1;
    static constexpr long kStillBeforeSlowing = 25;  // half a second at 50 fps
    static constexpr int kBackgroundFps = 10;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<sdl::FrameDrawer> drawer_;
    std::unique_ptr<sdl::SdlAudio> audio_;
    double frequency_;
    Uint64 start_;
    sdl::FramePacer pacer_;
    std::pair<int, int> drawnSize_{0, 0};
    int windowedW_ = 0, windowedH_ = 0;  // the window's size before it took the whole screen
    bool redraw_ = true;    // draw and present the next frame even if it did not change
    long stillFrames_ = 0;  // frames in a row that showed nothing new
    long presented_ = 0;
    std::vector<SDL_FingerID> fingers_;
};

}  // namespace

std::unique_ptr<Backend> createWindowBackend(const WindowOptions& options, std::string& error) {
    // Touches and mouse stay apart: the engine handles both and must not see each twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL keeps the screen on by default; the game decides through keepScreenAwake().
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!sdl::startSubsystems(kVideo)) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL quietly falls back to drivers that draw nowhere; only take those
    // when asked for by name (SDL_VIDEODRIVER).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") &&
        !(requested && std::string(requested).find(driver) != std::string::npos)) {
        error = "no display: only SDL's " + driver + " video driver is available";
        sdl::stopSubsystems(kVideo);
        return nullptr;
    }
    // Drawing in software, the window's pixels need no GL texture behind them; without a GPU
    // that texture would load a whole GL stack for nothing.
    if (const char* render = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        driver == "offscreen" || (render && std::string(render) == "software"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        sdl::stopSubsystems(kVideo);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kSmallestWindowWidth, kSmallestWindowHeight);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // OpenGL on a software rasteriser draws what SDL's software renderer draws, at several times
    // its cost; unless the player picked a renderer, take the cheaper one.
    const char* picked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (std::string gl = renderer && !(picked && *picked) ? sdl::softwareGlOf(renderer) : "";
        !gl.empty()) {
        SDL_DestroyRenderer(renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer)
            log::write("window: OpenGL here is " + gl +
                       ", a software rasteriser; drawing with SDL's software renderer instead "
                       "(SDL_RENDER_DRIVER=opengl keeps OpenGL)");
        else
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        sdl::stopSubsystems(kVideo);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::make_unique<WindowBackend>(window, renderer, options);
}

}  // namespace gv
