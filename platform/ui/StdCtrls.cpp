/*
 * Implements the standard controls on top of the base control classes, and registers their
 * published properties and events. Edits keep a caret and selection, counted in ShownText. Keys go
 * through KeyDown and KeyPress into TypeInsert or TypeDelete, then SetSelText and SetText;
 * TextChanged calls Change, which sets Modified and fires OnChange. The memo keeps its text in a
 * string list and reacts to list edits through LinesChanged. Combo and list boxes reset their item
 * index when the item list shrinks below it. Check and radio buttons use a guard flag so a user
 * Click raises OnClick once, while a change made by code raises it from the setter.
 */
#include "platform/ui/StdCtrls.h"

#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/ui/Forms.h"
#include "platform/core/SysUtils.h"

namespace kw {

KW_DEFINE_ENUM(TTextLayout, "tlTop", "tlCenter", "tlBottom")
KW_DEFINE_ENUM(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")
KW_DEFINE_ENUM(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")
KW_DEFINE_ENUM(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable")
KW_DEFINE_ENUM(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual",
               "lbVirtualOwnerDraw")
KW_DEFINE_ENUM(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

const TTypeInfo* TypeLeftRight() {
    // The function-local static builds the type on the first call and returns the same pointer
    // afterwards.
    static auto t = MakeEnumType("TLeftRight", {"taLeftJustify", "taRightJustify"});
    return t;
}

// ---------------------------------------------------------------- labels

KW_BEGIN_CLASS(TCustomLabel, TGraphicControl)
b.Message<&TCustomLabel::CMDialogChar>(CM_DIALOGCHAR);
KW_END_CLASS(TCustomLabel)

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
    // With AutoSize on by default, this sizes the new label to its current text, measuring a
    // single space when the text is empty.
    AdjustBounds();
}

std::string TCustomLabel::DisplayText() const {
    std::string text = Text();
    if (!showAccelChar_) return text;
    std::string out;
    // A doubled ampersand emits one and skips the second, while a lone one is dropped. For
    // example, "A&&B" gives "A&B", "&File" gives "File", and a trailing "&" vanishes.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

void TCustomLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustBounds();
}

void TCustomLabel::AdjustBounds() {
    // Nothing is resized while word wrap is on, while AutoSize is off, or during loading. Loaded
    // calls this again once all properties are in.
    if (!autoSize_ || wordWrap_ || (ComponentState() & csLoading)) return;
    std::string text = DisplayText();
    // Measuring a space keeps an empty label from collapsing to zero size.
    if (text.empty()) text = " ";
    TSize size = TextExtent(text);
    int left = Left();
    // The anchored edge stays put. A right-justified label at left 10 and width 65 that shrinks to
    // 40 moves to left 35, so its right edge stays at 75. Centered, it moves by (65-40)/2 = 12, to
    // left 22.
    if (alignment_ == taRightJustify) left += Width() - size.cx;
    if (alignment_ == taCenter) left += (Width() - size.cx) / 2;
    SetBounds(left, Top(), size.cx, size.cy);
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    // FreeNotification makes the control report its removal to Notification below, which clears
    // the pointer.
    if (control) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::CMDialogChar(TMessage& m) {
    // Result is set only when the focus actually moves; any failed check leaves the message as it
    // came.
    if (!focusControl_ || !Enabled() || !showAccelChar_ || !IsAccel(static_cast<char>(m.WParam), Caption())) return;
    if (!focusControl_->CanFocus()) return;
    focusControl_->SetFocus();
    m.Result = 1;
}

void TCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    if (!transparent_) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(ClientRect());
    }
    // The text is always drawn on a single line. Alignment and a centered layout add their flags.
    uint32_t flags = tfSingleLine;
    if (alignment_ == taCenter) flags |= tfCenter;
    if (alignment_ == taRightJustify) flags |= tfRight;
    if (layout_ == tlCenter) flags |= tfVerticalCenter;
    canvas->DrawText(ClientRect(), DisplayText(), flags);
}

KW_BEGIN_CLASS(TLabel, TCustomLabel)
b.Prop("Caption", TypeCaption(), &TLabel::Text, &TLabel::SetText);
b.Prop("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize);
b.Prop("Alignment", &TLabel::Alignment, &TLabel::SetAlignment);
b.Prop("Layout", &TLabel::Layout, &TLabel::SetLayout);
b.Prop("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
b.Prop("Transparent", &TLabel::Transparent, &TLabel::SetTransparent);
b.Prop("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap);
b.Prop("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar);
b.Creatable();
KW_END_CLASS(TLabel)

TLabel::TLabel(TComponent* owner) : TCustomLabel(owner) {}

// ---------------------------------------------------------------- edits

KW_BEGIN_CLASS(TCustomEdit, TWinControl)
KW_END_CLASS(TCustomEdit)

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    // Setting the current text again pushes it through ApplyCharCase, converting what is already
    // there. Switching back to ecNormal leaves the text as it is.
    if (c != ecNormal) SetText(Text());
}

std::string TCustomEdit::ApplyCharCase(const std::string& text) const {
    switch (charCase_) {
        case ecUpperCase: return UpperCase(text);
        case ecLowerCase: return LowerCase(text);
        default: return text;
    }
}

void TCustomEdit::SetText(const std::string& text) {
    // The case rule applies to every text set, not only to typed text.
    std::string t = ApplyCharCase(text);
    TWinControl::SetText(t);
    // The selection is pulled back inside the new text. Text shrinking to length 4 with start 6
    // and length 3 gives start 4 and length 0.
    int len = static_cast<int>(ShownText().size());
    selStart_ = std::min(selStart_, len);
    selLength_ = std::min(selLength_, len - selStart_);
}

void TCustomEdit::TextChanged() { Change(); }

void TCustomEdit::Change() {
    // Every text change, from code or from typing, marks the edit modified before OnChange fires.
    modified_ = true;
    OnChange(this);
}

void TCustomEdit::SetSelStart(int pos) {
    // Moving the caret always collapses the selection.
    selStart_ = std::clamp(pos, 0, static_cast<int>(ShownText().size()));
    selLength_ = 0;
}

void TCustomEdit::SetSelLength(int len) {
    // The length is limited to the characters after the caret. With text of length 5, caret 3 and
    // a request of 10, the length becomes 2.
    selLength_ = std::clamp(len, 0, static_cast<int>(ShownText().size()) - selStart_);
}

// This relies on selStart_ and selLength_ staying within ShownText, which SetText and the
// selection setters keep.
std::string TCustomEdit::SelText() const { return ShownText().substr(selStart_, selLength_); }

void TCustomEdit::SetSelText(const std::string& text) {
    std::string t = ShownText();
    t.replace(selStart_, selLength_, text);
    // The caret is computed before SetText, which clamps the old selection, and is placed
    // afterwards, capped at the new length. With "abc", start 1 and length 1, inserting "XY" gives
    // "aXYc" with the caret at 3.
    int caret = selStart_ + static_cast<int>(text.size());
    SetText(t);
    selStart_ = std::min(caret, static_cast<int>(ShownText().size()));
    selLength_ = 0;
}

void TCustomEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = static_cast<int>(ShownText().size());
}

void TCustomEdit::CopyToClipboard() {
    // Copying needs a non-empty selection and no password character, so masked text never reaches
    // the clipboard.
    if (selLength_ > 0 && !passwordChar_) Backend().SetClipboardText(SelText());
}

void TCustomEdit::CutToClipboard() {
    // Cut copies first and then deletes the selection; a read-only edit does neither.
    if (readOnly_) return;
    CopyToClipboard();
    SetSelText("");
}

void TCustomEdit::PasteFromClipboard() {
    // Paste goes through TypeInsert, so MaxLength, char case and read-only all apply as for
    // typing.
    if (!readOnly_) TypeInsert(Backend().ClipboardText());
}

void TCustomEdit::DoEnter() {
    if (autoSelect_) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::TypeInsert(const std::string& text) {
    if (readOnly_) return;
    std::string insert = ApplyCharCase(text);
    if (maxLength_ > 0) {
        // Room is MaxLength minus the text that stays after the selection is replaced. With max 5,
        // text 5 and a selection of 2, room is 2, so "abc" is cut to "ab". With no selection in a
        // full edit, room is 0 and the edit beeps.
        int room = maxLength_ - (static_cast<int>(ShownText().size()) - selLength_);
        if (room <= 0) {
            Backend().Beep();
            return;
        }
        if (static_cast<int>(insert.size()) > room) insert.resize(room);
    }
    SetSelText(insert);
}

void TCustomEdit::TypeDelete(bool forward) {
    if (readOnly_) return;
    if (selLength_ == 0) {
        if (forward) {
            // Forward delete at the end and backspace at the start do nothing. Otherwise the one
            // character beside the caret becomes the selection that SetSelText removes.
            if (selStart_ >= static_cast<int>(ShownText().size())) return;
            selLength_ = 1;
        } else {
            if (selStart_ == 0) return;
            --selStart_;
            selLength_ = 1;
        }
    }
    SetSelText("");
}

void TCustomEdit::KeyDown(uint16_t& key, TShiftState shift) {
    int len = static_cast<int>(ShownText().size());
    switch (key) {
        case VK_LEFT: SetSelStart(selStart_ - 1); break;
        // Right with a selection moves to its end, and without one moves a single step.
        // SetSelStart clamps, so moves past either end stop there and drop the selection.
        case VK_RIGHT: SetSelStart(selStart_ + selLength_ + (selLength_ ? 0 : 1)); break;
        case VK_HOME: SetSelStart(0); break;
        case VK_END: SetSelStart(len); break;
        case VK_DELETE: TypeDelete(true); break;
        default: break;
    }
}

void TCustomEdit::KeyPress(char& ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Control codes 8, 3, 22, 24 and 1 are the ASCII Ctrl+H, C, V, X and A: backspace, copy,
    // paste, cut and select all. Any other code below 32 is dropped.
    if (c == 8) {
        TypeDelete(false);
    } else if (c == 3) {
        CopyToClipboard();
    } else if (c == 22) {
        PasteFromClipboard();
    } else if (c == 24) {
        CutToClipboard();
    } else if (c == 1) {
        SelectAll();
    } else if (c >= 32) {
        TypeInsert(std::string(1, ch));
    }
}

namespace {
template <class C>
void PublishEdit(TClassBuilder<C>& b) {
    // As a template, the same published set binds member pointers of each edit class that calls
    // it.
    b.Prop("Text", TypeCaption(), &C::Text, &C::SetText);
    b.Prop("MaxLength", &C::MaxLength, &C::SetMaxLength);
    b.Prop("ReadOnly", &C::ReadOnly, &C::SetReadOnly);
    b.Prop("CharCase", &C::CharCase, &C::SetCharCase);
    b.Prop("AutoSelect", &C::AutoSelect, &C::SetAutoSelect);
    b.Prop("ImeName", TypeImeName(), &C::ImeName, &C::SetImeName);
    b.Event("OnChange", "TNotifyEvent", &C::OnChange);
}
}  // namespace

KW_BEGIN_CLASS(TEdit, TCustomEdit)
PublishEdit(b);
b.Prop("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar);
b.Creatable();
KW_END_CLASS(TEdit)

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}

// ---------------------------------------------------------------- memo

KW_BEGIN_CLASS(TMemo, TCustomEdit)
b.Object("Lines", &TMemo::Lines, &TMemo::SetLines);
b.Prop("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength);
b.Prop("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly);
b.Prop("ImeName", TypeImeName(), &TMemo::ImeName, &TMemo::SetImeName);
b.Prop("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns);
b.Prop("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs);
b.Prop("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap);
b.Prop("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars);
b.Prop("Alignment", &TMemo::Alignment, &TMemo::SetAlignment);
b.Event("OnChange", "TNotifyEvent", &TMemo::OnChange);
b.Creatable();
KW_END_CLASS(TMemo)

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), lines_(new TStringList) {
    SetBounds(0, 0, 185, 89);
    // A memo does not select all its text on entering.
    SetAutoSelect(false);
    lines_->OnChange = TNotifyEvent::Of<&TMemo::LinesChanged>(this);
}

TMemo::~TMemo() {
    BeforeDestruction();
    delete lines_;
}

std::string TMemo::Text() const {
    std::string text = lines_->Text();
    // The string list's text ends with a break after its last line. Those two characters are
    // dropped, so a memo with lines "a" and "b" reads as "a", break, "b", with no break at the
    // end.
    if (text.size() >= 2) text.resize(text.size() - 2);
    return text;
}

void TMemo::SetText(const std::string& text) {
    // Setting the same text returns early, so no OnChange fires.
    if (text == Text()) return;
    // The flag makes LinesChanged ignore the list's own change events, so it runs exactly once,
    // below, after the list is complete.
    settingLines_ = true;
    lines_->SetText(text);
    // A text that ends with a line break keeps an empty last line.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) lines_->Add("");
    settingLines_ = false;
    LinesChanged(nullptr);
}

void TMemo::LinesChanged(TObject*) {
    if (settingLines_) return;
    int len = static_cast<int>(Text().size());
    // The caret moves back to the end if it lies past the new text.
    if (SelStart() > len) SetSelStart(len);
    Changed(TControlChange::Text);
    Change();
}

TPoint TMemo::CaretPos() const {
    std::string text = Text();
    int line = 0, col = 0;
    for (int i = 0; i < SelStart() && i < static_cast<int>(text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 0;
        } else if (text[i] != '\r') {
            ++col;
        }
    }
    return {col, line};
}

void TMemo::SetCaretPos(TPoint p) {
    std::string text = Text();
    int pos = 0;
    // After the loop, pos sits just past the Y-th line feed, and end is the next CR LF or the
    // text's end. In "ab\r\ncd", the point (5,1) gives pos 4 and end 6, so the caret goes to 6.
    for (int line = 0; line < p.Y && pos < static_cast<int>(text.size()); ++pos)
        if (text[pos] == '\n') ++line;
    int end = static_cast<int>(text.find("\r\n", pos));
    if (end < 0) end = static_cast<int>(text.size());
    SetSelStart(std::min(pos + p.X, end));
}

bool TMemo::WantsKey(uint16_t key, TShiftState shift) const {
    // Holding Ctrl makes the memo decline Return and Tab; any other key is declined.
    if (key == VK_RETURN) return wantReturns_ && !(shift & SS_CTRL);
    if (key == VK_TAB) return wantTabs_ && !(shift & SS_CTRL);
    return false;
}

void TMemo::KeyPress(char& ch) {
    if (ch == '\r') {
        // Enter inserts CR LF, the same break that Text and SetCaretPos work with. CR and tab
        // never reach the base KeyPress, even when they are not wanted.
        if (wantReturns_) TypeInsert("\r\n");
        return;
    }
    if (ch == '\t') {
        if (wantTabs_) TypeInsert("\t");
        return;
    }
    TCustomEdit::KeyPress(ch);
}

// ---------------------------------------------------------------- combo box

KW_BEGIN_CLASS(TComboBox, TWinControl)
b.Prop("Style", &TComboBox::Style, &TComboBox::SetStyle);
b.Object("Items", &TComboBox::Items, &TComboBox::SetItems);
b.Prop("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex);
b.Prop("Text", TypeCaption(), &TComboBox::Text, &TComboBox::SetText);
b.Prop("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted);
b.Prop("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount);
b.Prop("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight);
b.Prop("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength);
b.Prop("ImeName", TypeImeName(), &TComboBox::ImeName, &TComboBox::SetImeName);
b.Event("OnChange", "TNotifyEvent", &TComboBox::OnChange);
b.Event("OnSelect", "TNotifyEvent", &TComboBox::OnSelect);
b.Event("OnDropDown", "TNotifyEvent", &TComboBox::OnDropDown);
b.Event("OnCloseUp", "TNotifyEvent", &TComboBox::OnCloseUp);
b.Creatable();
KW_END_CLASS(TComboBox)

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_(new TStringList) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    items_->OnChange = TNotifyEvent::Of<&TComboBox::ItemsChanged>(this);
}

TComboBox::~TComboBox() {
    BeforeDestruction();
    delete items_;
}

void TComboBox::SetStyle(TComboBoxStyle s) {
    if (s == style_) return;
    style_ = s;
    Changed(TControlChange::State);
}

void TComboBox::ItemsChanged(TObject*) {
    // A list shrinking past the index clears the selection. The list-only styles also clear the
    // text, which must match an item, while csDropDown and csSimple keep theirs.
    if (itemIndex_ >= items_->Count()) {
        itemIndex_ = -1;
        if (style_ == csDropDownList || style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable)
            TWinControl::SetText("");
    }
    Changed(TControlChange::State);
}

void TComboBox::SetItemIndex(int index) {
    // An index out of range becomes -1, and the text is cleared.
    if (index < -1 || index >= items_->Count()) index = -1;
    itemIndex_ = index;
    TWinControl::SetText(index >= 0 ? (*items_)[index] : std::string());
}

void TComboBox::SetText(const std::string& text) {
    int match = -1;
    for (int i = 0; i < items_->Count(); ++i)
        if ((*items_)[i] == text) {
            match = i;
            break;
        }
    bool listOnly = style_ == csDropDownList;
    // In csDropDownList, text that matches no item is ignored. Only an exact, case-sensitive match
    // sets the index; the other styles take any text, with index -1 when nothing matches.
    if (listOnly && match < 0) return;
    itemIndex_ = match;
    TWinControl::SetText(text);
}

void TComboBox::SelectByUser(int index) {
    // An index out of range is ignored and fires no events.
    if (index < 0 || index >= items_->Count()) return;
    SetItemIndex(index);
    OnSelect(this);
    OnChange(this);
}

void TComboBox::SetDroppedDown(bool d) {
    // No state change and no event when the value is unchanged.
    if (d == droppedDown_) return;
    droppedDown_ = d;
    Changed(TControlChange::State);
    if (d)
        OnDropDown(this);
    else
        OnCloseUp(this);
}

void TComboBox::Clear() {
    items_->Clear();
    SetItemIndex(-1);
}

void TComboBox::KeyDown(uint16_t& key, TShiftState shift) {
    // The arrows step one item and stop at the ends. With no selection (-1), Down picks item 0 and
    // Up does nothing.
    if (key == VK_DOWN && itemIndex_ + 1 < items_->Count()) SelectByUser(itemIndex_ + 1);
    if (key == VK_UP && itemIndex_ > 0) SelectByUser(itemIndex_ - 1);
}

void TComboBox::KeyPress(char& ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Control characters other than backspace are ignored.
    if (c < 32 && c != 8) return;
    bool listOnly = style_ == csDropDownList || style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
    if (listOnly) {
        // A typed character selects the next item that starts with it.
        int n = items_->Count();
        for (int step = 1; step <= n; ++step) {
            // The search starts after the current item and wraps around. With 3 items at index 1,
            // it tries 2, 0, then 1; at index -1, it starts at 0. An empty list skips the loop.
            int i = (itemIndex_ + step + n) % n;
            const std::string& item = (*items_)[i];
            // The first character is compared without regard to case.
            if (!item.empty() && SameText(item.substr(0, 1), std::string(1, ch))) {
                SelectByUser(i);
                return;
            }
        }
        return;
    }
    std::string text = Text();
    if (c == 8) {
        if (!text.empty()) text.pop_back();
    } else {
        // A typed character past MaxLength is dropped, while backspace always works.
        if (maxLength_ > 0 && static_cast<int>(text.size()) >= maxLength_) return;
        text += ch;
    }
    TWinControl::SetText(text);
    // Editing the text always drops the index, even when the new text equals an item.
    itemIndex_ = -1;
    OnChange(this);
}

// ---------------------------------------------------------------- list box

KW_BEGIN_CLASS(TListBox, TWinControl)
b.Prop("Style", &TListBox::Style, &TListBox::SetStyle);
b.Object("Items", &TListBox::Items, &TListBox::SetItems);
b.Prop("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex);
b.Prop("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect);
b.Prop("Sorted", &TListBox::Sorted, &TListBox::SetSorted);
b.Prop("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight);
b.Creatable();
KW_END_CLASS(TListBox)

TListBox::TListBox(TComponent* owner) : TWinControl(owner), items_(new TStringList) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    items_->OnChange = TNotifyEvent::Of<&TListBox::ItemsChanged>(this);
}

TListBox::~TListBox() {
    BeforeDestruction();
    delete items_;
}

void TListBox::SetItemIndex(int index) { itemIndex_ = (index < -1 || index >= items_->Count()) ? -1 : index; }

void TListBox::ItemsChanged(TObject*) {
    // Removing items below the selection clears it.
    if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
}

// ---------------------------------------------------------------- buttons

KW_BEGIN_CLASS(TButtonControl, TWinControl)
b.Message<&TButtonControl::CMDialogChar>(CM_DIALOGCHAR);
KW_END_CLASS(TButtonControl)

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TButtonControl::KeyPress(char& ch) {
    if (ch == ' ') Click();
}

void TButtonControl::CMDialogChar(TMessage& m) {
    if (!IsAccel(static_cast<char>(m.WParam), Caption()) || !CanFocus()) return;
    SetFocus();
    // The click happens only if SetFocus really moved the focus here.
    if (Focused()) Click();
    m.Result = 1;
}

KW_BEGIN_CLASS(TButton, TButtonControl)
b.Prop("Caption", TypeCaption(), &TButton::Text, &TButton::SetText);
b.Prop("Default", &TButton::Default, &TButton::SetDefault);
b.Prop("Cancel", &TButton::Cancel, &TButton::SetCancel);
b.Prop("ModalResult", TypeModalResult(), &TButton::ModalResult, &TButton::SetModalResult);
b.Message<&TButton::CMDialogKey>(CM_DIALOGKEY);
b.Message<&TButton::CMDialogChar>(CM_DIALOGCHAR);
b.Creatable();
KW_END_CLASS(TButton)

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

void TButton::Click() {
    // The form's modal result is set before the base Click, so OnClick handlers already see it.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::CMDialogKey(TMessage& m) {
    // Return clicks a Default button or whichever button has the focus, while Escape clicks only a
    // Cancel button.
    bool enter = m.WParam == VK_RETURN && (default_ || Focused());
    bool escape = m.WParam == VK_ESCAPE && cancel_;
    if ((enter || escape) && CanFocus()) {
        Click();
        m.Result = 1;
    }
}

void TButton::CMDialogChar(TMessage& m) {
    if (!IsAccel(static_cast<char>(m.WParam), Caption()) || !CanFocus()) return;
    // Unlike the base handler, a button's accelerator clicks it without moving the focus.
    Click();
    m.Result = 1;
}

KW_BEGIN_CLASS(TCheckBox, TButtonControl)
b.Prop("Caption", TypeCaption(), &TCheckBox::Text, &TCheckBox::SetText);
b.Prop("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked);
b.Prop("State", &TCheckBox::State, &TCheckBox::SetState);
b.Prop("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed);
b.Prop("Alignment", TypeLeftRight(), &TCheckBox::Alignment, &TCheckBox::SetAlignment);
b.Creatable();
KW_END_CLASS(TCheckBox)

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

void TCheckBox::SetState(TCheckBoxState s) {
    if (s == state_) return;
    state_ = s;
    Changed(TControlChange::State);
    // A state change made by code raises OnClick here, but not during Click, which raises it
    // itself, and not while loading.
    if (!inSetState_ && !(ComponentState() & csLoading)) TButtonControl::Click();
}

void TCheckBox::Click() {
    // The cycle is: unchecked goes to grayed when AllowGrayed is on, else to checked; checked goes
    // to unchecked; grayed goes to checked.
    TCheckBoxState next = state_ == cbUnchecked ? (allowGrayed_ ? cbGrayed : cbChecked)
                          : state_ == cbChecked ? cbUnchecked
                                                : cbChecked;
    inSetState_ = true;
    SetState(next);
    inSetState_ = false;
    TButtonControl::Click();
}

KW_BEGIN_CLASS(TRadioButton, TButtonControl)
b.Prop("Caption", TypeCaption(), &TRadioButton::Text, &TRadioButton::SetText);
b.Prop("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked);
b.Prop("Alignment", TypeLeftRight(), &TRadioButton::Alignment, &TRadioButton::SetAlignment);
b.Creatable();
KW_END_CLASS(TRadioButton)

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

void TRadioButton::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    // Only the checked button of a group is a tab stop.
    SetTabStop(c);
    Changed(TControlChange::State);
    if (!c) return;
    if (Parent())
        for (TControl* sibling : Parent()->ControlList())
            if (auto r = dynamic_cast<TRadioButton*>(sibling); r && r != this) r->SetChecked(false);
    if (!inSetChecked_ && !(ComponentState() & csLoading)) TButtonControl::Click();
}

void TRadioButton::Click() {
    inSetChecked_ = true;
    SetChecked(true);
    inSetChecked_ = false;
    TButtonControl::Click();
}

// ---------------------------------------------------------------- group box

KW_BEGIN_CLASS(TCustomGroupBox, TCustomControl)
KW_END_CLASS(TCustomGroupBox)

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 105); }

KW_BEGIN_CLASS(TGroupBox, TCustomGroupBox)
b.Prop("Caption", TypeCaption(), &TGroupBox::Text, &TGroupBox::SetText);
b.Creatable();
KW_END_CLASS(TGroupBox)

TGroupBox::TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}

}  // namespace kw
