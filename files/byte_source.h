#pragma once

// Where the reader's bytes come from: an open file, or bytes already in memory (tests, fuzzing).

#include <cstddef>
#include <span>
#include <string>

namespace files {

struct BlockRead {
    std::size_t size = 0; // bytes placed; 0 with no error is the end of the data
    int error = 0;        // an errno value, or 0
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Places up to into.size() bytes, at least one unless at the end or on an error.
    virtual BlockRead read(std::span<unsigned char> into) = 0;
};

// A regular file opened for reading only, closed when the object goes away.
class FileSource : public ByteSource {
public:
    // Throws InOutError with the code of the failure when the file cannot be opened, and
    // "File access denied" for anything that is not a regular file (a folder, a named pipe, a
    // socket, a device), without waiting on it.
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    BlockRead read(std::span<unsigned char> into) override;

private:
    int descriptor_;
};

// Hands out bytes of a buffer it does not own, at most blockLimit at a time, so tests can put
// block boundaries anywhere.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const unsigned char> bytes, std::size_t blockLimit = 4096);

    BlockRead read(std::span<unsigned char> into) override;

    // How far into the buffer reading has gone.
    std::size_t bytesHandedOut() const { return next_; }

private:
    std::span<const unsigned char> bytes_;
    std::size_t blockLimit_;
    std::size_t next_ = 0;
};

} // namespace files
