/*
 * Runs the home screen: it wires the buttons, plays a start sequence and swaps between home and
 * the level scene, which is loaded additively beside it. Awake hands out callbacks that reach back
 * through weak references; Start then launches StartSequence, which waits for services and ends in
 * the home screen, the menu over a live level, or a level itself. From there the buttons open
 * another screen through LoadScene or ask for a level. A new level choice has to reach
 * GameController before its scene loads, and SetMainUIEnabled is the shared switch for canvas,
 * decorations and camera.
 */
#include "shell/MainController.h"

#include <cstdio>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/host/CameraEx.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "monetisation/analytics/Tracker.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/water/Glass.h"
#include "economy/cosmetics/Cosmetics.h"
#include "economy/screens/CosmeticMenuBadge.h"
#include "engine/core/Runtime.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/race/RaceController.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "rewards/events/PanelEventPromo.h"
#include "shell/AppController.h"
#include "shell/GDPRController.h"
#include "shell/NewMenuController.h"
#include "shell/TOSController.h"
#include "rewards/challenges/ButtonChallenge.h"
#include "rewards/challenges/ChallengeModes.h"
#include "rewards/challenges/ChallengesMenuBadge.h"
#include "rewards/challenges/ChallengesController.h"

namespace Water {

using Dorvel::SecurePrefs;

void MainController::Describe(Engine::TypeBuilder& t) {
    t.Field("homeCamera", &MainController::homeCamera)
        .Field("backgroundCanvas", &MainController::backgroundCanvas)
        .Field("canvas", &MainController::canvas)
        .Field("mainObjects", &MainController::mainObjects)
        .Field("glass", &MainController::glass)
        .Field("pipeStream", &MainController::pipeStream)
        .Field("titleImage", &MainController::titleImage)
        .Field("levelText", &MainController::levelText)
        .Field("buttonPlay", &MainController::buttonPlay)
        .Field("buttonLevels", &MainController::buttonLevels)
        .Field("buttonChallenges", &MainController::buttonChallenges)
        .Field("buttonChallengeZeduZizor", &MainController::buttonChallengeZeduZizor)
        .Field("buttonChallengeVovudeGlass", &MainController::buttonChallengeVovudeGlass)
        .Field("buttonChallengePrecise", &MainController::buttonChallengePrecise)
        .Field("buttonShop", &MainController::buttonShop)
        .Field("buttonCosmetic", &MainController::buttonCosmetic)
        .Field("buttonSettings", &MainController::buttonSettings)
        .Field("buttonRate", &MainController::buttonRate)
        .Field("buttonFreeSpin", &MainController::buttonFreeSpin)
        .Field("buttonFreeSpinFreeText", &MainController::buttonFreeSpinFreeText)
        .Field("buttonFreeSpinTimerText", &MainController::buttonFreeSpinTimerText)
        .Field("panelButtons", &MainController::panelButtons)
        .Field("interOpenPreloader", &MainController::interOpenPreloader)
        .Field("mainPreloader", &MainController::mainPreloader)
        .Field("mainPreloaderBarFill", &MainController::mainPreloaderBarFill)
        .Field("mainPreloaderCurve", &MainController::mainPreloaderCurve)
        .Field("bgm", &MainController::bgm)
        .Field("newMenu", &MainController::newMenu)
        .Field("buttonGDPR", &MainController::buttonGDPR)
        .Field("buttonTerms", &MainController::buttonTerms);
}

// A null button is skipped, so a scene may leave out a button without breaking the rest of Awake.
// The handler is a member pointer, captured by value and called on this controller.
void MainController::Wire(Engine::UI::Button* button, void (MainController::*handler)()) {
    if (!button) return;
    button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
}

// Fills the challenge button's inner button from its own object when the scene left it unset, then
// hands over to the overload above, which also covers the case that none was found.
void MainController::Wire(Rewards::ButtonChallenge* button, void (MainController::*handler)()) {
    if (!button) return;
    if (!button->button) button->button = button->GetComponent<Engine::UI::Button>();
    Wire(button->button, handler);
}

void MainController::Awake() {
    SceneSingleton::Awake();
    Wire(buttonPlay, &MainController::LoadGame);
    Wire(buttonLevels, &MainController::ChooseLevels);
    Wire(buttonChallenges, &MainController::ChooseChallenges);
    Wire(buttonShop, &MainController::GotoShop);
    Wire(buttonCosmetic, &MainController::GotoCosmetic);
    Wire(buttonSettings, &MainController::ShowSettings);
    Wire(buttonRate, &MainController::ShowRateUs);
    Wire(buttonFreeSpin, &MainController::ClaimFreeSpin);
    Wire(buttonGDPR, &MainController::ShowGDPR);
    Wire(buttonTerms, &MainController::ShowTerms);
    Wire(buttonChallengeZeduZizor, &MainController::PlayChallengeZeduZizor);
    Wire(buttonChallengeVovudeGlass, &MainController::PlayChallengeVovudeGlass);
    Wire(buttonChallengePrecise, &MainController::PlayChallengePrecise);
    MakeEventPromos();

    // Objects made while a level runs (drops, lines, effects) belong to the level scene, so that
    // unloading it takes them along.
    Engine::SceneManager::Instance().sceneLoaded.AddListener(this, [](Engine::Scene* scene, Engine::LoadSceneMode) {
        if (scene && scene->name() == GameController::kSceneName) Engine::SceneManager::SetActiveScene(scene);
    });
    // The callbacks below are stored outside this object and can be called after it is destroyed.
    // OnDestroy resets LevelNavigation but leaves playFromHome in place, so the weak reference is
    // what turns a late call into a no-op.
    Engine::WeakRef<MainController> self(this);
    Rewards::ChallengeModes::playFromHome = [self](Rewards::ChallengeStore::ChallengeType type) {
        MainController* home = self.get();
        if (!home) return;
        switch (type) {
            case Rewards::ChallengeStore::ChallengeType::ZeduZizor: home->PlayChallengeZeduZizor(); break;
            case Rewards::ChallengeStore::ChallengeType::VovudeGlass: home->PlayChallengeVovudeGlass(); break;
            case Rewards::ChallengeStore::ChallengeType::Precise: home->PlayChallengePrecise(); break;
        }
    };
    // In order: restart the level already chosen, load a given class and level, and run the home
    // start sequence again.
    LevelNavigation::Install({
        [self] {
            if (auto* home = self.get()) home->ReloadGameScene();
        },
        [self](const std::string& levelClass, std::int64_t level) {
            if (auto* home = self.get()) home->ReloadGameScene(levelClass, level);
        },
        [self] {
            if (auto* home = self.get()) home->StartEnumerator();
        },
    });
    // The race's button; it shows itself only while a race runs or its result waits.
    if (canvas && Engine::Resources::Find(kRaceButtonTemplate, {".json"}))
        Engine::Templates::Instantiate(kRaceButtonTemplate, canvas->transform());
}

void MainController::OnDestroy() {
    SceneSingleton::OnDestroy();
    LevelNavigation::Reset();
    // The home camera outlives its scene (it carries the run's camera fitter): with the home screen
    // gone it must not stay the main camera in front of a level loaded in its place.
    if (auto* fitter = Dorvel::CameraEx::InstanceIfAlive())
        if (Engine::Camera* camera = fitter->GetComponent<Engine::Camera>()) camera->SetEnabled(false);
}

// The camera kept for the run when this scene's own copy gave way to it (the scene loaded again).
Engine::Camera* MainController::HomeCamera() const {
    if (auto* fitter = Dorvel::CameraEx::InstanceIfAlive())
        if (Engine::Camera* kept = fitter->GetComponent<Engine::Camera>()) return kept;
    return homeCamera;
}

void MainController::Start() { StartEnumerator(); }

void MainController::StartEnumerator() {
    started_ = true;
    // The old sequence has to go first: its StartInputHold lets touches through again as it is
    // destroyed, and the new sequence then blocks them. In the opposite order the old release
    // would undo the new hold.
    StopCoroutine(startSequence_);
    startSequence_ = StartCoroutine(StartSequence());
}

namespace {

// Keeps the home canvas from taking touches for the life of a start sequence: ended, stopped for a new
// one or destroyed with the home screen, it lets them through again. The canvas's own group, so that no
// other screen's input is touched.
class StartInputHold {
public:
    explicit StartInputHold(Engine::GameObject* canvas) {
        if (!canvas) return;
        auto* group = canvas->GetComponent<Engine::UI::CanvasGroup>();
        // A group added here stays on the canvas after the hold ends; the next hold finds it and
        // uses it again.
        if (!group) group = canvas->AddComponent<Engine::UI::CanvasGroup>();
        group_ = group;
        group->blocksRaycasts = false;
    }
    // Release writes true rather than the value found at the start, so two holds on one canvas
    // must not overlap: the first to end would free the input for both. The weak reference covers
    // a canvas destroyed before the sequence.
    ~StartInputHold() {
        if (auto* group = group_.get()) group->blocksRaycasts = true;
    }
    // A copy would release the canvas when it is destroyed, while the original is still meant to
    // hold it.
    StartInputHold(const StartInputHold&) = delete;
    StartInputHold& operator=(const StartInputHold&) = delete;

private:
    Engine::WeakRef<Engine::UI::CanvasGroup> group_;
};

}  // namespace

// Has three ways out: the menu over the level, a level already open, or the full home screen with
// preloader, promos and race result. Each co_return destroys the input hold together with the
// coroutine's locals, so no exit needs to release it by hand.
Engine::Task MainController::StartSequence() {
    // A level opened straight from the command line (or a test) keeps the home screen out of sight.
    bool levelOpen = openedDirectly || Engine::SceneManager::IsSceneLoaded(GameController::kSceneName);
    // No touch reaches the home screen before it is ready: a tap during the start would open a screen
    // over the first-launch flow or over the preloader. A level already open takes its own input.
    std::optional<StartInputHold> inputHold;
    // The optional stays empty when a level is open, and nothing is blocked then. Otherwise the
    // hold lasts to the very end of the sequence, through the preloader and the two frames before
    // the race check.
    if (!levelOpen) inputHold.emplace(canvas);
    // The flag counts for one run only and must be read into levelOpen first. A later start of the
    // sequence judges by whether the level scene is loaded.
    openedDirectly = false;
    if (firstLaunch && levelOpen) isEditMode = true;
    if (levelOpen) SetMainUIEnabled(false);

    // The ad service gets up to 3 s of real time behind an opaque overlay; real time, so that a paused
    // time scale cannot hold the start-up.
    if (!Engine::AdMediation::Get().IsInitialized()) {
        PanelFade::Instance()->SetAlpha(1);
        double since = Engine::Time::unscaledTime();
        // If the service is still not ready when the time is up, the start goes on without it;
        // nothing below depends on the outcome.
        while (!Engine::AdMediation::Get().IsInitialized() && Engine::Time::unscaledTime() - since <= 3.0)
            co_await Engine::Wait::NextFrame();
    }
    PanelFade::Hide();
    if (AppController::SessionOrder() == 1) SecurePrefs::SetBool("tos_accepted", true);
    AppController* app = AppController::Instance();
    if (AppController::IsNewMenuActive() && newMenu) {
        // The menu over the live level: the level loads behind it, without the fade.
        if (app) app->UpdateSubscription(false);
        AppController::UpdateBannerVisibility();
        if (bgm) Dorvel::AudioManager::Instance()->PlayMusic(bgm);
        const bool gameLoaded = Engine::SceneManager::IsSceneLoaded(GameController::kSceneName);
        if (firstLaunch) {
            firstLaunch = false;
            isEditMode = gameLoaded || levelOpen;
        }
        // The menu must be active before LoadGame, which asks IsNewMenuShown to choose between
        // reloading behind the menu and the fading LoadScene. SetMainUIEnabled further down asks
        // the same question and then calls the menu's Show instead of turning on the home canvas.
        newMenu->SetActive(true);
        if (!gameLoaded && !levelOpen) LoadGame();
        AppController::ApplyWaterColor();
        SetMainUIEnabled(true);
        co_return;
    }
    // With a level open and no menu, the home screen stays hidden and skips the preloader.
    // Clearing firstLaunch here means that a later return home does not start level 1 by itself.
    if (levelOpen) {
        firstLaunch = false;
        co_return;
    }

    if (mainPreloader) mainPreloader->SetActive(false);
    if (!hasShownMainPreloader) {
        // Set before the wait, not after it: if the sequence is stopped and started again during
        // the preloader, the new run hides the preloader and goes straight on instead of playing
        // it a second time.
        hasShownMainPreloader = true;
        if (mainPreloader) mainPreloader->SetActive(true);
        co_await RunPreloader();
    }

    // Colours, themes and challenge buttons are brought up to date before the canvas is turned on,
    // so the home screen does not appear in its old look first.
    UpdateObjects();
    UpdateChallengeButtons();
    if (app) isFreeSpinAvailable = SecurePrefs::GetLong("free_spin_day") < app->SubscriptionRedeemDayIndex();
    SetMainUIEnabled(true);
    UpdateLevelText();
    if (glass) {
        glass->ResetState();
        glass->ForceExcited();  // the decorative stream already runs into it
    }
    if (bgm) Dorvel::AudioManager::Instance()->PlayMusic(bgm);

    bool startLevel = false;
    if (firstLaunch) {
        Qel::Tracker::Log("ui.gameplayReady", {Qel::Tracker::PayloadBasic()});
        firstLaunch = false;
        // A first launch goes straight into play only while level 1 has no stars. isEditMode, set
        // above when a level was already open, rules this out.
        startLevel = LevelDirectory::Instance()->progress().GetLevelStars(1) == 0 && !isEditMode;
    }
    // Here the preloader stays up until the fade callback in LoadScene puts it away. The other
    // branch has no scene change to hide behind, so it raises a fade of its own, switches the
    // preloader off under it and lowers the fade again.
    if (startLevel) {
        LoadGame();
        if (app) app->UpdateSubscription(false);
        UpdateUI(true);
        UpdatePromoVisibility();
    } else {
        // Active only if RunPreloader has just run in this sequence, since an earlier step
        // switches the preloader off otherwise; a plain return home therefore shows no extra fade.
        if (mainPreloader && mainPreloader->activeSelf()) {
            Engine::WeakRef<MainController> self(this);
            PanelFade::Show([self] {
                if (auto* home = self.get(); home && home->mainPreloader) home->mainPreloader->SetActive(false);
                PanelFade::Hide();
            });
        }
        if (app) app->UpdateSubscription(false);
        UpdateUI(true);
        UpdatePromoVisibility();
        ShowPromoPopupIfAvailable();
    }
    AppController::UpdateBannerVisibility();
    CosmeticMenuBadge::RefreshBadges();
    Rewards::ChallengesMenuBadge::RefreshBadges();

    // A race whose time ran out while the game was closed ends here, and its result shows at once.
    co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::NextFrame();
    if (Rewards::RaceController::HasBeenSetup()) {
        Rewards::RaceController* race = Rewards::RaceController::Instance();
        // Progress is brought up to date before HasResult is asked, so that a race ending in this
        // very call is caught too.
        race->UpdatePlayersProgress();
        if (Rewards::RaceController::HasResult()) race->ShowPanelResultImmediately(false);
    }
}

void MainController::UpdateChallengeButtons() {
    for (Rewards::ButtonChallenge* button : {buttonChallengeZeduZizor, buttonChallengeVovudeGlass, buttonChallengePrecise})
        if (button) button->UpdateUI();
}

// Works in three stages: 3 seconds along the curve, up to 10 more seconds while the remote
// variables are missing, then a run to full and a short pause. The bar holds its last value during
// the second stage, so a curve that ends below 1 leaves it visibly unfinished while waiting.
Engine::Task MainController::RunPreloader() {
    float fill = 0;
    auto setFill = [this](float value) {
        if (mainPreloaderBarFill) mainPreloaderBarFill->fillAmount = value;
    };
    setFill(0);
    float elapsed = 0;
    while (elapsed < 3.0f) {
        co_await Engine::Wait::NextFrame();
        elapsed += Engine::Time::unscaledDeltaTime();
        float t = elapsed / 3.0f;
        // Without a curve the fill is linear: 1.5 s gives 0.5. The last frame usually overshoots,
        // so t can end slightly above 1, for example 3.03 s gives 1.01, and the top-up loop below
        // is then skipped.
        fill = mainPreloaderCurve.empty() ? t : mainPreloaderCurve.Evaluate(t);
        setFill(fill);
    }
    double since = Engine::Time::unscaledTime();
    auto* host = Qel::QelController::Instance();
    while (host && !host->HasLoadedRemoteVars && Engine::Time::unscaledTime() - since <= 10.0) {
        co_await Engine::Wait::NextFrame();
        // The host is fetched anew after each suspension instead of keeping a pointer across
        // frames. No host at all ends the wait at once, and variables that do not arrive in time
        // do not stop the start.
        host = Qel::QelController::Instance();
    }
    while (fill < 1.0f) {
        co_await Engine::Wait::NextFrame();
        // Adds 1.0 per second of scaled time, so a curve ending at 0.8 needs about 0.2 s more to
        // fill the bar.
        fill += Engine::Time::deltaTime();
        setFill(fill);
    }
    co_await Engine::Wait::For(0.3f);
}

void MainController::Update() { UpdateUI(false); }

// Called each frame by Update, but does its work at most once a second unless forced.
// StartSequence forces it so that the free spin texts are right as soon as the home screen
// appears. A forced call also restarts the one-second interval.
void MainController::UpdateUI(bool force) {
    float now = static_cast<float>(Engine::Time::unscaledTime());
    if (!force && now - lastUpdateUI < 1.0f) return;
    AppController* app = AppController::Instance();
    if (app && SecurePrefs::IsInitialized())
        isFreeSpinAvailable = SecurePrefs::GetLong("free_spin_day") < app->SubscriptionRedeemDayIndex();
    // The two texts exclude each other: either the free label or the countdown shows. The
    // countdown string is built only while it is visible.
    if (buttonFreeSpinFreeText) buttonFreeSpinFreeText->SetActive(isFreeSpinAvailable);
    if (buttonFreeSpinTimerText) {
        buttonFreeSpinTimerText->gameObject()->SetActive(!isFreeSpinAvailable);
        if (!isFreeSpinAvailable) buttonFreeSpinTimerText->SetText(FreeSpinCountdown());
    }
    lastUpdateUI = now;
}

// The duration comes in units of which ten million make a second, and the integer division drops
// the fraction before the cast: 36,610,000,000 gives 3661 s, shown as 01:01:01. Without the app
// controller the text is 00:00:00.
std::string MainController::FreeSpinCountdown() {
    AppController* app = AppController::Instance();
    return CountdownText(app ? static_cast<double>(app->SubscriptionNextRedeemDuration() / 10'000'000) : 0.0);
}

// Hours are not wrapped into days: 90061.9 s becomes 25:01:01, with the fraction cut off. Zero and
// negative input give 00:00:00, so a deadline already passed does not show a minus sign.
std::string MainController::CountdownText(double seconds) {
    long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, (whole % 3600) / 60, whole % 60);
    return text;
}

