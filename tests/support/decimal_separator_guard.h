#pragma once

// The decimal symbol is one process-wide setting, and every test in a program shares it: a test
// that needs another symbol sets it through this guard, which gives back the one it found.

#include "engine/number_text.h"

namespace engine::testing {

class DecimalSeparatorGuard {
public:
    explicit DecimalSeparatorGuard(char separator) : saved_(decimalSeparator) {
        decimalSeparator = separator;
    }
    ~DecimalSeparatorGuard() { decimalSeparator = saved_; }
    DecimalSeparatorGuard(const DecimalSeparatorGuard&) = delete;
    DecimalSeparatorGuard& operator=(const DecimalSeparatorGuard&) = delete;

private:
    char saved_;
};

} // namespace engine::testing
