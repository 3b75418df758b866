#include "economy/cosmetics/CosmeticItems.h"

#include "engine/render/Sprite.h"

namespace Water {

namespace {
std::shared_ptr<Engine::Sprite> LoadFrom(const char* folder, const std::string& name) {
    if (name.empty()) return nullptr;
    return Engine::Sprite::Load(std::string(folder) + name);
}
}  // namespace

std::shared_ptr<Engine::Sprite> CosmeticGlass::LoadGlassSprite() const { return LoadFrom("Cosmetics/Glasses/", glassSprite); }
std::shared_ptr<Engine::Sprite> CosmeticGlass::LoadFaceSadSprite() const { return LoadFrom("Cosmetics/Faces/", faceSad); }
std::shared_ptr<Engine::Sprite> CosmeticGlass::LoadFaceExcitedSprite() const { return LoadFrom("Cosmetics/Faces/", faceExcited); }
std::shared_ptr<Engine::Sprite> CosmeticGlass::LoadFaceJolvySprite() const { return LoadFrom("Cosmetics/Faces/", faceJolvy); }

std::vector<std::shared_ptr<Engine::Sprite>> CosmeticGlass::LoadFaceEatingSprites() const {
    std::vector<std::shared_ptr<Engine::Sprite>> out;
    for (const auto& name : faceEating)
        if (auto s = LoadFrom("Cosmetics/Faces/", name)) out.push_back(std::move(s));
    return out;
}

std::shared_ptr<Engine::Sprite> CosmeticPencil::LoadSprite() const { return LoadFrom("Cosmetics/Pencils/", sprite); }

}  // namespace Water
