/*
 * Implements a group box for entering a condition in one of two ways. The range page holds two
 * masked edits with lookup buttons; the list page holds a list view of chosen rows with lookup,
 * delete and clear buttons. A check box can let the user pick between the two. The constructor
 * builds every child on its page, wires the children's events to the panel and then shows the page
 * the style calls for. Style, user choice and vertical layout decide the visible page and may swap
 * the panel's size with a stored other size. Lookup clicks focus their target and send the lookup
 * request to the owner. On exit, the range edits are trimmed and put in order.
 */
#include "controls/SelectPnl.h"

#include <algorithm>

#include "controls/LookupRequest.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"

namespace kw {

KW_BEGIN_CLASS(TSelectPanel, TGroupBox)
b.Prop("Style", &TSelectPanel::Style, &TSelectPanel::SetStyle);
b.Prop("UserChoice", &TSelectPanel::UserChoice, &TSelectPanel::SetUserChoice);
b.Prop("HintWord", &TSelectPanel::HintWord, &TSelectPanel::SetHintWord);
b.Object("BeginWords", &TSelectPanel::BeginWords, &TSelectPanel::SetBeginWords);
b.Object("FinalWords", &TSelectPanel::FinalWords, &TSelectPanel::SetFinalWords);
b.Object("ChildHints", &TSelectPanel::ChildHints, &TSelectPanel::SetChildHints);
b.Prop("ValueType", &TSelectPanel::ValueType, &TSelectPanel::SetValueType);
b.Prop("DateType", &TSelectPanel::DateType, &TSelectPanel::SetDateType);
b.Prop("DateSign", &TSelectPanel::DateSign, &TSelectPanel::SetDateSign);
b.Prop("AutoChangeDateSite", &TSelectPanel::AutoChangeDateSite, &TSelectPanel::SetAutoChangeDateSite);
b.Prop("Discard", &TSelectPanel::Discard, &TSelectPanel::SetDiscard);
b.Prop("UseDiscard", &TSelectPanel::UseDiscard, &TSelectPanel::SetUseDiscard);
b.Prop("EditMask", &TSelectPanel::EditMask, &TSelectPanel::SetEditMask);
b.Prop("CanOpenWin", &TSelectPanel::CanOpenWin, &TSelectPanel::SetCanOpenWin);
b.Prop("GlyphIndex", &TSelectPanel::GlyphIndex, &TSelectPanel::SetGlyphIndex);
b.Prop("UseVertical", &TSelectPanel::UseVertical, &TSelectPanel::SetUseVertical);
b.Prop("OtherWidth", &TSelectPanel::OtherWidth, &TSelectPanel::SetOtherWidth);
b.Prop("OtherHeight", &TSelectPanel::OtherHeight, &TSelectPanel::SetOtherHeight);
b.Prop("CheckDuplicate", &TSelectPanel::CheckDuplicate, &TSelectPanel::SetCheckDuplicate);
b.Prop("SortListBox", &TSelectPanel::SortListBox, &TSelectPanel::SetSortListBox);
b.Object("Items", &TSelectPanel::Items, &TSelectPanel::SetItems);
b.Object("Columns", &TSelectPanel::Columns, &TSelectPanel::SetColumns);
b.Object("ColumnCaptions", &TSelectPanel::ColumnCaptions, &TSelectPanel::SetColumnCaptions);
b.Prop("ShowColumnHeader", &TSelectPanel::ShowColumnHeader, &TSelectPanel::SetShowColumnHeader);
b.Prop("HideSelection", &TSelectPanel::HideSelection, &TSelectPanel::SetHideSelection);
b.Prop("ColumnsAutoSize", &TSelectPanel::ColumnsAutoSize, &TSelectPanel::SetColumnsAutoSize);
b.Event("OnOpenWinClick", "TOpenWinClickEvent", &TSelectPanel::OnOpenWinClick);
b.Event("OnDeleteClick", "TDeleteClickEvent", &TSelectPanel::OnDeleteClick);
b.Event("OnClearClick", "TNotifyEvent", &TSelectPanel::OnClearClick);
b.Event("OnTypeClick", "TNotifyEvent", &TSelectPanel::OnTypeClick);
b.Event("OnStyleChanging", "TStyleChangingEvent", &TSelectPanel::OnStyleChanging);
b.Event("OnStyleChange", "TStyleChangeEvent", &TSelectPanel::OnStyleChange);
b.Event("OnItemSelect", "TListViewSelectItemEvent", &TSelectPanel::OnItemSelect);
b.Event("OnItemChange", "TListViewDataChangeEvent", &TSelectPanel::OnItemChange);
b.Event("OnItemChanging", "TListViewDataChangingEvent", &TSelectPanel::OnItemChanging);
b.Creatable();
KW_END_CLASS(TSelectPanel)

namespace {
const char* const DefaultChildHints[] = {"用户自定输入方式",  "区间选择-起始信息",     "区间选择-起始信息开窗",
                                         "区间选择-截止信息", "区间选择-截止信息开窗", "多选-己选择的信息",
                                         "多选-信息开窗",     "多选-删除一笔信息",     "多选-删除己选信息"};
}  // namespace

TSelectPanel::TSelectPanel(TComponent* owner)
    : TGroupBox(owner), beginWords_(new TStringList), finalWords_(new TStringList), childHints_(new TStringList),
      columnCaptions_(new TStringList) {
    // The size is set before the children exist; Resize skips LayOut until built_ is set.
    SetBounds(0, 0, 353, 45);
    CreateChildren();
    // Each word list starts with two copies of its word, so both the plain and the user-choice
    // caption have a value.
    for (TStringList* words : {beginWords_, finalWords_}) {
        const char* word = words == beginWords_ ? "起" : "止";
        words->Add(DesignText(word));
        words->Add(DesignText(word));
        words->OnChange = TNotifyEvent::Of<&TSelectPanel::WordsChanged>(this);
    }
    beginLabel_->SetCaption(beginWords_->Strings(0));
    endLabel_->SetCaption(finalWords_->Strings(0));
    // The handler is attached before the defaults are added, so each added hint goes straight onto
    // its child.
    childHints_->OnChange = TNotifyEvent::Of<&TSelectPanel::HintsChanged>(this);
    for (const char* hint : DefaultChildHints) childHints_->Add(DesignText(hint));
    SetHintWord(DesignText("区间选择"));
    WireEvents();
    // Only from here do ApplyVisibility, WordsChanged, Resize and FontChanged act; the setup above
    // triggers none of them.
    built_ = true;
    ApplyVisibility(style_);
    LayOut(style_);
}

TSelectPanel::~TSelectPanel() {
    BeforeDestruction();
    delete beginWords_;
    delete finalWords_;
    delete childHints_;
    delete columnCaptions_;
}

void TSelectPanel::CreateChildren() {
    // Each child takes the panel's ShowHint as it is at creation.
    auto named = [this](auto* child, const char* name, TWinControl* parent) {
        child->SetName(name);
        child->SetShowHint(ShowHint());
        child->SetParent(parent);
        return child;
    };
    auto page = [&](const char* name) {
        auto* p = named(new TPanel(this), name, this);
        p->SetBevelOuter(bvNone);
        p->SetBevelInner(bvNone);
        p->SetCaption(" ");
        return p;
    };
    // Lookup buttons are owned by the panel but parented on a page.
    auto lookup = [&](const char* name, TWinControl* parent) {
        auto* b = named(new TF2Button(this), name, parent);
        b->SetFlat(true);
        b->SetBounds(0, 0, 23, 23);
        return b;
    };
    // edit reads rangePage_ when called, so the range page must be created before any edit.
    auto edit = [&](const char* name) {
        auto* e = named(new TVelMaskEdit(this), name, rangePage_);
        e->SetHeight(24);
        e->SetText("");
        return e;
    };

    choiceBox_ = named(new TVelCheckBox(this), "ChoiceBox", this);
    choiceBox_->SetLeft(16);
    // userChoice_ holds its member default here; a loaded value is applied in Loaded.
    choiceBox_->SetChecked(userChoice_);
    rangePage_ = page("RangePage");
    beginLabel_ = named(new TLabel(this), "BeginLabel", rangePage_);
    endLabel_ = named(new TLabel(this), "EndLabel", rangePage_);
    beginEdit_ = edit("BeginEdit");
    endEdit_ = edit("EndEdit");
    beginLookup_ = lookup("BeginLookupButton", rangePage_);
    endLookup_ = lookup("EndLookupButton", rangePage_);

    listPage_ = page("ListPage");
    listView_ = named(new TVelListView(this), "ListView", listPage_);
    listView_->SetViewStyle(vsReport);
    listView_->SetMultiSelect(true);
    listView_->SetRowSelect(true);
    listView_->SetReadOnly(true);
    listView_->SetShowColumnHeaders(false);
    listView_->SetSortType(stNone);
    listView_->SetCursor(crHandPoint);
    listView_->SetHideSelection(false);
    listLookup_ = lookup("ListLookupButton", listPage_);
    deleteButton_ = named(new TGSpeedButton(this), "DeleteButton", listPage_);
    clearButton_ = named(new TGSpeedButton(this), "ClearButton", listPage_);
    for (TGSpeedButton* b : {deleteButton_, clearButton_}) {
        b->SetFlat(true);
        b->SetBounds(0, 0, 23, 23);
    }
    deleteButton_->SetGlyphIndex(47);
    clearButton_->SetGlyphIndex(4);
    // The lookups take the member default; a stored number arrives later through SetGlyphIndex.
    for (TF2Button* b : {beginLookup_, endLookup_, listLookup_}) b->SetGlyphIndex(glyphIndex_);
}

void TSelectPanel::WireEvents() {
    choiceBox_->OnClick = TNotifyEvent::Of<&TSelectPanel::ChoiceBoxClick>(this);
    for (TF2Button* b : {beginLookup_, endLookup_, listLookup_})
        b->OnClick = TNotifyEvent::Of<&TSelectPanel::LookupClick>(this);
    deleteButton_->OnClick = TNotifyEvent::Of<&TSelectPanel::DeleteClick>(this);
    clearButton_->OnClick = TNotifyEvent::Of<&TSelectPanel::ClearClick>(this);

    // The buttons have their own click handlers, and the check box's click is ChoiceBoxClick, so
    // only these children send plain clicks to the panel.
    for (TControl* c : std::initializer_list<TControl*>{rangePage_, listPage_, beginLabel_, endLabel_, beginEdit_,
                                                        endEdit_, listView_}) {
        c->OnClick = TNotifyEvent::Of<&TSelectPanel::ChildClick>(this);
        c->OnDblClick = TNotifyEvent::Of<&TSelectPanel::ChildDblClick>(this);
    }
    choiceBox_->OnDblClick = TNotifyEvent::Of<&TSelectPanel::ChildDblClick>(this);
    for (TControl* c : std::initializer_list<TControl*>{choiceBox_, rangePage_, listPage_, beginLabel_, endLabel_,
                                                        beginEdit_, endEdit_, listView_, beginLookup_, endLookup_,
                                                        listLookup_, deleteButton_, clearButton_}) {
        c->OnMouseDown = TMouseEvent::Of<&TSelectPanel::ChildMouseDown>(this);
        c->OnMouseUp = TMouseEvent::Of<&TSelectPanel::ChildMouseUp>(this);
        c->OnMouseMove = TMouseMoveEvent::Of<&TSelectPanel::ChildMouseMove>(this);
    }
    // Key events are taken only from the four children that take input.
    for (TWinControl* c : std::initializer_list<TWinControl*>{choiceBox_, beginEdit_, endEdit_, listView_}) {
        c->OnKeyDown = TKeyEvent::Of<&TSelectPanel::ChildKeyDown>(this);
        c->OnKeyUp = TKeyEvent::Of<&TSelectPanel::ChildKeyUp>(this);
        c->OnKeyPress = TKeyPressEvent::Of<&TSelectPanel::ChildKeyPress>(this);
    }
    listView_->OnSelectItem = [this](TObject* sender, TListItem* item, bool selected) {
        // A null item is reported with row index -1.
        OnItemSelect(sender, item, item ? item->Index() : -1, selected);
    };
    listView_->OnChange = [this](TObject* sender, TListItem* item, TItemChange change) {
        listView_->ForgetRowState();
        OnItemChange(sender, item, change);
    };
    listView_->OnChanging = [this](TObject* sender, TListItem* item, TItemChange change, bool& allow) {
        OnItemChanging(sender, item, change, allow);
    };
    // Header clicks sort the rows by that column.
    listView_->OnColumnClick = [this](TObject*, TListColumn* column) { ColumnHeaderClicked(column->Index()); };
}

// Range mode is the Range style, or UserChoice with the choice set; every other case is list mode.
bool TSelectPanel::IsRangeMode() const { return style_ == sp_Range || (style_ == sp_UserChoice && userChoice_); }

// ---------------------------------------------------------------- style and mode

void TSelectPanel::SetStyle(TSelectStyle style) {
    // While loading, the style is only stored; Loaded applies it.
    if (ComponentState() & csLoading) {
        style_ = style;
        return;
    }
    bool accept = true;
    TSelectStyle target = style;
    // At run time the handler can veto the change or replace the target style.
    if (!Designing()) OnStyleChanging(this, style_, target, accept);
    if (!accept) return;
    ApplyVisibility(target);
    // The size is swapped only when entering or leaving Range, only outside the vertical layout,
    // and only when the loading state allows it.
    if (target != style_ && (target == sp_Range || style_ == sp_Range) && !useVertical_ && SizeExchangeAllowed())
        ExchangeSize();
    LayOut(target);
    // style_ is updated after this, so the handler receives both the old and the new style.
    if (!Designing()) OnStyleChange(this, style_, target);
    style_ = target;
}

void TSelectPanel::SetUserChoice(bool value) {
    if (ComponentState() & csLoading) {
        userChoice_ = value;
        return;
    }
    // Outside UserChoice the value is ignored. Going through ChoiceBoxClick gives the same effect
    // as a user click, OnTypeClick included.
    if (style_ != sp_UserChoice) return;
    choiceBox_->SetChecked(value);
    ChoiceBoxClick(choiceBox_);
}

void TSelectPanel::ChoiceBoxClick(TObject*) {
    if (style_ != sp_UserChoice) return;
    userChoice_ = choiceBox_->Checked();
    LayOut(style_);
    ApplyVisibility(style_);
    if (!Designing()) OnTypeClick(this);
}

void TSelectPanel::SetUseVertical(bool value) {
    if (ComponentState() & csLoading) {
        useVertical_ = value;
        return;
    }
    // Only the Range style uses the vertical layout; any change swaps the size when allowed.
    if (style_ != sp_Range || value == useVertical_) return;
    useVertical_ = value;
    if (SizeExchangeAllowed()) ExchangeSize();
    LayOut(style_);
}

// The loaded style first, then the user choice and the vertical layout under it.
void TSelectPanel::Loaded() {
    TGroupBox::Loaded();
    // userChoice_ is forced true outside UserChoice, and useVertical_ is forced off outside Range.
    if (style_ != sp_UserChoice) userChoice_ = true;
    if (style_ != sp_Range) useVertical_ = false;
    choiceBox_->SetChecked(userChoice_);
    ApplyVisibility(style_);
    LayOut(style_);
}

void TSelectPanel::ApplyVisibility(TSelectStyle style) {
    // At design time every child stays visible.
    if (Designing() || !built_) return;
    choiceBox_->SetVisible(style == sp_UserChoice);
    // The check box's own state decides here, not userChoice_; the box is visible only under
    // UserChoice.
    const bool range = style == sp_Range || (style == sp_UserChoice && choiceBox_->Visible() && choiceBox_->Checked());
    rangePage_->SetVisible(range);
    listPage_->SetVisible(!range);
}

bool TSelectPanel::SizeExchangeAllowed() const {
    if (ComponentState() & csLoading) return false;
    if (TWinControl* parent = Parent()) {
        const TComponentState mask = csLoading | csReading | csDesigning | csAncestor;
        const TComponentState state = parent->ComponentState() & mask;
        // The parent refuses when it is loading and reading but neither designing nor ancestor, or
        // when all four flags are set.
        if (state == (csLoading | csReading) || state == mask) return false;
    }
    return true;
}

void TSelectPanel::ExchangeSize() {
    const int width = Width(), height = Height();
    // The stored size becomes the current one and the current size is stored, so two exchanges
    // restore the start: 353×45 with 353×120 stored gives 353×120 with 353×45 stored.
    SetBounds(Left(), Top(), otherWidth_, otherHeight_);
    otherWidth_ = width;
    otherHeight_ = height;
}

// ---------------------------------------------------------------- texts

void TSelectPanel::SetHintWord(const std::string& word) {
    choiceBox_->SetCaption(word);
    SizeChoiceBox();
}

std::string TSelectPanel::Word(const TStringList& words, int index) const {
    if (words.Count() == 0) return "";
    // An index past the end gives the last word: a list {"a"} with index 1 gives "a".
    return words[std::min(index, words.Count() - 1)];
}

void TSelectPanel::SetWords(TStringList& stored, TStrings* words, TLabel& label) {
    // settingWords_ keeps WordsChanged from laying out at each Clear and Add.
    settingWords_ = true;
    stored.Clear();
    const int count = words ? words->Count() : 0;
    // Only the first two words are kept; further lines are dropped.
    for (int i = 0; i < std::min(count, 2); ++i) stored.Add(words->Strings(i));
    settingWords_ = false;
    // Under UserChoice with two words the label shows the second word, otherwise the first. Null
    // or empty input clears the stored list and leaves the caption as it was.
    if (count >= 1) label.SetCaption(Word(stored, count >= 2 && style_ == sp_UserChoice ? 1 : 0));
    if (!(ComponentState() & csLoading)) LayOut(style_);
}

void TSelectPanel::WordsChanged(TObject* sender) {
    if (settingWords_ || !built_) return;
    // Lays out only when the list has at least two words.
    if (static_cast<TStrings*>(sender)->Count() >= 2) LayOut(style_);
}

void TSelectPanel::SetChildHints(TStrings* hints) {
    // Null leaves the hints as they are.
    if (hints) childHints_->Assign(hints);
}

void TSelectPanel::HintsChanged(TObject*) {
    TControl* children[] = {choiceBox_, beginEdit_,  beginLookup_,  endEdit_,    endLookup_,
                            listView_,  listLookup_, deleteButton_, clearButton_};
    // The i-th hint goes to the i-th child of this array; lines past the ninth are ignored, and
    // children past a shorter list keep their hints.
    for (int i = 0; i < std::min(childHints_->Count(), 9); ++i) children[i]->SetHint(childHints_->Strings(i));
}

TStrings* TSelectPanel::ColumnCaptions() const {
    // The list is rebuilt from the columns on each read, so edits to the returned list last only
    // until the next read.
    columnCaptions_->Clear();
    for (int i = 0; i < Columns()->Count(); ++i) columnCaptions_->Add(Columns()->Items(i)->Caption());
    return columnCaptions_;
}

void TSelectPanel::SetColumnCaptions(TStrings* captions) {
    // The columns are cleared even for null captions; each new column is auto-sized.
    Columns()->Clear();
    if (!captions) return;
    for (int i = 0; i < captions->Count(); ++i) {
        TListColumn* column = Columns()->Add();
        column->SetCaption(captions->Strings(i));
        column->SetAutoSize(true);
    }
}

// ---------------------------------------------------------------- values

void TSelectPanel::SetEditMask(const std::string& mask) {
    editMask_ = mask;
    const std::string kept = beginEdit_->Text();
    // The begin edit is blanked with its change events off. Its text under the new mask is then
    // the mask's empty form, which the range rules use. Only then does the kept text come back.
    beginEdit_->SuppressChange = true;
    beginEdit_->SetText("");
    beginEdit_->SetEditMask(mask);
    endEdit_->SetEditMask(mask);
    emptyMaskText_ = beginEdit_->Text();
    rules_.EmptyMaskText = emptyMaskText_;
    beginEdit_->SetText(kept);
    beginEdit_->SuppressChange = false;
}

void TSelectPanel::SetCanOpenWin(bool value) {
    if (value == canOpenWin_) return;
    canOpenWin_ = value;
    for (TF2Button* b : {beginLookup_, endLookup_, listLookup_}) b->SetVisible(value);
    LayOut(style_);
}

// The begin button first; the others take its number. A picture that cannot
// be read stops at the first button (one message) and leaves all three
// without a picture and the stored number as it was.
void TSelectPanel::SetGlyphIndex(int n) {
    // The && stops at the first failure, so a failed begin button leaves the other two untried.
    const bool applied = beginLookup_->ApplyGlyphIndex(n) && endLookup_->ApplyGlyphIndex(beginLookup_->GlyphIndex()) &&
                         listLookup_->ApplyGlyphIndex(beginLookup_->GlyphIndex());
    if (applied) {
        glyphIndex_ = n;
        return;
    }
    // glyphIndex_ keeps its old value on failure.
    for (TF2Button* b : {beginLookup_, endLookup_, listLookup_}) b->SetGlyphIndex(0);
}

// Only neighbours are compared, so a rule keeps the rows sorted. The order
// comes at once; the duplicates go at once only in list mode (in range mode
// with the next AddRow).
void TSelectPanel::SetCheckDuplicate(TCheckDuplicate rule) {
    // Choosing cd_None later leaves sorting switched on.
    if (rule != cd_None) listView_->SetKeepSorted(true);
    listView_->SetCheckDuplicate(rule);
    if (!IsRangeMode()) listView_->RemoveDuplicates();
}

void TSelectPanel::ColumnHeaderClicked(int column) {
    // Clicking the sort column again flips its order; another column starts ascending.
    if (column == listView_->SortColumn())
        listView_->SetSortOrder(column, !listView_->SortAscending());
    else
        listView_->SetSortOrder(column, true);
    listView_->SortRows();
}

// ---------------------------------------------------------------- children's events

void TSelectPanel::LookupClick(TObject* sender) {
    // At design time lookup clicks do nothing.
    if (Designing()) return;
    // The end button targets the end edit, the list button the list view, and any other sender the
    // begin edit.
    TWinControl* target = sender == listLookup_  ? static_cast<TWinControl*>(listView_)
                          : sender == endLookup_ ? static_cast<TWinControl*>(endEdit_)
                                                 : static_cast<TWinControl*>(beginEdit_);
    if (target->CanFocus()) target->SetFocus();
    // The request goes to the panel's owner whether or not the target took the focus.
    SendLookupRequest(Owner(), *target);
    // Raised after the request returns, so the handler sees its result.
    OnOpenWinClick(this, target);
}

void TSelectPanel::DeleteClick(TObject* sender) {
    bool accept = true;
    // At run time a handler can refuse; at design time the rows are deleted without asking.
    if (!Designing()) OnDeleteClick(sender, accept);
    if (!accept) return;
    TListItems& rows = *listView_->Items();
    // i advances only past kept rows, because Delete shifts the next row into place i.
    for (int i = 0; i < rows.Count();)
        if (rows[i]->Selected())
            rows.Delete(i);
        else
            ++i;
}

void TSelectPanel::ClearClick(TObject* sender) {
    ClearRows();
    // The focus moves to the emptied list when it can take it.
    if (listView_->CanFocus()) listView_->SetFocus();
    if (!Designing()) OnClearClick(sender);
}

TObject* TSelectPanel::MouseSender(TObject* sender, int& x, int& y) const {
    // The list view and the edits report as themselves in their own coordinates. Any other child
    // is reported as the panel, with x and y converted into the panel's client coordinates.
    if (sender == listView_ || sender == beginEdit_ || sender == endEdit_) return sender;
    if (auto control = dynamic_cast<TControl*>(sender)) {
        const TPoint p = ScreenToClient(control->ClientToScreen({x, y}));
        x = p.X;
        y = p.Y;
    }
    return const_cast<TSelectPanel*>(this);
}

void TSelectPanel::ChildMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    TObject* s = MouseSender(sender, x, y);
    OnMouseDown(s, button, shift, x, y);
}

