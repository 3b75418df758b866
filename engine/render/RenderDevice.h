#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace Engine {

// Owns the SDL window (window mode) or the CPU surface (headless) and the SDL renderer drawing into it.
// Internal to engine/render: nothing outside this folder includes it.
class RenderDevice {
public:
    struct Options {
        bool headless = true;
        int width = 540;            // window or surface size, pixels (window: in points before high-DPI scaling)
        int height = 960;
        std::string title = "Waterline";
        bool vsync = true;          // window mode only
    };

    explicit RenderDevice(const Options& options);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    bool headless() const { return surface_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The headless CPU surface the renderer draws into; null in window mode.
    SDL_Surface* surface() const { return surface_; }
    // Drawable size in pixels (the high-DPI back buffer in window mode).
    void OutputSize(int& width, int& height) const;
    // Pixels per window point (2 on a typical high-DPI display, 1 headless).
    float pointScale() const;
    float dpi() const;
    void Present();

    // A number unique to this device for the run; textures made for another device are remade.
    std::uint64_t id() const { return id_; }
    // The device drawing now, or null. Textures check it before touching their SDL copies.
    static RenderDevice* Current();

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    std::uint64_t id_;
};

}  // namespace Engine
