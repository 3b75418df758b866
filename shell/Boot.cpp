/*
 * Sets up the start-up objects and connects the shell to the code that calls into it.
 * CreateBootObjects reads its settings first, then makes or reuses the long-lived application
 * objects, and builds the service host on an inactive object so that listeners and link tables are
 * filled before activation starts it. The links for the main level screen are plain callbacks that
 * look up their target when called, so they can be installed before the menu or the home screen
 * exists. Type registration and the run reset are separate entry points, and the reset clears
 * static state that outlives the objects.
 */
#include "shell/Boot.h"

#include "engine/audio/AudioClip.h"
#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/services/AdMediation.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServicesSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "foundation/host/CameraEx.h"
#include "foundation/host/QelController.h"
#include "foundation/launcher/EzLauncher.h"
#include "foundation/prefs/NumberText.h"
#include "foundation/ui/ScreenServiceTypes.h"
#include "monetisation/MonetisationLinks.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/portals/FennicAdsController.h"
#include "monetisation/portals/ResolvePortrait.h"
#include "monetisation/portals/TavuController.h"
#include "monetisation/portals/WebGLVisibilityState.h"
#include "monetisation/ui/ButtonEx.h"
#include "monetisation/ui/CrossPromo.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/ads/QelAds.h"
#include "monetisation/analytics/Tracker.h"
#include "modes/standard/MainFlowLinks.h"
#include "monetisation/experiments/MABController.h"
#include "monetisation/services/LocalNotifications.h"
#include "rewards/race/RaceController.h"
#include "shell/MonetisationHooks.h"
#include "shell/AppController.h"
#include "shell/MainController.h"
#include "shell/SettingsController.h"
#include "shell/LevelsCategoryItem.h"
#include "shell/LevelsController.h"
#include "shell/LevelsItem.h"
#include "shell/ConsentChoice.h"
#include "shell/GDPRController.h"
#include "shell/MainController.h"
#include "shell/NewMenuController.h"
#include "shell/PanelCrossPromo.h"
#include "shell/PanelDebug.h"
#include "shell/PreviewAnswerController.h"
#include "shell/ReviewController.h"
#include "shell/TOSController.h"
#include "shell/TutorialController.h"

