/*
 * Renders a small scene and checks the result by pixel: the drawing camera takes over the main
 * camera's zoom, and a crop of its picture comes back as a texture of the right size and content.
 * The scene is built first, then frames run so that the controller can copy the zoom. The crop is
 * requested after that, and its callback is checked once more frames have run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Texture.h"
#include "puzzle/drawing/LineCamera.h"
#include "tests/support/EngineTest.h"

namespace {

class LineCameraTest : public Testing::EngineTest {};

TEST_F(LineCameraTest, FollowsTheMainZoomAndCropsTheRegionOfABox) {
    runtime->AddSystem(std::make_unique<Engine::RenderSystem>(Engine::RenderSettings{}));
    Engine::GameObject* mainObject = Engine::GameObject::Create("Main Camera", scene);
    mainObject->SetTag("MainCamera");
    auto* main = mainObject->AddComponent<Engine::Camera>();
    main->orthographicSize = 4;
    auto* lineCam = Engine::GameObject::Create("Line Camera", scene)->AddComponent<Engine::Camera>();
    // The target is square, so the view is as wide as it is high. An orthographic size of 4 is
    // half the height, giving 8 units on 80 pixels, or 10 pixels per unit.
    lineCam->targetTexture = Engine::RenderTexture::Create(80, 80, Engine::FilterMode::Point);
    lineCam->backgroundColor = Engine::Color::White();
    auto* controller = Engine::GameObject::Create("Lines", scene)->AddComponent<Water::LineCamera>();
    controller->targetCamera = lineCam;
    // A black square of side 2 whose lower-left corner is the origin.
    Engine::GameObject* box = Engine::GameObject::Create("Box", scene);
    box->transform()->SetPosition({1, 1});
    auto* shape = box->AddComponent<Engine::ShapeRenderer>();
    shape->size = {2, 2};
    shape->fillColor = Engine::Color::Black();
    Frames();
    EXPECT_FLOAT_EQ(lineCam->orthographicSize, 4);

    std::shared_ptr<Engine::Texture> got;
    // Kept apart from the texture so that a callback that never ran and one that delivered null
    // fail differently.
    bool called = false;
    // The arguments are a centre and half extents: x runs from -1 to 3 and y from -1 to 1. The box
    // therefore fills crop pixels 10 to 30 across and 10 to 20 up, and the samples below fall
    // inside it, left of it, right of it and under it.
    controller->Crop({1, 0}, {2, 1}, [&](std::shared_ptr<Engine::Texture> t) {
        called = true;
        got = std::move(t);
    });
    Frames();
    ASSERT_TRUE(called);
    ASSERT_NE(got, nullptr);
    // 4 x 2 world units of an 8-unit view on 80 pixels: 40 x 20 pixels.
    EXPECT_EQ(got->width(), 40);
    EXPECT_EQ(got->height(), 20);
    // Its upper right quarter shows the box; its lower left quarter is empty.
    EXPECT_LT(got->image().GetPixel(20, 15).r, 60);
    EXPECT_GT(got->image().GetPixel(5, 5).r, 200);
    EXPECT_GT(got->image().GetPixel(35, 15).r, 200);
    EXPECT_GT(got->image().GetPixel(20, 5).r, 200);
}

}  // namespace
