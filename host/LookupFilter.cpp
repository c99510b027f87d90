#include "host/LookupFilter.h"

#include "platform/core/SysUtils.h"

namespace kw {

std::string AnsiUpperAscii(const std::string& text) {
    std::string upper = text;
    for (size_t pos = 0; pos < upper.size();) {
        const size_t length = AnsiCharLength(upper, pos);
        if (length == 1 && upper[pos] >= 'a' && upper[pos] <= 'z')
            upper[pos] = static_cast<char>(upper[pos] - 'a' + 'A');
        pos += length;
    }
    return upper;
}

void TLookupFilter::Assign(const std::vector<std::string>& codes, const std::vector<std::string>& names) {
    codes_.clear();
    names_.clear();
    codes_.reserve(codes.size());
    names_.reserve(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        codes_.push_back(AnsiUpperAscii(codes[i]));
        names_.push_back(i < names.size() ? AnsiUpperAscii(names[i]) : std::string());
    }
}

std::vector<int> TLookupFilter::Matching(const std::string& typed) const {
    std::string needle = AnsiUpperAscii(typed);
    // The first byte of a double-byte character still being typed is no
    // character yet: matching it would match the halves of others.
    size_t last = 0;
    for (size_t pos = 0; pos < needle.size(); pos += AnsiCharLength(needle, pos)) last = pos;
    if (!needle.empty() && AnsiCharLength(needle + ' ', last) > needle.size() - last) needle.erase(last);
    std::vector<int> rows;
    rows.reserve(codes_.size());
    for (size_t i = 0; i < codes_.size(); ++i)
        if (needle.empty() || AnsiPos(codes_[i], needle) != std::string::npos ||
            AnsiPos(names_[i], needle) != std::string::npos)
            rows.push_back(static_cast<int>(i));
    return rows;
}

}  // namespace kw
