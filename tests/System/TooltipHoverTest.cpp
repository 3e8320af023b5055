// The tooltips of the bar's skill and card and of an achievement's reward,
// tested closely in the built client against the loopback server's login,
// skill, card and achievement answers: the skill pages are set in process
// (Guard Strike on page 0) and each tooltip's part of the journal is read
// between the pointer's arrival and its leaving, which no scenario line can
// state. The pointer rests on the bar's skill, an achievement's reward
// costume and the bar's card in turn, then presses the achievement's reward
// button. The durability tooltip's run is the scenario items-tooltip.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "Network/Commands/CommandIds.h"
#include "ScriptedAchievements.h"
#include "ScriptedCards.h"
#include "ScriptedItems.h"
#include "ScriptedLogin.h"
#include "ScriptedSkills.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace tooltip_hover_test {
namespace {

// The bar's slot of group 0's first skill (the run's skill pages put Guard
// Strike there) and of deck entry 0; the achievement whose first reward is the
// sample costume (not in the server's list: its reward shows all the same).
constexpr int kBarWindow = 4, kGuardStrikeSlot = 0, kDeckSlot = 26;
constexpr int kDressAchievement = 7201;

std::string HoverScript(const qmtest::TempDir& root) {
    const std::string bar = " " + std::to_string(kBarWindow) + " ";
    const std::string skill = bar + std::to_string(kGuardStrikeSlot), card = bar + std::to_string(kDeckSlot);
    const std::string achievement = std::to_string(kDressAchievement);
    std::string rules = qmtest::LoginRulesWithoutQuit(root, "");
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewScaleMode GameContainer => GameContainer onLoadTooltip clip:tip1 1\n"
             "at SetViewScaleMode GameContainer => GameContainer onLoadTooltip clip:tip2 2\n"
             "at SetViewScaleMode GameContainer => GameContainer onLoadTooltip clip:tip3 3\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadHotkey clip:hotkey\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadIconManager clip:IconManager\n"
             "every UILoad(\".gfx\", L\"gameProgressWindow\") => GameContainer onLoadGameprogressWindow "
             "clip:gameProgressWindow\n"
             "every UILoad(\".gfx\", L\"gameProgressWindow\") => GameContainer onLoadAchievementList "
             "clip:achievementlist\n";
    rules += qmtest::WhenInDistrict("mouse 0 release");
    // The card book's deck entry is drawn with the server's card list; the
    // skill pages come after it.
    rules += "when hotkey.HotKeyInit(" + std::to_string(kDeckSlot) + ", L\"Icon/Akashic/Card_Flame.png\") => "
             "mouse 0 release\n";
    rules += "when hotkey.HotKeyInit(" + std::to_string(kGuardStrikeSlot) +
             ", L\"Icon/Skill/Sentinel_RisingCut.png\") => GameContainer onOverSlot" + skill + "\n";
    rules += "when tip1.ShowSkillMovie() => GameContainer onOutSlot" + skill + "\n";
    rules += "when RemoveTooltip() => GameContainer onOverSlot" + card + "\n";
    rules += "when tip1.SetAkashicTooltip( => GameContainer onOutSlot" + card + "\n";
    // The achievement window as the quick menu opens it; the costume reward
    // of a row, then the reward button of the claimable 7001: the answer
    // turns its row to received.
    rules += "when RemoveTooltip() => window 38\n";
    rules += "when UpdateAchievementList => GameContainer onOverAchievementListSlot " + achievement + " 1\n";
    rules += "when tip1.SetFashionDyeInfo( => GameContainer onOutAchievementListSlot " + achievement + " 1\n";
    rules += "when RemoveTooltip() => GameContainer onClickAchievementListBtn 7001\n";
    rules += "when nBtnIndex = 2 => quit\n";
    return rules;
}

// The journal's part from the first line holding `from` up to the first
// line after it holding `to`.
std::string Between(const std::string& journal, const std::string& from, const std::string& to) {
    const std::size_t start = journal.find(from);
    if (start == std::string::npos) return std::string();
    const std::size_t end = journal.find(to, start + from.size());
    return journal.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(TooltipHover, TheBarsSkillAndCardAndAnAchievementsRewardShowTheirTooltips) {
    qmtest::TempDir root;
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedSkills skills(server);
    skills.SetSkillPages({{0, {{0, {2101, 0, 0, 0}}}}});  // Guard Strike in group 0 of page 0
    qmloop::ScriptedCards cards(server);
    qmloop::ScriptedAchievements achievements(server);
    achievements.EnableLists(2);
    std::mutex lock;
    int channelRequests = 0;
    // As `--login --items --skills --achievements` do: the card loads and the
    // skill pages at the log-in's second channel request.
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        (void)skills.OnRequest(frame);
        (void)cards.OnRequest(frame);
        (void)achievements.OnRequest(frame);
        if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO && ++channelRequests == 2) {
            cards.SendLoads();
            skills.SendSkillPages();
        }
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    qmtest::PrepareLoopbackRoot(root, port);
    qmtest::WriteFile(root / "UiScript/hover.txt", HoverScript(root));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "hover.txt", 20000, 120, port);
    server.Stop();
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();
    const std::string& journal = run.journal;
    const std::string tip = "Invoke GameContainer/tip1.";

