// The local player's buff, target and gauge overrides: what the head-up
// display is told (the player's journal), the control-taking buff effects,
// the thank-you word, the drop target and the special shots; and the
// get-up jump's motion-state request on the wire.
#include <cstring>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Combat/CMySkillList.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "MyPlayerFixture.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest::my_player_buff_override_test {
namespace {

using Call = CMyPlayer::ActionCall;

// A tb_Buff row: id, display kind, effect kind and its value (ms), script.
TB_BUFF BuffRow(std::uint16_t id, std::uint8_t display, std::uint16_t effect = 0, std::uint32_t valueMs = 0,
                std::uint16_t script = 0) {
    // Columns not named here stay zero from the value-initialisation, so a test row has just the
    // effect its arguments give it. Level is fixed at 1.
    TB_BUFF row{};
    row.key = id;
    row.displayKind = display;
    row.effectKind = effect;
    row.level = 1;
    row.effectValueMs = valueMs;
    row.animName = L"0";
    row.scriptId = script;
    return row;
}

// The versus-maze answer of the player's panels.
class VersusPanels : public IPlayerPanels {
public:
    bool IsInGameOrLoadingPanelCurrent() override { return true; }
    void AddPlayerMapIcon(std::uint32_t) override {}
    bool IsInGamePanelCurrent() override { return true; }
    bool HasTitleWindow() override { return false; }
    void GetMyTitles(int& first, int& second) override { first = second = 0; }
    // The other answers are fixed; this one reads a member, so a test can leave the versus maze
    // half way without a second stub.
    bool IsVersusMaze() override { return versus; }
    bool versus = true;
};

// Fixture for the tests that read the player's action journal. The party, the force manager and
// the scene services are process-wide, so they are put back around each test; otherwise a party
// from one test would change who counts as a member in the next.
class BuffOverrides : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        CParty::GetInstance() = CParty();
        PlaySceneServices::Get().Reset();
        // Emptied last, so that entries written while the fixture was being built don't count in
        // tests that expect an empty journal or an exact number of entries.
        me->ClearActionJournal();
    }
    void TearDown() override {
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().SetForceId(0);
        PlaySceneServices::Get().Reset();
        MyPlayerTest::TearDown();
    }
    // The journal entries of one name.
    std::vector<Call> Named(const std::string& name) const {
        // Returns copies in journal order. The result therefore outlives a later
        // ClearActionJournal, and index 0 is the earliest call of that name.
        std::vector<Call> out;
        for (const Call& call : me->GetActionJournal())
            if (call.name == name) out.push_back(call);
        return out;
    }
    int ThankYouWords() const {
        int n = 0;
        // Each comparison adds 0 or 1. The whole text has to match, so an automatic word with
        // another number is not counted.
        for (const std::string& call : PlaySceneServices::Get().calls) n += call == "SendAutoWordMessage(6)";
        return n;
    }
    // First slot holding the buff, or -1 when none does. Tests look the slot up instead of
    // assuming that buffs fill the array in order. A -1 passed on to SetBuffTime or
    // SetBuffDotCount changes nothing, so a buff that was not stored shows up as a missing journal
    // entry.
    int SlotOf(std::uint16_t buffId) {
        for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot)
            if (me->GetBuffSlot(slot).buffId == buffId) return slot;
        return -1;
    }
    // Makes the player the leader but does not add it to the list, so the caller has to name kMe
    // among the members.
    void InParty(std::vector<std::uint32_t> members) {
        std::vector<SPartyInfo> list;
        for (std::uint32_t id : members) {
            SPartyInfo info{};
            info.dwMemberID = id;
            list.push_back(info);
        }
        CParty::GetInstance().SetMemberList(list);
        CParty::GetInstance().SetPartyLeaderID(kMe);
    }
};

TEST_F(BuffOverrides, AMissingRowReachesTheMoverAndLogsOnce) {
    // Row 1 is the whole table, so 77 finds nothing. The count of one below would fail if both the
    // player's override and the mover's own method reported the miss.
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(1, 0)});
    me->SetBuffStatus(77, 9, 1);
    EXPECT_EQ(LogLinesWith("SetBuffStatus>> not exist buff id. (77)").size(), 1u);
    EXPECT_TRUE(me->GetActionJournal().empty());
    // Clearing a missing row stops quietly.
    me->ClearBuffStatus(77, 0, 9);
    EXPECT_TRUE(me->GetActionJournal().empty());
}

