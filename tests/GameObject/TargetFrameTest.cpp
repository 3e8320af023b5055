// The target frame as the movie sees it: which slot an object takes and
// whom it hides, forced and unforced shows, the repeated show, the maze kind
// that shows nothing, the buff icons (the local player's own display rule,
// removal that redraws the row), the refresh at HP 0, the guard codes, the
// hiding timers on the engine clock, and a monster destroyed while shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayerFixture.h"
#include "GameObject/Player/CPlayer.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TableRows.h"
#include "Table/Rows/AllRows.h"
#include "Engine/VisMessage.h"
#include "Engine/VisVideo.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"

namespace regtest::target_frame_test {
namespace {

// These are row keys, not object ids. SetUp loads rows for the first four; kNoRow has none, so a
// monster built on it stands for an object whose table row can't be found.
constexpr std::uint32_t kGradeTwo = 900, kGradeFour = 901, kSelectorTwo = 902, kNeverShown = 903, kNoRow = 999;
// The keys differ only in display row and rule: kDebuff goes to icon row 1 and the others to row
// 0, while kOwnOnly carries rule 10, which limits its icon to the local player's own buffs.
constexpr std::uint16_t kBuffA = 601, kBuffB = 602, kBuffC = 603, kDebuff = 604, kOwnOnly = 605;

TB_MONSTER MonsterRow(std::uint32_t key, std::uint8_t grade, std::uint8_t kind, std::uint16_t selector) {
    TB_MONSTER row{};
    row.key = key;
    row.grade = grade;
    row.kind = kind;
    row.targetUiType = selector;
    // Key 900 gives 100, the number the show test looks for in "SetHp" just ahead of the HP
    // values.
    row.targetWindowValue = static_cast<std::uint16_t>(key - 800);  // the display number
    return row;
}

// The rule lands in effectKind and the kind in displayKind. The script is the key of the
// TB_BUFF_SCRIPT row that supplies the icon name. The 8000 ms come back as the duration in the
// expected "BuffCoolStart" calls.
TB_BUFF BuffRow(std::uint16_t key, std::uint8_t kind, std::uint16_t rule, std::uint16_t script) {
    TB_BUFF row{};
    row.key = key;
    row.displayKind = kind;
    row.effectKind = rule;
    row.level = 1;
    row.effectValueMs = 8000;
    row.animName = L"0";
    row.soundName = L"0";
    row.scriptId = script;
    return row;
}

TB_BUFF_SCRIPT ScriptRow(std::uint16_t key, const wchar_t* icon) {
    TB_BUFF_SCRIPT row{};
    row.key = key;
    row.iconName = icon;
    return row;
}

class TargetFrame : public MyPlayerTest {
protected:
    // The order matters: the base fixture and UIManager must be up before Find can return the
    // frame, and the frame needs its movie clip bound before IsLoaded holds.
    void SetUp() override {
        MyPlayerTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        qmtest::LoadTableRows<TB_MONSTER>({MonsterRow(kGradeTwo, 2, 0, 0), MonsterRow(kGradeFour, 4, 0, 0),
                                           MonsterRow(kSelectorTwo, 4, 0, 2), MonsterRow(kNeverShown, 2, 7, 0)});
        qmtest::LoadTableRows<TB_BUFF>({BuffRow(kBuffA, 0, 0, 1), BuffRow(kBuffB, 0, 0, 2), BuffRow(kBuffC, 0, 0, 3),
                                        BuffRow(kDebuff, 1, 0, 4), BuffRow(kOwnOnly, 0, 10, 5)});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({ScriptRow(1, L"IconA"), ScriptRow(2, L"IconB"), ScriptRow(3, L"IconC"),
                                               ScriptRow(4, L"IconD"), ScriptRow(5, L"IconE")});
        frame = TargetUI_cl::Find();
        ASSERT_NE(frame, nullptr);
        // The clip named "Target" in target.gfx is what makes the frame's calls appear in the
        // journal as "Invoke target/Target...", the prefix that Calls and Call rely on.
        ScaleformListener_cl::BindMovieValue(
            frame, "Target", UiMovie::AddClip(UiMovie::Root(UiMovie::CreateMovie("GUI\\target.gfx")), "Target"));
        ASSERT_TRUE(frame->IsLoaded());
        // Setup entries are dropped here so that a test sees only the calls it causes itself.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // Only the maze tests create this handler and they leave it for this step. In the other
        // tests the pointer is null, and deleting null does nothing.
        delete g_pWorldResourceHandler;
        g_pWorldResourceHandler = nullptr;
        UIManager::GetInstance().Shutdown();
        // Loading replaces a table's rows instead of adding to them, so an empty list leaves
        // nothing behind for the next test.
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        MyPlayerTest::TearDown();
    }
    // A monster of the table row, at a distance from the player (an enemy
    // nation), with HP 700 of 1000.
    CMonster* Monster(std::uint32_t id, std::uint32_t row) {
        // InitialObjectInfo hands over the row key before the table setup runs. Nation and HP are
        // written last, so the values a test sees are these and not ones from the setup.
        auto* m = Add<CMonster>("CMonster", id, hkvVec3(300.0f, 0.0f, 0.0f));
        m->InitialObjectInfo(id, row, "Wolf");
        m->SetupFromMonsterTable();
        m->SetNation(2);
        m->SetMaxHP(1000);
        m->SetHP(700);
        return m;
    }
    // Nation 2 matters: a player of the local player's own nation is refused by the frame, so a
    // test that wants a friend has to overwrite it.
    CPlayer* Player(std::uint32_t id) {
        auto* p = Add<CPlayer>("CPlayer", id, hkvVec3(0.0f, 300.0f, 0.0f));
        p->SetNation(2);
        return p;
    }
    // Returns the matching journal lines in the order they were sent. The "(" in the search text
    // keeps a name from also matching a longer one that begins with it.
    static std::vector<std::string> Calls(const std::string& function) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("Target." + function + "(") != std::string::npos) out.push_back(line);
        return out;
    }
    // Builds the whole journal line, so arguments must be spelled as the journal prints them:
    // Call("SetVisible", "20, 0, true") gives "Invoke target/Target.SetVisible(20, 0, true)".
    static std::string Call(const std::string& function, const std::string& args) {
        return "Invoke target/Target." + function + "(" + args + ")";
    }
    // Sets the clock to an absolute time. Nothing expires by this alone; a test must call
    // ProcessFrame afterwards to have the hiding times checked.
    void At(float seconds) { m_pTimer->SetTime(seconds); }

