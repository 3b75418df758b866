#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI {

UiSystem::UiSystem() : source_(std::make_unique<InputPointerSource>()) {}

UiSystem::~UiSystem() {
    if (hooked_ && RenderSystem::Current() == hookedRenderer_) hookedRenderer_->RemoveOverlay(hookId_);
}

UiSystem* UiSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->system<UiSystem>() : nullptr;
}

void UiSystem::SetPointerSource(std::unique_ptr<PointerSource> source) {
    if (source) source_ = std::move(source);
}

ManualPointerSource& UiSystem::UseManualPointer() {
    auto manual = std::make_unique<ManualPointerSource>();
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
    Vec2 s = screenSize();
    return {0, 0, s.x, s.y};
}

void UiSystem::HookRenderer() {
    if (hooked_) return;
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return;
    hookId_ = rs->AddOverlay([this](RenderContext& ctx) { Draw(ctx); }, 100);
    hookedRenderer_ = rs;
    hooked_ = true;
}

void UiSystem::Layout() {
    Vec2 screen = screenSize();
    const std::vector<Canvas*> canvases = Raycaster::CanvasesInDrawOrder();
    for (Canvas* c : canvases) c->Fit(screen);
    // The groups of the shown canvases, deepest first: a group reads the sizes its children's groups
    // give them, and groups of different branches or canvases do not touch each other.
    groups_.clear();
    for (LayoutGroup* g : LayoutGroup::active()) {
        if (g->isDestroyed() || !g->isActiveAndEnabled()) continue;
        int depth = 0;
        const Transform* root = g->transform();
        for (; root->parent(); root = root->parent()) ++depth;
        if (std::find_if(canvases.begin(), canvases.end(), [&](Canvas* c) { return c->transform() == root; }) != canvases.end())
            groups_.push_back({depth, g});
    }
    std::stable_sort(groups_.begin(), groups_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, g] : groups_) g->Arrange();
}

void UiSystem::BeginFrame() {
    HookRenderer();
    Layout();
    router_.Process(source_->Read());
}

void UiSystem::LateUpdate() {
    Layout();
    float dt = Time::unscaledDeltaTime();
    // A copy: a scroll view's handlers may enable or disable others.
    std::vector<ScrollRect*> views = ScrollRect::active();
    for (auto* s : views)
        if (!s->isDestroyed() && s->isActiveAndEnabled()) s->Tick(dt);
}

void UiSystem::Draw(RenderContext& context) {
    context.SetPixelSpace();
    for (Canvas* c : Raycaster::CanvasesInDrawOrder()) CanvasPainter::Paint(*c, context);
}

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
