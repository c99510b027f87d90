// The rows of a lookup as the chooser lists them: each row's columns joined
// by " | " into one design text (code page 936), and where in that text its
// code (the first column) and its name (the second) lie, for the filter.
//
// A large table is converted in few calls: only the non-ASCII runs of the
// texts pass through the code-page conversion (ASCII is the same in every
// code page the system uses), those of many rows at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kw {

// Byte offsets in a row's text: the code is [0, CodeEnd), the name
// [NameBegin, NameEnd) (empty when the row has no second column).
struct TLookupKey {
    size_t CodeEnd = 0, NameBegin = 0, NameEnd = 0;
};

struct TLookupRows {
    std::vector<std::string> Texts;
    std::vector<TLookupKey> Keys;
};

// The rows at the indices which, in that order, each cut to its first
// columns columns. rows: UTF-8 column texts; a line feed inside a text
// becomes a blank (a row shows on one line).
TLookupRows MakeLookupRows(const std::vector<std::vector<std::string>>& rows, const std::vector<int>& which,
                           size_t columns = SIZE_MAX);

}  // namespace kw
