/*
 * Declares a purely static recorder, so its state is shared by the whole program and no object is
 * needed. The Track calls add to one of two lists, and the accessors hand out those live lists by
 * reference, not snapshots. No Track call looks at the initialised flag; it only serves callers
 * that ask.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Qel {

// The typed-event facade: builds typed events; none has an effect outside the facade.
class DDNAExtension {
public:
    struct ProductData {
        std::string name;
        std::string type;
        std::int32_t amount = 0;
    };
    // Stored as given: amounts are not checked, and one left unset is 0.
    struct ProductSpent {
        std::string virtualCurrency;
        std::string virtualType;
        std::int32_t virtualAmount = 0;
    };
    // Holds its own copies of both sides, so the caller may reuse or change its structs after
    // tracking.
    struct Transaction {
        std::string name;
        ProductData product;
        ProductSpent spent;
    };
    // All values are text, numbers included. The map sorts by key, so the order in which
    // parameters were added is not kept.
    struct Built {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    // Only raises the flag: events recorded earlier stay, and repeated calls change nothing.
    static void Init() { isInitialized_ = true; }
    static bool IsInitialized() { return isInitialized_; }
    static void ResetRun();

    static void TrackLevelStarted(std::int64_t levelId, const std::string& levelName, const std::string& levelType);
    static void TrackLevelFailed(std::int64_t levelId, const std::string& levelName, const std::string& levelType);
    static void TrackLevelAbandoned(std::int64_t levelId, const std::string& levelName, const std::string& levelType);
    static void TrackLevelCompleted(std::int64_t levelId, const std::string& levelName, const std::string& levelType, int stars,
                                    int coinsEarned, int hintsEarned);
    static void TrackHintUsed(std::int64_t levelId, const std::string& levelName, const std::string& levelType);
    // This event and the next two carry no parameters, just the name.
    static void TrackFillIncrement() { build("fill_increment", {}); }
    static void TrackFillComplete() { build("fill_complete", {}); }
    static void TrackRewardCollected() { build("reward_collected", {}); }
    static void TrackBonusCollected(const std::string& name, std::int64_t coins, std::int64_t hints);
    static void TrackTransaction(const std::string& name, const ProductData& product, const ProductSpent& productSpent);
    static void TrackEquip(const std::string& name, const std::string& type);
    // The transactions recorded so far in this run.
    static const std::vector<Transaction>& transactions() { return transactions_; }

    // The events built so far in this run.
    static const std::vector<Built>& built() { return built_; }

private:
    // Takes both arguments by value so that they can be moved into the list.
    static void build(std::string name, std::map<std::string, std::string> parameters);
    static void level(const char* name, std::int64_t id, const std::string& levelName, const std::string& type,
                      std::map<std::string, std::string> extra = {});
    static inline bool isInitialized_ = false;
    // A further Track call may reallocate the vector, so do not hold a reference to an element
    // across one.
    static inline std::vector<Built> built_;
    static inline std::vector<Transaction> transactions_;
};

}  // namespace Qel
