#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The record of what the game sent to the stand-in services: one JSON object per line in the data
// folder's "service_events.jsonl": {"service", "event", "parameters" (texts, in the order sent), "time"
// (UTC, ISO 8601 with milliseconds)}. The file is bounded: past its size limit the oldest lines go first.
class ServiceRecord {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kFileName = "service_events.jsonl";
    static constexpr std::size_t kDefaultMaxBytes = 1 << 20;

    static void Write(const std::string& service, const std::string& event, const Parameters& parameters = {});
    static std::filesystem::path Path();
    // Size limit in bytes; trimming keeps the newest lines within three quarters of it.
    static void SetMaxBytes(std::size_t bytes) { maxBytes_ = bytes < 256 ? 256 : bytes; }
    static std::size_t maxBytes() { return maxBytes_; }

    struct Entry {
        std::string service;
        std::string event;
        Parameters parameters;
        std::string time;
    };
    // Every readable line of the record, oldest first; unreadable lines are skipped.
    static std::vector<Entry> ReadAll();
    static std::vector<Entry> ReadAll(const std::filesystem::path& file);

private:
    static void Trim(const std::filesystem::path& file);
    static inline std::size_t maxBytes_ = kDefaultMaxBytes;
    static inline std::string lastError_;  // the last write failure logged, so a lasting one is logged once
};

}  // namespace Engine