void MainController::UpdateLevelText() {
    if (!levelText || !AppController::Instance() || !SecurePrefs::IsInitialized()) return;
    levelText->SetText(std::to_string(AppController::CurrentLevel()) + "/" + std::to_string(AppController::LevelCount()));
}

void MainController::UpdateObjects() {
    // The home objects and the level behind the menus wear the skins equipped now; a level glass
    // whose record keeps its own look is re-themed too.
    AppController::ApplyWaterColor();
    if (pipeStream) {
        Engine::Color water = Cosmetics::GetUsedWater().color;
        pipeStream->SetColors(water, water);
    }
    // The home glass is themed here whether or not a level is loaded, and the search through the
    // level's glasses then leaves it out so that it is not done twice.
    if (glass) glass->UpdateTheme();
    if (Engine::SceneManager::IsSceneLoaded(GameController::kSceneName))
        for (Items::Glass* levelGlass : Engine::FindObjectsOfType<Items::Glass>())
            if (levelGlass != glass) levelGlass->UpdateTheme();
    if (DrawController* draw = DrawController::Instance()) draw->UpdatePencil();
}

bool MainController::IsNewMenuShown() const { return newMenu && newMenu->activeSelf(); }

// While the menu is active it takes the place of the home canvas: the request goes to its Show or
// Hide, and on is false whatever was asked. Canvas, decorations and home camera therefore stay off
// under the menu even for SetMainUIEnabled(true), and the level behind keeps its own view.
void MainController::SetMainUIEnabled(bool enabled) {
    if (IsNewMenuShown()) {
        if (auto* menu = newMenu->GetComponent<NewMenuController>()) {
            if (enabled) menu->Show();
            else menu->Hide();
        }
    }
    bool on = enabled && !IsNewMenuShown();
    if (canvas) canvas->SetActive(on);
    if (mainObjects) mainObjects->SetActive(on);
    // The home camera draws only the home screen; a level or a full screen brings its own.
    if (Engine::Camera* camera = HomeCamera()) camera->SetEnabled(on);
}

