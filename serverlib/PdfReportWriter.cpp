#include "serverlib/PdfReportWriter.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "serverlib/ReportFileError.h"
#include "serverlib/ReportPages.h"

namespace kw {

namespace {

constexpr double PageWidth = 842;  // A4 landscape, in points
constexpr double PageHeight = 595;
constexpr double Margin = 30;
constexpr double TextWidth = PageWidth - 2 * Margin;
constexpr double RowLineHeight = 12;
constexpr double BandHeight = 17;
constexpr double HeadingLineHeight = 13;
constexpr double BlockHeight = 14;
constexpr double BodyFontSize = 8;
// Laid-out texts kept for the pages to come.
constexpr size_t ShapedTextLimit = 50000;
constexpr const char* ContinuedText = "    (续上页)";
constexpr const char* FontFamily = "WenQuanYi Micro Hei, Noto Sans CJK SC, sans";

struct CairoDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
template <typename T>
using CairoPtr = std::unique_ptr<T, CairoDeleter>;

class TPdfPainter {
public:
    TPdfPainter(const TBomReport& report, const std::string& fileName);
    void Paint();

private:
    // A text laid out once and drawn again wherever it recurs (item
    // numbers, names, units, dates, labels, the page head). When it is one
    // line whose glyphs all have a font, its glyphs, placed from the
    // layout's top left corner, go into the page's glyph lists, one per
    // font, which are shown in one call each when the page ends: laying out
    // and a drawing call per text were most of a page's cost. Other texts
    // are drawn from their layout.
    struct TShapedText {
        CairoPtr<PangoLayout> Layout;
        double Width = 0;
        double Baseline = 0;
        std::vector<std::pair<cairo_scaled_font_t*, std::vector<cairo_glyph_t>>> Runs;
        bool ByGlyphs = true;
    };
    // width < 0: one line as long as the text; otherwise lines wrapped at
    // width, or, ellipsized, one line cut to width with "…".
    const TShapedText& Shaped(const std::string& text, const char* font, double width = -1,
                              PangoAlignment alignment = PANGO_ALIGN_LEFT, bool ellipsized = false);
    void TakeGlyphs(TShapedText& shaped);
    // Draws the text with its top left corner at x, y; shift moves its
    // glyphs down (to share a baseline with others).
    void Place(const TShapedText& shaped, double x, double y, double shift = 0);
    void Text(const std::string& text, double x, double y, const char* font = "8", double width = -1,
              PangoAlignment alignment = PANGO_ALIGN_LEFT);
    void Band(std::vector<std::string> parts, double x, double y, double width);
    void ShowPageGlyphs();
    PangoFontDescription* Font(const char* font);

    void ColumnRow(const std::vector<std::string>& cells, double y, bool bold);
    double PageHead(int page, int pageCount);
    void Row(const TPageRow& row, double y);
    double Blocks(bool everyPage, double y);
    double BlocksHeight(bool everyPage) const;
    void Rule(double y, double width);

    const TBomReport& report_;
    CairoPtr<cairo_surface_t> surface_;
    CairoPtr<cairo_t> cr_;
    std::unordered_map<std::string, CairoPtr<PangoFontDescription>> fonts_;
    std::unordered_map<std::string, TShapedText> shaped_;
    std::unordered_map<cairo_scaled_font_t*, std::vector<cairo_glyph_t>> pageGlyphs_;
    struct TScaledFontsReleaser {
        std::vector<cairo_scaled_font_t*> Fonts;
        ~TScaledFontsReleaser() {
            for (cairo_scaled_font_t* font : Fonts) cairo_scaled_font_destroy(font);
        }
    } heldFonts_;
};

TPdfPainter::TPdfPainter(const TBomReport& report, const std::string& fileName)
    : report_(report), surface_(cairo_pdf_surface_create(fileName.c_str(), PageWidth, PageHeight)) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw EReportFileError("cannot write " + fileName + ": " +
                               cairo_status_to_string(cairo_surface_status(surface_.get())));
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE,
                                   (report.ProgramCode + " " + report.Title).c_str());
    cr_.reset(cairo_create(surface_.get()));
}

