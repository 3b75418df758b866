#pragma once

namespace Qel {
class QelController;
}

namespace Water {

// Gives the ad placement rules and the analytics what they read of the levels, the wallet and the screens
// above them.
void InstallMonetisationHooks(Qel::QelController& host);
// The player level (the highest completed main level) and experience (the main star total) to the
// publisher's analytics suite.
void UpdateBAPlayerData();

}  // namespace Water