namespace Water {

namespace {

// What the main level screen reaches in the shell.
void InstallMainFlowLinks() {
    // Get() hands out one shared table, and each assignment replaces the previous callback. The
    // installed lambdas capture nothing from this call, so installing them again on a later boot
    // leaves no pointer to an earlier object behind.
    Flows::MainFlowLinks& links = Flows::MainFlowLinks::Get();
    links.openShop = [] {
        if (auto* a = AppController::Instance()) a->OpenShop();
    };
    links.openCosmetic = [] {
        if (auto* a = AppController::Instance()) a->OpenCosmetic();
    };
    // With no application object the static rule is asked instead, with an old-user value of 0, so
    // the caller still gets a prize type. The result crosses the link as a plain int.
    links.currentFreePrizeType = [] {
        auto* a = AppController::Instance();
        int oldUser = 0;
        return static_cast<int>(a ? a->GetCurrentFreePrizeType() : FreePrize::GetCurrentFreePrizeType(oldUser));
    };
    // CanLoad is asked first so that an unknown scene gives false with no load started. Additive
    // mode keeps the scenes that are already loaded, so the new one opens over the level.
    links.loadScene = [](const std::string& scene) {
        if (!Engine::SceneManager::CanLoad(scene)) return false;
        Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
        return true;
    };
    // The menu over the level.
    links.isNewMenuActive = [] {
        NewMenuController* menu = NewMenuController::Instance();
        return menu && menu->gameObject()->activeInHierarchy();
    };
    // Stricter than isNewMenuActive: a menu whose object is active while IsVisible is false
    // answers true there and false here.
    links.isNewMenuVisible = [] {
        NewMenuController* menu = NewMenuController::Instance();
        return menu && menu->gameObject()->activeInHierarchy() && menu->IsVisible;
    };
    // The order matters: the menu's object is switched on first, and only then is its instance
    // looked up and shown. Without a home screen the first step is skipped, and a menu that is
    // already there still gets Show().
    links.showNewMenu = [] {
        MainController* home = MainController::Instance();
        if (home && home->newMenu) home->newMenu->SetActive(true);
        if (NewMenuController* menu = NewMenuController::Instance()) menu->Show();
    };
    // The flag is static, so the offer can be set while no menu exists.
    links.offerBonusLevel = [] { NewMenuController::ShouldOfferBonusLevel = true; };
    // False means that no popup was there to take the callback, so the caller must not wait for an
    // answer. After true the popup holds the callback.
    links.answerPreview = [](std::function<void(bool)> answered) {
        PreviewAnswerController* popup = PreviewAnswerController::Instance();
        if (!popup) return false;
        popup->SetCallback(std::move(answered));
        return true;
    };
    // The race: its controller is made on first use and kept for the run.
    using Rewards::RaceController;
    links.raceHasOffered = [] { return RaceController::HasOffered(); };
    links.raceShowPanelJoin = [](std::function<void()> closed) { RaceController::Instance()->ShowPanelJoin(std::move(closed)); };
    links.raceHasResult = [] { return RaceController::HasResult(); };
    links.raceShowPanelResultImmediately = [] { RaceController::Instance()->ShowPanelResultImmediately(true); };
    // Uses InstanceIfAlive, as does the close call below: asking about a panel, or closing one,
    // must not create the race controller. The calls that show a panel use Instance() because they
    // do need it.
    links.raceIsResultPanelShown = [] {
        auto* race = RaceController::InstanceIfAlive();
        return race && race->IsResultPanelShown();
    };
    links.raceClosePanelProgress = [] {
        if (auto* race = RaceController::InstanceIfAlive()) race->ClosePanelProgress();
    };
    // raceIncrementMainPlayerLevel stays empty: the application object counts a first main win in the
    // race from the level progress's first-completion event, and a second way would count it twice.
    links.showRateUs = [](std::function<void()> closed) {
        // The bool passed by the rating dialog is dropped, since the caller only wants to know
        // that it closed. An empty callback is allowed, hence the inner test. With no application
        // object nothing opens and the callback is not called.
        if (auto* a = AppController::Instance()) a->ShowRateUs([closed](bool) {
            if (closed) closed();
        });
    };
}

}  // namespace

// The string is the lookup key and carries no namespace by itself: Qel::QelAds is registered as
// plain "QelAds". Renaming a class leaves the key alone, but changing a key breaks whatever refers
// to the type by that text.
void RegisterHostTypes() {
    auto& r = Engine::TypeRegistry::Instance();
    r.Register<Qel::QelController>("QelController");
    r.Register<Qel::QelAds>("QelAds");
    r.Register<Qel::EzLauncher>("EzLauncher");
    r.Register<Qel::Tracker>("Tracker");
    r.Register<Dorvel::CameraEx>("CameraEx");
    r.Register<AppController>("AppController");
    r.Register<MainController>("MainController");
    r.Register<SettingsController>("SettingsController");
    r.Register<LevelsController>("LevelsController");
    r.Register<LevelsCategoryItem>("LevelsCategoryItem");
    r.Register<LevelsItem>("LevelsItem");
    r.Register<NewMenuController>("NewMenuController");
    r.Register<PanelCrossPromo>("PanelCrossPromo");
    r.Register<GDPRController>("GDPRController");
    r.Register<TOSController>("TOSController");
    r.Register<ReviewController>("ReviewController");
    r.Register<TutorialController>("TutorialController");
    r.Register<PreviewAnswerController>("PreviewAnswerController");
    r.Register<PanelDebug>("PanelDebug");
    r.Register<Qel::MABController>("MABController");
    RegisterScreenServiceTypes();
    r.Register<Qel::UI::ButtonEx>("ButtonEx");
    // Two classes are called MainController. The home screen has the short key above, so this one
    // needs the qualified key to keep the two apart.
    r.Register<Qel::UI::MainController>("Qel.UI.MainController");
    r.Register<Qel::FennicAdsController>("FennicAdsController");
    r.Register<Qel::WebGLVisibilityState>("WebGLVisibilityState");
    r.Register<Qel::ResolvePortraitBannerPos>("ResolvePortraitBannerPos");
    r.Register<Qel::ResolvePortraitScreen>("ResolvePortraitScreen");
}

// Static members keep their values when the objects of a finished game are gone, so a second game
// in the same process would start from the first one's state. A class that gains such run-wide
// state needs its reset added to this list.
void ResetBootRun() {
    Qel::QelController::ResetRun();
    Qel::Tracker::ResetRun();
    Qel::DDNAExtension::ResetRun();
    Qel::AdPlacementRules::ResetRun();
    Qel::AdMessages::ResetRun();
    Qel::TavuController::ResetRun();
    Qel::UI::CrossPromo::ResetRun();
    Engine::ServicesSystem::ResetStandIns();
    Qel::LocalNotifications::ResetRun();
    Qel::MABController::ResetRun();
    // A static flag of the application class, cleared by hand because it would otherwise stay true
    // into the next run.
    AppController::hasInitializedMABController = false;
    NewMenuController::ResetRun();
}

Engine::GameObject* CreateBootObjects(Engine::Scene* scene) {
    // Without a current runtime this step is skipped and the rest of the boot still goes on.
    if (auto* runtime = Engine::Runtime::Current()) Engine::ServicesSystem::Ensure(*runtime);
    // The fallback is applied twice: the text "0.5" stands in for a missing setting, and the
    // number 0.5 for a text that does not parse. A setting of "2" gives 2.0, and "abc" gives 0.5.
    auto delay = Dorvel::NumberText::ParseFloat(Engine::Settings::Active().Get("adMediationInitDelay", "0.5"));
    Engine::AdMediation::Get().SetInitDelay(delay ? *delay : 0.5);
    Engine::AdMediation::Get().ApplySettings(Engine::Settings::Active());
    // Only a positive number changes the limit; "0", "-5" or unreadable text leaves it as it was.
    // The sign is tested before the cast because size_t is unsigned and -1 would turn into the
    // largest possible size. A missing setting gives 1048576 bytes, which is 1 MiB.
    if (auto bytes = Dorvel::NumberText::ParseInt64(Engine::Settings::Active().Get("serviceRecordMaxBytes", "1048576")); bytes && *bytes > 0)
        Engine::ServiceRecord::SetMaxBytes(static_cast<std::size_t>(*bytes));

    // appObject is non-null only when the object is made here. An application object from an
    // earlier boot is reused through app, and the block below, which sets the sound and keeps the
    // object across loads, is then skipped.
    Engine::GameObject* appObject = AppController::Instance() ? nullptr : Engine::GameObject::Create("AppController", scene);
    AppController* app = appObject ? appObject->AddComponent<AppController>() : AppController::Instance();
    if (appObject) {
        // The click of every ButtonEx; the host's own click sound stays unset so a click sounds once.
        app->soundClick = Engine::AudioClip::Load("Sounds/Click");
        Engine::SceneManager::DontDestroyOnLoad(appObject);
    }
    // Made at most once as well, and kept across scene loads like the application object.
    if (!Qel::MABController::Instance()) {
        Engine::GameObject* mab = Engine::GameObject::Create("MABController", scene);
        mab->AddComponent<Qel::MABController>();
        Engine::SceneManager::DontDestroyOnLoad(mab);
    }

    Engine::GameObject* hostObject = Engine::GameObject::Create("QelController", scene);
    hostObject->SetActive(false);  // the creation runs once everything below is in place
    // The input blocker: a root canvas above every other one, covered by an invisible full-screen
    // Touchable, kept across loads with the host that switches it.
    Engine::GameObject* blocker = Engine::GameObject::Create("InputBlocker", scene);
    // Starts switched off, so it takes no input until the host turns it on.
    blocker->SetActive(false);
    blocker->AddComponent<Engine::UI::Canvas>()->sortingOrder = 32000;
    blocker->AddComponent<Engine::UI::Touchable>();
    Engine::SceneManager::DontDestroyOnLoad(blocker);
    auto* host = hostObject->AddComponent<Qel::QelController>();
    // The host gets its blocker while still inactive, so the pointer is set before its creation
    // runs.
    host->SetInputBlocker(blocker);
    auto* ads = hostObject->AddComponent<Qel::QelAds>();
    ads->showOtherInterstitial = true;  // the level screens' Home and Retry may ask for interstitials
    Qel::InstallMonetisationLinks(*host, *ads);
    // The host's events can fire after the application object is gone. The listeners that call
    // into it therefore hold a weak reference and test it on each call.
    Engine::WeakRef<AppController> weakApp(app);
    host->onSecurePrefsInitialized.AddListener(app, [weakApp] {
        if (auto* a = weakApp.get()) a->OnSecurePrefsInitialized();
    });
    // Until the prefs are initialised ConsentChoice::Ads() answers true, so a stored refusal can
    // reach the ad network only from this event on.
    host->onSecurePrefsInitialized.AddListener(app, [] { ConsentChoice::Apply(); });  // the stored consent, every launch
    // The handler is static, so no weak reference is needed; app serves only as the owner of the
    // listener.
    host->onSDKInitialized.AddListener(app, [] { AppController::OnSDKInitialized(); });
    InstallMonetisationHooks(*host);
    InstallMainFlowLinks();
    host->onButtonExClicked.AddListener(app, [weakApp](Engine::Transform* clicked) {
        if (auto* a = weakApp.get()) a->OnButtonExClicked(clicked);
    });
    // Must stay after all the bindings above: events raised during the host's creation would
    // otherwise find no listener. The destroyed test has to follow it, since a surplus host
    // removes itself during this call.
    hostObject->SetActive(true);
    return hostObject->isDestroyed() ? nullptr : hostObject;
}

}  // namespace Water
