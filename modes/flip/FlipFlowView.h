#pragma once
#include <string>

#include "foundation/prefs/SecureInt.h"
#include "modes/ReviveFlowView.h"

namespace Engine::UI {
class Text;
}

namespace Water::Flows::Views {

// The Vovude Glass screen: the run's score and the best one, the swipe tutorial and the revive panel a
// loss with points opens (a video keeps the score, giving up ends the run). A new best is stored the
// moment it is reached, so no way of ending the game loses it.
class FlipFlowView : public ReviveFlowView {
public:
    static inline int interstitialAttempt = 0;  // level loads since the last interstitial request

    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::UI::Text* scoreText = nullptr;
    Engine::UI::Text* bestScoreText = nullptr;

    Dorvel::SecureInt currentScore;
    int bestScore = 0;

    void Initialize() override;
    void Home() override;

    void SetScore(const Dorvel::SecureInt& score);
    void ShowRevive();
    void TrackComplete();
    void Revive() override;
    void SkipRevive() override;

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