    // Looked up in SetUp, not created there, so the fixture never deletes it.
    TargetUI_cl* frame = nullptr;
};

// ---- Slots --------------------------------------------------------------------

TEST_F(TargetFrame, SlotsFollowGradeAndSelectorAndHideTheirNeighbour) {
    // Besides checking the slot choice, these lines create the objects that the steps below look
    // up by id, so the ids here and in the table must agree.
    EXPECT_EQ(TargetUI_cl::ChooseSlot(*Monster(20, kGradeTwo)), 0);
    EXPECT_EQ(TargetUI_cl::ChooseSlot(*Monster(21, kGradeFour)), 1);
    EXPECT_EQ(TargetUI_cl::ChooseSlot(*Monster(22, kSelectorTwo)), 1) << "selector 2 keeps the grade's slot 1";
    EXPECT_EQ(TargetUI_cl::ChooseSlot(*Monster(23, kNoRow)), -1);
    EXPECT_EQ(TargetUI_cl::ChooseSlot(*Player(30)), 2);

    struct Step {
        const char* name;
        std::uint32_t id;
        bool force;
        std::uint32_t slots[3];  // the ids in slots 0, 1, 2 afterwards (0: empty)
        std::vector<std::string> visible;
    };
    // Each step starts from the slots the previous one left, so the order can't be changed. Slots
    // 0 and 2 exclude each other, with the hide sent before the show, while slot 1 stands beside
    // either. A forced replacement within a slot sends no hide for the old object: 22 takes slot 1
    // from 21 with a single call.
    const std::vector<Step> steps = {
        {"a grade-2 monster takes slot 0", 20, false, {20, 0, 0}, {Call("SetVisible", "20, 0, true")}},
        {"a grade-4 monster stands beside it in slot 1", 21, false, {20, 21, 0}, {Call("SetVisible", "21, 1, true")}},
        {"a player in slot 2 hides slot 0",
         30,
         false,
         {0, 21, 30},
         {Call("SetVisible", "20, 0, false"), Call("SetVisible", "30, 2, true")}},
        {"a grade-2 monster hides slot 2",
         20,
         false,
         {20, 21, 0},
         {Call("SetVisible", "30, 2, false"), Call("SetVisible", "20, 0, true")}},
        {"an unforced show into an occupied slot does nothing", 22, false, {20, 21, 0}, {}},
        {"a forced one replaces", 22, true, {20, 22, 0}, {Call("SetVisible", "22, 1, true")}},
        {"no table row shows nothing", 23, true, {20, 22, 0}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        UiMovie::ClearJournal();
        frame->SetTargetByID(s.id, s.force);
        // An empty slot is compared as 0, whatever id it may still hold.
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(frame->GetSlot(slot).IsEmpty() ? 0u : frame->GetSlot(slot).objectId, s.slots[slot]) << slot;
        EXPECT_EQ(Calls("SetVisible"), s.visible);
        // Every non-empty list above contains exactly one show, and a show sends exactly one
        // "SetHp", so an empty list also means that no "SetHp" may appear.
        EXPECT_EQ(Calls("SetHp").size(), s.visible.empty() ? 0u : 1u);
    }
}

TEST_F(TargetFrame, AShowSendsTheObjectAndItsBuffsInOrder) {
    CMonster* wolf = Monster(20, kGradeTwo);
    // The buffs are set before the object is shown, so their icons must come from the show itself
    // going through the buffs already present.
    wolf->SetBuffStatus(kBuffA, kMe, 1);
    wolf->SetBuffStatus(kOwnOnly, 99, 1);  // another's: rule 10 hides it
    wolf->SetBuffStatus(kDebuff, 99, 1);
    UiMovie::ClearJournal();
    frame->SetTarget(wolf, false);
    const auto lines = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
    ASSERT_GE(lines.size(), 8u);
    // rfind with position 0 is a "starts with" test. The first 30 characters are "Invoke
    // target/Target.SetHp(0, ", which covers the call and its slot.
    EXPECT_EQ(lines[0].rfind(Call("SetHp", "0, 20, ").substr(0, 30), 0), 0u) << lines[0];
    // 100 is the row's display number (900 - 800), and 700 of 1000 is the HP set by Monster(). The
    // name ahead of them is left out of the comparison.
    EXPECT_NE(lines[0].find("100, 700, 1000, false, false, 0, false)"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], Call("SetType", "20, 2, 1"));
    EXPECT_EQ(lines[2], Call("SetVisible", "20, 0, true"));
    EXPECT_EQ(lines[3], Call("ClearAllBuff", "0"));
    EXPECT_EQ(lines[4], Call("SetGuardArmorType", "20, 0, 0"));
    // Buff 605 is missing because its caster is 99. The debuff from the same caster does show,
    // since its rule is 0. The last argument is the icon row: 0 for buffs, 1 for debuffs.
    EXPECT_EQ(Calls("AddBuff"), (std::vector<std::string>{Call("AddBuff", "0, 20, 601, L\"IconA.png\", 1, 0"),
                                                          Call("AddBuff", "0, 20, 604, L\"IconD.png\", 1, 1")}));
    EXPECT_EQ(Calls("BuffCoolStart"), (std::vector<std::string>{Call("BuffCoolStart", "0, 20, 601, 8000, 0, 0"),
                                                                Call("BuffCoolStart", "0, 20, 604, 8000, 0, 1")}));
    EXPECT_EQ(Calls("ShowPartGauge"), (std::vector<std::string>{Call("ShowPartGauge", "0, 1, false"),
                                                                Call("ShowPartGauge", "0, 0, false")}));
    // The local player's own buff of rule 10 shows.
    frame->HideAllTargets();
    // The slot had to be emptied first, because showing an object that already stands in its slot
    // sends no icons. The three icons are then 601, 604 and 605.
    wolf->SetBuffStatus(kOwnOnly, kMe, 1);
    UiMovie::ClearJournal();
    frame->SetTarget(wolf, false);
    EXPECT_EQ(Calls("AddBuff").size(), 3u);
}

TEST_F(TargetFrame, TheSameObjectAgainOnlyRenewsItsTime) {
    CMonster* wolf = Monster(20, kGradeTwo);
    At(1.0f);
    frame->SetTarget(wolf, false);
    UiMovie::ClearJournal();
    At(4.0f);
    // Even a forced show sends nothing for the object already in the slot; it only moves
    // lastUpdate from 1 s to 4 s.
    frame->SetTarget(wolf, true);
    EXPECT_TRUE(Calls("SetHp").empty());
    EXPECT_FLOAT_EQ(frame->GetSlot(0).lastUpdate, 4.0f);
    // Renewed at 4 s: still shown at 8.9 s, hidden at 9 s.
    At(8.9f);
    // A shown object lasts 5 seconds, with the limit itself counting as expired. Without the
    // renewal it would have ended at 1 + 5 = 6 s and this check would fail.
    frame->ProcessFrame();
    EXPECT_TRUE(frame->IsShowingTarget(20));
    At(9.0f);
    frame->ProcessFrame();
    EXPECT_FALSE(frame->IsShowingTarget(20));
    EXPECT_EQ(Calls("SetVisible"), std::vector<std::string>{Call("SetVisible", "20, 0, false")});
}

TEST_F(TargetFrame, MazeKindTenShowsNothing) {
    // The row's key has to equal the world id set below, since that is how the current world leads
    // to a maze kind. The lambda is called on the spot to fill a row inside the list.
    qmtest::LoadTableRows<TB_MAZE_INFO>({[] {
        TB_MAZE_INFO row{};
        row.key = 20010;
        row.mazeKind = 10;
        return row;
    }()});
    g_pWorldResourceHandler = new WorldResourceHandler();
    g_pWorldResourceHandler->SetWorldType(1);
    g_pWorldResourceHandler->SetCurrentWorldId(20010);
    // Forced, so that the refusal can only come from the maze kind: the same monster takes slot 0
    // in the other tests.
    frame->SetTarget(Monster(20, kGradeTwo), true);
    EXPECT_FALSE(frame->IsShowingTarget(20));
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
}

TEST_F(TargetFrame, ObjectsTheFrameNeverShows) {
    CMonster* kindSeven = Monster(20, kNeverShown);
    CMonster* dead = Monster(21, kGradeTwo);
    dead->SetStatus(CMoverEx::ST_DEAD);
    CPlayer* friendPlayer = Player(30);
    friendPlayer->SetNation(me->GetNation());
    // The casts give the list one element type; monsters and players together would not deduce
    // one. The four cases are a row of kind 7, a dead monster, a player of the own nation and the
    // local player.
    for (CMoverEx* mover : {static_cast<CMoverEx*>(kindSeven), static_cast<CMoverEx*>(dead),
                            static_cast<CMoverEx*>(friendPlayer), static_cast<CMoverEx*>(me)}) {
        SCOPED_TRACE(mover->GetID());
        EXPECT_FALSE(frame->CanAutoTarget(mover));
        // Force overrides an occupied slot but none of these refusals.
        frame->SetTarget(mover, true);
        EXPECT_FALSE(frame->IsShowingTarget(mover->GetID()));
    }
    EXPECT_FALSE(frame->CanAutoTarget(nullptr));
    // A free slot takes an auto target; an occupied one does not. The
    // slot is the row's selector alone: a grade-2 monster without one goes
    // to slot 2 here.
    CMonster* wolf = Monster(22, kGradeTwo);
    CPlayer* first = Player(31);
    // The four refused objects left every slot empty, so slot 2 is free for the first enemy
    // player.
    EXPECT_TRUE(frame->CanAutoTarget(first));
    frame->SetTarget(first, false);
    EXPECT_FALSE(frame->CanAutoTarget(Player(32)));
    EXPECT_FALSE(frame->CanAutoTarget(wolf));
    // The auto check and ChooseSlot differ: ChooseSlot puts this grade-4 row in slot 1, while the
    // auto check reads selector 2 as slot 0.
    EXPECT_TRUE(frame->CanAutoTarget(Monster(25, kSelectorTwo))) << "selector 2: slot 0, free";
}

// ---- Buff icons -----------------------------------------------------------------

TEST_F(TargetFrame, RemovingAnIconClearsItsRowAndSendsTheOthersAgain) {
    CMonster* wolf = Monster(20, kGradeTwo);
    // Shown before it has any buff, so here each icon arrives through SetBuffStatus on an object
    // already in the frame, not through the show.
    frame->SetTarget(wolf, false);
    wolf->SetBuffStatus(kBuffA, kMe, 1);
    wolf->SetBuffStatus(kBuffB, kMe, 1);
    wolf->SetBuffStatus(kBuffC, kMe, 1);
    wolf->SetBuffStatus(kDebuff, kMe, 1);
    // The arguments are the slot and the icon row. The fourth buff is the debuff, which is kept in
    // row 1.
    ASSERT_EQ(frame->GetBuffIcons(0, 0).size(), 3u);
    UiMovie::ClearJournal();
    // The movie is not asked to take out one icon: row 0 is cleared as a whole, then A and C are
    // sent again in their old order, each with its cooldown.
    wolf->ClearBuffStatus(kBuffB, 0, 0);
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              (std::vector<std::string>{
                  Call("ClearBuff", "0, 20, 0"),
                  Call("AddBuff", "0, 20, 601, L\"IconA.png\", 1, 0"),
                  Call("BuffCoolStart", "0, 20, 601, 8000, 0, 0"),
                  Call("AddBuff", "0, 20, 603, L\"IconC.png\", 1, 0"),
                  Call("BuffCoolStart", "0, 20, 603, 8000, 0, 0"),
              }));
    EXPECT_EQ(frame->GetBuffIcons(0, 1).size(), 1u) << "the debuff row stays";
    // Time, count and tick count of a shown icon.
    UiMovie::ClearJournal();
    // The time and tick setters take the index of the buff on the object, not its key, so the
    // index is looked up first.
    const int slot = wolf->FindBuffStatus(kBuffA, 0);
    // 2.5 s reaches the movie as 2500 ms, and the count of 3 goes out ahead of the cooldown.
    wolf->SetBuffTime(slot, 2.5f, 3);
    wolf->SetBuffDotCount(slot, 1);
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              (std::vector<std::string>{Call("SetBuffCount", "0, 20, 601, 3, 0"),
                                        Call("BuffCoolStart", "0, 20, 601, 2500, 0, 0"),
                                        Call("SetBuffDotCount", "0, 20, 601, 1, 0")}));
}

