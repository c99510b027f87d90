/*
 * Writes the report into two tables of the company database within one transaction. Both tables
 * are first dropped and created again. The head table then gets one row each for title, company
 * and print date, plus one per condition, footer line and sign-off line. The main table gets one
 * row per component line, or one row for a parent without lines. The table name is quoted into the
 * SQL text, so it is checked before any statement runs.
 */
#include "serverlib/WebReportTable.h"

#include <cctype>

namespace kw {

namespace {

// The 19 columns start with SEQ INTEGER PRIMARY KEY; the inserts leave SEQ out, so the database
// numbers rows in insert order, and the other 18 columns match the 18 placeholders of insertRow.
constexpr const char* MainColumns =
    "SEQ INTEGER PRIMARY KEY, PARENT TEXT, PARENT_NAME TEXT, PARENT_SPEC TEXT, PARENT_UNIT TEXT, BATCH_QTY REAL, "
    "ENTRY_DATE TEXT, CHANGE_DATE TEXT, LINE_NO TEXT, COMPONENT TEXT, COMPONENT_NAME TEXT, COMPONENT_SPEC TEXT, "
    "UNIT TEXT, QUANTITY REAL, SCRAP_RATE REAL, EFFECTIVE_FROM TEXT, EFFECTIVE_UNTIL TEXT, COST TEXT, REMARK TEXT";

// The name must be non-empty and every byte must pass std::isalnum or be '_'; the head table name
// only adds "_HEAD", which keeps it within the same characters.
void CheckName(const std::string& name) {
    bool sound = !name.empty();
    for (unsigned char c : name) sound = sound && (std::isalnum(c) || c == '_');
    if (!sound) throw EDbError("\"" + name + "\" cannot name a web report table (letters, digits and _ only)");
}

void Recreate(TCompanyDb& db, const std::string& table, const std::string& columns) {
    // DROP TABLE IF EXISTS succeeds for a new table too, which lets a repeated run of the same job
    // replace both tables.
    db.Execute("DROP TABLE IF EXISTS \"" + table + "\"");
    db.Execute("CREATE TABLE \"" + table + "\" (" + columns + ")");
}

}  // namespace

// Plain concatenation with no separator and no check; WriteWebReportTables checks the result.
std::string WebMainTableName(const std::string& programCode, const std::string& jobNumber,
                             const std::string& reportNumber, const std::string& extName) {
    return programCode + jobNumber + reportNumber + extName;
}

void WriteWebReportTables(TCompanyDb& db, const std::string& mainTable, const TBomReport& report) {
    CheckName(mainTable);
    const std::string headTable = mainTable + "_HEAD";
    // Commit is reached only after every statement below has succeeded.
    TDbTransaction transaction(db);
    Recreate(db, mainTable, MainColumns);
    Recreate(db, headTable, "SEQ INTEGER PRIMARY KEY, KIND TEXT, CAPTION TEXT, VALUE TEXT");

    const std::string insertHead = "INSERT INTO \"" + headTable + "\" (KIND, CAPTION, VALUE) VALUES (?, ?, ?)";
    db.Execute(insertHead, {std::string("TITLE"), std::string(""), report.Title});
    db.Execute(insertHead, {std::string("COMPANY"), std::string(""), report.CompanyName});
    // Only the print date row carries a caption; title, company, footer and sign-off rows store ""
    // there.
    db.Execute(insertHead, {std::string("PRINTDATE"), std::string("制表日期"), report.PrintDate});
    for (const auto& [caption, value] : report.Heading)
        db.Execute(insertHead, {std::string("CONDITION"), caption, value});
    for (const auto& line : report.Footer.Lines) db.Execute(insertHead, {std::string("FOOTER"), std::string(""), line});
    for (const auto& line : report.SignOff.Lines)
        db.Execute(insertHead, {std::string("SIGNOFF"), std::string(""), line});

    const std::string insertRow =
        "INSERT INTO \"" + mainTable +
        "\" (PARENT, PARENT_NAME, PARENT_SPEC, PARENT_UNIT, BATCH_QTY, ENTRY_DATE, CHANGE_DATE, LINE_NO, COMPONENT, "
        "COMPONENT_NAME, COMPONENT_SPEC, UNIT, QUANTITY, SCRAP_RATE, EFFECTIVE_FROM, EFFECTIVE_UNTIL, COST, REMARK) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (const TBomParent& parent : report.Parents) {
        // These seven values start every row of this parent; the dates go through ReportDate
        // before being stored.
        const std::vector<DbValue> parentPart = {parent.Item,
                                                 parent.Name,
                                                 parent.Spec,
                                                 parent.Unit,
                                                 parent.BatchQuantity,
                                                 ReportDate(report, parent.EntryDate),
                                                 ReportDate(report, parent.ChangeDate)};
        if (parent.Lines.empty()) {
            std::vector<DbValue> row = parentPart;
            // 7 parent values padded with 11 nulls fill the 18 placeholders, so the parent still
            // appears once in the main table.
            row.resize(18, nullptr);
            db.Execute(insertRow, row);
        }
        for (const TBomLine& line : parent.Lines) {
            std::vector<DbValue> row = parentPart;
            // 7 parent values plus these 11 make the 18 placeholders; CountsTowardsCost is stored
            // in the COST column as "Y" or "N".
            row.insert(row.end(),
                       {line.LineNo, line.Component, line.Name, line.Spec, line.Unit, line.Quantity, line.ScrapRate,
                        ReportDate(report, line.EffectiveFrom), ReportDate(report, line.EffectiveUntil),
                        std::string(line.CountsTowardsCost ? "Y" : "N"), line.Remark});
            db.Execute(insertRow, row);
        }
    }
    transaction.Commit();
}

}  // namespace kw
