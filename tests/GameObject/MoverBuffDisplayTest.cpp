// Where a mover's buffs and numbers show outside the mover: the target
// window's icons of the object it shows, the party and force frames' tick
// counts, the own player's buff-end skill check, the defence types a buff
// disables, and who sees the damage numbers (distance, options, party,
// versus mazes) with the number call each mover and condition makes.
#include <gtest/gtest.h>

#include "Combat/VDamageVisualizer.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/MyPlayerFixture.h"
#include "Manager/CForceMgr.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Scene/WorldFlags.h"
#include "Script/ScriptHookJournal.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace regtest {
namespace {

// Each key stands for one behaviour: SetUp loads a row for every key, and the rows differ only in
// effect type, first value or one extra field. A test that loads its own buff rows has to supply
// each key it uses.
constexpr std::uint16_t kPlainBuff = 501, kAuraBuff = 502, kDisableBuff = 503, kSkillBuff = 504, kTextBuff = 505;

// Value initialisation leaves every field not named here at zero, and tests rely on that: a buff
// without its own f34 points at script row 0. Callers set the further fields (f34, f35, f36) on
// the returned copy before loading it.
TB_BUFF BuffRow(std::uint16_t key, std::uint16_t effectType, std::int32_t firstValue = 0) {
    TB_BUFF row{};
    row.key = key;
    row.f5 = effectType;
    row.f8 = 1;
    row.f9 = 10000;
    row.f15 = L"0";
    row.f33 = L"0";
    row.f22 = firstValue;
    row.f37 = 1;
    return row;
}

// The shared ground of all the tests below, the parameterised ones included. TearDown empties the
// buff table only, so a test that loads monster, script or string rows empties those tables itself
// at its end.
class BuffDisplays : public MyPlayerTest {
protected:
    void SetUp() override {
        // Some tests set the damage-information options: they are put back.
        savedGame = COptionManager::GetInstance().m_Game;
        MyPlayerTest::SetUp();
        // The UI has to be up before FindInGameDialog looks for the target window further down.
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        TB_BUFF skill = BuffRow(kSkillBuff, 0);
        skill.f35 = 7100;  // the owner's skill value
        TB_BUFF text = BuffRow(kTextBuff, 0);
        text.f36 = 1;  // shows its number
        qmtest::LoadTableRows<TB_BUFF>({BuffRow(kPlainBuff, 0), BuffRow(kAuraBuff, 10), BuffRow(kDisableBuff, 6, 0x12),
                                        skill, text});
        // Clearing the journal here lets a test count script calls from its own start, with
        // nothing left over from an earlier test.
        ScriptHookJournal::Clear();
        monster = Add<CMonster>("CMonster", 40, hkvVec3(100.0f, 0.0f, 0.0f));
        target = FindInGameDialog<TargetUI_cl>();
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override {
        // Party, force and journal are reached through global access and outlive the fixture, so
        // members or calls left here would be visible to the next test.
        CParty::GetInstance().SetMemberList({});
        CForceMgr::GetInstance().SetMembers({});
        CForceMgr::GetInstance().Clear();
        ScriptHookJournal::Clear();
        UIManager::GetInstance().Shutdown();
        qmtest::LoadTableRows<TB_BUFF>({});
        MyPlayerTest::TearDown();
        COptionManager::GetInstance().m_Game = savedGame;
    }
    // A copy of the whole option struct, so a test may change any of its fields without restoring
    // them itself.
    CGameOption savedGame;
    CMonster* monster = nullptr;
    TargetUI_cl* target = nullptr;
};

// Follows one monster through gaining, updating and losing buffs while the target window shows it,
// and reads the icon list after each step. The window is never refreshed by the test: the changes
// have to arrive from the mover's own calls.
TEST_F(BuffDisplays, TheTargetWindowFollowsTheBuffsOfTheObjectItShows) {
    // The icons need script rows; the monster a table row and a nation
    // other than the player's.
    TB_BUFF plain = BuffRow(kPlainBuff, 0), aura = BuffRow(kAuraBuff, 10);
    // f34 names the script row that supplies the icon: 1 leads to plainIcon and 2 to auraIcon
    // below.
    plain.f34 = 1, aura.f34 = 2;
    qmtest::LoadTableRows<TB_BUFF>({plain, aura});
    TB_BUFF_SCRIPT plainIcon{}, auraIcon{};
    plainIcon.key = 1, plainIcon.f4 = L"Plain";
    auraIcon.key = 2, auraIcon.f4 = L"Aura";
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({plainIcon, auraIcon});
    TB_MONSTER row{};
    row.key = 300;
    row.f21 = 2;
    qmtest::LoadTableRows<TB_MONSTER>({row});
    // The second argument, 300, is the key of the monster row loaded above. It has to be set
    // before SetupFromMonsterTable, which takes its row by it.
    monster->InitialObjectInfo(40, 300, "A");
    monster->SetupFromMonsterTable();
    monster->SetNation(2);
    target->SetTarget(monster, false);
    ASSERT_TRUE(target->IsShowingTarget(monster->GetID()));
    monster->SetBuffStatus(kPlainBuff, kMe, 1);
    ASSERT_EQ(target->GetBuffIcons(0, 0).size(), 1u);
    EXPECT_EQ(target->GetBuffIcons(0, 0)[0].buffId, kPlainBuff);
    // The time and tick setters take a slot, not a buff id, so the slot is looked up after the
    // buff is on.
    const int slot = monster->FindBuffStatus(kPlainBuff, 0);
    monster->SetBuffTime(slot, 4.5f, 3);
    EXPECT_EQ(target->GetBuffIcons(0, 0)[0].count, 3);
    EXPECT_FLOAT_EQ(target->GetBuffIcons(0, 0)[0].remaining, 4.5f);
    monster->SetBuffDotCount(slot, 2);
    EXPECT_EQ(target->GetBuffIcons(0, 0)[0].dotFlag, 2);
    // An aura of another owner shows no icon; the local player's does.
    monster->SetBuffStatus(kAuraBuff, 99, 1);
    // The icon count runs 1 with the plain buff, still 1 after the aura from owner 99, 2 after the
    // aura from the own player, and 1 again once the plain buff is cleared, with the aura as the
    // one left.
    EXPECT_EQ(target->GetBuffIcons(0, 0).size(), 1u);
    monster->SetBuffStatus(kAuraBuff, kMe, 1);
    EXPECT_EQ(target->GetBuffIcons(0, 0).size(), 2u);
    monster->ClearBuffStatus(kPlainBuff, 0, 0);
    ASSERT_EQ(target->GetBuffIcons(0, 0).size(), 1u);
    EXPECT_EQ(target->GetBuffIcons(0, 0)[0].buffId, kAuraBuff);

    // Another object's buffs leave the window alone.
    auto* other = Add<CMonster>("CMonster", 41);
    // This monster has id 41 while the window shows id 40. The buff is one that gave an icon
    // above, so only the object differs.
    other->SetBuffStatus(kPlainBuff, kMe, 1);
    EXPECT_EQ(target->GetBuffIcons(0, 0).size(), 1u);
    target->HideAllTargets();
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
    qmtest::LoadTableRows<TB_MONSTER>({});
}

// Player 50 is only in the party and player 51 only in the force, so each tick count has exactly
// one place to arrive, and a count sent to the wrong frame shows up.
TEST_F(BuffDisplays, TickCountsReachThePartyAndForceFramesOfTheirMembers) {
    auto* member = Add<CPlayer>("CPlayer", 50);
    auto* stranger = Add<CPlayer>("CPlayer", 51);
    SPartyInfo info;
    info.dwMemberID = 50;
    CParty::GetInstance().SetMemberList({info});
    ForceMemberInfo force;
    force.objectId = 51;
    CForceMgr::GetInstance().SetMembers({force});
    // The party frames show the member's buff (its script row is key 0).
    TB_BUFF_SCRIPT script{};
    script.f4 = L"Icon";
    // The row keeps key 0 because the fixture's plain buff has f34 at zero.
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({script});
    PartyDialog_cl* frames = FindPartyDialog();
    ASSERT_NE(frames, nullptr);
    // The party dialog gets a clip of a test movie as its onLoadParty value. Calls the dialog
    // makes on it are then journalled under the path frames/party, which the expected line below
    // begins with.
    ScaleformListener_cl::BindMovieValue(frames, "onLoadParty",
                                         UiMovie::AddClip(UiMovie::Root(UiMovie::CreateMovie("GUI\\frames.gfx")), "party"));
    CParty::GetInstance().AddPartyUserBuff(50, kPlainBuff, 10.0f, 1);
    // Drops whatever the binding and the added party buff wrote, so that the comparison below can
    // demand the complete list of invokes.
    UiMovie::ClearJournal();
    member->SetBuffStatus(kPlainBuff, kMe, 1);
    stranger->SetBuffStatus(kPlainBuff, kMe, 1);
    member->SetBuffDotCount(member->FindBuffStatus(kPlainBuff, 0), 3);
    stranger->SetBuffDotCount(stranger->FindBuffStatus(kPlainBuff, 0), 4);
    // One line is expected from two tick counts: 50 is the member, 501 the plain buff and 3 its
    // count. The stranger's count of 4 must leave no invoke, as 51 is not in the party.
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              std::vector<std::string>{"Invoke frames/party.SetBuffDotCount(50, 501, 3, 0)"});
    // The force member's count lands on its mirrored buff.
    CForceMgr::GetInstance().AddBuff(51, kPlainBuff, 10.0f, 1);
    // The earlier count of 4 came before the force manager held a buff for 51. Now that AddBuff
    // has made one, the 5 is stored on it.
    stranger->SetBuffDotCount(stranger->FindBuffStatus(kPlainBuff, 0), 5);
    const ForceMemberBuff* mirrored = CForceMgr::GetInstance().FindBuff(51, kPlainBuff);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->dotCount, 5);
    EXPECT_EQ(CForceMgr::GetInstance().FindBuff(50, kPlainBuff), nullptr);
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
}