PangoFontDescription* TPdfPainter::Font(const char* font) {
    CairoPtr<PangoFontDescription>& description = fonts_[font];
    if (!description)
        description.reset(pango_font_description_from_string((std::string(FontFamily) + " " + font).c_str()));
    return description.get();
}

const TPdfPainter::TShapedText& TPdfPainter::Shaped(const std::string& text, const char* font, double width,
                                                    PangoAlignment alignment, bool ellipsized) {
    // Widths are whole hundredths of a point; integers format without printf.
    const std::string key = std::string(font) + '\x1f' + std::to_string(std::lround(width * 100)) + '\x1f' +
                            std::to_string(static_cast<int>(alignment)) + (ellipsized ? "E" : "") + '\x1f' + text;
    auto found = shaped_.find(key);
    if (found == shaped_.end()) {
        TShapedText shaped;
        shaped.Layout.reset(pango_cairo_create_layout(cr_.get()));
        PangoLayout* layout = shaped.Layout.get();
        pango_layout_set_font_description(layout, Font(font));
        pango_layout_set_width(layout, width < 0 ? -1 : static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_alignment(layout, alignment);
        if (ellipsized) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        shaped.Width = double(logical.width) / PANGO_SCALE;
        shaped.Baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
        TakeGlyphs(shaped);
        found = shaped_.emplace(key, std::move(shaped)).first;
    }
    return found->second;
}

void TPdfPainter::TakeGlyphs(TShapedText& shaped) {
    PangoLayout* layout = shaped.Layout.get();
    if (pango_layout_get_line_count(layout) != 1) {
        shaped.ByGlyphs = false;
        return;
    }
    // Where alignment puts the line within the layout's width.
    PangoRectangle line;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    pango_layout_iter_get_line_extents(iter, nullptr, &line);
    pango_layout_iter_free(iter);
    int x = line.x;
    for (GSList* item = pango_layout_get_line_readonly(layout, 0)->runs; item; item = item->next) {
        const auto* run = static_cast<PangoGlyphItem*>(item->data);
        cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
        if (!font) {
            shaped.ByGlyphs = false;
            return;
        }
        if (std::find(heldFonts_.Fonts.begin(), heldFonts_.Fonts.end(), font) == heldFonts_.Fonts.end())
            heldFonts_.Fonts.push_back(cairo_scaled_font_reference(font));
        std::vector<cairo_glyph_t> glyphs;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& glyph = run->glyphs->glyphs[i];
            if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
                shaped.ByGlyphs = false;
                return;
            }
            if (glyph.glyph != PANGO_GLYPH_EMPTY)
                glyphs.push_back({glyph.glyph, double(x + glyph.geometry.x_offset) / PANGO_SCALE,
                                  shaped.Baseline + double(glyph.geometry.y_offset) / PANGO_SCALE});
            x += glyph.geometry.width;
        }
        shaped.Runs.emplace_back(font, std::move(glyphs));
    }
}

void TPdfPainter::Place(const TShapedText& shaped, double x, double y, double shift) {
    if (!shaped.ByGlyphs) {
        cairo_move_to(cr_.get(), x, y);
        pango_cairo_show_layout(cr_.get(), shaped.Layout.get());
        return;
    }
    for (const auto& [font, glyphs] : shaped.Runs) {
        std::vector<cairo_glyph_t>& page = pageGlyphs_[font];
        for (cairo_glyph_t glyph : glyphs) page.push_back({glyph.index, x + glyph.x, y + shift + glyph.y});
    }
}

// Every text of the page has a row of its own height: one given a width
// stays on one line, cut with "…" at the width, rather than wrap into the
// row below.
void TPdfPainter::Text(const std::string& text, double x, double y, const char* font, double width,
                       PangoAlignment alignment) {
    Place(Shaped(text, font, width, alignment, width >= 0), x, y);
}

