#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Engine {

namespace UI {
class RectTransform;
}

// The banner the stand-in mediation service shows: a band across the bottom of the screen, as tall as
// the adaptive banner for the screen's width, on a canvas above the game (full-screen ads and the host's
// input blocker stay above it). A click on it is a banner click.
class BannerPlaceholder : public Component {
public:
    static constexpr int kSortingOrder = 31000;  // below the host's input blocker (32000)

    static BannerPlaceholder* Open(const std::string& adUnitId);
    // The band's height in screen pixels: the adaptive banner height for the screen's width, in pixels.
    static float HeightPixels();

    const std::string& adUnitId() const { return adUnitId_; }
    void Close();

    void Update() override;

private:
    void Build();
    void Fit();

    std::string adUnitId_;
    UI::RectTransform* band_ = nullptr;
};

}  // namespace Engine
