#include "files/byte_source.h"

#include "files/in_out_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// POSIX reports a missing file and a missing folder on its way alike (ENOENT); the user is
// told which of the two it was, so look at the folder the name points into.
bool parentFolderExists(const std::string& path) {
    std::string::size_type end = path.size();
    while (end > 1 && path[end - 1] == '/') {
        --end;
    }
    const std::string::size_type slash = path.rfind('/', end - 1);
    if (slash == std::string::npos) {
        return true; // relative to the working folder, which exists
    }
    const std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat info {};
    return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A socket cannot be opened at all (ENXIO); it is as much "not a file" as a pipe or a device.
bool isSocket(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

FileSource::FileSource(const std::string& path)
    // Without O_NONBLOCK, opening a named pipe waits for a writer, which may never come.
    : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (descriptor_ < 0) {
        const int error = errno;
        if (error == ENOENT && !parentFolderExists(path)) {
            throw InOutError(InOutError::invalidFilename);
        }
        if (error == ENXIO && isSocket(path)) {
            throw InOutError(InOutError::accessDenied);
        }
        throw InOutError::fromErrno(error);
    }
    // Only a regular file has an end that reading is sure to reach: a pipe, a device such as
    // /dev/zero or a folder could keep the window waiting for good. Checked on the descriptor,
    // so the path cannot change between the check and the reading.
    struct stat info {};
    if (::fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor_);
        throw InOutError(InOutError::accessDenied);
    }
}

FileSource::~FileSource() {
    ::close(descriptor_);
}

BlockRead FileSource::read(std::span<unsigned char> into) {
    for (;;) {
        const ssize_t got = ::read(descriptor_, into.data(), into.size());
        if (got >= 0) {
            return {static_cast<std::size_t>(got), 0};
        }
        if (errno == EINTR) {
            continue;
        }
        return {0, errno};
    }
}

MemorySource::MemorySource(std::span<const unsigned char> bytes, std::size_t blockLimit)
    : bytes_(bytes), blockLimit_(std::max<std::size_t>(blockLimit, 1)) {}

BlockRead MemorySource::read(std::span<unsigned char> into) {
    const std::size_t size = std::min({into.size(), blockLimit_, bytes_.size() - next_});
    if (size > 0) {
        std::memcpy(into.data(), bytes_.data() + next_, size);
        next_ += size;
    }
    return {size, 0};
}

} // namespace files