TEST_F(BuffOverrides, IconsForBuffsAndDebuffsOnly) {
    // One row for each display kind: 0 is a buff, 1 a debuff, and 2 gets no icon. Three buffs set
    // therefore give two AddBuffIcon entries, with the id in a and the display kind in b.
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(1, 0), BuffRow(2, 1), BuffRow(3, 2)});
    for (std::uint16_t id : {1, 2, 3}) me->SetBuffStatus(id, kMe, 1);
    const auto added = Named("AddBuffIcon");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].a, 1);
    EXPECT_EQ(added[0].b, 0);
    EXPECT_EQ(added[1].a, 2);
    EXPECT_EQ(added[1].b, 1);
    // The mover kept all three.
    EXPECT_GE(SlotOf(3), 0);

    // The icon takes milliseconds while the mover takes seconds: 4.5 becomes 4500 in c. The
    // entry's a is the buff's id, not the slot that was passed.
    me->SetBuffTime(SlotOf(2), 4.5f, 2);
    const auto times = Named("SetBuffIconTime");
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].a, 2);
    EXPECT_EQ(times[0].b, 2);
    EXPECT_EQ(times[0].c, 4500);

    // A tick count shows once per change.
    me->SetBuffDotCount(SlotOf(1), 3);
    me->SetBuffDotCount(SlotOf(1), 3);
    // Buff 3 has display kind 2 and so no icon to count on. Of the three calls just the first
    // leaves an entry: the second repeats the count, and this one has nothing to show.
    me->SetBuffDotCount(SlotOf(3), 3);
    ASSERT_EQ(Named("SetBuffIconDotCount").size(), 1u);
    EXPECT_EQ(Named("SetBuffIconDotCount")[0].b, 3);

    // Three removals give two RemoveBuffIcon entries, again because of kind 2, yet buff 3 must
    // still leave its slot: the display rule must not stop the mover's own clearing.
    for (std::uint16_t id : {1, 2, 3}) me->ClearBuffStatus(id, 0, kMe);
    EXPECT_EQ(Named("RemoveBuffIcon").size(), 2u);
    EXPECT_EQ(SlotOf(3), -1);
}

TEST_F(BuffOverrides, SlotsOutsideTheArrayChangeNothing) {
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(1, 0)});
    me->SetBuffStatus(1, kMe, 1);
    me->ClearActionJournal();
    // Just below the array, one past its end, and far beyond it. A real buff is in place, and its
    // AddBuffIcon entry was cleared away above, so any entry left now comes from these calls.
    for (int slot : {-1, CMoverBuff::SLOT_COUNT, 1 << 20}) {
        me->SetBuffTime(slot, 1.0f, 1);
        me->SetBuffDotCount(slot, 2);
    }
    EXPECT_TRUE(me->GetActionJournal().empty());
}

TEST_F(BuffOverrides, TheExSkillStateRunsFromTheTimeToTheRemoval) {
    // Effect kind 33 drives the state. Display kind 2 shows that it doesn't depend on having an
    // icon.
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(5, 2, 33)});
    me->SetBuffStatus(5, kMe, 1);
    EXPECT_FALSE(me->IsExSkillState());
    // Setting the buff is not enough: the state starts when the time arrives, so the two calls
    // have to come in this order.
    me->SetBuffTime(SlotOf(5), 10.0f, 1);
    EXPECT_TRUE(me->IsExSkillState());
    me->ClearBuffStatus(5, 0, kMe);
    EXPECT_FALSE(me->IsExSkillState());
    const auto states = Named("ExSkillState");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].a, 1);
    EXPECT_EQ(states[1].a, 0);
}

