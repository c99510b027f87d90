// A company database locked by another process: the server goes on
// answering "@Echo" and the calls that only read, and each call that must
// write fails after the lock wait with a reason in words; once the lock is
// gone, writing works again.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/data/RpcClient.h"
#include "tests/appserver/AppServerClient.h"

namespace kw::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Variant Scheme(const std::string& name) {
    return Variant::ArrayOf(
        {Data(name), Data("ZHANGWEI"), Data("20240115"), Data("KTXR58"), Data("a.Text;"), Data("v"), Variant(false)});
}

TEST(DatabaseLock, ALockHeldByAnotherProcessFailsWritersInWordsWhileOthersAreServed) {
    TTempFolder folder;
    const std::string database = folder.File("Company.db");
    TServerOptions options;
    options.Args = {"--lock-wait", "1"};
    TServerProcess server(database, folder.File("server.log"), options);
    auto reader = ConnectTcp(server.Port());
    Call(*reader, "LoadTable", {Variant::ArrayOf({Data("ZHANGWEI"), Data("KTXR58")})});

    // This test's process is the other one: its transaction holds the lock.
    auto holder = OpenCompanyDb(database);
    holder->Execute("BEGIN EXCLUSIVE");
    std::vector<std::future<std::string>> writers;
    for (int i = 0; i < 3; ++i) {
        writers.push_back(std::async(std::launch::async, [&server, i] {
            auto connection = ConnectTcp(server.Port());
            return Utf8Of(Call(*connection, "InsertConTable", {Scheme("方案" + std::to_string(i))}));
        }));
    }
    std::this_thread::sleep_for(200ms);
    const auto echoStart = Clock::now();
    TRpcClient echo;
    echo.Connect("127.0.0.1", server.Port());
    Args args{Variant(u"still here")};
    EXPECT_TRUE(echo.Call("@Echo", args) == Variant(u"still here"));
    EXPECT_EQ(Call(*reader, "AS_GetRecords", {Variant(SchemeProviderName)})[1].array().size(), 0u);
    EXPECT_LT(Clock::now() - echoStart, 900ms) << "the server stood still while writers waited";
    for (auto& writer : writers) {
        ASSERT_EQ(writer.wait_for(10s), std::future_status::ready);
        EXPECT_EQ(writer.get(),
                  "cannot save the scheme: the database is locked by another user or process; try again later");
    }

    holder->Execute("ROLLBACK");
    auto writer = ConnectTcp(server.Port());
    EXPECT_EQ(Utf8Of(Call(*writer, "InsertConTable", {Scheme("方案")})), "");
}

}  // namespace
}  // namespace kw::testing
