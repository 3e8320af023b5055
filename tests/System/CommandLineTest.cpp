// The launcher's command line: every keyword, values with blanks around
// them, repeated and unknown tokens, values too long for their buffer, and
// the client started from the sample root with an address and port.
#include <sys/wait.h>

#include <cstdlib>

#include "GeneralFixture.h"
#include "System/CommandLine.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"
#include "Support/TestPaths.h"

namespace {

using qmtest::GeneralFixture;
using qmtest::WriteFile;

constexpr const char* kClientIni =
    "[System Info]\nFile Version=24\n[Network Info]\nMODE=1\nIP=192.168.3.3\nPORT=25001\n[Test Info]\nTestClient=0\n";

class CommandLineFixture : public GeneralFixture {
protected:
    void SetUp() override {
        GeneralFixture::SetUp();
        WriteFile(root / "General.ini", kClientIni);
        g_strHardwareId.clear();
        g_strLoginToken.clear();
    }
    void TearDown() override {
        Win32Process::SetCommandLine("");
        g_strHardwareId.clear();
        g_strLoginToken.clear();
        GeneralFixture::TearDown();
    }
    int Parse(const std::string& line) {
        Win32Process::SetCommandLine(line);
        return Load().ParseCommandLine();
    }
};

struct CommandLineCase {
    const char* line;
    int result;
    const char* address;
    std::uint16_t port;
    const char* hardwareId;
    const char* loginToken;
    int gfxFlashLoad;
    int inGameUILoad;
};

class CommandLine : public CommandLineFixture, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, TokensTakeEffect) {
    const CommandLineCase& c = GetParam();
    EXPECT_EQ(Parse(c.line), c.result);
    EXPECT_STREQ(general->m_szResolvedServerAddress, c.address);  // where the client connects
    EXPECT_EQ(general->m_usServerPort, c.port);
    EXPECT_EQ(g_strHardwareId, c.hardwareId);
    EXPECT_EQ(g_strLoginToken, c.loginToken);
    EXPECT_EQ(general->m_byGfxFlashLoad, c.gfxFlashLoad);
    EXPECT_EQ(general->m_iInGameUILoad, c.inGameUILoad);
}

