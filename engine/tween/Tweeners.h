#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
template <class T>
T TweenAdd(const T& a, const T& b) { return a + b; }
inline Color TweenAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Tweens a value read and written through two functions, from its value at start to an end value.
template <class T>
class ValueTweener final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTweener(Getter getter, Setter setter, T endValue, float seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {
        duration = seconds;
    }
    // The end value is an offset from the start value.
    void SetRelative(bool relative) { relative_ = relative; }
    // Starts from this value instead of the value found at start.
    void SetStartValue(T start) {
        start_ = start;
        fixedStart_ = true;
    }
    const T& startValue() const { return start_; }
    const T& endValue() const { return to_; }

protected:
    void Startup() override {
        if (!fixedStart_) start_ = getter_();
        to_ = relative_ ? TweenAdd(start_, end_) : end_;
    }
    void Render(float local, TimelineMode, bool) override { setter_(TweenLerp(start_, to_, Progress(local))); }

private:
    Getter getter_;
    Setter setter_;
    T end_, start_{}, to_{};
    bool relative_ = false;
    bool fixedStart_ = false;
};

// A knock that swings back and forth around the start value and settles exactly on it.
// vibrato: swings per second; elasticity 0..1: how far the swings go past the start, against the punch.
template <class T>
class PunchTweener final : public TweenCore {
public:
    PunchTweener(std::function<T()> getter, std::function<void(const T&)> setter, T punch, float seconds, int vibrato,
                 float elasticity)
        : getter_(std::move(getter)), setter_(std::move(setter)), punch_(punch), vibrato_(vibrato),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
        duration = seconds;
    }

protected:
    void Startup() override { base_ = getter_(); }
    void Render(float local, TimelineMode, bool) override {
        float p = Progress(local);
        int swings = std::max(1, static_cast<int>(std::lround(vibrato_ * duration)));
        float s = std::sin(p * kPi * static_cast<float>(swings));
        if (s < 0) s *= elasticity_;
        float amount = p >= 1 ? 0.0f : (1 - p) * s;
        setter_(base_ + punch_ * amount);
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T punch_, base_{};
    int vibrato_;
    float elasticity_;
};

// Random jolts around the start value, decaying to nothing when fadeOut; ends on the start value.
class ShakeTweener final : public TweenCore {
public:
    ShakeTweener(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, Vec2 strength, float seconds,
                 int vibrato, float randomness, bool fadeOut, std::uint32_t seed);

protected:
    void Startup() override;
    void Render(float local, TimelineMode, bool) override;

private:
    std::function<Vec2()> getter_;
    std::function<void(const Vec2&)> setter_;
    Vec2 strength_, base_{};
    std::vector<Vec2> offsets_;  // the jolt points, the last one zero
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::uint32_t seed_;
};

enum class PathType { Linear, CatmullRom };

// Moves through points from the value at start, at an even speed along the path.
class PathTweener final : public TweenCore {
public:
    PathTweener(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, std::vector<Vec2> points,
                float seconds, PathType type);
    // Point at a fraction (0..1) of the path's length.
    Vec2 PointAt(float fraction) const;

protected:
    void Startup() override;
    void Render(float local, TimelineMode, bool) override { setter_(PointAt(Progress(local))); }

private:
    Vec2 Segment(size_t i, float t) const;

    std::function<Vec2()> getter_;
    std::function<void(const Vec2&)> setter_;
    std::vector<Vec2> waypoints_;
    std::vector<Vec2> points_;    // start value, then the waypoints
    std::vector<float> lengths_;  // cumulative length at the end of each sample
    std::vector<Vec2> samples_;
    PathType type_;
};

}  // namespace Engine