void TSelectPanel::ChildMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    TObject* s = MouseSender(sender, x, y);
    OnMouseUp(s, button, shift, x, y);
}

void TSelectPanel::ChildMouseMove(TObject* sender, TShiftState shift, int x, int y) {
    TObject* s = MouseSender(sender, x, y);
    OnMouseMove(s, shift, x, y);
}

// ---------------------------------------------------------------- enabling, focus, exit

void TSelectPanel::SetEnabled(bool enabled) {
    TGroupBox::SetEnabled(enabled);
    // Every descendant is walked with a stack, so controls inside the pages are set too, not only
    // the panel's direct children.
    std::vector<TControl*> pending(ControlList().begin(), ControlList().end());
    while (!pending.empty()) {
        TControl* c = pending.back();
        pending.pop_back();
        c->SetEnabled(enabled);
        if (auto w = dynamic_cast<TWinControl*>(c))
            pending.insert(pending.end(), w->ControlList().begin(), w->ControlList().end());
    }
}

void TSelectPanel::SetFocus() {
    TGroupBox::SetFocus();
    // In list mode the focus moves on to the list view.
    if (!IsRangeMode() && listView_->CanFocus()) listView_->SetFocus();
}

void TSelectPanel::DoExit() {
    const std::string& mask = beginEdit_->EditMask();
    // A mask starting with '!' leaves the texts untrimmed.
    if (mask.empty() || mask[0] != '!') {
        beginEdit_->SetText(Trim(beginEdit_->Text()));
        endEdit_->SetText(Trim(endEdit_->Text()));
    }
    const std::string begin = beginEdit_->Text(), end = endEdit_->Text();
    // The order test uses rules_, which include the mask's empty text set by SetEditMask.
    if (RangeNeedsExchange(rules_, begin, end)) {
        beginEdit_->SetText(end);
        endEdit_->SetText(begin);
    }
    // The base exit handling runs last, so it sees the trimmed and ordered texts.
    TGroupBox::DoExit();
}

void TSelectPanel::Resize() {
    TGroupBox::Resize();
    // Before construction ends, resizing lays out nothing.
    if (built_) LayOut(style_);
}

void TSelectPanel::FontChanged() {
    TGroupBox::FontChanged();
    if (built_) LayOut(style_);
}

}  // namespace kw
