#include "services/BatonINI.h"

#include <gtest/gtest.h>

#include "platform/classes/Classes.h"
#include "platform/os/SystemInfo.h"
#include "services/LogUtils.h"
#include "tests/services_settings/SettingsTestSupport.h"

namespace kw {
namespace {

using testing::InstallationTest;

// Hosts and ports of a server list, checking its shape on the way.
std::vector<std::pair<std::string, int>> Servers(const Variant& list) {
    // An empty list Variant, as left by a failed or skipped read, yields no pairs rather than a
    // failure.
    std::vector<std::pair<std::string, int>> servers;
    if (!list.isArray()) return servers;
    // Dimension 1 runs 0..1, with row 0 holding host names and row 1 ports, and dimension 2 has
    // one column per server. EXPECT rather than ASSERT lets the pairs still be collected when the
    // shape is off.
    EXPECT_EQ(list.dimCount(), 2);
    EXPECT_EQ(list.low(1), 0);
    EXPECT_EQ(list.high(1), 1);
    EXPECT_EQ(list.low(2), 0);
    for (int i = 0; i <= list.high(2); ++i) {
        const Variant& port = list.array().at({1, i});
        // Ports must be stored as 32-bit integers, so a port read from text has to have been
        // converted.
        EXPECT_EQ(port.type(), VarType::Int32);
        servers.emplace_back(list.array().at({0, i}).toString(), port.toInt());
    }
    return servers;
}

// Release 7 reads no message-centre keys, no [UserDefine] key and no system
// control addresses, and so has no fields for them.
template <class Client>
constexpr bool HasMessageCenterFields = requires(Client client) {
    // Each line only names a member, so the requirement holds exactly when all of them exist, and
    // a missing one gives false instead of a compile error.
    client.CreateGifBeforeSend;
    client.AutoCheckNewMsg;
    client.CheckInterval;
    client.PopupMsg;
    client.LoginCheck;
};
template <class Server>
constexpr bool HasSystemControlAddresses = requires(Server server) {
    server.SystemControlAddress;
    server.OtherSystemControlAddress;
};
// A release of 9 or later must have these fields, and an earlier one must not.
static_assert(HasMessageCenterFields<TBatonIniC> == (KWT_RELEASE >= 9));
static_assert(HasSystemControlAddresses<TBatonIniS> == (KWT_RELEASE >= 9));

class BatonIniTest : public InstallationTest {
protected:
    // Registry "ClientPath" and "ServerPath" point at inst/ (no trailing separator).
    void InstallAt(const std::string& extraValues = "") {
        // Extra lines are appended after the two paths, under the same Baton key.
        SetRegistry(RegValue("ClientPath", Folder("inst")) + RegValue("ServerPath", Folder("inst")) + extraValues);
    }
};

// ---------------------------------------------------------------- Registry outcomes

TEST_F(BatonIniTest, MissingRegistryKeyLeavesDefaultsWithError) {
    SetSystemCodePage(950);
    // Only an unrelated key is written, so reading stops with the first error code and every field
    // keeps its default. With system code page 950, those defaults match the 950 row with no
    // [CodePage] lines in the code-page table below.
    SetRegistry(std::nullopt);
    const TBatonIniC client;
    EXPECT_EQ(client.ErrorCode, "E;000015");
    EXPECT_EQ(client.InstallFolder, "");
    EXPECT_EQ(client.ProfileFolder, "");
    // ProfileType is "0" when the Baton key is missing, but "" when the key exists without that
    // value, as in ClientWithoutSettingsFileUsesEveryDefault.
    EXPECT_EQ(client.ProfileType, "0");
    EXPECT_EQ(client.UserName, "Default");
    EXPECT_EQ(client.SystemCodePage, "950");
    EXPECT_EQ(client.UICodePage, "950");
    EXPECT_EQ(client.DBCodePage, "936");
    EXPECT_EQ(client.UIConversion, 2);
    EXPECT_EQ(client.DBConversion, 2);
    EXPECT_EQ(client.SettingsFileName, "");
    EXPECT_TRUE(client.ServerList.isEmpty());
    EXPECT_TRUE(client.WorkFolders.empty());

    const TBatonIniS server;
    EXPECT_EQ(server.ErrorCode, "E;000015");
    EXPECT_TRUE(server.DatabaseSettings.isEmpty());
}

// An empty ClientPath is not an error, yet nothing is read. The BatonC.ini under inst/ is never
// found, LangType stays empty instead of taking "ENG", and ProfileType "1" still leaves UserName
// at "Default".
TEST_F(BatonIniTest, EmptyInstallFolderReadsNothingWithoutError) {
    Write("inst/BatonC.ini", "[Client Components]\nLangType=CHS\n");
    SetRegistry(RegValue("ClientPath", "") + RegValue("ProfileType", "1"));
    const TBatonIniC client;
    EXPECT_EQ(client.ErrorCode, "");
    EXPECT_EQ(client.InstallFolder, "");
    EXPECT_EQ(client.ProfileType, "1");
    EXPECT_EQ(client.UserName, "Default");
    EXPECT_EQ(client.LangType, "");
    EXPECT_TRUE(client.ServerList.isEmpty());

    // The server reads ServerPath, which this registry lacks, and ends the same way as an empty
    // ClientPath.
    const TBatonIniS server;  // no "ServerPath" at all
    EXPECT_EQ(server.ErrorCode, "");
    EXPECT_EQ(server.InstallFolder, "");
}

// ---------------------------------------------------------------- Client

TEST_F(BatonIniTest, ClientWithoutSettingsFileUsesEveryDefault) {
    SetSystemCodePage(936);
    // The install folder is registered without a trailing separator, and the expected fields show
    // one added, e.g. InstallFolder equals Folder("inst/").
    InstallAt();
    const TBatonIniC client;
    EXPECT_EQ(client.ErrorCode, "");
    EXPECT_EQ(client.InstallFolder, Folder("inst/"));
    EXPECT_EQ(client.ProfileFolder, Folder("inst/"));
    EXPECT_EQ(client.ProfileType, "");
    EXPECT_EQ(client.SettingsFileName, Folder("inst/BatonC.ini"));
    // The install folder is known but BatonC.ini is absent, so the built-in values apply.
    EXPECT_EQ(client.LangType, "ENG");
    EXPECT_EQ(client.Version, "");
#if KWT_RELEASE >= 9
    EXPECT_EQ(client.CreateGifBeforeSend, "Y");
    EXPECT_EQ(client.AutoCheckNewMsg, "1");
    EXPECT_EQ(client.CheckInterval, "1");
    EXPECT_EQ(client.PopupMsg, "1");
    EXPECT_EQ(client.LoginCheck, "0");
#endif
    EXPECT_EQ(client.ReadTimeoutSeconds, 60);
    EXPECT_FALSE(client.SupportCallBack);
    EXPECT_EQ(client.UICodePage, "936");
    EXPECT_EQ(client.DBCodePage, "936");
    EXPECT_EQ(Servers(client.ServerList), (std::vector<std::pair<std::string, int>>{{"127.0.0.1", 211}}));
    EXPECT_EQ(client.WorkFolders, std::vector<std::string>{Folder("inst/C_PKG/")});
}

TEST_F(BatonIniTest, ClientReadsItsSettingsFile) {
    InstallAt();
    // CreateGifBeforeSendEF under [UserDefine] feeds CreateGifBeforeSend. ReadTimeout is taken as
    // seconds.
    Write("inst/BatonC.ini",
          "[Client Components]\nLangType=CHT\n"
          "[ProductVersion]\nVersion=9.0.1\n"
          "[UserDefine]\nCreateGifBeforeSendEF=N\n"
          "[Server Information]\nSupportCallBack=yes\nComputerName=srv1\nServerPort=4100\nReadTimeout=15\n"
          "[WorkDLLPath]\nA=\\Pkg\nB=/abs/pkg\nC=rel\\sub\n"
          "[TaskMessageCenter Setting]\nAutoCheckNewMsg=0\nCheckInterval=5\nPopupMsg=0\nLoginCheck=1\n");
    const TBatonIniC client;
    EXPECT_EQ(client.LangType, "CHT");
    EXPECT_EQ(client.Version, "9.0.1");
#if KWT_RELEASE >= 9
    EXPECT_EQ(client.CreateGifBeforeSend, "N");
#endif
    EXPECT_TRUE(client.SupportCallBack);
    EXPECT_EQ(Servers(client.ServerList), (std::vector<std::pair<std::string, int>>{{"srv1", 4100}}));
    EXPECT_EQ(client.ReadTimeoutSeconds, 15);
    // "\Pkg" is taken relative to the install folder, "/abs/pkg" stays absolute, and "rel\sub" is
    // joined to the install folder. Each result gets a trailing separator.
    EXPECT_EQ(client.WorkFolders,
              (std::vector<std::string>{Folder("inst/Pkg/"), "/abs/pkg/", Folder("inst/rel\\sub\\")}));
#if KWT_RELEASE >= 9
    EXPECT_EQ(client.AutoCheckNewMsg, "0");
    EXPECT_EQ(client.CheckInterval, "5");
    EXPECT_EQ(client.PopupMsg, "0");
    EXPECT_EQ(client.LoginCheck, "1");
#endif
}

// One row of the code-page table: the system code page to set, the [CodePage] lines to write, and
// the expected three code pages and two conversion kinds.
struct CodePageCase {
    int systemCodePage;
    const char* codePageSection;
    const char* system;
    const char* ui;
    const char* db;
    int uiConversion;
    int dbConversion;
};

class CodePageTest : public BatonIniTest, public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(CodePageTest, CodePagesAndConversionKinds) {
    const CodePageCase& c = GetParam();
    SetSystemCodePage(c.systemCodePage);
    InstallAt();
    // The same section goes into both files, so client and server are held to one expectation.
    const std::string content = std::string("[CodePage]\n") + c.codePageSection;
    Write("inst/BatonC.ini", content);
    Write("inst/BatonS.ini", content);
    const TBatonIniC client;
    const TBatonIniS server;
    // Checking both objects through the TBatonIni base shows that the code-page rules are the same
    // for either file.
    for (const TBatonIni* settings : {static_cast<const TBatonIni*>(&client), static_cast<const TBatonIni*>(&server)}) {
        EXPECT_EQ(settings->SystemCodePage, c.system);
        EXPECT_EQ(settings->UICodePage, c.ui);
        EXPECT_EQ(settings->DBCodePage, c.db);
        EXPECT_EQ(settings->UIConversion, c.uiConversion);
        EXPECT_EQ(settings->DBConversion, c.dbConversion);
    }
}

// Worked row: system 950 with UICodePage=936 and DBCodePage=950 gives UI 936, DB 950 and
// conversion kinds 4 and 1. System 1252 with no section reports 437 for system and UI. Every row
// without a DBCodePage line gets DB 936.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageTest,
    ::testing::Values(CodePageCase{1252, "", "437", "437", "936", 0, 0},
                      CodePageCase{437, "DBCodePage=950\n", "437", "437", "950", 0, 0},
                      CodePageCase{950, "", "950", "950", "936", 2, 2},
                      CodePageCase{950, "UICodePage=936\nDBCodePage=950\n", "950", "936", "950", 4, 1},
                      CodePageCase{936, "", "936", "936", "936", 0, 0},
                      CodePageCase{936, "UICodePage=950\n", "936", "950", "936", 2, 2},
                      CodePageCase{936, "DBCodePage=950\n", "936", "936", "950", 0, 1},
                      CodePageCase{950, "UICodePage=950\nDBCodePage=950\n", "950", "950", "950", 2, 0}));

// lines are written under [Server Information], and servers lists the expected host and port pairs
// in order.
struct ServerNameCase {
    const char* lines;  // of [Server Information]
    std::vector<std::pair<std::string, int>> servers;
};

class ServerNameTest : public BatonIniTest, public ::testing::WithParamInterface<ServerNameCase> {};

TEST_P(ServerNameTest, HostsAndPort) {
    InstallAt();
    Write("inst/BatonC.ini", std::string("[Server Information]\n") + GetParam().lines);
    const TBatonIniC client;
    EXPECT_EQ(client.ErrorCode, "");
    EXPECT_EQ(Servers(client.ServerList), GetParam().servers);
}

// The value's outer spaces go, it is split on ";", and the empty piece after a final ";" is
// dropped. So "a;b;" gives a and b, while "a;;b;;" keeps its inner empties and " b" keeps its
// space. A missing or non-numeric ServerPort gives 211.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerNameTest,
    ::testing::Values(ServerNameCase{"ComputerName=a;b;\nServerPort=3000\n", {{"a", 3000}, {"b", 3000}}},
                      ServerNameCase{"", {{"127.0.0.1", 211}}},
                      ServerNameCase{"ComputerName=a; b\nServerPort=x\n", {{"a", 211}, {" b", 211}}},
                      ServerNameCase{"ComputerName= solo ; \n", {{"solo ", 211}}},
                      ServerNameCase{"ComputerName=a;;b;;\n", {{"a", 211}, {"", 211}, {"b", 211}, {"", 211}}}));

