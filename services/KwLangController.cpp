/*
 * Registers the DesignType and LangPackageName properties of TKwLangController, and makes a new
 * package name switch the controller to that package's file for the current design type.
 */
#include "services/KwLangController.h"

#include "platform/classes/ClassBuilder.h"
#include "services/LanguageFolder.h"

namespace kw {

KW_BEGIN_CLASS(TKwLangController, TLanguageController)
b.Prop("DesignType", &TKwLangController::DesignType, &TKwLangController::SetDesignType);
b.Prop("LangPackageName", &TKwLangController::LangPackageName, &TKwLangController::SetLangPackageName);
b.Creatable();
KW_END_CLASS(TKwLangController)

TKwLangController::TKwLangController(TComponent* owner) : TLanguageController(owner) {}

void TKwLangController::SetLangPackageName(const std::string& name) {
    if (name == langPackageName_) return;
    langPackageName_ = name;
    // The inline text is dropped quietly so that Open reads the file; Deactivate still closes the
    // package when the file name itself did not change.
    ClearInlinePackage();
    SetFileName(PackageFileName(designType_, name));
    Deactivate();
}

}  // namespace kw
