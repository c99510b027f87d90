/*
 * Runs a modal pick list over a table of text rows. It has a filter edit, a column heading, a list
 * of matching rows and a count label; in multi-select mode it adds a second list of chosen rows
 * with add and remove buttons. rows_ holds every row and matcher_ indexes them once. ApplyFilter
 * recomputes matching_, the row index behind each listed line, after every edit change. Chosen
 * rows are kept as row indices in chosenIndices_, mirrored line for line in the chosen list.
 * ChooseLookupRows returns the chosen indices after OK and frees the dialog on every path.
 * TakeShownRows lets a script pick listed lines and press OK.
 */
#include "host/LookupDialog.h"

#include <algorithm>
#include <numeric>

#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"

namespace kw {

KW_BEGIN_CLASS(TfrmShellLookup, TForm)
KW_END_CLASS(TfrmShellLookup)

namespace {

constexpr int Margin = 8, ListWidth = 420, ListHeight = 260, ButtonWidth = 75, ButtonHeight = 25, EditHeight = 21;

TButton* AddButton(TForm* form, const char* name, const char* captionUtf8, int left, int top) {
    auto* button = new TButton(form);
    button->SetName(name);
    button->SetText(DesignText(captionUtf8));
    button->SetBounds(left, top, ButtonWidth, ButtonHeight);
    button->SetParent(form);
    return button;
}

TListBox* AddList(TForm* form, const char* name, int left, int top, int width) {
    auto* list = new TListBox(form);
    list->SetName(name);
    list->SetBounds(left, top, width, ListHeight);
    list->SetParent(form);
    return list;
}

int FindCurrentRow(const std::vector<std::vector<std::string>>& rows, const std::string& current) {
    // With no current value the first row is picked, or -1 when there are no rows. An exact match
    // on the first column beats a prefix match: with rows "A10" and "A1", current "A1" picks index
    // 1. With no match at all, the first row is picked.
    if (current.empty()) return rows.empty() ? -1 : 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0] == current) return static_cast<int>(i);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0].compare(0, current.size(), current) == 0) return static_cast<int>(i);
    return rows.empty() ? -1 : 0;
}

}  // namespace

TfrmShellLookup::TfrmShellLookup(TComponent* owner, const TLookupSpec& spec, std::vector<std::vector<std::string>> rows,
                                 bool multiSelect, const std::string& current)
    : TForm(owner), rows_(std::move(rows)) {
    SetName("frmShellLookup");
    Font()->SetCharset(GB2312_CHARSET);  // texts are design texts (code page 936)
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetText(DesignText(std::string(spec.Title) + (multiSelect ? " (可多选)" : "")));

    filter_ = new TEdit(this);
    filter_->SetName("edFilter");
    filter_->SetBounds(Margin, Margin, ListWidth, EditHeight);
    filter_->SetParent(this);
    filter_->OnChange = [this](TObject*) { ApplyFilter(); };
    filter_->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) { FilterKeyDown(key); };

    std::vector<std::string> headings;
    for (const TLookupColumn& column : spec.Columns) headings.push_back(column.Caption);
    auto* columns = new TLabel(this);
    columns->SetName("lblColumns");
    // The heading is formatted by MakeLookupRows like a data row, so the captions line up with the
    // columns below.
    columns->SetText(MakeLookupRows({headings}, {0}).Texts.front());
    columns->SetBounds(Margin, 2 * Margin + EditHeight, ListWidth, 16);
    columns->SetParent(this);

    // The list starts at 2 × 8 + 21 + 20 = 57, which leaves 20 pixels for the heading label.
    const int listTop = 2 * Margin + EditHeight + 20;
    list_ = AddList(this, "lstRows", Margin, listTop, ListWidth);
    count_ = new TLabel(this);
    count_->SetName("lblCount");
    count_->SetBounds(Margin, listTop + ListHeight + Margin, ListWidth - 2 * ButtonWidth - 2 * Margin, 16);
    count_->SetParent(this);
    std::vector<int> all(rows_.size());
    std::iota(all.begin(), all.end(), 0);
    // The matcher gets every row once, up front; later filtering works with row indices only.
    matcher_.Assign(MakeLookupRows(rows_, all, 2));  // the code and the name
    ApplyFilter();
    // A row past the listed lines leaves ApplyFilter's highlight as it is. A result of -1 passes
    // the test and clears the highlight.
    if (const int row = FindCurrentRow(rows_, current); row < ShownRows()) list_->SetItemIndex(row);

    int right = Margin + ListWidth;
    if (multiSelect) {
        const int buttonLeft = right + Margin;
        // The add and remove buttons sit between the two lists. In this mode a double-click adds
        // the highlighted row instead of closing.
        AddButton(this, "btnAdd", ">", buttonLeft, listTop + 80)->OnClick = [this](TObject*) { AddSelected(); };
        AddButton(this, "btnRemove", "<", buttonLeft, listTop + 120)->OnClick = [this](TObject*) { RemoveSelected(); };
        chosen_ = AddList(this, "lstChosen", buttonLeft + ButtonWidth + Margin, listTop, ListWidth);
        right = buttonLeft + ButtonWidth + 2 * Margin + ListWidth;
        list_->OnDblClick = [this](TObject*) { AddSelected(); };
    } else {
        // In single mode a double-click closes with OK, but only while a line is highlighted.
        list_->OnDblClick = [this](TObject*) {
            if (list_->ItemIndex() >= 0) SetModalResult(mrOk);
        };
    }

    const int buttonTop = listTop + ListHeight + Margin;
    auto* ok = AddButton(this, "btnOk", "确定", right - 2 * ButtonWidth - Margin, buttonTop);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    auto* cancel = AddButton(this, "btnCancel", "取消", right - ButtonWidth, buttonTop);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    SetBounds(0, 0, right + Margin, buttonTop + ButtonHeight + Margin);
    SetActiveControl(filter_);
}

