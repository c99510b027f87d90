/*
 * Carries one call at a time to the application server over a TCP connection, upgraded to TLS
 * unless the connected address is loopback. Impl owns the io_context, the socket and the TLS
 * stream that takes the socket over; Run drives each asynchronous transfer on the calling thread,
 * with the read time-out as its limit. Call writes a request frame, reads a fixed-size header,
 * then a body of the length the header gives, and checks the answer's id against the request's.
 * OpenRemoteObject sends "@Open" and wraps the client as an automation object.
 */
#include "platform/data/RpcClient.h"

#include <mutex>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include "platform/core/CodePage.h"
#include "platform/data/RpcCodec.h"

namespace kw {

using asio::ip::tcp;

struct TRpcClient::Impl {
    asio::io_context io;
    tcp::socket socket{io};
    // The TLS stream over the socket, for a server on another machine.
    std::unique_ptr<asio::ssl::context> tlsContext;
    std::unique_ptr<asio::ssl::stream<tcp::socket>> tls;
    std::string trustFile;
    std::mutex mutex;
    uint32_t nextId = 1;
    std::string address;
    std::chrono::milliseconds readTimeout = DefaultRpcReadTimeout;

    // Once StartTls has moved the socket into the TLS stream, the live TCP socket is the stream's
    // next layer, so shutdown, close and is_open go there.
    tcp::socket& Socket() { return tls ? tls->next_layer() : socket; }

    template <typename Operation>
    void OnStream(Operation operation) {
        // asio's read and write functions are templates over the stream, so the same lambda serves
        // both kinds.
        if (tls)
            operation(*tls);
        else
            operation(socket);
    }

    void Close() {
        std::error_code ignored;
        Socket().shutdown(tcp::socket::shutdown_both, ignored);
        Socket().close(ignored);
        // Dropping the stream makes Socket() answer from the plain socket again.
        tls.reset();
    }

    // Encrypts the connection just made to host; raises EOleError when the
    // handshake fails or the certificate is not trusted for host.
    void StartTls(const std::string& host);

    [[noreturn]] void Broken(const std::string& what) {
        // Closing before the throw keeps a later call from reading the rest of this call's answer
        // as its own.
        Close();
        throw EOleError("connection to the application server " + address + " lost: " + what);
    }

    // Runs one transfer (asio::async_read or async_write with its buffer,
    // or the TLS handshake) to its end or to the read time-out, which
    // closes the connection and raises EOleError; answers how it ended.
    template <typename Transfer>
    std::error_code Run(const std::string& what, Transfer transfer) {
        std::error_code error;
        bool done = false;
        // The handler only records the outcome; it runs inside the io.run below, on this thread.
        transfer([&](std::error_code e, size_t) {
            error = e;
            done = true;
        });
        // A previous run left the context stopped; without restart, run would return at once.
        io.restart();
        if (readTimeout.count() > 0)
            io.run_for(readTimeout);
        else
            io.run();
        if (!done) {
            Close();
            io.restart();
            io.run();  // lets the cancelled transfer finish before its buffer goes
            // 60000 ms reports "60 s"; 500 ms gives 0 seconds and so reports "500 ms".
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(readTimeout).count();
            throw EOleError(
                "the application server " + address + " did not answer " + what + " within " +
                (seconds > 0 ? std::to_string(seconds) + " s" : std::to_string(readTimeout.count()) + " ms") +
                "; the connection is closed");
        }
        return error;
    }

    // Run, with a failed transfer closing the connection and raising.
    template <typename Transfer>
    void Within(const std::string& method, Transfer transfer) {
        if (const std::error_code error = Run(method, transfer)) Broken(error.message());
    }
};

void TRpcClient::Impl::StartTls(const std::string& host) {
    // Disabling SSLv2, SSLv3, TLS 1.0 and 1.1 leaves TLS 1.2 and later.
    tlsContext = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    tlsContext->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                            asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                            asio::ssl::context::no_tlsv1_1);
    std::error_code error;
    if (trustFile.empty())
        tlsContext->set_default_verify_paths(error);
    else
        tlsContext->load_verify_file(trustFile, error);
    if (error) {
        Close();
        throw EOleError("cannot read the trusted certificates " + trustFile + ": " + error.message());
    }
    // From here Socket() reaches the socket through tls.
    tls = std::make_unique<asio::ssl::stream<tcp::socket>>(std::move(socket), *tlsContext);
    tls->set_verify_mode(asio::ssl::verify_peer);
    // Peer verification rejects an untrusted chain; the callback also requires the certificate to
    // name host.
    tls->set_verify_callback(asio::ssl::host_name_verification(host));
    // The server's name for a server with several certificates.
    std::error_code notAnAddress;
    asio::ip::make_address(host, notAnAddress);
    // SNI carries host names only, so a literal IP address is not sent.
    if (notAnAddress) SSL_set_tlsext_host_name(tls->native_handle(), host.c_str());
    const std::error_code handshakeError = Run("the TLS handshake", [&](auto done) {
        tls->async_handshake(asio::ssl::stream_base::client, [done](std::error_code e) mutable { done(e, 0); });
    });
    if (!handshakeError) return;
    // Read before Close frees the SSL object; it tells an untrusted certificate from any other
    // handshake failure.
    const long verified = SSL_get_verify_result(tls->native_handle());
    Close();
    if (verified != X509_V_OK)
        throw EOleError("cannot connect to the application server " + address + ": its certificate is not trusted (" +
                        X509_verify_cert_error_string(verified) + ")");
    throw EOleError("cannot connect to the application server " + address + ": the TLS handshake failed (" +
                    handshakeError.message() + ")");
}

