#pragma once
#include <functional>
#include <map>
#include <string>

namespace Qel {

// The attribution wrapper: events by name, sent with the token the event table gives for the lower-cased
// name, only once the attribution launcher has launched. The table comes from the settings: every
// setting "adjustEvent.<name>" holds the token of <name>.
class AdjustExtension {
public:
    static void Init();
    static void Init(std::map<std::string, std::string> nameToToken);
    static void TrackEvent(const std::string& name, std::function<void()> callback = nullptr);

    static void TrackLevelAttempt() { TrackEvent("af_level_attempt"); }
    static void TrackHintUsage() { TrackEvent("af_hint_usage"); }
    static void TrackSessions1() { TrackEvent("af_playsession_1"); }
    static void TrackSessions10() { TrackEvent("af_playsession_10"); }
    static void TrackSessions25() { TrackEvent("af_playsession_25"); }
    static void TrackSessions50() { TrackEvent("af_playsession_50"); }
    static void TrackSessions100() { TrackEvent("af_playsession_100"); }
    static void TrackRetained1Day() { TrackEvent("af_day_1_retained"); }
    static void TrackRetained3Day() { TrackEvent("af_day_3_retained"); }
    static void TrackRetained7Day() { TrackEvent("af_day_7_retained"); }
    static void TrackRetained14Day() { TrackEvent("af_day_14_retained"); }
    static void TrackRetained21Day() { TrackEvent("af_day_21_retained"); }
    static void TrackRetained30Day() { TrackEvent("af_day_30_retained"); }
    static void TrackRetainedDay() { TrackEvent("af_days_retained"); }
    // Coins or hints spent; the three arguments are not sent.
    static void TrackCurrencyUsage(const std::string& content, const std::string& creditsUsed, const std::string& virtualCurrencyName) {
        (void)content, (void)creditsUsed, (void)virtualCurrencyName;
        TrackEvent("af_spent_credits");
    }

    static const std::map<std::string, std::string>& table();

private:
    static std::map<std::string, std::string>& tableRef();
};

}  // namespace Qel
