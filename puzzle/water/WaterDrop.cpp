#include "puzzle/water/WaterDrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"

namespace Water {

void WaterDrop::Describe(Engine::TypeBuilder& t) {
    t.Field("minScale", &WaterDrop::minScale).Field("maxScale", &WaterDrop::maxScale);
}

Engine::Random& WaterDrop::ScaleRandom() {
    static Engine::Random random = Engine::Random::Stream("water-drop-scale");
    return random;
}

void WaterDrop::ResetRandom() { ScaleRandom() = Engine::Random::Stream("water-drop-scale"); }

void WaterDrop::Awake() {
    if (auto* circle = GetComponent<Engine::CircleCollider2D>()) radius_ = circle->radius();
    restScale_ = transform()->localScale();
}

float WaterDrop::worldRadius() const { return radius_ * std::fabs(transform()->lossyScale().x); }

void WaterDrop::OnEnable() {
    if (activeIndex_ < 0) {
        activeIndex_ = static_cast<int>(active_.size());
        active_.push_back(this);
    }
    float lo = std::min(minScale, maxScale), hi = std::max(minScale, maxScale);
    float s = lo == hi ? lo : ScaleRandom().Range(lo, hi);
    transform()->SetLocalScale({s, s});
    if (!counted_) {
        counted_ = true;
        ++count_;
    }
}

void WaterDrop::OnDisable() {
    if (activeIndex_ >= 0) {
        WaterDrop* last = active_.back();
        active_[static_cast<size_t>(activeIndex_)] = last;
        last->activeIndex_ = activeIndex_;
        active_.pop_back();
        activeIndex_ = -1;
    }
    if (counted_) {
        counted_ = false;
        --count_;
    }
    // A drop's body and collider are made again at its next enable, before its new scale is drawn:
    // they must start from the same size every time, not from the size of its last use, or the
    // broad phase (and so the order contacts are solved in) would depend on what the pool held before.
    transform()->SetLocalScale(restScale_);
}

}  // namespace Water
