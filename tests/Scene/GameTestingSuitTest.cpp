// The developer hotkeys over the keyboard device and the scene's input map:
// which key runs, the game-master gate, the scope modes (on the appearance
// journal), the game-master commands (on the socket's request journal), the
// clipboard paste, and the item-table report with its file and the editor
// call (on the shell journal).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VScriptManager.h"
#include "Engine/VType.h"
#include "Engine/VisFile.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VGateEntity.h"
#include "GamePlugin/VScopeVisualizer.h"
#include "Network/CPacketParser.h"
#include "Physics/vHavokRigidBody.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandTable.h"
#include "Scene/GameTestingSuit.h"
#include "Script/GameScriptManager.h"
#include "Scene/ReceiveTable.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/General.h"
#include "System/LoadTimeObjects.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Clipboard.h"
#include "Win32/Process.h"
#include "../UI/UITestSupport.h"
#include "Support/TestPaths.h"

namespace {

using Sent = std::pair<std::uint8_t, std::uint8_t>;

// Splits the 16-bit receive key into the pair form the socket's journal keeps: the high byte is
// the main number, the low byte the sub number. For the game-master chat command the result is {7,
// 10}, which stands for the key 0x070A.
Sent Key(eSUB_CMD command) {
    const std::uint16_t key = MakeReceiveKey(command);
    return {static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key & 0xFF)};
}

// Hands out the socket's own vector by reference, so that clear() in a test empties the real
// journal and not a copy.
std::vector<Sent>& SentRequests() { return CPacketParser::GetInstance().GetSocket().m_SentRequests; }

bool LogHas(const std::string& part) { return uitest::LogHas(part); }

// Puts a game master in the scene with the hotkeys bound and the journals empty. A test presses
// keys through Press or Hold and then reads the effect from the player, the singletons, the chat
// or a journal. Much of that state is static and outlives the fixture, so SetUp and TearDown both
// reset parts of it.
class GameTestingSuitTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(player.get());
        uitest::ShowPanel("InGamePanel_cl");
        // A fatal failure in SetUp makes gtest skip the test body, so no key test runs against a
        // half-built scene.
        ASSERT_TRUE(IsInGamePanelCurrent());
        SetGameMaster(1);
        ASSERT_EQ(GetMyPlayer(), player.get());
        ASSERT_EQ(GetMyPlayer()->GetCharInfo().adminLevel, 1);
        // The keyboard is shared between tests. A key left down by an earlier one would already
        // count as held here and spoil the first press.
        Keyboard().Reset();
        suit.MapKeys();
        // The journals are emptied after the panel and the player are in place, so whatever those
        // steps recorded is not counted in a test.
        SentRequests().clear();
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        VScopeVisualizer::Reset();
        // The scope mode is static and does not start over with a new suit. The cycle tests count
        // their presses from 0.
        GameTestingSuit::SetScopeMode(0);
        Win32Clipboard::Clear();
        Win32Process::ClearShellJournal();
        CGeneral::GetInstance().m_iTestClient = 0;
    }
    void TearDown() override {
        // The registry pointer may be null. The monsters go before the two monster tables are
        // emptied below.
        if (g_pObjectMng) g_pObjectMng->DestroyAllMonster();
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_MONSTER_PARTS>({});
        Keyboard().Reset();
        AppearanceJournal::Enable(false);
        Win32Clipboard::Clear();
        CGeneral::GetInstance().m_iTestClient = 0;
        // This byte is a toggle on a singleton. If it stayed at 1, the next test's first press
        // would switch it off instead of on.
        CGeneral::GetInstance().m_byShowTextId = 0;
        SentRequests().clear();
        // The base fixture is taken down last, after everything that was built on top of it.
        UIManagerTest::TearDown();
    }
    static VKeyboardPC& Keyboard() { return VInputManagerPC::GetKeyboard(); }
    // Copies the whole character info, changes the level in the copy and applies it again, so the
    // other fields keep their values.
    void SetGameMaster(int level) {
        STCharInfoEx info = player->GetCharInfo();
        info.adminLevel = static_cast<std::uint8_t>(level);
        player->ApplyCharInfo(info);
    }
    // Presses the keys of the control values for one frame and releases them.
    void Press(std::initializer_list<unsigned> controls) {
        // All the keys go down before the one Update, so the suit sees them together in a single
        // frame.
        for (unsigned c : controls) Hold(c, true);
        suit.Update();
        // The second Update runs with the keys up. The suit then notices the release, and the next
        // Press of the same key is a new hit.
        for (unsigned c : controls) Hold(c, false);
        suit.Update();
    }
    // A control value holds the key in its low 16 bits and modifier flags above them: 0x100b7 and
    // 0x200b7 are the same key, 0xb7, with different flags. Releasing a control that carries the
    // shift or control flag also lets go of that modifier, even if a test had set it directly on
    // the device.
    static void Hold(unsigned control, bool down) {
        const float v = down ? 1.0f : 0.0f;
        Keyboard().SetControlValue(control & 0xFFFF, v);
        if (control & VInputMap::kControlValueShift) Keyboard().SetControlValue(CT_KB_SHIFT, v);
        if (control & VInputMap::kControlValueCtrl) Keyboard().SetControlValue(CT_KB_CTRL, v);
    }
    // Gives an empty list when the chat dialog is not there, so a test has to check for that
    // before it calls back().
    static std::vector<std::wstring> ChatLines() {
        std::vector<std::wstring> lines;
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            for (const auto& line : chat->GetLines()) lines.push_back(line.text);
        return lines;
    }
    // Counts the one command and passes over any other request in the journal.
    int GmCommands() const {
        return static_cast<int>(std::count(SentRequests().begin(), SentRequests().end(), Key(eSUB_CMD_CHAT_GM_COMMAND)));
    }

    qmtest::ScopedLocalPlayer player;
    // The suit below keeps a pointer to this map, so the map has to stay declared before it:
    // members are built in this order and destroyed in reverse.
    VInputMap map{100, 2};
    GameTestingSuit suit{&map};
};

