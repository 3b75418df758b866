// savedump: prints the deciphered store of a data folder as key=value lines, sorted by key, and can
// change it on the way: KEY=VALUE sets a key, -KEY deletes one. Reading and writing go through the
// game's own store code with the keys and file name of the folder's settings, and a change is written
// with the same crash-safe save as the game's. A save that does not decode is left untouched.
//
//     savedump DIR [KEY=VALUE | -KEY]...
//
// Exit codes: 0 done, 1 the save could not be read, decoded or written, 2 bad arguments.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/config/Settings.h"
#include "engine/platform/Platform.h"
#include "foundation/host/FoundationSettings.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecurePrefs.h"

namespace {

using Dorvel::SecurePrefs;

int Fail(const std::string& why, int code = 1) {
    std::fprintf(stderr, "savedump: %s\n", why.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: savedump DIR [KEY=VALUE | -KEY]...\n";
    if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2 || argv[1][0] == '-') {
        if (argc >= 2) std::fprintf(stderr, "savedump: unknown option %s\n", argv[1]);
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    // A tool that reads never makes what it was asked to read: the folder must already be there.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return Fail(dir.string() + " is not a data folder.", 2);
    std::vector<std::string> edits(argv + 2, argv + argc);
    for (const auto& e : edits)
        if (e.empty() || (e[0] != '-' && e.find('=') == std::string::npos) || e == "-" || e[0] == '=')
            return Fail("a change is KEY=VALUE or -KEY, not \"" + e + "\".", 2);

    Engine::Platform::SetDataDirOption(dir.string());
    Dorvel::FoundationSettings::LoadAndActivate();
    const auto& settings = Engine::Settings::Active();
    std::string error;
    if (!SecurePrefs::Init(settings.Get("securePrefsKey"), settings.Get("securePrefsSerializeKey"), &error))
        return Fail("the store keys of the settings are unusable: " + error);
    std::string name = settings.Get("securePrefsFilename", "save.dat");
    if (!Dorvel::FoundationSettings::IsOwnSaveFileName(name)) name = "save.dat";
    std::filesystem::path file = dir / name;

    auto bytes = Dorvel::SaveFile::Read(file, &error);
    if (!bytes && !error.empty()) return Fail("cannot read " + file.string() + ": " + error);
    if (bytes && !SecurePrefs::Deserialize(*bytes, &error))
        return Fail(file.string() + " does not decode (" + error + "); nothing was changed.");

    for (const auto& e : edits) {
        if (e[0] == '-') SecurePrefs::DeleteKey(e.substr(1));
        else SecurePrefs::SetString(e.substr(0, e.find('=')), e.substr(e.find('=') + 1));
    }
    auto content = SecurePrefs::Serialize();
    if (!content) return Fail("the store could not be serialised.");
    if (!edits.empty() && !Dorvel::SaveFile::WriteAtomic(file, *content, &error))
        return Fail("cannot write " + file.string() + ": " + error);

    auto entries = SecurePrefs::DeserializeToDictionary(*content, &error);
    if (!entries) return Fail("the store does not read back: " + error);
    for (const auto& [key, value] : *entries) std::printf("%s=%s\n", key.c_str(), value.c_str());
    return 0;
}
