#pragma once
#include <string>
#include <vector>

namespace ToolsLevelCheck {

// Runs one child process per input file, at most `jobs` at a time, and collects each child's standard
// output. The children's standard error passes through to ours. A child that runs longer than the
// time limit is killed; after every child the scratch folder it may have left (a crash) is removed.
// The children end with the pool's process, also when a signal ends it.
class WorkerPool {
public:
    struct Outcome {
        std::string file;
        std::string output;   // everything the worker printed on standard output
        int exitCode = -1;    // the worker's exit code; -1 when it did not exit normally
        std::string status;   // a readable account of how the worker ended ("exit 0", "signal 11", ...)
    };

    // `program` is run as: program <args...> --jobs 1 <file>, with LEVELCHECK_WORKER=1 in its
    // environment; `timeoutSeconds` of wall time each.
    WorkerPool(std::string program, std::vector<std::string> args, int jobs, int timeoutSeconds);

    // One outcome per file, in the order of `files`.
    std::vector<Outcome> Run(const std::vector<std::string>& files) const;

private:
    std::string program_;
    std::vector<std::string> args_;
    int jobs_;
    int timeoutSeconds_;
};

}  // namespace ToolsLevelCheck
