/*
 * Defines the chainable event builder, the plain records for virtual purchases and the static
 * state kept for one run. A caller uses a Track method, or fills a GameEvent and gives it to
 * RecordEvent; both routes end in the same list of built events, except for transactions, which
 * have their own list. Both lists grow until ResetRun empties them, and neither is locked, so
 * calls belong on one thread.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Qel {

// The typed-event facade: each operation builds an event with a fixed name and its parameters and hands
// it to RecordEvent, which passes it to the typed analytics stand-in (recorded in the service record).
class DDNAExtension {
public:
    // Values for type and currency arguments; the methods take plain strings and do not check them
    // against these, so a misspelling is recorded as given.
    static constexpr const char* VCCoin = "COIN";
    static constexpr const char* VCHint = "HINT";
    static constexpr const char* VCTypeGrind = "GRIND";
    static constexpr const char* VCTypePremium = "PREMIUM";
    static constexpr const char* VCTypePremiumGrind = "PREMIUM_GRIND";
    static constexpr const char* ItemGlass = "glass";
    static constexpr const char* ItemPencil = "pencil";
    static constexpr const char* ItemWater = "water";
    static constexpr const char* ItemHint = "hint";
    static constexpr const char* ItemInk = "ink";
    static constexpr const char* ItemRevive = "revive";

    // An event with its parameters in the order they were added.
    class GameEvent {
    public:
        explicit GameEvent(std::string name) : name_(std::move(name)) {}
        // Returns the event itself so calls can be chained. Nothing checks for an existing key, so
        // a repeated key stays in the list twice.
        GameEvent& AddParam(const std::string& key, const std::string& value) {
            parameters_.emplace_back(key, value);
            return *this;
        }
        GameEvent& AddParam(const std::string& key, std::int64_t value) { return AddParam(key, std::to_string(value)); }
        // Without the std::string wrapper the const char* result would pick this bool overload
        // again and recurse without end.
        GameEvent& AddParam(const std::string& key, bool value) { return AddParam(key, std::string(value ? "true" : "false")); }
        const std::string& name() const { return name_; }
        const std::vector<std::pair<std::string, std::string>>& parameters() const { return parameters_; }

    private:
        std::string name_;
        // A vector, because a map would sort the parameters by name and lose the order of adding.
        std::vector<std::pair<std::string, std::string>> parameters_;
    };
    struct ProductData {
        std::string name;
        std::string type;
        std::int32_t amount = 0;
    };
    struct ProductSpent {
        std::string virtualCurrency;
        std::string virtualType;
        std::int32_t virtualAmount = 0;
    };

    // Holds its own copies, so the caller's product data may go away after the call.
    struct Transaction {
        std::string name;
        ProductData product;
        ProductSpent spent;
    };
    // The kept form of an event, for lookup by key: one value per key, sorted by name.
    struct Built {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    // Sets the flag that IsInitialized reports; recording does not depend on it.
    static void Init() { isInitialized_ = true; }
    static bool IsInitialized() { return isInitialized_; }
    // The in-app message hook: the callback is not kept.
    static void SetOnProcessNotificationCallback(std::function<void(const std::map<std::string, std::string>&)>) {}
    // Ends a run. Elements reached earlier through built() or transactions() are destroyed here,
    // so take copies to keep them.
    static void ResetRun() {
        isInitialized_ = false;
        built_.clear();
        transactions_.clear();
    }
    // The events built and the transactions reported so far in this run.
    static const std::vector<Built>& built() { return built_; }
    static const std::vector<Transaction>& transactions() { return transactions_; }

    static void TrackLevelStarted(const std::string& levelId, const std::string& levelName, const std::string& levelType);
    static void TrackLevelCompleted(const std::string& levelId, const std::string& levelName, const std::string& levelType, int stars,
                                    int coins, int hints);
    static void TrackLevelFailed(const std::string& levelId, const std::string& levelName, const std::string& levelType);
    static void TrackLevelAbandoned(const std::string& levelId, const std::string& levelName, const std::string& levelType);
    static void TrackHintUsed(const std::string& levelId, const std::string& levelName, const std::string& levelType);
    static void TrackBonusCollected(const std::string& name, std::int64_t coins, std::int64_t hints);
    static void TrackTransaction(const std::string& name, const ProductData& product, const ProductSpent& productSpent);
    static void TrackFillIncrement() { RecordEvent(GameEvent("fill_increment")); }
    static void TrackFillComplete() { RecordEvent(GameEvent("fill_complete")); }
    static void TrackRewardCollected() { RecordEvent(GameEvent("reward_collected")); }
    static void TrackOptions(const std::string& name, bool value);
    static void TrackFtueStep(const std::string& name, int stepNumber);
    static void TrackEquip(const std::string& name, const std::string& type);
    static void TrackRewardedVideo(const std::string& levelId, const std::string& reason, bool isFail, const std::string& resourceName,
                                   int resourceQuantity);
    static void TrackRewardedVideoComplete(const std::string& levelId, const std::string& reason);
    static void TrackInterstitialVideo(const std::string& levelId, const std::string& reason, bool isFail);
    static void TrackInterstitialVideoComplete(const std::string& levelId, const std::string& reason);
    static void RecordEvent(const GameEvent& gameEvent);

private:
    static void level(const char* name, const std::string& id, const std::string& levelName, const std::string& type);
    // Being inline static, the state is defined in the header yet exists once in the program.
    static inline bool isInitialized_ = false;
    static inline std::vector<Built> built_;
    static inline std::vector<Transaction> transactions_;
};

}  // namespace Qel
