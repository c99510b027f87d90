// JobTable: the jobs kwshell --jobs lists, as a table for a terminal: one
// line per job with its number, program, kind (program kind and how it
// runs), status, next planned run, last ended run and that run's outputs
// (file names) or error. Columns are padded by the columns a terminal gives
// the characters (East Asian wide ones take two), so they line up with
// Chinese texts too; line breaks and tabs inside a text become spaces.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "appserver/JobViews.h"

namespace kw {

// The table with its heading line, UTF-8, each line ended by "\n".
std::string JobTableText(const std::vector<TJobView>& jobs);

// The columns a terminal takes for a UTF-8 text.
size_t TerminalWidth(const std::string& utf8);

}  // namespace kw
