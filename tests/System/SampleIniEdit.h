#pragma once
// Edits of the sample root's General.ini for the run tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Support/TestSupport.h"

// The ini text with one whole line replaced (the line must be there).
inline void ReplaceLine(std::string& ini, const std::string& from, const std::string& to) {
    const std::size_t at = ini.find("\n" + from + "\n");
    ASSERT_NE(at, std::string::npos) << from;
    ini.replace(at + 1, from.size(), to);
}

// The ini text with `key=value` set on the key's first line.
inline void SetIniValue(std::string& ini, const std::string& key, const std::string& value) {
    const std::size_t at = ini.find("\n" + key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    ini.replace(at + 1, ini.find('\n', at + 1) - at - 1, key + "=" + value);
}

// The root's General.ini set for a log-in against a loopback server on the
// port: ID log-in (MODE 1, AUTO 0), TestClient 0 and a log file.
inline void UseLoopbackLogin(const std::filesystem::path& root, const std::string& port) {
    std::string ini = qmtest::ReadFile(root / "General.ini");
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"MODE", "1"}, {"AUTO", "0"}, {"PORT", port},
                                     {"TestClient", "0"}, {"CreateLogFile", "1"}})
        SetIniValue(ini, key, value);
    qmtest::WriteFile(root / "General.ini", ini);
}

// The ini text set for the offline sample maze (maze 20001 through the
// loading scene) in place of the sample district.
inline void UseSampleMaze(std::string& ini) {
    ReplaceLine(ini, "TestSceneType=1", "TestSceneType=2");
    ReplaceLine(ini, "TestScene=10001", "TestScene=20001");
}
