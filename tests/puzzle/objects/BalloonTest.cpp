/*
 * Tests the balloon from its stored record to its burst. A record sets the number of drops, which
 * appear once frames run and stay inside until the balloon pops. Popping, whether by call or by a
 * spike, switches the colliders off at once and then fades the object out before it becomes
 * inactive.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/Balloon.h"
#include "puzzle/items/SleepStart.h"
#include "tests/puzzle/objects/InteractiveItemsTest.h"

using Water::Items::Balloon;

namespace {

class BalloonTest : public Testing::InteractiveItemsTest {
protected:
    // The record is applied before any frame runs, so the count is in place when the drops are
    // made.
    Balloon* SpawnBalloon(Engine::Vec2 at, const std::string& record) {
        Balloon* b = Spawn("Items/Balloon", at)->GetComponent<Balloon>();
        b->Deserialize(record);
        return b;
    }
    // Counts active drops whose centre lies within 0.8 of the balloon's position.
    int DropsInside(Balloon* b) const {
        int n = 0;
        Engine::Vec2 c = b->transform()->position();
        for (auto* d : Water::WaterDrop::Active())
            if (Engine::Vec2::Distance(d->transform()->position(), c) < 0.8f) ++n;
        return n;
    }
};

TEST_F(BalloonTest, RecordReplacesTheCountWholeAndBoundsIt) {
    struct Case {
        const char* record;
        int count;
        bool noted;
    };
    const Case cases[] = {{"{\"count\":12}", 12, false},
                          {"{}", 0, false},
                          {"{\"count\":-4}", 0, true},
                          {"{\"count\":2000000000}", Balloon::kMaxCount, true}};
    // An empty object gives 0, not the default count the fresh balloon had, so a missing field is
    // not merged with the old value. Out-of-range counts are clamped and leave an issue to be
    // taken, and Serialize writes the clamped number.
    for (const Case& c : cases) {
        Balloon* b = Spawn("Items/Balloon")->GetComponent<Balloon>();
        EXPECT_EQ(b->data.count, Balloon::kDefaultCount);
        b->Deserialize(c.record);
        EXPECT_EQ(b->data.count, c.count) << c.record;
        EXPECT_EQ(b->TakeDataIssues().empty(), !c.noted) << c.record;
        EXPECT_EQ(b->Serialize(), "{\"count\":" + std::to_string(c.count) + "}");
    }
    Balloon* b = Spawn("Items/Balloon")->GetComponent<Balloon>();
    // An empty string is not treated like an empty object: it throws.
    EXPECT_THROW(b->Deserialize(""), Water::Items::ItemDataError);
}

TEST_F(BalloonTest, HoldsItsDropsUntilPopped) {
    Balloon* empty = SpawnBalloon({-3, 2}, "{\"count\":0}");
    Balloon* full = SpawnBalloon({1, 2}, "{\"count\":35}");
    Frames();
    EXPECT_EQ(empty->spawnedDrops(), 0);
    EXPECT_EQ(full->spawnedDrops(), 35);
    EXPECT_EQ(Water::WaterDrop::Count(), 35);
    Seconds(2);
    EXPECT_EQ(DropsInside(full), 35);
    full->Pop();
    // A second call while popping must not disturb the fade already under way.
    full->Pop();
    EXPECT_TRUE(full->IsPopping());
    // The shell stops holding the drops immediately, while the object stays active to show the
    // fade.
    for (auto* c : full->GetComponentsInChildren<Engine::Collider2D>(true)) EXPECT_FALSE(c->enabled());
    Frames(10);
    EXPECT_TRUE(full->gameObject()->activeSelf());
    EXPECT_LT(full->spriteRenderer->color.a, 0.6f);
    EXPECT_GT(full->transform()->localScale().x, 1.1f);
    Seconds(0.25f);
    EXPECT_FALSE(full->gameObject()->activeSelf());  // faded out in a third of a second
    Seconds(1);
    int below = 0;
    for (auto* d : Water::WaterDrop::Active())
        if (d->transform()->position().y < 1) ++below;
    // The balloon sat at height 2, so drops under 1 have left it. Asking for more than 30 of 35
    // leaves room for a few stragglers.
    EXPECT_GT(below, 30);
}

TEST_F(BalloonTest, SpikesPopTheBalloonOnceOnlyThroughItsOwnObject) {
    Spawn("Items/Spike", {-0.3f, -1});
    Spawn("Items/Spike", {0.3f, -1});
    Balloon* balloon = SpawnBalloon({0, 0.2f}, "{\"count\":5}");
    // A balloon whose shell is a child collider: the child's object carries no Balloon.
    Engine::GameObject* holder = Engine::GameObject::Create("Other", scene);
    holder->transform()->SetPosition({4, 0.2f});
    holder->AddComponent<Engine::Rigidbody2D>();
    Balloon* indirect = holder->AddComponent<Balloon>();
    indirect->data.count = 0;
    // The spike meets the collider on this child, and a lookup of Balloon on the child finds
    // nothing although its parent has one. That is why the second balloon must stay whole.
    Engine::GameObject* child = Engine::GameObject::Create("Shell", scene);
    child->transform()->SetParent(holder->transform(), false);
    child->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    Spawn("Items/Spike", {4, -1});
    Frames();
    balloon->GetComponent<Water::Items::SleepStart>()->Simulate();
    Seconds(1.5f);
    EXPECT_TRUE(balloon->IsPopping());
    EXPECT_FALSE(indirect->IsPopping());
    EXPECT_FALSE(balloon->gameObject()->activeSelf());
}

}  // namespace
