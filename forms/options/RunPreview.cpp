/*
 * Shows a read-only grid of the coming runs of a periodic job, with one header row and a note
 * under it. FormCreate takes the owning form's caption and converts texts once. ShowRuns resizes
 * the grid and fills it from the given headers and rows.
 */
#include "forms/options/RunPreview.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

KW_BEGIN_CLASS(TfrmRunPreview, TKWForm)
b.Component("grRuns", &TfrmRunPreview::grRuns);
b.Component("lblNote", &TfrmRunPreview::lblNote);
b.Component("btnClose", &TfrmRunPreview::btnClose);
KW_END_CLASS(TfrmRunPreview)

TfrmRunPreview::TfrmRunPreview(TComponent* owner) : TKWForm(owner) {}

void TfrmRunPreview::FormCreate() {
    TKWForm::FormCreate();
    if (auto* form = dynamic_cast<TCustomForm*>(Owner())) SetCaption(form->Caption());
    ConvertOnce();
}

void TfrmRunPreview::ShowRuns(const std::vector<std::string>& headers,
                              const std::vector<std::vector<std::string>>& rows, const std::string& note) {
    // The grid keeps at least one column and one data row. With no headers and no rows, it is
    // still 1 column by FixedRows()+1 rows.
    grRuns->SetColCount(std::max<int>(static_cast<int>(headers.size()), 1));
    grRuns->SetRowCount(grRuns->FixedRows() + std::max<int>(static_cast<int>(rows.size()), 1));
    for (size_t col = 0; col < headers.size(); ++col) grRuns->SetCells(static_cast<int>(col), 0, headers[col]);
    // Cells beyond the header count are dropped; for example, a 5-cell row under 3 headers shows
    // only its first three cells.
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t col = 0; col < rows[row].size() && col < headers.size(); ++col)
            grRuns->SetCells(static_cast<int>(col), grRuns->FixedRows() + static_cast<int>(row), rows[row][col]);
    lblNote->SetCaption(note);
}

}  // namespace kw
