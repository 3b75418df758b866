/*
 * Runs the interface's part of each frame and finds objects in it for scripted input. BeginFrame
 * hooks the renderer, lays out changed canvases and then routes the pointer, so hits are tested
 * against current rects; LateUpdate lays out again before scroll views tick. Drawing happens when
 * the renderer calls the overlay that HookRenderer added. The searches share one walk over the
 * scenes and one visibility test, which asks the raycaster what a pointer would meet at an
 * object's centre.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI {

namespace {
// Scenes in load order, then the objects kept across loads; each root depth first.
template <class Visit>
bool walkScenes(Visit&& visit) {
    // visit returns true to stop the walk, and the result tells whether it was stopped. The scenes
    // are held as raw pointers, so visit must not unload one.
    SceneManager& scenes = SceneManager::Instance();
    std::vector<Scene*> order;
    for (const auto& scene : scenes.scenes()) order.push_back(scene.get());
    order.push_back(SceneManager::KeptScene());
    auto walk = [&](auto& self, GameObject* object) -> bool {
        // An inactive or destroyed object hides its whole subtree from the walk, not just itself.
        if (!object->activeInHierarchy() || object->isDestroyed()) return false;
        if (visit(object)) return true;
        Transform* t = object->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (self(self, t->GetChild(i)->gameObject())) return true;
        return false;
    };
    for (Scene* scene : order)
        if (scene)
            for (GameObject* root : scene->GetRootGameObjects())
                if (walk(walk, root)) return true;
    return false;
}

Vec2 centreOf(const RectTransform& rect) {
    Vec2 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are opposite each other, so their midpoint is the centre even when the rect
    // is rotated.
    return (corners[0] + corners[2]) * 0.5f;
}

const GameObject* rootOf(const GameObject* object) {
    const Transform* t = object->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// Position in drawing order within one tree: pre-order, so later siblings and children come later.
int drawIndex(const GameObject* root, const GameObject* object) {
    // Counts the objects passed before the match. For a root with children A and B, where A has a
    // child C, the indices are root 0, A 1, C 2 and B 3. Inactive objects count too, which leaves
    // the relative order intact.
    int index = 0;
    auto walk = [&](auto& self, const GameObject* at) -> bool {
        if (at == object) return true;
        ++index;
        const Transform* t = at->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (self(self, t->GetChild(i)->gameObject())) return true;
        return false;
    };
    return walk(walk, root) ? index : -1;
}

// Whether a is drawn after (over) b: by canvas order, then by order within the canvas.
bool drawnOver(const GameObject* a, const GameObject* b) {
    const GameObject* ra = rootOf(a);
    const GameObject* rb = rootOf(b);
    if (ra != rb) {
        auto canvases = Raycaster::CanvasesInDrawOrder();
        // Objects in different trees are compared by the canvases on their root objects. A root
        // without a listed canvas keeps -1 and so ranks below those that have one.
        int ia = -1, ib = -1;
        for (int i = 0; i < static_cast<int>(canvases.size()); ++i) {
            if (canvases[static_cast<size_t>(i)]->gameObject() == ra) ia = i;
            if (canvases[static_cast<size_t>(i)]->gameObject() == rb) ib = i;
        }
        return ia > ib;
    }
    return drawIndex(ra, a) > drawIndex(ra, b);
}

// True for the same object or when either one is an ancestor of the other. Siblings are not
// related.
bool related(const GameObject* a, const GameObject* b) {
    for (const Transform* t = a->transform(); t; t = t->parent())
        if (t->gameObject() == b) return true;
    for (const Transform* t = b->transform(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}
}  // namespace

UiSystem::UiSystem() : source_(std::make_unique<InputPointerSource>()) {}

UiSystem::~UiSystem() {
    // The stored renderer is compared with the current one before it is used, because it may
    // already be gone. The overlay captures this, so it must not outlive the system.
    if (hooked_ && RenderSystem::Current() == hookedRenderer_) hookedRenderer_->RemoveOverlay(hookId_);
}

UiSystem* UiSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->system<UiSystem>() : nullptr;
}

void UiSystem::SetPointerSource(std::unique_ptr<PointerSource> source) {
    // Null is ignored, which keeps source_ set at all times; BeginFrame reads from it without a
    // check.
    if (source) source_ = std::move(source);
}

ManualPointerSource& UiSystem::UseManualPointer() {
    auto manual = std::make_unique<ManualPointerSource>();
    // The reference is taken before ownership moves to source_. It is valid until the pointer
    // source is replaced again.
    ManualPointerSource& ref = *manual;
    source_ = std::move(manual);
    return ref;
}

Vec2 UiSystem::screenSize() const {
    if (screenOverride_) return *screenOverride_;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect UiSystem::safeArea() const {
    if (safeOverride_) return *safeOverride_;
    // Without its own override, the safe area follows an overridden screen size.
    Vec2 s = screenSize();
    return {0, 0, s.x, s.y};
}

void UiSystem::HookRenderer() {
    // Called at the start of each frame, so a renderer that appears late is still picked up, and
    // the overlay is added only once.
    if (hooked_) return;
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return;
    hookId_ = rs->AddOverlay([this](RenderContext& ctx) { Draw(ctx); }, 100);
    hookedRenderer_ = rs;
    hooked_ = true;
}

void UiSystem::Layout() { LayoutCanvases(true); }

void UiSystem::LayoutCanvases(bool all) {
    Vec2 screen = screenSize();
    const std::vector<Canvas*> shown = Raycaster::CanvasesInDrawOrder();
    // A canvas whose tree did not change since a pass that moved nothing is left as it is.
    laying_.clear();
    // The tree's version is recorded before Fit and Arrange run, and NoteLaidOut receives that
    // earlier value, so changes made by this pass are not reported as already laid out.
    for (Canvas* c : shown)
        if (all || c->NeedsLayout(screen)) laying_.push_back({c, c->treeVersion()});
    if (laying_.empty()) return;
    for (auto& [c, version] : laying_) c->Fit(screen);
    // The groups of those canvases, deepest first: a group reads the sizes its children's groups
    // give them, and groups of different branches or canvases do not touch each other.
    groups_.clear();
    for (LayoutGroup* g : LayoutGroup::active()) {
        if (g->isDestroyed() || !g->isActiveAndEnabled()) continue;
        // Climbing to the root gives both the group's depth and the tree it belongs to. Groups
        // whose root is not a canvas in this pass are left out.
        int depth = 0;
        const Transform* root = g->transform();
        for (; root->parent(); root = root->parent()) ++depth;
        if (std::find_if(laying_.begin(), laying_.end(), [&](const auto& l) { return l.first->transform() == root; }) != laying_.end())
            groups_.push_back({depth, g});
    }
    // Deeper groups come first: depths 1, 3, 2 run as 3, 2, 1. The stable sort keeps groups of
    // equal depth in their registration list's order.
    std::stable_sort(groups_.begin(), groups_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, g] : groups_) g->Arrange();
    for (auto& [c, version] : laying_) c->NoteLaidOut(version);
}

bool UiSystem::IsVisible(const GameObject* object) const {
    if (!object || !object->activeInHierarchy() || object->isDestroyed()) return false;
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect || CanvasGroup::AlphaOf(object) <= 0) return false;
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    // The absolute values below accept a rect mirrored to a negative size, while one that is flat
    // in either direction counts as not visible.
    Vec2 size = corners[2] - corners[0];
    Vec2 middle = (corners[0] + corners[2]) * 0.5f;
    Vec2 screen = screenSize();
    if (std::abs(size.x) <= 0 || std::abs(size.y) <= 0 || middle.x < 0 || middle.y < 0 || middle.x > screen.x || middle.y > screen.y)
        return false;
    Graphic* top = Raycaster::RaycastTop(middle);
    // A graphic that takes the pointer is seen where a press at its centre reaches it; one the ray
    // misses there is covered or clipped away (a scroll list's mask scrolled past it).
    const auto* own = object->GetComponent<Graphic>();
    // The hit may be a child, such as a label on a button, or a parent, so a related object counts
    // as reaching this one.
    if (own && own->raycastTarget && own->enabled()) return top && related(top->gameObject(), object);
    // An object that takes no pointer can never be the hit itself. It counts as seen when nothing
    // is hit, when the hit is related, or when the hit is drawn beneath it.
    return !top || related(top->gameObject(), object) || !drawnOver(top->gameObject(), object);
}

std::optional<Vec2> UiSystem::CentreOf(std::string_view name) const {
    std::optional<Vec2> found;
    walkScenes([&](GameObject* object) {
        // The cheap name test comes before the visibility test, which casts a ray. A hidden object
        // does not end the search, so a later visible one with the same name is still found.
        if (object->name() != name || !IsVisible(object)) return false;
        // IsVisible has already established that the object has a RectTransform, so the
        // dereference holds.
        found = centreOf(*object->GetComponent<RectTransform>());
        return true;
    });
    return found;
}

std::vector<Selectable*> UiSystem::PressableControls() const {
    std::vector<Selectable*> out;
    walkScenes([&](GameObject* object) {
        for (auto* control : object->GetComponents<Selectable>())
            if (control->enabled() && control->IsInteractable() && IsVisible(object)) {
                out.push_back(control);
                // An object is listed through its first pressable control and is not added twice.
                break;
            }
        // Returning false keeps the walk going through every active object.
        return false;
    });
    return out;
}

void UiSystem::BeginFrame() {
    HookRenderer();
    // Layout must come before routing, or the pointer would be tested against last frame's
    // positions.
    LayoutCanvases(false);
    router_.Process(source_->Read());
}

void UiSystem::LateUpdate() {
    // Picks up changes made during the frame's updates, so scroll views tick on current sizes.
    LayoutCanvases(false);
    // Unscaled time keeps scroll lists moving when the game's time scale is slowed or zero.
    float dt = Time::unscaledDeltaTime();
    // A copy: a scroll view's handlers may enable or disable others.
    std::vector<ScrollRect*> views = ScrollRect::active();
    for (auto* s : views)
        if (!s->isDestroyed() && s->isActiveAndEnabled()) s->Tick(dt);
}

void UiSystem::Draw(RenderContext& context) {
    context.SetPixelSpace();
    // The canvases' tiles that neither changed nor have new pixels under them keep last frame's.
    kept_.Draw(context, [&] {
        // Canvases are painted in draw order, so later ones cover earlier ones, matching the order
        // drawnOver compares by.
        for (Canvas* c : Raycaster::CanvasesInDrawOrder()) CanvasPainter::Paint(*c, context);
    });
}

// These queries may be called without a running UiSystem; they then answer false, or null for the
// hovered object.
bool EventSystem::IsPointerOverGameObject() {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->router().pointerOverUi();
}

bool EventSystem::IsPressTakenByUi() {
    UiSystem* ui = UiSystem::Current();
    return ui && ui->router().pressTakenByUi();
}

GameObject* EventSystem::hoveredObject() {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->router().hoveredObject() : nullptr;
}

}  // namespace Engine::UI
