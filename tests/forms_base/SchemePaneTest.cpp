// The scheme pane against the report counter of this process: schemes saved,
// listed by name with their dates, opened, deleted and renamed in place with
// the rename rules, kept apart per user, and the view styles.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/SelectPnl.h"
#include "platform/core/CodePage.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBars.h"
#include "tests/forms_base/BaseProbeForm.h"
#include "tests/forms_base/FormFixture.h"
#include "tests/forms_base/RecordingServer.h"

using namespace kw;
using namespace kw::testing;

namespace {

// The controls a scheme stores, each written as component.property and closed by a semicolon.
const char* const PaneControls = "edName.text;spList.style;";

class SchemePaneTest : public FormTest<TfrmBaseProbe> {
protected:
    TEdit* edName = nullptr;
    TSelectPanel* spList = nullptr;
    // Inserted in SetUp after Initialize, so it records only calls made from the test bodies.
    std::shared_ptr<TRecordingServer> server;

    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(form->Initialize(ShellParams(5)));
        edName = Place<TEdit>("edName");
        spList = Place<TSelectPanel>("spList");
        spList->SetStyle(sp_Discrete);
        server = RecordServerCalls(form);
    }
    // Saves with replacement allowed, and the panel holds exactly the one given row. The ASSERT
    // inside this helper ends only the helper, so the test carries on after a failed save.
    void Save(const std::string& name, const std::string& text, std::vector<std::string> row) {
        edName->SetText(text);
        spList->ClearRows();
        spList->AddRow(row);
        ASSERT_TRUE(form->SaveScheme(PaneControls, name, true));
    }
    // Captions in list order, which the tests compare with names in sorted order.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        TListItems* items = form->lstCondition->Items();
        for (int i = 0; i < items->Count(); ++i) captions.push_back(items->Item(i)->Caption());
        return captions;
    }
    // The first item with that caption, or nullptr when there is none.
    TListItem* Item(const std::string& caption) const {
        TListItems* items = form->lstCondition->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i)->Caption() == caption) return items->Item(i);
        return nullptr;
    }
    // Goes the way a user does: select the item, then click the pane's open button.
    void Open(const std::string& caption) {
        form->lstCondition->SetSelected(Item(caption));
        Click("btnOpen");
    }
    // Clicks a component of the form found by its name, such as btnOpen or btnDelete.
    void Click(const char* name) { dynamic_cast<TControl*>(form->FindComponent(name))->Click(); }
    // Edits a listed caption in place as a user would; the caption it ends with.
    std::string Rename(const std::string& caption, const std::string& text) {
        TListItem* item = Item(caption);
        // EditCaption starts the in-place edit and EndEdit commits the text as typing would, so
        // the caption read afterwards shows whether the rename was taken.
        EXPECT_TRUE(item && item->EditCaption());
        form->lstCondition->EndEdit(text);
        return item->Caption();
    }
    // Counts the recorded calls of one method since the list of calls was last cleared.
    int CallsOf(const std::string& method) const {
        return static_cast<int>(std::count(server->Calls.begin(), server->Calls.end(), method));
    }
};

// beta is saved before alpha yet listed after it, so the list is ordered by name, and the subitem
// shows the saving day as DateToStr writes it.
TEST_F(SchemePaneTest, SavedSchemesAreListedByNameWithTheirDayAndOpenRestoresThem) {
    Save("beta", "B", {"b1", "x"});
    Save("alpha", "A", {"a1", "y"});
    ASSERT_TRUE(form->LoadSchemeList());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(Item("beta")->SubItems()->Strings(0), DateToStr(Date()));
    EXPECT_EQ(Item("beta")->ImageIndex(), 0);

    // The controls are emptied first, so opening visibly brings the saved values back.
    edName->SetText("");
    spList->ClearRows();
    Open("beta");
    EXPECT_EQ(edName->Text(), "B");
    ASSERT_EQ(spList->ListView()->Items()->Count(), 1);
    EXPECT_EQ(spList->ListView()->Items()->Item(0)->Caption(), "b1");
    Open("alpha");
    EXPECT_EQ(edName->Text(), "A");
}

