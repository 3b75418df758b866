/*
 * Maps the game's screens by replaying scripted presses in separate headless runs and comparing
 * the interface state each run leaves behind. Crawl works in rounds: it turns unexpanded screens
 * into press paths, RunPaths plays them, and ScreenFor matches each resulting state to a known
 * screen by signature or adds a new one. Edges and the signature map refer to screens by index, so
 * an id must stay equal to its position in screens_ and no screen may be removed or reordered.
 * CheckWaysHome and Graph read the edges that the rounds have recorded.
 */
#include "tools/screencrawl/Crawler.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/resources/Json.h"

namespace ScreenCrawl {

namespace fs = std::filesystem;

namespace {

// An empty list gives an empty string, which SoftLock's callers take as "nothing wrong".
std::string Join(const std::vector<std::string>& parts, const std::string& glue) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? glue : "") + parts[i];
    return out;
}

// The form the documented no-ops must have: "Shop back" for the back key on front scene Shop,
// "Shop+box back" while a message box is up there.
std::string NoOpKey(const ScreenState& state, const std::string& press) {
    return state.FrontScene() + (state.messageBox ? "+box" : "") + " " + press;
}

// Listed for this screen, or for every screen ("* press": a control that every screen carries).
bool IsNoOp(const std::set<std::string>& noOps, const ScreenState& state, const std::string& press) {
    return noOps.count(NoOpKey(state, press)) || noOps.count("* " + press);
}

// The error lines of a run's log (at most a few), each on a line of its own.
std::string ErrorLines(const fs::path& log) {
    std::ifstream in(log);
    std::string line, out;
    // Only lines that begin with "error:" count, and reading stops after the fifth. A log that
    // cannot be opened gives an empty string.
    int kept = 0;
    while (std::getline(in, line) && kept < 5)
        if (line.rfind("error:", 0) == 0) {
            out += "\n    " + line;
            ++kept;
        }
    return out;
}

// A press by name cannot name what a script line would read otherwise: a number or a comment.
bool PressableByName(const std::string& name) {
    // The empty test comes first because front() needs a character. A newline would split the
    // press over two script lines.
    return !name.empty() && std::string_view("0123456789+-.").find(name.front()) == std::string_view::npos &&
           name.find('#') == std::string::npos && name.find('\n') == std::string::npos;
}

}  // namespace

// Fails only when the file is missing or is not a JSON object; a missing field just takes its
// default.
std::optional<ScreenState> ScreenState::Read(const fs::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = "the run wrote no interface state";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    Engine::Json json = Engine::Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        *error = "the interface state is not JSON";
        return std::nullopt;
    }
    ScreenState s;
    for (const auto& scene : json.value("scenes", Engine::Json::array()))
        if (scene.is_string()) s.scenes.push_back(scene.get<std::string>());
    const Engine::Json fade = json.value("fade", Engine::Json::object());
    // A fade that is shown but fully transparent does not count as up.
    s.fadeShown = fade.value("shown", false) && fade.value("alpha", 0.0) > 0.0;
    s.inputBlocked = json.value("inputBlocked", false);
    s.loading = json.value("loading", false);
    s.messageBox = json.value("messageBox", false);
    s.adShowing = json.value("adShowing", false);
    s.home = json.value("home", false);
    s.quit = json.value("quit", false);
    for (const auto& text : json.value("texts", Engine::Json::array()))
        if (text.is_string()) s.texts.push_back(text.get<std::string>());
    for (const auto& button : json.value("buttons", Engine::Json::array())) {
        if (!button.is_object()) continue;
        // A button without a name is kept as an empty name; it still enters the signature, but
        // PressableByName keeps it from being pressed.
        std::string name = button.value("name", "");
        if (s.buttonScene.count(name)) continue;  // a press by name reaches the first of a name only
        s.buttons.push_back(name);
        s.buttonScene[name] = button.value("scene", "");
    }
    return s;
}

