// More of the local player's duties, seen where others observe them: the
// fashion-point display, the event boxes it tests, the developer overlays on
// the message printer, the transport boarding, the forms on the quick-slot
// bar, the animations loaded ahead, the planting answer and the view aids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Combat/CMySkillList.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VBaseMem.h"
#include "Engine/VType.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisMessage.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CBoosterEffectManager.h"
#include "Network/Records/MissionRecords.h"
#include "MyPlayerFixture.h"
#include "MyPlayerWindowsFake.h"
#include "Script/ScriptHookJournal.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_POLLEN.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Support/TableRows.h"
#include "UiMovie/VScaleformManager.h"
#include "Manager/CQuestMgr.h"
#include "Support/QuestRows.h"

using namespace regtest;

namespace {

// Drives the local player through its setters, answers and frame steps and checks what its
// surroundings receive: journal lines, printed messages, log lines, request frames and the state
// of boxes, meshes and portals. The fake windows write into the same journal that JournalLines
// filters. A typical test loads table rows, calls the player, compares the lines under one prefix,
// and clears the journal before its next step. Much of the state lives in process-wide managers,
// so TearDown resets several of them and the tests empty others, such as the skill list's slots,
// themselves.
class MyPlayerExtras : public MyPlayerWireTest {
protected:
    // What a test leaves in these managers would reach the next one. White is the text colour the
    // overlay tests expect to find again after drawing.
    void TearDown() override {
        CBoosterEffectManager::GetInstance().Release();
        VisMessage_cl::ClearPrinted();
        VisMessage_cl::SetTextColor(0xFFFFFFFFu);
        VScaleformManager::GlobalManager().SetMemoryFigures({});
        VBaseMem_SetStatsForTest({});
        ScriptHookJournal::Clear();
        MyPlayerWireTest::TearDown();
    }
    // Keeps the matching lines in the order they were written. rfind from position 0 can match
    // only at the start of a line. The prefix need not be a whole word: "MessageBox" also returns
    // the "MessageBoxTexts" lines, which the planting test relies on.
    std::vector<std::string> JournalLines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : m_journal)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    // Shares the fixture's journal, so the window calls and the other journal lines stand in one
    // sequence.
    RecordingWindows m_windows{m_journal};
};

}  // namespace

// ---- Fashion points ------------------------------------------------------------

TEST_F(MyPlayerExtras, FashionPointsRebuildTheirDisplayOnceWhenTheyChange) {
    using qmtest::UIStringRow;
    // These rows supply the words of the expected texts: 60503 labels the gauge, 23004 is the
    // tooltip's title, 23003, 23001 and 23005 are lines whose {0} takes a number, and 23002 is the
    // word behind the added points.
    LoadRows<TB_UI_STRING>("tb_UI_String", {UIStringRow(60503, L"FP"), UIStringRow(23003, L"Base {0}"),
                                            UIStringRow(23001, L"Added {0}"), UIStringRow(23002, L"Bonus"),
                                            UIStringRow(23005, L"Booster {0}"), UIStringRow(23004, L"Fashion")});
    m_world.panel = true;
    // An active booster of the fashion effect (type 4).
    TB_BOOSTER fashion{};
    fashion.key = 50;
    // The effect sits in the third slot, so a lookup that read only the first would miss it.
    fashion.effectTypes[2] = 4;
    fashion.effectValues[2] = 1.0f;
    LoadRows<TB_BOOSTER>("tb_Booster", {fashion});
    STBoosterEntry entry;
    entry.boosterId = 50;
    entry.boosterTime = 3600;
    CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&entry, 1);
    // The gauge shows base plus added points, 100 + 20 = 120, followed by the booster's 7 and the
    // bonus 3.
    me->SetFashionPoint(100, 20, 7, 3);
    EXPECT_TRUE(me->IsFashionPointDirty());
    // The setter only marks the display as dirty; the frame rebuilds it and clears the mark.
    Frame();
    EXPECT_FALSE(me->IsFashionPointDirty());
    EXPECT_EQ(JournalLines("FPGage"), (std::vector<std::string>{"FPGage 120 7 3 FP"}));
    EXPECT_EQ(JournalLines("FPToolTip"),
              (std::vector<std::string>{"FPToolTip Fashion|Base 100\nAdded 20 : Bonus\n<font color='#00FF00'>Booster 7"
                                        "<font color='#FFFFFF'>"}));
    // The same values again change nothing.
    me->SetFashionPoint(100, 20, 7, 3);
    EXPECT_FALSE(me->IsFashionPointDirty());
    // Without a booster, and outside a world, neither the booster nor the
    // bonus counts.
    m_journal.clear();
    CBoosterEffectManager::GetInstance().RemoveBooster(50);
    m_world.entered = false;
    // The third value changes from 7 to 8 because equal values would not mark the display dirty
    // and nothing would be rebuilt. The gauge keeps its 120, while the 8 and the 3 that are passed
    // in show as 0 and 0.
    me->SetFashionPoint(100, 20, 8, 3);
    Frame();
    EXPECT_EQ(JournalLines("FPGage"), (std::vector<std::string>{"FPGage 120 0 0 FP"}));
    EXPECT_EQ(JournalLines("FPToolTip"), (std::vector<std::string>{"FPToolTip Fashion|Base 100\nAdded 20"}));
}

