#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The operating system's services: the app's persistent data folder and opening web pages.
class Platform {
public:
    // Where the data folder may come from, strongest first. Empty texts count as unset.
    struct DataPathSources {
        std::string option;       // --data-dir
        std::string environment;  // WATERLINE_DATA_DIR
        std::string xdgDataHome;  // XDG_DATA_HOME (used only when absolute, as XDG asks)
        std::string home;         // HOME
    };
    static std::filesystem::path ResolveDataPath(const DataPathSources& sources);

    // The --data-dir option; an empty text clears it.
    static void SetDataDirOption(std::string dir);
    // The persistent data folder: --data-dir, else $WATERLINE_DATA_DIR, else $XDG_DATA_HOME/waterline,
    // else ~/.local/share/waterline. Created when missing (a failure is logged; the path is still returned).
    static std::filesystem::path PersistentDataPath();
    // Whether the persistent data folder exists (it is made when missing) and takes new files; false
    // with a message naming the folder and the reason. The game refuses to start without one, since
    // nothing it saves would last.
    static bool CheckDataFolder(std::string* error = nullptr);
    // The device preference file: beside the data folder, not inside it, because one of its entries
    // names the data folder itself ("<folder>.prefs.json").
    static std::filesystem::path DevicePreferencesPath();
    static std::filesystem::path DevicePreferencesPathFor(const std::filesystem::path& dataFolder);

    // Opens an http or https address in the system browser; anything else is refused (logged, false).
    // Every accepted address is recorded; it is launched (xdg-open, no shell) only when launching was
    // switched on, which the window mode does: headless runs and tests never start a browser.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);
    static void SetUrlLaunching(bool launch);
    static const std::vector<std::string>& openedUrls();
    static void ClearOpenedUrls();
};

}  // namespace Engine
