#include "tools/common/ToolSupport.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "engine/core/Log.h"

namespace ToolSupport {

Arguments::Arguments(int argc, char** argv, const char* usage) : argc_(argc), argv_(argv), usage_(usage) {}

bool Arguments::Next() {
    if (stopped_) return false;
    if (++index_ >= argc_) return false;
    if (std::strcmp(argv_[index_], "--help") == 0 || std::strcmp(argv_[index_], "-h") == 0) {
        std::fputs(usage_, stdout);
        stopped_ = true;
        exitCode_ = 0;
        return false;
    }
    return true;
}

bool Arguments::Is(const char* option) { return !stopped_ && index_ < argc_ && std::strcmp(argv_[index_], option) == 0; }

std::string Arguments::Value() {
    if (stopped_) return {};
    std::string option = argv_[index_];
    if (index_ + 1 >= argc_) {
        Fail(option + " needs a value");
        return {};
    }
    return argv_[++index_];
}

long long Arguments::Integer(long long lowest, long long highest) {
    std::string option = index_ < argc_ ? argv_[index_] : "";
    std::string v = Value();
    if (stopped_) return lowest;
    long long out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || out < lowest || out > highest) {
        Fail(option + " takes a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
             ", not \"" + v + "\"");
        return lowest;
    }
    return out;
}

double Arguments::Number(double lowest, double highest) {
    std::string option = index_ < argc_ ? argv_[index_] : "";
    std::string v = Value();
    if (stopped_) return lowest;
    double out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out) || out < lowest || out > highest) {
        Fail(option + " takes a number from " + std::to_string(lowest) + " to " + std::to_string(highest) + ", not \"" +
             v + "\"");
        return lowest;
    }
    return out;
}

std::string Arguments::Positional() {
    if (stopped_) return {};
    std::string a = argv_[index_];
    if (a.size() > 1 && a[0] == '-') {
        Fail("unknown option " + a);
        return {};
    }
    return a;
}

int Arguments::Fail(const std::string& why) {
    if (stopped_) return exitCode_;
    std::fprintf(stderr, "%s\n%s", why.c_str(), usage_);
    stopped_ = true;
    exitCode_ = 2;
    return 2;
}

ScratchFolder::ScratchFolder(const std::string& tool) : path_(For(tool, getpid())) {
    Remove(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() { Remove(path_); }

std::filesystem::path ScratchFolder::For(const std::string& tool, long long pid) {
    return std::filesystem::temp_directory_path() / ("waterline-" + tool + "-" + std::to_string(pid));
}

void ScratchFolder::Remove(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::remove(folder.string() + ".prefs.json", ec);
    // A worker killed while saving leaves its half-written preferences beside the folder.
    std::filesystem::remove(folder.string() + ".prefs.json.tmp", ec);
}

void QuietLog(const std::string& prefix) {
    Engine::Log::SetSink([prefix](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Info) return;
        std::fprintf(stderr, "%s%s: %.*s\n", prefix.c_str(), level == Engine::LogLevel::Error ? "error" : "warning",
                     static_cast<int>(message.size()), message.data());
    });
}

void RestoreDefaultSignals() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace ToolSupport