void MainController::SetInterOpenPreloaderEnabled(bool enabled) {
    if (interOpenPreloader) interOpenPreloader->SetActive(enabled);
}

// ---- live event promos ----

void MainController::MakeEventPromos() {
    if (!canvas || eventPromoTemplate.empty() || !Engine::Resources::Find(eventPromoTemplate, {".json"})) return;
    Engine::GameObject* made = Engine::Templates::Instantiate(eventPromoTemplate, canvas->transform());
    if (!made) return;
    // Panels are appended and the list is not cleared first, so a second call would add a second
    // set; Awake makes the only call.
    for (auto* panel : made->GetComponentsInChildren<Rewards::PanelEventPromo>(true)) eventPromo.push_back(panel);
    // Shown from the first frame the home screen is, not only once its start sequence reaches them.
    UpdatePromoVisibility();
}

void MainController::UpdatePromoVisibility() {
    for (Rewards::PanelEventPromo* panel : eventPromo)
        if (panel) panel->UpdateVisibility();
}

// Opens the first visible promo panel by itself, as if it had been tapped. Visibility is read from
// the panels' active state, so UpdatePromoVisibility has to run before this, as it does in
// StartSequence.
void MainController::ShowPromoPopupIfAvailable() {
    if (Engine::Time::time() - lastPromoShown < Dorvel::RemoteVars::Get<std::int32_t>("promo", "interval")) return;
    if (!SecurePrefs::IsInitialized()) return;
    // The popup is held back only while both values are below their minimum; reaching either one
    // is enough. With min_session 3 and min_level 10, session 5 at level 2 passes, and so does
    // session 1 at level 12.
    if (AppController::SessionOrder() < Dorvel::RemoteVars::Get<std::int32_t>("promo", "min_session") &&
        AppController::CurrentLevel() < Dorvel::RemoteVars::Get<std::int32_t>("promo", "min_level"))
        return;
    Rewards::PanelEventPromo* shown = nullptr;
    for (Rewards::PanelEventPromo* panel : eventPromo)
        if (panel && panel->gameObject()->activeSelf()) {
            shown = panel;
            break;
        }
    if (!shown) {
        // With no promo visible the remembered id is dropped, so an event that comes back later
        // under the same id may open its popup again. While a promo stays visible, the id check
        // below limits it to one automatic popup, across sessions too.
        SecurePrefs::DeleteKey("event_id_popup_shown");
        return;
    }
    if (shown->id == SecurePrefs::GetString("event_id_popup_shown")) return;
    shown->OnClick();
    SecurePrefs::SetString("event_id_popup_shown", shown->id);
    lastPromoShown = Engine::Time::time();
}

