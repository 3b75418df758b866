/*
 * Keeps one process-wide list of layer names in which a name's position is its drawing order;
 * names are only ever appended, so an index once handed out stays valid.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace Engine {
namespace {
struct List {
    std::vector<std::string> names{"Background", "Default", "Obstacles", "Line", "Water", "Foreground"};
    int version = 0;
};
List& list() {
    static List l;
    return l;
}
}  // namespace

int SortingLayers::IndexOf(const std::string& name) {
    auto& n = list().names;
    auto it = std::find(n.begin(), n.end(), name);
    return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

int SortingLayers::Add(const std::string& name) {
    int i = IndexOf(name);
    // An unknown empty name returns -1 here and is not stored.
    if (i >= 0 || name.empty()) return i;
    list().names.push_back(name);
    ++list().version;
    return static_cast<int>(list().names.size()) - 1;
}

const std::vector<std::string>& SortingLayers::names() { return list().names; }
int SortingLayers::version() { return list().version; }

}  // namespace Engine
