#include <gtest/gtest.h>

#include "economy/currency/PanelCurrency.h"
#include "economy/wallet/Wallet.h"
#include "economy/widgets/GameWidgetShowcase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/economy/EconomyFixture.h"

namespace {

class Showcase : public EconomyTesting::BootedGame {};

// The showcase over the booted game: every widget loads, and its grant pays through the wallet and the
// coin counter catches up with the balance once the coins have flown in.
TEST_F(Showcase, LoadsOverTheGameAndItsGrantFliesIntoTheCounter) {
    Engine::LogCapture log;
    Engine::SceneManager::LoadScene("GameWidgetShowcase", Engine::LoadSceneMode::Additive);
    game->Step(3);
    for (auto& e : log.entries())
        if (e.level != Engine::LogLevel::Info) ADD_FAILURE() << e.message;
    auto* view = Engine::FindObjectOfType<Water::GameWidgetShowcase>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->coins, nullptr);
    ASSERT_TRUE(view->grant->IsInteractable());
    std::int64_t before = Water::Wallet::Coins();
    view->grant->onClick.Invoke();
    EXPECT_EQ(Water::Wallet::Coins(), before + 50);
    game->Step(2);
    EXPECT_EQ(view->coins->valueText->text(), std::to_string(before));
    game->Step(120);
    EXPECT_EQ(view->coins->valueText->text(), std::to_string(before + 50));
}

}  // namespace