TEST_F(TargetFrame, IconsWithoutAScriptRowOrWithAZeroIconAreNotAdded) {
    // This replaces the five script rows with one, so kBuffB, which points to script 2, has none.
    // For kBuffA a leading "0" is enough to refuse the icon, whatever follows it.
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({ScriptRow(1, L"0none")});
    CMonster* wolf = Monster(20, kGradeTwo);
    frame->SetTarget(wolf, false);
    UiMovie::ClearJournal();
    wolf->SetBuffStatus(kBuffA, kMe, 1);  // icon text "0..."
    wolf->SetBuffStatus(kBuffB, kMe, 1);  // no script row
    EXPECT_TRUE(Calls("AddBuff").empty());
    EXPECT_TRUE(frame->GetBuffIcons(0, 0).empty());
}

// ---- Refresh and guard --------------------------------------------------------

// "SetHp" carries the durability of the object's damage-absorbing equipment
// as a truncated percent; no maximum shows 0. The show and the refresh both.
TEST_F(TargetFrame, TheHpCallCarriesTheDurabilityPercent) {
    CMonster* wolf = Monster(20, kGradeTwo);
    struct Case {
        std::int32_t current, maximum;
        double percent;
    };
    // 333 of 1000 is 33.3 percent and arrives as 33. The last two cases have a maximum of 0 and of
    // -3, where no division can give a meaningful percent.
    const Case cases[] = {{250, 1000, 25}, {333, 1000, 33}, {1000, 1000, 100}, {0, 1000, 0}, {5, 0, 0}, {5, -3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.maximum));
        wolf->SetDurability(c.current, c.maximum);
        // Without this the next SetTarget would find the wolf already in its slot and only renew
        // its time, and the first of the two expected calls would be missing.
        frame->HideAllTargets();
        UiMovie::ClearJournal();
        frame->SetTarget(wolf, false);
        // HP switches between 700 and 690, so it differs on every pass and never reaches 0, which
        // would send the refresh before ProcessFrame.
        wolf->SetHP(wolf->GetHP() == 700 ? 690 : 700);
        frame->RequestRefresh(wolf);
        frame->ProcessFrame();
        const auto calls = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetHp");
        ASSERT_EQ(calls.size(), 2u) << "the show and the refresh";
        for (const auto& call : calls) EXPECT_EQ(call.Arg(8).GetNumber(), c.percent);
    }
}

