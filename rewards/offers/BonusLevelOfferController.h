#pragma once
#include <cstdint>

#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water {
class LevelCatalog;
class LevelProgress;
}  // namespace Water

namespace Water::Rewards {

// The popup "BonusLevelOffer": a bonus level for a rewarded video. Once the video paid, the fade
// covers the screen, the popup unloads itself and the first bonus level without stars loads.
class BonusLevelOfferController : public Dorvel::SceneSingleton<BonusLevelOfferController> {
public:
    static constexpr const char* kSceneName = "BonusLevelOffer";
    static constexpr const char* kGameClass = "bonus";

    // The first bonus level without stars; every one starred: the count + 1 (1 when there are none).
    static std::int64_t NextBonusLevel(const LevelCatalog& catalog, const LevelProgress& progress);
    // A bonus level without stars remains, so the offer has something to give.
    static bool HasLevelToOffer();

    // Asked for by the main result path (after every fourth main level); opened with the next main level
    // when no menu queue over the level takes it. Taking it clears it.
    static inline bool shouldOffer = false;

    Engine::GameObject* window = nullptr;
    Engine::UI::Button* buttonPlay = nullptr;   // Play
    Engine::UI::Button* buttonClose = nullptr;  // Close

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

    void Play();
    void Close();
    bool isStarting() const { return starting_; }

private:
    bool starting_ = false;
    bool closed_ = false;
};

}  // namespace Water::Rewards
