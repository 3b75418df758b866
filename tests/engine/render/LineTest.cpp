/*
 * Tests lines at two levels: as drawn frames, where pixel probes check blending, width, colour and
 * placement, and as raw triangles, where the geometry builder gets awkward input directly. The
 * frame tests share a helper that makes a line of even width and colour, which each test then
 * adjusts before drawing. Polygon triangulation is checked on its own by the area its triangles
 * cover.
 */
#include "engine/render/LineGeometry.h"
#include "engine/render/LineRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

// 540x960, size 8: 60 pixels per unit, origin at (270, 480).
class LineTest : public Testing::RenderTest {
protected:
    LineRenderer* MakeLine(std::vector<Vec2> points, float width, Color color) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        line->startWidth = line->endWidth = width;
        line->SetColors(color, color);
        return line;
    }
};

TEST_F(LineTest, TranslucentLineDoesNotDarkenAtItsJoins) {
    MakeCamera({0, 0}, 8, Color::White());
    for (int corners : {0, 5}) {
        // The half-transparent blue turns white into about (128, 128, 230). Where two segments
        // were blended twice, red would drop to about 64, far outside the tolerance of 3.
        auto* line = MakeLine({{-2, -2}, {0, -2}, {0, 0}, {2, 0}}, 0.6f, Color(0, 0, 0.8f, 0.5f));
        line->numCornerVertices = corners;
        Image f = Frame();
        Color32 mid = f.GetPixel(270 - 60, 480 - 120);    // middle of the first segment
        // The bend is at pixel (270, 360) and half the width is 18 pixels. This point is 12 pixels
        // from both centre lines, so both segments cover it.
        Color32 bendIn = f.GetPixel(270 - 12, 480 - 108);  // inside of the first bend
        Color32 bendOut = f.GetPixel(270 + 9, 480 - 129);  // outside of the first bend
        EXPECT_TRUE(Testing::Near(bendIn, mid, 3)) << "corners " << corners;
        EXPECT_TRUE(Testing::Near(bendOut, mid, 3)) << "corners " << corners;
        // Without this, a frame with no line at all would pass the two comparisons above.
        EXPECT_FALSE(Testing::Near(mid, kWhite, 20));
        // Hidden before the next round, or the second line would be blended over the first.
        line->gameObject()->SetActive(false);
    }
}

TEST_F(LineTest, WidthAndColourFollowTheLengthNotThePointCount) {
    MakeCamera({0, 0}, 8, Color::White());
    // Many points crowded at the start: fractions by point index would put the middle colour near x = -2.9.
    auto* line = MakeLine({{-3, 0}, {-2.95f, 0}, {-2.9f, 0}, {-2.85f, 0}, {3, 0}}, 0.5f, Color::Black());
    line->SetColors(Color(1, 0, 0), Color(0, 0, 1));
    line->startWidth = 0.2f;
    line->endWidth = 1.0f;
    Image f = Frame();
    // The line is 6 units long and x = 0 is 3 units along it, so red and blue each stand at half,
    // about 128.
    Color32 middle = f.GetPixel(270, 480);
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.b, 128, 8);
    // At the middle the width is 0.6: 18 pixels each side.
    EXPECT_FALSE(Testing::Near(f.GetPixel(270, 480 + 15), kWhite, 20));
    EXPECT_TRUE(Testing::Near(f.GetPixel(270, 480 + 21), kWhite));
}

TEST_F(LineTest, LocalSpaceLinesMoveWithTheirObject) {
    MakeCamera({0, 0}, 8, Color::White());
    auto* line = MakeLine({{0, 0}, {1, 0}}, 0.4f, Color::Black());
    line->useWorldSpace = false;
    line->transform()->SetPosition({2, 3});
    // The quarter turn sends the local point (1, 0) to (0, 1), so the line runs from (2, 3) to (2,
    // 4) in the world. The first probe is halfway up it; the second is 30 pixels aside, beyond the
    // half width of 12.
    line->transform()->SetLocalRotation(90);
    Image f = Frame();
    EXPECT_TRUE(Testing::Near(f.GetPixel(270 + 120, 480 + 180 + 30), {0, 0, 0, 255}));
    EXPECT_TRUE(Testing::Near(f.GetPixel(270 + 120 + 30, 480 + 180 + 30), kWhite));
    // The bounds are in world space even for a line with local points.
    Rect b = line->bounds();
    EXPECT_TRUE(b.contains({2, 3.5f}));
}

