// Skill chains over the movie journal, played through the local player's
// input: a group's key press reaches the player through the keyboard buffer
// and the key bindings, its skill input chooses the skill (the chain's next
// one, else the group's first usable), uses it, and opens or advances the
// chain navigation; the server's answer starts the cool-down. Also the
// navigation entries and the bar's per-frame display switch.
#include "Combat/QuickSlotFixture.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VInputCallbacks.h"
#include "GamePlugin/CItem.h"
#include "Manager/OptionNeighbours.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlaySceneServices.h"
#include "System/CKeyboardBuffer.h"
#include "System/InGamePorts.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UI/Framework/UIManager.h"

namespace skill_chain_test {

namespace {

using qmtest::SkillRow;

TB_SKILL_SCRIPT Script(std::uint16_t key, const wchar_t* name) {
    TB_SKILL_SCRIPT r{};
    r.key = key;
    r.markedText = name;
    r.iconName = std::wstring(L"Icon") + name;
    return r;
}

// The quick-slot bar open and unlocked: its keys act.
class UnlockedQuickSlot : public IOptionQuickSlot {
public:
    bool IsLocked() const override { return false; }
};

void KeysToTheLocalPlayer(int code, int state) {
    if (CMyPlayer* player = GetMyPlayer()) player->InputProcess(code, state);
}

class SkillChain : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        // A chain of four (11-14), each with its own 3 s cool-down and a
        // 500 ms global one; 21-23 and 31-32 for the listing and display rules.
        // The chain's action times come from the player's animations: 1 s,
        // 1.5 s, 0.5 s and 0.25 s; the others play an animation of no length.
        std::vector<TB_SKILL> rows;
        std::uint16_t script = 1;
        static const wchar_t* const kAnims[] = {L"Chain_1", L"Chain_2", L"Chain_3", L"Chain_4"};
        for (std::uint32_t id : {11u, 12u, 13u, 14u, 21u, 22u, 23u, 31u, 32u})
            rows.push_back(SkillRow({.id = id, .coolMs = 3000, .globalMs = 500, .script = script++,
                                     .startAnim = id <= 14 ? kAnims[id - 11] : L"Other"}));
        qmtest::LoadTableRows<TB_SKILL>(rows);
        auto anims = std::make_shared<VAnimationSet>();
        const float lengths[] = {1.0f, 1.5f, 0.5f, 0.25f};
        for (int i = 0; i < 4; ++i)
            anims->RegisterAnimInfo(100 + i, 60 + i, 0, ("Chain_" + std::to_string(i + 1)).c_str(), 1, lengths[i]);
        anims->RegisterAnimInfo(110, 70, 0, "Other", 1, 0.0f);
        player().GetAnimEntity().SetAnimationSet(anims);
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({Script(1, L"A"), Script(2, L"B"), Script(3, L"C"), Script(4, L"D"),
                                                Script(5, L"E"), Script(6, L"F"), Script(7, L"G"), Script(8, L"H"),
                                                Script(9, L"I")});
        SetGroup(0, {11, 12, 13, 14});

