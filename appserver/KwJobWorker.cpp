// kwjobworker: the process in which the application server's job runner
// runs a program's server library, so that a library that hangs can be
// stopped and one that crashes takes only its run with it. It reads frames
// [library path, run array] from standard input (appserver/RunPipe.h), runs
// each through the library's controller (forms/base/SvrController.h: slot 3
// runs, slot 2 answers the error text) and answers [error text] on standard
// output (what the library itself prints goes to standard error), until standard input ends. A library stays loaded once loaded, so
// the runs after the first do not pay for loading it.
#include <unistd.h>

#include <map>
#include <memory>

#include "appserver/RunPipe.h"
#include "forms/base/SvrController.h"
#include "platform/core/CodePage.h"
#include "platform/os/DynLib.h"

namespace {

std::string RunOnce(std::map<std::string, std::unique_ptr<kw::DynLib>>& libraries, const std::string& path,
                    const kw::Variant& runArray) {
    std::unique_ptr<kw::DynLib>& library = libraries[path];
    if (!library) {
        auto loaded = std::make_unique<kw::DynLib>();
        if (!loaded->Load(path)) return "the server library " + path + " cannot be loaded: " + loaded->ErrorText();
        library = std::move(loaded);
    }
    auto getController = library->Function<kw::TDLLSvrController*()>("GetSvrController");
    if (!getController) return "the server library " + path + " has no export GetSvrController";
    std::unique_ptr<kw::TDLLSvrController> controller(getController());
    if (!controller) return "the server library " + path + " gave no controller";
    controller->Execute(runArray);
    std::u16string error;
    controller->GetErrorText(error);
    return kw::WideToUtf8(error);
}

}  // namespace

int main() {
    // Frames go out on a copy of standard output; what a library prints
    // goes to standard error, where it cannot break a frame.
    const int frames = ::dup(STDOUT_FILENO);
    if (frames < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
    std::map<std::string, std::unique_ptr<kw::DynLib>> libraries;
    while (std::optional<kw::Variant> request = kw::ReadRunFrame(STDIN_FILENO)) {
        std::string error;
        try {
            if (!request->isArray() || request->array().size() != 2)
                error = "the run request is not [library, run array]";
            else
                error = RunOnce(libraries, kw::VarToStr((*request)[request->low()]), (*request)[request->low() + 1]);
        } catch (const kw::Exception& e) {
            error = std::string("the server library raised: ") + e.what();
        } catch (const std::exception& e) {
            error = std::string("the server library raised: ") + e.what();
        }
        if (!kw::WriteRunFrame(frames, kw::Variant::ArrayOf({kw::Variant(error)}))) return 1;
    }
    return 0;
}
