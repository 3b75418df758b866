#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Water::Rewards {

// The popup of the scene "ZeduZizorPart2Unlocked" that announces a newly opened Zed'u Zizor range.
// Its seen flag is set when it shows.
class ZeduZizorPart2UnlockedController : public Dorvel::SceneSingleton<ZeduZizorPart2UnlockedController> {
public:
    static inline std::int64_t LevelStart = 11;  // set before the scene loads
    static inline std::int64_t LevelEnd = 15;

    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Text* text = nullptr;
    Engine::UI::Button* buttonPlay = nullptr;
    Engine::UI::Button* buttonSkip = nullptr;
    Engine::Event<> onSkip;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play();
    void Skip();

private:
    bool closing_ = false;
};

}  // namespace Water::Rewards
