/*
 * Covers what SpawnedObjects does to things outside the level scene itself: returning pooled drops
 * and ice, and passing the chosen water's colour on to ice. The first test fills the two
 * containers by hand, the second changes a static colour and looks at it again.
 */
#include <gtest/gtest.h>

#include "economy/cosmetics/Cosmetics.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/FreezeItem.h"
#include "puzzle/items/Ice.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterDrop.h"
#include "tests/puzzle/support/PlayFieldTest.h"

namespace {

using SpawnedObjectsTest = Testing::PlayFieldTest;

// Drops and ice outlast the level scene in their containers: clearing takes both back to their pools.
TEST_F(SpawnedObjectsTest, ClearingTakesBackDropsAndIce) {
    auto* spawner = Dorvel::Spawner::Instance();
    ASSERT_NE(spawner, nullptr);
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* drop = spawner->Spawn("drop");
        ASSERT_NE(drop, nullptr);
        // Spawned objects are moved into the containers by hand, because the test checks that
        // Clear empties those.
        drop->transform()->SetParent(Water::Items::Pipe::WaterContainer(), true);
        Engine::GameObject* ice = spawner->Spawn("ice");
        ASSERT_NE(ice, nullptr);
        ice->transform()->SetParent(Water::Items::FreezeItem::EnsureIceContainer(), true);
    }
    Frames();
    ASSERT_EQ(Water::Items::FreezeItem::IceContainer()->childCount(), 3);
    Water::SpawnedObjects::Clear();
    EXPECT_EQ(Water::Items::Pipe::WaterContainer()->childCount(), 0);
    EXPECT_EQ(Water::Items::FreezeItem::IceContainer()->childCount(), 0);
    EXPECT_EQ(Water::WaterDrop::Count(), 0);
}

TEST_F(SpawnedObjectsTest, TheWaterColourTintsNewIce) {
    // Starts from a distinct colour so that a call that does nothing is noticed. Alpha is not
    // compared.
    Water::Items::Ice::color = {1, 0, 1, 1};
    Water::SpawnedObjects::ApplyWaterColor();
    Engine::Color water = Water::Cosmetics::GetUsedWater().color;
    EXPECT_EQ(Water::Items::Ice::color.r, water.r);
    EXPECT_EQ(Water::Items::Ice::color.g, water.g);
    EXPECT_EQ(Water::Items::Ice::color.b, water.b);
}

}  // namespace
