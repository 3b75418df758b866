// The screens that open over the home screen, which stays visible behind them.
#include "engine/core/SceneManager.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PanelFade.h"
#include "shell/AppController.h"

namespace Water {
namespace {

bool OpenOver(const std::string& scene, std::function<void()> before = {}) {
    if (!Engine::SceneManager::CanLoad(scene)) return false;
    PanelFade::ShowBlockingInput([scene, before = std::move(before)] {
        if (before) before();
        Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
    });
    return true;
}

}  // namespace

void AppController::OpenShop() {
    // Marked open only when the load really starts: a fade that drops the action leaves it clear.
    if (!OpenOver("Shop", [] { SetShopOpen(true); })) return;
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::AddLong("tracker_open_store", 1);
}

void AppController::OpenCosmetic() { (void)OpenOver("Cosmetic"); }
void AppController::OpenChallenge() { (void)OpenOver("Challenge"); }
void AppController::OpenSettings() { (void)OpenOver("Settings"); }

}  // namespace Water
