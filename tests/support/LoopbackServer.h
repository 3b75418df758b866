#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

// A real HTTP server on 127.0.0.1 at a free port, run on threads of its own for one test. Routes answer
// with scripted replies; a reply may be held back (a stalled server) until the delay passes or the
// server stops.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        double delaySeconds = 0;  // held this long before answering (cut short when the server stops)
    };
    using Handler = std::function<Reply(const Request&)>;

    LoopbackServer();
    // An https server with this certificate and private key (PEM files).
    LoopbackServer(const std::string& certificateFile, const std::string& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes are added before Start; the handler runs on a server thread.
    void Route(const std::string& method, const std::string& path, Handler handler);
    // Binds a free port and starts serving; false when no port could be bound.
    bool Start();
    void Stop();

    int port() const { return port_; }
    std::string url() const { return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_); }
    // Every request received so far, in order (copied under the server's lock).
    std::vector<Request> requests() const;
    int count(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool tls_ = false;
    int port_ = 0;
};

}  // namespace Testing
