#include <gtest/gtest.h>

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

Image Picture(int shift) {
    Image image(23, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            image.pixels()[static_cast<size_t>(y * 23 + x)] = {static_cast<std::uint8_t>(x * 11 + shift), static_cast<std::uint8_t>(200 - y * 7),
                                                               static_cast<std::uint8_t>((x * y * 5 + shift) % 256), static_cast<std::uint8_t>((x * 29 + y * 41) % 256)};
    return image;
}

class ScaledCopyTest : public Testing::RenderTest {};

// A still picture drawn scaled (tinted or not) comes from a copy kept at that size; the screen must get what the
// renderer's own scaled copy of the same pixels gives (a streaming texture always takes that way),
// and a change of the pixels must show.
TEST_F(ScaledCopyTest, KeptScaledCopiesGiveTheRenderersPixels) {
    MakeCamera({0, 0}, 5, Color{0.3f, 0.4f, 0.8f, 1});
    auto still = Texture::FromImage(Picture(0));
    auto streaming = Texture::CreateStreaming(23, 17);
    const Texture* drawn = still.get();
    Rect rect;  // pixel space
    Color tint = Color::White();
    // A busy, partly clear backdrop, so that any difference in blending or tinting shows.
    Image noise(540, 960);
    for (size_t i = 0; i < noise.pixels().size(); ++i)
        noise.pixels()[i] = {static_cast<std::uint8_t>(i * 7919 % 251), static_cast<std::uint8_t>(i * 104729 % 241),
                             static_cast<std::uint8_t>(i * 13 % 256), static_cast<std::uint8_t>(i * 31 % 256)};
    auto backdrop = Texture::CreateStreaming(540, 960);
    ASSERT_TRUE(backdrop->SetPixels(noise));
    render->AddOverlay([&](RenderContext& ctx) {
        const Vec2 full[4] = {{0, 0}, {540, 0}, {540, 960}, {0, 960}};
        ctx.DrawQuad(*backdrop, full);
        const Vec2 corners[4] = {{rect.x, rect.y}, {rect.x + rect.width, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {rect.x, rect.y + rect.height}};
        ctx.DrawQuad(*drawn, corners, {0, 0, 1, 1}, tint);
    });
    struct Case {
        const char* name;
        Rect rect;
    } cases[] = {{"enlarged", {100.6f, 300.3f, 131.7f, 95.2f}},
                 {"shrunk", {40.2f, 50.9f, 11.4f, 9.6f}},
                 {"partly off the screen", {-20.5f, 900.5f, 100, 100}}};
    const Color tints[] = {Color::White(), {0.58f, 0.65f, 0.65f, 1}, {1, 1, 1, 0.6f}, {0.3f, 0.9f, 0.5f, 0.7f}};
    for (const Case& c : cases)
        for (Color t : tints) {
        SCOPED_TRACE(c.name);
        rect = c.rect;
        tint = t;
        for (int shift : {0, 0, 37}) {
            ASSERT_TRUE(still->SetPixels(Picture(shift)));
            ASSERT_TRUE(streaming->SetPixels(Picture(shift)));
            drawn = streaming.get();
            const Image expected = Frame();
            drawn = still.get();
            EXPECT_TRUE(Frame().pixels() == expected.pixels()) << "shift " << shift;
            EXPECT_TRUE(Frame().pixels() == expected.pixels()) << "shift " << shift << ", drawn again";
        }
        }
}

}  // namespace