TEST(LineGeometryTest, EdgeCasesGiveSaneTriangles) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    // Clears both lists first, so each case's counts are its own, then checks what must hold for
    // any input: indices within the vertices, whole triangles and finite positions. A negative
    // index fails too, as the cast makes it huge.
    auto build = [&](std::vector<LinePoint> pts, LineStyle style) {
        v.clear();
        idx.clear();
        LineGeometry::Build(pts, style, v, idx);
        for (int i : idx) EXPECT_LT(static_cast<size_t>(i), v.size());
        EXPECT_EQ(idx.size() % 3, 0u);
        for (auto& vert : v) EXPECT_TRUE(vert.position.isFinite());
    };
    LineStyle flat, round;
    round.capVertices = 4;
    round.cornerVertices = 3;
    build({}, round);
    EXPECT_TRUE(idx.empty());
    build({{{1, 1}, 0.5f}}, flat);
    EXPECT_TRUE(idx.empty()) << "a single point with flat ends shows nothing";
    build({{{1, 1}, 0.5f}}, round);
    EXPECT_FALSE(idx.empty()) << "a single point with round ends is a dot";
    build({{{0, 0}, 0.5f}, {{0, 0}, 0.5f}, {{0, 0}, 0.5f}}, round);
    EXPECT_FALSE(idx.empty()) << "repeated points collapse to one";
    build({{{0, 0}, 0.2f}, {{1, 0}, 0.2f}, {{0, 0}, 0.2f}}, round);  // a full turn back
    EXPECT_FALSE(idx.empty());
    // A mitre grows without limit as a turn nears 180 degrees, so this shape tests that the corner
    // stays finite.
    build({{{0, 0}, 0.2f}, {{1, 0}, 0.2f}, {{0, 0.001f}, 0.2f}}, flat);  // a hairpin
    EXPECT_FALSE(idx.empty());
    // Dropping the middle point leaves one segment, which is two triangles or 6 indices.
    build({{{0, 0}, 0.2f}, {{std::nanf(""), 0}, 0.2f}, {{1, 0}, 0.2f}}, flat);
    EXPECT_EQ(idx.size(), 6u) << "a point that is not a number is skipped";
    LineStyle loop;
    loop.loop = true;
    // Closing the loop adds a fourth segment from the last point back to the first.
    build({{{0, 0}, 0.2f}, {{1, 0}, 0.2f}, {{1, 1}, 0.2f}, {{0, 1}, 0.2f}}, loop);
    EXPECT_EQ(idx.size(), 4u * 6u) << "four mitred segments, no caps";
    // Round caps reach half the width past the ends.
    build({{{0, 0}, 1.0f}, {{2, 0}, 1.0f}}, round);
    float minX = 1e9f, maxX = -1e9f;
    for (auto& vert : v) minX = std::min(minX, vert.position.x), maxX = std::max(maxX, vert.position.x);
    // Four cap vertices make a half circle of five chords: it reaches at least cos(18 degrees) of the radius.
    EXPECT_LE(minX, -0.5f * std::cos(18 * kDegToRad) + 1e-4f);
    // The cap must not reach past the true circle either, so minX lies between -0.5 and about
    // -0.476.
    EXPECT_GE(minX, -0.5f - 1e-4f);
    EXPECT_GE(maxX, 2 + 0.5f * std::cos(18 * kDegToRad) - 1e-4f);
    EXPECT_LE(maxX, 2.5f + 1e-4f);
}

TEST(TriangulateTest, ConcavePolygonInEitherWindingCoversItsArea) {
    // An L shape of area 3.
    std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (bool reversed : {false, true}) {
        std::vector<Vec2> pts = l;
        if (reversed) std::reverse(pts.begin(), pts.end());
        std::vector<int> idx;
        TriangulatePolygon(pts, idx);
        // A simple polygon of n corners splits into n - 2 triangles: six corners give four
        // triangles and 12 indices.
        ASSERT_EQ(idx.size(), 12u);
        // Absolute areas are summed, so the winding does not matter, and triangles that overlap or
        // cross the notch would push the total above 3.
        float area = 0;
        for (size_t i = 0; i < idx.size(); i += 3)
            area += std::fabs(Vec2::Cross(pts[static_cast<size_t>(idx[i + 1])] - pts[static_cast<size_t>(idx[i])],
                                          pts[static_cast<size_t>(idx[i + 2])] - pts[static_cast<size_t>(idx[i])])) * 0.5f;
        EXPECT_NEAR(area, 3, 1e-4f);
    }
}

}  // namespace
