// The quick-slot bar's drawing from the skill list over the movie journal:
// the full redraw, cool-down sweeps of skills and cards, the 0.04-second
// refresh of usable states, chain marks and chain-ready marks, and the
// cool-down reset.
#include "Combat/QuickSlotFixture.h"

#include <algorithm>
#include <map>

#include "Engine/VInputCallbacks.h"
#include "System/CKeyboardBuffer.h"
#include "Network/CPacketParser.h"

namespace {

using qmtest::SkillRow;

TB_ITEM ItemRow(std::uint32_t key) {
    TB_ITEM r{};
    r.key = key;
    return r;
}
TB_AKASHIC_RECORDS CardRow(std::uint32_t key, std::uint16_t type, std::uint32_t coolMs, std::uint32_t coolGroup) {
    TB_AKASHIC_RECORDS r{};
    r.key = key;
    r.kind = type;
    r.rank = 2;  // rank
    r.rarity = 4;  // grade
    r.coolTimeMs = coolMs;
    r.coolGroup = coolGroup;
    return r;
}
TB_GESTURE GestureRow(std::uint32_t key) {
    TB_GESTURE r{};
    r.key = key;
    r.iconName = L"Gesture_Wave.png";
    return r;
}

class QuickSlotBar : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        TB_SKILL_SCRIPT script{};
        script.key = 7;
        script.iconName = L"Icon11";
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({script});
        qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 11, .coolMs = 3000, .script = 7}),
                                         SkillRow({.id = 12, .costKind = 2, .cost = 10}),
                                         SkillRow({.id = 13, .costKind = 2, .cost = 10}),
                                         SkillRow({.id = 14})});
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(900)});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({CardRow(900, 1, 10000, 77)});
        qmtest::LoadTableRows<TB_GESTURE>({GestureRow(5)});
        CPacketParser::GetInstance().m_iWorldFlag = 1;  // a world that allows every card
    }
    void TearDown() override {
        CPacketParser::GetInstance().m_iWorldFlag = 0;
        std::fill(std::begin(list().m_SocialSlots), std::end(list().m_SocialSlots), 0);
        std::fill(std::begin(list().m_CardSlots), std::end(list().m_CardSlots), AkashicCardSlot{});
        QuickSlotTest::TearDown();
    }
    std::vector<std::string> CallsWith(const char* function, const std::string& args) const {
        std::vector<std::string> out;
        for (const std::string& c : Calls(function))
            if (c == std::string(function) + "(" + args + ")") out.push_back(c);
        return out;
    }
    // One refresh step of the bar (the update timer passes 0.04 s).
    void Refresh() {
        UiMovie::ClearJournal();
        m_quick->Update(0.05f);
    }
};

TEST_F(QuickSlotBar, ACardSlotDrawTakesBackGroupTwosChainMarkUntilTheNextRefresh) {
    SetGroup(2, {14, 0, 11, 0});  // rows 0 and 2: a chain
    SetGroup(3, {14});            // one skill: no chain
    Refresh();
    EXPECT_EQ(CallsWith("HotKeyIsChain", "2, true").size(), 1u);
    EXPECT_TRUE(CallsWith("HotKeyIsChain", "3, true").empty());
    Refresh();
    EXPECT_TRUE(Calls("HotKeyIsChain").empty()) << "unchanged marks are not sent again";

    UiMovie::ClearJournal();
    m_quick->RefreshAllSlots();
    const auto marks = Calls("HotKeyIsChain");
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back(), "HotKeyIsChain(0, false)") << "card slot 30 is drawn last";
    EXPECT_FALSE(CallsWith("HotKeyIsChain", "2, false").empty()) << "card slot 26";
    Refresh();
    EXPECT_EQ(CallsWith("HotKeyIsChain", "2, true").size(), 1u);
}

