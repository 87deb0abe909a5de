/*
 * Collects output in a 64 KiB buffer and empties it with write(2) when it fills or on sync. The
 * first failing errno is kept, and every later flush then refuses to write.
 */
#include "app/cli/standard_output.h"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace app::cli {

namespace {

// A pipe's capacity on Linux: one write(2) a pipe takes whole.
constexpr std::size_t bufferSize = std::size_t{64} * 1024;

} // namespace

DescriptorBuffer::DescriptorBuffer(int descriptor) : descriptor_(descriptor), buffer_(bufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (!writeBuffered()) {
        return traits_type::eof();
    }
    // The buffer has just been emptied, so the overflowing character fits; eof only asks for a
    // flush.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorBuffer::sync() {
    return writeBuffered() ? 0 : -1;
}

bool DescriptorBuffer::writeBuffered() {
    if (failure_ != 0) {
        return false;
    }
    const char* next = pbase();
    while (next < pptr()) {
        const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
        if (written < 0) {
            // An interrupted call is retried, and a partial write loops for the rest.
            if (errno == EINTR) {
                continue;
            }
            failure_ = errno;
            return false;
        }
        next += written;
    }
    // Reset only after every byte is out.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

} // namespace app::cli
