/*
 * Reads whole files under a size limit and changes files without leaving a half-written one at the
 * target name, except for Append, which adds in place. Both readers share readImpl and differ only
 * in whether they accept something other than a regular file. WriteAtomic fills a temporary file
 * next to the target and renames it over the target as its last change. Readers report failures as
 * a status with a text, the others as false with an optional text. Nothing here locks, so writers
 * of one path must take turns.
 */
#include "engine/platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {
namespace fs = std::filesystem;
namespace {

std::string reason(int error) { return std::strerror(error); }

SafeFile::ReadResult failure(SafeFile::Status status, std::string error) {
    SafeFile::ReadResult r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

SafeFile::ReadResult readImpl(const fs::path& file, std::size_t maxBytes, bool regularOnly) {
    // Non-blocking open: opening a pipe with no writer must not hang the caller.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int e = errno;
        // Missing has its own status and no text, so callers can treat it as an ordinary case.
        if (e == ENOENT) return failure(SafeFile::Status::Missing, "");
        if (e == EACCES || e == EPERM) return failure(SafeFile::Status::Denied, file.string() + " cannot be read: " + reason(e));
        return failure(SafeFile::Status::Failed, file.string() + " cannot be opened: " + reason(e));
    }
    // Closes the descriptor on each of the returns below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Examines the open descriptor, not the name, so the checks hold for the very file that is
    // read even if the name is given to another one meanwhile.
    if (::fstat(fd, &st) != 0) return failure(SafeFile::Status::Failed, file.string() + " cannot be examined: " + reason(errno));
    if (S_ISDIR(st.st_mode)) return failure(SafeFile::Status::Folder, file.string() + " is a folder, not a file");
    const bool regular = S_ISREG(st.st_mode);
    if (!regular && regularOnly)
        return failure(SafeFile::Status::NotRegular, file.string() + " is not a regular file (a device, a pipe or a socket)");
    const std::string limit = " (the limit is " + std::to_string(maxBytes) + " bytes)";
    if (regular && static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return failure(SafeFile::Status::TooLarge, file.string() + " holds " + std::to_string(st.st_size) + " bytes" + limit);
    // A stream is read as a plain blocking file from here on.
    if (!regular) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    SafeFile::ReadResult r;
    // The size check above keeps this reservation within maxBytes.
    if (regular) r.content.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failure(SafeFile::Status::Failed, file.string() + " cannot be read whole: " + reason(errno));
        if (n == 0) break;
        // Checked again for each chunk, because a stream has no size to test beforehand and a
        // regular file can grow while it is read. With a limit of 100000, a first chunk of 65536
        // passes and a second of 40000 would make 105536, so it is refused; exactly 100000 is
        // allowed.
        if (r.content.size() + static_cast<std::size_t>(n) > maxBytes)
            return failure(SafeFile::Status::TooLarge, file.string() + " is longer than allowed" + limit);
        r.content.insert(r.content.end(), chunk, chunk + n);
    }
    r.status = SafeFile::Status::Ok;
    return r;
}

}  // namespace

SafeFile::ReadResult SafeFile::ReadRegular(const fs::path& file, std::size_t maxBytes) { return readImpl(file, maxBytes, true); }

SafeFile::ReadResult SafeFile::ReadStream(const fs::path& file, std::size_t maxBytes) { return readImpl(file, maxBytes, false); }

bool SafeFile::WriteAtomic(const fs::path& path, ByteView content, std::string* error, unsigned mode, bool durable) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    struct stat st {};
    // stat follows links, so a link to a regular file passes, and the rename later replaces the
    // link itself, not the file it points to. A path that does not exist passes too.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(path.string() + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file") + "; it was not replaced");
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, opening the temporary file
    // fails and gives the reason.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);

    // It has to be in the target's folder, because rename cannot cross file systems. The name is
    // fixed, so two writers of one path at the same time would remove or replace each other's
    // temporary file.
    fs::path temp = path;
    temp += ".tmp";
    // A left-over temporary file (an earlier run killed mid-write) or a link planted there is removed,
    // and the new one is made fresh: writing never follows a link.
    // Whatever cannot be removed (a folder) makes the open below fail and say why.
    ::unlink(temp.c_str());
    // The new file gets this mode less the process's umask; the mode of the file it replaces is
    // not carried over.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return fail("Could not open " + temp.string() + ": " + reason(errno));
    std::size_t written = 0;
    // write may take less than it was given: of 10 bytes it may take 6, and the next round offers
    // the remaining 4. Empty content skips the loop and leaves an empty file.
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = n < 0 ? reason(errno) : "nothing was written";
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("Could not write " + temp.string() + ": " + why);
        }
        written += static_cast<std::size_t>(n);
    }
    // The flush comes before the rename; otherwise a power cut could leave the new name on content
    // that never reached the disk. errno is kept at once because close may change it, and close
    // runs even after a failed flush.
    int synced = !durable || ::fsync(fd) == 0 ? 0 : errno;
    int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced || closed) {
        ::unlink(temp.c_str());
        return fail("Could not flush " + temp.string() + ": " + reason(synced ? synced : closed));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = reason(errno);  // taken before the clean-up can change errno
        ::unlink(temp.c_str());
        return fail("Could not replace " + path.string() + ": " + why);
    }
    if (!durable) return true;
    // The rename reaches the disk with the folder's entry.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // A folder that cannot be opened or flushed does not turn the result into a failure, since the
    // new file is already in place.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool SafeFile::Append(const fs::path& path, ByteView content, std::string* error, unsigned mode) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // O_NOFOLLOW: a link planted at the name is refused, not written through. O_NONBLOCK: a pipe
    // with no reader fails at once instead of hanging the caller.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    static_cast<mode_t>(mode));
    if (fd < 0) {
        int e = errno;
        // ELOOP is what open gives when O_NOFOLLOW meets a link at the final name.
        if (e == ELOOP) return fail(path.string() + " is a link; it was not written through");
        if (e == EISDIR) return fail(path.string() + " is a folder");
        if (e == ENXIO) return fail(path.string() + " is not a regular file (a pipe or a socket)");
        return fail("Could not open " + path.string() + ": " + reason(e));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(path.string() + " cannot be examined: " + reason(errno));
    // A device or a pipe with a reader opens without an error, so the kind is checked before
    // anything is written.
    if (!S_ISREG(st.st_mode)) return fail(path.string() + " is not a regular file (a device, a pipe or a socket)");
    std::size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Bytes from earlier rounds stay in the file, so a failure can leave part of the content
        // at its end.
        if (n <= 0) return fail("Could not write " + path.string() + ": " + (n < 0 ? reason(errno) : "nothing was written"));
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool SafeFile::RenameNoReplace(const fs::path& from, const fs::path& to, std::string* error, bool* nameTaken) {
    // The kernel tests the name and renames in one step, so no other process can take the name in
    // between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    int e = errno;
    if (e == EINVAL || e == ENOSYS) {
        // A file system without the flag: a hard link fails when the name is taken, then the old name goes.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
        // From here on the reason is that of the failed link, which gives EEXIST for a taken name
        // just as the rename does.
        e = errno;
    }
    // Set only on failure, so a caller that reads it after success must have given it a value
    // first. It tells a taken name, where another name may work, from other failures.
    if (nameTaken) *nameTaken = e == EEXIST || e == ENOTEMPTY;
    if (error) *error = "Could not rename " + from.string() + " to " + to.string() + ": " + reason(e);
    return false;
}

}  // namespace Engine
