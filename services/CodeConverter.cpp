/*
 * A component that converts variants between GB and Big5 text, for the screen and for the
 * database. It uses the conversion codes from a fresh read of the client settings and a translator
 * library that is loaded only when some conversion is needed. Without a translator, every
 * conversion hands back its input. It also shows message dialogs that take the owner form's
 * caption and a Chinese font chosen by the screen conversion code.
 */
#include "services/CodeConverter.h"

#include <exception>

#include "platform/core/ScopeGuard.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Forms.h"
#include "services/BatonINI.h"
#include "services/LogUtils.h"

namespace kw {

// Registers the class with the platform's class builder: the DesignType property with its getter
// and setter, and creation by class name.
KW_BEGIN_CLASS(TCodeConverter, TComponent)
b.Prop("DesignType", &TCodeConverter::DesignType, &TCodeConverter::SetDesignType);
b.Creatable();
KW_END_CLASS(TCodeConverter)

namespace {

constexpr int ToGB = 1;
constexpr int ToBig5 = 2;

}  // namespace

void ApplyChineseFont(int kind, TFont* font) {
    if (!font) return;
    // Kinds are UIConversion codes: 0, 1 and 4 get the GB2312 charset, 2 and 3 the Big5 charset,
    // and any other code leaves the font as it is.
    if (kind == 0 || kind == 1 || kind == 4) {
        font->SetName("SimSun");
        font->SetCharset(GB2312_CHARSET);
    } else if (kind == 2 || kind == 3) {
        font->SetName("SimSun");
        font->SetCharset(CHINESEBIG5_CHARSET);
    }
}

TCodeConverter::TCodeConverter(TComponent* owner, const std::string& translatorLibrary) : TComponent(owner) {
    // Constructing TBatonIniC reads the registry and BatonC.ini again for each converter.
    TBatonIniC settings;
    systemCodePage_ = settings.SystemCodePage;
    uiCodePage_ = settings.UICodePage;
    dbCodePage_ = settings.DBCodePage;
    uiConversion_ = settings.UIConversion;
    dbConversion_ = settings.DBConversion;
    // The database conversion needs the translator as much as the screen's.
    if (uiConversion_ == 0 && dbConversion_ == 0) return;
    try {
        translator_ = std::make_unique<TTranslator>(translatorLibrary);
    } catch (const ETranslatorError& e) {
        // A failed load is only logged; translator_ stays null, so every conversion passes values
        // through.
        WriteAlertLog("libstrs", std::string("No code conversion: ") + e.what(), "D");
    }
}

TCodeConverter::~TCodeConverter() = default;

Variant TCodeConverter::ConvertVariant(int conversionType, const Variant& value) const {
    // Code 0, a missing translator or an empty or null value returns the input as it is.
    if (conversionType == 0 || !translator_ || VarIsEmptyOrNull(value)) return value;
    if (value.isArray()) {
        Variant result = value;
        // Arrays are converted element by element on a copy, nested arrays included.
        for (Variant& element : result.array().items()) element = ConvertVariant(conversionType, element);
        return result;
    }
    const std::string text = VarToStr(value);
    // The result is tagged with its target code page, so TextOf reads it in that code page.
    if (conversionType == ToGB) return Variant(ConvertToGB(text), CP_GBK);
    if (conversionType == ToBig5) return Variant(ConvertToBig5(text), CP_BIG5);
    // Any other code, such as the UI code 4, returns the value's text unconverted; only byte
    // strings keep their code page, while numbers and wide strings become byte strings tagged
    // CP_ACP.
    return Variant(text, value.type() == VarType::String ? value.codePage() : CP_ACP);
}

Variant TCodeConverter::ConvertUIVariant(const Variant& value) const { return ConvertVariant(uiConversion_, value); }

#if KWT_RELEASE >= 9
Variant TCodeConverter::ConvertFromUIVariant(const Variant& value) const {
    try {
        // Only UI code 2 converts back to GB; any exception during the conversion returns the
        // input instead.
        return uiConversion_ == 2 ? ConvertVariant(ToGB, value) : value;
    } catch (const std::exception&) {
        return value;
    }
}
#endif

Variant TCodeConverter::ConvertDBVariant(const Variant& value) const { return ConvertVariant(dbConversion_, value); }

Variant TCodeConverter::ConvertToDBVariant(const Variant& value) const {
    try {
        // Codes 1 and 2 are the database codes from ComputeConversions; 0 and any other code
        // return the value unchanged.
        if (dbConversion_ == 1) return ConvertVariant(ToBig5, value);
        if (dbConversion_ == 2) return ConvertVariant(ToGB, value);
        return value;
    } catch (const std::exception&) {
        return value;
    }
}

std::string TCodeConverter::ConvertToGB(const std::string& big5) const {
    return translator_ ? translator_->ConvertToGB(big5) : big5;
}

std::string TCodeConverter::ConvertToBig5(const std::string& gb) const {
    return translator_ ? translator_->ConvertToBig5(gb) : gb;
}

int TCodeConverter::ShowMessageDialog(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    // An empty text shows no dialog and answers 0.
    if (text.empty()) return 0;
    std::string message = text;
    if (uiCodePage_ == "936" || systemCodePage_ == "936") message += "      ";
    TForm* dialog = CreateMessageDialog(message, type, buttons);
    // The dialog is freed when the method leaves, also when ShowModal throws.
    ScopeExit freeDialog([dialog] { dialog->Free(); });
    if (auto* ownerForm = dynamic_cast<TCustomForm*>(Owner())) {
        // A minimized owner is restored before its dialog is shown.
        if (ownerForm->WindowState() == wsMinimized) ownerForm->SetWindowState(wsNormal);
        // A caption still the form's designed name (the program has not named
        // the form yet) means nothing to a user: the application's title
        // stands in for it, as it does on the platform's own dialogs.
        const std::string& caption = ownerForm->Caption();
        if (caption.empty() || caption == ownerForm->Name()) {
            dialog->SetCaption(Application()->Title());
        } else {
            dialog->SetCaption(caption);
            // The title code page is copied only when the owner's own caption is used.
            dialog->SetTitleCodePage(ownerForm->TitleCodePage());
        }
    }
    ApplyChineseFont(uiConversion_, dialog->Font());
    return dialog->ShowModal();
}

}  // namespace kw
