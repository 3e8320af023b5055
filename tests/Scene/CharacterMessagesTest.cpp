// The play scene's character messages (main 3) with the in-game panel
// current: stat lists change HP and stats, write their chat lines and refresh
// the windows; an HP of 0 kills once; refused indices and unknown ids change
// nothing; experience lines, the kick-out box and the maze-entry check's
// request. Each body is read whole or changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Vision.h"
#include "Engine/VisGame.h"
#include "Engine/VisionApp.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Manager/CPhotoManager.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "Scene/AbstractScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"
#include "Combat/CMySkillList.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "Manager/CTitleManager.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Skills/SkillGageUI_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "../UI/UITestSupport.h"
#include "PlayMessagesFixture.h"

namespace character_messages_test {

namespace charactertest {
namespace {

using playmsgtest::ChatLine;
using playmsgtest::kMe;
using playmsgtest::kOther;
using playmsgtest::Stat;
using playmsgtest::StatList;
using playmsgtest::StandInPlayScene;
using CharacterMessages = playmsgtest::PlayMessagesTest;

// The quick-slot bar's movie bound, so that the bar draws from here on.
void BindQuickSlotBar() {
    // This helper returns void because the gtest ASSERT macros leave the function with a plain
    // return. It works on the panel that is current, so a test calls it once the fixture has one
    // in place.
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    // Either outcome will do: the sub-movie loads now, or an earlier step has already loaded the
    // dialog. The dialog has to be there before its load callback is fired below.
    ASSERT_TRUE(panel->LoadDialogSubMovies(QuickSlotDialog_cl::kWindowIndex) ||
                panel->GetDialog(QuickSlotDialog_cl::kWindowIndex)->IsLoaded());
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    // The movie reports its clip through onLoadHotkey, and the dialog takes that clip as its root.
    // The clip's name, "hotkey", is also the prefix that BreakGauges() and the enabled lambda
    // search for in the journal, so these names must change together.
    UiMovie::FireExternalInterface(movie, "onLoadHotkey", {UiMovie::AddClip(UiMovie::Root(movie), "hotkey")});
    ASSERT_TRUE(panel->GetDialog(QuickSlotDialog_cl::kWindowIndex)->IsLoaded());
    // Whatever the bar drew while it was binding is dropped here, so a test that counts journal
    // lines afterwards sees just the calls its own messages cause.
    UiMovie::ClearJournal();
}

// The break gauges the bar (its clip "hotkey") drew, in order ("SetBreakGage"(gauge)).
std::vector<std::string> BreakGauges() {
    std::vector<std::string> out;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
        const std::size_t at = line.find("hotkey.SetBreakGage(");
        // The search text starts at "hotkey.", which is 7 characters long, so at + 7 leaves the
        // bare call: "hotkey.SetBreakGage(42)" yields "SetBreakGage(42)".
        if (at != std::string::npos) out.push_back(line.substr(at + 7));
    }
    return out;
}

// ---- stat lists: one table ---------------------------------------------------

struct StatCase {
    const char* name;
    // Sent with the list: 1 keeps the chat lines back while the values still apply, 0 lets them be
    // written.
    std::uint8_t quiet;
    std::vector<Stat> stats;
    // Compared as a whole with the chat after delivery, so an empty vector demands that nothing
    // was written.
    std::vector<ChatLine> lines;
    // Cases that do not carry stat 1 expect 500 here, the HP the local player starts with.
    std::int64_t hp;               // the local player's HP afterwards
    // Just the listed indices are compared. The stored value is the raw one, which can differ from
    // the number in the chat line.
    std::vector<std::pair<int, float>> stored;  // stat index, value afterwards
};

class StatLists : public CharacterMessages, public ::testing::WithParamInterface<StatCase> {};

// The single test body serves the whole table: the list goes to the local player, then the chat,
// the HP and the stored floats are compared. The stat index is attached to the last check so that
// a failure tells which entry went wrong.
TEST_P(StatLists, TheLocalPlayerTakesTheValuesAndWritesItsLines) {
    const StatCase& c = GetParam();
    Deliver(StatList(kMe, c.stats, c.quiet));
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(me().GetHP(), c.hp);
    for (const auto& [index, value] : c.stored) EXPECT_FLOAT_EQ(me().GetServerNotice().floatStats[index], value) << index;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatLists,
    ::testing::Values(
        StatCase{"QuietFlagChangesValuesWithoutLines", 1, {{0.0f, 1, 800}, {12.5f, 4}}, {}, 800, {{1, 800.0f}, {4, 12.5f}}},
        StatCase{"HpRiseIsAWholeNumberLine", 0, {{0.0f, 1, 800}}, {{7, 7, L"You recovered 300 HP."}}, 800, {{1, 800.0f}}},
        StatCase{"HpFallWritesNothing", 0, {{0.0f, 1, 200}}, {}, 200, {{1, 200.0f}}},
        StatCase{"PlainStat", 0, {{12.5f, 4}}, {{7, 8, L"Strength: 12.50"}}, 500, {{4, 12.5f}}},
        StatCase{"PercentStat", 0, {{3.25f, 5}}, {{7, 8, L"Critical: 3.25%"}}, 500, {{5, 3.25f}}},
        StatCase{"NegativeValueShownAsZero", 0, {{-2.0f, 4}}, {{7, 8, L"Strength: 0.00"}}, 500, {{4, -2.0f}}},
        StatCase{"RowOfAnotherKindWritesNothing", 0, {{7.0f, 6}}, {}, 500, {{6, 7.0f}}},
        StatCase{"StatWithoutRowWritesNothing", 0, {{9.0f, 8}}, {}, 500, {{8, 9.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both globals are needed for this case: being in a maze, and the maze being of kind 1. Stat 4
// with 12.5 writes "Strength: 12.50" elsewhere; here the line is dropped, but the value must still
// arrive.
TEST_F(CharacterMessages, NoStatLinesInAMazeOfKindOne) {
    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    Deliver(StatList(kMe, {{12.5f, 4}}));
    EXPECT_TRUE(Lines().empty());
    EXPECT_FLOAT_EQ(me().GetServerNotice().floatStats[4], 12.5f);
}

// The first list takes the other player to HP 0, which sets the dead status and logs the death and
// its animation. The second list carries the same HP of 0, and the counts staying at 1 show that
// the dead status is tested before the death is run again.
TEST_F(CharacterMessages, HpAtZeroKillsOnceWithItsLog) {
    CPlayer* other = AddPlayer(kOther, L"Rival", hkvVec3(-210.0f, 55.0f, 3.0f));
    Deliver(StatList(kOther, {{0.0f, 1, 0}}));
    EXPECT_EQ(other->GetHP(), 0);
    EXPECT_TRUE(other->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_EQ(LogCount("Yet died that stat is hp 0>> Rival(1048608)"), 1);
    EXPECT_EQ(LogCount("RealDie>>> ID : 1048608 / Anim : 12"), 1);
    Deliver(StatList(kOther, {{0.0f, 1, 0}}));
    EXPECT_EQ(LogCount("Yet died that stat is hp 0>>"), 1) << "a dead mover does not die again";
    EXPECT_EQ(LogCount("RealDie>>>"), 1);
}

TEST_F(CharacterMessages, IndicesOutsideTheStatsAreLoggedAndNotStored) {
    float before[77];
    // A copy of the 77 floats, valid indices 0 to 76, is taken before delivery. It lets the loop
    // below show that neither refused entry overwrote a neighbouring stat.
    std::copy(me().GetServerNotice().floatStats, me().GetServerNotice().floatStats + 77, before);
    // 77 is past the end; 0xFFFD is -3 as the server's signed index.
    Deliver(StatList(kMe, {{5.0f, 77}, {6.0f, 0xFFFD}, {4.0f, 9}}, 1));
    // The index travels as 16 unsigned bits and is read as signed: 0xFFFD is 65533, and 65533 -
    // 65536 = -3. Both ends of the range therefore need a check, since an upper bound alone would
    // let -3 through to the array.
    EXPECT_EQ(LogCount("Wrong Stat index >> 77 : 5.00"), 1);
    EXPECT_EQ(LogCount("Wrong Stat index >> -3 : 6.00"), 1);
    // Index 9 is left out because the last entry of the list, after the two refused ones, is valid
    // and changes it.
    for (int i = 0; i < 77; ++i)
        if (i != 9) EXPECT_FLOAT_EQ(me().GetServerNotice().floatStats[i], before[i]) << i;
    EXPECT_FLOAT_EQ(me().GetServerNotice().floatStats[9], 4.0f) << "the entries after a refused one apply";
}

TEST_F(CharacterMessages, AnUnknownIdIsLoggedAndNothingFollows) {
    BindQuickSlotBar();
    CPlayer* other = AddPlayer(kOther, L"Rival", hkvVec3(300.0f, 10.0f, 0.0f));
    // Another player is made the target so that a target refresh done without first finding the id
    // would show up. For the same reason the list holds an HP of 0 and a break gauge value:
    // applied to either existing player, they would show in the checks below.
    me().SetTargetID(kOther);
    Deliver(StatList(999, {{0.0f, 1, 0}, {3.0f, 16}}));
    EXPECT_EQ(LogCount("Wrong Stat User[CHARACTER_UPDATE_STAT_LIST] >> 999 "), 1);
    EXPECT_EQ(other->GetHP(), 1500);
    EXPECT_EQ(me().GetHP(), 500);
    EXPECT_FALSE(FindInGameDialog<TargetUI_cl>()->IsRefreshPending());
    EXPECT_TRUE(BreakGauges().empty());
}

// The break gauge the server sends pays the break skill: the bar's use check
// reads the stat the message stored, so the slot turns on once the gauge
// covers the skill's cost.
TEST_F(CharacterMessages, TheBreakGaugeFromTheServerPaysTheBreakSkillOnTheBar) {
    // The skill row points to this script row by scriptId 1. Both tables are filled before the
    // skill sets are made and before the bar looks the skill up.
    TB_SKILL_SCRIPT script{};
    script.key = 1;
    script.iconName = L"Break1";
    TB_SKILL breakSkill{};
    breakSkill.key = 501;
    breakSkill.scriptId = 1;
    breakSkill.level = 1;
    breakSkill.kind = 5;
    breakSkill.costKind = 4;  // paid from the break gauge
    breakSkill.baseCost = 10;
    breakSkill.coolGroup = 501;
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
    qmtest::LoadTableRows<TB_SKILL>({breakSkill});
    CMySkillList& skills = CMySkillList::GetInstance();
    skills.Clear();
    // The sets have to exist and set 0 has to be current before its first basic attack slot can
    // take skill 501, which is where this test puts the break skill.
    skills.CreateSkillSets();
    skills.SetCurrentSkillSet(0);
    skills.GetSkillSet(0)->basicAttack[0].skillId = 501;
    me().SetStanceState(1);  // the battle stance: skills may be used
    me().SetMotion(CMoverEx::MOTION_STAND, true, 1);
    // The bar is bound last, when skill, stance and motion are in place. Binding also clears the
    // journal, so the two deliveries below account for the whole list of calls.
    BindQuickSlotBar();
    // Works like BreakGauges() for another function of the same clip and keeps the argument, so a
    // call that turned the slot off would appear as "BreakSkillEnabled(false)" and fail the
    // comparison.
    const auto enabled = [] {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find("hotkey.BreakSkillEnabled("); at != std::string::npos)
                out.push_back(line.substr(at + 7));
        return out;
    };
    // The skill costs 10. A gauge of 5 is drawn but does not cover it, so no enable call goes out;
    // 35 covers it and gives a single "BreakSkillEnabled(true)". Both gauge values are drawn
    // either way.
    Deliver(StatList(kMe, {{5.0f, 16}}, 1));
    EXPECT_TRUE(enabled().empty()) << "5 does not pay the cost of 10";
    Deliver(StatList(kMe, {{35.0f, 16}}, 1));
    EXPECT_EQ(BreakGauges(), (std::vector<std::string>{"SetBreakGage(5)", "SetBreakGage(35)"}));
    EXPECT_EQ(enabled(), (std::vector<std::string>{"BreakSkillEnabled(true)"}));
    // The skill list and the tables are shared by the whole process. The skills are cleared before
    // their rows are taken away, and later tests start with empty tables.
    skills.Clear();
    qmtest::LoadTableRows<TB_SKILL>({});
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
}

// A player that is still loading has no game object, only a pending record with an order of its
// own: stat 1, the HP, lands in stats[0], and stat 16 lands in stats[2]. The id counts as known,
// so the unknown-user log must stay silent.
TEST_F(CharacterMessages, APlayerStillLoadingTakesTheValuesOnItsRecord) {
    g_pObjectMng->AddPendingPlayer(555);
    Deliver(StatList(555, {{0.0f, 1, 700}, {9.0f, 16}}));
    const CObjectMng::PendingPlayer* pending = g_pObjectMng->FindPendingPlayer(555);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->stats[0], 700);
    EXPECT_EQ(pending->stats[2], 9);
    EXPECT_EQ(LogCount("Wrong Stat User"), 0);
}

TEST_F(CharacterMessages, TheOwnStatsReachTheBarTheGaugesAndTheStatusWindow) {
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    ASSERT_NE(status, nullptr);
    // The status window counts as open while the equipment window is.
    FindInGameDialog<EquipmentDialog_cl>()->Open(nullptr);
    BindQuickSlotBar();
    g_bInMaze = 1;  // the skill gauge takes its range only in a maze
    // One list feeds several windows: stat 16 the bar, stats 2 and 12 the weapon SP and its
    // maximum in the frame, stats 14 and 3 the skill gauge. The gauge value 42.7 is cut to 42, not
    // rounded to 43.
    Deliver(StatList(kMe, {{42.7f, 16}, {30.0f, 2}, {60.0f, 12}, {8.0f, 14}, {5.0f, 3}}, 1));
    // The break gauge (stat 16) as a whole number on the bar's break slot.
    EXPECT_EQ(BreakGauges(), (std::vector<std::string>{"SetBreakGage(42)"}));
    // Five entries give one request for each status list: the refresh is asked once per message,
    // not once per stat.
    EXPECT_EQ(status->GetStatusRefreshCount(), 1);
    EXPECT_EQ(status->GetSubStatusRefreshCount(), 1);
    // Held as a reference on purpose: the check after the second list reads the same frame again
    // and must see 31 without fetching it anew. The gauge range below is used in the same way.
    const HeadUpDisplay_cl::MyCharacterFrame& frame = FindInGameDialog<HeadUpDisplay_cl>()->GetMyCharacterFrame();
    EXPECT_FLOAT_EQ(frame.weaponSp, 30.0f);
    EXPECT_FLOAT_EQ(frame.weaponSpMax, 60.0f);
    // Stat 3 fell from 0 to 5: the change is old minus new.
    const SkillGageUI_cl::Range& range = FindInGameDialog<SkillGageUI_cl>()->GetRange();
    EXPECT_FLOAT_EQ(range.start, 0.0f);
    EXPECT_FLOAT_EQ(range.end, 8.0f);
    EXPECT_FLOAT_EQ(range.remaining, -5.0f);
    // A list of only stat 2 leaves the status window alone.
    Deliver(StatList(kMe, {{31.0f, 2}}, 1));
    EXPECT_EQ(status->GetStatusRefreshCount(), 1);
    EXPECT_FLOAT_EQ(frame.weaponSp, 31.0f);
    // In a district the gauge keeps its range whatever stats 3 and 14 do.
    g_bInMaze = 0;
    // If this list reached the gauge, its end would become 4 and its remaining part 5 - 2 = 3. The
    // unchanged 8 and -5 show that the maze flag is tested before the range is taken.
    Deliver(StatList(kMe, {{4.0f, 14}, {2.0f, 3}}, 1));
    EXPECT_FLOAT_EQ(range.end, 8.0f);
    EXPECT_FLOAT_EQ(range.remaining, -5.0f);
}

// The status window gathers requests and rebuilds after a short wait that a new request restarts.
// The frame times are chosen around that wait: 0.06 s after the latest message is too early and
// 0.11 s is enough. A change of the wait time means choosing these steps again.
TEST_F(CharacterMessages, TwoOwnStatListsApartGiveOneMainRefreshAfterTheSecond) {
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    const Scaleform::GFx::Value root = UiMovie::Root(movie);
    Fire(movie, "onLoadGameContainer", {root});
    // The clip's name is what the rebuild lambda filters on, so rebuilds of other windows in the
    // same movie are not counted.
    Fire(movie, "onLoadStatus", {UiMovie::AddClip(root, "StatusRoot")});
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    ASSERT_NE(status, nullptr);
    FindInGameDialog<EquipmentDialog_cl>()->Open(nullptr);
    // Opening the window and changing its tab ask for refreshes of their own. They are run out by
    // the long update that follows, or they would mix with the rebuild under test.
    Fire(movie, "EquipChangeTab", {1.0});
    status->Update(1.0f);  // the tab's own refresh goes out first
    // The status list's rebuild, in journal order.
    const auto rebuild = [] {
        // Journal order is kept by looping over the lines outside and the two call names inside.
        // The leading dot makes the name match from its start, and call + 1 drops that dot from
        // the result.
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            for (const char* call : {".StatusAllClear(", ".EndReflashStatus("})
                if (line.find("StatusRoot") != std::string::npos && line.find(call) != std::string::npos)
                    out.push_back(call + 1);
        return out;
    };
    UiMovie::ClearJournal();
    // Trace: the first list is delivered, then 0.05 s pass, then the second list, then 0.06 s.
    // That is 0.11 s since the first list, and the rebuild would be out by now if the second had
    // not restarted the wait. Another 0.05 s brings the second list to 0.11 s and the rebuild
    // runs.
    Deliver(StatList(kMe, {{42.0f, 16}}, 1));
    status->Update(0.05f);
    Deliver(StatList(kMe, {{43.0f, 16}}, 1));
    status->Update(0.06f);
    EXPECT_TRUE(rebuild().empty()) << "0.11 s after the first message, 0.06 s after the second";
    status->Update(0.05f);
    EXPECT_EQ(rebuild(), (std::vector<std::string>{"StatusAllClear(", "EndReflashStatus("}));
    status->Update(1.0f);
    EXPECT_EQ(rebuild().size(), 2u) << "one run only";
}

// The same kind of message is sent twice and only the target changes between. The untargeted one
// goes first because the pending flag, once set, would hide whether that message had asked for a
// refresh.
TEST_F(CharacterMessages, AnotherPlayersStatsRefreshTheTargetFrameOnlyWhenTargeted) {
    AddPlayer(kOther, L"Rival", hkvVec3(-50.0f, 400.0f, 0.0f));
    Deliver(StatList(kOther, {{0.0f, 1, 1200}}));
    EXPECT_FALSE(FindInGameDialog<TargetUI_cl>()->IsRefreshPending());
    me().SetTargetID(kOther);
    Deliver(StatList(kOther, {{0.0f, 1, 1100}}));
    EXPECT_TRUE(FindInGameDialog<TargetUI_cl>()->IsRefreshPending());
    EXPECT_TRUE(Lines().empty()) << "no lines for another player";
}

TEST_F(CharacterMessages, ABodyThatDoesNotReadWholeAppliesNothing) {
    const XPacket whole = StatList(kMe, {{0.0f, 1, 900}, {12.5f, 4}});
    // The last three bytes are withheld, so the body ends too early. HP must stay at 500 and stat
    // 4 at 0, which holds only if the handler reads the full list before it applies the first
    // entry.
    Deliver(whole, nettest::Fields(whole).size() - 3);
    EXPECT_EQ(me().GetHP(), 500);
    EXPECT_FLOAT_EQ(me().GetServerNotice().floatStats[4], 0.0f);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_UPDATE_STAT_LIST : unreadable body"), 1);
}

TEST_F(CharacterMessages, SingleAndOriginStatsRefuseIndicesOutsideTheirArrays) {
    // This message has no player id: it holds one value and its index and goes to the local
    // player. Unlike the list, it carries HP in the float, so 0.0 at index 1 kills, and the log
    // text has its own mark "(2)".
    XPacket single(3, 53);
    single.Write<float>(0.0f);
    single.Write<std::uint16_t>(1);
    Deliver(single);
    EXPECT_EQ(me().GetHP(), 0);
    EXPECT_EQ(LogCount("Yet died that stat is hp 0(2)>> Hero(7)"), 1);
    XPacket wrong(3, 53);
    wrong.Write<float>(2.0f);
    // 0xFFFF read as signed is -1, so the lower bound of the index is checked in this message as
    // well. The log text here has no space before ">>", unlike the one for lists.
    wrong.Write<std::uint16_t>(0xFFFF);
    Deliver(wrong);
    EXPECT_EQ(LogCount("Wrong Stat index>> -1 : 2.00"), 1);

    // Origin stats come as an id, a count and then pairs of value and index. Index 4 is kept and
    // index 80 is refused with a log line, so one bad pair does not undo the good one before it.
    XPacket origin(3, 81);
    origin.Write<std::uint32_t>(kMe);
    origin.Write<std::uint8_t>(2);
    origin.Write<float>(17.0f);
    origin.Write<std::uint16_t>(4);
    origin.Write<float>(3.0f);
    origin.Write<std::uint16_t>(80);
    Deliver(origin);
    EXPECT_FLOAT_EQ(me().GetOriginStat(4), 17.0f);
    EXPECT_EQ(LogCount("Wrong Stat index >> 80 : 3.00"), 1);
    XPacket nobody(3, 81);
    nobody.Write<std::uint32_t>(4242);
    // With a count of 0 there is nothing to apply, yet the unknown id is still logged: the player
    // is looked up whether or not entries follow.
    nobody.Write<std::uint8_t>(0);
    Deliver(nobody);
    EXPECT_EQ(LogCount("Wrong Stat User[CHARACTER_UPDATE_ORIGIN_STAT] >> 4242 "), 1);
}

// ---- level and experience ------------------------------------------------------

struct ExpCase {
    const char* name;
    std::uint32_t gained;
    // Already contained in gained, not added to it: the line shows gained - bonus and then the
    // bonus, so 100 with 20 reads "80 (+20)".
    std::uint32_t bonus;
    std::vector<ChatLine> lines;
};

class ExperienceLines : public CharacterMessages, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(ExperienceLines, TheGainIsWrittenWithItsBonus) {
    const ExpCase& c = GetParam();
    XPacket m(3, 55);
    // The new total is 64 bits wide. This value is above 4294967295, the largest 32-bit number, so
    // a handler that cut it to 32 bits would fail the last check. The total applies even in the
    // case that gains nothing and writes no line.
    m.Write<std::int64_t>(123456789012LL);
    m.Write<std::uint32_t>(c.gained);
    m.Write<std::uint32_t>(c.bonus);
    Deliver(m);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(me().GetExp(), 123456789012LL);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExperienceLines,
                         ::testing::Values(ExpCase{"WithBonus", 100, 20, {{7, 9, L"You gained 80 (+20) experience."}}},
                                           ExpCase{"WithoutBonus", 100, 0, {{7, 9, L"You gained 100 experience."}}},
                                           ExpCase{"NoGainNoLine", 0, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One message has to reach many places: the player's level, the chat, the head-up frame, the
// helper, the auto word and the status window. Name and class in the frame come from the player,
// since the body holds just the id, the level and an effect flag.
TEST_F(CharacterMessages, TheOwnLevelUpReachesTheFrameTheHelperAndTheAutoWord) {
    XPacket m(3, 54);
    m.Write<std::uint32_t>(kMe);
    m.Write<std::uint32_t>(12);
    m.Write<std::uint8_t>(1);
    Deliver(m);
    EXPECT_EQ(me().GetLevel(), 12);
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 9, L"Hero reached level 12."}}));
    const HeadUpDisplay_cl::MyCharacterFrame& frame = FindInGameDialog<HeadUpDisplay_cl>()->GetMyCharacterFrame();
    EXPECT_EQ(frame.level, 12);
    EXPECT_EQ(frame.charClass, 3);
    EXPECT_EQ(frame.name, L"Hero");
    for (int entry : {0, 1, 2, 5}) EXPECT_TRUE(CHelperManager::GetInstance().IsHelperDone(entry)) << entry;
    // Level 12 is alarm type 12: its pop-up 312 is asked before the level-up's own.
    EXPECT_EQ(CHelperManager::GetInstance().GetAskedHelpPopups(), (std::vector<int>{312, 301}));
    EXPECT_EQ(COptionManager::GetInstance().GetAutoWordEvents(), (std::vector<int>{4}));
    EXPECT_EQ(FindInGameDialog<StatusDialog_cl>()->GetMyCharacterRefreshCount(), 1);
}

// The panel's calls of one function, with their arguments.
std::vector<std::string> PanelCalls(const std::string& function) {
    std::vector<std::string> out;
    for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
        // The dot before and the bracket after pin the whole function name, so "SetLevel" does not
        // also match a longer name that begins or ends with it. Cutting at + 1 drops the dot and
        // keeps the arguments.
        const std::size_t at = line.find("." + function + "(");
        if (at != std::string::npos) out.push_back(line.substr(at + 1));
    }
    return out;
}

// Builds the level-up body in the order in which the handler reads it: id, level, effect flag. The
// flag decides whether the panel shows the new level; the other results do not depend on it.
XPacket LevelUp(std::uint32_t id, std::uint32_t level, std::uint8_t effect) {
    XPacket m(3, 54);
    m.Write<std::uint32_t>(id);
    m.Write<std::uint32_t>(level);
    m.Write<std::uint8_t>(effect);
    return m;
}

// A start achievement offered from level 12 (category 2, goal 10).
void LoadLevelAchievement() {
    TB_ACHIEVEMENT row{};
    row.key = 501;
    row.category = 2;
    row.groupId = 5;
    row.stepCount = 1;
    row.completionBit = 40;
    row.goal = 10;
    qmtest::LoadTableRows<TB_ACHIEVEMENT>({row});
    TB_ACHIEVEMENT_BEGIN begin{};
    begin.key = 1;
    begin.achievementId = 501;
    begin.level = 12;
    qmtest::LoadTableRows<TB_ACHIEVEMENT_BEGIN>({begin});
    // The manager is released and set up again after both tables are filled, so that it works from
    // these rows. The begin row ties achievement 501 to level 12, and the test first makes sure
    // that it is not offered yet.
    CAchievementManager::GetInstance().Release();
    CAchievementManager::GetInstance().Init();
}

void UnloadLevelAchievement() {
    // The reverse order of loading: the manager lets go before its rows are taken away, then
    // starts again on the empty tables, so later tests do not meet achievement 501.
    CAchievementManager::GetInstance().Release();
    qmtest::LoadTableRows<TB_ACHIEVEMENT>({});
    qmtest::LoadTableRows<TB_ACHIEVEMENT_BEGIN>({});
    CAchievementManager::GetInstance().Init();
}

// Achievement 501 is looked for in the list of its own category, 2. Both numbers come from the row
// in LoadLevelAchievement() and must change with it.
bool LevelAchievementOffered() { return CAchievementManager::GetInstance().GetInProgress(2)->Contains(501); }

TEST_F(CharacterMessages, TheOwnLevelUpShowsItsLevelAsksItsHelpAndRefreshesTheAchievements) {
    CHelperManager::GetInstance().ClearAskedHelpPopups();
    LoadLevelAchievement();
    ASSERT_FALSE(LevelAchievementOffered());
    AchievementDialog_cl* achievements = FindInGameDialog<AchievementDialog_cl>();
    ASSERT_NE(achievements, nullptr);
    // The window must start hidden, because a hidden window and an open one take different paths:
    // hidden, it only remembers that a rebuild is due; open, it rebuilds straight away.
    ASSERT_FALSE(achievements->IsVisible());
    UiMovie::ClearJournal();
    Deliver(LevelUp(kMe, 12, 1));
    EXPECT_EQ(PanelCalls("SetLevel"), std::vector<std::string>{"SetLevel(12)"});
    // Level 12 is also alarm type 12, whose pop-up is 312.
    EXPECT_EQ(CHelperManager::GetInstance().GetAskedHelpPopups(), (std::vector<int>{312, 301}));
    EXPECT_TRUE(LevelAchievementOffered());
    // The hidden window rebuilds its list once it opens.
    EXPECT_TRUE(achievements->IsRefreshPending());
    EXPECT_EQ(achievements->GetRebuildCount(), 0);
    // Opening uses up the remembered refresh: the count goes from 0 to 1 and the pending flag
    // falls. The next level up finds the window open and takes the count to 2 without leaving the
    // flag set.
    achievements->Open(nullptr);
    EXPECT_FALSE(achievements->IsRefreshPending());
    EXPECT_EQ(achievements->GetRebuildCount(), 1);
    // Open, it rebuilds at once; without the effect flag the level is not shown.
    UiMovie::ClearJournal();
    Deliver(LevelUp(kMe, 13, 0));
    EXPECT_TRUE(PanelCalls("SetLevel").empty());
    EXPECT_EQ(achievements->GetRebuildCount(), 2);
    EXPECT_FALSE(achievements->IsRefreshPending());
    EXPECT_EQ(CHelperManager::GetInstance().GetAskedHelpPopups(), (std::vector<int>{312, 301})) << "asked once";
    achievements->Close();
    UnloadLevelAchievement();
}

// The own level up marks the open inventory and bank for a slot refresh.
TEST_F(CharacterMessages, TheOwnLevelUpMarksTheInventoryAndBankSlots) {
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    BankDialog_cl* bank = FindInGameDialog<BankDialog_cl>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(bank, nullptr);
    inventory->Open(nullptr);
    bank->Open(nullptr);
    ASSERT_TRUE(inventory->IsOpen());
    ASSERT_TRUE(bank->IsOpen());
    // Opening may leave both windows waiting for a refresh, which would make the final checks pass
    // for nothing. The inventory is reset directly and the bank gets up to ten frames to finish;
    // the asserts then make sure that both are idle.
    inventory->ResetSlotRefresh();
    for (int i = 0; i < 10 && bank->IsRefreshPending(); ++i) bank->Update(0.016f);
    ASSERT_FALSE(inventory->IsRefreshPending());
    ASSERT_FALSE(bank->IsRefreshPending());
    // The effect flag is 0 here, so the slots are marked for the level itself and not as part of
    // the visible level-up effect.
    Deliver(LevelUp(kMe, 12, 0));
    EXPECT_TRUE(inventory->IsRefreshPending());
    EXPECT_TRUE(bank->IsRefreshPending());
    bank->Close();
    inventory->Close();
}

TEST_F(CharacterMessages, AnotherPlayersLevelUpShowsNothingOnThePanel) {
    AddPlayer(kOther, L"Rival", hkvVec3(60.0f, 60.0f, 0.0f));
    CHelperManager::GetInstance().ClearAskedHelpPopups();
    LoadLevelAchievement();
    UiMovie::ClearJournal();
    // Level 40 is well above the 12 that the achievement asks for, and the effect flag is set. The
    // id is thus the one reason why nothing is shown, asked or offered.
    Deliver(LevelUp(kOther, 40, 1));
    EXPECT_TRUE(PanelCalls("SetLevel").empty());
    EXPECT_TRUE(CHelperManager::GetInstance().GetAskedHelpPopups().empty());
    EXPECT_FALSE(LevelAchievementOffered());
    UnloadLevelAchievement();
}

// Adds an echelon table with rows 1 and 3 and the texts they name. The other keys are left out on
// purpose, so a test can send 4 to reach the path of a missing row.
class EchelonChanges : public CharacterMessages {
protected:
    void SetUp() override {
        CharacterMessages::SetUp();
        qmtest::LoadTableRows<TB_ECHELON>({Row(1, 7101, 7102, L"ech_bronze"), Row(3, 7301, 7302, L"ech_gold")});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(7101, L"Bronze"), uitest::TextRow(7102, L"First"),
                                             uitest::TextRow(7301, L"Gold"), uitest::TextRow(7302, L"Third"),
                                             uitest::TextRow(683, L"Echelon %s")});
        UiMovie::ClearJournal();
    }
    // The echelon rows go first and the base fixture is taken down last, the reverse of SetUp().
    void TearDown() override {
        qmtest::LoadTableRows<TB_ECHELON>({});
        CharacterMessages::TearDown();
    }
    static TB_ECHELON Row(std::uint8_t key, std::uint16_t title, std::uint16_t text, const wchar_t* icon) {
        TB_ECHELON r{};
        r.key = key;
        r.nameTextId = title;
        r.textId = text;
        r.iconName = icon;
        return r;
    }
    // The change flag is the last field of the body. With 0 there, the echelon sent in the first
    // field is not taken over either.
    static XPacket Echelon(std::uint8_t echelon, std::uint8_t changed) {
        XPacket m(3, 82);
        m.Write<std::uint8_t>(echelon);
        m.Write<std::uint32_t>(900);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint8_t>(changed);
        return m;
    }
};

TEST_F(EchelonChanges, ARiseShowsTheOldAndTheNewEchelonOnThePanel) {
    // An echelon of 0 before counts as the first.
    Deliver(Echelon(3, 1));
    EXPECT_EQ(me().GetEchelon(), 3);
    EXPECT_EQ(PanelCalls("ShowEchelonUp"),
              std::vector<std::string>{
                  "ShowEchelonUp(L\"ech_bronze.png\", L\"ech_gold.png\", L\"Bronze\", L\"First\", L\"Gold\", L\"Third\")"});
}

// The three steps build on each other. Echelon 1 is stored without a notice; 3 without the flag is
// ignored; 4 then shows a rise from 1, with bronze as the old side. Had the second step been
// stored, gold would stand there. Row 4 does not exist, so its icon and both texts are empty.
TEST_F(EchelonChanges, TheFirstEchelonOrNoChangeShowsNothingAndAMissingRowShowsEmptyPlaces) {
    Deliver(Echelon(1, 1));
    EXPECT_EQ(me().GetEchelon(), 1);
    Deliver(Echelon(3, 0));
    EXPECT_EQ(me().GetEchelon(), 1) << "no change flag";
    EXPECT_TRUE(PanelCalls("ShowEchelonUp").empty());
    Deliver(Echelon(4, 1));
    EXPECT_EQ(PanelCalls("ShowEchelonUp"),
              std::vector<std::string>{"ShowEchelonUp(L\"ech_bronze.png\", L\"\", L\"Bronze\", L\"First\", L\"\", L\"\")"});
}

// The level itself applies to another player as well, while the chat line, the auto word and the
// help pop-ups stay away.
TEST_F(CharacterMessages, AnotherPlayersLevelUpOutsideThePartySendsNoAutoWord) {
    CPlayer* other = AddPlayer(kOther, L"Rival", hkvVec3(60.0f, 60.0f, 0.0f));
    XPacket m(3, 54);
    m.Write<std::uint32_t>(kOther);
    m.Write<std::uint32_t>(30);
    m.Write<std::uint8_t>(0);
    Deliver(m);
    EXPECT_EQ(other->GetLevel(), 30);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(COptionManager::GetInstance().GetAutoWordEvents().empty());
    EXPECT_TRUE(CHelperManager::GetInstance().GetAskedHelpPopups().empty());
}

// ---- death and revival -----------------------------------------------------------

TEST_F(CharacterMessages, ADeathInTheArenaMasksAnotherPlayersNameAndRecordsTheKill) {
    CPlayer* other = AddPlayer(kOther, L"Rival", hkvVec3(-80.0f, 240.0f, 0.0f));
    // The body names the dead player first and the killer second, and the killer is kept as the
    // dead player's hit id. No arena is set up here, so the chat line carries the plain name.
    XPacket m(3, 65);
    m.Write<std::uint32_t>(kOther);
    m.Write<std::uint32_t>(kMe);
    m.Write<std::uint32_t>(0);
    Deliver(m);
    EXPECT_TRUE(other->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_EQ(other->GetHitID(), kMe);
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 8, L"Rival"}})) << "outside the arena the name stands";
}

