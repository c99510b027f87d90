// The layout of the selection panel: its pages and their children placed by
// fixed rules from the panel's size, style and texts.
#include "controls/SelectPnl.h"

namespace kw {

// The height comes from the hint word, or from a blank when it is empty, so the box never
// collapses to zero height; the width is the hint word's text width plus 24 pixels.
void TSelectPanel::SizeChoiceBox() {
    const TSize text = choiceBox_->TextExtent(HintWord().empty() ? " " : HintWord());
    choiceBox_->SetBounds(choiceBox_->Left(), choiceBox_->Top(), choiceBox_->TextExtent(HintWord()).cx + 24,
                          text.cy + 2);
}

// Does nothing until built_ is set or while the component is loading. Under sp_UserChoice both
// pages are placed, because either page can be brought to the front, and the range page then
// always gets the vertical arrangement whatever useVertical_ says.
void TSelectPanel::LayOut(TSelectStyle style) {
    if (!built_ || (ComponentState() & csLoading)) return;
    SizeChoiceBox();
    switch (style) {
        case sp_Range:
            choiceBox_->Hide();
            PlacePages(style);
            if (useVertical_)
                PlaceRangeVertical();
            else
                PlaceRangeHorizontal();
            break;
        case sp_Discrete:
            choiceBox_->Hide();
            PlacePages(style);
            PlaceList();
            break;
        case sp_UserChoice:
            choiceBox_->Show();
            PlacePages(style);
            PlaceRangeVertical();
            PlaceList();
            break;
    }
}

// (a), (b) and (f): the page in force in front, the other one behind it in
// the same place.
void TSelectPanel::PlacePages(TSelectStyle style) {
    // A blank stands in for an empty caption, so a caption line is reserved either way.
    const int captionHeight = TextExtent(Caption().empty() ? " " : Caption()).cy;
    // The list page is in front under sp_Discrete, or under sp_UserChoice when userChoice_ is off;
    // this matches IsRangeMode.
    TPanel* front = style == sp_Discrete || (style == sp_UserChoice && !userChoice_) ? listPage_ : rangePage_;
    TPanel* back = front == rangePage_ ? listPage_ : rangePage_;
    TRect bounds;
    if (style == sp_UserChoice) {
        // The choice box sits 16 pixels in, just under the caption, and the pages start 2 pixels
        // under its text. For example, a caption 13 high puts the box top at 14, and a box text 13
        // high gives a page top of 29; a panel 105 high then leaves a page 105 - 29 - 2 = 74 high.
        choiceBox_->SetBounds(16, captionHeight + 1, choiceBox_->Width(), choiceBox_->Height());
        choiceBox_->BringToFront();
        const int top = choiceBox_->Top() + choiceBox_->TextExtent(HintWord().empty() ? " " : HintWord()).cy + 2;
        bounds = Bounds(2, top, Width() - 2 - 2, Height() - top - 2);
    } else {
        // Without a choice box, the front page's bevel is taken off the right and the bottom. For
        // example, a caption 13 high, a bevel of 1 and a panel 105 high give a page at top 16 that
        // is 105 - 16 - 1 - 2 = 86 high.
        choiceBox_->SendToBack();
        const int bevel = front->BevelWidth();
        const int top = captionHeight + 3;
        bounds = Bounds(2, top, Width() - 2 - bevel - 2, Height() - top - bevel - 2);
    }
    // Both pages get the same rectangle, and the z-order decides which one is seen.
    back->SendToBack();
    front->BringToFront();
    front->SetBoundsRect(bounds);
    back->SetBoundsRect(bounds);
}

// (c) The range edits one above the other.
void TSelectPanel::PlaceRangeVertical() {
    const TPanel& page = *rangePage_;
    beginLabel_->SetCaption(Word(*beginWords_, 1));
    // g splits the height the edits leave into three equal gaps: above, between and below. For
    // example, a page 74 high with edits 21 high gives g = 10, so the begin row sits at 10 and the
    // end row at 10 + 10 + 21 = 41.
    const int g = (page.Height() - beginEdit_->Height() - endEdit_->Height()) / 3;
    beginLabel_->SetBounds(2, g, beginLabel_->Width(), beginLabel_->Height());
    const int labelRight = beginLabel_->Left() + beginLabel_->Width();
    // With lookups, the edit leaves room for the button plus 4 pixels of gaps; without them, only
    // a 2 pixel margin.
    const int editWidth =
        canOpenWin_ ? page.Width() - labelRight - beginLookup_->Width() - 4 : page.Width() - labelRight - 2;
    beginEdit_->SetBounds(labelRight + 2, beginLabel_->Top(), editWidth, beginEdit_->Height());
    if (canOpenWin_)
        beginLookup_->SetBounds(beginEdit_->Left() + beginEdit_->Width() + 1, beginLabel_->Top(), beginLookup_->Width(),
                                beginLookup_->Height());
    endLabel_->SetCaption(Word(*finalWords_, 1));
    endLabel_->SetBounds(beginLabel_->Left(), beginLabel_->Top() + g + beginEdit_->Height(), endLabel_->Width(),
                         endLabel_->Height());
    // The end row copies the begin row's left edges and width, so the two rows line up.
    endEdit_->SetBounds(beginEdit_->Left(), endLabel_->Top(), beginEdit_->Width(), endEdit_->Height());
    if (canOpenWin_)
        endLookup_->SetBounds(beginLookup_->Left(), endLabel_->Top(), endLookup_->Width(), endLookup_->Height());
}

// (d) The range edits side by side.
void TSelectPanel::PlaceRangeHorizontal() {
    const TPanel& page = *rangePage_;
    beginLabel_->SetCaption(Word(*beginWords_, 0));
    endLabel_->SetCaption(Word(*finalWords_, 0));
    // Both rows are centred on the edit height.
    const int top = (page.Height() - beginEdit_->Height()) / 2;
    beginLabel_->SetBounds(2, top, beginLabel_->Width(), beginLabel_->Height());
    const int labelRight = beginLabel_->Left() + beginLabel_->Width();
    // Both edits share what is left after the begin label, the end label, the buttons and the
    // gaps. For example, a page 300 wide, a label right edge of 32, buttons 21 wide and an end
    // label 20 wide give (300 - 32 - 21 - 20 - 21 - 8) / 2 - 1 = 98.
    const int editWidth =
        canOpenWin_
            ? (page.Width() - labelRight - beginLookup_->Width() - endLabel_->Width() - endLookup_->Width() - 8) / 2 - 1
            : (page.Width() - labelRight - endLabel_->Width() - 4) / 2 - 1;
    beginEdit_->SetBounds(labelRight + 1, top, editWidth, beginEdit_->Height());
    const int beginEditRight = beginEdit_->Left() + beginEdit_->Width();
    if (canOpenWin_) beginLookup_->SetBounds(beginEditRight + 2, top, beginLookup_->Width(), beginLookup_->Height());
    // The end label follows the begin lookup button, or follows the begin edit by 4 pixels when
    // there are no lookups.
    const int endLabelLeft = canOpenWin_ ? beginLookup_->Left() + beginLookup_->Width() + 2 : beginEditRight + 4;
    endLabel_->SetBounds(endLabelLeft, top, endLabel_->Width(), endLabel_->Height());
    endEdit_->SetBounds(endLabel_->Left() + endLabel_->Width() + 2, top, beginEdit_->Width(), endEdit_->Height());
    if (canOpenWin_)
        endLookup_->SetBounds(endEdit_->Left() + endEdit_->Width() + 2, top, endLookup_->Width(), endLookup_->Height());
}

// (e) The list with its three buttons on the right.
void TSelectPanel::PlaceList() {
    const TPanel& page = *listPage_;
    // The list keeps its left edge, fills the page height, and leaves a column as wide as the
    // lookup button plus 3 pixels.
    listView_->SetBounds(listView_->Left(), 0, page.Width() - listView_->Left() - listLookup_->Width() - 3,
                         page.Height());
    listLookup_->SetBounds(listView_->Width() + 2, listView_->Top(), listLookup_->Width(), listLookup_->Height());
    // The lookup, delete and clear buttons are stacked top-down, each directly under the one
    // before.
    deleteButton_->SetBounds(listLookup_->Left(), listLookup_->Top() + listLookup_->Height(), deleteButton_->Width(),
                             deleteButton_->Height());
    clearButton_->SetBounds(deleteButton_->Left(), deleteButton_->Top() + deleteButton_->Height(),
                            clearButton_->Width(), clearButton_->Height());
}

}  // namespace kw
