// inputfuzz --target NAME [--runs N] [--seed S] [--timeout SECONDS] [--keep DIR] [--quiet] PATH...
// Feeds damaged copies of outside input to the parser that reads it, in-process, as levelfuzz does for
// level texts: every file found at PATH (files, or folders of them: the target's corpus) is fed once as
// it is, then N mutated copies (cut short, separators added or lost, hostile numbers, JSON members
// missing or of the wrong kind, binary bytes, spliced inputs). Targets: save, day, experiment, token,
// script, settings (see Targets.h). A crash or a sanitizer report ends the run with the text in
// DIR/current.txt; a text that takes longer than SECONDS (default 10) ends it the same way (exit 3).
// Copy such a text into tools/inputfuzz/corpus/<target> with the fix.
// Prints a progress line every 100,000 texts and a summary; exit 0 when every text was handled, 2 for
// bad usage.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "foundation/host/FoundationSettings.h"
#include "foundation/prefs/SecurePrefs.h"
#include "tools/common/ToolSupport.h"
#include "tools/inputfuzz/Targets.h"
#include "tools/levelfuzz/LevelMutator.h"

namespace {

constexpr const char* kUsage =
    "Usage: inputfuzz --target NAME [--runs N] [--seed S] [--timeout SECONDS] [--keep DIR] [--quiet] PATH...\n"
    "  --target NAME    save, day, experiment, token, script or settings\n"
    "  PATH             an input file, or a folder of them (fed as they are and used as the seeds)\n"
    "  --runs N         mutated texts to feed after the given ones (default 100000)\n"
    "  --seed S         seed of the mutations (default 1)\n"
    "  --timeout S      seconds one text may take before the run stops as hung (default 10)\n"
    "  --keep DIR       folder for current.txt, the text being fed (default: none kept)\n"
    "  --quiet          no progress lines\n";

// The text being fed, written to current.txt only when the run dies on it: a write per text would
// cost more than most parsers.
const char* gText = nullptr;
std::size_t gTextSize = 0;
int gKeepFd = -1;

void KeepText() {
    if (gKeepFd < 0 || !gText) return;
    if (::ftruncate(gKeepFd, 0) != 0 || ::lseek(gKeepFd, 0, SEEK_SET) != 0) return;
    for (std::size_t done = 0; done < gTextSize;) {
        ssize_t n = ::write(gKeepFd, gText + done, gTextSize - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void Hung(int) {
    KeepText();
    const char text[] = "inputfuzz: a text took longer than the time limit (kept as current.txt with --keep)\n";
    ssize_t ignored = ::write(2, text, sizeof text - 1);
    (void)ignored;
    ::_exit(3);
}

// A crash or a sanitizer's abort: the text is kept, then the signal ends the run as it would have.
void Died(int signal) {
    KeepText();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::vector<std::string> ReadSeeds(const std::vector<std::string>& paths) {
    std::vector<std::filesystem::path> files;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            for (const auto& e : std::filesystem::directory_iterator(p, ec))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.emplace_back(p);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        out.push_back(text.str());
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string targetName, keep;
    long long runs = 100000, seed = 1, timeout = 10;
    bool quiet = false;
    std::vector<std::string> paths;
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--target")) targetName = args.Value();
        else if (args.Is("--runs")) runs = args.Integer(0, 1'000'000'000);
        else if (args.Is("--seed")) seed = args.Integer(0, 1ll << 62);
        else if (args.Is("--timeout")) timeout = args.Integer(1, 3600);
        else if (args.Is("--keep")) keep = args.Value();
        else if (args.Is("--quiet")) quiet = true;
        else paths.push_back(args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    for (const std::string& p : paths) {
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) return args.Fail(p + " does not exist");
    }
    if (!keep.empty() && !std::filesystem::is_directory(keep)) return args.Fail("--keep " + keep + " is not a folder");
    std::vector<std::string> seeds = ReadSeeds(paths);
    if (seeds.empty()) return args.Fail("no input files to start from");

    ToolSupport::RestoreDefaultSignals();
    long long errors = 0;
    Engine::Log::SetSink([&errors](Engine::LogLevel level, std::string_view) {
        if (level != Engine::LogLevel::Info) ++errors;
    });
    const Engine::Settings shipped = Dorvel::FoundationSettings::Load(std::filesystem::path(WATERLINE_RESOURCE_DIR) / "settings.json", {},
                                                                     [](const std::string&) { return std::nullopt; });
    if (!Dorvel::SecurePrefs::Init(shipped.Get("securePrefsKey"), shipped.Get("securePrefsSerializeKey"))) {
        std::fprintf(stderr, "inputfuzz: the shipped store keys are not usable\n");
        return 1;
    }
    const ToolsInputFuzz::Target* target = nullptr;
    const auto targets = ToolsInputFuzz::MakeTargets();
    for (const auto& t : targets)
        if (t.name == targetName) target = &t;
    if (!target) return args.Fail("--target takes save, day, experiment, token, script or settings, not \"" + targetName + "\"");

    std::signal(SIGALRM, Hung);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, Died);
    if (!keep.empty())
        gKeepFd = ::open((std::filesystem::path(keep) / "current.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ToolsLevelFuzz::LevelMutator mutator(seeds, static_cast<std::uint64_t>(seed));
    const auto began = std::chrono::steady_clock::now();
    long long fed = 0, accepted = 0;
    const long long total = static_cast<long long>(seeds.size()) + runs;
    for (long long i = 0; i < total; ++i) {
        std::string text = i < static_cast<long long>(seeds.size()) ? seeds[i] : mutator.Next(16 * 1024);
        gText = text.data();
        gTextSize = text.size();
        ::alarm(static_cast<unsigned>(timeout));
        accepted += target->feed(text);
        ::alarm(0);
        ++fed;
        if (!quiet && fed % 100000 == 0) {
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf("inputfuzz %s: %lld texts in %.0f s\n", target->name.c_str(), fed, s);
            std::fflush(stdout);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("inputfuzz %s: %lld texts (%zu given, %lld mutated) in %.1f s, %lld accepted, %lld errors logged\n",
                target->name.c_str(), fed, seeds.size(), runs, seconds, accepted, errors);
    Dorvel::SecurePrefs::Shutdown();
    return 0;
}
