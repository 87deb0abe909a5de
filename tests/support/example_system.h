#pragma once

// The system most tests start from: 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3,
// whose one solution is x = 2, y = 3, z = -1. As the user types it, as a saved file, and as
// Solve lists it.

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

inline constexpr const char* exampleRows[3][4] = {
    {"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}};

// The rows as typed, as strings: the form the elimination and steps tests write systems in.
inline std::vector<std::vector<std::string>> exampleTexts() {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : exampleRows) {
        rows.emplace_back(std::begin(row), std::end(row));
    }
    return rows;
}

inline constexpr std::string_view exampleFile = "3 3\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n";
// The file after its line of counts.
inline constexpr std::string_view exampleEquations = exampleFile.substr(4);

inline constexpr const char* exampleResults[] = {"Solution", "x[1]=2", "x[2]=3", "x[3]=-1"};

} // namespace test_support
