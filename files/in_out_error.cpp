/*
 * Turns the file reader's failure codes and operating-system error numbers into InOutError
 * exceptions that carry a code and its message. messageFor gives the text for each table code, and
 * fromErrno maps errno values onto those codes before building the error through the same
 * constructors.
 */
#include "files/in_out_error.h"

#include <cerrno>

namespace files {

namespace {

std::string messageFor(int code) {
    switch (code) {
    case InOutError::fileNotFound:
        return "File not found";
    case InOutError::invalidFilename:
        return "Invalid filename";
    case InOutError::tooManyOpenFiles:
        return "Too many open files";
    case InOutError::accessDenied:
        return "File access denied";
    case InOutError::readBeyondEnd:
        return "Read beyond end of file";
    case InOutError::diskFull:
        return "Disk full";
    case InOutError::invalidNumericInput:
        return "Invalid numeric input";
    default:
        // A code outside the table still names its number, so 7 reads "I/O error 7".
        return "I/O error " + std::to_string(code);
    }
}

} // namespace

// Delegates so that the message always comes from the same code that is stored.
InOutError::InOutError(int code) : InOutError(code, messageFor(code)) {}

InOutError::InOutError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

InOutError InOutError::fromErrno(int error) {
    switch (error) {
    case ENOENT:
        return InOutError(fileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
        return InOutError(invalidFilename);
    case EMFILE:
    case ENFILE:
        return InOutError(tooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR:
        return InOutError(accessDenied);
    case ENOSPC:
        return InOutError(diskFull);
    default:
        return InOutError(error, "I/O error " + std::to_string(error));
    }
}

} // namespace files
