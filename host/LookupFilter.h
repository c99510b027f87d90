// The lookup window's filter: which rows still show while the user types.
// A row shows when its code or its name contains the typed text, without
// regard to the case of ASCII letters. Texts are byte strings in the system
// code page; a match starts only at a character start, so a typed character
// never matches half of a double-byte one.
#pragma once

#include <string>
#include <vector>

#include "host/LookupRows.h"

namespace kw {

class TLookupFilter {
public:
    // Each row's text (at least its code and name) and where its code and
    // name lie in it.
    void Assign(TLookupRows rows);
    // The rows, in order, whose code or name contains typed; all for "".
    // A lone first byte of a double-byte character at the end of typed (the
    // character is being typed) is left out.
    std::vector<int> Matching(const std::string& typed) const;
    int Count() const { return static_cast<int>(heads_.size()); }

private:
    bool Matches(size_t row, const std::string& needle) const;
    std::vector<std::string> heads_;  // each text up to the end of its name, upper-cased
    std::vector<TLookupKey> keys_;
};

// ASCII letters upper-cased, double-byte characters left whole (a trail byte
// can be an ASCII letter's byte).
std::string AnsiUpperAscii(std::string text);

}  // namespace kw