// Each of these leaves no host name once trimmed and split, which sets the second error code and
// empties the server list.
TEST_F(BatonIniTest, BlankServerNameGivesErrorAndLeavesWorkFoldersUnresolved) {
    for (const char* blank : {"ComputerName=\n", "ComputerName= ; \n", "ComputerName=;\n"}) {
        InstallAt();
        Write("inst/BatonC.ini", std::string("[Server Information]\n") + blank +
                                     "[WorkDLLPath]\nA=\\Pkg\n[Client Components]\nLangType=CHS\n");
        const TBatonIniC client;
        EXPECT_EQ(client.ErrorCode, "E;000016") << blank;
        EXPECT_TRUE(client.ServerList.isEmpty()) << blank;
        // After that error the [WorkDLLPath] entry stays as its raw "name=value" text instead of a
        // resolved folder, while LangType is still read.
        EXPECT_EQ(client.WorkFolders, std::vector<std::string>{"A=\\Pkg"}) << blank;
        EXPECT_EQ(client.LangType, "CHS") << blank;
    }
}

// Of these texts, only "1", "y", "Yes" and "TRUE" turn the flag on; "on", "2", empty and "no"
// leave it off.
TEST_F(BatonIniTest, SupportCallBackTexts) {
    struct Case {
        const char* text;
        bool on;
    } cases[] = {{"1", true},  {"y", true},   {"Yes", true}, {"TRUE", true}, {"0", false},
                 {"2", false}, {"on", false}, {"", false},   {"no", false}};
    InstallAt();
    for (const Case& c : cases) {
        Write("inst/BatonC.ini", std::string("[Server Information]\nSupportCallBack=") + c.text + "\n");
        // The client takes the flag from [Server Information], and the server takes it from
        // [DBPasswordCtrl].
        Write("inst/BatonS.ini", std::string("[DBPasswordCtrl]\nSupportCallBack=") + c.text + "\n");
        // The temporaries are built after both files are rewritten, so each pass sees its own
        // text.
        EXPECT_EQ(TBatonIniC().SupportCallBack, c.on) << c.text;
        EXPECT_EQ(TBatonIniS().SupportCallBack, c.on) << c.text;
    }
}

