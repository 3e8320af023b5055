#pragma once
// The launcher's command line: blank-separated tokens after the program
// name, each a keyword and its value ("IP:", "PORT:", "HID:", "TOKEN:",
// "GfxFlashLoad:", "InGameUILoad:", "OrvelAuthInfo:"). CGeneral parses it
// (CGeneral::ParseCommandLine); the values that are not configuration live
// here.
#include <cstddef>
#include <string>

// At most this many characters of the command line are read.
inline constexpr std::size_t kCommandLineCapacity = 8192;
// A token's value holds at most this many characters.
inline constexpr std::size_t kCommandLineValueCapacity = 255;

// The hardware id and the log-in token, stored as given; the token is a
// credential and never logged.
extern std::string g_strHardwareId;
extern std::string g_strLoginToken;
