#include "modes/ModeTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "modes/GameClasses.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "rewards/fill/FillBonusRVController.h"
#include "rewards/fill/FillBonusRewardController.h"
#include "rewards/offers/ButtonWatchAds.h"
#include "rewards/offers/CompleteStarsController.h"
#include "rewards/RewardTypes.h"

namespace Water::Flows {

void RegisterModeTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<Views::MainFlowView>("MainFlowView");
    types.Register<Views::FillBonusPanel>("FillBonusPanel");
    // The reward screens' components; their folder has no registration step of its own yet.
    types.Register<Rewards::ButtonWatchAds>("ButtonWatchAds");
    types.Register<Rewards::CompleteStarsController>("CompleteStarsController");
    types.Register<Rewards::FillBonusRVController>("FillBonusRVController");
    types.Register<Rewards::FillBonusRewardController>("FillBonusRewardController");
    Rewards::RegisterRewardTypes();
    GameClasses::RegisterAll();
}

}  // namespace Water::Flows