// A parent's band from its parts side by side on one baseline. A band too
// wide for its width has its widest part (the item's name or spec) cut
// with "…" to fit, as cells are, so that it stays on its line; a part with
// a character no font has makes the band one layout, cut at the width.
void TPdfPainter::Band(std::vector<std::string> parts, double x, double y, double width) {
    constexpr const char* BandFont = "Bold 8.5";
    constexpr double ShortestCut = 4 * BodyFontSize;
    std::vector<const TShapedText*> shaped;
    double total = 0;
    bool byGlyphs = true;
    size_t widest = 0;
    for (const std::string& part : parts) {
        shaped.push_back(&Shaped(part, BandFont));
        total += shaped.back()->Width;
        byGlyphs = byGlyphs && shaped.back()->ByGlyphs;
        if (shaped.back()->Width > shaped[widest]->Width) widest = shaped.size() - 1;
    }
    if (byGlyphs && total > width && shaped[widest]->Width - (total - width) >= ShortestCut) {
        const double cut = shaped[widest]->Width - (total - width);
        total -= shaped[widest]->Width;
        shaped[widest] = &Shaped(parts[widest], BandFont, cut, PANGO_ALIGN_LEFT, true);
        total += shaped[widest]->Width;
        byGlyphs = shaped[widest]->ByGlyphs;
    }
    if (total > width || !byGlyphs) {
        std::string whole;
        for (const std::string& part : parts) whole += part;
        Text(whole, x, y, BandFont, width);
        return;
    }
    double baseline = 0;
    for (const TShapedText* part : shaped) baseline = std::max(baseline, part->Baseline);
    for (const TShapedText* part : shaped) {
        Place(*part, x, y, baseline - part->Baseline);
        x += part->Width;
    }
}

void TPdfPainter::ShowPageGlyphs() {
    for (auto& [font, glyphs] : pageGlyphs_) {
        if (glyphs.empty()) continue;
        cairo_set_scaled_font(cr_.get(), font);
        cairo_show_glyphs(cr_.get(), glyphs.data(), static_cast<int>(glyphs.size()));
        glyphs.clear();
    }
}

// One row of cells under the column heads: text from the column's left
// edge, numbers against its right edge.
void TPdfPainter::ColumnRow(const std::vector<std::string>& cells, double y, bool bold) {
    const auto& columns = LineColumns();
    double x = Margin;
    for (size_t i = 0; i < cells.size() && i < columns.size(); ++i) {
        if (!cells[i].empty()) {
            // Numbers end 6 points before the next column; a text too wide
            // for its column is cut with "…" 2 points before the next one.
            const char* font = bold ? "Bold 8" : "8";
            const double room = columns[i].Width - (columns[i].Numeric ? 6 : 2);
            const TShapedText* cell = &Shaped(cells[i], font);
            if (cell->Width > room) cell = &Shaped(cells[i], font, room, PANGO_ALIGN_LEFT, true);
            Place(*cell, columns[i].Numeric ? x + room - cell->Width : x, y);
        }
        x += columns[i].Width;
    }
}

void TPdfPainter::Rule(double y, double width) {
    cairo_set_line_width(cr_.get(), width);
    cairo_move_to(cr_.get(), Margin, y);
    cairo_line_to(cr_.get(), PageWidth - Margin, y);
    cairo_stroke(cr_.get());
}

// The head of a page; answers where its body starts.
double TPdfPainter::PageHead(int page, int pageCount) {
    double y = Margin;
    Text(report_.Title, Margin, y, "Bold 14", TextWidth, PANGO_ALIGN_CENTER);
    y += 24;
    Text(report_.CompanyName, Margin, y, "9", TextWidth / 2 - 8);
    std::string numbers = "报表编号: " + report_.ReportNumber;
    if (!report_.JobNumber.empty()) numbers += "    作业编号: " + report_.JobNumber;
    Text(numbers + "    制表日期: " + report_.PrintDate, Margin, y, "9", TextWidth, PANGO_ALIGN_RIGHT);
    y += HeadingLineHeight + 2;
    if (page == 0) {
        for (size_t i = 0; i < report_.Heading.size(); i += 2) {
            for (size_t j = i; j < i + 2 && j < report_.Heading.size(); ++j)
                Text(report_.Heading[j].first + ": " + report_.Heading[j].second, Margin + (j - i) * TextWidth / 2, y,
                     "9", TextWidth / 2 - 8);
            y += HeadingLineHeight;
        }
        y += 2;
    }
    Rule(y, 1);
    std::vector<std::string> heads;
    for (const auto& column : LineColumns()) heads.push_back(column.Head);
    ColumnRow(heads, y + 2, true);
    y += RowLineHeight + 4;
    Rule(y, 0.5);
    Text("第 " + std::to_string(page + 1) + " 页 / 共 " + std::to_string(pageCount) + " 页", Margin,
         PageHeight - Margin - 10, "8", TextWidth, PANGO_ALIGN_CENTER);
    return y + 2;
}

