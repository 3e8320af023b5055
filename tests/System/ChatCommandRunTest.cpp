// The built client in the district against the loopback log-in, with chat
// commands by window message allowed: another program's WM_COPYDATA
// requests run a whisper and a channel-1 line, which reach the server as
// their chat requests; with the setting off the same request sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"

namespace chat_command_run_test {

namespace {

// The command rows the run uses: 1 "s" (channel 1) and 5 "w" (whisper).
void WriteCommandTable(const qmtest::TempDir& root) {
    CTableWriter writer;
    for (const auto& [id, word] : {std::pair<std::uint32_t, const wchar_t*>{1, L"s"}, {5, L"w"}}) {
        TB_CHATTINGCOMMAND row{};
        row.key = id;
        for (std::wstring& slot : row.commands) slot = L"-";
        row.commands[0] = word;
        ASSERT_TRUE(writer.WriteRow(row));
    }
    qmtest::WriteFile(root / "Table/tb_ChattingCommand.res", writer.MakeTableFile());
}

std::string Utf16(const std::wstring& text) {
    std::string bytes;
    TextConvert::AppendWideAsUtf16Le(text, bytes);
    return bytes;
}

// The bodies (after main and sub) of the chat requests the server received.
std::vector<std::string> ChatBodies(const qmloop::LoopbackServer& server, std::uint8_t sub) {
    std::vector<std::string> out;
    for (const auto& frame : server.GetFrames())
        if (frame.body.size() >= 2 && frame.body[0] == 7 && frame.body[1] == sub)
            out.emplace_back(frame.body.begin() + 2, frame.body.end());
    return out;
}

struct Outcome {
    qmtest::OnlineRunResult run;
    std::vector<std::string> whispers, lines;
};

Outcome RunWithSetting(bool allowed) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    Outcome out;
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    WriteCommandTable(root);
    std::string deployment = qmtest::ReadFile(root / "Deployment.ini");
    if (allowed) SetIniValue(deployment, "ChatCommands", "1");
    qmtest::WriteFile(root / "Deployment.ini", deployment);
    const std::string rules = qmtest::LoginRulesWithoutQuit(
        root, "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n" +
                  qmtest::WhenInDistrict("copydata 1 \"/w  Ann   hi  there \"") +
                  "after 0.5 => copydata 1 \"/s hello harbour\"\n"
                  "after 1.0 => quit\n");
    qmtest::WriteFile(root / "UiScript/chatcommand.txt", rules);
    out.run = qmtest::RunOnlineClient(root, "chatcommand.txt", 4000, 90, port);
    server.Stop();
    out.whispers = ChatBodies(server, 2);
    out.lines = ChatBodies(server, 1);
    return out;
}

TEST(ChatCommandRun, AnotherProgramsWindowMessageRunsTheWhisperAndTheChannelLine) {
    const Outcome on = RunWithSetting(true);
    EXPECT_EQ(on.run.exitCode, 0) << on.run.LogTail();
    EXPECT_NE(on.run.log.find("copydata 1"), std::string::npos) << on.run.LogTail();
    // The whisper to Ann with its words rejoined, and the line on channel 1.
    ASSERT_EQ(on.whispers.size(), 1u) << on.run.LogTail();
    EXPECT_NE(on.whispers[0].find(Utf16(L"Ann")), std::string::npos);
    EXPECT_NE(on.whispers[0].find(Utf16(L"hi there")), std::string::npos);
    ASSERT_EQ(on.lines.size(), 1u) << on.run.LogTail();
    EXPECT_EQ(on.lines[0].substr(0, 1), std::string(1, '\x01'));
    EXPECT_NE(on.lines[0].find(Utf16(L"hello harbour")), std::string::npos);

    const Outcome off = RunWithSetting(false);
    EXPECT_EQ(off.run.exitCode, 0) << off.run.LogTail();
    EXPECT_NE(off.run.log.find("chat commands by window message are off"), std::string::npos) << off.run.LogTail();
    EXPECT_TRUE(off.whispers.empty());
    EXPECT_TRUE(off.lines.empty());
}

}  // namespace

}  // namespace chat_command_run_test
