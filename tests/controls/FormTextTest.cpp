/*
 * Loads a form from component text that declares one of each custom control. It checks that
 * properties given by name, references such as F2Control and FocusControl that name another
 * object, and placements made after loading all come out as written. KWT_RELEASE decides whether
 * the code's edit is a labelled TKwEdit or a plain TEdit.
 */
#include <gtest/gtest.h>

#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/KwRadioGroup.h"
#include "controls/KwSpin.h"
#include "controls/SelectPnl.h"
#include "platform/ui/FormStream.h"
#include "tests/controls/ControlsFixture.h"

#if KWT_RELEASE >= 9
#include "controls/KwcEdit.h"
#endif

namespace kw {
namespace {

using FormText = testing::FormTest;

TEST_F(FormText, FormsNameTheControlsAndTheirPropertiesByName) {
    // The code's edit: a labelled edit in release 9, a plain one in release
    // 7, which has no labelled edits.
    const std::string codeEdit = KWT_RELEASE >= 9 ? "TKwEdit\n    Caption = 'Code'\n    LabelPosition = lpAbove" : "TEdit";
    // The text is joined around codeEdit, so the edCode header line carries its class and, in
    // release 9, two extra property lines already indented to match.
    ReadComponentText(*form, R"(object frmSample: TForm
  object spItem: TSelectPanel
    Left = 8
    Top = 8
    Width = 287
    Height = 110
    Caption = 'Item'
    Style = sp_UserChoice
    UserChoice = False
    OtherWidth = 185
    OtherHeight = 52
    CheckDuplicate = cd_CaseInsensitive
    ValueType = vt_Date
    DateType = dt_YYMMDD
    BeginWords = ('From' 'Starting')
  end
  object edCode: )" + codeEdit + R"(
    Left = 80
    Top = 140
  end
  object btnCode: TF2Button
    F2Control = edCode
    GlyphIndex = 68
  end
  object lblCode: TDBLabel
    FocusControl = edCode
    Pos = psRight
    Gap = 6
  end
  object chkPage: TBitCheckBox
    Caption = 'Page'
    Checked = True
  end
  object rdoKind: TKwRadioGroup
    Items = ('a' 'b')
    ItemIndex = 1
    Columns = 2
  end
  object seDays: TKwSpinEdit
    MaxValue = 31
  end
  object pgOption: TExtPageControl
  end
end)");
    auto* panel = form->Find<TSelectPanel>("spItem");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Style(), sp_UserChoice);
    EXPECT_FALSE(panel->UserChoice());  // applied under the loaded style
    EXPECT_FALSE(panel->IsRangeMode());
    EXPECT_TRUE(panel->ListPage()->Visible());
    EXPECT_EQ(panel->Width(), 287);  // no size exchange while loading
    EXPECT_TRUE(panel->SortListBox());
    EXPECT_EQ(panel->DateType(), dt_YYMMDD);
    // The last of the BeginWords becomes the begin label's caption.
    EXPECT_EQ(panel->BeginLabel()->Caption(), "Starting");
    auto* edit = form->Find<TCustomEdit>("edCode");
    auto* button = form->Find<TF2Button>("btnCode");
    EXPECT_EQ(button->F2Control(), edit);
    // The button sits 2 pixels to the right of the edit. The label sits 6 pixels to the right, as
    // its Gap says, because psRight places it after the control.
    EXPECT_EQ(button->Left(), edit->Left() + edit->Width() + 2);
    EXPECT_EQ(button->GlyphIndex(), 68);
    auto* label = form->Find<TDBLabel>("lblCode");
    EXPECT_EQ(label->Left(), edit->Left() + edit->Width() + 6);
#if KWT_RELEASE >= 9
    auto* labelled = dynamic_cast<TKwEdit*>(edit);
    ASSERT_NE(labelled, nullptr);
    // In release 9 the edit's own label sits above it with 4 pixels between them.
    EXPECT_EQ(labelled->EditLabel()->Top(), edit->Top() - labelled->EditLabel()->Height() - 4);
#endif
    EXPECT_TRUE(form->Find<TBitCheckBox>("chkPage")->Checked());
    auto* group = form->Find<TKwRadioGroup>("rdoKind");
    EXPECT_EQ(group->ButtonCount(), 2);
    EXPECT_TRUE(group->Buttons(1)->Checked());
    EXPECT_EQ(form->Find<TKwSpinEdit>("seDays")->MaxValue(), 31);
    EXPECT_NE(form->Find<TExtPageControl>("pgOption"), nullptr);
}

}  // namespace
}  // namespace kw
