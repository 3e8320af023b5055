// A close test of the help pop-up's record across two sessions in one
// client root, against the loopback server's login answered as a new
// character's prologue (as --answer prologue answers it): the first session
// plays the help windows' road (the scenario help-windows), whose pick opens
// help pop-up 315 and records it under the character's section of the
// account's pop-up file; the second session reads the record back and shows
// 315 no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace help_popup_record_test {

namespace {

struct HelpSession {
    int exitCode = -1;
    std::string journal;
    std::string log;
    std::string characterName;
};

// The user script of a session: the login script without its quit in the
// world, the container, the chat window and the quick menu bound, the three
// help windows' parts answering their loads; once the key guide has opened
// after the intro camera it is closed by Escape, the help window opened by
// button 40 and its topic 7 picked, and the run quits a second later.
std::string HelpRunRules(const std::string& loginRules) {
    std::string rules = qmtest::WithoutQuitInWorld(loginRules);
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadChatting clip:chatting\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadQuickMenu clip:quickmenu\n"
             "every UILoad(\".gfx\", L\"operatingguide\") => GameContainer onLoadOperatingGuide clip:operatingguide\n"
             "every UILoad(\".gfx\", L\"help\") => GameContainer onLoadHelp clip:help\n"
             "every UILoad(\".gfx\", L\"helppopup\") => GameContainer onLoadHelpPopup clip:helppopup\n"
             "when Invoke GameContainer/operatingguide.onToggleUI() => key 27 press\n"
             "after 0.1 => key 27 release\n"
             "when Invoke GameContainer/operatingguide.onToggleUI() => GameContainer onClickQuickMenu 40\n"
             "when Invoke GameContainer/help.onToggleUI() => GameContainer onClickHelpContents 7\n"
             "after 1.0 => quit\n";
    return rules;
}

// One session in the root against a fresh loopback server.
HelpSession RunHelpSession(const qmtest::TempDir& root, const std::string& journalName) {
    HelpSession session;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    // The selection is answered as the prologue of a new character, as
    // --answer prologue answers it.
    EXPECT_TRUE(login.UseVariation("prologue"));
    const std::wstring& name = login.GetScript().characters.front().base.name;
    session.characterName.assign(name.begin(), name.end());
    EXPECT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/help.txt", HelpRunRules(qmtest::ReadFile(root / "UiScript/login.txt")));

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/help.txt", "QM_MOVIE_JOURNAL=" + journalName, "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=3000"},
        {"IP:127.0.0.1", "PORT:" + port});
    session.exitCode = qmtest::WaitClientFor(process, 90);
    server.Stop();
    session.journal = qmtest::ReadFile(root / journalName);
    session.log = qmtest::ReadFile(root / "DebugLog.txt");
    return session;
}

