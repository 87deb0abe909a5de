#pragma once

// Name generators for INSTANTIATE_TEST_SUITE_P, so a case reads as what it covers in the test
// list and in `ctest -R`. The names must be made of [A-Za-z0-9_] and differ from each other;
// gtest refuses the program at start otherwise, naming the offending case, so they are not
// rewritten here.

#include <string>
#include <string_view>

namespace test_names {

// A case named by its own `name` member: a table row's label.
struct ByName {
    template <typename ParamInfo> std::string operator()(const ParamInfo& info) const {
        return std::string(std::string_view(info.param.name));
    }
};
inline constexpr ByName byName;

// A case that is a bare number, named "<what>_<number>": "order_12".
struct Numbered {
    std::string_view what;

    template <typename ParamInfo> std::string operator()(const ParamInfo& info) const {
        return std::string(what) + "_" + std::to_string(info.param);
    }
};

} // namespace test_names
