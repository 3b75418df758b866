#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"

namespace Engine {

class Camera;
class RenderDevice;
class Renderer;

struct RenderSettings {
    bool headless = true;               // software drawing into memory, no display needed
    int width = 540;                    // window (points) or surface (pixels) size; portrait by default
    int height = 960;
    std::string title = "Waterline";    // window title
    bool vsync = true;                  // window mode: wait for the display
};

// Draws the frame: every enabled camera by depth (cameras with a target texture first), then the
// overlays in screen pixels, then presents. Window mode opens a resizable, high-DPI aware window with
// an accelerated renderer (software when none is available); headless draws in software into memory.
class RenderSystem : public EngineSystem {
public:
    using Overlay = std::function<void(RenderContext&)>;

    explicit RenderSystem(RenderSettings settings = {});
    ~RenderSystem() override;

    static RenderSystem* Current();

    bool ok() const;
    bool headless() const { return settings_.headless; }
    RenderContext& context() { return *context_; }

    void Render() override;
    // Draws cameras and overlays without presenting.
    void DrawFrame();
    // Draws one camera into its target now.
    void RenderCamera(Camera& camera);

    // Overlays draw after every camera, lowest order first (equal orders in the order added), in
    // pixel space on the screen. Returns an id for RemoveOverlay.
    int AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(int id);

    // The pixels of the frame last drawn (top row first in memory; see Image).
    Image ReadScreen();
    // Writes the frame last drawn as PNG (temporary file, then rename). False (logged) on failure.
    bool CaptureScreenshot(const std::string& path);

    struct Stats {
        int renderersDrawn = 0;   // over every camera of the last frame
        int renderersCulled = 0;
        std::int64_t drawCalls = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    void UpdateScreen();
    bool FirstCameraClearsScreen() const;

    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    RenderSettings settings_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<RenderContext> context_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    bool drewFrame_ = false;
    Stats stats_;
    std::vector<Renderer*> visible_;
    std::vector<Camera*> cameras_;
};

}  // namespace Engine
