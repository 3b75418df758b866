#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ToolsInputFuzz {

// One parser of outside input, fed one text at a time. Feed must never crash, hang or leak; what it
// returns only counts the texts the parser accepted.
struct Target {
    std::string name;
    std::string about;
    std::function<bool(const std::string& text)> feed;
};

// Every target: "save" (the save file's deciphered lines, enciphered again and read back through the
// store), "day" (the day server's reply), "experiment" (the experiment service's reply and answer),
// "token" (the answer's token, as Base64 text and as the token's own bytes), "script" (an input
// script), "settings" (a data folder's settings.json over the shipped one, with the game's rules).
std::vector<Target> MakeTargets();

}  // namespace ToolsInputFuzz