// ---- Event boxes ---------------------------------------------------------------

TEST_F(MyPlayerExtras, TheTestedEventBoxesAreCollectedByTypeAndPortalsGetTheirEffect) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    auto area = std::make_unique<VSafeAreaBox>(1, hkvVec3(0, 0, 0), hkvVec3());
    // The scene takes ownership on the next line, so the plain pointer used by the checks is taken
    // before the move.
    VEventBox* areaBox = area.get();
    scene.AddEventObject(std::move(area));
    // Lies 1000 units from the safe area at the origin, so a position can be in one of the two
    // without being in the other.
    auto item = std::make_unique<VEventBox>(20, 2, hkvVec3(1000, 0, 0));
    scene.AddEventObject(std::move(item));
    auto npcScript = std::make_unique<VLuaFunctionBox>(3, hkvVec3(), hkvVec3(), 0, "f", 0);
    // The first argument decides whether a script box is collected: this one with 1 is, the one
    // below with 2 is not.
    npcScript->SetEntity(1, 0);
    VEventBox* npcScriptBox = npcScript.get();
    scene.AddEventObject(std::move(npcScript));
    auto monsterScript = std::make_unique<VLuaFunctionBox>(4, hkvVec3(), hkvVec3(), 0, "g", 0);
    monsterScript->SetEntity(2, 0);
    VEventBox* monsterScriptBox = monsterScript.get();
    scene.AddEventObject(std::move(monsterScript));
    // Both portals name a completed episode, but in different fields. A completed opening episode
    // leaves the portal without its effect; a completed completing episode gives it effect type 1.
    VPortalBox::Settings opening;
    opening.openingEpisode = 10;
    auto closed = std::make_unique<VPortalBox>(5, hkvVec3(), hkvVec3(), opening);
    VPortalBox* closedPortal = closed.get();
    scene.AddEventObject(std::move(closed));
    VPortalBox::Settings completing;
    completing.completingEpisode = 11;
    auto open = std::make_unique<VPortalBox>(6, hkvVec3(), hkvVec3(), completing);
    VPortalBox* openPortal = open.get();
    scene.AddEventObject(std::move(open));
    scene.AddEventObject(std::make_unique<VEventBox>(7, 8, hkvVec3()));  // a sector: not tested
    // Episodes 10 and 11 completed (completion bits 0 and 1).
    qmtest::LoadQuestTables({{.id = 10, .bitIndex = 0}, {.id = 11, .bitIndex = 1}}, {});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.Init();
    std::uint8_t bits[CQuestMgr::kCompletedListBytes] = {0x03};
    quests.ApplyCompletedList(bits, sizeof bits);

    me->CollectEventBoxes();
    const auto& boxes = me->GetEventBoxes();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), npcScriptBox), 1);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), monsterScriptBox), 0);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), areaBox), 1);
    // Seven boxes were added; the monster's script box and the sector are left out, 7 - 2 = 5.
    EXPECT_EQ(boxes.size(), 5u);  // area, item area, NPC script box, two portals
    EXPECT_EQ(closedPortal->GetEffectType(), 0);  // its opening episode is complete
    EXPECT_EQ(openPortal->GetEffectType(), 1);
    me->CollectEventBoxes();
    EXPECT_EQ(me->GetEventBoxes().size(), 5u);  // each box once

    // With false the answer needs a safe area already entered, and this test never runs
    // UpdateEventObjectCollision. With true the position alone decides: inside at the origin,
    // outside at x = 500.
    EXPECT_FALSE(me->IsInAreaEventBox(false));  // no safe area entered
    EXPECT_TRUE(me->IsInAreaEventBox(true));
    me->SetPosition({500, 0, 0});
    EXPECT_FALSE(me->IsInAreaEventBox(true));
    // This query takes the position as an argument, so the player standing at x = 500 does not
    // matter.
    EXPECT_TRUE(me->IsInEventBoxType20({1000, 0, 0}));
    EXPECT_FALSE(me->IsInEventBoxType20({0, 0, 0}));
    // The quest manager is a singleton. Its completions are cleared, the tables unloaded and Init
    // run again, so later tests do not find episodes 10 and 11 completed.
    quests.ClearAll();
    qmtest::UnloadQuestTables();
    quests.Init();
}

