#pragma once
#include <functional>
#include <string>

namespace Water {

// Replays one level headless in a running game: loads the scene "Game" for the level, draws every
// hint drawing of its Metadata as an injected pointer stroke (the real drawing path), and steps the
// frame loop until the level is won, lost or the simulated time runs out.
class LevelReplay {
public:
    struct Options {
        bool drawHints = true;          // false: draw nothing (the level can only time out or fail)
        std::string gameClass = "main"; // game class whose rules object judges the level
        float maxSimSeconds = 60;       // simulated seconds after which the replay stops as lost
        int strokeSteps = 24;           // pointer moves per hint stroke
        std::string sourceName;         // names the level in error messages (a file name)
        // The level is replayed as the first main level, a tutorial level: its hints are shown, and a
        // stroke that crosses a shown hint becomes that hint's line, which no no-draw zone or piece
        // cuts. false takes the shown hints away first, so that every stroke is drawn as a player's.
        bool tutorialHints = true;
        // The main level number the replay plays as; the results that depend on it (an offer after a
        // given level) follow. Only level 1 shows its hints.
        std::int64_t level = 1;
    };
    struct Result {
        bool built = false;       // the level set-up finished
        bool won = false;
        int stars = 0;
        float simSeconds = 0;     // simulated seconds from the first stroke's end to the result
        int dropsInGlass = 0;     // drops still in play when the replay ended (held by the glasses on a win)
        std::string why;          // why the level was not won ("" when it was)
    };

    // `step` runs one frame of the game (for example GameApp::Step); the game must know the scene
    // "Game" and the level types.
    static Result Run(const std::function<void()>& step, const std::string& levelText, const Options& options);
};

}  // namespace Water
