/*
 * Opens an SDL drawing target, a CPU surface or a window, and makes the renderer for it. SDL
 * failures are logged and leave renderer_ null, so a caller has to test ok() after construction.
 * The newest device puts itself in `current`, where Current() finds it until that device is
 * destroyed.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {
RenderDevice* current = nullptr;
std::uint64_t nextId = 1;
}  // namespace

RenderDevice::RenderDevice(const Options& o) : id_(nextId++) {
    if (o.headless) {
        // A plain surface and its software renderer need no video subsystem, so this branch leaves
        // videoInit_ false.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) Log::Error(std::string("The headless surface could not be made: ") + SDL_GetError());
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("The video system could not start: ") + SDL_GetError());
        } else {
            videoInit_ = true;
            // SDL reads this hint when a texture is created, so it is set before the device can
            // have textures.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        }
        if (window_) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            renderer_ = SDL_CreateRenderer(window_, -1, flags);
            if (!renderer_) {
                Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software.");
                // The second try drops vsync as well as acceleration but still asks for render
                // targets, which render textures need.
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            }
            if (!renderer_) Log::Error(std::string("No renderer could be made: ") + SDL_GetError());
        }
    }
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Set even when no renderer was made: a non-null Current() does not imply ok().
    current = this;
}

RenderDevice::~RenderDevice() {
    // When one device replaces another, the new one is constructed before the old one dies; the
    // test keeps the old destructor from clearing the new pointer.
    if (current == this) current = nullptr;
    // The renderer goes before the surface or window it draws into, and the video subsystem goes
    // last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

RenderDevice* RenderDevice::Current() { return current; }

void RenderDevice::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) return;
    if (surface_) {
        width = surface_->w;
        height = surface_->h;
    }
}

float RenderDevice::pointScale() const {
    if (!window_) return 1.0f;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    OutputSize(pw, ph);
    // A window 540 points wide with a 1080 pixel output gives 2; a size of 0 gives 1 instead of a
    // division by zero.
    return ww > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

float RenderDevice::dpi() const {
    // Headless runs behave like a phone of the baseline density, so one dp is one pixel.
    constexpr float kBaseline = 160.0f;
    if (!window_) return kBaseline;
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi * pointScale();
    return 96.0f * pointScale();
}

void RenderDevice::Present() {
    // Headless, presenting flushes the queued drawing into the surface.
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace Engine
