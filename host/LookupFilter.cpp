#include "host/LookupFilter.h"

#include <algorithm>

#include "platform/core/SysUtils.h"

namespace kw {

std::string AnsiUpperAscii(std::string upper) {
    // Without a lower-case letter's byte there is nothing to change.
    if (std::none_of(upper.begin(), upper.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return upper;
    for (size_t pos = 0; pos < upper.size();) {
        const size_t length = AnsiCharLength(upper, pos);
        if (length == 1 && upper[pos] >= 'a' && upper[pos] <= 'z')
            upper[pos] = static_cast<char>(upper[pos] - 'a' + 'A');
        pos += length;
    }
    return upper;
}

void TLookupFilter::Assign(TLookupRows rows) {
    heads_ = std::move(rows.Texts);
    keys_ = std::move(rows.Keys);
    for (size_t i = 0; i < heads_.size(); ++i) {
        heads_[i].resize(std::min(heads_[i].size(), keys_[i].NameEnd));
        heads_[i] = AnsiUpperAscii(std::move(heads_[i]));
    }
}

// A match that lies within the code or within the name; one across the
// separator between them does not count.
bool TLookupFilter::Matches(size_t row, const std::string& needle) const {
    const std::string& head = heads_[row];
    const TLookupKey& key = keys_[row];
    for (size_t pos = AnsiPos(head, needle); pos != std::string::npos;
         pos = AnsiPos(head, needle, pos + AnsiCharLength(head, pos)))
        if (pos + needle.size() <= key.CodeEnd || pos >= key.NameBegin) return true;
    return false;
}

std::vector<int> TLookupFilter::Matching(const std::string& typed) const {
    std::string needle = AnsiUpperAscii(typed);
    // The first byte of a double-byte character still being typed is no
    // character yet: matching it would match the halves of others.
    if (EndsInLeadByte(needle)) needle.pop_back();
    std::vector<int> rows;
    rows.reserve(heads_.size());
    for (size_t i = 0; i < heads_.size(); ++i)
        if (needle.empty() || Matches(i, needle)) rows.push_back(static_cast<int>(i));
    return rows;
}

}  // namespace kw
