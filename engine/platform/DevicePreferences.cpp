#include "engine/platform/DevicePreferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Json.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

bool writeWhole(const fs::path& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    return ok;
}

void keepDamaged(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) Log::Warning("The damaged file " + file.string() + " could not be kept aside: " + ec.message() + ".");
    else Log::Warning("The damaged file was kept as " + aside.string() + ".");
}

}  // namespace

DevicePreferences::DevicePreferences(fs::path file) : file_(std::move(file)) { Load(); }

DevicePreferences& DevicePreferences::Shared() {
    static std::unique_ptr<DevicePreferences> shared;
    fs::path path = Platform::DevicePreferencesPath();
    if (!shared || shared->file() != path) {
        if (shared && shared->dirty()) shared->Save();
        shared = std::make_unique<DevicePreferences>(path);
    }
    return *shared;
}

void DevicePreferences::Load() {
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Error("The device preferences " + file_.string() + " could not be read; they start empty.");
        return;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    in.close();
    Json doc = Json::parse(ss.str(), nullptr, false);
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
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    fs::path temp = file_;
    temp += ".tmp";
    if (!writeWhole(temp, bytes)) {
        Log::Error("The device preferences could not be written to " + temp.string() + ".");
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file_, ec);
    if (ec) {
        Log::Error("The device preferences could not replace " + file_.string() + ": " + ec.message() + ".");
        fs::remove(temp, ec);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace Engine
