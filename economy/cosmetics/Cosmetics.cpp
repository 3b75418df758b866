#include "economy/cosmetics/Cosmetics.h"

#include "foundation/prefs/SecurePrefs.h"

namespace Water {

namespace {

template <class T>
const T& ById(const std::vector<T>& all, const std::string& id) {
    for (const T& item : all)
        if (item.id == id) return item;
    return all.front();
}

template <class T>
const T& Used(const std::vector<T>& all, Cosmetics::Type type) {
    // Before the store is open (tools, tests) everybody wears the first skin.
    if (!Dorvel::SecurePrefs::IsInitialized()) return all.front();
    std::string id = Dorvel::SecurePrefs::GetString("cosmetic_used_" + Cosmetics::TypeWord(type));
    const T& item = ById(all, id);
    return Cosmetics::HasItem(type, item.id) ? item : all.front();
}

}  // namespace

const std::vector<CosmeticWater>& Cosmetics::allWaters() {
    static const std::vector<CosmeticWater> all = [] {
        CosmeticWater blue;
        blue.id = "water-0";
        return std::vector<CosmeticWater>{blue};
    }();
    return all;
}

const std::vector<CosmeticGlass>& Cosmetics::allGlasses() {
    static const std::vector<CosmeticGlass> all = [] {
        CosmeticGlass glass;
        glass.id = "glass-0";
        glass.glassSprite = "glass-0";
        glass.faceSad = "sad-0";
        glass.faceExcited = "excited-0";
        glass.faceJolvy = "jolvy-0";
        return std::vector<CosmeticGlass>{glass};
    }();
    return all;
}

const std::vector<CosmeticPencil>& Cosmetics::allPencils() {
    static const std::vector<CosmeticPencil> all = [] {
        CosmeticPencil pencil;
        pencil.id = "pencil-0";
        pencil.sprite = "pencil-0";
        return std::vector<CosmeticPencil>{pencil};
    }();
    return all;
}

const std::vector<CosmeticInk>& Cosmetics::allInks() {
    static const std::vector<CosmeticInk> all = [] {
        CosmeticInk ink;
        ink.id = "ink-0";
        return std::vector<CosmeticInk>{ink};
    }();
    return all;
}

const CosmeticWater& Cosmetics::GetWater(const std::string& id) { return ById(allWaters(), id); }
const CosmeticGlass& Cosmetics::GetGlass(const std::string& id) { return ById(allGlasses(), id); }
const CosmeticPencil& Cosmetics::GetPencil(const std::string& id) { return ById(allPencils(), id); }
const CosmeticInk& Cosmetics::GetInk(const std::string& id) { return ById(allInks(), id); }

const CosmeticWater& Cosmetics::GetUsedWater() { return Used(allWaters(), Type::Water); }
const CosmeticGlass& Cosmetics::GetUsedGlass() { return Used(allGlasses(), Type::Glass); }
const CosmeticPencil& Cosmetics::GetUsedPencil() { return Used(allPencils(), Type::Pencil); }
const CosmeticInk& Cosmetics::GetUsedInk() { return Used(allInks(), Type::Ink); }

std::string Cosmetics::TypeWord(Type type) {
    switch (type) {
        case Type::Water: return "water";
        case Type::Glass: return "glass";
        case Type::Pencil: return "pencil";
        case Type::Ink: return "ink";
    }
    return "water";
}

bool Cosmetics::HasItem(Type type, const std::string& id) {
    // The first skin of every kind is the one everybody starts with.
    bool first = false;
    switch (type) {
        case Type::Water: first = id == allWaters().front().id; break;
        case Type::Glass: first = id == allGlasses().front().id; break;
        case Type::Pencil: first = id == allPencils().front().id; break;
        case Type::Ink: first = id == allInks().front().id; break;
    }
    return first || (Dorvel::SecurePrefs::IsInitialized() && Dorvel::SecurePrefs::GetInt("cosmetic_" + TypeWord(type) + "_" + id) == 1);
}

void Cosmetics::UseItem(Type type, const std::string& id) {
    if (!HasItem(type, id) || !Dorvel::SecurePrefs::IsInitialized()) return;
    Dorvel::SecurePrefs::SetString("cosmetic_used_" + TypeWord(type), id);
}

}  // namespace Water
