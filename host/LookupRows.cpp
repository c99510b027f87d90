#include "host/LookupRows.h"

#include <algorithm>
#include <string_view>

#include "platform/core/CodePage.h"

namespace kw {

namespace {

constexpr std::string_view Separator = " | ";

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Where the run of ASCII (ascii true) or of other bytes that starts at pos ends.
size_t RunEnd(std::string_view text, size_t pos, bool ascii) {
    while (pos < text.size() && IsAscii(text[pos]) == ascii) ++pos;
    return pos;
}

// The non-ASCII runs of the texts, in order, converted to design texts in
// one call. Runs are whole UTF-8 characters: every byte of a multi-byte
// character is a non-ASCII byte.
class TRuns {
public:
    void Collect(std::string_view text) {
        for (size_t pos = RunEnd(text, 0, true); pos < text.size(); pos = RunEnd(text, pos, true)) {
            const size_t end = RunEnd(text, pos, false);
            joined_.append(text.substr(pos, end - pos)).push_back('\n');
            pos = end;
        }
    }
    void Convert() {
        converted_ = DesignText(joined_);
        next_ = 0;
    }
    // Appends the text to out with its runs converted, in the order collected,
    // and a line feed in it as a blank (a row shows on one line).
    void AppendConverted(std::string_view text, std::string& out) {
        for (size_t pos = 0; pos < text.size();) {
            const size_t end = RunEnd(text, pos, true);
            const size_t start = out.size();
            out.append(text.substr(pos, end - pos));
            std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '\n', ' ');
            if (end == text.size()) break;
            const size_t stop = std::min(converted_.find('\n', next_), converted_.size());
            out.append(converted_, next_, stop - next_);
            next_ = stop + 1;
            pos = RunEnd(text, end, false);
        }
    }

private:
    std::string joined_, converted_;
    size_t next_ = 0;
};

}  // namespace

TLookupRows MakeLookupRows(const std::vector<std::vector<std::string>>& rows, const std::vector<int>& which,
                           size_t columns) {
    TLookupRows shown;
    shown.Texts.reserve(which.size());
    shown.Keys.reserve(which.size());
    // Rows are converted a chunk at a time: few conversions, and a chunk's
    // texts are still in the cache when they are put together.
    constexpr size_t ChunkRows = 2048;
    for (size_t first = 0; first < which.size(); first += ChunkRows) {
        const size_t last = std::min(which.size(), first + ChunkRows);
        TRuns runs;
        for (size_t k = first; k < last; ++k)
            for (size_t i = 0; i < std::min(columns, rows.at(which[k]).size()); ++i) runs.Collect(rows[which[k]][i]);
        runs.Convert();
        for (size_t k = first; k < last; ++k) {
            const std::vector<std::string>& texts = rows[which[k]];
            std::string text;
            TLookupKey key;
            for (size_t i = 0; i < std::min(columns, texts.size()); ++i) {
                if (i) text += Separator;
                if (i == 1) key.NameBegin = text.size();
                runs.AppendConverted(texts[i], text);
                if (i == 0) key.CodeEnd = key.NameBegin = key.NameEnd = text.size();
                if (i == 1) key.NameEnd = text.size();
            }
            shown.Texts.push_back(std::move(text));
            shown.Keys.push_back(key);
        }
    }
    return shown;
}

}  // namespace kw
