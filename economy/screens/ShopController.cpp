/*
 * Runs the shop screen from the lifting of the fade to the unloading of its scene. Awake wires the
 * buttons, Start fills in the labels, and Update watches for the back key and for the first sight
 * of a video button. That sighting and each video tap are counted in SecurePrefs, with
 * isButtonWatchVideoVisible limiting the sighting to one per visit. Coins are paid through
 * VideoCoinGrant in a callback that does not touch this object.
 */
#include "economy/screens/ShopController.h"

#include <algorithm>
#include <optional>

#include "economy/currency/PanelCurrency.h"
#include "economy/screens/VideoCoinGrant.h"
#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/ScreenStack.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/PublisherAnalytics.h"

namespace Water {

using Dorvel::Localization;
using Dorvel::SecurePrefs;

namespace {

// Used when the settings give no publisher address. It has no final slash, because the page paths
// begin with one.
constexpr const char* kDefaultPublisher = "https://publisher.waterline.invalid";

// Off screen only when the whole button lies below the bottom edge or above the top one.
bool OnScreen(Engine::UI::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy()) return false;
    auto* rect = button->gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (!rect) return false;
    // Takes the lowest and highest of the four corners, so a rotated button is handled too. The
    // values are compared directly with the screen height, so world units must equal screen units
    // here. At a height of 1920, a button from 1900 to 2000 counts as seen and one from 1930 to
    // 2030 does not. Horizontal position is not tested.
    Engine::Vec2 corners[4];
    rect->GetWorldCorners(corners);
    float lowest = corners[0].y, highest = corners[0].y;
    for (const auto& c : corners) {
        lowest = std::min(lowest, c.y);
        highest = std::max(highest, c.y);
    }
    return !(highest < 0) && !(lowest > static_cast<float>(Engine::Screen::height()));
}

}  // namespace

void ShopController::Describe(Engine::TypeBuilder& t) {
    t.Field("buttonWatchVideo", &ShopController::buttonWatchVideo)
        .Field("watchVideoRewardText", &ShopController::watchVideoRewardText)
        .Field("panelAgreementAndroid", &ShopController::panelAgreementAndroid)
        .Field("buttonTerms", &ShopController::buttonTerms)
        .Field("buttonPrivacy", &ShopController::buttonPrivacy)
        .Field("buttonBack", &ShopController::buttonBack)
        .Field("panelCoins", &ShopController::panelCoins);
}

void ShopController::Awake() {
    SceneSingleton::Awake();
    for (auto* button : buttonWatchVideo)
        if (button) button->onClick.AddListener(this, [this] { WatchVideo(); });
    if (buttonTerms) buttonTerms->onClick.AddListener(this, [this] { OpenTOS(); });
    if (buttonPrivacy) buttonPrivacy->onClick.AddListener(this, [this] { OpenPrivacyPolicy(); });
    if (buttonBack) buttonBack->onClick.AddListener(this, [this] { Back(); });
}

void ShopController::Start() {
    PanelFade::Hide();
    ShowReward();
    // The label is built from translated text, so it has to be rebuilt when the language changes.
    Localization::OnLanguageChanged().AddListener(this, [this] { ShowReward(); });
    if (panelAgreementAndroid) panelAgreementAndroid->SetActive(true);
    // The shop's own counter shows the balance; a click on it must not open a second shop.
    if (panelCoins)
        if (auto* button = panelCoins->gameObject()->GetComponent<Engine::UI::Button>()) button->interactable = false;
    Qel::PublisherAnalytics::ShopEntered(kSceneName);
    // Checks the video buttons at once, so one that is already in view is counted without waiting
    // for the next frame.
    Update();
}

void ShopController::ShowReward() {
    std::string value = std::to_string(Dorvel::RemoteVars::Get<std::int32_t>("shopRVReward"));
    std::string label = Dorvel::ToUpperText(Localization::GetText("plus_coins", {{"0", value}}));
    for (auto* text : watchVideoRewardText)
        if (text) text->SetText(label);
}

// Called each frame, but returns at once after the first sighting. Several buttons in view still
// add just one to the counter.
void ShopController::CheckVideoButtonSeen() {
    if (isButtonWatchVideoVisible) return;
    for (auto* button : buttonWatchVideo) {
        if (!OnScreen(button)) continue;
        isButtonWatchVideoVisible = true;
        SecurePrefs::AddLong("tracker_store_video_icon", 1);
        return;
    }
}

void ShopController::Update() {
    CheckVideoButtonSeen();
    // Only the front screen reacts, so one key press does not also close the shop when another
    // screen lies over it.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && ScreenStack::IsFront(gameObject())) Back();
}

void ShopController::WatchVideo() {
    // A tap proves that the button was seen. If the check in Update has not caught it yet, the
    // sighting is counted now, so a visit with a tap has a sighting as well.
    if (!isButtonWatchVideoVisible) {
        isButtonWatchVideoVisible = true;
        SecurePrefs::AddLong("tracker_store_video_icon", 1);
    }
    // Fixed before the video starts and captured by value, so the ad request and the payout agree
    // even if the tunable changes meanwhile.
    const std::int32_t reward = VideoCoinGrant::Reward();
    SecurePrefs::AddLong("tracker_store_video_push", 1);
    Qel::AdPlacementRules::Instance().ShowRewardedAd(
        [reward]() -> std::optional<Qel::AdProduct> { return VideoCoinGrant::Grant(reward, "shop_free_coins"); },
        {Qel::AppAnalytics::CurrentLevelID(), "shop_free_coins", "coin", reward}, "shop_free_coins", "currency",
        "shop_free_coins");
}

// Closes behind the fade: the scene is unloaded once the fade calls back, and closing_ ignores
// further calls until then.
void ShopController::Back() {
    if (closing_) return;
    // A Back that another fade swallowed must not leave the screen unable to close.
    closing_ = PanelFade::ShowBlockingInput([] {
        PanelFade::Hide();
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
        // Runs right after the unload is requested, without waiting for it to finish.
        if (onClosed) onClosed();
    });
}

void ShopController::OpenTOS() { Engine::Platform::OpenURL(TermsUrl()); }
void ShopController::OpenPrivacyPolicy() { Engine::Platform::OpenURL(PrivacyUrl()); }

// The setting is joined to the path as it stands, so it should be stored without a final slash.
std::string ShopController::TermsUrl() {
    return Engine::Settings::Active().Get("publisherUrl", kDefaultPublisher) + "/terms/";
}
std::string ShopController::PrivacyUrl() {
    return Engine::Settings::Active().Get("publisherUrl", kDefaultPublisher) + "/privacy/";
}

}  // namespace Water
