#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class Camera;
class GameObject;
class Texture;
}  // namespace Engine

namespace Water {

// On the camera that renders the level: renders it once, after the frame is drawn, into a square
// picture of LevelPreviews::kSize pixels that spans the full screen width. Releasing the space key
// makes a capture into `temp` (a developer aid).
class ThumbnailCapturer : public Engine::Component {
public:
    using Callback = std::function<void(std::shared_ptr<Engine::Texture>)>;

    std::shared_ptr<Engine::Texture> temp;         // the last capture made with the space key
    Engine::GameObject* backgroundCanvas = nullptr;  // hidden while rendering (the home screen's backdrop)

    // The most recently created capturer, or null when it is gone.
    static ThumbnailCapturer* Instance() { return instance_.get(); }

    const char* typeName() const override { return "ThumbnailCapturer"; }
    static void Describe(Engine::TypeBuilder& t);
    void Awake() override { instance_ = this; }
    void Update() override;

    // Starts a capture; the callback gets the new picture (null, logged, when no camera or renderer).
    void Capture(Callback callback);
    // The capture itself, now: the camera renders into a temporary square target.
    // How much of the level a capture frames: the square of the screen's width (what a won level saves),
    // or a square around everything the level shows (the built-in previews: no piece is cut off).
    enum class Framing { ScreenWidth, LevelContent };
    std::shared_ptr<Engine::Texture> CaptureNow(Framing framing = Framing::ScreenWidth);

private:
    static void FrameLevelContent(Engine::Camera& camera);

public:

    // What a result sequence does after a win: with a non-empty prefix and a capturer present, captures
    // and saves the level's preview, then calls `done`; otherwise calls `done` at once.
    static void CaptureLevelPreview(std::int64_t level, const std::string& prefix, std::function<void()> done = {});

private:
    static inline Engine::WeakRef<ThumbnailCapturer> instance_;
};

// Registers the preview components with the type registry.
void RegisterPreviewTypes();

}  // namespace Water
