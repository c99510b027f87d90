// NotifyRecipients: the recipients of a job's notification as the recipients
// dialog's grid holds them (one row of eight cells each: code, name, mobile
// number, e-mail address, the user-type line whose first character is the
// type, and the three channels "Y" or not), and the recipients XML that
// travels with the job.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kw {

enum TRecipientCell { rcCode, rcName, rcMobile, rcMail, rcType, rcMessage, rcShortMessage, rcEmail, rcCellCount };

using TRecipientRow = std::array<std::string, rcCellCount>;

// The text that stands for "no recipients".
inline constexpr const char* NoRecipientsText = "N";

// The rows of a recipients text: at least one; row k-1 from the element
// R<k> (k up to the number of recipients), an empty row where that element
// is missing. A type becomes the first of typeLines that starts with it
// (none: empty); a text that is no XML with a root gives one empty row.
std::vector<TRecipientRow> ParseRecipients(const std::string& text, const std::vector<std::string>& typeLines);

// The recipients XML of the rows that have a code, numbered R1, R2, ... over
// those rows: ID and Name always, Mob and Mail when not empty, Type when the
// type cell is not empty, Msg of the three channels ("Y" only for a cell
// holding "Y"); NoRecipientsText when no row has a code.
std::string RecipientsXml(const std::vector<TRecipientRow>& rows);

}  // namespace kw