// Two conditions must hold together: the own player gave the buff, and the second argument of
// ClearBuffStatus is 1. The first two rounds each miss one of them, the third meets both.
TEST_F(BuffDisplays, TheEndOfABuffTheOwnPlayerGaveRunsItsSkillCheckOnlyWhenNotified) {
    monster->SetBuffStatus(kSkillBuff, kMe, 1);
    monster->ClearBuffStatus(kSkillBuff, 0, 0);
    monster->SetBuffStatus(kSkillBuff, 99, 1);
    monster->ClearBuffStatus(kSkillBuff, 1, 0);  // given by another mover
    for (const auto& call : Actions()) EXPECT_NE(call.name, "BuffEndSkill");
    monster->SetBuffStatus(kSkillBuff, kMe, 1);
    monster->ClearBuffStatus(kSkillBuff, 1, 0);
    // The journal still covers the whole test, so a count of 1 also proves that the first two
    // rounds added nothing. The value 7100 is the f35 that SetUp put in the skill buff's row.
    int checks = 0;
    for (const auto& call : Actions())
        if (call.name == "BuffEndSkill") {
            EXPECT_EQ(call.a, 7100);
            ++checks;
        }
    EXPECT_EQ(checks, 1);
}

TEST_F(BuffDisplays, ABuffOfAHelpEntryMarksItsHelpDone) {
    // Init runs before and after the test so that the done mark of entry 9 neither comes in from
    // elsewhere nor stays behind.
    CHelperManager::GetInstance().Init();
    monster->SetBuffStatus(kPlainBuff, kMe, 1);
    const int slot = monster->FindBuffStatus(kPlainBuff, 0);
    EXPECT_FALSE(CHelperManager::GetInstance().IsHelperDone(9));
    // The help value is written straight into the slot, since the buff's row brings none. The
    // effects were already applied once when the buff was set, so they are applied again by hand
    // for the value to be seen.
    monster->GetBuffSlot(slot).help = 1;
    monster->ApplyBuffEffects(slot, true);
    EXPECT_TRUE(CHelperManager::GetInstance().IsHelperDone(9));
    CHelperManager::GetInstance().Init();
}

