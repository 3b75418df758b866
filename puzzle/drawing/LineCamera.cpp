/*
 * Keeps a second camera at the main camera's zoom and cuts regions out of what it renders. Crop
 * only starts a coroutine; the pixels are read later, and the result arrives through the callback,
 * not as a return value.
 */
#include "puzzle/drawing/LineCamera.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Water {

void LineCamera::Describe(Engine::TypeBuilder& t) { t.Field("targetCamera", &LineCamera::targetCamera); }

void LineCamera::Update() {
    if (!targetCamera) return;
    // When the target is itself the main camera there is nothing to copy.
    if (Engine::Camera* main = Engine::Camera::main(); main && main != targetCamera)
        targetCamera->orthographicSize = main->orthographicSize;
}

void LineCamera::Crop(Engine::Vec2 center, Engine::Vec2 extents,
                      std::function<void(std::shared_ptr<Engine::Texture>)> callback) {
    StartCoroutine(CropAtEndOfFrame(center, extents, std::move(callback)));
}

Engine::Task LineCamera::CropAtEndOfFrame(Engine::Vec2 center, Engine::Vec2 extents,
                                          std::function<void(std::shared_ptr<Engine::Texture>)> callback) {
    // Waits until the frame has been rendered, so the pixels read include this frame's lines.
    co_await Engine::Wait::ForEndOfFrame();
    std::shared_ptr<Engine::Texture> out;
    if (targetCamera && targetCamera->targetTexture) {
        Engine::Image picture = targetCamera->targetTexture->ReadPixels();
        // The picture is square and looks at the origin: world h units span the whole texture.
        float h = 2 * targetCamera->orthographicSize;
        int W = picture.width(), H = picture.height();
        // With orthographicSize 4, h is 8; in a texture 1024 wide, extents.x 1 gives w = 256, and
        // center.x 0 gives x0 = 384. A tiny region still yields one pixel.
        int w = std::max(1, static_cast<int>(2 * extents.x / h * W));
        int hh = std::max(1, static_cast<int>(2 * extents.y / h * H));
        // Adding h / 2 moves the zero point from the picture's centre to its edge.
        int x0 = static_cast<int>((center.x - extents.x + h / 2) / h * W);
        int y0 = static_cast<int>((center.y - extents.y + h / 2) / h * H);
        if (!picture.empty()) {
            Engine::Image crop(w, hh);
            for (int y = 0; y < hh; ++y)
                for (int x = 0; x < w; ++x) crop.SetPixel(x, y, picture.GetPixel(x0 + x, y0 + y));
            out = Engine::Texture::FromImage(std::move(crop), Engine::FilterMode::Point);
        }
    }
    if (callback) callback(out);
}

}  // namespace Water
