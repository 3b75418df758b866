#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "foundation/host/QelController.h"
#include "foundation/ui/GlobalLoadingView.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/level/GameController.h"
#include "tests/support/GameHarness.h"

namespace {

using Water::PanelFade;
using Water::PopupAlert;

// A level opened directly, waited for until its start-up fades are over.
class ScreenServices : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Testing::GameHarness>(Testing::GameHarness::WithoutDrawing());
        for (int i = 0; i < 400 && !Idle(); ++i) game->Step();
        ASSERT_TRUE(Idle());
        fade = PanelFade::Instance();
    }
    static bool Idle() {
        auto* g = Water::GameController::Instance();
        auto* f = PanelFade::InstanceIfAlive();
        return g && g->isReady() && f && !PanelFade::isFading() && !f->overlay->activeSelf();
    }
    void StepWhileFading(int budget = 100) {
        for (int i = 0; i < budget && PanelFade::isFading(); ++i) game->Step();
    }

    std::unique_ptr<Testing::GameHarness> game;
    PanelFade* fade = nullptr;
    std::vector<std::string> ran;
    auto Note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

TEST_F(ScreenServices, FadeKeepsOnlyTheActionsItsRulesKeep) {
    // A Show during a fade-in keeps the first action.
    EXPECT_TRUE(PanelFade::Show(Note("A")));
    game->Step(3);
    EXPECT_FALSE(PanelFade::Show(Note("B")));
    StepWhileFading();
    EXPECT_EQ(ran, (std::vector<std::string>{"A"}));
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);

    // Shown and idle: the action runs within the call.
    ran.clear();
    PanelFade::Show(Note("now"));
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));

    // A Hide during a fade-in jumps to opaque, fades out and runs only its own action.
    ran.clear();
    PanelFade::Hide();
    StepWhileFading();
    PanelFade::Show(Note("in"));
    game->Step(2);
    float partly = fade->alpha();
    EXPECT_LT(partly, 1.0f);
    EXPECT_TRUE(PanelFade::Hide(Note("out")));
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
    StepWhileFading();
    EXPECT_EQ(ran, (std::vector<std::string>{"out"}));
    EXPECT_FALSE(fade->overlay->activeSelf());

    // A Hide on the hidden overlay drops its action; a Show cancels a fade-out and starts from its alpha.
    ran.clear();
    EXPECT_FALSE(PanelFade::Hide(Note("dropped")));
    PanelFade::Show();
    StepWhileFading();
    PanelFade::Hide(Note("cancelled"));
    game->Step(3);
    float left = fade->alpha();
    PanelFade::Show(Note("again"));
    EXPECT_FLOAT_EQ(fade->alpha(), left);
    StepWhileFading();
    EXPECT_EQ(ran, (std::vector<std::string>{"again"}));
}

// An opener blocks input until its action runs; when the fade drops the action, input must come
// back all the same (a tap followed by back within a fade used to leave touch dead for good).
TEST_F(ScreenServices, ADroppedOpenerStillReleasesInput) {
    auto* host = Qel::QelController::Instance();
    PanelFade::ShowBlockingInput(Note("first"));
    EXPECT_FALSE(host->IsInputEnabled());
    game->Step(2);
    PanelFade::ShowBlockingInput(Note("second"));
    StepWhileFading();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(host->IsInputEnabled());
}

TEST_F(ScreenServices, OnlyShownBoxesCount) {
    PopupAlert* shown = PopupAlert::Create("title", "message");
    ASSERT_NE(shown, nullptr);
    shown->AddAction("ok", [] {});
    shown->Show();
    EXPECT_TRUE(PopupAlert::IsVisible());

    // Made and dropped unseen: the box on screen still counts.
    PopupAlert* unseen = PopupAlert::Create("other", "message");
    unseen->Close();
    game->Step();
    EXPECT_EQ(PopupAlert::Counter, 1);
    EXPECT_TRUE(PopupAlert::IsVisible());

    // More actions than buttons are dropped; a button's action runs, then its box closes.
    int runs = 0;
    PopupAlert* full = PopupAlert::Create("full", "message");
    for (const char* label : {"b0", "b1", "b2", "b3", "b4"}) full->AddAction(label, [&runs] { ++runs; });
    EXPECT_EQ(full->buttonIndex, static_cast<int>(full->buttons.size()));
    full->Show();
    EXPECT_EQ(PopupAlert::Counter, 2);
    full->buttons[0]->onClick.Invoke();
    game->Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(PopupAlert::Counter, 1);
    shown->Close();
    game->Step();
    EXPECT_FALSE(PopupAlert::IsVisible());
}

TEST_F(ScreenServices, LoadingOverlayShowsAndHides) {
    ASSERT_NE(Water::GlobalLoadingView::Instance(), nullptr);
    EXPECT_FALSE(Water::GlobalLoadingView::IsShown()) << "hidden once the level text was read";
    Water::GlobalLoadingView::Show();
    EXPECT_TRUE(Water::GlobalLoadingView::IsShown());
    Water::GlobalLoadingView::Hide();
    EXPECT_FALSE(Water::GlobalLoadingView::IsShown());
}

}  // namespace