    // The skill: title, the preview video registered and shown, description
    // and background; leaving the slot removes the tooltip.
    const std::string skill = Between(journal, "onOverSlot(4, 0)", "onOutSlot(4, 0)");
    // The title shows the icon the bar drew and the description of the same
    // script row.
    qmtest::ExpectInOrder(skill, {tip + "SetSkillTitle(L\"Icon/Skill/Sentinel_RisingCut.png\", L\"Guard Strike\"",
                                  "SetImage GameContainer tooltip_movie ", tip + "ShowSkillMovie()",
                                  tip + "SetSkillDis(L\"Strikes with the shield.\")", tip + "SetTooltipBG()",
                                  "SetTooltipComplete()"});
    EXPECT_EQ(qmtest::CountOf(skill, "SetImage GameContainer tooltip_movie "), 1) << skill;
    // One video player opened and playing while the tooltip shows, none
    // released yet.
    qmtest::ExpectInOrder(skill, {"Video Open ", "GuardStrike.avi", "Video Play ", "GuardStrike.avi",
                                  "SetImage GameContainer tooltip_movie "});
    EXPECT_EQ(qmtest::CountOf(skill, "Video Open "), 1) << skill;
    EXPECT_EQ(qmtest::CountOf(skill, "Video Release "), 0) << skill;
    // Leaving the slot removes the tooltip and its video: the player is
    // closed and released before the pointer rests on the next slot.
    const std::string left = Between(journal, "onOutSlot(4, 0)", "onOverSlot(4, 26)");
    qmtest::ExpectInOrder(left, {"onOutSlot(4, 0)", "RemoveTooltip()", "Video Close ", "GuardStrike.avi",
                                 "Video Release ", "GuardStrike.avi"});
    EXPECT_EQ(qmtest::CountOf(left, "Video Release "), 1) << left;
    EXPECT_EQ(qmtest::CountOf(left, "Video Open "), 0) << left;

    // The reward costume: its fashion slot and the dye section without a dye.
    const std::string costume = Between(journal, "onOverAchievementListSlot(7201, 1)", "onOutAchievementListSlot");
    qmtest::ExpectInOrder(costume, {tip + "SetFashionSlot(", "SlotBG_Cloth.png", tip + "SetItemDetailTitle(",
                                    tip + "SetFashionDyeInfo(", tip + "SetTooltipBG()", "SetTooltipComplete()"});

    // The deck card: its card tooltip.
    const std::string card = Between(journal, "onOverSlot(4, 26)", "onOutSlot(4, 26)");
    qmtest::ExpectInOrder(card, {tip + "SetAkashicTooltip(", "Icon/Akashic/Card_Flame.png", "SetTooltipComplete()"});

    // The reward button: the request reached the server, and its answer came
    // back and redrew the row as received.
    std::string served;
    for (const std::string& line : achievements.GetJournal()) served += line + "\n";
    qmtest::ExpectInOrder(served, {"client (3, 116) achievement 7001", "sent (3, 116) reward 7001"});
    qmtest::ExpectInOrder(run.log, {"send_eSUB_CMD_ACHIEVE_REWARD", "receive_eSUB_CMD_ACHIEVE_REWARD"});
    qmtest::ExpectInOrder(journal, {"onClickAchievementListBtn(7001)", "nBtnIndex = 2"});
}

}  // namespace
}  // namespace tooltip_hover_test