        // The player in a maze's fight, armed, its skill keys bound (1 to 6
        // for the groups) and the bar unlocked.
        COptionManager::GetInstance().m_Key.Reset();
        GetOptionNeighbours().quickSlot = &m_unlocked;
        m_keys = std::make_unique<CKeyboardBuffer>();
        g_pKeyboardBuffer = m_keys.get();
        CKeyboardBuffer::SetDispatcher(&KeysToTheLocalPlayer);
        CPacketParser::GetInstance().m_iWorldEntered = 1;
        g_bInMaze = 1;
        g_nCurrentMazeKind = 2;  // a fight maze (kind 1 is the tutorial's)
        ASSERT_TRUE(player().GetEquip()->SetEquipItem(0, &m_weapon));
        player().SetInputFlags(8);  // the stand grants skills
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
    }
    void TearDown() override {
        player().GetEquip()->SetEquipItem(0, nullptr);
        CKeyboardBuffer::SetDispatcher(nullptr);
        g_pKeyboardBuffer = nullptr;
        m_keys.reset();
        GetOptionNeighbours().quickSlot = nullptr;
        COptionManager::GetInstance().m_Key = CKeyOption();
        CPacketParser::GetInstance().m_iWorldEntered = 0;
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        QuickSlotTest::TearDown();
    }
    static int SkillUsesSent() {
        int n = 0;
        for (auto [m, sub] : CPacketParser::GetInstance().GetSocket().m_SentRequests) n += m == 6 && sub == 8;
        return n;
    }
    // One press and release of a group's key, as the keyboard delivers it.
    // While a skill runs the press waits for the running action's input
    // permission (an input-flag event allowing skills, as its timeline gives
    // it), which fires the held key. The skill the player started (0: none),
    // whose use the server then accepts (its cool-down starts).
    std::int32_t Press(int group) {
        const int engineKey = COptionManager::GetInstance().m_Key.GetSkillSlotKey(group) - 127;
        const int sent = SkillUsesSent();
        VInputKeyDataObject down(&VInputCallbacks::OnKeyDown, engineKey);
        VInputCallbacks::OnKeyDown.TriggerCallbacks(&down);
        if (SkillUsesSent() == sent && player().GetCurSkillRow() != 0) {
            tagACTION_BUFFER permission;
            permission.Reset();
            permission.byKind = 38;
            permission.PushFloat(0.2f);
            permission.PushInt(8);  // skills
            permission.PushInt(0);
            player().ActionBufferProcess(permission);
        }
        VInputKeyDataObject up(&VInputCallbacks::OnKeyUp, engineKey);
        VInputCallbacks::OnKeyUp.TriggerCallbacks(&up);
        if (SkillUsesSent() == sent) return 0;
        const std::int32_t skill = player().GetCurSkillRow();
        player().ApplySkillUseResult(static_cast<std::uint32_t>(skill), 0, 0, false, false);
        return skill;
    }

    UnlockedQuickSlot m_unlocked;
    std::unique_ptr<CKeyboardBuffer> m_keys;
    CItem m_weapon{5};
};

// A group's key first leaves the panel's cursor mode; while the skill window
// is open that is all it does, and once it is closed the key uses its skill.
TEST_F(SkillChain, AGroupKeyLeavesTheCursorModeAndUsesNothingWhileTheSkillWindowIsOpen) {
    auto* skills = new SkillDialog_cl;
    ASSERT_TRUE(m_panel->SetInGameUI(SkillDialog_cl::kWindowIndex, skills));
    ASSERT_NE(skills->GetRootValueName(), nullptr);
    ScaleformListener_cl::BindMovieValue(skills, skills->GetRootValueName(),
                                         UiMovie::AddClip(UiMovie::Root(m_movie), "SkillWindow"));
    skills->SetVisible(true);
    ASSERT_TRUE(skills->IsVisible());
    m_panel->SetCursorMode(true);
    ASSERT_TRUE(m_panel->IsUIMode());
    EXPECT_EQ(Press(0), 0);
    EXPECT_FALSE(m_panel->IsUIMode());
    EXPECT_EQ(SkillUsesSent(), 0);

    skills->SetVisible(false);
    m_panel->SetCursorMode(true);
    EXPECT_EQ(Press(0), 11);
    EXPECT_FALSE(m_panel->IsUIMode());
}

TEST_F(SkillChain, AChainOfFourFiresInOrderAndListsItsLaterSkills) {
    EXPECT_EQ(Press(0), 11);
    // Each entry follows the name of the key that steps the chain.
    const std::string key = "SetKeyText(L\"" +
                            UIManager::WideToString(COptionManager::GetInstance().GetKeyText(CKeyOption::NaviSkill).c_str()) +
                            "\")";
    EXPECT_EQ(CallsOn("SkillNavi"),
              (std::vector<std::string>{"AllClearSkillNavi()", key, "AddSkillNavi(L\"B\", L\"IconB.png\", 3000, false)",
                                        key, "AddSkillNavi(L\"C\", L\"IconC.png\", 3500, false)", key,
                                        "AddSkillNavi(L\"D\", L\"IconD.png\", 2500, false)"}))
        << "each entry's time: the action time of the skill before it + 2 s";
    EXPECT_FLOAT_EQ(player().GetSkillNaviKeyTime(), 3.0f);
    EXPECT_EQ(list().GetSkillNaviGroup(), 0);
    EXPECT_EQ(m_quick->GetShownSkill(0), 12) << "the group's key shows the next skill";
    ASSERT_FALSE(Calls("HotKeyInit").empty());
    EXPECT_EQ(Calls("HotKeyInit").back(), "HotKeyInit(0, L\"IconB.png\")");

    // Each next press fires the next listed skill: once the global
    // cool-down of the skill before is over (during it the press is refused
    // and the chain stays where it is).
    UiMovie::ClearJournal();
    EXPECT_EQ(Press(0), 0);
    EXPECT_EQ(list().GetSkillNaviPosition(), -1);
    m_timer.Set(100.6f);
    EXPECT_EQ(Press(0), 12);
    EXPECT_FLOAT_EQ(player().GetSkillNaviKeyTime(), 3.5f);
    EXPECT_EQ(m_quick->GetShownSkill(0), 13);
    m_timer.Set(101.2f);
    EXPECT_EQ(Press(0), 13);
    m_timer.Set(101.8f);
    EXPECT_EQ(Press(0), 14);
    EXPECT_EQ(Calls("NaxtSkillNavi").size(), 3u);
    EXPECT_EQ(m_quick->GetShownSkill(0), 11) << "after the last entry the group shows its own skill";
    m_timer.Set(102.4f);
    EXPECT_EQ(Press(0), 0) << "the chain is at its end until it closes";

    // The time-out passes: the navigation closes; once the cool-downs are
    // over the key fires the first skill again and opens a new chain.
    m_timer.Set(110.0f);
    list().RefreshSkillNaviUI();
    EXPECT_EQ(list().GetSkillNaviGroup(), -1);
    EXPECT_FLOAT_EQ(player().GetSkillNaviKeyTime(), 0.0f);
    EXPECT_EQ(Calls("AllClearSkillNavi").size(), 1u);
    EXPECT_EQ(Press(0), 11);
    EXPECT_EQ(list().GetSkillNaviGroup(), 0);
}

