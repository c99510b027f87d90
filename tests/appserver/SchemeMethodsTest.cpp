// Condition schemes through LoadTable, InsertConTable, DeleteConTable,
// ChangeConName and the provider "pvdConSave", in-process and over TCP, on
// each engine of the company database.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/data/ClientDataSet.h"
#include "tests/appserver/AppServerClient.h"

namespace kw::testing {
namespace {

// Every scheme key and every insert uses this program code.
const char* const Program = "KTXR58";

enum class TOp { Insert, Replace, Delete, Rename };

// date defaults to a valid YYYYMMDD value. Only the date cases override it.
struct SchemeStep {
    const char* label;
    TOp op;
    const char* user;
    const char* name;
    const char* second;  // value text (insert), new name (rename)
    bool accepted;
    const char* date = "20240115";
};

// Run in order on one connection; each step says whether the server takes it.
const SchemeStep Steps[] = {
    {"first scheme", TOp::Insert, "ZHANGWEI", "月报", "v1", true},
    {"same name for another user", TOp::Insert, "LIMEI", "月报", "limei", true},
    {"existing key without the flag", TOp::Insert, "ZHANGWEI", "月报", "v2", false},
    {"existing key with the flag", TOp::Replace, "ZHANGWEI", "月报", "v3", true},
    {"second scheme", TOp::Insert, "ZHANGWEI", "周报", "w1", true},
    {"rename onto an existing name", TOp::Rename, "ZHANGWEI", "月报", "周报", false},
    {"rename to a new name", TOp::Rename, "ZHANGWEI", "月报", "年报", true},
    {"rename of a missing scheme", TOp::Rename, "ZHANGWEI", "不存在", "别名", false},
    {"rename of another user's scheme", TOp::Rename, "LIMEI", "年报", "YEAR", false},
    {"rename to a latin name", TOp::Rename, "ZHANGWEI", "周报", "week", true},
    {"rename differing in letter case only", TOp::Rename, "ZHANGWEI", "week", "WEEK", true},
    {"name of 20 bytes", TOp::Insert, "ZHANGWEI", "12345678901234567890", "x", true},
    {"name of 21 bytes", TOp::Insert, "ZHANGWEI", "123456789012345678901", "x", false},
    {"ten Chinese characters are 20 bytes", TOp::Insert, "ZHANGWEI", "一二三四五六七八九十", "x", true},
    {"eleven Chinese characters", TOp::Insert, "ZHANGWEI", "一二三四五六七八九十一", "x", false},
    {"blank name", TOp::Insert, "ZHANGWEI", "   ", "x", false},
    {"blanks around a name are kept", TOp::Insert, "ZHANGWEI", " 前后 ", "x", true},
    {"creation date not YYYYMMDD", TOp::Insert, "ZHANGWEI", "坏日期", "x", false, "2024-01-15"},
    {"impossible creation date", TOp::Insert, "ZHANGWEI", "坏日期", "x", false, "20240230"},
    {"delete", TOp::Delete, "ZHANGWEI", "WEEK", "", true},
    {"delete again", TOp::Delete, "ZHANGWEI", "WEEK", "", false},
};

// What the provider delivers afterwards: name -> value text per user.
const std::map<std::string, std::map<std::string, std::string>> Expected = {
    {"ZHANGWEI", {{"年报", "v3"}, {"12345678901234567890", "x"}, {"一二三四五六七八九十", "x"}, {" 前后 ", "x"}}},
    {"LIMEI", {{"月报", "limei"}}},
};

// DeleteConTable takes one key of name, user and program. ChangeConName takes the old key and the
// new key.
Variant Key(const char* name, const char* user) { return Variant::ArrayOf({Data(name), Data(user), Data(Program)}); }

// Insert and Replace differ only in the last element of the insert row, which is true for Replace.
// The server answers with a text that is empty when the step was taken. The test compares that
// emptiness with step.accepted.
std::string RunStep(TSocketConnection& server, const SchemeStep& step) {
    Variant answer;
    switch (step.op) {
        case TOp::Insert:
        case TOp::Replace:
            // The row's elements are name, user, date, program, field list, value text and replace
            // flag. Other tests read the same positions back from the provider.
            answer = Call(server, "InsertConTable",
                          {Variant::ArrayOf({Data(step.name), Data(step.user), Data(step.date), Data(Program),
                                             Data("sp01.style;chk04.checked;"), Data(step.second),
                                             Variant(step.op == TOp::Replace)})});
            break;
        case TOp::Delete: answer = Call(server, "DeleteConTable", {Key(step.name, step.user)}); break;
        case TOp::Rename:
            answer = Call(server, "ChangeConName", {Key(step.name, step.user), Key(step.second, step.user)});
            break;
    }
    EXPECT_TRUE(answer.isText()) << step.label;
    return Utf8Of(answer);
}

// The provider's records of user and program, read like the scheme list does.
std::map<std::string, std::string> LoadSchemes(TSocketConnection& server, const char* user) {
    Call(server, "LoadTable", {Variant::ArrayOf({Data(user), Data(Program)})});
    TClientDataSet dataSet(nullptr);
    dataSet.SetRemoteServer(&server);
    dataSet.SetProviderName(SchemeProviderName);
    dataSet.SetIndexFieldNames("NCONDITION;CREATOR;PROGRAMME");
    dataSet.Open();
    std::map<std::string, std::string> schemes;
    const int count = dataSet.RecordCount();
    // The record index and the data set's cursor advance together, so after RecordCount records
    // Eof must hold.
    for (int i = 0; i < count; ++i, dataSet.Next()) {
        EXPECT_EQ(dataSet.FieldByName("CREATOR").AsString(), user);
        EXPECT_EQ(dataSet.FieldByName("PROGRAMME").AsString(), Program);
        schemes[Utf8Of(dataSet.FieldByName("NCONDITION").Value())] = Utf8Of(dataSet.FieldByName("VCONDITION").Value());
    }
    EXPECT_TRUE(dataSet.Eof());
    return schemes;
}

using SchemeMethodsTest = ServedDatabaseTest;

// The steps depend on their order. The first scheme gets v3 from the replace step and is then
// renamed to the yearly name. The second goes to "week", then "WEEK", and is then deleted, so it
// is missing from Expected. The other user's scheme is untouched by the rename refused for that
// user.
TEST_P(SchemeMethodsTest, StepsAreTakenOrRefusedAndTheProviderShowsTheResult) {
    auto server = Database().Connect();
    for (const SchemeStep& step : Steps) {
        std::string error = RunStep(*server, step);
        EXPECT_EQ(error.empty(), step.accepted) << step.label << ": \"" << error << "\"";
    }
    for (const auto& [user, schemes] : Expected) EXPECT_EQ(LoadSchemes(*server, user.c_str()), schemes) << user;
    // The refusals above are the last errors the connection remembers.
    EXPECT_FALSE(Utf8Of(Call(*server, "ErrorDescript")).empty());
}

// Inserting the same key with the flag must overwrite the record, not add one. The rows come from
// packet[1], and their columns follow the insert order: index 2 is the date, 4 the field list and
// 5 the value.
TEST_P(SchemeMethodsTest, ReplacingKeepsOneRecordWithTheNewDateAndValue) {
    auto server = Database().Connect();
    auto insert = [&](const char* date, const char* value, bool replace) {
        return Utf8Of(Call(*server, "InsertConTable",
                           {Variant::ArrayOf({Data("方案"), Data("DS"), Data(date), Data(Program), Data("a.text;"),
                                              Data(value), Variant(replace)})}));
    };
    ASSERT_EQ(insert("20240101", "old", false), "");
    ASSERT_EQ(insert("20240301", "new", true), "");
    Call(*server, "LoadTable", {Variant::ArrayOf({Data("DS"), Data(Program)})});
    Variant packet = Call(*server, "AS_GetRecords", {Variant(SchemeProviderName)});
    const Variant& rows = packet[1];
    ASSERT_EQ(rows.array().size(), 1u);
    EXPECT_EQ(Utf8Of(rows[0][2]), "20240301");
    EXPECT_EQ(Utf8Of(rows[0][4]), "a.text;");
    EXPECT_EQ(Utf8Of(rows[0][5]), "new");
}

// Separator control characters and CR LF line breaks must survive storage byte for byte. The
// literal is split after each escape so that a following hex letter or digit, such as F, is not
// absorbed into it.
TEST_P(SchemeMethodsTest, ValueTextsKeepTheirSeparatorsAndLineBreaks) {
    auto server = Database().Connect();
    const std::string value =
        "sp_UserChoice\x03"
        "False\x03"
        "FG-CH01\x01人体工学办公椅\x04"
        "FG-DK01\x04\r\nY\r\n\r\n";
    ASSERT_EQ(
        Utf8Of(Call(*server, "InsertConTable",
                    {Variant::ArrayOf({Data("分隔"), Data("DS"), Data("20240101"), Data(Program),
                                       Data("sp01.style;chk04.checked;me05.text;"), Data(value), Variant(false)})})),
        "");
    EXPECT_EQ(LoadSchemes(*server, "DS"), (std::map<std::string, std::string>{{"分隔", value}}));
}

// Provider selection belongs to each connection. The second connection's LoadTable for the other
// user must not change what the first connection's provider delivers. Column 1 of a row is the
// creator.
TEST_P(SchemeMethodsTest, EachConnectionKeepsItsOwnProviderState) {
    auto first = Database().Connect();
    auto second = Database().Connect();
    // The user name doubles as the scheme name, which gives one scheme per user.
    for (const char* user : {"ZHANGWEI", "LIMEI"})
        ASSERT_EQ(Utf8Of(Call(*first, "InsertConTable",
                              {Variant::ArrayOf({Data(user), Data(user), Data("20240101"), Data(Program), Data(""),
                                                 Data(""), Variant(false)})})),
                  "");
    Call(*first, "LoadTable", {Variant::ArrayOf({Data("ZHANGWEI"), Data(Program)})});
    // Before its first LoadTable a connection's provider delivers nothing.
    Variant empty = Call(*second, "AS_GetRecords", {Variant(SchemeProviderName)});
    EXPECT_EQ(empty[1].array().size(), 0u);
    Call(*second, "LoadTable", {Variant::ArrayOf({Data("LIMEI"), Data(Program)})});
    Variant mine = Call(*first, "AS_GetRecords", {Variant(SchemeProviderName)});
    ASSERT_EQ(mine[1].array().size(), 1u);
    EXPECT_EQ(Utf8Of(mine[1][0][1]), "ZHANGWEI");
}

// Locate, Edit and Post work on the data set's local records only. The reload through LoadSchemes
// at the end must still show the three original names.
TEST_P(SchemeMethodsTest, DataSetLocatesAndChangesItsRecordsLocallyOnly) {
    auto server = Database().Connect();
    for (const char* name : {"乙", "甲", "丙"})
        ASSERT_EQ(Utf8Of(Call(*server, "InsertConTable",
                              {Variant::ArrayOf({Data(name), Data("DS"), Data("20240101"), Data(Program), Data(""),
                                                 Data(name), Variant(false)})})),
                  "");
    Call(*server, "LoadTable", {Variant::ArrayOf({Data("DS"), Data(Program)})});
    TClientDataSet dataSet(nullptr);
    dataSet.SetRemoteServer(server.get());
    dataSet.SetProviderName(SchemeProviderName);
    dataSet.SetIndexFieldNames("NCONDITION;CREATOR;PROGRAMME");
    dataSet.Open();
    ASSERT_EQ(dataSet.RecordCount(), 3);
    EXPECT_EQ(dataSet.FieldByName("VCONDITION").DataType(), TFieldType::Memo);

    ASSERT_TRUE(
        dataSet.Locate("NCONDITION;CREATOR;PROGRAMME", Variant::ArrayOf({Data("甲"), Data("DS"), Data(Program)})));
    EXPECT_EQ(Utf8Of(dataSet.FieldByName("VCONDITION").Value()), "甲");
    // A failed Locate leaves the cursor where the last successful one put it, as the next check
    // shows.
    EXPECT_FALSE(
        dataSet.Locate("NCONDITION;CREATOR;PROGRAMME", Variant::ArrayOf({Data("甲"), Data("LIMEI"), Data(Program)})));
    EXPECT_EQ(Utf8Of(dataSet.FieldByName("NCONDITION").Value()), "甲");

    dataSet.Edit();
    // The new name is given as code page 936 bytes, the same form the other name fields are
    // compared in.
    dataSet.FieldByName("NCONDITION").SetAsString(Utf8ToCodePage("丁", 936));
    dataSet.Post();
    // Renaming a record leaves its value text untouched.
    EXPECT_EQ(Utf8Of(dataSet.FieldByName("VCONDITION").Value()), "甲");
    EXPECT_TRUE(dataSet.Locate("NCONDITION", Data("丁")));
    EXPECT_FALSE(dataSet.Locate("NCONDITION", Data("甲")));

    EXPECT_EQ(LoadSchemes(*server, "DS"),
              (std::map<std::string, std::string>{{"甲", "甲"}, {"乙", "乙"}, {"丙", "丙"}}));
}

// More schemes than one frame holds (4 MiB): the provider answers them in
// packets and the scheme list reads them all, in name order, and only the
// user's own.
TEST_P(SchemeMethodsTest, ALongSchemeListComesInPackets) {
    // 12000 schemes of 400-byte values come to 4,800,000 bytes for one user, more than the
    // 4,194,304 bytes one frame holds.
    constexpr int Many = 12000;
    const std::string values(400, 'v');
    // S100000 ... of each user, written by one statement (a row a round trip
    // takes seconds on PostgreSQL).
    OpenCompanyDb(Database().DatabasePath())
        ->Execute(
            "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I + 1 < ?) "
            "INSERT INTO CONSAVE SELECT 'S' || (100000 + I), U.NAME, '20240101', CAST(? AS TEXT), 'a.text;', "
            "CAST(? AS TEXT) FROM N, (SELECT 'DS' AS NAME UNION ALL SELECT 'LIMEI') U",
            {static_cast<int64_t>(Many), std::string(Program), values});
    auto server = Database().Connect();
    Call(*server, "LoadTable", {Variant::ArrayOf({Data("DS"), Data(Program)})});
    // The list is read with two packet settings, -1 and 5000. With 5000, the records arrive as
    // 5000, 5000 and 2000.
    for (int packetRecords : {-1, 5000}) {
        TClientDataSet dataSet(nullptr);
        dataSet.SetRemoteServer(server.get());
        dataSet.SetProviderName(SchemeProviderName);
        dataSet.SetIndexFieldNames("NCONDITION;CREATOR;PROGRAMME");
        dataSet.SetPacketRecords(packetRecords);
        dataSet.Open();
        int count = 0;
        std::string previous;
        for (; !dataSet.Eof(); dataSet.Next(), ++count) {
            const std::string name = dataSet.FieldByName("NCONDITION").AsString();
            // An empty previous sorts before every name, so the first row passes. After that, each
            // name must sort strictly after the one before.
            ASSERT_LT(previous, name) << packetRecords;
            ASSERT_EQ(dataSet.FieldByName("CREATOR").AsString(), "DS");
            previous = name;
        }
        EXPECT_EQ(count, Many) << packetRecords;
        EXPECT_EQ(dataSet.RecordCount(), Many) << packetRecords;
        // After reading to the end, Locate must still find an early record among all the packets
        // loaded.
        EXPECT_TRUE(dataSet.Locate("NCONDITION", Data("S100007")));
    }
}

// Every test above runs once for each served case, which is each database engine with each way of
// connecting.
INSTANTIATE_TEST_SUITE_P(Served, SchemeMethodsTest, AllServedCases, ServedCaseName);

}  // namespace
}  // namespace kw::testing
