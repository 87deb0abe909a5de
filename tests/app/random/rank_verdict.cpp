#include "rank_verdict.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace random_commands {

namespace {

using engine::testing::Verdict;
using Residues = std::vector<std::vector<std::uint64_t>>;

// Products of two residues below 2^32 fit in 64 bits.
constexpr std::array<std::uint64_t, 4> primes = {4294967291U, 4294967279U, 2147483647U,
                                                 1000000007U};

// A double's shortest decimal as ±digits × 10^exponent.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

Decimal decimalOf(double value) {
    std::array<char, 40> text{};
    const char* end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific)
            .ptr;
    const std::string written(static_cast<const char*>(text.data()), end); // "-1.2345e-07"
    Decimal decimal;
    std::size_t i = 0;
    decimal.negative = written[0] == '-';
    i += decimal.negative ? 1 : 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; written[i] != 'e'; ++i) {
        if (written[i] == '.') {
            afterPoint = true;
            continue;
        }
        decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(written[i] - '0');
        fractionDigits += afterPoint ? 1 : 0;
    }
    decimal.exponent = std::stoi(written.substr(i + 1)) - fractionDigits;
    return decimal;
}

std::uint64_t powerOfTen(int exponent, std::uint64_t prime) {
    std::uint64_t result = 1;
    std::uint64_t base = 10 % prime;
    for (auto e = static_cast<unsigned>(exponent); e > 0; e >>= 1U) {
        if ((e & 1U) != 0) {
            result = result * base % prime;
        }
        base = base * base % prime;
    }
    return result;
}

std::uint64_t inverse(std::uint64_t value, std::uint64_t prime) {
    std::uint64_t result = 1;
    std::uint64_t base = value;
    for (std::uint64_t e = prime - 2; e > 0; e >>= 1U) {
        if ((e & 1U) != 0) {
            result = result * base % prime;
        }
        base = base * base % prime;
    }
    return result;
}

Residues residues(const std::vector<std::vector<Decimal>>& rows, std::uint64_t prime) {
    Residues result;
    for (const std::vector<Decimal>& row : rows) {
        int lowest = std::numeric_limits<int>::max();
        for (const Decimal& d : row) {
            lowest = d.digits != 0 ? std::min(lowest, d.exponent) : lowest;
        }
        std::vector<std::uint64_t>& scaled = result.emplace_back();
        for (const Decimal& d : row) {
            const std::uint64_t r =
                d.digits == 0 ? 0
                              : d.digits % prime * powerOfTen(d.exponent - lowest, prime) % prime;
            scaled.push_back(d.negative && r != 0 ? prime - r : r);
        }
    }
    return result;
}

// The rank of the first width columns.
int rankOf(Residues rows, std::size_t width, std::uint64_t prime) {
    int rank = 0;
    for (std::size_t column = 0; column < width; ++column) {
        auto pivot = std::find_if(rows.begin() + rank, rows.end(),
                                  [column](const auto& row) { return row[column] != 0; });
        if (pivot == rows.end()) {
            continue;
        }
        std::iter_swap(pivot, rows.begin() + rank);
        const std::vector<std::uint64_t>& top = rows[static_cast<std::size_t>(rank)];
        const std::uint64_t scale = inverse(top[column], prime);
        for (auto row = rows.begin() + rank + 1; row != rows.end(); ++row) {
            const std::uint64_t factor = (*row)[column] * scale % prime;
            for (std::size_t j = column; j < width; ++j) {
                (*row)[j] = ((*row)[j] + (prime - factor) * top[j]) % prime;
            }
        }
        ++rank;
    }
    return rank;
}

} // namespace

Verdict verdictByRanks(const Values& values) {
    std::vector<std::vector<Decimal>> decimals;
    for (const std::vector<double>& row : values) {
        std::vector<Decimal>& written = decimals.emplace_back();
        for (const double v : row) {
            written.push_back(decimalOf(v));
        }
    }
    const std::size_t variables = values.front().size() - 1;
    int coefficients = 0;
    int augmented = 0;
    for (const std::uint64_t prime : primes) {
        const Residues scaled = residues(decimals, prime);
        coefficients = std::max(coefficients, rankOf(scaled, variables, prime));
        augmented = std::max(augmented, rankOf(scaled, variables + 1, prime));
    }
    if (augmented > coefficients) {
        return Verdict::none;
    }
    return coefficients == static_cast<int>(variables) ? Verdict::unique : Verdict::infinite;
}

} // namespace random_commands
