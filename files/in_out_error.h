#pragma once

// The failures of reading a saved-system file, each with the numeric code its message names.

#include <stdexcept>
#include <string>

namespace files {

class InOutError : public std::runtime_error {
public:
    static constexpr int fileNotFound = 2;
    static constexpr int invalidFilename = 3;
    static constexpr int tooManyOpenFiles = 4;
    static constexpr int accessDenied = 5;
    static constexpr int readBeyondEnd = 100;
    static constexpr int diskFull = 101;
    static constexpr int invalidNumericInput = 106;

    // The failure a code names: "File not found" for 2 and so on, "I/O error <code>" for a
    // code outside the table.
    explicit InOutError(int code);

    // An operating-system error number as a failure. Numbers the table knows a meaning for
    // take its code; any other keeps its own number and reads "I/O error <number>", even where
    // that number equals a table code (EIO is 5 on Linux, but it is no access failure).
    static InOutError fromErrno(int error);

    int code() const { return code_; }

private:
    InOutError(int code, const std::string& message);

    int code_;
};

} // namespace files
