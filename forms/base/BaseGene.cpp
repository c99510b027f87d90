// TfrmBaseGene: creation, initialisation from the shell, the shell's
// services, the connection to the application server, show, received
// payloads, user rights and destruction.
#include "forms/base/BaseGene.h"

#include "platform/core/Automation.h"
#include "platform/ui/Buttons.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/Mask.h"
#include "platform/core/CodePage.h"
#include "platform/os/FilePaths.h"
#include "platform/data/SocketConn.h"
#include "platform/data/ObjectBroker.h"
#include "platform/core/SysUtils.h"
#include "services/BatonINI.h"
#include "services/CodeConverter.h"
#include "services/LibStrs.h"

namespace kw {

namespace {

constexpr const char* ModuleVersionText = "870401-0.00.00";
// This host is created only when IsLibraryBuild is false (see GetHostServices).
constexpr const char* StandaloneHostClass = "PilotWorkCenter.Manager";

// The fixed parameter array of a standalone run: user, company, database.
Variant StandaloneParams() { return Variant::ArrayOf({Variant("DS"), Variant("DEMO"), Variant("KWDEMO")}); }

// A late-bound call whose failure (the object raising an error) leaves the
// result unassigned; a bug in it goes on to the application's handler.
Variant TryCall(const Variant& object, const std::string& method, Args args = {}) {
    // When the object is not a dispatch object (for example, an empty variant when there is no
    // host), nothing is called and the result is empty.
    if (!object.isDispatch()) return Variant();
    try {
        return CallMethod(object, method, std::move(args));
    } catch (const Exception&) {
        return Variant();
    }
}

}  // namespace

// Each name string below is paired with the member it registers, so renaming a member or a
// design-time component means changing its string too.
KW_BEGIN_CLASS(TfrmBaseGene, TKWForm)
b.Prop("WantLog", &TfrmBaseGene::WantLog, &TfrmBaseGene::WantLog);
b.Component("pnlCondition", &TfrmBaseGene::pnlCondition);
b.Component("lblCondition", &TfrmBaseGene::lblCondition);
b.Component("lstCondition", &TfrmBaseGene::lstCondition);
b.Component("ToolButton1", &TfrmBaseGene::ToolButton1);
b.Component("pgOption", &TfrmBaseGene::pgOption);
b.Component("tsOption1", &TfrmBaseGene::tsOption1);
b.Component("tsOption2", &TfrmBaseGene::tsOption2);
b.Component("edPrintDate", &TfrmBaseGene::edPrintDate);
b.Component("btnOk", &TfrmBaseGene::btnOk);
b.Component("btnCancel", &TfrmBaseGene::btnCancel);
b.Component("MainMidas", &TfrmBaseGene::MainMidas);
b.Component("ObjBroker", &TfrmBaseGene::ObjBroker);
b.Component("ClientDataSet1", &TfrmBaseGene::ClientDataSet1);
b.Method<TKeyEvent, &TfrmBaseGene::FormKeyDown>("FormKeyDown");
b.Method<TKeyPressEvent, &TfrmBaseGene::FormKeyPress>("FormKeyPress");
b.Method<TNotifyEvent, &TfrmBaseGene::pgOptionChange>("pgOptionChange");
b.Method<TTabChangingEvent, &TfrmBaseGene::pgOptionChanging>("pgOptionChanging");
b.Method<TNotifyEvent, &TfrmBaseGene::btnCancelClick>("btnCancelClick");
b.Method<TNotifyEvent, &TfrmBaseGene::tsOption2Show>("tsOption2Show");
b.Method<TNotifyEvent, &TfrmBaseGene::btnOpenClick>("btnOpenClick");
b.Method<TNotifyEvent, &TfrmBaseGene::btnDeleteClick>("btnDeleteClick");
b.Method<TNotifyEvent, &TfrmBaseGene::btnInsertClick>("btnInsertClick");
b.Method<TLVEditedEvent, &TfrmBaseGene::lstConditionEdited>("lstConditionEdited");
b.Method<TNotifyEvent, &TfrmBaseGene::ViewIconExecute>("ViewIconExecute");
b.Method<TNotifyEvent, &TfrmBaseGene::ViewSmallIconExecute>("ViewSmallIconExecute");
b.Method<TNotifyEvent, &TfrmBaseGene::ViewListExecute>("ViewListExecute");
b.Method<TNotifyEvent, &TfrmBaseGene::ViewReportExecute>("ViewReportExecute");
b.Method<TNotifyEvent, &TfrmBaseGene::ToolButton1Click>("ToolButton1Click");
b.Event("OnDateFieldEnter", "TNotifyEvent", &TfrmBaseGene::OnDateFieldEnter);
b.Event("OnDateFieldExit", "TNotifyEvent", &TfrmBaseGene::OnDateFieldExit);
b.Event("OnRequiredExit", "TNotifyEvent", &TfrmBaseGene::OnRequiredExit);
b.Message<&TfrmBaseGene::WMLookupRequest>(WM_LOOKUPREQUEST);
b.Message<&TfrmBaseGene::WMMove>(WM_MOVE);
b.Message<&TfrmBaseGene::CMFocusChanged>(CM_FOCUSCHANGED);
KW_END_CLASS(TfrmBaseGene)

TfrmBaseGene::TfrmBaseGene(TComponent* owner) : TKWForm(owner) {}

TfrmBaseGene::~TfrmBaseGene() = default;

void TfrmBaseGene::FormCreate() {
    TKWForm::FormCreate();
    // When SystemCodePageText reports "950", dates use '/' as separator whatever the locale
    // setting says.
    if (SystemCodePageText() == "950") FormatSettings().DateSeparator = '/';
    Application()->SetHintHidePause(500000);
    VersionText = ModuleVersionText;
    SetParentWindow(0);
    CompanyId.clear();
    ProgramCode.clear();
    ProgramName.clear();
    RequiredFields.clear();
    DateFields.clear();
    YearMonthFields.clear();
    OnDateFieldEnter = TNotifyEvent::Of<&TfrmBaseGene::DateFieldEnter>(this);
    OnDateFieldExit = TNotifyEvent::Of<&TfrmBaseGene::DateFieldExit>(this);
    OnRequiredExit = TNotifyEvent::Of<&TfrmBaseGene::RequiredExit>(this);
    CheckFailed = false;
    SystemPageArranged = false;
    // Focus tracking starts from the form itself, not from null.
    LastFocused = this;
    InPageChange = false;
    ShowSubmitInfo = true;
    TranslateDataSets();
    // This list is owned by the form and freed in DoDestroy.
    DynamicDateRules = new TStringList();
    ClearImeNames();
}

void TfrmBaseGene::TranslateDataSets() {
    for (TComponent* component : ComponentList()) {
        auto* dataSet = dynamic_cast<TClientDataSet*>(component);
        // Without a converter no dataset is touched.
        if (!dataSet || !KwConverter()) continue;
        TCodeConverter* converter = KwConverter();
        for (TField* field : dataSet->Fields()) {
            // Every field's display label is converted, whatever its type. Text conversion below
            // applies only to string and memo fields.
            field->SetDisplayLabel(VarToStr(converter->ConvertUIVariant(Variant(field->DisplayLabel()))));
            if (field->DataType() != TFieldType::String && field->DataType() != TFieldType::Memo) continue;
            // A handler already assigned is kept. The converting handlers fill only empty slots,
            // in both directions: stored text is converted for display, and typed text is
            // converted back before storing.
            if (!field->OnGetText.Assigned())
                field->OnGetText = [converter](TField* sender, std::string& text, bool) {
                    text = VarToStr(converter->ConvertUIVariant(Variant(sender->AsString())));
                };
            if (!field->OnSetText.Assigned())
                field->OnSetText = [converter](TField* sender, const std::string& text) {
                    sender->SetAsString(VarToStr(converter->ConvertFromUIVariant(Variant(text))));
                };
        }
    }
}

// ---------------------------------------------------------------- Module file and program

void TfrmBaseGene::SetModuleFileName(const std::string& path) {
    ModuleFileName = path;
    // A standalone run initialises itself as soon as its path is known, using the fixed
    // parameters.
    if (!IsLibraryBuild()) Initialize(StandaloneParams());
}

bool TfrmBaseGene::IsLibraryBuild() const {
    const std::string ext = ExtractFileExt(ModuleFileName);
    // SameText ignores case, so ".dll" and ".DLL" also count as a library build.
    return SameText(ext, ".Dll") || SameText(ext, ".so");
}

std::string TfrmBaseGene::ProgramCodeFromFile() const {
    const std::string name = ExtractFileName(ModuleFileName);
    const std::string ext = ExtractFileExt(ModuleFileName);
    // One character is dropped before the extension of a library, two otherwise, with at least 6
    // kept. "ABC123X.dll" gives 11-4-1 = 6, that is "ABC123". A name shorter than 6 is kept whole
    // by the min below.
    int n = static_cast<int>(name.size()) - static_cast<int>(ext.size()) - (IsLibraryBuild() ? 1 : 2);
    if (n < 6) n = 6;
    return name.substr(0, std::min<size_t>(static_cast<size_t>(n), name.size()));
}

void TfrmBaseGene::DefineProgram() {
    SetDateFields("edPrintDate");
    ProgramKind = "R";
    HeaderCount = 9;
    SetProgramCode(ProgramCodeFromFile());
    OptionBits = 0;
    SetConditionCount(0);
}

void TfrmBaseGene::SetProgramCode(const std::string& code) {
    ProgramCode = UpperCase(code);
    // "ABC123" gives "ABC123S.Class1".
    ServerClassName = ProgramCode + "S.Class1";
    std::string name;
    try {
        Variant result;
        // Reading of the result: element low is the name, and element low+4 equal to "Y" turns
        // logging on. When UICodePage is "437", element 7 replaces the name.
        if (ValidatorQuery("ADMMB", "01", false, result, Variant::ArrayOf({Variant(ProgramCode)})) &&
            result.isArray()) {
            name = VarToStr(result[result.low()]);
            WantLog = result.high() >= result.low() + 4 && VarToStr(result[result.low() + 4]) == "Y";
            if (result.high() >= 7 && UICodePage() == "437") name = VarToStr(result[7]);
        }
    } catch (const Exception&) {
        // If the query raises, the program code itself serves as the name. If the query merely
        // returns false, the name stays empty.
        name = ProgramCode;
        WantLog = false;
    }
    ProgramName = CaptionText = name;
}

void TfrmBaseGene::SetConditionCount(int count) {
    // While ConditionCount is not above ReservedCount, the reserved count is added. At start (0
    // against 1), SetConditionCount(0) gives 1. Once it is above, count is taken as given.
    ConditionCount = ConditionCount > ReservedCount ? count : count + ReservedCount;
}

// ---------------------------------------------------------------- Initialisation

bool TfrmBaseGene::Initialize(const Variant& params) {
    // A non-empty CompanyId marks a form already initialised, so a second call does nothing and
    // returns false.
    if (!CompanyId.empty()) return false;
    try {
        delete SysInfoCache;
        SysInfoCache = new TStringList();
        pageEndControls_.clear();
        LookupWindow = Validator = CounterService = Variant();
        // This must be set before AttachHost, whose DefineProgram calls SetConditionCount, which
        // reads it.
        ReservedCount = 1;
        RecordError("");
        if (edPrintDate) edPrintDate->SetText("");
        ReceivedPayload = Variant::Null();
        ApplyFlag = true;
        AutoSubmit = false;

        // Parameter layout: 0 user, 1 company, 2 database, 3 shell window handle, 4 extra data.
        // The standalone array has three entries (high 2), so it gets ShellWindow 0 and message
        // "E;000038".
        const int high = params.isArray() ? params.high() : -1;
        ShellWindow = high >= 3 ? static_cast<HWND>(params[3].toInt64()) : 0;
        if (high > 3)
            ShellExtra = params[4];
        else
            ShowCatalogMessages("E;000038");

        Hide();
        UserId = VarToStr(params[0]);
        CompanyId = VarToStr(params[1]);
        DatabaseName = VarToStr(params[2]);
        // Any exception here, such as the required VersionType call failing, ends in the catch
        // below and returns false.
        AttachHost();

        // Characters 3 to 5 of the form name must match the first three of ProgramCode, ignoring
        // case: "frmABC123" matches "ABC123". On a mismatch the form shows a message, posts its
        // close and returns true.
        const std::string nameCode = Name().size() > 3 ? Name().substr(3, 3) : std::string();
        if (!SameText(nameCode, ProgramCode.substr(0, 3))) {
            ShowCatalogMessages("E;000036");
            PostCloseRequest();
            return true;
        }

        if (MainMidas) MainMidas->Close();
        bool connected = ConnectServer();
        if (connected) {
            ConfigureConnection(MainMidas);
            // The server is opened only when the connection has a server name.
            connected = MainMidas && !MainMidas->ServerName().empty() && OpenAppServer();
        }
        if (!connected) {
            // A refused logon has already shown its own dialog in OpenAppServer, so the generic
            // message is skipped.
            if (!logonRefused_) ShowCatalogMessages("E;000006");
            PostCloseRequest();
            return false;
        }
        return true;
    } catch (const Exception& e) {
        RecordError(e.what());
        return false;
    }
}

void TfrmBaseGene::AttachHost() {
    GetHostServices();
    // VersionType is required of the host: its failure ends the initialisation.
    HostVersionType = CallMethod(HostObject, "VersionType").toInt();
    try {
        ProductId = CallMethod(HostObject, "ProductID").toInt();
    } catch (const Exception&) {
        // When the host lacks ProductID, ProductId falls back to 3.
        ProductId = 3;
    }
    // DefineProgram runs after GetHostServices so the program-name query has the host's services.
    // GetLookupWindow comes after DefineProgram because it tests OptionBits, which DefineProgram
    // sets.
    DefineProgram();
    GetLookupWindow();
}

void TfrmBaseGene::GetHostServices() {
    if (!IsLibraryBuild()) {
        try {
            // If the host cannot be created, HostObject stays empty, and every TryCall below then
            // yields an empty variant.
            HostObject = Variant(CreateOleObject(StandaloneHostClass));
        } catch (const Exception&) {
            HostObject = Variant();
        }
    }
    CounterService = TryCall(HostObject, "Com_Counter");
    if (CounterService.isDispatch()) {
        // CompanyName is fetched only when a counter service exists; otherwise it keeps its
        // earlier value.
        GetSysInfo("");
        CompanyName = GetSysInfo("KWT002");
    } else {
        CounterService = Variant();
    }
    Validator = TryCall(HostObject, "Com_Validator");
    if (!Validator.isDispatch()) Validator = Variant();
}

void TfrmBaseGene::GetLookupWindow() {
    // The lookup window is fetched only when bit value 4 of OptionBits is set.
    if (OptionBits & 4) {
        LookupWindow = TryCall(HostObject, "Com_F2Window");
        if (!LookupWindow.isDispatch()) LookupWindow = Variant();
    }
}

bool TfrmBaseGene::ConnectServer() {
    try {
        if (MainMidas) MainMidas->Close();
        TBatonIniC settings;
        if (!MessageCodes.empty()) {
            // Something went wrong earlier in this initialisation: say it again.
            ShowCatalogMessages(MessageCodes);
            return false;
        }
        const Variant& servers = settings.ServerList;
        // ServerList is read as a 2-D array with row 0 holding addresses and row 1 holding ports,
        // one column per entry. Only the first column is used.
        if (MainMidas && servers.isArray() && servers.dimCount() == 2 && servers.high(2) >= servers.low(2)) {
            const int entry = servers.low(2);
            MainMidas->SetAddress(VarToStr(servers.array().at({0, entry})));
            MainMidas->SetObjectBroker(nullptr);
            MainMidas->SetPort(servers.array().at({1, entry}).toInt());
        }
        if (MainMidas) {
            // The setting is in seconds and the connection takes milliseconds: 30 becomes 30000.
            MainMidas->SetReadTimeout(settings.ReadTimeoutSeconds * 1000);
            MainMidas->SetTrustFile(settings.TrustFile);
        }
        return true;
    } catch (const Exception& e) {
        RecordError(e.what());
        return false;
    }
}

bool TfrmBaseGene::OpenAppServer() {
    try {
        AppServer = Variant();
        if (!MainMidas) return false;
        if (MainMidas->Connected()) MainMidas->Close();
        // For the local address, the server object is created in process from ServerName instead
        // of opening the connection.
        LocalServer = MainMidas->Address() == LocalServerAddress;
        if (LocalServer) {
            AutoRef server = CreateOleObject(MainMidas->ServerName());
            MainMidas->SetAppServer(server);
            AppServer = Variant(server);
        } else {
            MainMidas->Open();
            if (MainMidas->Connected()) AppServer = MainMidas->AppServer();
        }
        // Success means only that a dispatch object was obtained.
        return AppServer.isDispatch();
    } catch (const ELogonRefused&) {
        // Said in words rather than as a connection failure: the server is
        // there, but not for this user and secret.
        ShowDialog(
            ResourceString("TfrmBaseGene", "sLogonRefused", DesignText("应用服务器拒绝了登录：用户名或密码不正确。")),
            mtError, MsgDlgButtons({mbOK}));
        // Initialize reads this flag to skip its generic connection message.
        logonRefused_ = true;
        return false;
    } catch (const Exception& e) {
        RecordError(e.what());
        return false;
    }
}

void TfrmBaseGene::PostCloseRequest() {
    // The flag is set before posting, so SetVisible blocks any show that arrives before WM_CLOSE
    // is processed.
    closeRequested_ = true;
    PostMessage(Handle(), WM_CLOSE, 0, 0);
}

void TfrmBaseGene::SetVisible(bool visible) {
    // A form that refused to start closes without ever being seen, even when
    // the shell shows it before the posted close arrives.
    if (visible && closeRequested_) return;
    TKWForm::SetVisible(visible);
}

// ---------------------------------------------------------------- Show

void TfrmBaseGene::FormShow() {
    TKWForm::FormShow();
    std::string caption = CaptionText;
    // ProductId 5 adds a suffix. The company name always follows in brackets.
    if (ProductId == 5) caption += ResourceString("TfrmBaseGene", "sPublicVer", DesignText("-普及版"));
    SetCaption(caption + "[" + CompanyName + "]");
    if (pgOption && pgOption->PageCount() > 0) pgOption->SetActivePageIndex(0);
    // This is called directly so the first page's setup runs on every show.
    pgOptionChange(this);
    ConvertOnce();
    BuildSchemeColumns();
    LoadSchemeList();
}

// ---------------------------------------------------------------- Received payloads

void TfrmBaseGene::ReceiveParams(const Variant& pair) {
    // Layout: pair[1] is the payload. payload[low] is the mode and payload[low+1] the request. The
    // request holds the apply flag, then the values. A non-array payload is stored but nothing
    // else happens.
    const Variant payload = pair.isArray() && pair.high() >= 1 ? pair[1] : Variant();
    ReceivedPayload = payload;
    if (!payload.isArray()) return;
    const int mode = payload[payload.low()].toInt();
    // Only modes 0 and 1 show submit information.
    ShowSubmitInfo = mode == 0 || mode == 1;
    AutoSubmit = false;
    bool ok = false;
    if (payload.high() >= payload.low() + 1) {
        const Variant& request = payload[payload.low() + 1];
        if (request.isArray() && request.array().size() > 0) {
            ApplyFlag = request[request.low()].toBool();
            if (request.high() >= request.low() + 1) {
                const Variant& values = request[request.low() + 1];
                if (values.isArray() && values.array().size() > 0) {
                    // ApplyFlag chooses between checking the values against the form's components
                    // and accepting them. AutoSubmit needs accepted values and a mode other than
                    // 0.
                    ok = ApplyFlag ? CheckReceivedValues(values) : AcceptReceivedValues(values);
                    AutoSubmit = ok && mode != 0;
                }
            }
        }
    }
    if (!Converted()) {
        ConvertOnce();
        // Conversion happens once. Under code page "950" the caption is rebuilt, with a marker
        // added for a standalone run.
        if (SystemCodePageText() == "950" && KwConverter()) {
            CaptionText = KwConverter()->ConvertToBig5(CaptionText);
            std::string caption = CaptionText;
            if (!IsLibraryBuild())
                caption += ResourceString("TfrmBaseGene", "sExeVer", DesignText("[您现在运行的是Exe版本!]"));
            SetCaption(caption + "[" + CompanyName + "]");
        }
    }
    // Mode 3 and above hands a successful request to HandleRequest. Otherwise, with mode 1 and
    // accepted values, AutoSubmit clicks OK.
    if (mode > 2 && ok)
        HandleRequest(mode);
    else if (AutoSubmit && btnOk)
        btnOk->Click();
}

bool TfrmBaseGene::CheckReceivedValues(const Variant& values) {
    // values[low] holds pairs whose second entry names a component. Each named component must
    // exist and be a panel or combo box, or have one of the listed properties. The first failure
    // stops the loop; an empty list passes.
    bool ok = values.isArray() && values.high() >= values.low() + 1 && values[values.low()].isArray();
    if (ok) {
        const Variant& captions = values[values.low()];
        for (int i = captions.low(); ok && i <= captions.high(); ++i) {
            const Variant& pair = captions[i];
            TComponent* component = pair.isArray() && pair.high() >= pair.low() + 1
                                        ? FindComponent(VarToStr(pair[pair.low() + 1]))
                                        : nullptr;
            ok = component && (component->InheritsFrom("TSelectPanel") || component->InheritsFrom("TCustomComboBox") ||
                               component->InheritsFrom("TComboBox") || component->ClassInfo().FindProp("ItemIndex") ||
                               component->ClassInfo().FindProp("Checked") || component->ClassInfo().FindProp("Text") ||
                               component->ClassInfo().FindProp("Lines"));
        }
    }
    if (!ok) ShowCatalogMessages("W;000014");
    return ok;
}

// ---------------------------------------------------------------- User rights

void TfrmBaseGene::ApplyUserRights(const Variant& rights) {
    const std::string fields = VarToStr(rights[1]);
    // Fields of the comma list are numbered from 1.
    RightsField1 = GetDelimitedField(fields, ",", 1);
    RightsFlag2 = GetDelimitedField(fields, ",", 2) == "Y";
    RightsFlag3 = GetDelimitedField(fields, ",", 3) == "Y";
    RightsField4 = GetDelimitedField(fields, ",", 4);
    RightsField5 = GetDelimitedField(fields, ",", 5);
    RightsField6 = GetDelimitedField(fields, ",", 6);
    // The seventh and eighth characters of field 4 enable these flags unless they are 'N'; a
    // shorter field leaves them false.
    RightsFlagA = RightsField4.size() >= 7 && RightsField4[6] != 'N';
    RightsFlagB = RightsField4.size() >= 8 && RightsField4[7] != 'N';
    RightsExtra = VarToStr(rights[2]);
    WebUserId = VarToStr(rights[3]);
    const std::u16string separator(1, u'\x03');
    const Variant& limits = rights[5];
    // Each part is followed by \x03. With rights[4] "A" and limits [2, "x", "y"], the text becomes
    // "A\x032\x03x\x03y\x03".
    std::u16string limit = VarToWideStr(rights[4]) + separator + VarToWideStr(limits[limits.low()]) + separator;
    const int count = limits[limits.low()].toInt();
    for (int i = 1; i <= count; ++i) limit += VarToWideStr(limits[limits.low() + i]) + separator;
    LimitText = limit;
    // This is called only after every rights field has been set.
    AfterRightsLoaded();
}

// ---------------------------------------------------------------- Closing and destruction

void TfrmBaseGene::btnCancelClick(TObject*) { Close(); }

void TfrmBaseGene::DoClose(TCloseAction& action) {
    TKWForm::DoClose(action);
    // caFree frees the form once it closes, whatever the inherited handler chose.
    action = caFree;
}

// OnDestroy runs first: the controller chained there copies the result.
void TfrmBaseGene::DoDestroy() {
    TKWForm::DoDestroy();
    pageEndControls_.clear();
    delete SysInfoCache;
    SysInfoCache = nullptr;
    delete DynamicDateRules;
    DynamicDateRules = nullptr;
    LookupWindow = Validator = CounterService = Variant();
    // A local server was attached directly, so the connection is closed only for a remote one.
    // Clearing the variants below releases their automation references.
    if (MainMidas && !LocalServer) MainMidas->Close();
    AppServer = Variant();
    HostObject = Variant();
}

}  // namespace kw
