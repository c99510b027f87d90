/*
 * Chooses a code page for each kind of screen text and converts the text's bytes from it to UTF-8.
 * Controls use their own font's code page as it is. Window titles use the form's title code page
 * when it is nonzero. Menus and hints keep their screen font's code page only when it is GBK or
 * Big5, and otherwise fall back to the screen default.
 */
#include "platform/ui/ScreenText.h"

#include "platform/core/CodePage.h"
#include "platform/ui/Forms.h"

namespace kw {

namespace {
bool IsChineseCodePage(int codePage) { return codePage == CP_GBK || codePage == CP_BIG5; }

// The system code page counts only when it is GBK or Big5; on any other system the result is
// CP_DESIGN.
int ScreenDefaultCodePage() { return IsChineseCodePage(SystemCodePage()) ? SystemCodePage() : CP_DESIGN; }

int ScreenFontCodePage(const TFont& font) {
    return IsChineseCodePage(font.CodePage()) ? font.CodePage() : ScreenDefaultCodePage();
}
}  // namespace

// Unlike menus and hints, a control uses its font's code page even when that page is not a Chinese
// one.
int ControlTextCodePage(const TControl& control) { return control.Font()->CodePage(); }
int WindowTitleCodePage(const TCustomForm& form) {
    // A title code page of 0 means the form set none.
    return form.TitleCodePage() ? form.TitleCodePage() : ScreenDefaultCodePage();
}
int MenuTextCodePage() { return ScreenFontCodePage(*Screen()->MenuFont()); }
int HintTextCodePage() { return ScreenFontCodePage(*Screen()->HintFont()); }

std::string ControlTextUtf8(const TControl& control, const std::string& text) {
    return CodePageToUtf8(text, ControlTextCodePage(control));
}
std::string WindowTitleUtf8(const TCustomForm& form) {
    return CodePageToUtf8(form.Caption(), WindowTitleCodePage(form));
}
std::string MenuTextUtf8(const std::string& caption) { return CodePageToUtf8(caption, MenuTextCodePage()); }
std::string HintTextUtf8(const std::string& hint) { return CodePageToUtf8(hint, HintTextCodePage()); }

}  // namespace kw
