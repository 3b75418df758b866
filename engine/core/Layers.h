#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Engine {

// Named layers, 32 at most, and masks of them. Fixed ones: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; others are added by name on first use.
class Layers {
public:
    static constexpr int kCount = 32;

    // The layer's index, or -1 for a name never added.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // Finds or adds a layer; -1 (logged) when all 32 are taken.
    static int Add(const std::string& name);
    static std::uint32_t Mask(std::initializer_list<const char*> names);
    static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
    static constexpr std::uint32_t kAll = 0xffffffffu;
};

}  // namespace Engine
