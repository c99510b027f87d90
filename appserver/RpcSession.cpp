/*
 * Implements TRpcSession, one connection's loop on its strand: an optional TLS handshake, then
 * reading a header, reading the body in chunks, dispatching the call and replying, and back to the
 * header. A single timer with a generation counter enforces the idle, frame and answer time-outs,
 * and a later Arm or Dispatch makes any earlier wait harmless. Calls other than "@Echo" are posted
 * to the call pool, and their responses are posted back to the strand. Every completion handler
 * captures a shared pointer to the session, which keeps it alive while an operation is pending,
 * and returns at once once Close has set closed_. The slot share releases the connection count
 * when the session is freed.
 */
#include "appserver/RpcSession.h"

#include <algorithm>

#include "appserver/DataText.h"
#include "platform/core/CodePage.h"

namespace kw {

namespace {

using asio::ip::tcp;

const char* const OpenMethod = "@Open";
const char* const EchoMethod = "@Echo";
// The most read at once into a frame's body.
constexpr size_t BodyChunkBytes = 64 * 1024;

// For example, 30000 ms gives "30 s" and 1500 ms gives "1500 ms".
std::string Seconds(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// Error texts travel as UTF-8; one holding bytes of another encoding (a name
// the client sent, say) is mended rather than sent broken.
std::string ValidUtf8(const std::string& text) {
    std::u16string wide;
    // Valid UTF-8 is returned unchanged; otherwise the text is decoded by MultiByteToWide and
    // encoded again.
    if (TryMultiByteToWide(text, CP_UTF8, wide)) return text;
    return WideToUtf8(MultiByteToWide(text, CP_UTF8));
}

}  // namespace

TRpcSession::TRpcSession(tcp::socket socket, asio::thread_pool::executor_type calls, const TServerLog& log,
                         const TRpcServerLimits& limits, const TLogonCheck& logon, const TSessionTls& tls,
                         std::shared_ptr<void> slot)
    : socket_(std::move(socket)), executor_(socket_.get_executor()), tlsSettings_(tls), timer_(executor_),
      calls_(std::move(calls)), log_(log), limits_(limits), logon_(logon), slot_(std::move(slot)) {
    std::error_code error;
    auto endpoint = socket_.remote_endpoint(error);
    // The peer text appears only in log lines.
    peer_ =
        error ? std::string("unknown peer") : endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
    loopbackPeer_ = !error && endpoint.address().is_loopback();
}

void TRpcSession::Start() {
    auto self = shared_from_this();
    asio::dispatch(executor_, [this, self] {
        // Loopback peers, or any peer when there is no certificate and plain connections are
        // allowed, skip TLS. Other peers with a context always handshake.
        if (loopbackPeer_ || (!tlsSettings_.Context && tlsSettings_.AllowPlain)) return ReadHeader();
        if (!tlsSettings_.Context)
            return Close("refused: connections from other machines need TLS, and the server has no certificate");
        Handshake();
    });
}

void TRpcSession::Handshake() {
    // The socket is moved into the TLS stream; from here on all I/O goes through tls_.
    tls_ = std::make_unique<asio::ssl::stream<tcp::socket>>(std::move(socket_), *tlsSettings_.Context);
    Arm(limits_.FrameTimeout, "TLS handshake not complete within " + Seconds(limits_.FrameTimeout));
    auto self = shared_from_this();
    tls_->async_handshake(asio::ssl::stream_base::server, [this, self](std::error_code error) {
        if (closed_) return;
        if (error) return Close("TLS handshake failed: " + error.message());
        ReadHeader();
    });
}

void TRpcSession::ReadHeader() {
    Arm(limits_.IdleTimeout, "no call within the idle time-out of " + Seconds(limits_.IdleTimeout));
    auto self = shared_from_this();
    OnStream([&](auto& stream) {
        // async_read completes only when the fixed-size header buffer is full or the stream fails.
        asio::async_read(stream, asio::buffer(header_), [this, self](std::error_code error, size_t got) {
            ReadHeaderDone(error, got);
        });
    });
}

void TRpcSession::ReadHeaderDone(std::error_code error, size_t got) {
    if (closed_) return;
    if (error) {
        // A partial header is a truncation. An end of stream, a reset or a TLS truncation exactly
        // between frames is an ordinary end and is closed without a log line.
        if (got != 0)
            Close("truncated frame: the connection ended inside a frame header");
        else if (error != asio::error::eof && error != asio::error::connection_reset &&
                 error != asio::ssl::error::stream_truncated)
            Close("read failed: " + error.message());
        else
            Close("");
        return;
    }
    const uint32_t length = FrameBodyLength(header_.data());
    if (length == 0) return Close("malformed frame: empty body");
    if (length > RpcMaxFrameBytes)
        return Close("oversized frame: " + std::to_string(length) + " bytes announced, the limit is " +
                     std::to_string(RpcMaxFrameBytes));
    // The length passed both checks, so expected_ lies between 1 and RpcMaxFrameBytes.
    expected_ = length;
    body_.clear();
    Arm(limits_.FrameTimeout,
        "frame of " + std::to_string(expected_) + " bytes not complete within " + Seconds(limits_.FrameTimeout));
    ReadBody();
}

void TRpcSession::ReadBody() {
    const size_t start = body_.size();
    // The buffer grows by at most one chunk per read. For example, 150000 expected bytes are read
    // as 65536, 65536 and 18928 bytes, or in more reads if each one returns fewer bytes.
    body_.resize(start + std::min(BodyChunkBytes, expected_ - start));
    auto self = shared_from_this();
    OnStream([&](auto& stream) {
        stream.async_read_some(asio::buffer(body_.data() + start, body_.size() - start),
                               [this, self, start](std::error_code error, size_t got) {
                                   if (closed_) return;
                                   // Shrinks the buffer to the bytes actually received, so its
                                   // size counts the body read so far.
                                   body_.resize(start + got);
                                   if (error)
                                       return Close("truncated frame: the connection ended after " +
                                                    std::to_string(body_.size()) + " of " +
                                                    std::to_string(expected_) + " body bytes");
                                   if (body_.size() < expected_) return ReadBody();
                                   Dispatch();
                               });
    });
}

void TRpcSession::Dispatch() {
    // Bumping the generation and cancelling the timer leaves no time-out pending while the call
    // runs, however long it takes.
    ++timerGeneration_;  // a call may take its time
    timer_.cancel();
    TRpcRequest request;
    try {
        request = DecodeRequest(body_.data(), body_.size());
    } catch (const ERpcError& e) {
        return Close(std::string("malformed frame: ") + e.what());
    }
    // Frees the body's memory between calls, which matters after a large frame.
    body_.clear();
    body_.shrink_to_fit();
    // "@Echo" is answered on the strand and never reaches the call pool.
    if (request.Method == EchoMethod) return Reply(Handle(request));
    auto self = shared_from_this();
    // Handle runs on a pool thread, and its response is posted back to the strand; it is dropped
    // if the connection closed meanwhile.
    asio::post(calls_, [this, self, request = std::move(request)]() mutable {
        TRpcResponse response = Handle(request);
        asio::post(executor_, [this, self, response = std::move(response)] {
            if (!closed_) Reply(response);
        });
    });
}

TRpcResponse TRpcSession::Handle(TRpcRequest& request) {
    TRpcResponse response;
    response.Id = request.Id;
    try {
        if (request.Method == EchoMethod) {
            if (!request.Params.empty()) response.Result = request.Params[0];
        } else if (request.Method == OpenMethod) {
            Open(request.Params);
        } else if (!object_) {
            throw EOleError("no server object is open on this connection");
        } else {
            // A copy of the parameters lets ChangedArgs report the arguments that the method
            // changed by reference.
            Args before = request.Params;
            response.Result = object_->Invoke(request.Method, request.Params);
            response.Written = ChangedArgs(before, request.Params);
        }
    } catch (const std::exception& e) {
        // Any exception becomes a failed response carrying its text; the result and the written
        // arguments are cleared.
        response.Failed = true;
        response.Error = ValidUtf8(e.what());
        response.Result = Variant();
        response.Written.clear();
    }
    return response;
}

void TRpcSession::Open(const Args& params) {
    if (params.empty() || !params[0].isText()) throw EOleError("@Open takes the server class name");
    std::optional<TBoundUser> user;
    // With a logon check, LogOn requires three arguments; without one, only the class name is
    // accepted.
    if (logon_) {
        user = LogOn(params);
    } else if (params.size() != 1) {
        throw EOleError("@Open takes the server class name");
    }
    const std::string className = VarToStr(params[0]);
    if (!IsAutoClassRegistered(className)) throw EOleError("this server does not serve the class " + className);
    AutoRef object = CreateOleObject(className);
    // Binding happens only when the object implements IUserBound and a user logged on; otherwise
    // the object stays unbound.
    if (auto* bound = dynamic_cast<IUserBound*>(object.get()); bound && user) bound->BindUser(*user);
    // A later "@Open" on the same connection replaces the object.
    object_ = std::move(object);
}

TBoundUser TRpcSession::LogOn(const Args& params) {
    if (params.size() != 3 || !params[1].isText() || !params[2].isText())
        throw EOleError("@Open takes the server class name, the user and the user's secret");
    std::string user;
    try {
        user = DataTextToUtf8(params[1], "the user");
    } catch (const EArgumentError& e) {
        throw EOleError(std::string("@Open: ") + e.what());
    }
    // The secret is compared as sent; no error text may quote any of it.
    const std::string secret =
        params[2].type() == VarType::WideString ? WideToUtf8(params[2].toWide()) : params[2].bytes();
    std::optional<TBoundUser> bound;
    try {
        bound = logon_(user, secret);
    } catch (const EDbError& e) {
        log_("cannot check the logon of " + user + " from " + peer_ + ": " + e.what());
        throw EOleError("@Open: cannot check the logon: " + DbFailureText(e.Failure()));
    }
    if (!bound) {
        // The log names the user and the peer, never the secret.
        log_("logon refused: user " + user + " from " + peer_);
        throw EOleError(RpcLogonRefusedText);
    }
    return *bound;
}

void TRpcSession::Reply(const TRpcResponse& response) {
    try {
        outgoing_ = EncodeResponseFrame(response);
    } catch (const std::exception& e) {
        TRpcResponse failure;
        failure.Id = response.Id;
        failure.Failed = true;
        failure.Error = std::string("the answer cannot be sent: ") + e.what();
        outgoing_ = EncodeResponseFrame(failure);
    }
    Arm(limits_.FrameTimeout,
        "answer of " + std::to_string(outgoing_.size()) + " bytes not taken within " + Seconds(limits_.FrameTimeout));
    auto self = shared_from_this();
    OnStream([&](auto& stream) {
        asio::async_write(stream, asio::buffer(outgoing_), [this, self](std::error_code error, size_t) {
            if (closed_) return;
            if (error) return Close("write failed: " + error.message());
            // The call is complete once the whole answer has been written, so the next header is
            // awaited.
            outgoing_.clear();
            ReadHeader();
        });
    });
}

void TRpcSession::Arm(std::chrono::milliseconds timeout, std::string reason) {
    // Each Arm takes a new generation, so a wait from an earlier Arm finds a mismatch and does
    // nothing.
    const unsigned generation = ++timerGeneration_;
    timer_.expires_after(timeout);
    auto self = shared_from_this();
    timer_.async_wait([this, self, generation, reason = std::move(reason)](std::error_code error) {
        // A wait that ended before a later Arm or Dispatch may still arrive.
        if (error || generation != timerGeneration_ || closed_) return;
        Close(reason);
    });
}

void TRpcSession::Close(const std::string& reason) {
    if (closed_) return;
    closed_ = true;
    if (!reason.empty()) log_("closing connection from " + peer_ + ": " + reason);
    // Invalidates any pending timer wait.
    ++timerGeneration_;
    timer_.cancel();
    std::error_code ignored;
    // Closing makes pending reads and writes finish with errors, and their handlers return on
    // closed_.
    Socket().shutdown(tcp::socket::shutdown_both, ignored);
    Socket().close(ignored);
}

}  // namespace kw
