// The skin catalogue: every water, glass, pencil and ink with its price, flags and look, and the three
// reward lists. Built in code once per launch.
#include "economy/cosmetics/CatalogueData.h"
#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/Log.h"

namespace Water {

namespace {

// Each flag is its own bit, so a row can join several with |. The last two are read only for inks.
enum Flag : unsigned { kNone = 0, kLimited = 1, kBottle = 2, kVideo = 4, kShining = 8, kRainbow = 16 };

// Any nonzero result becomes true, so kVideo's 4 works as well as 1. All three fields are
// overwritten, set or not. The reward-list flags are separate and are added later by FlagList.
void ApplyFlags(CosmeticItem& item, unsigned flags) {
    item.isLimited = flags & kLimited;
    item.isWaterBottleReward = flags & kBottle;
    item.isRewardedVideo = flags & kVideo;
}

// Numbered ids of the later sets: "glass-32" ... "glass-45".
std::string Numbered(const char* word, int n, char sep = '-') { return std::string(word) + sep + std::to_string(n); }

// The named rows come first and the numbered sets 32 to 45 after them. The position in the
// returned vector becomes the index in the dictionary, so nothing may be inserted or reordered
// once that is filled.
std::vector<CosmeticWater> Waters() {
    struct Row {
        const char* id;
        int price;
        unsigned flags;
        const char* color;
    };
    static const Row rows[] = {
        {"water-01", 0, kNone, "#52aeeb"},        {"water-02", 1000, kBottle, "#94d242"},
        {"water-03", 1000, kBottle, "#ffff00"},   {"water-04", 1000, kBottle, "#fdb13c"},
        {"water-05", 1000, kBottle, "#fd553c"},   {"water-06", 1000, kBottle, "#b2b3b2"},
        {"water-07", 1000, kBottle, "#343334"},   {"water-08", 1000, kBottle, "#c64cc3"},
        {"water-09", 1000, kBottle, "#ff599f"},   {"water-10", 1000, kBottle, "#b56e29"},
        {"water-11", 1000, kLimited, "#4f50ff"},  {"water-12", 1000, kBottle, "#00d4c6"},
        {"water-13", 1000, kBottle, "#009e55"},   {"water-14", 1000, kBottle, "#9f7aff"},
        {"water-15", 1000, kBottle, "#ec4f63"},   {"water-cupid", 10000, kLimited, "#fc5376"},
        {"water-chicken", 10000, kLimited, "#fcee21"},
        {"water-mooncake-boy", 10000, kLimited, "#59cbff"},
        {"water-mooncake-girl", 10000, kLimited, "#ffc44d"},
        {"water-mooncake-goddess", 10000, kLimited, "#ff90df"},
    };
    // One colour per set, read at n - 32: water-32 takes the first and water-45 the fourteenth,
    // later[13]. The table and the loop's bounds must change together, or the loop reads past the
    // end.
    static const char* const later[] = {"#8e827e", "#574aff", "#fbb03b", "#ff80d8", "#e02b2b", "#f7aeff", "#ff9a4d",
                                        "#c15f1e", "#fff000", "#ff6e6e", "#75d6ff", "#ffd400", "#095ace", "#69b8ff"};
    std::vector<CosmeticWater> out;
    for (const Row& r : rows) {
        CosmeticWater w;
        w.id = r.id;
        w.price = r.price;
        ApplyFlags(w, r.flags);
        w.color = Cosmetics::HexToColor(r.color);
        out.push_back(std::move(w));
    }
    for (int n = 32; n <= 45; ++n) {
        CosmeticWater w;
        w.id = Numbered("water", n);
        w.price = 10000;
        w.isLimited = true;
        w.color = Cosmetics::HexToColor(later[n - 32]);
        out.push_back(std::move(w));
    }
    return out;
}

// Many skins share the picture glass-01 and differ by tint and faces, while the rows with a
// glass_color picture all carry white. Ids are irregular (glass-010, glass-11), so look them up as
// written and do not build them from a number.
std::vector<CosmeticGlass> Glasses() {
    struct Row {
        const char* id;
        int price;
        unsigned flags;
        const char* picture;
        const char* tint;
        const char* faceBase;  // emotions_<word>: faces base-03 (sad), base-02 (jolvy), base-01 (excited)
    };
    static const Row rows[] = {
        {"glass-01", 0, kNone, "glass-01", "#95a5a6", "emotions_2"},
        {"glass-02", 5000, kNone, "glass-01", "#b56d29", "emotions_dog"},
        {"glass-03", 5000, kNone, "glass-01", "#ff8f8f", "emotions_pig"},
        {"glass-04", 5000, kNone, "glass-01", "#f2f2f2", "emotions_panda"},
        {"glass-05", 2000, kNone, "glass-01", "#656665", "emotions_cat_1"},
        {"glass-06", 2000, kNone, "glass-01", "#ffff00", "emotions_cat_2"},
        {"glass-07", 2000, kLimited, "glass_color-08", "#ffffff", "emotions_unicorn"},
        {"glass-08", 1000, kNone, "glass-01", "#8c9e9c", "emotions_person_1"},
        {"glass-09", 5000, kNone, "glass-01", "#94a5a5", "emotions_person_2"},
        {"glass-010", 1000, kNone, "glass-01", "#ffffff", "emotions_person_3"},
        {"glass-11", 2000, kNone, "glass-01", "#ffffff", "emotions_squirrel"},
        {"glass-bird01", 5000, kNone, "glass-01", "#ffff00", "emotions_bird_1"},
        {"glass-giraffe01", 10000, kNone, "glass_color-06", "#ffffff", "emotions_giraffe"},
        {"glass-person06", 5000, kNone, "glass_color-07", "#ffffff", "emotions_person_6"},
        {"glass-bear01", 5000, kNone, "glass-01", "#e69340", "emotions_bear_1"},
        {"glass-cupid", 10000, kLimited, "glass_color-16", "#ffffff", "emotions_cupid"},
        {"glass-chicken", 10000, kLimited, "glass_color-19", "#ffffff", "emotions_chicken_easter"},
        {"glass-mooncake-boy", 10000, kLimited, "glass_color-36", "#ffffff", "emotions_mid_autumn_boy"},
        {"glass-mooncake-girl", 10000, kLimited, "glass_color-35", "#ffffff", "emotions_mid_autumn_girl"},
        {"glass-mooncake-goddess", 10000, kLimited, "glass_color-37", "#ffffff", "emotions_mid_autumn_goddess"},
    };
    // First part of the face names, in set order from 32 to 45 and read at n - 32. It needs
    // exactly one word per set.
    static const char* const later[] = {"stitch", "polka", "slimy", "dot",     "devil", "violet", "cowboy",
                                        "dog",    "stripes", "flirty", "crybaby", "upside", "doc",  "straight"};
    std::vector<CosmeticGlass> out;
    for (const Row& r : rows) {
        CosmeticGlass g;
        g.id = r.id;
        g.price = r.price;
        ApplyFlags(g, r.flags);
        g.resourcesName = r.picture;
        g.color = Cosmetics::HexToColor(r.tint);
        // The mood is chosen by the suffix: glass-02 gets emotions_dog-03 for sad, -02 for jolvy
        // and -01 for excited.
        std::string base = r.faceBase;
        g.faceSad = base + "-03";
        g.faceJolvy = base + "-02";
        g.faceExcited = base + "-01";
        // Only this glass gets eating faces, -05 before -04; the others keep the field's default.
        if (g.id == "glass-mooncake-goddess") g.faceEating = {base + "-05", base + "-04"};
        out.push_back(std::move(g));
    }
    for (int n = 32; n <= 45; ++n) {
        CosmeticGlass g;
        g.id = Numbered("glass", n);
        g.price = 10000;
        g.isLimited = true;
        // Picture names use an underscore where ids use a hyphen: glass-32 shows glass_32.
        g.resourcesName = Numbered("glass", n, '_');
        g.color = Engine::Color::White();
        std::string w = later[n - 32];
        // Set 39 is the one whose face names end in -02. It gives dog_face_3-02 for sad, while set
        // 32 gives stitch_face_3-01.
        std::string end = n == 39 ? "-02" : "-01";
        g.faceSad = w + "_face_3" + end;
        g.faceJolvy = w + "_face_2" + end;
        g.faceExcited = w + "_face_1" + end;
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<CosmeticPencil> Pencils() {
    struct Row {
        const char* id;
        int price;
        unsigned flags;
        const char* picture;  // null: the id
    };
    static const Row rows[] = {
        {"pencil-01", 0, kNone, nullptr},        {"pencil-02", 500, kNone, nullptr},
        {"pencil-03", 5000, kNone, nullptr},     {"pencil-04", 2500, kNone, nullptr},
        {"pencil-05", 2500, kNone, nullptr},     {"pencil-06", 2500, kNone, nullptr},
        {"pencil-07", 400, kLimited, nullptr},   {"pencil-08", 500, kNone, nullptr},
        {"pencil-09", 5000, kNone, nullptr},     {"pencil-10", 500, kNone, nullptr},
        {"pencil-cupid", 10000, kLimited, "pencil-19"},
        {"pencil-chicken", 10000, kLimited, "pencil-21"},
        {"pencil-mooncake-boy", 10000, kLimited, "pencil-25"},
        {"pencil-mooncake-girl", 10000, kLimited, "pencil-24"},
        {"pencil-mooncake-goddess", 10000, kLimited, "pencil-26"},
    };
    std::vector<CosmeticPencil> out;
    for (const Row& r : rows) {
        CosmeticPencil p;
        p.id = r.id;
        p.price = r.price;
        ApplyFlags(p, r.flags);
        // The null test is needed because a std::string must not be assigned a null pointer.
        // pencil-02 uses its own id as picture, pencil-cupid uses pencil-19.
        p.resourcesName = r.picture ? r.picture : r.id;
        out.push_back(std::move(p));
    }
    for (int n = 32; n <= 45; ++n) {
        CosmeticPencil p;
        p.id = Numbered("pencil", n);
        p.price = 10000;
        p.isLimited = true;
        p.resourcesName = Numbered("pencil", n, '_');
        out.push_back(std::move(p));
    }
    return out;
}

// Inks have no price column and no numbered sets. The shining and rainbow ones name a challenge
// and the progress it takes, 10 or 20; the price stays at the item's default.
std::vector<CosmeticInk> Inks() {
    struct Row {
        const char* id;
        unsigned flags;
        const char* color;
        const char* challengeId;
        int challengeProgress;
    };
    static const Row rows[] = {
        {"ink-01", kNone, "#000000", "", 0},
        {"ink-royal-blue", kVideo, "#095ace", "", 0},
        {"ink-bright-red", kVideo, "#de2122", "", 0},
        {"ink-bright-purple", kVideo, "#9a00ff", "", 0},
        {"ink-shiny-blue", kShining, "#324ac8", "dont_drop", 10},
        {"ink-shiny-pink", kShining, "#ff698c", "dont_drop", 10},
        {"ink-shiny-purple", kShining, "#b900ff", "dont_drop", 10},
        {"ink-rainbow", kRainbow, "#000000", "dont_drop", 20},
    };
    std::vector<CosmeticInk> out;
    for (const Row& r : rows) {
        CosmeticInk ink;
        ink.id = r.id;
        ApplyFlags(ink, r.flags);
        // Set here and not in ApplyFlags, which sees only the fields common to all kinds.
        ink.isShining = r.flags & kShining;
        ink.isRainbow = r.flags & kRainbow;
        // The rainbow ink carries the same black as ink-01, so isRainbow, not the colour, tells
        // them apart.
        ink.color = Cosmetics::HexToColor(r.color);
        ink.challengeId = r.challengeId;
        ink.challengeProgress = r.challengeProgress;
        out.push_back(std::move(ink));
    }
    return out;
}

// Stores positions and not pointers, so the dictionary stays valid when the whole catalogue is
// moved into place.
template <class T>
void PutArrayToDictionary(std::vector<T>& all, std::map<std::string, std::size_t>& dict) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Runs on the item in the array before the reward lists are applied, so the flags from
        // FlagList are not yet set at this point.
        all[i].SetupRemoteVars();
        // emplace keeps the first entry. A second item with the same id stays in the array, but a
        // lookup by id finds only the first.
        if (!dict.emplace(all[i].id, i).second) Engine::Log::Error("The skin id " + all[i].id + " is in the catalogue twice.");
    }
}

// Fills exactly one of the three ids, which FlagList relies on. Only the first letter of kind is
// tested, and anything but g or p counts as water.
Cosmetics::SpecialReward Reward(const char* kind, const std::string& id) {
    Cosmetics::SpecialReward r;
    if (kind[0] == 'g') r.glass = id;
    else if (kind[0] == 'p') r.pencil = id;
    else r.water = id;
    return r;
}

// glass-n, pencil-n, water-n for each n in turn.
void AddSets(std::vector<Cosmetics::SpecialReward>& list, std::initializer_list<int> numbers) {
    // {36} adds glass-36, pencil-36 and water-36, in that order.
    for (int n : numbers)
        for (const char* kind : {"glass", "pencil", "water"}) list.push_back(Reward(kind, Numbered(kind, n)));
}

// The member pointer lets one function set any of the reward flags. An id that is not in the
// dictionary is passed over without a message, so a misspelt reward stays in its list but flags
// nothing.
template <class T>
void Flag(std::vector<T>& all, const std::map<std::string, std::size_t>& dict, const std::string& id, bool CosmeticItem::*flag) {
    auto it = dict.find(id);
    if (it != dict.end()) all[it->second].*flag = true;
}

// Needs the dictionaries filled. It only ever sets flags, so an item named in two lists would
// carry both.
void FlagList(CatalogueData::State& s, const std::vector<Cosmetics::SpecialReward>& list, bool CosmeticItem::*flag) {
    for (const auto& r : list) {
        if (!r.glass.empty()) Flag(s.glasses, s.glassesDict, r.glass, flag);
        if (!r.pencil.empty()) Flag(s.pencils, s.pencilsDict, r.pencil, flag);
        if (!r.water.empty()) Flag(s.waters, s.watersDict, r.water, flag);
    }
}

}  // namespace

// Accepts only # and six hex digits, in either case. Anything else gives opaque black, which looks
// the same as a real #000000, so a typing error in a table shows up only as a black skin.
Engine::Color Cosmetics::HexToColor(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (text.size() != 7 || text[0] != '#') return {0, 0, 0, 1};
    float channel[3];
    for (int i = 0; i < 3; ++i) {
        // Channel i takes the characters at 1 + 2i and 2 + 2i. For #52aeeb, red is 5 * 16 + 2 =
        // 82, and 82 / 255 is about 0.32.
        int hi = digit(text[1 + 2 * i]), lo = digit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return {0, 0, 0, 1};
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], 1};
}

