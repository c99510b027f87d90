// Fuzz inputs that the code under test reads from a file: the bytes written
// to a file of this process's own, overwritten for every input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace kw::fuzzing {

// The file goes when the process ends.
class TInputFile {
public:
    explicit TInputFile(const char* name)
        : path_((std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid())))
                    .string()) {}
    ~TInputFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline std::string WriteInputFile(const char* name, const uint8_t* data, size_t size) {
    static const TInputFile file(name);
    std::ofstream(file.Path(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    return file.Path();
}

}  // namespace kw::fuzzing
