#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/crypto/Bytes.h"

namespace Engine {

// Reads and writes of the game's own files that trust nothing found on disk: a read never blocks on a
// pipe, never takes more than its limit and tells why it failed; a write never replaces a device, a
// folder or a pipe, and leaves the old file or the new one whole.
class SafeFile {
public:
    enum class Status {
        Ok,
        Missing,     // nothing at the path
        Denied,      // there, but this user may not read it
        Folder,      // a folder stands at the path
        NotRegular,  // a device, a pipe or a socket (only when regular files are asked for)
        TooLarge,    // more than the limit
        Failed,      // any other read error
    };
    struct ReadResult {
        Status status = Status::Failed;
        Bytes content;      // the whole file when status is Ok
        std::string error;  // what went wrong, for a log line ("" when Ok or Missing)
        bool ok() const { return status == Status::Ok; }
    };

    // The whole content of a regular file of at most maxBytes. Anything else is refused unread.
    static ReadResult ReadRegular(const std::filesystem::path& file, std::size_t maxBytes);
    // The same for any file but a folder: pipes and devices are read too (a script given as a process
    // substitution), up to maxBytes; a longer stream is TooLarge.
    static ReadResult ReadStream(const std::filesystem::path& file, std::size_t maxBytes);

    // Replaces the file at path by content: writes "<name>.tmp" beside it (never through a link left
    // there), flushes it to disk and renames it over the target, so a crash leaves the old file or the
    // new one. Creates missing folders. Refused when something other than a regular file (or a link to
    // one) stands at path. False with the reason in error. Without durable, nothing is flushed: a killed
    // process still leaves one whole file, but a power cut may not (pictures, not progress).
    static bool WriteAtomic(const std::filesystem::path& path, ByteView content, std::string* error = nullptr,
                            unsigned mode = 0644, bool durable = true);
    // Adds content at the end of the regular file at path, making it when missing. Never follows a link
    // at path, never blocks on a pipe and never writes to a device or a folder: those are refused with
    // the reason in error. Not atomic: a crash may leave the last line short (records, not progress).
    static bool Append(const std::filesystem::path& path, ByteView content, std::string* error = nullptr,
                       unsigned mode = 0644);
    // Renames from to to only while nothing is at to; never replaces. False with the reason, and with
    // nameTaken set when something already stands at to.
    static bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                                std::string* error = nullptr, bool* nameTaken = nullptr);
};

}  // namespace Engine
