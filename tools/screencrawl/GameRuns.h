#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ScreenCrawl {

// One run of the game binary: its arguments after the program, and where its log goes.
struct GameRun {
    std::vector<std::string> args;
    std::filesystem::path log;  // standard output and error of the run
};

struct GameRunResult {
    int exitCode = -1;   // -1 when the run did not exit normally
    std::string status;  // "exit 0", "signal 11", "timed out after 120 s", ...
};

// Runs the game binary for each run, at most `jobs` at a time, each in a process of its own that is
// killed after `timeoutSeconds` of wall time and never outlives this one. Results in input order.
class GameRuns {
public:
    GameRuns(std::string program, int jobs, int timeoutSeconds);
    std::vector<GameRunResult> Run(const std::vector<GameRun>& runs) const;

private:
    std::string program_;
    int jobs_;
    int timeoutSeconds_;
};

}  // namespace ScreenCrawl
