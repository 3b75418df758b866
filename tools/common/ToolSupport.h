#pragma once
#include <filesystem>
#include <string>

// What every developer tool shares: one way of reading its arguments (with --help and a refusal of
// unknown options), a scratch data folder that is removed again, quiet start-up logging, and signals
// that end a busy tool.
namespace ToolSupport {

// Walks the command line. Typical use:
//     Arguments args(argc, argv, kUsage);
//     while (args.Next()) {
//         if (args.Is("--out")) out = args.Value();
//         else files.push_back(args.Positional());
//     }
//     if (args.stopped()) return args.exitCode();
// "--help" or "-h" prints the usage on standard output and stops with 0; an unknown option, a
// missing or bad value stops with the usage on standard error and 2.
class Arguments {
public:
    Arguments(int argc, char** argv, const char* usage);

    bool Next();                  // moves to the next argument; false at the end or once stopped
    bool Is(const char* option);  // the current argument is this option
    std::string Value();          // the value after the current option
    long long Integer(long long lowest, long long highest);  // the value as a whole number in range
    double Number(double lowest, double highest);            // the value as a finite number in range
    std::string Positional();     // the current argument when it is not an option
    int Fail(const std::string& why);  // stops with the usage and exit code 2; returns 2

    bool stopped() const { return stopped_; }
    int exitCode() const { return exitCode_; }

private:
    int argc_;
    char** argv_;
    const char* usage_;
    int index_ = 0;
    bool stopped_ = false;
    int exitCode_ = 0;
};

// A fresh folder under the system's temporary folder, named after the tool and the process, removed
// with everything in it (and the device preferences the game keeps beside it) when this object ends,
// and by SIGTERM or SIGINT once RestoreDefaultSignals ran (at most four alive at once).
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tool);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

    // The folder a process of `tool` with this id uses (a parent cleans up after a crashed worker).
    static std::filesystem::path For(const std::string& tool, long long pid);
    static void Remove(const std::filesystem::path& folder);

private:
    std::filesystem::path path_;
};

// Informational log lines (the game's start-up) are dropped; warnings and errors go to standard error,
// each after `prefix` (a file name: "level_5.txt: ") when one is given.
void QuietLog(const std::string& prefix = "");

// The windowing layer turns SIGTERM and SIGINT into a quit request that only a frame loop reads; a
// tool busy replaying levels must simply end: the signal removes the scratch folders alive, then ends
// the process as the signal's default would.
void RestoreDefaultSignals();

}  // namespace ToolSupport
