#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/input/PointerTargets.h"
#include "engine/render/RetainedLayer.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/PointerSource.h"

namespace Engine {
class RenderContext;
class RenderSystem;
class GameObject;
}

namespace Engine::UI {

class Canvas;
class LayoutGroup;
class Selectable;

// The interface's frame work: at the start of a frame it lays out every canvas and routes the
// pointer; after LateUpdate it lays out again and moves scroll lists; it draws the canvases
// over the cameras through the render system's overlay hook. It tells scripted input where a named
// interface object can be pressed.
class UiSystem : public EngineSystem, public PointerTargets {
public:
    UiSystem();
    ~UiSystem() override;
    // The system of the current runtime, or null when the app has none.
    static UiSystem* Current();

    void SetPointerSource(std::unique_ptr<PointerSource> source);
    // Replaces the pointer with one driven by code and returns it (tests, tools).
    ManualPointerSource& UseManualPointer();
    PointerRouter& router() { return router_; }

    // Screen size in pixels: the render system's, else the runtime's window size, unless overridden.
    Vec2 screenSize() const;
    void OverrideScreenSize(std::optional<Vec2> size) { screenOverride_ = size; }
    // The part of the screen free of notches and system bars, in pixels (the whole screen here).
    Rect safeArea() const;
    void OverrideSafeArea(std::optional<Rect> area) { safeOverride_ = area; }

    // Interface objects only (those with a rect) that are visible; scenes in load order, then the kept
    // objects, each depth first.
    std::optional<Vec2> CentreOf(std::string_view name) const override;
    // Whether an interface object is seen: active, not faded out, of some size, its centre on screen
    // and not under another screen's target (what the pointer meets there is it, inside it or holds it).
    bool IsVisible(const GameObject* object) const;
    // The controls a player can press now, in the order CentreOf searches: enabled, interactable and
    // visible buttons, toggles and sliders.
    std::vector<Selectable*> PressableControls() const;

    // Fits every shown canvas to the screen and runs their layout groups (children before parents).
    // The frame's own passes lay out only the canvases that changed.
    void Layout();
    void Draw(RenderContext& context);
    // How the last drawn frame's canvases came to the screen (tiles kept, tiles drawn).
    const RetainedLayer::Stats& keptStats() const { return kept_.stats(); }

    void BeginFrame() override;
    void LateUpdate() override;

private:
    void HookRenderer();
    void LayoutCanvases(bool all);

    std::vector<std::pair<int, LayoutGroup*>> groups_;  // scratch of Layout: depth and group
    std::vector<std::pair<Canvas*, std::uint64_t>> laying_;  // scratch of Layout: canvas and its tree's version
    std::unique_ptr<PointerSource> source_;
    PointerRouter router_;
    std::optional<Vec2> screenOverride_;
    std::optional<Rect> safeOverride_;
    RetainedLayer kept_;
    RenderSystem* hookedRenderer_ = nullptr;  // where the overlay was added, to remove it only there
    int hookId_ = 0;
    bool hooked_ = false;
};

// The questions game code asks the interface about the pointer.
class EventSystem {
public:
    // Something of the interface (any raycast target, blockers included) is under the pointer.
    static bool IsPointerOverGameObject();
    // The press in progress began on the interface; world objects should leave it alone.
    static bool IsPressTakenByUi();
    static GameObject* hoveredObject();
};

}  // namespace Engine::UI
