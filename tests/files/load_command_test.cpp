#include "engine/errors.h"
#include "engine/number_text.h"
#include "fake_ports.h"
#include "files/byte_source.h"
#include "files/in_out_error.h"
#include "files/load_command.h"
#include "files/text_reader.h"
#include "support/decimal_separator_guard.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using engine::testing::FakeResultList;
using engine::testing::FakeSheet;
using files_test::RecordingSizer;
using files_test::ScriptedDialog;

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gj-files-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string file = (path_ / name).string();
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The state before each load: counts and result lines the load must either replace or keep.
class LoadTest : public testing::Test {
protected:
    void SetUp() override {
        model.numRows = 7;
        model.numCols = 7;
        results.lines = {"Solution", "x[1]=4"};
    }

    files::LoadTargets targets() { return {model, sizer, sheet, results}; }

    // Nothing a refused or unopened file could have changed has changed.
    void expectUntouched() const {
        EXPECT_TRUE(sizer.calls.empty());
        EXPECT_TRUE(sheet.writes.empty());
        EXPECT_EQ(model.numRows, 7);
        EXPECT_EQ(model.numCols, 7);
        EXPECT_EQ(results.lines, (std::vector<std::string>{"Solution", "x[1]=4"}));
    }

    TemporaryFolder folder;
    engine::EquationModel model;
    RecordingSizer sizer;
    FakeSheet sheet;
    FakeResultList results;

private:
    engine::testing::DecimalSeparatorGuard separator_{'.'};
};

// ---- the table of small files ---------------------------------------------------------------

struct LoadCase {
    std::string name;
    std::string bytes;
    std::optional<std::pair<int, int>> sized; // the upravMriezku call, if the counts passed
    std::string cells;                        // texts written, in reading order
    std::string error;                        // empty: the load completes
    char separator = '.';
};

const std::string example = "3 3\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n";
const std::string exampleCells = "2 1 -1 8 -3 -1 2 -11 -2 1 2 -3";
const std::string invalid = "Invalid numeric input";
const std::string overflow = "Floating point overflow";

std::string refused(const std::string& counts) {
    return "The file holds " + counts + "; a saved system has 2 to 20 of each.";
}

LoadCase largestSheet() {
    std::string bytes = "20 20\n";
    std::string cells;
    for (int row = 1; row <= 20; ++row) {
        for (int column = 0; column <= 20; ++column) {
            const std::string value = std::to_string(row * 100 + column) + ".25";
            bytes += value + (column == 20 ? "\n" : " ");
            cells += value + " ";
        }
    }
    return {"largest_sheet_20_by_20", bytes, {{20, 20}}, cells, ""};
}

