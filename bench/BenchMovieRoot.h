#pragma once
// A data directory of its own holding the in-game panel's movie file, for the
// benchmarks (and fuzz targets) that show the in-game panel outside a client
// root: the movie stand-in loads only files that exist. Gone with the object.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "Engine/VisFile.h"

namespace qmbench {

struct MovieRoot {
    MovieRoot() : dir(std::filesystem::temp_directory_path() / ("qm_bench_gui_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir / "GUI");
        std::ofstream(dir / "GUI" / "GameContainer.gfx", std::ios::binary) << "movie";
        VisFile_cl::AddDataDirectory(dir.c_str());
    }
    ~MovieRoot() {
        VisFile_cl::RemoveDataDirectory(dir.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    MovieRoot(const MovieRoot&) = delete;
    MovieRoot& operator=(const MovieRoot&) = delete;
    std::filesystem::path dir;
};

}  // namespace qmbench
