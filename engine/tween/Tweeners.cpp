/*
 * Turns progress into 2D points for shakes and paths from tables built once in Startup. Both take
 * their origin from the getter at that moment, so Startup has to run before the first Render. A
 * shake interpolates between stored offsets around its base value; a path searches a table of
 * cumulative lengths, which keeps its speed even however the waypoints are spaced.
 */
#include "engine/tween/Tweeners.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// A zero seed is replaced because xorshift can never leave the state 0.
ShakeTweener::ShakeTweener(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, Vec2 strength,
                           float seconds, int vibrato, float randomness, bool fadeOut, std::uint32_t seed)
    : getter_(std::move(getter)), setter_(std::move(setter)), strength_(strength), vibrato_(vibrato),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut), seed_(seed ? seed : 0x9e3779b9u) {
    duration = seconds;
}

void ShakeTweener::Startup() {
    base_ = getter_();
    // With vibrato 10 and 0.5 seconds this gives 5 points. The minimum of 2 leaves one jolt before
    // the closing zero and keeps the fade's divisor above 0.
    int n = std::max(2, static_cast<int>(vibrato_ * duration));
    std::uint32_t state = seed_;
    auto next = [&state]() {  // xorshift32: the same shake on every run
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 4294967295.0f;
    };
    offsets_.clear();
    float angle = next() * 360.0f;
    for (int i = 0; i < n - 1; ++i) {
        // For n = 5 the four jolts are scaled by 1, 0.75, 0.5 and 0.25.
        float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        // Each jolt points opposite to the previous one, off by up to randomness_ degrees either
        // way; 0 keeps them all on one line.
        angle += 180.0f + (next() * 2 - 1) * randomness_;
        Vec2 dir = Vec2::Rotate({1, 0}, angle);
        offsets_.push_back({dir.x * strength_.x * fade, dir.y * strength_.y * fade});
    }
    offsets_.push_back({});
}

void ShakeTweener::Render(float local, TimelineMode, bool) {
    float p = std::clamp(Progress(local), 0.0f, 1.0f);
    if (offsets_.empty() || p >= 1) {
        setter_(base_);
        return;
    }
    // With 5 offsets and p = 0.5, f is 2.5: halfway from offsets_[1] to offsets_[2].
    float f = p * static_cast<float>(offsets_.size());
    size_t i = std::min(offsets_.size() - 1, static_cast<size_t>(f));
    Vec2 from = i == 0 ? Vec2{} : offsets_[i - 1];
    setter_(base_ + Vec2::Lerp(from, offsets_[i], f - static_cast<float>(i)));
}

PathTweener::PathTweener(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
                         std::vector<Vec2> points, float seconds, PathType type)
    : getter_(std::move(getter)), setter_(std::move(setter)), waypoints_(std::move(points)), type_(type) {
    duration = seconds;
}

Vec2 PathTweener::Segment(size_t i, float t) const {
    const Vec2& p1 = points_[i];
    const Vec2& p2 = points_[i + 1];
    if (type_ == PathType::Linear) return Vec2::Lerp(p1, p2, t);
    // A missing neighbour at either end of the path is replaced by the end point itself.
    const Vec2& p0 = i == 0 ? p1 : points_[i - 1];
    const Vec2& p3 = i + 2 < points_.size() ? points_[i + 2] : p2;
    float t2 = t * t, t3 = t2 * t;
    return ((p1 * 2) + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

void PathTweener::Startup() {
    points_.clear();
    points_.push_back(getter_());
    for (auto& p : waypoints_) points_.push_back(p);
    samples_.clear();
    lengths_.clear();
    constexpr int kPerSegment = 16;
    samples_.push_back(points_[0]);
    lengths_.push_back(0);
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        for (int k = 1; k <= kPerSegment; ++k) {
            Vec2 p = Segment(i, static_cast<float>(k) / kPerSegment);
            lengths_.push_back(lengths_.back() + Vec2::Distance(samples_.back(), p));
            samples_.push_back(p);
        }
}

Vec2 PathTweener::PointAt(float fraction) const {
    if (samples_.empty()) return {};
    if (samples_.size() == 1 || lengths_.back() <= 1e-9f) return fraction >= 1 ? samples_.back() : samples_.front();
    float target = std::clamp(fraction, 0.0f, 1.0f) * lengths_.back();
    // Finds the first sample at or past the target. For lengths 0, 2, 6 and target 3 that is index
    // 2, with t = (3 - 2) / 4 = 0.25. Index 0 is raised to 1 so that a previous sample exists.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
    i = std::min(i, samples_.size() - 1);
    float span = lengths_[i] - lengths_[i - 1];
    float t = span > 1e-9f ? (target - lengths_[i - 1]) / span : 1.0f;
    return Vec2::Lerp(samples_[i - 1], samples_[i], t);
}

}  // namespace Engine
