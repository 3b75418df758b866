/*
 * Looks up skins in a catalogue built on first use and keeps what the player owns, wears and has
 * not yet seen as separate keys in SecurePrefs. A lookup goes from the id through a map to an
 * index in the kind's vector. The getters for worn skins join both sides: they read the stored id,
 * check ownership and may write the first skin back as the worn one. A badge is one key per skin
 * plus a menu and a tab counter, which EnableBadge raises and equipping a badged skin lowers.
 */
#include "economy/cosmetics/Cosmetics.h"

#include "economy/cosmetics/CatalogueData.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/PublisherAnalytics.h"

namespace Water {

using Dorvel::SecurePrefs;

namespace {

// The map holds positions, so it is valid only with the vector it was built for. That vector must
// not be empty, as an unknown id takes its front.
template <class T>
const T& ById(const std::vector<T>& all, const std::map<std::string, std::size_t>& dict, const std::string& id) {
    auto it = dict.find(id);
    return it == dict.end() ? all.front() : all[it->second];
}

// Reading the worn skin can write to the store: when the stored skin is no longer owned, say after
// a timed grant ran out, the first skin is equipped and saved, so a later grant does not bring the
// old choice back. An unknown id already becomes the first skin in ById and, if that is owned,
// stays in the store unchanged.
template <class T>
const T& Used(const std::vector<T>& all, const std::map<std::string, std::size_t>& dict, Cosmetics::Type type) {
    // Before the store is open (tools, bare tests) everybody wears the first skin.
    if (!SecurePrefs::IsInitialized()) return all.front();
    const T& item = ById(all, dict, SecurePrefs::GetString(Cosmetics::CosmeticUsedKey(type)));
    if (Cosmetics::HasItem(type, item.id)) return item;
    Cosmetics::UseItem(type, all.front().id, false);
    return all.front();
}

std::string WithoutDashes(const std::string& id) {
    std::string out;
    for (char c : id)
        if (c != '-') out += c;
    return out;
}

// A counter of 2 becomes 1 and stays; 1 becomes 0 and its key goes. Results below 0 are covered
// too, since RemoveMenuBadge and RemoveTabBadge can drop a counter while skins still carry badges.
void DecrementOrDelete(const std::string& key) {
    if (SecurePrefs::AddInt(key, -1) <= 0) SecurePrefs::DeleteKey(key);
}

}  // namespace

CatalogueData::State& CatalogueData::Get() {
    static State state;
    return state;
}

void Cosmetics::EnsureBuilt() {
    if (!CatalogueData::Get().built) Build();
}

const std::vector<CosmeticWater>& Cosmetics::allWaters() { return EnsureBuilt(), CatalogueData::Get().waters; }
const std::vector<CosmeticGlass>& Cosmetics::allGlasses() { return EnsureBuilt(), CatalogueData::Get().glasses; }
const std::vector<CosmeticPencil>& Cosmetics::allPencils() { return EnsureBuilt(), CatalogueData::Get().pencils; }
const std::vector<CosmeticInk>& Cosmetics::allInks() { return EnsureBuilt(), CatalogueData::Get().inks; }
const std::vector<Cosmetics::SpecialReward>& Cosmetics::allBonusLevelRewards() { return EnsureBuilt(), CatalogueData::Get().bonusLevelRewards; }
const std::vector<Cosmetics::SpecialReward>& Cosmetics::allDailyRewards() { return EnsureBuilt(), CatalogueData::Get().dailyRewards; }
const std::vector<Cosmetics::SpecialReward>& Cosmetics::allChestRewards() { return EnsureBuilt(), CatalogueData::Get().chestRewards; }

// The map may be evaluated before allWaters() has built the catalogue; it is passed by reference
// and read only inside ById, so it is filled by then.
const CosmeticWater& Cosmetics::GetWater(const std::string& id) { return ById(allWaters(), CatalogueData::Get().watersDict, id); }
const CosmeticGlass& Cosmetics::GetGlass(const std::string& id) { return ById(allGlasses(), CatalogueData::Get().glassesDict, id); }
const CosmeticPencil& Cosmetics::GetPencil(const std::string& id) { return ById(allPencils(), CatalogueData::Get().pencilsDict, id); }
const CosmeticInk& Cosmetics::GetInk(const std::string& id) { return ById(allInks(), CatalogueData::Get().inksDict, id); }

const CosmeticItem* Cosmetics::Find(Type type, const std::string& id) {
    EnsureBuilt();
    auto& s = CatalogueData::Get();
    auto look = [&](const auto& all, const std::map<std::string, std::size_t>& dict) -> const CosmeticItem* {
        auto it = dict.find(id);
        return it == dict.end() ? nullptr : &all[it->second];
    };
    switch (type) {
        case Type::Water: return look(s.waters, s.watersDict);
        case Type::Glass: return look(s.glasses, s.glassesDict);
        case Type::Pencil: return look(s.pencils, s.pencilsDict);
        case Type::Ink: return look(s.inks, s.inksDict);
    }
    return nullptr;
}

bool Cosmetics::IsCosmeticExists(const std::string& id) {
    for (Type t : {Type::Water, Type::Glass, Type::Pencil, Type::Ink})
        if (Find(t, id)) return true;
    return false;
}

const CosmeticWater& Cosmetics::GetUsedWater() { return Used(allWaters(), CatalogueData::Get().watersDict, Type::Water); }
const CosmeticGlass& Cosmetics::GetUsedGlass() { return Used(allGlasses(), CatalogueData::Get().glassesDict, Type::Glass); }
const CosmeticPencil& Cosmetics::GetUsedPencil() { return Used(allPencils(), CatalogueData::Get().pencilsDict, Type::Pencil); }
const CosmeticInk& Cosmetics::GetUsedInk() { return Used(allInks(), CatalogueData::Get().inksDict, Type::Ink); }

// These words are part of the store keys, so changing one would cut players off from what they own
// and wear.
std::string Cosmetics::TypeToString(Type type) {
    switch (type) {
        case Type::Water: return "water";
        case Type::Glass: return "glass";
        case Type::Pencil: return "pencil";
        case Type::Ink: return "ink";
    }
    return "";
}

// The glass "glass-bird01" gives "cosmetic_glass_glass-bird01"; the timed-grant keys add a suffix
// to that. The presence of the bare key means permanent ownership, whatever its value.
std::string Cosmetics::CosmeticKey(Type type, const std::string& id) { return "cosmetic_" + TypeToString(type) + "_" + id; }
std::string Cosmetics::CosmeticUsedKey(Type type) { return "cosmetic_used_" + TypeToString(type); }
std::string Cosmetics::CosmeticUnclaimedKey(Type type, const std::string& id) {
    return "cosmetic_unclaimed_" + TypeToString(type) + "_" + id;
}
std::string Cosmetics::CosmeticLimitedDurationKey(Type type, const std::string& id) { return CosmeticKey(type, id) + "_limited_duration"; }
std::string Cosmetics::CosmeticLimitedStartKey(Type type, const std::string& id) { return CosmeticKey(type, id) + "_limited_start"; }
std::string Cosmetics::CosmeticBadgeTabKey(Type type) { return "cosmetic_badge_tab_" + TypeToString(type); }
std::string Cosmetics::CosmeticBadgeKey(Type type, const std::string& id) { return "cosmetic_badge_" + TypeToString(type) + "_" + id; }

std::int64_t Cosmetics::NowSeconds() { return Dorvel::UtcClock::NowTicks() / Dorvel::UtcClock::kTicksPerSecond; }

// A permanent grant is tested before the timed one. With start 1000 and duration 60 a timed skin
// is owned at 1059 (59 < 60) and no longer at 1060.
bool Cosmetics::HasItem(Type type, const std::string& id) {
    if (!SecurePrefs::IsInitialized()) return false;
    if (SecurePrefs::HasKey(CosmeticKey(type, id))) return true;
    std::int64_t start = SecurePrefs::GetLong(CosmeticLimitedStartKey(type, id));
    std::int64_t duration = SecurePrefs::GetLong(CosmeticLimitedDurationKey(type, id));
    return NowSeconds() - start < duration;
}

// Looks at the timed grant alone, so 0 does not mean "not owned": the skin may be held for good.
// Start 1000 and duration 60 leave 15 at 1045.
std::int64_t Cosmetics::GetUnlockLimitedDuration(Type type, const std::string& id) {
    std::int64_t left = SecurePrefs::GetLong(CosmeticLimitedStartKey(type, id)) +
                        SecurePrefs::GetLong(CosmeticLimitedDurationKey(type, id)) - NowSeconds();
    return left > 0 ? left : 0;
}

// A second timed grant replaces the first: the new duration counts from now, and time left is not
// added.
void Cosmetics::UnlockItem(Type type, const std::string& id, std::int64_t duration) {
    SecurePrefs::SetLong(CosmeticLimitedDurationKey(type, id), duration);
    SecurePrefs::SetLong(CosmeticLimitedStartKey(type, id), NowSeconds());
}

void Cosmetics::UnlockItem(Type type, const std::string& id, const std::string& trackingRewardName, bool enableBadges) {
    SecurePrefs::SetInt(CosmeticKey(type, id), 1);
    if (enableBadges) EnableBadge(type, id);
    if (!trackingRewardName.empty()) {
        Qel::PublisherAnalytics::RefreshPlayerData();
        Qel::PublisherAnalytics::ItemCollected(trackingRewardName, {{id, "item", 1}});
    }
}

// The ownership test keeps a returning player's choice; without it each call would put the first
// skins back on. The store has to be open, because before that HasItem answers false for owned
// skins too.
void Cosmetics::InitializeStartingItems() {
    auto start = [](Type type, const std::string& id) {
        if (HasItem(type, id)) return;
        UnlockItem(type, id, std::string(), false);
        UseItem(type, id, false);
    };
    start(Type::Water, allWaters().front().id);
    start(Type::Glass, allGlasses().front().id);
    start(Type::Pencil, allPencils().front().id);
    start(Type::Ink, allInks().front().id);
}

// Ownership is not checked here; the GetUsed getters replace a skin that is not owned at their
// next read. The badge test has to come before RemoveBadge, which deletes the key it reads.
void Cosmetics::UseItem(Type type, const std::string& id, bool track) {
    SecurePrefs::SetString(CosmeticUsedKey(type), id);
    // Only a skin that showed a badge lowers the counters, so they never fall below the badges shown.
    if (IsBadgeEnabled(type, id)) DecrementBadgeKeys(type);
    RemoveBadge(type, id);
    if (!track) return;
    Qel::DDNAExtension::TrackEquip(WithoutDashes(id), TypeToString(type));
    Qel::PublisherAnalytics::RefreshPlayerData();
    // Rows are indexed by the Type value, so they keep the order of the enum. The words for glass
    // and pencil differ from TypeToString ("cup", "pen").
    static const char* const kCharacter[][2] = {{"water", "02"}, {"cup", "03"}, {"pen", "01"}, {"ink", "04"}};
    int t = static_cast<int>(type);
    if (t >= 0 && t < 4) Qel::PublisherAnalytics::CharacterUpdated(kCharacter[t][0], kCharacter[t][1], id);
}

bool Cosmetics::IsMenuBadgeEnabled() { return SecurePrefs::GetInt(CosmeticBadgeMenuKey()) > 0; }
bool Cosmetics::IsTabBadgeEnabled(Type type) { return SecurePrefs::GetInt(CosmeticBadgeTabKey(type)) > 0; }
bool Cosmetics::IsBadgeEnabled(Type type, const std::string& id) { return SecurePrefs::HasKey(CosmeticBadgeKey(type, id)); }

void Cosmetics::EnableBadge(Type type, const std::string& id) {
    SecurePrefs::AddInt(CosmeticBadgeMenuKey(), 1);
    SecurePrefs::AddInt(CosmeticBadgeTabKey(type), 1);
    SecurePrefs::SetBool(CosmeticBadgeKey(type, id), true);
}

void Cosmetics::DecrementBadgeKeys(Type type) {
    DecrementOrDelete(CosmeticBadgeMenuKey());
    DecrementOrDelete(CosmeticBadgeTabKey(type));
}

void Cosmetics::RemoveBadge(Type type, const std::string& id) { SecurePrefs::DeleteKey(CosmeticBadgeKey(type, id)); }
// Drops only the menu counter; the tab counters and the skins' own badges stay.
void Cosmetics::RemoveMenuBadge() { SecurePrefs::DeleteKey(CosmeticBadgeMenuKey()); }
void Cosmetics::RemoveTabBadge(Type type) { SecurePrefs::DeleteKey(CosmeticBadgeTabKey(type)); }

void Cosmetics::MarkUnclaimed(Type type, const std::string& id) {
    // The water waits without a badge; only a badge it really carried is taken off the counters.
    if (IsBadgeEnabled(type, id)) {
        DecrementBadgeKeys(type);
        RemoveBadge(type, id);
    }
    SecurePrefs::SetBool(CosmeticUnclaimedKey(type, id), true);
}

// Clears the waiting mark and shows the badge that MarkUnclaimed held back, but grants nothing:
// the owned key is written by UnlockItem.
void Cosmetics::MarkClaimed(Type type, const std::string& id) {
    EnableBadge(type, id);
    SecurePrefs::DeleteKey(CosmeticUnclaimedKey(type, id));
}

bool Cosmetics::IsUnclaimed(Type type, const std::string& id) { return SecurePrefs::GetBool(CosmeticUnclaimedKey(type, id)); }

}  // namespace Water
