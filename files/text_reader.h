#pragma once

// Reads the tokens of a saved-system file from a byte source, one block at a time, so memory
// stays bounded and nothing past the last line the loader asks for is read.
//
// Blanks are the bytes 0 to 32 except 26; the first byte 26 ends the file. A failure (a token
// that is not a number, a read error) is recorded and reading goes on; check() reports it.

#include "files/byte_source.h"
#include "files/file_tokens.h"
#include "files/in_out_error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace files {

class TextReader {
public:
    static constexpr std::size_t blockSize = 4096;
    static constexpr std::size_t countTokenLimit = 32;
    static constexpr std::size_t valueTokenLimit = 64;

    explicit TextReader(ByteSource& source) : source_(source) {}
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Each gives 0 at the end of the file; an invalid token records failure 106 and gives 0.
    std::int32_t readCount();
    FileValue readValue();

    // Up to and including the next LF, or to the end of the file. A lone CR is no line end.
    void skipRestOfLine();

    // Throws the recorded failure, if any, and clears it.
    void check();

private:
    // The next byte without taking it, or nothing at the end of the file.
    std::optional<unsigned char> peek();
    bool refill();
    void record(const InOutError& failure);
    // Skips blanks, then takes at most limit bytes up to the next blank or the end.
    std::string_view readToken(std::size_t limit);

    ByteSource& source_;
    std::array<unsigned char, blockSize> block_{};
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    std::array<char, valueTokenLimit> token_{};
    // The first failure since the last check; later ones add nothing the user could act on.
    std::optional<InOutError> failure_;
};

} // namespace files
