// The process-wide backend slot of Backend.h. It starts with the headless
// backend, so that programs and tests without a display need no set-up; a
// desktop program installs its own with SetBackend.
#include <memory>

#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Backend.h"

namespace kw {

namespace {
std::unique_ptr<IBackend>& Installed() {
    static std::unique_ptr<IBackend> backend = std::make_unique<THeadlessBackend>();
    return backend;
}
}  // namespace

IBackend& Backend() { return *Installed(); }

std::unique_ptr<IBackend> SetBackend(std::unique_ptr<IBackend> backend) {
    std::unique_ptr<IBackend> previous = std::move(Installed());
    Installed() = std::move(backend);
    return previous;
}

}  // namespace kw
