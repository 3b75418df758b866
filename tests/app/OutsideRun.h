#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Runs the real game binary as a separate process, as a player or a script would, with its output
// caught and a time limit (a hang is a finding, not a stuck test).
struct OutsideRun {
    struct Result {
        int exitCode = -1;      // -1 when it did not exit by itself
        bool timedOut = false;  // killed at the limit
        std::string output;     // stdout and stderr together
        bool contains(const std::string& text) const { return output.find(text) != std::string::npos; }
    };

    std::vector<std::string> args;
    bool asNobody = false;  // run as the unprivileged user 65534 (only possible when the test runs as root)
    int timeoutSeconds = 300;  // a hang guard, not a speed check: a busy sanitised run is slow
    std::filesystem::path home;  // HOME of the run, so that nothing reaches the real user's data folder

    Result Run() const;
    static std::filesystem::path Binary();
};

// The decoded entries of a save file made by the binary, under the shipped keys; nothing when it does
// not decode.
std::optional<std::map<std::string, std::string>> DecodeShippedSave(const std::filesystem::path& file);
// A save file with these plain entries, enciphered with the shipped keys.
bool WriteShippedSave(const std::filesystem::path& file, const std::map<std::string, std::string>& entries);

}  // namespace Testing