TEST_F(TargetFrame, HpZeroRefreshesInTheSameCallOtherHpWaitsForTheFrame) {
    CMonster* wolf = Monster(20, kGradeTwo);
    frame->SetTarget(wolf, false);
    UiMovie::ClearJournal();
    wolf->SetHP(300);
    // With HP above 0 the request only sets the pending mark; the call goes out in ProcessFrame.
    frame->RequestRefresh(wolf);
    EXPECT_TRUE(Calls("SetHp").empty());
    EXPECT_TRUE(frame->IsRefreshPending());
    frame->ProcessFrame();
    ASSERT_EQ(Calls("SetHp").size(), 1u);
    EXPECT_NE(Calls("SetHp")[0].find("300, 1000"), std::string::npos);
    UiMovie::ClearJournal();
    wolf->SetHP(0);
    frame->RequestRefresh(wolf);
    ASSERT_EQ(Calls("SetHp").size(), 1u);
    // The leading space matters: "300, 1000" also contains "0, 1000", but only an HP of exactly 0
    // has a space right before it.
    EXPECT_NE(Calls("SetHp")[0].find(" 0, 1000"), std::string::npos);
    EXPECT_FALSE(frame->IsRefreshPending());
}

// The name line is kept between refreshes; each of its sources still
// reaches the next "SetHp": the level, the name, the object in the slot and
// the masking of a maze of kind 12.
TEST_F(TargetFrame, RefreshesSendTheNameLineOfTheObjectAsItIsNow) {
    // {0} takes the level and {1} the name, so level 3 and "Wolf" give "Lv.3 Wolf".
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(TargetUI_cl::kNameTextId, L"Lv.{0} {1}")});
    qmtest::LoadTableRows<TB_MAZE_INFO>({[] {
        TB_MAZE_INFO row{};
        row.key = 20012;
        row.mazeKind = 12;
        return row;
    }()});
    // Cuts the first wide string literal out of the last "SetHp" line, with its L and both quotes.
    // The search for the closing quote starts at from + 2, past the L and the opening quote. With
    // no call it returns a text that matches no step.
    const auto lastName = [] {
        const std::vector<std::string> calls = Calls("SetHp");
        if (calls.empty()) return std::string("no SetHp");
        const std::string& line = calls.back();
        const std::size_t from = line.find("L\"");
        return from == std::string::npos ? line : line.substr(from, line.find('"', from + 2) - from + 1);
    };
    CMonster* wolf = Monster(20, kGradeTwo);
    wolf->SetLevel(3);
    CMonster* boar = Monster(21, kGradeTwo);
    boar->SetLevel(5);
    boar->SetNameW(L"Boar");
    CPlayer* rival = Player(30);
    rival->SetLevel(9);
    rival->SetNameW(L"Rival");
    struct Step {
        const char* name;
        std::function<void()> change;
        std::string line;
    };
    // The steps build on each other. The boar needs the slot emptied first, as an unforced show
    // doesn't replace. The player in slot 2 then hides slot 0, which leaves the rival alone, so
    // the last "SetHp" of the final refresh is his.
    const std::vector<Step> steps = {
        {"the show", [&] { frame->SetTarget(wolf, false); }, "L\"Lv.3 Wolf\""},
        {"a refresh with nothing changed", [&] { frame->RefreshTargets(); }, "L\"Lv.3 Wolf\""},
        {"a new level", [&] { wolf->SetLevel(4), frame->RefreshTargets(); }, "L\"Lv.4 Wolf\""},
        {"a new name", [&] { wolf->SetNameW(L"Old Wolf"), frame->RefreshTargets(); }, "L\"Lv.4 Old Wolf\""},
        {"another object in the slot", [&] { frame->HideAllTargets(), frame->SetTarget(boar, false); },
         "L\"Lv.5 Boar\""},
        {"a player in slot 2", [&] { frame->SetTarget(rival, false); }, "L\"Lv.9 Rival\""},
        {"its name masked in a maze of kind 12",
         [&] {
             // Created only in this last step, so the earlier ones run outside the maze. The mask
             // covers the name and leaves the level readable.
             g_pWorldResourceHandler = new WorldResourceHandler();
             g_pWorldResourceHandler->SetWorldType(1);
             g_pWorldResourceHandler->SetCurrentWorldId(20012);
             frame->RefreshTargets();
         },
         "L\"Lv.9 **i********\""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        UiMovie::ClearJournal();
        s.change();
        EXPECT_EQ(lastName(), s.line);
    }
    // TearDown does not empty this table, so the test does it itself.
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST_F(TargetFrame, GuardCodesFollowTheTable) {
    struct Case {
        int stored, next;
        std::int64_t maxArmour, curArmour;
        int code;  // -1: no call
    };
    // Leaving type 2 with armour at 0 of 100 gives 4 when the next type is 0 or 1, but 0 when it
    // is 3; with 5 left, going to 1 gives the plain 1. A maximum of 0 silences both 2 to 0 and 0
    // to 2.
    const Case cases[] = {
        {2, 0, 100, 0, 4},  {2, 0, 0, 0, -1}, {2, 1, 100, 0, 4}, {2, 1, 100, 5, 1}, {2, 3, 100, 0, 0},
        {1, 0, 0, 0, 2},    {0, 1, 0, 0, 1},  {0, 2, 100, 9, 3}, {0, 2, 0, 0, -1},  {0, 5, 0, 0, 5},
        {0, 4, 0, 0, 0},    {1, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.next));
        EXPECT_EQ(TargetUI_cl::GuardCodeOf(c.stored, c.next, c.maxArmour, c.curArmour), c.code);
    }
    // Per frame on a shown monster: the code once per change, and the
    // super-armour percentage while the stored type is 2.
    CMonster* wolf = Monster(20, kGradeTwo);
    frame->SetTarget(wolf, false);
    wolf->SetMaxSuperArmorGage(200.0f);
    wolf->SetCurSuperArmorGage(150.0f);
    wolf->SetDefenseType(2);
    UiMovie::ClearJournal();
    frame->ProcessFrame();
    frame->ProcessFrame();
    // Gauge and type change before the same frame. The expected order, gauge 0 and then code 4,
    // shows that the stored type is still 2 when the gauge is sent. The first percentage is 150 /
    // 200 = 75.
    wolf->SetCurSuperArmorGage(0.0f);
    wolf->SetDefenseType(0);
    frame->ProcessFrame();
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              (std::vector<std::string>{Call("SetGuardArmorType", "20, 0, 3"), Call("SetSuperArmorGauge", "20, 0, 75"),
                                        Call("SetSuperArmorGauge", "20, 0, 0"),
                                        Call("SetGuardArmorType", "20, 0, 4")}));
}

