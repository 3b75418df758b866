/*
 * Gives render tests a small world of their own. SetUpRender starts the base runtime, adds a
 * headless render system of the asked size and points resource loading at a fresh temporary
 * folder; TearDown undoes this in reverse order. A test writes its files with Write, places a
 * camera with MakeCamera, then calls Frame to advance one frame and get the screen as an image.
 * Near compares a pixel of that image with an expected colour and prints both when they differ.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineTest.h"

namespace Testing {

// A bare runtime with a headless RenderSystem of a given size and a private resource folder.
class RenderTest : public EngineTest {
protected:
    void SetUp() override { SetUpRender(540, 960); }
    void SetUpRender(int width, int height) {
        EngineTest::SetUp();
        Engine::RenderSettings s;
        s.headless = true;
        s.width = width;
        s.height = height;
        render = runtime->AddSystem(std::make_unique<Engine::RenderSystem>(s));
        Engine::RegisterRenderTypes();
        // The process id keeps test processes that run side by side apart, and the counter
        // separates the fixtures inside one process, so no two share a folder.
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("wl_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "Sprites");
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(dir);
        // Sprites are cached by path, and the same path in another test means another file, so the
        // cache is emptied on both sides of a test.
        Engine::Sprite::ClearCache();
    }
    void TearDown() override {
        Engine::Sprite::ClearCache();
        Engine::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    // The size is half the visible height in world units: 8 on the default 960 pixel high screen
    // gives 960 / 16 = 60 pixels per unit.
    Engine::Camera* MakeCamera(Engine::Vec2 position, float size, Engine::Color background) {
        auto* go = Engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        auto* cam = go->AddComponent<Engine::Camera>();
        cam->orthographicSize = size;
        cam->backgroundColor = background;
        return cam;
    }
    // Runs a frame and reads the screen back.
    Engine::Image Frame() {
        Frames(1);
        return render->ReadScreen();
    }

    // Owned by the runtime; it must not be used after a test resets the runtime.
    Engine::RenderSystem* render = nullptr;
    std::filesystem::path dir, previousRoot;
};

// Colours compared per channel with a tolerance (software blending rounds).
inline ::testing::AssertionResult Near(Engine::Color32 actual, Engine::Color32 expected, int tolerance = 6) {
    // Subtracts the smaller from the larger, so the distance is never negative: 250 against 255
    // gives 5, inside the default tolerance.
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance && d(actual.b, expected.b) <= tolerance &&
        d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
                                         << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << "," << int(expected.a) << ")";
}

}  // namespace Testing
