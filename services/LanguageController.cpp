/*
 * Implements TLanguageController. It registers the published properties and events, loads the
 * package document from inline text or from a file when opened, and creates a TLangReader bound to
 * that document, passing on the excluded names and the load events. Open drops the document and
 * reader before loading and keeps the new document only after a successful parse; Close drops
 * both. Active is true only while a document with a root element is held. Changes to the file
 * name, inline text and excluded names close an open package or update the reader through setters
 * and the string lists' OnChange handlers.
 */
#include "services/LanguageController.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/core/SysUtils.h"
#include "services/LanguagePackage.h"

namespace kw {

KW_BEGIN_CLASS(TLanguageController, TComponent)
b.Prop("Active", &TLanguageController::Active, &TLanguageController::SetActive);
b.Object("ExcludeControls", &TLanguageController::ExcludeControls, &TLanguageController::SetExcludeControls);
b.Event("AfterClose", "TNotifyEvent", &TLanguageController::AfterClose);
b.Event("AfterOpen", "TNotifyEvent", &TLanguageController::AfterOpen);
b.Event("BeforeClose", "TNotifyEvent", &TLanguageController::BeforeClose);
b.Event("BeforeOpen", "TNotifyEvent", &TLanguageController::BeforeOpen);
b.Event("AfterLoadComponent", "TLoadComponentEvent", &TLanguageController::AfterLoadComponent);
b.Event("BeforeLoadComponent", "TLoadComponentEvent", &TLanguageController::BeforeLoadComponent);
b.Creatable();
KW_END_CLASS(TLanguageController)

TLanguageController::TLanguageController(TComponent* owner)
    : TComponent(owner), inlinePackage_(new TStringList), excludeControls_(new TStringList) {
    inlinePackage_->OnChange = TNotifyEvent::Of<&TLanguageController::InlinePackageChanged>(this);
    excludeControls_->OnChange = TNotifyEvent::Of<&TLanguageController::ExcludeControlsChanged>(this);
}

TLanguageController::~TLanguageController() {
    // The reader holds a reference to the document, so it is released first.
    reader_.reset();
    document_.reset();
    delete inlinePackage_;
    delete excludeControls_;
}

bool TLanguageController::Active() const { return document_ && document_->document_element(); }

void TLanguageController::SetActive(bool active) {
    // While the owner is loading, the value is only stored, and Loaded applies it once reading
    // ends.
    if (HasState(csLoading)) {
        streamedActive_ = active;
        return;
    }
    if (active == Active()) return;
    if (active)
        Open();
    else
        Close();
}

void TLanguageController::Loaded() {
    TComponent::Loaded();
    if (streamedActive_) SetActive(true);
}

void TLanguageController::SetFileName(const std::string& fileName) {
    if (fileName == fileName_) return;
    fileName_ = fileName;
    Deactivate();
}

void TLanguageController::SetInlinePackage(TStrings* text) { inlinePackage_->Assign(text); }

void TLanguageController::ClearInlinePackage() {
    quietInlineChange_ = true;
    inlinePackage_->Clear();
    quietInlineChange_ = false;
}

void TLanguageController::InlinePackageChanged(TObject*) {
    if (quietInlineChange_ || HasState(csLoading)) return;
    // A non-empty inline text clears the file name directly instead of through SetFileName, so
    // only one Deactivate follows.
    if (inlinePackage_->Count() > 0) fileName_.clear();
    Deactivate();
}

void TLanguageController::SetExcludeControls(TStrings* names) { excludeControls_->Assign(names); }

void TLanguageController::ExcludeControlsChanged(TObject*) {
    // Without a reader nothing happens here; Open passes the names to the next reader.
    if (reader_) reader_->SetExcludeControls(*excludeControls_);
}

TLangReader& TLanguageController::Reader() {
    if (!Active() || !reader_) throw ELanguageControllerError("No active LanguageController!");
    return *reader_;
}

void TLanguageController::Open() {
    BeforeOpen(this);
    reader_.reset();
    document_.reset();
    auto document = std::make_unique<pugi::xml_document>();
    std::string reason;
    if (inlinePackage_->Count() > 0)
        reason = LoadPackageText(*document, inlinePackage_->Text());
    else if (fileName_.empty())
        throw ELanguageControllerError(Format("Cannot Find File %s!", {fileName_}));
    else
        reason = LoadPackageFile(*document, fileName_);
    // A failed load raises before document_ is set, so the controller stays inactive with both the
    // document and the reader dropped.
    if (!reason.empty()) throw ELanguageControllerError(reason);
    document_ = std::move(document);
    reader_ = std::make_unique<TLangReader>(*document_);
    reader_->SetExcludeControls(*excludeControls_);
    // The load events are passed to the reader when the package is opened.
    reader_->BeforeLoadComponent = BeforeLoadComponent;
    reader_->AfterLoadComponent = AfterLoadComponent;
    AfterOpen(this);
}

void TLanguageController::Deactivate() {
    if (Active()) Close();
}

void TLanguageController::Close() {
    BeforeClose(this);
    reader_.reset();
    document_.reset();
    AfterClose(this);
}

}  // namespace kw