// Buttons are sorted so that their search order does not matter, while the order of scenes does:
// Main under Shop with a box and buttons b, a gives "Main>Shop|box|a,b". Texts, fade and blocking
// are left out, so a changed label does not make a new screen.
std::string ScreenState::Signature() const {
    std::vector<std::string> sorted = buttons;
    std::sort(sorted.begin(), sorted.end());
    // Every quit state shares one signature, whatever scenes were open, so the graph has a single
    // quit screen.
    if (quit) return "quit";
    return Join(scenes, ">") + (messageBox ? "|box" : "") + (home ? "|home" : "") + "|" + Join(sorted, ",");
}

// runs_ is built from options_, not from the moved parameter, which relies on options_ being
// declared before runs_ in the class.
Crawler::Crawler(Options options) : options_(std::move(options)), runs_(options_.game, options_.jobs, options_.timeoutSeconds) {}

// Outcome i belongs to path i; Crawl relies on that order to find the press and parent screen
// again.
std::vector<Crawler::Outcome> Crawler::RunPaths(const std::vector<std::vector<std::string>>& paths) {
    std::vector<GameRun> runs;
    std::vector<fs::path> states;
    for (const auto& path : paths) {
        // The counter runs on across calls, so no two runs of a crawl share a folder.
        fs::path dir = options_.scratch / ("run-" + std::to_string(++runCounter_));
        fs::create_directories(dir);
        std::error_code ec;
        fs::copy(options_.save, dir / "data", fs::copy_options::recursive, ec);
        // The save's device preferences are not copied: they name the folder they were made for, and
        // every run would write the one save of the original folder.
        std::ofstream script(dir / "input.txt");
        // Presses are spaced evenly and the last one also gets its full stepFrames before the run
        // ends. With the defaults, two presses fall on frames 360 and 510 and the run stops at
        // 660; an empty path stops at 360.
        long long frame = options_.startFrames;
        for (const std::string& press : path) {
            script << frame << (press == "back" ? " back" : " tap " + press) << "\n";
            frame += options_.stepFrames;
        }
        script.close();
        states.push_back(dir / "state.json");
        runs.push_back({{"--headless", "--data-dir", (dir / "data").string(), "--size", options_.size, "--input",
                         (dir / "input.txt").string(), "--frames", std::to_string(frame), "--ui-state", states.back().string()},
                        dir / "log.txt"});
    }
    std::vector<GameRunResult> results = runs_.Run(runs);
    std::vector<Outcome> out(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        // Timeouts and signals arrive here as -1. The state file of a failed run is not read.
        if (results[i].exitCode != 0) {
            // The scratch folder goes with the crawl, so the run's errors travel with the fault.
            out[i].failure = "the game ended with " + results[i].status + ErrorLines(runs[i].log);
            continue;
        }
        std::string error;
        out[i].state = ScreenState::Read(states[i], &error);
        if (!out[i].state) out[i].failure = error;
    }
    return out;
}

// A known screen keeps the path that first reached it. Rounds go by path length, so that is the
// shortest among the presses tried.
int Crawler::ScreenFor(const ScreenState& state, const std::vector<std::string>& path) {
    const std::string signature = state.Signature();
    if (auto it = bySignature_.find(signature); it != bySignature_.end()) return it->second;
    Screen screen;
    screen.id = static_cast<int>(screens_.size());
    // Every scene but the bottom one. The size test avoids stepping past the end of an empty list.
    std::vector<std::string> above(state.scenes.size() > 1 ? state.scenes.begin() + 1 : state.scenes.end(), state.scenes.end());
    if (state.quit) {
        screen.label = "(the game quits)";
        screen.state = state;
        screen.path = path;
        screen.expanded = true;  // nothing is left to press
        screens_.push_back(screen);
        bySignature_[signature] = screen.id;
        return screen.id;
    }
    // Main alone becomes "Home", Main with Shop over it becomes "Shop", and any other single scene
    // goes by its own name.
    std::string base = state.scenes.size() == 1 && state.scenes[0] == "Main" ? "Home" : Join(above, " > ");
    if (base.empty()) base = Join(state.scenes, " > ");
    if (state.messageBox) base += " + message box";
    std::string label = base;
    // Screens with the same scenes but different buttons would share a label, so the second
    // becomes "Shop (2)" and the third "Shop (3)".
    for (int n = 2; std::any_of(screens_.begin(), screens_.end(), [&](const Screen& s) { return s.label == label; }); ++n)
        label = base + " (" + std::to_string(n) + ")";
    screen.label = label;
    screen.state = state;
    screen.path = path;
    screens_.push_back(screen);
    bySignature_[signature] = screen.id;
    return screen.id;
}

