#pragma once
// Readers that take a disk path get each fuzz input as a file of their own in the temporary
// folder, made once per run and rewritten for every input.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string& FuzzFilePath(const char* suffix) {
    static const std::string path = [suffix] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kovra-fuzz-XXXXXX").string();
        char* folder = mkdtemp(pattern.data());
        if (folder == nullptr) std::abort();
        return std::string(folder) + "/input" + suffix;
    }();
    return path;
}

inline const std::string& WriteFuzzFile(const uint8_t* data, size_t size, const char* suffix) {
    const std::string& path = FuzzFilePath(suffix);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return path;
}
