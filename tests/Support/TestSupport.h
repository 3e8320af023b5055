#pragma once
// Shared test fixtures: temporary directories and small file helpers.
#include <gtest/gtest.h>

#include <string>

namespace qmtest {

// A fresh directory below the system's temporary directory, removed with all
// its content when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

private:
    std::string m_path;
};

// Makes a directory current for the life of the object.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& dir);
    ~ScopedCurrentDirectory();

private:
    std::string m_previous;
};

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Copies a directory tree (files and folders).
void CopyTree(const std::string& from, const std::string& to);

// A copy of the built client in a folder of its own. The client ends at once
// while another program of its executable's file name runs, so tests run a
// copy under a name of their own (by default one unique to this test
// process): runs of other test programs on the machine then do not count.
class ClientCopy {
public:
    explicit ClientCopy(const std::string& fileName = "");
    const std::string& path() const { return m_path; }

private:
    TempDir m_dir;
    std::string m_path;
};

}  // namespace qmtest
