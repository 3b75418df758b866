#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ToolsLevelFuzz {

// Makes damaged copies of level texts the way files get damaged or forged: cut short, separators
// added or lost, numbers replaced by hostile ones (huge, tiny, negative, not finite, not numbers),
// records with members removed or of the wrong kind, stray binary bytes, items copied many times,
// template names swapped and two levels spliced. Deterministic for a seed.
class LevelMutator {
public:
    LevelMutator(std::vector<std::string> seeds, std::uint64_t seed);

    // One mutated text: a random seed text with one to four mutations, at most `maxBytes` long.
    std::string Next(std::size_t maxBytes = 64 * 1024);

private:
    void Mutate(std::string& text);
    std::size_t Pick(std::size_t n);  // uniform in [0, n)
    std::string HostileNumber();
    std::string HostileValue();
    std::string TemplateName();
    void ReplaceNumber(std::string& text);
    void ReplaceJsonValue(std::string& text);
    void DropJsonMember(std::string& text);
    void CopyTriplets(std::string& text);
    void Splice(std::string& text);

    std::vector<std::string> seeds_;
    std::mt19937_64 random_;
};

}  // namespace ToolsLevelFuzz
