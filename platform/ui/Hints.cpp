/*
 * Splits a hint of the form "short|long" at its first bar; a hint without a bar serves as both
 * parts.
 */
#include "platform/ui/Hints.h"

namespace kw {

std::string GetShortHint(const std::string& hint) {
    size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
    size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

}  // namespace kw
