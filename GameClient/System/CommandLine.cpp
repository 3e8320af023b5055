// CGeneral's command-line parser.
#include "System/CommandLine.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "System/DeploymentSettings.h"
#include "System/General.h"
#include "Win32/Process.h"

std::string g_strHardwareId;
std::string g_strLoginToken;

namespace {

// The cast to unsigned char matters: std::tolower has undefined behaviour for a negative char,
// which a byte above 127 is where char is signed.
std::string Lower(const char* value) {
    std::string s(value);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A keyword and what its (non-empty) value does; a null action recognises
// the keyword and ignores it.
struct CommandLineKeyword {
    const char* keyword;
    void (*apply)(CGeneral& g, const char* value);
};

// The first keyword that opens the token wins. Each ends in its only colon, so none is the start
// of another and the order of the rows is free; a keyword added without that ending could hide a
// longer one. The comparison is case-sensitive, so "ip:" matches nothing.
const CommandLineKeyword kKeywords[] = {
    {"IP:", [](CGeneral& g, const char* v) { g.SetServerAddress(v); }},
    {"PORT:",
     [](CGeneral& g, const char* v) {
         if (!ParseServerPort(v, g.m_usServerPort))
             CDebugLog::ShowLog(2, "ParseCommandLineToken>> PORT: %s is not a port number; ignored", v);
     }},
    {"HID:", [](CGeneral&, const char* v) { g_strHardwareId = v; }},
    {"TOKEN:", [](CGeneral&, const char* v) { g_strLoginToken = v; }},
    {"GfxFlashLoad:", [](CGeneral& g, const char* v) { g.m_byGfxFlashLoad = Lower(v) == "yes" ? 1 : 0; }},
    {"InGameUILoad:",
     [](CGeneral& g, const char* v) {
         // Any other word leaves the mode as it was, unlike GfxFlashLoad above, where whatever is
         // not "yes" sets 0.
         const std::string mode = Lower(v);
         if (mode == "all") g.m_iInGameUILoad = 0;
         else if (mode == "usetype") g.m_iInGameUILoad = 1;
     }},
    {"OrvelAuthInfo:", nullptr},
};

// Blank-separated tokens; runs of blanks separate once.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
    // The views point into the caller's text and have no terminating NUL, so they must not outlive
    // it or be passed on as C strings. Quotes have no meaning here: a quoted text with a blank in
    // it becomes two tokens.
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        size_t end = line.find(' ', i);
        if (end == std::string_view::npos) end = line.size();
        tokens.push_back(line.substr(i, end - i));
        i = end;
    }
    return tokens;
}

}  // namespace

// Returns 2 without a command line, 3 when nothing follows the program name, and 0 once the tokens
// were read. Tokens apply from left to right, so a repeated keyword ends with its last accepted
// value.
int CGeneral::ParseCommandLine() {
    const char* commandLine = GetCommandLineA();
    if (!commandLine || !*commandLine) return 2;
    std::string_view line(commandLine);
    if (line.size() > kCommandLineCapacity) {
        // Only whole tokens count: the one the limit cuts is left out rather
        // than read as something shorter.
        const bool cutInToken = line[kCommandLineCapacity] != ' ' && line[kCommandLineCapacity - 1] != ' ';
        line = line.substr(0, kCommandLineCapacity);
        if (cutInToken) {
            const size_t lastBlank = line.find_last_of(' ');
            // Without any blank before the limit no token is whole; the line becomes empty and the
            // method returns 3.
            line = lastBlank == std::string_view::npos ? std::string_view() : line.substr(0, lastBlank);
        }
        CDebugLog::ShowLog(2, "ParseCommandLine>> the command line is longer than %zu characters; the rest is ignored",
                           kCommandLineCapacity);
    }
    const std::vector<std::string_view> tokens = SplitBlanks(line);
    if (tokens.size() <= 1) return 3;
    for (size_t i = 1; i < tokens.size(); ++i) {
        const std::string token(tokens[i]);
        if (ParseCommandLineToken(token.c_str()) == 4 && i == 1) return 4;
    }
    return 0;
}

// A result of 0 does not mean a setting changed: an unknown keyword, an empty value and a value
// that is too long return 0 as well. "IP:" alone therefore keeps the current address.
int CGeneral::ParseCommandLineToken(const char* token) {
    if (!token) return 4;
    if (std::strlen(token) < 2) return 1;
    for (const CommandLineKeyword& k : kKeywords) {
        const size_t keywordLength = std::strlen(k.keyword);
        // The keyword must open the token; its value is the rest of the token.
        if (std::strncmp(token, k.keyword, keywordLength) != 0) continue;
        const char* value = token + keywordLength;
        const size_t valueLength = std::strlen(value);
        if (valueLength > kCommandLineValueCapacity) {
            CDebugLog::ShowLog(2, "ParseCommandLineToken>> the value of %s is longer than %zu characters; ignored",
                               k.keyword, kCommandLineValueCapacity);
        } else if (valueLength > 0 && k.apply) {
            k.apply(*this, value);
        }
        return 0;
    }
    return 0;
}