// The expected 0x12 is the first value of the disabling buff's row, passed on unchanged. The plain
// buff is still on when the mask is read again, so the return to 0 follows the end of the
// disabling buff and not an empty buff list.
TEST_F(BuffDisplays, ADisablingBuffHoldsItsDefenceTypesWhileItLasts) {
    monster->SetBuffStatus(kDisableBuff, kMe, 1);
    EXPECT_EQ(monster->GetDisabledDefenseTypes(), 0x12);
    monster->SetBuffStatus(kPlainBuff, kMe, 1);
    monster->ClearBuffStatus(kDisableBuff, 0, 0);
    EXPECT_EQ(monster->GetDisabledDefenseTypes(), 0);
}

TEST_F(BuffDisplays, AMonsterWhoseFlagsHideBuffTextsQueuesNoGainText) {
    // The option is on for both monsters and both get the same buff from the same player, so the
    // flag in f24 is what separates one queued text from none.
    COptionManager::GetInstance().m_Game.myAttackInfoShow = true;
    TB_MONSTER plain{}, quiet{};
    plain.key = 300, quiet.key = 301;
    quiet.f24 = 4;  // display flag bit 2
    qmtest::LoadTableRows<TB_MONSTER>({plain, quiet});
    auto* shown = Add<CMonster>("CMonster", 42);
    shown->InitialObjectInfo(42, 300, "A");
    shown->SetupFromMonsterTable();
    auto* hidden = Add<CMonster>("CMonster", 43);
    hidden->InitialObjectInfo(43, 301, "B");
    hidden->SetupFromMonsterTable();
    shown->SetBuffStatus(kTextBuff, kMe, 1);
    hidden->SetBuffStatus(kTextBuff, kMe, 1);
    EXPECT_EQ(shown->GetQueuedBuffGainCount(), 1u);
    EXPECT_EQ(hidden->GetQueuedBuffGainCount(), 0u);
    qmtest::LoadTableRows<TB_MONSTER>({});
}

