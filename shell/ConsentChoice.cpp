/*
 * Keeps the consent answer as flags in the secure prefs and passes the ads flag on to ad
 * mediation. Store writes the flags, saves and then applies them, while Apply alone sends again
 * what is stored.
 */
#include "shell/ConsentChoice.h"

#include "engine/services/AdMediation.h"
#include "engine/services/ServiceRecord.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Water {

using Dorvel::SecurePrefs;

namespace {
// Only a stored false refuses; prefs that are not ready or a missing key count as allowed. The
// initialised test comes first so that the prefs are not read too early.
bool Allowed(const char* key) { return !SecurePrefs::IsInitialized() || !SecurePrefs::HasKey(key) || SecurePrefs::GetBool(key); }
const char* Word(bool allowed) { return allowed ? "granted" : "denied"; }
}  // namespace

bool ConsentChoice::Answered() { return SecurePrefs::IsInitialized() && SecurePrefs::GetBool(kAnsweredKey); }
bool ConsentChoice::Analytics() { return Allowed(kAnalyticsKey); }
bool ConsentChoice::Ads() { return Allowed(kAdsKey); }

void ConsentChoice::Store(bool analytics, bool ads) {
    if (!SecurePrefs::IsInitialized()) return;
    SecurePrefs::SetBool(kAnsweredKey, true);
    SecurePrefs::SetBool(kAnalyticsKey, analytics);
    SecurePrefs::SetBool(kAdsKey, ads);
    if (auto* host = Qel::QelController::Instance()) host->SaveProgress();
    // Comes after the writes because Apply reads the ads flag back from the prefs.
    Apply();
    // What each analytics suite is told, so that a reader of the records sees the answer.
    for (const char* service : {"eventAnalytics", "typedAnalytics", "productAnalytics"})
        Engine::ServiceRecord::Write(service, "consent", {{"analytics", Word(analytics)}, {"ads", Word(ads)}});
}

void ConsentChoice::Apply() { Engine::AdMediation::Get().SetHasUserConsent(Ads()); }

}  // namespace Water
