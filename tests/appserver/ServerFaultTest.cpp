// kwappserver under bad input and load: malformed, truncated and oversized
// frames close only their own connection, eight clients work at once, and
// afterwards every committed scheme and job is in an intact database.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "appserver/JobStore.h"
#include "platform/data/RpcCodec.h"
#include "platform/core/SysUtils.h"
#include "tests/appserver/AppServerClient.h"
#include "tests/appserver/RawClient.h"
#include "tests/appserver/SampleJobParams.h"

namespace kw::testing {
namespace {

struct BadFrameCase {
    const char* label;
    std::string bytes;
    bool endSending;
    const char* logged;
};

// Builds the bad frames afresh on each call, so the send loop and the log check see the same
// cases. The "oversized" case sends a header declaring one byte more than RpcMaxFrameBytes but
// only two body bytes, so the server must refuse it on the header alone. The "truncated" cases
// stop partway through a frame and need endSending so the server meets end of stream inside it.
std::vector<BadFrameCase> BadFrames() {
    // A well-formed request, so "truncated body" is a real frame with only its last two bytes cut.
    std::string request = EncodeRequestFrame(TRpcRequest{1, "SQLType", {}});
    return {
        {"oversized", FrameHeader(static_cast<uint32_t>(RpcMaxFrameBytes) + 1) + "xx", false, "oversized frame"},
        {"huge", FrameHeader(0xFFFFFFFFu), false, "oversized frame"},
        {"empty body", FrameHeader(0), false, "malformed frame: empty body"},
        {"garbage body", FrameHeader(6) + "\xc1\xc1\xc1\xc1\xc1\xc1", false, "malformed frame"},
        {"not a request", FrameHeader(3) + "\x93\x01\x02", false, "malformed frame"},
        {"truncated body", request.substr(0, request.size() - 2), true, "truncated frame"},
        {"truncated header", FrameHeader(10).substr(0, 2), true, "truncated frame"},
    };
}

// Eight client threads save schemes and submit jobs while the main thread sends each bad frame on
// a connection of its own. A closed bad connection must therefore not disturb the others.
TEST(ServerFaultTest, BadFramesCloseTheirConnectionWhileEightClientsKeepWorking) {
    TTempFolder folder;
    TServerProcess server(folder.File("Company.db"), folder.File("server.log"));

    constexpr int Clients = 8;
    constexpr int Rounds = 12;
    // Guards jobs, schemes and failures, which every client thread appends to. They are read only
    // after all threads are joined.
    std::mutex mutex;
    std::vector<std::string> jobs;
    std::vector<std::pair<std::string, std::string>> schemes;  // user, name
    std::vector<std::string> failures;

    std::vector<std::thread> threads;
    for (int c = 0; c < Clients; ++c) {
        // c is captured by value because the loop variable moves on. The rest are captured by
        // reference and stay alive because every thread is joined below.
        threads.emplace_back([&, c] {
            // Any exception, such as a refused connection, is turned into a failure entry, because
            // an exception leaving a std::thread would end the whole test process.
            try {
                auto connection = ConnectTcp(server.Port());
                const std::string user = "USER" + std::to_string(c);
                for (int r = 0; r < Rounds; ++r) {
                    // Names repeat across users but not within one. For example, USER3 in round 5
                    // saves "方案5".
                    const std::string name = "方案" + std::to_string(r);
                    // InsertConTable answers empty text on success and error text otherwise.
                    // Request answers a job number or "ERROR".
                    std::string error =
                        Utf8Of(Call(*connection, "InsertConTable",
                                    {Variant::ArrayOf({Data(name), Data(user), Data("20240101"), Data("KTXR58"),
                                                       Data("a.text;"), Data(name), Variant(false)})}));
                    std::string jobNo = Utf8Of(Call(*connection, "Request", {Ktxr58JobParams(user)}));
                    // The lock is taken only after both calls, so the eight clients' calls overlap
                    // and only the bookkeeping is serialized.
                    std::lock_guard<std::mutex> lock(mutex);
                    if (error.empty())
                        schemes.emplace_back(user, name);
                    else
                        failures.push_back(user + " " + name + ": " + error);
                    if (jobNo != "ERROR")
                        jobs.push_back(jobNo);
                    else
                        failures.push_back(user + " job refused");
                }
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(mutex);
                failures.push_back(e.what());
            }
        });
    }
    for (const BadFrameCase& bad : BadFrames()) {
        TRawClient raw(server.Port());
        raw.Send(bad.bytes);
        if (bad.endSending) raw.EndSending();
        EXPECT_TRUE(raw.ClosedByServer()) << bad.label;
    }
    for (std::thread& t : threads) t.join();

    // gtest builds the message only when the expectation fails, so front() is read only when there
    // is at least one failure.
    EXPECT_TRUE(failures.empty()) << failures.front();
    // 8 clients × 12 rounds = 96 schemes and 96 jobs.
    EXPECT_EQ(schemes.size(), static_cast<size_t>(Clients * Rounds));
    // Putting the job numbers in a set drops duplicates, so equal sizes mean every job number is
    // distinct.
    EXPECT_EQ(std::set<std::string>(jobs.begin(), jobs.end()).size(), jobs.size()) << "job numbers repeat";
    EXPECT_EQ(jobs.size(), static_cast<size_t>(Clients * Rounds));

    // The server still answers, and has everything that was committed.
    auto check = ConnectTcp(server.Port());
    for (int c = 0; c < Clients; ++c) {
        const std::string user = "USER" + std::to_string(c);
        Call(*check, "LoadTable", {Variant::ArrayOf({Data(user), Data("KTXR58")})});
        Variant packet = Call(*check, "AS_GetRecords", {Variant(SchemeProviderName)});
        // Element 1 of the packet holds the rows; each user must have exactly its 12 schemes.
        EXPECT_EQ(packet[1].array().size(), static_cast<size_t>(Rounds)) << user;
    }
    // The server is stopped first, so the database is opened directly only after the server
    // process has exited.
    EXPECT_EQ(server.Stop(), 0);

    auto db = OpenCompanyDb(folder.File("Company.db"));
    // SQLite's integrity_check answers a single row "ok" on an intact file. foreign_key_check
    // answers no rows when no reference is broken.
    EXPECT_EQ(DbText(db->Query("PRAGMA integrity_check").rows.at(0).at(0)), "ok");
    EXPECT_TRUE(db->Query("PRAGMA foreign_key_check").empty());
    TJobStore store(*db);
    // Every job number the clients were given must be stored, and its element [0][5] must name the
    // job's own user.
    for (const std::string& jobNo : jobs) {
        auto job = store.Find(jobNo);
        ASSERT_TRUE(job) << jobNo;
        EXPECT_EQ(job->Params.high(), 2) << jobNo;
        EXPECT_EQ(WideToUtf8(job->Params[0][5].toWide()), job->UserId) << jobNo;
    }
    for (const auto& [user, name] : schemes)
        EXPECT_FALSE(db->Query("SELECT 1 FROM CONSAVE WHERE CREATOR = ? AND NCONDITION = ?", {user, name}).empty())
            << user << " " << name;

    // The log is read after Stop, and each bad case must have left its fragment in it.
    const std::string log = server.Log();
    for (const BadFrameCase& bad : BadFrames())
        EXPECT_NE(log.find(bad.logged), std::string::npos) << bad.label << " not logged:\n" << log;
}

}  // namespace
}  // namespace kw::testing
