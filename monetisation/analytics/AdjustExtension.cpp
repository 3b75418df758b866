/*
 * Sends named events to the attribution service, using a table from lower-cased names to tokens,
 * and turns active play time into milestone events. Init builds the table, puts it in place as a
 * whole and starts a loop on the host that checks the play time. Those checks send through
 * TrackEvent like any other event. The last milestone reached is kept in the secure preferences,
 * so it is not sent again in a later run.
 */
#include "monetisation/analytics/AdjustExtension.h"

#include "engine/config/Settings.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/OutsideServices.h"
#include "foundation/host/QelController.h"
#include "foundation/launcher/Launchers.h"
#include "foundation/prefs/NumberText.h"
#include "foundation/prefs/SecurePrefs.h"
#include "monetisation/analytics/Tracker.h"

namespace Qel {

using Dorvel::NumberText;
using Dorvel::SecurePrefs;

namespace {

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    // Text of nothing but white space ends here; substr would throw on a start of npos.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The flag tells a missing name from one whose token is empty. Trimming is needed here because
// tokens from settings or SetTable have not passed through ParseTable.
std::string tokenOf(const std::string& name, bool& found) {
    auto& t = AdjustExtension::table();
    auto it = t.find(NumberText::ToLowerInvariant(name));
    found = it != t.end();
    return found ? trim(it->second) : std::string{};
}

// Runs on the host object for the whole run: every 10 s, the play-time milestones.
Engine::Task playTimeLoop() {
    while (true) {
        co_await Engine::Wait::ForRealTime(10.0f);
        // A pass skipped before the preferences are ready loses nothing, since the next one
        // compares the full play time again.
        if (SecurePrefs::IsInitialized()) AdjustExtension::CheckPlayTime(Tracker::PlayTimeActive());
    }
}

}  // namespace

std::map<std::string, std::string>& AdjustExtension::tableRef() {
    static std::map<std::string, std::string> t;
    return t;
}

std::map<std::string, std::string> AdjustExtension::ParseTable(const std::string& text) {
    std::map<std::string, std::string> t;
    std::string name;
    int index = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Without a final newline the start moves past the end, which stops the loop after the
        // last line.
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        if (line.empty()) continue;  // empty entries are dropped before the pairing
        // The index counts only kept lines: "Foo", an empty line and "abc" give foo = abc. A last
        // name without a token adds nothing, and a repeated name keeps its last token.
        if (index++ % 2 == 0) name = trim(line);
        else t[NumberText::ToLowerInvariant(name)] = trim(line);
    }
    return t;
}

void AdjustExtension::Init() {
    std::map<std::string, std::string> t;
    if (auto text = Engine::Resources::LoadText(kTableResource)) {
        Engine::Log::Info("adjust_events loaded");
        t = ParseTable(*text);
    }
    const std::string prefix = "adjustEvent.";
    const auto& settings = Engine::Settings::Active();
    // Runs after the resource is parsed so that settings win, and fills the table even when the
    // resource is absent.
    for (const auto& name : settings.names())
        if (name.rfind(prefix, 0) == 0) t[NumberText::ToLowerInvariant(name.substr(prefix.size()))] = settings.Get(name);
    tableRef() = std::move(t);
    // Each call starts another loop, so Init should run once, with the host already present.
    if (auto* host = QelController::Instance()) host->StartCoroutine(playTimeLoop());
}

void AdjustExtension::TrackEvent(const std::string& eventName, std::function<void()> customInitialization) {
    if (AdjustLauncher::IsLaunched()) {
        bool found = false;
        std::string token = tokenOf(eventName, found);
        if (!found) {
            Engine::Log::Error("Event " + eventName + " does not registered properly");
            return;
        }
        // Runs only for a launched service and a known event, just before the send.
        if (customInitialization) customInitialization();
        Engine::Attribution::Get().TrackEvent(token, nullptr, eventName);
    }
    LogEvent(eventName);
}

void AdjustExtension::LogEvent(const std::string& eventName) {
    auto* host = QelController::Instance();
    if (!host || !host->verboseLog) return;
    bool found = false;
    std::string token = tokenOf(eventName, found);
    // Unlike in TrackEvent, an unknown name does not stop here; the line below is still written,
    // with an empty token.
    if (!found) Engine::Log::Error("Event " + eventName + " does not registered properly");
    Engine::Log::Info("Attribution event " + eventName + " (" + token + ")");
}

void AdjustExtension::CheckPlayTime(std::int64_t a) {
    // One tick is 100 ns, so 600,000,000 ticks are 60 s.
    constexpr std::int64_t minute = 600'000'000;
    // Highest milestone already reached, in minutes. It is read once, so one pass can send
    // several: with 0 stored and 65 minutes played, the 5, 30 and 60 events go out in order and 60
    // is stored.
    std::int64_t m = SecurePrefs::GetLong(PrefsPlaytime);
    auto reach = [&](std::int64_t minutes, void (*send)()) {
        send();
        SecurePrefs::SetLong(PrefsPlaytime, minutes);
    };
    if (m < 5 && a >= 5 * minute) reach(5, TrackPlayTime5Minutes);
    if (m < 30 && a >= 30 * minute) reach(30, TrackPlayTime30Minutes);
    if (m < 60 && a >= 60 * minute) reach(60, TrackPlayTime60Minutes);
    if (m < 120) {
        // Below 120 minutes the last milestone cannot be reached either.
        if (a < 120 * minute) return;
        reach(120, TrackPlayTime120Minutes);
    }
    if (a >= 180 * minute && m < 180) reach(180, TrackPlayTime180Minutes);
}

// 864,000,000,000 ticks are one day and fractions are cut off, so 36 hours give 1.
std::int64_t AdjustExtension::DaysInstalled() { return Tracker::PlayTimeTotal() / 864'000'000'000; }

}  // namespace Qel