std::vector<LoadCase> loadCases() {
    const std::string zeros12 = "0 0 0 0 0 0 0 0 0 0 0 0";
    return {
        {"three_equation_example", example, {{3, 3}}, exampleCells, ""},
        {"values_spread_over_lines",
         "3 3\n2\n1 -1\n8\n-3 -1 2\n-11\n-2\n1\n2\n\n-3\n",
         {{3, 3}},
         exampleCells,
         ""},
        {"empty_lines_between_equations",
         "3 3\n\n2 1 -1 8\n\n\n-3 -1 2 -11\n   \n-2 1 2 -3\n\n",
         {{3, 3}},
         exampleCells,
         ""},
        {"text_after_each_right_hand_side",
         "3 3\n2 1 -1 8 first\n-3 -1 2 -11 ; x=1,y=2\n-2 1 2 -3 \xE9t\xE9\n",
         {{3, 3}},
         exampleCells,
         ""},
        {"extra_values_after_right_hand_side",
         "3 3\n2 1 -1 8 9 10\n-3 -1 2 -11 12\n-2 1 2 -3 13 14 15\n",
         {{3, 3}},
         exampleCells,
         ""},
        {"word_after_the_counts",
         "3 3 three by three\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n",
         {{3, 3}},
         exampleCells,
         ""},
        {"counts_with_dollar_and_0x",
         "$3 0x3\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n",
         {{3, 3}},
         exampleCells,
         ""},
        {"counts_with_x_and_0X",
         "x3 0X03\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n",
         {{3, 3}},
         exampleCells,
         ""},
        {"signed_counts", "+3 +3\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n", {{3, 3}}, exampleCells, ""},
        {"crlf_line_ends",
         "3 3\r\n2 1 -1 8\r\n-3 -1 2 -11\r\n-2 1 2 -3\r\n",
         {{3, 3}},
         exampleCells,
         ""},
        {"cr_only_line_ends_make_one_line",
         "3 3\r2 1 -1 8\r-3 -1 2 -11\r-2 1 2 -3\r",
         {{3, 3}},
         zeros12,
         ""},
        {"tabs_nul_and_control_bytes_are_blanks",
         "3\t3\x0b\n2\t1\x01-1\0"
         "8\n-3\f-1 2 -11\n-2 1 2 -3\n"s,
         {{3, 3}},
         exampleCells,
         ""},
        {"no_line_end_after_the_last_value", "2 2\n1 2 3\n4 5 6", {{2, 2}}, "1 2 3 4 5 6", ""},
        {"file_ends_inside_the_equations",
         "3 3\n2 1 -1 8\n-3 -1",
         {{3, 3}},
         "2 1 -1 8 -3 -1 0 0 0 0 0 0",
         ""},
        {"file_ends_after_the_counts", "2 2", {{2, 2}}, "0 0 0 0 0 0", ""},
        {"empty_file", "", {{0, 0}}, "", ""},
        {"blank_only_file", " \t\r\n\0\x1f \n"s, {{0, 0}}, "", ""},
        {"end_mark_inside_the_values",
         "3 3\n2 1\x1a-1 8\n-3 -1 2 -11\n-2 1 2 -3\n",
         {{3, 3}},
         "2 1 0 0 0 0 0 0 0 0 0 0",
         ""},
        {"end_mark_before_the_counts", "\x1a" + example, {{0, 0}}, "", ""},
        {"end_mark_ends_the_skipped_line",
         "2 2\n1 2 3 junk\x1a\n4 5 6\n",
         {{2, 2}},
         "1 2 3 0 0 0",
         ""},
        {"comma_separator_shows_in_cells",
         "2 2\n0.5 1 -2.25\n3 4 5\n",
         {{2, 2}},
         "0,5 1 -2,25 3 4 5",
         "",
         ','},
        {"exponents_and_bare_points",
         "2 2\n1E2 .5 -7.\n. E5 2.5e-3\n",
         {{2, 2}},
         "100 0.5 -7 0 0 0.0025",
         ""},
        {"seventy_digit_value_reads_as_two",
         "2 2\n1" + std::string(63, '0') + "123456 5\n7 8 9\n",
         {{2, 2}},
         "1E63 123456 5 7 8 9",
         ""},
        {"value_shown_with_15_digits",
         "2 2\n0.1234567890123456789 1 2\n3 4 5\n",
         {{2, 2}},
         "0.123456789012346 1 2 3 4 5",
         ""},
        {"tiny_value_loads_as_zero", "2 2\n1e-400 1 2\n3 4 5\n", {{2, 2}}, "0 1 2 3 4 5", ""},
        {"subnormal_value_kept",
         "2 2\n1e-310 1 2\n3 4 5\n",
         {{2, 2}},
         "9.99999999999997E-311 1 2 3 4 5",
         ""},
        {"junk_after_the_last_line_is_not_read",
         "2 2\n1 2 3\n4 5 6\nnot a number\n$$$\n",
         {{2, 2}},
         "1 2 3 4 5 6",
         ""},
        {"zero_equations_with_variables", "0 7\n1 2 3\n", {{0, 7}}, "", ""},
        {"zero_equations_keep_low_byte_of_variables", "0 300\n1 2 3\n", {{0, 44}}, "", ""},
        {"count_token_cut_at_32_bytes", std::string(32, '0') + "3\n1 2 3 4\n", {{0, 3}}, "", ""},
        largestSheet(),

        {"count_written_3_0", "3.0 3\n2 1 -1 8\n", std::nullopt, "", invalid},
        {"second_count_a_word", "3 three\n2 1 -1 8\n", std::nullopt, "", invalid},
        {"count_sign_alone", "+ 3\n", std::nullopt, "", invalid},
        {"count_prefix_alone", "$ 3\n", std::nullopt, "", invalid},
        {"count_beyond_32_bits", "2147483648 3\n", std::nullopt, "", invalid},
        {"utf8_byte_order_mark", "\xEF\xBB\xBF" + example, std::nullopt, "", invalid},
        {"utf16_byte_order_mark",
         "\xFF\xFE"
         "3\0 \0"
         "3\0\n\0"s,
         std::nullopt, "", invalid},
        // A value that fails anywhere leaves the sheet, the counters and the model as they were.
        {"value_with_comma", "3 3\n2 1 0,5 8\n", std::nullopt, "", invalid},
        {"right_hand_side_a_word", "2 2\n1 2 three\n", std::nullopt, "", invalid},
        {"bad_fifth_value", "2 2\n1 2 3\n4 x 6\n", std::nullopt, "", invalid},
        {"bad_last_value", "2 2\n1 2 3\n4 5 x\n", std::nullopt, "", invalid},
        {"byte_above_127_inside_a_value",
         "2 2\n1 2\xA0"
         "3 4\n",
         std::nullopt, "", invalid},
        {"overflowing_value", "2 2\n1 2 3\n1e400 5 6\n", std::nullopt, "", overflow},
        {"overflowing_right_hand_side", "2 2\n1 2 -1e400\n", std::nullopt, "", overflow},

        {"thirty_equations", "30 5\n", std::nullopt, "", refused("30 equations in 5 variables")},
        {"one_equation", "1 5\n1 2 3 4 5 6\n", std::nullopt, "",
         refused("1 equation in 5 variables")},
        {"one_variable", "5 1\n", std::nullopt, "", refused("5 equations in 1 variable")},
        {"twenty_one_variables", "3 21\n", std::nullopt, "",
         refused("3 equations in 21 variables")},
        {"negative_equation_count", "-3 3\n", std::nullopt, "",
         refused("-3 equations in 3 variables")},
        {"low_byte_in_range_but_count_not", "$114 3\n", std::nullopt, "",
         refused("276 equations in 3 variables")},
        {"all_bits_set_is_minus_one", "$FFFFFFFF 3\n", std::nullopt, "",
         refused("-1 equations in 3 variables")},
        {"file_ends_after_the_first_count", "3", std::nullopt, "",
         refused("3 equations in 0 variables")},
    };
}

