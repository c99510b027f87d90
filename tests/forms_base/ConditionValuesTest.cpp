// The job parameter array of the base condition form: the header, the
// print-date slot, the checks of what the layers filled, and the range and
// list encodings of selection-panel values.
#include <gtest/gtest.h>

#include <functional>

#include "controls/SelectPnl.h"
#include "tests/forms_base/BaseProbeForm.h"
#include "platform/core/CodePage.h"
#include "platform/core/ScopeGuard.h"
#include "platform/ui/Mask.h"
#include "tests/forms_base/FormFixture.h"

using namespace kw;
using namespace kw::testing;

namespace {

// A form whose own slots (1..N-R) are filled as the test says.
class TSlotsProbe : public TfrmBaseProbe {
public:
    using TfrmBaseProbe::TfrmBaseProbe;
    // Fields of std::function type let a fault case swap in its own filler on one form; by default
    // each own slot 1..offset gets a caption pair whose second element is "ed".
    std::function<void(Variant&, int)> OwnCaptions = [](Variant& captions, int offset) {
        for (int slot = 1; slot <= offset; ++slot)
            captions[slot] = Variant::ArrayOf({Variant("caption " + std::to_string(slot)), Variant("ed")});
    };
    std::function<void(Variant&, int)> OwnValues = [](Variant& values, int offset) {
        for (int slot = 1; slot <= offset; ++slot) values[slot] = Variant("value " + std::to_string(slot));
    };
    // Own slots are filled before the base call, so the base sees them already set when it adds
    // the print-date slot at offset+1 and checks the array.
    bool FillConditionCaptions(Variant& captions, int offset) override {
        OwnCaptions(captions, offset);
        return TfrmBaseProbe::FillConditionCaptions(captions, offset);
    }
    bool FillConditionValues(Variant& values, int offset) override {
        OwnValues(values, offset);
        return TfrmBaseProbe::FillConditionValues(values, offset);
    }
};

class ConditionValuesTest : public FormTest<TSlotsProbe> {
protected:
    TSlotsProbe* probe = nullptr;
    void SetUp() override {
        FormTest::SetUp();
        probe = form;
        // Five shell parameters, as built by the fixture, are enough for Initialize to succeed.
        ASSERT_TRUE(probe->Initialize(ShellParams(5)));
        probe->ProgramCode = "ktxr58";
        probe->ProgramKind = "r";
        probe->ServerClassName = "ReportCounterS.dmReportCounter";
        // Three own condition slots put the print date in slot 4, which the expectations below
        // rely on.
        probe->SetConditionCount(3);
    }
};

// JobParams spans 0..2: the header, then the captions, then the values, each values and captions
// array indexed from 1.
TEST_F(ConditionValuesTest, TheArrayHoldsTheHeaderAndEverySlotAsDataText) {
    probe->edPrintDate->SetText("2025/03/04");
    ASSERT_TRUE(probe->CollectParameters());
    const Variant& params = probe->JobParams;
    ASSERT_EQ(params.low(), 0);
    ASSERT_EQ(params.high(), 2);
    const Variant& header = params[0];
    ASSERT_EQ(header.low(), 1);
    ASSERT_EQ(header.high(), 9);
    // The program code set as "ktxr58" comes back upper-cased, as the kind "r" does in header[9].
    EXPECT_EQ(header[1].toString(), "KTXR58");
    EXPECT_EQ(header[2].toInt(), 9);
    EXPECT_EQ(header[3].toInt(), 4);  // three own slots and the print date
    EXPECT_EQ(header[4].toString(), probe->CompanyId);
    EXPECT_EQ(header[5].toString(), probe->UserId);
    EXPECT_EQ(header[6].toString(), probe->DatabaseName);
    EXPECT_EQ(header[7].type(), VarType::Date);
    EXPECT_EQ(header[8].toString(), "ReportCounterS.dmReportCounter");
    EXPECT_EQ(header[9].toString(), "R");
    const Variant& captions = params[1];
    EXPECT_EQ(captions[1][0].toString(), "caption 1");
    // Slot 4 is the base form's print-date slot: its caption pair names the edit control.
    EXPECT_EQ(captions[4][0].toString(), DesignText("制表日期"));
    EXPECT_EQ(captions[4][1].toString(), "edPrintDate");
    EXPECT_EQ(params[2][3].toString(), "value 3");
    // The shown "2025/03/04" is stored without separators.
    EXPECT_EQ(params[2][4].toString(), "20250304");
}

struct PrintDateCase {
    int Style;
    const char* Shown;
    const char* Stored;
};

TEST_F(ConditionValuesTest, ThePrintDateSlotIsAStorageDateOrEmpty) {
    const PrintDateCase cases[] = {
        {1, "2025/03/04", "20250304"}, {2, "03/04/2025", "20250304"}, {3, "04/03/2025", "20250304"}, {1, "", ""},
        {1, "    /  /  ", ""},         {2, "  /  /    ", ""},
    };
    for (const PrintDateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Style) + " '" + c.Shown + "'");
        // Sys001 sets the date style and Sys002 the separator; GetSysInfo("") reads them anew so
        // the form uses this case's style.
        host->Counter->SysInfo = {{"Sys001", std::to_string(c.Style)}, {"Sys002", "/"}};
        probe->GetSysInfo("");
        probe->edPrintDate->SetText(c.Shown);
        Variant values = Variant::Array(1, 4);
        // Calling the base version directly skips TSlotsProbe's own filling, so only slot 4 is
        // written.
        ASSERT_TRUE(probe->TfrmBaseProbe::FillConditionValues(values, 3));
        EXPECT_EQ(values[4].toString(), c.Stored);
        // A blank date is stored as empty text rather than as Null.
        EXPECT_TRUE(values[4].isText());
    }
}

