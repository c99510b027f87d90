// How kwshell reaches the application server for calls of its own (the job
// commands and the notices at its start): as the condition forms reach it,
// at the first server of the client settings (BatonC.ini [Server
// Information], with its ReadTimeout). The address "127.0.0.1" creates the
// server object in this process; any other is a kwappserver over TCP,
// logged on with the process's default logon (the shell's user and secret,
// see KwShell.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Automation.h"

namespace kw {

class TSocketConnection;

// The server cannot be reached, refused the logon or refused a call; the
// message says so for a person.
class EShellServerError : public Exception {
public:
    using Exception::Exception;
};

class TShellServer {
public:
    // Opens the server object; raises EShellServerError.
    TShellServer();
    ~TShellServer();
    TShellServer(const TShellServer&) = delete;
    TShellServer& operator=(const TShellServer&) = delete;

    // Calls a method of the server object; raises EShellServerError with the
    // server's reason when the call fails.
    Variant Call(const std::string& method, Args args);
    // Calls a method that answers a list of rows; each row is checked to be
    // an array of at least `entries` entries (EShellServerError otherwise).
    std::vector<Variant> CallRows(const std::string& method, Args args, size_t entries);

private:
    std::unique_ptr<TSocketConnection> connection_;
};

// An entry of an answered row (from 0) as UTF-8, and an entry that is an
// array of texts.
std::string AnswerText(const Variant& row, int index);
std::vector<std::string> AnswerTexts(const Variant& row, int index);

}  // namespace kw
