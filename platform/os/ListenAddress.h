// ListenAddress: the "HOST:PORT" address a server program is told to listen
// on, with an IPv6 host in brackets ("[::1]:211").
#pragma once

#include <cstdint>
#include <string>

namespace kw {

// Host and port of the address; false when it has no host, no port, or a
// port that is no number from 0 to 65535.
bool SplitListenAddress(const std::string& address, std::string& host, uint16_t& port);

}  // namespace kw
