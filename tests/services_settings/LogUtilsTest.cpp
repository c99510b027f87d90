#include "services/LogUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ios>
#include <regex>
#include <system_error>

#include "platform/data/DBEngineError.h"
#include "platform/os/DynLib.h"
#include "platform/os/FilePaths.h"
#include "tests/services_settings/SettingsTestSupport.h"

namespace kw {
namespace {

using testing::InstallationTest;
using testing::ReadWholeFile;
using testing::ScopedEnv;

// A fixed moment, 5 March 2004 at 14:07:09.123, so that stamps and names can be compared exactly.
const double FifthOfMarch2004 = EncodeDate(2004, 3, 5) + EncodeTime(14, 7, 9, 123);

// Gives the stamp of the file written during the test: daily names use all of it, and monthly
// names use its first six characters.
std::string Today() { return FormatDateTime("yyyymmdd", Now()); }

TEST(LogNamesTest, PeriodStamps) {
    struct Case {
        const char* period;
        const char* stamp;
    } cases[] = {{"D", "20040305"}, {"M", "200403"},  {"Y", "2004"},
                 {"W", "20040305"}, {"", "20040305"}, {"d", "20040305"}};
    // Of these, only "M" and "Y" shorten the stamp, to year and month or to the year alone. "D",
    // "W", lower-case "d" and empty all give the full date.
    for (const Case& c : cases) EXPECT_EQ(LogPeriodStamp(c.period, FifthOfMarch2004), c.stamp) << c.period;
}

TEST(LogNamesTest, FileNamesAddLogUnlessTheNameHasADot) {
    // The name is joined as plain text: folder, "\Log\Alert_", name, "_" and stamp. A trailing
    // backslash on the folder therefore doubles up, and ".log" is added only when the name has no
    // dot, as "trace.txt" shows.
    EXPECT_EQ(AlertLogFileName("C:\\Inst\\", "libstrs", "D", FifthOfMarch2004),
              "C:\\Inst\\\\Log\\Alert_libstrs_20040305.log");
    EXPECT_EQ(NormalisePath(AlertLogFileName("/opt/kwt/", "libstrs", "D", FifthOfMarch2004)),
              "/opt/kwt/Log/Alert_libstrs_20040305.log");
    EXPECT_EQ(AlertLogFileName("/opt/kwt", "trace.txt", "M", FifthOfMarch2004),
              "/opt/kwt\\Log\\Alert_trace.txt_200403");
    EXPECT_EQ(AlertLogFileName("/b", "RERiziVodoNewFileU", "W", FifthOfMarch2004),
              "/b\\Log\\Alert_RERiziVodoNewFileU_20040305.log");
}

class LogWriterTest : public InstallationTest {};

TEST_F(LogWriterTest, TimeStampUsesTheSeparatorsOfTheSettings) {
    // The default is yyyy/mm/dd hh:nn:ss:zzz. The date separator replaces each "/", and the time
    // separator replaces each ":", including the one before the milliseconds.
    EXPECT_EQ(AlertLogTimeStamp(FifthOfMarch2004), "2004/03/05 14:07:09:123");
    FormatSettings().DateSeparator = '-';
    FormatSettings().TimeSeparator = '.';
    EXPECT_EQ(AlertLogTimeStamp(FifthOfMarch2004), "2004-03-05 14.07.09.123");
}

TEST_F(LogWriterTest, AlertLogAppendsStampedLinesUnderTheClientFolder) {
    // Both paths are set, showing that the client folder is chosen first.
    SetRegistry(RegValue("ClientPath", Folder("client")) + RegValue("ServerPath", Folder("server")));
    ASSERT_TRUE(WriteAlertLog("libstrs", "LINE[115] first", "D"));
    ASSERT_TRUE(WriteAlertLog("libstrs", "second", "D"));
    const std::string file = Folder("client/Log/Alert_libstrs_" + Today() + ".log");
    const std::string content = ReadWholeFile(file);
    // The regex must match the whole file, so it also proves that the two calls appended exactly
    // two lines, each "[stamp] text".
    EXPECT_TRUE(std::regex_match(content, std::regex(R"(\[\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}:\d{3}\] )"
                                                     R"(LINE\[115\] first\n)"
                                                     R"(\[[^\]]+\] second\n)")))
        << content;
}

TEST_F(LogWriterTest, AlertLogBaseFolderFallsBackToServerThenExecutable) {
    // An empty ClientPath falls through to ServerPath. The period "M" gives the name a
    // year-and-month stamp.
    SetRegistry(RegValue("ClientPath", "") + RegValue("ServerPath", Folder("server")));
    ASSERT_TRUE(WriteAlertLog("trace.txt", "to the server", "M"));
    EXPECT_EQ(LogTexts(Folder("server/Log/Alert_trace.txt_" + Today().substr(0, 6))),
              std::vector<std::string>{"to the server"});

    // With no Baton key at all, the folder of the running program is used. The file is removed
    // before and after because it could hold lines from earlier runs.
    SetRegistry(std::nullopt);
    const std::string hostFile = HostProgramFolder() + "Log/Alert_kwt_os_fallback_" + Today() + ".log";
    std::filesystem::remove(hostFile);
    ASSERT_TRUE(WriteAlertLog("kwt_os_fallback", "to the host", "D"));
    EXPECT_EQ(LogTexts(hostFile), std::vector<std::string>{"to the host"});
    std::filesystem::remove(hostFile);
}

TEST_F(LogWriterTest, DownloadLogAlwaysGoesUnderTheExecutable) {
    SetRegistry(RegValue("ClientPath", Folder("client")));
    // HostProgramFolder is the executable's folder with "/" added.
    EXPECT_EQ(HostProgramFolder(), std::filesystem::path(ExecutableFileName()).parent_path().string() + "/");
    const std::string hostFile = HostProgramFolder() + "Log/Alert_kwt_os_download_" + Today() + ".log";
    std::filesystem::remove(hostFile);
    ASSERT_TRUE(WriteDownloadLog("kwt_os_download", "fetched", "D"));
    EXPECT_EQ(LogTexts(hostFile), std::vector<std::string>{"fetched"});
    // ClientPath is set yet ignored, which shows in client/Log never being created.
    EXPECT_FALSE(std::filesystem::exists(Folder("client/Log")));
    std::filesystem::remove(hostFile);
}

TEST_F(LogWriterTest, ALineThatCannotBeWrittenAnswersFalse) {
    // A plain file used as ClientPath makes the Log folder impossible to create, so both writers
    // answer false.
    const std::string blocker = Write("blocker", "a file where a folder should be");
    SetRegistry(RegValue("ClientPath", blocker));
    EXPECT_FALSE(WriteAlertLog("libstrs", "lost", "D"));
    EXPECT_FALSE(WriteErrorLogLine("lost"));

    // A folder sitting at the log file's own path blocks the open, a second way for a write to
    // fail.
    Write("client/Log/Alert_libstrs_" + Today() + ".log/x", "a folder where the file should be");
    SetRegistry(RegValue("ClientPath", Folder("client")));
    EXPECT_FALSE(WriteAlertLog("libstrs", "lost", "D"));
}

TEST_F(LogWriterTest, ErrorLogUsesShortDateAndLongTimeFormats) {
    SetRegistry(RegValue("ClientPath", Folder("client")));
    // The error-log stamp uses the short date format with "/" replaced by the date separator, here
    // mm-dd-yyyy, then hh:nn:ss with no milliseconds. "50%" checks that the text is written
    // literally.
    FormatSettings().ShortDateFormat = "mm/dd/yyyy";
    FormatSettings().DateSeparator = '-';
    ASSERT_TRUE(WriteErrorLogLine("50% of it"));
    const std::string content = ReadWholeFile(Folder("client/Log/Alert_NorvexGenerator_" + Today() + ".log"));
    EXPECT_TRUE(std::regex_match(content, std::regex(R"(\[\d{2}-\d{2}-\d{4} \d{2}:\d{2}:\d{2}\] 50% of it\n)")))
        << content;
}

TEST_F(LogWriterTest, ErrorLogFallsBackToServerThenTemporaryFolderThenTmp) {
    // The error log's file name is always Alert_NorvexGenerator with a daily stamp; only the base
    // folder changes below.
    const std::string name = "Log/Alert_NorvexGenerator_" + Today() + ".log";
    SetRegistry(RegValue("ServerPath", Folder("server")));
    ASSERT_TRUE(WriteErrorLogLine("server"));
    EXPECT_EQ(LogTexts(Folder("server/" + name)), std::vector<std::string>{"server"});

    SetRegistry(std::nullopt);
    {
        // With no registry values, the TMPDIR folder is used; ScopedEnv puts the variable back
        // when the block ends.
        ScopedEnv tmpdir("TMPDIR", Folder("temp"));
        ASSERT_TRUE(WriteErrorLogLine("temp"));
        EXPECT_EQ(LogTexts(Folder("temp/" + name)), std::vector<std::string>{"temp"});
    }
    // A temporary folder longer than 255 characters is not taken.
    const std::string marker = "kwt-os-long-temp-" + std::to_string(::getpid());
    // The /tmp file is shared with other runs that append to it, so the test searches for the
    // process-id marker instead of comparing the whole content.
    ScopedEnv tmpdir("TMPDIR", Folder(std::string(260, 't')));
    ASSERT_TRUE(WriteErrorLogLine(marker));
    EXPECT_NE(ReadWholeFile("/tmp/" + name).find(marker), std::string::npos);
}

// One report scenario: a name for the generated test, the call to make, and the expected log lines
// once LogTexts strips their stamps.
struct ReportCase {
    const char* what;
    std::function<void()> report;
    std::vector<std::string> lines;
};

// The header is 34 dashes, then " on <location> " when the location is not blank, then 34 more.
const std::string Dashes(34, '-');

class ErrorReportTest : public InstallationTest, public ::testing::WithParamInterface<ReportCase> {};

// The lines are compared in full and in order, so an extra or missing line fails the case.
TEST_P(ErrorReportTest, WritesTheLinesInOrder) {
    SetRegistry(RegValue("ClientPath", Folder("client")));
    GetParam().report();
    EXPECT_EQ(LogTexts(Folder("client/Log/Alert_NorvexGenerator_" + Today() + ".log")), GetParam().lines);
}

// A blank location leaves 68 dashes with nothing between them. A programmer message of only spaces
// is dropped, while one with text keeps every space after "Programer Message:". The last lambda
// names each test by its what field.
INSTANTIATE_TEST_SUITE_P(
    Reports, ErrorReportTest,
    ::testing::Values(ReportCase{"HeaderOnly",
                                 [] { WriteErrorReport(nullptr, "DecodeSQLSa", "  "); },
                                 {Dashes + " on DecodeSQLSa " + Dashes}},
                      ReportCase{"BlankLocationAndProgrammerMessage",
                                 [] { WriteErrorReport(nullptr, " \t", " keep  blanks "); },
                                 {Dashes + Dashes, "Programer Message:  keep  blanks "}},
                      ReportCase{
                          "OtherErrorKeepsPercentSigns",
                          [] {
                              // For a plain exception the report names its type on a line ending
                              // in "\r", then gives one numbered message with %s and %d left as
                              // written, then a count of 1.
                              const std::runtime_error error("100% %s %d done");
                              WriteErrorReport(&error, "Here", "");
                          },
                          {Dashes + " on Here " + Dashes, DesignText("讯息信息:"), "Exception is runtime_error\r",
                           "Message 01: 100% %s %d done", "ErrorMessage Count: 1"}},
                      ReportCase{"PlatformErrorByClassName",
                                 [] {
                                     // Platform exceptions are named by their class. A non-blank
                                     // programmer message comes last.
                                     const EConvertError error("'$ZZ' is not a valid integer value");
                                     WriteErrorReport(&error, "Here", "why");
                                 },
                                 {Dashes + " on Here " + Dashes, DesignText("讯息信息:"),
                                  "Exception is EConvertError\r", "Message 01: '$ZZ' is not a valid integer value",
                                  "ErrorMessage Count: 1", "Programer Message: why"}},
                      ReportCase{"DatabaseEngineSubErrors",
                                 [] {
                                     // Each engine sub-error gets its own numbered line with code
                                     // and message, and the count is the number of sub-errors. No
                                     // "Exception is" line appears for this kind.
                                     const EDBEngineError error("engine", {{17, "first %s"}, {42, "second"}});
                                     WriteErrorReport(&error, "Db", "");
                                 },
                                 {Dashes + " on Db " + Dashes, DesignText("讯息信息:"),
                                  "EDBEngineError Error 01: Code: 17, Message: first %s",
                                  "EDBEngineError Error 02: Code: 42, Message: second", "ErrorMessage Count: 2"}},
                      ReportCase{"SystemCallError",
                                 [] {
                                     // A system_error is reported as EWin32Error with its error
                                     // value (2 for ENOENT) and its what() text.
                                     const std::system_error error(ENOENT, std::generic_category(), "open");
                                     WriteErrorReport(&error, "Sys", "");
                                 },
                                 {Dashes + " on Sys " + Dashes, DesignText("讯息信息:"),
                                  "EWin32Error Error 01: Code: 2, Message: " +
                                      std::string(std::system_error(ENOENT, std::generic_category(), "open").what()),
                                  "ErrorMessage Count: 1"}},
                      ReportCase{"InputOutputError",
                                 [] {
                                     // A filesystem_error is reported as EInOutError with code 13
                                     // for permission_denied, followed by its what() text.
                                     const std::filesystem::filesystem_error error(
                                         "copy", std::make_error_code(std::errc::permission_denied));
                                     WriteErrorReport(&error, "Io", "");
                                 },
                                 {Dashes + " on Io " + Dashes, DesignText("讯息信息:"),
                                  "EInOutError Error 01: Code: 13, Message: " +
                                      std::string(std::filesystem::filesystem_error(
                                                      "copy", std::make_error_code(std::errc::permission_denied))
                                                      .what()),
                                  "ErrorMessage Count: 1"}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kw
