// The list of the selection panel: TVelListView.
#include <algorithm>

#include "controls/SelectPnl.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/SysUtils.h"

namespace kw {

namespace {

// The text of a row in a column: the caption in column 0, sub-item c - 1 in
// column c (empty when there is none).
const std::string NoText;

// Negative columns, and columns past the last sub-item, give NoText, so the returned reference
// stays valid.
const std::string& RowText(const TListItem* item, int column) {
    if (column == 0) return item->Caption();
    const TStrings& sub = *item->SubItems();
    return column >= 1 && column - 1 < sub.Count() ? sub[column - 1] : NoText;
}

// The same as RowText, but for the values of a row that is not yet added, where entry 0 is the
// caption.
const std::string& ValueText(const std::vector<std::string>& values, int column) {
    return column >= 0 && column < static_cast<int>(values.size()) ? values[column] : NoText;
}

}  // namespace

KW_BEGIN_CLASS(TVelListView, TListView)
b.Prop("ColumnsAutoSize", &TVelListView::ColumnsAutoSize, &TVelListView::SetColumnsAutoSize);
b.Creatable();
KW_END_CLASS(TVelListView)

TVelListView::TVelListView(TComponent* owner) : TListView(owner) {
    // Every deletion, by whatever means, marks the row state unknown; inside AddRow,
    // ForgetRowState ignores it.
    OnDeletion = TLVDeletedEvent::Of<&TVelListView::RowDeleted>(this);
}

void TVelListView::RowDeleted(TObject*, TListItem*) { ForgetRowState(); }

// A left click first takes the focus; if the list cannot get it, the click is dropped.
void TVelListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        if (!Focused()) return;
    }
    TListView::MouseDown(button, shift, x, y);
}

void TVelListView::SetCheckDuplicate(TCheckDuplicate rule) {
    checkDuplicate_ = rule;
    ForgetRowState();
}

// Switched on, the rows are put in order at once, and the duplicates that
// the order brings together go.
void TVelListView::SetKeepSorted(bool value) {
    // Only a switch from off to on sorts; setting it on again just forgets the state.
    const bool switchedOn = value && !keepSorted_;
    keepSorted_ = value;
    ForgetRowState();
    if (!switchedOn) return;
    SortRows();
    RemoveDuplicates();
}

void TVelListView::SetSortOrder(int column, bool ascending) {
    sortColumn_ = column;
    sortAscending_ = ascending;
    ForgetRowState();
}

bool TVelListView::SameCaption(const TListItem* a, const TListItem* b) const {
    return checkDuplicate_ == cd_CheckCase ? a->Caption() == b->Caption() : SameText(a->Caption(), b->Caption());
}

void TVelListView::RemoveDuplicates() {
    if (checkDuplicate_ == cd_None) return;
    TListItems& rows = *Items();
    // Walking from the end keeps index i - 1 valid after a deletion, so the first row of an equal
    // run stays. For example, captions A, a, B under a case-insensitive rule lose the a; under
    // cd_CheckCase all three stay.
    for (int i = rows.Count() - 1; i >= 1; --i)
        if (SameCaption(rows[i], rows[i - 1])) rows.Delete(i);
}

void TVelListView::SortRows() {
    const int column = sortColumn_;
    const bool ascending = sortAscending_;
    CustomSort(
        [column, ascending](TListItem* a, TListItem* b) { return CompareRowsBy(a, b, RowText, column, ascending); });
}

void TVelListView::ClearRows() {
    Items()->Clear();
    // Clear fires OnDeletion, which marks the state unknown; an empty list is known again, so the
    // flag is set back.
    stateKnown_ = true;
    knownCount_ = 0;
    widestRow_ = 0;
    textLengths_.clear();
}

