/*
 * Implements the backend without a display: window handles come from a counter, shell calls are
 * logged, and text is measured by a fixed rule. RunModal records each modal run in Shown(). It
 * then pumps the application's messages and takes queued answers one at a time until the form
 * closes.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/core/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScreenText.h"

namespace kw {

// When another backend is installed, a fresh headless one replaces it. The previous backend that
// SetBackend returns is dropped here, and so destroyed.
THeadlessBackend& Headless() {
    if (auto h = dynamic_cast<THeadlessBackend*>(&Backend())) return *h;
    SetBackend(std::make_unique<THeadlessBackend>());
    return static_cast<THeadlessBackend&>(Backend());
}

THeadlessBackend::THeadlessBackend() = default;

void THeadlessBackend::Answer(TModalResult result, std::string expectUtf8) {
    answers_.push_back({result, std::move(expectUtf8), nullptr});
}

void THeadlessBackend::AnswerWith(std::function<void(TCustomForm&)> act, std::string expectUtf8) {
    answers_.push_back({mrNone, std::move(expectUtf8), std::move(act)});
}

HWND THeadlessBackend::CreateWindowHandle(TWinControl&) { return nextHandle_++; }

void THeadlessBackend::RunModal(TCustomForm& form) {
    TShownModal seen;
    seen.ClassName = form.ClassName();
    seen.Name = form.Name();
    seen.Caption = WindowTitleUtf8(form);
    std::string message = MessageDialogText(form);
    if (auto label = form.FindComponent("Message"); label && !message.empty())
        seen.Text = ControlTextUtf8(*static_cast<TControl*>(label), message);
    shown_.push_back(seen);
    // This keeps an index rather than a reference because nested modal runs, started by message
    // processing or by an answer's action, push onto shown_ and may move its elements.
    const size_t index = shown_.size() - 1;
    std::string describe = "\"" + seen.Caption + "\"" + (seen.Text.empty() ? "" : ": " + seen.Text);
    // Each pass first lets pending messages run, so a form that closes itself needs no answer.
    // Only then is the next queued answer taken, and that answer is used up even when the run
    // fails on it.
    while (!form.ModalLoopDone()) {
        Application()->ProcessMessages();
        if (form.ModalLoopDone()) break;
        if (answers_.empty()) {
            unanswered_.push_back("Unanswered dialog " + describe);
            throw EUnansweredDialog(unanswered_.back());
        }
        TModalAnswer answer = std::move(answers_.front());
        answers_.erase(answers_.begin());
        if (!answer.Expect.empty() && seen.Caption.find(answer.Expect) == std::string::npos &&
            seen.Text.find(answer.Expect) == std::string::npos) {
            unanswered_.push_back("Dialog " + describe + " came where one with \"" + answer.Expect + "\" was expected");
            throw EUnansweredDialog(unanswered_.back());
        }
        if (answer.Act) answer.Act(form);
        // The result set by Act wins, and the queued result fills in only when the form still has
        // none. If neither closes the form, the loop takes another answer.
        if (form.ModalResult() == mrNone && answer.Result != mrNone) form.SetModalResult(answer.Result);
    }
    shown_[index].Result = form.ModalResult();
}

TSize THeadlessBackend::TextExtent(const TFont& font, const std::string& text) {
    int h = font.Height() < 0 ? -font.Height() : font.Height();
    if (h == 0) h = 13;
    const int cp = font.CodePage();
    const bool doubleByte = cp == CP_GBK || cp == CP_BIG5;
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte from 0x81 to 0xFE with a byte after it is one double-byte character, as wide
        // as the height, and its trail byte is skipped. With height 13, a single-byte character is
        // 7 wide, so "ab" measures 14 by 13.
        if (doubleByte && c >= 0x81 && c <= 0xFE && i + 1 < text.size()) {
            width += h;
            ++i;
        } else {
            width += (h + 1) / 2;
        }
    }
    return {width, h};
}

int THeadlessBackend::SystemColor(int index) {
    static const int colors[] = {0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000,
                                 0x000000, 0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A,
                                 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF,
                                 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF};
    return index >= 0 && index < 25 ? colors[index] : 0;
}

int THeadlessBackend::ShellExecute(HWND, const std::string& verb, const std::string& file,
                                   const std::string& parameters, const std::string& directory, int) {
    shellCalls_.push_back({verb, file, parameters, directory});
    return shellResult_;
}

}  // namespace kw
