// The local player's answers about its skill list: the chosen branch of a
// skill, the class's extra skill, the deck page's first skill, the deck
// bonuses of a test character, the equipment's skill-option bonus and the
// gesture grants of the active costume sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "MyPlayerFixture.h"
#include "MyPlayerWindowsFake.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"

using namespace regtest;

namespace {

// Checks what the local player answers from its learnt skills, its level and its worn items. A
// test writes table rows and entries of skill set 0 straight into the shared singletons, then asks
// the player. Because the skill list outlives a test, the fixture wipes it both before and after.
// The costume fixture builds on the first one: it puts on a hat whose set grants a gesture, and
// its tests then follow the gesture slots, the sent requests and the window journal.
TB_SKILL Skill(std::uint32_t id, std::uint32_t group, std::uint32_t keyA, std::uint32_t keyB, std::uint8_t type = 0) {
    TB_SKILL row{};
    row.key = id;
    row.divideId = group;  // the divide the levels share
    row.divergenceKeyA = keyA;
    row.divergenceKeyB = keyB;
    row.type = type;
    return row;
}

// The group id is what a skill's divergence keys are compared with. The upgraded id names another
// row of the same table, and 0 means there is none.
TB_DIVERGENCE Divergence(std::uint32_t id, std::uint32_t key, std::uint32_t upgraded = 0) {
    TB_DIVERGENCE row{};
    row.key = id;
    row.groupId = key;
    row.upgradedId = upgraded;
    return row;
}

class MyPlayerSkillBook : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        CMySkillList& list = CMySkillList::GetInstance();
        // The set has to exist before it is made current, and Learnt() dereferences it without a
        // check.
        list.CreateSkillSet(0);
        list.SetCurrentSkillSet(0);
        std::memset(list.m_ActiveGroups, 0, sizeof(list.m_ActiveGroups));
        std::memset(list.m_SocialSlots, 0, sizeof(list.m_SocialSlots));
    }
    void TearDown() override {
        CMySkillList& list = CMySkillList::GetInstance();
        std::memset(list.m_ActiveGroups, 0, sizeof(list.m_ActiveGroups));
        std::memset(list.m_SocialSlots, 0, sizeof(list.m_SocialSlots));
        list.Release();
        // The equipment bonus test ends with this global raised, so it is lowered here for the
        // tests that follow.
        g_bInMaze = 0;
        MyPlayerTest::TearDown();
    }
    // Gives the set itself and not a copy, so an entry written through it is what the player reads
    // next.
    ClassFormSkillSet& Learnt() { return *CMySkillList::GetInstance().GetSkillSet(0); }
    // Counts the requests with exactly this pair of bytes since the sent list was last cleared.
    int Sent(std::uint8_t main, std::uint8_t sub) const {
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::make_pair(main, sub)));
    }
    // The base fixture is constructed first, so the journal already exists when the fake windows
    // take it.
    RecordingWindows m_windows{m_journal};
};

}  // namespace

TEST_F(MyPlayerSkillBook, TheChosenDivergenceCountsOnlyForTheSkillsKeys) {
    // The skills asked for (1000, 2000, 3000) are never the learnt ones (1001, 2001, 3001). An
    // answer can only come through the shared divide id, for example 1000 to 77 to the entry
    // holding 1001.
    LoadRows<TB_SKILL>("tb_Skill", {Skill(1000, 77, 500, 0), Skill(1001, 77, 500, 0), Skill(2000, 88, 0, 0),
                                    Skill(2001, 88, 0, 0), Skill(3000, 99, 0, 600), Skill(3001, 99, 0, 0)});
    LoadRows<TB_DIVERGENCE>("tb_Divergence", {Divergence(9000, 500, 9100), Divergence(9100, 500),
                                              Divergence(9200, 700)});
    // The learnt entries: another level of each skill's group.
    Learnt().divide[0] = {.level = 1, .skillId = 1001, .divergence = 9000};
    // Branch 9000 has key 500, but skill 2000 has the keys 0 and 0. A zero key therefore must not
    // count as a match.
    Learnt().divide[1] = {.level = 1, .skillId = 2001, .divergence = 9000};
    Learnt().divide[2] = {.level = 1, .skillId = 3001, .divergence = 9200};
    struct Case {
        std::uint32_t skill;
        int playerClass, form;
        std::uint32_t divergence;  // 0: none
    };
    const Case cases[] = {
        {1000, 2, 0, 9000},  // key A matches
        {2000, 2, 0, 0},     // keys 0 and 0: none, although one was chosen
        {3000, 2, 0, 0},     // the chosen branch belongs to another key
        {1000, 4, 1, 9100},  // the second form takes the upgraded branch
        {1000, 4, 0, 9000},
        {4444, 2, 0, 0},     // no row
    };
    for (const Case& c : cases) {
        // Class and form stay on the player from case to case, so both are set each time. Class 4
        // appears with both forms to show that the class alone does not bring the upgraded branch.
        me->SetClass(c.playerClass);
        me->SetFormState(c.form);
        const TB_DIVERGENCE* row = me->GetSkillDivergence(c.skill);
        // A null row reads as 0, so one comparison covers both the missing and the found branch.
        EXPECT_EQ(row ? row->key : 0u, c.divergence) << c.skill << " class " << c.playerClass;
    }
    // The entry and its skill stay, only the choice goes: a learnt skill without a chosen branch
    // has no divergence.
    Learnt().divide[0].divergence = 0;
    EXPECT_EQ(me->GetSkillDivergence(1000), nullptr);
}

