/*
 * Turns gameplay moments into named events with text parameters. Apart from TrackTransaction, the
 * methods build a GameEvent and pass it to RecordEvent, which keeps a copy for the current run and
 * then sends the event on. Nothing here looks at the initialized flag, so events are recorded and
 * sent before Init as well.
 */
#include "monetisation/analytics/DDNAExtension.h"

#include "engine/services/OutsideServices.h"

namespace Qel {

// The kept copy and the sent event differ when a key is added twice: the map holds the last value,
// while the outgoing list carries both in the order added.
void DDNAExtension::RecordEvent(const GameEvent& e) {
    Built b{e.name(), {}};
    for (auto& [k, v] : e.parameters()) b.parameters[k] = v;
    built_.push_back(std::move(b));
    Engine::TypedAnalytics::Get().LogEvent(e.name(), e.parameters());
}

// Gives the started, failed, abandoned and hint events the same parameter set, so a change here
// alters all four. The temporary event lives until RecordEvent returns, which keeps the chained
// references valid.
void DDNAExtension::level(const char* name, const std::string& id, const std::string& levelName, const std::string& type) {
    RecordEvent(GameEvent(name).AddParam("levelID", id).AddParam("levelName", levelName).AddParam("levelType", type));
}

void DDNAExtension::TrackLevelStarted(const std::string& id, const std::string& n, const std::string& t) { level("levelStarted", id, n, t); }
void DDNAExtension::TrackLevelFailed(const std::string& id, const std::string& n, const std::string& t) { level("levelFailed", id, n, t); }
void DDNAExtension::TrackLevelAbandoned(const std::string& id, const std::string& n, const std::string& t) {
    level("levelAbandoned", id, n, t);
}
void DDNAExtension::TrackHintUsed(const std::string& id, const std::string& n, const std::string& t) { level("hintUsed", id, n, t); }

void DDNAExtension::TrackLevelCompleted(const std::string& id, const std::string& n, const std::string& t, int stars, int coins, int hints) {
    // The counts are widened to std::int64_t on purpose: a plain int converts equally well to the
    // integer and bool overloads of AddParam, and the call would be ambiguous.
    RecordEvent(GameEvent("levelCompleted")
                    .AddParam("levelID", id)
                    .AddParam("levelName", n)
                    .AddParam("levelType", t)
                    .AddParam("stars", std::int64_t{stars})
                    .AddParam("coinsEarned", std::int64_t{coins})
                    .AddParam("hintsEarned", std::int64_t{hints}));
}

void DDNAExtension::TrackBonusCollected(const std::string& name, std::int64_t coins, std::int64_t hints) {
    RecordEvent(GameEvent("bonusCollected").AddParam("bonusName", name).AddParam("coinsEarned", coins).AddParam("hintsEarned", hints));
}

// A transaction builds no event of its own.
void DDNAExtension::TrackTransaction(const std::string& name, const ProductData& product, const ProductSpent& productSpent) {
    // Kept for transactions() alone; the typed analytics service receives nothing.
    transactions_.push_back({name, product, productSpent});
}

void DDNAExtension::TrackOptions(const std::string& name, bool value) {
    // The std::string wrapper matters: a bare literal would convert to bool ahead of std::string,
    // and the action would be recorded as "true" instead of "toggle".
    RecordEvent(GameEvent("options").AddParam("optionName", name).AddParam("action", std::string("toggle")).AddParam("changeValue", value));
}

void DDNAExtension::TrackFtueStep(const std::string& name, int stepNumber) {
    RecordEvent(GameEvent("ftueStep").AddParam("ftueStepName", name).AddParam("ftueStepNumber", std::int64_t{stepNumber}));
}

void DDNAExtension::TrackEquip(const std::string& name, const std::string& type) {
    RecordEvent(GameEvent("equip").AddParam("itemName", name).AddParam("itemType", type));
}

void DDNAExtension::TrackRewardedVideo(const std::string& levelId, const std::string& reason, bool isFail, const std::string& resourceName,
                                       int resourceQuantity) {
    // A bool argument matches its own overload exactly, so is_ad_view_fail is recorded as "true"
    // or "false"; a quantity of 5 becomes the text "5".
    RecordEvent(GameEvent("rewarded_video")
                    .AddParam("video_reason", reason)
                    .AddParam("is_ad_view_fail", isFail)
                    .AddParam("resource_name", resourceName)
                    .AddParam("resource_quantity", std::int64_t{resourceQuantity})
                    .AddParam("level_id", levelId));
}

void DDNAExtension::TrackRewardedVideoComplete(const std::string& levelId, const std::string& reason) {
    RecordEvent(GameEvent("rewarded_video_complete").AddParam("level_id", levelId).AddParam("video_reason", reason));
}

void DDNAExtension::TrackInterstitialVideo(const std::string& levelId, const std::string& reason, bool isFail) {
    RecordEvent(GameEvent("interstitial_video").AddParam("level_id", levelId).AddParam("is_ad_view_fail", isFail).AddParam("video_reason", reason));
}

void DDNAExtension::TrackInterstitialVideoComplete(const std::string& levelId, const std::string& reason) {
    RecordEvent(GameEvent("interstitial_video_complete").AddParam("level_id", levelId).AddParam("video_reason", reason));
}

}  // namespace Qel
