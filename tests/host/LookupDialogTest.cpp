// The lookup window's chooser over a table larger than it lists.
#include <gtest/gtest.h>

#include "host/LookupDialog.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/ui/InputSim.h"
#include "platform/ui/StdCtrls.h"
#include "tests/classlib/HeadlessFixture.h"

namespace kw::testing {
namespace {

class LookupDialogTest : public HeadlessTest {};

std::string Utf8Of(const TForm& form, const char* name) {
    return CodePageToUtf8(form.Find<TControl>(name)->Text(), CP_GBK);
}

TEST_F(LookupDialogTest, ALargeTableListsItsFirstRowsAndTypingBringsTheRestIntoView) {
    const int count = TfrmShellLookup::ShownRowLimit + 500;
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < count; ++i) rows.push_back({"P" + std::to_string(100000 + i), "零件 " + std::to_string(i)});
    auto* dialog =
        new TfrmShellLookup(Application(), *FindLookup("INVMB", "01", TLookupUse::Lookup), rows, false, "P101400");
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    EXPECT_EQ(dialog->MatchingRows(), count);
    EXPECT_EQ(dialog->ShownRows(), TfrmShellLookup::ShownRowLimit);
    EXPECT_EQ(Utf8Of(*dialog, "lblCount"), "共 1500 行, 列出前 1000 行, 输入以缩小范围");

    ui.AnswerWith([&](TCustomForm&) {
        TypeText("p1014");  // P101400 .. P101499: rows 1400 to 1499, past the first thousand
        EXPECT_EQ(dialog->MatchingRows(), 100);
        EXPECT_EQ(dialog->ShownRows(), 100);
        EXPECT_EQ(Utf8Of(*dialog, "lblCount"), "共 100 行");
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(dialog->ChosenRows(), std::vector<int>{1401});
}

}  // namespace
}  // namespace kw::testing
