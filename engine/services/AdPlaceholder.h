#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

namespace UI {
class Button;
class Text;
}  // namespace UI

// The full-screen ad the stand-in mediation service shows: a canvas above every other one (the game and
// its input blocker stay covered), a countdown, then a close button. Game sound is paused while it shows.
// A click on the ad's body counts as an ad click; Escape closes it early. Headless runs have no viewer, so
// the ad closes itself when its countdown ends. `declineHalfway` closes it halfway, unwatched.
class AdPlaceholder : public Component {
public:
    static constexpr int kSortingOrder = 32500;  // above the host's input blocker (32000)

    static AdPlaceholder* Open(const std::string& adUnitId, double seconds, bool declineHalfway);
    // Removes it without any notice (the service was reset).
    void Dismiss();

    const std::string& adUnitId() const { return adUnitId_; }
    double remaining() const { return duration_ - elapsed_; }
    bool closeShown() const;
    void Close();  // the close button: watched when the countdown has ended

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Finish(bool watchedToEnd);
    void PauseSound(bool paused);

    std::string adUnitId_;
    double duration_ = 3;
    double elapsed_ = 0;
    bool declineHalfway_ = false;
    bool finished_ = false;
    UI::Text* countdown_ = nullptr;
    UI::Button* close_ = nullptr;
    std::vector<std::uint64_t> pausedVoices_;
};

}  // namespace Engine
