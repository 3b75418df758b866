#pragma once
#include <string>
#include <vector>

namespace ToolsLevelCheck {

// Runs child processes over the input files, at most `jobs` at a time, and collects each child's standard
// output. The children's standard error passes through to ours. A child that runs longer than the
// time limit is killed; after every child the scratch folder it may have left (a crash) is removed.
// The children end with the pool's process, also when a signal ends it.
//
// One file per child by default. With `Batched`, child k is given files k, k + jobs, k + 2 jobs, ... at
// once, in that order, and must print exactly one line per file as it finishes it; the time limit
// holds for each file. When a child ends before its last line, the file it was on gets that end as its
// outcome and a new child takes the rest of its files, so one bad file costs only itself. Which file
// follows which depends on the job count alone, never on timing.
class WorkerPool {
public:
    enum class Mode { OneFileEach, Batched };

    struct Outcome {
        std::string file;
        std::string output;   // what the worker printed on standard output for this file
        int exitCode = -1;    // the worker's exit code (0 for a batched file it printed its line for);
                              // -1 when it did not exit normally
        std::string status;   // a readable account of how the worker ended ("exit 0", "signal 11", ...)
    };

    // `program` is run as: program <args...> --jobs 1 <file>..., with LEVELCHECK_WORKER=1 in its
    // environment; `timeoutSeconds` of wall time per file.
    WorkerPool(std::string program, std::vector<std::string> args, int jobs, int timeoutSeconds,
               Mode mode = Mode::OneFileEach);

    // One outcome per file, in the order of `files`.
    std::vector<Outcome> Run(const std::vector<std::string>& files) const;

private:
    std::string program_;
    std::vector<std::string> args_;
    int jobs_;
    int timeoutSeconds_;
    Mode mode_;
};

}  // namespace ToolsLevelCheck
