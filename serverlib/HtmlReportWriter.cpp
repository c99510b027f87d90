/*
 * Builds the whole report as one HTML string and then writes it to a file in a single step.
 * Escaped guards every piece of report text. The column heads are built once and reused for each
 * parent item's table. The cells, band captions and "no rows" texts come from LineColumns,
 * LineCells, ParentBand, NoParentText and NoLineText, so the tables follow the same columns as the
 * other writers.
 */
#include "serverlib/HtmlReportWriter.h"

#include <fstream>

#include "serverlib/ReportFileError.h"

namespace kw {

namespace {

// Replaces &, <, > and " so that report text can neither open a tag nor end a double-quoted
// attribute, e.g. "a<b" becomes "a&lt;b". Single quotes pass through unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

constexpr const char* Style =
    "body{font-family:'WenQuanYi Micro Hei','Noto Sans CJK SC',sans-serif;font-size:10pt}"
    "h1{text-align:center;font-size:15pt}table{border-collapse:collapse;width:100%;margin-bottom:8pt}"
    "th,td{border:1px solid #999;padding:1pt 4pt}td.n{text-align:right}caption{text-align:left;font-weight:bold;"
    "background:#e6ebf5;padding:2pt 4pt}thead{display:table-header-group}.page{break-before:page}"
    ".conditions td{border:none}.block td{border:none;width:33%}";

// An empty block writes nothing; otherwise its lines go side by side as the cells of one
// borderless row.
void Block(const TReportBlock& block, const char* kind, std::string& out) {
    if (block.Lines.empty()) return;
    out += "<table class=\"block ";
    out += kind;
    out += "\"><tr>";
    for (const std::string& line : block.Lines) out += "<td>" + Escaped(line) + "</td>";
    out += "</tr></table>\n";
}

}  // namespace

std::string HtmlReport(const TBomReport& report) {
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                      Escaped(report.ProgramCode + " " + report.Title) + "</title><style>" + Style +
                      "</style></head><body>\n<h1>" + Escaped(report.Title) + "</h1>\n<p>" +
                      Escaped(report.CompanyName) + " &nbsp; 报表编号: " + Escaped(report.ReportNumber);
    if (!report.JobNumber.empty()) out += " &nbsp; 作业编号: " + Escaped(report.JobNumber);
    out += " &nbsp; 制表日期: " + Escaped(report.PrintDate) + "</p>\n<table class=\"conditions\">";
    for (const auto& [caption, value] : report.Heading)
        out += "<tr><td>" + Escaped(caption) + ":</td><td>" + Escaped(value) + "</td></tr>";
    out += "</table>\n";

    if (report.Parents.empty()) out += "<p class=\"empty\">" + Escaped(NoParentText) + "</p>\n";
    // The head row is built once for every parent table; the thead display rule repeats it on each
    // printed page.
    std::string heads = "<thead><tr>";
    for (const auto& column : LineColumns()) heads += "<th>" + Escaped(column.Head) + "</th>";
    heads += "</tr></thead>";
    for (size_t p = 0; p < report.Parents.size(); ++p) {
        const TBomParent& parent = report.Parents[p];
        // The first table never gets the page-break class, so the page never starts blank.
        out += p > 0 && report.PagePerParent ? "<table class=\"page\">" : "<table>";
        out += "<caption>" + Escaped(ParentBand(report, parent)) + "</caption>" + heads + "<tbody>";
        // The notice spans all the columns, so the table keeps its full width.
        if (parent.Lines.empty())
            out += "<tr><td colspan=\"" + std::to_string(LineColumns().size()) + "\">" + Escaped(NoLineText) +
                   "</td></tr>";
        for (const TBomLine& line : parent.Lines) {
            out += "<tr>";
            const std::vector<std::string> cells = LineCells(report, line);
            // The cells are matched to LineColumns by position, and Numeric right-aligns the cell
            // through td.n.
            for (size_t i = 0; i < cells.size(); ++i)
                out += (LineColumns()[i].Numeric ? "<td class=\"n\">" : "<td>") + Escaped(cells[i]) + "</td>";
            out += "</tr>";
        }
        out += "</tbody></table>\n";
    }
    Block(report.Footer, "footer", out);
    Block(report.SignOff, "signoff", out);
    return out + "</body></html>\n";
}

void WriteHtmlReport(const TBomReport& report, const std::string& fileName) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file << HtmlReport(report);
    file.close();
    // The stream state is checked after close, so a failure to open, write or flush raises the
    // error.
    if (!file) throw EReportFileError("cannot write " + fileName);
}

}  // namespace kw