TEST_F(BatonIniTest, PerUserProfileFolderAndItsFallback) {
    InstallAt(RegValue("ProfileType", "1"));
    Write("inst/BatonC.ini", "[Client Components]\nLangType=ENG\n");
    {
        const TBatonIniC client;
        EXPECT_EQ(client.UserName, LogonUserName());
        EXPECT_EQ(client.ProfileFolder, Folder("inst/"));
        EXPECT_EQ(client.SettingsFileName, Folder("inst/BatonC.ini"));
        EXPECT_EQ(client.LangType, "ENG");
    }
    // The per-user folder is inst/Profile/<logon name>/. Once its BatonC.ini exists, a newly built
    // client moves ProfileFolder and SettingsFileName there and reads CHS from it.
    const std::string profile = Folder("inst/Profile/" + LogonUserName() + "/");
    Write("inst/Profile/" + LogonUserName() + "/BatonC.ini", "[Client Components]\nLangType=CHS\n");
    const TBatonIniC client;
    EXPECT_EQ(client.ProfileType, "1");
    EXPECT_EQ(client.ProfileFolder, profile);
    EXPECT_EQ(client.SettingsFileName, profile + "BatonC.ini");
    EXPECT_EQ(client.LangType, "CHS");
}

// ProfileType "0" ignores the per-user file: UserName stays "Default" and LangType falls back to
// "ENG" rather than the file's CHS.
TEST_F(BatonIniTest, ProfileTypeZeroKeepsTheInstallFolder) {
    InstallAt(RegValue("ProfileType", "0"));
    Write("inst/Profile/" + LogonUserName() + "/BatonC.ini", "[Client Components]\nLangType=CHS\n");
    const TBatonIniC client;
    EXPECT_EQ(client.UserName, "Default");
    EXPECT_EQ(client.ProfileFolder, Folder("inst/"));
    EXPECT_EQ(client.LangType, "ENG");
}

