#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/Bytes.h"

namespace Engine {

// Writes files on one thread of its own, so that a frame never waits for the disk's flush. Every
// write goes through SafeFile::WriteAtomic (temporary file, flush, rename, flush of the folder), one
// at a time, in the order they were asked for; a newer content for a path that is still waiting
// replaces the older one, so the newest always lands last and an earlier one never overwrites it.
class BackgroundWriter {
public:
    BackgroundWriter();
    // Writes everything still waiting, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // The one writer of the game's saves; it lives until the process ends and empties itself then.
    static BackgroundWriter& Shared();

    // Hands the content over and returns at once. A failure is logged as failurePrefix + the reason.
    void Write(const std::filesystem::path& path, Bytes content, std::string failurePrefix, unsigned mode = 0644,
               bool durable = true);
    // Writes in turn with the waiting writes and waits for this one; false with the reason in error.
    bool WriteNow(const std::filesystem::path& path, ByteView content, std::string* error = nullptr,
                  unsigned mode = 0644, bool durable = true);
    // Waits until every write handed over so far is on disk or has failed. False when any write that
    // ended since the last Flush failed (each was logged).
    bool Flush();
    // Waits until nothing is waiting or being written for path (before reading, copying or deleting it).
    void Flush(const std::filesystem::path& path);
    // True when the newest write asked for path has ended and failed (a full disk, a folder gone);
    // false while it waits or is being written. Does not wait.
    bool LastWriteFailed(const std::filesystem::path& path) const;

private:
    struct Outcome {
        bool done = false;
        bool ok = false;
        std::string error;
    };
    struct Job {
        std::filesystem::path path;
        Bytes content;
        std::string failurePrefix;
        unsigned mode = 0644;
        bool durable = true;
        std::vector<std::shared_ptr<Outcome>> waiters;  // WriteNow callers waiting for this content or a newer one
    };

    void enqueue(Job job);
    void run();
    bool idleFor(const std::filesystem::path& path) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the thread: work arrived, or stop
    std::condition_variable finished_;  // waiters: a write ended
    std::deque<Job> queue_;
    std::filesystem::path busy_;  // the path being written ("" when none)
    bool writing_ = false;
    bool stop_ = false;
    int failures_ = 0;  // since the last Flush
    std::set<std::filesystem::path> failed_;  // paths whose newest write ended in failure
    std::thread thread_;
};

}  // namespace Engine
