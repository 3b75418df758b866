/*
 * Registers a check for each network service setting, paired with the wording of what a valid
 * value looks like; the key and time checks accept a value exactly when its parser does.
 */
#include "foundation/host/ServiceSettings.h"

#include "engine/crypto/Fernet.h"
#include "engine/crypto/Rsa.h"
#include "engine/platform/Platform.h"
#include "foundation/host/UtcClock.h"

namespace Dorvel {

void AddServiceSettingRules(Engine::Settings& s) {
    auto url = [](const std::string& v) { return Engine::Platform::IsOpenableUrl(v); };
    s.AddRule("dayServiceUrl", url, "an http or https address");
    s.AddRule("mabServiceUrl", url, "an http or https address");
    s.AddRule("mabTokenKey", [](const std::string& v) { return Engine::Fernet::FromKey(v).has_value(); },
              "32 bytes written in URL-safe Base64");
    s.AddRule("mabPublicKey", [](const std::string& v) { return Engine::RsaPublicKey::FromXml(v) != nullptr; },
              "an RSA public key in the XML key form");
    // Empty must pass, since UtcClock::StartFromSetting takes it to mean the system clock.
    s.AddRule("clockStartUtc", [](const std::string& v) { return v.empty() || UtcClock::ParseIso8601(v).has_value(); },
              "empty or an ISO 8601 UTC time such as 2019-12-24T09:00:00Z");
}

}  // namespace Dorvel
