#pragma once

namespace Water {

// Gives the ad placement rules what they read of the levels and the screens above them.
void InstallAdRuleHooks();

}  // namespace Water
