/*
 * Implements TRpcServer. An io_context drives an acceptor that accepts connections one at a time,
 * each on its own strand, and hands each socket to a TRpcSession whose calls run on a separate
 * thread pool. The number of open connections is tracked through TConnectionCount: each session
 * holds a share token whose release decrements the count. Failed accepts back off with a doubling
 * pause, and refusals at the connection limit are logged at most once per interval. Run drives the
 * io_context on IoThreads threads, and Stop halts both the io_context and the call pool.
 */
#include "appserver/RpcServer.h"

#include <asio.hpp>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "appserver/RpcSession.h"
#include "platform/core/Exception.h"

namespace kw {

namespace {

using asio::ip::tcp;
using std::chrono::milliseconds;

// The pause doubles after each consecutive failure, up to the cap: 50, 100, 200, 400, 800, then
// 1000 ms.
constexpr milliseconds FirstAcceptPause{50};
constexpr milliseconds LongestAcceptPause{1000};
// Refused connections are logged at most this often, with a count of those
// not logged in between.
constexpr auto RefusalLogInterval = std::chrono::seconds(1);

// The open connections; each session holds one share of the counter for as
// long as it lives.
class TConnectionCount {
public:
    int Open() const { return open_.load(); }
    // Returns a shared_ptr that points at nothing and whose deleter decrements the count when the
    // last copy dies. The deleter holds self, so the counter outlives the server's Impl if a
    // session is freed later.
    std::shared_ptr<void> Take(std::shared_ptr<TConnectionCount> self) {
        ++open_;
        return std::shared_ptr<void>(nullptr, [self = std::move(self)](void*) { --self->open_; });
    }

private:
    std::atomic<int> open_{0};
};

}  // namespace

// Threads that read and write connections; the calls run on a pool of their
// own (the server's thread count).
constexpr int IoThreads = 2;

struct TRpcServer::Impl {
    asio::io_context io;
    // Declared after io: its pending calls hold sessions whose sockets need
    // io while they are freed.
    std::unique_ptr<asio::thread_pool> calls;
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptPause{io};
    asio::signal_set signals{io};
    int threads = 1;
    TServerLog log;
    TRpcServerLimits limits;
    TLogonCheck logon;
    TSessionTls tls;
    // Shared, so each session's token keeps the counter alive.
    std::shared_ptr<TConnectionCount> connections = std::make_shared<TConnectionCount>();
    milliseconds nextPause = FirstAcceptPause;
    std::chrono::steady_clock::time_point lastRefusalLogged{};
    int refusalsNotLogged = 0;

    // Accepts one connection at a time; each on its own strand, so that a
    // session's reads, writes and timer never run at once.
    void Accept() {
        // A new strand per connection; the accepted socket is bound to it.
        acceptor.async_accept(asio::make_strand(io), [this](std::error_code error, tcp::socket socket) {
            // A closed acceptor means the server is stopping, so no further accept is queued.
            if (!acceptor.is_open()) return;
            // On error the accept loop is not re-armed here; PauseAccepting re-arms it after its
            // timer.
            if (error) return PauseAccepting(error);
            // Any successful accept resets the back-off.
            nextPause = FirstAcceptPause;
            // A connection over the limit is still accepted, then closed at once by Refuse.
            if (connections->Open() >= limits.MaxConnections) {
                Refuse(socket);
            } else {
                std::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                socket.set_option(asio::socket_base::keep_alive(true), ignored);
                std::make_shared<TRpcSession>(std::move(socket), calls->get_executor(), log, limits, logon, tls,
                                              connections->Take(connections))
                    ->Start();
            }
            // Re-armed after every accepted connection, whether served or refused.
            Accept();
        });
    }

    void PauseAccepting(const std::error_code& error) {
        log("accept failed: " + error.message() + "; accepting again in " + std::to_string(nextPause.count()) + " ms");
        acceptPause.expires_after(nextPause);
        nextPause = std::min(nextPause * 2, LongestAcceptPause);
        acceptPause.async_wait([this](std::error_code waitError) {
            // A cancelled timer reports an error, so accepting does not restart during shutdown.
            if (!waitError) Accept();
        });
    }

