/*
 * Picks a gift from a reward list, grants and equips its skins, and shows them on a panel. The
 * static half works on the catalogue alone: Draw picks from what Candidates leaves over, and Grant
 * and Equip then take that gift slot by slot. Show is the only part that touches the template
 * references, and it changes no ownership. An empty id means the gift has nothing in that slot,
 * and each step skips it.
 */
#include "rewards/common/SkinRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Water::Rewards {

namespace {

bool Owned(Cosmetics::Type type, const std::string& id) { return id.empty() || Cosmetics::HasItem(type, id); }

void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(Engine::Component* c, bool active) { SetActive(c ? c->gameObject() : nullptr, active); }

}  // namespace

std::vector<Cosmetics::SpecialReward> SkinRewardPanel::Candidates(const std::vector<Cosmetics::SpecialReward>& list) {
    std::vector<Cosmetics::SpecialReward> out;
    // One missing skin is enough to keep an entry: glass owned, water empty and pencil not owned
    // stays in. An entry with three empty ids drops out.
    for (const auto& r : list)
        if (!Owned(Cosmetics::Type::Glass, r.glass) || !Owned(Cosmetics::Type::Water, r.water) ||
            !Owned(Cosmetics::Type::Pencil, r.pencil))
            out.push_back(r);
    return out;
}

std::optional<Cosmetics::SpecialReward> SkinRewardPanel::Draw(const std::vector<Cosmetics::SpecialReward>& list,
                                                              Engine::Random& random) {
    auto candidates = Candidates(list);
    // Must come before the draw, since an empty list has no valid index.
    if (candidates.empty()) return std::nullopt;
    // Relies on Range leaving out its upper bound: 3 candidates must give 0, 1 or 2.
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

void SkinRewardPanel::Grant(const Cosmetics::SpecialReward& gift, const std::string& reason) {
    if (!gift.glass.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Glass, gift.glass, reason, true);
    if (!gift.water.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Water, gift.water, reason, true);
    if (!gift.pencil.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Pencil, gift.pencil, reason, true);
}

// Ownership is checked per slot, so a gift that is only partly owned still equips the skins that
// are.
void SkinRewardPanel::Equip(const Cosmetics::SpecialReward& gift) {
    if (!gift.glass.empty() && Cosmetics::HasItem(Cosmetics::Type::Glass, gift.glass)) Cosmetics::UseItem(Cosmetics::Type::Glass, gift.glass);
    if (!gift.water.empty() && Cosmetics::HasItem(Cosmetics::Type::Water, gift.water)) Cosmetics::UseItem(Cosmetics::Type::Water, gift.water);
    if (!gift.pencil.empty() && Cosmetics::HasItem(Cosmetics::Type::Pencil, gift.pencil))
        Cosmetics::UseItem(Cosmetics::Type::Pencil, gift.pencil);
}

void SkinRewardPanel::Show(const Cosmetics::SpecialReward& gift) const {
    // Find screens out ids the catalogue does not know, so their part is hidden and the Get calls
    // below run only for known ones.
    const bool hasGlass = !gift.glass.empty() && Cosmetics::Find(Cosmetics::Type::Glass, gift.glass);
    const bool hasWater = !gift.water.empty() && Cosmetics::Find(Cosmetics::Type::Water, gift.water);
    const bool hasPencil = !gift.pencil.empty() && Cosmetics::Find(Cosmetics::Type::Pencil, gift.pencil);
    SetActive(glassParent, hasGlass);
    // A plus sign appears only between two visible parts. Glass and pencil without water show just
    // the pencil's plus; a pencil alone shows none.
    SetActive(plusWater, hasGlass && hasWater);
    SetActive(water, hasWater);
    SetActive(plusPencil, hasPencil && (hasGlass || hasWater));
    SetActive(pencil, hasPencil);
    if (hasGlass) {
        const CosmeticGlass& g = Cosmetics::GetGlass(gift.glass);
        if (glass) {
            glass->SetSprite(g.LoadGlassSprite());
            glass->SetColor(g.color);
        }
        // The face is set to white while the glass takes the skin's colour, so the tint does not
        // carry over to the face.
        if (face) {
            face->SetSprite(g.LoadFaceJolvySprite());
            face->SetColor(Engine::Color::White());
        }
    }
    // Water differs only by colour here; the image keeps the sprite it already has.
    if (hasWater && water) water->SetColor(Cosmetics::GetWater(gift.water).color);
    if (hasPencil && pencil) {
        pencil->SetSprite(Cosmetics::GetPencil(gift.pencil).LoadSprite());
        pencil->SetColor(Engine::Color::White());
        // An absolute scale, so showing the panel repeatedly does not shrink the pencil further.
        pencil->transform()->SetLocalScale({0.75f, 0.75f});
    }
}

}  // namespace Water::Rewards
