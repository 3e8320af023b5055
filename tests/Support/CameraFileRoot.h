#pragma once
// Camera-animation files for a test: a temporary folder of the engine's file
// system into which a test writes its fixture files, so that a play by name
// finds them. When no data directory was registered the folder is searched
// first and the current directory behind it for the test's life (so the
// files the test found before are still found); otherwise the folder is
// searched after the registered ones.
#include <string>

#include "Engine/VisFile.h"
#include "Support/CamFileWriter.h"
#include "Support/TestSupport.h"

namespace qmtest {

class ScopedCameraFiles {
public:
    ScopedCameraFiles() {
        m_bAddedCurrent = VisFile_cl::GetDataDirectories().empty();
        VisFile_cl::AddDataDirectory(m_dir.path().c_str());
        if (m_bAddedCurrent) VisFile_cl::AddDataDirectory(".");
    }
    ~ScopedCameraFiles() {
        VisFile_cl::RemoveDataDirectory(m_dir.path().c_str());
        if (m_bAddedCurrent) VisFile_cl::RemoveDataDirectory(".");
    }
    ScopedCameraFiles(const ScopedCameraFiles&) = delete;
    ScopedCameraFiles& operator=(const ScopedCameraFiles&) = delete;

    // Writes a file below the folder ("Camera/Two/Select.CAM"); returns its
    // path on disk.
    std::string Add(const std::string& relativePath, const camwriter::File& file) {
        return AddBytes(relativePath, camwriter::Write(file));
    }
    std::string AddBytes(const std::string& relativePath, const std::string& bytes);
    const std::string& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
    bool m_bAddedCurrent = false;
};

}  // namespace qmtest