// After the first row that sorts after the new one, so equal rows keep the
// order in which they came.
int TVelListView::InsertionIndex(const std::vector<std::string>& values) const {
    // An unsorted list always appends. Otherwise the search finds the upper bound. For example,
    // with keys 1, 2, 2, 3 and a new 2, mid 2 compares equal so low becomes 3; mid 3 compares less
    // so high becomes 3; the new row goes at 3.
    if (!keepSorted_) return Items()->Count();
    int low = 0, high = Items()->Count();
    while (low < high) {
        const int mid = (low + high) / 2;
        const TListItem* row = Items()->Item(mid);
        // The two rows are passed as the selectors 0 and 1, and the lambda maps 0 to the new
        // values and 1 to the existing row.
        const int c = CompareRowsBy(
            0, 1,
            [&](int which, int column) -> const std::string& {
                return which == 0 ? ValueText(values, column) : RowText(row, column);
            },
            sortColumn_, sortAscending_);
        if (c < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void TVelListView::PadRows(int subItems) {
    for (int i = 0; i < Items()->Count(); ++i) {
        TStrings& sub = *Items()->Item(i)->SubItems();
        while (sub.Count() < subItems) sub.Add("");
    }
}

void TVelListView::NoteTextWidths(const TListItem* item) {
    // Columns past those defined still count when the row has more sub-items; the lengths are
    // string sizes.
    const size_t columns = std::max<size_t>(Columns()->Count(), item->SubItems()->Count() + 1);
    if (textLengths_.size() < columns) textLengths_.resize(columns, 0);
    for (size_t c = 0; c < columns; ++c)
        textLengths_[c] = std::max(textLengths_[c], RowText(item, static_cast<int>(c)).size());
}

// Order, duplicates, sub-item counts and text widths over all rows, when the
// rows changed by other means since the last AddRow.
void TVelListView::RestoreRowState() {
    // The count comparison also catches rows added from outside, since no deletion event flagged
    // them.
    if (stateKnown_ && knownCount_ == Items()->Count()) return;
    if (keepSorted_) SortRows();
    RemoveDuplicates();
    widestRow_ = 0;
    for (int i = 0; i < Items()->Count(); ++i) widestRow_ = std::max(widestRow_, Items()->Item(i)->SubItems()->Count());
    PadRows(widestRow_);
    textLengths_.clear();
    for (int i = 0; i < Items()->Count(); ++i) NoteTextWidths(Items()->Item(i));
    stateKnown_ = true;
    knownCount_ = Items()->Count();
}

bool TVelListView::AddRow(const std::vector<std::string>& values) {
    if (values.empty()) return false;
    addingRow_ = true;
    try {
        RestoreRowState();
        const int n = static_cast<int>(values.size()) - 1;
        while (Columns()->Count() <= n) Columns()->Add()->SetCaption("Data" + IntToStr(Columns()->Count()));

        const int at = InsertionIndex(values);
        TListItem* row = Items()->Insert(at);
        row->SetCaption(values[0]);
        for (int i = 1; i <= n; ++i) row->SubItems()->Add(values[i]);

        // A wider row pads every row; otherwise only the new row is padded up to widestRow_.
        if (n > widestRow_) {
            widestRow_ = n;
            PadRows(widestRow_);
        } else {
            while (row->SubItems()->Count() < widestRow_) row->SubItems()->Add("");
        }

        // The rows around the new one were no neighbours with equal captions
        // before; the later of an equal pair goes, as a walk over all rows
        // from the last one would delete it.
        bool removed = false;
        if (checkDuplicate_ != cd_None) {
            // The following neighbour is deleted first, so at still points at the new row when the
            // previous neighbour is checked.
            if (at + 1 < Items()->Count() && SameCaption(Items()->Item(at + 1), row)) {
                Items()->Delete(at + 1);
                removed = true;
            }
            if (at > 0 && SameCaption(row, Items()->Item(at - 1))) {
                Items()->Delete(at);
                row = nullptr;
                removed = true;
            }
        }
        knownCount_ = Items()->Count();
        // A deletion may shorten a column's longest text, so the lengths are recounted over all
        // rows; otherwise only the new row can widen them.
        if (removed) {
            textLengths_.clear();
            for (int i = 0; i < Items()->Count(); ++i) NoteTextWidths(Items()->Item(i));
        } else {
            NoteTextWidths(row);
        }
        if (columnsAutoSize_) ApplyColumnWidths();
    } catch (const Exception&) {
        addingRow_ = false;
        // Rows added before the failure stay, and the next AddRow rebuilds the state over all
        // rows.
        stateKnown_ = false;
        return false;
    }
    addingRow_ = false;
    return true;
}

void TVelListView::ApplyColumnWidths() {
    // For example, "W" 11 pixels wide and a longest text of 6 characters give a column 66 wide;
    // columns without a noted length use their caption alone.
    const int w = TextExtent("W").cx;
    for (int c = 0; c < Columns()->Count(); ++c) {
        TListColumn* column = Columns()->Items(c);
        const size_t rows = c < static_cast<int>(textLengths_.size()) ? textLengths_[c] : 0;
        column->SetWidth(w * static_cast<int>(std::max(rows, column->Caption().size())));
    }
}

void TVelListView::AutoSizeColumns() {
    textLengths_.clear();
    for (int i = 0; i < Items()->Count(); ++i) NoteTextWidths(Items()->Item(i));
    ApplyColumnWidths();
}

// ---------------------------------------------------------------- edits and check box

KW_BEGIN_CLASS(TVelMaskEdit, TMaskEdit)
b.Creatable();
KW_END_CLASS(TVelMaskEdit)

TVelMaskEdit::TVelMaskEdit(TComponent* owner) : TMaskEdit(owner) {}

void TVelMaskEdit::Change() {
    // While SuppressChange is set, the base change handling is skipped entirely.
    if (!SuppressChange) TMaskEdit::Change();
}

KW_BEGIN_CLASS(TVelCheckBox, TBitCheckBox)
b.Creatable();
KW_END_CLASS(TVelCheckBox)

TVelCheckBox::TVelCheckBox(TComponent* owner) : TBitCheckBox(owner) {}

}  // namespace kw
