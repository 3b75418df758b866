/*
 * Checks ray, point, circle, box and area queries against one fixed row of shapes along the x
 * axis. SetUp places the shapes, and the tests query them without running a physics step. Ray
 * results are expected by distance and overlap results by age, so the order of creation in SetUp
 * is part of the expected values. Input that cannot be queried must give an empty result and a
 * logged error.
 */
#include <functional>

#include "engine/core/Layers.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace Engine;

namespace {

class QueryTest : public Testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        pieces = Layers::Add("Pieces");
        // Extents along x: ring -0.5 to 0.5, sensor 1.5 to 2.5, wall 4.5 to 5.5, hidden 7.5 to
        // 8.5, piece 10.5 to 11.5. The wall reaches up to y 2, the others only to 0.5.
        StaticBox("wall", {5, 0}, {1, 4});
        StaticBox("sensor", {2, 0}, {1, 1})->SetIsTrigger(true);
        StaticBox("hidden", {8, 0}, {1, 1}, Layers::NameToLayer("Ignore Raycast"));
        StaticBox("piece", {11, 0}, {1, 1}, pieces);
        Object("ring", {0, 0})->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    }
    int pieces = 0;
};

using List = std::vector<std::string>;
using QueryFilter = QueryFilter2D;

TEST_F(QueryTest, QueriesHonourLayersTriggersStartsAndLimits) {
    struct Case {
        const char* what;
        std::function<List()> run;
        List expected;
    };
    const Vec2 o{0, 0}, right{1, 0};
    const std::uint32_t piecesOnly = Layers::Bit(pieces);
    // Some numbers behind the table: the circle at 3.5 with radius 1.1 spans 2.4 to 4.6 and so
    // touches sensor and wall. The 0.2 by 3 box turned by 90 degrees spans x 2 to 5 and y 1.4 to
    // 1.6, passing over the sensor into the wall. The area from 2.6 to -1 holds sensor and ring
    // but ends short of the wall.
    const Case cases[] = {
        {"first hit is the shape holding the start", [&] { return List{Physics2D::Raycast(o, right).collider->gameObject()->name()}; }, {"ring"}},
        {"all hits by distance, not Ignore Raycast", [&] { return NamesOf(Physics2D::RaycastAll(o, right)); }, {"ring", "sensor", "wall", "piece"}},
        {"triggers excluded by the filter", [&] { return NamesOf(Physics2D::RaycastAll(o, right, 100, QueryFilter::SolidOnly(Physics2D::kDefaultRaycastLayers))); }, {"ring", "wall", "piece"}},
        {"one layer only", [&] { return NamesOf(Physics2D::RaycastAll(o, right, 100, piecesOnly)); }, {"piece"}},
        {"every layer sees Ignore Raycast", [&] { return NamesOf(Physics2D::RaycastAll({6, 0}, right, 100, Physics2D::kAllLayers)); }, {"hidden", "piece"}},
        {"a ray above the small boxes", [&] { return NamesOf(Physics2D::RaycastAll({0, 1.5f}, right)); }, {"wall"}},
        {"a short ray stops before the wall", [&] { return NamesOf(Physics2D::RaycastAll(o, right, 3)); }, {"ring", "sensor"}},
        {"a result limit keeps the nearest", [&] { return NamesOf(Physics2D::RaycastAll(o, right, 100, {}, 2)); }, {"ring", "sensor"}},
        {"zero direction is a point test", [&] { return NamesOf(Physics2D::RaycastAll({2, 0}, {0, 0}, 0)); }, {"sensor"}},
        {"zero length is a point test", [&] { return NamesOf(Physics2D::RaycastAll({5, 1.9f}, right, 0)); }, {"wall"}},
        {"a point test on empty space", [&] { return NamesOf(Physics2D::RaycastAll({3.2f, 0}, {0, 0}, 0)); }, {}},
        {"point inside", [&] { return NamesOf(Physics2D::OverlapPointAll({5, 1.9f})); }, {"wall"}},
        {"point just outside", [&] { return NamesOf(Physics2D::OverlapPointAll({5, 2.1f})); }, {}},
        {"point in a trigger, triggers excluded", [&] { return NamesOf(Physics2D::OverlapPointAll({2, 0}, QueryFilter::SolidOnly(Physics2D::kAllLayers))); }, {}},
        {"circle touching two", [&] { return NamesOf(Physics2D::OverlapCircleAll({3.5f, 0}, 1.1f)); }, {"wall", "sensor"}},
        {"circle limited to one, the older", [&] { return NamesOf(Physics2D::OverlapCircleAll({3.5f, 0}, 1.1f, {}, 1)); }, {"wall"}},
        {"circle limited to none", [&] { return NamesOf(Physics2D::OverlapCircleAll({3.5f, 0}, 1.1f, {}, 0)); }, {}},
        {"box misses Ignore Raycast by default", [&] { return NamesOf(Physics2D::OverlapBoxAll({8, 0}, {3, 1}, 0)); }, {}},
        {"box on every layer", [&] { return NamesOf(Physics2D::OverlapBoxAll({8, 0}, {3, 1}, 0, Physics2D::kAllLayers)); }, {"hidden"}},
        {"turned box reaches the corner", [&] { return NamesOf(Physics2D::OverlapBoxAll({3.5f, 1.5f}, {0.2f, 3}, 90)); }, {"wall"}},
        {"area from two corners", [&] { return NamesOf(Physics2D::OverlapAreaAll({2.6f, 1}, {-1, -1})); }, {"sensor", "ring"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST_F(QueryTest, HitsReportPointNormalAndDistance) {
    // The wall's near face is at x 4.5. Distance is in world units; counted in lengths of the
    // given direction it would be 2.25.
    RaycastHit2D hit = Physics2D::Raycast({0, 1.5f}, {2, 0});  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.transform()->gameObject()->name(), "wall");
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // The start lies within the ring, so the hit is the start itself at distance 0.
    RaycastHit2D inside = Physics2D::Raycast({0, 0}, {1, 0});
    EXPECT_EQ(inside.distance, 0);
    EXPECT_EQ(inside.point, (Vec2{0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 1}));
}

TEST_F(QueryTest, GlobalTriggerSwitchAndBadInput) {
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    // An explicit Include in the filter overrides the global switch.
    EXPECT_NE(Physics2D::OverlapPoint({2, 0}, {Physics2D::kAllLayers, QueryFilter::Triggers::Include}), nullptr);
    // The switch is global state, so it is turned back on before later checks and tests depend on
    // it.
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_NE(Physics2D::OverlapPoint({2, 0}), nullptr);

    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Physics2D::RaycastAll({nan, 0}, {1, 0}).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, nan}).empty());
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {0, 1}, 0).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
    // One error for each of the four refused queries: NaN in the origin, NaN in the direction, a
    // box of zero width and a negative radius.
    EXPECT_EQ(log.count(LogLevel::Error), 4);
    // An endless ray is cut to a finite one instead of reaching Box2D as infinity.
    EXPECT_EQ(NamesOf(Physics2D::RaycastAll({0, 1.5f}, {1, 0}, Physics2D::kInfinity)), List{"wall"});
}

}  // namespace