// ---------------------------------------------------------------- Server

TEST_F(BatonIniTest, ServerDefaults) {
    InstallAt();
    const TBatonIniS server;
    EXPECT_EQ(server.ErrorCode, "");
    EXPECT_EQ(server.SettingsFileName, Folder("inst/BatonS.ini"));
    // The server's default work folder is S_PKG under the install folder, in the same way as C_PKG
    // for the client.
    EXPECT_EQ(server.WorkFolders, std::vector<std::string>{Folder("inst/S_PKG/")});
    EXPECT_EQ(server.DatabaseKind, 0);
#if KWT_RELEASE >= 9
    EXPECT_EQ(server.SystemControlAddress, "");
    EXPECT_EQ(server.OtherSystemControlAddress, "");
#endif

    // DatabaseSettings is a 4 by 8 array. Rows 2 and 3 hold fewer values and leave empty Variants
    // in their remaining columns.
    const Variant& db = server.DatabaseSettings;
    ASSERT_TRUE(db.isArray());
    ASSERT_EQ(db.dimCount(), 2);
    EXPECT_EQ(db.low(1), 0);
    EXPECT_EQ(db.high(1), 3);
    EXPECT_EQ(db.low(2), 0);
    EXPECT_EQ(db.high(2), 7);
    const Variant expected[4][8] = {
        {"Pilot", "sa", "", "MSSQL", "", "", 300, 3000},
        {"PilotTemp", "sa", "", "PARADOX", "", "PostgreSQL", 300, 3000},
        {"", 211, 1024, "Chinese_Taiwan_Stroke_BIN", {}, {}, {}, {}},
        {"EDIDATA", "sa", "", {}, {}, {}, {}, {}},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(db.array().at({row, column}), expected[row][column]) << row << "," << column;
    }
}