// ---- Timers and removal -------------------------------------------------------

TEST_F(TargetFrame, ARemovedObjectHidesThreeSecondsLaterAndIsNeverTouchedAgain) {
    CMonster* wolf = Monster(20, kGradeTwo);
    At(10.0f);
    frame->SetTarget(wolf, false);
    // Leaves a guard change waiting that no frame has sent yet. A later frame that still read the
    // monster would give itself away with a "SetGuardArmorType" call.
    wolf->SetDefenseType(1);
    At(11.0f);
    m_registry->DestroyMonster(20);
    // The removal at 11 s sets the hide to 11 + 3 = 14 s, ahead of the 10 + 5 = 15 s that the show
    // alone would allow.
    frame->OnTargetRemoved(20);
    // From here on the wolf pointer dangles, so the rest of the test may use only the id 20.
    VisGame_cl::FreeRemovedEntities();  // the monster is gone for good
    UiMovie::ClearJournal();
    frame->RequestRefresh(nullptr);
    At(13.9f);
    frame->ProcessFrame();  // no guard code, no refresh of the gone monster
    frame->Update(0.0f);
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    EXPECT_TRUE(frame->IsShowingTarget(20));
    At(14.0f);
    frame->ProcessFrame();
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}),
              std::vector<std::string>{Call("SetVisible", "20, 0, false")});
    EXPECT_FALSE(frame->IsShowingTarget(20));
}

