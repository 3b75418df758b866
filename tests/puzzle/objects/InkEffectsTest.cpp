/*
 * Tests two effects drawn along ink lines: a rainbow that scrolls by moving gradient keys, and
 * sparkles that follow line segments. The key arithmetic is checked alone through
 * RainbowController::Advance, then in a scene where one line scrolls and another takes over its
 * keys. The sparkle test follows pooled objects from Spawn, through the loss of a segment, to
 * ClearShines.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "puzzle/drawing/RainbowController.h"
#include "puzzle/drawing/ShineController.h"
#include "tests/puzzle/objects/InteractiveItemsTest.h"

using Engine::Color;
using Engine::GradientColorKey;
using Water::RainbowController;
using Water::ShineController;

namespace {

const Color kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// The first and last keys are fixed borders at 0 and 1, and only the inner keys move. Both borders
// get the same blended colour, so no seam shows where the pattern wraps round.
TEST(Rainbow, KeysMoveAlongAndTheBorderBlendsTheEnds) {
    std::vector<GradientColorKey> keys{{kBlack, 0}, {kRed, 0.25f}, {kBlue, 0.75f}, {kBlack, 1}};
    ASSERT_TRUE(RainbowController::Advance(keys, 0.1f));
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_FLOAT_EQ(keys[0].time, 0);
    EXPECT_NEAR(keys[1].time, 0.35f, 1e-6f);
    EXPECT_NEAR(keys[2].time, 0.85f, 1e-6f);
    EXPECT_FLOAT_EQ(keys[3].time, 1);
    // t = (1 - 0.85) / (0.35 - 0.85 + 1) = 0.3 of the way from blue to red.
    EXPECT_NEAR(keys[0].color.r, 0.3f, 1e-5f);
    EXPECT_NEAR(keys[0].color.b, 0.7f, 1e-5f);
    EXPECT_EQ(keys[0].color, keys[3].color);
}

// 0.95 + 0.1 = 1.05 wraps to 0.05. The vector is not sorted again, so afterwards its key at index
// 2 has an earlier time than the one at index 1.
TEST(Rainbow, AKeyPassingTheEndReentersAtTheStart) {
    std::vector<GradientColorKey> keys{{kBlack, 0}, {kRed, 0.25f}, {kBlue, 0.95f}, {kBlack, 1}};
    ASSERT_TRUE(RainbowController::Advance(keys, 0.1f));
    // Blue wrapped to 0.05 and became the first colour; it also stays the last key found, so both
    // borders take its colour and the line is blue where the colours leave and where they re-enter.
    EXPECT_NEAR(keys[1].time, 0.35f, 1e-5f);
    EXPECT_NEAR(keys[2].time, 0.05f, 1e-5f);
    EXPECT_EQ(keys[0].color, kBlue);
    EXPECT_EQ(keys[3].color, kBlue);
}

TEST(Rainbow, TooFewKeysAreLeftAlone) {
    // With two keys or fewer there is nothing between the borders to move, so Advance reports
    // false and keeps the size.
    for (size_t n : {0u, 1u, 2u}) {
        std::vector<GradientColorKey> keys(n, GradientColorKey{kRed, 0.5f});
        EXPECT_FALSE(RainbowController::Advance(keys, 0.1f));
        EXPECT_EQ(keys.size(), n);
    }
}

class InkEffectsTest : public Testing::InteractiveItemsTest {};

TEST_F(InkEffectsTest, RainbowScrollsTheLineAndAFinishedLineContinuesIt) {
    Engine::GameObject* a = Engine::GameObject::Create("Preview", scene);
    auto* line = a->AddComponent<Engine::LineRenderer>();
    Engine::Gradient g;
    g.SetKeys({{kBlack, 0}, {kRed, 0.25f}, {kBlue, 0.75f}, {kBlack, 1}}, {{1, 0}});
    line->SetColorGradient(g);
    auto* rainbow = a->AddComponent<RainbowController>();
    Frames();
    // Adding the component does not start the scrolling; the keys exist only after Init.
    EXPECT_FALSE(rainbow->keys().has_value());  // not animating yet
    rainbow->Init();
    Frames(30);
    Color mid = line->colorGradient().Evaluate(0.5f);
    Frames(15);
    EXPECT_NE(mid, line->colorGradient().Evaluate(0.5f));
    ASSERT_TRUE(rainbow->keys().has_value());

    Engine::GameObject* b = Engine::GameObject::Create("Line", scene);
    b->AddComponent<Engine::LineRenderer>()->SetColorGradient(g);
    auto* copy = b->AddComponent<RainbowController>();
    // This line holds the unscrolled gradient and was never started with Init, yet it takes over
    // the other's current keys, moved times included. No frame runs before the comparison, so the
    // times must match exactly.
    copy->CopyFromOther(*rainbow);
    EXPECT_EQ(copy->keys()->size(), rainbow->keys()->size());
    EXPECT_EQ((*copy->keys())[1].time, (*rainbow->keys())[1].time);
    // Disabling keeps the colours reached so far, instead of restoring the first gradient.
    rainbow->Disable();
    Color frozen = line->colorGradient().Evaluate(0.5f);
    Frames(10);
    EXPECT_EQ(frozen, line->colorGradient().Evaluate(0.5f));
}

TEST_F(InkEffectsTest, SparklesFollowTheirSegmentsAndGoBackToThePool) {
    auto* shines = Engine::GameObject::Create("Shines", scene)->AddComponent<ShineController>();
    auto* spawner = Dorvel::Spawner::Instance();
    // Builds a box turned by 30 degrees whose width is the segment length, the size and angle the
    // sparkles have to match.
    auto segment = [&](Engine::Vec2 at, float length) {
        Engine::GameObject* s = Engine::GameObject::Create("Segment", scene);
        s->transform()->SetPositionAndRotation(at, 30);
        s->AddComponent<Engine::BoxCollider2D>()->SetSize({length, 0.14f});
        return s;
    };
    Engine::GameObject* one = segment({1, 1}, 1);
    Engine::GameObject* two = segment({-1, 0}, 0.5f);
    shines->Spawn(one->transform());
    shines->Spawn(two->transform());
    ASSERT_EQ(shines->assigned().size(), 2u);
    // Still usable after its segment is destroyed, because the sparkle goes back to the pool
    // instead of being destroyed with it.
    Engine::GameObject* sparkle = shines->assigned()[0].shine.get();
    auto* particles = sparkle->GetComponent<Engine::ParticleSystem>();
    // Emission and width fit the segment, which is 1 long here.
    EXPECT_FLOAT_EQ(particles->rateMultiplier, 12);
    EXPECT_FLOAT_EQ(particles->shapeScale.x, 1);
    EXPECT_FLOAT_EQ(particles->shapeScale.y, 0.5f);
    EXPECT_NEAR(sparkle->transform()->rotation(), 30, 1e-4f);

    one->transform()->SetPosition({2, 3});
    Frames();
    EXPECT_NEAR(Engine::Vec2::Distance(sparkle->transform()->position(), {2, 3}), 0, 1e-4f);

    // Taken while both sparkles are in use, so each one returned raises the count by one: the
    // first when its segment goes, the second through ClearShines.
    const int idleBefore = static_cast<int>(spawner->pool("shine")->Bin().size());
    Engine::Destroy(one);
    // Gives the destruction time to take effect and the controller a chance to notice the missing
    // segment.
    Frames(2);
    EXPECT_EQ(shines->assigned().size(), 1u);
    EXPECT_FALSE(sparkle->activeSelf());
    EXPECT_EQ(static_cast<int>(spawner->pool("shine")->Bin().size()), idleBefore + 1);

    shines->ClearShines();
    EXPECT_TRUE(shines->assigned().empty());
    EXPECT_EQ(static_cast<int>(spawner->pool("shine")->Bin().size()), idleBefore + 2);
}

}  // namespace