// The full control values as the suit's tables list them, modifier flags included. Hold takes them
// apart again for the keyboard.
constexpr unsigned kSectorClear = 0x100ee;
constexpr unsigned kSpeed = 0x100c5;
constexpr unsigned kShowString = 0x100b7;
constexpr unsigned kScope = 0x100f3;
constexpr unsigned kTrace = 0x100f8;
constexpr unsigned kPaste = 0x400d5;
constexpr unsigned kStepForward = 0x40103;

TEST_F(GameTestingSuitTest, TheTablesAreBoundIntoTheInputMap) {
    for (auto table : {GameTestingSuit::TableA(), GameTestingSuit::TableB(), GameTestingSuit::TableC()})
        for (const GameTestingSuit::KeyEntry& e : table) {
            EXPECT_TRUE(map.IsMapped(e.trigger, 0)) << e.trigger;
            // The map stores the bare key without the modifier flags. Entries that differ in their
            // flags alone therefore share one mapped control, and the map by itself cannot tell
            // them apart.
            EXPECT_EQ(map.GetMappedControl(e.trigger, 0), e.control & 0xFFFF) << e.trigger;
        }
    EXPECT_EQ(GameTestingSuit::TableA().size(), 9u);
}

TEST_F(GameTestingSuitTest, TwoTableAKeysRunTheFirstOnly) {
    Press({kShowString, kTrace});  // the show-string key comes first in the table
    EXPECT_EQ(CGeneral::GetInstance().m_byShowTextId, 1);
    // The trace key was down in the same frame and would have sent a game-master command, so a
    // count of 0 shows that the search stopped at the first match.
    EXPECT_EQ(GmCommands(), 0);
    ASSERT_FALSE(ChatLines().empty());
    EXPECT_EQ(ChatLines().back(), L"ShowString On");
    // A held single-hit key acts once.
    Hold(kShowString, true);
    suit.Update();
    suit.Update();
    Hold(kShowString, false);
    // The byte was 1 from the press above. One hit over the two frames brings it to 0, while a
    // second hit in the second frame would have brought it back to 1.
    EXPECT_EQ(CGeneral::GetInstance().m_byShowTextId, 0);
}