class LoadTable : public LoadTest, public testing::WithParamInterface<LoadCase> {
protected:
    // What every load of the case must leave, however the bytes reached the reader.
    void expectOutcome(const LoadCase& c, const std::string& error) {
        EXPECT_EQ(error, c.error);
        if (c.sized) {
            EXPECT_EQ(sizer.calls, (std::vector<std::pair<int, int>>{*c.sized}));
            EXPECT_EQ(model.numRows, c.sized->first);
            EXPECT_EQ(model.numCols, c.sized->second);
        } else {
            EXPECT_TRUE(sizer.calls.empty());
            EXPECT_EQ(model.numRows, 7);
            EXPECT_EQ(model.numCols, 7);
        }
        const std::vector<std::string> expected = words(c.cells);
        ASSERT_EQ(sheet.writes.size(), expected.size());
        const int width = c.sized ? c.sized->second + 1 : 1;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("write " + std::to_string(i));
            EXPECT_EQ(sheet.writes[i].column, static_cast<int>(i) % width);
            EXPECT_EQ(sheet.writes[i].row, static_cast<int>(i) / width + 1);
            EXPECT_EQ(sheet.writes[i].text, expected[i]);
        }
    }
};

TEST_P(LoadTable, file_gives_its_cells_counts_and_message) {
    const LoadCase& c = GetParam();
    const engine::testing::DecimalSeparatorGuard separator(c.separator);
    const std::string path = folder.write("system.txt", c.bytes);
    std::string error;
    try {
        files::loadSavedSystem(path, targets());
    } catch (const std::exception& e) {
        error = e.what();
    }
    expectOutcome(c, error);
    if (c.error.empty()) {
        EXPECT_EQ(results.lines, std::vector<std::string>{"Solution"});
    } else {
        EXPECT_EQ(results.lines, (std::vector<std::string>{"Solution", "x[1]=4"}));
    }
}