int TfrmShellLookup::ShownRows() const { return list_->Items()->Count(); }

void TfrmShellLookup::ApplyFilter() {
    const int index = list_->ItemIndex();
    // The highlighted line is mapped back to its row index before matching_ is replaced, because
    // line positions change with the new filter.
    const int highlighted = index >= 0 ? matching_[index] : -1;
    matching_ = matcher_.Matching(filter_->Text());
    // At most ShownRowLimit lines are listed. The count label still reports every matching row.
    const std::vector<int> listed(matching_.begin(),
                                  matching_.begin() + std::min<size_t>(matching_.size(), ShownRowLimit));
    const TLookupRows shown = MakeLookupRows(rows_, listed);
    TStrings* items = list_->Items();
    items->BeginUpdate();
    items->Clear();
    for (const std::string& text : shown.Texts) items->Add(text);
    items->EndUpdate();
    // The highlighted row stays highlighted while it is listed; else the first.
    const auto kept = std::lower_bound(listed.begin(), listed.end(), highlighted);
    if (kept != listed.end() && *kept == highlighted)
        list_->SetItemIndex(static_cast<int>(kept - listed.begin()));
    else
        list_->SetItemIndex(listed.empty() ? -1 : 0);
    // When more rows match than are listed, the label adds how many lines are listed.
    const std::string count = "共 " + std::to_string(MatchingRows()) + " 行";
    count_->SetText(DesignText(MatchingRows() > ShownRows()
                                   ? count + ", 列出前 " + std::to_string(ShownRows()) + " 行, 输入以缩小范围"
                                   : count));
}

void TfrmShellLookup::FilterKeyDown(uint16_t& key) {
    // Up and Down in the filter move the list's highlight, clamped at both ends. Setting key to 0
    // keeps the edit from also handling the key. Other keys pass through untouched.
    const int step = key == VK_DOWN ? 1 : key == VK_UP ? -1 : 0;
    if (step == 0 || ShownRows() == 0) return;
    list_->SetItemIndex(std::clamp(list_->ItemIndex() + step, 0, ShownRows() - 1));
    key = 0;
}

void TfrmShellLookup::AddSelected() {
    const int index = list_->ItemIndex();
    if (index < 0) return;
    const int row = matching_[index];
    // A row already chosen is not added a second time.
    if (std::find(chosenIndices_.begin(), chosenIndices_.end(), row) != chosenIndices_.end()) return;
    chosenIndices_.push_back(row);
    // The chosen list copies the listed line's text, so chosenIndices_ and the chosen list stay in
    // step position for position.
    chosen_->Items()->Add(list_->Items()->Strings(index));
}

void TfrmShellLookup::RemoveSelected() {
    const int index = chosen_->ItemIndex();
    if (index < 0) return;
    // Removing by position relies on that parallel order of chosenIndices_ and the chosen list.
    chosenIndices_.erase(chosenIndices_.begin() + index);
    chosen_->Items()->Delete(index);
}

std::vector<int> TfrmShellLookup::ChosenRows() const {
    // In single mode, or in multi mode with nothing chosen, the answer is the highlighted line's
    // row. With nothing highlighted, it is empty.
    if (chosen_ && !chosenIndices_.empty()) return chosenIndices_;
    if (list_->ItemIndex() >= 0) return {matching_[list_->ItemIndex()]};
    return {};
}

bool TfrmShellLookup::TakeShownRows(const std::vector<int>& positions) {
    // Positions are listed lines, not row indices. More than one is allowed only in multi mode.
    // Any position out of range refuses the whole request before anything is selected.
    if (positions.empty() || (!chosen_ && positions.size() > 1)) return false;
    for (int position : positions)
        if (position < 0 || position >= ShownRows()) return false;
    for (int position : positions) {
        list_->SetItemIndex(position);
        // In multi mode each position is highlighted and added in turn. In single mode the last
        // highlight is the one OK takes.
        if (chosen_) ClickControl(*Find<TControl>("btnAdd"));
    }
    // Returns whether OK was clicked; in single mode OK takes the highlighted line.
    return ClickControl(*Find<TControl>("btnOk"));
}

std::vector<int> ChooseLookupRows(const TLookupSpec& spec, std::vector<std::vector<std::string>> rows, bool multiSelect,
                                  const std::string& current) {
    auto* dialog = new TfrmShellLookup(Application(), spec, std::move(rows), multiSelect, current);
    std::vector<int> chosen;
    // The guard frees the dialog even if ShowModal or ChosenRows throws. ChosenRows is read before
    // the dialog is freed.
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    if (dialog->ShowModal() == mrOk) chosen = dialog->ChosenRows();
    return chosen;
}

}  // namespace kw
