#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/screencrawl/GameRuns.h"

namespace ScreenCrawl {

// What a run's --ui-state file says, reduced to what tells screens apart and what may strand a player.
struct ScreenState {
    std::vector<std::string> scenes;
    std::vector<std::string> buttons;       // names of the pressable controls, first of each name, search order
    std::map<std::string, std::string> buttonScene;
    std::vector<std::string> texts;         // visible texts: a press that only changes a label changed something
    bool fadeShown = false;
    bool inputBlocked = false;
    bool loading = false;
    bool messageBox = false;
    bool adShowing = false;
    bool home = false;
    bool quit = false;                      // the game ended itself (its quit box's yes)

    static std::optional<ScreenState> Read(const std::filesystem::path& file, std::string* error);
    std::string Signature() const;
    bool IsHome() const { return home && scenes.size() == 1 && !messageBox; }
    std::string FrontScene() const { return scenes.empty() ? "" : scenes.back(); }
};

// Presses, from a fixed save, every pressable control of every screen it reaches, breadth first, each
// press in a fresh run of the game replaying the presses that led there, and the back key on every
// screen. It records the screen graph and every fault: a run that crashed or failed, a press that
// changed nothing and is not a documented no-op, a press that left the fade up, input blocked or the
// loading overlay shown, and a screen from which neither the back key nor any press leads home.
class Crawler {
public:
    struct Options {
        std::string game;                 // the game binary
        std::filesystem::path save;       // data folder copied for every run
        std::filesystem::path scratch;    // where runs keep their copies, scripts and states
        std::string size = "216x384";
        int jobs = 4;
        int timeoutSeconds = 300;
        int maxDepth = 4;                 // presses from the first screen before a screen is only left by back
        int startFrames = 360;            // frames before the first press (start-up, ad service, first fade)
        int stepFrames = 150;             // frames after each press (two fades and a load, with margin)
        std::set<std::string> noOps;      // "<front scene> <button>" presses documented to change nothing
    };

    struct Edge {
        std::string press;  // a control's name, or "back"
        int target = -1;    // the screen it led to; -1 when the run failed
        bool noOp = false;
        std::string problem;
    };
    struct Screen {
        int id = 0;
        std::string label;
        ScreenState state;
        std::vector<std::string> path;  // presses from the first screen
        std::vector<Edge> edges;
        bool expanded = false;
    };

    explicit Crawler(Options options);
    // Crawls; false when a run failed to start at all (the first screen could not be read).
    bool Crawl();

    const std::vector<Screen>& screens() const { return screens_; }
    const std::vector<std::string>& problems() const { return problems_; }
    std::string Graph(const std::string& title) const;

private:
    struct Outcome {
        std::optional<ScreenState> state;
        std::string failure;  // the run crashed, failed or wrote no state
    };
    std::vector<Outcome> RunPaths(const std::vector<std::vector<std::string>>& paths);
    int ScreenFor(const ScreenState& state, const std::vector<std::string>& path);
    std::string SoftLock(const ScreenState& state) const;
    void CheckWaysHome();

    Options options_;
    GameRuns runs_;
    std::vector<Screen> screens_;
    std::map<std::string, int> bySignature_;
    std::vector<std::string> problems_;
    int runCounter_ = 0;
};

}  // namespace ScreenCrawl