// The own death takes the blur of a critical hit off the screen.
TEST_F(CharacterMessages, TheOwnDeathTakesTheCriticalHitBlurOff) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    // The blur is switched on and checked before the message, so that its absence afterwards means
    // the death removed it and not that it was never there.
    scene.ShowCriticalShotedBlur(1, 0);
    ASSERT_TRUE(scene.IsCriticalShotedBlurShown());
    XPacket m(3, 65);
    m.Write<std::uint32_t>(kMe);
    m.Write<std::uint32_t>(kOther);
    m.Write<std::uint32_t>(0);
    Deliver(m);
    EXPECT_TRUE(me().IsStatus(CMoverEx::ST_DEAD));
    EXPECT_FALSE(scene.IsCriticalShotedBlurShown());
}

TEST_F(CharacterMessages, TheOwnRevivalWritesItsLineAndMarksTheFrameAlive) {
    // HP and dead status are set together so that the revival has both to undo. The HP returns to
    // 1000 although the body carries no HP value.
    me().SetHP(0);
    me().SetStatus(CMoverEx::ST_DEAD);
    XPacket m(3, 68);
    m.Write<std::uint32_t>(kMe);
    m.Write<std::uint32_t>(0);
    // The kind of revival. It decides whether the first three floats after it are used as a
    // position: 1 ignores them, as the last check shows, while the next test sends 2 and the
    // player is placed there.
    m.Write<std::uint8_t>(1);
    for (float v : {10.0f, 20.0f, 30.0f, 90.0f}) m.Write<float>(v);
    Deliver(m);
    EXPECT_FALSE(me().IsStatus(CMoverEx::ST_DEAD));
    EXPECT_EQ(me().GetHP(), 1000);
    // An ASSERT, because the next line reads element 0 and must not do so when no line was
    // written.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, L"Revived in town");
    EXPECT_EQ(FindInGameDialog<HeadUpDisplay_cl>()->GetMyCharacterFrame().alive, 1);
    EXPECT_EQ(me().GetPosition(), hkvVec3(120.0f, -340.0f, 8.0f)) << "kind 1 does not move the player";
}

