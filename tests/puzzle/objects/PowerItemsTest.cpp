/*
 * Checks three powered items: a pinwheel that gains power by turning, a turbine that turns itself,
 * and a light bulb with faces. The angle arithmetic is tested as a plain static call. The other
 * tests spawn an item template, change its data, body or mood, and read the component's state,
 * with frames stepped where the item has to notice the change.
 */
#include <cmath>

#include "puzzle/items/PowerItems.h"
#include "tests/puzzle/objects/InteractiveItemsTest.h"

using Water::Items::LightBulb;
using Water::Items::PinwheelPower1;
using Water::Items::Turbine1;

namespace {

class PowerItemsTest : public Testing::InteractiveItemsTest {};

TEST(PinwheelAngle, CountsTheShorterWay) {
    struct Case {
        float from, to, turned;
    };
    // The turn is the difference brought to the half circle: 0 to 181 counts as 181 - 360 = -179,
    // and 10 to 370 is no turn. An exact half turn counts as +180.
    const Case cases[] = {{0, 30, 30}, {30, 0, -30}, {0, 350, -10}, {350, 0, 10},
                          {10, 370, 0}, {0, 180, 180}, {0, 181, -179}, {-720, -690, 30}};
    for (const Case& c : cases)
        EXPECT_NEAR(PinwheelPower1::TurnedAngle(c.from, c.to), c.turned, 1e-3f) << c.from << " -> " << c.to;
}

TEST_F(PowerItemsTest, PinwheelGainsPowerEitherWay) {
    auto* wheel = Spawn("Items/PinwheelPower1", {0, 0})->GetComponent<PinwheelPower1>();
    wheel->Deserialize("{\"maxPower\":720}");
    EXPECT_EQ(wheel->data.maxPower, 720);
    Frames();
    // A kinematic body is not moved by gravity or contacts, so the wheel turns just by the angles
    // set here.
    wheel->rb->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    float start = wheel->rb->rotation();
    wheel->rb->SetRotation(start + 30);
    Frames();
    wheel->rb->SetRotation(start);
    Frames();
    EXPECT_NEAR(wheel->Power(), 60, 1e-3f);
    // From start to start + 350 is 10 degrees the short way back, so power goes from 30 + 30 = 60
    // to 70, not 410.
    wheel->rb->SetRotation(start + 350);
    Frames();
    EXPECT_NEAR(wheel->Power(), 70, 1e-3f);
    EXPECT_NEAR(wheel->AddPower(5), 75, 1e-3f);
    wheel->ResetPower();
    EXPECT_EQ(wheel->Power(), 0);
}

TEST_F(PowerItemsTest, TurbineTurnsByItselfWithItsArrowUpright) {
    auto* turbine = Spawn("Items/Turbine1", {0, 0})->GetComponent<Turbine1>();
    turbine->data.speed = -80;
    Frames(60);
    // DeltaAngle makes the check independent of how the angle is stored: 280 and -80 both read as
    // -80.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, turbine->transform()->rotation()), -80, 2);
    EXPECT_EQ(turbine->arrow->localScale().x, 1);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(0, turbine->arrow->rotation()), 0, 1e-3f);
    turbine->data.speed = 80;
    Frames();
    EXPECT_EQ(turbine->arrow->localScale().x, -1);
}

TEST_F(PowerItemsTest, BulbFacesShowOneAtATimeAndTheGlowStays) {
    auto* bulb = Spawn("Items/LightBulb", {0, 0})->GetComponent<LightBulb>();
    Frames();
    EXPECT_TRUE(bulb->faceSad->activeSelf());
    EXPECT_FALSE(bulb->particle->activeSelf());
    bulb->ForceExcited();
    EXPECT_TRUE(bulb->faceExcited->activeSelf());
    EXPECT_FALSE(bulb->faceSad->activeSelf());
    bulb->ForceJolvy();
    EXPECT_TRUE(bulb->faceJolvy->activeSelf());
    EXPECT_TRUE(bulb->particle->activeSelf());
    bulb->ForceSad();
    EXPECT_TRUE(bulb->faceSad->activeSelf());
    EXPECT_FALSE(bulb->faceJolvy->activeSelf());
    // Going back to sad swaps the face but leaves the particle on.
    EXPECT_TRUE(bulb->particle->activeSelf());
}

}  // namespace
