// WebService: calls a web service through the outside library
// "CallWebService", which writes the service's answer into a temporary file
// that is read back and removed.
#pragma once

#include <string>

#include "platform/core/Exception.h"

namespace kw {

// The web-service library's file name, loaded with the system's library
// search, and its entry points: "CallWebServiceFx"(service address, method
// name, request text, response file name) and, where the library has it,
// "CallWebServiceLastError"() with the reason of its last failed call.
inline constexpr const char* WebServiceLibraryName = "CallWebService.so";
inline constexpr const char* WebServiceEntryName = "CallWebServiceFx";
inline constexpr const char* WebServiceErrorEntryName = "CallWebServiceLastError";

// Raised when the library was called but left no answer file to read.
class EWebServiceError : public Exception {
public:
    using Exception::Exception;
};

// The temporary file for an answer received at the given time: the long
// temporary folder + "~Lumen_" + YYYYMMDDHHNNSSZZZ + ".tmp".
std::string WebServiceResponseFileName(double dateTime);

// Calls method at the service address with the request text; response gets
// the answer text. Without the library or its entry point the response stays
// empty and nothing is shown. When the program's last command-line
// parameter is "T" (any case), a message first lets a developer attach a
// debugger. Raises EWebServiceError when the answer file cannot be read,
// with the library's reason when it gives one. The library stays loaded.
void CallWebService(const std::string& address, const std::string& method, const std::string& request,
                    std::string& response);

}  // namespace kw