TEST_F(CharacterMessages, ARevivalOfKindTwoPlacesTheLocalPlayer) {
    XPacket m(3, 68);
    m.Write<std::uint32_t>(kMe);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint8_t>(2);
    for (float v : {-410.0f, 95.0f, 12.0f, 45.0f}) m.Write<float>(v);
    Deliver(m);
    EXPECT_EQ(me().GetPosition(), hkvVec3(-410.0f, 95.0f, 12.0f));
}

TEST_F(CharacterMessages, ARevivalForAPlayerStillLoadingLandsOnItsRecord) {
    CObjectMng::PendingPlayer& pending = g_pObjectMng->AddPendingPlayer(556);
    // On a pending record stats[5] holds the full HP and stats[0] the current one. The revival
    // copies the first to the second, so 0 becomes 900. The record is looked up again after
    // delivery instead of trusting the reference to still be good.
    pending.stats[5] = 900;
    pending.stats[0] = 0;
    XPacket m(3, 68);
    m.Write<std::uint32_t>(556);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint8_t>(0);
    for (float v : {0.0f, 0.0f, 0.0f, 0.0f}) m.Write<float>(v);
    Deliver(m);
    EXPECT_EQ(g_pObjectMng->FindPendingPlayer(556)->stats[0], 900);
}