// The times come from the skills' lengths: a fixed middle time of the first
// skill adds to its animation.
TEST_F(SkillChain, TheNavigationTimesIncludeTheSkillsFixedMiddleTime) {
    TB_SKILL first = *CTableManager::FindSkill(11);
    first.fixedMiddleTimeMs = 700;
    std::vector<TB_SKILL> rows{first};
    for (std::uint32_t id : {12u, 13u, 14u}) rows.push_back(*CTableManager::FindSkill(id));
    qmtest::LoadTableRows<TB_SKILL>(rows);
    EXPECT_EQ(Press(0), 11);
    const auto added = Calls("AddSkillNavi");
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.front(), "AddSkillNavi(L\"B\", L\"IconB.png\", 3700, false)");
    EXPECT_FLOAT_EQ(player().GetSkillNaviKeyTime(), 3.7f);
}

// The bar's check that start-up installs, in place of the test's open bar:
// the group's key reaches the chain only while the in-game panel holds the
// bar and the play scene's start left the world's quick slots unlocked.
TEST_F(SkillChain, StartUpsQuickSlotCheckTakesTheKeyWhileThePanelsBarIsUnlocked) {
    InstallInGamePorts();
    ASSERT_NE(GetOptionNeighbours().quickSlot, &m_unlocked);
    UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
    const int key = COptionManager::GetInstance().m_Key.GetSkillSlotKey(0);
    EXPECT_FALSE(COptionManager::GetInstance().IsSkillSlotKey(key)) << "no in-game panel: no bar";
    EXPECT_EQ(Press(0), 0);

    UIManager::RegisterPanel(InGamePanel_cl::kClassName, m_panel.GetPtr());
    PlaySceneServices::Get().quickSlotLocked = true;
    EXPECT_FALSE(COptionManager::GetInstance().IsSkillSlotKey(key));
    EXPECT_EQ(Press(0), 0);
    EXPECT_TRUE(CallsOn("SkillNavi").empty());

    PlaySceneServices::Get().quickSlotLocked = false;
    EXPECT_TRUE(COptionManager::GetInstance().IsSkillSlotKey(key));
    EXPECT_EQ(Press(0), 11);
    EXPECT_EQ(Calls("AddSkillNavi").size(), 3u);
    m_timer.Set(100.6f);
    EXPECT_EQ(Press(0), 12);
    EXPECT_EQ(Calls("NaxtSkillNavi").size(), 1u);

    UIManager::UnregisterPanel(InGamePanel_cl::kClassName);
    RemoveInGamePorts();
    EXPECT_EQ(GetOptionNeighbours().quickSlot, nullptr);
    PlaySceneServices::Get().quickSlotLocked = false;
}

