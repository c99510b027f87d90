// One client connection of the application server (appserver/RpcServer.h):
// reads call frames, runs them on the connection's own remote object and
// writes the answers, within the time limits the server sets.
//
// A peer on another machine talks TLS when the server has a certificate
// (the handshake must end within the frame time-out); one on a loopback
// address talks plain.
//
// The body of a frame is read as it arrives, so its buffer grows with the
// bytes received, not with the length the header announces. The connection
// closes, with its reason logged, when a frame is malformed, oversized or
// truncated, when no frame starts within the idle time-out, when a frame
// started does not complete within the frame time-out, or when the client
// does not take an answer within that time.
#pragma once

// The standard headers come first: asio decides on aligned allocation by
// what they define, and every unit that uses asio must decide alike.
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include "appserver/RpcServer.h"
#include "platform/core/Automation.h"
#include "platform/data/RpcCodec.h"

namespace kw {

// How a session meets a peer that is not on a loopback address: over TLS
// with the context, when there is one; else plain when that is allowed;
// else not at all.
struct TSessionTls {
    std::shared_ptr<asio::ssl::context> Context;
    bool AllowPlain = false;
};

class TRpcSession : public std::enable_shared_from_this<TRpcSession> {
public:
    // slot is held for as long as the session lives (the server counts open
    // connections by it).
    // Calls other than "@Echo" run on calls, so that a call waiting for the
    // database holds no thread that reads and writes connections.
    TRpcSession(asio::ip::tcp::socket socket, asio::thread_pool::executor_type calls, const TServerLog& log,
                const TRpcServerLimits& limits, const TLogonCheck& logon, const TSessionTls& tls,
                std::shared_ptr<void> slot);

    void Start();

private:
    // Runs an operation on the connection's stream: the TLS stream once the
    // connection is encrypted, the socket otherwise.
    template <typename Operation>
    void OnStream(Operation operation) {
        if (tls_)
            operation(*tls_);
        else
            operation(socket_);
    }
    asio::ip::tcp::socket& Socket() { return tls_ ? tls_->next_layer() : socket_; }
    void Handshake();
    void ReadHeader();
    void ReadHeaderDone(std::error_code error, size_t got);
    void ReadBody();
    void Dispatch();
    TRpcResponse Handle(TRpcRequest& request);
    void Open(const Args& params);
    // The user of an "@Open" that passes the logon check; raises EOleError.
    TBoundUser LogOn(const Args& params);
    void Reply(const TRpcResponse& response);
    // Closes the connection after timeout unless the next Arm or Close comes
    // first; reason says what did not happen in time.
    void Arm(std::chrono::milliseconds timeout, std::string reason);
    void Close(const std::string& reason);

    asio::ip::tcp::socket socket_;
    asio::any_io_executor executor_;
    std::unique_ptr<asio::ssl::stream<asio::ip::tcp::socket>> tls_;
    TSessionTls tlsSettings_;
    bool loopbackPeer_ = false;
    asio::steady_timer timer_;
    asio::thread_pool::executor_type calls_;
    TServerLog log_;
    TRpcServerLimits limits_;
    TLogonCheck logon_;
    std::shared_ptr<void> slot_;
    std::string peer_;
    bool closed_ = false;
    unsigned timerGeneration_ = 0;
    std::array<unsigned char, RpcFrameHeaderBytes> header_{};
    size_t expected_ = 0;  // the body length the header announced
    std::vector<char> body_;
    std::string outgoing_;
    AutoRef object_;
};

}  // namespace kw
