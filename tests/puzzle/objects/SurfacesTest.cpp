/*
 * Tests hot, cold and conveyor surfaces with real drops and pieces falling on them. A surface
 * raises onContact for what touches it, then a hot one turns a drop into pooled steam and a cold
 * one turns it into ice under a shared container. The fixture counts both results, and can also
 * build a contact by hand for a case that is hard to time in the simulation. The conveyor tests
 * check its layout, its scrolling tread and the push it gives a piece.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/BeltRenderer.h"
#include "puzzle/items/ConveyorStatic.h"
#include "puzzle/items/FreezeItem.h"
#include "puzzle/items/HotItem.h"
#include "puzzle/items/Ice.h"
#include "puzzle/items/SleepStart.h"
#include "puzzle/water/WaterDrop.h"
#include "tests/puzzle/objects/PassiveItemsTest.h"

namespace {

using Testing::PassiveItemsTest;
using namespace Water::Items;

class SurfacesTest : public PassiveItemsTest {
protected:
    // The ice container is reached through static calls and is not held by the fixture, so its
    // pieces are cleared before the base class takes the scene down. Otherwise they could spoil
    // another test's count.
    void TearDown() override {
        FreezeItem::ClearIces();
        PassiveItemsTest::TearDown();
    }
    // No container yet counts as no ice.
    int IcePieces() {
        Engine::Transform* c = FreezeItem::IceContainer();
        return c ? c->childCount() : 0;
    }
    // Counts active pooled objects that have a particle system, whatever their template, so
    // another pooled effect in the scene would be counted too. References that no longer resolve
    // are skipped.
    int ActiveSteam() {
        int n = 0;
        for (const auto& ref : Dorvel::Spawner::Instance()->activeObjects())
            if (auto* go = ref.get(); go && go->activeSelf() && go->GetComponent<Engine::ParticleSystem>()) ++n;
        return n;
    }
    // A contact as the physics reports it to the surface: the other side is the drop.
    static Engine::Collision2D ContactWith(Engine::GameObject* other, Engine::Vec2 point) {
        // Just the collider and one contact point are filled in; the rest keeps its defaults. The
        // object needs a Collider2D, or the contact carries null.
        Engine::Collision2D c;
        c.collider = other->GetComponent<Engine::Collider2D>();
        c.contacts.push_back({point, {0, 1}, {}, 0});
        return c;
    }
};

TEST_F(SurfacesTest, HotBoardTurnsDropsToSteamAndReportsEveryContact) {
    auto* hot = Place<HotBoardStatic>("HotBoardStatic", "0 0 0 1 1", R"({"size":{"x":3,"y":0.3}})");
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->boxCollider->size(), (Engine::Vec2{3, 0.3f}));
    std::vector<Engine::GameObject*> seen;
    hot->onContact.AddListener([&](Engine::GameObject* go) { seen.push_back(go); });
    // Taken before the drops are made, so that equality later means the three are gone again.
    int before = Water::WaterDrop::Count();
    // The drops start at x = -1, 0 and 1, inside the board's span of -1.5 to 1.5.
    for (int i = 0; i < 3; ++i) Drop({-1.0f + static_cast<float>(i), 1.0f});
    Frames(40);
    EXPECT_EQ(Water::WaterDrop::Count(), before);  // all three went back to the pool
    // A lower bound, because one drop may report more than one contact.
    EXPECT_GE(seen.size(), 3u);
    EXPECT_GE(ActiveSteam(), 1);
    // The puffs return themselves to the pool.
    Frames(90);
    EXPECT_EQ(ActiveSteam(), 0);
}

TEST_F(SurfacesTest, ColdBoardFreezesDropsAndIceGrows) {
    auto* cold = Place<FreezeBoardStatic>("FreezeBoardStatic", "0 0 0 1 1", R"({"size":{"x":3,"y":0.3}})");
    ASSERT_NE(cold, nullptr);
    ASSERT_NE(FreezeItem::IceContainer(), nullptr);
    EXPECT_EQ(FreezeItem::IceContainer()->gameObject()->name(), "Ice Container");
    Engine::GameObject* first = Drop({0, 0.4f});
    // An unusual scale, set before the drop lands, shows that the ice takes its size from the drop
    // that froze.
    first->transform()->SetLocalScale({1.1f, 1.1f});
    Frames(20);
    ASSERT_EQ(IcePieces(), 1);
    Engine::Transform* ice = FreezeItem::IceContainer()->GetChild(0);
    EXPECT_EQ(ice->localScale(), (Engine::Vec2{1.1f, 1.1f}));
    auto* sprite = ice->gameObject()->GetComponent<Engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(sprite->color.a, Ice::kAlpha);
    // A drop landing on the ice freezes on it, above the board.
    Drop({ice->position().x, ice->position().y + 0.6f});
    Frames(30);
    EXPECT_EQ(IcePieces(), 2);
    FreezeItem::ClearIces();
    EXPECT_EQ(IcePieces(), 0);
}

// A drop already returned in the same step makes no ice, but still turns to steam on a hot surface.
TEST_F(SurfacesTest, AReturnedDropMakesNoIceButStillSteams) {
    auto* cold = Place<FreezeBoardStatic>("FreezeBoardStatic", "0 0 0 1 1", R"({"size":{"x":1,"y":0.3}})");
    auto* hot = Place<HotBoardStatic>("HotBoardStatic", "5 0 0 1 1", R"({"size":{"x":1,"y":0.3}})");
    Engine::GameObject* drop = Drop({-3, 5});
    // The drop is back in the pool before either surface hears of it, as when two contacts arrive
    // in one step. It sits at (-3, 5), away from both boards, so the hand-made contacts are what
    // reaches them.
    Dorvel::Spawner::Instance()->UnSpawn(drop);
    int contacts = 0;
    cold->onContact.AddListener([&](Engine::GameObject*) { ++contacts; });
    cold->OnContact(ContactWith(drop, {0, 0.15f}));
    // The event is raised even though no ice follows.
    EXPECT_EQ(contacts, 1);
    EXPECT_EQ(IcePieces(), 0);
    hot->OnContact(ContactWith(drop, {5, 0.15f}));
    EXPECT_EQ(ActiveSteam(), 1);
}

TEST_F(SurfacesTest, PiecesThatAreNotDropsOnlyRaiseTheContact) {
    auto* hot = Place<HotBoardStatic>("HotBoardStatic", "0 0 0 1 1", R"({"size":{"x":3,"y":0.3}})");
    int contacts = 0;
    hot->onContact.AddListener([&](Engine::GameObject*) { ++contacts; });
    Item* ball = Place("Ball2", "0 1 0 1 1", "");
    // Called before the frames run so that the ball takes part in the physics and drops onto the
    // board.
    ball->GetComponent<SleepStart>()->Simulate();
    Frames(40);
    EXPECT_GE(contacts, 1);
    EXPECT_FALSE(ball->gameObject()->isDestroyed());
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    EXPECT_EQ(ActiveSteam(), 0);
}

TEST_F(SurfacesTest, ConveyorLaysOutItsBeltOverTheBlock) {
    auto* belt = Place<ConveyorStatic>("ConveyorStatic", "0 0 0 1 1", R"({"size":{"x":3,"y":1},"speed":2})");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->spriteRenderer->size, (Engine::Vec2{3, 1}));
    // The belt takes 0.165 off the top of the block: the collider is 1 - 0.165 = 0.835 high and is
    // shifted down by half of that, 0.0825. Its bottom stays at -0.5 and its top is at 0.335. The
    // belt's centre at 0.4175 is midway between 0.335 and the block's top at 0.5.
    EXPECT_NEAR(belt->boxCollider->size().y, 0.835f, 1e-5f);
    EXPECT_NEAR(belt->boxCollider->offset().y, -0.0825f, 1e-6f);
    EXPECT_NEAR(belt->beltMeshRenderer->transform()->localPosition().y, 0.4175f, 1e-5f);
    EXPECT_EQ(belt->beltMeshRenderer->transform()->localScale(), (Engine::Vec2{3, ConveyorStatic::kBeltHeight}));
    EXPECT_NEAR(belt->outlineSpriteRenderer->size.y, 0.169f, 1e-6f);
    ASSERT_NE(belt->beltMaterial, nullptr);
    // One texture repeat covers 0.255 units, so a belt 3 units long shows about 11.76 of them.
    EXPECT_NEAR(belt->beltMaterial->textureScale.x, 3 / 0.255f, 1e-3f);
    EXPECT_FLOAT_EQ(belt->effector->speed, 2);
}

// Speeds in both directions and at rest: the tread scrolls against the belt's motion and stays in 0..1.
TEST_F(SurfacesTest, ConveyorTreadScrollsWithTheSpeedAndWraps) {
    for (float speed : {2.0f, -2.0f, 0.0f, 400.0f}) {
        SCOPED_TRACE(speed);
        auto* belt = Place<ConveyorStatic>("ConveyorStatic", "0 0 0 1 1",
                                           R"({"size":{"x":3,"y":1},"speed":)" + std::to_string(speed) + "}");
        float start = belt->offset.x;
        Frames();
        float step = belt->offset.x - start;
        // The sign of one frame's step shows the direction only if the offset has not wrapped in
        // that frame. The speed of 400 is therefore left out here and serves the range check
        // below.
        if (speed > 0 && speed < 100) {
            EXPECT_LT(step, 0);
        }
        if (speed < 0) {
            EXPECT_GT(step, 0);
        }
        if (speed == 0) {
            EXPECT_EQ(step, 0);
        }
        Frames(200);
        EXPECT_GE(belt->offset.x, 0);
        EXPECT_LE(belt->offset.x, 1);
        // The material must hold the same offset as the component, or the drawn tread would not
        // follow it.
        EXPECT_EQ(belt->beltMaterial->textureOffset, belt->offset);
        Engine::Destroy(belt->gameObject());
        // Gives the removal a frame before the next belt is placed on the same spot.
        Frames();
    }
}

TEST_F(SurfacesTest, ConveyorCarriesAPieceAlongItsBelt) {
    for (float speed : {2.0f, -2.0f}) {
        SCOPED_TRACE(speed);
        auto* belt = Place<ConveyorStatic>("ConveyorStatic", "0 0 0 1 1",
                                           R"({"size":{"x":6,"y":1},"speed":)" + std::to_string(speed) + "}");
        Item* piece = Place("Hexagon1", "0 0.9 0 1 1", "");
        piece->GetComponent<SleepStart>()->Simulate();
        // The belt spans -3 to 3, so the piece has room to travel either way. The bound of 0.8 is
        // loose because it must first fall from 0.9 onto the belt and pick up speed.
        Frames(60);
        float x = piece->transform()->position().x;
        if (speed > 0) {
            EXPECT_GT(x, 0.8f);
        }
        else EXPECT_LT(x, -0.8f);
        Engine::Destroy(piece->gameObject());
        Engine::Destroy(belt->gameObject());
        Frames();
    }
}

}  // namespace