TEST_F(SchemePaneTest, NothingIsOpenedOrDeletedWithoutASelection) {
    Save("alpha", "A", {"a1"});
    ASSERT_TRUE(form->LoadSchemeList());
    edName->SetText("kept");
    // Clearing the record here lets an empty list of calls show that neither button reached the
    // server.
    server->Calls.clear();
    Click("btnOpen");
    Click("btnDelete");
    EXPECT_EQ(edName->Text(), "kept");
    EXPECT_TRUE(server->Calls.empty());
}

TEST_F(SchemePaneTest, UsersSeeOnlyTheirOwnSchemesOfTheSameName) {
    Save("same", "mine", {"m"});
    // The same name saved under a second user does not overwrite the first user's scheme; each
    // user lists one "same" and opens their own.
    form->UserId = "JOE";
    Save("same", "his", {"h"});
    ASSERT_TRUE(form->LoadSchemeList());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"same"}));
    Open("same");
    EXPECT_EQ(edName->Text(), "his");

    form->UserId = "DS";
    ASSERT_TRUE(form->LoadSchemeList());
    Open("same");
    EXPECT_EQ(edName->Text(), "mine");
}

TEST_F(SchemePaneTest, DeleteAsksFirstAndReloadsTheList) {
    Save("alpha", "A", {"a1"});
    Save("beta", "B", {"b1"});
    ASSERT_TRUE(form->LoadSchemeList());
    form->lstCondition->SetSelected(Item("alpha"));
    // Answering No to the confirmation, whose text ends with the scheme's name, leaves both
    // schemes in place.
    ui.Answer(mrNo, "确实要删除此方案吗？alpha");
    Click("btnDelete");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"alpha", "beta"}));

    ui.Answer(mrYes);
    Click("btnDelete");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"beta"}));

    // Refuse makes DeleteConTable answer this text instead of passing the call on. The click
    // raises it as an Exception, which is checked in the catch and rethrown for EXPECT_THROW, and
    // beta stays listed.
    server->Refuse["DeleteConTable"] = "the scheme is in use";
    form->lstCondition->SetSelected(Item("beta"));
    ui.Answer(mrYes);
    EXPECT_THROW(
        try { Click("btnDelete"); } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "the scheme is in use");
            throw;
        },
        Exception);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"beta"}));
}