TEST_F(GameTestingSuitTest, ModifiersMustMatchExactly) {
    // Control + the show-string key is another key (the item check), not the
    // show-string toggle.
    Keyboard().SetControlValue(CT_KB_SHIFT, 1.0f);
    Press({kShowString});
    EXPECT_EQ(CGeneral::GetInstance().m_byShowTextId, 0);
}

TEST_F(GameTestingSuitTest, WithTheChatInputFocusedOnlyThePasteKeyActs) {
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    chat->SetVisible(true);
    // The focus is what shuts out the other hotkeys. The player is still a game master here, so
    // the level is not what stops the trace key.
    chat->SetInputTextFocused(true);
    Win32Clipboard::SetText("hello");
    Press({kTrace});
    Hold(kStepForward, true);
    suit.Update();
    Hold(kStepForward, false);
    EXPECT_EQ(GmCommands(), 0);
    Press({kPaste});
    EXPECT_EQ(VScaleformManager::GlobalManager().GetClipboardText(), L"hello");
    chat->SetInputTextFocused(false);
}

TEST_F(GameTestingSuitTest, TheGameMasterGateHoldsEveryKeyIncludingTheSectorKeys) {
    // Takes back the level that SetUp gave. The rest of the scene is as in the other tests, so the
    // level alone decides.
    SetGameMaster(0);
    // There is text to paste, so a paste that got past the gate would show in the UI's clipboard
    // text.
    Win32Clipboard::SetText("x");
    // The keys are pressed one at a time because two at once would run just the first match and
    // hide the other.
    Press({kSectorClear});
    Press({kTrace});
    Press({kPaste});
    Press({kScope});
    EXPECT_EQ(GmCommands(), 0);
    EXPECT_EQ(VScaleformManager::GlobalManager().GetClipboardText(), L"");
    EXPECT_EQ(GameTestingSuit::GetScopeMode(), 0);
}

TEST_F(GameTestingSuitTest, ScopeModesCycleAndSevenWrapsToDisable) {
    // SetUp left the mode at 0 and each press adds one, so seven presses end on 7, the last mode.
    // The eighth press below wraps to 0.
    for (int i = 0; i < 7; ++i) Press({kScope});
    EXPECT_EQ(GameTestingSuit::GetScopeMode(), 7);
    EXPECT_TRUE(VScopeVisualizer::IsEnabled());
    ASSERT_FALSE(ChatLines().empty());
    EXPECT_EQ(ChatLines().back(), L"ScopeMode : Capsule Radius + Physical Area");
    EXPECT_TRUE(player->IsCapsuleRadiusShown());
    EXPECT_FALSE(player->IsHitCollisionShown());
    // Drops what the first seven presses recorded, so that lines[0] is the first entry of the
    // wrapping press.
    AppearanceJournal::Clear();
    Press({kScope});
    EXPECT_EQ(GameTestingSuit::GetScopeMode(), 0);
    EXPECT_FALSE(VScopeVisualizer::IsEnabled());
    EXPECT_EQ(ChatLines().back(), L"ScopeMode : Disable");
    const std::vector<std::string> lines = AppearanceJournal::Lines();
    ASSERT_GE(lines.size(), 3u);
    // The order counts: the old visualizer is removed first, then the toggle and the type are set
    // to 0. More entries may follow, hence the check for at least three lines.
    EXPECT_EQ(lines[0], "ScopeVisualizer Remove");
    EXPECT_EQ(lines[1], "ScopeVisualizer Toggle 0");
    EXPECT_EQ(lines[2], "ScopeVisualizer Type 0");
    EXPECT_FALSE(player->IsCapsuleRadiusShown());
    // The table's switches.
    EXPECT_TRUE(GameTestingSuit::GetScopeModeRow(2).hitCollision);
    EXPECT_TRUE(GameTestingSuit::GetScopeModeRow(5).physics);
    EXPECT_TRUE(GameTestingSuit::GetScopeModeRow(6).capsuleRadius);
}

