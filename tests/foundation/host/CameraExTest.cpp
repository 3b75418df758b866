#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/host/CameraEx.h"
#include "tests/support/EngineTest.h"

using Dorvel::CameraEx;

namespace {

TEST(CameraExFitTest, KeepsTheViewRectangleVisible) {
    struct Case {
        float aspect;
        float size;
    };
    for (auto c : {Case{0.5625f, 10.0f / 0.5625f / 2.0f}, Case{2.0f, 5.0f}, Case{1.0f, 5.0f}, Case{0.75f, 10.0f / 0.75f / 2.0f}})
        EXPECT_FLOAT_EQ(CameraEx::FitSize({10, 10}, c.aspect), c.size) << c.aspect;
    EXPECT_NEAR(CameraEx::FitSize({10, 10}, 0.5625f), 8.89f, 0.005f);
    EXPECT_EQ(Dorvel::FullTypeName<CameraEx>(), "Dorvel.CameraEx") << "its template path is Singletons/Dorvel.CameraEx";
}

class CameraExTest : public Testing::EngineTest {};

TEST_F(CameraExTest, AppliesToTheCameraOnItsObjectWhenEnabled) {
    Engine::Screen::Set(540, 960, 160, 1);
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera", scene);
    go->SetActive(false);
    auto* camera = go->AddComponent<Engine::Camera>();
    auto* fitter = go->AddComponent<CameraEx>();
    go->SetActive(true);
    EXPECT_EQ(fitter->Camera(), camera);
    EXPECT_NEAR(camera->orthographicSize, 8.89f, 0.005f);
    EXPECT_EQ(CameraEx::Instance(), fitter);
    Engine::Screen::Set(1920, 960, 160, 1);
    fitter->SetEnabled(false);
    fitter->SetEnabled(true);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    Engine::Destroy(go);
    Frames(1);
    Engine::Screen::Set(540, 960, 160, 1);
}

}  // namespace
