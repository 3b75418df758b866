// In-app messages and deep links, and the copy of the store in the cloud (an inert facade here: every
// synchronise fails and every read finds nothing, so each operation ends in its error box).
#include <algorithm>
#include <cctype>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/CloudPrefs.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "rewards/daily/DeepLinkRewardController.h"
#include "shell/AppController.h"

namespace Water {
namespace {

using Dorvel::Localization;
using Dorvel::SecurePrefs;

// Shows a message with a single OK button, and `ok` is the action bound to it. If no box can be
// created, nothing is shown and the action does not run, so the steps that replace or clear the
// store wait for the player's press.
void Box(const std::string& title, const std::string& message, std::function<void()> ok = [] {}) {
    if (PopupAlert* box = PopupAlert::Create(title, message)) {
        box->AddAction(Localization::GetText("ok"), std::move(ok));
        box->Show();
    }
}

// Loads the home scene anew behind the fade, so its objects are built again from the store as it
// now stands.
void ReloadHome() {
    PanelFade::Show([] { Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single); });
}

}  // namespace

void AppController::NavigateTo(std::string destination) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold. "Shop" and "SHOP" thus lead to the same place, and an unknown name
    // opens nothing.
    std::transform(destination.begin(), destination.end(), destination.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (destination == "shop") OpenShop();
    else if (destination == "skin" || destination == "cosmetic") OpenCosmetic();
}

// Acts on the message's promoType and copies into `event` the fields it acted on. A message that
// is refused or of an unknown type leaves `event` as it was.
void AppController::ProcessNotification(Engine::Json& event, const Engine::Json& parameters) {
    // Gives nothing for a missing key, a value that is not text, or parameters that are not an
    // object. In the last case the type stays empty, so the branches below can take an object for
    // granted.
    auto text = [&](const char* key) -> std::optional<std::string> {
        if (!parameters.is_object() || !parameters.contains(key) || !parameters[key].is_string()) return std::nullopt;
        return parameters[key].get<std::string>();
    };
    std::string type = text("promoType").value_or("");
    if (type == "COINS") {
        int amount = 0;
        if (parameters.contains("coinRewardAmount") && parameters["coinRewardAmount"].is_number_integer())
            amount = parameters["coinRewardAmount"].get<int>();
        // A missing amount, or one that is not a whole number, is still 0 here and ends the same
        // way as a negative one.
        if (amount <= 0) return;
        // Credited before the box is made, so the coins do not depend on the message being shown.
        AddCoins(amount, "watch_video");
        Box(Localization::GetText("reward"), Localization::GetText("reward_watch_video", {{"0", std::to_string(amount)}}));
        event["coinRewardAmount"] = amount;
    } else if (type == "SKIN") {
        auto water = text("water"), glass = text("glass"), pencil = text("pencil"), ink = text("ink");
        // All three ids are checked before the first unlock: one unknown id refuses the whole set
        // instead of granting part of it. The ink may be missing.
        for (const auto& id : {water, glass, pencil})
            if (!id || id->empty() || !Cosmetics::IsCosmeticExists(*id)) return;
        Cosmetics::UnlockItem(Cosmetics::Type::Water, *water, "push_notification", true);
        Cosmetics::UnlockItem(Cosmetics::Type::Glass, *glass, "push_notification", true);
        Cosmetics::UnlockItem(Cosmetics::Type::Pencil, *pencil, "push_notification", true);
        Cosmetics::UnlockItem(Cosmetics::Type::Ink, ink.value_or(""), "push_notification", true);
        using Rewards::DeepLinkRewardController;
        // The reward scene gets its ids through these static fields, so they must be set before it
        // is loaded.
        DeepLinkRewardController::waterId = *water;
        DeepLinkRewardController::glassId = *glass;
        DeepLinkRewardController::pencilId = *pencil;
        DeepLinkRewardController::inkId = ink.value_or("");
        Engine::SceneManager::LoadScene(DeepLinkRewardController::kSceneName, Engine::LoadSceneMode::Additive);
        event["water"] = *water;
        event["glass"] = *glass;
        event["pencil"] = *pencil;
        event["ink"] = ink.value_or("");
    } else if (type == "DEEPLINK") {
        if (auto destination = text("deeplinkDestination")) {
            NavigateTo(*destination);
            // Recorded even when NavigateTo knows no such destination.
            event["deeplinkDestination"] = *destination;
        }
    }
}

void AppController::SaveToCloud() {
    if (!SecurePrefs::IsInitialized()) return;
    if (auto content = SecurePrefs::Serialize()) Dorvel::CloudPrefs::SetBytes("data", *content);
    // The outcome of the synchronise, not of the write above, chooses the box.
    if (Dorvel::CloudPrefs::Synchronize()) Box(Localization::GetText("save"), Localization::GetText("cloud_save_success"));
    else Box(Localization::GetText("error"), Localization::GetText("cloud_save_error"));
}

void AppController::LoadFromCloud() {
    if (!SecurePrefs::IsInitialized()) return;
    auto blob = Dorvel::CloudPrefs::GetBytes("data");
    // An entry that exists but is empty counts as no copy at all.
    if (!blob || blob->empty()) {
        Box(Localization::GetText("Load"), Localization::GetText("cloud_load_no_data"));
        return;
    }
    // Nothing is replaced yet: that happens when the player presses OK. The bytes are captured by
    // value because `blob` is gone by then.
    Box(Localization::GetText("Load"), Localization::GetText("cloud_load_success"), [bytes = *blob] {
        Wallet::OnStoreOpened();
        // The store is replaced only when the whole copy decodes: a damaged copy loses nothing.
        std::string error;
        if (!SecurePrefs::Deserialize(bytes, &error)) {
            Engine::Log::Error("Error parsing save file: " + error);
            return;
        }
        // Reached only after a successful decode, so a failed one leaves the current screen
        // running.
        ReloadHome();
    });
}

void AppController::DeleteSaveFromCloud() {
    if (!SecurePrefs::IsInitialized()) return;
    Dorvel::CloudPrefs::Clear();
    // The cloud copy goes first. If that fails, the function returns with the local store
    // untouched, and the player keeps the progress and can try again.
    if (!Dorvel::CloudPrefs::Synchronize()) {
        Box(Localization::GetText("error"), "Failed to delete your progress, please try again later");
        return;
    }
    Box("Delete", "Your progress has been deleted", [] {
        // The clear takes the start-up entries with it, so the wallet, the session count and the
        // starting items are set up again before any scene reads them. The count restarts at 1, as
        // in a first session.
        SecurePrefs::Clear();
        Wallet::OnStoreOpened();
        SecurePrefs::SetLong("session_order", 1);
        Cosmetics::InitializeStartingItems();
        PanelFade::Show([] {
            // The stored language was cleared too, so this falls back to the system's language and
            // stores it, before the home scene builds its texts.
            UpdateLanguageSettings();
            Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
        });
    });
}

}  // namespace Water
