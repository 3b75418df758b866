#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/crypto/Bytes.h"
#include "engine/platform/SafeFile.h"

namespace Dorvel {

// The save file on disk: bounded whole reads of regular files only, crash-safe writes, and keeping a
// damaged file for recovery without ever replacing an earlier one.
class SaveFile {
public:
    // A save holds a few kilobytes; anything far past this is not a save and is never loaded whole.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    // How many kept damaged files a folder may hold before nothing more can be moved aside.
    static constexpr int kMaxDamaged = 999;

    // What is at the path and, when it is a readable regular file of at most kMaxBytes, its content.
    // A write of it still in progress in the background lands first, so a read sees the newest save.
    static Engine::SafeFile::ReadResult Load(const std::filesystem::path& file);
    // Nothing when the file does not exist; the reason in error (and no bytes) when it exists but
    // cannot be read.
    static std::optional<Engine::Bytes> Read(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes to "<name>.tmp" in the same folder, flushes it to disk and renames it over the file, so a
    // crash mid-save leaves either the old or the new file whole. Creates the folder when needed.
    // Waits for the write, in turn after any save still being written in the background.
    static bool WriteAtomic(const std::filesystem::path& file, Engine::ByteView content, std::string* error = nullptr);
    // The same write on the background writer, so that a frame does not wait for the disk; a failure
    // is logged as failurePrefix + the reason. Every such save is on disk once Flush returns.
    static void WriteInBackground(const std::filesystem::path& file, Engine::Bytes content, std::string failurePrefix);
    // Waits for every save handed to the background; false when one of them failed (it was logged).
    static bool Flush();
    // True while the newest save of file that was written failed, until a later one lands. Does not wait.
    static bool LastSaveFailed(const std::filesystem::path& file);
    // Renames the file to "<name>.damaged-<n>" (the first free n, never replacing one) and gives the
    // new path; nothing when there is no file or it cannot be moved (the reason in error).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace Dorvel
