/*
 * Finds the app's data folder and the preference file beside it, and opens web addresses.
 * PersistentDataPath reads its sources afresh on each call, so a changed option or environment
 * variable counts from the next call on. OpenURL checks an address, records it, and starts another
 * program only when launching is switched on. The option, the switch and the recorded addresses
 * live in one static state without a lock, so threads must not change it at the same time.
 */
#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

struct PlatformState {
    std::string dataDirOption;
    bool launchUrls = false;
    std::vector<std::string> openedUrls;
    std::string createdFolder;  // the last folder made or checked, so a failure is logged once
};

PlatformState& state() {
    static PlatformState s;
    return s;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string homeFolder() {
    std::string home = env("HOME");
    if (!home.empty()) return home;
    struct passwd pw{};
    struct passwd* result = nullptr;
    char buffer[4096];
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are checked.
    // pw_dir points into the local buffer; returning it as a string copies it in time.
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &result) == 0 && result && result->pw_dir) return result->pw_dir;
    return {};
}

fs::path absoluteOf(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(dir), ec);
    // Making a path absolute can fail when the working folder is gone; the text is then used as
    // given.
    if (ec) p = fs::path(dir);
    // Worked through: "/data/x/../game/" becomes "/data/game/" here and "/data/game" below. The
    // root "/" also has no file name, but it is left as it is.
    p = p.lexically_normal();
    // "dir/" and "dir" name one folder; the trailing separator would leave an empty file name.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// The absolute path of a program on PATH, found before forking so the child only calls exec.
std::string findOnPath(const std::string& program) {
    std::string path = env("PATH");
    if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        start = end + 1;
        // By convention an empty PATH entry means the working folder; it is skipped, so a program
        // lying there is not picked up.
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

bool launchDetached(const std::string& program, const std::string& argument) {
    std::string exe = findOnPath(program);
    if (exe.empty()) {
        Log::Warning("No " + program + " was found, so the address could not be opened.");
        return false;
    }
    // Built before the fork, because a child forked from a process with several threads may make
    // only async-signal-safe calls until exec, and allocating memory is not one of them. execv
    // does not change the texts, hence the const_cast.
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    // Two forks: the middle child exits at once, so the browser helper is never our zombie.
    pid_t child = fork();
    if (child < 0) {
        Log::Warning("The address could not be opened: no new process could be made.");
        return false;
    }
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execv(argv[0], argv);
            // _exit skips the exit handlers and stream buffers inherited from the parent, which
            // would otherwise run or be flushed twice.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait; without the retry the middle child would stay unreaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // True means that the second process was made. Whether its exec worked is not known here,
    // since nobody waits for the grandchild.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

fs::path Platform::ResolveDataPath(const DataPathSources& s) {
    // The option and the environment variable name the folder itself, while the later sources name
    // a parent: "/srv/save" stays as it is, but a home of "/home/a" gives
    // "/home/a/.local/share/waterline".
    if (!s.option.empty()) return absoluteOf(s.option);
    if (!s.environment.empty()) return absoluteOf(s.environment);
    if (!s.xdgDataHome.empty() && fs::path(s.xdgDataHome).is_absolute()) return absoluteOf(s.xdgDataHome) / "waterline";
    if (!s.home.empty()) return absoluteOf(s.home) / ".local" / "share" / "waterline";
    // No home at all (a stripped service account): the working folder is the last sane place.
    return absoluteOf(".waterline");
}

void Platform::SetDataDirOption(std::string dir) { state().dataDirOption = std::move(dir); }

fs::path Platform::PersistentDataPath() {
    fs::path folder = ResolveDataPath({state().dataDirOption, env("WATERLINE_DATA_DIR"), env("XDG_DATA_HOME"), homeFolder()});
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec && state().createdFolder != folder.string())
            Log::Error("The data folder " + folder.string() + " could not be made: " + ec.message() + ".");
    }
    state().createdFolder = folder.string();
    return folder;
}

bool Platform::CheckDataFolder(std::string* error) {
    fs::path folder = PersistentDataPath();
    auto fail = [&](const std::string& why) {
        if (error) *error = "The data folder " + folder.string() + " cannot be used: " + why + ".";
        return false;
    };
    std::error_code ec;
    // PersistentDataPath has already tried to make the folder but only logs a failure, so the
    // attempt is repeated to get the reason for the caller.
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return fail(ec.message());
        if (!fs::is_directory(folder, ec)) return fail("it is not a folder");
    }
    // Permission bits do not tell (a read-only mount, or running as root): making a file does.
    fs::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    // O_EXCL makes sure that the probe is a new file and not an existing one opened again. The
    // process id in its name keeps two running copies apart.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail(std::string("no file can be made in it (") + std::strerror(errno) + ")");
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

fs::path Platform::DevicePreferencesPathFor(const fs::path& dataFolder) {
    fs::path folder = absoluteOf(dataFolder.string());
    std::string name = folder.filename().string();
    // The root has no name to build on, so "/" gives "/waterline.prefs.json", while "/srv/game"
    // gives "/srv/game.prefs.json".
    if (name.empty()) return folder / "waterline.prefs.json";
    return folder.parent_path() / (name + ".prefs.json");
}

fs::path Platform::DevicePreferencesPath() { return DevicePreferencesPathFor(PersistentDataPath()); }

bool Platform::IsOpenableUrl(std::string_view url) {
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, schemeEnd)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = url.substr(schemeEnd + 3);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;  // blanks and control characters must be percent-encoded
    return true;
}

bool Platform::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        std::string shown;
        // Control characters become '?' and the text is cut at 200 bytes, so a refused address
        // cannot break up or flood the log.
        for (unsigned char c : url.substr(0, 200)) shown += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
        Log::Warning("Only http and https addresses are opened; this one was refused: \"" + shown + "\".");
        return false;
    }
    // Recorded before launching, so an address is listed even when the launch then fails.
    state().openedUrls.push_back(url);
    if (!state().launchUrls) return true;
    return launchDetached("xdg-open", url);
}

void Platform::SetUrlLaunching(bool launch) { state().launchUrls = launch; }
const std::vector<std::string>& Platform::openedUrls() { return state().openedUrls; }
void Platform::ClearOpenedUrls() { state().openedUrls.clear(); }

}  // namespace Engine
