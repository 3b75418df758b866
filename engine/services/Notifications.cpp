/*
 * Keeps the scheduled notifications in memory, mirrors them to a JSON file and logs the calls it
 * receives. Schedule and CancelAll change the list and then call Write; the other requests touch
 * memory only. No entry is dropped when its time passes: it stays until CancelAll or Reset.
 */
#include "engine/services/Notifications.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SafeFile.h"
#include "engine/resources/Json.h"

namespace Engine {

namespace {
// Seconds 0 gives "1970-01-01T00:00:00Z"; a time that cannot be converted gives an empty string.
std::string isoUtc(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return {};
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return out;
}
}  // namespace

Notifications& Notifications::Get() {
    static Notifications n;
    return n;
}

void Notifications::Reset() { *this = {}; }

std::filesystem::path Notifications::FilePath() { return Platform::PersistentDataPath() / kFileName; }

void Notifications::Initialize(int presentation, const Channel& channel) {
    initialized_ = true;
    presentation_ = presentation;
    channel_ = channel;
    calls_.push_back("Initialize");
}

bool Notifications::RequestPermission() {
    calls_.push_back("RequestPermission");
    return true;
}

// Appends without looking at the id, so scheduling the same id twice keeps both entries.
void Notifications::Schedule(const Scheduled& notification) {
    calls_.push_back("Schedule " + std::to_string(notification.id));
    scheduled_.push_back(notification);
    Write();
}

void Notifications::CancelAll() {
    calls_.push_back("CancelAll");
    scheduled_.clear();
    Write();
}

void Notifications::HideDelivered() { calls_.push_back("HideDelivered"); }

// The channel id is empty if Initialize has not run. A failed write is only logged; the list in
// memory stands, and the next change writes it whole again.
void Notifications::Write() const {
    Json list = Json::array();
    for (const auto& n : scheduled_)
        list.push_back({{"id", n.id}, {"title", n.title}, {"body", n.body}, {"fireTimeUtc", isoUtc(n.fireUnixSeconds)},
                        {"fireUnixSeconds", n.fireUnixSeconds}});
    Json doc = {{"channel", channel_.id}, {"scheduled", list}};
    std::string error;
    if (!SafeFile::WriteAtomic(FilePath(), AsBytes(doc.dump(2) + "\n"), &error))
        Log::Warning("The scheduled notifications could not be written to the data folder: " + error);
}

}  // namespace Engine
