// Readable names for the cases of parameterised tests: a case's own label
// made into a test name ("string greater begin" -> "string_greater_begin"),
// so that `ctest -R` can name one case.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace kw::testing {

// Letters and digits kept, every other run of characters one "_".
inline std::string TestNameOf(const std::string& label) {
    std::string name;
    for (const unsigned char c : label) {
        if (std::isalnum(c))
            name += static_cast<char>(c);
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "unnamed" : name;
}

}  // namespace kw::testing
