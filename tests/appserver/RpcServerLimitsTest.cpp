// The server's limits against what clients send or fail to send: a frame
// that never completes, more connections than allowed, idle connections, a
// client waiting for a server that does not answer, and accepting when the
// server has no descriptors left.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "appserver/RpcServer.h"
#include "platform/data/RpcClient.h"
#include "platform/data/RpcCodec.h"
#include "platform/data/SocketConn.h"
#include "tests/appserver/RawClient.h"
#include "tests/appserver/ServerProcess.h"

namespace kw::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Waits up to limit for done to hold; answers whether it did.
template <typename Done>
bool WaitFor(Done done, Clock::duration limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// An in-process server with the limits a test gives and a log it can read.
class TLimitedServer {
public:
    explicit TLimitedServer(const TRpcServerLimits& limits)
        : server_(
              "127.0.0.1", 0, 2, [this](const std::string& line) { Log(line); }, limits),
          worker_([this] { server_.Run(); }) {}
    ~TLimitedServer() {
        server_.Stop();
        worker_.join();
    }
    int Port() const { return server_.Port(); }
    bool Logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& line : log_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The echo of one call over a fresh connection.
    Variant Echo(const Variant& value) {
        TRpcClient client;
        client.Connect("127.0.0.1", Port());
        Args args{value};
        return client.Call("@Echo", args);
    }

private:
    void Log(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(line);
    }

    std::mutex mutex_;
    std::vector<std::string> log_;
    TRpcServer server_;
    std::thread worker_;
};

TEST(RpcServerLimits, AFrameAnnouncingFourMiBThatSendsOneByteIsClosedAfterTheFrameTimeout) {
    TRpcServerLimits limits;
    limits.FrameTimeout = 300ms;
    TLimitedServer server(limits);
    TRawClient slow(server.Port());
    const auto start = Clock::now();
    slow.Send(FrameHeader(static_cast<uint32_t>(RpcMaxFrameBytes)) + "x");
    // Others are served meanwhile.
    EXPECT_TRUE(server.Echo(Variant(u"meanwhile")) == Variant(u"meanwhile"));
    EXPECT_TRUE(slow.ClosedByServer());
    EXPECT_GE(Clock::now() - start, 250ms);
    EXPECT_TRUE(server.Logged("frame of 4194304 bytes not complete within 300 ms"));
}

TEST(RpcServerLimits, ThreeHundredIdleConnectionsGetTheLimitAndLoseItAfterTheIdleTimeout) {
    TRpcServerLimits limits;  // 256 connections
    limits.IdleTimeout = 2s;
    TLimitedServer server(limits);
    std::vector<std::unique_ptr<TRawClient>> idle;
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<TRawClient>(server.Port()));
    auto closed = [&] {
        size_t count = 0;
        for (auto& client : idle) count += client->ClosedYet() ? 1 : 0;
        return count;
    };
    // The 44 beyond the limit are closed at once, the others kept.
    EXPECT_TRUE(WaitFor([&] { return closed() >= 44; }, 1500ms));
    EXPECT_EQ(closed(), 44u);
    EXPECT_TRUE(server.Logged("connections are open, the limit"));
    // After the idle time-out all are closed, and a new client is served.
    EXPECT_TRUE(WaitFor([&] { return closed() == idle.size(); }, 10s)) << closed() << " closed";
    EXPECT_TRUE(server.Logged("no call within the idle time-out of 2 s"));
    EXPECT_TRUE(server.Echo(Variant(7)) == Variant(7));
}

TEST(RpcServerLimits, AServerThatDoesNotAnswerGivesAnErrorAfterTheReadTimeout) {
    // A socket that listens but never accepts: connecting succeeds, and
    // nothing is ever answered.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    TSocketConnection connection(nullptr);
    connection.SetAddress("localhost");
    connection.SetPort(ntohs(address.sin_port));
    connection.SetServerName("ReportCounterS.dmReportCounter");
    connection.SetReadTimeout(300);
    const auto start = Clock::now();
    try {
        connection.Open();
        ADD_FAILURE() << "opened a connection to a server that does not answer";
    } catch (const EOleError& e) {
        EXPECT_NE(std::string(e.what()).find("did not answer @Open within 300 ms"), std::string::npos) << e.what();
    }
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_FALSE(connection.Connected());
    close(listener);
}

TEST(RpcServerLimits, AcceptingWithoutDescriptorsLeftPausesInsteadOfSpinning) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers check each virtual call (error codes compared inside
    // asio's accept among them) with the help of a pipe, which a process
    // without descriptors left cannot open: they would report every such
    // call as a fault.
    GTEST_SKIP() << "a server out of descriptors cannot run under the sanitizers";
#endif
    TTempFolder folder;
    TServerOptions options;
    options.OpenFiles = 32;
    TServerProcess server(folder.File("Company.db"), folder.File("server.log"), options);
    {
        std::vector<std::unique_ptr<TRawClient>> crowd;
        for (int i = 0; i < 60; ++i) crowd.push_back(std::make_unique<TRawClient>(server.Port()));
        std::this_thread::sleep_for(1500ms);
        const std::string log = server.Log();
        size_t failures = 0;
        for (size_t at = log.find("accept failed"); at != std::string::npos; at = log.find("accept failed", at + 1))
            ++failures;
        EXPECT_GE(failures, 1u) << log;
        EXPECT_LE(failures, 12u) << "accept failures logged in 1.5 s";
    }
    // With the crowd gone the server accepts again.
    TRpcClient client;
    client.SetReadTimeout(10s);
    client.Connect("127.0.0.1", server.Port());
    Args args{Variant(u"back")};
    EXPECT_TRUE(client.Call("@Echo", args) == Variant(u"back"));
}

}  // namespace
}  // namespace kw::testing
