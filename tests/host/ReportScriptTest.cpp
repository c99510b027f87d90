// The KTXR58 report made at once as a person would: parent items typed into
// the first page, HTML ticked on the system page, "直接查询" pressed. The
// program's server library of the demo installation writes the PDF and HTML
// report, and the viewer is asked to open it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// The text of a PDF file, as pdftotext reads it.
std::string PdfText(const fs::path& file) {
    std::string text;
    FILE* pipe = popen(("pdftotext -layout '" + file.string() + "' - 2>/dev/null").c_str(), "r");
    if (!pipe) return text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
}

// Runs kwshell --trace on the script in the demo installation with a report
// viewer that only writes down, in the file viewed, what it is asked to open.
ShellOutcome RunRecordingTheViewer(const DemoInstallation& demo, const std::string& script, const std::string& viewed) {
    const std::string viewer = demo.Write("viewer.sh", "#!/bin/sh\necho \"$1\" >> '" + viewed + "'\n");
    fs::permissions(viewer, fs::perms::owner_all);
    return RunCommand("KWT_REPORT_VIEWER='" + viewer + "' " + std::string(KWT_HOST_KWSHELL) + " --trace --script " +
                          demo.Write("run.script", script),
                      demo.Path() + "stderr.txt");
}

TEST(ReportScriptTest, ADirectQueryWritesThePdfAndHtmlReportOfTheChosenParentItems) {
    if (!KWT_HOST_REAL_MODULE) GTEST_SKIP() << "the report belongs to the module's form";
    DemoInstallation demo;
    ASSERT_TRUE(demo.Ready());
    const std::string viewed = demo.Path() + "viewed.txt";
    const ShellOutcome run =
        RunRecordingTheViewer(demo,
                              "focus sp01.BeginEdit\ntype FG-CH01\nfocus sp01.EndEdit\ntype FG-DK01\n"
                              "page tsOption2\nclick chkHTML\nclick btnQuery\n",
                              viewed);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    std::vector<fs::path> reports;
    for (const auto& entry : fs::recursive_directory_iterator(demo.Path() + "Server/Reports"))
        if (entry.is_regular_file()) reports.push_back(entry.path());
    fs::path pdf, html;
    for (const fs::path& file : reports) (file.extension() == ".pdf" ? pdf : html) = file;
    ASSERT_FALSE(pdf.empty()) << "no PDF report";
    ASSERT_FALSE(html.empty()) << "no HTML report";
    const std::string text = PdfText(pdf);
    for (const char* shown : {"FG-CH01", "FG-CH02", "FG-DK01", "SA-SEAT01", "人体工学办公椅"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("FG-DK02"), std::string::npos) << "outside the chosen range";
    EXPECT_NE(ReadWholeFile(html.string()).find("SA-SEAT01"), std::string::npos);
    EXPECT_NE(ReadWholeFile(viewed).find(pdf.filename().string()), std::string::npos) << "the report was opened";
}

// Report design registers the job, the library writes its report into the
// job's folder and the queue manager opens that report.
TEST(ReportScriptTest, ReportDesignOpensTheJobsReportThroughTheQueueManager) {
    if (!KWT_HOST_REAL_MODULE) GTEST_SKIP() << "the report belongs to the module's form";
    DemoInstallation demo;
    ASSERT_TRUE(demo.Ready());
    const std::string viewed = demo.Path() + "viewed.txt";
    const ShellOutcome run = RunRecordingTheViewer(
        demo, "focus sp01.BeginEdit\ntype FG-CH01\nfocus sp01.EndEdit\ntype FG-CH02\nclick btnDesign\n", viewed);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The run ends with Esc, which cancels; the value is the registered job.
    const size_t result = run.out.find("RESULT 2 ");
    ASSERT_NE(result, std::string::npos) << run.out;
    const std::string jobNo = run.out.substr(result + 9, run.out.find('\n', result) - result - 9);
    ASSERT_EQ(jobNo.size(), 14u) << "the job was registered: " << run.out;
    const std::string opened = ReadWholeFile(viewed);
    EXPECT_NE(opened.find("/Reports/" + jobNo + "/"), std::string::npos) << opened;
    EXPECT_NE(opened.find(".pdf"), std::string::npos) << opened;
}

}  // namespace
}  // namespace kw::testing