void MainController::LoadScene(const std::string& name, bool unloadUnusedAssets) {
    (void)unloadUnusedAssets;  // resources are released with their last user
    // An unknown scene is refused before the fade starts; otherwise the screen would go dark and
    // the home screen be hidden with nothing to replace it.
    if (!Engine::SceneManager::CanLoad(name)) return;
    Engine::WeakRef<MainController> self(this);
    // The swap waits for the fade's callback, so that objects vanish and the home screen is hidden
    // out of sight. If the controller has been destroyed by then, its own steps are skipped but
    // the scene is still loaded.
    PanelFade::ShowBlockingInput([self, name] {
        AppController::ClearSpawnedObjects();
        if (auto* home = self.get()) {
            if (home->mainPreloader) home->mainPreloader->SetActive(false);
            home->SetMainUIEnabled(false);
        }
        Engine::SceneManager::LoadScene(name, Engine::LoadSceneMode::Additive);
    });
}

// Under the menu the level scene may already be loaded, so it is replaced through the reload
// sequence, which sets the level info itself. Otherwise the info is set here, before the scene is
// asked for.
void MainController::LoadGame() {
    std::int64_t level = AppController::CurrentLevel();
    if (IsNewMenuShown()) {
        ReloadGameScene("main", level);
        return;
    }
    GameController::SetGameInfo("main", level);
    LoadScene(GameController::kSceneName, true);
}

