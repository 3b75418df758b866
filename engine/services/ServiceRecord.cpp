#include "engine/services/ServiceRecord.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Engine {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

namespace {

std::string utcNow() {
    using namespace std::chrono;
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
    for (auto& [k, v] : parameters) p[k] = v;
    line["parameters"] = std::move(p);
    line["time"] = utcNow();
    fs::path file = Path();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(file, std::ios::app | std::ios::binary);
        if (!out) {
            Log::Warning("The service record " + file.string() + " could not be written.");
            return;
        }
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    auto size = fs::file_size(file, ec);
    if (!ec && size > maxBytes_) Trim(file);
}

void ServiceRecord::Trim(const fs::path& file) {
    std::vector<std::string> lines;
    {
        std::ifstream in(file, std::ios::binary);
        for (std::string l; std::getline(in, l);) lines.push_back(std::move(l));
    }
    std::size_t keep = maxBytes_ * 3 / 4, total = 0, first = lines.size();
    while (first > 0 && total + lines[first - 1].size() + 1 <= keep) total += lines[--first].size() + 1;
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        for (std::size_t i = first; i < lines.size(); ++i) out << lines[i] << '\n';
        if (!out) {
            Log::Warning("The service record could not be trimmed.");
            return;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) Log::Warning("The service record could not be trimmed: " + ec.message());
}

std::vector<ServiceRecord::Entry> ServiceRecord::ReadAll() { return ReadAll(Path()); }

std::vector<ServiceRecord::Entry> ServiceRecord::ReadAll(const fs::path& file) {
    std::vector<Entry> out;
    std::ifstream in(file, std::ios::binary);
    for (std::string l; std::getline(in, l);) {
        OrderedJson j = OrderedJson::parse(l, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        Entry e;
        e.service = j.value("service", "");
        e.event = j.value("event", "");
        e.time = j.value("time", "");
        if (auto it = j.find("parameters"); it != j.end() && it->is_object())
            for (auto& [k, v] : it->items()) e.parameters.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace Engine
