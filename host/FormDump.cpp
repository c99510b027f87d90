/*
 * Writes a form and every component it owns as a JSON text built by hand. DumpFormJson writes the
 * form's own entry and then has AddOwned walk ownership depth first, appending one Entry per
 * component to a shared string. Entry gathers names, class, owner, parent and readable text, adds
 * bounds and flags for controls, and adds the optional on-screen reader's text and hint.
 * JsonString escapes every string value.
 */
#include "host/FormDump.h"

#include <cstdio>

#include "platform/core/CodePage.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScreenText.h"
#include "platform/headless/HeadlessBackend.h"

namespace kw {

namespace {

std::string NameOrNull(const TComponent* component) { return component ? JsonString(component->Name()) : "null"; }

// The text a person reads on the component, as a JSON value.
std::string ShownText(const TComponent& component) {
    // A form's text is its window title. Any other control's text is decoded by ControlTextUtf8
    // for that control.
    if (auto form = dynamic_cast<const TCustomForm*>(&component)) return JsonString(WindowTitleUtf8(*form));
    if (auto control = dynamic_cast<const TControl*>(&component))
        return JsonString(ControlTextUtf8(*control, control->Text()));
    // A component that is no control has text only when its class publishes a readable "Caption"
    // property; otherwise its text is null.
    const TPropInfo* caption = component.ClassInfo().FindProp("Caption");
    if (!caption || !caption->GetStr) return "null";
    const TControl* holder = nullptr;
    // The nearest owner that is a control decodes the caption. With no such owner, the system code
    // page is used.
    for (const TComponent* c = component.Owner(); c && !holder; c = c->Owner())
        holder = dynamic_cast<const TControl*>(c);
    const std::string text = caption->GetStr(component);
    // Menu items are decoded by MenuTextUtf8, whatever owner holds them.
    if (component.InheritsFrom("TMenuItem")) return JsonString(MenuTextUtf8(text));
    return JsonString(holder ? ControlTextUtf8(*holder, text) : CodePageToUtf8(text, SystemCodePage()));
}

std::string JsonOrNull(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

std::string Entry(const TComponent& component, const TOnScreenReader& onScreen) {
    std::string json = "{\"name\":" + JsonString(component.Name()) + ",\"class\":" + JsonString(component.ClassName()) +
                       ",\"owner\":" + NameOrNull(component.Owner());
    auto control = dynamic_cast<const TControl*>(&component);
    json += ",\"parent\":" + NameOrNull(control ? control->Parent() : nullptr);
    json += ",\"text\":" + ShownText(component);
    if (control) {
        json += ",\"bounds\":[" + std::to_string(control->Left()) + "," + std::to_string(control->Top()) + "," +
                std::to_string(control->Width()) + "," + std::to_string(control->Height()) + "]";
        json += std::string(",\"visible\":") + (control->Visible() ? "true" : "false");
        json += std::string(",\"enabled\":") + (control->Enabled() ? "true" : "false");
    }
    // An empty reader function adds no "shown" key at all.
    if (onScreen) {
        const TOnScreen shown = onScreen(component);
        json += ",\"shown\":{\"text\":" + JsonOrNull(shown.Text) + ",\"hint\":" + JsonOrNull(shown.Hint) + "}";
    }
    return json + "}";
}

void AddOwned(const TComponent& owner, const TOnScreenReader& onScreen, std::string& list) {
    for (const TComponent* component : owner.ComponentList()) {
        // Only the first entry goes without a leading comma. The recursion right after each entry
        // places that component's own owned components directly behind it.
        list += (list.empty() ? "\n  " : ",\n  ") + Entry(*component, onScreen);
        AddOwned(*component, onScreen, list);
    }
}

}  // namespace

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string DumpFormJson(const TComponent& form, const TOnScreenReader& onScreen) {
    std::string components;
    AddOwned(form, onScreen, components);
    // The form's entry stands on its own and is not repeated in the components list.
    return "{\"form\": " + Entry(form, onScreen) + ",\n \"components\": [" + components + "\n]}\n";
}

}  // namespace kw
