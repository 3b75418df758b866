#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterCamera.h"
#include "puzzle/water/WaterSurface.h"
#include "tests/puzzle/support/PlayFieldTest.h"

namespace {

class WaterSurfaceTest : public Testing::PlayFieldTest {
protected:
    void Drop(Engine::Vec2 at) {
        Engine::GameObject* drop = Dorvel::Spawner::Instance()->Spawn("drop");
        drop->transform()->SetParent(Water::Items::Pipe::WaterContainer(), true);
        drop->transform()->SetPosition(at);
        drop->transform()->SetLocalScale({1, 1});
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

}  // namespace
