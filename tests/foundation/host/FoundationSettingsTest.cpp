/*
 * Loads the settings once per case from a file of shipped defaults plus a one-line override in the
 * data folder. It then checks two things together: the value that wins, and whether an error
 * naming the setting was logged. An override must never get through half way: it is taken as it
 * stands, or refused with a log entry while the default stays.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "foundation/host/FoundationSettings.h"

using Dorvel::FoundationSettings;
using Engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Overrides in the data folder's settings file: a refused one is logged and the shipped value stays.
TEST(FoundationSettingsTest, BadOverridesKeepTheShippedValue) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("waterline-fsettings-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "defaults.json") << R"({"securePrefsFilename": "save.dat", "adMediationInitDelay": "2", "serviceRecordMaxBytes": "1048576"})";
    struct Case {
        const char* name;
        const char* json;  // the override as JSON
        const char* expected;
    };
    // The third source of values answers nothing for any name, so only the two files decide the
    // result.
    const auto none = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    // Numbers may come as JSON numbers or as strings: 0.5 and "0" are both taken. Refused are
    // wrong types, names with a path or a null character, names that other files use, and numbers
    // that are negative, not finite, too large or, for the byte limit, fractional. The last case,
    // about 1e20, does not fit in 64 bits.
    for (const auto& c : {Case{"securePrefsFilename", R"("progress.dat")", "progress.dat"},
                          Case{"securePrefsFilename", "7", "save.dat"},  // a number is no file name
                          Case{"securePrefsFilename", R"("save\u0000.dat")", "save.dat"},
                          Case{"securePrefsFilename", R"("settings.json")", "save.dat"},  // would write over the settings
                          Case{"securePrefsFilename", R"("thumbs_3.png")", "save.dat"},
                          Case{"securePrefsFilename", R"("save.dat.tmp")", "save.dat"},
                          Case{"securePrefsFilename", R"("../save.dat")", "save.dat"},
                          Case{"adMediationInitDelay", "0.5", "0.5"}, Case{"adMediationInitDelay", R"("0")", "0"},
                          Case{"adMediationInitDelay", R"("nan")", "2"}, Case{"adMediationInitDelay", R"("inf")", "2"},
                          Case{"adMediationInitDelay", "-1", "2"}, Case{"adMediationInitDelay", R"("soon")", "2"},
                          Case{"adMediationInitDelay", "1e308", "2"},  // mediation would never start
                          Case{"serviceRecordMaxBytes", "4096", "4096"}, Case{"serviceRecordMaxBytes", R"("abc")", "1048576"},
                          Case{"serviceRecordMaxBytes", "-1", "1048576"}, Case{"serviceRecordMaxBytes", R"("inf")", "1048576"},
                          Case{"serviceRecordMaxBytes", "1.5", "1048576"},
                          Case{"serviceRecordMaxBytes", "99999999999999999999", "1048576"}}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it. Each case replaces the override of the one before.
        std::ofstream(dir / "data" / "settings.json") << "{\"" << c.name << "\": " << c.json << "}";
        Engine::LogCapture log;
        Engine::Settings s = FoundationSettings::Load(dir / "defaults.json", dir / "data", none);
        EXPECT_EQ(s.Get(c.name), c.expected) << c.name << " = " << c.json;
        const std::string kept = c.expected;
        // A refusal is recognised by the default coming back, so a case with a valid override must
        // use a value other than the default. 4096 expects no error, while -1 expects 1048576 and
        // an error.
        EXPECT_EQ(log.contains(LogLevel::Error, c.name), kept == "save.dat" || kept == "2" || kept == "1048576") << c.json;
    }
    fs::remove_all(dir);
}

}  // namespace
