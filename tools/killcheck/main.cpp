// killcheck: runs the real game binary many times over a save with some progress, plays a scripted win
// of the first level, and kills each run with SIGKILL at a random moment (before, during or after the
// win and the saves). After every kill the save must still decode, keep what it held before, and hold
// the win whenever the run had already reported it.
//
//   killcheck --game build/waterline [--runs 200] [--seed N] [--script tests/app/first_stroke.txt]
//             [--frames 600] [--shown-after 20] [--keep DIR]
//
// The win line is logged while the winning frame is worked out, before that frame ends (where the
// save is written) and is drawn; a win counts as shown on screen once the run lived on --shown-after
// milliseconds past the line (more than a frame at 60 Hz). A win lost inside that span is reported
// apart and does not fail the check.
//
// Exit code 0 when every run passed, 1 when any failed, 2 on bad options.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "foundation/host/FoundationSettings.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecurePrefs.h"
#include "tools/common/ToolSupport.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    fs::path game;
    fs::path script = fs::path(WATERLINE_RESOURCE_DIR) / ".." / "tests" / "app" / "first_stroke.txt";
    int runs = 200;
    std::uint64_t seed = 1;
    int frames = 600;
    double shownAfter = 0.020;  // seconds
    fs::path keep;  // where a failed run's folder is copied
};

const char* kWinLine = "Main level 1 won with ";

// Entries every run starts with; the game must never lose them.
const std::map<std::string, std::string> kBase = {
    {"legacy_level", "1"}, {"mute", "False"}, {"mute_sfx", "False"}, {"vibration", "True"},
    {"legacy_level_9", "2"}, {"killcheck_marker", "progress from before the run"},
};

bool openStore() {
    auto none = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    Engine::Settings s = Dorvel::FoundationSettings::Load(Engine::Resources::Root() / "settings.json", {}, none);
    return Dorvel::SecurePrefs::Init(s.Get("securePrefsKey"), s.Get("securePrefsSerializeKey"));
}

std::optional<std::map<std::string, std::string>> decode(const fs::path& file, std::string& why) {
    auto read = Dorvel::SaveFile::Load(file);
    if (!read.ok()) {
        why = read.status == Engine::SafeFile::Status::Missing ? "the save is gone" : read.error;
        return std::nullopt;
    }
    return Dorvel::SecurePrefs::DeserializeToDictionary(read.content, &why);
}

struct Run {
    bool exited = false;      // ended by itself before the kill
    bool winReported = false;  // the win line was read before the kill was sent
    double killedAt = 0;       // seconds after the start
    double winAt = -1;         // when the win line was read, seconds after the start
};

