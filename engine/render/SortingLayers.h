#pragma once
#include <string>
#include <vector>

namespace Engine {

// Named drawing layers, back to front: "Background", "Default", "Obstacles", "Line", "Water",
// "Foreground", then any added ones.
class SortingLayers {
public:
    // Position in the drawing order; -1 for an unknown name.
    static int IndexOf(const std::string& name);
    // Appends a layer in front of the others (or returns the existing one's index).
    static int Add(const std::string& name);
    static const std::vector<std::string>& names();
    // Bumped when a layer is added, so cached indices can be refreshed.
    static int version();
};

}  // namespace Engine
