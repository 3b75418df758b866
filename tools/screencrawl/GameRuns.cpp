/*
 * Runs one program many times in parallel child processes, each with its own arguments and log
 * file. Run fills free slots through start, then polls the children, stores each result at the
 * index of its run and kills those past their deadline. It returns once every child has been
 * collected.
 */
#include "tools/screencrawl/GameRuns.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace ScreenCrawl {

namespace {

struct Running {
    size_t index;
    pid_t pid;
    std::chrono::steady_clock::time_point deadline;
    bool killed = false;
};

std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace

// At least one job is needed: with none, Run would start nothing and loop forever.
GameRuns::GameRuns(std::string program, int jobs, int timeoutSeconds)
    : program_(std::move(program)), jobs_(jobs < 1 ? 1 : jobs), timeoutSeconds_(timeoutSeconds < 1 ? 1 : timeoutSeconds) {}

std::vector<GameRunResult> GameRuns::Run(const std::vector<GameRun>& runs) const {
    std::vector<GameRunResult> results(runs.size());
    std::vector<Running> running;
    size_t next = 0;

    auto start = [&](size_t index) {
        std::vector<std::string> argv{program_};
        argv.insert(argv.end(), runs[index].args.begin(), runs[index].args.end());
        // These pointers refer to the strings in argv, which must stay unchanged until execv.
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        std::string log = runs[index].log.string();
        std::fflush(nullptr);
        pid_t parent = getpid();
        pid_t pid = fork();
        if (pid == 0) {
            // A run must not outlive the crawler, which alone enforces its time limit.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The parent may have died before prctl took effect, in which case no death signal
            // would come.
            if (getppid() != parent) _exit(127);
            int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                dup2(fd, STDOUT_FILENO);
                dup2(fd, STDERR_FILENO);
            }
            execv(program_.c_str(), raw.data());
            // Reached only when execv fails; the run then reports "exit 127".
            _exit(127);
        }
        if (pid < 0) {
            results[index].status = std::string("fork failed: ") + std::strerror(errno);
            return;
        }
        running.push_back({index, pid, std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds_)});
    };

    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && static_cast<int>(running.size()) < jobs_) start(next++);
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            // WNOHANG keeps one slow child from holding up the deadlines of the others.
            pid_t done = waitpid(it->pid, &status, WNOHANG);
            if (done == it->pid) {
                GameRunResult& r = results[it->index];
                r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                r.status = it->killed ? "timed out after " + std::to_string(timeoutSeconds_) + " s" : Describe(status);
                // A child may exit normally just before the kill lands; it still counts as timed
                // out.
                if (it->killed) r.exitCode = -1;
                it = running.erase(it);
                reaped = true;
                continue;
            }
            if (!it->killed && std::chrono::steady_clock::now() > it->deadline) {
                kill(it->pid, SIGKILL);
                // The child stays in the list until a later waitpid collects it.
                it->killed = true;
            }
            ++it;
        }
        // Sleeps only when nothing finished, so a freed slot is refilled at once.
        if (!reaped && !running.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return results;
}

}  // namespace ScreenCrawl