// Names everything that still keeps the player from acting, or returns an empty string when the
// screen is usable. A message box is not counted, since its buttons can be pressed.
std::string Crawler::SoftLock(const ScreenState& state) const {
    std::vector<std::string> what;
    if (state.fadeShown) what.push_back("the fade is still up");
    if (state.inputBlocked) what.push_back("input is still blocked");
    if (state.loading) what.push_back("the loading overlay still shows");
    if (state.adShowing) what.push_back("an ad still shows");
    return Join(what, ", ");
}

// Returns false only when the first screen cannot be read. Other faults go to problems_ and the
// crawl carries on, so true does not mean that none were found.
bool Crawler::Crawl() {
    std::vector<Outcome> first = RunPaths({{}});
    if (!first[0].state) {
        problems_.push_back("The first screen could not be read: " + first[0].failure + ".");
        return false;
    }
    if (std::string lock = SoftLock(*first[0].state); !lock.empty())
        problems_.push_back("The first screen is not usable after " + std::to_string(options_.startFrames) + " frames: " + lock + ".");
    ScreenFor(*first[0].state, {});

    // Breadth first: each round presses everything on the screens found in the last one. Screens past
    // the depth limit are still left by the back key, so that every screen's way home is checked.
    constexpr size_t kMaxScreens = 300;
    // Ends when a round finds no new screen. The limit is tested between rounds only, so the last
    // round may go past 300.
    for (bool grew = true; grew && screens_.size() < kMaxScreens;) {
        grew = false;
        // Filled in step with paths: entry i holds the parent screen and the press that ends
        // paths[i].
        std::vector<std::pair<int, std::string>> presses;
        std::vector<std::vector<std::string>> paths;
        for (Screen& screen : screens_) {
            if (screen.expanded) continue;
            // Marked before the runs, so a press that fails is not tried again in a later round.
            screen.expanded = true;
            // With maxDepth 4, a screen reached by 3 presses still has its buttons pressed, and
            // one reached by 4 gets only the back key unless a box is up.
            std::vector<std::string> options;
            // A message box is left only by its buttons, so they are pressed at any depth.
            if (static_cast<int>(screen.path.size()) < options_.maxDepth || screen.state.messageBox)
                for (const std::string& name : screen.state.buttons)
                    if (PressableByName(name)) options.push_back(name);
            options.push_back("back");
            for (const std::string& press : options) {
                presses.emplace_back(screen.id, press);
                std::vector<std::string> path = screen.path;
                path.push_back(press);
                paths.push_back(path);
            }
        }
        if (paths.empty()) break;
        std::vector<Outcome> outcomes = RunPaths(paths);
        for (size_t i = 0; i < outcomes.size(); ++i) {
            const auto& [from, press] = presses[i];
            Edge edge;
            edge.press = press;
            // Copied, not referenced: ScreenFor may add to screens_ and move its elements. For the
            // same reason the edge is stored through the index at the end.
            const ScreenState parent = screens_[from].state;
            const std::string where = "\"" + press + "\" on " + screens_[from].label + " (after " + Join(screens_[from].path, ", ") + ")";
            if (!outcomes[i].state) {
                edge.problem = "pressing " + where + ": " + outcomes[i].failure;
            } else {
                const ScreenState& after = *outcomes[i].state;
                size_t before = screens_.size();
                edge.target = ScreenFor(after, paths[i]);
                grew = grew || screens_.size() > before;
                // A soft-lock takes precedence over a dead button. The edge keeps its target, but
                // its problem stops CheckWaysHome from counting it as a way home.
                if (std::string lock = after.quit ? "" : SoftLock(after); !lock.empty()) edge.problem = "soft-lock after " + where + ": " + lock;
                else if (after.Signature() == parent.Signature() && after.texts == parent.texts) {
                    // Both signature and texts must match. A press that only changes a label leads
                    // back to the same screen without being a no-op.
                    edge.noOp = true;
                    if (!IsNoOp(options_.noOps, parent, press))
                        edge.problem = "dead button: " + where + " changed nothing (not a documented no-op \"" +
                                       NoOpKey(parent, press) + "\")";
                }
            }
            if (!edge.problem.empty()) problems_.push_back(edge.problem);
            screens_[from].edges.push_back(edge);
        }
    }
    if (screens_.size() >= kMaxScreens) problems_.push_back("More than " + std::to_string(kMaxScreens) + " screens: the crawl stopped.");
    CheckWaysHome();
    return true;
}

