#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Qel {

// The first web portal's ad bridge. On this edition every call does nothing; as a component it removes
// its own object at once.
class FennicAdsController : public Engine::Component {
public:
    static void BeginAdBreak(std::function<void()> completedCallback, std::function<void()> errorCallback);
    static void BeginAdBreakRewarded(std::function<void()> completedCallback, std::function<void()> errorCallback);
    static void ShowBannerFennic() {}
    static void HideBannerFennic() {}
    void Awake() override;
};

}  // namespace Qel
