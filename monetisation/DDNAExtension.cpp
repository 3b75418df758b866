/*
 * Shapes each event's arguments into a name with text parameters and appends it to a list in
 * memory. Level events pass through level(), which adds the shared level fields, and the others go
 * straight to build(); transactions bypass both and keep their typed form. The lists grow until
 * ResetRun empties them.
 */
#include "monetisation/DDNAExtension.h"

#include "foundation/prefs/NumberText.h"

namespace Qel {

using Dorvel::NumberText;

// Lowers the initialised flag too, so Init has to be called again before IsInitialized reports
// true.
void DDNAExtension::ResetRun() {
    isInitialized_ = false;
    built_.clear();
    transactions_.clear();
}

void DDNAExtension::build(std::string name, std::map<std::string, std::string> parameters) {
    built_.push_back({std::move(name), std::move(parameters)});
}

void DDNAExtension::level(const char* name, std::int64_t id, const std::string& levelName, const std::string& type,
                          std::map<std::string, std::string> extra) {
    // Written after the caller's extras, so these three keys win over extras of the same name.
    extra["levelId"] = NumberText::Int(id);
    extra["levelName"] = levelName;
    extra["levelType"] = type;
    build(name, std::move(extra));
}

void DDNAExtension::TrackLevelStarted(std::int64_t id, const std::string& n, const std::string& t) { level("levelStarted", id, n, t); }
void DDNAExtension::TrackLevelFailed(std::int64_t id, const std::string& n, const std::string& t) { level("levelFailed", id, n, t); }
void DDNAExtension::TrackLevelAbandoned(std::int64_t id, const std::string& n, const std::string& t) { level("levelAbandoned", id, n, t); }
void DDNAExtension::TrackHintUsed(std::int64_t id, const std::string& n, const std::string& t) { level("hintUsed", id, n, t); }
void DDNAExtension::TrackLevelCompleted(std::int64_t id, const std::string& n, const std::string& t, int stars, int coins, int hints) {
    // The extras join the three level fields, so a completed level carries six parameters, with 3
    // stars stored as the text "3".
    level("levelCompleted", id, n, t,
          {{"stars", NumberText::Int(stars)}, {"coinsEarned", NumberText::Int(coins)}, {"hintsEarned", NumberText::Int(hints)}});
}

void DDNAExtension::TrackBonusCollected(const std::string& name, std::int64_t coins, std::int64_t hints) {
    build("bonusCollected", {{"bonusName", name}, {"coinsEarned", NumberText::Int(coins)}, {"hintsEarned", NumberText::Int(hints)}});
}

void DDNAExtension::TrackTransaction(const std::string& name, const ProductData& product, const ProductSpent& productSpent) {
    // Goes to its own list, so a transaction does not appear in built().
    transactions_.push_back({name, product, productSpent});
}

void DDNAExtension::TrackEquip(const std::string& name, const std::string& type) {
    build("equip", {{"itemName", name}, {"itemType", type}});
}

}  // namespace Qel
