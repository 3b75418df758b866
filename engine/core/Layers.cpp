/*
 * Maps layer names to indices and bit masks through one shared table of 32 strings. An empty
 * string marks a free slot, so lookups must reject the empty name, which would otherwise match
 * slot 3.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> list = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return list;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    auto& n = names();
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[static_cast<size_t>(layer)];
}

int Layers::Add(const std::string& name) {
    int existing = NameToLayer(name);
    if (existing >= 0) return existing;
    auto& n = names();
    // New names take the first empty slot from 8 up, so the first one added gets index 8.
    for (int i = 8; i < kCount; ++i)
        if (n[static_cast<size_t>(i)].empty()) {
            n[static_cast<size_t>(i)] = name;
            return i;
        }
    Log::Error("No layer is left for " + name + ": all 32 are taken.");
    return -1;
}

std::uint32_t Layers::Mask(std::initializer_list<const char*> list) {
    std::uint32_t mask = 0;
    // An unknown name gives -1, which Bit turns into 0, so it adds nothing. "Default" and "UI"
    // give 1 | 32 = 33.
    for (const char* name : list) mask |= Bit(NameToLayer(name));
    return mask;
}

}  // namespace Engine