TEST_F(TargetFrame, TheEngineCallbackWaitsForAnActivatedPlayScene) {
    CMonster* wolf = Monster(20, kGradeTwo);
    At(1.0f);
    frame->SetTarget(wolf, false);
    // 29 seconds after the show the object is long past its 5 seconds, so any frame processing
    // inside the callback would hide it.
    At(30.0f);
    IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
    frame->OnHandleCallback(&data);
    EXPECT_TRUE(frame->IsShowingTarget(20)) << "no play scene is current here";
}

TEST_F(TargetFrame, HideAllTargetsHidesEveryOccupiedSlot) {
    // Slots 0 and 1 can be filled together; a player in slot 2 would have pushed out slot 0.
    frame->SetTarget(Monster(20, kGradeTwo), false);
    frame->SetTarget(Monster(21, kGradeFour), false);
    UiMovie::ClearJournal();
    frame->HideAllTargets();
    EXPECT_EQ(Calls("SetVisible"), (std::vector<std::string>{Call("SetVisible", "20, 0, false"),
                                                             Call("SetVisible", "21, 1, false")}));
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(frame->GetSlot(slot).IsEmpty());
}

TEST_F(TargetFrame, TheOwnTargetChangeShowsTheTargetForced) {
    frame->SetTarget(Monster(20, kGradeTwo), false);
    Monster(24, kGradeTwo);
    // Slot 0 is already taken by 20, and an unforced show would leave it there, so finding 24
    // proves that the change of target forces its way in.
    me->SetTargetID(24);
    EXPECT_EQ(frame->GetSlot(0).objectId, 24u);
}

