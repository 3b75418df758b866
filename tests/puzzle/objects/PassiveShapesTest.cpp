/*
 * Checks the passive pieces one at a time, from loading their templates to how they behave once
 * awake. A table test places every listed template and examines its class, log output, shapes and
 * record; the other tests take single pieces and compare their data with the sprite, collider and
 * body it should have sized. Pieces stay asleep until their SleepStart is told to simulate, so
 * geometry can be checked without gravity moving anything. The last tests wake them and compare
 * pinned, loose and sleeping pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Capsule.h"
#include "puzzle/items/PassiveShapes.h"
#include "puzzle/items/PinnedPieces.h"
#include "puzzle/items/SleepStart.h"
#include "tests/puzzle/objects/PassiveItemsTest.h"

namespace {

using Testing::PassiveItemsTest;
using namespace Water::Items;

// Every template of this family, with a record its class accepts.
struct TemplateCase {
    const char* name;
    // An empty record leaves the piece with its template's own values.
    const char* record;
};
const std::vector<TemplateCase> kTemplates = {
    {"Ball1", ""}, {"Ball2", ""}, {"EasterEgg1", ""}, {"EasterEgg2", ""}, {"EasterEgg3", ""}, {"EasterEgg4", ""},
    {"EasterEgg5", ""}, {"Ellipse1", ""}, {"Hexagon1", ""}, {"Hexagon2", ""}, {"Hexagon3", ""}, {"Octastar1", ""},
    {"Octastar2", ""}, {"Octastar3", ""}, {"Shape5", ""}, {"Shape6", ""}, {"Shape7", ""}, {"Star1", ""},
    {"Star2", ""}, {"Triangle1", ""}, {"Triangle3", ""}, {"Triangle4", ""}, {"BallStatic1", ""},
    {"BallStatic2", ""}, {"BallStatic3", ""}, {"EllipseStatic1", ""}, {"HexagonStatic1", ""},
    {"HexagonStatic2", ""}, {"HexagonStatic3", ""}, {"OctastarStatic1", ""}, {"OctastarStatic2", ""},
    {"OctastarStatic3", ""}, {"ShapeStatic1", ""}, {"ShapeStatic2", ""}, {"ShapeStatic3", ""},
    {"ShapeStatic4", ""}, {"StarStatic1", ""}, {"StarStatic2", ""}, {"TriangleStatic1", ""},
    {"TriangleStatic2", ""}, {"TriangleStatic3", ""}, {"TriangleStatic4", ""}, {"LidStatic", ""},
    {"Pinwheel", ""}, {"DisabledZone1", R"({"size":{"x":2,"y":1}})"}, {"Capsule1", ""}, {"CapsuleStatic1", ""},
    {"PinBoard1", R"({"mass":1,"size":{"x":2,"y":0.3},"pivot":{"x":0.5,"y":0}})"},
    {"PinShape1", R"({"mass":1,"pivot":{"x":0,"y":0}})"}, {"PinShape2", R"({"mass":1,"pivot":{"x":0,"y":0}})"},
    {"PinShape3", R"({"mass":1,"pivot":{"x":0,"y":0}})"}, {"PinShape4", R"({"mass":1,"pivot":{"x":0,"y":0}})"},
    {"PinShape5", R"({"mass":1,"pivot":{"x":0,"y":0}})"}, {"PinShape6", R"({"mass":1,"pivot":{"x":0,"y":0}})"},
    {"PinShape7", R"({"mass":1,"pivot":{"x":0,"y":0}})"}, {"HotBoardStatic", R"({"size":{"x":2,"y":0.3}})"},
    {"HotBallStatic1", ""}, {"HotLoveStatic1", ""}, {"HotTriangleStatic1", ""},
    {"FreezeBoardStatic", R"({"size":{"x":2,"y":0.3}})"}, {"ConveyorStatic", R"({"size":{"x":3,"y":1},"speed":1})"},
};

// Each template loads without a complaint, carries the item class of its name, makes solid shapes, and
// gives back the record it read.
TEST_F(PassiveItemsTest, EveryTemplateLoadsAsItsOwnClassWithShapes) {
    for (const auto& c : kTemplates) {
        SCOPED_TRACE(c.name);
        // A new capture for each template keeps one piece's messages from being counted against
        // the next.
        Engine::LogCapture log;
        Item* item = Place(c.name, "0 0 0 1 1", c.record);
        ASSERT_NE(item, nullptr);
        // The registered type name must equal the template name, which catches a template that
        // carries the wrong item class.
        EXPECT_EQ(Engine::TypeRegistry::Instance().NameOf(*item), c.name);
        EXPECT_EQ(log.count(Engine::LogLevel::Error), 0);
        EXPECT_EQ(log.count(Engine::LogLevel::Warning), 0);
        bool shapes = false;
        // One collider with shapes is enough; a piece may carry others that have none.
        for (auto* col : item->GetComponentsInChildren<Engine::Collider2D>()) shapes = shapes || col->hasShapes();
        EXPECT_TRUE(shapes);
        std::string written = item->Serialize();
        // The round trip compares two written records instead of using the table text, whose
        // number format or missing fields may differ from what the piece writes. Reading back its
        // own output must change nothing.
        if (*c.record) {
            item->Deserialize(written);
            EXPECT_EQ(item->Serialize(), written);
        }
        // Every piece is placed at the origin, so the last one is removed and a frame run before
        // the next arrives.
        Engine::Destroy(item->gameObject());
        Frames();
    }
}

// Concave outlines are split for the physics but still one piece: solid in every arm, hollow between arms.
TEST_F(PassiveItemsTest, ConcaveOutlinesAreSolidInTheArmsAndHollowBetweenThem) {
    struct Probe {
        const char* name;
        // Both points are offsets from the piece's position: the first must be solid, the second
        // must lie in a gap of the outline.
        Engine::Vec2 inside, notch;
    };
    const Probe probes[] = {
        {"StarStatic2", {0, 0.6f}, {0, -0.4f}},           // a top arm; the gap below between the lower arms
        {"HotLoveStatic1", {0.3f, 0.1f}, {0, 0.42f}},     // a lobe; the dip between the lobes
        {"ShapeStatic4", {-0.5f, 0.2f}, {0, 0.2f}},       // a wall of the cup; the cup's hollow
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        // Placing the piece away from the origin shows up any mix of local and world coordinates.
        // For the star, the points tested are (5, 5.6) and (5, 4.6).
        Item* item = Place(p.name, "5 5 0 1 1", "");
        ASSERT_NE(item, nullptr);
        // Passes the transforms on to the physics, so the overlap tests below see the piece where
        // it was placed.
        Engine::Physics2D::SyncTransforms();
        auto* poly = item->GetComponent<Engine::PolygonCollider2D>();
        ASSERT_NE(poly, nullptr);
        // More than one fixture shows that the outline was split; a single convex hull would also
        // fill the notch.
        EXPECT_GT(poly->fixtures().size(), 1u);
        EXPECT_TRUE(poly->OverlapPoint(Engine::Vec2{5, 5} + p.inside));
        EXPECT_FALSE(poly->OverlapPoint(Engine::Vec2{5, 5} + p.notch));
    }
}

TEST_F(PassiveItemsTest, ShapesKeepTheirTemplateTextOnEmptyDataAndReplaceItWhole) {
    auto* star = Place<CustomDataShape>("Star1", "0 0 0 1 1", R"({"customData":"1"})");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetCustomData(), "1");
    // Empty data means no record, so the earlier text stays.
    star->Deserialize("");
    EXPECT_EQ(star->GetCustomData(), "1");
    // An empty object is a record: it replaces the data whole, and the field it leaves out falls
    // back to empty instead of keeping "1".
    star->Deserialize("{}");
    EXPECT_EQ(star->GetCustomData(), "");
    EXPECT_EQ(star->Serialize(), R"({"customData":""})");
}

TEST_F(PassiveItemsTest, CapsuleWeighsByLengthAndKeepsItsWidth) {
    auto* capsule = Place<Capsule1>("Capsule1", "0 0 0 1 1", R"({"length":2.5,"customData":""})");
    ASSERT_NE(capsule, nullptr);
    // A length of 2.5 gives a mass of 0.5, a ratio of 0.2 per unit of length.
    EXPECT_FLOAT_EQ(capsule->GetComponent<Engine::Rigidbody2D>()->mass(), 0.5f);
    auto* sprite = capsule->GetComponent<Engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(sprite->size.y, 2.5f);
    // Length is applied to y only, so the width stays 0.5 in both the sprite and the collider.
    EXPECT_FLOAT_EQ(sprite->size.x, 0.5f);
    Engine::Vec2 box = capsule->GetComponent<Engine::CapsuleCollider2D>()->size();
    EXPECT_FLOAT_EQ(box.x, 0.5f);
    EXPECT_FLOAT_EQ(box.y, 2.5f);

    // With no record, the static capsule must still size its collider from the length its template
    // holds.
    auto* plain = Place<CapsuleStatic1>("CapsuleStatic1", "0 0 0 1 1", "");
    EXPECT_FLOAT_EQ(plain->data.length, 1.0f);  // the template's length
    EXPECT_FLOAT_EQ(plain->GetComponent<Engine::CapsuleCollider2D>()->size().y, 1.0f);
}

TEST_F(PassiveItemsTest, PinnedBoardHangsItsPictureAtMinusPivot) {
    auto* pin = Place<PinBoard1>("PinBoard1", "0 0 0 1 1", R"({"mass":3,"size":{"x":2,"y":0.4},"pivot":{"x":1,"y":0}})");
    ASSERT_NE(pin, nullptr);
    // The piece's origin is the pin, so the picture moves the opposite way. With pivot x 1 on a
    // board 2 wide, the centre sits at -1 and the board spans -2 to 0, pinned at its right end.
    EXPECT_EQ(pin->spriteRenderer->transform()->localPosition(), (Engine::Vec2{-1, 0}));
    EXPECT_EQ(pin->spriteRenderer->size, (Engine::Vec2{2, 0.4f}));
    EXPECT_EQ(pin->boxCollider->size(), (Engine::Vec2{2, 0.4f}));
    EXPECT_FLOAT_EQ(pin->rb->mass(), 3.0f);
    // A zero mass would make a body the solver cannot move: it is raised and noted.
    pin->Deserialize(R"({"mass":0,"size":{"x":1,"y":1},"pivot":{"x":0,"y":0}})");
    EXPECT_GT(pin->data.mass, 0.0f);
    // Taking the issues returns the note left by the raised mass, so the correction is reported
    // and not silent.
    EXPECT_FALSE(pin->TakeDataIssues().empty());
}

// The activation step needs every part: a piece missing one keeps the template's values.
TEST_F(PassiveItemsTest, PiecesMissingAPartKeepTheirTemplateSize) {
    auto* zone = Place<DisabledZone1>("DisabledZone1", "0 0 0 1 1", R"({"size":{"x":1,"y":1}})");
    // With the collider reference gone, the update must skip the sprite too; the new 4 x 4 size
    // stays in the data and the sprite keeps its 1 x 1.
    zone->boxCollider = nullptr;
    zone->data.size = {4, 4};
    zone->OnDataUpdatedInEditor();
    EXPECT_EQ(zone->spriteRenderer->size, (Engine::Vec2{1, 1}));

    auto* shape = Place<PinShapeBase>("PinShape1", "0 0 0 1 1", R"({"mass":1,"pivot":{"x":0.5,"y":0}})");
    // The pointer is saved because the sprite's object is only detached below, not destroyed, so
    // it can still be compared and read after the reset.
    Engine::SpriteRenderer* sprite = shape->spriteRenderer;
    // A pinned shape without children keeps the references its template gave it on an editor reset.
    while (shape->transform()->childCount() > 0) shape->transform()->GetChild(0)->SetParent(nullptr);
    shape->ResetInEditor();
    EXPECT_EQ(shape->spriteRenderer, sprite);
    // The reset still restores the data although the child lookup finds nothing: mass 1 and a
    // centred pivot, which puts the picture back at zero.
    EXPECT_EQ(shape->data.mass, 1.0f);
    EXPECT_EQ(sprite->transform()->localPosition(), (Engine::Vec2{0, 0}));  // pivot reset to the centre
}

// Pinned pieces hold where they were placed once the simulation starts; a loose board falls.
TEST_F(PassiveItemsTest, PinnedPiecesHoldWhileLoosePiecesFall) {
    // Pivot 0.8 puts the board's centre at x -2.8, so its weight hangs to one side and it may
    // swing. The position checked is that of the pin, which must hold still.
    auto* board = Place<PinBoard1>("PinBoard1", "-2 3 0 1 1", R"({"mass":1,"size":{"x":2,"y":0.3},"pivot":{"x":0.8,"y":0}})");
    auto* shape = Place<PinShapeBase>("PinShape2", "2 3 0 1 1", R"({"mass":1,"pivot":{"x":0,"y":0.3}})");
    auto* loose = Place("Hexagon1", "0 3 0 1 1", "");
    // Each call wakes only its own piece, so all three are started here by hand; one left asleep
    // would hold its place without proving anything about its pin.
    for (auto* s : {board->GetComponent<SleepStart>(), shape->GetComponent<SleepStart>(), loose->GetComponent<SleepStart>()})
        s->Simulate();
    // At 60 frames a second this is two seconds, in which the loose hexagon must drop from 3 to
    // below 0.
    Frames(120);
    EXPECT_NEAR(board->transform()->position().x, -2, 0.15f);
    EXPECT_NEAR(board->transform()->position().y, 3, 0.15f);
    EXPECT_NEAR(shape->transform()->position().y, 3, 0.15f);
    EXPECT_LT(loose->transform()->position().y, 0);
}

TEST_F(PassiveItemsTest, SleepingShapesHangStillUntilTheSimulationStarts) {
    Item* ball = Place("Ball1", "0 2 0 1 1", "");
    // Half a second asleep comes first as a control: the ball must not move at all, so the fall
    // measured afterwards comes from waking it.
    Frames(30);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 2);
    ball->GetComponent<SleepStart>()->Simulate();
    Frames(30);
    EXPECT_LT(ball->transform()->position().y, 1.5f);
}

}  // namespace
