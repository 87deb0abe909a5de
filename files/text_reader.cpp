#include "files/text_reader.h"

#include <cerrno>

namespace files {

namespace {

constexpr unsigned char endOfFileMark = 26;
constexpr unsigned char lineFeed = 10;

bool isBlank(unsigned char byte) {
    return byte <= 32 && byte != endOfFileMark;
}

} // namespace

bool TextReader::refill() {
    if (ended_) {
        return false;
    }
    const BlockRead got = source_.read(block_);
    next_ = 0;
    filled_ = got.size;
    // A broken pipe is the writer having gone away: the data simply ends there.
    if (got.error != 0 && got.error != EPIPE) {
        record(InOutError::fromErrno(got.error));
    }
    if (filled_ == 0) {
        // An error ends the data as well: nothing the loader does after it can be shown,
        // since its next check stops the command.
        ended_ = true;
        return false;
    }
    return true;
}

std::optional<unsigned char> TextReader::peek() {
    if (next_ == filled_ && !refill()) {
        return std::nullopt;
    }
    const unsigned char byte = block_[next_];
    if (byte == endOfFileMark) {
        ended_ = true;
        next_ = filled_ = 0;
        return std::nullopt;
    }
    return byte;
}

void TextReader::record(const InOutError& failure) {
    if (!failure_) {
        failure_ = failure;
    }
}

std::string_view TextReader::readToken(std::size_t limit) {
    std::optional<unsigned char> byte = peek();
    while (byte && isBlank(*byte)) {
        ++next_;
        byte = peek();
    }
    std::size_t size = 0;
    while (size < limit && byte && !isBlank(*byte)) {
        token_[size++] = static_cast<char>(*byte);
        ++next_;
        byte = peek();
    }
    return {token_.data(), size};
}

std::int32_t TextReader::readCount() {
    const std::string_view token = readToken(countTokenLimit);
    if (token.empty()) {
        return 0;
    }
    const auto count = parseCountToken(token);
    if (!count) {
        record(InOutError(InOutError::invalidNumericInput));
        return 0;
    }
    return *count;
}

FileValue TextReader::readValue() {
    const std::string_view token = readToken(valueTokenLimit);
    if (token.empty()) {
        return {};
    }
    const auto value = parseValueToken(token);
    if (!value) {
        record(InOutError(InOutError::invalidNumericInput));
        return {};
    }
    return *value;
}

void TextReader::skipRestOfLine() {
    // A CR counts only as part of CR LF, so the skip ends at the first LF either way. Lines of
    // text after a right-hand side can be long, hence the scan over whole blocks.
    while (next_ < filled_ || refill()) {
        for (; next_ < filled_; ++next_) {
            const unsigned char byte = block_[next_];
            if (byte == lineFeed) {
                ++next_;
                return;
            }
            if (byte == endOfFileMark) {
                ended_ = true;
                next_ = filled_ = 0;
                return;
            }
        }
    }
}

void TextReader::check() {
    if (failure_) {
        const InOutError failure = *failure_;
        failure_.reset();
        throw failure;
    }
}

} // namespace files
