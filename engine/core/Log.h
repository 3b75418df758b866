#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The one logger. Messages are plain sentences; a test can install a sink to capture them.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink (stderr by default). Returns the previous sink.
    static Sink SetSink(Sink sink);
    static void ResetSink();
};

// Collects every message written while it lives; restores the previous sink afterwards.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    explicit LogCapture(bool passThrough = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    Log::Sink previous_;
    bool passThrough_;
};

}  // namespace Engine
