#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace Dorvel {

// Picks one of its items at random with a probability proportional to the item's weight.
template <class T>
class Randomizer {
public:
    struct Item {
        T data{};
        float weight = 0;  // 0 or more; relative, not normalised
    };

    // A seeded source keeps picks reproducible from run to run.
    explicit Randomizer(std::uint64_t seed = 1) : rng_(seed) {}

    void AddItem(Item item) {
        totalWeight_ += item.weight;
        items_.push_back(std::move(item));
    }
    // Removes the first item whose data equals data; nothing when none does.
    void RemoveItem(const T& data) {
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->data == data) {
                totalWeight_ -= it->weight;
                items_.erase(it);
                return;
            }
        }
    }
    // The default T when the total weight is exactly 0, or when no item is left.
    T Get() {
        if (totalWeight_ == 0 || items_.empty()) return T{};
        // r in [0, total], both ends included.
        double r = static_cast<double>(rng_() - std::mt19937_64::min()) /
                   static_cast<double>(std::mt19937_64::max() - std::mt19937_64::min()) * totalWeight_;
        double sum = 0;
        for (const Item& item : items_) {
            sum += item.weight;
            if (sum > r) return item.data;
        }
        return items_.back().data;
    }

    const std::vector<Item>& items() const { return items_; }
    float totalWeight() const { return totalWeight_; }

private:
    std::vector<Item> items_;
    float totalWeight_ = 0;
    std::mt19937_64 rng_;
};

}  // namespace Dorvel
