#pragma once
// A settings file of the client root that a deployer replaces and that may
// hold keys or secrets ("Deployment.ini", "KeepAlive.ini", "ScrambleKey.ini"):
// read value by value through the ini functions, into a buffer that is wiped
// when the object goes.
#include <cstddef>
#include <string>

class SettingsFile {
public:
    static constexpr std::size_t kValueSize = 260;

    // Notes whether the file can be read; a null or empty path cannot.
    explicit SettingsFile(const char* path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    bool Exists() const { return m_bExists; }
    const char* GetPath() const { return m_strPath.c_str(); }
    // The value of [section] key (trimmed, as the ini functions read it), or
    // def when it is absent; valid until the next Read. Cut to
    // kValueSize - 1 characters.
    const char* Read(const char* section, const char* key, const char* def = "");

private:
    std::string m_strPath;
    bool m_bExists = false;
    char m_szValue[kValueSize] = "";
};
