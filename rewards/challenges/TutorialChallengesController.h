#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// The challenge intro popup of the scene "TutorialChallenges": the picture and title of one mode,
// Play and Skip. Its seen flag is set when it shows, so a popup that never opened is offered again.
class TutorialChallengesController : public Dorvel::SceneSingleton<TutorialChallengesController> {
public:
    using ChallengeType = ChallengeStore::ChallengeType;
    static inline ChallengeType challengeType = ChallengeType::ZeduZizor;  // set before the scene loads

    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Text* challengeTitleText = nullptr;
    std::vector<Engine::GameObject*> challengeImages;  // one per kind, by the kind's value
    Engine::UI::Button* buttonPlay = nullptr;
    Engine::UI::Button* buttonSkip = nullptr;
    Engine::Event<> onSkip;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayChallenges();
    void Skip();

private:
    void Close();
    bool closing_ = false;
};

}  // namespace Water::Rewards
