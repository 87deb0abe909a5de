/*
 * Builds the inputs and expected texts that the worked-elimination tests share. It reads a saved
 * system into rows of number texts and generates a fixed 20 by 21 system of 15-digit decimals. It
 * also turns row operations and matrix snapshots into short texts that tests compare as plain
 * strings. Each function works alone, with no shared state.
 */
#include "steps_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace engine::testing {

Texts readSystemFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    int m = 0;
    int n = 0;
    in >> m >> n;
    Texts texts(static_cast<std::size_t>(m));
    for (auto& row : texts) {
        // Runs n + 1 times per row: the n coefficients and then the right-hand side.
        for (int j = 0; j <= n; ++j) {
            std::string text;
            in >> text;
            row.push_back(text);
        }
    }
    // The stream is checked only after every read. A short or broken file still returns m rows,
    // with empty texts after the first failed extraction. EXPECT marks the test failed without
    // stopping it.
    EXPECT_TRUE(in && m > 0) << "cannot read " << path;
    return texts;
}

Texts digits15System() {
    // The fixed seed makes every run produce the same system.
    std::mt19937_64 random(2015);
    Texts texts(20);
    for (auto& row : texts) {
        for (int j = 0; j <= 20; ++j) {
            // The first digit is drawn from 1 to 9, so all 15 digits are significant.
            std::string digits = std::to_string(1 + random() % 9);
            for (int d = 1; d < 15; ++d) {
                digits += static_cast<char>('0' + random() % 10);
            }
            // Puts the point after 1 to 5 digits: point 3 on "123456789012345" gives
            // "123.456789012345".
            const auto point = 1 + random() % 5;
            std::string text(random() % 2 == 0 ? "-" : "");
            text += digits.substr(0, point);
            text += '.';
            text += digits.substr(point);
            row.push_back(text);
        }
    }
    return texts;
}

std::string describe(const steps::RowOperation& operation) {
    std::string text = "R";
    text += std::to_string(operation.target + 1);
    switch (operation.kind) {
    // Swap and addMultiple break out of the switch to append the source row. Scale returns early
    // because it has no source row.
    case steps::OperationKind::swap:
        text += " <-> R";
        break;
    case steps::OperationKind::scale:
        text += " *= ";
        text += operation.factor().toString();
        return text;
    case steps::OperationKind::addMultiple:
        text += " += ";
        text += operation.factor().toString();
        text += " R";
        break;
    }
    text += std::to_string(operation.source + 1);
    return text;
}

std::vector<std::string> describe(const std::vector<steps::RowOperation>& operations) {
    std::vector<std::string> texts;
    for (const steps::RowOperation& operation : operations) {
        texts.push_back(describe(operation));
    }
    return texts;
}

Texts entriesOf(const steps::MatrixSnapshot& matrix) {
    Texts texts(matrix.rowCount());
    for (std::size_t i = 0; i < matrix.rowCount(); ++i) {
        for (std::size_t j = 0; j < matrix.columnCount(); ++j) {
            // Each entry is written with Rational::toString, row by row, so snapshots compare as
            // plain texts.
            texts[i].push_back(matrix.entry(i, j).toString());
        }
    }
    return texts;
}

} // namespace engine::testing
