#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine {

// A timeline of nested tweens and callbacks placed at times. Nested tweens are driven by the
// sequence only (they leave the tween system's own list).
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    bool Append(std::shared_ptr<TweenCore> tween);
    bool Join(std::shared_ptr<TweenCore> tween);
    bool Insert(float time, std::shared_ptr<TweenCore> tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float time, std::function<void()> callback);

    bool GuardsAlive() const override;
    bool Targets(const GameObject* object) const override;

protected:
    void Render(float local, TimelineMode mode, bool reset) override;

private:
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
    };
    bool Place(float start, std::shared_ptr<TweenCore> tween);
    void Recompute();

    std::vector<Item> items_;  // sorted by start, insertion order among equals
    float lastAppendStart_ = 0;
    float lastLocal_ = -1;     // -1: nothing applied yet in this loop, so callbacks at 0 fire
};

}  // namespace Engine