// A new batch lets the scene's event objects go (the next character's world
// after a return to the lobby): the boxes the player collected from the old
// batch are no longer listed, and the next collision test touches none of
// them.
TEST_F(MyPlayerExtras, ANewBatchDropsTheCollectedEventBoxes) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    VPortalBox::Settings opening;
    scene.AddEventObject(std::make_unique<VPortalBox>(5, hkvVec3(), hkvVec3(100, 100, 100), opening));
    scene.AddEventObject(std::make_unique<VSafeAreaBox>(1, hkvVec3(0, 0, 0), hkvVec3()));
    me->CollectEventBoxes();
    ASSERT_EQ(me->GetEventBoxes().size(), 2u);
    me->SetPosition({10, 10, 10});
    // Runs once while the player stands close to both boxes, so the collision state has dealt with
    // the old batch before it goes.
    me->UpdateEventObjectCollision();
    // The scene owns the boxes and the player lists plain pointers to them. Both lists must
    // therefore be empty right after this call, without any call on the player, or the next update
    // would read destroyed boxes.
    scene.ClearEventObjects();
    EXPECT_TRUE(me->GetEventBoxes().empty());
    EXPECT_TRUE(me->GetPositionBoxes().empty());
    me->SetPosition({500, 0, 0});
    me->UpdateEventObjectCollision();  // reads no box of the old batch
    scene.AddEventObject(std::make_unique<VSafeAreaBox>(2, hkvVec3(0, 0, 0), hkvVec3()));
    me->CollectEventBoxes();
    // The old batch had two boxes and the new one has one, so a size of 1 also shows that nothing
    // old was kept.
    EXPECT_EQ(me->GetEventBoxes().size(), 1u) << "the new batch's box";
    scene.ClearEventObjects();
}

// ---- Developer overlays --------------------------------------------------------

namespace {

struct PrintedLine {
    int y;
    unsigned color;
    std::string start;
};

// Copies the messages recorded so far, each text cut to the given length. Checks on the rest of a
// text read GetPrinted directly.
std::vector<PrintedLine> Printed(std::size_t prefix = 20) {
    std::vector<PrintedLine> out;
    for (const auto& p : VisMessage_cl::GetPrinted()) out.push_back({p.y, p.color, p.text.substr(0, prefix)});
    return out;
}

}  // namespace

TEST_F(MyPlayerExtras, TheServerAndMemoryBlocksStackInGreenAndTheColourEndsWhite) {
    // The values are the heap text, the texture count, the texture bytes and the two parts of the
    // count: 3 textures, 2 of them D3D and 1 Class, in 2 MB.
    VScaleformManager::GlobalManager().SetMemoryFigures({"12.50MB", 3, 2 * 1024 * 1024, 2, 1});
    // The printed figures are differences: 10 allocations less 4 frees leave 6, and 3 MB less 1 MB
    // gives the profile memory of 2.00MB.
    VBaseMem_SetStatsForTest({10, 4, 3 * 1024 * 1024, 1024 * 1024});
    me->SetShowServerInfo(true);
    me->SetShowMemoryInfo(true);
    VisMessage_cl::ClearPrinted();
    me->DrawServerAndMemoryInfo();
    const auto lines = Printed(15);
    ASSERT_EQ(lines.size(), 7u);
    // The first three lines are the server block, the other four the memory block. Lines are 15
    // apart except after the heap line, where the step is 60 (55 to 115).
    const int ys[] = {10, 25, 40, 55, 115, 130, 145};
    const char* starts[] = {"[Server] ", "[Server] Revisi", "[Client] Revisi", "Heap = 12.50MB", "Texture>> Count",
                            "Process Memory ", "Process Memory "};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].y, ys[i]) << i;
        EXPECT_EQ(lines[i].color, 0x00FF00FFu) << i;
        // Printed cut the texts to 15 characters, so no entry of starts may be longer. A shorter
        // one such as "[Server] " is compared over its own length only.
        EXPECT_EQ(lines[i].start.substr(0, std::string(starts[i]).size()), starts[i]) << i;
    }
    const auto all = VisMessage_cl::GetPrinted();
    EXPECT_NE(all[4].text.find("Count = 3 ( D3D:2 / Class:1 ), Memory = 2.00MB"), std::string::npos);
    EXPECT_NE(all[5].text.find("Alloc Count = 10 , Free Count = 4, Remain = 6"), std::string::npos);
    EXPECT_NE(all[6].text.find("Profile Memory = 2.00MB"), std::string::npos);
    // The colour is shared by all messages, so a block that left it green would tint whatever is
    // printed next.
    EXPECT_EQ(VisMessage_cl::GetTextColor(), 0xFFFFFFFFu);

    // The memory block alone starts right below the first line's place.
    me->SetShowServerInfo(false);
    VisMessage_cl::ClearPrinted();
    me->DrawServerAndMemoryInfo();
    ASSERT_EQ(Printed().size(), 4u);
    // Without the server block the memory block starts one step of 15 below y = 10, not at 10
    // itself.
    EXPECT_EQ(Printed()[0].y, 25);
    // Neither switch: nothing printed.
    me->SetShowMemoryInfo(false);
    VisMessage_cl::ClearPrinted();
    me->DrawServerAndMemoryInfo();
    EXPECT_TRUE(Printed().empty());
}

