/*
 * Sets up one tile from a skin id and turns taps into equipping, a video or a coin purchase. Init
 * loads the catalogue item, fills the flags, settles ownership and hands a state to ChangeState,
 * which switches the panels from those flags. OnClick reads the same flags, so Init has to run
 * before taps are handled. Purchases and videos change the shared Cosmetics and Wallet data but
 * not the tile's state; the face follows when Init runs again. Update drives the countdown of a
 * limited grant and calls Init when it ends.
 */
#include "economy/screens/CosmeticTile.h"

#include <cmath>
#include <cstdio>

#include "economy/wallet/Wallet.h"
#include "economy/widgets/InkUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/localization/Localization.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/Tracker.h"

namespace Water {

namespace {

// Accepts null, so a tile may leave out panels it does not use.
void Show(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Reads the object's own flag, not that of its parents, so ChangeState and Update get the right
// answer even while the whole screen is inactive. A missing object counts as hidden.
bool Shown(const Engine::GameObject* object) { return object && object->activeSelf(); }

const char* VideoReason(Cosmetics::Type kind) {
    switch (kind) {
        case Cosmetics::Type::Water: return "free_water_rv";
        case Cosmetics::Type::Glass: return "free_glass_rv";
        case Cosmetics::Type::Pencil: return "free_pencil_rv";
        case Cosmetics::Type::Ink: return "free_ink_rv";
    }
    // Reached only when kind matches none of the cases.
    return "";
}

std::string UsedId(Cosmetics::Type kind) {
    switch (kind) {
        case Cosmetics::Type::Water: return Cosmetics::GetUsedWater().id;
        case Cosmetics::Type::Glass: return Cosmetics::GetUsedGlass().id;
        case Cosmetics::Type::Pencil: return Cosmetics::GetUsedPencil().id;
        case Cosmetics::Type::Ink: return Cosmetics::GetUsedInk().id;
    }
    return {};
}

}  // namespace

void CosmeticTile::Describe(Engine::TypeBuilder& t) {
    t.Field("textPrice", &CosmeticTile::textPrice)
        .Field("panelUnlocked", &CosmeticTile::panelUnlocked)
        .Field("panelLocked", &CosmeticTile::panelLocked)
        .Field("panelLocked2", &CosmeticTile::panelLocked2)
        .Field("panelEquipped", &CosmeticTile::panelEquipped)
        .Field("panelWatchVideo", &CosmeticTile::panelWatchVideo)
        .Field("panelTimer", &CosmeticTile::panelTimer)
        .Field("panelTimerText", &CosmeticTile::panelTimerText)
        .Field("panelLocked2Text", &CosmeticTile::panelLocked2Text)
        .Field("badge", &CosmeticTile::badge)
        .Field("imageEquipped", &CosmeticTile::imageEquipped)
        .Field("button", &CosmeticTile::button)
        .Field("picture", &CosmeticTile::picture)
        .Field("faceIcon", &CosmeticTile::faceIcon)
        .Field("ink", &CosmeticTile::ink)
        .Field("soundUnlock", &CosmeticTile::soundUnlock);
}

void CosmeticTile::Awake() {
    if (button) button->onClick.AddListener(this, [this] { OnClick(); });
}

// Looks the skin up by the member id in the catalogue that belongs to Kind(). The static_casts in
// Init and in the SetupPicture overrides rely on this pairing: a subclass whose Kind() did not
// match its cast would read the wrong item type.
const CosmeticItem& CosmeticTile::Item() const {
    switch (Kind()) {
        case Cosmetics::Type::Water: return Cosmetics::GetWater(id);
        case Cosmetics::Type::Glass: return Cosmetics::GetGlass(id);
        case Cosmetics::Type::Pencil: return Cosmetics::GetPencil(id);
        case Cosmetics::Type::Ink: return Cosmetics::GetInk(id);
    }
    return Cosmetics::GetWater(id);
}

// An unclaimed water counts as not owned even if Cosmetics already holds it, so it shows as locked
// and a tap leads to the video. Init must set isUnclaimed before it calls this.
bool CosmeticTile::Owned() const { return Cosmetics::HasItem(Kind(), id) && !isUnclaimed; }

std::string CosmeticTile::ShortId(const std::string& skinId) {
    std::string out;
    for (char c : skinId)
        if (c != '-') out += c;
    return out;
}

// Days are split off first and the hours wrap at 24. For example, 90061 seconds give 1 day, 25 %
// 24 = 1 hour, 1 minute and 1 second: "1d 01:01:01". 3725 seconds give "01:02:05".
std::string CosmeticTile::FormatCountdown(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    std::int64_t days = seconds / 86400;
    int h = static_cast<int>(seconds / 3600 % 24), m = static_cast<int>(seconds / 60 % 60), s = static_cast<int>(seconds % 60);
    char buffer[48];
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%lldd %02d:%02d:%02d", static_cast<long long>(days), h, m, s);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
    return buffer;
}

// Can be called repeatedly on the same tile, also with its own id as Update does. The flags must
// be complete before ChangeState runs, because it picks the panels from them.
void CosmeticTile::Init(const std::string& skinId) {
    const CosmeticItem& item = [&]() -> const CosmeticItem& {
        // Item() reads the member id, so the id has to be stored before the lookup.
        id = skinId;
        return Item();
    }();
    // The price shown is the one a purchase charges: the tunable, not the catalogue figure.
    isWaterBottleReward = item.isWaterBottleReward;
    if (textPrice) textPrice->SetText(std::to_string(item.GetPrice()));
    SetupPicture(item);
    isRewardedVideo = item.isRewardedVideo;
    isDailyReward = item.isDailyReward;
    isBonusLevel = item.isBonusLevelReward;
    isChestReward = item.isChestReward;
    isUnclaimed = false;
    if (Kind() == Cosmetics::Type::Water) {
        isUnclaimed = Cosmetics::IsUnclaimed(Cosmetics::Type::Water, id);
        // Sends an unclaimed water down the video path, both for the panel in ChangeState and for
        // the tap in OnClick, whatever the catalogue says.
        if (isUnclaimed) isRewardedVideo = true;
    }
    if (Kind() == Cosmetics::Type::Ink) {
        const auto& inkItem = static_cast<const CosmeticInk&>(item);
        challengeId = inkItem.challengeId;
        isUnlockedByChallenge = !challengeId.empty();
        // Grants a challenge ink as soon as its level has at least one star. This comes before the
        // Owned() check below, so the tile shows the ink as unlocked in the same set-up. Without a
        // levelStars hook nothing is granted here.
        if (isUnlockedByChallenge && !Cosmetics::HasItem(Kind(), id) && levelStars &&
            levelStars(challengeId, inkItem.challengeProgress) >= 1)
            Cosmetics::UnlockItem(Kind(), id, id, true);
        if (isUnlockedByChallenge && panelLocked2Text)
            panelLocked2Text->SetText(Dorvel::Localization::GetText(challengeId + "_title") + "\n" +
                                      Dorvel::Localization::GetText("level_title",
                                                                    {{"0", std::to_string(inkItem.challengeProgress)}}));
    }
    if (Owned())
        ChangeState(UsedId(Kind()) == id ? State::Equipped : State::Unlocked);
    else
        ChangeState(State::Locked);
    duration = static_cast<float>(Cosmetics::GetUnlockLimitedDuration(Kind(), id));
    if (duration > 0) {
        // Update subtracts the time passed since this moment from duration, so both values must be
        // taken together.
        lastUpdatedDuration = Cosmetics::NowSeconds();
        Show(panelTimer, true);
    }
}

// Derives the panels from the state and the flags set by Init. It first shows the plain lock or
// the video panel, then swaps the plain lock for panelLocked2 where the skin comes from a
// challenge or a reward.
void CosmeticTile::ChangeState(State state) {
    state_ = state;
    bool locked = state == State::Locked;
    // A water that only the fill bonus grants has a price but is not for sale: it shows the reward lock.
    bool notForSale = Kind() == Cosmetics::Type::Water && isWaterBottleReward && !isRewardedVideo;
    Show(panelLocked2, false);
    Show(panelUnlocked, state == State::Unlocked);
    Show(panelLocked, locked && !isRewardedVideo);
    Show(panelWatchVideo, locked && isRewardedVideo);
    Show(panelEquipped, state == State::Equipped);
    Show(imageEquipped, state == State::Equipped);
    if (badge) badge->SetActive(Cosmetics::IsBadgeEnabled(Kind(), id));
    bool challengeLock = Kind() == Cosmetics::Type::Ink && isUnlockedByChallenge;
    // With the menu over the level, a reward skin shows that it comes from its reward.
    bool rewardOnly = Kind() != Cosmetics::Type::Ink && (isDailyReward || isBonusLevel || isChestReward) &&
                      CosmeticItem::IsNewMenuActive();
    // Testing the panel rather than the state leaves owned skins and video skins alone, since
    // panelLocked is hidden for both.
    if (Shown(panelLocked) && (challengeLock || notForSale || rewardOnly)) {
        Show(panelLocked, false);
        Show(panelLocked2, true);
    }
    // Must come after the swap, as it reads panelLocked2. Just the challenge lock disables the
    // button; the other reward locks leave it tappable.
    if (button) button->interactable = !(Shown(panelLocked2) && challengeLock);
}

// Ownership is tested first, so an owned video skin is equipped without another video. A locked
// challenge ink, or a bottle-reward water without a video, does nothing but raise onClick.
void CosmeticTile::OnClick() {
    if (Owned()) {
        Cosmetics::UseItem(Kind(), id);
    } else if (isRewardedVideo) {
        WatchVideo();
    } else if (!(Kind() == Cosmetics::Type::Ink && isUnlockedByChallenge) &&
               !(Kind() == Cosmetics::Type::Water && isWaterBottleReward)) {
        Buy();
    }
    // Raised after each tap, including one that bought nothing. For a video this happens once the
    // ad has been requested; the reward callback raises it again after the grant.
    onClick.Invoke();
}

// Charges, unlocks and equips in one go, or leaves the wallet untouched when the coins fall short.
// A balance equal to the price is enough.
void CosmeticTile::Buy() {
    const CosmeticItem& item = Item();
    std::int32_t price = item.GetPrice();
    if (Wallet::Coins() < price) {
        bool rewardList = isDailyReward || isBonusLevel || isChestReward;
        // The shop opens only for ordinary skins. For daily, bonus level and chest skins a short
        // balance ends the tap quietly.
        if (!rewardList && openShop) openShop();
        return;
    }
    Wallet::AddCoins(-price, ShortId(id), Cosmetics::TypeToString(Kind()));
    Cosmetics::UnlockItem(Kind(), id, "", true);
    Cosmetics::UseItem(Kind(), id);
    // The event reports the catalogue price, also when the tunable charged another.
    CelebrateUnlock(item.price);
}

void CosmeticTile::GrantAndEquip() {
    Cosmetics::UnlockItem(Kind(), id, "", true);
    // Init asks only waters for the unclaimed flag, so only they need to be marked.
    if (Kind() == Cosmetics::Type::Water) Cosmetics::MarkClaimed(Kind(), id);
    Cosmetics::UseItem(Kind(), id);
    CelebrateUnlock(0);
}

void CosmeticTile::CelebrateUnlock(std::int32_t price) {
    // The sound is optional: a missing clip or audio manager does not hold back the event below.
    if (soundUnlock)
        if (auto* audio = Dorvel::AudioManager::Instance()) audio->Play(soundUnlock);
    LogUnlock(Kind(), id, price);
}

// Static and fed by arguments, so the video callback can report an unlock after the tile is gone.
void CosmeticTile::LogUnlock(Cosmetics::Type kind, const std::string& skinId, std::int32_t price) {
    Qel::Tracker::Log("player.unlockCosmetic",
                      {Qel::Tracker::PayloadBasic(), Qel::AppAnalytics::PayloadCosmetic(ShortId(skinId), Cosmetics::TypeToString(kind), price)});
}

void CosmeticTile::WatchVideo() {
    // The callback may run after the tile has been destroyed, so it holds a weak reference plus
    // its own copies of the kind and id.
    Engine::WeakRef<CosmeticTile> self(this);
    Qel::RewardedAdTracking tracking{currentLevelId ? currentLevelId() : std::string(), VideoReason(Kind()), "", 0};
    Cosmetics::Type kind = Kind();
    std::string skinId = id;
    Qel::AdPlacementRules::Instance().ShowRewardedAd(
        [self, kind, skinId]() -> std::optional<Qel::AdProduct> {
            if (auto* tile = self.get()) {
                // The skin is granted before onClick is raised, so listeners that set the tiles up
                // again see it as owned and equipped.
                tile->GrantAndEquip();
                tile->onClick.Invoke();
            } else {
                // The screen closed before the video ended: the skin is still granted and reported.
                Cosmetics::UnlockItem(kind, skinId, "", true);
                if (kind == Cosmetics::Type::Water) Cosmetics::MarkClaimed(kind, skinId);
                Cosmetics::UseItem(kind, skinId);
                LogUnlock(kind, skinId, 0);
            }
            Qel::AdProduct product;
            product.name = "shop_unlock";
            product.items.push_back({skinId, "item", 1});
            return product;
        },
        tracking, "cosmetic", "shop_unlock", "shop_unlock");
}

void CosmeticTile::Update() {
    if (!Shown(panelTimer)) return;
    // Computes the time left from the clock instead of counting frames, so a pause or slow frames
    // cause no drift. With a duration of 90.4 set 30 seconds ago, 60.4 rounds to 60 and the text
    // reads "00:01:00".
    double left = std::nearbyint(static_cast<double>(duration) -
                                 static_cast<double>(Cosmetics::NowSeconds() - lastUpdatedDuration));
    if (left <= 0) {
        // Init can show the timer but does not hide it, so it is hidden here first. Init then
        // shows it again only if time is still left on the grant.
        Show(panelTimer, false);
        onDurationEnded.Invoke();
        // Listeners of onDurationEnded run before this, while the tile still holds the values of
        // the previous set-up.
        Init(id);
        return;
    }
    if (panelTimerText) panelTimerText->SetText(FormatCountdown(static_cast<std::int64_t>(left)));
}

void CosmeticWaterItem::SetupPicture(const CosmeticItem& item) {
    if (picture) picture->SetColor(static_cast<const CosmeticWater&>(item).color);
}

void CosmeticGlassItem::SetupPicture(const CosmeticItem& item) {
    const auto& glass = static_cast<const CosmeticGlass&>(item);
    if (picture) {
        // Sprite and tint are set together, because the glass colour is applied on top of its
        // sprite.
        picture->SetSprite(glass.LoadGlassSprite());
        picture->SetColor(glass.color);
    }
    if (faceIcon) faceIcon->SetSprite(glass.LoadFaceJolvySprite());
}

void CosmeticPencilItem::SetupPicture(const CosmeticItem& item) {
    if (picture) picture->SetSprite(static_cast<const CosmeticPencil&>(item).LoadSprite());
}

void CosmeticInkItem::SetupPicture(const CosmeticItem& item) {
    if (ink) ink->Init(item.id);
}

}  // namespace Water