void MainController::ReloadGameScene(const std::string& levelClass, std::int64_t level) {
    // A newer request replaces one still waiting for the old scene to unload, so two quick calls
    // do not each load a level scene.
    StopCoroutine(reload_);
    reload_ = StartCoroutine(ReloadGameSequence(levelClass, level, true));
}

void MainController::ReloadGameScene() {
    GameController::previousScene.clear();
    if (Engine::SceneManager::IsSceneLoaded("Challenges")) Engine::SceneManager::UnloadSceneAsync("Challenges");
    StopCoroutine(reload_);
    // The empty class and level 0 are placeholders: with choose false they are not read, and the
    // level chosen last is played again.
    reload_ = StartCoroutine(ReloadGameSequence({}, 0, false));
}

// The class name is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first wait.
Engine::Task MainController::ReloadGameSequence(std::string levelClass, std::int64_t level, bool choose) {
    // Loading is additive, so the old level must be completely gone first or two copies would
    // stand side by side. The loop waits until the name no longer resolves, and only then is the
    // new level info set, so the outgoing level does not see it change.
    if (Engine::SceneManager::GetSceneByName(GameController::kSceneName)) {
        if (Engine::SceneManager::IsSceneLoaded(GameController::kSceneName))
            Engine::SceneManager::UnloadSceneAsync(GameController::kSceneName);
        while (Engine::SceneManager::GetSceneByName(GameController::kSceneName)) co_await Engine::Wait::NextFrame();
    }
    if (choose) GameController::SetGameInfo(levelClass, level);
    // Under the menu over the level the home canvas is already off, and the menu keeps its state.
    if (!IsNewMenuShown()) SetMainUIEnabled(false);
    Engine::SceneManager::LoadScene(GameController::kSceneName, Engine::LoadSceneMode::Additive);
}