TEST_F(QuickSlotBar, SkillSweepsSendWhatIsLeftCardSweepsTheFullTimeAndThePart) {
    SetGroup(0, {11});
    list().StartCoolTime(CTableManager::FindSkill(11), 0, false);
    m_timer.Set(101.5f);
    UiMovie::ClearJournal();
    m_quick->RefreshSlotGroup(0);
    EXPECT_EQ(Calls("HotKeyCoolStart"), (std::vector<std::string>{"HotKeyCoolStart(0, 1500, 0)"}));

    qmtest::AddBookCard(*m_book, 900);
    list().m_CardSlots[0] = AkashicCardSlot{900, 900};
    list().StartCardCoolTime(CTableManager::FindAkashicRecords(900));
    m_timer.Set(107.5f);
    UiMovie::ClearJournal();
    m_quick->RefreshAkashicSlots();
    EXPECT_EQ(Calls("HotKeyCoolStart"), (std::vector<std::string>{"HotKeyCoolStart(26, 10000, 6000)"}));
    EXPECT_EQ(Calls("SetCardContents").front(), "SetCardContents(26, true, false, 2, 4, 0, false)");
    EXPECT_TRUE(m_book->IsCardEquipped(900));

    // A full redraw after the skill's cool-down ended resets its sweep.
    UiMovie::ClearJournal();
    m_quick->RefreshAllSlots();
    EXPECT_FALSE(CallsWith("HotKeyCoolReset", "0").empty());
    EXPECT_TRUE(CallsWith("HotKeyCoolStart", "0, 1500, 0").empty());
}

TEST_F(QuickSlotBar, AChainIsReadyOnlyWhenTheSoulPointsPayForAllOfIt) {
    SetGroup(0, {12, 13});
    SetGroup(1, {12});
    const struct {
        const char* name;
        float soul;
        std::vector<std::string> sent;
    } cases[] = {
        {"not enough for both: stays not ready (nothing sent)", 15.0f, {}},
        {"enough for both: ready", 20.0f, {"SetHotKeyDecTotalReady(0, true)"}},
        {"unchanged: nothing sent", 20.0f, {}},
        {"short again: not ready", 19.0f, {"SetHotKeyDecTotalReady(0, false)"}},
    };
    for (const auto& c : cases) {
        player().SetCurrentValue(2, c.soul);
        Refresh();
        EXPECT_EQ(Calls("SetHotKeyDecTotalReady"), c.sent) << c.name;
    }
}

TEST_F(QuickSlotBar, TheFirstRefreshSendsEveryStateThenOnlyChanges) {
    SetGroup(0, {14});
    qmtest::AddBookCard(*m_book, 900);
    list().m_CardSlots[1] = AkashicCardSlot{900, 900};
    list().m_SocialSlots[0] = 5;
    Refresh();
    const auto states = Calls("SetHotKeyState");
    for (const char* expected : {"SetHotKeyState(0, 0)", "SetHotKeyState(31, 0)"})
        EXPECT_NE(std::find(states.begin(), states.end(), expected), states.end()) << expected;
    // The card slots' states went out when the skill list drew the bar on
    // taking the panel (state 0 for each); an unchanged one is not resent.
    EXPECT_EQ(states.size(), 7u) << "six groups, one gesture";
    Refresh();
    EXPECT_TRUE(Calls("SetHotKeyState").empty());
    // A card slot is refused while the player is in status 4.
    player().SetStatus(4);
    Refresh();
    EXPECT_EQ(CallsWith("SetHotKeyState", "27, 1").size(), 1u);
    player().ClearStatus(4);
}

// A conversation the NPC window ended itself holds the player until the
// first movement key: the skill groups are greyed for that time, also over
// the frames' key reads without one.
TEST_F(QuickSlotBar, TheSkillGroupsAreGreyedWhileAConversationHoldsThePlayer) {
    SetGroup(0, {14});
    Refresh();
    EXPECT_EQ(CallsWith("SetHotKeyState", "0, 0").size(), 1u);
    player().SetInputSuppressed(true);
    Refresh();
    EXPECT_EQ(CallsWith("SetHotKeyState", "0, 1").size(), 1u);
    player().MoveKeyCheck();
    Refresh();
    EXPECT_TRUE(Calls("SetHotKeyState").empty()) << "unchanged: nothing sent";
    EXPECT_TRUE(player().IsInputSuppressed());
    // The first movement key (the forward key held through the keyboard).
    CKeyboardBuffer keys;
    CKeyboardBuffer* const previous = g_pKeyboardBuffer;
    g_pKeyboardBuffer = &keys;
    CKeyOption& bindings = COptionManager::GetInstance().m_Key;
    const CKeyOption savedBindings = bindings;
    bindings.Reset();  // the default keys
    ASSERT_NE(bindings.GetKey(CKeyOption::Up), CKeyOption::kNoKey);
    constexpr int up = 87;  // the engine's W, the default forward key
    VInputKeyDataObject down(&VInputCallbacks::OnKeyDown, up);
    VInputCallbacks::OnKeyDown.TriggerCallbacks(&down);
    player().MoveKeyCheck();
    VInputKeyDataObject release(&VInputCallbacks::OnKeyUp, up);
    VInputCallbacks::OnKeyUp.TriggerCallbacks(&release);
    g_pKeyboardBuffer = previous;
    bindings = savedBindings;
    EXPECT_FALSE(player().IsInputSuppressed());
    Refresh();
    EXPECT_EQ(CallsWith("SetHotKeyState", "0, 0").size(), 1u);
}

