/*
 * Serves scripted replies over httplib and records what was asked. Start binds on the caller's
 * thread and then listens on a thread of its own; each request is recorded, passed to its handler
 * and perhaps held back before it is answered. One mutex guards both the record and the stopping
 * flag, and Stop uses that flag to release held replies before it joins the listener.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Testing {

struct LoopbackServer::Impl {
    // Declared before server, because members are initialised in this order and the reference
    // binds to *owned.
    std::unique_ptr<httplib::Server> owned;
    httplib::Server& server;
    explicit Impl(std::unique_ptr<httplib::Server> s) : owned(std::move(s)), server(*owned) {}
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::vector<Request> received;
};

LoopbackServer::LoopbackServer() : LoopbackServer(std::string(), std::string()) {}

LoopbackServer::LoopbackServer(const std::string& certificateFile, const std::string& keyFile)
    : impl_(std::make_unique<Impl>(certificateFile.empty()
                                       ? std::make_unique<httplib::Server>()
                                       : std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str()))),
      tls_(!certificateFile.empty()) {
    // One request per connection: a kept-alive connection would hold Stop for the keep-alive time.
    impl_->server.set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Route(const std::string& method, const std::string& path, Handler handler) {
    // The lambda keeps this, so the object must outlive its requests; the destructor sees to that
    // by calling Stop before impl_ is freed.
    auto serve = [this, handler](const httplib::Request& in, httplib::Response& out) {
        Request r{in.method, in.path, in.body, {}};
        // A header sent more than once keeps only the value met last.
        for (const auto& [name, value] : in.headers) r.headers[name] = value;
        {
            // The lock covers only the recording. The handler runs without it and may therefore
            // call requests() or count(), which take the same mutex and already include this
            // request.
            std::lock_guard<std::mutex> lock(impl_->mutex);
            impl_->received.push_back(r);
        }
        Reply reply = handler(r);
        if (reply.delaySeconds > 0) {
            std::unique_lock<std::mutex> lock(impl_->mutex);
            // Waiting releases the mutex, so other requests are still recorded meanwhile. If
            // stopping is already set, the wait ends at once.
            impl_->wake.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return impl_->stopping; });
        }
        out.status = reply.status;
        out.set_content(reply.body, reply.contentType.c_str());
    };
    if (method == "POST") impl_->server.Post(path, serve);
    else impl_->server.Get(path, serve);
}

bool LoopbackServer::Start() {
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LoopbackServer::Stop() {
    {
        // Set under the mutex so that a reply between testing the flag and going to sleep cannot
        // miss the wake-up.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    // Not joinable when Start never succeeded or Stop already ran, so Stop may be called
    // repeatedly.
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->received;
}

int LoopbackServer::count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    int n = 0;
    for (const auto& r : impl_->received) n += r.path == path ? 1 : 0;
    return n;
}

}  // namespace Testing
