#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {

class InkUI;

// One skin on the skin screen: its picture, its price and the face for its state. The four kinds share
// this core; each kind's class sets its own picture. A tap equips an owned skin, starts a video for a
// video skin or buys the skin with coins, then raises onClick so the screen sets every tile up again.
class CosmeticTile : public Engine::Component {
public:
    enum class State { Locked = 0, Unlocked = 1, Equipped = 2 };

    std::string id;
    bool isRewardedVideo = false;
    bool isDailyReward = false;
    bool isBonusLevel = false;
    bool isChestReward = false;
    bool isWaterBottleReward = false;
    bool isUnclaimed = false;
    bool isUnlockedByChallenge = false;
    std::string challengeId;
    float duration = 0;                   // seconds left of a limited grant at the last set-up
    std::int64_t lastUpdatedDuration = 0;  // time of that set-up, whole seconds since 0001-01-01

    Engine::UI::Text* textPrice = nullptr;
    Engine::GameObject* panelUnlocked = nullptr;
    Engine::GameObject* panelLocked = nullptr;
    Engine::GameObject* panelLocked2 = nullptr;
    Engine::GameObject* panelEquipped = nullptr;
    Engine::GameObject* panelWatchVideo = nullptr;
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    Engine::UI::Text* panelLocked2Text = nullptr;
    Engine::GameObject* badge = nullptr;
    Engine::GameObject* imageEquipped = nullptr;
    Engine::UI::Button* button = nullptr;
    // Picture parts; each kind uses its own.
    Engine::UI::Image* picture = nullptr;
    Engine::UI::Image* faceIcon = nullptr;
    InkUI* ink = nullptr;
    Engine::AudioClipRef soundUnlock;  // played when a purchase or a video unlocks the skin

    Engine::Event<> onClick;
    Engine::Event<> onDurationEnded;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Update() override;

    virtual Cosmetics::Type Kind() const = 0;
    void Init(const std::string& skinId);
    void ChangeState(State state);
    void OnClick();
    State state() const { return state_; }

    // "d HH:MM:SS" above a day, else "HH:MM:SS"; never drops whole days. Negative counts as 0.
    static std::string FormatCountdown(std::int64_t seconds);
    // The skin id with every "-" removed ("glass-36" -> "glass36").
    static std::string ShortId(const std::string& skinId);
    // Screens above the economy fill these: the level id for video tracking.
    static inline std::function<std::string()> currentLevelId;
    // Opens the shop when coins are short.
    static inline std::function<void()> openShop;
    // Stars of a challenge level (game class, level); none: challenge inks stay locked.
    static inline std::function<int(const std::string&, std::int64_t)> levelStars;

protected:
    virtual void SetupPicture(const CosmeticItem& item) = 0;
    const CosmeticItem& Item() const;

private:
    bool Owned() const;
    void Buy();
    void WatchVideo();
    void GrantAndEquip();
    // The unlock sound and the hub's unlock event; price is the catalogue figure (0 for a video).
    void CelebrateUnlock(std::int32_t price);
    static void LogUnlock(Cosmetics::Type kind, const std::string& skinId, std::int32_t price);
    State state_ = State::Locked;
};

class CosmeticWaterItem : public CosmeticTile {
public:
    Cosmetics::Type Kind() const override { return Cosmetics::Type::Water; }

protected:
    void SetupPicture(const CosmeticItem& item) override;
};

class CosmeticGlassItem : public CosmeticTile {
public:
    Cosmetics::Type Kind() const override { return Cosmetics::Type::Glass; }

protected:
    void SetupPicture(const CosmeticItem& item) override;
};

class CosmeticPencilItem : public CosmeticTile {
public:
    Cosmetics::Type Kind() const override { return Cosmetics::Type::Pencil; }

protected:
    void SetupPicture(const CosmeticItem& item) override;
};

class CosmeticInkItem : public CosmeticTile {
public:
    Cosmetics::Type Kind() const override { return Cosmetics::Type::Ink; }

protected:
    void SetupPicture(const CosmeticItem& item) override;
};

}  // namespace Water
