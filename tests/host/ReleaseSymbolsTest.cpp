// The libraries whose code differs between the releases export their symbols
// under the release's version, so that the loader refuses to bind a module of
// one release to the other release's library of the same name (a release-7
// module in a release-9 kwshell fails to load instead of running on the wrong
// services).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "services/LibStrs.h"

namespace kw {
namespace {

TEST(ReleaseSymbols, TheServicesExportUnderTheirReleaseOnly) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&IsValidDateText), &info), 0);
    ASSERT_NE(info.dli_sname, nullptr);
    void* services = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(services, nullptr) << info.dli_fname;
    const char* own = KWT_RELEASE >= 9 ? "KWT_9" : "KWT_7";
    const char* other = KWT_RELEASE >= 9 ? "KWT_7" : "KWT_9";
    EXPECT_EQ(dlvsym(services, info.dli_sname, own), reinterpret_cast<void*>(&IsValidDateText));
    EXPECT_EQ(dlvsym(services, info.dli_sname, other), nullptr);
    dlclose(services);
}

}  // namespace
}  // namespace kw
