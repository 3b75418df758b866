#include "tools/levelcheck/WorkerPool.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <deque>
#include <cstdlib>
#include <utility>

#include "tools/common/ToolSupport.h"

namespace ToolsLevelCheck {

namespace {

struct Running {
    std::deque<size_t> files;  // the files this worker has still to finish, in its order
    std::string partial;       // output of the current file so far (batched: the unfinished line)
    pid_t pid;
    int fd;  // read end of the worker's stdout pipe; -1 once closed
    std::chrono::steady_clock::time_point deadline;
    bool killed = false;
};

// SIGTERM and SIGINT while the pool runs: the handler only notes the signal and wakes the poll
// through a pipe; the pool then stops its workers, removes their scratch folders and ends by that
// signal, as it would have without the handler.
volatile std::sig_atomic_t gStopSignal = 0;
int gWakeFd = -1;

void OnStopSignal(int signal) {
    gStopSignal = signal;
    if (gWakeFd >= 0) {
        [[maybe_unused]] ssize_t n = write(gWakeFd, "x", 1);
    }
}

class StopSignals {
public:
    StopSignals() {
        if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
        gStopSignal = 0;
        gWakeFd = wake_[1];
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &oldTerm_);
        sigaction(SIGINT, &action, &oldInt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
        gWakeFd = -1;
        for (int fd : wake_)
            if (fd >= 0) close(fd);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int wakeFd() const { return wake_[0]; }
    int caught() const { return gStopSignal; }

private:
    int wake_[2];
    struct sigaction oldTerm_ {}, oldInt_ {};
};

std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace

WorkerPool::WorkerPool(std::string program, std::vector<std::string> args, int jobs, int timeoutSeconds, Mode mode)
    : program_(std::move(program)),
      args_(std::move(args)),
      jobs_(std::max(1, jobs)),
      timeoutSeconds_(std::max(1, timeoutSeconds)),
      mode_(mode) {}

std::vector<WorkerPool::Outcome> WorkerPool::Run(const std::vector<std::string>& files) const {
    std::vector<Outcome> outcomes(files.size());
    std::vector<Running> running;
    StopSignals stop;
    auto reap = [](pid_t pid) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ToolSupport::ScratchFolder::Remove(ToolSupport::ScratchFolder::For("levelcheck", pid));
        return status;
    };

    // What is left to start: one file each, or one stripe of files per job.
    std::deque<std::deque<size_t>> waiting;
    for (size_t i = 0; i < files.size(); ++i) {
        outcomes[i].file = files[i];
        if (mode_ == Mode::OneFileEach || waiting.size() < static_cast<size_t>(jobs_)) waiting.push_back({i});
        else waiting[i % static_cast<size_t>(jobs_)].push_back(i);
    }
    auto timeLimit = [this] { return std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds_); };

    auto start = [&](std::deque<size_t> batch) {
        auto failAll = [&](const std::string& why) {
            for (size_t index : batch) outcomes[index].status = why;
        };
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            failAll(std::string("pipe failed: ") + std::strerror(errno));
            return;
        }
        std::vector<std::string> argv{program_};
        argv.insert(argv.end(), args_.begin(), args_.end());
        argv.insert(argv.end(), {"--jobs", "1"});
        for (size_t index : batch) argv.push_back(files[index]);
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        std::fflush(nullptr);
        pid_t parent = getpid();
        pid_t pid = fork();
        if (pid == 0) {
            // A worker must not outlive the pool: stopped by a signal, the pool could no longer
            // enforce the time limit, and a hanging worker would run on for ever.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            dup2(fds[1], STDOUT_FILENO);
            setenv("LEVELCHECK_WORKER", "1", 1);
            execv(program_.c_str(), raw.data());
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            failAll(std::string("fork failed: ") + std::strerror(errno));
            return;
        }
        Running r;
        r.files = std::move(batch);
        r.pid = pid;
        r.fd = fds[0];
        r.deadline = timeLimit();
        running.push_back(std::move(r));
    };

    // Batched: every complete line finishes the worker's current file and starts the next one's clock.
    auto takeLines = [&](Running& r) {
        if (mode_ != Mode::Batched) return;
        for (size_t end; !r.files.empty() && (end = r.partial.find('\n')) != std::string::npos;) {
            Outcome& o = outcomes[r.files.front()];
            o.output = r.partial.substr(0, end + 1);
            o.exitCode = 0;
            o.status = "exit 0";
            r.partial.erase(0, end + 1);
            r.files.pop_front();
            r.deadline = timeLimit();
        }
    };

    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && static_cast<int>(running.size()) < jobs_) {
            start(std::move(waiting.front()));
            waiting.pop_front();
        }
        if (running.empty()) continue;

        // Drain every open pipe so that no worker blocks on a full one, then reap the ones that finished.
        std::vector<pollfd> polls;
        for (const Running& r : running)
            if (r.fd >= 0) polls.push_back({r.fd, POLLIN, 0});
        if (stop.wakeFd() >= 0) polls.push_back({stop.wakeFd(), POLLIN, 0});
        // Wake at the nearest deadline at the latest, and stop every worker that passed its own.
        auto now = std::chrono::steady_clock::now();
        auto nearest = now + std::chrono::hours(1);
        for (const Running& r : running) nearest = std::min(nearest, r.deadline);
        int wait = static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(nearest - now).count() + 1));
        if (!polls.empty() && poll(polls.data(), polls.size(), wait) < 0 && errno != EINTR) break;
        if (int signal = stop.caught()) {
            for (Running& r : running) {
                kill(r.pid, SIGKILL);
                if (r.fd >= 0) close(r.fd);
                reap(r.pid);
            }
            std::signal(signal, SIG_DFL);
            std::raise(signal);
            std::_Exit(128 + signal);
        }
        now = std::chrono::steady_clock::now();
        for (Running& r : running)
            if (!r.killed && now >= r.deadline) {
                kill(r.pid, SIGKILL);  // its pipe closes with it
                r.killed = true;
            }
        for (Running& r : running) {
            if (r.fd < 0) continue;
            auto p = std::find_if(polls.begin(), polls.end(), [&](const pollfd& q) { return q.fd == r.fd; });
            if (p == polls.end() || !(p->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = read(r.fd, buffer, sizeof buffer);
            if (n > 0) {
                r.partial.append(buffer, static_cast<size_t>(n));
                takeLines(r);
            } else if (n == 0 || errno != EINTR) {
                close(r.fd);
                r.fd = -1;
            }
        }
        for (auto it = running.begin(); it != running.end();) {
            if (it->fd >= 0) {
                ++it;
                continue;
            }
            int status = reap(it->pid);
            if (!it->files.empty()) {
                // The file it was on ends as the worker did, with whatever it printed for it.
                Outcome& o = outcomes[it->files.front()];
                o.output = std::move(it->partial);
                o.exitCode = WIFEXITED(status) && !it->killed ? WEXITSTATUS(status) : -1;
                o.status = it->killed ? "stopped after " + std::to_string(timeoutSeconds_) + " s" : Describe(status);
                it->files.pop_front();
                if (mode_ == Mode::Batched) {
                    // Its output is one line per file: a worker that ended without the line judged nothing.
                    o.exitCode = -1;
                    if (!it->files.empty()) waiting.push_front(std::move(it->files));
                }
            }
            it = running.erase(it);
        }
    }
    return outcomes;
}

}  // namespace ToolsLevelCheck
