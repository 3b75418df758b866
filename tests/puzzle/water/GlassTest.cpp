/*
 * Checks how a glass turns wet trigger circles into a fill level and a face. The fixture spawns
 * one static glass, and Wet() parks a pooled drop on a chosen circle, so a test sets the level by
 * the number of circles it covers. Frames are run after the drops are placed and before the level
 * or face is read. Other tests drive the glass directly through its record, a forced smile, a
 * reset or a skin.
 */
#include <gtest/gtest.h>

#include "economy/cosmetics/CosmeticItems.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterDrop.h"
#include "tests/puzzle/support/PlayFieldTest.h"

using Water::Items::Glass;

namespace {

class GlassTest : public Testing::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        glass = Spawn("Items/Glass", {0, 0})->GetComponent<Glass>();
        // Held in place, so the drops put into it stay where they are put.
        glass->rb()->SetBodyType(Engine::RigidbodyType2D::Static);
    }
    // A drop that does not fall, at the centre of a trigger circle.
    Engine::GameObject* Wet(int circle) {
        Engine::GameObject* drop = Dorvel::Spawner::Instance()->Spawn("drop");
        auto* c = glass->triggers().at(static_cast<size_t>(circle));
        Engine::Vec2 at = c->transform()->position();
        drop->transform()->SetParent(Water::Items::Pipe::WaterContainer(), true);
        drop->transform()->SetPosition(at);
        auto* body = drop->GetComponent<Engine::Rigidbody2D>();
        body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        body->SetPosition(at);
        return drop;
    }
    Glass* glass = nullptr;
};

TEST_F(GlassTest, HalfTheCirclesWetIsHalfFullAndExcited) {
    Frames();
    ASSERT_EQ(glass->triggers().size(), 12u);
    EXPECT_FLOAT_EQ(glass->Volume(), 0);
    EXPECT_FALSE(glass->IsExcited());
    // Six of the twelve circles give 6 / 12 = 0.5, which is enough for the excited face but not
    // for the smile.
    for (int i = 0; i < 6; ++i) Wet(i);
    Frames(2);
    EXPECT_FLOAT_EQ(glass->Volume(), 0.5f);
    EXPECT_TRUE(glass->IsExcited());
    EXPECT_FALSE(glass->IsSmiling());
    // Eleven wet circles, about 0.92 of the glass, still do not make it smile; the twelfth does.
    for (int i = 6; i < 11; ++i) Wet(i);
    Frames(2);
    EXPECT_FALSE(glass->IsSmiling());
    Wet(11);
    Frames(2);
    EXPECT_TRUE(glass->IsSmiling());
    EXPECT_FLOAT_EQ(glass->Volume(), 1);
}

TEST_F(GlassTest, DrainingASmilingGlassChangesNothing) {
    Frames();
    std::vector<Engine::GameObject*> drops;
    for (int i = 0; i < 12; ++i) drops.push_back(Wet(i));
    Frames(2);
    ASSERT_TRUE(glass->IsSmiling());
    // The smile latches the level: with the drops gone, the volume stays at 1 until ResetState()
    // releases it and the next frames measure an empty glass.
    Water::Items::Pipe::ClearWaters();
    Frames(3);
    EXPECT_TRUE(glass->IsSmiling());
    EXPECT_FLOAT_EQ(glass->Volume(), 1);
    glass->ResetState();
    Frames(2);
    EXPECT_FALSE(glass->IsSmiling());
    EXPECT_FLOAT_EQ(glass->Volume(), 0);
    EXPECT_FALSE(glass->IsExcited());
}

TEST_F(GlassTest, ManualSmileFillsWithoutSmilingAndManualExcitedKeepsTheFace) {
    glass->Deserialize(R"({"manualSmile":true,"manualExcited":true})");
    Frames();
    for (int i = 0; i < 12; ++i) Wet(i);
    Frames(2);
    EXPECT_FLOAT_EQ(glass->Volume(), 1);
    EXPECT_FALSE(glass->IsSmiling());
    EXPECT_FALSE(glass->IsExcited());
    // The manual flags hold back only the automatic change of face, so a direct call still makes
    // the glass smile.
    glass->ForceSmile();
    EXPECT_TRUE(glass->IsSmiling());
}

TEST_F(GlassTest, AnotherTriggerOnTheWaterLayerDoesNotCount) {
    Frames();
    Engine::GameObject* ghost = Engine::GameObject::Create("Ghost", scene);
    ghost->SetLayer(Engine::Layers::NameToLayer("Water"));
    // The ghost shares both the layer and the exact centre of circle 0, so overlap on the water
    // layer alone must not count as water.
    ghost->transform()->SetPosition(glass->triggers()[0]->transform()->position());
    ghost->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
    Frames(2);
    EXPECT_FLOAT_EQ(glass->Volume(), 0);
    EXPECT_FALSE(glass->IsExcited());
}

TEST_F(GlassTest, EmptyRecordKeepsTheTemplateAndFillWithWaterStartsFull) {
    glass->data.manualSmile = true;
    // An empty record is accepted and leaves the data as it was, whereas a pipe throws on one.
    glass->Deserialize("");
    EXPECT_TRUE(glass->data.manualSmile);
    glass->data.manualSmile = false;
    Frames();
    glass->FillWithWater();
    // The twelve drops, as many as there are circles, exist as soon as the call returns; the smile
    // needs frames to follow.
    EXPECT_EQ(Water::WaterDrop::Count(), 12);
    Frames(2);
    EXPECT_TRUE(glass->IsSmiling());
}

TEST_F(GlassTest, ASkinEquippedWhileSmilingKeepsTheSmileInItsOwnStyle) {
    Frames();
    glass->ForceSmile();
    Water::CosmeticGlass skin;
    skin.id = "test";
    skin.color = {1, 0.5f, 0.5f, 1};
    skin.resourcesName = "glass-0";
    skin.faceSad = "excited-0";    // faces swapped around, so the test can tell them apart
    skin.faceExcited = "sad-0";
    skin.faceJolvy = "sad-0";
    glass->EquipGlass(skin);
    EXPECT_TRUE(glass->IsSmiling());
    // Getting "excited-0" here would mean that the skin's faceSad was shown.
    EXPECT_EQ(glass->face->sprite(), Engine::Sprite::Load("Cosmetics/Faces/sad-0"));
    EXPECT_EQ(glass->glass->color, skin.color);
}

TEST_F(GlassTest, DisabledThemeLeavesTheTemplateLook) {
    Glass* themed = Spawn("Items/Glass", {3, 0})->GetComponent<Glass>();
    // Colour and flag are set before the first frame, so they are already in place when the glass
    // starts running.
    themed->glass->color = {0.2f, 0.2f, 0.2f, 1};
    themed->data.disableTheme = true;
    Frames();
    EXPECT_EQ(themed->glass->color, (Engine::Color{0.2f, 0.2f, 0.2f, 1}));
}

}  // namespace
