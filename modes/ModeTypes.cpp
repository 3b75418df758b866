/*
 * Registers the mode screens and reward components by name, then connects the parts that work
 * through callbacks and registries. Everything happens in one call of RegisterModeTypes, which
 * ends by filling the game class table.
 */
#include "modes/ModeTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "modes/GameClasses.h"
#include "modes/bonus/BonusFlowView.h"
#include "modes/boss/BossFlowView.h"
#include "modes/boss/ChallengeFlowView.h"
#include "modes/dontdrop/DontDropFlowView.h"
#include "modes/events/EventTypes.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "rewards/challenges/ChallengeIntros.h"
#include "rewards/challenges/ButtonChallenge.h"
#include "rewards/challenges/ChallengesController.h"
#include "rewards/challenges/ChallengesItem.h"
#include "rewards/challenges/ChallengesMenuBadge.h"
#include "rewards/challenges/TutorialChallengesController.h"
#include "rewards/challenges/ZeduZizorPart2UnlockedController.h"
#include "rewards/fill/FillBonusRVController.h"
#include "rewards/fill/FillBonusRewardController.h"
#include "rewards/offers/ButtonWatchAds.h"
#include "rewards/offers/CompleteStarsController.h"
#include "rewards/RewardTypes.h"

namespace Water::Flows {

void RegisterModeTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    // The keys leave out the namespace, so classes from Views and Rewards share one set of names
    // and a new key must differ from the others.
    types.Register<Views::MainFlowView>("MainFlowView");
    types.Register<Views::FillBonusPanel>("FillBonusPanel");
    types.Register<Views::BossFlowView>("BossFlowView");
    types.Register<Views::ChallengeFlowView>("ChallengeFlowView");
    types.Register<Views::BonusFlowView>("BonusFlowView");
    types.Register<Views::DontDropFlowView>("DontDropFlowView");
    // The reward screens' components; their folder has no registration step of its own yet.
    types.Register<Rewards::ButtonWatchAds>("ButtonWatchAds");
    types.Register<Rewards::CompleteStarsController>("CompleteStarsController");
    types.Register<Rewards::FillBonusRVController>("FillBonusRVController");
    types.Register<Rewards::FillBonusRewardController>("FillBonusRewardController");
    Rewards::RegisterRewardTypes();
    types.Register<Rewards::ChallengesController>("ChallengesController");
    types.Register<Rewards::ChallengesItem>("ChallengesItem");
    types.Register<Rewards::ChallengesMenuBadge>("ChallengesMenuBadge");
    types.Register<Rewards::ButtonChallengeZeduZizor>("ButtonChallengeZeduZizor");
    types.Register<Rewards::ButtonChallengeVovudeGlass>("ButtonChallengeVovudeGlass");
    types.Register<Rewards::ButtonChallengePrecise>("ButtonChallengePrecise");
    types.Register<Rewards::TutorialChallengesController>("TutorialChallengesController");
    types.Register<Rewards::ZeduZizorPart2UnlockedController>("ZeduZizorPart2UnlockedController");
    Rewards::ChallengeIntros::Install();
    // Connects the challenges controller to the lives kept on the view's side, passing isRetrying
    // on unchanged. The lambda captures nothing, so it stays valid after this function returns.
    Rewards::ChallengesController::resetLives = [](bool isRetrying) { Views::ChallengeFlowView::ResetLives(isRetrying); };
    // Covers the event types only; the event game classes are registered inside RegisterAll, after
    // it has cleared the table.
    EventModes::RegisterEventTypes();
    // Clears the game class registry before filling it, so a class registered earlier than this
    // line would be lost. It also resets lives and retry counters, which means that calling
    // RegisterModeTypes again in the middle of a run would wipe them.
    GameClasses::RegisterAll();
}

}  // namespace Water::Flows
