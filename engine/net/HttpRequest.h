#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// One HTTP exchange as the game asks for it. Only http and https addresses are fetched; TLS peers are
// always verified; redirects are not followed.
struct HttpRequest {
    std::string method = "GET";      // "GET" or "POST"
    std::string url;                 // http:// or https:// address
    std::vector<std::pair<std::string, std::string>> headers;  // sent as given, in order
    std::string body;                // raw upload of a POST
    long connectTimeoutMs = 10'000;  // the connection (name lookup, TCP and TLS) must stand within this
    long totalTimeoutMs = 30'000;    // the whole exchange ends within this, reply included
    std::size_t maxReplyBytes = 1 << 20;  // a longer reply body fails the request

    static HttpRequest Get(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return r;
    }
    static HttpRequest Post(std::string url, std::string body, std::string contentType) {
        HttpRequest r;
        r.method = "POST";
        r.url = std::move(url);
        r.body = std::move(body);
        r.headers.emplace_back("Content-Type", std::move(contentType));
        return r;
    }
};

// How an exchange ended.
struct HttpResponse {
    enum class Outcome {
        Success,          // a 2xx status; body holds the reply
        ConnectionError,  // no reply: refused, name unknown, TLS failure, time-out, reply too long, bad address
        ProtocolError,    // the server answered with a status outside 2xx
    };
    Outcome outcome = Outcome::ConnectionError;
    long status = 0;        // HTTP status; 0 when no reply came
    bool timedOut = false;  // a ConnectionError caused by a time-out
    std::string body;
    std::string error;      // a sentence for the log; empty on success

    bool ok() const { return outcome == Outcome::Success; }
};

}  // namespace Engine
