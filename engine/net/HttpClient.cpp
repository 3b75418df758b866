/*
 * Runs HTTP requests through one libcurl multi handle without blocking the caller. Send prepares a
 * Transfer, stores it under a new id and returns an HttpCall that holds only that id; Poll
 * advances the transfers, has finish turn the ended ones into responses, and then runs the
 * callbacks. A request that cannot be started waits in the same map with its earlyError, so it too
 * is reported by Poll. The map and the multi handle are shared by every call and have no lock, so
 * all use must stay on one thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"

namespace Engine {

namespace {

// The map holds these by pointer because the address must not change: curl keeps pointers to the
// Transfer itself and to its request body and header list. The easy handle is freed before the
// list it refers to, and either may still be null if configure stopped early.
struct Transfer {
    HttpRequest request;
    HttpClient::Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    std::string earlyError;  // set when the request never reached curl

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// A chunk that would pass the limit is refused whole: with 1000 bytes held and a limit of 1024, 24
// more are taken but 25 are not. tooLarge lets finish tell this from other write errors.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->body.size() + n > t->request.maxReplyBytes) {
        t->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Sets up the curl handle; an empty text on success, else why the request cannot be sent.
std::string configure(Transfer& t) {
    const HttpRequest& r = t.request;
    if (!Platform::IsOpenableUrl(r.url)) return "Only http and https addresses can be fetched.";
    if (r.method != "GET" && r.method != "POST") return "The HTTP method " + r.method + " is not supported.";
    t.easy = curl_easy_init();
    if (!t.easy) return "The HTTP transfer could not be created.";
    CURL* e = t.easy;
    // curl reads a zero timeout as no limit or its own default, so values that are not positive
    // are replaced. The connection never gets longer than the whole exchange: 10000 ms with a
    // total of 5000 becomes 5000.
    long total = r.totalTimeoutMs > 0 ? r.totalTimeoutMs : 30'000;
    long connect = r.connectTimeoutMs > 0 ? std::min(r.connectTimeoutMs, total) : total;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // curl would also fetch file://, ftp:// and the like; the game speaks HTTP only, and never follows
    // a redirect to anything else.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using process signals for its time-outs.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connect);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, total);
    // Stops early when the server announces a length above the limit; writeBody catches replies
    // that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Waterline");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    for (const auto& [name, value] : r.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    // No wait for a "100 Continue" before a larger body.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. curl does not copy the data, so
        // request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
    }
    return {};
}

// The order of the tests matters: an early error may have no easy handle to query, and an overlong
// reply would otherwise appear as a plain write error. The first three exits keep the default
// outcome, ConnectionError.
HttpResponse finish(Transfer& t, CURLcode code) {
    HttpResponse out;
    if (!t.earlyError.empty()) {
        out.error = t.earlyError;
        return out;
    }
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &out.status);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = "The reply is longer than " + std::to_string(t.request.maxReplyBytes) + " bytes.";
        // The status line may already have been read, for instance a 200 before the body grew too
        // long, so it is cleared.
        out.status = 0;
        return out;
    }
    if (code != CURLE_OK) {
        out.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // curl's own sentence, not its detail buffer: that names the host, and hosts are never logged.
        out.error = std::string(curl_easy_strerror(code)) + ".";
        out.status = 0;
        return out;
    }
    if (out.status < 200 || out.status > 299) {
        out.outcome = HttpResponse::Outcome::ProtocolError;
        out.error = "The server answered with status " + std::to_string(out.status) + ".";
        out.body = std::move(t.body);
        return out;
    }
    out.outcome = HttpResponse::Outcome::Success;
    out.body = std::move(t.body);
    return out;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    std::uint64_t nextId = 1;

    // curl wants an easy handle out of the multi handle before it is cleaned up, which erase does
    // through ~Transfer.
    void remove(std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it) {
        if (it->second->easy) curl_multi_remove_handle(multi, it->second->easy);
        transfers.erase(it);
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = curl_multi_init();
}

// The transfers go first, since removing them needs the multi handle alive.
HttpClient::~HttpClient() {
    CancelAll();
    curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Get() {
    static HttpClient client;
    return client;
}

HttpCall HttpClient::Send(HttpRequest request, Callback callback) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->callback = std::move(callback);
    // The request is already in its final place here, because configure gives curl pointers into
    // it.
    t->earlyError = configure(*t);
    if (t->earlyError.empty() && curl_multi_add_handle(impl_->multi, t->easy) != CURLM_OK)
        t->earlyError = "The HTTP transfer could not be started.";
    // Ids start at 1 and are not reused, so 0 can mark an empty HttpCall and an old handle cannot
    // reach a newer request.
    std::uint64_t id = impl_->nextId++;
    impl_->transfers.emplace(id, std::move(t));
    return HttpCall(id);
}

void HttpClient::Poll() {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    // CURLE_OK is only a filler for early failures; finish looks at earlyError before the code.
    std::vector<std::pair<std::uint64_t, CURLcode>> ended;
    for (auto& [id, t] : impl_->transfers)
        if (!t->earlyError.empty()) ended.emplace_back(id, CURLE_OK);
    int queued = 0;
    // A message is no longer valid once its handle is removed, so the id and result are copied and
    // the removal waits for the loop below.
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& [id, t] : impl_->transfers)
            if (t->easy == msg->easy_handle) ended.emplace_back(id, msg->data.result);
    }
    // Every ended transfer leaves the client before any callback runs: a callback may send, cancel or
    // drop handles freely.
    std::vector<std::pair<Callback, HttpResponse>> calls;
    for (auto [id, code] : ended) {
        auto it = impl_->transfers.find(id);
        if (it == impl_->transfers.end()) continue;
        HttpResponse response = finish(*it->second, code);
        // The callback is moved out because remove destroys the Transfer that holds it.
        calls.emplace_back(std::move(it->second->callback), std::move(response));
        impl_->remove(it);
    }
    // An empty callback is allowed; the response is then discarded.
    for (auto& [callback, response] : calls)
        if (callback) callback(response);
}

void HttpClient::CancelAll() {
    while (!impl_->transfers.empty()) impl_->remove(impl_->transfers.begin());
}

int HttpClient::runningCount() const { return static_cast<int>(impl_->transfers.size()); }

// An unknown id is ignored, as handles often outlive their transfers.
void HttpClient::Cancel(std::uint64_t id) {
    auto it = impl_->transfers.find(id);
    if (it != impl_->transfers.end()) impl_->remove(it);
}

bool HttpClient::IsRunning(std::uint64_t id) const { return impl_->transfers.count(id) != 0; }

// The source is left with 0, so its destructor cancels nothing.
HttpCall::HttpCall(HttpCall&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

HttpCall& HttpCall::operator=(HttpCall&& other) noexcept {
    if (this != &other) {
        // Assigning over a handle aborts the request it held before.
        Cancel();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

HttpCall::~HttpCall() { Cancel(); }

bool HttpCall::running() const { return id_ != 0 && HttpClient::Get().IsRunning(id_); }

void HttpCall::Cancel() {
    if (id_ != 0) HttpClient::Get().Cancel(std::exchange(id_, 0));
}

}  // namespace Engine