void MainController::ChooseChallenges() {
    Rewards::ChallengesController::previousScene = GameController::kHomeSceneName;
    LoadScene(Rewards::ChallengesController::kSceneName, false);
}

// Keeps the stored level inside the catalogue: with 30 levels a stored 31 goes back to 1, while 30
// is still played.
void MainController::InitChallengeLevel(const std::string& levelClass) {
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    if (progress.GetLevelCurrent(levelClass) > LevelDirectory::Instance()->catalog().GetLevelCount(levelClass))
        progress.ChooseLevel(levelClass, 1);
    GameController::SetGameInfo(levelClass, progress.GetLevelCurrent(levelClass));
}

void MainController::PlayChallengeZeduZizor() {
    using Rewards::ChallengeStore;
    // Continues after the latest completed level: 7 completed gives 8. If that level is locked,
    // the challenge is finished or it is not shipped, the challenges screen opens instead;
    // tabTarget is set first so that it is in place when that screen loads.
    const std::int64_t next = LevelDirectory::Instance()->progress().GetLatestCompletedLevel("dont_drop") + 1;
    if (!ChallengeStore::IsChallengeZeduZizorLevelUnlocked(next) || ChallengeStore::IsChallengeCompleted("dont_drop") ||
        !Rewards::ChallengeModes::IsShipped("dont_drop")) {
        Rewards::ChallengesController::tabTarget = 1;
        ChooseChallenges();
        return;
    }
    ChallengeStore::RemoveZeduZizorBadge(2);
    ChallengeStore::RemoveZeduZizorBadge(3);
    LevelDirectory::Instance()->progress().ChooseLevel("dont_drop", next);
    InitChallengeLevel("dont_drop");
    LoadScene(GameController::kSceneName, true);
}

