#include "monetisation/ads/AdMessages.h"

#include "engine/core/Log.h"
#include "foundation/localization/Localization.h"

namespace Qel {

void AdMessages::ShowRewardedUnavailable() {
    ++shown_;
    bool localized = Dorvel::Localization::IsReady();
    std::string title = localized ? Dorvel::Localization::GetText("whoops") : "Whoops!";
    std::string message = localized ? Dorvel::Localization::GetText("rewarded_ad_error")
                                    : "We are having trouble connecting to the network.\nPlease check your connection or try again later.";
    std::string ok = localized ? Dorvel::Localization::GetText("ok") : "Ok";
    // MESSAGE BOX: switch to PopupAlert::Create(title, message), AddAction(ok, {}), Show() once the
    // message box is on main; until then the box is only logged.
    Engine::Log::Info("Message box: " + title + " / " + message + " [" + ok + "]");
}

}  // namespace Qel
