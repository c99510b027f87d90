// KTXR58S through its export, as direct query, design and web report run it.
#include <filesystem>
#include <sstream>

#include "platform/data/RpcCodec.h"
#include "tests/serverlib/ServerLibraryFixture.h"

namespace kw::testing {

namespace {

Variant List(std::initializer_list<const char*> items) {
    std::vector<Variant> list = {Variant("\x05")};
    for (const char* item : items) list.push_back(Variant::ArrayOf({Variant(item)}));
    return Variant::ArrayOf(list);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// pdftotext drops or adds blanks between glyphs of different scripts, so
// texts of a PDF are compared without blanks.
std::string Squeezed(const std::string& text) {
    std::string squeezed;
    for (char c : text)
        if (c != ' ') squeezed += c;
    return squeezed;
}

bool Shows(const std::string& pdfText, const std::string& expected) {
    return Squeezed(pdfText).find(Squeezed(expected)) != std::string::npos;
}

// The words pdftotext finds, each with its box in points ("xMin", "yMin",
// "xMax", "yMax").
std::string PdfWords(const std::string& fileName) {
    std::string words;
    FILE* pipe = popen(("pdftotext -bbox '" + fileName + "' - 2>/dev/null").c_str(), "r");
    if (!pipe) return words;
    for (char buffer[4096]; size_t n = fread(buffer, 1, sizeof buffer, pipe);) words.append(buffer, n);
    pclose(pipe);
    return words;
}

// An edge of the first word that starts with start, searched from from; -1
// when there is none.
double WordEdge(const std::string& words, const std::string& start, const std::string& edge, size_t from = 0) {
    const size_t text = words.find(">" + start, from);
    if (text == std::string::npos) return -1;
    const size_t at = words.rfind(edge + "=\"", text);
    return std::stod(words.substr(at + edge.size() + 2));
}

std::vector<std::string> Pages(const std::string& pdfText) {
    std::vector<std::string> pages;
    std::stringstream stream(pdfText);
    for (std::string page; std::getline(stream, page, '\f');)
        if (!page.empty() && page != "\n") pages.push_back(page);
    return pages;
}

// A job stored as the application server stores it, with output bits.
void StoreJob(TCompanyDb& db, const std::string& jobNumber, const Variant& params) {
    db.Execute(
        "INSERT INTO JOBS (JOBNO, SUBMITTED, COMPANY, USERID, PROGRAMME, PROGKIND, ORIGIN, PARAMS) "
        "VALUES (?, '2024-01-15 08:00:00.000', 'DEMO', 'ZHANGWEI', 'KTXR58', 'R', 'L', ?)",
        {jobNumber, DbBlob{EncodeVariant(params)}});
}

}  // namespace

using ServerLibrary = ServerLibraryFixture;

TEST_F(ServerLibrary, DirectQueryWritesPdfOfTheListedParentsAndOpensIt) {
    ASSERT_EQ(Run(RunArray(Values())), "");

    const std::string folder = OnlyReportFolder();
    EXPECT_NE(folder.find("/Server/Reports/Query_"), std::string::npos) << folder;
    const std::string pdf = folder + "KTXR58_0001.pdf";
    EXPECT_FALSE(std::filesystem::exists(folder + "KTXR58_0001.html"));  // output bit 1 only
    EXPECT_EQ(Viewed(), pdf + "\n");
    const std::string text = PdfText(pdf);
    for (const char* expected :
         {"产品结构明细表", "科维办公家具(演示)有限公司", "选择品号", "FG-CH01, FG-CH02, FG-DK01", "人体工学办公椅",
          "SA-SEAT01", "PT-HEAD01", "电动升降办公桌", "SA-LIFT01", "元件品号", "第 1 页 / 共 1 页",
          "本报表仅供内部使用", "制表:", "2024/01/15"})
        EXPECT_TRUE(Shows(text, expected)) << expected;
    // Only lines that count towards the standard cost; FG-CH02 is listed.
    EXPECT_EQ(text.find("PK-BOX01"), std::string::npos);
    EXPECT_EQ(text.find("FG-DK02"), std::string::npos);
}

struct SelectionCase {
    const char* name;
    Variant items;
    Variant entryDates, changeDates;
    const char* effectiveDate;
    const char* costOnly;
    std::vector<const char*> present, absent;
};

TEST_F(ServerLibrary, SelectsParentsAndLinesByTheConditions) {
    const SelectionCase cases[] = {
        {"range, effective before the head rest, all lines",
         Range("FG-CH01", "FG-CH02"),
         Range("", ""),
         Range("", ""),
         "20230501",
         "N",
         {"FG-CH01", "FG-CH02", "PK-BOX01", "包材不计标准成本"},
         {"PT-HEAD01", "FG-DK01"}},
        {"list, old leather quantity in force",
         List({"SA-SEAT02"}),
         Range("", ""),
         Range("", ""),
         "20230201",
         "Y",
         {"SA-SEAT02", "旧版皮面用量"},
         {"改版后用量", "FG-CH01"}},
        {"no effective date: every line",
         List({"SA-SEAT02"}),
         Range("", ""),
         Range("", ""),
         "",
         "Y",
         {"旧版皮面用量", "改版后用量"},
         {}},
        {"entry dates, wrong order",
         Range("", ""),
         Range("20230220", "20230218"),
         Range("", ""),
         "",
         "Y",
         {"FG-DK01", "SA-LIFT01", "SA-TOP02"},
         {"FG-CH01", "SA-SEAT01"}},
        {"changed within",
         Range("", ""),
         Range("", ""),
         Range("20231001", "20231231"),
         "",
         "Y",
         {"FG-DK01", "SA-LIFT01"},
         {"FG-CH01", "FG-CH02", "SA-SEAT02"}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Variant values = Values();
        values[1] = c.items;
        values[2] = c.entryDates;
        values[3] = c.changeDates;
        values[5] = Variant(c.effectiveDate);
        values[6] = Variant(c.costOnly);
        Variant params = EncodeToCodePage(Ktxr58JobParams(), 936);
        params[0][13] = Variant(2);  // HTML only
        params[2] = values;
        ASSERT_EQ(Run(RunArray(params, "", "R", false)), "");
        const std::string folder = OnlyReportFolder();
        EXPECT_FALSE(std::filesystem::exists(folder + "KTXR58_0001.pdf"));
        const std::string html = ReadFile(folder + "KTXR58_0001.html");
        for (const char* expected : c.present) EXPECT_NE(html.find(expected), std::string::npos) << expected;
        for (const char* unexpected : c.absent) EXPECT_EQ(html.find(unexpected), std::string::npos) << unexpected;
        std::filesystem::remove_all(folder);
    }
}

TEST_F(ServerLibrary, StoredJobGivesOutputBitsAndFolderByJobNumber) {
    Variant params = Ktxr58JobParams();
    params[0][13] = Variant(3);  // report file and HTML
    StoreJob(*Db(), "20240115000007", params);

    ASSERT_EQ(Run(RunArray(Values(), "20240115000007", "R", false)), "");

    const std::string folder = Path() + "Server/Reports/20240115000007/";
    const std::string html = ReadFile(folder + "KTXR58_202401150001.html");
    EXPECT_NE(html.find("<th>元件品号</th>"), std::string::npos);
    EXPECT_NE(html.find("作业编号: 20240115000007"), std::string::npos);
    EXPECT_TRUE(Shows(PdfText(folder + "KTXR58_202401150001.pdf"), "SA-SEAT01"));
    EXPECT_EQ(Viewed(), "");  // design and stored jobs open nothing here
}

TEST_F(ServerLibrary, PagePerParentRepeatsHeadsAndPlacesTheBlocks) {
    Variant values = Values();
    values[4] = Variant("Y");
    values[7][1] = Variant(false);  // sign-off once, at the end
    values[8][1] = Variant(true);   // footer on every page
    values[9] = Variant::ArrayOf({Variant(3), Variant("公历 DDMMYYYY")});
    ASSERT_EQ(Run(RunArray(values)), "");

    const std::vector<std::string> pages = Pages(PdfText(OnlyReportFolder() + "KTXR58_0001.pdf"));
    ASSERT_EQ(pages.size(), 3u);
    const char* parents[] = {"FG-CH01", "FG-CH02", "FG-DK01"};
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(Shows(pages[i], std::string("主件品号: ") + parents[i])) << i;
        EXPECT_EQ(Count(Squeezed(pages[i]), "主件品号:"), 1u) << i;
        EXPECT_TRUE(Shows(pages[i], "元件品号")) << i;
        EXPECT_TRUE(Shows(pages[i], "第 " + std::to_string(i + 1) + " 页 / 共 3 页")) << i;
        EXPECT_TRUE(Shows(pages[i], "本报表仅供内部使用")) << i;
        EXPECT_EQ(Shows(pages[i], "核准:"), i == 2) << i;
    }
    EXPECT_TRUE(Shows(pages[0], "15/01/2024"));  // print date in day-month-year
    EXPECT_TRUE(Shows(pages[0], "10/01/2023"));  // FG-CH01 entered
}

TEST_F(ServerLibrary, LongReportRunsOverPagesWithTheHeadsOnEach) {
    {
        auto db = Db();
        TDbTransaction transaction(*db);
        for (int p = 0; p < 30; ++p) {
            const std::string item = "LONG-" + std::to_string(100 + p);
            db->Execute("INSERT INTO INVMB (MB001, MB002) VALUES (?, '长清单主件')", {item});
            db->Execute("INSERT INTO BOMMC (MC001, MC003) VALUES (?, '20240101')", {item});
            for (int l = 1; l <= 10; ++l)
                db->Execute("INSERT INTO BOMMD (MD001, MD002, MD003, MD004) VALUES (?, ?, 'HW-SCR01', 1)",
                            {item, std::to_string(l * 10)});
        }
        transaction.Commit();
    }
    ASSERT_EQ(RunForParents("LONG-100", "LONG-129"), "");

    const std::vector<std::string> pages = Pages(PdfText(OnlyReportFolder() + "KTXR58_0001.pdf"));
    ASSERT_GT(pages.size(), 5u);
    size_t parents = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        parents += Count(Squeezed(pages[i]), "主件品号:LONG-") - Count(pages[i], "(续上页)");
        EXPECT_TRUE(Shows(pages[i], "元件品号")) << i;
        EXPECT_TRUE(Shows(pages[i], "第 " + std::to_string(i + 1) + " 页 / 共 " + std::to_string(pages.size()) + " 页"))
            << i;
    }
    EXPECT_EQ(parents, 30u);
    // The last page goes on with LONG-129's lines under its band, marked.
    EXPECT_TRUE(Shows(pages.back(), "主件品号: LONG-129")) << pages.back();
    EXPECT_TRUE(Shows(pages.back(), "(续上页)")) << pages.back();
}

// A band is set from its parts side by side, or laid out whole when it has
// a character no font shows; one too wide for its line has the name cut
// with "…": either way it stays on its line and its parts read in order.
TEST_F(ServerLibrary, ParentBandsStayOnTheirLineWithTheirPartsInOrder) {
    std::string wide;
    for (int i = 0; i < 80; ++i) wide += "长";
    const struct {
        const char* label;
        std::string item, name;
        std::string shown;  // the name as pdftotext reads it
    } cases[] = {
        {"parts side by side", "BAND-1", "会议桌", "会议桌"},
        {"too wide for its line", "BAND-2", wide, wide.substr(0, 3 * 20)},
        // U+E000 (private use): drawn as a box, which has no text.
        {"a character no font shows", "BAND-3", "桌\xee\x80\x80面", "桌"},
    };
    {
        auto db = Db();
        TDbTransaction transaction(*db);
        for (const auto& c : cases) {
            db->Execute("INSERT INTO INVMB (MB001, MB002, MB003, MB004) VALUES (?, ?, '规格甲', 'SET')", {c.item, c.name});
            db->Execute("INSERT INTO BOMMC (MC001, MC003) VALUES (?, '20240101')", {c.item});
            db->Execute("INSERT INTO BOMMD (MD001, MD002, MD003, MD004) VALUES (?, '0010', 'HW-SCR01', 1)", {c.item});
        }
        transaction.Commit();
    }
    ASSERT_EQ(RunForParents("BAND-1", "BAND-3"), "");
    const std::string text = PdfText(OnlyReportFolder() + "KTXR58_0001.pdf");
    std::stringstream lines(text);
    std::vector<std::string> bands;
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("主件品号") != std::string::npos) bands.push_back(Squeezed(line));
        joined += Squeezed(line);
    }
    ASSERT_EQ(bands.size(), std::size(cases)) << text;
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(bands[i].find("主件品号:" + cases[i].item + cases[i].shown), 0u) << bands[i];
    }
    // pdftotext reads the box of a character no font has as digits on two
    // lines, so the parts after the name are counted over the whole text.
    EXPECT_EQ(Count(joined, "规格甲单位:SET标准批量:1录入日期:2024/01/01"), std::size(cases)) << text;
    // The cut name ends in "…" (read as "...") and the spec follows on its line.
    EXPECT_TRUE(bands[1].find("…规格甲") != std::string::npos || bands[1].find("...规格甲") != std::string::npos)
        << bands[1];
}

