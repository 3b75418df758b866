/*
 * Checks that the engine's software scaling gives exactly the pixels of the ordinary path. The
 * first test needs no runtime: it scales random pictures with SDL's linear stretch and with
 * SoftwareStretch, compares every pixel, then scales a part alone and compares it with that part
 * of the whole. The second draws a mostly clear texture on the screen twice, first uploaded
 * plainly and then with the span of visible pixels in each row, and expects equal frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareStretch.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// The stretch must give SDL's own smooth stretch pixel for pixel, over the whole picture and over
// any part of it, for enlarging, shrinking and equal sizes.
TEST(SoftwareStretch, MatchesTheRenderersOwnSmoothStretch) {
    // The source is w by h and is scaled to dw by dh.
    struct Case {
        int w, h, dw, dh;
    };
    // The sizes cover one factor for both axes (360x640 to 540x960 is 1.5 each way), factors that
    // differ per axis, a width that stays the same (64 to 64), shrinking, and a height that grows
    // by a single row (300 to 301).
    const Case cases[] = {{360, 640, 540, 960}, {338, 640, 1080, 1920}, {277, 480, 443, 960}, {64, 48, 64, 97},
                          {2, 2, 31, 17},       {100, 80, 37, 29},      {5, 300, 1000, 301}};
    // The fixed seed gives the same pictures in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        Engine::Image image(c.w, c.h);
        for (Engine::Color32& p : image.pixels())
            p = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                 static_cast<std::uint8_t>(random())};
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_TRUE(from && to);
        for (int y = 0; y < c.h; ++y) {
            // Rows are reached through the pitch, which counts bytes, because SDL may pad a row
            // beyond its pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(from->pixels) + y * from->pitch);
            for (int x = 0; x < c.w; ++x) {
                Engine::Color32 p = image.row(y)[x];
                row[x] = SDL_MapRGBA(from->format, p.r, p.g, p.b, p.a);
            }
        }
        ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0) << SDL_GetError();
        Engine::SoftwareStretch stretch;
        // This buffer has no padding, so pixel (x, y) is at y * dw + x. Its values are compared as
        // whole 32-bit numbers, so the packing of the channels must agree with the SDL surface
        // too.
        std::vector<std::uint32_t> ours(static_cast<size_t>(c.dw) * static_cast<size_t>(c.dh));
        // The rectangle selects the part of the scaled picture to produce, in target pixels; here
        // it is all of it.
        stretch.Scale(image, c.dw, c.dh, {0, 0, c.dw, c.dh}, ours.data());
        int wrong = 0;
        for (int y = 0; y < c.dh; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(to->pixels) + y * to->pitch);
            for (int x = 0; x < c.dw; ++x)
                if (row[x] != ours[static_cast<size_t>(y) * static_cast<size_t>(c.dw) + static_cast<size_t>(x)]) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " to " << c.dw << "x" << c.dh;
        // A part alone gives the same pixels as that part of the whole.
        SDL_Rect part{c.dw / 3, c.dh / 4, c.dw / 2, c.dh / 3};
        // For a 540x960 target the part is 270x320 pixels at (180, 240). It starts away from the
        // edges, so sampling has to begin in the middle of the source.
        std::vector<std::uint32_t> piece(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
        // A new object, so that nothing left from scaling the whole picture can help with the
        // part.
        Engine::SoftwareStretch fresh;
        fresh.Scale(image, c.dw, c.dh, part, piece.data());
        for (int y = 0; y < part.h; ++y)
            EXPECT_EQ(std::memcmp(piece.data() + static_cast<size_t>(y) * static_cast<size_t>(part.w),
                                  ours.data() + static_cast<size_t>(part.y + y) * static_cast<size_t>(c.dw) + static_cast<size_t>(part.x),
                                  static_cast<size_t>(part.w) * 4),
                      0);
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
    }
}

// A texture that tells its visible rows is drawn by parts; the screen must be the one the ordinary
// scaled copy gives, over a busy background, at fractional places and sizes, and inside a clip.
class StretchedDrawTest : public Testing::RenderTest {};

TEST_F(StretchedDrawTest, DrawingOnlyTheVisibleRowsGivesTheSameScreen) {
    std::mt19937 random(11);
    auto noise = [&](Engine::Image& image, bool opaque) {
        for (Engine::Color32& p : image.pixels())
            p = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                 opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(random())};
    };
    Engine::Image back(540, 960);
    noise(back, true);
    auto background = Engine::Texture::FromImage(back);
    // Mostly clear: a few blocks of noise, the rows' spans around them, clear pixels of any colour.
    Engine::Image picture(150, 260);
    // One span for each picture row, with begin included and end not. A row that no block touches
    // keeps its empty span, meaning that nothing in it is visible.
    std::vector<Engine::PixelSpan> rows(260);
    // Where scaling mixes neighbouring pixels, the colour of a clear one can show at a block's
    // edge, so both ways must treat it alike.
    for (Engine::Color32& p : picture.pixels()) p = {static_cast<std::uint8_t>(random()), 40, 90, 0};
    // The blocks reach the first and last rows and both sides of the picture (130 + 20 = 150, 230
    // + 30 = 260), and the last block overlaps the second.
    const SDL_Rect blocks[] = {{0, 0, 20, 30}, {60, 100, 40, 50}, {130, 230, 20, 30}, {70, 120, 60, 4}};
    for (const SDL_Rect& b : blocks)
        for (int y = b.y; y < b.y + b.h; ++y) {
            for (int x = b.x; x < b.x + b.w; ++x)
                picture.row(y)[x] = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                                     static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
            Engine::PixelSpan& s = rows[static_cast<size_t>(y)];
            // The span grows to cover each block in its row: row 121 lies in the block from 60 to
            // 100 and in the one from 70 to 130, which gives 60 to 130.
            s = s.empty() ? Engine::PixelSpan{b.x, b.x + b.w} : Engine::PixelSpan{std::min(s.begin, b.x), std::max(s.end, b.x + b.w)};
        }
    auto texture = Engine::Texture::CreateStreaming(150, 260);
    // The first place enlarges the picture about 3.6 times, the second has fractions and the third
    // shrinks it. The clip cuts the first two and contains the third completely.
    const Engine::Rect places[] = {{0, 0, 540, 960}, {13.3f, 20.7f, 400.6f, 700.2f}, {100, 50, 90, 120}};
    for (Engine::Rect place : places)
        for (bool clipped : {false, true}) {
            auto draw = [&](Engine::RenderContext& c) {
                const Engine::Vec2 full[4] = {{0, 0}, {540, 0}, {540, 960}, {0, 960}};
                c.DrawQuad(*background, full);
                if (clipped) c.PushClipRect({30, 40, 300, 500});
                const Engine::Vec2 at[4] = {place.min(), {place.x + place.width, place.y}, place.max(), {place.x, place.y + place.height}};
                c.DrawQuad(*texture, at);
            };
            int overlay = render->AddOverlay(draw);
            texture->SetPixels(picture);
            Engine::Image whole = Frame();
            texture->SetPixels(picture, rows);
            Engine::Image parts = Frame();
            // The overlay refers to this round's place and clip, so it has to go before they do.
            render->RemoveOverlay(overlay);
            EXPECT_TRUE(whole.pixels() == parts.pixels()) << "at " << place.x << ", " << place.y << (clipped ? ", clipped" : "");
        }
}

}  // namespace
