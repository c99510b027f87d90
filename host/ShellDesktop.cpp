/*
 * Desktop build of the shell's display hooks. Each hook checks QtBackend() and answers empty when
 * no desktop backend is in force, so callers fall back to headless behaviour.
 */
#include "host/ShellDesktop.h"

#include "platform/qt/QtBackend.h"
#include "platform/qt/QtScreenshot.h"
#include "platform/qt/QtShownText.h"

namespace kw {

bool InstallShellDesktop(int& argc, char** argv) { return InstallQtBackend(argc, argv); }

std::function<void(TCustomForm&)> ScreenshotHook(const std::string& folder, std::ostream& out, std::ostream& err) {
    if (!QtBackend()) {
        err << "kwshell: no pictures without the desktop backend (no usable display; QT_QPA_PLATFORM=offscreen "
               "gives one)"
            << std::endl;
        return {};
    }
    // The lambda copies folder but holds out by reference, so out must outlive every show of the
    // form.
    return [folder, &out](TCustomForm& form) {
        for (const std::string& file : SaveFormScreenshots(form, folder)) out << "SCREENSHOT " << file << std::endl;
    };
}

TOnScreenReader DesktopScreenReader() {
    if (!QtBackend()) return {};
    return [](const TComponent& component) {
        const TShownTexts shown = ShownTexts(component);
        return TOnScreen{shown.Text, shown.Hint};
    };
}

}  // namespace kw
