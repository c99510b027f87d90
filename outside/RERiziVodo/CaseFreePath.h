// Finding a file by a path whose letters may differ in case from the names
// on disk, as paths built on a case-blind system arrive here.
#pragma once

#include <string>

namespace kw {

// The existing path that matches the given one folder by folder without
// regard to ASCII case (an exact name wins; among several others the first
// in name order); "" when some part matches nothing. Separators "\" and "/"
// are both accepted.
std::string FindPathIgnoringCase(const std::string& path);

}  // namespace kw
