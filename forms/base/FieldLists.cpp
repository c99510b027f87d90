/*
 * Parses the condition form's field lists. Names are split on commas and trimmed, with empty ones
 * dropped, and membership is an exact, case-sensitive match. Each required entry is split again on
 * ";" into name, flag and part.
 */
#include "forms/base/FieldLists.h"

#include "platform/core/SysUtils.h"
#include "services/LibStrs.h"

namespace kw {

std::vector<std::string> FieldListNames(const std::string& list) {
    std::vector<std::string> names;
    for (std::string rest = list; !rest.empty();)
        if (const std::string name = Trim(SplitFirstField(rest, ",")); !name.empty()) names.push_back(name);
    return names;
}

bool InFieldList(const std::string& list, const std::string& name) {
    for (const std::string& entry : FieldListNames(list))
        if (entry == name) return true;
    return false;
}

std::vector<TRequiredEntry> RequiredEntries(const std::string& list) {
    std::vector<TRequiredEntry> entries;
    for (std::string fields : FieldListNames(list)) {
        TRequiredEntry entry;
        entry.Name = Trim(SplitFirstField(fields, ";"));
        const std::string flag = Trim(SplitFirstField(fields, ";"));
        const std::string part = Trim(SplitFirstField(fields, ";"));
        int number = 0;
        // Example: flags "N" and "2" give an untested entry, while "", "-1" and "x" give a tested
        // one.
        entry.Tested = !(flag == "N" || (TryStrToInt(flag, number) && number != -1));
        entry.Part = TryStrToInt(part, number) && number >= 0 && number <= 3 ? number : 0;
        // An entry with an empty name is dropped.
        if (!entry.Name.empty()) entries.push_back(entry);
    }
    return entries;
}

}  // namespace kw
