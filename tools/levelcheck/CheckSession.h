#pragma once
#include <memory>
#include <string>

#include "puzzle/level/LevelReplay.h"

namespace Waterline {
class GameApp;
}
namespace ToolSupport {
class ScratchFolder;
}

namespace ToolsLevelCheck {

// One game booted headless over a throw-away data folder, in which level files are replayed one after
// another. The game is booted at the first file that can be played, so a worker handed only unreadable
// files boots nothing.
class CheckSession {
public:
    struct Line {
        std::string text;  // "<file> won|lost stars=<n> sim=<seconds>s drops=<n>[ (<why>)]", no newline
        bool won = false;
    };

    CheckSession();
    ~CheckSession();
    CheckSession(const CheckSession&) = delete;
    CheckSession& operator=(const CheckSession&) = delete;

    Line Play(const std::string& file, Water::LevelReplay::Options options);

    // The line of a level that could not be replayed at all.
    static Line Lost(const std::string& file, const std::string& why);

private:
    void Boot();

    std::unique_ptr<ToolSupport::ScratchFolder> data_;
    std::unique_ptr<Waterline::GameApp> app_;
};

}  // namespace ToolsLevelCheck
