#pragma once

// The load command's targets as fakes, in a known state before each load, and the two helpers
// the tests of the loader's three parts share: a file's bytes as a span, and the words of a text.

#include "engine/equation_model.h"
#include "files/load_command.h"
#include "support/decimal_separator_guard.h"
#include "support/engine_fakes.h"
#include "support/file_fakes.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace files::testing {

inline std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

inline std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// The state before each load: counts and result lines the load must either replace or keep.
class LoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.numRows = 7;
        model.numCols = 7;
        // As a Solve of a typed 1/3 that stopped before writing back leaves it.
        model.typedFractions = {{engine::Rational(1, 3)}};
        results.lines = {"Solution", "x[1]=4"};
    }

    files::LoadTargets targets() { return {model, sizer, sheet, results}; }

    // Nothing a refused or unopened file could have changed has changed.
    void expectUntouched() const {
        EXPECT_TRUE(sizer.calls.empty());
        EXPECT_TRUE(sheet.writes.empty());
        EXPECT_EQ(model.numRows, 7);
        EXPECT_EQ(model.numCols, 7);
        EXPECT_FALSE(model.typedFractions.empty());
        EXPECT_EQ(results.lines, (std::vector<std::string>{"Solution", "x[1]=4"}));
    }

    test_support::TemporaryFolder folder;
    engine::EquationModel model;
    RecordingSizer sizer;
    engine::testing::FakeSheet sheet;
    engine::testing::FakeResultList results;

private:
    engine::testing::DecimalSeparatorGuard separator_{'.'};
};

} // namespace files::testing
