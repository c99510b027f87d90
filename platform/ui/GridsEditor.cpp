// The cell editor of Grids.h: the editor controls, and how the grid shows
// one over its current cell, keeps the cell in step with it and ends it.
#include "platform/classes/ClassBuilder.h"
#include "platform/core/ScopeGuard.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"

namespace kw {

namespace {
bool HasFocus(const TWinControl& control) {
    const TCustomForm* form = GetParentForm(&control);
    return form && form->ActiveControl() == &control;
}
}  // namespace

// ---------------------------------------------------------------- editor controls

KW_BEGIN_CLASS(TInplaceEdit, TCustomEdit)
KW_END_CLASS(TInplaceEdit)

TInplaceEdit::TInplaceEdit(TDrawGrid* grid) : TCustomEdit(grid), grid_(grid) {
    SetVisible(false);
    SetTabStop(false);
    SetParent(grid);
}

bool TInplaceEdit::WantsKey(uint16_t key, TShiftState shift) const {
    return key == VK_RETURN || key == VK_ESCAPE || (key == VK_TAB && grid_->HasOption(goTabs));
}

void TInplaceEdit::Change() {
    TCustomEdit::Change();
    grid_->EditorChanged();
}

void TInplaceEdit::KeyDown(uint16_t& key, TShiftState shift) {
    const bool atStart = SelLength() == 0 && SelStart() == 0;
    const bool atEnd = SelLength() == 0 && SelStart() == static_cast<int>(ShownText().size());
    const bool leaves = key == VK_UP || key == VK_DOWN || (key == VK_TAB && grid_->HasOption(goTabs)) ||
                        (key == VK_LEFT && atStart) || (key == VK_RIGHT && atEnd);
    if (grid_->EditorKey(key, shift, leaves)) {
        key = 0;
        return;
    }
    TCustomEdit::KeyDown(key, shift);
}

void TInplaceEdit::DoExit() {
    TCustomEdit::DoExit();
    grid_->HideEditor(true, false);
}

KW_BEGIN_CLASS(TInplaceList, TComboBox)
KW_END_CLASS(TInplaceList)

TInplaceList::TInplaceList(TDrawGrid* grid) : TComboBox(grid), grid_(grid) {
    SetVisible(false);
    SetTabStop(false);
    SetParent(grid);
    SetStyle(csDropDownList);
    OnChange = [grid](TObject*) { grid->EditorChanged(); };
}

bool TInplaceList::WantsKey(uint16_t key, TShiftState shift) const {
    return key == VK_RETURN || key == VK_ESCAPE || (key == VK_TAB && grid_->HasOption(goTabs));
}

void TInplaceList::KeyDown(uint16_t& key, TShiftState shift) {
    if (grid_->EditorKey(key, shift, key == VK_TAB && grid_->HasOption(goTabs))) {
        key = 0;
        return;
    }
    TComboBox::KeyDown(key, shift);
}

void TInplaceList::DoExit() {
    TComboBox::DoExit();
    grid_->HideEditor(true, false);
}

// ---------------------------------------------------------------- the grid's side

bool TDrawGrid::CanEditShow() const { return HasOption(goEditing) && !HasOption(goRowSelect); }

TWinControl* TDrawGrid::CellEditor() {
    if (!textEdit_) textEdit_ = new TInplaceEdit(this);
    return textEdit_;
}

void TDrawGrid::SetEditorMode(bool on) {
    if (on)
        ShowEditor();
    else
        HideEditor(true, true);
}

void TDrawGrid::CancelEditor() { HideEditor(false, true); }

void TDrawGrid::ShowEditor() {
    if (editorMode_ || !CanEditShow()) return;
    TWinControl* editor = CellEditor();
    if (!editor) return;
    ScrollInView(col_, row_);
    editor_ = editor;
    editStartText_ = GetEditText(col_, row_);
    editor->SetBoundsRect(EditorRect());
    editor->SetText(editStartText_);
    editorMode_ = true;
    editor->Show();
    if (auto* edit = dynamic_cast<TCustomEdit*>(editor)) edit->SelectAll();
    TCustomForm* form = GetParentForm(this);
    if (form && form->Visible() && editor->CanFocus()) editor->SetFocus();
    Invalidate();
}

void TDrawGrid::HideEditor(bool commit, bool refocus) {
    if (!editorMode_) return;
    editorMode_ = false;  // the editor's exit, which focusing the grid raises, has nothing more to do
    // The cell took the editor's text as it changed; a cancel puts back the old one.
    if (!commit && GetEditText(col_, row_) != editStartText_) SetEditText(col_, row_, editStartText_);
    if (refocus && HasFocus(*editor_)) {
        TCustomForm* form = GetParentForm(this);
        if (form && form->Visible() && CanFocus()) SetFocus();
    }
    editor_->Hide();
    Invalidate();
}

void TDrawGrid::EditorChanged() {
    if (!editorMode_ || writingEdit_) return;
    const std::string text = editor_->Text();
    if (text == GetEditText(col_, row_)) return;
    writingEdit_ = true;
    ScopeExit written([this] { writingEdit_ = false; });
    SetEditText(col_, row_, text);
}

void TDrawGrid::EditedCellChanged(const std::string& text) {
    if (!editorMode_ || writingEdit_) return;
    editStartText_ = text;
    if (editor_->Text() != text) editor_->SetText(text);
}

bool TDrawGrid::EditorKey(uint16_t& key, TShiftState shift, bool leaves) {
    if (leaves) {
        // The key goes on to the grid (its handler too; the form's preview
        // saw it already), which moves the current cell.
        HideEditor(true, true);
        uint16_t moved = key;
        OnKeyDown(this, moved, shift);
        if (moved) KeyDown(moved, shift);
        return true;
    }
    OnKeyDown(this, key, shift);  // the grid's handler hears the keys typed in its editor
    if (key == 0) return true;
    if (key == VK_RETURN || key == VK_ESCAPE) {
        HideEditor(key == VK_RETURN, true);
        return true;
    }
    return false;
}

}  // namespace kw