void TPdfPainter::Row(const TPageRow& row, double y) {
    switch (row.Kind) {
        case TRowKind::Parent:
        case TRowKind::ContinuedParent: {
            cairo_set_source_rgb(cr_.get(), 0.9, 0.92, 0.96);
            cairo_rectangle(cr_.get(), Margin, y + 1, TextWidth, BandHeight - 3);
            cairo_fill(cr_.get());
            cairo_set_source_rgb(cr_.get(), 0, 0, 0);
            std::vector<std::string> band = ParentBandParts(report_, report_.Parents[row.Parent]);
            if (row.Kind == TRowKind::ContinuedParent) band.push_back(ContinuedText);
            Band(std::move(band), Margin + 2, y + 2, TextWidth - 4);
            break;
        }
        case TRowKind::Line:
            ColumnRow(LineCells(report_, report_.Parents[row.Parent].Lines[row.Line]), y, false);
            break;
        case TRowKind::NoLines: Text(NoLineText, Margin + 34, y, "8"); break;
        case TRowKind::NoParents: Text(NoParentText, Margin, y + 10, "10", TextWidth, PANGO_ALIGN_CENTER); break;
    }
}

double TPdfPainter::BlocksHeight(bool everyPage) const {
    double height = 0;
    for (const TReportBlock* block : {&report_.Footer, &report_.SignOff})
        if (!block->Lines.empty() && block->EveryPage == everyPage) height += BlockHeight;
    return height;
}

// The footer, then the sign-off, each a row of its lines; answers the y
// below them.
double TPdfPainter::Blocks(bool everyPage, double y) {
    for (const TReportBlock* block : {&report_.Footer, &report_.SignOff}) {
        if (block->Lines.empty() || block->EveryPage != everyPage) continue;
        const double width = TextWidth / block->Lines.size();
        for (size_t i = 0; i < block->Lines.size(); ++i) Text(block->Lines[i], Margin + i * width, y, "9", width - 8);
        y += BlockHeight;
    }
    return y;
}

void TPdfPainter::Paint() {
    const double everyPageBlocks = BlocksHeight(true);
    const double bodyBottom = PageHeight - Margin - 16 - everyPageBlocks;
    const double headingRows = static_cast<double>((report_.Heading.size() + 1) / 2);
    const double bodyTop = Margin + 24 + HeadingLineHeight + 2 + RowLineHeight + 6;
    const TPageGeometry geometry{bodyTop + headingRows * HeadingLineHeight + 2,
                                 bodyTop,
                                 bodyBottom,
                                 BandHeight,
                                 RowLineHeight,
                                 BlocksHeight(false) + 6};
    const std::vector<TReportPage> pages = PaginateReport(report_, geometry);
    const int pageCount = static_cast<int>(pages.size());
    for (int page = 0; page < pageCount; ++page) {
        double y = PageHead(page, pageCount);
        for (const TPageRow& row : pages[page]) {
            Row(row, y);
            y += RowHeight(row.Kind, geometry);
        }
        if (page == pageCount - 1) Blocks(false, y + 6);
        Blocks(true, bodyBottom + 2);
        ShowPageGlyphs();
        cairo_show_page(cr_.get());
        // Between pages, where no laid-out text is held, so that the texts
        // of a long report do not pile up.
        if (shaped_.size() > ShapedTextLimit) shaped_.clear();
    }
    cairo_surface_finish(surface_.get());
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw EReportFileError(std::string("cannot finish the PDF: ") +
                               cairo_status_to_string(cairo_surface_status(surface_.get())));
}

}  // namespace

void WritePdfReport(const TBomReport& report, const std::string& fileName) { TPdfPainter(report, fileName).Paint(); }

}  // namespace kw
