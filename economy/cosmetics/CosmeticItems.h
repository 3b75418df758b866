#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class Sprite;
}  // namespace Engine

namespace Water {

// One skin of the catalogue. Its coin price can be retuned through the int tunable "cosmetic_" + kind
// word + "/" + id without "-" (registered by SetupRemoteVars when the price is not 0).
class CosmeticItem {
public:
    std::string id;                    // kind word + "-" + name, unique within its kind ("glass-bird01")
    std::int32_t price = 0;            // catalogue price in coins; 0: not sold for coins
    bool isLimited = false;            // hidden on the skin screen unless owned
    bool isRewardedVideo = false;      // unlocked by a rewarded video instead of coins
    bool isWaterBottleReward = false;  // candidate of the fill-bonus water reward
    bool isBonusLevelReward = false;   // in the bonus-level reward list (set by Cosmetics::Init)
    bool isDailyReward = false;        // in the daily reward list (set by Cosmetics::Init)
    bool isChestReward = false;        // in the chest reward list (set by Cosmetics::Init)

    virtual ~CosmeticItem() = default;
    virtual void SetupRemoteVars() {}
    // The current coin price: 0 when the skin is not sold, else its tunable.
    virtual std::int32_t GetPrice() const { return 0; }
    // Reward-list skins show with the new home menu, unlimited ones always, limited ones once owned.
    virtual bool IsVisible() const { return true; }
    // The menu over the level is in use (the tunable "HomeScreen" 1): it hands out the reward-list skins.
    static bool IsNewMenuActive();

protected:
    // The shared rules of every kind, for the kind's type word ("water", ...).
    void SetupRemoteVarsOf(const char* typeWord);
    std::int32_t GetPriceOf(const char* typeWord) const;
    bool IsVisibleOf(int type) const;
    // The tunable's name: the id without "-".
    std::string RemoteVarName() const;

private:
    mutable bool badPriceLogged_ = false;
};

// The water colour.
class CosmeticWater : public CosmeticItem {
public:
    Engine::Color color{0.32f, 0.68f, 0.92f, 1};  // colour of the drops and of ice

    void SetupRemoteVars() override { SetupRemoteVarsOf("water"); }
    std::int32_t GetPrice() const override { return GetPriceOf("water"); }
    bool IsVisible() const override { return IsVisibleOf(0); }
};

// The glass picture, its tint and its faces; pictures are loaded by name from resources/Cosmetics/.
class CosmeticGlass : public CosmeticItem {
public:
    std::string resourcesName;                     // picture under "Cosmetics/Glasses/"
    Engine::Color color = Engine::Color::White();  // tint of the picture
    std::string faceSad, faceJolvy, faceExcited;   // under "Cosmetics/Faces/"
    std::vector<std::string> faceEating;           // eating frames under "Cosmetics/Faces/"; may be empty
    std::string fxIdle, fxJolvy;                   // effect templates under "Cosmetics/FX/"; may be empty

    void SetupRemoteVars() override { SetupRemoteVarsOf("glass"); }
    std::int32_t GetPrice() const override { return GetPriceOf("glass"); }
    bool IsVisible() const override { return IsVisibleOf(1); }

    std::shared_ptr<Engine::Sprite> LoadGlassSprite() const;
    std::shared_ptr<Engine::Sprite> LoadFaceSadSprite() const;
    std::shared_ptr<Engine::Sprite> LoadFaceExcitedSprite() const;
    std::shared_ptr<Engine::Sprite> LoadFaceJolvySprite() const;
    // Empty when the skin has no eating frames.
    std::vector<std::shared_ptr<Engine::Sprite>> LoadFaceEatingSprites() const;
    // The effect template paths ("Cosmetics/FX/" + name); empty when the skin has none.
    std::string LoadFXIdle() const;
    std::string LoadFXJolvy() const;
};

// The pencil that follows the pointer while drawing.
class CosmeticPencil : public CosmeticItem {
public:
    std::string resourcesName;  // picture under "Cosmetics/Pencils/"

    void SetupRemoteVars() override { SetupRemoteVarsOf("pencil"); }
    std::int32_t GetPrice() const override { return GetPriceOf("pencil"); }
    bool IsVisible() const override { return IsVisibleOf(2); }

    std::shared_ptr<Engine::Sprite> LoadSprite() const;
};

// The ink of new lines.
class CosmeticInk : public CosmeticItem {
public:
    Engine::Color color{0, 0, 0, 1};  // colour of the drawn line
    bool isShining = false;           // sparkles on the segments
    bool isRainbow = false;           // rainbow gradient along the line
    std::string challengeId;          // game class whose level challengeProgress earns it; empty: none
    std::int32_t challengeProgress = 0;

    void SetupRemoteVars() override { SetupRemoteVarsOf("ink"); }
    std::int32_t GetPrice() const override { return GetPriceOf("ink"); }
    bool IsVisible() const override { return IsVisibleOf(3); }
};

}  // namespace Water
