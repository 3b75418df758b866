#pragma once
#include <string>

#include "foundation/prefs/SecureInt.h"
#include "modes/CoveredFlowView.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Water::Flows::Views {

// The Vovude Glass screen: the run's score and the best one, the swipe tutorial and the revive panel a
// loss with points opens (a video keeps the score, giving up ends the run). A new best is stored the
// moment it is reached, so no way of ending the game loses it.
class FlipFlowView : public CoveredFlowView {
public:
    static inline int interstitialAttempt = 0;  // level loads since the last interstitial request

    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::UI::Text* scoreText = nullptr;
    Engine::UI::Text* bestScoreText = nullptr;
    Engine::GameObject* tutorial = nullptr;
    Engine::GameObject* panelRevive = nullptr;
    Engine::UI::Button* buttonHome = nullptr;        // Home
    Engine::UI::Button* buttonRevive = nullptr;      // Revive
    Engine::UI::Button* buttonSkipRevive = nullptr;  // SkipRevive

    Dorvel::SecureInt currentScore;
    int bestScore = 0;

    void Awake() override;
    void Initialize() override;
    void Home() override;

    void SetScore(const Dorvel::SecureInt& score);
    void HideTutorial();
    void ShowRevive();
    void TrackComplete();
    void Revive();
    void SkipRevive();

    static bool IsInterstitialEnabled();
    static bool CanShowInterstitial();
    void TryToShowInterstitial();

    // "missionStarted" or "missionCompleted" (with the coins gained since the last one).
    void SendMission(const std::string& event) const;

private:
    // The best score as the stars of flip level 1, saved now; the store keeps only a higher one.
    void StoreBest(int score) const;
    bool leaving_ = false;
};

}  // namespace Water::Flows::Views
