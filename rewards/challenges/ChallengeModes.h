#pragma once
#include <functional>
#include <string>

#include "rewards/challenges/ChallengeStore.h"

namespace Water::Rewards {

// The three challenge modes as the launchers see them: their game classes, whether this build ships
// them, and starting one from wherever the player is.
class ChallengeModes {
public:
    using ChallengeType = ChallengeStore::ChallengeType;

    static const char* ClassOf(ChallengeType type);
    // The class has a rules object and levels in this build.
    static bool IsShipped(const std::string& levelClass);
    // The message box of a mode that is not in this build yet.
    static void ShowComingSoon(const std::string& titleId);
    static std::string TitleIdOf(ChallengeType type);
    // The hub's Play operation when the hub is open, else the home screen's launcher.
    static void Play(ChallengeType type);
    // The home screen's launchers (the shell fills it).
    static inline std::function<void(ChallengeType)> playFromHome;
};

}  // namespace Water::Rewards
