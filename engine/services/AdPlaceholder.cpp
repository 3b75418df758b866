/*
 * Builds a full-screen ad canvas in code, counts it down and tells AdMediation how it ended. Open
 * creates the object, has Build fill it and silences the playing voices; from then on Update
 * drives the countdown and picks the ending. The close button, Escape, the halfway decline and a
 * headless run end in Finish, which reports whether the ad was watched, while Dismiss ends it
 * without a report. Update and Close check finished_ so that one ad is not reported twice, and
 * pausedVoices_ holds the voices to resume.
 */
#include "engine/services/AdPlaceholder.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// With equal anchors, size is the element's own size; with stretched anchors it is added to the
// parent's, so {-40, -40} inside the 760 card gives 720.
UI::RectTransform* rect(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
    auto* go = GameObject::Create(name, parent->transform());
    auto* r = go->AddComponent<UI::RectTransform>();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// The text stretches over its parent and takes no pointer, so a click on it reaches the button
// underneath.
UI::Text* label(GameObject* parent, const char* name, const std::string& text, int size, Color color) {
    auto* r = rect(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = r->gameObject()->AddComponent<UI::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->alignment = UI::TextAnchor::MiddleCenter;
    t->bold = true;
    t->raycastTarget = false;
    return t;
}

}  // namespace

AdPlaceholder* AdPlaceholder::Open(const std::string& adUnitId, double seconds, bool declineHalfway) {
    auto* go = GameObject::Create("AdPlaceholder");
    SceneManager::DontDestroyOnLoad(go);
    // Stays inactive until the widgets exist, because Update uses countdown_ and close_ without a
    // null check.
    go->SetActive(false);
    auto* p = go->AddComponent<AdPlaceholder>();
    p->adUnitId_ = adUnitId;
    // A negative length becomes 0, which shows the close button from the start.
    p->duration_ = std::max(0.0, seconds);
    p->declineHalfway_ = declineHalfway;
    p->Build();
    go->SetActive(true);
    p->PauseSound(true);
    return p;
}

void AdPlaceholder::Build() {
    auto* canvas = gameObject()->AddComponent<UI::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->match = 0.5f;
    GameObject* root = gameObject();

    // The body: the whole screen, so nothing of the game below takes the pointer; a click is an ad click.
    auto* body = rect(root, "Body", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    body->gameObject()->AddComponent<UI::Image>()->SetColor(Color::FromHex("#2b303d"));
    auto* bodyButton = body->gameObject()->AddComponent<UI::Button>();
    bodyButton->looks.pressedColor = Color::White();
    // The handler holds its own copy of the id and so does not depend on this component's fields.
    std::string unit = adUnitId_;
    bodyButton->onClick.AddListener(this, [unit] { AdMediation::Get().OnPlaceholderClicked(unit); });

    auto* card = rect(body->gameObject(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 760}, {0, 80});
    auto* cardImage = card->gameObject()->AddComponent<UI::Image>();
    cardImage->SetColor(Color::FromHex("#f0a860"));
    // The card and its inner panel let the pointer through, so the whole body acts as one button.
    cardImage->raycastTarget = false;
    auto* inner = rect(card->gameObject(), "Inner", {0, 0}, {1, 1}, {-40, -40}, {0, 0});
    auto* innerImage = inner->gameObject()->AddComponent<UI::Image>();
    innerImage->SetColor(Color::FromHex("#f8cf98"));
    innerImage->raycastTarget = false;
    label(inner->gameObject(), "Title", "AD", 220, Color::FromHex("#2b303d"));

    auto* count = rect(body->gameObject(), "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 160}, {0, -420});
    countdown_ = label(count->gameObject(), "Seconds", "", 120, Color::White());

    auto* close = rect(body->gameObject(), "Close", {1, 1}, {1, 1}, {150, 150}, {-110, -140});
    close->gameObject()->AddComponent<UI::Image>()->SetColor(Color::White());
    close_ = close->gameObject()->AddComponent<UI::Button>();
    label(close->gameObject(), "Cross", "X", 96, Color::FromHex("#2b303d"));
    close_->onClick.AddListener(this, [this] { Close(); });
    close->gameObject()->SetActive(duration_ <= 0);
    countdown_->SetText(std::to_string(static_cast<int>(std::ceil(duration_))));
}

// False until Build has made the button; after that it follows the button's own active flag.
bool AdPlaceholder::closeShown() const { return close_ && close_->gameObject()->activeSelf(); }

void AdPlaceholder::Update() {
    if (finished_) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    elapsed_ += Time::unscaledDeltaTime();
    double left = duration_ - elapsed_;
    // Tested after this frame's time is added: with a 3 s ad, Escape at 1 s reports unwatched and
    // at 3.1 s watched.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Finish(left <= 0);
        return;
    }
    // A 3 s ad ends on the first frame at or past 1.5 s. With a length of 0 the condition holds on
    // the first update, so that ad also ends unwatched.
    if (declineHalfway_ && elapsed_ >= duration_ / 2) {
        Finish(false);
        return;
    }
    if (left > 0) {
        // Rounded up, so 2.3 s left reads "3" and "1" stays until the time is over.
        countdown_->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        return;
    }
    countdown_->SetText("");
    if (!closeShown()) close_->gameObject()->SetActive(true);
    Runtime* runtime = Runtime::Current();
    if (runtime && runtime->options().headless) Finish(true);
}

// May be called from code before the button shows; the ad then counts as unwatched.
void AdPlaceholder::Close() {
    if (!finished_) Finish(elapsed_ >= duration_);
}

void AdPlaceholder::Finish(bool watchedToEnd) {
    finished_ = true;
    PauseSound(false);
    // The id is copied before Destroy so the report does not read a member afterwards. Sound
    // resumes before the report, so an ad opened by a listener finds the voices playing and can
    // pause them itself.
    std::string unit = adUnitId_;
    Destroy(gameObject());
    AdMediation::Get().OnPlaceholderClosed(unit, watchedToEnd);
}

void AdPlaceholder::Dismiss() {
    finished_ = true;
    PauseSound(false);
    Destroy(gameObject());
}

// After Finish or Dismiss the list is normally empty and this does nothing; it matters when the
// object is destroyed some other way.
void AdPlaceholder::OnDestroy() { PauseSound(false); }

void AdPlaceholder::PauseSound(bool paused) {
    Runtime* runtime = Runtime::Current();
    AudioSystem* audio = runtime ? runtime->system<AudioSystem>() : nullptr;
    if (!audio) return;
    if (paused) {
        // Only voices playing now are paused and remembered, so one the game had already paused
        // stays paused afterwards.
        for (auto& v : audio->voices())
            if (!v.paused) {
                audio->SetPaused(v.id, true);
                pausedVoices_.push_back(v.id);
            }
        return;
    }
    // A voice may have ended during the ad, so its id is checked before it is resumed.
    for (auto id : pausedVoices_)
        if (audio->IsActive(id)) audio->SetPaused(id, false);
    pausedVoices_.clear();
}

}  // namespace Engine
