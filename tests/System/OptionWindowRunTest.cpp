// The built client logged in against the loopback server's scripted login
// (as `qm_loopback_server --login` answers it) with the sample user script
// UiScript/options.txt: the system menu's window key opens the option
// window (41) through the in-game panel's toggle, the window answers its
// load, the script changes a control value, a macro, the master volume and
// the first skill slot's key (captured from the keyboard), then applies. The
// server receives the option string (1, 2) with its 64-byte block and the key
// string (1, 1) with the account number; both option files hold the values.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "OnlineRun.h"
#include "ScriptedLogin.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace option_window_run_test {
namespace {

// The file has the key with exactly this value on a line of its own.
bool HasIniLine(const std::string& file, const std::string& line) {
    for (std::size_t at = file.find(line); at != std::string::npos; at = file.find(line, at + 1)) {
        const bool lineStart = at == 0 || file[at - 1] == '\n';
        const std::size_t end = at + line.size();
        const bool lineEnd = end == file.size() || file[end] == '\n' || file[end] == '\r';
        if (lineStart && lineEnd) return true;
    }
    return false;
}

TEST(OptionWindowRun, TheScriptEditsAppliesAndTheServerAndFilesGetTheValues) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    std::mutex lock;
    std::vector<qmloop::Bytes> optionUpdates, keyUpdates;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        if (frame.Main() == 1 && frame.Sub() == 2) optionUpdates.push_back(frame.body);
        if (frame.Main() == 1 && frame.Sub() == 1) keyUpdates.push_back(frame.body);
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    const std::string rules = qmtest::LoginRulesWithoutQuit(root, qmtest::ReadFile(root / "UiScript/options.txt"));
    qmtest::WriteFile(root / "UiScript/options-online.txt", rules);

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "options-online.txt", 12000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The window opened through the toggle with its movie loaded, showed the
    // captured key in row 13 and the cut macro, then closed on Confirm.
    const std::size_t shown = qmtest::ExpectInOrder(
        run.journal, {"UILoad(\".gfx\", L\"optionSetting\")", "optionSetting.SetTitle(", "optionSetting.SetSelectTab(2)",
                      "optionSetting.SetChattingSettingMacroInput(9, ", "optionSetting.SetKeySettingInput(13, ",
                      "L\"U\""});
    EXPECT_NE(shown, std::string::npos) << run.journal.substr(run.journal.size() > 6000 ? run.journal.size() - 6000 : 0);
    EXPECT_NE(run.journal.find("L\"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij\""), std::string::npos)
        << "the macro field shows the 50 stored characters";

    // The server got one option string (its 64-byte block) and one key
    // string with the account and the new binding.
    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(optionUpdates.size(), 1u) << run.LogTail();
    EXPECT_EQ(optionUpdates[0].size(), 2u + 64u);
    ASSERT_EQ(keyUpdates.size(), 1u) << run.LogTail();
    const qmloop::Bytes& body = keyUpdates[0];
    const std::uint32_t account = login.GetScript().accountNumber;
    ASSERT_GE(body.size(), 6u);
    EXPECT_EQ(qmloop::Bytes(body.begin() + 2, body.begin() + 6),
              (qmloop::Bytes{static_cast<std::uint8_t>(account), static_cast<std::uint8_t>(account >> 8),
                             static_cast<std::uint8_t>(account >> 16), static_cast<std::uint8_t>(account >> 24)}));
    std::string keys;
    for (std::size_t i = 6; i < body.size() && body[i] != 0; ++i) keys += static_cast<char>(body[i]);
    EXPECT_NE(keys.find(";UseSkill1=212;"), std::string::npos) << keys;

    // Both files hold the new values.
    const std::string common = qmtest::ReadFile(root / "UserData/GameCommonOption.ini");
    EXPECT_TRUE(HasIniLine(common, "UseCameraInversion=0")) << common;
    EXPECT_TRUE(HasIniLine(common, "SOUND VOL=40")) << common;
    const std::string user = qmtest::ReadFile(root / ("UserData/User_" + std::to_string(account) + "_Option.ini"));
    EXPECT_TRUE(HasIniLine(user, "UseSkill1 Key=U")) << user;
    EXPECT_NE(user.find("abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"), std::string::npos) << user;
    EXPECT_EQ(user.find("abcdefghijabcdefghijabcdefghijabcdefghijabcdefghija"), std::string::npos) << "cut to 50";
}

}  // namespace
}  // namespace option_window_run_test
