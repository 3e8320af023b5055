// The built client opens the out-game option panel at character selection,
// played by the sample root's headless user script "outgame-option.txt"
// against the loopback server's scripted login: the panel's movie is filled
// once, the user's changes are applied and confirmed, and the common option
// file holds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace out_game_option_run_test {

namespace {

std::size_t CountInJournal(const std::string& journal, const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = journal.find(text); at != std::string::npos; at = journal.find(text, at + 1)) ++count;
    return count;
}

// From a clean client root the first start writes the common file, then
// detects the graphic level (0 here) and applies and saves its preset; the
// user's preset 0 is then the live one, and the file holds it.
TEST(OutGameOptionRun, TheUserChangesAppliesAndConfirmsTheGraphicSettings) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    // The run starts from the sample's own General.ini and no saved options
    // (whatever tests of this program saved in its sample root before), so
    // what it finds in the files afterwards is its own user's doing.
    qmtest::WriteFile(root / "General.ini", qmtest::ReadFile(std::string(QM_SOURCE_DIR) + "/sample/root/General.ini"));
    std::filesystem::remove_all(root / "UserData");
    std::filesystem::create_directories(root / "UserData");
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/outgame-option.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=3000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 90);
    server.Stop();
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    ASSERT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

    // The static texts once, in their order.
    const char* texts[] = {"outgameOptionSetting.SetButton(", "outgameOptionSetting.SetTitle(",
                           "outgameOptionSetting.SetGraphicSettingTitle(", "outgameOptionSetting.SetTabButton("};
    std::size_t from = 0;
    for (const char* text : texts) {
        EXPECT_EQ(CountInJournal(journal, text), 1u) << text;
        const std::size_t at = journal.find(text, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << text;
        if (at != std::string::npos) from = at;
    }
    // The drop-downs 0, 1, 2 and 8 and the gamma slider disabled in a window.
    for (const char* item : {"SetGraphicSettingDropdownMenu(L\"", "SelectedGraphicSettingDropdownMenu(8, "})
        EXPECT_NE(journal.find(item), std::string::npos) << item;
    const std::size_t gamma = journal.find("SetGraphicSettingSlider(2, ");
    EXPECT_NE(gamma, std::string::npos);
    if (gamma != std::string::npos) {
        const std::string gammaLine = journal.substr(gamma, journal.find('\n', gamma) - gamma);
        EXPECT_NE(gammaLine.find(", 0)"), std::string::npos) << gammaLine;
    }
    // The user's events reached the panel, and the common option file holds
    // the preset the user chose.
    EXPECT_NE(journal.find("onOutgameConfirmClick"), std::string::npos);
    const std::string common = qmtest::ReadFile(root / "UserData/GameCommonOption.ini");
    EXPECT_NE(common.find("GraphicQuality=0"), std::string::npos) << common;
    EXPECT_NE(common.find("ShadowQuality=0"), std::string::npos) << common;
    EXPECT_NE(qmtest::ReadFile(root / "General.ini").find("QUALITY=0"), std::string::npos);
    if (::testing::Test::HasFailure()) {
        std::string lines;
        for (std::size_t at = journal.find("ption"); at != std::string::npos; at = journal.find("ption", at + 1)) {
            const std::size_t start = journal.rfind('\n', at) + 1;
            const std::size_t end = journal.find('\n', at);
            lines += journal.substr(start, end - start) + "\n";
            at = end == std::string::npos ? journal.size() : end;
        }
        ADD_FAILURE() << "option panel lines:\n" << lines;
    }
}

}  // namespace

}  // namespace out_game_option_run_test
