/*
 * Parses each cell text into a decimal or a fraction of two decimals, reduces every entry modulo
 * each of four primes, and eliminates there. The larger rank over the primes stands for the
 * rational rank, for the coefficients and for the augmented rows alike. An augmented rank above
 * the coefficient rank gives no solution; otherwise a full coefficient rank gives a unique one,
 * and anything less gives infinitely many.
 */
#include "rank_verdict.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A decimal as std::to_chars writes it in scientific form: "-1.2345e-07".
Decimal decimalOf(const std::string& written) {
    // Digits are gathered with the point skipped, and each digit after the point lowers the
    // exponent by one. For example, "-1.25e+03" gives negative, 125, and exponent 3-2=1.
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
        // A double's shortest decimal has at most 17 significant digits, so digits fits in 64
        // bits.
        decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(written[i] - '0');
        fractionDigits += afterPoint ? 1 : 0;
    }
    decimal.exponent = std::stoi(written.substr(i + 1)) - fractionDigits;
    return decimal;
}

// A cell's value: a decimal, or a fraction of two.
struct Entry {
    Decimal numerator;
    std::optional<Decimal> denominator;
};

Entry entryOf(const std::string& text) {
    // Splits at the first slash, and each side is read as one scientific to_chars text.
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        return {decimalOf(text), std::nullopt};
    }
    return {decimalOf(text.substr(0, slash)), decimalOf(text.substr(slash + 1))};
}

// Square-and-multiply: base runs through 10, 10^2, 10^4 and so on modulo the prime, and is
// multiplied in wherever the exponent has a set bit. Both operands stay below the prime, so every
// product fits in 64 bits.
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

// value^(prime-2) is value's inverse modulo a prime, by Fermat's little theorem, when value is no
// multiple of it. It is computed by the same square-and-multiply as powerOfTen.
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

// 10^exponent modulo the prime, a negative power through the inverse of 10.
std::uint64_t tenToThe(int exponent, std::uint64_t prime) {
    const std::uint64_t power = powerOfTen(std::abs(exponent), prime);
    return exponent >= 0 ? power : inverse(power, prime);
}

std::uint64_t residueOf(const Decimal& d, std::uint64_t prime) {
    // digits is reduced first so that the product stays within 64 bits. A negative value maps to
    // prime minus r, and zero stays zero.
    const std::uint64_t r = d.digits % prime * tenToThe(d.exponent, prime) % prime;
    return d.negative && r != 0 ? prime - r : r;
}

// Every entry modulo the prime, or nothing when the prime divides a denominator.
std::optional<Residues> residues(const std::vector<std::vector<Entry>>& rows, std::uint64_t prime) {
    Residues result;
    for (const std::vector<Entry>& row : rows) {
        std::vector<std::uint64_t>& reduced = result.emplace_back();
        for (const Entry& entry : row) {
            std::uint64_t r = residueOf(entry.numerator, prime);
            if (entry.denominator) {
                const std::uint64_t denominator = residueOf(*entry.denominator, prime);
                if (denominator == 0) {
                    return std::nullopt;
                }
                // A fraction's residue is its numerator's residue times the inverse of its
                // denominator's.
                r = r * inverse(denominator, prime) % prime;
            }
            reduced.push_back(r);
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

Verdict verdictByRanks(const engine::testing::Texts& exact) {
    std::vector<std::vector<Entry>> entries;
    for (const std::vector<std::string>& row : exact) {
        std::vector<Entry>& read = entries.emplace_back();
        for (const std::string& text : row) {
            read.push_back(entryOf(text));
        }
    }
    // The last cell of a row is the right-hand side, and front() needs at least one row.
    const std::size_t variables = exact.front().size() - 1;
    int coefficients = 0;
    int augmented = 0;
    for (const std::uint64_t prime : primes) {
        if (const std::optional<Residues> reduced = residues(entries, prime)) {
            coefficients = std::max(coefficients, rankOf(*reduced, variables, prime));
            augmented = std::max(augmented, rankOf(*reduced, variables + 1, prime));
        }
    }
    // For example, rows 1 1 | 1 and 1 1 | 2 give a coefficient rank of 1 and an augmented rank of
    // 2, so the verdict is none.
    if (augmented > coefficients) {
        return Verdict::none;
    }
    return coefficients == static_cast<int>(variables) ? Verdict::unique : Verdict::infinite;
}

} // namespace random_commands
