/*
 * Keeps the fixed table of live events and passes progress calls on to the event with the given
 * id. The items are owned by one list, and a map from id to plain pointer indexes them; Init
 * builds both and has to run before a lookup can succeed. Progress and completion calls go through
 * Find and also need the open store; if either is missing they return 0 or false and write
 * nothing.
 */
#include "rewards/events/Events.h"

#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Water::Rewards {

namespace {

// Owns the items. A function-local static is built on first use, so it is ready whenever another
// static asks for it.
std::vector<std::unique_ptr<EventItem>>& list() {
    static std::vector<std::unique_ptr<EventItem>> events;
    return events;
}

// Borrowed pointers into list(): replacing the list without refilling this map would leave them
// dangling.
std::map<std::string, EventItem*>& dict() {
    static std::map<std::string, EventItem*> byId;
    return byId;
}

// start and finish are Unix seconds, whereas NowSeconds counts from year 1, so the two can't be
// compared directly.
std::unique_ptr<EventItem> Make(const char* id, const char* group, float target, std::int64_t start, std::int64_t finish) {
    auto item = std::make_unique<EventItem>();
    item->id = id;
    item->remoteVarsCollection = group;
    item->targetValue = target;
    item->startTimestamp = start;
    item->finishTimestamp = finish;
    return item;
}

}  // namespace

void Events::Init() {
    std::vector<std::unique_ptr<EventItem>> events;
    // Must stay first: GetEvent falls back on the front of the list for an unknown id.
    events.push_back(Make("dummy_event", "", 0, 0, 0));
    events.push_back(Make("valentine2020", "valentine", 14, 1580515200, 1582934400));  // 2020-02-01 .. 02-29
    events.push_back(Make("easter2019", "easter", 14, 1555459200, 1556582400));        // 2019-04-17 .. 04-30
    events.push_back(Make("mooncake2019", "mooncake", 75, 1568246400, 1570838400));    // 2019-09-12 .. 10-12
    events.push_back(Make("halloween2019", "halloween", 0, 1571961600, 1572739200));   // 2019-10-25 .. 11-03
    events.push_back(Make("winter2019", "winter", 10, 1575936000, 1578614400));        // 2019-12-10 .. 2020-01-10
    // Destroys the items of an earlier Init, so pointers from Find or GetEvent don't survive this
    // line, and the map has to be cleared and refilled right after it.
    list() = std::move(events);
    dict().clear();
    PutArrayToDictionary(list());
}

void Events::PutArrayToDictionary(const std::vector<std::unique_ptr<EventItem>>& items) {
    for (const auto& item : items) {
        item->SetupRemoteVars();
        // The pointer stays valid because the list holds unique_ptrs. If two items shared an id,
        // the later one would win here.
        dict()[item->id] = item.get();
    }
}

const std::vector<std::unique_ptr<EventItem>>& Events::allEvents() { return list(); }

EventItem* Events::Find(const std::string& id) {
    auto it = dict().find(id);
    if (it != dict().end()) return it->second;
    // Outlives Init, so a screen that asks every frame for a wrong id logs it once per process.
    static std::set<std::string> told;
    if (told.insert(id).second) Engine::Log::Error("No live event \"" + id + "\" is registered; its progress is neither read nor written.");
    return nullptr;
}

const EventItem& Events::GetEvent(const std::string& id) {
    auto it = dict().find(id);
    if (it != dict().end()) return *it->second;
    if (!list().empty()) return *list().front();
    // Covers a call before Init, when the list is still empty; being static, it can be returned by
    // reference.
    static const EventItem none = [] {
        EventItem e;
        e.id = "dummy_event";
        return e;
    }();
    return none;
}

float Events::GetProgress(const std::string& id, const std::string& variableName) {
    EventItem* item = Find(id);
    // Find runs before the store check, so a wrong id is logged even while the store is closed. A
    // result of 0 may therefore mean no progress, no event or no store.
    return item && Dorvel::SecurePrefs::IsInitialized() ? item->GetProgress(variableName) : 0.0f;
}

std::int64_t Events::GetProgressLong(const std::string& id, const std::string& variableName) {
    EventItem* item = Find(id);
    return item && Dorvel::SecurePrefs::IsInitialized() ? item->GetProgressLong(variableName) : 0;
}

float Events::IncrementProgress(const std::string& id, const std::string& variableName, float progress, bool isMainProgress) {
    EventItem* item = Find(id);
    return item && Dorvel::SecurePrefs::IsInitialized() ? item->IncrementProgress(variableName, progress, isMainProgress) : 0.0f;
}

float Events::SetProgress(const std::string& id, const std::string& variableName, float progress, bool isMainProgress) {
    EventItem* item = Find(id);
    return item && Dorvel::SecurePrefs::IsInitialized() ? item->SetProgress(variableName, progress, isMainProgress) : 0.0f;
}

float Events::SetProgressLong(const std::string& id, const std::string& variableName, std::int64_t progress, bool isMainProgress) {
    EventItem* item = Find(id);
    return item && Dorvel::SecurePrefs::IsInitialized() ? item->SetProgressLong(variableName, progress, isMainProgress) : 0.0f;
}

void Events::CompleteEvent(const std::string& id) {
    if (EventItem* item = Find(id); item && Dorvel::SecurePrefs::IsInitialized()) item->Complete();
}

bool Events::IsCompleted(const std::string& id) {
    EventItem* item = Find(id);
    return item && Dorvel::SecurePrefs::IsInitialized() && item->IsCompleted();
}

std::int64_t Events::NowSeconds() { return Dorvel::UtcClock::NowTicks() / Dorvel::UtcClock::kTicksPerSecond; }

std::string Events::Countdown(std::int64_t seconds) {
    // Hours are not wrapped at a day: 3725 gives 01:02:05 and 360000 gives 100:00:00. Even the
    // largest 64-bit value needs 16 hour digits, which fits the buffer.
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>((seconds % 3600) / 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace Water::Rewards
