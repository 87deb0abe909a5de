// The byte source under the load: what the file system refuses, and what is not a regular file,
// each before anything changes; and the file closed after every load.

#include "files/in_out_error.h"
#include "files/load_command.h"
#include "load_fixture.h"
#include "support/example_system.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

using files::testing::LoadTest;
using test_support::TemporaryFolder;

const std::string example(test_support::exampleFile);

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

} // namespace