TEST_F(MyPlayerExtras, TheDebugTextNamesThePlayerUpwardsAndTheTargetDownwardsInBlue) {
    me->SetPosition({1234.0f, 500.0f, 100.0f});
    auto* monster = Add<CMonster>("CMonster", 300, {10.0f, 20.0f, 30.0f});
    VisMessage_cl::ClearPrinted();
    me->DrawDebugInfo();
    auto lines = VisMessage_cl::GetPrinted();
    ASSERT_GE(lines.size(), 4u);
    // The player's position is printed divided by 100, 1234 as 12.34. The target's further down is
    // printed undivided, 10 as 10.00.
    EXPECT_EQ(lines[0].text.rfind("ID : 7 Pos : (12.34, 5.00, 1.00)", 0), 0u) << lines[0].text;
    EXPECT_EQ(lines[0].color, 0x0000FFFFu);
    // The player's block grows upwards by 20 a line, while the target's begins at y = 20 and grows
    // downwards, to 40 for its second line.
    EXPECT_EQ(lines[1].y, lines[0].y - 20);
    EXPECT_EQ(lines[1].text.rfind("UpperType : ", 0), 0u);
    bool target = false;
    for (const auto& line : lines) target |= line.text.rfind("Target>>", 0) == 0;
    EXPECT_FALSE(target);  // no target: no target block
    EXPECT_EQ(VisMessage_cl::GetTextColor(), 0xFFFFFFFFu);

    me->SetTargetID(monster->GetID());
    VisMessage_cl::ClearPrinted();
    me->DrawDebugInfo();
    lines = VisMessage_cl::GetPrinted();
    // The block is found by its opening text, since the number of player lines before it is not
    // fixed here; its position is the message printed right after.
    const auto at = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.text.rfind("Target>>", 0) == 0; });
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(at->text.rfind("Target>> ID : 300 AI :", 0), 0u);
    EXPECT_EQ(at->y, 20);
    EXPECT_EQ((at + 1)->text, "Pos : (10.00, 20.00, 30.00)");
    EXPECT_EQ((at + 1)->y, 40);
}

// ---- Transport boarding --------------------------------------------------------

