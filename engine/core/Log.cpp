#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

void writeToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

// Never destroyed: the file writer's thread may still log while the process's statics are torn down.
Log::Sink& sink() {
    static auto* current = new Log::Sink(writeToStderr);
    return *current;
}

// Files are written on a thread of their own, which logs its failures: one message at a time reaches
// the sink, and the sink is never swapped while it runs. Recursive, so that a sink may log.
std::recursive_mutex& sinkMutex() {
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(sinkMutex());
    if (sink()) sink()(level, message);
}

Log::Sink Log::SetSink(Sink next) {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

void Log::ResetSink() {
    std::lock_guard lock(sinkMutex());
    sink() = writeToStderr;
}

LogCapture::LogCapture(bool passThrough) : passThrough_(passThrough) {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
        entries_.push_back({level, std::string(message)});
        if (passThrough_ && previous_) previous_(level, message);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace Engine
