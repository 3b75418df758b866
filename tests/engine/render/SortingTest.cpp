/*
 * Checks which of several overlapping shapes ends up in front. Each case lists boxes that are
 * created in order over the same place; the test draws one frame and reads the middle pixel, whose
 * colour tells which box covers the others. The cases show that the sorting layer decides first,
 * then the order within the layer, then creation, and a separate test checks the table of layers
 * itself.
 */
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

struct Box {
    const char* layer;
    int order;
    Color32 color;
};

struct SortCase {
    const char* name;
    std::vector<Box> boxes;  // made in this order, all over the same pixel
    Color32 visible;
};

constexpr Color32 kA{255, 0, 0, 255}, kB{0, 255, 0, 255}, kC{0, 0, 255, 255};

class SortingTest : public Testing::RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, FrontmostBoxCoversTheOthers) {
    MakeCamera({0, 0}, 5, Color::White());
    for (const Box& b : GetParam().boxes) {
        auto* s = GameObject::Create("Box")->AddComponent<ShapeRenderer>();
        s->shape = ShapeKind::Box;
        // At 960 / 10 = 96 pixels per unit each box is 192 pixels wide around the pixel that is
        // read.
        s->size = {2, 2};
        s->fillColor = b.color.toColor();
        s->SetSortingLayerName(b.layer);
        s->SetSortingOrder(b.order);
    }
    Image frame = Frame();
    EXPECT_TRUE(Testing::Near(frame.GetPixel(270, 480), GetParam().visible));
}

// In the last case the Nowhere box beats the Default one by its order of 1, yet Obstacles still
// covers both, so an unknown layer is not simply put in front.
INSTANTIATE_TEST_SUITE_P(
    LayerThenOrderThenCreation, SortingTest,
    ::testing::Values(SortCase{"creation", {{"Default", 0, kA}, {"Default", 0, kB}, {"Default", 0, kC}}, kC},
                      SortCase{"order beats creation", {{"Default", 3, kA}, {"Default", 0, kB}, {"Default", -2, kC}}, kA},
                      SortCase{"layer beats order", {{"Water", -100, kA}, {"Line", 100, kB}, {"Background", 500, kC}}, kA},
                      SortCase{"foreground over obstacles", {{"Foreground", 0, kA}, {"Obstacles", 9, kB}}, kA},
                      SortCase{"unknown layer sorts as Default", {{"Nowhere", 1, kA}, {"Default", 0, kB}, {"Obstacles", 0, kC}}, kC}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest wants letters, digits and underscores in these names, so "order beats
        // creation" becomes order_beats_creation. The cast is needed because isalnum is undefined
        // for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SortingLayersTest, BuiltInOrderAndAddedLayersInFront) {
    EXPECT_LT(SortingLayers::IndexOf("Background"), SortingLayers::IndexOf("Default"));
    EXPECT_LT(SortingLayers::IndexOf("Default"), SortingLayers::IndexOf("Obstacles"));
    EXPECT_LT(SortingLayers::IndexOf("Obstacles"), SortingLayers::IndexOf("Line"));
    EXPECT_LT(SortingLayers::IndexOf("Line"), SortingLayers::IndexOf("Water"));
    EXPECT_LT(SortingLayers::IndexOf("Water"), SortingLayers::IndexOf("Foreground"));
    // The table reports an unknown name as -1; falling back to Default happens when a renderer
    // uses the name.
    EXPECT_EQ(SortingLayers::IndexOf("Nowhere"), -1);
    int added = SortingLayers::Add("PopupFx");
    EXPECT_GT(added, SortingLayers::IndexOf("Foreground"));
    EXPECT_EQ(SortingLayers::Add("PopupFx"), added);
}

}  // namespace
