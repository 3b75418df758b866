/*
 * Gives interface tests a running engine, a fixed screen and short ways to build and press things.
 * SetUp must run first, as it creates the system that the helpers use through ui and pointer.
 * Tests build a canvas, hang rects from it, lay out or run frames, then press.
 */
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/EngineTest.h"

namespace Testing {

// A bare runtime with the interface system, a pointer driven by the test and a chosen screen size.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::RegisterUiTypes();
        // The runtime takes ownership; ui and pointer are plain pointers for use within the test.
        ui = runtime->AddSystem(std::make_unique<Engine::UI::UiSystem>());
        pointer = &ui->UseManualPointer();
        SetScreen(1080, 1920);
    }
    void SetScreen(float w, float h) {
        ui->OverrideScreenSize(Engine::Vec2{w, h});
        ui->Layout();
    }
    Engine::UI::Canvas* MakeCanvas(const char* name = "Canvas", int order = 0) {
        auto* go = Engine::GameObject::Create(name);
        auto* c = go->AddComponent<Engine::UI::Canvas>();
        c->sortingOrder = order;
        // Laying out at once gives the canvas its size before children are placed on it.
        ui->Layout();
        return c;
    }
    // A child rect with anchors, pivot, size and anchored position.
    Engine::UI::RectTransform* MakeRect(Engine::GameObject* parent, const char* name, Engine::Vec2 anchorMin, Engine::Vec2 anchorMax,
                                        Engine::Vec2 pivot, Engine::Vec2 size, Engine::Vec2 position = {}) {
        // No layout happens here, so callers run Layout or a frame before relying on positions.
        // Where the anchors lie apart, size is added to the span between them: a width of 0 then
        // means the parent's full width.
        auto* go = Engine::GameObject::Create(name, parent->transform());
        auto* r = go->AddComponent<Engine::UI::RectTransform>();
        r->SetAnchors(anchorMin, anchorMax);
        r->SetPivot(pivot);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return r;
    }
    void Click(Engine::Vec2 p) {
        pointer->Press(p);
        pointer->Release(p);
        // Two frames, one for the press and one for the release.
        Frames(2);
    }

    Engine::UI::UiSystem* ui = nullptr;
    Engine::UI::ManualPointerSource* pointer = nullptr;
};

}  // namespace Testing
