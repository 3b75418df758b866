#pragma once

namespace Qel {
class QelController;
}

namespace Water {

// Gives the ad placement rules what they read of the levels and the screens above them.
void InstallAdRuleHooks(Qel::QelController& host);

}  // namespace Water