TEST_F(BatonIniTest, ServerReadsDatabaseSettings) {
    InstallAt();
    // The encoded "secret" written under XXXXXX is expected back decoded in row 0 column 2.
    // EctPassword is written plain and must come back unchanged.
    Write("inst/BatonS.ini",
          "[ProductVersion]\nVersion=9.2\n"
          "[DBE Setting]\nMainAlias=Main\nMainUserName=boss\nXXXXXX=" +
              EncodeStoredPassword("secret") +
              "\nMainDBType=oracle\nMainDBName=erp\nMainServerName=dbhost\nMainConnectionTimeOut=30\n"
              "MainCommandTimeOut=oops\nTempPassword=" +
              EncodeStoredPassword("") +
              "\nEctPassword=A0\nOtherSystemControlAddress=ctl2\nSystemControlAddress=  \n"
              "[DBPasswordCtrl]\nComputerName=  pwhost  \nServerPort=999\n"
              "[WorkDLLPath]\nS=\\S_PKG\nT=E:\\Other\n");
    const TBatonIniS server;
    EXPECT_EQ(server.Version, "9.2");
    const VarArray& db = server.DatabaseSettings.array();
    EXPECT_EQ(db.at({0, 0}), Variant("Main"));
    EXPECT_EQ(db.at({0, 1}), Variant("boss"));
    EXPECT_EQ(db.at({0, 2}), Variant("secret"));
    EXPECT_EQ(db.at({0, 3}), Variant("oracle"));
    EXPECT_EQ(db.at({0, 4}), Variant("erp"));
    EXPECT_EQ(db.at({0, 5}), Variant("dbhost"));
    // The numeric ConnectionTimeOut 30 is kept, while the non-numeric CommandTimeOut "oops" falls
    // back to its default of 3000.
    EXPECT_EQ(db.at({0, 6}), Variant(30));
    EXPECT_EQ(db.at({0, 7}), Variant(3000));
    EXPECT_EQ(db.at({1, 2}), Variant(""));
    // The [DBPasswordCtrl] ComputerName loses its surrounding spaces before landing in row 2.
    EXPECT_EQ(db.at({2, 0}), Variant("pwhost"));
    EXPECT_EQ(db.at({2, 1}), Variant(999));
    EXPECT_EQ(db.at({3, 2}), Variant("A0")) << "stored as it is, not decoded";
    // "oracle" in lower case still gives kind 1.
    EXPECT_EQ(server.DatabaseKind, 1);
#if KWT_RELEASE >= 9
    // A SystemControlAddress of only spaces counts as blank and takes MainServerName instead.
    EXPECT_EQ(server.SystemControlAddress, "dbhost");
    EXPECT_EQ(server.OtherSystemControlAddress, "ctl2");
#endif
    // "\S_PKG" resolves under the install folder, while the drive path "E:\Other" stays as given
    // with a backslash added.
    EXPECT_EQ(server.WorkFolders, (std::vector<std::string>{Folder("inst/S_PKG/"), "E:\\Other\\"}));
}