TEST_F(BuffOverrides, ComboDisplayTextsOfTheBuffScript) {
    TB_BUFF_SCRIPT named{}, zeroes{};
    named.key = 1, named.markedText = L"Swift", named.description = L"Faster", named.iconName = L"Icon_Swift";
    zeroes.key = 2, zeroes.markedText = L"0", zeroes.iconName = L"0";
    LoadRows<TB_BUFF_SCRIPT>("tb_Buff_Script", {named, zeroes});
    // The same two strings go into all the calls, so the empty results for script 2 also show that
    // the old "Swift" and its icon are overwritten and not left standing.
    std::wstring name, icon;
    CMyPlayer::ComboBuffTexts(1, name, icon);
    EXPECT_EQ(name, L"Swift");
    EXPECT_EQ(icon, L"Icon_Swift.png");
    CMyPlayer::ComboBuffTexts(2, name, icon);
    EXPECT_TRUE(name.empty());
    // A column holding "0" means no text. The check has to come before the ".png" is added, or the
    // icon would be named "0.png".
    EXPECT_TRUE(icon.empty());
    CMyPlayer::ComboBuffTexts(3, name, icon);
    EXPECT_TRUE(name.empty());

    // Only buffs (display kind 0) join the combo display.
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(1, 0, 0, 0, 1), BuffRow(2, 1, 0, 0, 1)});
    // Both rows point at script 1, so their display kinds, 0 and 1, are the one difference that
    // can keep buff 2 out of the combo display.
    me->SetBuffStatus(1, kMe, 1);
    me->SetBuffStatus(2, kMe, 1);
    me->SetBuffTime(SlotOf(1), 1.0f, 1);
    me->SetBuffTime(SlotOf(2), 1.0f, 1);
    const auto combo = Named("ComboAddBuff");
    ASSERT_EQ(combo.size(), 1u);
    EXPECT_EQ(combo[0].a, 1);
    EXPECT_EQ(combo[0].b, 1);
    EXPECT_EQ(combo[0].c, 1);
}

TEST_F(BuffOverrides, APullTakesTheControlUntilItsTimeRunsOut) {
    auto* caster = Add<CMonster>("CMonster", 40, hkvVec3(500.0f, 0.0f, 0.0f));
    // Effect kind 125 is the pull, and its value is its length: 500 ms, so it still holds after
    // one frame and is over by 0.6 s.
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(8, 1, 125, 500)});
    me->SetBuffStatus(8, caster->GetID(), 1);
    EXPECT_TRUE(me->IsPullToCasterState());
    EXPECT_EQ(me->GetPullCasterID(), 40u);
    // The loss of control is a static state of all movers, not of this player, so a pull that
    // failed to give it back would hold up monsters too.
    EXPECT_TRUE(CMoverEx::IsControlLost());
    EXPECT_TRUE(me->GetInputLock() & CMyPlayer::eInputLock_UI);
    // The pull state and the locks hold as soon as the buff is set; whether the pull has started
    // is asked after a frame has run.
    Frame();
    EXPECT_TRUE(me->IsPullStarted());
    RunUntil(0.6f);
    EXPECT_FALSE(me->IsPullToCasterState());
    EXPECT_FALSE(CMoverEx::IsControlLost());
    EXPECT_FALSE(me->GetInputLock() & CMyPlayer::eInputLock_UI);
}

// While a pull holds the control, no mover may move or attack on its own (the
// local player's skills are refused, a monster stands), yet the pull walks
// the player to its caster; the end gives both back.
TEST_F(BuffOverrides, APullsControlLossRefusesEveryMoversMovesAndAttacksButWalksThePlayer) {
    auto* caster = Add<CMonster>("CMonster", 40, hkvVec3(500.0f, 0.0f, 0.0f));
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(8, 1, 125, 500)});
    me->SetStanceState(1);
    // A zeroed row passes the check in the baseline below. The later kUseBadState can then be put
    // down to the pull and not to something the skill itself asks for.
    const TB_SKILL skill{};
    CMySkillList& skills = CMySkillList::GetInstance();
    ASSERT_EQ(skills.CheckUseSkill(me, &skill, nullptr, false, false), 0);
    ASSERT_TRUE(caster->IsCanMove());
    ASSERT_TRUE(caster->IsCanAttack());
    // Measured before the pull and compared at 0.3 s, while the 500 ms pull still runs, so the
    // shorter distance is the pull's own work.
    const float start = (caster->GetPosition() - me->GetPosition()).getLength();
    me->SetBuffStatus(8, caster->GetID(), 1);
    ASSERT_TRUE(CMoverEx::IsControlLost());
    EXPECT_EQ(skills.CheckUseSkill(me, &skill, nullptr, false, false), CMySkillList::kUseBadState);
    EXPECT_FALSE(me->IsCanMove());
    EXPECT_FALSE(caster->IsCanMove());
    EXPECT_FALSE(caster->IsCanAttack());
    RunUntil(0.3f);
    ASSERT_TRUE(me->IsPullToCasterState());
    EXPECT_LT((caster->GetPosition() - me->GetPosition()).getLength(), start);
    RunUntil(0.6f);
    ASSERT_FALSE(me->IsPullToCasterState());
    EXPECT_EQ(skills.CheckUseSkill(me, &skill, nullptr, false, false), 0);
    EXPECT_TRUE(caster->IsCanMove());
    EXPECT_TRUE(caster->IsCanAttack());
}