TEST_F(SchemePaneTest, RenameKeepsToTheNameRules) {
    // Ten characters, expected to be accepted just as twenty letters are, while twenty-one letters
    // are refused.
    const std::string tenChinese = DesignText("一二三四五六七八九十");
    struct Case {
        std::string typed;
        std::string refusal;  // the error dialog's text, "" when accepted
    };
    // Blanks alone are refused, and twenty-one letters are refused while twenty pass. The other
    // scheme's exact name is refused while "BETA", differing only in case, is accepted, and blanks
    // around a name are kept as typed.
    const std::vector<Case> cases = {
        {"   ", "方案名不可空白!"},
        {"abcdefghijklmnopqrstu", "方案名长度不可大于20!"},
        {"beta", "此方案名称已经存在！"},
        {"abcdefghijklmnopqrst", ""},
        {tenChinese, ""},
        {" spaced ", ""},
        {"BETA", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The user id comes from the case's index in the vector, U0 to U6, so the schemes of
        // earlier cases never clash with this one's.
        form->UserId = "U" + std::to_string(&c - cases.data());  // a fresh pair of schemes for each case
        Save("alpha", "A", {"a1"});
        Save("beta", "B", {"b1"});
        ASSERT_TRUE(form->LoadSchemeList());
        // A refused name queues OK for the error dialog with exactly that text.
        if (!c.refusal.empty()) ui.Answer(mrOk, c.refusal);
        const std::string shown = Rename("alpha", c.typed);
        // Reloading before the checks shows what the server stored, not only what the edit left in
        // the list.
        ASSERT_TRUE(form->LoadSchemeList());
        if (c.refusal.empty()) {
            EXPECT_EQ(shown, c.typed);
            EXPECT_NE(Item(c.typed), nullptr) << "stored under the typed name, blanks included";
            Open(c.typed);
            EXPECT_EQ(edName->Text(), "A");
        } else {
            // A refused rename puts the caption back to alpha, and alpha is still stored.
            EXPECT_EQ(shown, "alpha");
            EXPECT_NE(Item("alpha"), nullptr);
        }
    }
}

TEST_F(SchemePaneTest, RenamingToTheSameTextAsksNoServer) {
    Save("alpha", "A", {"a1"});
    ASSERT_TRUE(form->LoadSchemeList());
    server->Calls.clear();
    // Committing the same text keeps the caption and never calls ChangeConName.
    EXPECT_EQ(Rename("alpha", "alpha"), "alpha");
    EXPECT_EQ(CallsOf("ChangeConName"), 0);
}

TEST_F(SchemePaneTest, ARenameTheServerRefusesIsRevertedAndItsTextRaised) {
    Save("alpha", "A", {"a1"});
    ASSERT_TRUE(form->LoadSchemeList());
    // The server's refusal is shown in the failure dialog, then raised out of EndEdit, and the
    // caption goes back to alpha.
    server->Refuse["ChangeConName"] = "locked by another user";
    ui.Answer(mrOk, "更改方案名失败!");
    TListItem* item = Item("alpha");
    ASSERT_TRUE(item->EditCaption());
    // ADD_FAILURE runs only when EndEdit returns without raising.
    try {
        form->lstCondition->EndEdit("gamma");
        ADD_FAILURE() << "the refusal was not raised";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "locked by another user");
    }
    EXPECT_EQ(item->Caption(), "alpha");
}

TEST_F(SchemePaneTest, AnEntryOfARemovedComponentIsSkippedAndADamagedTextIsReported) {
    // edGone sits between the other two entries, so restoring has to skip a middle entry and still
    // reach the last one.
    auto* edGone = Place<TEdit>("edGone");
    edName->SetText("first");
    edGone->SetText("middle");
    auto* edLast = Place<TEdit>("edLast");
    edLast->SetText("third");
    ASSERT_TRUE(form->SaveScheme("edName.text;edGone.text;edLast.text;", "three", false));
    // Freed after saving, so the stored scheme names a component the form no longer has.
    edGone->Free();
    ASSERT_TRUE(form->LoadSchemeList());
    edName->SetText("");
    edLast->SetText("");
    Open("three");
    EXPECT_EQ(edName->Text(), "first");
    EXPECT_EQ(edLast->Text(), "third");

    // A value text whose enumeration name does not exist.
    auto* chkOpen = Place<TCheckBox>("chkOpen");
    // Seven fields inserted straight through the server; the control list and the value text line
    // up entry by entry, "restored" for edName.text and "Maybe" for chkOpen.checked, each line
    // ended by CRLF.
    const Variant record =
        Variant::ArrayOf({Variant("damaged"), Variant("DS"), Variant("20260101"), Variant("KTXR58"),
                          Variant("edName.text;chkOpen.checked;"), Variant("restored\r\nMaybe\r\n"), Variant(false)});
    // An empty text answer means the server took the record.
    ASSERT_EQ(VarToStr(CallMethod(form->AppServer, "InsertConTable", {record})), "");
    ASSERT_TRUE(form->LoadSchemeList());
    // The damaged entry is reported in a dialog answered with OK; the entry before it stays
    // applied and the checkbox stays unchecked.
    ui.Answer(mrOk, "MSG R;200235");
    Open("damaged");
    EXPECT_EQ(edName->Text(), "restored") << "what was applied before the damage stays";
    EXPECT_FALSE(chkOpen->Checked());
}