TEST_F(MyPlayerExtras, ATransportWithoutARowOnlyReleasesTheWaitAndClosesTheMarket) {
    me->SetTransportRequested(true);
    EXPECT_NE(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    // The window call is a toggle, so it may only be made while the market is open. The boarding
    // test below leaves the market closed and expects no such line.
    m_windows.marketOpen = true;
    // No row 44 is loaded. The wait must end all the same, or the player would keep the UI input
    // lock that the request set.
    me->TakeTransport(44, 0.0f);
    EXPECT_FALSE(me->IsTransportRequested());
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    EXPECT_EQ(JournalLines("ToggleMarketWindow").size(), 1u);
    EXPECT_TRUE(JournalLines("TransportView").empty());
    EXPECT_FALSE(me->IsOnPublicTransport());
}

TEST_F(MyPlayerExtras, BoardingHandsTheRowsCameraViewOn) {
    TB_TRANSPORT_INFO row{};
    row.key = 45;
    row.pathName = L"0";
    row.rideCameraFirst = 1;
    // Gives 10, 20 and so on up to 60. As all eight view values differ in a recognisable way, the
    // journal line shows a swapped or dropped one at once.
    for (int i = 0; i < 6; ++i) row.rideCamera[i] = static_cast<std::int16_t>(10 * (i + 1));
    row.rideCameraLast = 2;
    LoadRows<TB_TRANSPORT_INFO>("tb_Transport_Info", {row});
    me->TakeTransport(45, 0.0f);
    EXPECT_EQ(JournalLines("TransportView"), (std::vector<std::string>{"TransportView 1 10 20 30 40 50 60 2"}));
    EXPECT_TRUE(JournalLines("ToggleMarketWindow").empty());
    EXPECT_TRUE(me->IsOnPublicTransport());
    m_journal.clear();
    // Leaving also has to give the camera back, which the single ResetCameraView line shows.
    me->LeaveTransport();
    EXPECT_FALSE(me->IsOnPublicTransport());
    EXPECT_EQ(JournalLines("ResetCameraView").size(), 1u);
}

// ---- Forms on the quick-slot bar -----------------------------------------------

TEST_F(MyPlayerExtras, TheTwoFormClassesShowTheirFormOnTheQuickSlotBar) {
    struct Case {
        int playerClass;
        bool shown;
    };
    // Classes 4, 5 and 9 report their form to the bar. For 2 and 6 the form still changes and ends
    // at 0, but no line may be written.
    for (const Case& c : {Case{4, true}, Case{5, true}, Case{9, true}, Case{2, false}, Case{6, false}}) {
        m_journal.clear();
        me->SetClass(c.playerClass);
        // Sets the starting form without a line on the bar. SetForm(1) then writes "Posture 1" and
        // ToggleForm, going back, writes "Posture 0".
        me->SetFormState(0);
        me->SetForm(1);
        me->ToggleForm();
        EXPECT_EQ(me->GetFormState(), 0);
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"Posture 1", "Posture 0"} : std::vector<std::string>{};
        EXPECT_EQ(JournalLines("Posture"), expected) << c.playerClass;
    }
    me->SetClass(5);
    me->SetForm(1);
    me->SetStanceRevertTime(3.0f);
    // Going back to the first form also drops the pending revert time, here from 3 to 0.
    me->LeaveSecondForm();
    EXPECT_EQ(me->GetFormState(), 0);
    EXPECT_FLOAT_EQ(me->GetStanceRevertTime(), 0.0f);
    m_journal.clear();
    me->LeaveSecondForm();  // not in the second form: nothing
    EXPECT_TRUE(JournalLines("Posture").empty());
}

// ---- Animations loaded ahead ---------------------------------------------------

TEST_F(MyPlayerExtras, EnteringTheWorldLoadsTheGestureAndDeckAnimationsAhead) {
    TB_GESTURE wave{};
    wave.key = 3001;
    wave.anims[0] = L"Wave";
    wave.anims[1] = L"NotRegistered";  // skipped without a log
    LoadRows<TB_GESTURE>("tb_Gesture", {wave});
    TB_SKILL slash{};
    slash.key = 1001;
    slash.formVariantId = 1002;  // its second-form variant
    slash.phaseAnims[0] = L"Slash";
    TB_SKILL variant{};
    variant.key = 1002;
    variant.phaseAnims[0] = L"SlashForm";
    LoadRows<TB_SKILL>("tb_Skill", {slash, variant});
    // The log shows which names were tried. Wave and SlashForm are registered but have no
    // sequence, so each leaves one failure line; Slash loads silently, and NotRegistered is passed
    // over before any load.
    auto anims = std::make_shared<VAnimationSet>();
    anims->RegisterAnimInfo(1, 1, 0, "Stand", 0, 1.0f);
    anims->RegisterAnimInfo(2, 50, 0, "Wave", 0, 0.0f);       // registered without a sequence
    anims->RegisterAnimInfo(3, 51, 0, "Slash", 0, 1.0f);      // loads
    anims->RegisterAnimInfo(4, 52, 0, "SlashForm", 0, 0.0f);  // registered without a sequence
    me->GetAnimEntity().SetAnimationSet(anims);
    CMySkillList& list = CMySkillList::GetInstance();
    list.m_SocialSlots[0] = 3001;
    // Only 1001 is put in the deck. Skill 1002 can be reached only through its formVariantId, so
    // the SlashForm log line proves that variants are followed.
    list.m_ActiveGroups[0][0] = 1001;
    me->ActivateInWorld();
    // The skill list is a singleton, so the slots are emptied before the checks.
    list.m_SocialSlots[0] = 0;
    list.m_ActiveGroups[0][0] = 0;
    EXPECT_EQ(LogLinesWith("InAdvanceUpdateAnimSequence (Wave) Find Fail.").size(), 1u);
    EXPECT_EQ(LogLinesWith("InAdvanceUpdateAnimSequence (SlashForm) Find Fail.").size(), 1u);
    EXPECT_TRUE(LogLinesWith("InAdvanceUpdateAnimSequence (Slash) Find Fail.").empty());
    EXPECT_TRUE(LogLinesWith("InAdvanceUpdateAnimSequence (NotRegistered)").empty());
}