std::size_t HelpCount(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The journal from the line holding `part` on (empty when it is missing).
std::string HelpFrom(const std::string& journal, const std::string& part) {
    const std::size_t at = journal.find(part);
    return at == std::string::npos ? std::string() : journal.substr(at);
}

const char kGuideToggle[] = "Invoke GameContainer/operatingguide.onToggleUI()";
const char kHelpToggle[] = "Invoke GameContainer/help.onToggleUI()";
const char kPopupToggle[] = "Invoke GameContainer/helppopup.onToggleUI()";
const char kPick[] = "ExternalInterface GameContainer onClickHelpContents(7)";

TEST(HelpPopupRecord, TheKeyGuideTheHelpWindowAndAPopupRecordedAcrossTwoSessions) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    const std::string popupFile = "UserData/tester_HelpPopup.dat";
    ASSERT_FALSE(std::filesystem::exists(root / popupFile));

    const HelpSession first = RunHelpSession(root, "MovieJournal1.txt");
    EXPECT_EQ(first.exitCode, 0) << first.log.substr(first.log.size() > 4000 ? first.log.size() - 4000 : 0);
    ASSERT_FALSE(first.journal.empty());

    // The intro camera held the player's input and gave it back; the key
    // guide opened by itself after it (nothing clicked its button), with its
    // texts and images, and Escape closed it again (its second toggle)
    // before the help window opened.
    const std::size_t introLocked = first.log.find(
        "SetEnableInputProcess(FALSE) => from 'PlayScene::PlayIntroCamera(const char* szCameraName)'");
    const std::size_t introEnded = first.log.find("setting m_fnIntroCameraPlayAfterJob = func");
    ASSERT_NE(introLocked, std::string::npos) << first.log.substr(first.log.size() > 4000 ? first.log.size() - 4000 : 0);
    ASSERT_NE(introEnded, std::string::npos) << first.log.substr(introLocked, 6000);
    EXPECT_LT(introLocked, introEnded);
    EXPECT_EQ(first.journal.find("onClickKeyInfoBtn"), std::string::npos);
    const std::string guide = HelpFrom(first.journal, kGuideToggle);
    ASSERT_FALSE(guide.empty()) << first.journal.substr(first.journal.size() > 4000 ? first.journal.size() - 4000 : 0);
    EXPECT_NE(first.journal.find("L\"WASD to move, the mouse to look around.\""), std::string::npos);
    EXPECT_NE(first.journal.find("L\"Press the guide key again to close this guide.\""), std::string::npos);
    EXPECT_EQ(HelpCount(first.journal, kGuideToggle), 2u) << guide.substr(0, 3000);
    const std::size_t guideClosed = first.journal.find(kGuideToggle, first.journal.find(kGuideToggle) + 1);
    const std::size_t helpOpened = first.journal.find(kHelpToggle);
    ASSERT_NE(helpOpened, std::string::npos);
    EXPECT_LT(guideClosed, helpOpened);
    EXPECT_EQ(HelpCount(first.journal, "SetText(L\"WASD to move"), 1u) << "the guide is filled once";
    // Escape was used by the guide: the system menu was not asked for.
    EXPECT_EQ(first.journal.find("L\"systemmenu\""), std::string::npos);
    EXPECT_NE(first.journal.find("Invoke GameContainer/help.SetText(L\"Game help\")"), std::string::npos);

    // The pick opens pop-up 315 with its texts and picture.
    const std::string afterPick = HelpFrom(first.journal, kPick);
    ASSERT_FALSE(afterPick.empty());
    EXPECT_NE(afterPick.find(kPopupToggle), std::string::npos) << afterPick;
    EXPECT_NE(afterPick.find("SetContentsImage(L\"help_315.dds\")"), std::string::npos);
    EXPECT_NE(afterPick.find("L\"Help window\", L\"Help\""), std::string::npos);
    EXPECT_EQ(first.journal.find(kPopupToggle), first.journal.find(kPopupToggle, first.journal.find(kPick)))
        << "nothing opened the pop-up before the pick";

    // The record: key 315 = 1 under the character's section.
    const std::string record = qmtest::ReadFile(root / popupFile);
    const std::size_t section = record.find("[" + first.characterName + "]");
    ASSERT_NE(section, std::string::npos) << record;
    EXPECT_NE(record.find("315=1", section), std::string::npos) << record;

    // The second session in the same root reads the record: the same pick
    // opens the help window again but shows 315 no more.
    const HelpSession second = RunHelpSession(root, "MovieJournal2.txt");
    EXPECT_EQ(second.exitCode, 0) << second.log.substr(second.log.size() > 4000 ? second.log.size() - 4000 : 0);
    ASSERT_FALSE(second.journal.empty());
    EXPECT_NE(second.journal.find(kHelpToggle), std::string::npos);
    EXPECT_NE(second.journal.find(kPick), std::string::npos);
    EXPECT_EQ(second.journal.find(kPopupToggle), std::string::npos);
    EXPECT_EQ(second.journal.find("help_315.dds"), std::string::npos);
    EXPECT_EQ(qmtest::ReadFile(root / popupFile), record) << "nothing written again";
}

}  // namespace

}  // namespace help_popup_record_test
