/*
 * Enters the components of the reward features into the shared type registry in one pass: daily
 * and deep-link rewards, gacha, events, chest, bonus level offer and race. Each line pairs a C++
 * type with a string equal to its bare class name, and no state is kept here.
 */
#include "rewards/RewardTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "rewards/chest/PanelKeys.h"
#include "rewards/chest/UnlockChestController.h"
#include "rewards/daily/DailyRewardController.h"
#include "rewards/daily/DeepLinkRewardController.h"
#include "rewards/events/EventChallengeController.h"
#include "rewards/events/EventDailyChallengeController.h"
#include "rewards/events/EventLevelItem.h"
#include "rewards/events/PanelEventPromo.h"
#include "rewards/gacha/GachaBallController.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/gacha/GachaWheelAlternative.h"
#include "rewards/offers/BonusLevelOfferController.h"
#include "rewards/race/RaceController.h"
#include "rewards/race/RaceFloatingButton.h"
#include "rewards/race/RaceTimerController.h"
#include "rewards/race/RaceTrack.h"
#include "rewards/race/RaceTrackInGame.h"

namespace Water::Rewards {

// Takes the registry by reference, so the entries join the same instance that RegisterWaterTypes
// fills. The keys carry no namespace, so a new one must also differ from keys such as "Pipe" used
// there.
void RegisterRewardTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<DailyRewardController>("DailyRewardController");
    types.Register<DeepLinkRewardController>("DeepLinkRewardController");
    types.Register<GachaController>("GachaController");
    types.Register<GachaWheelAlternative>("GachaWheelAlternative");
    types.Register<GachaBallController>("GachaBallController");
    types.Register<PanelEventPromo>("PanelEventPromo");
    types.Register<EventChallengeController>("EventChallengeController");
    types.Register<EventDailyChallengeController>("EventDailyChallengeController");
    types.Register<EventLevelItem>("EventLevelItem");
    types.Register<PanelKeys>("PanelKeys");
    types.Register<UnlockChestController>("UnlockChestController");
    types.Register<BonusLevelOfferController>("BonusLevelOfferController");
    // The race and its widgets.
    types.Register<RaceController>("RaceController");
    // RaceTrack and RaceTrackInGame are separate types, so each needs its own key.
    types.Register<RaceTrack>("RaceTrack");
    types.Register<RaceTrackInGame>("RaceTrackInGame");
    types.Register<RaceFloatingButton>("RaceFloatingButton");
    types.Register<RaceTimerController>("RaceTimerController");
}

}  // namespace Water::Rewards
