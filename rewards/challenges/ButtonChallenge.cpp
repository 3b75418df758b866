/*
 * Keeps the faces of the challenge launchers in step with the player's progress. Start subscribes
 * to language and remote-variable changes, and each of these, like Start itself, runs the virtual
 * UpdateUI of the concrete kind. UpdateUI asks ChallengeStore whether the mode is open, passes the
 * answer to SetLocked, then fills in the text and may override whether the button takes presses.
 * SetLocked has to come first, because it sets IsLocked, which the later steps read.
 */
#include "rewards/challenges/ButtonChallenge.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/Extensions.h"
#include "puzzle/level/LevelDirectory.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Water::Rewards {

namespace {

// Level facts as the buttons read them; before the store or the levels are up, nothing is won.
int Stars(const std::string& levelClass, std::int64_t level) {
    // Both the directory and the preferences must be up before progress is read; otherwise the
    // answer is 0, which callers treat as not won.
    LevelDirectory* directory = LevelDirectory::Instance();
    if (!directory || !Dorvel::SecurePrefs::IsInitialized()) return 0;
    return directory->progress().GetLevelStars(levelClass, level);
}

std::int64_t LatestCompleted(const std::string& levelClass) {
    LevelDirectory* directory = LevelDirectory::Instance();
    if (!directory || !Dorvel::SecurePrefs::IsInitialized()) return 0;
    return directory->progress().GetLatestCompletedLevel(levelClass);
}

// Needs no preferences, unlike the two helpers above: the count comes from the catalogue and not
// from saved progress.
int LevelCount(const std::string& levelClass) {
    LevelDirectory* directory = LevelDirectory::Instance();
    return directory ? directory->catalog().GetLevelCount(levelClass) : 0;
}

void SetText(Engine::UI::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The number is passed as the text's parameter "0", so the translation decides where it stands in
// the sentence.
std::string UnlockText(int level) {
    return Dorvel::Localization::GetText("challenge_unlock", {{"0", std::to_string(level)}});
}

}  // namespace

void ButtonChallenge::Describe(Engine::TypeBuilder& t) {
    t.Field("button", &ButtonChallenge::button).Field("panelUnlocked", &ButtonChallenge::panelUnlocked);
    t.Field("panelLocked", &ButtonChallenge::panelLocked);
}

void ButtonChallenge::Start() {
    // A button set through the described field wins; the component lookup only fills a gap.
    if (!button) button = GetComponent<Engine::UI::Button>();
    Dorvel::Localization::OnLanguageChanged().AddListener(this, [this] { UpdateUI(); });
    // The unlock levels are remote variables, so an update can open or close a mode while the
    // button is on screen. Without a host the face is still drawn once, below.
    if (auto* host = Qel::QelController::Instance()) host->onRemoteVarsUpdated.AddListener(this, [this] { UpdateUI(); });
    UpdateUI();
}

// A null object is skipped, so a launcher may leave a panel unset.
void ButtonChallenge::Show(Engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Switches the whole object that carries the text, not only the text component.
void ButtonChallenge::Show(Engine::UI::Text* text, bool on) {
    if (text) text->gameObject()->SetActive(on);
}

void ButtonChallenge::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

// Swaps the two faces and sets the press to match. Kinds that want a locked or finished button to
// take presses must call SetInteractable after this, or it is overwritten.
void ButtonChallenge::SetLocked(bool locked) {
    Show(panelLocked, locked);
    Show(panelUnlocked, !locked);
    SetInteractable(!locked);
    IsLocked = locked;
}

// Does nothing while locked, so a finished state cannot turn a locked button back on. When
// unlocked, passing false enables the button again.
void ButtonChallenge::SetCompleted(bool isCompleted) {
    if (!IsLocked) SetInteractable(!isCompleted);
}

void ButtonChallengeZeduZizor::Describe(Engine::TypeBuilder& t) {
    // The base fields are described first; without this call button, panelUnlocked and panelLocked
    // would be missing from this kind's description.
    ButtonChallenge::Describe(t);
    t.Field("lockedText", &ButtonChallengeZeduZizor::lockedText).Field("progressText", &ButtonChallengeZeduZizor::progressText);
    t.Field("browseIcon", &ButtonChallengeZeduZizor::browseIcon).Field("panelLocked2", &ButtonChallengeZeduZizor::panelLocked2);
    t.Field("panelLocked3", &ButtonChallengeZeduZizor::panelLocked3);
}

void ButtonChallengeZeduZizor::UpdateUI() {
    // UpdateUI runs repeatedly on the same objects, so whatever an earlier pass may have switched
    // is reset first. SetLocked takes care of panelLocked.
    Show(progressText, true);
    Show(browseIcon, false);
    Show(panelLocked2, false);
    Show(panelLocked3, false);
    const int unlockLevel = ChallengeStore::ZeduZizorLevelUnlock();
    const bool unlockWon = Stars("main", unlockLevel) > 0;
    const bool part2Won = Stars("main", 25) > 0;
    const bool part3Won = Stars("main", 60) > 0;
    const std::int64_t latest = LatestCompleted("dont_drop");
    // The lock is asked for the next level to play: with 10 levels done the question is about
    // level 11, which belongs to part 2 and has its own conditions.
    SetLocked(!ChallengeStore::IsChallengeZeduZizorLevelUnlocked(latest + 1));
    if (IsLocked) {
        // Part 2 is tested first, so a player who has won neither main level 25 nor 60 sees
        // panelLocked2.
        SetText(lockedText, UnlockText(unlockLevel));
        // A played-out part waiting on a main level still takes the press: it leads to the hub's tab.
        if (!part2Won && unlockWon) {
            Show(panelLocked, false);
            Show(panelLocked2, true);
            SetInteractable(true);
        } else if (unlockWon && !part3Won) {
            Show(panelLocked, false);
            Show(panelLocked3, true);
            SetInteractable(true);
        }
        return;
    }
    SetText(progressText, std::to_string(latest) + "/" + std::to_string(LevelCount("dont_drop")));
    const bool completed = ChallengeStore::IsChallengeCompleted("dont_drop");
    SetCompleted(completed);
    // SetCompleted has just switched the press off; it is switched on again here, with the browse
    // icon in place of the progress text.
    if (completed) {
        Show(progressText, false);
        Show(browseIcon, true);
        SetInteractable(true);
    }
}

void ButtonChallengeVovudeGlass::Describe(Engine::TypeBuilder& t) {
    ButtonChallenge::Describe(t);
    t.Field("lockedText", &ButtonChallengeVovudeGlass::lockedText).Field("progressText", &ButtonChallengeVovudeGlass::progressText);
}

void ButtonChallengeVovudeGlass::UpdateUI() {
    // SetCompleted is not called for this mode, so once unlocked the button takes presses whatever
    // the best score is.
    SetLocked(!ChallengeStore::IsChallengeVovudeUnlocked());
    if (IsLocked) SetText(lockedText, UnlockText(ChallengeStore::VovudeLevelUnlock()));
    else SetText(progressText, Dorvel::Extensions::Format(ChallengeStore::VovudeBestScore()));
}

void ButtonChallengePrecise::Describe(Engine::TypeBuilder& t) {
    ButtonChallenge::Describe(t);
    t.Field("lockedText", &ButtonChallengePrecise::lockedText).Field("progressText", &ButtonChallengePrecise::progressText);
}

void ButtonChallengePrecise::UpdateUI() {
    SetLocked(!ChallengeStore::IsChallengePreciseUnlocked());
    if (IsLocked) {
        SetText(lockedText, Dorvel::Localization::GetText(
                                "precise_unlock_text", {{"0", std::to_string(ChallengeStore::TotalChallengeLevels())}}));
        return;
    }
    // The star record of level 1 serves as the score of the whole mode and is set against its
    // level count: a record of 3 with 10 levels reads "3/10".
    const int best = Stars("precise", 1);
    const int count = LevelCount("precise");
    SetText(progressText, std::to_string(best) + "/" + std::to_string(count));
    SetCompleted(best >= count);
    // Played out, it still takes the press: the launcher offers to start over.
    SetInteractable(true);
}

}  // namespace Water::Rewards