TEST_F(GameTestingSuitTest, TraceWithoutATargetSendsTheOwnId) {
    // The id -1, which is 0xFFFFFFFF as an unsigned value, means that no target is selected.
    player->SetTargetId(static_cast<std::uint32_t>(-1));
    Press({kTrace});
    // The whole journal is compared, so exactly one request went out and nothing beside it.
    EXPECT_EQ(SentRequests(), std::vector<Sent>{Key(eSUB_CMD_CHAT_GM_COMMAND)});
    // Pins the main and sub number themselves, so a changed command value is noticed here and not
    // just followed by Key.
    EXPECT_EQ(Key(eSUB_CMD_CHAT_GM_COMMAND), (Sent{7, 10}));
}

TEST_F(GameTestingSuitTest, SectorKeysOnlineSendTheirCommands) {
    // SetUp left m_iTestClient at 0, and in that state both sector keys go to the server. With the
    // flag at 1 the same two keys work on the local registry and send nothing.
    Press({kSectorClear});
    Press({0x100ef});
    EXPECT_EQ(GmCommands(), 2);
}

TEST_F(GameTestingSuitTest, SectorKeysInATestClientActOnTheMonsters) {
    CGeneral::GetInstance().m_iTestClient = 1;
    ASSERT_NE(g_pObjectMng, nullptr);
    Press({0x100ef});
    Press({kSectorClear});
    EXPECT_EQ(GmCommands(), 0);
    EXPECT_EQ(g_pObjectMng->GetMonsterCount(), 0);
}

// Lua scripting for the monsters' client AI, while it lives.
struct ScriptingOn {
    // The order matters: scripting is switched on and initialised first, then the game's callbacks
    // are registered, and only then is the event raised that they answer. Raised earlier, it would
    // find no listener.
    ScriptingOn() {
        VScriptResourceManager::SetScriptingEnabled(true);
        VScriptResourceManager::InitScripting();
        GameScriptManager::GetInstance().RegisterCallbacks();
        VScriptResourceManager::GetInstance()->RaiseRegisterScriptFunctions();
    }
    // Runs in reverse of the constructor, so the game's script manager lets go while the engine's
    // is still there. As a local of the test this happens before the fixture's TearDown.
    ~ScriptingOn() {
        GameScriptManager::GetInstance().Release();
        VScriptResourceManager::DeInitScripting();
    }
};

// A monster of the registry running the sample's client AI, with a rigid body.
CMonster* SpawnMonsterWithAi() {
    RunLoadTimeList();  // the engine creates monsters by class name
    V_REGISTER_CLASS(CMonster);
    TB_MONSTER_PARTS parts{};
    // The rows form a chain: the monster is created with key 400, row 400 names parts id 7, and
    // parts row 7 names the model. Both tables have to be loaded before CreateMonster looks them
    // up.
    parts.key = 7;
    parts.modelName = L"MOB_Wolf";
    qmtest::LoadTableRows<TB_MONSTER_PARTS>({parts});
    TB_MONSTER row{};
    row.key = 400;
    row.resourceName = L"MOB_Wolf";
    row.partsId = 7;
    qmtest::LoadTableRows<TB_MONSTER>({row});
    CMonster* monster = g_pObjectMng->CreateMonster(hkvVec3(0, 0, 0), 100, 400, nullptr, nullptr);
    if (!monster) return nullptr;
    // The sample directory is needed just to find the script. It is taken off again before the
    // result is checked, so the failure path does not leave it behind.
    VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root"));
    const bool started = monster->InitAi("Scripts/Ai_Client/DemoMonster.lua");
    VisFile_cl::RemoveDataDirectory(::qmtest::InSourceDir("/sample/root"));
    if (!started) return nullptr;
    // The body is attached by hand so that the physics switch has something to act on. Callers
    // must check for null, which is returned when the creation or the script start failed.
    monster->SetRigidBody(std::make_shared<vHavokRigidBody>());
    return monster;
}