TEST_F(BuffOverrides, APullWithoutItsCasterEndsAtOnce) {
    // Five seconds is far longer than the single frame below, so the end can't come from the time
    // running out. The state does begin with an unknown caster; the frame finds no mover 999 and
    // ends it, releasing the input lock as well.
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(8, 1, 125, 5000)});
    me->SetBuffStatus(8, 999, 1);
    ASSERT_TRUE(me->IsPullToCasterState());
    Frame();
    EXPECT_FALSE(me->IsPullToCasterState());
    EXPECT_FALSE(me->GetInputLock() & CMyPlayer::eInputLock_UI);
}

TEST_F(BuffOverrides, ARandomWalkEndsWithItsBuffAndKeepsOtherLocks) {
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(9, 1, 126, 60000)});
    // Another owner holds the lock: it stays after the walk.
    int otherOwner = 0;
    // False takes the lock and true gives it back. The address tells the owners apart, and the UI
    // bit stays set until the last owner has let go, so the walk's end must release its own hold
    // and not clear the bit outright.
    me->SetUIInputLock(false, &otherOwner);
    me->SetBuffStatus(9, kMe, 1);
    EXPECT_TRUE(me->IsRandomWalkState());
    EXPECT_TRUE(CMoverEx::IsControlLost());
    // Ended by removal long before its 60 seconds are up, which shows that clearing the buff ends
    // the walk without waiting for the timer.
    me->ClearBuffStatus(9, 0, kMe);
    EXPECT_FALSE(me->IsRandomWalkState());
    EXPECT_FALSE(CMoverEx::IsControlLost());
    EXPECT_TRUE(me->GetInputLock() & CMyPlayer::eInputLock_UI);
    me->SetUIInputLock(true, &otherOwner);
    EXPECT_FALSE(me->GetInputLock() & CMyPlayer::eInputLock_UI);
}

TEST_F(BuffOverrides, OtherMoversNeverTakeTheControlStates) {
    auto* other = Add<CMonster>("CMonster", 41);
    // Called directly, without a buff row, to show that a monster ignores both requests. Were it
    // to accept one, the shared control loss would freeze the player as well.
    other->SetRandomWalkState(true, 5.0f);
    other->SetPullToCasterState(true, 5.0f, kMe);
    EXPECT_FALSE(other->IsRandomWalkState());
    EXPECT_FALSE(other->IsPullToCasterState());
    EXPECT_FALSE(CMoverEx::IsControlLost());
}

TEST_F(BuffOverrides, ResettingTheControlStatesEndsBoth) {
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(8, 1, 125, 5000), BuffRow(9, 1, 126, 5000)});
    Add<CMonster>("CMonster", 40);
    me->SetBuffStatus(8, 40, 1);
    me->SetBuffStatus(9, kMe, 1);
    // No frame runs between the buffs and this call, so neither a timer nor a lost caster can have
    // ended the states. Both held the UI lock's bit, which clears only if both holds are released.
    me->ResetControlStates();
    EXPECT_FALSE(me->IsPullToCasterState());
    EXPECT_FALSE(me->IsRandomWalkState());
    EXPECT_FALSE(me->GetInputLock() & CMyPlayer::eInputLock_UI);
}

// One caster and the number of thank-you words expected. The name becomes part of the test's name,
// hence underscores and no spaces.
struct ThankCase {
    const char* name;
    bool party;
    std::uint32_t caster;
    int words;
};

// BuffOverrides is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ThankYou : public BuffOverrides, public ::testing::WithParamInterface<ThankCase> {};

TEST_P(ThankYou, OnlyBuffsFromPartyMembersAndTheirSummons) {
    // Neither id gets an object in the world: membership is judged by the id in the party list.
    // For a summon the owner's id is what counts, so caster 30 leads to 20, which is listed, and
    // gives one word, while 31 leads to 21 and gives none.
    constexpr std::uint32_t kMember = 20, kStranger = 21;
    LoadRows<TB_BUFF>("tb_Buff", {BuffRow(1, 0)});
    auto* memberSummon = Add<CMonster>("CMonster", 30);
    memberSummon->m_dwOwnerID = kMember;
    auto* strangerSummon = Add<CMonster>("CMonster", 31);
    strangerSummon->m_dwOwnerID = kStranger;
    Add<CMonster>("CMonster", 32);  // no owner
    // The party has to stand before the buff is set, since the caster is judged at that moment.
    if (GetParam().party) InParty({kMember, kMe});
    me->SetBuffStatus(1, GetParam().caster, 1);
    EXPECT_EQ(ThankYouWords(), GetParam().words);
}

