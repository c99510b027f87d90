// Raised when a report file or its folder cannot be written; the message
// names the file and the reason.
#pragma once

#include "platform/core/Exception.h"

namespace kw {

class EReportFileError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace kw