TRpcClient::TRpcClient() : impl_(std::make_unique<Impl>()) {}

TRpcClient::~TRpcClient() { Disconnect(); }

void TRpcClient::Connect(const std::string& host, int port) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Any earlier connection is dropped, so Connect also reconnects.
    impl_->Close();
    impl_->address = host + ":" + std::to_string(port);
    std::error_code error;
    tcp::resolver resolver(impl_->io);
    auto endpoints = resolver.resolve(host, std::to_string(port), error);
    tcp::endpoint connected;
    // asio::connect tries the resolved endpoints in turn and answers the one that took.
    if (!error) connected = asio::connect(impl_->socket, endpoints, error);
    if (error) {
        impl_->Close();
        throw EOleError("cannot connect to the application server " + impl_->address + ": " + error.message());
    }
    // Disabling Nagle sends small frames at once; a failure to set it is not checked.
    impl_->socket.set_option(tcp::no_delay(true), error);
    if (!connected.address().is_loopback()) impl_->StartTls(host);
}

void TRpcClient::SetTrustFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->trustFile = path;
}

void TRpcClient::Disconnect() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->Close();
}

bool TRpcClient::Connected() const { return impl_->Socket().is_open(); }

std::chrono::milliseconds TRpcClient::ReadTimeout() const { return impl_->readTimeout; }

void TRpcClient::SetReadTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->readTimeout = timeout;
}

Variant TRpcClient::Call(const std::string& method, Args& args) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->Socket().is_open()) throw EOleError("not connected to the application server");
    TRpcRequest request;
    request.Id = impl_->nextId++;
    request.Method = method;
    request.Params = args;
    std::string frame;
    try {
        // Nothing is sent yet when encoding fails, so the connection stays open.
        frame = EncodeRequestFrame(request);
    } catch (const ERpcError& e) {
        throw EOleError(method + ": " + e.what());
    }
    Impl& impl = *impl_;
    impl.Within(method, [&](auto done) {
        impl.OnStream([&](auto& stream) { asio::async_write(stream, asio::buffer(frame), done); });
    });

    unsigned char header[RpcFrameHeaderBytes];
    impl.Within(method, [&](auto done) {
        impl.OnStream([&](auto& stream) { asio::async_read(stream, asio::buffer(header), done); });
    });
    // The header's length sizes the body read that follows.
    const uint32_t length = FrameBodyLength(header);
    // A zero or oversized length leaves the rest of the stream unframeable, so the connection is
    // closed.
    if (length == 0 || length > RpcMaxFrameBytes) impl_->Broken("answer of " + std::to_string(length) + " bytes");
    std::string body(length, '\0');
    impl.Within(method, [&](auto done) {
        impl.OnStream([&](auto& stream) { asio::async_read(stream, asio::buffer(body), done); });
    });

    TRpcResponse response;
    try {
        response = DecodeResponse(body.data(), body.size());
    } catch (const ERpcError& e) {
        impl_->Broken(e.what());
    }
    if (response.Id != request.Id) impl_->Broken("answer to another call");
    // An error answer was read whole, so the connection stays usable.
    if (response.Failed) throw EOleError(response.Error);
    for (auto& [index, value] : response.Written)
        if (index < args.size()) args[index] = std::move(value);
    return std::move(response.Result);
}

namespace {

// Shares the client, so the connection lives as long as any remote object made on it; each Invoke
// is a plain Call.
class TRemoteObject : public AutoObject {
public:
    TRemoteObject(std::shared_ptr<TRpcClient> client, std::string className)
        : client_(std::move(client)), className_(std::move(className)) {}

    std::string className() const override { return className_; }
    Variant Invoke(const std::string& method, Args& args) override { return client_->Call(method, args); }

private:
    std::shared_ptr<TRpcClient> client_;
    std::string className_;
};

}  // namespace

AutoRef OpenRemoteObject(std::shared_ptr<TRpcClient> client, const std::string& className, const std::string& user,
                         const std::string& secret) {
    Args open{Variant(className)};
    // Without a user only the class name is sent; otherwise user and secret follow as wide strings
    // converted from UTF-8.
    if (!user.empty()) {
        open.push_back(Variant(Utf8ToWide(user)));
        open.push_back(Variant(Utf8ToWide(secret)));
    }
    // The answer is not used; a refusal raises through Call before any object is made.
    client->Call("@Open", open);
    return std::make_shared<TRemoteObject>(std::move(client), className);
}

}  // namespace kw