// A cell too wide for its column is cut with "…" before the next column
// begins, whatever its letters' widths (wide capitals, CJK); the heads and
// dates of the demo company are not cut.
TEST_F(ServerLibrary, CellsTooWideForTheirColumnEndBeforeTheNextOne) {
    const std::string component(18, 'W');
    std::string name;
    for (int i = 0; i < 30; ++i) name += "宽";
    {
        auto db = Db();
        TDbTransaction transaction(*db);
        db->Execute("INSERT INTO INVMB (MB001, MB002) VALUES (?, ?)", {component, name});
        db->Execute("INSERT INTO INVMB (MB001, MB002) VALUES ('CUT-1', '主件')");
        db->Execute("INSERT INTO BOMMC (MC001, MC003) VALUES ('CUT-1', '20240101')");
        db->Execute("INSERT INTO BOMMD (MD001, MD002, MD003, MD004) VALUES ('CUT-1', '0010', ?, 1)", {component});
        transaction.Commit();
    }
    ASSERT_EQ(RunForParents("CUT-1", "CUT-1"), "");
    const std::string words = PdfWords(OnlyReportFolder() + "KTXR58_0001.pdf");
    auto rightEdgeOf = [&](const std::string& start) { return WordEdge(words, start, "xMax"); };
    // Columns: 项次 from 30 (34 wide), 元件品号 from 64 (78), 品名 from 142 (110), 规格 from 252.
    const struct {
        std::string start;
        double nextColumn;
    } cells[] = {{"WWWW", 142}, {"宽宽宽", 252}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.start);
        const double right = rightEdgeOf(cell.start);
        ASSERT_GT(right, 0) << words;
        EXPECT_LE(right, cell.nextColumn);
    }
    EXPECT_NE(words.find("…</word>"), std::string::npos) << words;
    EXPECT_EQ(words.find(">损耗"), words.find(">损耗率%")) << "the head is whole";
}

