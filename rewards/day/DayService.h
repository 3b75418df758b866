#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"

namespace Water {

// The server day's reply: the day index and the whole seconds from the reply to the next server day.
struct SubscriptionInfoData {
    std::int64_t d = 0;  // server day index; only compared with stored day indices
    std::int64_t r = 0;  // seconds until the next server day begins
};

enum class SubscriptionInfoState {
    Update = 0,  // a request runs, or none has run yet
    Error = 1,   // the last request failed
    Ready = 2,   // the last request succeeded
};

// The game's only server clock: asks the day endpoint (setting dayServiceUrl + "/day") for the current
// server day, keeps the last answer for the run, refreshes it once the next day has begun and retries a
// failure at most once a minute. Nothing of it is saved. The device clock (Dorvel::UtcClock) only measures
// the time since the last answer.
class DayService {
public:
    static constexpr long kTimeoutMs = 10'000;
    static constexpr std::int64_t kFreshTicks = 300'000'000;  // a non-forced refresh within 30 s of a success sends nothing
    static constexpr std::int64_t kRetryTicks = 600'000'000;  // a failure is retried when more than 60 s passed since the last retry
    // Replies outside these bounds are refused as bad input: no counter of days reaches 100 million, and
    // a next day more than a year away is no day.
    static constexpr std::int64_t kMaxDayIndex = 100'000'000;
    static constexpr std::int64_t kMaxSecondsToNextDay = 366 * 86'400;
    static constexpr std::size_t kMaxReplyBytes = 16 * 1024;

    // endpoint: the full day address; empty reads the setting at every request.
    explicit DayService(std::string endpoint = {}) : endpoint_(std::move(endpoint)) {}

    // The run's day service, filled by the application object that owns it; empty or null before it
    // exists (a popup started on its own).
    static inline std::function<const DayService*()> current;

    // Asks for a refresh: nothing while a request runs; without force, nothing when the last success lies
    // 30 s or less back and the state is not Error.
    void UpdateSubscription(bool force);
    // The per-frame polling: retries a failure, refreshes once the next server day has begun.
    void Poll();

    std::int64_t SubscriptionRedeemDayIndex() const { return data_.d; }
    // Ticks until the next server day; negative once it has begun, hugely negative before any reply.
    std::int64_t SubscriptionNextRedeemDuration() const;
    // UTC ticks of the next server day.
    std::int64_t SubscriptionNextRedeemDate() const;
    // Ticks until the next server day when a reply of this run says so and it lies ahead; nothing before
    // the first reply or once the day has rolled over (what a reminder may be scheduled by).
    std::optional<std::int64_t> TimeToNextDay() const;

    SubscriptionInfoState state() const { return state_; }
    const SubscriptionInfoData& data() const { return data_; }
    std::int64_t lastUpdated() const { return lastUpdated_; }
    std::int64_t lastRetried() const { return lastRetried_; }
    bool IsRequestRunning() const { return request_.running(); }
    std::string Endpoint() const;

    // Reads a reply body: a JSON object with the integer members "d" and "r" inside the bounds above.
    // Nothing, with the reason in why, for anything else.
    static std::optional<SubscriptionInfoData> ParseReply(std::string_view body, std::string* why = nullptr);

private:
    void OnReply(const Engine::HttpResponse& response);

    std::string endpoint_;
    SubscriptionInfoState state_ = SubscriptionInfoState::Update;
    SubscriptionInfoData data_;
    Engine::HttpCall request_;
    std::int64_t lastUpdated_ = 0;  // UTC ticks of the last success; 0 until the first
    std::int64_t lastRetried_ = 0;  // UTC ticks of the last retry from Error; 0 until the first
};

}  // namespace Water
