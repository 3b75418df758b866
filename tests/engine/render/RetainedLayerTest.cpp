/*
 * Compares content drawn through a RetainedLayer with the same content drawn directly, and demands
 * equal pixels. The overlay added in SetUp reads the fixture's fields whenever a frame is drawn,
 * so a test changes a field and renders again instead of drawing anything itself. ExpectSame flips
 * the retained flag between two frames to get both pictures. The second test also reads the
 * layer's stats, to see that unchanged tiles are really kept and not drawn again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/RetainedLayer.h"
#include "engine/render/Texture.h"
#include "engine/ui/KeptPicture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

// Makes an n by n picture whose colour and alpha change from pixel to pixel, so a shift or a wrong
// blend shows as a difference. The salt alters red and alpha only, and the cast wraps red at 256:
// with salt 40, column 14 gives 264, stored as 8.
Image Soft(int n, int salt) {
    Image image(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            image.pixels()[static_cast<size_t>(y * n + x)] = {static_cast<std::uint8_t>(x * 16 + salt), static_cast<std::uint8_t>(255 - y * 9),
                                                              static_cast<std::uint8_t>(90 + x * y % 120),
                                                              static_cast<std::uint8_t>((x * 37 + y * 23 + salt) % 256)};
    return image;
}

// A layer kept per tile must give the screen exactly what drawing all of it gives, frame after
// frame, whatever changes in it or under it.
class RetainedLayerTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        MakeCamera({0, 0}, 5, Color{0.2f, 0.5f, 0.3f, 1});
        texture = Texture::FromImage(Soft(16, 0));
        sliced = Texture::FromImage(Soft(16, 70));
        render->AddOverlay([this](RenderContext& ctx) {
            // What lies under the layer: drawn anew every frame, as the world is.
            ctx.FillRect(under, Color{0.9f, 0.2f, 0.1f, 1});
            // Both ways call this one function, so the two frames can differ only through what the
            // layer does with it.
            auto paint = [&] {
                if (clip) ctx.PushClipRect(*clip);
                // Places and sizes with fractions put the edges between pixels, where a tile that
                // rounds differently from the whole would show.
                const Vec2 corners[4] = {at, at + Vec2{97.3f, 0}, at + Vec2{97.3f, 81.6f}, at + Vec2{0, 81.6f}};
                ctx.DrawQuad(*texture, corners, {0, 0, 1, 1}, tint);
                ctx.FillCircle(at + Vec2{40, 200}, 33.3f, Color{0.1f, 0.3f, 0.9f, 0.55f});
                if (withPicture) kept.Draw(ctx, sliced, Nine(at + Vec2{130.4f, 20.2f}), indices);
                if (clip) ctx.PopClipRect();
            };
            if (retained) layer.Draw(ctx, paint);
            else paint();
        });
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                // The vertices form a grid with 4 in a row, so i + 1 is the next corner in the row
                // and i + 4 the one in the next row. The cell at x = 1, y = 2 has i = 9 and gets
                // the triangles 9, 10, 14 and 9, 14, 13.
                int i = y * 4 + x;
                indices.insert(indices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
            }
    }
    // Builds the 16 vertices row by row, the order the indices rely on. The outer pieces stay
    // small while the middle is stretched: the first column maps 0.3 of the texture to 5.3 pixels,
    // the middle one maps 0.4 to 145.3.
    std::vector<Vertex> Nine(Vec2 origin) const {
        std::vector<Vertex> v;
        const float xs[4] = {0, 5.3f, 150.6f, 171.2f}, ys[4] = {0, 4.7f, 60.1f, 66.9f}, uv[4] = {0, 0.3f, 0.7f, 1};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) v.push_back({origin + Vec2{xs[x], ys[y]}, Color::White(), {uv[x], uv[y]}});
        return v;
    }
    // The frame through the kept layer and the same frame drawn whole; they must be the same.
    void ExpectSame(const char* step) {
        retained = true;
        // This local image hides the member of the same name within the function.
        Image kept = Frame();
        retained = false;
        // The direct frame does not call the layer, so what the layer keeps is still from the
        // frame before, ready for the next retained one.
        Image direct = Frame();
        retained = true;
        ASSERT_EQ(kept.width(), direct.width()) << step;
        int differing = 0;
        for (size_t i = 0; i < kept.pixels().size(); ++i) differing += kept.pixels()[i] == direct.pixels()[i] ? 0 : 1;
        EXPECT_EQ(differing, 0) << step;
    }

    std::shared_ptr<Texture> texture, sliced;
    std::vector<int> indices;
    // These two live in the fixture because they carry what they keep from one frame to the next.
    UI::KeptPicture kept;
    RetainedLayer layer;
    Rect under{300, 600, 60, 40};
    Vec2 at{100.37f, 700.81f};
    Color tint = Color::White();
    std::optional<Rect> clip;
    bool withPicture = true;
    bool retained = true;
};

TEST_F(RetainedLayerTest, GivesThePixelsOfTheWholeLayerWhateverChanges) {
    // The steps build on each other, as none resets the fields of those before it: the clipped
    // step still has the tint, the shifted place and the replaced texture pixels.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"still", [] {}},
        {"still again", [] {}},
        {"tinted", [&] { tint = Color{1, 0.6f, 0.6f, 0.8f}; }},
        {"moved a fraction of a pixel", [&] { at += Vec2{0.4f, -0.3f}; }},
        {"drawn over something new", [&] { under = {at.x + 20, at.y - 10, 60, 40}; }},
        {"that moves under it", [&] { under.x += 7; }},
        {"pixels of its picture replaced in place", [&] { texture->SetPixels(Soft(16, 40)); }},
        {"clipped", [&] { clip = Rect{at.x + 10, at.y - 300, 150, 500}; }},
        {"a piece left out", [&] { withPicture = false; }},
        {"put back", [&] { withPicture = true; }},
        {"still at last", [] {}},
    };
    for (const auto& [name, change] : steps) {
        change();
        // Twice: the first frame after a change draws, the second keeps (the nine pieces become a
        // kept picture of their own on the way).
        ExpectSame(name);
        ExpectSame(name);
    }
}

TEST_F(RetainedLayerTest, KeepsTheTilesThatDidNotChangeAndDrawsTheRest) {
    ExpectSame("first");
    ExpectSame("settled");
    ExpectSame("still");
    // ExpectSame ends with a direct frame, so one more retained frame is run before the stats are
    // read.
    Frame();
    EXPECT_GT(layer.stats().kept, 0);
    EXPECT_EQ(layer.stats().drawn, 0);
    // The patch starts at about (120, 711) and is 30 pixels square. It lies inside the quad, which
    // reaches 97.3 by 81.6 pixels from its corner, and left of the sliced picture, which begins
    // 130.4 pixels to the right of that corner.
    under = {at.x + 20, at.y + 10, 30, 30};  // under the textured quad only
    Frame();
    EXPECT_GT(layer.stats().drawn, 0);
    EXPECT_GT(layer.stats().kept, 0) << "tiles away from the change keep their pixels";
}

}  // namespace
