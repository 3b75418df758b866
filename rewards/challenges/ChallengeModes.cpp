/*
 * Maps each challenge mode to its game class and title id, tells whether the mode can be played in
 * this build, and starts it. The class strings are the same keys ChallengeStore uses for progress,
 * so they must change together.
 */
#include "rewards/challenges/ChallengeModes.h"

#include "foundation/localization/Localization.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/LevelDirectory.h"
#include "rewards/challenges/ChallengesController.h"

namespace Water::Rewards {

const char* ChallengeModes::ClassOf(ChallengeType type) {
    switch (type) {
        case ChallengeType::ZeduZizor: return "dont_drop";
        case ChallengeType::VovudeGlass: return "flip";
        case ChallengeType::Precise: return "precise";
    }
    // Reached only by a value outside the enum; the empty class has no meaning to callers beyond
    // "none".
    return "";
}

std::string ChallengeModes::TitleIdOf(ChallengeType type) {
    switch (type) {
        case ChallengeType::ZeduZizor: return "dont_drop_title";
        case ChallengeType::VovudeGlass: return "vovude_glass_title";
        case ChallengeType::Precise: return "precise_title";
    }
    return "";
}

bool ChallengeModes::IsShipped(const std::string& levelClass) {
    // A class with no rules in this build is not shipped, whatever files it has.
    const GameClassRegistry::GameClass* entry = GameClassRegistry::Find(levelClass);
    // Three things must hold: a registry entry able to make a flow, a count file, and a catalogue
    // count above zero.
    if (!entry || !entry->makeFlow) return false;
    if (!Engine::Resources::Find("Levels/" + levelClass + "/count", {".txt"})) return false;
    LevelDirectory* directory = LevelDirectory::Instance();
    return directory && directory->catalog().GetLevelCount(levelClass) > 0;
}

void ChallengeModes::ShowComingSoon(const std::string& titleId) {
    PopupAlert* box = PopupAlert::Create(Dorvel::Localization::GetText(titleId), Dorvel::Localization::GetText("challenge_coming_soon"));
    if (!box) return;
    // The empty action gives the button a label with nothing extra to run.
    box->AddAction(Dorvel::Localization::GetText("ok"), {});
    box->Show();
}

void ChallengeModes::Play(ChallengeType type) {
    if (ChallengesController* hub = ChallengesController::Instance()) {
        switch (type) {
            case ChallengeType::ZeduZizor: hub->PlayDontDropMe(); return;
            case ChallengeType::VovudeGlass: hub->PlayVovudeGlass(); return;
            case ChallengeType::Precise: hub->PlayPrecise(); return;
        }
    }
    // With no hub open the home launcher takes over; while that hook is unfilled the call does
    // nothing.
    if (playFromHome) playFromHome(type);
}

}  // namespace Water::Rewards