// The casters repeat the ids used in the test's body: 20 and 21 are the member and the stranger,
// 30 to 32 the monsters, and 7 has to equal kMe. Change them together.
INSTANTIATE_TEST_SUITE_P(Casters, ThankYou,
                         ::testing::Values(ThankCase{"member", true, 20, 1}, ThankCase{"self", true, 7, 0},
                                           ThankCase{"stranger", true, 21, 0},
                                           ThankCase{"members_summon", true, 30, 1},
                                           ThankCase{"strangers_summon", true, 31, 0},
                                           ThankCase{"ownerless_monster", true, 32, 0},
                                           ThankCase{"member_without_party", false, 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffOverrides, TheTargetFrameFollowsANewTargetOnly) {
    Add<CMonster>("CMonster", 40);
    auto* form = Add<CMonster>("CMonster", 50);
    // Object 50 is the player's monster form, and it has to take over each change of target,
    // including the loss of it at the end.
    me->SetMonsterFormObject(50);
    me->SetTargetID(40);
    EXPECT_EQ(me->GetTargetID(), 40u);
    EXPECT_EQ(form->GetTargetID(), 40u);
    me->ClearActionJournal();
    me->SetTargetID(40);
    EXPECT_TRUE(me->GetActionJournal().empty());
    me->SetTargetID(999);  // no mover has it
    me->SetTargetID(CPlayer::kNoObject);
    // Both changes write an entry although both show -1: going from 999 to no object is still a
    // new target id. The entry carries -1 when no mover stands behind the id.
    const auto frames = Named("TargetFrame");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].a, -1);
    EXPECT_EQ(frames[1].a, -1);
    EXPECT_EQ(form->GetTargetID(), CPlayer::kNoObject);
}

TEST_F(BuffOverrides, TheVersusGaugeBreaksAtZeroAndMendsAboveIt) {
    VersusPanels panels;
    PlayerNeighbours& n = GetPlayerNeighbours();
    // The neighbour table is shared, while the stub is a local of this test, so the old pointer is
    // kept and put back at the end.
    IPlayerPanels* saved = n.panels;
    n.panels = &panels;
    me->SetMaxSuperArmorGage(200.0f);
    CMover& mover = *me;
    // The qualified call runs the base setter and skips the player's override. The gauge starts
    // whole at 100, so the first override call, to 50, is no change of state.
    mover.CMover::SetCurSuperArmorGage(100.0f);
    me->ClearActionJournal();
    me->SetCurSuperArmorGage(50.0f);   // no change of state
    me->SetCurSuperArmorGage(0.0f);    // broken
    me->SetCurSuperArmorGage(-5.0f);   // still broken
    me->SetCurSuperArmorGage(150.0f);  // whole
    EXPECT_FLOAT_EQ(me->GetCurSuperArmorGage(), 150.0f);
    std::vector<int> on, amounts;
    for (const Call& c : Named("SuperArmorGaugeOn")) on.push_back(c.a);
    for (const Call& c : Named("SuperArmorGaugeAmount")) amounts.push_back(c.a);
    // 1 means broken and 0 whole again. Going from 0 to -5 stays broken and 50 stays whole, so
    // four calls give two entries.
    EXPECT_EQ(on, (std::vector<int>{1, 0}));
    // Amounts are thousandths of the maximum of 200: 50 gives 250 and 150 gives 750. They are not
    // clamped, so -5 gives -25.
    EXPECT_EQ(amounts, (std::vector<int>{250, 0, -25, 750}));

    // No maximum: the amount is 0. Outside a versus maze nothing shows.
    me->SetMaxSuperArmorGage(0.0f);
    me->ClearActionJournal();
    me->SetCurSuperArmorGage(10.0f);
    ASSERT_EQ(Named("SuperArmorGaugeAmount").size(), 1u);
    EXPECT_EQ(Named("SuperArmorGaugeAmount")[0].a, 0);
    panels.versus = false;
    me->ClearActionJournal();
    me->SetCurSuperArmorGage(0.0f);
    EXPECT_TRUE(me->GetActionJournal().empty());
    // Outside the versus maze just the display is skipped; the value itself is still stored.
    EXPECT_FLOAT_EQ(me->GetCurSuperArmorGage(), 0.0f);
    n.panels = saved;
}

