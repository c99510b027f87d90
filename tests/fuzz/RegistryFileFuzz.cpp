// Fuzz target: the registry file stand-in. Any bytes are read without a
// fault: the file is judged, and keys are opened and read.
#include <cstdlib>

#include "platform/os/Registry.h"
#include "tests/fuzz/FileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ::setenv("KWT_REGISTRY", kw::fuzzing::WriteInputFile("fuzz_registry", data, size).c_str(), 1);
    kw::RegistryFileProblem();
    for (const char* key : {"Software\\KWT\\Baton", "Software\\Classes\\ReportCounterS.dmReportCounter\\InprocServer32",
                            "Software", ""}) {
        kw::RegistryKey opened;
        if (!opened.Open(key)) continue;
        std::string value;
        for (const char* name : {"ClientPath", "ServerPath", ""}) opened.ReadString(name, value);
    }
    return 0;
}