// The same bytes handed over one at a time put a block boundary inside every token and line end.
TEST_P(LoadTable, same_outcome_with_one_byte_blocks) {
    const LoadCase& c = GetParam();
    const engine::testing::DecimalSeparatorGuard separator(c.separator);
    files::MemorySource source(bytesOf(c.bytes), 1);
    std::string error;
    try {
        files::applySystem(files::readSavedSystem(source), targets());
    } catch (const std::exception& e) {
        error = e.what();
    }
    expectOutcome(c, error);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadTable, testing::ValuesIn(loadCases()), test_names::byName);

// ---- opening ----------------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    std::string (*path)(const TemporaryFolder&);
    int code;
    const char* message;
};

const OpenCase openCases[] = {
    {"missing_file", [](const TemporaryFolder& f) { return f.path("missing.txt"); }, 2,
     "File not found"},
    {"missing_folder", [](const TemporaryFolder& f) { return f.path("no-such-folder/a.txt"); }, 3,
     "Invalid filename"},
    {"file_used_as_folder",
     [](const TemporaryFolder& f) { return f.write("plain.txt", example) + "/a.txt"; }, 3,
     "Invalid filename"},
    {"folder_as_the_file", [](const TemporaryFolder& f) { return f.path(""); }, 5,
     "File access denied"},
};

TEST_F(LoadTest, open_failures_name_their_cause_and_change_nothing) {
    for (const OpenCase& c : openCases) {
        SCOPED_TRACE(c.name);
        try {
            files::loadSavedSystem(c.path(folder), targets());
            ADD_FAILURE() << "no exception";
        } catch (const files::InOutError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_STREQ(error.what(), c.message);
        }
        expectUntouched();
    }
}

// A unix socket bound to a path in the folder; the path stays while the object lives.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& path) : descriptor_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        bound_ =
            descriptor_ >= 0 &&
            ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() { ::close(descriptor_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int descriptor_;
    bool bound_ = false;
};

// Nothing but a regular file is read: a named pipe with no writer would block the open, a device
// like /dev/zero never ends. Each is refused at once, so the open runs on a thread of its own and
// must answer within a second; a pipe that blocks is then given a writer so the test can end.
TEST_F(LoadTest, what_is_not_a_regular_file_is_refused_at_once) {
    const std::string pipe = folder.path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const BoundSocket socket(folder.path("socket"));
    ASSERT_TRUE(socket.bound());
    const std::pair<const char*, std::string> paths[] = {
        {"named_pipe_without_writer", pipe}, {"socket", folder.path("socket")},
        {"null_device", "/dev/null"},        {"endless_device", "/dev/zero"},
        {"folder", folder.path("")},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        auto answer = std::async(std::launch::async, [this, path = path] {
            try {
                files::loadSavedSystem(path, targets());
                return std::string("no failure");
            } catch (const std::exception& error) {
                return std::string(error.what());
            }
        });
        if (answer.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
            ADD_FAILURE() << "the open is still waiting after a second";
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            ::close(writer);
        }
        EXPECT_EQ(answer.get(), "File access denied");
        expectUntouched();
    }
}

TEST_F(LoadTest, unreadable_file_is_access_denied) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their mode";
    }
    const std::string path = folder.write("secret.txt", example);
    ::chmod(path.c_str(), 0);
    try {
        files::loadSavedSystem(path, targets());
        ADD_FAILURE() << "no exception";
    } catch (const files::InOutError& error) {
        EXPECT_EQ(error.code(), 5);
        EXPECT_STREQ(error.what(), "File access denied");
    }
    expectUntouched();
}

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