// The target held, the id asked to be cleared (0 for whichever is held), and whether a new pick is
// wanted afterwards.
struct DropCase {
    const char* name;
    std::uint32_t held, asked;
    bool repick;
    bool cleared;
};

class DropTarget : public BuffOverrides, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTarget, ClearsAnyOrOnlyTheNamedTarget) {
    me->SetDropTarget(GetParam().held);
    me->ClearDropTarget(GetParam().asked, GetParam().repick);
    EXPECT_EQ(me->GetDropTarget(), GetParam().cleared ? CPlayer::kNoObject : GetParam().held);
    // Clearing with nothing held counts as cleared but writes no entry. In "another", 61 is asked
    // while 60 is held, so the target stays and nothing is written.
    EXPECT_EQ(Named("RemoveDropTarget").size(), GetParam().cleared && GetParam().held != CPlayer::kNoObject ? 1u : 0u);
    // The wish for a new pick is kept just when a target was really dropped, so "none_held" leaves
    // it false although it was asked for.
    EXPECT_EQ(me->IsRepickDropTarget(), GetParam().cleared && GetParam().repick &&
                                            GetParam().held != CPlayer::kNoObject);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropTarget,
                         ::testing::Values(DropCase{"any", 60, 0, false, true},
                                           DropCase{"same_with_repick", 60, 60, true, true},
                                           DropCase{"another", 60, 61, true, false},
                                           DropCase{"none_held", CPlayer::kNoObject, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuffOverrides, SpecialShotsCountDownWhileTheFormLasts) {
    me->SetClass(4);
    me->SetSpecialShotCount(2);
    me->ConsumeSpecialShot();  // no form
    EXPECT_EQ(me->GetSpecialShotCount(), 2);
    // The running stance time is what makes the form last. From here the count goes 2, 1, 0, and
    // the third use finds none left: it writes no entry and doesn't go below zero.
    me->SetStanceRevertTime(5.0f);
    me->ConsumeSpecialShot();
    me->ConsumeSpecialShot();
    me->ConsumeSpecialShot();  // none left
    EXPECT_EQ(me->GetSpecialShotCount(), 0);
    std::vector<int> shown;
    for (const Call& c : Named("CounterUseCount")) shown.push_back(c.a);
    EXPECT_EQ(shown, (std::vector<int>{1, 0}));

    me->SetClass(9);
    // For class 9 a count of 255 is not used up. The single entry checked at the end, for 3 going
    // to 2, also shows that this use wrote none.
    me->SetSpecialShotCount(255);
    me->ConsumeSpecialShot();
    EXPECT_EQ(me->GetSpecialShotCount(), 255);
    me->SetSpecialShotCount(3);
    me->ConsumeSpecialShot();
    ASSERT_EQ(Named("ReinforcedShotCount").size(), 1u);
    EXPECT_EQ(Named("ReinforcedShotCount")[0].a, 2);
}

// Fixture for requests on the wire. The maze flag is a global, so it is lowered again before the
// base fixture is taken down.
class GetUpWire : public MyPlayerWireTest {
protected:
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        g_bInMaze = 1;
        me->SetStanceState(1);
    }
    void TearDown() override {
        g_bInMaze = 0;
        MyPlayerWireTest::TearDown();
    }
};

TEST_F(GetUpWire, TheGetUpJumpReportsTheMotionAndClassFive) {
    me->SetMotionClass(2);
    Frame();
    me->ActionJump();
    // What the jump sent can be read from Requests once a frame has passed it on.
    Frame();
    std::vector<Request> states;
    for (const Request& r : Requests())
        if (r.main == 3 && r.sub == 69) states.push_back(r);
    ASSERT_EQ(states.size(), 1u);
    ASSERT_EQ(states[0].frame.body.size(), 6u);
    std::int16_t motion = 0, motionClass = 0;
    // The motion lies at byte 2 and the class at byte 4 of the six-byte body. Copying the bytes
    // avoids reading through a pointer that may not be aligned for a 16-bit value.
    std::memcpy(&motion, states[0].frame.body.data() + 2, 2);
    std::memcpy(&motionClass, states[0].frame.body.data() + 4, 2);
    EXPECT_EQ(motion, static_cast<std::int16_t>(me->GetCurMotion()));
    // The class was set to 2 before the jump, so 5 must come from the get-up jump itself and not
    // from the player's earlier state.
    EXPECT_EQ(motionClass, 5);
}

}  // namespace
}  // namespace regtest::my_player_buff_override_test
