// The application server's TCP side: accepts connections, reads call frames
// (platform/data/RpcCodec.h) and runs them on the connection's own remote object
// (appserver/RpcSession.h).
//
// A connection first opens its object with the call "@Open" [class name]
// (only classes registered in this process are served); every later call
// goes to that object. "@Echo" answers its first argument without touching
// any object (transport measurements). A frame whose announced body is
// empty or larger than RpcMaxFrameBytes, a body that does not decode, or a
// connection that ends inside a frame closes that connection and is logged
// with its reason; errors of a call are answered as error texts.
//
// Limits that hold whatever clients send (TRpcServerLimits): at most
// MaxConnections open at once (one more is closed as soon as it is
// accepted), each closed when idle or too slow with a frame. When accepting
// fails (no descriptors left, for instance) the server waits before it tries
// again, longer each time up to a second, instead of spinning.
//
// With a logon check, "@Open" takes [class name, user, secret]: the check
// decides, and the object made is bound to the user (IUserBound) so that it
// acts for that user alone. A refused logon is answered "the user name or
// the secret is not right" and logged with the user and the peer, never
// with the secret. Without a logon check (tests of the transport) "@Open"
// takes the class name alone.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "appserver/ServerLog.h"
#include "appserver/UserLogon.h"

namespace kw {

// The user a logon stands for, or none when the user is unknown or the
// secret wrong. May raise EDbError.
using TLogonCheck = std::function<std::optional<TBoundUser>(const std::string& user, const std::string& secret)>;

struct TRpcServerLimits {
    int MaxConnections = 256;
    // How long a connection may wait between calls.
    std::chrono::milliseconds IdleTimeout = std::chrono::hours(2);
    // How long a frame may take to arrive once its header has, and an
    // answer to be taken by the client.
    std::chrono::milliseconds FrameTimeout = std::chrono::seconds(30);
};

// Encryption of the connections from other machines (TLS, through OpenSSL);
// connections from a loopback address stay plain.
struct TRpcServerTls {
    std::string CertificateFile;  // the server's certificate chain, PEM
    std::string PrivateKeyFile;   // its private key, PEM
    // Without a certificate, serve other machines unencrypted; otherwise
    // their connections are refused (secrets would cross the network in
    // the clear).
    bool AllowPlain = false;
};

class TRpcServer {
public:
    // Binds host:port at once (port 0 picks a free port); raises
    // Exception when that fails or the certificate or key cannot be loaded.
    // Calls run on threads workers (two more threads read and write the
    // connections, and answer "@Echo").
    TRpcServer(const std::string& host, uint16_t port, int threads, TServerLog log, const TRpcServerLimits& limits = {},
               TLogonCheck logon = {}, const TRpcServerTls& tls = {});
    ~TRpcServer();

    uint16_t Port() const;
    // Serves until Stop; returns when every worker has ended.
    void Run();
    // Safe from any thread and from signal handling set up by Run's caller.
    void Stop();
    // Stops on SIGINT and SIGTERM (call before Run).
    void StopOnSignals();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kw
