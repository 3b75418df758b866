// dayserver: a day server on 127.0.0.1 to try the game's daily features against.
//
//   build/tools/dayserver [--port N] [--first-day D] [--day-length SECONDS] [--status CODE] [--body TEXT]
//
// GET /day answers {"d": day index, "r": seconds until the next day}. Day D (default 1) begins when the
// server starts and every day lasts --day-length seconds (default 86400; a short day, such as 120, shows
// rollovers and the daily reward within minutes). --status and --body replace every reply, to see how
// the game takes a failing server. Each request is printed. Start the game against it with
//
//   WATERLINE_DAY_SERVICE_URL=http://127.0.0.1:N build/waterline
//
// Exit codes: 0 after Ctrl-C or for --help, 1 when the port cannot be bound, 2 for bad arguments.
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

httplib::Server* running = nullptr;

void stop(int) {
    if (running) running->stop();
}

std::optional<long long> number(const char* text) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || end == text) return std::nullopt;
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    long long port = 8765, firstDay = 1, dayLength = 86400, status = 0;
    std::optional<std::string> body;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<long long> { return i + 1 < argc ? number(argv[++i]) : std::nullopt; };
        std::optional<long long> v;
        if (a == "--help" || a == "-h") {
            std::printf("usage: dayserver [--port N] [--first-day D] [--day-length SECONDS] [--status CODE] [--body TEXT]\n");
            return 0;
        }
        if (a == "--port" && (v = value()) && *v > 0 && *v < 65536) port = *v;
        else if (a == "--first-day" && (v = value())) firstDay = *v;
        else if (a == "--day-length" && (v = value()) && *v > 0) dayLength = *v;
        else if (a == "--status" && (v = value()) && *v >= 100 && *v < 600) status = *v;
        else if (a == "--body" && i + 1 < argc) body = argv[++i];
        else {
            std::fprintf(stderr, "usage: dayserver [--port N] [--first-day D] [--day-length SECONDS] [--status CODE] [--body TEXT]\n");
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    httplib::Server server;
    server.Get("/day", [&](const httplib::Request&, httplib::Response& res) {
        long long elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
        long long d = firstDay + elapsed / dayLength;
        long long r = dayLength - elapsed % dayLength;
        std::string text = body ? *body : "{\"d\":" + std::to_string(d) + ",\"r\":" + std::to_string(r) + "}";
        res.status = status ? static_cast<int>(status) : 200;
        res.set_content(text, "application/json");
        std::printf("GET /day -> %d %s\n", res.status, text.c_str());
        std::fflush(stdout);
    });
    if (!server.bind_to_port("127.0.0.1", static_cast<int>(port))) {
        std::fprintf(stderr, "The port %lld on 127.0.0.1 cannot be bound.\n", port);
        return 1;
    }
    running = &server;
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    std::printf("Day server on http://127.0.0.1:%lld (day %lld now, %lld s per day).\n", port, firstDay, dayLength);
    std::printf("Play against it: WATERLINE_DAY_SERVICE_URL=http://127.0.0.1:%lld build/waterline\n", port);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