TEST_F(MyPlayerSkillBook, TheExtraSkillOfTheClassIsLookedForInTheLearntAndSpecialEntries) {
    me->SetClass(3);
    EXPECT_FALSE(me->IsClassExSkillAvailable());
    // The id carries the class in its leading digit: 3 * 10000000 + 5000211 = 35000211.
    Learnt().basicAttack[2].skillId = 3 * 10000000 + 5000211;
    EXPECT_TRUE(me->IsClassExSkillAvailable());
    // The first place is emptied before the second is filled, so the next answer can only come
    // from the last entry.
    Learnt().basicAttack[2].skillId = 0;
    Learnt().divide[39].skillId = 3 * 10000000 + 5000211;
    EXPECT_TRUE(me->IsClassExSkillAvailable());
    // Entry 39 still holds the id of class 3, which must not count for class 4.
    me->SetClass(4);
    EXPECT_FALSE(me->IsClassExSkillAvailable());
}

TEST_F(MyPlayerSkillBook, ADeckPageIsOfType18WhenItsFirstUsableSkillIs) {
    LoadRows<TB_SKILL>("tb_Skill", {Skill(10, 1, 0, 0, 18), Skill(20, 2, 0, 0, 3)});
    CMySkillList& list = CMySkillList::GetInstance();
    list.m_ActiveGroups[1][0] = 10;
    list.m_ActiveGroups[2][0] = 20;
    // The expected value is asked of the list itself: the page counts as type 18 exactly when the
    // list gives skill 10 as usable. If the list finds the skill unusable, both sides are false
    // and the check still holds.
    EXPECT_EQ(me->IsDeckSkillType18(1), list.GetUsableSkillOfGroup(1, true) == 10);
    EXPECT_FALSE(me->IsDeckSkillType18(2));
    EXPECT_FALSE(me->IsDeckSkillType18(3));  // an empty page
    // A negative page answers false like an empty one.
    EXPECT_FALSE(me->IsDeckSkillType18(-1));
}

TEST_F(MyPlayerSkillBook, ATestCharactersDeckBonusesAreTheFirstRowsItsLevelReaches) {
    auto bonus = [](std::uint16_t key, std::uint8_t slot, std::uint8_t level) {
        TB_DECK_BONUS row{};
        row.key = key;
        row.slot = slot;
        row.requiredLevel = level;
        return row;
    };
    // Table order decides. At level 5, slot 0 passes over row 1 (needs 10) and takes row 2 (needs
    // 1), and slot 1 takes row 3, whose level is met exactly. At level 60 row 1 is reached and
    // wins over row 2 because it stands first.
    LoadRows<TB_DECK_BONUS>("tb_Deck_Bonus", {bonus(1, 0, 10), bonus(2, 0, 1), bonus(3, 1, 5), bonus(4, 2, 50)});
    const TB_DECK_BONUS kept{};
    // The comparison further down is by address, so it shows that slot 2 was left alone and not
    // filled with an equal row.
    me->SetDeckBonus(2, &kept);
    me->SetLevel(5);
    me->InitDeckBonus();
    ASSERT_NE(me->GetDeckBonus(0), nullptr);
    EXPECT_EQ(me->GetDeckBonus(0)->key, 2);
    ASSERT_NE(me->GetDeckBonus(1), nullptr);
    EXPECT_EQ(me->GetDeckBonus(1)->key, 3);
    EXPECT_EQ(me->GetDeckBonus(2), &kept);  // no row for slot 2 at level 5
    me->SetLevel(60);
    me->InitDeckBonus();
    EXPECT_EQ(me->GetDeckBonus(0)->key, 1);
    EXPECT_EQ(me->GetDeckBonus(2)->key, 4);
}

