/*
 * Builds the printable TBomReport from the conditions and the company database, and formats what
 * the writers print. Numbers lose their trailing zeros, day texts follow the report's date style
 * and separator, and a band of label and value parts opens each parent item. BuildBomReport stores
 * DateStyle and DateSeparator before it formats any date, because ReportDate reads both from the
 * report.
 */
#include "serverlib/BomReport.h"

#include <cstdio>

#include "platform/core/SysUtils.h"
#include "services/LibStrs.h"

namespace kw {

const char* const NoParentText = "没有符合条件的主件品号 (No parent item meets the conditions.)";
const char* const NoLineText = "(无符合条件的元件)";

namespace {

constexpr const char* DefaultTitle = "产品结构明细表";

// Rounds to the given decimals, then strips trailing zeros and a bare point: 1.25 with 4 decimals
// gives "1.2500", then "1.25"; 3 gives "3". With 0 decimals there is no point, so "100" keeps its
// zeros.
std::string NumberText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string FirstValue(TCompanyDb& db, const std::string& sql, const std::vector<DbValue>& params) {
    const DbRows rows = db.Query(sql, params);
    // No rows, or a first row with no columns, gives "".
    return rows.empty() || rows.rows[0].empty() ? std::string() : DbText(rows.rows[0][0]);
}

// An open range prints nothing. A one-sided range prints a blank side, e.g. "A ~ " when only the
// begin is set.
std::string RangeText(const TBomReport& report, const TTextRange& range, bool dates) {
    if (range.IsOpen()) return "";
    return (dates ? ReportDate(report, range.Begin) : range.Begin) + " ~ " +
           (dates ? ReportDate(report, range.End) : range.End);
}

std::string ItemsText(const TBomConditions& conditions, const TBomReport& report) {
    if (!conditions.ItemsAsList) return RangeText(report, conditions.ItemRange, false);
    std::string text;
    // List items are joined with ", ".
    for (const std::string& item : conditions.ItemList) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

const std::vector<TReportColumn>& LineColumns() {
    // The sixth and seventh columns, quantity and scrap rate, are numeric; the rest are text.
    static const std::vector<TReportColumn> columns = {
        {"项次", 34, false},     {"元件品号", 78, false}, {"品名", 110, false},  {"规格", 128, false},
        {"单位", 34, false},     {"组成用量", 58, true},  {"损耗率%", 52, true}, {"生效日期", 60, false},
        {"失效日期", 60, false}, {"计入成本", 50, false}, {"备注", 112, false},
    };
    return columns;
}

std::string ReportDate(const TBomReport& report, const std::string& dayText) {
    if (dayText.empty()) return "";
    const std::string text = FormatDateByStyle(report.DateStyle, report.DateSeparator, DateFromYMDText(dayText));
    // When the style gives an empty text, the day text is printed as it is.
    return text.empty() ? dayText : text;
}

std::vector<std::string> LineCells(const TBomReport& report, const TBomLine& line) {
    return {line.LineNo,
            line.Component,
            line.Name,
            line.Spec,
            line.Unit,
            NumberText(line.Quantity, 4),
            NumberText(line.ScrapRate * 100, 2),
            ReportDate(report, line.EffectiveFrom),
            ReportDate(report, line.EffectiveUntil),
            line.CountsTowardsCost ? "Y" : "N",
            line.Remark};
}

std::vector<std::string> ParentBandParts(const TBomReport& report, const TBomParent& parent) {
    std::vector<std::string> parts = {"主件品号: ", parent.Item, "  ", parent.Name};
    // The spec follows the name only when it is set, and the change date is shown only when set.
    if (!parent.Spec.empty()) parts.insert(parts.end(), {"  ", parent.Spec});
    parts.insert(parts.end(), {"    单位: ", parent.Unit, "    标准批量: ", NumberText(parent.BatchQuantity, 4),
                               "    录入日期: ", ReportDate(report, parent.EntryDate)});
    if (!parent.ChangeDate.empty()) parts.insert(parts.end(), {"    更改日期: ", ReportDate(report, parent.ChangeDate)});
    return parts;
}

std::string ParentBand(const TBomReport& report, const TBomParent& parent) {
    std::string band;
    for (const std::string& part : ParentBandParts(report, parent)) band += part;
    return band;
}

TBomReport BuildBomReport(TCompanyDb& db, const TReportRun& run, const TBomConditions& conditions) {
    TBomReport report;
    report.ProgramCode = "KTXR58";
    // The title comes from ADMMB under the program code, or the default title when none is found
    // or it is blank.
    report.Title = FirstValue(db, "SELECT MB002 FROM ADMMB WHERE MB001 = ?", {report.ProgramCode});
    if (report.Title.empty()) report.Title = DefaultTitle;
    report.CompanyName = FirstValue(db, "SELECT COMPANY_NAME FROM COMPANY WHERE COMPANY_ID = ?", {run.CompanyId});
    // Without a company row, the company id stands in for its name.
    if (report.CompanyName.empty()) report.CompanyName = run.CompanyId;
    const std::string separator = FirstValue(
        db, "SELECT INFO_VALUE FROM SYSINFO WHERE COMPANY_ID = ? AND UPPER(INFO_KEY) = 'SYS002'", {run.CompanyId});
    // Without a SYS002 entry, the separator stays "/".
    if (!separator.empty()) report.DateSeparator = separator;
    // Must be set before the first ReportDate call below.
    report.DateStyle = conditions.DateStyle;
    // A job number that fails IsJobNumber is printed as blank.
    report.JobNumber = IsJobNumber(run.JobNumber) ? run.JobNumber : "";
    report.ReportNumber = run.ReportNumber;
    // Without a print date in the conditions, today's date is used.
    report.PrintDate =
        ReportDate(report, conditions.PrintDate.empty() ? FormatDateTime("yyyymmdd", Now()) : conditions.PrintDate);
    report.PagePerParent = conditions.PagePerParent;
    report.Footer = conditions.Footer;
    report.SignOff = conditions.SignOff;
    // Values follow form slots 1-6. ReadBomConditions always gives six captions, so the index
    // stays inside this array.
    const std::string values[] = {ItemsText(conditions, report),
                                  RangeText(report, conditions.EntryDates, true),
                                  RangeText(report, conditions.ChangeDates, true),
                                  conditions.PagePerParent ? "Y" : "N",
                                  ReportDate(report, conditions.EffectiveDate),
                                  conditions.CostLinesOnly ? "Y" : "N"};
    for (size_t i = 0; i < conditions.Captions.size(); ++i)
        report.Heading.emplace_back(conditions.Captions[i], values[i]);
    // The rows are selected last, after the heading is complete.
    report.Parents = SelectBoms(db, conditions);
    return report;
}

}  // namespace kw