TEST_F(GameTestingSuitTest, SectorOpenInATestClientRemovesTheMonstersAi) {
    CGeneral::GetInstance().m_iTestClient = 1;
    // Has to be alive before the monster is spawned, because InitAi runs a Lua script.
    ScriptingOn scripting;
    CMonster* monster = SpawnMonsterWithAi();
    ASSERT_NE(monster, nullptr);
    // Makes sure there was an AI to begin with, otherwise the null after the key press would prove
    // nothing.
    ASSERT_NE(monster->GetAi(), nullptr);
    Press({0x100ef});
    EXPECT_EQ(monster->GetAi(), nullptr);
    EXPECT_EQ(g_pObjectMng->GetMonsterCount(), 1);  // still there, standing
    EXPECT_EQ(GmCommands(), 0);
    // Unlike the key before it, this one takes the monster itself out of the registry.
    Press({kSectorClear});
    EXPECT_EQ(g_pObjectMng->GetMonsterCount(), 0);
}

TEST_F(GameTestingSuitTest, TheMonstersRigidBodiesFollowThePhysicsSwitch) {
    ScriptingOn scripting;
    CMonster* monster = SpawnMonsterWithAi();
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(monster->GetRigidBody(), nullptr);
    // The press comes before the check, so in the first round the mode goes from 0 to 1 and
    // matches the loop variable. The modes run up to the last one, and the press after the loop
    // wraps to 0, where the bodies are no longer drawn.
    for (int mode = 1; mode < GameTestingSuit::kScopeModeCount; ++mode) {
        Press({kScope});
        EXPECT_EQ(monster->GetRigidBody()->IsDebugRendering(), GameTestingSuit::GetScopeModeRow(mode).physics)
            << mode;
    }
    Press({kScope});
    EXPECT_FALSE(monster->GetRigidBody()->IsDebugRendering());
}

TEST_F(GameTestingSuitTest, SpawnBatchObjectPlacesOneTestModelAtThePlayer) {
    V_REGISTER_CLASS(VisBaseEntity_cl);  // the engine creates entities by class name
    V_REGISTER_CLASS(VAlphaStaticEntity_cl);
    // The position is set before the spawn because the object is placed where the player stands at
    // that moment.
    player->SetPosition(hkvVec3(10.0f, 20.0f, 30.0f));
    ASSERT_TRUE(suit.SpawnBatchObject(CBatchObject::KIND_MODEL, "Models/Test/first.model"));
    const CBatchObject* placed = suit.GetBatchObject();
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->GetEntity(), nullptr);
    EXPECT_EQ(placed->GetPosition(), hkvVec3(10.0f, 20.0f, 30.0f));
    // All 32 bits are set, so no visibility filter bit hides the object.
    EXPECT_EQ(placed->GetEntity()->GetVisibleBitmask(), 0xFFFFFFFFu);
    // The next one takes the place of the first.
    player->SetPosition(hkvVec3(1.0f, 2.0f, 3.0f));
    ASSERT_TRUE(suit.SpawnBatchObject(CBatchObject::KIND_MODEL, "Models/Test/second.model"));
    EXPECT_EQ(suit.GetBatchObject()->GetPosition(), hkvVec3(1.0f, 2.0f, 3.0f));
    // Nothing to load: false, and nothing stays placed.
    EXPECT_FALSE(suit.SpawnBatchObject(CBatchObject::KIND_PREFAB, "Prefabs/missing.vprefab"));
    // The suit still returns an object after a failed load. IsLoaded, not a null check, tells
    // whether something is placed.
    EXPECT_FALSE(suit.GetBatchObject()->IsLoaded());
    EXPECT_FALSE(suit.SpawnBatchObject(CBatchObject::KIND_MODEL, nullptr));
}

