#include "monetisation/portals/FennicAdsController.h"

#include "engine/core/GameObject.h"

namespace Qel {

void FennicAdsController::BeginAdBreak(std::function<void()>, std::function<void()>) {}
void FennicAdsController::BeginAdBreakRewarded(std::function<void()>, std::function<void()>) {}
void FennicAdsController::Awake() { Engine::Destroy(gameObject()); }

}  // namespace Qel