// Entering the world sets the equipped cards' charge timers up from their
// rows: a card with charges is limited by them, one without has no timer.
TEST_F(MyPlayerExtras, EnteringTheWorldCountsTheEquippedCardsCharges) {
    TB_AKASHIC_RECORDS charged{};
    charged.key = 81;
    // Only this card has charges, two of them. The plain card keeps zeros in these fields and must
    // get no timer.
    charged.hasCharges = 1;
    charged.chargeMode = 1;
    charged.charges = 2;
    charged.chargeIntervalMs = 1000;
    TB_AKASHIC_RECORDS plain{};
    plain.key = 90;
    LoadRows<TB_AKASHIC_RECORDS>("tb_Akashic_Records", {charged, plain});
    TB_ITEM first{}, second{};
    first.key = 81;
    second.key = 90;
    LoadRows<TB_ITEM>("tb_Item", {first, second});
    CMySkillList& list = CMySkillList::GetInstance();
    list.m_CardSlots[0] = AkashicCardSlot{1, 81};
    list.m_CardSlots[1] = AkashicCardSlot{2, 90};
    me->ActivateInWorld();
    // Emptying the slots does not touch the timers, which stay as ActivateInWorld built them until
    // RebuildCardTimers runs; the checks below rely on that.
    list.m_CardSlots[0] = list.m_CardSlots[1] = AkashicCardSlot{};
    ASSERT_NE(list.FindCardTimer(81), nullptr);
    EXPECT_EQ(list.FindCardTimer(81)->charges, 2);
    EXPECT_EQ(list.FindCardTimer(90), nullptr);
    list.ConsumeCardCharge(81);
    // The second use takes the last charge, 2 - 1 - 1 = 0, and the card is no longer ready.
    list.ConsumeCardCharge(81);
    EXPECT_FALSE(list.IsCardReady(CTableManager::FindAkashicRecords(81))) << "no charge left";
    // A card without a timer has nothing to run out of and stays ready.
    EXPECT_TRUE(list.IsCardReady(CTableManager::FindAkashicRecords(90)));
    // The slots are empty by now, so rebuilding drops the timer of card 81 and the singleton
    // carries none into the next test.
    list.RebuildCardTimers();
}

// Entering the world ends a freeze the player still has: the way the
// freeze's own end does it, the player stands again and is not held.
TEST_F(MyPlayerExtras, EnteringTheWorldEndsAFreeze) {
    me->SetCurSkillRow(1001);
    me->SetHold(true);
    ASSERT_TRUE(me->IsHold());
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    me->ActivateInWorld();
    // The journal is process-wide, so the count is taken and the journal switched off before the
    // first check. It was cleared just before ActivateInWorld, so the line counted comes from that
    // call.
    const std::size_t resumed = AppearanceJournal::LinesStartingWith("AnimPlay").size();
    AppearanceJournal::Enable(false);
    EXPECT_FALSE(me->IsHold());
    EXPECT_EQ(resumed, 1u) << "the paused animation plays on";
    EXPECT_EQ(me->GetCurSkillRow(), 0) << "the frozen skill ends";
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);
}

// ---- Planting ------------------------------------------------------------------

TEST_F(MyPlayerExtras, ThePlantingAnswerSendsTheItemOrTellsItIsMissing) {
    TB_POLLEN pollen{};
    pollen.key = 55;
    pollen.requiredItem = 8800;  // the item the planting needs
    LoadRows<TB_POLLEN>("tb_Pollen", {pollen});
    me->OnPlantingAnswer(55, 1);   // the second button: nothing
    me->OnPlantingAnswer(56, 0);   // no pollen row: nothing
    me->OnPlantingAnswer(55, 0);   // no item: the message box, names unknown
    // Three calls were made and only one pair of lines is expected, which proves that the first
    // two wrote nothing. With neither name's row loaded, both texts fall back to the same
    // placeholder word.
    EXPECT_EQ(JournalLines("MessageBox"),
              (std::vector<std::string>{"MessageBoxTexts 34008 Unkwnon Unkwnon", "MessageBox 34008"}));
    // With the item's and the pollen's rows the box names both.
    TB_ITEM seed{};
    seed.key = 8800;
    // The item's name is found in two steps: item 8800 leads to script row 12, whose marked text
    // is "Seed". The pollen's name takes one step, from text 400 to "Rose".
    seed.scriptId = 12;
    LoadRows<TB_ITEM>("tb_Item", {seed});
    TB_ITEM_SCRIPT script{};
    script.key = 12;
    script.markedText = L"Seed";
    LoadRows<TB_ITEM_SCRIPT>("tb_item_script", {script});
    LoadRows<TB_UI_STRING>("tb_UI_String", {qmtest::UIStringRow(400, L"Rose")});
    pollen.nameTextId = 400;
    // The table holds the row as it was before nameTextId was set, so it has to be loaded again.
    LoadRows<TB_POLLEN>("tb_Pollen", {pollen});
    m_journal.clear();
    me->OnPlantingAnswer(55, 0);
    EXPECT_EQ(JournalLines("MessageBoxTexts"), (std::vector<std::string>{"MessageBoxTexts 34008 Seed Rose"}));
    // The fake inventory now holds the item at 3, 17. The same two numbers must come back in the
    // request, so the server learns which item to use.
    m_windows.inventory[8800] = {3, 17};
    me->OnPlantingAnswer(55, 0);
    Frame();
    std::vector<Request> plantings;
    for (const Request& r : Requests())
        if (r.main == 38 && r.sub == 49) plantings.push_back(r);
    ASSERT_EQ(plantings.size(), 1u);
    // The reads follow the order and widths of the body: four bytes for the pollen key, one and
    // two bytes for the item's place. A field of another width would shift those after it.
    XPacket body = plantings[0].frame.View();
    EXPECT_EQ(body.Read<std::uint32_t>(), 55u);
    EXPECT_EQ(body.Read<std::uint8_t>(), 3);
    EXPECT_EQ(body.Read<std::uint16_t>(), 17);
}

