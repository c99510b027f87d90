/*
 * Renders the web report page from two tables: the main table and the table with the same name
 * plus "_HEAD". The name is checked first, then both are queried. A bad name or a failed query
 * gives a 404 page, and otherwise the title, the heading lines and a table of the shown columns
 * are put together.
 */
#include "web/ReportView.h"

#include <cctype>

namespace kw {

namespace {

// The columns shown, with their headings, in the main table's order.
constexpr const char* ShownColumns[][2] = {
    {"PARENT", "主件品号"},    {"PARENT_NAME", "品名"},    {"PARENT_SPEC", "规格"},      {"LINE_NO", "序号"},
    {"COMPONENT", "元件品号"}, {"COMPONENT_NAME", "品名"}, {"COMPONENT_SPEC", "规格"},   {"UNIT", "单位"},
    {"QUANTITY", "用量"},      {"SCRAP_RATE", "损耗率"},   {"EFFECTIVE_FROM", "生效日"}, {"EFFECTIVE_UNTIL", "失效日"},
    {"REMARK", "备注"},
};

// Escapes the characters that would otherwise break the markup or an attribute value; the other
// bytes, UTF-8 included, pass through unchanged.
std::string Html(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Only letters, digits and '_' pass; "KTXR58J1R1;DROP" fails at ';', so no query is built from it.
bool SoundName(const std::string& name) {
    if (name.empty()) return false;
    for (const unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Html(title) +
           "</title><style>body{font-family:sans-serif}table{border-collapse:collapse}"
           "td,th{border:1px solid #999;padding:2px 6px}th{background:#eee}</style></head><body>" +
           body + "</body></html>\n";
}

TReportPage NotFound(const std::string& mainTable) {
    return {404, Page("报表不存在",
                      "<h1>报表不存在</h1><p>找不到报表 " + Html(mainTable) + "：它可能尚未产生，或已被清除。</p>")};
}

}  // namespace

TReportPage ReportViewPage(TCompanyDb& db, const std::string& mainTable) {
    if (!SoundName(mainTable)) return NotFound(mainTable);
    DbRows head, lines;
    std::string columns;
    // Builds the comma-separated list, e.g. "PARENT, PARENT_NAME, PARENT_SPEC, ...", in
    // ShownColumns order, so each cell lines up with its heading.
    for (const auto& column : ShownColumns) columns += std::string(columns.empty() ? "" : ", ") + column[0];
    try {
        // If either table is missing, the query raises EDbError, and that is turned into the
        // not-found page below.
        head = db.Query("SELECT KIND, CAPTION, VALUE FROM \"" + mainTable + "_HEAD\" ORDER BY SEQ");
        lines = db.Query("SELECT " + columns + " FROM \"" + mainTable + "\" ORDER BY SEQ");
    } catch (const EDbError&) {
        // The tables of a report that was never written (or was cleared).
        return NotFound(mainTable);
    }

    std::string title, heading;
    for (const DbRow& row : head.rows) {
        const std::string kind = DbText(row[0]), caption = DbText(row[1]), value = DbText(row[2]);
        // A later TITLE row replaces an earlier one; kinds other than the four handled here are
        // ignored.
        if (kind == "TITLE")
            title = value;
        else if (kind == "COMPANY")
            heading += "<p>" + Html(value) + "</p>";
        else if (kind == "PRINTDATE" || kind == "CONDITION")
            heading += "<p>" + Html(caption) + "：" + Html(value) + "</p>";
    }
    std::string table = "<table><tr>";
    for (const auto& column : ShownColumns) table += "<th>" + std::string(column[1]) + "</th>";
    table += "</tr>";
    int rows = 0;
    for (const DbRow& row : lines.rows) {
        table += "<tr>";
        // The cells come in the SELECT's column order, which is also the order of the headings
        // written above.
        for (const DbValue& cell : row) table += "<td>" + Html(DbText(cell)) + "</td>";
        table += "</tr>";
        ++rows;
    }
    table += "</table>";
    // With no rows, the whole table is replaced by a message, while the title and heading lines
    // are kept.
    if (rows == 0) table = "<p>没有符合条件的主件品号。</p>";
    return {200, Page(title, "<h1>" + Html(title) + "</h1>" + heading + table)};
}

}  // namespace kw