TEST_F(MyPlayerSkillBook, TheEquipmentSkillOptionBonusSumsItemAndSetOptionsOfTheGroup) {
    TB_ITEM coat{};
    coat.key = 5001;
    coat.setItemId = 40;
    coat.optionKind[0] = 2, coat.optionId[0] = 700, coat.optionValue[0] = 15;   // kind 2, skill option 700: counts
    coat.optionKind[1] = 1, coat.optionId[1] = 700, coat.optionValue[1] = 99;   // another kind: no
    coat.optionKind[2] = 2, coat.optionId[2] = 701, coat.optionValue[2] = 5;    // another skill group
    LoadRows<TB_ITEM>("tb_Item", {coat});
    auto option = [](std::uint32_t id, std::uint32_t group) {
        TB_SKILL_OPTION row{};
        row.key = id;
        row.skillGroup = group;
        row.optionKind = 2;
        return row;
    };
    LoadRows<TB_SKILL_OPTION>("tb_Skill_Option", {option(700, 77), option(701, 88)});
    TB_ITEM_SETITEM set{};
    set.key = 40;
    // The set's value is cut to a whole number: 7.9 adds 7.
    set.tierPieces[0] = 1, set.effect1Present[0] = 2, set.effect1Stat[0] = 700, set.effect1Value[0] = 7.9f;    // step 1: one piece
    // If a required count of 0 were taken as reached, this step would add another 100 to the sum.
    set.tierPieces[1] = 0, set.effect1Present[1] = 2, set.effect1Stat[1] = 700, set.effect1Value[1] = 100.0f;  // required count 0: nothing
    LoadRows<TB_ITEM_SETITEM>("tb_Item_SetItem", {set});
    // The coat is put on the player and also shown in the window's slot below, because the sum has
    // two sources: the coat's own options and the set's steps, which are counted from the slots.
    ASSERT_EQ(me->EquipChange(std::make_unique<CItem>(5001, 8), 0, 8), 1);
    m_windows.equipmentWindow = true;
    IMyPlayerWindows::EquipSlot worn;
    worn.itemId = 5001;
    worn.hasItem = true;
    m_windows.slots[1] = {worn};

    // 15 from the coat's first option and 7 from the set's first step. The 99 is of another kind,
    // and the 5 belongs to group 88.
    EXPECT_EQ(me->GetEquipSkillOptionBonus(2, 77), 15 + 7);
    EXPECT_EQ(me->GetEquipSkillOptionBonus(2, 88), 5);
    EXPECT_EQ(me->GetEquipSkillOptionBonus(3, 77), 0);
    m_windows.slots[1].clear();  // the set's piece is not in the fashion list
    EXPECT_EQ(me->GetEquipSkillOptionBonus(2, 77), 15);
    g_bInMaze = 1;
    // In a maze of this kind even the coat's own 15 is gone, although it is still worn.
    g_nCurrentMazeKind = 15;
    EXPECT_EQ(me->GetEquipSkillOptionBonus(2, 77), 0);
}

// ---- Costume sets and their gestures -------------------------------------------

