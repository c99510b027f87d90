/*
 * Implements calls by name: DispatchObject looks up methods and getter/setter pairs in
 * case-insensitive tables, and on a miss falls back to AutoObject's defaults, which throw
 * EOleError naming the member and class. CallMethod wraps Invoke with checks for a null reference
 * or a variant that holds no object. A process-wide registry, guarded by one mutex, maps class
 * names to factories without regard to case. CreateOleObject looks a name up there; on a miss it
 * runs the installed locator outside the lock and then looks the name up again.
 */
#include "platform/core/Automation.h"

#include <memory>
#include <mutex>

#include "platform/core/SysUtils.h"

namespace kw {

// With this ordering, "Open" and "OPEN" are one key, so a later AddMethod or AddProperty that
// differs only in case replaces the earlier entry.
bool NoCaseLess::operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }

// Default for objects without property tables: every name is reported unknown.
Variant AutoObject::GetProperty(const std::string& name) {
    throw EOleError("Unknown name \"" + name + "\" of " + className());
}

void AutoObject::PutProperty(const std::string& name, const Variant&) {
    throw EOleError("Unknown name \"" + name + "\" of " + className());
}

Variant DispatchObject::Invoke(const std::string& method, Args& args) {
    const auto it = methods_.find(method);
    if (it == methods_.end()) {
        // A property may also be read through a call without arguments.
        if (args.empty() && properties_.count(method) && properties_.at(method).first) return GetProperty(method);
        throw EOleError("Method \"" + method + "\" not supported by automation object " + className());
    }
    // args is passed by reference, so values the method writes into it reach the caller.
    return it->second(args);
}

Variant DispatchObject::GetProperty(const std::string& name) {
    const auto it = properties_.find(name);
    // A property registered with only a setter reports the same unknown-name error as a missing
    // one.
    if (it == properties_.end() || !it->second.first) return AutoObject::GetProperty(name);
    return it->second.first();
}

void DispatchObject::PutProperty(const std::string& name, const Variant& value) {
    const auto it = properties_.find(name);
    if (it == properties_.end() || !it->second.second) return AutoObject::PutProperty(name, value);
    it->second.second(value);
}

void DispatchObject::AddProperty(const std::string& name, Getter get, Setter set) {
    // Re-adding a name replaces both functions, so adding it again without a setter makes it
    // read-only.
    properties_[name] = {std::move(get), std::move(set)};
}

void DispatchObject::RequireArgs(const std::string& method, const Args& args, size_t count) const {
    // Only a minimum is enforced; extra arguments are accepted. With count 2 and one argument, the
    // message ends "expects 2 arguments, got 1".
    if (args.size() < count)
        throw EOleError("Method \"" + method + "\" of " + className() + " expects " + std::to_string(count) +
                        " arguments, got " + std::to_string(args.size()));
}

Variant CallMethod(const AutoRef& object, const std::string& method, Args args) {
    if (!object) throw EOleError("Method \"" + method + "\" called on no object");
    return object->Invoke(method, args);
}

Variant CallMethod(const Variant& object, const std::string& method, Args args) {
    if (!object.isDispatch()) throw EOleError("Method \"" + method + "\" called on a variant that is not an object");
    return CallMethod(object.toObject(), method, std::move(args));
}

namespace {

struct ClassRegistry {
    std::mutex lock;
    std::map<std::string, AutoFactory, NoCaseLess> factories;
    AutoClassLocator locator;
};

// Never destroyed: factories may live in libraries that unload at exit, and
// objects created through them may outlive every static destructor.
ClassRegistry& registry() {
    static ClassRegistry* instance = new ClassRegistry();
    return *instance;
}

// Returns a copy of the factory, so the caller can run it after the lock is released; an empty
// function means not registered.
AutoFactory findFactory(const std::string& className) {
    auto& reg = registry();
    std::lock_guard guard(reg.lock);
    const auto it = reg.factories.find(className);
    return it == reg.factories.end() ? nullptr : it->second;
}

}  // namespace

void RegisterAutoClass(const std::string& className, AutoFactory factory) {
    auto& reg = registry();
    std::lock_guard guard(reg.lock);
    // Registering a name again replaces the earlier factory.
    reg.factories[className] = std::move(factory);
}

void UnregisterAutoClass(const std::string& className) {
    auto& reg = registry();
    std::lock_guard guard(reg.lock);
    reg.factories.erase(className);
}

bool IsAutoClassRegistered(const std::string& className) { return findFactory(className) != nullptr; }

void SetAutoClassLocator(AutoClassLocator locator) {
    auto& reg = registry();
    std::lock_guard guard(reg.lock);
    reg.locator = std::move(locator);
}

AutoRef CreateOleObject(const std::string& className) {
    AutoFactory factory = findFactory(className);
    if (!factory) {
        // The locator is copied under the lock and called without it, because loading a library
        // runs its static registrars, which take this same mutex in RegisterAutoClass.
        AutoClassLocator locator;
        {
            auto& reg = registry();
            std::lock_guard guard(reg.lock);
            locator = reg.locator;
        }
        if (!locator) throw EOleError("Invalid class string: " + className);
        const std::string libraryPath = locator(className);
        // The second lookup finds the class only if the loaded library registered it under this
        // name.
        factory = findFactory(className);
        if (!factory) throw EOleError("Class " + className + " is not registered by " + libraryPath);
    }
    // The factory runs outside the lock, so it may itself register or create classes.
    AutoRef object = factory();
    if (!object) throw EOleError("Class " + className + " could not create an object");
    return object;
}

}  // namespace kw
