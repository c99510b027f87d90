// The TCP transport on its own: arguments written by the server object come
// back to the caller's variables, errors arrive as texts, and a connection
// serves only classes registered in the server.
#include <gtest/gtest.h>

#include <thread>

#include "appserver/RpcServer.h"
#include "platform/data/RpcClient.h"
#include "platform/data/SocketConn.h"

namespace kw {
namespace {

// This class name is used both to register the test class and to open it over the connection.
const char* const TestClass = "KwTest.ByReference";

// Doubles its first argument in place and appends to its second.
class TByReference : public DispatchObject {
public:
    // Twice writes to its first two arguments, so the test can see by-reference arguments come
    // back. Fail throws, so the test can see an error text cross the wire.
    TByReference() : DispatchObject(TestClass) {
        AddMethod("Twice", [](Args& args) {
            args[0] = Variant(args[0].toInt() * 2);
            args[1] = Variant(VarToWideStr(args[1]) + u"!");
            return Variant(u"done");
        });
        AddMethod("Fail", [](Args&) -> Variant { throw EOleError("Fail: refused on purpose"); });
    }
};

// A static registrar makes TestClass known to the server by name before any test runs.
AutoClassRegistrar registrar(TestClass, [] { return std::make_shared<TByReference>(); });

// Each test gets its own server on an ephemeral port (port 0), run on a worker thread. TearDown
// stops the server before joining the thread, because Run only returns after Stop.
class RpcTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TRpcServer>("127.0.0.1", 0, 2, [](const std::string&) {});
        worker = std::thread([this] { server->Run(); });
    }
    void TearDown() override {
        server->Stop();
        worker.join();
    }
    std::unique_ptr<TRpcServer> server;
    std::thread worker;
};

TEST_F(RpcTransportTest, ArgumentsChangedByTheServerComeBack) {
    TSocketConnection connection(nullptr);
    connection.SetAddress("localhost");
    connection.SetPort(server->Port());
    connection.SetServerName(TestClass);
    connection.Open();
    ASSERT_TRUE(connection.Connected());
    // The third argument is not touched by Twice and must come back equal to what was sent.
    Args args{Variant(21), Variant(u"方案"), Variant::ArrayOf({Variant(1)})};
    Variant result = connection.AppServer().toObject()->Invoke("Twice", args);
    EXPECT_TRUE(result == Variant(u"done"));
    EXPECT_EQ(args[0].toInt(), 42);
    EXPECT_TRUE(args[1] == Variant(u"方案!"));
    EXPECT_TRUE(args[2] == Variant::ArrayOf({Variant(1)}));

    try {
        connection.AppServer().toObject()->Invoke("Fail", args);
        ADD_FAILURE() << "no error";
    } catch (const EOleError& e) {
        // The message thrown on the server arrives unchanged as the client's exception text.
        EXPECT_STREQ(e.what(), "Fail: refused on purpose");
    }
    connection.Close();
    EXPECT_FALSE(connection.Connected());
    // After Close the connection no longer offers an application server object.
    EXPECT_TRUE(connection.AppServer().isEmpty());
}

TEST_F(RpcTransportTest, OnlyRegisteredClassesAreServed) {
    auto client = std::make_shared<TRpcClient>();
    client->Connect("127.0.0.1", server->Port());
    // A class that is not registered is refused. The connection stays usable, and calling a method
    // without an opened object is an error too.
    EXPECT_THROW(OpenRemoteObject(client, "Shell.Anything"), EOleError);
    Args args{Variant(1)};
    EXPECT_THROW(client->Call("Twice", args), EOleError);  // no object opened
    EXPECT_TRUE(client->Connected());
}

// Once the server has stopped, a call must fail with EOleError rather than wait forever, and the
// client must report itself disconnected.
TEST_F(RpcTransportTest, AStoppedServerGivesAnErrorNotAHang) {
    auto client = std::make_shared<TRpcClient>();
    client->Connect("127.0.0.1", server->Port());
    AutoRef object = OpenRemoteObject(client, TestClass);
    server->Stop();
    worker.join();
    server.reset();  // closes the connections
    Args args{Variant(1), Variant(u"")};
    EXPECT_THROW(object->Invoke("Twice", args), EOleError);
    EXPECT_FALSE(client->Connected());
    // A fresh server and worker are started so that TearDown has something to stop and join.
    server = std::make_unique<TRpcServer>("127.0.0.1", 0, 1, [](const std::string&) {});
    worker = std::thread([this] { server->Run(); });
}

// The port comes from a server that was destroyed at the end of the block, so nothing listens
// there when Open tries it.
TEST(RpcClientTest, ConnectingWhereNoServerListensRaises) {
    uint16_t port = 0;
    {
        TRpcServer probe("127.0.0.1", 0, 1, [](const std::string&) {});
        port = probe.Port();
    }
    TSocketConnection connection(nullptr);
    connection.SetAddress("localhost");
    connection.SetPort(port);
    connection.SetServerName(TestClass);
    EXPECT_THROW(connection.Open(), EOleError);
    EXPECT_FALSE(connection.Connected());
}

}  // namespace
}  // namespace kw
