// Texts between the callers of the application server and the database.
// Callers send data text: byte strings in the data code page (a byte string
// tagged with a code page of its own is read in that one) or wide strings.
// The database holds UTF-8. Answers go back as byte strings in the data code
// page.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Variant.h"

namespace kw {

// The code page of data texts exchanged with the condition forms.
inline constexpr int DataCodePage = 936;

// Raised when an argument is not what a method expects; its message is the
// error text the caller gets.
class EArgumentError : public Exception {
public:
    using Exception::Exception;
};

// The text of a string variant as UTF-8; what names the argument in the
// error raised for any other kind, for bytes that are not valid text in
// their code page (UTF-8 too), for half a surrogate pair, and for a
// character that the data code page cannot hold (it could not be answered
// back).
std::string DataTextToUtf8(const Variant& value, const std::string& what);
// The same, with empty and null accepted as "".
std::string OptionalDataTextToUtf8(const Variant& value, const std::string& what);
// Number of bytes the text takes in the data code page.
size_t DataTextBytes(const std::string& utf8);
// A UTF-8 text as a data-text variant.
Variant Utf8ToDataText(const std::string& utf8);
// UTF-8 texts as an array 0..n-1 of data texts.
Variant DataTextArray(const std::vector<std::string>& texts);

}  // namespace kw
