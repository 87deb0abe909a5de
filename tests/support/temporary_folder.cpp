/*
 * Creates a uniquely named folder under the system temporary directory on construction and removes
 * it, with everything inside, on destruction; write and makeFolder place files and folders within
 * it.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace test_support {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gj-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in pattern's own buffer, so pattern then holds the created path;
    // failure throws, so no object exists without its folder.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // A test may have taken the folder's permissions away to make a file unreadable.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::write(const std::string& name, std::string_view bytes) const {
    const std::string file = path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a file that failed to open or to write throws, naming the file.
    if (!out) {
        throw std::runtime_error("cannot write " + file);
    }
    return file;
}

std::string TemporaryFolder::makeFolder(const std::string& name) const {
    const std::filesystem::path folder = path_ / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

} // namespace test_support
