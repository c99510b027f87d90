// Fuzz target: INI files (the shell's and the server's settings). Any bytes
// read without a fault, and every section and key the reader lists is one
// it then finds.
#include <cstdlib>

#include "platform/os/IniFiles.h"
#include "tests/fuzz/FileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kw::TIniFile ini(kw::fuzzing::WriteInputFile("fuzz_ini", data, size));
    for (const std::string& section : ini.ReadSections()) {
        if (!ini.SectionExists(section)) std::abort();
        for (const std::string& key : ini.ReadSection(section)) {
            if (!ini.ValueExists(section, key)) std::abort();
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
        ini.ReadSectionValues(section);
    }
    return 0;
}
