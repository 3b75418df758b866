#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {
namespace {

void writeToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink& sink() {
    static Log::Sink current = writeToStderr;
    return current;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (sink()) sink()(level, message);
}

Log::Sink Log::SetSink(Sink next) {
    Sink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

void Log::ResetSink() { sink() = writeToStderr; }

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
