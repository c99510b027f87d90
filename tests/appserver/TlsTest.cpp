// Connections from other machines are encrypted: a kwappserver with a
// certificate talks TLS to a client on another address of this machine, the
// client trusts only a certificate it was given for that address, and a
// client on the loopback address still talks plain. Without a certificate
// other machines are refused.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <memory>

#include "platform/data/RpcClient.h"
#include "tests/appserver/RawClient.h"
#include "tests/appserver/ServerProcess.h"

namespace kw::testing {
namespace {

// An IPv4 address of this machine that is not a loopback one; "" when none.
std::string OtherAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "";
    std::string found;
    for (ifaddrs* entry = list; entry && found.empty(); entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK) ||
            !(entry->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
        found = text;
    }
    freeifaddrs(list);
    return found;
}

class TlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        address_ = OtherAddress();
        if (address_.empty()) GTEST_SKIP() << "this machine has no address but loopback; TLS is not tried";
    }

    // A self-signed certificate for the address given, with its key.
    void MakeCertificate(const std::string& name, const std::string& forAddress) {
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=kwt-test -keyout " +
                                    folder_.File(name + ".key") + " -out " + folder_.File(name + ".pem") +
                                    " -addext subjectAltName=IP:" + forAddress + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::unique_ptr<TServerProcess> Start(std::vector<std::string> args) {
        TServerOptions options;
        options.Host = "0.0.0.0";
        options.Args = std::move(args);
        options.Args.insert(options.Args.end(), {"--workers", "0"});
        return std::make_unique<TServerProcess>(folder_.File("Company.db"), folder_.File("server.log"), options);
    }

    static std::string Echo(TRpcClient& client) {
        Args args{Variant("hello")};
        return VarToStr(client.Call("@Echo", args));
    }

    TTempFolder folder_;
    std::string address_;
};

TEST_F(TlsTest, AClientOnAnotherAddressTalksTlsAndTrustsOnlyTheCertificateItWasGiven) {
    MakeCertificate("server", address_);
    auto server = Start({"--tls-certificate", folder_.File("server.pem"), "--tls-key", folder_.File("server.key")});

    TRpcClient trusting;
    trusting.SetTrustFile(folder_.File("server.pem"));
    trusting.Connect(address_, server->Port());
    EXPECT_EQ(Echo(trusting), "hello");

    // The system's certificates do not vouch for a self-signed one.
    TRpcClient untrusting;
    try {
        untrusting.Connect(address_, server->Port());
        FAIL() << "connected to an untrusted server";
    } catch (const EOleError& e) {
        EXPECT_NE(std::string(e.what()).find("its certificate is not trusted"), std::string::npos) << e.what();
    }

    // Loopback stays plain on the same server.
    TRpcClient local;
    local.Connect("127.0.0.1", server->Port());
    EXPECT_EQ(Echo(local), "hello");

    // A plain frame from another address is not a TLS handshake.
    TRawClient plain(server->Port(), address_);
    plain.Send(std::string("\0\0\0\4abcd", 8));
    EXPECT_TRUE(plain.ClosedByServer());
}

TEST_F(TlsTest, ACertificateForAnotherAddressIsRefused) {
    MakeCertificate("other", "192.0.2.254");
    auto server = Start({"--tls-certificate", folder_.File("other.pem"), "--tls-key", folder_.File("other.key")});
    TRpcClient client;
    client.SetTrustFile(folder_.File("other.pem"));
    try {
        client.Connect(address_, server->Port());
        FAIL() << "connected to a server whose certificate names another address";
    } catch (const EOleError& e) {
        EXPECT_NE(std::string(e.what()).find("its certificate is not trusted"), std::string::npos) << e.what();
    }
}

TEST_F(TlsTest, WithoutACertificateOtherMachinesAreRefusedUnlessPlainIsAllowed) {
    {
        auto server = Start({});
        TRawClient plain(server->Port(), address_);
        plain.Send(std::string("\0\0\0\4abcd", 8));
        EXPECT_TRUE(plain.ClosedByServer());
        TRpcClient local;
        local.Connect("127.0.0.1", server->Port());
        EXPECT_EQ(Echo(local), "hello");
        server->Stop();
        EXPECT_NE(server->Log().find("connections from other machines need TLS"), std::string::npos) << server->Log();
    }
    auto server = Start({"--allow-plain"});
    TRawClient plain(server->Port(), address_);
    // An empty frame: served plain, it is refused as malformed, not as unencrypted.
    plain.Send(std::string("\0\0\0\0", 4));
    EXPECT_TRUE(plain.ClosedByServer());
    server->Stop();
    EXPECT_NE(server->Log().find("malformed frame"), std::string::npos) << server->Log();
}

}  // namespace
}  // namespace kw::testing
