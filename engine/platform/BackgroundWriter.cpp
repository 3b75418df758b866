#include "engine/platform/BackgroundWriter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"

namespace Engine {
namespace fs = std::filesystem;

BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

BackgroundWriter& BackgroundWriter::Shared() {
    static BackgroundWriter shared;
    return shared;
}

void BackgroundWriter::Write(const fs::path& path, Bytes content, std::string failurePrefix, unsigned mode, bool durable) {
    enqueue(Job{path, std::move(content), std::move(failurePrefix), mode, durable, {}});
}

bool BackgroundWriter::WriteNow(const fs::path& path, ByteView content, std::string* error, unsigned mode, bool durable) {
    auto outcome = std::make_shared<Outcome>();
    enqueue(Job{path, Bytes(content.begin(), content.end()), "", mode, durable, {outcome}});
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return outcome->done; });
    if (!outcome->ok && error) *error = outcome->error;
    return outcome->ok;
}

void BackgroundWriter::enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        // A waiting older content of the same path is dropped: the newer one goes to the back, so it
        // lands after everything asked for before it. Whoever waited for the older one waits for it.
        auto older = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == job.path; });
        if (older != queue_.end()) {
            job.waiters.insert(job.waiters.begin(), older->waiters.begin(), older->waiters.end());
            if (job.failurePrefix.empty()) job.failurePrefix = older->failurePrefix;
            queue_.erase(older);
        }
        // A failure of an earlier write (maybe of an earlier game over the same folder) is no longer
        // the path's state: the newest write asked for decides it once it ends.
        failed_.erase(job.path);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return queue_.empty() && !writing_; });
    bool ok = failures_ == 0;
    failures_ = 0;
    return ok;
}

bool BackgroundWriter::idleFor(const fs::path& path) const {
    if (writing_ && busy_ == path) return false;
    return std::none_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
}

void BackgroundWriter::Flush(const fs::path& path) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return idleFor(path); });
}

bool BackgroundWriter::LastWriteFailed(const fs::path& path) const {
    std::lock_guard lock(mutex_);
    return failed_.count(path) > 0;
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Stopping still writes whatever is waiting.
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = job.path;
        writing_ = true;
        lock.unlock();

        std::string error;
        bool ok = SafeFile::WriteAtomic(job.path, job.content, &error, job.mode, job.durable);
        if (!ok && !job.failurePrefix.empty()) Log::Error(job.failurePrefix + error);

        lock.lock();
        writing_ = false;
        busy_.clear();
        if (!ok) ++failures_;
        if (ok) {
            failed_.erase(job.path);
        } else {
            failed_.insert(job.path);
        }
        for (auto& waiter : job.waiters) {
            waiter->done = true;
            waiter->ok = ok;
            waiter->error = error;
        }
        finished_.notify_all();
    }
}

}  // namespace Engine