    void Refuse(tcp::socket& socket) {
        std::error_code ignored;
        // The peer is read before closing, since the endpoint can no longer be queried afterwards.
        const auto peer = socket.remote_endpoint(ignored);
        socket.close(ignored);
        const auto now = std::chrono::steady_clock::now();
        // Refusals within the interval are only counted; the next logged refusal reports their
        // number.
        if (now - lastRefusalLogged < RefusalLogInterval) {
            ++refusalsNotLogged;
            return;
        }
        std::string text = "refused a connection from " + peer.address().to_string() + ": " +
                           std::to_string(limits.MaxConnections) + " connections are open, the limit";
        if (refusalsNotLogged > 0) text += " (" + std::to_string(refusalsNotLogged) + " more refused before)";
        log(text);
        lastRefusalLogged = now;
        refusalsNotLogged = 0;
    }
};

namespace {

// The server's TLS context from its certificate and key; none without a
// certificate.
std::shared_ptr<asio::ssl::context> TlsContext(const TRpcServerTls& tls) {
    // No certificate gives no context; sessions then decide by AllowPlain and whether the peer is
    // loopback.
    if (tls.CertificateFile.empty()) return nullptr;
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
    // Disables SSLv2, SSLv3, TLS 1.0 and TLS 1.1.
    context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    std::error_code error;
    context->use_certificate_chain_file(tls.CertificateFile, error);
    if (error) throw Exception("cannot load the certificate " + tls.CertificateFile + ": " + error.message());
    context->use_private_key_file(tls.PrivateKeyFile, asio::ssl::context::pem, error);
    if (error) throw Exception("cannot load the private key " + tls.PrivateKeyFile + ": " + error.message());
    return context;
}

}  // namespace

TRpcServer::TRpcServer(const std::string& host, uint16_t port, int threads, TServerLog log,
                       const TRpcServerLimits& limits, TLogonCheck logon, const TRpcServerTls& tls)
    : impl_(std::make_unique<Impl>()) {
    // The TLS context is built first, so a bad certificate or key throws before anything listens.
    impl_->tls = TSessionTls{TlsContext(tls), tls.AllowPlain};
    impl_->logon = std::move(logon);
    // A thread count below 1 is raised to 1.
    impl_->threads = threads < 1 ? 1 : threads;
    impl_->calls = std::make_unique<asio::thread_pool>(impl_->threads);
    impl_->log = log ? std::move(log) : TServerLog(LogToStderr);
    impl_->limits = limits;
    std::error_code error;
    // A literal address is tried first; otherwise the host name is resolved and its first result
    // is used.
    asio::ip::address address = asio::ip::make_address(host, error);
    if (error) {
        tcp::resolver resolver(impl_->io);
        auto results = resolver.resolve(host, std::to_string(port), error);
        if (error || results.empty()) throw Exception("cannot resolve the address " + host);
        address = results.begin()->endpoint().address();
    }
    tcp::endpoint endpoint(address, port);
    impl_->acceptor.open(endpoint.protocol(), error);
    // Each step runs only if the previous one succeeded, and the first failure is reported below.
    if (!error) impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) impl_->acceptor.bind(endpoint, error);
    if (!error) impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw Exception("cannot listen on " + host + ":" + std::to_string(port) + ": " + error.message());
    // Queues the first accept; it only runs once Run drives io.
    impl_->Accept();
}

TRpcServer::~TRpcServer() { Stop(); }

// Tells the actual port, which matters when 0 was passed.
uint16_t TRpcServer::Port() const { return impl_->acceptor.local_endpoint().port(); }

void TRpcServer::Run() {
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread is one of the IoThreads.
    for (int i = 1; i < IoThreads; ++i) workers.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (std::thread& worker : workers) worker.join();
    // Once io has stopped, waits for the call pool's threads to end.
    impl_->calls->join();
}

void TRpcServer::Stop() {
    impl_->io.stop();
    // Stopping the pool may leave queued calls that have not begun unrun.
    impl_->calls->stop();
}

void TRpcServer::StopOnSignals() {
    impl_->signals.add(SIGINT);
    impl_->signals.add(SIGTERM);
    // Cancellation of the wait reports an error and does not stop the server.
    impl_->signals.async_wait([this](std::error_code error, int signal) {
        if (error) return;
        impl_->log("stopping on signal " + std::to_string(signal));
        Stop();
    });
}

}  // namespace kw
