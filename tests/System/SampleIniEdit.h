#pragma once
// Edits of the sample root's General.ini for the run tests.
#include <gtest/gtest.h>

#include <string>

// The ini text with one whole line replaced (the line must be there).
inline void ReplaceLine(std::string& ini, const std::string& from, const std::string& to) {
    const std::size_t at = ini.find("\n" + from + "\n");
    ASSERT_NE(at, std::string::npos) << from;
    ini.replace(at + 1, from.size(), to);
}
