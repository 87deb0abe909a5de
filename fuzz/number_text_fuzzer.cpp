// Feeds arbitrary texts to parseNumberText and checks what must hold for every text: it gives a
// finite double or one of the two errors with its exact message, and a value it gives is
// written and read back as itself rounded to 15 significant digits.

#include "engine/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

// The largest magnitude whose formatted text still parses: above it the 15 digits round up
// beyond the largest double.
constexpr double largestRoundTrip = 1.7976931348623151e308;

void checkRoundTrip(double value) {
    if (!std::isfinite(value)) {
        fail("a parsed value is not finite");
    }
    if (std::fabs(value) > largestRoundTrip) {
        return;
    }
    const std::string text = engine::formatNumber(value);
    const double back = engine::parseNumberText(text);
    if (engine::formatNumber(back) != text) {
        fail("formatting the value read back gives another text");
    }
    // The 15 digits come from 18 rounded first, so the text is within half a unit in its 15th
    // digit plus half a unit in its 18th; reading it back adds half a double's spacing, or half
    // a subnormal's. A unit in the 15th digit is at most 1e-14 of the value.
    const double bound = (0.5005e-14 + 0x1p-53) * std::fabs(value) * (1 + 1e-12) +
                         std::numeric_limits<double>::denorm_min();
    if (std::fabs(back - value) > bound) {
        fail("the value read back is not the value rounded to 15 digits");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the separator, so both of the common ones are explored.
    engine::decimalSeparator = (data[0] & 1) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        checkRoundTrip(engine::parseNumberText(text));
    } catch (const engine::ConversionError& e) {
        const std::string expected =
            "'" + std::string(text) + "' is not a valid floating point value";
        // what() ends at the first NUL, as any C string does.
        if (std::strcmp(expected.c_str(), e.what()) != 0) {
            fail("conversion error with another message");
        }
    } catch (const engine::OverflowError& e) {
        if (std::strcmp(e.what(), "Floating point overflow") != 0) {
            fail("overflow error with another message");
        }
    }
    return 0;
}
