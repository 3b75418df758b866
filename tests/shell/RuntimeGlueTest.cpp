#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "shell/AppController.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Water::AppController;
using Water::PopupAlert;

class RuntimeGlue : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Testing::GameHarness>(Testing::GameHarness::WithoutDrawing());
        ASSERT_TRUE(StepUntil(*game, LevelReady, 300));
        app = AppController::Instance();
    }
    // The text of the newest message box, which is then closed.
    std::string TakeBox() {
        auto boxes = Engine::FindObjectsOfType<PopupAlert>();
        if (boxes.empty()) return "";
        PopupAlert* box = boxes.back();
        std::string message = box->textMessage->text();
        box->Close();
        game->Step();
        return message;
    }
    std::unique_ptr<Testing::GameHarness> game;
    AppController* app = nullptr;
};

// The cloud here takes nothing and holds nothing: each operation says so and the store stays.
TEST_F(RuntimeGlue, CloudOperationsEndInTheirErrorBoxes) {
    auto before = Dorvel::SecurePrefs::count();
    app->SaveToCloud();
    EXPECT_EQ(TakeBox(), Dorvel::Localization::GetText("cloud_save_error"));
    app->LoadFromCloud();
    EXPECT_EQ(TakeBox(), Dorvel::Localization::GetText("cloud_load_no_data"));
    app->DeleteSaveFromCloud();
    EXPECT_EQ(TakeBox(), "Failed to delete your progress, please try again later");
    EXPECT_EQ(Dorvel::SecurePrefs::count(), before);
    EXPECT_FALSE(PopupAlert::IsVisible());
}

TEST_F(RuntimeGlue, InAppMessagesGrantCoinsAndFollowDeepLinks) {
    std::int64_t coins = AppController::Coins();
    Engine::Json event = Engine::Json::object();
    app->ProcessNotification(event, {{"promoType", "COINS"}, {"coinRewardAmount", 0}});
    EXPECT_EQ(AppController::Coins(), coins);
    EXPECT_FALSE(PopupAlert::IsVisible());
    app->ProcessNotification(event, {{"promoType", "COINS"}, {"coinRewardAmount", 50}});
    EXPECT_EQ(AppController::Coins(), coins + 50);
    EXPECT_EQ(event["coinRewardAmount"], 50);
    EXPECT_NE(TakeBox().find("50"), std::string::npos);

    app->ProcessNotification(event, {{"promoType", "SKIN"}, {"water", "no-such-skin"}, {"glass", ""}});
    EXPECT_FALSE(event.contains("water")) << "unknown skins grant nothing";

    app->ProcessNotification(event, {{"promoType", "DEEPLINK"}, {"deeplinkDestination", "Shop"}});
    EXPECT_EQ(event["deeplinkDestination"], "Shop");
    EXPECT_TRUE(StepUntil(*game, [] { return Engine::SceneManager::GetSceneByName("Shop") != nullptr; }, 60));
    EXPECT_TRUE(app->isShopOpen());
    EXPECT_TRUE(Qel::QelController::Instance()->IsInputEnabled());
}

}  // namespace
