/*
 * Splits at the last colon so an IPv6 host keeps its inner colons: "[::1]:211" gives host "::1"
 * and port 211.
 */
#include "platform/os/ListenAddress.h"

namespace kw {

bool SplitListenAddress(const std::string& address, std::string& host, uint16_t& port) {
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) return false;
    host = address.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string digits = address.substr(colon + 1);
    // Allowing at most five digits keeps stoul from overflowing or throwing, and the range check
    // then rejects 65536 to 99999.
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long value = std::stoul(digits);
    if (value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

}  // namespace kw
