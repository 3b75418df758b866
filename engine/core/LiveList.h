#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// The enabled components of one kind, in creation order: a component adds itself on enable and
// leaves on disable and destruction, so per-frame work reads the list instead of scanning every
// component of the runtime.
template <class T>
class LiveList {
public:
    static const std::vector<T*>& items() { return list(); }

    static void Add(T* item) {
        auto& l = list();
        auto it = std::upper_bound(l.begin(), l.end(), item, Before);
        if (it != l.begin() && *(it - 1) == item) return;
        l.insert(it, item);
    }

    static void Remove(T* item) {
        auto& l = list();
        auto it = std::lower_bound(l.begin(), l.end(), item, Before);
        if (it != l.end() && *it == item) l.erase(it);
        else l.erase(std::remove(l.begin(), l.end(), item), l.end());
    }

private:
    static bool Before(const T* a, const T* b) { return a->creationOrder() < b->creationOrder(); }
    static std::vector<T*>& list() {
        static std::vector<T*> l;
        return l;
    }
};

}  // namespace Engine
