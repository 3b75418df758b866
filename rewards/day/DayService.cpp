/*
 * Asks a server for the current day and derives from the answer how long that day still lasts.
 * Poll decides when to ask, UpdateSubscription keeps to one request at a time, and OnReply stores
 * a parsed answer or switches to Error. The answer and its arrival time change together and only
 * on success, so after a failure the times still come from the last good reply.
 */
#include "rewards/day/DayService.h"

#include <climits>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "foundation/host/UtcClock.h"

namespace Water {

using Dorvel::UtcClock;

std::string DayService::Endpoint() const {
    if (!endpoint_.empty()) return endpoint_;
    // Slashes at the end of the setting are dropped, so the address gets a single one before
    // "day".
    std::string base = Engine::Settings::Active().Get("dayServiceUrl");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/day";
}

void DayService::UpdateSubscription(bool force) {
    if (request_.running()) return;
    // Before the first success lastUpdated_ is 0, which makes this span huge and lets an unforced
    // first call through.
    std::int64_t sinceSuccess = UtcClock::NowTicks() - lastUpdated_;
    if (!force && sinceSuccess <= kFreshTicks && state_ != SubscriptionInfoState::Error) return;
    state_ = SubscriptionInfoState::Update;
    Engine::HttpRequest request = Engine::HttpRequest::Get(Endpoint());
    request.connectTimeoutMs = kTimeoutMs;
    request.totalTimeoutMs = kTimeoutMs;
    request.maxReplyBytes = kMaxReplyBytes;
    request_ = Engine::HttpClient::Get().Send(std::move(request), [this](const Engine::HttpResponse& r) { OnReply(r); });
}

void DayService::Poll() {
    if (state_ == SubscriptionInfoState::Error) {
        std::int64_t now = UtcClock::NowTicks();
        // lastRetried_ starts at 0, so the first failure is retried at the next Poll. The retry
        // leaves the Error state, so Poll stays quiet until the reply is in.
        if (now - lastRetried_ > kRetryTicks) {
            UpdateSubscription(true);
            lastRetried_ = UtcClock::NowTicks();
        }
    } else if (state_ == SubscriptionInfoState::Ready) {
        // Forced, because a reply with r = 10 runs out after 10 s, when the 30 s freshness test
        // would still refuse a request.
        if (SubscriptionNextRedeemDuration() < 0) UpdateSubscription(true);
    }
}

void DayService::OnReply(const Engine::HttpResponse& response) {
    // The finished call is dropped before any return, so it can't hold back the next
    // UpdateSubscription.
    request_ = {};
    if (!response.ok()) {
        state_ = SubscriptionInfoState::Error;
        Engine::Log::Warning("The day service could not be asked: " + response.error);
        return;
    }
    std::string why;
    auto data = ParseReply(response.body, &why);
    if (!data) {
        // A bad reply fails like a lost one, so the retry spacing holds instead of a request per frame.
        state_ = SubscriptionInfoState::Error;
        Engine::Log::Error("The day service sent a bad reply: " + why);
        return;
    }
    data_ = *data;
    state_ = SubscriptionInfoState::Ready;
    lastUpdated_ = UtcClock::NowTicks();
}

std::int64_t DayService::SubscriptionNextRedeemDuration() const {
    // With r = 3600 and a reply 600 s old, 3000 s are left, that is 30,000,000,000 ticks.
    return lastUpdated_ + data_.r * UtcClock::kTicksPerSecond - UtcClock::NowTicks();
}

std::int64_t DayService::SubscriptionNextRedeemDate() const { return UtcClock::NowTicks() + SubscriptionNextRedeemDuration(); }

std::optional<std::int64_t> DayService::TimeToNextDay() const {
    if (lastUpdated_ == 0) return std::nullopt;
    std::int64_t left = SubscriptionNextRedeemDuration();
    if (left <= 0) return std::nullopt;
    return left;
}

std::optional<SubscriptionInfoData> DayService::ParseReply(std::string_view body, std::string* why) {
    auto fail = [why](const std::string& reason) -> std::optional<SubscriptionInfoData> {
        if (why) *why = reason;
        return std::nullopt;
    };
    Engine::Json json = Engine::Json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("it is not a JSON object.");
    auto member = [&](const char* name) -> std::optional<std::int64_t> {
        auto it = json.find(name);
        if (it == json.end() || !it->is_number_integer()) return std::nullopt;
        // An unsigned value above INT64_MAX would turn negative in the conversion below, so it is
        // refused first.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return it->get<std::int64_t>();
    };
    auto d = member("d"), r = member("r");
    if (!d || !r) return fail("it needs the whole numbers \"d\" and \"r\".");
    if (*d < 0 || *d > kMaxDayIndex) return fail("the day index " + std::to_string(*d) + " is out of range.");
    // With r = 0 the day would be over as soon as it arrived, and Poll would ask again after every
    // reply.
    if (*r < 1 || *r > kMaxSecondsToNextDay) return fail("the time to the next day (" + std::to_string(*r) + " s) is out of range.");
    return SubscriptionInfoData{*d, *r};
}

}  // namespace Water
