// The field lists of a condition form: comma-separated component names
// (date fields, year-month fields) and required-field entries
// "name[;flag[;part]]".
#pragma once

#include <string>
#include <vector>

namespace kw {

// The names of a list, trimmed, empty ones left out.
std::vector<std::string> FieldListNames(const std::string& list);
// Name is one of the list's names.
bool InFieldList(const std::string& list, const std::string& name);

// A required field. Flag "N" or an integer other than -1 only highlights it;
// an empty flag, "-1" or any other text also tests it for emptiness. Part
// picks what of a selection panel is highlighted: 0 the whole panel, 1 its
// begin edit, 2 its end edit, 3 its list view (other numbers count as 0).
struct TRequiredEntry {
    std::string Name;
    bool Tested = true;
    int Part = 0;
};
std::vector<TRequiredEntry> RequiredEntries(const std::string& list);

}  // namespace kw
