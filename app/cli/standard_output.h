#pragma once

// Standard output as the command line writes it: through write(2) on the descriptor itself, so
// that a write that fails is seen, with its reason, where it fails. Through stdio a full disk
// would show only when the last buffer is flushed at exit, after the status had been decided.

#include <streambuf>
#include <vector>

namespace app::cli {

class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor);

    // The errno of the first write that failed, 0 while every write has succeeded. Once a write
    // has failed nothing more is written, so no later part of the output lands after a gap.
    int failure() const { return failure_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool writeBuffered();

    int descriptor_;
    int failure_ = 0;
    std::vector<char> buffer_;
};

} // namespace app::cli