// Unlike the challenge above, this one resumes at the stored current level and does not move it to
// the one after the latest completed.
void MainController::PlayChallengeVovudeGlass() {
    if (!Rewards::ChallengeModes::IsShipped("flip")) {
        Rewards::ChallengeModes::ShowComingSoon("vovude_glass_title");
        return;
    }
    InitChallengeLevel("flip");
    LoadScene(GameController::kSceneName, true);
}

void MainController::PlayChallengePrecise() {
    if (!Rewards::ChallengeModes::IsShipped("precise")) {
        Rewards::ChallengeModes::ShowComingSoon("precise_title");
        return;
    }
    // A run started from here begins at the first glass with every life.
    if (Rewards::ChallengesController::resetPrecise) Rewards::ChallengesController::resetPrecise();
    InitChallengeLevel("precise");
    LoadScene(GameController::kSceneName, true);
}

void MainController::GotoShop() {
    if (auto* app = AppController::Instance()) app->OpenShop();
}

void MainController::GotoCosmetic() {
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong("tracker_collection_push", 1);
    if (auto* app = AppController::Instance()) app->OpenCosmetic();
}

void MainController::ShowSettings() {
    if (auto* app = AppController::Instance()) app->OpenSettings();
}

void MainController::ShowGDPR() { GDPRController::Open(GDPRController::Page::Intro); }

