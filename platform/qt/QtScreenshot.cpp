/*
 * Renders a form's native window into PNG files: one per tab of a named page control, or a single
 * file when the form has no such control or it has no pages. SaveFormScreenshots makes the folder
 * and shows the form if it is hidden. It switches pages through the backend's UserInput, so each
 * change runs as user input would. Save lets pending events run before grabbing the widget, so the
 * grab shows the page just chosen. The page that was active before is chosen again at the end.
 */
#include "platform/qt/QtScreenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <iostream>

#include "platform/ui/ComCtrls.h"
#include "platform/qt/QtBackend.h"

namespace kw {

namespace {
// Processing events first lets the show or page switch just requested be painted before the grab.
// A form without a widget, or a write that fails, is reported on the error output and gives false.
bool Save(TQtBackend& backend, TCustomForm& form, const QString& file) {
    backend.ProcessEvents();
    QWidget* window = backend.WidgetOf(form);
    if (window && window->grab().save(file, "PNG")) return true;
    std::cerr << "Cannot write the picture " << file.toStdString() << '\n';
    return false;
}
}  // namespace

std::vector<std::string> SaveFormScreenshots(TCustomForm& form, const std::string& folder,
                                             const std::string& pageControl) {
    std::vector<std::string> written;
    TQtBackend* backend = QtBackend();
    // Without the desktop backend there is nothing to grab, so the list comes back empty.
    if (!backend) return written;
    const QDir dir(QString::fromStdString(folder));
    if (!QDir().mkpath(dir.absolutePath())) {
        std::cerr << "Cannot make the folder " << folder << '\n';
        return written;
    }
    if (!form.Visible()) backend->UserInput([&form] { form.Show(); });
    const QString formName = QString::fromStdString(form.Name());
    auto* pages = dynamic_cast<TPageControl*>(form.FindComponent(pageControl));
    if (!pages || pages->PageCount() == 0) {
        const QString file = dir.filePath(formName + ".png");
        if (Save(*backend, form, file)) written.push_back(file.toStdString());
        return written;
    }
    TTabSheet* before = pages->ActivePage();
    for (int i = 0; i < pages->PageCount(); ++i) {
        TTabSheet* page = pages->Pages(i);
        backend->UserInput([&] { pages->SetActivePage(page); });
        const QString file = dir.filePath(formName + "-" + QString::fromStdString(page->Name()) + ".png");
        if (Save(*backend, form, file)) written.push_back(file.toStdString());
    }
    // The restore also runs through UserInput, so the form is left on the page it showed before
    // the pictures were taken.
    backend->UserInput([&] { pages->SetActivePage(before); });
    return written;
}

}  // namespace kw