TEST_F(TargetFrame, HitsAndHpChangesShowOrRefreshAsTheirSourceAllows) {
    CMonster* wolf = Monster(20, kGradeTwo);   // selector 0: its auto slot is 2
    CMonster* boar = Monster(21, kSelectorTwo);  // selector 2: its auto slot is 0
    // Another attacker's hit, or an HP change of an object that is not the
    // player's target, shows nothing.
    frame->OnTargetHit(boar, false);
    frame->OnTargetHpChanged(boar);
    EXPECT_FALSE(frame->IsShowingTarget(21));
    // The player's own hit takes a free slot.
    frame->OnTargetHit(boar, true);
    EXPECT_TRUE(frame->IsShowingTarget(21));
    // A hit on a shown object refreshes it at the next frame.
    frame->OnTargetHit(boar, false);
    EXPECT_TRUE(frame->IsRefreshPending());
    frame->ProcessFrame();
    // The wolf would take slot 2 by itself, which is free: shown.
    frame->OnTargetHit(wolf, true);
    EXPECT_TRUE(frame->IsShowingTarget(20));
    frame->HideAllTargets();
    // The player's current target shows on an HP change.
    me->SetTargetId(20);
    // The boar's HP change above was ignored; the wolf's shows because its id is now the player's
    // target.
    frame->OnTargetHpChanged(wolf);
    EXPECT_TRUE(frame->IsShowingTarget(20));
}

