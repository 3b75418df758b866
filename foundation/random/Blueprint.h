#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Dorvel {

// A fixed grid of slots, each with a value and an enabled flag. Random free slots can be taken and
// given back, and a pattern can be laid onto the grid from its corner (0, 0).
template <class T>
class Blueprint {
public:
    // One cell, shared: holders of a slot see later changes.
    struct Slot {
        int x = 0, y = 0;
        T data{};
        bool enabled = true;
        Slot(int x_, int y_, T data_, bool enabled_) : x(x_), y(y_), data(std::move(data_)), enabled(enabled_) {}
    };
    using SlotRef = std::shared_ptr<Slot>;

    // What ApplyPattern reads.
    class IPattern {
    public:
        virtual ~IPattern() = default;
        virtual int GetSizeX() const = 0;
        virtual int GetSizeY() const = 0;
        virtual T GetData(int x, int y) const = 0;
    };

    Blueprint(int sizeX, int sizeY, std::uint64_t seed = 1) : sizeX_(std::max(sizeX, 0)), sizeY_(std::max(sizeY, 0)), rng_(seed) {
        slots_.resize(sizeY_);
        availableSlot_.reserve(static_cast<size_t>(sizeX_) * sizeY_);
        usedSlot_.reserve(static_cast<size_t>(sizeX_) * sizeY_);
        for (int y = 0; y < sizeY_; ++y) {
            for (int x = 0; x < sizeX_; ++x) {
                slots_[y].push_back(std::make_shared<Slot>(x, y, T{}, true));
                availableSlot_.push_back(slots_[y].back());
            }
        }
    }

    int SizeX() const { return sizeX_; }
    int SizeY() const { return sizeY_; }

    // Null (logged) outside the grid.
    SlotRef Get(int x, int y) const {
        if (!inside(x, y)) {
            Engine::Log::Error("Blueprint: no slot at (" + std::to_string(x) + ", " + std::to_string(y) + ").");
            return nullptr;
        }
        return slots_[y][x];
    }
    void Set(int x, int y, T data, bool enabled) {
        if (SlotRef s = Get(x, y)) {
            s->data = std::move(data);
            s->enabled = enabled;
        }
    }

    // A uniformly chosen available slot, moved to the used list; the enabled flag plays no part.
    // Null (logged) when every slot is taken.
    SlotRef RetainRandomSlot() {
        if (availableSlot_.empty()) {
            Engine::Log::Error("Blueprint: no slot is available to retain.");
            return nullptr;
        }
        std::uniform_int_distribution<size_t> pick(0, availableSlot_.size() - 1);
        size_t index = pick(rng_);
        SlotRef slot = availableSlot_[index];
        availableSlot_.erase(availableSlot_.begin() + static_cast<std::ptrdiff_t>(index));
        usedSlot_.push_back(slot);
        return slot;
    }
    // Used slots go back to the end of the available list, first taken first.
    void ReleaseAllSlots() {
        for (auto& s : usedSlot_) availableSlot_.push_back(s);
        usedSlot_.clear();
    }
    void Clear() {
        ReleaseAllSlots();
        for (auto& row : slots_)
            for (auto& s : row) {
                s->data = T{};
                s->enabled = true;
            }
    }
    // Cells of the pattern that fall outside the grid are ignored.
    void ApplyPattern(const IPattern& pattern) {
        int w = std::min(pattern.GetSizeX(), sizeX_), h = std::min(pattern.GetSizeY(), sizeY_);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, pattern.GetData(x, y), true);
    }

    const std::vector<SlotRef>& availableSlot() const { return availableSlot_; }
    const std::vector<SlotRef>& usedSlot() const { return usedSlot_; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < sizeX_ && y < sizeY_; }

    int sizeX_, sizeY_;
    std::vector<std::vector<SlotRef>> slots_;  // [y][x]
    std::vector<SlotRef> availableSlot_;
    std::vector<SlotRef> usedSlot_;
    std::mt19937_64 rng_;
};

}  // namespace Dorvel
