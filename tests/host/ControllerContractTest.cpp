// A test host: drives a program module's controller through
// module/DLLBaseCtrller.h alone, slot by slot, as the shell does.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/HostObject.h"
#include "module/DLLBaseCtrller.h"
#include "platform/os/DynLib.h"
#include "platform/ui/InputSim.h"
#include "tests/classlib/HeadlessFixture.h"
#include "tests/host/HostTestSupport.h"

namespace kw::testing {
namespace {

// The module stays loaded for the whole test program, as in the shell.
TGetControllerFunc ModuleGetController() {
    // The library is opened on first use and the pointer is never deleted, so the module stays
    // mapped for every later test. Each call looks the GetController export up again.
    static DynLib* module = new DynLib(KWT_HOST_TEST_MODULE);
    return module->Function<TDLLBaseController*()>("GetController");
}

// Records every event in order, with its sender. At the destroy event it also copies the
// controller's result code and value, so a test can prove both were set before that event and not
// after it. The -99 start shows when that event never arrived.
struct EventLog {
    std::vector<int32_t> codes;
    std::vector<TObject*> senders;
    int32_t resultAt304 = -99;
    Variant valueAt304;
    TDLLBaseController* controller = nullptr;

    // Has the shape OnEvent takes: the opaque pointer is the log registered beside it. That log
    // must therefore outlive every event the controller can still raise.
    static void Receive(void* data, int32_t code, TObject* sender) {
        auto& log = *static_cast<EventLog*>(data);
        log.codes.push_back(code);
        log.senders.push_back(sender);
        if (code == EV_FORM_DESTROYED) {
            log.resultAt304 = log.controller->ResultCode;
            log.valueAt304 = log.controller->ResultValue;
        }
    }
};

class ControllerContractTest : public HeadlessTest {
protected:
    // The demo installation must be ready before the module hands out a controller. The host
    // object and the event sink are both set before any form exists, so the created event is
    // logged too.
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(demo.Ready());
        ASSERT_NE(ModuleGetController(), nullptr) << KWT_HOST_TEST_MODULE;
        // ModuleGetController() yields the function pointer and the second call runs it. The
        // unique_ptr then owns the new controller.
        controller.reset(ModuleGetController()());
        log.controller = controller.get();
        controller->HostObject = Variant(AutoRef(std::make_shared<THostObject>(TShellData::OpenDefault())));
        controller->OnEvent = {&EventLog::Receive, &log};
    }
    // The controller is released before the headless base is torn down. Freeing it can free its
    // form and raise events into the log, and the log is still alive here as a member.
    void TearDown() override {
        controller.reset();
        HeadlessTest::TearDown();
    }

    // The five-element array a shell passes to CreateForm. GetFormInfo later hands back its first
    // two elements unchanged.
    static Variant ShellParams() {
        return Variant::ArrayOf({Variant("DS"), Variant("DEMO"), Variant("DEMO"), Variant(0), Variant("")});
    }
    // Pumping messages lets the show take effect before the check. -1 is the visibility a shown
    // form reports.
    void CreateShownForm() {
        ASSERT_EQ(controller->CreateForm(ShellParams()), 0);
        controller->SetVisible(-1);
        Application()->ProcessMessages();
        ASSERT_EQ(controller->GetVisible(), -1);
    }

