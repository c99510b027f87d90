/*
 * Renders job views as a fixed-width terminal table. JobTableText turns each job into seven cells
 * through small formatters and replaces line breaks and tabs with spaces. It then measures every
 * cell with TerminalWidth and pads each column except the last to its widest cell, followed by a
 * two-space gap. TerminalWidth decodes UTF-8 by hand and sums per-character widths from the range
 * table, so wide characters count as two columns and combining marks count as none.
 */
#include "host/JobTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "platform/os/FilePaths.h"

namespace kw {

namespace {

constexpr size_t Columns = 7;
using TRow = std::array<std::string, Columns>;
const TRow Heading = {"JOB", "PROGRAM", "KIND", "STATUS", "NEXT RUN", "LAST RUN", "OUTPUTS"};
constexpr const char* ColumnGap = "  ";
constexpr const char* None = "-";

// East Asian wide and full-width characters.
constexpr std::pair<uint32_t, uint32_t> WideRanges[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF},
    {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD}};

size_t CharacterWidth(uint32_t code) {
    if (code >= 0x0300 && code <= 0x036F) return 0;  // combining marks
    for (const auto& [first, last] : WideRanges)
        if (code >= first && code <= last) return 2;
    return 1;
}

std::string StatusWord(const std::string& status) {
    if (status == "W") return "waiting";
    if (status == "R") return "running";
    if (status == "D") return "done";
    if (status == "F") return "failed";
    if (status == "C") return "cancelled";
    // Unknown status codes are shown as they are, and an empty status is shown as "-".
    return status.empty() ? None : status;
}

// "R queued", "R at once", "R timed", "r periodic", "R at desk".
std::string KindText(const TJobView& job) {
    if (job.MadeAtDesk) return job.ProgramKind.empty() ? "at desk" : job.ProgramKind + " at desk";
    // A program kind starting with a lower-case letter reads as periodic, whatever RunMode holds.
    // Otherwise RunMode 0 to 2 picks a word, and any other value shows as, for example, "mode 5".
    const bool periodic = !job.ProgramKind.empty() && std::islower(static_cast<unsigned char>(job.ProgramKind[0]));
    static const char* const Modes[] = {"queued", "at once", "timed"};
    const std::string how = periodic                               ? "periodic"
                            : job.RunMode >= 0 && job.RunMode <= 2 ? Modes[job.RunMode]
                                                                   : "mode " + std::to_string(job.RunMode);
    return job.ProgramKind.empty() ? how : job.ProgramKind + " " + how;
}

// A job made at the desk waits for nothing: it is only on record.
std::string StatusCell(const TJobView& job) {
    // A desk-made job is "on record" only while its status is "W". Other statuses read as usual.
    return job.MadeAtDesk && job.Status == "W" ? "on record" : StatusWord(job.Status);
}

// A stored moment to the second.
std::string MomentCell(const std::string& moment) { return moment.empty() ? None : moment.substr(0, 19); }

std::string LastRunCell(const TJobView& job) {
    if (job.LastState.empty()) return None;
    return StatusWord(job.LastState) + (job.LastEnded.empty() ? "" : " " + MomentCell(job.LastEnded));
}

std::string OutputsCell(const TJobView& job) {
    std::string cell;
    // Outputs are listed by file name only, separated by commas. An error follows after "; ", or
    // stands alone.
    for (const std::string& file : job.LastFiles) cell += (cell.empty() ? "" : ", ") + ExtractFileName(file);
    if (!job.LastError.empty()) cell += (cell.empty() ? "" : "; ") + std::string("error: ") + job.LastError;
    return cell.empty() ? None : cell;
}

// A text on one line.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}

}  // namespace

size_t TerminalWidth(const std::string& utf8) {
    size_t width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte: 110xxxxx gives 2, 1110xxxx gives 3 and
        // 11110xxx gives 4. Stray continuation bytes and invalid leads count as one column each.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 1;
        // A sequence that would run past the end counts its lead byte as one column. Continuation
        // bytes are not checked.
        if (length == 1 || i + length > utf8.size()) {
            ++width;  // ASCII, or a byte that starts no character
            ++i;
            continue;
        }
        // The mask 0x7F >> length keeps the lead's payload bits. For example, E4 B8 AD decodes as
        // (4 << 12) | (0x38 << 6) | 0x2D = 0x4E2D, which falls in 0x4E00–0x9FFF and so takes 2
        // columns.
        uint32_t code = lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        width += CharacterWidth(code);
        i += length;
    }
    return width;
}

std::string JobTableText(const std::vector<TJobView>& jobs) {
    // The heading row is measured too, so no column is narrower than its heading.
    std::vector<TRow> rows{Heading};
    for (const TJobView& job : jobs)
        rows.push_back({job.JobNo, job.ProgramCode, KindText(job), StatusCell(job), MomentCell(job.NextPlanned),
                        LastRunCell(job), OutputsCell(job)});
    std::array<size_t, Columns> widths{};
    for (TRow& row : rows)
        for (size_t c = 0; c < Columns; ++c) {
            // Cells are flattened before they are measured, so the widths match the printed text.
            row[c] = OneLine(row[c]);
            widths[c] = std::max(widths[c], TerminalWidth(row[c]));
        }
    std::string text;
    for (const TRow& row : rows) {
        for (size_t c = 0; c + 1 < Columns; ++c)
            text += row[c] + std::string(widths[c] - TerminalWidth(row[c]), ' ') + ColumnGap;
        text += row[Columns - 1] + "\n";
    }
    return text;
}

}  // namespace kw
