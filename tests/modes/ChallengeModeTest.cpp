#include <gtest/gtest.h>

#include "economy/wallet/Wallet.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/PopupAlert.h"
#include "modes/boss/ChallengeFlow.h"
#include "modes/boss/ChallengeFlowView.h"
#include "puzzle/drawing/DrawController.h"
#include "rewards/challenges/ChallengeStore.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

using Water::Flows::ChallengeFlow;
using Water::Flows::Views::ChallengeFlowView;

class ChallengeMode : public LivesTesting::LivesRun {
protected:
    ChallengeFlowView* challenge() { return view<ChallengeFlowView>(); }
    // Loses until the revive offer is up, behind its fade.
    void LoseAll() {
        while (!challenge()->isOutOfLives()) {
            LoseOnce<ChallengeFlowView>();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(StepUntil([&] { return challenge()->panelRetryRV->activeInHierarchy() && !Water::PanelFade::isFading(); }, 120));
    }
};

// Three lives from the hub; out of lives the offer comes, its video gives 5 of 5, and it comes again.
TEST_F(ChallengeMode, TheReviveOfferReturnsEveryTimeTheLivesRunOut) {
    ChallengeFlowView::ResetLives(false);
    Boot("challenge", 2);
    EXPECT_EQ(challenge()->heartsShown(), 3);
    EXPECT_EQ(challenge()->panelResultRewardText->text(), "300");
    EXPECT_TRUE(Water::Rewards::ChallengeStore::IsChallengeLevelFailed(2)) << "the attempt marks the rung";
    LoseAll();
    EXPECT_EQ(challenge()->panelRetryRVText->text(), "Get <size=90><b>5</b></size> more attempts?");
    Engine::WeakRef<Water::GameController> offer(Water::GameController::Instance());
    Click(challenge()->buttonRetryRVWatch->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !offer && Ready(); }, 600));
    EXPECT_EQ(videos.back(), "retry");
    EXPECT_EQ(challenge()->heartSlots().size(), 5u);
    EXPECT_EQ(challenge()->heartsShown(), 5);
    LoseAll();
    EXPECT_TRUE(challenge()->panelRetryRV->activeInHierarchy()) << "no limit on the offer";
    EXPECT_EQ(ChallengeFlow::lives().retryCount, 8) << "one per loss";
}

// The hint button spends the stock, then a second press in the same level says there is no more.
TEST_F(ChallengeMode, HintsSpendTheStockOncePerLevel) {
    Boot("challenge", 1);
    Water::Wallet::AddHints(2 - Water::Wallet::Hints(), "test");
    game->Step(40);  // the video button checks its state twice a second
    EXPECT_TRUE(challenge()->buttonHintInventory->activeSelf());
    EXPECT_EQ(challenge()->buttonHintQuantityText->text(), "2");
    Click(challenge()->buttonHint->gameObject());
    EXPECT_EQ(Water::Wallet::Hints(), 1);
    EXPECT_TRUE(Water::DrawController::Instance()->IsHintShown());
    Click(challenge()->buttonHint->gameObject());
    EXPECT_EQ(Water::Wallet::Hints(), 1);
    EXPECT_TRUE(Water::PopupAlert::IsVisible()) << "no_hint";
}

// Without a stock the hint is a video; an unpaid video shows nothing.
TEST_F(ChallengeMode, WithoutHintsTheButtonPlaysAVideo) {
    Boot("challenge", 1);
    Water::Rewards::RewardedVideo::isAvailable = [] { return true; };
    Water::Wallet::AddHints(-Water::Wallet::Hints(), "test");
    game->Step(40);
    EXPECT_TRUE(challenge()->buttonHintVideo->activeSelf());
    EXPECT_EQ(challenge()->buttonHintQuantityText->text(), "0") << "written on the first refresh";
    payVideos = false;
    Click(challenge()->buttonHint->gameObject());
    EXPECT_FALSE(Water::DrawController::Instance()->IsHintShown());
    payVideos = true;
    Click(challenge()->buttonHint->gameObject());
    EXPECT_TRUE(Water::DrawController::Instance()->IsHintShown());
    EXPECT_EQ(videos, (std::vector<std::string>{"hint", "hint"}));
    Water::Rewards::RewardedVideo::isAvailable = nullptr;
}

}  // namespace
