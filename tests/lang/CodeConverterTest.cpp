/*
 * Checks how a converter component on a form picks its conversion kinds and translator from the
 * system, UI and database code pages, converts single values, nested arrays and database texts,
 * and shows message dialogs. Each test runs in the scratch installation of LangInstallation, which
 * starts with system and UI code pages of 936. The headless backend stands in for the screen:
 * tests queue an answer that inspects the dialog and sets its modal result. MakeConverter keeps
 * its form in form_, and the converter is made with that form as owner and is never freed on its
 * own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/headless/HeadlessBackend.h"
#include "services/CodeConverter.h"
#include "tests/lang/LangTestSupport.h"

using namespace kw;
using kw::testing::InCodePage;

namespace {

class CodeConverterTest : public kw::testing::LangInstallation {
protected:
    // The base SetUp runs first so the registry and settings exist. Clearing queued answers and
    // the record of shown dialogs gives each test an empty start, which EmptyMessageShowsNothing
    // relies on when it expects Shown() to be empty.
    void SetUp() override {
        LangInstallation::SetUp();
        headless().ClearAnswers();
        headless().ClearShown();
    }
    // Frees the form only if a test left one. Tests that free it themselves null form_, so it is
    // not freed twice. The base TearDown runs last and puts the saved system code page back.
    void TearDown() override {
        if (form_) form_->Free();
        LangInstallation::TearDown();
    }

    // A dynamic_cast to a reference throws std::bad_cast when Backend() is not the headless one,
    // so these tests stop at once instead of reading another backend.
    static THeadlessBackend& headless() { return dynamic_cast<THeadlessBackend&>(Backend()); }

    // A form with its converter, made under the code pages in force.
    TCodeConverter& MakeConverter() {
        // Tests call UseCodePages before this, because the kinds and translator are checked right
        // after the converter is built. This caption is what the dialog test compares against.
        form_ = new TForm(nullptr);
        form_->SetCaption(DesignText("报表条件"));
        auto* converter = new TCodeConverter(form_);
        converter->SetName("KwConverter");
        return *converter;
    }

    TForm* form_ = nullptr;
};

// One row of the settings table: the system code page, the UI and database code pages written to
// the client settings, the two kinds the converter should report, and whether it should have a
// translator.
struct KindCase {
    int systemCodePage;
    const char* uiCodePage;
    const char* dbCodePage;
    int uiConversion;
    int dbConversion;
    bool translator;
};

TEST_F(CodeConverterTest, SettingsChooseTheConversionKindsAndTheTranslator) {
    const KindCase cases[] = {
        {936, "936", "936", 0, 0, false},
        {936, "950", "936", 2, 2, true},
        {950, "936", "936", 4, 0, true},
        {950, "", "936", 2, 2, true},
        {936, "437", "936", 0, 0, false},
        // A Big5 database behind a GB screen needs the translator too.
        {936, "936", "950", 0, 1, true},
    };
    // Row four leaves the UI code page empty, so the whole [CodePage] section, DBCodePage
    // included, is left out. The UI then follows system 950 and reports kinds 2 and 2, the same as
    // UI 950 on system 936. UI 437 on 936 gives 0, 0 and no translator.
    for (const KindCase& c : cases) {
        UseCodePages(c.systemCodePage, c.uiCodePage, c.dbCodePage);
        TCodeConverter& converter = MakeConverter();
        EXPECT_EQ(converter.UIConversion(), c.uiConversion) << c.systemCodePage << "/" << c.uiCodePage;
        EXPECT_EQ(converter.DBConversion(), c.dbConversion) << c.systemCodePage << "/" << c.uiCodePage;
        EXPECT_EQ(converter.Translator() != nullptr, c.translator) << c.systemCodePage << "/" << c.uiCodePage;
        // Freed inside the loop so each row gets a fresh form and converter. Nulling form_ keeps
        // TearDown from freeing it again.
        form_->Free();
        form_ = nullptr;
    }
}

TEST_F(CodeConverterTest, WithoutItsLibraryTheConverterLeavesTextsUnchangedAndLogs) {
    UseCodePages(936, "950", "950");
    std::unique_ptr<TCodeConverter> converter;
    // Built with no owner and a library name that cannot load. Construction must not throw, the
    // translator stays null, conversions return their input unchanged, and the failure is written
    // to today's libstrs alert log.
    ASSERT_NO_THROW(converter = std::make_unique<TCodeConverter>(nullptr, "NoSuchConverter.so"));
    EXPECT_EQ(converter->Translator(), nullptr);
    EXPECT_EQ(converter->UIConversion(), 2) << "the settings are still read";
    const Variant text(DesignText("报表条件"));
    EXPECT_EQ(converter->ConvertUIVariant(text), text);
    EXPECT_EQ(converter->ConvertToDBVariant(text), text);
    EXPECT_NE(LibStrsLog().find("Load Library NoSuchConverter.so Error!"), std::string::npos) << LibStrsLog();
}

TEST_F(CodeConverterTest, UIVariantOfABigFiveScreenConvertsDesignTexts) {
    UseCodePages(936, "950");
    const TCodeConverter& converter = MakeConverter();
    // A number becomes the string "5" under a Big5 screen. Below, a Null element stays Null, and
    // the nested array is converted element by element into the traditional Big5 form.
    const Variant five = converter.ConvertUIVariant(Variant(5));
    EXPECT_EQ(five.type(), VarType::String);
    EXPECT_EQ(five.toString(), "5");

    const Variant captions = Variant::ArrayOf(
        {Variant(DesignText("条件方案")), Variant::Null(), Variant::ArrayOf({Variant(DesignText("方案名称"))})});
    const Variant shown = converter.ConvertUIVariant(captions);
    EXPECT_EQ(shown[0].bytes(), InCodePage("條件方案", CP_BIG5));
    EXPECT_TRUE(shown[1].isNull());
    EXPECT_EQ(shown[2][0].bytes(), InCodePage("方案名稱", CP_BIG5));
#if KWT_RELEASE >= 9
    EXPECT_EQ(converter.ConvertFromUIVariant(shown[0]).bytes(), DesignText("条件方案"));
#endif
    // An empty Variant stays empty; it does not become a string the way the number did.
    EXPECT_TRUE(converter.ConvertUIVariant(Variant()).isEmpty());
}

TEST_F(CodeConverterTest, WithoutConversionValuesStayAsTheyAre) {
    // With the fixture's defaults (database 936 as well), the number 5 keeps its type, and
    // ConvertToBig5 returns its input as it is.
    const TCodeConverter& converter = MakeConverter();  // 936 on 936
    EXPECT_EQ(converter.ConvertUIVariant(Variant(5)), Variant(5));
#if KWT_RELEASE >= 9
    EXPECT_EQ(converter.ConvertFromUIVariant(Variant(DesignText("方案"))), Variant(DesignText("方案")));
#endif
    EXPECT_EQ(converter.ConvertToDBVariant(Variant(DesignText("方案"))), Variant(DesignText("方案")));
    EXPECT_EQ(converter.ConvertToBig5(DesignText("方案")), DesignText("方案"));
}

TEST_F(CodeConverterTest, DatabaseTextsTravelBetweenBigFiveDataAndAGBScreen) {
    // Big5 database behind a GB screen on a GB system, kinds 0 and 1 in the table. Reads turn Big5
    // bytes into design text, and writes give back exactly the same Big5 bytes.
    UseCodePages(936, "936", "950");
    const TCodeConverter& converter = MakeConverter();
    const std::string big5 = InCodePage("條件方案", CP_BIG5);
    EXPECT_EQ(converter.ConvertDBVariant(Variant(big5)).bytes(), DesignText("条件方案"));
    EXPECT_EQ(converter.ConvertToDBVariant(Variant(DesignText("条件方案"))).bytes(), big5);
}

TEST_F(CodeConverterTest, EmptyMessageShowsNothing) {
    TCodeConverter& converter = MakeConverter();
    // An empty message returns 0 and no dialog is made.
    EXPECT_EQ(converter.ShowMessageDialog("", mtError, MsgDlgButtons({mbOK})), 0);
    EXPECT_TRUE(headless().Shown().empty());
}

TEST_F(CodeConverterTest, MessageDialogTakesTheFormCaptionAndTheScreenFont) {
    UseCodePages(936, "950");
    TCodeConverter& converter = MakeConverter();
    // The form is minimized so the test can show that showing a dialog brings it back to wsNormal.
    form_->SetWindowState(wsMinimized);
    TFontCharset dialogCharset = 0;
    std::string dialogText, dialogCaption;
    // The answer records the dialog's charset, caption and text before setting mrYes, which
    // ShowMessageDialog must return.
    headless().AnswerWith([&](TCustomForm& dialog) {
        dialogCharset = dialog.Font()->Charset();
        dialogCaption = dialog.Caption();
        dialogText = MessageDialogText(dialog);
        dialog.SetModalResult(mrYes);
    });
    const std::string big5 = converter.ConvertToBig5(DesignText("确实要删除此方案吗？"));
    EXPECT_EQ(converter.ShowMessageDialog(big5, mtConfirmation, MsgDlgButtons({mbYes, mbNo})), mrYes);
    EXPECT_EQ(dialogCaption, form_->Caption());
    EXPECT_EQ(dialogCharset, CHINESEBIG5_CHARSET);
    EXPECT_EQ(dialogText, big5 + "      ");  // padded: the system code page is 936
    EXPECT_EQ(form_->WindowState(), wsNormal);
}

// A form that has no caption of its own yet (only its designed name) gives
// its dialogs the application's title, which a user knows.
TEST_F(CodeConverterTest, MessageDialogOfAnUnnamedFormTakesTheApplicationsTitle) {
    // Setting the caption to the form's own name is the case that makes the dialog fall back. The
    // title is also checked directly, so a different application title fails on its own line.
    TCodeConverter& converter = MakeConverter();
    form_->SetName("frmKtxr58");
    form_->SetCaption("frmKtxr58");
    std::string dialogCaption;
    headless().AnswerWith([&](TCustomForm& dialog) {
        dialogCaption = dialog.Caption();
        dialog.SetModalResult(mrOk);
    });
    converter.ShowMessageDialog("Cannot connect", mtError, MsgDlgButtons({mbOK}));
    EXPECT_EQ(dialogCaption, "test_lang");
    EXPECT_EQ(Application()->Title(), "test_lang");
}

TEST_F(CodeConverterTest, MessageOfABigFiveScreenOnABigFiveSystemIsNotPadded) {
    // With both system and screen on 950 the text is shown as given. With system 936, the earlier
    // test expects six trailing spaces.
    UseCodePages(950, "950");
    TCodeConverter& converter = MakeConverter();
    std::string dialogText;
    headless().AnswerWith([&](TCustomForm& dialog) {
        dialogText = MessageDialogText(dialog);
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(converter.ShowMessageDialog("Done", mtInformation, MsgDlgButtons({mbOK})), mrOk);
    EXPECT_EQ(dialogText, "Done");
}

}  // namespace
