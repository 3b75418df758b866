/*
 * Renders the level camera into a square texture and hands the picture to a callback or saves it
 * as a level preview. Capture starts a coroutine that waits for the end of the frame and then runs
 * CaptureNow, which borrows the live camera: it swaps the target, size and sometimes position,
 * renders, reads the pixels back and restores everything. CaptureLevelPreview runs the same path
 * on the current instance.
 */
#include "puzzle/level/ThumbnailCapturer.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "puzzle/level/LevelController.h"

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "puzzle/level/LevelPreviews.h"

namespace Water {
namespace {

// Holds the capturer weakly because it can be destroyed during the wait; the coroutine then ends
// without calling the callback.
Engine::Task CaptureAtEndOfFrame(Engine::WeakRef<ThumbnailCapturer> self, ThumbnailCapturer::Callback callback) {
    co_await Engine::Wait::ForEndOfFrame();
    ThumbnailCapturer* capturer = self.get();
    if (!capturer) co_return;
    std::shared_ptr<Engine::Texture> texture = capturer->CaptureNow();
    if (callback) callback(std::move(texture));
}

}  // namespace

void ThumbnailCapturer::Describe(Engine::TypeBuilder& t) {
    t.Field("backgroundCanvas", &ThumbnailCapturer::backgroundCanvas);
}

void ThumbnailCapturer::Update() {
    // The bare `this` relies on CaptureAtEndOfFrame, which calls back only after finding the
    // capturer still there.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Space)) Capture([this](std::shared_ptr<Engine::Texture> t) { temp = std::move(t); });
}

void ThumbnailCapturer::Capture(Callback callback) {
    StartCoroutine(CaptureAtEndOfFrame(Engine::WeakRef<ThumbnailCapturer>(this), std::move(callback)));
}

// With no level, or nothing visible in it, the camera keeps its current framing.
void ThumbnailCapturer::FrameLevelContent(Engine::Camera& camera) {
    LevelController* level = LevelController::Instance();
    if (!level) return;
    bool any = false;
    Engine::Vec2 lo, hi;
    for (Engine::Renderer* r : level->GetComponentsInChildren<Engine::Renderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        Engine::Rect b = r->bounds();
        // A non-finite bound would spoil the whole union, and an empty one would stretch it to a
        // spot where nothing is drawn.
        if (!b.min().isFinite() || !b.max().isFinite() || b.width <= 0 || b.height <= 0) continue;
        // The first bounds replace `lo` and `hi` outright; merging with their initial values could
        // pull in a point outside the level.
        lo = any ? Engine::Vec2{std::min(lo.x, b.x), std::min(lo.y, b.y)} : b.min();
        hi = any ? Engine::Vec2{std::max(hi.x, b.x + b.width), std::max(hi.y, b.y + b.height)} : b.max();
        any = true;
    }
    if (!any) return;
    Engine::Vec2 center = (lo + hi) * 0.5f;
    // The orthographic size is half the view's height, and the target is square, so the longer
    // side decides: content 6 wide and 10 high gives 5 * 1.08 = 5.4.
    float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f * 1.08f;  // a small margin around the pieces
    camera.transform()->SetPosition(center);
    // The lower limit of 1 keeps a tiny piece from being blown up to fill the picture.
    camera.orthographicSize = std::max(half, 1.0f);
}

std::shared_ptr<Engine::Texture> ThumbnailCapturer::CaptureNow(Framing framing) {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera) {
        Engine::Log::Error("The thumbnail capturer on " + gameObject()->name() + " has no camera.");
        return nullptr;
    }
    // Saved before anything changes, since LevelContent framing moves the camera as well as
    // resizing it.
    float size = camera->orthographicSize;
    Engine::Vec2 position = camera->transform()->position();
    std::shared_ptr<Engine::RenderTexture> previousTarget = camera->targetTexture;
    auto target = Engine::RenderTexture::Create(LevelPreviews::kSize, LevelPreviews::kSize);
    camera->targetTexture = target;
    // The square shows the screen's full width: on a portrait screen that is less than its height.
    if (framing == Framing::ScreenWidth) camera->orthographicSize = size * Engine::Screen::aspect();
    else FrameLevelContent(*camera);

    // Remembered so that a canvas that was already hidden is not switched on afterwards.
    bool canvasShown = backgroundCanvas && backgroundCanvas->activeSelf();
    if (canvasShown) backgroundCanvas->SetActive(false);
    bool rendered = camera->Render();
    if (canvasShown) backgroundCanvas->SetActive(true);

    Engine::Image pixels = rendered ? target->ReadPixels() : Engine::Image{};
    // Restored before the empty check, so a failed render also leaves the camera as it was.
    camera->targetTexture = previousTarget;
    camera->orthographicSize = size;
    camera->transform()->SetPosition(position);
    if (pixels.empty()) {
        Engine::Log::Error("The level preview could not be rendered (no renderer runs).");
        return nullptr;
    }
    return Engine::Texture::FromImage(std::move(pixels));
}

void ThumbnailCapturer::CaptureLevelPreview(std::int64_t level, const std::string& prefix, std::function<void()> done) {
    ThumbnailCapturer* capturer = Instance();
    // Here `done` runs inside this call; otherwise it runs from the coroutine at the end of the
    // frame, so callers must cope with both.
    if (prefix.empty() || !capturer) {
        if (done) done();
        return;
    }
    capturer->Capture([level, prefix, done = std::move(done)](std::shared_ptr<Engine::Texture> texture) {
        // A failed capture saves nothing but still calls `done`, so the sequence waiting on it
        // goes on.
        if (texture) LevelPreviews::SaveLevelPreview(level, *texture, prefix);
        if (done) done();
    });
}

void RegisterPreviewTypes() { Engine::TypeRegistry::Instance().Register<ThumbnailCapturer>("ThumbnailCapturer"); }

}  // namespace Water
