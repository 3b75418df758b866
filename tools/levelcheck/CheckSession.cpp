/*
 * Replays level files in one shared game and turns each result into a report line. Play rejects a
 * folder, an unreadable file or an empty one through Lost; the first file that passes calls Boot,
 * and later files reuse that game. The scratch folder is made before the game and dropped after
 * it.
 */
#include "tools/levelcheck/CheckSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "tools/common/ToolSupport.h"

namespace ToolsLevelCheck {

CheckSession::CheckSession() = default;

CheckSession::~CheckSession() {
    app_.reset();  // the game saves into the folder until it ends
    data_.reset();
}

CheckSession::Line CheckSession::Lost(const std::string& file, const std::string& why) {
    return {file + " lost stars=0 sim=0s drops=0 (" + why + ")", false};
}

void CheckSession::Boot() {
    // Checking levels must not touch a player's save. The pool removes the folder when this worker
    // dies before it could.
    data_ = std::make_unique<ToolSupport::ScratchFolder>("levelcheck");
    Waterline::GameOptions game;
    game.headless = true;
    game.render = false;
    game.dataDir = data_->path().string();
    app_ = std::make_unique<Waterline::GameApp>(game);
    ToolSupport::RestoreDefaultSignals();
}

CheckSession::Line CheckSession::Play(const std::string& file, Water::LevelReplay::Options options) {
    ToolSupport::QuietLog(file + ": ");
    std::error_code ec;
    // Tested before opening, because on Linux a folder can open as a stream and fail only at the
    // read. With ec, a failing query returns false instead of throwing.
    if (std::filesystem::is_directory(file, ec)) return Lost(file, "a folder, not a level file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Lost(file, "the file cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().empty()) return Lost(file, "the file is empty");
    if (!app_) Boot();

    options.sourceName = file;
    Waterline::GameApp& app = *app_;
    Water::LevelReplay::Result r = Water::LevelReplay::Run([&app] { app.Step(1); }, text.str(), options);
    char figures[96];
    std::snprintf(figures, sizeof figures, " stars=%d sim=%.2fs drops=%d", r.stars, r.simSeconds, r.dropsInGlass);
    Line line{file + (r.won ? " won" : " lost") + figures, r.won};
    if (!r.won) line.text += " (" + r.why + ")";
    return line;
}

}  // namespace ToolsLevelCheck
