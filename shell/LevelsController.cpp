/*
 * Runs the level browser: a list of chapter tiles, and a grid of the levels in the chapter picked
 * from it. The list is built once by a coroutine spread over frames, while the grid is cleared and
 * rebuilt for each chapter opened. Stars and locks are read from the shared level progress, and
 * locks are checked again at the press instead of relying on what a tile shows. Changes of panel
 * or scene run in fade callbacks, which may come after this screen has gone and so hold weak
 * references or no reference to it.
 */
#include "shell/LevelsController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/GlobalLoadingView.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelPreviews.h"
#include "shell/LevelsCategoryItem.h"
#include "shell/LevelsItem.h"
#include "shell/MainController.h"

namespace Water {

using Dorvel::Localization;

namespace {

// The "/30" and "/10" texts further down assume ten levels of three stars each, so a different
// value here needs them changed too.
constexpr int kLevels = LevelProgress::kLevelsPerChapter;
constexpr const char* kPreviewPrefix = "thumbs_";
constexpr int kPreviewsPerFrame = 4;  // chapter previews decoded per frame behind the loading overlay

LevelProgress& Progress() { return LevelDirectory::Instance()->progress(); }
int LevelCount() { return LevelDirectory::Instance()->catalog().LevelCount(); }
// Rounds up so that a partly filled last chapter counts: with ten levels a chapter, 25 levels give
// (25 + 9) / 10 = 3 chapters, and 0 levels give 0.
int ChapterCount() { return (LevelCount() + kLevels - 1) / kLevels; }

std::shared_ptr<Engine::Texture> Preview(std::int64_t level) {
    // A level past the list has no picture of its own.
    if (level < 1 || level > LevelCount()) return nullptr;
    return LevelPreviews::GetLevelPreview(level, kPreviewPrefix, LevelDirectory::Instance()->catalog().mainLevelList());
}

// The last chapter may hold fewer than ten levels; its missing tiles stay locked whatever the stars.
bool Playable(std::int64_t level) { return level >= 1 && level <= LevelCount() && Progress().IsLevelUnlocked(level); }

void ShowMessage(const std::string& title, const std::string& message) {
    if (PopupAlert* box = PopupAlert::Create(title, message)) {
        box->AddAction(Localization::GetText("ok"), [] {});
        box->Show();
    }
}

}  // namespace

void LevelsController::Describe(Engine::TypeBuilder& t) {
    t.Field("starText", &LevelsController::starText)
        .Field("levelText", &LevelsController::levelText)
        .Field("panelCategory", &LevelsController::panelCategory)
        .Field("categoryTemplate", &LevelsController::categoryTemplate)
        .Field("categoryContent", &LevelsController::categoryContent)
        .Field("categoryScrollRect", &LevelsController::categoryScrollRect)
        .Field("comingSoon", &LevelsController::comingSoon)
        .Field("panelLevels", &LevelsController::panelLevels)
        .Field("levelTemplate", &LevelsController::levelTemplate)
        .Field("levelContent", &LevelsController::levelContent)
        .Field("levelScrollRect", &LevelsController::levelScrollRect)
        .Field("levelStarText", &LevelsController::levelStarText)
        .Field("levelCompletedBar", &LevelsController::levelCompletedBar)
        .Field("levelCompletedText", &LevelsController::levelCompletedText)
        .Field("buttonHome", &LevelsController::buttonHome)
        .Field("buttonBack", &LevelsController::buttonBack);
}

void LevelsController::Awake() {
    SceneSingleton::Awake();
    if (buttonHome) buttonHome->onClick.AddListener(this, [this] { Home(); });
    if (buttonBack) buttonBack->onClick.AddListener(this, [this] { BackToChapter(); });
}

void LevelsController::Start() { StartCoroutine(Opening()); }

// Works behind the loading overlay and yields between batches of tiles. opened_ is set only near
// the end, so Update ignores the back key while the list is incomplete.
Engine::Task LevelsController::Opening() {
    PanelFade::Hide();
    if (panelCategory) panelCategory->SetActive(true);
    if (panelLevels) panelLevels->SetActive(false);
    GlobalLoadingView::Show();

    int unlocked = 0;
    const int chapters = ChapterCount();
    for (int c = 1; c <= chapters; ++c) {
        // Chapters and levels both count from 1: chapter 3 covers 30 - 10 + 1 = 21 up to 30. The
        // end is not cut to the level count, so a short last chapter still shows its full range.
        const int start = c * kLevels - kLevels + 1, end = c * kLevels;
        int stars = 0;
        for (int level = start; level <= end; ++level) stars += Progress().GetLevelStars(level);
        const bool isUnlocked = Progress().IsChapterUnlocked(c);
        Engine::GameObject* made = Engine::Templates::Instantiate(categoryTemplate, categoryContent);
        LevelsCategoryItem* item = made ? made->GetComponent<LevelsCategoryItem>() : nullptr;
        if (!item) continue;
        made->SetActive(true);
        item->SetContent(c, Preview(start), std::to_string(start) + "-" + std::to_string(end),
                         std::to_string(stars) + "/30", start, isUnlocked);
        item->onClick = [this](int chapter) { Item_onClick(chapter); };
        if (isUnlocked) ++unlocked;
        // Gives up the frame after chapters 4, 8, 12 and so on, so that decoding the pictures does
        // not stall the game in one long frame.
        if (c % kPreviewsPerFrame == 0) co_await Engine::Wait::NextFrame();
    }

    GlobalLoadingView::Hide();
    ShowListTitle();
    if (starText) starText->SetText(std::to_string(Progress().CurrentStars()) + "/" + std::to_string(LevelCount() * 3));
    // Moved only once the tiles exist, so that it ends up after them.
    if (comingSoon) comingSoon->transform()->SetAsLastSibling();
    opened_ = true;
    // unlocked is a count, and it is used as the number of the last open chapter, which holds as
    // long as chapters unlock in order.
    SnapChapter(unlocked);
}

float LevelsController::ChapterScrollPosition(int chapterUnlocked, int chapterCount) {
    if (chapterCount <= 1) return 1.0f;
    float position = 1.0f - (static_cast<float>(chapterUnlocked) - 1.5f) / static_cast<float>(chapterCount - 1);
    return std::clamp(position, 0.0f, 1.0f);
}

// Three fixed stops instead of a formula: 3 completed levels stay at the top, 4 or 5 go to the
// middle, and 6 or more to the bottom.
float LevelsController::LevelScrollPosition(int levelCompleted) {
    if (levelCompleted <= 3) return 1.0f;
    return levelCompleted <= 5 ? 0.5f : 0.0f;
}

// The position is set a frame late so that the layout can take in the tiles just added. The scroll
// view may be destroyed during the wait, hence the weak reference; a null one simply does nothing.
Engine::Task LevelsController::SnapAfterFrame(Engine::UI::ScrollRect* scroll, float position) {
    Engine::WeakRef<Engine::UI::ScrollRect> target(scroll);
    co_await Engine::Wait::NextFrame();
    if (auto* s = target.get()) s->SetVerticalNormalizedPosition(position);
}

void LevelsController::SnapChapter(int chapterUnlocked) {
    StartCoroutine(SnapAfterFrame(categoryScrollRect, ChapterScrollPosition(chapterUnlocked, ChapterCount())));
}

void LevelsController::SnapLevel(int levelCompleted) {
    StartCoroutine(SnapAfterFrame(levelScrollRect, LevelScrollPosition(levelCompleted)));
}

// The lock is read from the progress at the press. A locked chapter only gets a message with the
// stars it needs, and no fade starts.
void LevelsController::Item_onClick(int chapter) {
    if (!Progress().IsChapterUnlocked(chapter)) {
        ShowMessage(Localization::GetText("not_enough_stars"),
                    Localization::GetText("collect_stars_to_unlock",
                                          {{"0", std::to_string(LevelProgress::GetStarsNeededInChapter(chapter))}}));
        return;
    }
    Engine::WeakRef<LevelsController> self(this);
    PanelFade::Show([self, chapter] {
        if (auto* screen = self.get()) screen->OpenChapter(chapter);
    });
}

// Runs from the fade's callback, so it lifts the fade itself. The old tiles go before new ones are
// added. Totals are counted here at once, while each tile gets its picture and lock a frame later
// in LoadLevel.
void LevelsController::OpenChapter(int chapter) {
    PanelFade::Hide();
    if (panelCategory) panelCategory->SetActive(false);
    if (panelLevels) panelLevels->SetActive(true);
    ClearLevels();
    const int first = chapter * kLevels - kLevels + 1, last = chapter * kLevels;
    if (levelText)
        levelText->SetText(Dorvel::ToUpperText(
            Localization::GetText("level_title", {{"0", std::to_string(first) + "-" + std::to_string(last)}})));
    int completed = 0, stars = 0;
    for (int level = first; level <= last; ++level) {
        int s = Progress().GetLevelStars(level);
        // One star is enough to count as completed: levels with 3, 2 and 0 stars give 2 completed
        // and 5 stars.
        if (s >= 1) ++completed;
        stars += s;
        AddLevel(level);
    }
    if (levelStarText) levelStarText->SetText(std::to_string(stars) + "/30");
    if (levelCompletedBar) {
        // The maximum goes first so that the value is set against the new range.
        levelCompletedBar->SetMaxValue(static_cast<float>(kLevels));
        levelCompletedBar->SetValueWithoutNotify(static_cast<float>(completed));
    }
    if (levelCompletedText) levelCompletedText->SetText(std::to_string(completed) + "/10");
    SnapLevel(completed);
}

void LevelsController::AddLevel(std::int64_t level) {
    Engine::GameObject* made = Engine::Templates::Instantiate(levelTemplate, levelContent);
    LevelsItem* item = made ? made->GetComponent<LevelsItem>() : nullptr;
    if (!item) return;
    made->SetActive(true);
    item->level = level;
    // The tile is owned by the grid from the start, so that clearing the grid (or closing the screen)
    // before its preview has arrived still takes it away.
    levelItems.push_back(item);
    // The handle is kept so that ClearLevels can stop a load that is still waiting.
    levelLoads_.push_back(StartCoroutine(LoadLevel(item)));
}

// The tile can be destroyed during the wait, so the raw pointer is not used after it. The click
// handler is set here as well, so a tile leads to ChooseLevel only once its lock is known.
Engine::Task LevelsController::LoadLevel(LevelsItem* item) {
    Engine::WeakRef<LevelsItem> tile(item);
    co_await Engine::Wait::NextFrame();
    LevelsItem* t = tile.get();
    if (!t) co_return;
    t->SetPreview(Preview(t->level));
    t->SetStar(Progress().GetLevelStars(t->level));
    t->SetUnlocked(Playable(t->level));
    t->onClick = [this](std::int64_t level) { ChooseLevel(level); };
}

// The loads are stopped before their tiles are destroyed, and both lists are emptied so that the
// next chapter starts from nothing.
void LevelsController::ClearLevels() {
    for (auto& load : levelLoads_) StopCoroutine(load);
    levelLoads_.clear();
    for (LevelsItem* item : levelItems)
        Engine::Destroy(item->gameObject());
    levelItems.clear();
}

void LevelsController::ChooseLevel(std::int64_t level) {
    // A tile past the list, or one whose lock a stale state hid, never opens a level.
    if (!Playable(level)) {
        ShowMessage(Localization::GetText("locked"), Localization::GetText("locked_description"));
        return;
    }
    Progress().ChooseLevel(level);
    // Captures only the level number, because unloading the scene takes this controller with it.
    // The home screen is looked up when the callback runs and then starts the chosen level.
    PanelFade::ShowBlockingInput([level] {
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
        if (auto* home = MainController::Instance()) home->ReloadGameScene("main", level);
    });
}

void LevelsController::Home() {
    // A second press while the fade runs would count the push twice and queue a second leave.
    if (leaving_) return;
    leaving_ = true;
    Dorvel::SecurePrefs::AddLong("tracker_home_push", 1);
    PanelFade::ShowBlockingInput([] {
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
        if (auto* home = MainController::Instance()) home->StartEnumerator();
    });
}

void LevelsController::BackToChapter() {
    Engine::WeakRef<LevelsController> self(this);
    PanelFade::Show([self] {
        // Lifted before the screen is tested, so the fade does not stay up when the screen has
        // gone in the meantime.
        PanelFade::Hide();
        auto* screen = self.get();
        if (!screen) return;
        if (screen->panelCategory) screen->panelCategory->SetActive(true);
        if (screen->panelLevels) screen->panelLevels->SetActive(false);
        // The header is shared with the grid: the list names its whole range again, not the last chapter.
        screen->ShowListTitle();
        screen->ClearLevels();
    });
}

void LevelsController::ShowListTitle() {
    if (levelText) levelText->SetText("1-" + std::to_string(LevelCount()));
}

void LevelsController::Update() {
    // An open alert keeps the key to itself, so one press does not also leave the screen behind
    // it. While the screen is opening or leaving, the key is ignored too.
    if (!opened_ || leaving_ || PopupAlert::IsVisible() || !Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) return;
    if (panelCategory && panelCategory->activeSelf()) Home();
    else BackToChapter();
}

}  // namespace Water