constexpr const char* kIni = "192.168.3.3";     // the address of General.ini
constexpr const char* kFallback = "192.168.0.250";
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"", 2, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch", 3, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch    ", 3, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch IP:127.0.0.1 PORT:15001", 0, "127.0.0.1", 15001, "", "", 1, 1},
        CommandLineCase{"quillmarch IP:game.example PORT:25002", 0, "203.0.113.10", 25002, "", "", 1, 1},
        // Blanks around the tokens separate; a blank after the colon leaves the value empty.
        CommandLineCase{"  quillmarch   IP:127.0.0.1    PORT:15002  ", 0, "127.0.0.1", 15002, "", "", 1, 1},
        CommandLineCase{"quillmarch IP: 127.0.0.1 PORT: 15002", 0, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch PORT:", 0, kIni, 25001, "", "", 1, 1},
        // Numbers as atoi reads them; one that would wrap into another port is refused.
        CommandLineCase{"quillmarch PORT:abc", 0, kIni, 0, "", "", 1, 1},
        CommandLineCase{"quillmarch PORT:15003x", 0, kIni, 15003, "", "", 1, 1},
        CommandLineCase{"quillmarch PORT:70000", 0, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch PORT:-1", 0, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch IP:other.example", 0, kFallback, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch HID:abc-123 TOKEN:t0k3n", 0, kIni, 25001, "abc-123", "t0k3n", 1, 1},
        // A keyword counts only at the start of a token; its value is the rest of the token.
        CommandLineCase{"quillmarch HID:xIP:127.0.0.1", 0, kIni, 25001, "xIP:127.0.0.1", "", 1, 1},
        CommandLineCase{"quillmarch xTOKEN:abc", 0, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch TOKEN:abcIP:127.0.0.1", 0, kIni, 25001, "", "abcIP:127.0.0.1", 1, 1},
        CommandLineCase{"quillmarch IP:127.0.0.1TOKEN:abc", 0, kFallback, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch GfxFlashLoad:YES", 0, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch GfxFlashLoad:no", 0, kIni, 25001, "", "", 0, 1},
        CommandLineCase{"quillmarch GfxFlashLoad:", 0, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch InGameUILoad:ALL", 0, kIni, 25001, "", "", 1, 0},
        CommandLineCase{"quillmarch InGameUILoad:all InGameUILoad:UseType", 0, kIni, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch InGameUILoad:all InGameUILoad:none", 0, kIni, 25001, "", "", 1, 0},
        // Repeated tokens: each takes effect in turn; a refused address leaves the fallback.
        CommandLineCase{"quillmarch IP:127.0.0.1 IP:lan.example PORT:1 PORT:2", 0, "192.168.20.5", 2, "", "", 1, 1},
        CommandLineCase{"quillmarch IP:127.0.0.1 IP:other.example", 0, kFallback, 25001, "", "", 1, 1},
        CommandLineCase{"quillmarch GfxFlashLoad:no GfxFlashLoad:yes HID:a HID:b", 0, kIni, 25001, "b", "", 1, 1},
        // Unknown tokens and keywords in another letter case are ignored.
        CommandLineCase{"quillmarch -windowed ip:127.0.0.1 Port:1 X OrvelAuthInfo:abc=1", 0, kIni, 25001, "", "", 1,
                        1}));

TEST_F(CommandLineFixture, TokenResults) {
    CGeneral& g = Load();
    EXPECT_EQ(g.ParseCommandLineToken(nullptr), 4);
    EXPECT_EQ(g.ParseCommandLineToken(""), 1);
    EXPECT_EQ(g.ParseCommandLineToken("I"), 1);
    EXPECT_EQ(g.ParseCommandLineToken("IP"), 0);
    EXPECT_EQ(g.ParseCommandLineToken("unknown"), 0);
    EXPECT_EQ(g.ParseCommandLineToken("PORT:15009"), 0);
    EXPECT_EQ(g.m_usServerPort, 15009);
}

// A value longer than the 255-character buffer is refused with a log line
// that does not repeat it.
struct LongValueCase {
    const char* keyword;
    size_t length;
    bool taken;
};
class LongTokenValue : public CommandLineFixture, public ::testing::WithParamInterface<LongValueCase> {};

TEST_P(LongTokenValue, IsRefusedNotCut) {
    const std::string value(GetParam().length, 'h');
    Parse(std::string("quillmarch ") + GetParam().keyword + value);
    const std::string& stored = std::string(GetParam().keyword) == "HID:" ? g_strHardwareId : g_strLoginToken;
    EXPECT_EQ(stored, GetParam().taken ? value : "");
    EXPECT_EQ(LogHas("is longer than 255 characters"), !GetParam().taken);
    for (const auto& line : CDebugLog::GetHistory()) EXPECT_EQ(line.find(value), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongTokenValue,
                         ::testing::Values(LongValueCase{"HID:", 255, true}, LongValueCase{"HID:", 256, false},
                                           LongValueCase{"TOKEN:", 255, true}, LongValueCase{"TOKEN:", 5000, false}));

// Past 8,192 characters the command line is not read; the token the limit
// cuts is left out whole rather than read shorter.
struct LongLineCase {
    size_t padding;  // characters of the filler token
    const char* last;
    const char* token;
};
class LongCommandLine : public CommandLineFixture, public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(LongCommandLine, OnlyWholeTokensWithinTheLimitCount) {
    const std::string line = "quillmarch X" + std::string(GetParam().padding, 'x') + " " + GetParam().last;
    Parse(line);
    EXPECT_EQ(g_strLoginToken, GetParam().token);
    EXPECT_EQ(LogHas("longer than 8192 characters"), line.size() > kCommandLineCapacity);
}

// "quillmarch X" is 12 characters, the blank 1 more.
INSTANTIATE_TEST_SUITE_P(Cases, LongCommandLine,
                         ::testing::Values(LongLineCase{8000, "TOKEN:abc", "abc"},
                                           LongLineCase{8192 - 13 - 9, "TOKEN:abc", "abc"},  // exactly 8,192
                                           LongLineCase{8192 - 13 - 8, "TOKEN:abc", ""},     // one past: cut
                                           LongLineCase{8192 - 13 - 3, "TOKEN:abc", ""},
                                           LongLineCase{9000, "TOKEN:abc", ""}));

// The demo's client root with the address and port of a local server.
TEST_F(CommandLineFixture, SampleRootTakesTheAddressAndPortOfTheCommandLine) {
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    WritePrivateProfileStringA("Network Info", "IP", "192.168.7.7", (root / "General.ini").c_str());
    WritePrivateProfileStringA("Network Info", "PORT", "25001", (root / "General.ini").c_str());
    SetHostResolver(nullptr);
    EXPECT_EQ(Parse("quillmarch IP:127.0.0.1 PORT:15001"), 0);
    EXPECT_STREQ(general->m_szResolvedServerAddress, "127.0.0.1");
    EXPECT_EQ(general->m_usServerPort, 15001);
}

TEST(CommandLineRun, ClientRunsCleanWithAnAddressAndPort) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    const qmtest::ClientCopy client;
    const std::string command = "cd '" + root.path() + "' && QM_HEADLESS_FRAMES=20 QM_LOG_QUIET=1 '" + client.path() +
                                "' IP:127.0.0.1 PORT:15001";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(qmtest::FileExists(root / "UserLog.txt"));
}

}  // namespace
