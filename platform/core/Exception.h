// Exception: the base of the errors the system raises on purpose, the
// failures a caller may expect and answer (bad input, a missing file, a
// refused late-bound call). Each kind derives its own E-class from it.
// Bugs are not Exceptions: std::logic_error, std::bad_alloc and the like
// pass the handlers that catch Exception and reach the application's
// exception handler.
#pragma once

#include <stdexcept>
#include <string>

namespace kw {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    std::string Message() const { return what(); }
};

}  // namespace kw
