// The application server's log: where failures whose details a client may
// not see (statements, file paths) are written, and the transport's notes.
// Lines go to standard error unless a process sets another writer.
#pragma once

#include <functional>
#include <string>

namespace kw {

using TServerLog = std::function<void(const std::string&)>;

// Writes "[YYYY/MM/DD hh:nn:ss:zzz] text" lines to standard error.
void LogToStderr(const std::string& text);

// Writes one line to the process's server log.
void ServerLog(const std::string& text);
// Sets where ServerLog writes (empty: standard error again).
void SetServerLog(TServerLog log);

}  // namespace kw