// ---- Who sees the numbers -----------------------------------------------------

struct SeenCase {
    // The name also becomes part of the test's name, where googletest accepts only letters, digits
    // and underscores.
    const char* name;
    // Subject and attacker are indexes into the two arrays in the test body, so their order and
    // these numbers must change together.
    int subject;   // 0 a monster, 1 the own player, 2 a party member, 3 another player
    int attacker;  // 0 none, 1 the own player, 2 a party member, 3 another player, 4 a plain monster,
                   // 5 a monster another player summoned
    bool versus;
    bool options;  // the four damage-information options
    bool seen;
};

// googletest finds this function by the parameter's type and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SeenCase& c, std::ostream* os) { *os << c.name; }

class DamageSeen : public BuffDisplays, public ::testing::WithParamInterface<SeenCase> {};

TEST_P(DamageSeen, ByDistanceOptionsPartyAndVersusMaze) {
    const SeenCase& c = GetParam();
    COptionManager::GetInstance().m_Game.myDamageInfoShow = c.options;
    COptionManager::GetInstance().m_Game.myAttackInfoShow = c.options;
    COptionManager::GetInstance().m_Game.allyDamageInfoShow = c.options;
    COptionManager::GetInstance().m_Game.allyAttackInfoShow = c.options;
    auto* ally = Add<CPlayer>("CPlayer", 50);
    auto* other = Add<CPlayer>("CPlayer", 51);
    auto* summon = Add<CMonster>("CMonster", 52);
    // Owner id and owner type together make this monster a summon of player 51. The plain monster,
    // id 40, is used without them.
    summon->m_dwOwnerID = 51;
    summon->m_byOwnerType = CGameObject::TYPE_PLAYER;
    SPartyInfo info;
    info.dwMemberID = 50;
    CParty::GetInstance().SetMemberList({info});
    const int savedWorld = g_nCurrentWorldID;
    // World 20005 counts as a versus maze. The check below is an EXPECT, not an ASSERT, so the
    // saved world is put back even when it fails.
    if (c.versus) g_nCurrentWorldID = 20005;
    const CMoverEx* subjects[] = {monster, me, ally, other};
    // 0xFFFFFFFF stands for no attacker.
    const std::uint32_t attackers[] = {0xFFFFFFFFu, kMe, 50, 51, 40, 52};
    EXPECT_EQ(subjects[c.subject]->IsDamageInfoVisible(attackers[c.attacker]), c.seen);
    g_nCurrentWorldID = savedWorld;
}

