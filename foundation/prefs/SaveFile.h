#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/crypto/Bytes.h"

namespace Dorvel {

// The save file on disk: whole reads, crash-safe writes, and keeping a damaged file for recovery.
class SaveFile {
public:
    // Nothing when the file does not exist; the reason in error when it exists but cannot be read.
    static std::optional<Engine::Bytes> Read(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes to "<name>.tmp" in the same folder, flushes it to disk and renames it over the file, so a
    // crash mid-save leaves either the old or the new file whole. Creates the folder when needed.
    static bool WriteAtomic(const std::filesystem::path& file, Engine::ByteView content, std::string* error = nullptr);
    // Renames the file to "<name>.damaged-<n>" (the first free n) and gives the new path; nothing when
    // there is no file or it cannot be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
};

}  // namespace Dorvel