void MainController::FixGDPRSettings() { GDPRController::Open(GDPRController::Page::Settings); }

// A popup over the home screen, without the fade.
void MainController::ShowTerms() {
    // The scene lookup complements the instance check: it also catches a scene already requested
    // whose controller does not exist yet, so a quick second tap does not stack two popups.
    if (TOSController::Instance() || Engine::SceneManager::GetSceneByName(TOSController::kSceneName)) return;
    if (Engine::SceneManager::CanLoad(TOSController::kSceneName))
        Engine::SceneManager::LoadScene(TOSController::kSceneName, Engine::LoadSceneMode::Additive);
}

void MainController::ShowRateUs() {
    if (auto* app = AppController::Instance()) app->ShowRateUs(nullptr);
}

void MainController::ClaimFreeSpin() {
    AppController* app = AppController::Instance();
    if (isFreeSpinAvailable && app) {
        // The wheel stores the day together with the prize, so a spin cut off before it pays keeps it.
        Rewards::GachaController::freeSpinDayKey = "free_spin_day";
        // Key and day must both be in place before NewGacha opens the wheel.
        Rewards::GachaController::freeSpinDay = app->SubscriptionRedeemDayIndex();
        if (!app->NewGacha()) {
            // The wheel did not open, so the key is withdrawn; left behind, it could make a later
            // spin count as the free one.
            Rewards::GachaController::freeSpinDayKey.clear();
            return;
        }
        isFreeSpinAvailable = false;
        UpdateUI(true);
        return;
    }
    using Dorvel::Localization;
    if (PopupAlert* box = PopupAlert::Create(Localization::GetText("whoops"), Localization::GetText("vip_not_ready"))) {
        box->AddAction(Localization::GetText("ok"), [] {});
        box->Show();
    }
}

}  // namespace Water
