// The demo installation of scripts/demo-install.sh, read by the readers the
// module and the shell use.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdlib>

#include "host/HostObject.h"
#include "platform/core/Automation.h"
#include "platform/os/FilePaths.h"
#include "services/BatonINI.h"
#include "services/NewFileDownload.h"
#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

// The settings the install wrote are checked. The client's install folder lies under the scratch
// prefix, and its server list is a two-dimensional array whose first row holds the in-process
// address and port. The server side has a single work folder.
TEST(DemoInstallation, SettingsNameTheInProcessServerAndTheInstallFolders) {
    DemoInstallation demo;
    ASSERT_TRUE(demo.Ready());
    TBatonIniC client;
    EXPECT_EQ(client.ErrorCode, "");
    EXPECT_EQ(NormalisePath(client.InstallFolder), demo.Path() + "Client/");
    ASSERT_EQ(client.ServerList.dimCount(), 2);
    EXPECT_EQ(client.ServerList.array().at({0, 0}).toString(), "127.0.0.1");
    EXPECT_EQ(client.ServerList.array().at({1, 0}).toInt(), 211);
    EXPECT_EQ(client.DBCodePage, "936");

    TBatonIniS server;
    EXPECT_EQ(server.ErrorCode, "");
    ASSERT_EQ(server.WorkFolders.size(), 1u);
    EXPECT_EQ(NormalisePath(server.WorkFolders[0]), demo.Path() + "Server/S_PKG/");
}

// Objects created by class name are served from the build's libraries. The host object answers
// VersionType through a late-bound call with its default value.
TEST(DemoInstallation, ClassesCreatedByNameComeFromTheBuildsLibraries) {
    DemoInstallation demo;
    ASSERT_TRUE(demo.Ready());
    AutoRef server = CreateOleObject("ReportCounterS.dmReportCounter");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->className(), "ReportCounterS.dmReportCounter");
    AutoRef host = CreateOleObject(HostClassName);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(CallMethod(host, "VersionType").toInt(), THostObject::DefaultVersionType);
}

// The work folder gets the build's server library and its zip, and the
// upgrader switch is on: a client's older copy is replaced from that zip,
// found through the record the shell gives.
TEST(DemoInstallation, AClientsOlderServerLibraryIsReplacedFromTheWorkFolder) {
    // A build folder holding only the server library, and a fresh prefix. The registry and
    // temporary folder point into that prefix, so neither the install nor the download writes
    // outside it.
    ScratchFolder build, prefix;
    build.Write("lib/KTXR58S.so", "server library of the build");
    const ScopedEnv registry("KWT_REGISTRY", prefix.Path() + "registry.reg");
    const ScopedEnv temp("TMPDIR", prefix.Path());
    const std::string command =
        std::string(KWT_HOST_DEMO_INSTALL) + " --prefix " + prefix.Path() + " --build " + build.Path() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(UpgradeAllowed());
    EXPECT_EQ(ReadWholeFile(prefix.Path() + "Server/S_PKG/KTXR58S.so"), "server library of the build");
    EXPECT_TRUE(FileExists(prefix.Path() + "Server/S_PKG/KTXR58S.so.zip"));

    // The client copy is backdated far into the past, so the work folder's copy is the newer one.
    // The download must replace it, and error is streamed only when the call fails.
    const std::string local = prefix.Write("Client/Bin/KTXR58S.so", "older copy");
    const timeval old[2] = {{946684800, 0}, {946684800, 0}};  // 2000-01-01
    ASSERT_EQ(utimes(local.c_str(), old), 0);
    std::string error;
    // The record names the library in lower case, while the files on disk use mixed case.
    EXPECT_TRUE(DownloadNewFileFromRecord(FileListRecord("ktxr58s.so"), local, false, error)) << error;
    EXPECT_EQ(ReadWholeFile(local), "server library of the build");
}

}  // namespace
}  // namespace kw::testing