TEST_F(SchemePaneTest, ASaveTheServerRefusesReportsFalse) {
    Save("alpha", "A", {"a1"});
    // An existing name without replace, bytes that are not text of the code page, a server refusal
    // and a raised error each give false rather than an exception, while a name with quotes and a
    // semicolon is stored and opened as given.
    EXPECT_FALSE(form->SaveScheme(PaneControls, "alpha", false)) << "the name exists and no replace was asked";
    EXPECT_FALSE(form->SaveScheme(PaneControls, "\xff\xfe", true)) << "bytes that are no text of the code page";
    EXPECT_TRUE(form->SaveScheme(PaneControls, "it's \"x\";y", true)) << "quotes and semicolons are text";
    server->Refuse["InsertConTable"] = "disk full";
    EXPECT_FALSE(form->SaveScheme(PaneControls, "beta", true));
    // Refuse is cleared before Raise is set, because the recording server looks in Refuse first
    // and would answer from it instead of raising.
    server->Refuse.clear();
    server->Raise["InsertConTable"] = "connection lost";
    EXPECT_FALSE(form->SaveScheme(PaneControls, "gamma", true));
    server->Raise.clear();
    ASSERT_TRUE(form->LoadSchemeList());
    // Only alpha and the quoted name were stored; none of the refused names reached the list.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"alpha", "it's \"x\";y"}));
    Open("it's \"x\";y");
    EXPECT_EQ(edName->Text(), "A");
}

TEST_F(SchemePaneTest, WithoutAServerObjectTheListStaysAsItWas) {
    Save("alpha", "A", {"a1"});
    ASSERT_TRUE(form->LoadSchemeList());
    // With an empty server object LoadSchemeList returns false and leaves the listed items as they
    // were.
    form->AppServer = Variant();
    EXPECT_FALSE(form->LoadSchemeList());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"alpha"}));
}

TEST_F(SchemePaneTest, ShowingTheFormCaptionsTheColumnsAndListsTheSchemes) {
    Save("alpha", "A", {"a1"});
    // Show builds the two columns and loads the list with no explicit LoadSchemeList; the second
    // Show rebuilds the columns rather than adding more.
    form->Show();
    TListColumns* columns = form->lstCondition->Columns();
    ASSERT_EQ(columns->Count(), 2);
    EXPECT_EQ(columns->Items(0)->Caption(), DesignText("方案名称"));
    EXPECT_EQ(columns->Items(0)->Alignment(), taRightJustify);
    EXPECT_EQ(columns->Items(1)->Caption(), DesignText("创建时间"));
    EXPECT_EQ(columns->Items(1)->Alignment(), taLeftJustify);
    // The date column is wider than the text of its own caption.
    EXPECT_GT(columns->Items(1)->Width(), form->lstCondition->TextExtent(DesignText("创建时间")).cx);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"alpha"}));
    form->Show();
    EXPECT_EQ(columns->Count(), 2) << "rebuilt, not added again, on every show";
}

TEST_F(SchemePaneTest, TheViewButtonStepsThroughTheStylesAndTheMenuFollowsOnlyItsOwnChoices) {
    const auto menuItem = [&](const char* name) { return dynamic_cast<TMenuItem*>(form->FindComponent(name)); };
    ASSERT_EQ(form->lstCondition->ViewStyle(), vsIcon);
    // Each click of ToolButton1 steps on from icon through small icon, list and report, back to
    // icon, with N7 checked the whole time. Clicking N9 sets the list style and moves the check to
    // N9.
    const TViewStyle steps[] = {vsSmallIcon, vsList, vsReport, vsIcon};
    for (TViewStyle expected : steps) {
        form->ToolButton1->Click();
        EXPECT_EQ(form->lstCondition->ViewStyle(), expected);
        EXPECT_TRUE(menuItem("N7")->Checked());
    }
    menuItem("N9")->Click();
    EXPECT_EQ(form->lstCondition->ViewStyle(), vsList);
    EXPECT_TRUE(menuItem("N9")->Checked());
    EXPECT_FALSE(menuItem("N7")->Checked());

    // A save and a reload after the menu choice keep the list style.
    Save("alpha", "A", {"a1"});
    ASSERT_TRUE(form->LoadSchemeList());
    EXPECT_EQ(form->lstCondition->ViewStyle(), vsList) << "the style survives a reload";
}

}  // namespace
