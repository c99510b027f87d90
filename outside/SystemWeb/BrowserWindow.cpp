// "InternetExplorer.Application": a browser window. Its place and size
// ("Left", "Top", "Width", "Height") and its bars ("MenuBar", "AddressBar",
// "ToolBar") are kept as asked; the desktop's browser, which opens the page,
// places its own window. "Navigate"(address) shows the address once the
// window is "Visible" (at once when it already is), through the report
// viewer command (xdg-open, or the command KWT_REPORT_VIEWER names), and
// raises when that command fails; "LocationURL" is the address.
#include <map>
#include <memory>

#include "platform/core/Automation.h"
#include "services/ReportViewer.h"

namespace kw {

namespace {

constexpr const char* ClassName = "InternetExplorer.Application";

class TBrowserWindow : public DispatchObject {
public:
    TBrowserWindow() : DispatchObject(ClassName) {
        for (const char* name : {"Left", "Top", "Width", "Height"}) KeepProperty(name, Variant(0));
        for (const char* name : {"MenuBar", "AddressBar", "ToolBar"}) KeepProperty(name, Variant(true));
        AddProperty("Visible", [this] { return Variant(visible_); },
                    [this](const Variant& value) {
                        const bool shown = value.toBool() && !visible_;
                        visible_ = value.toBool();
                        if (shown && !address_.empty()) Show();
                    });
        AddProperty("LocationURL", [this] { return Variant(address_); });
        AddMethod("Navigate", [this](Args& args) {
            RequireArgs("Navigate", args, 1);
            address_ = VarToStr(args[0]);
            if (address_.empty()) throw EOleError("Navigate: no address");
            if (visible_) Show();
            return Variant();
        });
    }

private:
    void KeepProperty(const std::string& name, const Variant& initial) {
        kept_[name] = initial;
        AddProperty(name, [this, name] { return kept_[name]; },
                    [this, name](const Variant& value) { kept_[name] = value; });
    }

    void Show() {
        if (!OpenReportFile(address_)) throw EOleError("Navigate: the browser did not open " + address_);
    }

    std::map<std::string, Variant> kept_;
    bool visible_ = false;
    std::string address_;
};

AutoClassRegistrar registrar(ClassName,
                             [] { return std::static_pointer_cast<AutoObject>(std::make_shared<TBrowserWindow>()); });

}  // namespace

}  // namespace kw
