/*
 * Writes fixture bytes below the temporary folder, making missing parent folders first because an
 * ofstream creates files but not directories.
 */
#include "Support/CameraFileRoot.h"

#include <filesystem>

namespace qmtest {

std::string ScopedCameraFiles::AddBytes(const std::string& relativePath, const std::string& bytes) {
    const std::filesystem::path file = std::filesystem::path(m_dir.path()) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(camwriter::Save(bytes, file.string())) << file;
    return file.string();
}

}  // namespace qmtest
