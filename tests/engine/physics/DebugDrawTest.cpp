/*
 * Renders a scene holding one box collider with the physics debug view off, on and off again, and
 * counts the pixels that differ from the black background each time.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

using PhysicsDebugDrawTest = Testing::RenderTest;

int CountNot(const Image& image, Color32 background) {
    int n = 0;
    for (const Color32& p : image.pixels())
        if (!Testing::Near(p, background)) ++n;
    return n;
}

TEST_F(PhysicsDebugDrawTest, OutlinesShowOnlyWhenSwitchedOn) {
    PhysicsWorld* world = PhysicsWorld::Install(*runtime);
    MakeCamera({0, 0}, 8, Color::Black());
    GameObject::Create("box")->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    const Color32 black = Color32::From(Color::Black());
    EXPECT_FALSE(world->debugDraw());
    EXPECT_EQ(CountNot(Frame(), black), 0);
    world->SetDebugDraw(true);
    int drawn = CountNot(Frame(), black);
    // One side is 120 px, so a one-pixel outline has about 480. The bounds of 240 and 1920 allow
    // for line width and blending, while a filled box would have 14400.
    EXPECT_GT(drawn, 4 * 60);  // a 2-unit square at 60 px per unit: its outline
    EXPECT_LT(drawn, 4 * 120 * 4) << "an outline, not a filled box";
    world->SetDebugDraw(false);
    // No lines from the earlier frame may remain.
    EXPECT_EQ(CountNot(Frame(), black), 0);
}

}  // namespace
