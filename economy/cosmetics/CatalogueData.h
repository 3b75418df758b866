#pragma once
#include <map>
#include <string>
#include <vector>

#include "economy/cosmetics/Cosmetics.h"

namespace Water::CatalogueData {

// The catalogue of the run, shared by the registry and the catalogue builder. The dictionaries map an
// id to its index in the kind's array; the arrays are never resized after the build.
struct State {
    std::vector<CosmeticWater> waters;
    std::vector<CosmeticGlass> glasses;
    std::vector<CosmeticPencil> pencils;
    std::vector<CosmeticInk> inks;
    std::map<std::string, std::size_t> watersDict, glassesDict, pencilsDict, inksDict;
    std::vector<Cosmetics::SpecialReward> bonusLevelRewards, dailyRewards, chestRewards;
    bool built = false;
};

State& Get();

}  // namespace Water::CatalogueData