    DemoInstallation demo;
    std::unique_ptr<TDLLBaseController> controller;
    EventLog log;
};

// With no form, each slot gives a neutral answer: -1 from the send slots and GetFormInfo, 2 as the
// modal result, and zero visibility and handle. Output arguments are left as passed, and no event
// is raised.
TEST_F(ControllerContractTest, WithoutAFormEverySlotAnswersNeutrally) {
    std::u16string version = u"as passed";
    controller->GetVersion(version);
    EXPECT_EQ(version, u"as passed");
    EXPECT_EQ(controller->GetVisible(), 0);
    controller->SetVisible(-1);
    EXPECT_EQ(controller->GetWindowHandle(), 0u);
    EXPECT_EQ(controller->SendParams(Variant::ArrayOf({Variant(1), Variant(2)})), -1);
    EXPECT_EQ(controller->SendNotice(5, Variant("x")), -1);
    Variant modal;
    controller->ShowModalForm(modal);
    EXPECT_EQ(modal.toInt(), 2);
    controller->FreeForm();
    Variant info("untouched");
    EXPECT_EQ(controller->GetFormInfo(info), -1);
    EXPECT_EQ(info.toString(), "untouched");
    EXPECT_TRUE(controller->IsFormFreed());
    EXPECT_TRUE(log.codes.empty());
}

// Each GetController call builds a distinct object. A form created through one leaves the other
// without a form.
TEST_F(ControllerContractTest, EachCallGivesAControllerOfItsOwn) {
    std::unique_ptr<TDLLBaseController> other(ModuleGetController()());
    EXPECT_NE(other.get(), controller.get());
    ASSERT_EQ(controller->CreateForm(ShellParams()), 0);
    EXPECT_TRUE(other->IsFormFreed());
    EXPECT_FALSE(controller->IsFormFreed());
}

// CreateForm raises exactly one event, the created one, with the controller itself as sender. The
// form starts hidden.
TEST_F(ControllerContractTest, CreatedFormAnswersTheInformationSlots) {
    ASSERT_EQ(controller->CreateForm(ShellParams()), 0);
    EXPECT_EQ(log.codes, std::vector<int32_t>{EV_FORM_CREATED});
    EXPECT_EQ(log.senders.front(), reinterpret_cast<TObject*>(controller.get()));
    EXPECT_FALSE(controller->IsFormFreed());

    std::u16string version;
    controller->GetVersion(version);
    EXPECT_EQ(version, u"870401-0.00.00");
    EXPECT_NE(controller->GetWindowHandle(), 0u);
    EXPECT_EQ(controller->GetVisible(), 0) << "created hidden";

    Variant info;
    ASSERT_EQ(controller->GetFormInfo(info), 0);
    ASSERT_TRUE(info.isArray());
    EXPECT_EQ(info.low(), 0);
    // Four elements, indexes 0 to 3. The last two come from the installation's program register,
    // not from the parameters passed.
    ASSERT_EQ(info.high(), 3);
    EXPECT_EQ(Utf8(info[0]), "DS");
    EXPECT_EQ(Utf8(info[1]), "DEMO");
    EXPECT_EQ(Utf8(info[2]), "KTXR58");
    EXPECT_EQ(Utf8(info[3]), "产品结构明细表") << "the name from the program register";
}

// SetVisible(0) hides and a nonzero value shows: passing 1 reads back as -1. Each change logs its
// own event after the created one.
TEST_F(ControllerContractTest, ShowAndHideRaiseTheirEvents) {
    CreateShownForm();
    controller->SetVisible(0);
    EXPECT_EQ(controller->GetVisible(), 0);
    controller->SetVisible(1);
    EXPECT_EQ(controller->GetVisible(), -1);
    EXPECT_EQ(log.codes, (std::vector<int32_t>{EV_FORM_CREATED, EV_FORM_SHOWN, EV_FORM_HIDDEN, EV_FORM_SHOWN}));
}

// Only an array reaches the form: null or a plain string gives -1. Notice kinds 5 and 9 are
// accepted, and each other kind tried gives -1.
TEST_F(ControllerContractTest, ParametersAndNoticesReachOnlyAFittingForm) {
    ASSERT_EQ(controller->CreateForm(ShellParams()), 0);
    EXPECT_EQ(controller->SendParams(Variant::Null()), -1);
    EXPECT_EQ(controller->SendParams(Variant("not an array")), -1);
    EXPECT_EQ(controller->SendParams(Variant::ArrayOf({Variant(true), Variant()})), 0);
    EXPECT_EQ(controller->SendNotice(5, Variant("payload")), 0);
    EXPECT_EQ(controller->SendNotice(9, Variant()), 0);
    for (int32_t kind : {0, 4, 6, 8, 10}) EXPECT_EQ(controller->SendNotice(kind, Variant("payload")), -1) << kind;
}

// Escape makes the shown form close itself. After messages are pumped the form is freed, the last
// event is the destroy event, and the snapshot taken there must already equal the final result.
TEST_F(ControllerContractTest, EscClosesAndFreesTheFormWithItsResultInPlace) {
    CreateShownForm();
    PressKey(VK_ESCAPE);
    Application()->ProcessMessages();
    ASSERT_TRUE(controller->IsFormFreed());
    EXPECT_EQ(log.codes.back(), EV_FORM_DESTROYED);
    EXPECT_EQ(log.resultAt304, controller->ResultCode) << "the result is set before event 304";
    EXPECT_EQ(log.valueAt304, controller->ResultValue);

    // Comparing the event count before and after the call proves that a second FreeForm raises
    // nothing.
    const size_t events = log.codes.size();
    controller->FreeForm();
    EXPECT_EQ(log.codes.size(), events) << "FreeForm without a form does nothing";
    Variant info("untouched");
    EXPECT_EQ(controller->GetFormInfo(info), -1);
}

// ui.Answer makes the modal loop end with mrCancel, and the slot returns that value. Pumping
// messages then lets the closed form free itself.
TEST_F(ControllerContractTest, ModalShowAnswersTheModalResult) {
    ASSERT_EQ(controller->CreateForm(ShellParams()), 0);
    ui.Answer(mrCancel);
    Variant modal;
    controller->ShowModalForm(modal);
    EXPECT_EQ(modal.toInt(), mrCancel);
    Application()->ProcessMessages();
    EXPECT_TRUE(controller->IsFormFreed()) << "a closed form frees itself";
    EXPECT_EQ(log.codes.back(), EV_FORM_DESTROYED);
}

TEST_F(ControllerContractTest, FreeFormAndTheDestructorRaiseTheDestroyEventOnce) {
    CreateShownForm();
    controller->FreeForm();
    EXPECT_TRUE(controller->IsFormFreed());
    // Counting, rather than checking only the last code, catches a second destroy event.
    EXPECT_EQ(std::count(log.codes.begin(), log.codes.end(), EV_FORM_DESTROYED), 1);

    // Declared before second, so it is destroyed after it. The controller's destructor raises the
    // destroy event into it.
    EventLog secondLog;  // outlives the controller that reports to it
    std::unique_ptr<TDLLBaseController> second(ModuleGetController()());
    // Sharing the first controller's host object lets the second create a form without a new host.
    second->HostObject = controller->HostObject;
    secondLog.controller = second.get();
    second->OnEvent = {&EventLog::Receive, &secondLog};
    ASSERT_EQ(second->CreateForm(ShellParams()), 0);
    second.reset();
    EXPECT_EQ(secondLog.codes.back(), EV_FORM_DESTROYED) << "freeing the controller frees its form";
}

// A shell that frees the form again from its destroy event (or from the
// form's own OnDestroy) must find the call harmless: the form is already on
// its way out.
struct FreeingShell {
    // Answers every destroy event by calling FreeForm again and counts how often that event
    // arrives. A count above one would mean the nested call raised it a second time.
    TDLLBaseController* controller = nullptr;
    int destroyEvents = 0;
    static void Receive(void* data, int32_t code, TObject*) {
        auto& shell = *static_cast<FreeingShell*>(data);
        if (code != EV_FORM_DESTROYED) return;
        ++shell.destroyEvents;
        shell.controller->FreeForm();
    }
};

// Covers both ways a form ends, freed by the shell and closed through Escape. Each must raise the
// destroy event once despite the nested FreeForm.
TEST_F(ControllerContractTest, FreeFormFromTheDestroyEventDoesNothing) {
    FreeingShell shell{controller.get()};
    controller->OnEvent = {&FreeingShell::Receive, &shell};
    CreateShownForm();
    controller->FreeForm();
    EXPECT_TRUE(controller->IsFormFreed());
    EXPECT_EQ(shell.destroyEvents, 1);

    // A fresh sink with a zero count, so the second half counts only its own destroy event.
    FreeingShell closingShell{controller.get()};
    controller->OnEvent = {&FreeingShell::Receive, &closingShell};
    CreateShownForm();
    PressKey(VK_ESCAPE);
    Application()->ProcessMessages();
    EXPECT_TRUE(controller->IsFormFreed()) << "a form closing itself, freed again from event 304";
    EXPECT_EQ(closingShell.destroyEvents, 1);
}

// The plumbing slots raise through OnEvent with the controller as sender. Reserved raises nothing,
// so four calls log three codes.
TEST_F(ControllerContractTest, EventPlumbingSlotsRaiseThroughTheCallback) {
    controller->DoFormCreated();
    controller->DoSpareEvent();
    controller->DoEvent(4711, nullptr);
    controller->Reserved();
    EXPECT_EQ(log.codes, (std::vector<int32_t>{EV_FORM_CREATED, EV_SPARE, 4711}));
    EXPECT_EQ(log.senders[1], reinterpret_cast<TObject*>(controller.get()));

    // With an empty OnEvent, the spare event and a form's create and free all go unlogged.
    controller->OnEvent = {};
    controller->DoSpareEvent();
    ASSERT_EQ(controller->CreateForm(ShellParams()), 0);
    controller->FreeForm();
    EXPECT_EQ(log.codes.size(), 3u) << "without a callback the events are dropped";
}

}  // namespace
}  // namespace kw::testing
