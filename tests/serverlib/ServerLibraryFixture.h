// A scratch installation for the server library: registry stand-in with the
// server's install folder, a fresh demo company database, a report viewer
// that records the files it is asked to open; the library loaded by its path
// and run through its controller with a run array built as the condition
// forms build it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "appserver/CompanyDb.h"
#include "forms/base/SvrController.h"
#include "platform/core/CodePage.h"
#include "platform/os/DynLib.h"
#include "services/CodePageVariant.h"
#include "tests/appserver/SampleJobParams.h"
#include "tests/os/ScopedEnvironment.h"

namespace kw::testing {

class ServerLibraryFixture : public ::testing::Test {
protected:
    ServerLibraryFixture()
        : registry_("KWT_REGISTRY", scratch_.Write("registry.reg",
                                                   "[HKEY_LOCAL_MACHINE\\Software\\KWT\\Baton]\n"
                                                   "\"ServerPath\"=\"" +
                                                       scratch_.Path() + "Server\"\n")),
          database_("KWT_COMPANY_DB", scratch_.Path() + "Data/Company.db"),
          viewer_("KWT_REPORT_VIEWER",
                  scratch_.Write("viewer.sh", "#!/bin/sh\necho \"$1\" >> " + scratch_.Path() + "viewed.txt\n")) {
        std::filesystem::permissions(scratch_.Path() + "viewer.sh", std::filesystem::perms::owner_all);
        std::filesystem::create_directories(scratch_.Path() + "Data");
        OpenCompanyDb();  // created and seeded with the demo company
    }

    std::unique_ptr<TCompanyDb> Db() const { return kw::OpenCompanyDb(); }
    std::string Path() const { return scratch_.Path(); }
    std::string Viewed() const { return ReadFile(scratch_.Path() + "viewed.txt"); }

    // The condition values of the sample KTXR58 job, in code page 936 as
    // the form hands them to the library.
    static Variant Values() { return EncodeToCodePage(Ktxr58JobParams()[2], 936); }

    // The 12-element run array of a report kind.
    static Variant RunArray(const Variant& params, const std::string& jobNumber = "", const std::string& kind = "R",
                            bool directQuery = true) {
        const std::string reportNumber = (jobNumber.empty() ? "" : jobNumber.substr(0, 8)) + "0001";
        return Variant::ArrayOf({Variant(jobNumber), Variant(""), Variant("DEMO"), Variant("ZHANGWEI"),
                                 Variant("KWTDEMO"), params, Variant(1), Variant(kind), Variant(reportNumber),
                                 Variant(3), Variant(directQuery ? 1 : 0), Variant("936")});
    }

    // A range condition value, as the selection panels send it.
    static Variant Range(const char* begin, const char* end) {
        return Variant::ArrayOf({Variant("\x04"), Variant(begin), Variant(end)});
    }

    // Runs the sample job for the parent items first..last, whenever
    // entered; answers the library's error text.
    static std::string RunForParents(const char* first, const char* last) {
        Variant values = Values();
        values[1] = Range(first, last);
        values[2] = Range("", "");
        return Run(RunArray(values));
    }

    // Runs the library once with the array; answers its error text.
    static std::string Run(const Variant& runArray) {
        DynLib library;
        if (!library.Load(KTXR58S_PATH)) return "not loaded: " + library.ErrorText();
        auto getController = library.Function<TDLLSvrController*()>("GetSvrController");
        if (!getController) return "no GetSvrController";
        std::unique_ptr<TDLLSvrController> controller(getController());
        controller->Execute(runArray);
        std::u16string error;
        controller->GetErrorText(error);
        return WideToUtf8(error);
    }

    static std::string ReadFile(const std::string& fileName) {
        std::ifstream file(fileName, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The text of a PDF as pdftotext reads it; pages end with a form feed.
    static std::string PdfText(const std::string& fileName) {
        std::string text;
        FILE* pipe = popen(("pdftotext -layout '" + fileName + "' - 2>/dev/null").c_str(), "r");
        if (!pipe) return text;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
        return text;
    }

    // The one folder under Reports/ (direct queries get one per run).
    std::string OnlyReportFolder() const {
        std::string found;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.Path() + "Server/Reports"))
            found = entry.path().string() + "/";
        return found;
    }

private:
    ScratchFolder scratch_;
    ScopedEnv registry_, database_, viewer_;
};

}  // namespace kw::testing
