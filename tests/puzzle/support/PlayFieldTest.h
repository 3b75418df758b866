#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Template.h"
#include "foundation/FoundationExtrasTypes.h"
#include "puzzle/drawing/DrawingTypes.h"
#include "puzzle/level/LevelTypes.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterTypes.h"
#include "tests/support/EngineTest.h"

namespace Testing {

// A level scene without a level: real physics, input and the shipped play field template (pools,
// drawing controller, water view, kill zone) under a portrait main camera showing 10 x 17.8 units.
class PlayFieldTest : public EngineTest {
protected:
    PlayFieldTest() { sceneName = "Game"; }
    void SetUp() override {
        EngineTest::SetUp();
        Engine::PhysicsWorld::Install(*runtime);
        Engine::InputSystem::Options io;
        io.pumpSdlEvents = false;
        runtime->AddSystem(std::make_unique<Engine::InputSystem>(io));
        Engine::AudioSystem::Options audio;
        audio.headless = true;
        runtime->AddSystem(std::make_unique<Engine::AudioSystem>(audio));
        Engine::RegisterPhysicsTypes();
        Engine::RegisterAudioTypes();
        Engine::RegisterRenderTypes();
        Water::RegisterFoundationExtrasTypes();
        Water::RegisterLevelTypes();  // the water and drawing types with them
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera", scene);
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Engine::Camera>();
        camera->orthographicSize = 8.89f;
        if (withPlayField) playField = Engine::Templates::Instantiate("Items/Scene/PlayField");
    }
    void TearDown() override {
        Water::Items::Pipe::ClearWaters();
        EngineTest::TearDown();
        Engine::Input::Reset();
    }
    Engine::Vec2 Screen(Engine::Vec2 world) const { return camera->WorldToScreenPoint(world); }
    // A stroke through the points, one pointer event per frame, then the frame that ends it.
    void Stroke(const std::vector<Engine::Vec2>& points) {
        Engine::Input::InjectPointerDown(Screen(points.front()));
        Frames();
        for (size_t i = 1; i < points.size(); ++i) {
            Engine::Input::InjectPointerMove(Screen(points[i]));
            Frames();
        }
        Engine::Input::InjectPointerUp(Screen(points.back()));
        Frames();
    }
    // Points from a to b every `step` world units, both ends included.
    static std::vector<Engine::Vec2> Segment(Engine::Vec2 a, Engine::Vec2 b, float step = 0.08f) {
        int n = std::max(1, static_cast<int>(std::ceil(Engine::Vec2::Distance(a, b) / step)));
        std::vector<Engine::Vec2> out;
        for (int i = 0; i <= n; ++i) out.push_back(Engine::Vec2::Lerp(a, b, static_cast<float>(i) / n));
        return out;
    }
    Engine::GameObject* Spawn(const std::string& path, Engine::Vec2 at = {}, float rotation = 0) {
        Engine::GameObject* go = Engine::Templates::Instantiate(path);
        if (go) go->transform()->SetPositionAndRotation(at, rotation);
        return go;
    }

    bool withPlayField = true;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* playField = nullptr;
};

}  // namespace Testing