TEST_F(SkillChain, ThePlayersFrameClosesTheNavigationWhenItsTimeOutPasses) {
    EXPECT_EQ(Press(0), 11);
    ASSERT_FLOAT_EQ(player().GetSkillNaviKeyTime(), 3.0f) << "action time of 11 (1 s) + 2 s";
    m_timer.SetStep(0.5f);
    UiMovie::ClearJournal();
    for (int frame = 0; frame < 5; ++frame) player().ThinkFunction();
    EXPECT_EQ(list().GetSkillNaviGroup(), 0) << "2.5 s: still open";
    EXPECT_TRUE(Calls("AllClearSkillNavi").empty());
    player().ThinkFunction();
    EXPECT_EQ(list().GetSkillNaviGroup(), -1) << "3 s: closed";
    EXPECT_EQ(Calls("AllClearSkillNavi").size(), 1u);
    // The same frame's display switch takes the group back: 11 still cools
    // down on its own, so the key shows the first usable skill, 12.
    EXPECT_EQ(m_quick->GetShownSkill(0), 12);
    m_timer.SetStep(0.0f);
}

TEST_F(SkillChain, TheFiredSkillAndOwnCoolDownsAreNotListedAGlobalCoolDownIs) {
    SetGroup(1, {21, 22, 23, 21});
    list().StartCoolTime(CTableManager::FindSkill(22), 0, false);  // 22 cools down on its own
    m_timer.Set(101.0f);                                             // its global time is over
    EXPECT_EQ(Press(1), 21);                                          // 21 starts the global cool-down again
    EXPECT_EQ(list().GetSkillNaviSkill(0), 23);
    EXPECT_EQ(list().GetSkillNaviSkill(1), 0);
    EXPECT_EQ(Calls("AddSkillNavi"), (std::vector<std::string>{"AddSkillNavi(L\"G\", L\"IconG.png\", 2000, false)"}));
}

TEST_F(SkillChain, AChainStartedWhileTheCombatTypeIsUpMarksTheEntriesAfterAFlaggedSkill) {
    // 11 and 13 change the combat type; each entry's mark is that of the
    // skill listed before it, and the rows holding that skill keep it.
    std::vector<TB_SKILL> rows;
    static const wchar_t* const kAnims[] = {L"Chain_1", L"Chain_2", L"Chain_3", L"Chain_4"};
    for (std::uint32_t id : {11u, 12u, 13u, 14u}) {
        TB_SKILL row = SkillRow({.id = id, .coolMs = 3000, .globalMs = 500,
                                 .script = static_cast<std::uint16_t>(id - 10), .startAnim = kAnims[id - 11]});
        row.combatTypeFlag = id == 11 || id == 13 ? 1 : 0;
        rows.push_back(row);
    }
    qmtest::LoadTableRows<TB_SKILL>(rows);
    player().SetCombatTypeValue(1.0f);
    EXPECT_EQ(Press(0), 11);
    EXPECT_EQ(Calls("AddSkillNavi"), (std::vector<std::string>{"AddSkillNavi(L\"B\", L\"IconB.png\", 3000, true)",
                                                               "AddSkillNavi(L\"C\", L\"IconC.png\", 3500, false)",
                                                               "AddSkillNavi(L\"D\", L\"IconD.png\", 2500, true)"}));
    EXPECT_TRUE(m_navi->GetCombatTypeMark(0));
    EXPECT_FALSE(m_navi->GetCombatTypeMark(1));
    EXPECT_TRUE(m_navi->GetCombatTypeMark(2));
    // The marks already stand: the next frame sends nothing.
    m_navi->Update(0.016f);
    EXPECT_TRUE(Calls("SetChangeCombatType").empty());
}

TEST_F(SkillChain, AOneSkillGroupOpensNothingAndTheOptionKeepsTheWindowEmpty) {
    SetGroup(2, {31});
    EXPECT_EQ(Press(2), 31);
    EXPECT_EQ(list().GetSkillNaviGroup(), -1);
    EXPECT_TRUE(Calls("AddSkillNavi").empty());
    EXPECT_FLOAT_EQ(player().GetSkillNaviKeyTime(), 0.0f);

    COptionManager::GetInstance().m_Game.skillNavigation = 1;
    m_timer.Set(101.0f);  // the global time of 31 is over
    EXPECT_EQ(Press(0), 11);
    m_timer.Set(101.6f);
    EXPECT_EQ(Press(0), 12);
    m_timer.Set(102.2f);
    EXPECT_EQ(Press(0), 13);
    EXPECT_TRUE(Calls("AddSkillNavi").empty()) << "the window stays empty";
    EXPECT_TRUE(Calls("SetKeyText").empty());
    EXPECT_EQ(list().GetSkillNaviPosition(), 1) << "the chain still advances";
}

