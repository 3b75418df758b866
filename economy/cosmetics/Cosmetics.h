#pragma once
#include <string>
#include <vector>

#include "economy/cosmetics/CosmeticItems.h"

namespace Water {

// The skin registry: the catalogue of each kind and the equipped skin ("cosmetic_used_" + kind word).
// An equipped id that is unknown or not owned falls back to the first skin of its kind, which is
// always owned.
class Cosmetics {
public:
    enum class Type { Water = 0, Glass = 1, Pencil = 2, Ink = 3 };

    static const std::vector<CosmeticWater>& allWaters();
    static const std::vector<CosmeticGlass>& allGlasses();
    static const std::vector<CosmeticPencil>& allPencils();
    static const std::vector<CosmeticInk>& allInks();

    // The skin of that id, or the first of its kind for an unknown id.
    static const CosmeticWater& GetWater(const std::string& id);
    static const CosmeticGlass& GetGlass(const std::string& id);
    static const CosmeticPencil& GetPencil(const std::string& id);
    static const CosmeticInk& GetInk(const std::string& id);

    static const CosmeticWater& GetUsedWater();
    static const CosmeticGlass& GetUsedGlass();
    static const CosmeticPencil& GetUsedPencil();
    static const CosmeticInk& GetUsedInk();

    // "water", "glass", "pencil", "ink": the word of storage keys.
    static std::string TypeWord(Type type);
    static bool HasItem(Type type, const std::string& id);
    // Equips an owned skin.
    static void UseItem(Type type, const std::string& id);
};

}  // namespace Water