TEST_F(LoadTest, file_is_closed_after_every_load) {
    const std::pair<const char*, std::string> files[] = {
        {"complete", example},       {"bad_value", "2 2\n1 x\n"},  {"bad_count", "x 2\n"},
        {"refused_count", "30 2\n"}, {"overflow", "2 2\n1e999\n"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = folder.write(std::string(name) + ".txt", bytes);
        const int before = openDescriptors();
        try {
            files::loadSavedSystem(path, targets());
        } catch (const std::exception&) {
        }
        EXPECT_EQ(openDescriptors(), before);
    }
}

// ---- the dialog -------------------------------------------------------------------------------

TEST_F(LoadTest, cancelled_dialog_only_resets_the_result_list) {
    ScriptedDialog dialog(std::nullopt);
    files::openSavedSystem(dialog, targets());
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_TRUE(sizer.calls.empty());
    EXPECT_TRUE(sheet.writes.empty());
    EXPECT_EQ(model.numRows, 7);
    EXPECT_EQ(results.lines, std::vector<std::string>{"Solution"});
}

TEST_F(LoadTest, chosen_file_is_loaded) {
    ScriptedDialog dialog(folder.write("chosen.txt", example));
    files::openSavedSystem(dialog, targets());
    EXPECT_EQ(sizer.calls, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(sheet.cellText(3, 2), "-11");
    EXPECT_EQ(results.lines, std::vector<std::string>{"Solution"});
}

TEST_F(LoadTest, typed_name_of_a_missing_file_changes_nothing) {
    ScriptedDialog dialog(folder.path("typed.txt"));
    EXPECT_THROW(files::openSavedSystem(dialog, targets()), files::InOutError);
    expectUntouched();
}

// ---- reading in blocks ------------------------------------------------------------------------

TEST_F(LoadTest, reading_stops_at_the_line_of_the_last_right_hand_side) {
    const std::string system = "2 2\n1 2 3\n4 5 6\n";
    const std::string bytes = system + std::string(1 << 20, 'j');
    files::MemorySource source(bytesOf(bytes));
    files::applySystem(files::readSavedSystem(source), targets());
    EXPECT_EQ(sheet.writes.size(), 6u);
    EXPECT_LE(source.bytesHandedOut(), files::TextReader::blockSize);
}

// Hands out its bytes, then fails every further read with one error number.
class FailingSource : public files::ByteSource {
public:
    FailingSource(std::string bytes, int error) : bytes_(std::move(bytes)), error_(error) {}
    files::BlockRead read(std::span<unsigned char> into) override {
        if (bytes_.empty()) {
            return {0, error_};
        }
        const std::size_t size = std::min(into.size(), bytes_.size());
        std::copy_n(bytes_.begin(), size, into.begin());
        bytes_.erase(0, size);
        return {size, 0};
    }

private:
    std::string bytes_;
    int error_;
};

TEST_F(LoadTest, read_error_ends_the_load_at_the_next_check) {
    struct Case {
        const char* name;
        std::string bytes;
        int error;
        const char* message;
    };
    const Case cases[] = {
        {"io_error_after_a_finished_token", "2 2\n1 2 3\n4 ", EIO, "I/O error 5"},
        {"io_error_right_after_a_token", "2 2\n1 2 3\n4", EIO, "I/O error 5"},
        {"folder_read_before_the_counts", "", EISDIR, "File access denied"},
        {"unknown_error_keeps_its_number", "2 2\n", ENETDOWN, "I/O error 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sheet.writes.clear();
        FailingSource source(c.bytes, c.error);
        try {
            files::applySystem(files::readSavedSystem(source), targets());
            ADD_FAILURE() << "no exception";
        } catch (const files::InOutError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        // A read error anywhere changes nothing, as a bad value does.
        expectUntouched();
    }
}

TEST_F(LoadTest, broken_pipe_is_the_end_of_the_file) {
    FailingSource source("2 2\n1 2 3\n4", EPIPE);
    files::applySystem(files::readSavedSystem(source), targets());
    std::vector<std::string> texts;
    for (const auto& write : sheet.writes) {
        texts.push_back(write.text);
    }
    EXPECT_EQ(texts, words("1 2 3 4 0 0"));
}

TEST(TextReader, failure_is_reported_once_and_reading_goes_on) {
    const std::string bytes = "abc 5 7.5";
    files::MemorySource source(bytesOf(bytes));
    files::TextReader reader(source);
    EXPECT_EQ(reader.readCount(), 0);
    EXPECT_EQ(reader.readCount(), 5);
    EXPECT_THROW(reader.check(), files::InOutError);
    EXPECT_NO_THROW(reader.check());
    EXPECT_EQ(reader.readValue().nearest, 7.5);
    EXPECT_EQ(reader.readValue().nearest, 0.0);
    EXPECT_NO_THROW(reader.check());
}

} // namespace