TEST_F(GameTestingSuitTest, DebugSpeedAndOverlaysToggle) {
    Press({kSpeed});
    // The speed key flips a status on the player, so a second press has to clear it again. The
    // memory overlay is checked the same way below.
    EXPECT_TRUE(player->IsStatus(GameTestingSuit::kDebugSpeedStatus));
    Press({kSpeed});
    EXPECT_FALSE(player->IsStatus(GameTestingSuit::kDebugSpeedStatus));
    Press({0x200af});
    EXPECT_TRUE(player->IsShowServerInfo());
    Press({0x200b8});
    EXPECT_TRUE(player->IsShowMemoryInfo());
    Press({0x200b8});
    EXPECT_FALSE(player->IsShowMemoryInfo());
}

TEST_F(GameTestingSuitTest, ClipboardLinesAreCutAndBounded) {
    struct Case {
        std::string text;
        std::string pasted;
    };
    // Longer than the limit: of the 700 characters the first 511 are kept.
    const std::string longText(700, 'a');
    // The line ends at the first carriage return or line feed, whichever comes first, so a leading
    // break gives an empty line. Percent signs come through unchanged, which shows that the text
    // is not used as a format string.
    const Case cases[] = {
        {"one line", "one line"},
        {"first\r\nsecond", "first"},
        {"first\nsecond", "first"},
        {"\nstarts with a break", ""},
        {longText, std::string(511, 'a')},
        {"%s%n%x", "%s%n%x"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameTestingSuit::ClipboardLine(c.text.c_str()), c.pasted);
    // A null pointer is accepted and gives an empty line.
    EXPECT_EQ(GameTestingSuit::ClipboardLine(nullptr), "");

    // An empty clipboard or a line break first leaves the UI's text alone.
    VScaleformManager::GlobalManager().SetClipboardText(L"kept");
    Press({kPaste});
    Win32Clipboard::SetText("\r\nx");
    Press({kPaste});
    EXPECT_EQ(VScaleformManager::GlobalManager().GetClipboardText(), L"kept");
    // The system clipboard has to be closed on the early way out too, because an open one blocks
    // other users of it.
    EXPECT_FALSE(Win32Clipboard::IsOpen());
}

TEST_F(GameTestingSuitTest, AnimationStepsPauseAndMoveTheSequenceTime) {
    VAnimationEntity_cl& anim = player->GetAnimEntity();
    // Starts so close to the beginning that one step back reaches the lower bound.
    anim.SetSequenceTime(0.01f);
    // Uses Hold and a single Update instead of Press, so the time is read before any frame with
    // the key up.
    Hold(0x40102, true);
    suit.Update();
    Hold(0x40102, false);
    EXPECT_EQ(anim.GetSequenceTime(), 0.0f);  // not below 0
}

// ---- the item-table check ----

class ItemTableCheckTest : public GameTestingSuitTest {
protected:
    // Builds a small set of files and tables in which each item shows one or more findings or
    // exceptions. The report tests rely on the exact ids, so a changed row changes the expected
    // texts as well.
    void SetUp() override {
        GameTestingSuitTest::SetUp();
        qmtest::WriteFile(data / "GUI/Icon_Present.png", "png");
        // There is a texture of this name but no .model file. The check accepts either for a model
        // path, which is why item 1 is not reported.
        qmtest::WriteFile(data / "Model/Only.dds", "dds");
        qmtest::WriteFile(data / "Model/Full.model", "m");
        qmtest::WriteFile(data / "Anim/Walk.xml", "x");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(data.path().c_str()));
        qmtest::LoadTableRows(std::vector<TB_ITEM_SCRIPT>{Script(10, L"Icon_Present"), Script(11, L"Icon_Missing")});
        // Classification ids lead to slot types: 1 to 3, 2 to 5 and 3 to 30. Slot type 30 is the
        // one for which a missing model row is not listed.
        qmtest::LoadTableRows(std::vector<TB_ITEM_CLASSIFY>{Classify(1, 3), Classify(2, 5), Classify(3, 30)});
        // A path of "0" means that none is given. Item 1 has two of them and is still free of
        // findings.
        qmtest::LoadTableRows(std::vector<TB_ITEM_MODEL>{Model(100, L"Model/Only", L"0", L"0"),
                                                         Model(101, L"Model/Gone", L"Model/Full", L"Anim/Walk"),
                                                         Model(102, L"Model/Full", L"0", L"Anim/Run"),
                                                         Model(103, L"Model/Full", L"Model/Nowhere", L"Anim/Walk")});
        qmtest::LoadTableRows(std::vector<TB_ITEM>{
            Item(1, 10, 1, 100, 0),     // all present: ".model" missing but ".dds" there
            Item(2, 11, 1, 101, 1),     // icon missing, first model missing; roll-up id 1: nothing
            Item(3, 12, 9, 102, 1),     // no script row, no classification row, animation missing
            Item(4, 0, 2, 555, 2),      // no model row; roll-up to an item of another slot type
            Item(5, 0, 3, 556, 5),      // no model row for slot type 30: not listed; roll-up to itself
            Item(6, 0, 1, 0, 77),       // roll-up item missing
            Item(7, 10, 1, 103, 0),     // a missing second model is checked when the first is there
        });
    }
    void TearDown() override {
        qmtest::LoadTableRows(std::vector<TB_ITEM>{});
        qmtest::LoadTableRows(std::vector<TB_ITEM_SCRIPT>{});
        qmtest::LoadTableRows(std::vector<TB_ITEM_CLASSIFY>{});
        qmtest::LoadTableRows(std::vector<TB_ITEM_MODEL>{});
        // The directory is taken out of the file system's list before the temporary folder behind
        // it goes away with the fixture.
        VisFile_cl::RemoveAllDataDirectories();
        GameTestingSuitTest::TearDown();
    }
    static TB_ITEM_SCRIPT Script(std::uint32_t id, const wchar_t* icon) {
        TB_ITEM_SCRIPT row{};
        row.key = id;
        row.iconName = icon;
        return row;
    }
    static TB_ITEM_CLASSIFY Classify(std::uint32_t id, int slot) {
        TB_ITEM_CLASSIFY row{};
        row.key = id;
        row.equipSlot = static_cast<std::uint8_t>(slot);
        return row;
    }
    static TB_ITEM_MODEL Model(std::uint32_t id, const wchar_t* first, const wchar_t* second, const wchar_t* anim) {
        TB_ITEM_MODEL row{};
        row.key = id;
        // The field names differ from their use in the check: animationPath is looked up as the
        // second model and attachBone as the animation file. The report shows it with
        // Model/Nowhere.model for item 7 and Anim/Run.xml for item 3.
        row.modelPath = first, row.animationPath = second, row.attachBone = anim;
        return row;
    }
    static TB_ITEM Item(std::uint32_t id, std::uint32_t script, std::uint32_t classify, std::uint32_t model,
                        std::uint32_t rollup) {
        TB_ITEM row{};
        row.key = id;
        row.scriptId = script;
        row.classifyId = classify;
        row.modelId = model;
        row.linkedItemId = rollup;
        return row;
    }
    // Joins the item id and the text, so one comparison covers the content and the order of a
    // list.
    static std::vector<std::string> Texts(const std::vector<GameTestingSuit::ReportEntry>& entries) {
        std::vector<std::string> texts;
        for (const auto& e : entries) texts.push_back(std::to_string(e.itemId) + ":" + e.text);
        return texts;
    }
    qmtest::TempDir data;
    qmtest::TempDir logs;
};