// ---- View aids -----------------------------------------------------------------

TEST_F(MyPlayerExtras, ADirectTurnSetsTheYawAtOnceAndIsKept) {
    me->SetYaw(10.0f);
    // Kind 1 sets the yaw, its target and the direct yaw together, so there is no gradual turn
    // from 10 to 135.
    me->ApplyYaw(135.0f, 1);
    EXPECT_FLOAT_EQ(me->GetYaw(), 135.0f);
    EXPECT_FLOAT_EQ(me->GetTargetYaw(), 135.0f);
    EXPECT_FLOAT_EQ(me->GetDirectYaw(), 135.0f);
    // The direct yaw keeps the 135 of the last direct turn although the target has moved on to 40.
    me->ApplyYaw(40.0f, 3);  // another kind: only the target
    EXPECT_FLOAT_EQ(me->GetTargetYaw(), 40.0f);
    EXPECT_FLOAT_EQ(me->GetDirectYaw(), 135.0f);
}

TEST_F(MyPlayerExtras, AlphaObjectsNearThePlayerTurnSeeThroughAndRemovedOnesDropOut) {
    // The entities below are created by class name, so the class has to be registered first.
    V_REGISTER_CLASS(VisBaseEntity_cl);
    auto* near = Make<VisBaseEntity_cl>("VisBaseEntity_cl", 0, {300.0f, 0.0f, 0.0f});
    auto* far = Make<VisBaseEntity_cl>("VisBaseEntity_cl", 0, {5000.0f, 0.0f, 0.0f});
    // Each entity gets its own mesh because the blend mode is stored in the submesh; with a shared
    // one, near turning see-through would change far as well.
    VSmartPtr<VDynamicMesh> nearMesh = new VDynamicMesh(1);
    VSmartPtr<VDynamicMesh> farMesh = new VDynamicMesh(1);
    nearMesh->AddSubmesh(0);
    farMesh->AddSubmesh(0);
    near->SetMesh(nearMesh.GetPtr());
    far->SetMesh(farMesh.GetPtr());
    me->AddAlphaObject(near);
    // Adding an object twice must list it once, or one RemoveAlphaObject might not be enough.
    me->AddAlphaObject(near);
    me->AddAlphaObject(far);
    EXPECT_EQ(me->GetAlphaObjects(), (std::vector<VisBaseEntity_cl*>{near, far}));
    me->UpdateAlphaObjects();
    EXPECT_EQ(nearMesh->GetSubmesh(0)->blendMode, 2);  // see-through
    EXPECT_EQ(farMesh->GetSubmesh(0)->blendMode, 0);
    // far leaves the game without RemoveAlphaObject being called. The list holds plain pointers,
    // so the next update must not keep it.
    VisGame_cl::RemoveEntity(far);
    me->UpdateAlphaObjects();
    EXPECT_EQ(me->GetAlphaObjects(), (std::vector<VisBaseEntity_cl*>{near}));
    // With nothing near, every object is opaque again.
    near->SetPosition({3000.0f, 0.0f, 0.0f});
    // The update also undoes its own change: an object that is now too far away goes from blend
    // mode 2 back to 0.
    me->UpdateAlphaObjects();
    EXPECT_EQ(nearMesh->GetSubmesh(0)->blendMode, 0);
    me->RemoveAlphaObject(near);
    EXPECT_TRUE(me->GetAlphaObjects().empty());
}

