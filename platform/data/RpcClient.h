// The client end of the application server's TCP calls (frames of
// platform/data/RpcCodec.h over one blocking connection). Calls on one client are
// serialised; a transport failure closes the connection. A call whose answer
// does not arrive within the read time-out fails and closes the connection
// too (its answer could no longer be told from the next one's), so that a
// hung server gives the caller an error instead of a wait without end.
//
// A server on a loopback address is talked to plain; any other over TLS,
// whose certificate must be trusted (the certificates of the trust file,
// else the system's) and name the host connected to.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Automation.h"

namespace kw {

inline constexpr std::chrono::milliseconds DefaultRpcReadTimeout = std::chrono::seconds(60);

class TRpcClient {
public:
    TRpcClient();
    ~TRpcClient();
    TRpcClient(const TRpcClient&) = delete;
    TRpcClient& operator=(const TRpcClient&) = delete;

    // Connects to host:port; raises EOleError naming the address when that
    // fails, the server's certificate among the reasons.
    void Connect(const std::string& host, int port);
    // The PEM file of the certificates trusted for servers on other
    // machines; "" trusts the system's certificates. Read at Connect.
    void SetTrustFile(const std::string& path);
    void Disconnect();
    bool Connected() const;
    // How long a call waits for its answer to arrive (and for its request to
    // be taken); zero waits without limit.
    std::chrono::milliseconds ReadTimeout() const;
    void SetReadTimeout(std::chrono::milliseconds timeout);

    // Calls method with args; arguments the server changed are written back
    // into args. An error answer raises EOleError with the server's text; a
    // broken connection or an answer later than the read time-out raises
    // EOleError and leaves the client disconnected.
    Variant Call(const std::string& method, Args& args);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The remote object of a connection: an automation object whose calls go to
// the server. "@Open" is sent when it is made: with the class name alone
// when user is empty, else with the user and the secret the server checks
// (a refused logon raises EOleError with the server's words, which never
// quote the secret).
AutoRef OpenRemoteObject(std::shared_ptr<TRpcClient> client, const std::string& className, const std::string& user = "",
                         const std::string& secret = "");

}  // namespace kw
