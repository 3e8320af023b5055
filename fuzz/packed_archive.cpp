// The packed archive reader of the engine file system: the index from
// memory, then the archive opened from a file, registered as a data
// directory and every entry read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Engine/VisArchive.h"
#include "Engine/VisFile.h"
#include "FuzzRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = qmfuzz::FuzzRoot() + "/fuzz.vArc";
    VisPackedArchive fromMemory;
    (void)fromMemory.ParseIndex(data, size, size, nullptr);
    (void)fromMemory.ParseIndex(data, size, size, "fuzz-key");

    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    for (const char* key : {static_cast<const char*>(nullptr), "fuzz-key"}) {
        VisPackedArchive archive;
        if (!archive.Open(path.c_str(), key)) continue;
        for (const std::string& name : archive.GetNames()) {
            std::string content;
            (void)archive.Read(name, content);
        }
        if (VisFile_cl::AddDataDirectory(path.c_str(), key)) {
            for (const std::string& name : archive.GetNames()) {
                std::string content;
                (void)VisFile_cl::LoadFile(name.c_str(), content);
            }
        }
        VisFile_cl::RemoveAllDataDirectories();
    }
    return 0;
}
