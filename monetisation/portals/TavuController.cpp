/*
 * Freezes and restores the game around a break, tracks whether gameplay has started, and clears
 * cached files from the data folder. PauseGame and ResumeGame work as a pair through the static
 * orig fields, and isGamePaused also holds back the coroutine that marks gameplay as started.
 * ClearPersistentData is separate from these flags: it deletes, records the date in the
 * preferences, then logs what is left.
 */
#include "monetisation/portals/TavuController.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DevicePreferences.h"
#include "engine/platform/Platform.h"

namespace Qel {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

// The bridge's own stand-ins for the web page's listener volume and background switch.
float audioListenerVolume = 1;
bool runInBackground = false;

// True when `path` itself (not what a link at it points to) lies inside `root`; both must exist.
bool isInside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    fs::path parent = fs::weakly_canonical(path.parent_path(), ec);
    if (ec) return false;
    fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return false;
    auto rel = parent.lexically_relative(base);
    // With base /data, a parent of /data/cache gives "cache" and /data itself gives ".", both
    // inside; /other gives "../other" and is refused. An empty result means the two paths have no
    // common root.
    return !rel.empty() && *rel.begin() != "..";
}

void deleteTree(const fs::path& root, const fs::path& folder) {
    std::error_code ec;
    if (fs::is_symlink(folder, ec)) {
        // A link in place of the folder: only the link goes, never what it points to.
        if (!fs::remove(folder, ec)) Log::Warning("TavuController: Failed to delete file " + folder.string() + " : " + ec.message());
        return;
    }
    // Entries are gathered before any is removed, so the walk does not run over a tree that is
    // changing under it.
    std::vector<fs::path> files, folders;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!isInside(root, it->path())) continue;
        // A link to a directory counts as a file, so it is removed as a link and not entered in
        // the folder list.
        if (it->is_directory(ec) && !it->is_symlink(ec)) folders.push_back(it->path());
        else files.push_back(it->path());
    }
    for (auto& f : files) {
        fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        // remove also returns false, without an error, when the file is already gone; that is not
        // worth a warning.
        if (!fs::remove(f, ec) && ec) Log::Warning("TavuController: Failed to delete file " + f.string() + " : " + ec.message());
    }
    // The walk lists a folder before its contents, and remove refuses a folder that is not empty.
    // Going backwards takes a/b before a.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        if (!fs::remove(*it, ec) && ec) Log::Warning("TavuController: Failed to delete directory " + it->string() + " : " + ec.message());
    if (!fs::remove(folder, ec) && ec) Log::Warning("TavuController: Failed to delete directory " + folder.string() + " : " + ec.message());
}

std::string localNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

}  // namespace

void TavuController::PauseGame() {
    // The current values are stored before they are overwritten, since ResumeGame has no other
    // source for them.
    origTimeScale = Engine::Time::timeScale();
    origAudioListenerVolume = audioListenerVolume;
    origRunInBackground = runInBackground;
    Engine::Time::SetTimeScale(0);
    audioListenerVolume = 0;
    runInBackground = true;
    isGamePaused = true;
}

void TavuController::ResumeGame() {
    // Without a pause the stored values may be stale or still the defaults, and restoring them
    // would overwrite the live time scale.
    if (!isGamePaused) return;
    isGamePaused = false;
    Engine::Time::SetTimeScale(origTimeScale);
    audioListenerVolume = origAudioListenerVolume;
    runInBackground = origRunInBackground;
    triggerGameplayStartAfterAd = false;
}

// Checks the pause once a frame, then marks gameplay as started unless it already is or a click is
// to start it.
Engine::Task TavuController::gamePlayStartAfterVideoAdCompleted() {
    while (isGamePaused) co_await Engine::Wait::ForEndOfFrame();
    if (gameplayStarted || gameplayStartAfterClick) co_return;
    if (isGamePaused) triggerGameplayStartAfterAd = true;
    gameplayStarted = true;
}

void TavuController::ClearPersistentData() {
    Log::Info("TavuController: Clearing persistent data");
    fs::path root = Engine::Platform::PersistentDataPath();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    try {
        fs::path cache = root / "cache";
        // symlink_status looks at the entry itself, so a link whose target is gone still counts as
        // present and gets removed.
        if (fs::exists(fs::symlink_status(cache, ec))) {
            Log::Info("TavuController: Deleting cache folder " + cache.string());
            deleteTree(root, cache);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("TavuController: ") + e.what());
    }
    std::vector<fs::path> previews;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec) && it->path().generic_string().find("/thumbs_") != std::string::npos && isInside(root, it->path()))
            previews.push_back(it->path());
    for (auto& p : previews) {
        Log::Info("TavuController: Deleting file " + p.string());
        fs::remove(p, ec);
    }
    auto& prefs = Engine::DevicePreferences::Shared();
    prefs.SetString("ClearPersistentDataDate", localNow());
    prefs.Save();
    std::string list = "TavuController: Persistent data List after ClearPersistentData:\n";
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec)) list += " - " + it->path().string() + "\n";
    Log::Info(list);
}

void TavuController::ResetRun() {
    // Only the flags are reset. The time scale and the stored originals stay as they are, and a
    // later ResumeGame returns at its first check.
    isGamePaused = false;
    gameplayStarted = false;
    gameplayStartAfterClick = false;
    triggerGameplayStartAfterAd = false;
}

}  // namespace Qel