// The versus rows have the options off, so a visible number there comes from the maze alone, while
// the stranger rows outside versus have them on to show that the options do not cover strangers.
// In versus a stranger's number shows for a player's hit or a player's summon, but not for a plain
// monster's hit.
INSTANTIATE_TEST_SUITE_P(
    Sides, DamageSeen,
    ::testing::Values(SeenCase{"monster_without_attacker", 0, 0, false, false, true},
                      SeenCase{"monster_hit_by_a_monster", 0, 4, false, false, true},
                      SeenCase{"monster_hit_by_me_option_off", 0, 1, false, false, false},
                      SeenCase{"monster_hit_by_me_option_on", 0, 1, false, true, true},
                      SeenCase{"monster_hit_by_an_ally_option_on", 0, 2, false, true, true},
                      SeenCase{"monster_hit_by_a_stranger", 0, 3, false, true, false},
                      SeenCase{"monster_hit_by_a_stranger_in_versus", 0, 3, true, false, true},
                      SeenCase{"me_option_off", 1, 4, false, false, false},
                      SeenCase{"me_option_on", 1, 4, false, true, true},
                      SeenCase{"ally_option_on", 2, 4, false, true, true},
                      SeenCase{"stranger_outside_versus", 3, 3, false, true, false},
                      SeenCase{"stranger_hit_by_a_player_in_versus", 3, 3, true, false, true},
                      SeenCase{"stranger_hit_by_a_players_summon_in_versus", 3, 5, true, false, true},
                      SeenCase{"stranger_hit_by_a_monster_in_versus", 3, 4, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit itself is included: 5000 units is seen and 5000.5 is not. No attacker is given,
// because a monster's number then shows whatever the options say and distance alone decides.
TEST_F(BuffDisplays, NumbersShowUpToFiveThousandUnitsAway) {
    me->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    monster->SetPosition(hkvVec3(5000.0f, 0.0f, 0.0f));
    EXPECT_TRUE(monster->IsDamageInfoVisible(0xFFFFFFFFu));
    monster->SetPosition(hkvVec3(5000.5f, 0.0f, 0.0f));
    EXPECT_FALSE(monster->IsDamageInfoVisible(0xFFFFFFFFu));
    // Without an own player nothing is visible, even with the monster back at the origin. The
    // pointer is restored before TearDown runs.
    m_registry->SetMyPlayer(nullptr);
    monster->SetPosition(hkvVec3());
    EXPECT_FALSE(monster->IsDamageInfoVisible(0xFFFFFFFFu));
    m_registry->SetMyPlayer(me);
}

// ---- Versus maze lines ---------------------------------------------------------

TEST_F(BuffDisplays, VersusHitsBetweenPlayersWriteTheirChatLinesAndStartTheCombatTimer) {
    // The three texts are templates whose {0} and {1} are filled with names or damage, so the chat
    // lines expected below can be compared word for word.
    auto ui = [](std::uint32_t key, const wchar_t* text) {
        TB_UI_STRING row{};
        row.key = key, row.text = text;
        return row;
    };
    qmtest::LoadTableRows<TB_UI_STRING>(
        {ui(679, L"{0} defeated {1}"), ui(35116, L"{0} took {1}"), ui(35117, L"{0} dealt {1}")});
    auto* rival = Add<CPlayer>("CPlayer", 51);
    rival->InitialObjectInfo(51, 0, "Rival");
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    chat->ClearLines();
    auto hit = [](std::uint32_t attacker, std::int64_t damage) {
        CMoverEx::HitResult h;
        h.attackerId = attacker;
        h.damage = damage;
        return h;
    };
    // Reads the chat anew at each call, so the same lambda serves before and after every hit.
    const auto texts = [&] {
        std::vector<std::wstring> lines;
        for (const auto& line : chat->GetLines()) lines.push_back(line.text);
        return lines;
    };
    // Outside a versus maze nothing is written.
    rival->ApplyDamageResult(hit(kMe, 120));
    EXPECT_TRUE(texts().empty());
    const int savedWorld = g_nCurrentWorldID;
    g_nCurrentWorldID = 20005;
    rival->ApplyDamageResult(hit(kMe, 120));
    me->ApplyDamageResult(hit(51, 80));
    EXPECT_FLOAT_EQ(me->GetCombatTime(), 7.0f);
    // With the dead status set first, a hit of 0 damage writes the defeat line alone and no line
    // about damage taken.
    rival->SetStatus(CMoverEx::STATUS_DEAD);
    rival->ApplyDamageResult(hit(kMe, 0));
    // One line for each of the three hits in the maze, in order. The damage lines both name the
    // rival: it took 120 from the own player and dealt 80 to them.
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"Rival took 120", L"Rival dealt 80", L"Unkwown defeated Rival"}));
    EXPECT_EQ(chat->GetLines().back().type, 7);
    // In maze kind 12 other players' names are masked.
    chat->ClearLines();
    const std::uint8_t savedMaze = g_bInMaze, savedKind = g_nCurrentMazeKind;
    g_bInMaze = 1, g_nCurrentMazeKind = 12;
    // The rival has to be alive again, or the next hit would write a defeat line instead of the
    // damage line whose name is examined.
    rival->ClearStatus(CMoverEx::STATUS_DEAD);
    rival->ApplyDamageResult(hit(kMe, 5));
    // The mask does not keep the name's length: the five letters of Rival become eleven
    // characters, with only the i left readable.
    EXPECT_EQ(texts(), std::vector<std::wstring>{L"**i******** took 5"});
    g_bInMaze = savedMaze, g_nCurrentMazeKind = savedKind;
    g_nCurrentWorldID = savedWorld;
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

// ---- The number call of each mover and condition --------------------------------

struct NumberCase {
    const char* name;
    int subject;  // 0 a monster, 1 the own player, 2 a party member, 3 another player, 4 a monster hiding numbers
    std::uint8_t kind;
    std::int64_t amount;
    // A style of -1 means that no number call may be made at all; the colour and the flags of such
    // a row are not looked at.
    int style, colour;
    bool sign, scatter, follow;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberCalls : public BuffDisplays, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberCalls, TheStyleColourSignAndFlagsOfTheCall) {
    const NumberCase& c = GetParam();
    auto* ally = Add<CPlayer>("CPlayer", 50);
    auto* other = Add<CPlayer>("CPlayer", 51);
    TB_MONSTER quiet{};
    // Key 301 is the one the silent monster is given below, and its row must be loaded before
    // SetupFromMonsterTable reads it.
    quiet.key = 301;
    quiet.f24 = 1;  // display flag bit 0: no numbers
    qmtest::LoadTableRows<TB_MONSTER>({quiet});
    auto* silent = Add<CMonster>("CMonster", 44);
    silent->InitialObjectInfo(44, 301, "S");
    silent->SetupFromMonsterTable();
    SPartyInfo info;
    info.dwMemberID = 50;
    CParty::GetInstance().SetMemberList({info});
    CMoverEx* subjects[] = {monster, me, ally, other, silent};
    // The visualizer is global, so calls made before this point are dropped and the single call
    // below is the only one counted.
    g_DamageVisualizer.ClearNumberCalls();
    subjects[c.subject]->ShowDamageNumber(c.amount, c.kind, false, 0);
    const auto& calls = g_DamageVisualizer.GetNumberCalls();
    if (c.style < 0) {
        EXPECT_TRUE(calls.empty());
    } else {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].style, c.style);
        EXPECT_EQ(calls[0].colour, c.colour);
        // The call carries the size of the amount without its sign: a heal of -30 arrives as 30,
        // and the sign flag is compared separately.
        EXPECT_EQ(calls[0].amount, c.amount < 0 ? -c.amount : c.amount);
        EXPECT_EQ(calls[0].sign, c.sign);
        EXPECT_EQ(calls[0].scatter, c.scatter);
        EXPECT_EQ(calls[0].follow, c.follow);
    }
    g_DamageVisualizer.ClearNumberCalls();
    qmtest::LoadTableRows<TB_MONSTER>({});
}