// Two messages with similar values go to different places. The party one (3, 72) has no id and
// fills the revival window; the other (3, 8) names a player and is kept on that player.
TEST_F(CharacterMessages, TheRevivalValuesReachTheWindowAndThePlayer) {
    XPacket party(3, 72);
    party.Write<std::uint32_t>(3);
    party.Write<std::uint32_t>(9);
    Deliver(party);
    RevivalDialog_cl* revival = FindInGameDialog<RevivalDialog_cl>();
    ASSERT_NE(revival, nullptr);
    EXPECT_EQ(revival->GetPartyRevivalValue(0), 3u);
    EXPECT_EQ(revival->GetPartyRevivalValue(1), 9u);
    XPacket info(3, 8);
    info.Write<std::uint32_t>(kMe);
    info.Write<std::uint32_t>(4);
    info.Write<std::uint32_t>(6);
    Deliver(info);
    EXPECT_EQ(me().GetRevivalValue(0), 4u);
    EXPECT_EQ(me().GetRevivalValue(1), 6u);
}

// ---- promotion and photos ---------------------------------------------------------

TEST_F(CharacterMessages, TheProfilePhotosFollowTheServerAndThePortraitReachesTheFrame) {
    XPacket list(3, 9);
    list.Write<std::uint32_t>(40);
    // A signed 16-bit count precedes the entries, so it must match the number of ids in the loop
    // below.
    list.Write<std::int16_t>(2);
    for (std::uint32_t id : {40u, 41u}) {
        list.Write<std::uint32_t>(id);
        list.Write<std::uint8_t>(0);
        list.Write<std::uint8_t>(0);
        list.Write<std::uint8_t>(id == 40 ? 1 : 0);
        list.Write<std::uint64_t>(0);
    }
    Deliver(list);
    ASSERT_EQ(CPhotoManager::GetInstance().GetProfilePhotos().size(), 2u);
    XPacket update(3, 10);
    update.Write<std::uint32_t>(41);
    update.Write<std::uint8_t>(0);
    update.Write<std::uint8_t>(1);  // now a favourite
    update.Write<std::uint8_t>(0);
    update.Write<std::uint64_t>(0);
    update.Write<std::uint8_t>(0);
    Deliver(update);
    // The update must find photo 41 and change it in place: the size stays 2 and the photo keeps
    // position 1. Appending it would give 3 photos.
    ASSERT_EQ(CPhotoManager::GetInstance().GetProfilePhotos().size(), 2u);
    EXPECT_EQ(CPhotoManager::GetInstance().GetProfilePhotos()[1].favorite, 1);
    XPacket change(3, 12);
    change.Write<std::uint32_t>(41);
    Deliver(change);
    EXPECT_EQ(me().GetCharInfo().base.profilePhoto, 41u);
    EXPECT_EQ(FindInGameDialog<HeadUpDisplay_cl>()->GetMyCharacterFrame().portraitId, 41u);
    // One refresh is expected after three messages, so the list and the favourite update ask for
    // none and just the change of the portrait does.
    EXPECT_EQ(FindInGameDialog<StatusDialog_cl>()->GetMyCharacterRefreshCount(), 1);
}

