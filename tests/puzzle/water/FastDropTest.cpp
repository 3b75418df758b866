#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Line.h"
#include "tests/puzzle/support/PlayFieldTest.h"

namespace {

// Drops leave their resting contacts out of the world's continuous pass, but a fast drop must still
// stop on the thinnest static board, at every place in a step it may start from. Against moving
// pieces (a glass, an ink line) drops never had the pass: there they stop up to the speed that the
// ordinary step catches.
class FastDropTest : public Testing::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        Frames();
    }
    void StaticBox(Engine::Vec2 at, Engine::Vec2 size) {
        Engine::GameObject* go = Engine::GameObject::Create("Board", scene);
        go->transform()->SetPosition(at);
        go->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
    }
    // Fires drops straight down at `speed` from just above `top` at the given x places, each starting
    // a little higher than the one before (over more than a step's travel at 7 units/s), and returns
    // how many ended below `top`, that is, went through.
    int ThroughCount(const std::vector<float>& xs, float top, float speed) {
        constexpr int kHeights = 16;
        int through = 0;
        for (int round = 0; round * static_cast<int>(xs.size()) < kHeights; ++round) {
            std::vector<Engine::Rigidbody2D*> drops;
            for (size_t i = 0; i < xs.size(); ++i) {
                const int k = round * static_cast<int>(xs.size()) + static_cast<int>(i);
                Engine::GameObject* go = Dorvel::Spawner::Instance()->Spawn("drop");
                auto* body = go->GetComponent<Engine::Rigidbody2D>();
                body->SetPosition({xs[i], top + 0.12f + 0.01f * static_cast<float>(k)});
                body->SetVelocity({0, -speed});
                drops.push_back(body);
            }
            Frames(20);
            for (auto* body : drops) {
                if (body->position().y < top) ++through;
                Dorvel::Spawner::Instance()->UnSpawn(body->gameObject());
            }
            Frames();
        }
        return through;
    }
};

TEST_F(FastDropTest, StopsOnTheThinnestBoardTheGlassBottomAndAnInkLine) {
    // A static board as thin as any in the levels (0.15 units), top at y = 0, and a drop as fast as
    // one that fell the height of the view (20 units/s, 0.4 units a step).
    StaticBox({0, -0.075f}, {8, 0.15f});
    EXPECT_EQ(ThroughCount({-3, -1.5f, 0, 1.5f, 3}, 0, 20), 0) << "through the thin board";

    // A glass's bottom is 0.1 units thick; the glass stands on two posts under its corners.
    StaticBox({-0.5f, -6.05f}, {0.2f, 0.2f});
    StaticBox({0.5f, -6.05f}, {0.2f, 0.2f});
    Engine::GameObject* glass = Spawn("Items/Glass", {0, -5});
    ASSERT_NE(glass, nullptr);
    Frames(30);
    const float glassY = glass->transform()->position().y;
    EXPECT_EQ(ThroughCount({-0.25f, 0, 0.25f}, glassY - 0.85f, 7), 0) << "through the glass's bottom";
    EXPECT_NEAR(glass->transform()->position().y, glassY, 0.05f) << "the glass stays on its posts";

    // An ink line as a player draws it, resting on two posts under its ends.
    StaticBox({-3.6f, 4.6f}, {0.3f, 0.3f});
    StaticBox({3.6f, 4.6f}, {0.3f, 0.3f});
    Stroke(Segment({-3.5f, 4.9f}, {3.5f, 4.9f}));
    auto& lines = Water::DrawController::Instance()->lines();
    ASSERT_EQ(lines.size(), 1u);
    Engine::Rigidbody2D* line = lines.back()->rb;
    Frames(60);
    ASSERT_TRUE(line->IsSleeping() || line->velocity().length() < 0.05f) << "the line rests on its posts";
    const float lineY = line->position().y;
    EXPECT_EQ(ThroughCount({-3, -1.5f, 0, 1.5f, 3}, lineY, 7), 0) << "through the ink line";
    EXPECT_NEAR(line->position().y, lineY, 0.05f) << "the line stays on its posts";
}

}  // namespace
