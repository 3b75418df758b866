#pragma once

namespace Qel {
class QelController;
class QelAds;

// Connects the host to the event hub, the attribution wrapper, the typed-event facade and the ads half.
void InstallMonetisationLinks(QelController& host, QelAds& ads);
}  // namespace Qel