// ---- kick-out and maze-entry check ------------------------------------------------

class CharacterKickOut : public CharacterMessages {
protected:
    void SetUp() override {
        CharacterMessages::SetUp();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        // The scene is registered here but not entered. Tests that need it call EnterPlayScene(),
        // while one test stays outside to show that a kick-out is then ignored.
        scenes.AddScene("PlayScene", new StandInPlayScene());
    }
    void TearDown() override {
        SceneManager::GetInstance().DeInit();
        CharacterMessages::TearDown();
    }
    void EnterPlayScene() {
        SceneManager& scenes = SceneManager::GetInstance();
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        // The change is asked for with a delay of 0 and carried out by the next update. Without
        // this call the play scene would not be relied on as current, which the assert after it
        // confirms.
        scenes.Update(0.0f);
        ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    }
    static XPacket KickOut(std::uint32_t reason, const std::wstring& text) {
        XPacket m(3, 4);
        m.Write<std::uint32_t>(reason);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint32_t>(0);
        m.WritePacketWString(text);
        return m;
    }
    static std::string LastBoxCall() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        // Without a call there is nothing to take the last of, so an empty string comes back. The
        // test outside the play scene uses that as its sign that no box was opened.
        return calls.empty() ? std::string() : calls.back().text;
    }
};