TEST_F(ItemTableCheckTest, TheReportListsWhatIsMissing) {
    const GameTestingSuit::ItemTableReport report = GameTestingSuit::CheckItemTable();
    // Item 2 goes through script row 11 to Icon_Missing, which becomes GUI/Icon_Missing.png. Item
    // 3 asks for script 12, which has no row. Items 4 to 6 have script id 0 and are not reported.
    EXPECT_EQ(Texts(report.icons), (std::vector<std::string>{"2:GUI/Icon_Missing.png", "3:Item_Script_ID is not exist>> 12"}));
    // Item 2 stops at its missing first model. Item 4 has model id 555 without a row and
    // classification 2, hence slot type 5. Item 6 has model id 0, which counts as none.
    EXPECT_EQ(Texts(report.models), (std::vector<std::string>{"2:Model/Gone.model", "3:Anim/Run.xml",
                                                               "4:Item_Model_ID is not exist>> 555 / SlotType : 5",
                                                               "7:Model/Nowhere.model"}));
    EXPECT_EQ(Texts(report.classification), std::vector<std::string>{"3:Item_Classify is not exist>> 9"});
    // Item 4 has slot type 5 and points to item 2 with slot type 3, so both appear in the text.
    // Items 1, 3 and 7 have roll-up id 0 or 1 and are left out.
    EXPECT_EQ(Texts(report.rollups),
              (std::vector<std::string>{"4:Rollup Item's SlotType is different.>> 4(5) != 2(3)",
                                        "5:Rollup Item's ID is equal to original item ID.>> 5(5)",
                                        "6:Rollup Item is not exist>> 6 / Alter : 77"}));
}

