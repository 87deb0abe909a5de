#pragma once

// A folder of its own under the system's temporary folder, removed with everything in it, for
// tests that open real files.

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Writes bytes as the file name (a path below the folder) and gives the file's path.
    std::string write(const std::string& name, std::string_view bytes) const;
    // The path of name below the folder, whether or not it exists; "" gives the folder itself,
    // with a separator at its end.
    std::string path(const std::string& name) const { return (path_ / name).string(); }
    // Makes the folder name below this one and gives its path.
    std::string makeFolder(const std::string& name) const;

private:
    std::filesystem::path path_;
};

} // namespace test_support