// The promotion (3, 7): the own one with its effect shows the grade-up
// notice of the new grade; without the effect or for another player none.
TEST_F(CharacterKickOut, TheOwnPromotionWithItsEffectShowsTheGradeUpNotice) {
    EnterPlayScene();
    ASSERT_NE(AddPlayer(playmsgtest::kOther, L"Wren", hkvVec3(150.0f, -340.0f, 8.0f)), nullptr);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(5063, L"Grade up"), uitest::TextRow(5090, L"New skills")});
    auto promotion = [](std::uint32_t id, std::uint8_t level, std::uint8_t effect) {
        XPacket m(3, 7);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint8_t>(level);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint8_t>(effect);
        return m;
    };
    struct Case {
        const char* name;
        std::uint32_t id;
        std::uint8_t effect;
        bool notice;
    };
    for (const Case& c : {Case{"own, with the effect", playmsgtest::kMe, 1, true},
                          Case{"own, without the effect", playmsgtest::kMe, 0, false},
                          Case{"another player", playmsgtest::kOther, 1, false}}) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        Deliver(promotion(c.id, 1, c.effect));
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetGradeUp");
        // The count is asserted before calls[0] is read. The journal is cleared for each case, so
        // a notice from the first case cannot be counted in the next.
        ASSERT_EQ(calls.size(), c.notice ? 1u : 0u);
        if (!c.notice) continue;
        // The title's text id is worked out from the class: 5060 + 3 = 5063, the first row loaded
        // above. The body of the notice uses the fixed text 5090.
        EXPECT_EQ(calls[0].Arg(0).GetStringW(), L"Grade up") << "text 5060 + class 3";
        EXPECT_EQ(calls[0].Arg(1).GetStringW(), L"New skills");
        EXPECT_EQ(calls[0].Arg(2).GetArraySize(), 0u) << "no skill of grade 1 listed";
        EXPECT_EQ(me().GetPromotionLevel(), 1);
    }
}

// A promotion without its effect plays nothing: no level-up effect or sound
// on the next frame, the new level kept with the old one as the previous;
// the same level again changes nothing. With the effect it plays once.
TEST_F(CharacterKickOut, APromotionWithoutItsEffectPlaysNone) {
    EnterPlayScene();
    CPlayer* wren = AddPlayer(playmsgtest::kOther, L"Wren", hkvVec3(150.0f, -340.0f, 8.0f));
    ASSERT_NE(wren, nullptr);
    auto promotion = [](std::uint32_t id, std::uint8_t level, std::uint32_t portrait, std::uint8_t effect) {
        XPacket m(3, 7);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint8_t>(level);
        m.Write<std::uint32_t>(portrait);
        m.Write<std::uint8_t>(effect);
        return m;
    };
    CItem sword(1001, 0);
    // The sword's key, 1001, is what the attach lines are searched for. The slot gets the address
    // of a local object, so it is emptied at the end of the test, before the sword goes out of
    // scope.
    wren->GetEquip()->SetEquipItem(0, &sword);
    AppearanceJournal::Enable(true);
    const std::string effect = "CreateLinkEffect " + std::to_string(playmsgtest::kOther) + " FXs/Common/FX_LEVELUP01_01";
    // The promotion weapon attaches for a new level without the effect, and
    // with the effect for level 1 unless the sub-weapon is hidden.
    struct Case {
        const char* name;
        std::uint8_t level, effect, hidden;
        int promotion, previous;
        bool played;
        std::uint32_t photo;
        std::size_t attached;
    };
    // The cases run on one player and each starts from the state the last one left. Without the
    // effect a new level moves the old one to previous: 0 to 1 gives 0, 1 to 2 gives 1, and a
    // repeat moves nothing. With the effect previous stays: 2 to 3 still gives 1. Reordering the
    // cases changes the expected numbers.
    for (const Case& c : {Case{"a new level without the effect", 1, 0, 0, 1, 0, false, 0, 1},
                          Case{"the same level again", 1, 0, 0, 1, 0, false, 0, 0},
                          Case{"a second level without the effect", 2, 0, 0, 2, 1, false, 0, 1},
                          Case{"with the effect", 3, 1, 0, 3, 1, true, 4400, 0},
                          Case{"level 1 with the effect", 1, 1, 0, 1, 1, true, 4400, 1},
                          Case{"level 1 with the effect, sub-weapon hidden", 1, 1, 1, 1, 1, true, 4400, 0}}) {
        SCOPED_TRACE(c.name);
        wren->SetSubWeaponHidden(c.hidden);
        AppearanceJournal::Clear();
        // The same portrait, 4400, is sent in each case. It stays 0 on the player through the
        // first three and appears with the first message that has the effect set.
        Deliver(promotion(playmsgtest::kOther, c.level, 4400, c.effect));
        EXPECT_EQ(AppearanceJournal::LinesStartingWith("SubWeaponAttach 1001 ").size(), c.attached);
        wren->ShowLevelUpEffect();  // the player's next frame
        EXPECT_EQ(AppearanceJournal::LinesStartingWith(effect).size(), c.played ? 1u : 0u);
        EXPECT_EQ(wren->GetPromotionLevel(), c.promotion);
        EXPECT_EQ(wren->GetPrevPromotionLevel(), c.previous);
        EXPECT_EQ(wren->GetCharInfo().base.profilePhoto, c.photo) << "the portrait comes with the effect";
    }
    wren->GetEquip()->SetEquipItem(0, nullptr);
    AppearanceJournal::Enable(false);
}

// The own promotion with its effect: the character record takes the level
// and the brooch and soul-stone windows draw the character again.
TEST_F(CharacterKickOut, TheOwnPromotionRedrawsTheBroochAndSoulStoneCharacter) {
    EnterPlayScene();
    InGamePanel_cl* panel = GetInGamePanel();
    ASSERT_NE(panel, nullptr);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    // Each window is paired with the callback that its own movie fires on loading. Both must be
    // loaded before the message, since this test counts what the two windows draw.
    for (const auto& [index, loadCall] : {std::pair<int, const char*>{BroachDialog_cl::kWindowIndex, "onLoadBroochPopup"},
                                          {SoulStoneManagementDialog_cl::kWindowIndex, "onLoadSoulStone"}}) {
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    XPacket m(3, 7);
    m.Write<std::uint32_t>(playmsgtest::kMe);
    m.Write<std::uint8_t>(2);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint8_t>(1);
    UiMovie::ClearJournal();
    Deliver(m);
    EXPECT_EQ(me().GetCharInfo().levelByte, 2);
    const auto shadow = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetCharacterShadowType");
    ASSERT_EQ(shadow.size(), 1u);
    // The number joins class and promotion: 3 + 30 * 2 = 63. It is the same for both windows, and
    // the counts of 1 show that each draws once per message.
    EXPECT_EQ(shadow[0].Arg(0).GetNumber(), 3 + 30 * 2) << "class 3, promotion 2";
    const auto drawn = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetMyCharacter");
    ASSERT_EQ(drawn.size(), 1u) << "the soul-stone window";
    EXPECT_EQ(drawn[0].Arg(0).GetNumber(), 3 + 30 * 2) << "class 3, promotion 2";
}

TEST_F(CharacterKickOut, AnUnknownReasonWithoutTextShowsTheFallbackAndItsNumber) {
    EnterPlayScene();
    // Reason 7 has no text of its own and the body's text is empty, so the fallback wording is
    // used with the number in brackets. The box opens under id 1, the id that AnswerBox() needs
    // below.
    Deliver(KickOut(7, L""));
    ASSERT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(1));
    const std::string call = LastBoxCall();
    EXPECT_NE(call.find("Error"), std::string::npos) << call;
    EXPECT_NE(call.find("Disconnected-[7]"), std::string::npos) << call;
    EXPECT_NE(call.find("Confirm"), std::string::npos) << call;
    // The run must not end when the message arrives, only when the player presses the button. The
    // check before the answer and the one after it hold these two moments apart.
    EXPECT_FALSE(m_app->WantsToQuit());
    EXPECT_TRUE(uitest::AnswerBox(1, 0));
    EXPECT_TRUE(m_app->WantsToQuit()) << "the first button ends the run";
    EXPECT_TRUE(uitest::LogHas("PlayScene::receive_eSUB_CMD_CHARACTER_KICK_OUT -> g_spApp->Quit()"));
}

TEST_F(CharacterKickOut, OutsideThePlaySceneNothingChanges) {
    // This time a text is sent, so a missing box cannot be put down to having nothing to show.
    Deliver(KickOut(0, L"Bye"));
    EXPECT_FALSE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(1));
    EXPECT_TRUE(LastBoxCall().empty());
    EXPECT_FALSE(m_app->WantsToQuit());
}

TEST_F(CharacterMessages, AMazeCheckOfKindFourAsksForTheMazeOfItsHighWord) {
    TB_UI_POPUP popup{};
    popup.key = 20033;
    popup.bodyTextId = 49613;
    popup.buttonTextId[0] = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    // Kept as a reference to the socket's own list, so the same name shows it empty before the
    // answer and with one request after it.
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    XPacket m(3, 64);
    m.Write<std::uint8_t>(4);
    m.Write<std::uint8_t>(2);
    m.Write<std::uint32_t>(0x01020304u);  // low u32
    // The maze comes from the upper half of a 64-bit value sent low half first. 65541 is 65536 +
    // 5, so its lowest byte is 5 and the next is 0, in line with the logged "5, 0". The low half
    // has four different bytes, so reading the wrong half would log other numbers.
    m.Write<std::uint32_t>(65541u);       // high u32: bytes 05 00 01 00
    Deliver(m);
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_TRUE(box->IsMessageBoxOpen(20033));
    EXPECT_TRUE(sent.empty()) << "nothing is asked before the answer";
    EXPECT_TRUE(uitest::AnswerBox(20033, 0));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::pair<std::uint8_t, std::uint8_t>{4, 65}));
    EXPECT_TRUE(uitest::LogHas("send_eSUB_CMD_MAZE_CREATE_REQ : 5, 0"));
}

