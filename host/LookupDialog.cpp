#include "host/LookupDialog.h"

#include <algorithm>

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
    if (current.empty()) return rows.empty() ? -1 : 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0] == current) return static_cast<int>(i);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0].compare(0, current.size(), current) == 0) return static_cast<int>(i);
    return rows.empty() ? -1 : 0;
}

// Every column of every row as a design text. One conversion for all of
// them: converting a large table column by column would cost far more than
// the texts themselves. A line feed inside a text becomes a blank (a row
// shows on one line), so line feeds can separate the texts.
std::vector<std::vector<std::string>> DesignRows(const std::vector<std::vector<std::string>>& rows) {
    std::string joined;
    for (const auto& row : rows)
        for (const std::string& column : row) {
            joined += column;
            std::replace(joined.end() - static_cast<std::ptrdiff_t>(column.size()), joined.end(), '\n', ' ');
            joined += '\n';
        }
    const std::string converted = DesignText(joined);
    std::vector<std::vector<std::string>> design(rows.size());
    size_t start = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < rows[i].size(); ++c) {
            size_t end = converted.find('\n', start);
            if (end == std::string::npos) end = converted.size();
            design[i].push_back(converted.substr(start, end - start));
            start = end + 1;
        }
    return design;
}

}  // namespace

std::string LookupRowText(const std::vector<std::string>& columns) {
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) text += (i ? " | " : "") + columns[i];
    return text;
}

TfrmShellLookup::TfrmShellLookup(TComponent* owner, const TLookupSpec& spec,
                                 const std::vector<std::vector<std::string>>& rows, bool multiSelect,
                                 const std::string& current)
    : TForm(owner) {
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
    columns->SetText(DesignText(LookupRowText(headings)));
    columns->SetBounds(Margin, 2 * Margin + EditHeight, ListWidth, 16);
    columns->SetParent(this);

    const int listTop = 2 * Margin + EditHeight + 20;
    rows_ = AddList(this, "lstRows", Margin, listTop, ListWidth);
    const std::vector<std::vector<std::string>> design = DesignRows(rows);
    std::vector<std::string> codes, names;
    texts_.reserve(design.size());
    codes.reserve(design.size());
    names.reserve(design.size());
    for (const auto& row : design) {
        texts_.push_back(LookupRowText(row));
        codes.push_back(row.empty() ? std::string() : row[0]);
        names.push_back(row.size() < 2 ? std::string() : row[1]);
    }
    matcher_.Assign(codes, names);
    ApplyFilter();
    rows_->SetItemIndex(FindCurrentRow(rows, current));

    int right = Margin + ListWidth;
    if (multiSelect) {
        const int buttonLeft = right + Margin;
        AddButton(this, "btnAdd", ">", buttonLeft, listTop + 80)->OnClick = [this](TObject*) { AddSelected(); };
        AddButton(this, "btnRemove", "<", buttonLeft, listTop + 120)->OnClick = [this](TObject*) { RemoveSelected(); };
        chosen_ = AddList(this, "lstChosen", buttonLeft + ButtonWidth + Margin, listTop, ListWidth);
        right = buttonLeft + ButtonWidth + 2 * Margin + ListWidth;
        rows_->OnDblClick = [this](TObject*) { AddSelected(); };
    } else {
        rows_->OnDblClick = [this](TObject*) {
            if (rows_->ItemIndex() >= 0) SetModalResult(mrOk);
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

void TfrmShellLookup::ApplyFilter() {
    const int index = rows_->ItemIndex();
    const int highlighted = index >= 0 ? shown_[index] : -1;
    shown_ = matcher_.Matching(filter_->Text());
    TStrings* items = rows_->Items();
    items->BeginUpdate();
    items->Clear();
    for (int row : shown_) items->Add(texts_[row]);
    items->EndUpdate();
    // The highlighted row stays highlighted while it shows; else the first.
    const auto kept = std::lower_bound(shown_.begin(), shown_.end(), highlighted);
    if (kept != shown_.end() && *kept == highlighted)
        rows_->SetItemIndex(static_cast<int>(kept - shown_.begin()));
    else
        rows_->SetItemIndex(shown_.empty() ? -1 : 0);
}

void TfrmShellLookup::FilterKeyDown(uint16_t& key) {
    const int step = key == VK_DOWN ? 1 : key == VK_UP ? -1 : 0;
    if (step == 0 || shown_.empty()) return;
    rows_->SetItemIndex(std::clamp(rows_->ItemIndex() + step, 0, ShownRows() - 1));
    key = 0;
}

void TfrmShellLookup::AddSelected() {
    const int index = rows_->ItemIndex();
    if (index < 0) return;
    const int row = shown_[index];
    if (std::find(chosenIndices_.begin(), chosenIndices_.end(), row) != chosenIndices_.end()) return;
    chosenIndices_.push_back(row);
    chosen_->Items()->Add(texts_[row]);
}

void TfrmShellLookup::RemoveSelected() {
    const int index = chosen_->ItemIndex();
    if (index < 0) return;
    chosenIndices_.erase(chosenIndices_.begin() + index);
    chosen_->Items()->Delete(index);
}

std::vector<int> TfrmShellLookup::ChosenRows() const {
    if (chosen_ && !chosenIndices_.empty()) return chosenIndices_;
    if (rows_->ItemIndex() >= 0) return {shown_[rows_->ItemIndex()]};
    return {};
}

bool TfrmShellLookup::TakeShownRows(const std::vector<int>& positions) {
    if (positions.empty() || (!chosen_ && positions.size() > 1)) return false;
    for (int position : positions)
        if (position < 0 || position >= ShownRows()) return false;
    for (int position : positions) {
        rows_->SetItemIndex(position);
        if (chosen_) ClickControl(*Find<TControl>("btnAdd"));
    }
    return ClickControl(*Find<TControl>("btnOk"));
}

std::vector<int> ChooseLookupRows(const TLookupSpec& spec, const std::vector<std::vector<std::string>>& rows,
                                  bool multiSelect, const std::string& current) {
    auto* dialog = new TfrmShellLookup(Application(), spec, rows, multiSelect, current);
    std::vector<int> chosen;
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    if (dialog->ShowModal() == mrOk) chosen = dialog->ChosenRows();
    return chosen;
}

}  // namespace kw
