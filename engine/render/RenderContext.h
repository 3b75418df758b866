#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct DrawCommand;
struct DrawState;
class DrawList;
class Image;
class RenderDevice;
class RenderTexture;
class Texture;

// A corner of drawn geometry: position in the current space (world units or pixels), colour, and
// texture coordinates in 0..1 with v counted from the texture's bottom edge.
struct Vertex {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

enum class BlendMode {
    Alpha,     // ordinary transparency (default)
    Additive,  // light adds up: glows, sparkles
    None,      // overwrite, alpha included
};

// The one drawing API of renderers, overlays and the UI. It draws into the screen or a render texture,
// in one of two spaces:
//  - world space of a camera (SetWorldView): coordinates in world units, y up;
//  - pixel space (SetPixelSpace): target pixels with the origin at the bottom-left corner, y up.
// Camera rotation is not supported: a world view is always axis-aligned.
class RenderContext {
public:
    explicit RenderContext(RenderDevice& device);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The target of drawing: a render texture, or null for the screen. Resets space and clipping.
    void SetTarget(RenderTexture* target);
    RenderTexture* target() const { return target_; }
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    // World space: the point `center` at the middle of `viewport` (target pixels, bottom-left origin);
    // `orthographicSize` world units from the middle to the top edge. Drawing is clipped to the viewport.
    void SetWorldView(Vec2 center, float orthographicSize, Rect viewport);
    // Pixel space over the whole target (overlays, UI).
    void SetPixelSpace();
    bool worldSpace() const { return world_; }
    // Target pixels per unit of the current space (1 in pixel space).
    float pixelsPerUnit() const { return scale_; }
    Vec2 ToPixel(Vec2 p) const { return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }
    Vec2 FromPixel(Vec2 px) const { return {(px.x - offset_.x) / scale_, (px.y - offset_.y) / scale_}; }
    // The visible area in the current space.
    Rect visibleRect() const;

    // Clipping in target pixels (bottom-left origin); nested rectangles intersect.
    void PushClipRect(Rect pixels);
    void PopClipRect();

    void SetBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode blendMode() const { return blend_; }

    // Fills the viewport (or the whole target in pixel space) with a colour, alpha included.
    void Clear(Color color);

    // Triangles; indices may be empty (then every three vertices form one). Texture may be null.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {});
    // A textured quad. corners: bottom-left, bottom-right, top-right, top-left of the picture;
    // uv: the part of the texture (0..1, origin bottom-left). Rotated or mirrored rectangles are fine.
    void DrawQuad(const Texture& texture, const Vec2 corners[4], Rect uv = {0, 0, 1, 1}, Color tint = Color::White());
    void FillRect(Rect rect, Color color);
    // Any simple polygon, convex or not, in either winding.
    void FillPolygon(std::span<const Vec2> points, Color color);
    // segments <= 0 picks a count from the radius on screen.
    void FillCircle(Vec2 center, float radius, Color color, int segments = 0);
    void DrawLine(Vec2 a, Vec2 b, float width, Color color);
    // Mitred joins; closed adds the segment back to the first point.
    void DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed = false);

    // Draws into `target` (cleared to transparent, pixel space, no clip) and returns to the target,
    // space, clipping and blending in use before; false, with nothing drawn, when the texture cannot
    // be drawn into. Lets a caller keep a picture it would otherwise draw again every frame.
    bool DrawInto(RenderTexture& target, const std::function<void()>& draw);
    // Whether BlendPicture can draw now: the target is the headless software screen.
    bool blendsPictures() const;
    // Blends a picture (top row first) onto the screen at whole pixels, its top-left corner at `left`,
    // `top` (pixels from the top-left), within the clip, with the blend the software rasteriser gives
    // its triangles: a picture of triangles drawn without blending then lands as they would have.
    // `version` names the picture's pixels for recordings (0: they are read to name them).
    bool BlendPicture(const Image& picture, int left, int top, std::uint64_t version = 0);

    // From here on, calls that draw to the screen (clear, geometry, quads, pictures) are kept in
    // `list` with the space, clip and blend of the moment, instead of drawn; drawing into a render
    // texture still happens at once. Until EndRecording.
    void BeginRecording(DrawList& list);
    void EndRecording();
    bool recording() const { return recording_ != nullptr; }
    // Draws a kept call as it would have been drawn then; the context's own state stays as it is.
    void Play(const DrawCommand& command);
    // The software screen's pixels (32-bit ARGB rows, top row first) with the queued drawing done;
    // false when the screen is not such a surface.
    struct ScreenPixels {
        std::uint8_t* pixels = nullptr;
        int pitch = 0, width = 0, height = 0;
    };
    bool AccessScreen(ScreenPixels& out);

    // Number of draw calls issued since the target was last set (for benchmarks and tests).
    std::int64_t drawCalls() const { return drawCalls_; }

private:
    void ApplyClip();
    void ApplyTarget();
    // Starts a kept call: the state of the moment and its hash; the clip as whole pixels.
    DrawCommand& Keep(int kind);
    // The space, clip and blend taken out to draw under others, and put back (the clip applied).
    DrawState TakeState();
    void PutState(DrawState state);
    void BoundPoints(DrawCommand& command) const;
    int CircleSegments(float radius) const;
    // The software renderer's scaled copy of a texture that knows its visible rows, done only where
    // those rows show; false when the copy is not of that kind.
    bool DrawVisibleParts(const Texture& texture, float x, float y, float w, float h, Rect uv, Color tint, bool upright);
    // The software renderer's scaled copy of a whole, unchanging picture, from a copy already
    // stretched to that size and blended at 1:1; false when the copy is not of that kind.
    bool DrawKeptScale(const Texture& texture, float x, float y, float w, float h, Rect uv, Color tint, bool upright);
    // Blends a tinted picture (ABGR8888 words) onto the software screen at 1:1 as the renderer's
    // tinted copy does; the rectangle lies inside the screen.
    void BlendTinted(const std::uint32_t* pixels, int left, int top, int width, int height, Color tint);

    RenderDevice& device_;
    RenderTexture* target_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool world_ = false;
    float scale_ = 1;
    Vec2 offset_{};
    Rect viewport_{};
    std::vector<Rect> clips_;
    BlendMode blend_ = BlendMode::Alpha;
    std::int64_t drawCalls_ = 0;
    DrawList* recording_ = nullptr;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace Engine