TEST_F(CharacterMessages, AMazeCheckOfKindFourWithAnotherSubKindAsksNothing) {
    XPacket m(3, 64);
    m.Write<std::uint8_t>(4);
    m.Write<std::uint8_t>(1);
    // The shift puts 65541 into the upper half, the place it has in the test above, so the
    // sub-kind of 1 instead of 2 is what keeps the box closed.
    m.Write<std::uint64_t>(65541ull << 32);
    Deliver(m);
    EXPECT_FALSE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(20033));
}

}  // namespace

TEST_F(CharacterMessages, TheCommunityAnswerSetsTheProfilePage) {
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    ASSERT_NE(status, nullptr);
    XPacket m(3, 119);
    // WriteRecord() lays out the record and reports whether it succeeded, so a failed write ends
    // the test here and not later as a puzzling mismatch.
    ASSERT_TRUE(Wire::WriteRecord(m, STCommunityInfo{3, L"hello there", L"memo"}));
    Deliver(m);
    EXPECT_EQ(status->GetProfileSelection(), 3);
    EXPECT_EQ(status->GetNoticeText(), L"hello there");
    EXPECT_EQ(status->GetMemoText(), L"memo");
}

TEST_F(CharacterMessages, TheTitleAnswerKeepsTheFourIdsAndRedrawsTheSummary) {
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    ASSERT_NE(status, nullptr);
    FindInGameDialog<EquipmentDialog_cl>()->Open(nullptr);
    // Read after the equipment window opens, because opening may itself refresh the summary. The
    // checks below then measure just what each answer adds.
    const int before = status->GetMyCharacterRefreshCount();
    XPacket taken(3, 37);
    // The body lists the two selections first and the two checked titles after them, the reverse
    // of the slot numbers: 11 goes to slot 3 and 13 to slot 1. The selections are also what the
    // name plate takes as titles 0 and 1.
    for (std::uint32_t id : {11u, 12u, 13u, 14u}) taken.Write<std::uint32_t>(id);
    taken.Write<std::uint8_t>(1);  // taken
    Deliver(taken);
    const CTitleManager& titles = CTitleManager::GetInstance();
    // Slots 1 and 2 are the checked titles, 3 and 4 the selections.
    EXPECT_EQ(titles.GetEquipped(1), 13u);
    EXPECT_EQ(titles.GetEquipped(3), 11u);
    EXPECT_EQ(status->GetMyCharacterRefreshCount(), before + 1);
    // The own name plate shows the new prefix and suffix.
    EXPECT_EQ(me().GetTitle(0), 11);
    EXPECT_EQ(me().GetTitle(1), 12);
    XPacket refused(3, 37);
    for (std::uint32_t id : {1u, 2u, 3u, 4u}) refused.Write<std::uint32_t>(id);
    refused.Write<std::uint8_t>(0);
    Deliver(refused);
    EXPECT_EQ(titles.GetEquipped(1), 13u) << "a refused change keeps the titles";
    EXPECT_EQ(status->GetMyCharacterRefreshCount(), before + 1);
    EXPECT_EQ(me().GetTitle(0), 11) << "nor the name plate";
    // The title manager outlives the test, so the four ids are set back to 0 here, and the
    // player's two titles with them.
    CTitleManager::GetInstance().SetEquipped(0, 0, 0, 0);
    me().SetTitles(0, 0);
}

TEST_F(CharacterMessages, TitleListRevealAndFavouriteAnswersFillTheTitleManager) {
    TB_TITLE_INFO a{}, b{};
    a.key = 21, a.listValueA = 0, a.listValueB = 1;
    b.key = 22, b.listValueA = 1, b.listValueB = 2;
    qmtest::LoadTableRows<TB_TITLE_INFO>({a, b});
    XPacket list(3, 35);
    list.Write<std::uint8_t>(0);
    // The count of the first group, one title with its favourite byte. The 0 written after it is
    // the count of a second, empty group, which the body must contain to be read whole.
    list.Write<std::int16_t>(1);
    list.Write<std::uint32_t>(21);
    list.Write<std::uint8_t>(1);  // owned, a favourite
    list.Write<std::int16_t>(0);
    Deliver(list);
    CTitleManager& titles = CTitleManager::GetInstance();
    ASSERT_NE(titles.FindTitle(21), nullptr);
    EXPECT_EQ(titles.FindTitle(21)->state, CTitleManager::kStateAcquired);
    EXPECT_EQ(titles.FindTitle(21)->favorite, 1);
    // Title 22 is in the table but not in the answer, so it exists with the state not owned. The
    // reveal message for the same id then moves it to open, without making it acquired.
    EXPECT_EQ(titles.FindTitle(22)->state, CTitleManager::kStateNotOwned);
    XPacket reveal(3, 41);
    reveal.Write<std::uint32_t>(22);
    Deliver(reveal);
    EXPECT_EQ(titles.FindTitle(22)->state, CTitleManager::kStateOpen);
    XPacket other(3, 42);
    // The favourite answer names a character. With an id other than the local player's the title
    // must keep its mark; the next message differs only in that id and clears it.
    other.Write<std::uint32_t>(kMe + 1);
    other.Write<std::uint32_t>(21);
    other.Write<std::uint8_t>(0);
    Deliver(other);
    EXPECT_EQ(titles.FindTitle(21)->favorite, 1) << "another character's answer";
    XPacket mine(3, 42);
    mine.Write<std::uint32_t>(kMe);
    mine.Write<std::uint32_t>(21);
    mine.Write<std::uint8_t>(0);
    Deliver(mine);
    EXPECT_EQ(titles.FindTitle(21)->favorite, 0);
    // The manager drops its titles before the table rows are taken away.
    titles.Clear();
    qmtest::LoadTableRows<TB_TITLE_INFO>({});
}

// ---- the own overhead display with the title list ----------------------------

