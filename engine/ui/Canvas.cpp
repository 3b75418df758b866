/*
 * Keeps each interface layer fitted to the screen, and answers what alpha and input switches an
 * object inherits from the groups above it. Fit stores the screen size and scale that NeedsLayout
 * later compares against; NoteLaidOut stores the tree version, so both feed one check for stale
 * layout. Enabled canvases sit in a shared live list, guarded by a per-object flag. The group
 * queries share one upward walk and differ only in how they combine values.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Canvas::Describe(TypeBuilder& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("match", &Canvas::match)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Custom<Canvas>("matchMode", [](Canvas& c, const Json& j, FieldContext&) {
            std::string m = j.get<std::string>();
            if (m == "Expand") c.matchMode = ScreenMatchMode::Expand;
            else if (m == "Shrink") c.matchMode = ScreenMatchMode::Shrink;
            else if (m == "MatchWidthOrHeight") c.matchMode = ScreenMatchMode::MatchWidthOrHeight;
            else Log::Warning("Canvas matchMode " + m + " is unknown; MatchWidthOrHeight is used.");
        });
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (transform()->parent()) Log::Warning("The canvas " + gameObject()->name() + " is not a root object; it is drawn where its parent puts it.");
}

// Takes a canvas that is still listed out of the live list, so no dangling pointer stays there.
// The qualified call bypasses virtual dispatch, and listed_ makes it do nothing after an earlier
// OnDisable.
Canvas::~Canvas() { Canvas::OnDisable(); }

const std::vector<Canvas*>& Canvas::active() { return LiveList<Canvas>::items(); }

void Canvas::OnEnable() {
    // Reset before the early return, so enabling forces a fresh layout even when the canvas is
    // already listed.
    settled_ = false;
    if (listed_) return;
    LiveList<Canvas>::Add(this);
    listed_ = true;
}

void Canvas::OnDisable() {
    if (!listed_) return;
    LiveList<Canvas>::Remove(this);
    listed_ = false;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

float Canvas::ScaleFactorFor(Vec2 screen) const {
    // A zero or negative side would cause a division by zero or a logarithm with no finite value,
    // so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sw = screen.x / referenceResolution.x, sh = screen.y / referenceResolution.y;
    switch (matchMode) {
        case ScreenMatchMode::Expand: return std::min(sw, sh);
        case ScreenMatchMode::Shrink: return std::max(sw, sh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving alike. With reference 1080x1920, screen
    // 2160x1920 and match 0.5, sw is 2 and sh is 1, giving 2^0.5, about 1.41; Expand would give 1
    // and Shrink 2.
    return std::pow(2.0f, std::log2(sw) * (1 - m) + std::log2(sh) * m);
}

// Read from the topmost transform, which for a parented canvas is not its own.
std::uint64_t Canvas::treeVersion() const {
    const Transform* root = transform();
    while (root->parent()) root = root->parent();
    return root->treeVersion();
}

bool Canvas::NeedsLayout(Vec2 screen) const {
    return !settled_ || !(screen == screenSize_) || ScaleFactorFor(screen) != scaleFactor_ || treeVersion() != settledVersion_;
}

void Canvas::NoteLaidOut(std::uint64_t versionBefore) {
    // A pass that altered the tree leaves the version different from versionBefore, so the canvas
    // stays unsettled and is laid out again until a pass changes nothing.
    settled_ = treeVersion() == versionBefore;
    settledVersion_ = versionBefore;
}

void Canvas::Fit(Vec2 screen) {
    screenSize_ = screen;
    scaleFactor_ = ScaleFactorFor(screen);
    RectTransform* rt = rectTransform();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    // Under a parent, position, rotation and scale are left alone; only the pivot and size below
    // are still set.
    if (!transform()->parent()) {
        transform()->SetLocalPosition(screen * 0.5f);
        transform()->SetLocalRotation(0);
        transform()->SetLocalScale({scaleFactor_, scaleFactor_});
    }
    if (!(rt->pivot() == Vec2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    // Dividing by the scale gives canvas units: a 2160x3840 screen at scale 2 yields a 1080x1920
    // rect. With a centred pivot at mid-screen, its bottom-left corner lands on screen pixel 0,0.
    rt->SetRootSize(screen / scaleFactor_);
}

void CanvasGroup::Describe(TypeBuilder& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits enabled groups from the object upwards until f returns false. A group with
// ignoreParentGroups is still visited itself, then ends the walk. A null object visits nothing, so
// callers keep their starting value of 1 or true.
template <class F>
void forGroups(const GameObject* object, F f) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float a = 1;
    forGroups(object, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool ok = true;
    forGroups(object, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool ok = true;
    forGroups(object, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace Engine::UI
