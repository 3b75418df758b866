/*
 * Holds device settings in a map and moves them to and from one JSON object on disk. The
 * constructor loads the file, and the setters and deletions change only the map and the dirty
 * flag; the disk sees nothing until Save runs, which Shared also does before it swaps a changed
 * store for another. Load waits for the background writer and Save writes through it, which keeps
 * the order of writes to this file. The map has no lock, so threads must not use one store at the
 * same time.
 */
#include "engine/platform/DevicePreferences.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SafeFile.h"
#include "engine/resources/Json.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// A few kilobytes at most; a file far past this is not ours.
constexpr std::size_t kMaxBytes = 1u << 20;

// Kept as "<file>.damaged", or "<file>.damaged-<n>" when that is taken: an earlier one is never replaced.
void keepDamaged(const fs::path& file) {
    std::string why;
    // Up to 100 names are tried: ".damaged", then ".damaged-1" to ".damaged-99".
    for (int n = 0; n < 100; ++n) {
        fs::path aside = file;
        aside += n == 0 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        bool taken = false;
        if (SafeFile::RenameNoReplace(file, aside, &why, &taken)) {
            Log::Warning("The damaged file was kept as " + aside.string() + ".");
            return;
        }
        // Only a taken name is worth another try; a different failure, such as a folder that
        // cannot be written, would meet the next name as well.
        if (!taken) break;
    }
    Log::Warning("The damaged file " + file.string() + " could not be kept aside: " + why + ".");
}

}  // namespace

DevicePreferences::DevicePreferences(fs::path file) : file_(std::move(file)) { Load(); }

DevicePreferences& DevicePreferences::Shared() {
    static std::unique_ptr<DevicePreferences> shared;
    fs::path path = Platform::DevicePreferencesPath();
    // The path is worked out on every call, so a changed data folder brings a new store. The old
    // one is destroyed then, so a reference from an earlier call must not be kept across such a
    // change.
    if (!shared || shared->file() != path) {
        if (shared && shared->dirty()) shared->Save();
        shared = std::make_unique<DevicePreferences>(path);
    }
    return *shared;
}

void DevicePreferences::Load() {
    values_.clear();
    dirty_ = false;
    BackgroundWriter::Shared().Flush(file_);  // a write of this file still in progress lands first
    SafeFile::ReadResult read = SafeFile::ReadRegular(file_, kMaxBytes);
    // A missing file is the normal first run, so it is not logged.
    if (read.status == SafeFile::Status::Missing) return;
    // A file that is too large or not regular goes on to be set aside as damaged. Other failures,
    // such as a denied read, say nothing about the content, so the file stays where it is.
    if (read.status != SafeFile::Status::Ok && read.status != SafeFile::Status::TooLarge &&
        read.status != SafeFile::Status::NotRegular) {
        Log::Error("The device preferences could not be read (" + read.error + "); they start empty.");
        return;
    }
    // With exceptions switched off, text that does not parse gives a discarded value, the same one
    // used for a file that was not read, so one check below handles both.
    Json doc = read.ok() ? Json::parse(AsText(read.content), nullptr, false) : Json(Json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("The device preferences " + file_.string() + " are damaged (not a JSON object); they start empty.");
        keepDamaged(file_);
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) values_[key] = value.get<std::string>();
        else if (value.is_number_integer()) values_[key] = value.get<long long>();
        else if (value.is_number_float()) values_[key] = value.get<double>();
        else Log::Warning("The device preference \"" + key + "\" holds neither text nor a number; it is dropped.");
    }
}

std::string DevicePreferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

long long DevicePreferences::GetInt(const std::string& key, long long fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<long long>(&it->second)) return *i;
    return fallback;
}

double DevicePreferences::GetFloat(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    // This widening works one way only: a stored 2 reads as 2.0 here, while GetInt on a stored 2.0
    // gives its fallback.
    if (auto* i = std::get_if<long long>(&it->second)) return static_cast<double>(*i);
    return fallback;
}

void DevicePreferences::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
}

void DevicePreferences::SetInt(const std::string& key, long long value) {
    values_[key] = value;
    dirty_ = true;
}

void DevicePreferences::SetFloat(const std::string& key, double value) {
    // JSON has no form for infinity or NaN; the library would write null, which Load drops.
    if (!std::isfinite(value)) {
        Log::Warning("The device preference \"" + key + "\" cannot hold a value that is not a finite number; it is unchanged.");
        return;
    }
    values_[key] = value;
    dirty_ = true;
}

void DevicePreferences::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void DevicePreferences::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

bool DevicePreferences::Save(bool force) {
    if (!dirty_ && !force) return true;
    Json doc = Json::object();
    for (auto& [key, value] : values_) std::visit([&](const auto& v) { doc[key] = v; }, value);
    std::string bytes = doc.dump(2) + "\n";
    std::string error;
    // In turn with the saves being written in the background, so an older one never lands after it.
    if (!BackgroundWriter::Shared().WriteNow(file_, AsBytes(bytes), &error)) {
        Log::Error("The device preferences could not be written: " + error + ".");
        return false;
    }
    // Cleared only after the write has succeeded, so after a failure the next plain Save tries
    // again.
    dirty_ = false;
    return true;
}

}  // namespace Engine