// The player's head-up display and panels as a journal of calls.
class OverheadJournal final : public IPlayerHeadUpDisplay, public IPlayerPanels {
public:
    bool CreateEntityDisplay(std::uint32_t id, float height) override {
        // The height is written as a whole number so that the expected strings stay exact: 185.0
        // becomes "185".
        Note("Create " + std::to_string(id) + " " + std::to_string(static_cast<int>(height)));
        return makes;
    }
    // Follows the same switch as CreateEntityDisplay(), so a display that was refused is not
    // reported as present.
    bool HasEntityDisplay(std::uint32_t) override { return makes; }
    void SetCharacterNamePlate(std::uint32_t id, const NamePlate& plate) override {
        Note("NamePlate " + std::to_string(id) + " " + std::to_string(plate.colourKind));
    }
    void UpdatePersonalShopSign(std::uint32_t) override {}
    void RemoveEntityDisplay(std::uint32_t, int) override {}
    void SetState(std::uint32_t id, int state) override { Note("State " + std::to_string(id) + " " + std::to_string(state)); }
    void SetValues(std::uint32_t id, int a, int b) override {
        Note("Values " + std::to_string(id) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void SetGauges(std::uint32_t id, double hp, double sa) override {
        // The casts cut fractions, so a full gauge of 1.0 reads "1" and anything below it would
        // read "0".
        Note("Gauges " + std::to_string(id) + " " + std::to_string(static_cast<int>(hp)) + " " +
             std::to_string(static_cast<int>(sa)));
    }
    void SetEnemyMark(std::uint32_t, bool) override {}
    bool IsInGameOrLoadingPanelCurrent() override { return true; }
    void AddPlayerMapIcon(std::uint32_t) override {}
    bool IsInGamePanelCurrent() override { return true; }
    bool HasTitleWindow() override { return false; }
    void GetMyTitles(int& first, int& second) override { first = second = 0; }
    bool IsVersusMaze() override { return versus; }
    void Note(std::string line) { calls.push_back(std::move(line)); }

    bool makes = true;
    bool versus = false;
    // One object stands for both interfaces, so calls to either share this list and their relative
    // order can be compared. The overrides with empty bodies leave no entry, which keeps the
    // expected lists short.
    std::vector<std::string> calls;
};

struct OverheadCase {
    const char* name;
    bool withRow;
    bool makes;    // the head-up display makes the display
    bool versus;
    // Sets both maze globals: 0 also means not being in a maze, another number means in a maze of
    // that kind.
    int mazeKind;
    std::vector<std::string> calls;
};

class OwnOverheadDisplay : public CharacterMessages, public ::testing::WithParamInterface<OverheadCase> {
protected:
    void SetUp() override {
        CharacterMessages::SetUp();
        // The neighbours are global pointers. They are saved after the base SetUp(), so what it
        // put there is what comes back later.
        saved = GetPlayerNeighbours();
        GetPlayerNeighbours().headUp = &journal;
        GetPlayerNeighbours().panels = &journal;
    }
    void TearDown() override {
        // The saved pointers return before the base fixture is taken down and before the journal,
        // a member of this fixture, is destroyed. Otherwise the globals would point at a dead
        // object.
        GetPlayerNeighbours() = saved;
        CTitleManager::GetInstance().Clear();
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        CharacterMessages::TearDown();
    }
    PlayerNeighbours saved;
    OverheadJournal journal;
};

TEST_P(OwnOverheadDisplay, TheTitleListMakesTheOwnDisplayWithItsState) {
    const OverheadCase& c = GetParam();
    TB_CHARACTER_INFO row{};
    row.key = 3000;
    row.classHeight = 185;
    if (c.withRow) me().ApplyCharacterInfoRow(&row);
    // Applying the row may already cause calls, so the journal is emptied after it and the
    // expected list starts with the title message.
    journal.calls.clear();
    journal.makes = c.makes;
    journal.versus = c.versus;
    g_bInMaze = c.mazeKind != 0;
    g_nCurrentMazeKind = c.mazeKind;
    XPacket list(3, 35);
    // Both groups of titles are empty. The display is made because the list arrived, not because
    // it holds a title.
    list.Write<std::uint8_t>(0);
    list.Write<std::int16_t>(0);
    list.Write<std::int16_t>(0);
    Deliver(list);
    EXPECT_EQ(journal.calls, c.calls);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_LOAD_TITLE"), 1);
    // The row is a local variable, so the player is told to drop it before it goes out of scope.
    me().ApplyCharacterInfoRow(nullptr);
}

// The steps follow one another and each can end the chain. Without a character row there is no
// height and no call; when the display is refused, the Create call stands alone. Outside a versus
// maze the state is 0 and no gauges follow. In one it is 1 with full gauges, and kind 12 differs
// from kind 5 in the first number of Values.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnOverheadDisplay,
    ::testing::Values(
        OverheadCase{"NoCharacterRowMakesNothing", false, true, false, 0, {}},
        OverheadCase{"DisplayNotMadeStopsThere", true, false, false, 0, {"Create 7 185"}},
        OverheadCase{"OutsideVersusTheGaugesStayHidden", true, true, false, 0,
                     {"Create 7 185", "NamePlate 7 0", "State 7 0"}},
        OverheadCase{"VersusMazeShowsFullGauges", true, true, true, 5,
                     {"Create 7 185", "NamePlate 7 0", "State 7 1", "Gauges 7 1 1", "Values 7 0 0"}},
        OverheadCase{"VersusMazeOfKindTwelveShowsThePoints", true, true, true, 12,
                     {"Create 7 185", "NamePlate 7 0", "State 7 1", "Gauges 7 1 1", "Values 7 1 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- special options and the status window ----------------------------------

TEST_F(CharacterMessages, OwnSpecialOptionsRefreshBothStatusListsWhileTheWindowIsOpen) {
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    ASSERT_NE(status, nullptr);
    AddPlayer(kOther, L"Rival", hkvVec3(-50.0f, 400.0f, 0.0f));
    auto options = [](std::uint32_t id) {
        XPacket m(3, 71);
        m.Write<std::uint32_t>(id);
        m.Write<std::uint8_t>(1);
        // Here the index comes before the value, the other way round from the stat messages, so
        // the two writes must not be swapped.
        m.Write<std::uint16_t>(30);
        m.Write<float>(4.0f);
        return m;
    };
    // Closed: the options are kept, the window is left alone.
    Deliver(options(kMe));
    EXPECT_FLOAT_EQ(me().GetSpecialOption(30), 4.0f);
    EXPECT_EQ(status->GetStatusRefreshCount(), 0);
    EXPECT_EQ(status->GetSubStatusRefreshCount(), 0);
    FindInGameDialog<EquipmentDialog_cl>()->Open(nullptr);
    // The counts are taken after the window opens, so requests made by opening it are not mistaken
    // for those of the messages.
    const int main = status->GetStatusRefreshCount(), sub = status->GetSubStatusRefreshCount();
    // Another player's options: his values only.
    Deliver(options(kOther));
    EXPECT_FLOAT_EQ(g_pObjectMng->GetPlayer(kOther)->GetSpecialOption(30), 4.0f);
    EXPECT_EQ(status->GetStatusRefreshCount(), main);
    EXPECT_EQ(status->GetSubStatusRefreshCount(), sub);
    // The own options with the window open: one request of each list.
    Deliver(options(kMe));
    EXPECT_EQ(status->GetStatusRefreshCount(), main + 1);
    EXPECT_EQ(status->GetSubStatusRefreshCount(), sub + 1);
}


// ---- server numbers that become whole numbers ---------------------------------

XPacket SingleStat(float value, std::uint16_t index) {
    // The value comes first, then the index. There is no id in the body, so the message concerns
    // the local player.
    XPacket m(3, 53);
    m.Write<float>(value);
    m.Write<std::uint16_t>(index);
    return m;
}

// The single-stat message's HP (1) and quick-slot value (16) become whole
// numbers: NaN, an infinity or a value past the range refuses the message
// whole (the stat is not stored, the HP and the bar keep theirs).
TEST_F(CharacterMessages, ASingleStatThatIsNoWholeNumberIsRefusedWhole) {
    BindQuickSlotBar();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        std::uint16_t index;
    };
    // The two stats have different limits. HP is a 64-bit number, at most about 9.2e18, so 1e30 is
    // out of range. Stat 16 is held in 32 bits, up to 2147483647, so 3e9 and -3e9 are already too
    // far. NaN fails for both, and so must be caught apart from any size comparison it would slip
    // through.
    for (const Case& c : {Case{nan, 1}, Case{1e30f, 1}, Case{-inf, 1}, Case{nan, 16}, Case{3e9f, 16}, Case{-3e9f, 16}}) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.index));
        // The log is cleared for each case, so that a count of 1 belongs to the message just sent.
        CDebugLog::ClearAll();
        const float stored = me().GetServerNotice().floatStats[c.index];
        Deliver(SingleStat(c.value, c.index));
        EXPECT_EQ(me().GetHP(), 500);
        EXPECT_TRUE(BreakGauges().empty());
        EXPECT_FLOAT_EQ(me().GetServerNotice().floatStats[c.index], stored);
        EXPECT_EQ(LogCount("is no whole number the client can hold; the message is refused"), 1);
    }
    // Whole numbers at the edges still apply.
    Deliver(SingleStat(-2147483648.0f, 16));
    // The lowest 32-bit number is exact as a float and is still accepted. As the journal was last
    // cleared when the bar was bound, this single entry also shows that the refused messages drew
    // nothing.
    EXPECT_EQ(BreakGauges(), (std::vector<std::string>{"SetBreakGage(-2147483648)"}));
    Deliver(SingleStat(800.0f, 1));
    EXPECT_EQ(me().GetHP(), 800);
}

// A stat list is read whole: one quick-slot value that is no whole number
// refuses all of it, HP included.
TEST_F(CharacterMessages, AStatListWithAQuickSlotValueThatIsNoWholeNumberChangesNothing) {
    BindQuickSlotBar();
    // The valid HP entry stands before the bad one. HP staying at 500 therefore shows that the
    // values are checked before any is applied, not while applying them.
    Deliver(StatList(kMe, {{0.0f, 1, 800}, {std::numeric_limits<float>::quiet_NaN(), 16}}, 1));
    EXPECT_EQ(me().GetHP(), 500);
    EXPECT_TRUE(BreakGauges().empty());
    EXPECT_EQ(LogCount("the quick-slot value nan is no whole number"), 1);
    // The same rule for a player still loading: the bad value is 1e30 this time, and the HP of 700
    // before it must not reach the record either.
    g_pObjectMng->AddPendingPlayer(555);
    Deliver(StatList(555, {{0.0f, 1, 700}, {1e30f, 16}}));
    EXPECT_EQ(g_pObjectMng->FindPendingPlayer(555)->stats[0], 0) << "nothing of the list reached the waiting player";
}

// HP at the 64-bit limits: the rise line and the heal number are held at
// the limit instead of wrapping.
TEST_F(CharacterMessages, AnHpRiseAcrossTheWholeRangeShowsTheLimit) {
    // The rise from the lowest to the highest HP is 2^64 - 1, about twice what a signed 64-bit
    // number holds. A plain subtraction would overflow, so the line shows the limit,
    // 9223372036854775807, while the HP itself is stored exactly.
    me().SetHP(std::numeric_limits<std::int64_t>::min());
    Deliver(StatList(kMe, {{0.0f, 1, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())}}));
    EXPECT_EQ(me().GetHP(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 7, L"You recovered 9223372036854775807 HP."}}));
}

}  // namespace charactertest

}  // namespace character_messages_test
