/*
 * Appends service events to a log file as JSON lines and reads them back as entries. Write builds
 * the line and appends it, and only after a successful append does it check the size and let Trim
 * rewrite the file with its newest lines. ReadAll parses the file again, line by line. The size
 * limit and the last logged error are static, so callers in the process share one record and one
 * error state.
 */
#include "engine/services/ServiceRecord.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SafeFile.h"

namespace Engine {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

namespace {

std::string utcNow() {
    using namespace std::chrono;
    // Seconds and milliseconds come from one clock reading; two readings could straddle a second
    // and give a time that is nearly a second off.
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

}  // namespace

fs::path ServiceRecord::Path() { return Platform::PersistentDataPath() / kFileName; }

void ServiceRecord::Write(const std::string& service, const std::string& event, const Parameters& parameters) {
    OrderedJson line;
    line["service"] = service;
    line["event"] = event;
    OrderedJson p = OrderedJson::object();
    // A repeated name overwrites the earlier value but keeps its first position.
    for (auto& [k, v] : parameters) p[k] = v;
    line["parameters"] = std::move(p);
    line["time"] = utcNow();
    fs::path file = Path();
    std::string error;
    // An indent of -1 puts the object on one line, and line breaks inside texts are escaped, so a
    // newline byte can only end a record. The replace handler turns invalid UTF-8 into a
    // replacement character where dump would otherwise throw.
    if (!SafeFile::Append(file, AsBytes(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"), &error)) {
        // Logged once per reason: a planted pipe or link would otherwise fill the log with each event.
        if (error != lastError_) Log::Warning("The service record could not be written: " + error);
        lastError_ = error;
        return;
    }
    // Forgetting the reason after a success lets the same failure be logged again if it returns
    // later.
    lastError_.clear();
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes_) Trim(file);
}

void ServiceRecord::Trim(const fs::path& file) {
    // Read up to a little past the limit: Append just checked the file is a regular one of ours.
    SafeFile::ReadResult read = SafeFile::ReadRegular(file, maxBytes_ * 2 + (1u << 20));
    if (!read.ok()) {
        Log::Warning("The service record could not be trimmed: " + read.error);
        return;
    }
    std::vector<std::string_view> lines;
    // The views in lines point into read.content, so read must outlive them.
    std::string_view text(reinterpret_cast<const char*>(read.content.data()), read.content.size());
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(0, end));
        // The min covers a last line without a newline, where end + 1 would pass the end of the
        // text.
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    // Counts back from the newest line until the next one would not fit, so what stays is an
    // unbroken run. With the default limit of 1048576 bytes, keep is 786432, which leaves room for
    // many appends before the next trim.
    std::size_t keep = maxBytes_ * 3 / 4, total = 0, first = lines.size();
    while (first > 0 && total + lines[first - 1].size() + 1 <= keep) total += lines[--first].size() + 1;
    std::string kept;
    kept.reserve(total);
    for (std::size_t i = first; i < lines.size(); ++i) kept.append(lines[i]).push_back('\n');
    std::string error;
    if (!SafeFile::WriteAtomic(file, AsBytes(kept), &error, 0644, false))
        Log::Warning("The service record could not be trimmed: " + error);
}

std::vector<ServiceRecord::Entry> ServiceRecord::ReadAll() { return ReadAll(Path()); }

std::vector<ServiceRecord::Entry> ServiceRecord::ReadAll(const fs::path& file) {
    std::vector<Entry> out;
    SafeFile::ReadResult read = SafeFile::ReadRegular(file, std::max<std::size_t>(maxBytes_ * 2, 64u << 20));
    if (!read.ok()) return out;
    std::istringstream in(AsText(read.content));
    for (std::string l; std::getline(in, l);) {
        // With exceptions off, a broken line comes back as a discarded value and is skipped
        // without losing the lines after it.
        OrderedJson j = OrderedJson::parse(l, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        Entry e;
        e.service = j.value("service", "");
        e.event = j.value("event", "");
        e.time = j.value("time", "");
        // Values that are not texts are kept as their JSON form, so a number 5 reads back as "5".
        if (auto it = j.find("parameters"); it != j.end() && it->is_object())
            for (auto& [k, v] : it->items()) e.parameters.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace Engine
