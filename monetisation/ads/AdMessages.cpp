/*
 * Builds and shows the one-button box for a missing rewarded video, taking its texts from the
 * localization tables or, before those are loaded, from fixed English.
 */
#include "monetisation/ads/AdMessages.h"

#include "engine/core/Log.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"
#include "foundation/ui/PopupAlert.h"

namespace Qel {

void AdMessages::ShowRewardedUnavailable() {
    ++shown_;
    // Asked once, so title, message and button come from the same source.
    bool localized = Dorvel::Localization::IsReady();
    std::string title = localized ? Dorvel::Localization::GetText("whoops") : "Whoops!";
    std::string message = localized ? Dorvel::Localization::GetText("rewarded_ad_error")
                                    : "We are having trouble connecting to the network.\nPlease check your connection or try again later.";
    std::string ok = localized ? Dorvel::Localization::GetText("ok") : "Ok";
    Water::PopupAlert* box = Water::PopupAlert::Create(title, message);
    // Without a box the texts go to the log; the count was raised already.
    if (!box) {
        Engine::Log::Warning("The message box could not be made: " + title + " / " + message);
        return;
    }
    box->AddAction(localized ? Dorvel::ToUpperText(ok) : ok, [] {});
    box->Show();
}

}  // namespace Qel