// Only the own player's numbers follow. A stranger's numbers look like a monster's for kinds 0 and
// 4, while a party member's keep colour 6 for both. The last row repeats the amount and kind of
// monster_plain, so its missing call comes from the monster's display flag.
INSTANTIATE_TEST_SUITE_P(
    Golden, NumberCalls,
    ::testing::Values(NumberCase{"monster_plain", 0, 0, 120, 1, 0, false, true, false},
                      NumberCase{"monster_kind_1", 0, 1, 120, 0, 4, false, false, false},
                      NumberCase{"monster_kind_4", 0, 4, 120, 2, 1, false, true, false},
                      NumberCase{"me_plain", 1, 0, 120, 3, 5, true, true, true},
                      NumberCase{"me_kind_1", 1, 1, 120, 3, 3, true, true, true},
                      NumberCase{"me_kind_4", 1, 4, 120, 2, 5, true, true, true},
                      NumberCase{"ally_plain", 2, 0, 120, 1, 6, true, true, false},
                      NumberCase{"ally_kind_4", 2, 4, 120, 2, 6, true, true, false},
                      NumberCase{"stranger_plain", 3, 0, 120, 1, 0, false, true, false},
                      NumberCase{"stranger_kind_4", 3, 4, 120, 2, 1, false, true, false},
                      NumberCase{"heal", 0, 0, -30, 1, 2, true, true, false},
                      NumberCase{"zero", 0, 0, 0, -1, 0, false, false, false},
                      NumberCase{"monster_hiding_numbers", 4, 0, 120, -1, 0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace regtest
