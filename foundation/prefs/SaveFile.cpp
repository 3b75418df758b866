/*
 * Sends save-file reads, writes and renames through one shared BackgroundWriter, so work on a path
 * keeps its order. Load and MoveAside flush that path's pending write before they touch the disk,
 * and Read turns Load's status into an optional. Both write methods create files with owner-only
 * access (0600); one waits for the result, the other returns at once.
 */
#include "foundation/prefs/SaveFile.h"

#include "engine/platform/BackgroundWriter.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace Dorvel {

namespace fs = std::filesystem;
using Engine::BackgroundWriter;
using Engine::SafeFile;

SafeFile::ReadResult SaveFile::Load(const fs::path& file) {
    BackgroundWriter::Shared().Flush(file);
    return SafeFile::ReadRegular(file, kMaxBytes);
}

std::optional<Engine::Bytes> SaveFile::Read(const fs::path& file, std::string* error) {
    SafeFile::ReadResult r = Load(file);
    if (r.status == SafeFile::Status::Missing) return std::nullopt;
    if (!r.ok() && error) *error = r.error;
    // An unreadable file still gives an engaged optional, so a caller must look at error to tell
    // it from an empty save.
    return std::move(r.content);
}

bool SaveFile::WriteAtomic(const fs::path& file, Engine::ByteView content, std::string* error) {
    return BackgroundWriter::Shared().WriteNow(file, content, error, 0600);
}

void SaveFile::WriteInBackground(const fs::path& file, Engine::Bytes content, std::string failurePrefix) {
    BackgroundWriter::Shared().Write(file, std::move(content), std::move(failurePrefix), 0600);
}

bool SaveFile::Flush() { return BackgroundWriter::Shared().Flush(); }

bool SaveFile::LastSaveFailed(const fs::path& file) { return BackgroundWriter::Shared().LastWriteFailed(file); }

std::optional<fs::path> SaveFile::MoveAside(const fs::path& file, std::string* error) {
    BackgroundWriter::Shared().Flush(file);
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (error) *error = file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    for (int n = 1; n <= kMaxDamaged; ++n) {
        fs::path target = file;
        target += ".damaged-" + std::to_string(n);
        std::string why;
        bool taken = false;
        // With .damaged-1 and .damaged-2 present, two clashes set taken and the third pass returns
        // .damaged-3.
        if (SafeFile::RenameNoReplace(file, target, &why, &taken)) return target;
        if (!taken) {  // not a name clash: further names will not help
            if (error) *error = why;
            return std::nullopt;
        }
    }
    if (error) *error = "every name up to " + file.filename().string() + ".damaged-" + std::to_string(kMaxDamaged) + " is taken";
    return std::nullopt;
}

}  // namespace Dorvel