TEST_F(TargetFrame, TheSuperArmourReadoutPrintsWhileHpNumbersAreOn) {
    // Fixes the screen size, since the expected text position below is worked out from 1280 by
    // 720.
    VVideo::SetAdapterModes({{1280, 720}}, {1280, 720});
    auto* hud = GetInGamePanel()->GetDialogAs<HeadUpDisplay_cl>(HeadUpDisplay_cl::kWindowIndex);
    ASSERT_NE(hud, nullptr);
    CMonster* wolf = Monster(20, kGradeTwo);
    wolf->SetMaxSuperArmorGage(200.0f);
    wolf->SetCurSuperArmorGage(150.0f);
    frame->SetTarget(wolf, false);
    VisMessage_cl::ClearPrinted();
    // The readout is printed by Update, not by ProcessFrame.
    frame->Update(0.0f);
    EXPECT_TRUE(VisMessage_cl::GetPrinted().empty()) << "HP numbers are off";
    hud->ShowHpText(true);
    frame->Update(0.0f);
    const auto printed = VisMessage_cl::GetPrinted();
    // One readout is five prints of the text: four copies shifted by one pixel diagonally as an
    // outline, then the text itself, last so that it lies on top.
    ASSERT_EQ(printed.size(), 5u);
    // Slot 0: x = width / 2, y = (height * 0.042 + 0.5) * width / height.
    const int x = 640, y = static_cast<int>((720.0f * 0.042f + 0.5f) * 1280.0f / 720.0f);
    const int offsets[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(printed[i].x, x + offsets[i][0]);
        EXPECT_EQ(printed[i].y, y + offsets[i][1]);
        EXPECT_EQ(printed[i].color, 0x000000FFu);
        EXPECT_EQ(printed[i].layer, 10);
    }
    EXPECT_EQ(printed[4].x, x);
    EXPECT_EQ(printed[4].y, y);
    EXPECT_EQ(printed[4].color, 0xFFFFFFFFu);
    EXPECT_EQ(printed[4].text, "150/200");
    hud->ShowHpText(false);
    // The fixture's TearDown above has no step for the adapter modes, so they are put back here.
    VVideo::ResetAdapterModes();
}

}  // namespace
}  // namespace regtest::target_frame_test