// The heading's conditions and the footer's lines have rows of their own
// height: a text too long for its place is cut with "…", not wrapped into
// the row below.
TEST_F(ServerLibrary, HeadingAndFooterTextsStayOnTheirRows) {
    std::vector<Variant> items = {Variant("\x05")};
    for (int i = 10; i < 40; ++i) items.push_back(Variant::ArrayOf({Variant("LST-" + std::to_string(i))}));
    std::string footer;
    for (int i = 0; i < 100; ++i) footer += "页";
    Variant values = Values();
    values[1] = Variant::ArrayOf(items);
    values[8][4] = Variant(Utf8ToCodePage(footer, CP_GBK));
    ASSERT_EQ(Run(RunArray(values)), "");
    const std::string words = PdfWords(OnlyReportFolder() + "KTXR58_0001.pdf");
    const struct {
        const char* label;
        std::string row;   // a word that starts the row
        std::string part;  // how the long text's words start
    } cases[] = {{"the chosen items", "选择品号:", "LST-"}, {"a footer line", "本报表仅供内部使用", "页页"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const double row = WordEdge(words, c.row, "yMin");
        ASSERT_GT(row, 0) << words;
        int found = 0;
        for (size_t at = words.find(">" + c.part); at != std::string::npos; at = words.find(">" + c.part, at + 1)) {
            EXPECT_EQ(WordEdge(words, c.part, "yMin", at), row) << words.substr(at, 40);
            ++found;
        }
        EXPECT_GT(found, 0);
    }
    EXPECT_NE(words.find("…</word>"), std::string::npos);
}

TEST_F(ServerLibrary, EmptySelectionGivesAReportThatSaysSo) {
    Variant values = Values();
    values[1] = Range("ZZ-000", "ZZ-999");
    ASSERT_EQ(Run(RunArray(values)), "");
    const std::string text = PdfText(OnlyReportFolder() + "KTXR58_0001.pdf");
    EXPECT_TRUE(Shows(text, "没有符合条件的主件品号"));
    EXPECT_TRUE(Shows(text, "第 1 页 / 共 1 页"));
}

TEST_F(ServerLibrary, WebReportWritesTheRowsIntoTheMainTable) {
    ASSERT_EQ(Run(RunArray(Values(), "20240115000008", "cr", false)), "");

    auto db = Db();
    const std::string table = "KTXR5820240115000008202401150001";
    const DbRows rows = db->Query("SELECT PARENT, COMPONENT, COMPONENT_NAME FROM \"" + table +
                                  "\" WHERE PARENT = 'FG-CH01' ORDER BY SEQ");
    ASSERT_EQ(rows.rows.size(), 8u);  // ten lines less the two of packaging, which do not count towards cost
    EXPECT_EQ(DbText(rows.rows[0][1]), "SA-SEAT01");
    EXPECT_EQ(DbText(rows.rows[0][2]), "座垫总成(网布)");
    const DbRows head = db->Query("SELECT VALUE FROM \"" + table + "_HEAD\" WHERE CAPTION = '选择品号'");
    ASSERT_EQ(head.rows.size(), 1u);
    EXPECT_EQ(DbText(head.rows[0][0]), "FG-CH01, FG-CH02, FG-DK01");
    EXPECT_FALSE(std::filesystem::exists(Path() + "Server/Reports"));
}

TEST_F(ServerLibrary, BadInputIsAnsweredAsText) {
    Variant fewSlots = Values();
    fewSlots.array().redimLast(5);
    Variant badDate = Values();
    badDate[5] = Variant("2024-01-01");
    Variant badRange = Values();
    badRange[2] = Variant::ArrayOf({Variant("20230101"), Variant("20231231")});
    const struct {
        const char* name;
        Variant run;
        const char* error;
    } cases[] = {
        {"not an array", Variant("KTXR58"), "0 elements"},
        {"five elements", Variant::ArrayOf({Variant(1), Variant(2), Variant(3), Variant(4), Variant(5)}), "5 elements"},
        {"no values", RunArray(Variant()), "no condition values"},
        {"five slots", RunArray(fewSlots), "hold 5 slots"},
        {"effective date not a date", RunArray(badDate), "condition 5"},
        {"entry dates not a range", RunArray(badRange), "condition 2"},
        {"web table name", RunArray(Values(), "2024'; DROP", "CR", false), "cannot name a web report table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Run(c.run);
        EXPECT_EQ(error.rfind("KTXR58S: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(ServerLibrary, RunsAgainAfterTheFormUnloadedIt) {
    // The forms load and unload the library around every run.
    ASSERT_EQ(Run(RunArray(Values(), "20240115000011", "R", false)), "");
    ASSERT_EQ(Run(RunArray(Values(), "20240115000012", "R", false)), "");
    EXPECT_TRUE(Shows(PdfText(Path() + "Server/Reports/20240115000012/KTXR58_202401150001.pdf"), "SA-SEAT01"));
}

TEST_F(ServerLibrary, MissingDatabaseIsAnErrorAndNotCreated) {
    const std::string missing = Path() + "Elsewhere/Company.db";
    ScopedEnv database("KWT_COMPANY_DB", missing);
    const std::string error = Run(RunArray(Values()));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace kw::testing