struct FaultCase {
    const char* Name;
    int HeaderCount;
    int ConditionCount;
    std::function<void(TSlotsProbe&)> Damage;
    const char* Message;  // the catalogue code shown, with its arguments
};

TEST_F(ConditionValuesTest, SlotsLeftEmptyOrMiscountedAreReportedAndNothingIsKept) {
    const FaultCase cases[] = {
        {"no header", 0, 4, nullptr, "MSG I;000003 "},
        {"no condition slot", 9, 0, nullptr, "MSG I;000003 "},
        {"a caption slot left Null", 9, 4,
         [](TSlotsProbe& p) { p.OwnCaptions = [](Variant& c, int) { c[1] = Variant::Null(); }; },
         "MSG W;000003 选择条件文字"},
        {"a value slot left empty", 9, 4,
         [](TSlotsProbe& p) {
             // Slot 1 is filled but slot 2 keeps a default Variant, which the check reports as an
             // empty value slot.
             p.OwnValues = [](Variant& v, int) {
                 v[1] = Variant("x");
                 v[2] = Variant();
             };
         },
         "MSG W;000003 选择条件信息"},
        {"a caption array of another size", 9, 4,
         [](TSlotsProbe& p) { p.OwnCaptions = [](Variant& c, int) { c = Variant::Array(1, 5); }; },
         "MSG W;000002 选择条件文字"},
        {"header slots the base does not fill", 11, 4, nullptr, "MSG W;000003 环境设置"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh form so one case's counts and swapped fillers never reach the
        // next.
        auto* damaged = CreateForm<TSlotsProbe>(nullptr);
        // The form is freed even when an ASSERT below returns early from the loop body.
        ScopeExit freeForm([damaged] { damaged->Free(); });
        damaged->SetModuleFileName("/opt/kwt/KTXR58C.so");
        damaged->HostObject = Variant(AutoRef(host));
        ASSERT_TRUE(damaged->Initialize(ShellParams(5)));
        // The counts are set after Initialize; for example 0 or 11 header slots against the 9 the
        // base fills must fail the check.
        damaged->HeaderCount = c.HeaderCount;
        damaged->ConditionCount = c.ConditionCount;
        if (c.Damage) c.Damage(*damaged);
        ui.ClearShown();
        // The expected message text is queued with an OK reply; FakeHost's GetMessage builds it as
        // "MSG kind;code" followed by the argument.
        ui.Answer(mrOk, c.Message);
        EXPECT_FALSE(damaged->CollectParameters());
        // A failed collection leaves JobParams empty rather than half filled.
        EXPECT_TRUE(damaged->JobParams.isEmpty());
    }
}

TEST_F(ConditionValuesTest, DateRangesAreStoredInOrder) {
    Variant values = Variant::Array(1, 2);
    // The later date is given first, yet the stored range puts 17530101 before 99991231 after the
    // leading marker element.
    probe->PutDateRange("9999/12/31", "1753/01/01", values, 1);
    EXPECT_EQ(values[1], Variant::ArrayOf({Variant("\x04"), Variant("17530101"), Variant("99991231")}));
    // A blank end date becomes empty text while the begin date is still stored.
    probe->PutDateRange("2025/05/01", "    /  /  ", values, 2);
    EXPECT_EQ(values[2], Variant::ArrayOf({Variant("\x04"), Variant("20250501"), Variant("")}));
}

TEST_F(ConditionValuesTest, PanelValuesAreARangeOrAList) {
    auto* panel = new TSelectPanel(probe);
    panel->BeginEdit()->SetText("A1");
    panel->EndEdit()->SetText("B2");
    Variant values = Variant::Array(1, 1);
    // A range-style panel gives the marker element followed by its begin and end texts.
    probe->PutPanelValue(panel, values, 1);
    EXPECT_EQ(values[1], Variant::ArrayOf({Variant("\x04"), Variant("A1"), Variant("B2")}));

    panel->SetStyle(sp_Discrete);
    probe->PutPanelValue(panel, values, 1);
    // In discrete style with no rows only the leading element, a different one from the range
    // marker, is written.
    EXPECT_EQ(values[1], Variant::ArrayOf({Variant("\x05")}));

    panel->AddRow({"P1", "pump"});
    panel->AddRow({"P2", "valve"});
    Variant whole;
    // An index of -1 writes the panel's value into the Variant itself instead of into a slot, here
    // with one array per row.
    probe->PutPanelValue(panel, whole, -1);
    EXPECT_EQ(whole, Variant::ArrayOf({Variant("\x05"), Variant::ArrayOf({Variant("P1"), Variant("pump")}),
                                       Variant::ArrayOf({Variant("P2"), Variant("valve")})}));
}

}  // namespace
