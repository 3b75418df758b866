#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Qel {

// Web-edition layout fixes for portrait browser windows, each applied once per object.
// ResolvePortraitBannerPos: in a portrait window, moves its panel to world height 100.
class ResolvePortraitBannerPos : public Engine::Component {
public:
    bool applied = false;
    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void Refresh();
};

// ResolvePortraitScreen: in a portrait window, re-applies the safe area (its SafeArea) or stretches its
// panel over the parent; again after its rectangle changes size.
class ResolvePortraitScreen : public Engine::Component {
public:
    bool applied = false;
    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void Update() override;
    void Refresh();

private:
    Engine::Vec2 lastSize_{-1, -1};
};

}  // namespace Qel
