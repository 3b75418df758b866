/*
 * Runs a frame from the camera list to the presented image. Render() refreshes Screen, lets
 * DrawFrame() draw the cameras and overlays through the shared context, then presents.
 * RenderCamera() picks, sorts and draws the renderers for one camera, and adds to the statistics
 * that DrawFrame() resets. The screenshot path reuses DrawFrame() and reads the pixels back before
 * presenting. Without a working device the drawing and reading methods return early.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {
RenderSystem* current = nullptr;

// Touching edges count as overlap, so a box of zero height lying on the view's border is still
// drawn.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
}  // namespace

RenderSystem::RenderSystem(RenderSettings settings) : settings_(std::move(settings)) {
    RenderDevice::Options o;
    o.headless = settings_.headless;
    o.width = std::max(1, settings_.width);
    o.height = std::max(1, settings_.height);
    o.title = settings_.title;
    o.vsync = settings_.vsync;
    device_ = std::make_unique<RenderDevice>(o);
    if (!device_->ok() && !settings_.headless) {
        Log::Warning("No window could be opened; drawing headless instead.");
        // Changed along with the options, so headless() reports the mode in use and not the one
        // asked for. If this second device fails too, ok() stays false.
        settings_.headless = true;
        o.headless = true;
        device_ = std::make_unique<RenderDevice>(o);
    }
    // Made after the fallback, so the context is given the device that stays.
    context_ = std::make_unique<RenderContext>(*device_);
    UpdateScreen();
    current = this;
}

RenderSystem::~RenderSystem() {
    if (current == this) current = nullptr;
    // The context was built on the device, so it is let go first.
    context_.reset();
    device_.reset();
}

RenderSystem* RenderSystem::Current() { return current; }

bool RenderSystem::ok() const { return device_ && device_->ok(); }

void RenderSystem::UpdateScreen() {
    int w = 0, h = 0;
    device_->OutputSize(w, h);
    Screen::Set(w, h, device_->dpi(), device_->pointScale());
}

void RenderSystem::Render() {
    if (!ok()) return;
    // Done before drawing, so a resized window has its new size in Screen when the cameras run.
    UpdateScreen();
    DrawFrame();
    device_->Present();
}

void RenderSystem::DrawFrame() {
    if (!ok()) return;
    stats_ = {};
    cameras_.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Cameras of equal depth keep their order from allCameras().
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Texture cameras go first, so a screen camera can show what they drew in this same frame.
    for (Camera* c : cameras_)
        if (c->targetTexture) RenderCamera(*c);

    context_->SetTarget(nullptr);
    // Black fills the bars left by viewports that do not cover the screen; when the first camera
    // clears the whole screen anyway, that fill would be overwritten at once.
    if (!FirstCameraClearsScreen()) context_->Clear(Color::Black());
    stats_.drawCalls += context_->drawCalls();
    for (Camera* c : cameras_)
        if (!c->targetTexture) RenderCamera(*c);

    context_->SetTarget(nullptr);
    // Overlays may add or remove overlays while drawing: walk a copy.
    std::vector<OverlayEntry> list = overlays_;
    // An overlay removed during this loop still draws this frame, and one added waits for the
    // next.
    for (auto& o : list) {
        // Set again for each overlay, so a view or blend mode changed by one does not carry over
        // to the next.
        context_->SetPixelSpace();
        context_->SetBlendMode(BlendMode::Alpha);
        o.draw(*context_);
    }
    stats_.drawCalls += context_->drawCalls();
    drewFrame_ = true;
}

// Looks no further than the first screen camera, since later ones draw over it. The screen must
// already be the target, because the size compared is that of the current target. On a 540x960
// screen a viewport 270 wide gives false. A mismatch, or no screen camera at all, just costs one
// black fill.
bool RenderSystem::FirstCameraClearsScreen() const {
    for (const Camera* c : cameras_) {
        if (c->targetTexture) continue;
        if (c->clearFlags != CameraClearFlags::SolidColor) return false;
        Rect r = c->pixelRect();
        return r.x == 0 && r.y == 0 && r.width == static_cast<float>(context_->targetWidth()) &&
               r.height == static_cast<float>(context_->targetHeight());
    }
    return false;
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!ok()) return;
    context_->SetTarget(camera.targetTexture.get());
    context_->SetWorldView(camera.transform()->position(), camera.orthographicSize, camera.pixelRect());
    context_->SetBlendMode(BlendMode::Alpha);
    if (camera.clearFlags == CameraClearFlags::SolidColor) context_->Clear(camera.backgroundColor);
    // Valid for this camera only after SetWorldView above.
    const Rect view = context_->visibleRect();
    // visible_ is a member reused between cameras, so a Draw called from the loop below must not
    // call RenderCamera: that would clear the list being walked.
    visible_.clear();
    for (Renderer* r : Renderer::active()) {
        if (!r->isActiveAndEnabled() || r->isDestroyed()) continue;
        if (!(camera.cullingMask & Layers::Bit(r->gameObject()->layer()))) continue;
        Rect b = r->bounds();
        if (b.width <= 0 && b.height <= 0) continue;
        if (!overlaps(b, view)) {
            ++stats_.renderersCulled;
            continue;
        }
        visible_.push_back(r);
    }
    // The list is in creation order already; a stable sort keeps it for equal layer and order.
    std::stable_sort(visible_.begin(), visible_.end(), [](const Renderer* a, const Renderer* b) {
        int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
        return la != lb ? la < lb : a->sortingOrder() < b->sortingOrder();
    });
    for (Renderer* r : visible_) {
        context_->SetBlendMode(BlendMode::Alpha);
        r->Draw(*context_);
    }
    stats_.renderersDrawn += static_cast<int>(visible_.size());
    stats_.drawCalls += context_->drawCalls();
}

int RenderSystem::AddOverlay(Overlay overlay, int order) {
    int id = nextOverlay_++;
    // upper_bound finds the place after equal orders: with orders 0, 0, 5 present, a new 0 goes in
    // at index 2, behind the older two.
    auto it = std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(it, {id, order, std::move(overlay)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const OverlayEntry& e) { return e.id == id; }), overlays_.end());
}

Image RenderSystem::ReadScreen() {
    if (!ok()) return {};
    context_->SetTarget(nullptr);
    int w = context_->targetWidth(), h = context_->targetHeight();
    Image image(w, h);
    // The last argument is the bytes per row, four per pixel with no padding: 2160 for a width of
    // 540. RGBA32 means the byte order R, G, B, A on any platform.
    if (SDL_RenderReadPixels(device_->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4) != 0) {
        Log::Error(std::string("The screen could not be read: ") + SDL_GetError());
        return {};
    }
    return image;
}

bool RenderSystem::CaptureScreenshot(const std::string& path) {
    if (!ok()) {
        Log::Error("No screenshot can be taken without a renderer.");
        return false;
    }
    // Headless, the surface still holds the last frame. A window's back buffer is undefined after
    // presenting, so the same state is drawn again and read before it is presented.
    bool redraw = !drewFrame_ || !device_->headless();
    if (redraw) DrawFrame();
    Image image = ReadScreen();
    if (redraw) device_->Present();
    return !image.empty() && image.SavePNG(path);
}

}  // namespace Engine
