/*
 * Turns one run-array element into UTF-8 according to its variant type: byte strings are read in
 * their own code page, or in 936 when tagged CP_ACP; wide strings come from UTF-16; every other
 * type gives "".
 */
#include "serverlib/ReportText.h"

#include "platform/core/CodePage.h"

namespace kw {

std::string TextOf(const Variant& value) {
    switch (value.type()) {
        case VarType::String:
            return CodePageToUtf8(value.bytes(), value.codePage() == CP_ACP ? RunDataCodePage : value.codePage());
        case VarType::WideString: return WideToUtf8(value.toWide());
        case VarType::Boolean:
        case VarType::Int32:
        case VarType::Int64:
        case VarType::Double: return value.toString();
        default: return "";
    }
}

}  // namespace kw