TEST_F(MyPlayerExtras, TheCameraAlphaReachesThePlayerUnlessItIsStealthed) {
    // Values above 1 are cut to 1, so 1.7 gives 1.0, while 0.4 below passes unchanged.
    me->ApplyCameraAlpha(1.7f);
    EXPECT_FLOAT_EQ(me->GetAlpha(), 1.0f);
    me->ApplyCameraAlpha(0.4f);
    EXPECT_FLOAT_EQ(me->GetAlpha(), 0.4f);
    me->SetStatus(CMoverEx::ST_STEALTH);
    // A stealthed player keeps the alpha it has, 0.4; taking the camera's 0.9 would make it more
    // visible.
    me->ApplyCameraAlpha(0.9f);
    EXPECT_FLOAT_EQ(me->GetAlpha(), 0.4f);
}

TEST_F(MyPlayerExtras, TheLookPitchIsTheCamerasAndTheLookAtTargetLiesOnTheMouseRay) {
    hkvVec3 target;
    EXPECT_FLOAT_EQ(me->GetLookPitch(), 0.0f);  // no camera
    // Without a camera there is no ray, so the call still succeeds and gives the player's own
    // position.
    EXPECT_TRUE(me->GetLookAtTarget(target));
    EXPECT_EQ(target, me->GetPosition());
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->SetPosition({0.0f, 0.0f, 100.0f});
    g_spMainCamera->SetOrientation(30.0f, 20.0f, 0.0f);
    // The look pitch is the camera's with its sign turned, so 20 becomes -20.
    EXPECT_FLOAT_EQ(me->GetLookPitch(), -20.0f);
    EXPECT_TRUE(me->GetLookAtTarget(target));  // nothing hit: the ray's end
    // Runs from the camera to the end of the unobstructed ray, 2500 units long. The entities below
    // are placed at fractions of it, which puts them exactly on the ray.
    const hkvVec3 d = target - g_spMainCamera->GetPosition();
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 2500.0f, 1.0f);
    // The player's own body on the ray does not stop it; another entity on
    // the ray beyond it does, at the point where the ray enters its box.
    const hkvVec3 rayEnd = target;
    const hkvVec3 start = g_spMainCamera->GetPosition();
    const hkvAlignedBBox body(hkvVec3(-30.0f, -30.0f, -30.0f), hkvVec3(30.0f, 30.0f, 30.0f));
    // This is 0.2 * 2500 = 500 units from the camera, in front of everything else, so a trace that
    // did not skip the player would end here.
    me->SetPosition(start + d * 0.2f);
    me->SetCustomTraceBBox(body);
    EXPECT_TRUE(me->GetLookAtTarget(target));
    EXPECT_EQ(target, rayEnd);
    // The centre lies 0.6 * 2500 = 1500 units along the ray. The box reaches 30 units along each
    // axis, so the ray enters it at most about 52 units earlier (30 times the root of 3), inside
    // the checked range of 1375 to 1500.
    VisBaseEntity_cl* other = VisGame_cl::CreateEntity("VisBaseEntity_cl", start + d * 0.6f);
    other->SetCustomTraceBBox(body);
    EXPECT_TRUE(me->GetLookAtTarget(target));
    const hkvVec3 toHit = target - start;
    const float along = std::sqrt(toHit.x * toHit.x + toHit.y * toHit.y + toHit.z * toHit.z);
    EXPECT_GT(along, 0.55f * 2500.0f);
    EXPECT_LT(along, 0.6f * 2500.0f);
    // The entity and the camera are global, so both are taken away for the next test.
    VisGame_cl::RemoveEntity(other);
    g_spMainCamera = nullptr;
}

TEST_F(MyPlayerExtras, TheCurrentSkillsRowNamesItsPrefabScene) {
    TB_SKILL stage{};
    stage.key = 4100;
    stage.prefabSceneKind = 2;  // a prefab scene
    stage.prefabName = L"Stage";
    stage.cameraDirectionFile = L"0";
    stage.cameraDirectionFlag = 3;
    LoadRows<TB_SKILL>("tb_Skill", {stage});
    CMyPlayer::SkillPrefabScene scene;
    EXPECT_FALSE(me->GetSkillPrefabScene(scene));  // no skill runs
    // The scene is read from the row of the current skill, so setting its key is enough and no
    // skill has to be started. The row's wide strings come back as narrow ones.
    me->SetCurSkillRow(4100);
    ASSERT_TRUE(me->GetSkillPrefabScene(scene));
    EXPECT_EQ(scene.sceneKind, 2);
    EXPECT_EQ(scene.prefabName, "Stage");
    EXPECT_EQ(scene.directionFile, "0");
    EXPECT_EQ(scene.directionFlag, 3);
    // The skill's event enters it: without the prefab file nothing changes.
    me->EnterSkillPrefab();
    EXPECT_FALSE(me->IsSkillPrefabActive());
}
