#include "tools/levelstats/Watcher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Line.h"
#include "puzzle/items/Fish.h"
#include "puzzle/items/FreezeItem.h"
#include "puzzle/items/HotItem.h"
#include "puzzle/items/Item.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/WaterDrop.h"

namespace ToolsLevelStats {

namespace {

// The item a collider belongs to, by its template name; empty for drops, lines and the rest.
std::string KindOf(const Engine::Collider2D* c) {
    if (!c || !c->gameObject()) return "";
    auto* item = c->gameObject()->GetComponentInParent<Water::Items::Item>();
    return item && item->gameObject() ? item->gameObject()->name() : "";
}

}  // namespace

void Watcher::Frame() {
    ++frame_;
    HookSurfaces();
    const Engine::QueryFilter2D all(Engine::Physics2D::kAllLayers, Engine::QueryFilter2D::Triggers::Include);
    for (Water::WaterDrop* drop : Water::WaterDrop::Active()) {
        if (!drop || !drop->isActiveAndEnabled()) continue;
        Engine::Vec2 p = drop->transform()->position();
        wet.insert({static_cast<int>(std::floor(p.x / kWetCell)), static_cast<int>(std::floor(p.y / kWetCell))});
        NoteKeys(p, drop->worldRadius());
        for (Engine::Collider2D* c : Engine::Physics2D::OverlapCircleAll(p, drop->worldRadius() + 0.06f, all))
            if (std::string k = KindOf(c); !k.empty()) water.insert(k);
    }
    if (frame_ % 4 != 0) return;
    if (level_ && !fishJoyful)
        for (auto* fish : level_->GetComponentsInChildren<Water::Items::Fish>())
            if (fish->State() == Water::Items::Fish::StateType::Win) fishJoyful = true;
    if (Water::DrawController* draw = Water::DrawController::Instance())
        for (const auto& ref : draw->lines())
            if (Water::Line* line = ref.get())
                for (Engine::BoxCollider2D* box : line->colliders)
                    if (box && box->isActiveAndEnabled()) {
                        const Engine::Transform* t = box->transform();
                        Engine::Vec2 scale = t->lossyScale();
                        Engine::Vec2 size{std::abs(box->size().x * scale.x) + 0.1f, std::abs(box->size().y * scale.y) + 0.1f};
                        for (Engine::Collider2D* c : Engine::Physics2D::OverlapBoxAll(
                                 t->TransformPoint(box->offset()), size, t->rotation(), all))
                            if (std::string k = KindOf(c); !k.empty()) answer.insert(k);
                    }
}

// Hot and cold surfaces take a drop away on its first touch: hear that from the surfaces themselves.
// Items appear some frames after the level object, so every frame hooks the ones not yet heard.
void Watcher::HookSurfaces() {
    Water::LevelController* level = Water::LevelController::Instance();
    if (level != level_) hooked_.clear();
    level_ = level;
    if (!level) return;
    auto hook = [this](auto* surface) {
        if (!hooked_.insert(surface).second) return;
        std::string kind = surface->gameObject()->name();
        surface->onContact.AddListener([this, kind](Engine::GameObject* o) {
            if (o && o->CompareTag("Drop")) water.insert(kind);
        });
    };
    for (auto* hot : level->GetComponentsInChildren<Water::Items::HotItem>()) hook(hot);
    for (auto* cold : level->GetComponentsInChildren<Water::Items::FreezeItem>()) hook(cold);
}

// A key hides itself in a game without the new home screen, so it is found by where it stands.
void Watcher::NoteKeys(Engine::Vec2 drop, float radius) {
    for (Engine::Vec2 k : keys)
        if (std::hypot(drop.x - k.x, drop.y - k.y) < kKeyRadius + radius) water.insert("Key");
}

std::string Joined(const std::set<std::string>& kinds) {
    std::string out;
    for (const std::string& k : kinds) out += (out.empty() ? "" : ",") + k;
    return out.empty() ? "-" : out;
}

}  // namespace ToolsLevelStats