TEST_F(ItemTableCheckTest, TheKeyWritesTheReportFileAndOpensTheEditor) {
    // The report goes into a temporary folder of its own, so exactly one file is expected there.
    CGeneral::GetInstance().m_strUserLogDirectory = logs.path();
    Press({0x200b7});
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(logs.path())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.rfind("ItemTable_MissingData_", 0), 0u);
    // The time in the name varies, so the length is compared instead. It stays the same because
    // each part of the date and time is padded to a fixed width.
    EXPECT_EQ(name.size(), std::string("ItemTable_MissingData_2026_01_02_03_04_05.txt").size());
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    // rfind with position 0 matches at the very start only, which makes it a prefix test.
    EXPECT_EQ(text.str().rfind("Icon Missing List>>> Count : 2\n\n2\t: GUI/Icon_Missing.png\n", 0), 0u);
    EXPECT_NE(text.str().find("\n\n-------------------------------------------------------\n\nModel Missing List>>> Count : 4\n\n"),
              std::string::npos);
    EXPECT_NE(text.str().find("Rollup Item List>>> Count : 3\n\n"), std::string::npos);
    const auto& shell = Win32Process::ShellJournal();
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0].verb, "open");
    EXPECT_EQ(shell[0].file, "notepad.exe");
    // The editor gets the same path that was written, so the two cannot drift apart unnoticed.
    EXPECT_EQ(shell[0].parameters, files[0].string());
    EXPECT_TRUE(LogHas("OnCheckItemTable() dwStartTime:"));
    EXPECT_TRUE(LogHas("OnCheckItemTable() dwEndtTime:"));
    // The directory is a member of a singleton and would otherwise still point to the deleted
    // folder in later tests.
    CGeneral::GetInstance().m_strUserLogDirectory = ".";
}

TEST_F(ItemTableCheckTest, AReportThatCannotBeWrittenOpensNoEditor) {
    // The folder does not exist, so the file cannot be opened for writing.
    CGeneral::GetInstance().m_strUserLogDirectory = logs / "no/such/folder";
    Press({0x200b7});
    EXPECT_TRUE(Win32Process::ShellJournal().empty());
    // The closing log line is written even when the report fails.
    EXPECT_TRUE(LogHas("OnCheckItemTable() dwEndtTime:"));
    CGeneral::GetInstance().m_strUserLogDirectory = ".";
}

// Needs no fixture, because the name is built from the arguments alone. Single digits are padded:
// month 1 becomes 01.
TEST(ItemTableReportName, Pattern) {
    EXPECT_EQ(GameTestingSuit::ItemTableReportName("Logs", 2026, 1, 2, 3, 4, 5),
              "Logs/ItemTable_MissingData_2026_01_02_03_04_05.txt");
}

}  // namespace
