#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterCamera.h"
#include "puzzle/water/WaterSurface.h"
#include "tests/puzzle/support/PlayFieldTest.h"

namespace {

class WaterSurfaceTest : public Testing::PlayFieldTest {
protected:
    Engine::GameObject* Drop(Engine::Vec2 at) {
        Engine::GameObject* drop = Dorvel::Spawner::Instance()->Spawn("drop");
        drop->transform()->SetParent(Water::Items::Pipe::WaterContainer(), true);
        drop->transform()->SetPosition(at);
        drop->transform()->SetLocalScale({1, 1});
        return drop;
    }
    // Alpha of the composed picture at a world point of the 4 x 4 unit window below.
    int AlphaAt(Engine::Vec2 world) {
        const Engine::Image& img = surface->picture();
        int x = static_cast<int>((world.x - window.x) / window.width * img.width());
        int y = static_cast<int>((world.y - window.y) / window.height * img.height());
        return img.GetPixel(x, y).a;
    }
    Water::WaterSurface* surface = nullptr;
    Engine::Rect window{-2, -2, 4, 4};
};

TEST_F(WaterSurfaceTest, NeighbouringDropsMeltIntoOneBodyWithASmoothEdge) {
    surface = Water::WaterCamera::Instance()->waterRenderer;
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->Compose(window, 128, 128)) << "no drops, nothing to draw";
    for (int i = 0; i < 5; ++i) Drop({-0.6f + 0.3f * i, 0});
    Drop({1.5f, 1.5f});
    ASSERT_TRUE(surface->Compose(window, 128, 128));
    // Between two neighbours (0.3 apart, radius 0.09) the water is continuous, not a string of beads.
    EXPECT_GT(AlphaAt({-0.45f, 0}), 200);
    EXPECT_GT(AlphaAt({0.15f, 0}), 200);
    // Far from every drop it is clear, and the edge fades over a few pixels instead of stepping.
    EXPECT_EQ(AlphaAt({0, 1}), 0);
    int partial = 0;
    for (int y = 64; y < 128; ++y) {
        int a = surface->picture().GetPixel(64, y).a;
        if (a > 0 && a < 230) ++partial;
    }
    EXPECT_GE(partial, 1);
    EXPECT_LE(partial, 6);
    // A lone drop still shows.
    EXPECT_GT(AlphaAt({1.5f, 1.5f}), 100);
}

TEST_F(WaterSurfaceTest, TheWaterWearsTheColourItIsGiven) {
    Water::WaterCamera::Instance()->SetColor({1, 0, 0, 1});
    surface = Water::WaterCamera::Instance()->waterRenderer;
    for (int i = 0; i < 9; ++i) Drop({-0.4f + 0.1f * i, 0});
    ASSERT_TRUE(surface->Compose(window, 128, 128));
    Engine::Color32 c = surface->picture().GetPixel(64, 64);
    EXPECT_GT(c.r, 150);
    EXPECT_LT(c.b, 80);
    EXPECT_EQ(surface->sortingLayerName(), "Water");
}

TEST_F(WaterSurfaceTest, WaterThatMovedLeavesNothingBehind) {
    // Each picture only repaints where water was or is; it must match one painted from scratch,
    // also where the water shrinks next to where it was, leaves the window or touches its edges.
    surface = Water::WaterCamera::Instance()->waterRenderer;
    struct Line {
        Engine::Vec2 first, step;
    };
    const Line lines[] = {
        {{-1.2f, 0.6f}, {0.3f, 0}},      // across the middle
        {{0, 0.6f}, {0.02f, 0}},         // a deep clump in the middle
        {{0, -1.05f}, {0, 0.3f}},        // upright, its top inside where the clump was
        {{1.6f, -2.1f}, {0.15f, 0.1f}},  // over the right and bottom edges
        {{2.5f, 2.5f}, {0.2f, 0}},       // outside the window
        {{-1.9f, 1.9f}, {0.05f, 0}},     // a clump in the top-left corner
    };
    std::vector<Engine::GameObject*> drops;
    for (int i = 0; i < 6; ++i) drops.push_back(Drop({0, 0}));
    for (const Line& line : lines) {
        for (size_t i = 0; i < drops.size(); ++i) drops[i]->transform()->SetPosition(line.first + line.step * static_cast<float>(i));
        bool any = surface->Compose(window, 128, 96);
        Engine::Image painted = surface->picture();
        surface->Compose(window, 64, 64);  // a new size paints from scratch
        EXPECT_EQ(surface->Compose(window, 128, 96), any);
        EXPECT_TRUE(painted.pixels() == surface->picture().pixels()) << "line from " << line.first.x << ", " << line.first.y;
    }
}

}  // namespace
