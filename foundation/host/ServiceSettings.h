#pragma once
#include "engine/config/Settings.h"

namespace Dorvel {

// Rules of the network service settings: dayServiceUrl and mabServiceUrl (http or https addresses, the
// services' bases), mabTokenKey (32 bytes of URL-safe Base64), mabPublicKey (an RSA public key in the XML
// key form) and clockStartUtc (empty, or an ISO 8601 UTC time the game's clock starts from).
void AddServiceSettingRules(Engine::Settings& settings);

}  // namespace Dorvel
