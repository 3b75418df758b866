#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Water::Flows {

// What the main level screen needs of the layers above it (the shell's navigation and dialogs, and
// features that come later: the race, the challenge ladder's unlock screens). The shell fills these
// at start-up; a link left empty answers "nothing to show" and the screen goes on without it.
struct MainFlowLinks {
    // Opens a popup scene on top (additively, without the fade); answers false when it cannot (no such scene).
    std::function<bool(const std::string& scene)> loadScene;
    std::function<void()> openShop;
    std::function<void()> openCosmetic;
    // The rating dialog; the callback runs when it closes.
    std::function<void(std::function<void()>)> showRateUs;
    // The new home menu over the level: exists and is active; is on screen (drawing off).
    std::function<bool()> isNewMenuActive;
    std::function<bool()> isNewMenuVisible;
    std::function<void()> showNewMenu;
    std::function<void()> offerBonusLevel;  // NewMenuController.ShouldOfferBonusLevel = true
    // The open answer-preview popup takes the callback it answers (true: show the answer); false when
    // none is open.
    std::function<bool(std::function<void(bool)>)> answerPreview;
    // Race.
    std::function<bool()> raceHasOffered;
    std::function<void(std::function<void()>)> raceShowPanelJoin;
    std::function<bool()> raceHasResult;
    std::function<void()> raceShowPanelResultImmediately;
    std::function<bool()> raceIsResultPanelShown;
    std::function<void()> raceClosePanelProgress;
    std::function<void()> raceIncrementMainPlayerLevel;
    // Challenge ladder: opens the unlock screen for the level just won; true when it did.
    std::function<bool(std::int64_t level, std::function<void()> onSkip)> attemptChallengeUnlockedTutorial;

    // The free prize to offer now (a FreePrize::FreePrizeType); advances the rotation. Empty: the
    // rotation is walked without the application's old-player mark.
    std::function<int()> currentFreePrizeType;

    static MainFlowLinks& Get();
};

}  // namespace Water::Flows
