#include "puzzle/level/ThumbnailCapturer.h"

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
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Space)) Capture([this](std::shared_ptr<Engine::Texture> t) { temp = std::move(t); });
}

void ThumbnailCapturer::Capture(Callback callback) {
    StartCoroutine(CaptureAtEndOfFrame(Engine::WeakRef<ThumbnailCapturer>(this), std::move(callback)));
}

std::shared_ptr<Engine::Texture> ThumbnailCapturer::CaptureNow() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera) {
        Engine::Log::Error("The thumbnail capturer on " + gameObject()->name() + " has no camera.");
        return nullptr;
    }
    float size = camera->orthographicSize;
    std::shared_ptr<Engine::RenderTexture> previousTarget = camera->targetTexture;
    auto target = Engine::RenderTexture::Create(LevelPreviews::kSize, LevelPreviews::kSize);
    camera->targetTexture = target;
    // The square shows the screen's full width: on a portrait screen that is less than its height.
    camera->orthographicSize = size * Engine::Screen::aspect();

    bool canvasShown = backgroundCanvas && backgroundCanvas->activeSelf();
    if (canvasShown) backgroundCanvas->SetActive(false);
    bool rendered = camera->Render();
    if (canvasShown) backgroundCanvas->SetActive(true);

    Engine::Image pixels = rendered ? target->ReadPixels() : Engine::Image{};
    camera->targetTexture = previousTarget;
    camera->orthographicSize = size;
    if (pixels.empty()) {
        Engine::Log::Error("The level preview could not be rendered (no renderer runs).");
        return nullptr;
    }
    return Engine::Texture::FromImage(std::move(pixels));
}

void ThumbnailCapturer::CaptureLevelPreview(std::int64_t level, const std::string& prefix, std::function<void()> done) {
    ThumbnailCapturer* capturer = Instance();
    if (prefix.empty() || !capturer) {
        if (done) done();
        return;
    }
    capturer->Capture([level, prefix, done = std::move(done)](std::shared_ptr<Engine::Texture> texture) {
        if (texture) LevelPreviews::SaveLevelPreview(level, *texture, prefix);
        if (done) done();
    });
}

void RegisterPreviewTypes() { Engine::TypeRegistry::Instance().Register<ThumbnailCapturer>("ThumbnailCapturer"); }

}  // namespace Water