TEST_F(BatonIniTest, DatabaseKindFromMainType) {
    // Matching ignores case but needs the whole text, so "ORACLE9", "MSSQL" and empty all give 0.
    struct Case {
        const char* type;
        int kind;
    } cases[] = {{"ORACLE", 1}, {"Oracle", 1}, {"db2", 2}, {"MSSQL", 0}, {"ORACLE9", 0}, {"", 0}};
    InstallAt();
    for (const Case& c : cases) {
        Write("inst/BatonS.ini", std::string("[DBE Setting]\nMainDBType=") + c.type + "\n");
        EXPECT_EQ(TBatonIniS().DatabaseKind, c.kind) << c.type;
    }
}

TEST_F(BatonIniTest, ServerUsesServerPathAndCopiesWorkFolders) {
    // ClientPath and ServerPath differ, so the results show that the server uses ServerPath alone.
    SetRegistry(RegValue("ClientPath", Folder("client")) + RegValue("ServerPath", Folder("server")));
    Write("server/BatonS.ini", "[WorkDLLPath]\nA=one\nB=two\\\n");
    const TBatonIniS server;
    EXPECT_EQ(server.InstallFolder, Folder("server/"));
    TStringList list;
    // The leftover entry shows that CopyWorkFolders replaces the list's contents rather than
    // appending.
    list.Add("stale");
    server.CopyWorkFolders(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], Folder("server/one/"));
    // "two\" already ends in a separator, so none is added.
    EXPECT_EQ(list[1], Folder("server/two\\"));
}

// ---------------------------------------------------------------- Folders

TEST(ResolveFolderTest, DrivesSharesAndRootedValues) {
    // A leading backslash means relative to the install folder, while a drive letter or
    // "\\server\share" is absolute. "" and "\" give the install folder itself, and "\pkg" under
    // "/opt/kwt/" becomes "/opt/kwt/pkg/". Every result ends in a separator.
    struct Case {
        const char* install;
        const char* value;
        const char* resolved;
    } cases[] = {
        {"C:\\Inst\\", "\\Pkg", "C:\\Inst\\Pkg\\"},
        {"C:\\Inst\\", "D:\\Pkg", "D:\\Pkg\\"},
        {"C:\\Inst\\", "D:\\Pkg\\", "D:\\Pkg\\"},
        {"C:\\Inst\\", "Pkg", "C:\\Inst\\Pkg\\"},
        {"C:\\Inst\\", "\\\\server\\share\\pkg", "\\\\server\\share\\pkg\\"},
        {"C:\\Inst\\", "", "C:\\Inst\\"},
        {"C:\\Inst\\", "\\", "C:\\Inst\\"},
        {"/opt/kwt/", "/usr/share/pkg", "/usr/share/pkg/"},
        {"/opt/kwt/", "pkg", "/opt/kwt/pkg/"},
        {"/opt/kwt/", "\\pkg", "/opt/kwt/pkg/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveFolder(c.install, c.value), c.resolved) << c.install << " + " << c.value;
}

}  // namespace
}  // namespace kw
