// The text reader under the load: it stops at the line of the last right-hand side, a read
// error ends the load at the next check, and a failure is reported once.

#include "files/byte_source.h"
#include "files/in_out_error.h"
#include "files/load_command.h"
#include "files/text_reader.h"
#include "load_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using files::testing::bytesOf;
using files::testing::LoadTest;
using files::testing::words;

// The system ends on the line holding 6, and a mebibyte of junk follows it.
TEST_F(LoadTest, reading_stops_at_the_line_of_the_last_right_hand_side) {
    const std::string system = "2 2\n1 2 3\n4 5 6\n";
    const std::string bytes = system + std::string(1 << 20, 'j');
    files::MemorySource source(bytesOf(bytes));
    files::applySystem(files::readSavedSystem(source), targets());
    EXPECT_EQ(sheet.writes.size(), 6u);
    // No more than one block leaves the source, so once the last line is read the reader never
    // fetches the junk that follows.
    EXPECT_LE(source.bytesHandedOut(), files::TextReader::blockSize);
}

// Hands out its bytes, then fails every further read with one error number.
class FailingSource : public files::ByteSource {
public:
    FailingSource(std::string bytes, int error) : bytes_(std::move(bytes)), error_(error) {}
    // Copies as much as fits on each call; once the bytes run out, every call returns zero bytes
    // with the stored error number.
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
    // Each error number maps to a message: EIO gives "I/O error 5", EISDIR reads as access denied,
    // and an unlisted number such as ENETDOWN keeps its number in the text.
    const Case cases[] = {
        {"io_error_after_a_finished_token", "2 2\n1 2 3\n4 ", EIO, "I/O error 5"},
        {"io_error_right_after_a_token", "2 2\n1 2 3\n4", EIO, "I/O error 5"},
        {"folder_read_before_the_counts", "", EISDIR, "File access denied"},
        {"unknown_error_keeps_its_number", "2 2\n", ENETDOWN, "I/O error 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole loop, so earlier writes are cleared to keep
        // them from failing the next case's check.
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

// EPIPE counts as the end of the file, not as an error: the load completes and the missing values
// become zeros.
TEST_F(LoadTest, broken_pipe_is_the_end_of_the_file) {
    FailingSource source("2 2\n1 2 3\n4", EPIPE);
    files::applySystem(files::readSavedSystem(source), targets());
    std::vector<std::string> texts;
    for (const auto& write : sheet.writes) {
        texts.push_back(write.text);
    }
    EXPECT_EQ(texts, words("1 2 3 4 0 0"));
}

// On the reader directly, "abc" fails as a count and reads as 0, yet the failure surfaces only at
// the next check, and only once. Reading carries on after it, and a value read past the end is 0.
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
