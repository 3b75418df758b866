#pragma once

namespace Water {

// The player's answer on the consent screen, kept in the save and handed to the ad and analytics
// stand-ins: at the answer and again at every launch once the save is read.
class ConsentChoice {
public:
    static constexpr const char* kAnsweredKey = "gdpr_answered";    // bool: the player chose once
    static constexpr const char* kAnalyticsKey = "gdpr_analytics";  // bool: analytics allowed
    static constexpr const char* kAdsKey = "gdpr_ads";              // bool: personalised ads allowed

    static bool Answered();
    // Allowed unless the player refused (nothing refused before the first answer).
    static bool Analytics();
    static bool Ads();
    // Stores the answer, saves, applies it and records it with the analytics stand-ins.
    static void Store(bool analytics, bool ads);
    // Gives the stored answer to the ad network (no personalised ads after a refusal).
    static void Apply();
};

}  // namespace Water