// Cards of skill types 1 and 2 wait for a world that allows cards; gestures
// are locked in a maze of map type 7.
TEST_F(QuickSlotBar, CardTypesAndTheMapTypeGreyTheirSlots) {
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(900), ItemRow(901), ItemRow(902)});
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>(
        {CardRow(900, 1, 0, 77), CardRow(901, 2, 0, 78), CardRow(902, 3, 0, 79)});
    for (std::uint32_t card : {900u, 901u, 902u}) qmtest::AddBookCard(*m_book, card);
    // What each slot shows: the last state sent (a refresh sends changes),
    // from the drawing of the bar when the skill list took the panel on.
    std::map<int, int> shown;
    UiMovie::ClearJournal();
    list().SetInGamePanel(m_panel.GetPtr());
    for (const UiMovie::JournalEntry& e : UiMovie::Calls(m_movie, "SetHotKeyState"))
        shown[static_cast<int>(e.Arg(0).GetNumber())] = static_cast<int>(e.Arg(1).GetNumber());
    list().m_CardSlots[0] = AkashicCardSlot{900, 900};
    list().m_CardSlots[1] = AkashicCardSlot{901, 901};
    list().m_CardSlots[2] = AkashicCardSlot{902, 902};
    list().m_SocialSlots[0] = 5;
    const struct {
        const char* name;
        int worldFlag;
        bool inMaze;
        int mapType;
        std::vector<std::string> states;  // slots 26-28 and 31
    } cases[] = {
        {"every card allowed, a district", 1, false, 0, {"26:0", "27:0", "28:0", "31:0"}},
        {"cards of types 1 and 2 forbidden", 0, false, 0, {"26:1", "27:1", "28:0", "31:0"}},
        {"a maze of map type 7 locks gestures", 1, true, 7, {"26:0", "27:0", "28:0", "31:1"}},
        {"a maze of another type does not", 1, true, 5, {"26:0", "27:0", "28:0", "31:0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPacketParser::GetInstance().m_iWorldFlag = c.worldFlag;
        g_bInMaze = c.inMaze ? 1 : 0;
        g_nCurrentMazeKind = c.mapType;
        Refresh();
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(m_movie, "SetHotKeyState"))
            shown[static_cast<int>(e.Arg(0).GetNumber())] = static_cast<int>(e.Arg(1).GetNumber());
        std::vector<std::string> states;
        for (int slot : {26, 27, 28, 31})
            states.push_back(std::to_string(slot) + ":" + (shown.count(slot) ? std::to_string(shown[slot]) : "-"));
        EXPECT_EQ(states, c.states);
    }
}

TEST_F(QuickSlotBar, ResetOfSkillCoolTimesClearsSweepsAndPassives) {
    SetGroup(0, {11});
    SetGroup(1, {99});  // no row: left alone
    m_quick->AddPassive(11, 2000);
    UiMovie::ClearJournal();
    // The skill list's reset of the skill cool-downs reaches the bar.
    list().ClearCoolTimesOfKind(0);
    EXPECT_EQ(Calls("HotKeyCoolReset"), (std::vector<std::string>{"HotKeyCoolReset(0)"}));
    EXPECT_EQ(Calls("RemovePassive"), (std::vector<std::string>{"RemovePassive(11)"}));
    UiMovie::ClearJournal();
    list().ClearCoolTimesOfKind(2);
    EXPECT_TRUE(Calls("HotKeyCoolReset").empty());
}

TEST_F(QuickSlotBar, AUsedCardPlaysTheEffectOfItsSlot) {
    TB_AKASHIC_RECORDS card = CardRow(900, 2, 0, 77);
    card.skillId = 14;
    qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
    qmtest::AddBookCard(*m_book, 900);
    list().m_CardSlots[2] = AkashicCardSlot{900, 900};
    player().SetOnGround(true);
    player().SetCurMotion(1);
    UiMovie::ClearJournal();
    player().UseAkashicCard(2);
    ASSERT_NE(player().GetAkashicRecord(false), nullptr) << "the card is in use";
    EXPECT_EQ(Calls("SlotEffectStart"), std::vector<std::string>{"SlotEffectStart(28)"});
}

}  // namespace