TEST_F(SkillChain, LaterPositionsGetThePageDeckBonuses) {
    qmtest::LoadTableRows<TB_DECK_BONUS>({qmtest::DeckBonusRow(1, 1, 0.5f), qmtest::DeckBonusRow(2, 2, 0.1f),
                                          qmtest::DeckBonusRow(3, 1, 0.25f)});
    for (int i = 0; i < 3; ++i) player().SetDeckBonus(i, CTableManager::FindDeckBonus(static_cast<std::uint16_t>(i + 1)));
    EXPECT_EQ(player().GetDeckBonusForSkill(12), nullptr) << "no chain open";
    EXPECT_EQ(Press(0), 11);
    EXPECT_EQ(player().GetUsingDeckBonus(), nullptr) << "the chain's first skill has none";
    EXPECT_EQ(player().GetDeckBonusForSkill(11), nullptr) << "position 0 has none";
    EXPECT_EQ(player().GetDeckBonusForSkill(12), player().GetDeckBonus(0));
    EXPECT_EQ(player().GetDeckBonusForSkill(14), player().GetDeckBonus(2));
    m_timer.Set(100.6f);
    EXPECT_EQ(Press(0), 12);  // 12 with the cool-down bonus of half
    EXPECT_EQ(player().GetUsingDeckBonus(), player().GetDeckBonus(0));
    ASSERT_NE(list().FindCoolTime(0, 12), nullptr);
    EXPECT_EQ(list().FindCoolTime(0, 12)->total, 1500u);
    EXPECT_EQ(list().FindCoolTime(0, 11)->total, 3000u);
    list().RefreshSkillNaviUI();
    EXPECT_EQ(player().GetUsingDeckBonus(), nullptr) << "closing drops the bonus of the skill being used";
}

TEST_F(SkillChain, WithoutTheWindowsTheNavigationChangesNothing) {
    ASSERT_TRUE(m_panel->SetInGameUI(SkillNaviUI_cl::kWindowIndex,
                                    CreateInGameUIPlaceholder(*FindInGameUIRow(SkillNaviUI_cl::kWindowIndex))));
    EXPECT_FALSE(list().ShowSkillNavi(0, 11));
    EXPECT_FALSE(list().AdvanceSkillNavi());
    EXPECT_EQ(list().GetSkillNaviGroup(), -1);
    EXPECT_EQ(list().GetSkillNaviPosition(), -1);
    EXPECT_FALSE(list().ShowSkillNavi(-1, 11));
    EXPECT_EQ(list().GetUsableSkillOfGroup(6, true), 0);
    EXPECT_EQ(list().GetUsableSkillOfGroup(-1, true), 0);
}

TEST_F(SkillChain, TheDisplaySwitchShowsAGroupsFirstUsableSkillOnce) {
    SetGroup(2, {31, 32});
    list().StartCoolTime(CTableManager::FindSkill(31), 0, false);
    m_timer.Set(101.0f);  // the global time is over, 31's own is not
    UiMovie::ClearJournal();
    list().UpdateQuickSlotDisplay();
    EXPECT_EQ(m_quick->GetShownSkill(2), 32);
    EXPECT_EQ(list().GetDisplayedChainSkill(2), 32);
    const auto shown = Calls("HotKeyInit");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "HotKeyInit(2, L\"IconI.png\")"), 1);
    list().UpdateQuickSlotDisplay();
    EXPECT_EQ(Calls("HotKeyInit").size(), shown.size()) << "a group already showing its skill is left alone";

    // The open chain's group keeps what the navigation shows.
    Press(0);
    EXPECT_EQ(m_quick->GetShownSkill(0), 12);
    list().UpdateQuickSlotDisplay();
    EXPECT_EQ(m_quick->GetShownSkill(0), 12);

    // Its cool-down over, the first skill comes back.
    m_timer.Set(104.0f);
    list().UpdateQuickSlotDisplay();
    EXPECT_EQ(m_quick->GetShownSkill(2), 31);
}

TEST_F(SkillChain, TheUsableSkillOrSlotFallsBackToThePosition) {
    SetGroup(3, {21, 22});
    for (std::uint32_t id : {21u, 22u}) list().StartCoolTime(CTableManager::FindSkill(id), 0, false);
    EXPECT_EQ(list().GetUsableSkillOrSlot(3, 1), 22);
    m_timer.Set(104.0f);
    EXPECT_EQ(list().GetUsableSkillOrSlot(3, 1), 21);
    EXPECT_EQ(list().GetUsableSkillOrSlot(3, 7), 0);
}

}  // namespace

}  // namespace skill_chain_test
