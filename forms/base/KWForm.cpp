/*
 * Base form for the program's forms. On creation it resets its conversion and translation flags,
 * marks its caption as designed text and clears every IME name. Under UI code page 437 it also
 * switches fonts, and in release 9 or later it gives glyph buttons disabled images. On show it
 * translates itself by walking its class chain and reading one language package per class from the
 * language controller. Resource strings, dialogs and code-page queries go through the optional
 * code converter, with fixed fallbacks when it is absent, and ConvertOnce lets that converter run
 * over the form at most once.
 */
#include "forms/base/KWForm.h"

#include "platform/core/CodePage.h"

#include <vector>

#include "platform/classes/ClassBuilder.h"
#include "platform/os/FilePaths.h"
#include "services/CodeConverter.h"
#include "services/KwLangController.h"
#include "services/LogUtils.h"
#include "services/PackageMessage.h"
#include "services/PropAccess.h"

#if KWT_RELEASE >= 9
#include "controls/DisabledGlyph.h"
#include "controls/KwcEdit.h"
#include "controls/SelectPnl.h"
#include "platform/ui/Buttons.h"
#endif

namespace kw {

KW_BEGIN_CLASS(TKWForm, TForm)
b.Component("KwConverter", &TKWForm::kwConverter_);
b.Component("LangController", &TKWForm::langController_);
KW_END_CLASS(TKWForm)

TKWForm::TKWForm(TComponent* owner) : TForm(owner) {}

void TKWForm::DoCreate() {
    // Runs before the base class's DoCreate, just as FormShow runs before DoShow.
    FormCreate();
    TForm::DoCreate();
}

void TKWForm::DoShow() {
    FormShow();
    TForm::DoShow();
}

void TKWForm::FormCreate() {
    converted_ = false;
    translateOnShow_ = true;
    // The caption is designed text until the code converter makes it Big5.
    SetTitleCodePage(CP_DESIGN);
    ClearImeNames();
    // Only under UI code page "437" does each component with a Font property get charset 134 and
    // the Tahoma font.
    if (UICodePage() == "437")
        for (TComponent* component : ComponentList())
            if (HasProperty(component, "Font")) {
                TrySetPropertyPath(component, "Font.Charset", Variant(134));
                TrySetPropertyPath(component, "Font.Name", Variant("Tahoma"));
            }
#if KWT_RELEASE >= 9
    GiveGlyphsDisabledImages();
#endif
}

void TKWForm::FormShow() {
    if (translateOnShow_) TranslateForm(this, true);
}

void TKWForm::ClearImeNames() {
    for (TComponent* component : ComponentList())
        if (HasProperty(component, "ImeName")) SetTextProperty(component, "ImeName", "");
}

#if KWT_RELEASE >= 9

namespace {

// A glyph button whose picture holds only its enabled cell gets the
// generated disabled cell.
template <class Button>
void GiveDisabledImage(Button* button) {
    // A button that already holds two cells is skipped, so calling this twice adds no second
    // disabled image.
    if (!button || button->NumGlyphs() != 1 || !button->Glyph() || button->Glyph()->Empty()) return;
    AddDisabledImage(*button->Glyph());
    button->SetNumGlyphs(2);
}

}  // namespace

void TKWForm::GiveGlyphsDisabledImages() {
    for (TComponent* component : ComponentList()) {
        if (auto* speed = dynamic_cast<TSpeedButton*>(component)) GiveDisabledImage(speed);
        if (auto* bitBtn = dynamic_cast<TBitBtn*>(component)) GiveDisabledImage(bitBtn);
        // Edits and selection panels own speed buttons of their own, which are treated the same
        // way.
        if (auto* btnEdit = dynamic_cast<TKwBtnDBEdit*>(component)) GiveDisabledImage<TSpeedButton>(btnEdit->Button());
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            GiveDisabledImage<TSpeedButton>(panel->ListLookupButton());
            GiveDisabledImage<TSpeedButton>(panel->DeleteButton());
            GiveDisabledImage<TSpeedButton>(panel->ClearButton());
        }
    }
}

#endif

// Stopping below TForm reads the TKWForm package too; TranslateFormOwnChain stops below TKWForm
// and so leaves that package out.
void TKWForm::TranslateForm(TComponent* target, bool withAncestors) { TranslateChain(target, withAncestors, "TForm"); }

void TKWForm::TranslateFormOwnChain(TComponent* target, bool withAncestors) {
    TranslateChain(target, withAncestors, "TKWForm");
}

void TKWForm::TranslateChain(TComponent* target, bool withAncestors, const std::string& stopBelow) {
    if (!target || !langController_) return;
    std::vector<std::string> classNames;
    if (withAncestors) {
        // Ancestors are put first, so a descendant's package is read after its base's; if
        // stopBelow is never met, the walk goes on to the root.
        for (const TClassInfo* info = &target->ClassInfo(); info && info->ClassName() != stopBelow;
             info = info->Parent())
            classNames.insert(classNames.begin(), info->ClassName());
    } else {
        classNames.push_back(target->ClassName());
    }
    for (const std::string& className : classNames) {
        langController_->SetLangPackageName(className);
        // A class without a package file is skipped.
        if (!FileExists(langController_->FileName())) continue;
        try {
            langController_->SetActive(true);
        } catch (const ELanguageControllerError& e) {
            // A package that cannot be read leaves the texts as they are;
            // the other packages of the chain still apply.
            WriteAlertLog("forms", "Language package " + langController_->FileName() + ": " + e.what(), "D");
            continue;
        }
        langController_->Reader().ReadComponent(target);
    }
}

void TKWForm::ConvertOnce() {
    if (converted_) return;
    if (kwConverter_) kwConverter_->ConvertForm(this);
    // Set even without a converter, so a converter assigned later never converts this form.
    converted_ = true;
}

void TKWForm::GetResourceString(const std::string& className, const std::string& name, std::string& text,
                                bool convertDefault, std::string defaultText) {
    // The default is converted to UI text first only when asked to and when a converter exists.
    if (convertDefault && kwConverter_) defaultText = VarToStr(kwConverter_->ConvertUIVariant(Variant(defaultText)));
    // Without a language controller the lookup uses dtClient.
    const TDesignType designType = langController_ ? langController_->DesignType() : dtClient;
    text = LookupPackageMessage(designType, className, name, defaultText);
}

std::string TKWForm::ResourceString(const std::string& className, const std::string& name,
                                    const std::string& defaultText) {
    std::string text;
    GetResourceString(className, name, text, true, defaultText);
    return text;
}

int TKWForm::ShowConvertedDialog(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return kwConverter_ ? kwConverter_->ShowMessageDialog(text, type, buttons) : MessageDlg(text, type, buttons);
}

// Without a converter, the code pages fall back to "936" and the conversion to 0.
std::string TKWForm::UICodePage() const { return kwConverter_ ? kwConverter_->UICodePage() : "936"; }

std::string TKWForm::SystemCodePageText() const { return kwConverter_ ? kwConverter_->SystemCodePage() : "936"; }

int TKWForm::UIConversion() const { return kwConverter_ ? kwConverter_->UIConversion() : 0; }

}  // namespace kw
