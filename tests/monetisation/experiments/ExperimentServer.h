#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace Testing {

// A loopback experiment service: it holds an RSA private key of its own, deciphers each request (the
// wrapped token key, then the token), checks it and answers with a real token of a scripted answer.
class ExperimentServer {
public:
    struct Answer {
        std::string plaintext;         // the answer JSON
        std::int64_t ageSeconds = 0;   // how old the token claims to be
        bool forged = false;           // signed with another key
        bool quoted = false;           // the Base64 wrapped in extra double quotes
    };

    ExperimentServer();
    ~ExperimentServer();
    bool Start() { return server_.Start(); }
    std::string url() const { return server_.url(); }
    const std::string& publicKeyXml() const { return publicKeyXml_; }
    const std::string& tokenKey() const { return tokenKey_; }
    void SetAnswer(Answer answer);
    // The deciphered request texts, and every check a request failed.
    std::vector<std::string> requests() const;
    std::vector<std::string> problems() const;

private:
    LoopbackServer::Reply Serve(const LoopbackServer::Request& request);
    struct Key;
    Key* key_ = nullptr;
    std::string publicKeyXml_;
    std::string tokenKey_;
    mutable std::mutex mutex_;
    Answer answer_;
    std::vector<std::string> requests_;
    std::vector<std::string> problems_;
    LoopbackServer server_;
};

}  // namespace Testing