// Makes two separate checks: whether any mix of presses leads home, and whether the back key alone
// does.
void Crawler::CheckWaysHome() {
    // Which screens reach home by any presses.
    std::vector<bool> reaches(screens_.size(), false);
    // Quitting is a way out too.
    for (const Screen& s : screens_) reaches[s.id] = s.state.IsHome() || s.state.quit;
    // Spreads "reaches home" backwards over fault-free edges until a pass marks nothing new. If A
    // leads to B and B to home, with A listed first, the first pass marks B, the second A, and the
    // third ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (const Screen& s : screens_)
            if (!reaches[s.id])
                for (const Edge& e : s.edges)
                    if (e.target >= 0 && reaches[e.target] && e.problem.empty()) {
                        reaches[s.id] = true;
                        changed = true;
                        break;
                    }
    }
    for (const Screen& s : screens_) {
        if (!reaches[s.id]) problems_.push_back("dead end: no press and no back key leads home from " + s.label + ".");
        if (s.state.IsHome() || s.state.messageBox || s.state.quit) continue;  // a message box closes by its buttons only
        // The back key alone, pressed again and again.
        std::set<int> seen;
        // Follows the back edges from screen to screen. Meeting a screen twice means a loop, so
        // the walk always ends.
        int at = s.id;
        std::string broken;
        while (!screens_[at].state.IsHome()) {
            if (!seen.insert(at).second) {
                broken = "it goes round without reaching home";
                break;
            }
            auto back = std::find_if(screens_[at].edges.begin(), screens_[at].edges.end(), [](const Edge& e) { return e.press == "back"; });
            // Happens when the screen limit stopped the crawl before this screen was expanded.
            if (back == screens_[at].edges.end()) {
                broken = "the back key was not tried on " + screens_[at].label;
                break;
            }
            if (back->target < 0 || back->noOp) {
                broken = "the back key does nothing on " + screens_[at].label;
                break;
            }
            at = back->target;
        }
        // The exemption looks at the screen where the walk began, not the one where it got stuck,
        // so a screen that leads into a documented no-op further on is still reported.
        if (!broken.empty() && !IsNoOp(options_.noOps, s.state, "back"))
            problems_.push_back("the back key does not lead home from " + s.label + ": " + broken + ".");
    }
}

// Edges with a problem are only marked here; the wording of each fault is in problems().
std::string Crawler::Graph(const std::string& title) const {
    std::ostringstream out;
    out << "### " << title << "\n\n";
    for (const Screen& s : screens_) {
        out << "- **" << s.label << "** (scenes " << Join(s.state.scenes, ", ");
        if (!s.path.empty()) out << "; reached by " << Join(s.path, ", ");
        out << ")\n";
        for (const Edge& e : s.edges) {
            out << "  - " << e.press << " -> ";
            if (e.target < 0) out << "failed";
            else if (e.noOp) out << (e.problem.empty() ? "no change (documented no-op)" : "no change");
            else out << screens_[e.target].label;
            if (!e.problem.empty()) out << " **FAULT**";
            out << "\n";
        }
        if (s.edges.empty() && !s.state.quit) out << "  - (not pressed: past the depth limit)\n";
    }
    return out.str();
}

}  // namespace ScreenCrawl
