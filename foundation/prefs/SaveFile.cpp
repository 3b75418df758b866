#include "foundation/prefs/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Dorvel {

namespace fs = std::filesystem;

std::optional<Engine::Bytes> SaveFile::Read(const fs::path& file, std::string* error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "the file cannot be opened";
        return Engine::Bytes{};
    }
    Engine::Bytes content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = "the file cannot be read whole";
    }
    return content;
}

bool SaveFile::WriteAtomic(const fs::path& file, Engine::ByteView content, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("Could not open " + temp.string() + ": " + std::strerror(errno));
    std::size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            fs::remove(temp, ec);
            return fail("Could not write " + temp.string() + ": " + why);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = std::strerror(errno);
        fs::remove(temp, ec);
        return fail("Could not flush " + temp.string() + ": " + why);
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return fail("Could not replace " + file.string() + ": " + ec.message());
    }
    // The rename itself reaches the disk with the folder's entry.
    if (file.has_parent_path()) {
        int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

std::optional<fs::path> SaveFile::MoveAside(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    for (int n = 1; n < 1000; ++n) {
        fs::path target = file;
        target += ".damaged-" + std::to_string(n);
        if (fs::exists(target, ec)) continue;
        fs::rename(file, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

}  // namespace Dorvel
