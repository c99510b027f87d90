// Finds the library of an automation class that is not registered yet, as
// the platform finds an in-process server: the registry stand-in's default
// value under "Software\Classes\<class name>\InprocServer32" names a shared
// library, which registers its classes while it loads.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Automation.h"
#include "platform/os/DynLib.h"
#include "platform/os/Registry.h"

namespace kw {
namespace {

std::string loadInprocServer(const std::string& className) {
    // Libraries loaded to find a class stay loaded for the process's life:
    // the objects they create may outlive any single caller. Never
    // destroyed, as libraries may unload at exit before static destructors.
    static auto* lock = new std::mutex();
    static auto* libraries = new std::vector<std::unique_ptr<DynLib>>();

    std::string libraryPath;
    if (!RegistryReadString("Software\\Classes\\" + className + "\\InprocServer32", "", libraryPath))
        throw EOleError("Invalid class string: " + className);
    auto library = std::make_unique<DynLib>();
    if (!library->Load(libraryPath))
        throw EOleError("Cannot load the library of class " + className + ": " + library->ErrorText());
    std::lock_guard guard(*lock);
    libraries->push_back(std::move(library));
    return libraryPath;
}

const bool installed = (SetAutoClassLocator(loadInprocServer), true);

}  // namespace
}  // namespace kw