// Works on a local state and moves it into the shared one at the end, so a half-built catalogue is
// never visible there. Building again replaces every array, and pointers into the old ones must
// not be kept.
void Cosmetics::Build() {
    CatalogueData::State s;
    s.waters = Waters();
    PutArrayToDictionary(s.waters, s.watersDict);
    s.glasses = Glasses();
    PutArrayToDictionary(s.glasses, s.glassesDict);
    s.pencils = Pencils();
    PutArrayToDictionary(s.pencils, s.pencilsDict);
    s.inks = Inks();
    PutArrayToDictionary(s.inks, s.inksDict);

    // The three lists share out sets 32 to 43 with no item in two of them: 20 bonus rewards, 12
    // daily and 4 chest make 36, or 12 sets of 3. Set 37 is split, with its pencil and water here
    // and its glass in the chests. Sets 44 and 45 are in no list.
    AddSets(s.bonusLevelRewards, {32, 35, 38, 39, 40, 41});
    s.bonusLevelRewards.push_back(Reward("pencil", "pencil-37"));
    s.bonusLevelRewards.push_back(Reward("water", "water-37"));
    AddSets(s.dailyRewards, {33, 34, 42, 43});
    AddSets(s.chestRewards, {36});
    s.chestRewards.push_back(Reward("glass", "glass-37"));
    // Comes after all dictionaries and lists are complete, as rewards are matched to items by id.
    FlagList(s, s.bonusLevelRewards, &CosmeticItem::isBonusLevelReward);
    FlagList(s, s.dailyRewards, &CosmeticItem::isDailyReward);
    FlagList(s, s.chestRewards, &CosmeticItem::isChestReward);
    // Set before the move so that it arrives together with the data.
    s.built = true;
    CatalogueData::Get() = std::move(s);
}

// The catalogue is built first, so the starting items are set up with every skin already in place.
void Cosmetics::Init() {
    Build();
    InitializeStartingItems();
}

}  // namespace Water
