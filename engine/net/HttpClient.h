#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/HttpRequest.h"

namespace Engine {

class HttpClient;

// The caller's hold on a running request. Dropping it (or Cancel) aborts the transfer and its callback
// never runs, so a callback may safely reach the object that owns the handle.
class HttpCall {
public:
    HttpCall() = default;
    HttpCall(HttpCall&& other) noexcept;
    HttpCall& operator=(HttpCall&& other) noexcept;
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;
    ~HttpCall();

    // True from Send until the callback has run or the call was cancelled.
    bool running() const;
    void Cancel();

private:
    friend class HttpClient;
    explicit HttpCall(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

// The game's one HTTP client, on libcurl's multi interface. Transfers advance only inside Poll, which
// the frame loop calls once per frame (NetSystem), so every callback runs on the main thread at the
// start of a frame. No thread is started besides curl's own name resolver.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpClient& Get();
    ~HttpClient();

    // Starts a request. A bad address (not http or https, or malformed) fails at the next Poll, like any
    // other connection error, so callers have one path for every failure.
    HttpCall Send(HttpRequest request, Callback callback);
    // Advances every transfer without waiting and runs the callbacks of those that ended.
    void Poll();
    // Aborts every transfer without running callbacks (the end of a run).
    void CancelAll();
    int runningCount() const;

private:
    friend class HttpCall;
    HttpClient();
    void Cancel(std::uint64_t id);
    bool IsRunning(std::uint64_t id) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
