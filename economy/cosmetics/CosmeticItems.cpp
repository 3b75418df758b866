/*
 * Turns a skin's catalogue data into a current price, a visibility answer and loaded pictures.
 * Each kind passes its type word to the shared rules here: a skin with a price is registered as a
 * remote variable, and later price reads look that variable up, keeping the catalogue price when
 * it is not registered or its text is no usable price. Visibility combines the reward flags, the
 * menu switch and ownership from Cosmetics.
 */
#include "economy/cosmetics/CosmeticItems.h"

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/prefs/NumberText.h"
#include "foundation/remote/RemoteVars.h"

namespace Water {

using Dorvel::RemoteVars;

namespace {

std::shared_ptr<Engine::Sprite> LoadFrom(const char* folder, const std::string& name) {
    if (name.empty()) return nullptr;
    return Engine::Sprite::Load(std::string(folder) + name);
}

std::string Group(const char* typeWord) { return std::string("cosmetic_") + typeWord; }

}  // namespace

std::string CosmeticItem::RemoteVarName() const {
    std::string out;
    for (char c : id)
        if (c != '-') out += c;
    return out;
}

void CosmeticItem::SetupRemoteVarsOf(const char* typeWord) {
    // GetPriceOf rebuilds the same group and name, so the two must change together: "glass-bird01"
    // goes in as group "cosmetic_glass" and name "glassbird01".
    if (price != 0) RemoteVars::Add(Group(typeWord), RemoteVarName(), price, false);
}

std::int32_t CosmeticItem::GetPriceOf(const char* typeWord) const {
    if (price == 0) return 0;
    const std::string var = RemoteVars::ConvertLegacyId(Group(typeWord), RemoteVarName());
    if (!RemoteVars::IsRegistered(var)) return price;
    const std::string text = RemoteVars::Get<std::string>(var);
    auto value = Dorvel::NumberText::ParseInt32(text);
    // A remote 0 is returned as it stands; "-5" or "abc" falls through to the catalogue price.
    if (value && *value >= 0) return *value;
    // A negative or unreadable price would pay the player for buying or give the skin away: bad input,
    // the catalogue price holds. Said once per skin, as screens read prices every frame.
    if (!badPriceLogged_) {
        badPriceLogged_ = true;
        Engine::Log::Error("The price \"" + text + "\" of " + id + " is not a price; the catalogue price " + std::to_string(price) +
                           " is used.");
    }
    return price;
}

bool CosmeticItem::IsNewMenuActive() {
    // Read here, below the shell that owns the switch.
    return RemoteVars::IsRegistered("HomeScreen") && RemoteVars::Get<std::int32_t>("HomeScreen") == 1;
}

// The kind arrives as an int because Cosmetics.h includes this class's header; the numbers must
// match Cosmetics::Type. The reward test comes first, so a limited reward skin shows before it is
// owned while the new menu is active.
bool CosmeticItem::IsVisibleOf(int type) const {
    if ((isDailyReward || isBonusLevelReward || isChestReward) && IsNewMenuActive()) return true;
    if (!isLimited) return true;
    return Cosmetics::HasItem(static_cast<Cosmetics::Type>(type), id);
}

std::shared_ptr<Engine::Sprite> CosmeticGlass::LoadGlassSprite() const { return LoadFrom("Cosmetics/Glasses/", resourcesName); }
std::shared_ptr<Engine::Sprite> CosmeticGlass::LoadFaceSadSprite() const { return LoadFrom("Cosmetics/Faces/", faceSad); }
std::shared_ptr<Engine::Sprite> CosmeticGlass::LoadFaceExcitedSprite() const { return LoadFrom("Cosmetics/Faces/", faceExcited); }
std::shared_ptr<Engine::Sprite> CosmeticGlass::LoadFaceJolvySprite() const { return LoadFrom("Cosmetics/Faces/", faceJolvy); }

std::vector<std::shared_ptr<Engine::Sprite>> CosmeticGlass::LoadFaceEatingSprites() const {
    std::vector<std::shared_ptr<Engine::Sprite>> out;
    // A frame that does not load is left out, so the result can be shorter than faceEating and its
    // indexes need not match.
    for (const auto& name : faceEating)
        if (auto s = LoadFrom("Cosmetics/Faces/", name)) out.push_back(std::move(s));
    return out;
}

std::string CosmeticGlass::LoadFXIdle() const { return fxIdle.empty() ? std::string() : "Cosmetics/FX/" + fxIdle; }
std::string CosmeticGlass::LoadFXJolvy() const { return fxJolvy.empty() ? std::string() : "Cosmetics/FX/" + fxJolvy; }

std::shared_ptr<Engine::Sprite> CosmeticPencil::LoadSprite() const { return LoadFrom("Cosmetics/Pencils/", resourcesName); }

}  // namespace Water
