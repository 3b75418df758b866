/*
 * Checks that KeptPicture gives the same pixels as drawing its triangles directly, and that it
 * keeps a picture only when it should. An overlay registered in SetUp draws the fixture's geometry
 * each frame, choosing between the two ways by the keep flag. Tests change the geometry with
 * Place, take the expected screen from Direct, then compare it with ordinary frames. Direct frames
 * bypass the kept picture, so they do not count as draws for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/KeptPicture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

// Counts unequal pixels. Images of different sizes give -1, so a comparison with 0 fails instead
// of reading past the shorter one.
int Differing(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] == b.pixels()[i] ? 0 : 1;
    return n;
}

// A picture kept by KeptPicture must land on the screen exactly as its triangles drawn each frame:
// the same rasteriser at a whole-pixel offset, and the same blend.
class KeptPictureTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        MakeCamera({0, 0}, 5, Color{0.2f, 0.5f, 0.3f, 1});
        // Soft edges and every alpha, so that any difference in blending shows.
        Image image(16, 16);
        // The channel formulas stay within a byte: red reaches 240, green runs from 255 down to
        // 120, blue reaches at most 209. Only alpha wraps: x = 15, y = 15 gives 900 % 256 = 132.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.pixels()[static_cast<size_t>(y * 16 + x)] = {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(255 - y * 9),
                                                                   static_cast<std::uint8_t>(90 + x * y % 120), static_cast<std::uint8_t>((x * 37 + y * 23) % 256)};
        texture = Texture::FromImage(std::move(image));
        // The callback reads the members when it draws, so a test only has to change them before
        // the next frame. A clip pushed here must be popped again under the same condition.
        render->AddOverlay([this](RenderContext& ctx) {
            if (clip) ctx.PushClipRect(*clip);
            if (keep) kept.Draw(ctx, texture, vertices, indices);
            else ctx.DrawGeometry(texture.get(), vertices, indices);
            if (clip) ctx.PopClipRect();
        });
    }
    // A 4x4 grid of corners (nine pieces) at a fractional place, turned by `degrees`, tinted.
    void Place(Vec2 origin, float degrees, Color tint) {
        vertices.clear();
        indices.clear();
        // The outer strips are narrow and the middle ones stretched: 5.3 pixels show 0.3 of the
        // texture, the next 145.3 show 0.4.
        const float xs[4] = {0, 5.3f, 150.6f, 171.2f}, ys[4] = {0, 4.7f, 60.1f, 66.9f}, uv[4] = {0, 0.3f, 0.7f, 1};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) vertices.push_back({origin + Vec2::Rotate({xs[x], ys[y]}, degrees), tint, {uv[x], uv[y]}});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                // A row has four corners, so the one a row further is i + 4. For x = 1, y = 2, i
                // is 9 and the triangles are 9, 10, 14 and 9, 14, 13.
                int i = y * 4 + x;
                indices.insert(indices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
            }
    }
    // Puts keep back to true, so the frames that follow go through the kept picture again.
    Image Direct() {
        keep = false;
        Image screen = Frame();
        keep = true;
        return screen;
    }

    std::shared_ptr<Texture> texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    UI::KeptPicture kept;
    std::optional<Rect> clip;
    bool keep = true;
};

TEST_F(KeptPictureTest, TheKeptPictureGivesThePixelsOfItsTriangles) {
    struct Case {
        const char* name;
        Vec2 origin;
        float degrees;
        Color tint;
        std::optional<Rect> clip;
        bool keeps;  // the rasteriser's edge pixels at the screen's border differ: drawn each frame
    } cases[] = {
        {"plain", {100.37f, 400.81f}, 0, Color::White(), {}, true},
        {"tinted and turned", {200.5f, 300.25f}, 17, Color{0.9f, 0.7f, 0.4f, 0.6f}, {}, true},
        {"clipped", {100.37f, 400.81f}, 0, Color::White(), Rect{150.2f, 420.6f, 60, 30}, true},
        {"partly off the screen", {-40.6f, 930.3f}, 0, Color{1, 1, 1, 0.8f}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's picture, so each case has to earn its own.
        kept.Release();
        clip = c.clip;
        Place(c.origin, c.degrees, c.tint);
        const Image expected = Direct();
        // A new place is drawn directly first and kept on a repeat, so three frames cover both
        // ways.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(Differing(Frame(), expected), 0) << "frame " << frame;
        }
        EXPECT_EQ(kept.kept(), c.keeps);
    }
}

TEST_F(KeptPictureTest, MovingGeometryIsDrawnWhereItIsAndKeptOnceStill) {
    for (int frame = 0; frame < 4; ++frame) {
        // The geometry shifts 3.3 pixels a frame, to 110.27 at the end, so no two draws through
        // the kept picture match.
        Place({100.37f + 3.3f * static_cast<float>(frame), 400.81f}, 0, Color::White());
        const Image expected = Direct();
        EXPECT_EQ(Differing(Frame(), expected), 0) << "frame " << frame;
    }
    EXPECT_FALSE(kept.kept());
    Frames(1);
    EXPECT_TRUE(kept.kept());
    // Tinted differently: the old picture is not shown.
    Place({109.97f, 400.81f}, 0, Color{1, 0.5f, 0.5f, 0.5f});
    // The place also differs slightly from the last one, 109.97 against 110.27.
    const Image expected = Direct();
    EXPECT_EQ(Differing(Frame(), expected), 0);
}

}  // namespace
