/*
 * Launches the game as a child process and collects its output and ending, and reads or writes
 * save files with the keys from the shipped settings. Run prepares the arguments and an output
 * file, forks, polls the child until it ends or its time is up, then reads the file back. The two
 * save functions share one static preference store, so each opens it, uses it and shuts it down
 * before returning.
 */
#include "tests/app/OutsideRun.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "foundation/host/FoundationSettings.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Testing {
namespace fs = std::filesystem;

fs::path OutsideRun::Binary() { return WATERLINE_BINARY; }

OutsideRun::Result OutsideRun::Run() const {
    Result result;
    char outName[] = "/tmp/waterline-outside-XXXXXX";
    int out = ::mkstemp(outName);
    if (out < 0) return result;
    std::vector<std::string> argv{Binary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    // execv needs a null at the end; the pointers reach into argv's strings, so argv must stay
    // unchanged from here.
    raw.push_back(nullptr);
    std::string homeText = home.empty() ? fs::temp_directory_path().string() : home.string();

    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
        int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, 0);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("HOME", homeText.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("WATERLINE_DATA_DIR");
        // Groups go first, then the user: once the user id is dropped, the process may no longer
        // change its groups. A refusal ends as exit code 126, a failed exec as 127.
        if (asNobody && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(126);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // A failed fork gives -1, which skips the loop and leaves exitCode at -1.
    while (child > 0) {
        pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            // A child ended by a signal leaves exitCode at -1 with timedOut false.
            if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(out);
    // A new stream starts at byte 0, whereas out shares its offset with the child's writes.
    std::ifstream in(outName, std::ios::binary);
    result.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ::unlink(outName);
    return result;
}

namespace {

bool openShippedStore() {
    auto none = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    Engine::Settings s = Dorvel::FoundationSettings::Load(fs::path(WATERLINE_RESOURCE_DIR) / "settings.json", {}, none);
    return Dorvel::SecurePrefs::Init(s.Get("securePrefsKey"), s.Get("securePrefsSerializeKey"));
}

}  // namespace

std::optional<std::map<std::string, std::string>> DecodeShippedSave(const fs::path& file) {
    auto content = Dorvel::SaveFile::Load(file);
    if (!content.ok() || !openShippedStore()) return std::nullopt;
    auto entries = Dorvel::SecurePrefs::DeserializeToDictionary(content.content);
    Dorvel::SecurePrefs::Shutdown();
    return entries;
}

bool WriteShippedSave(const fs::path& file, const std::map<std::string, std::string>& entries) {
    if (!openShippedStore()) return false;
    for (auto& [key, value] : entries) Dorvel::SecurePrefs::SetString(key, value);
    bool ok = Dorvel::SaveFile::WriteAtomic(file, *Dorvel::SecurePrefs::Serialize());
    Dorvel::SecurePrefs::Shutdown();
    return ok;
}

}  // namespace Testing
