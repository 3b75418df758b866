/*
 * Holds the argument reader, scratch folders, log filter and signal handling that command-line
 * tools share. Arguments keeps the first reason to stop, after which its readers return harmless
 * defaults until the caller checks stopped(). ScratchFolder copies its paths into a fixed table,
 * because the signal handler that RestoreDefaultSignals installs can read only memory prepared
 * beforehand and removes the folders with system calls alone.
 */
#include "tools/common/ToolSupport.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"

namespace ToolSupport {

Arguments::Arguments(int argc, char** argv, const char* usage) : argc_(argc), argv_(argv), usage_(usage) {}

bool Arguments::Next() {
    if (stopped_) return false;
    // The increment comes first, so the walk starts at argv[1] and skips the program name.
    if (++index_ >= argc_) return false;
    // Help is recognised only where an option may stand: in "--out --help" the second word is
    // consumed by Value() as the value of --out.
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
    // Moves past the value, so the following Next() lands on the argument after it. A leading dash
    // is accepted here, which lets negative numbers through.
    return argv_[++index_];
}

long long Arguments::Integer(long long lowest, long long highest) {
    // Saved before Value() moves the index, so that the message names the option and not its
    // value.
    std::string option = index_ < argc_ ? argv_[index_] : "";
    std::string v = Value();
    if (stopped_) return lowest;
    long long out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be used up: "12x" stops at the x and is refused, as are an empty value
    // and one too large for long long.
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
    // from_chars also reads "inf" and "nan". NaN would pass both range comparisons, since each is
    // false for it, so isfinite has to refuse it.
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
    // A lone "-" counts as positional, while "-5" is refused as an unknown option.
    if (a.size() > 1 && a[0] == '-') {
        Fail("unknown option " + a);
        return {};
    }
    return a;
}

int Arguments::Fail(const std::string& why) {
    // The first stop wins: after --help this returns 0 and prints nothing more.
    if (stopped_) return exitCode_;
    std::fprintf(stderr, "%s\n%s", why.c_str(), usage_);
    stopped_ = true;
    exitCode_ = 2;
    return 2;
}

namespace {

// The scratch folders a signal must remove: fixed buffers, as the handler may not allocate.
struct ScratchSlot {
    // Set after the three paths are written and tested before they are read, so a handler that
    // finds it true has complete paths.
    std::atomic<bool> used{false};
    char folder[PATH_MAX] = {};
    char prefs[PATH_MAX] = {};
    char prefsTemp[PATH_MAX] = {};
};
ScratchSlot gScratch[4];

// Matches the record layout that getdents64 writes. The name runs on past its one declared byte to
// a terminating zero, and length is the size of the whole record.
struct KernelDirent {
    std::uint64_t inode;
    std::int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

// Removes a file or a whole tree with system calls only (safe inside a signal handler).
void removeTree(int parent, const char* name, int depth) {
    // Plain files and links end here; a directory makes unlinkat fail and is walked below. The
    // depth limit bounds the stack, as each level holds a 4096-byte buffer.
    if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT || depth > 32) return;
    int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    alignas(8) char buffer[4096];
    // Entries removed while reading can shift the rest: read again from the start until it is empty.
    for (int pass = 0; pass < 64; ++pass) {
        bool any = false;
        ::lseek(fd, 0, SEEK_SET);
        for (;;) {
            long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (long at = 0; at < n;) {
                auto* entry = reinterpret_cast<KernelDirent*>(buffer + at);
                at += entry->length;
                // Following ".." would lead the removal out of the tree.
                if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0) continue;
                any = true;
                removeTree(fd, entry->name, depth + 1);
            }
        }
        // An entry that cannot be removed turns up again in every pass, so the limit of 64 passes
        // is what ends the loop then.
        if (!any) break;
    }
    ::close(fd);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

void removeScratchAndDie(int signal) {
    for (auto& slot : gScratch) {
        if (!slot.used.load()) continue;
        removeTree(AT_FDCWD, slot.folder, 0);
        ::unlink(slot.prefs);
        ::unlink(slot.prefsTemp);
    }
    // With the default action back in place, raising the signal again ends the process by that
    // signal, and a parent sees it in the exit status.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void copyPath(char* to, const std::string& from) {
    std::size_t n = std::min(from.size(), static_cast<std::size_t>(PATH_MAX - 1));
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& tool) : path_(For(tool, getpid())) {
    // Clears what an earlier process with the same id left behind. The path depends only on tool
    // and process id, so two folders alive in one process need different tool names.
    Remove(path_);
    std::filesystem::create_directories(path_);
    // Takes the first free slot. With all four in use the folder still works, but only the
    // destructor removes it.
    for (auto& slot : gScratch) {
        if (slot.used.load()) continue;
        copyPath(slot.folder, path_.string());
        copyPath(slot.prefs, path_.string() + ".prefs.json");
        copyPath(slot.prefsTemp, path_.string() + ".prefs.json.tmp");
        slot.used.store(true);
        break;
    }
}

ScratchFolder::~ScratchFolder() {
    for (auto& slot : gScratch)
        if (slot.used.load() && path_ == slot.folder) slot.used.store(false);
    Remove(path_);
}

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
    // The prefix is captured by value because the sink stays installed after this call returns.
    Engine::Log::SetSink([prefix](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Info) return;
        std::fprintf(stderr, "%s%s: %.*s\n", prefix.c_str(), level == Engine::LogLevel::Error ? "error" : "warning",
                     static_cast<int>(message.size()), message.data());
    });
}

void RestoreDefaultSignals() {
    // The handler installed last is the one in force, so call this after the windowing layer has
    // set up its own.
    std::signal(SIGTERM, removeScratchAndDie);
    std::signal(SIGINT, removeScratchAndDie);
}

}  // namespace ToolSupport
