/*
 * Opens the challenge popups as additive scenes and hands each its input through static state,
 * since a scene is loaded by name and takes no arguments. Install puts the two Show methods into
 * ChallengeStore's hooks, so the store can open popups without including this class. Both popups
 * share the one pending skip slot.
 */
#include "rewards/challenges/ChallengeIntros.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "rewards/challenges/TutorialChallengesController.h"
#include "rewards/challenges/ZeduZizorPart2UnlockedController.h"

namespace Water::Rewards {

bool ChallengeIntros::Open(const char* scene, std::function<void()> onSkip) {
    if (!Engine::Resources::Find(std::string("Scenes/") + scene, {".json"})) {
        Engine::Log::Warning(std::string("The popup scene \"") + scene + "\" is missing.");
        return false;
    }
    if (Engine::SceneManager::GetSceneByName(scene)) return false;
    // Stored before the load starts, so the popup finds it on waking.
    pendingSkip_ = std::move(onSkip);
    Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
    return true;
}

bool ChallengeIntros::ShowTutorialChallenges(ChallengeStore::ChallengeType type, std::function<void()> onSkip) {
    // Open repeats this check, but here it keeps the type of a popup already on screen from being
    // overwritten.
    if (Engine::SceneManager::GetSceneByName(kTutorialScene)) return false;
    TutorialChallengesController::challengeType = type;
    return Open(kTutorialScene, std::move(onSkip));
}

bool ChallengeIntros::ShowTutorialZeduZizorParts(std::int64_t levelStart, std::int64_t levelEnd, std::function<void()> onSkip) {
    if (Engine::SceneManager::GetSceneByName(kPartScene)) return false;
    ZeduZizorPart2UnlockedController::LevelStart = levelStart;
    ZeduZizorPart2UnlockedController::LevelEnd = levelEnd;
    return Open(kPartScene, std::move(onSkip));
}

void ChallengeIntros::Install() {
    ChallengeStore::showTutorialChallenges = [](ChallengeStore::ChallengeType type, std::function<void()> onSkip) {
        return ShowTutorialChallenges(type, std::move(onSkip));
    };
    ChallengeStore::showTutorialZeduZizorParts = [](std::int64_t start, std::int64_t end, std::function<void()> onSkip) {
        return ShowTutorialZeduZizorParts(start, end, std::move(onSkip));
    };
}

std::function<void()> ChallengeIntros::TakePendingSkip() {
    std::function<void()> skip = std::move(pendingSkip_);
    // A moved-from std::function is left in an unspecified state; clearing it guarantees that a
    // second take returns an empty action.
    pendingSkip_ = nullptr;
    return skip;
}

}  // namespace Water::Rewards