namespace {

class MyPlayerCostumeSets : public MyPlayerSkillBook {
protected:
    void SetUp() override {
        MyPlayerSkillBook::SetUp();
        TB_ITEM hat{};
        hat.key = 5100;
        hat.costumeSetId = 60;
        TB_ITEM plain{};
        plain.key = 5200;
        LoadRows<TB_ITEM>("tb_Item", {hat, plain});
        TB_ITEM_COSTUMESET set{};
        set.key = 60;
        set.gestureCount1 = 1, set.gestureId1 = 3001;  // one piece grants gesture 3001
        LoadRows<TB_ITEM_COSTUMESET>("tb_Item_CostumeSet", {set});
        TB_GESTURE held{};
        held.key = 3001;
        held.costumeSetGesture = 1;  // granted by a costume set
        LoadRows<TB_GESTURE>("tb_Gesture", {held});
        ASSERT_EQ(me->EquipChange(std::make_unique<CItem>(5100, 7), 0, 7), 1);
        // Slot 0 holds the granted gesture. Slot 1 holds one that the set does not grant, so a
        // test can see that only the granted one is taken out.
        CMySkillList::GetInstance().m_SocialSlots[0] = 3001;
        CMySkillList::GetInstance().m_SocialSlots[1] = 3002;
        // Whatever putting the hat on sent or wrote is dropped, so the tests count only their own
        // effects.
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        m_journal.clear();
    }
    // A null item at the hat's position empties it.
    void TakeTheHatOff() { me->EquipChange(nullptr, 0, 7); }
};

}  // namespace

TEST_F(MyPlayerCostumeSets, TheListIsComputedOnFirstUse) {
    // Nothing in the setup asks for the list, so this first read has to work it out from the worn
    // hat.
    EXPECT_EQ(me->GetActiveCostumeSetList(), (std::vector<std::uint32_t>{3001}));
}

TEST_F(MyPlayerCostumeSets, AGrantThatEndsLeavesTheGestureSlotsAndAHeldGestureStops) {
    // Reading the list fills it with 3001, so that there is a grant which can end.
    ASSERT_EQ(me->GetActiveCostumeSetList().size(), 1u);
    me->SetGestureRow(CTableManager::FindGesture(3001));
    me->SetGestureActive(true);
    m_windows.skillWindow = true;
    // Taking the piece off tells the player its set changed.
    TakeTheHatOff();
    // Only the slot with the ended grant is emptied. The 3002 next to it stays, and one request
    // and one refresh cover the change.
    EXPECT_EQ(CMySkillList::GetInstance().m_SocialSlots[0], 0);
    EXPECT_EQ(CMySkillList::GetInstance().m_SocialSlots[1], 3002);
    EXPECT_EQ(Sent(35, 3), 1);
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "RefreshSkillMotionList"), 1);
    EXPECT_FALSE(me->IsGestureActive());
    EXPECT_TRUE(me->GetActiveCostumeSetList().empty());
}

TEST_F(MyPlayerCostumeSets, NothingHappensWithoutTheSkillWindowOrForAnItemOutsideASet) {
    ASSERT_EQ(me->GetActiveCostumeSetList().size(), 1u);
    // The hat comes off while the skill window is absent, so the slot keeps 3001 although the
    // grant is gone.
    TakeTheHatOff();
    me->OnCostumeSetChanged(false, 5100);  // no skill window
    m_windows.skillWindow = true;
    me->OnCostumeSetChanged(false, 5200);  // no costume set
    EXPECT_EQ(CMySkillList::GetInstance().m_SocialSlots[0], 3001);
    EXPECT_EQ(Sent(35, 3), 0);
    EXPECT_TRUE(m_journal.empty());
    // The cleared flag only empties the list and rebuilds the motion list.
    me->OnCostumeSetChanged(true, 5100);
    // With the flag set the slots are not looked at, so 3001 stays even though the hat is off.
    EXPECT_EQ(CMySkillList::GetInstance().m_SocialSlots[0], 3001);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"RefreshSkillMotionList"}));
}

TEST_F(MyPlayerCostumeSets, ARefreshTakesTheListedGrantsOutOfTheSlotsAndEmptiesTheList) {
    ASSERT_EQ(me->GetActiveCostumeSetList().size(), 1u);
    // The hat is still worn here. The refresh empties the slot all the same, because it goes by
    // the list and not by a grant that ended.
    me->OnCostumeSetRefresh(false);
    EXPECT_EQ(CMySkillList::GetInstance().m_SocialSlots[0], 0);
    EXPECT_EQ(Sent(35, 3), 1);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"RefreshSkillMotionList"}));
    // With the cleared flag the list is only computed again.
    me->OnCostumeSetRefresh(true);
    // The worn hat still grants 3001, so the list comes back with it, and the unchanged count
    // below shows that no further request was sent.
    EXPECT_EQ(me->GetActiveCostumeSetList(), (std::vector<std::uint32_t>{3001}));
    EXPECT_EQ(Sent(35, 3), 1);
}