// Starts the game, reads its output until the deadline, then kills it.
Run runAndKill(const Options& o, const fs::path& data, double killAfter) {
    Run run;
    int pipefd[2];
    if (::pipe(pipefd) != 0) return run;
    std::vector<std::string> args{o.game.string(), "--headless",   "--play", "main:1",       "--frames", std::to_string(o.frames),
                                  "--data-dir",    data.string(), "--input", o.script.string()};
    std::vector<char*> raw;
    for (auto& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    auto start = Clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipefd[1], 1);
        ::dup2(pipefd[1], 2);
        ::close(pipefd[0]);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(pipefd[1]);
    std::string output;
    auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(killAfter));
    bool open = true;
    while (open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{pipefd[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        ssize_t n = ::read(pipefd[0], buffer, sizeof buffer);
        if (n <= 0) open = false;
        else output.append(buffer, static_cast<std::size_t>(n));
        if (!run.winReported && output.find(kWinLine) != std::string::npos) {
            run.winReported = true;
            run.winAt = std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    // Only what was read before the kill counts as shown: the kill is sent now.
    run.killedAt = std::chrono::duration<double>(Clock::now() - start).count();
    int status = 0;
    // Its output closed: the game has ended (or is ending) by itself.
    if (!open || ::waitpid(child, &status, WNOHANG) == child) {
        if (!open) ::waitpid(child, &status, 0);
        run.exited = true;
    } else {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(pipefd[0]);
    return run;
}

constexpr const char* kUsage =
    "usage: killcheck --game PATH [--runs N] [--seed N] [--script FILE] [--frames N] [--shown-after MS] [--keep DIR]\n";

// The options, or the exit code that ends the tool before anything is made (0 for --help).
std::optional<int> parse(int argc, char** argv, Options& o) {
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--game")) o.game = args.Value();
        else if (args.Is("--script")) o.script = args.Value();
        else if (args.Is("--keep")) o.keep = args.Value();
        else if (args.Is("--runs")) o.runs = static_cast<int>(args.Integer(1, 1000000));
        else if (args.Is("--frames")) o.frames = static_cast<int>(args.Integer(1, 1000000));
        else if (args.Is("--shown-after")) o.shownAfter = args.Number(0, 60000) / 1000.0;
        else if (args.Is("--seed")) o.seed = static_cast<std::uint64_t>(args.Integer(0, std::numeric_limits<long long>::max()));
        else args.Fail("unknown argument " + args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    std::error_code ec;
    if (o.game.empty()) return args.Fail("--game is needed");
    if (!fs::is_regular_file(o.game, ec) || ::access(o.game.c_str(), X_OK) != 0)
        return args.Fail("the game " + o.game.string() + " is not a program that can be run");
    if (!o.script.empty() && !fs::is_regular_file(o.script, ec)) return args.Fail("the script " + o.script.string() + " is not a file");
    if (!o.keep.empty() && !fs::is_directory(fs::path(o.keep).parent_path().empty() ? "." : fs::path(o.keep).parent_path(), ec))
        return args.Fail("the folder above --keep " + o.keep.string() + " does not exist");
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o;
    if (std::optional<int> code = parse(argc, argv, o)) return *code;
    if (!openStore()) {
        std::fprintf(stderr, "killcheck: the shipped store keys are not usable\n");
        return 2;
    }
    for (auto& [k, v] : kBase) Dorvel::SecurePrefs::SetString(k, v);
    Engine::Bytes base = *Dorvel::SecurePrefs::Serialize();

    // Removed on every way out, a signal's included.
    ToolSupport::ScratchFolder scratch("killcheck");
    ToolSupport::RestoreDefaultSignals();
    const fs::path& work = scratch.path();
    // One run to its end gives the span over which the kill moments are spread.
    fs::path data = work / "data";
    auto prepare = [&] {
        fs::remove_all(data);
        fs::create_directories(data);
        Dorvel::SaveFile::WriteAtomic(data / "save.dat", base);
    };
    prepare();
    Run full = runAndKill(o, data, 120);
    if (!full.exited || !full.winReported) {
        std::fprintf(stderr, "killcheck: a run without a kill did not %s\n", full.exited ? "report the win" : "end by itself");
        return 1;
    }
    const double span = full.killedAt * 1.1;
    std::printf("killcheck: a whole run takes %.2f s; kills spread over 0 to %.2f s\n", full.killedAt, span);

    std::mt19937_64 random(o.seed);
    std::uniform_real_distribution<double> moment(0.0, span);
    int failures = 0, wins = 0, exited = 0, savesWritten = 0, lostInWinFrame = 0;
    for (int i = 0; i < o.runs; ++i) {
        prepare();
        Run r = runAndKill(o, data, moment(random));
        wins += r.winReported;
        exited += r.exited;
        std::string why;
        auto entries = decode(data / "save.dat", why);
        std::vector<std::string> problems;
        if (!entries) problems.push_back("the save does not decode: " + why);
        else {
            for (auto& [k, v] : kBase)
                if (k != "legacy_level" && (!entries->count(k) || entries->at(k) != v)) problems.push_back("lost " + k);
            bool won = entries->count("legacy_level_1") && std::atoi(entries->at("legacy_level_1").c_str()) >= 1;
            if (r.winReported && !won) {
                double gap = r.killedAt - r.winAt;
                if (gap >= o.shownAfter) {
                    char text[96];
                    std::snprintf(text, sizeof text, " (killed %.1f ms after the win line was read)", gap * 1000);
                    problems.push_back(std::string("a win shown on screen is not in the save") + text);
                } else {
                    ++lostInWinFrame;
                    std::printf("run %d: killed %.1f ms after the win line, inside the winning frame: the win is not saved yet\n",
                                i + 1, gap * 1000);
                }
            }
            savesWritten += entries->size() > kBase.size();
        }
        for (auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().find(".damaged") != std::string::npos)
                problems.push_back("a kept-aside file appeared: " + entry.path().filename().string());
        if (!problems.empty()) {
            ++failures;
            std::printf("run %d (killed at %.3f s, win %s):", i + 1, r.killedAt, r.winReported ? "reported" : "not reported");
            for (auto& p : problems) std::printf(" %s;", p.c_str());
            std::printf("\n");
            if (!o.keep.empty()) {
                std::error_code ec;
                fs::copy(data, o.keep / ("run-" + std::to_string(i + 1)), fs::copy_options::recursive, ec);
            }
        }
    }
    Dorvel::SecurePrefs::Shutdown();
    std::printf("killcheck: %d runs, %d killed after the win was reported (%d of them lost it inside the winning frame, before "
                "its save), %d ended before the kill, %d left a save the game had written, %d failed\n",
                o.runs, wins, lostInWinFrame, exited, savesWritten, failures);
    std::printf("%d passed, %d failed\n", o.runs - failures, failures);
    return failures == 0 ? 0 : 1;
}
