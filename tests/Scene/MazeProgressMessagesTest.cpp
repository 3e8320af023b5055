// The maze's progress as the player sees it: the maze notices by kind (the
// notice list, chat lines, the raid timer, the monster gauge, the unity
// points), sectors cleared with the scene script told, gates, spawn boxes
// and portals opened by the server, the raid timer's score and the timer
// notice. The scene script writes each call it gets into a list the test
// reads; the windows' movie calls are read from the movie journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <array>
#include <string>
#include <vector>

#include "GamePlugin/VEventBoxes.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PacketHandler/MazeProgress.h"
#include "PlayMessagesFixture.h"
#include "Support/ChatWindow.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Scene/GameWorldManager.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptTestSupport.h"
#include "Support/QuestRows.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"

namespace maze_progress_messages_test {

namespace mazeprogresstest {
namespace {

// Every maze function of the scene script appends "Name(args)".
constexpr const char* kSceneScript =
    "calls = {}\n"
    "local function note(name, ...) local parts = {} for i, v in ipairs({...}) do parts[i] = tostring(v) end "
    "calls[#calls + 1] = name .. '(' .. table.concat(parts, ',') .. ')' end\n"
    "function OnDefenceMode(v) note('OnDefenceMode', v) end\n"
    "function OnSectorClearFromServer(id) note('OnSectorClearFromServer', id) end\n"
    "function OnSectorClearInfoFromServer(id) note('OnSectorClearInfoFromServer', id) end\n"
    "function OnEnterAgain(again) note('OnEnterAgain', again) end\n"
    "function OnGateOpenFromServer(id) note('OnGateOpenFromServer', id) end\n"
    "function OnDieMonsterFromServer(key) note('OnDieMonsterFromServer', key) end\n"
    "function OnPortalEnableFromServer(id) note('OnPortalEnableFromServer', id) end\n"
    "function Calls() local text = table.concat(calls, ' ') calls = {} return text end\n";

// Box ids share one manager and are looked up there by id, so they must differ. kNotAGate is a
// plain event box, there to show that the box's type counts and not just its id.
constexpr int kSector = 1201, kBossSector = 1202, kGate = 60, kNotAGate = 61, kSpawn = 20;
constexpr int kPlainPortal = 30, kBothPortal = 31, kOpeningPortal = 32, kClosingPortal = 33;
// Episode keys. SetUp gives them bits 0 and 1 of the completed list, which Complete() writes.
constexpr std::uint32_t kOpening = 8000, kCompleting = 8100;
constexpr std::uint16_t kMaze = 20001;

// Fixture for the maze messages of main 17. SetUp builds a small maze (tables, boxes, sector
// handler, scene script, bound windows), a test sends records through Send() or Notice(), and the
// effects are read back from three places: Calls() for the script, MovieCalls() for the windows
// and ChatTexts() for the chat.
class MazeProgressMessages : public playmsgtest::PlayMessagesTest {
protected:
    // The order matters: the script and tables come first, then the world and quests, then the
    // boxes, then the sector handler, then the windows. The recordings are emptied last. A fatal
    // assertion in here keeps the test body from running.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        script = std::make_unique<qmtest::ScriptEnvironment>();
        qmtest::WriteFile(scripts / "Maze.lua", kSceneScript);
        // The file has to be written before it is run. The instance it leaves is the one Calls()
        // asks later.
        GameScriptManager::GetInstance().RunSceneScript((scripts / "Maze.lua").c_str());
        ASSERT_NE(VScriptResourceManager::GetInstance()->GetSceneScript(), nullptr);
        // Texts with {0} are filled in by the notice: 0.755 seconds in row 8201 reads "Charge
        // 75%". The ids are the ones the expected lines below depend on, so a changed text changes
        // those expectations too.
        qmtest::LoadTableRows<TB_UI_STRING>(qmtest::WithSystemLineTexts(
            {uitest::TextRow(1311, L"Raid started"), uitest::TextRow(1312, L"Raid over"),
             uitest::TextRow(1314, L"Unity A"), uitest::TextRow(1315, L"Unity B"),
             uitest::TextRow(1341, L"Warlord escaped"), uitest::TextRow(1342, L"Warlord fell"),
             uitest::TextRow(1343, L"Take the loot"), uitest::TextRow(1351, L"Defend!"),
             uitest::TextRow(1352, L"Defence on"), uitest::TextRow(1353, L"Defence off"),
             uitest::TextRow(4444, L"Hold the line"), uitest::TextRow(8201, L"Charge {0}%"),
             uitest::TextRow(8202, L"Rage {0}%"), uitest::TextRow(31169, L"Boss awake"),
             uitest::TextRow(55038, L"Party: not cleared"), uitest::TextRow(55039, L"Solo: not cleared"),
             uitest::TextRow(391, L"{0} experience gained"), uitest::TextRow(735, L"Normal"),
             uitest::TextRow(736, L"Hard"), uitest::TextRow(56124, L"Challenge")}));
        TB_MAZE_INFO maze{};
        maze.key = kMaze;
        // Difficulty 1 goes with text 736, "Hard", which the reward test expects as the window's
        // label.
        maze.difficulty = 1;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        // The global points at a fixture member, so TearDown must set it back to null before the
        // fixture is destroyed.
        g_pWorldResourceHandler = &world;
        world.SetWorldType(1);
        // The world handler and the world manager each hold a maze id. Both start at kMaze, and
        // some tests change just one of them to tell which is consulted.
        world.SetCurrentWorldId(kMaze);
        GameWorldManager::GetInstance().SetCurrentMazeId(kMaze);
        g_pSectorHandler = &sectors;
        // The party is a singleton held by reference: the assignment empties the shared object and
        // does not rebind the member.
        party = CParty();
        qmtest::LoadQuestTables({{.id = kOpening, .bitIndex = 0}, {.id = kCompleting, .bitIndex = 1}}, {});
        quests().Init();
        Complete(false, false);
        auto& boxes = VGamePlugInSceneManager::GetInstance();
        boxes.ClearEventObjects();
        // The first sector box added is read below as GetSectors()[0] and the boss sector as [1],
        // so the order of these two is part of the tests.
        boxes.AddEventObject(std::make_unique<VSectorBox>(kSector, hkvVec3(120, -340, 8), hkvVec3(), 300001, 0));
        auto boss = std::make_unique<VSectorBox>(kBossSector, hkvVec3(900, 0, 0), hkvVec3(), 300002, 0);
        // The type makes this the boss sector; its id has no part in that. Clearing it is what
        // ends the maze.
        boss->SetSectorType(VSectorBox::kBossSector);
        boxes.AddEventObject(std::move(boss));
        boxes.AddEventObject(std::make_unique<VServerGateBox>(kGate, hkvVec3(10, 0, 0), hkvVec3()));
        // An event box that is no server gate. The gate test names its id and expects no script
        // call for it.
        boxes.AddEventObject(std::make_unique<VEventBox>(9, kNotAGate, hkvVec3(20, 0, 0)));
        VMonsterSpawnBox::Spawn spawn;
        spawn.monsterId = 5001;
        // The script is told this key when the box's monster dies, not the box id or the monster
        // id.
        spawn.monsterObjectKey = "Golem";
        boxes.AddEventObject(std::make_unique<VMonsterSpawnBox>(kSpawn, hkvVec3(30, 0, 0), hkvVec3(), spawn));
        AddPortal(kPlainPortal, 0, 0);
        AddPortal(kBothPortal, kOpening, kCompleting);
        AddPortal(kOpeningPortal, kOpening, 0);
        AddPortal(kClosingPortal, 0, 0);
        // Initialised once the sector boxes are in the manager, and checked to be active, since
        // the sector tests read its list.
        sectors.Init();
        ASSERT_TRUE(sectors.IsActive());
        // The windows' roots in one movie, so that their calls are journalled.
        movie = MakeMovie("GUI\\maze.gfx");
        InGamePanel_cl* panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // Each window gets a clip of its own under the movie's root. Without a bound root value
        // its calls would not reach the journal that MovieCalls() reads.
        for (QuillmarchUIBase_cl* ui : std::initializer_list<QuillmarchUIBase_cl*>{
                 FindInGameDialog<CasualRaidTimerUI_cl>(), FindInGameDialog<HeadUpDisplay_cl>(),
                 FindInGameDialog<MazeResultDialog_cl>()}) {
            ASSERT_NE(ui, nullptr);
            ScaleformListener_cl::BindMovieValue(ui, ui->GetRootValueName(),
                                                 UiMovie::AddClip(UiMovie::Root(movie), ui->GetClassName()));
        }
        // The panel may already have a root value; it is bound here only when it has none.
        if (!panel->GetRootValue())
            ScaleformListener_cl::BindMovieValue(panel, panel->GetRootValueName(),
                                                 UiMovie::AddClip(UiMovie::Root(movie), "InGamePanel"));
        // Calls() empties the script's list as it reads it, so the result is dropped on purpose.
        // With the chat, the journal and the log cleared too, a test sees nothing but what it
        // caused itself.
        Calls();
        chat()->ClearLines();
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    // Undoes what SetUp and the tests left in globals and singletons, roughly in reverse. The
    // sector handler is shut down before the boxes are cleared, and both global pointers are
    // nulled while their targets still exist.
    void TearDown() override {
        sectors.DeInit();
        g_pSectorHandler = nullptr;
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        GameWorldManager::GetInstance().SetCurrentMazeId(0);
        // The unity values live in the singleton manager and would otherwise carry over into later
        // tests.
        GameWorldManager::GetInstance().SetUnityPoints(0, 0);
        GameWorldManager::GetInstance().SetUnityStartValue(0);
        GameWorldManager::GetInstance().SetUnityEndFlag(0);
        g_pWorldResourceHandler = nullptr;
        party = CParty();
        Complete(false, false);
        // The quest tables are unloaded first and the manager initialised again after, so that it
        // does not keep the rows of this fixture.
        qmtest::UnloadQuestTables();
        quests().Init();
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        // The script environment was made after the base setup, so it is let go before the base
        // teardown.
        script.reset();
        PlayMessagesTest::TearDown();
    }
    static CQuestMgr& quests() { return CQuestMgr::GetInstance(); }
    // The completed-episode list as the server sends it: the opening
    // episode is bit 0, the completing one bit 1.
    static void Complete(bool opening, bool completing) {
        // The whole list is sent with each call, zero but for the first byte, so a call replaces
        // the earlier state and does not add to it. Complete(false, true) gives 2, Complete(true,
        // true) gives 3.
        std::uint8_t bits[CQuestMgr::kCompletedListBytes] = {};
        bits[0] = static_cast<std::uint8_t>((opening ? 1 : 0) | (completing ? 2 : 0));
        quests().ApplyCompletedList(bits, sizeof bits);
    }
    static void AddPortal(int id, std::uint32_t opening, std::uint32_t completing) {
        VPortalBox::Settings s;
        // Portals start with effect type 1, the closed state, so a portal that opens shows a
        // change to 0.
        s.effectType = 1;
        s.openingEpisode = opening;
        s.completingEpisode = completing;
        // The id is added to the x position, which keeps the portals apart: id 30 stands at 430.
        VGamePlugInSceneManager::GetInstance().AddEventObject(
            std::make_unique<VPortalBox>(id, hkvVec3(400.0f + id, 0, 0), hkvVec3(), s));
    }
    static VPortalBox* Portal(int id) {
        // Null when no box has the id and also when the box is no portal.
        return dynamic_cast<VPortalBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(id));
    }
    // Encodes a record with the codec and delivers it as main 17. If the record cannot be written,
    // the assertion ends just this helper: nothing is delivered and the calling test runs on with
    // a failure noted.
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(17, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Sub 81. What value and seconds mean depends on the kind: kind 61 takes value as a text id,
    // kind 2 as a switch.
    void Notice(std::uint32_t kind, std::int32_t value, float seconds) { Send(81, STMazeNotice{kind, value, seconds}); }
    // Returns the script's calls since the last read, joined by spaces, and empties the list. No
    // calls gives "", while a missing script or a failed call gives "?", so a broken script cannot
    // pass for a silent one.
    std::string Calls() {
        IVScriptInstance* instance = VScriptResourceManager::GetInstance()->GetSceneScript();
        const char* text = nullptr;
        if (!instance || !instance->CallFunction("Calls", ">s", &text) || !text) return "?";
        return text;
    }
    // The journalled calls of the given functions, as "Function(args)".
    static std::vector<std::string> MovieCalls(std::initializer_list<const char*> functions) {
        // One entry per journal line, whichever function it names.
        std::vector<std::string> out;
        // The journal is the outer loop, so the result keeps the order in which the calls were
        // made, not the order in which the functions are named.
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            for (const char* f : functions) {
                // The dot before and the bracket after make the name match whole: "SetNotics" does
                // not find "SetTutorialNotics(...)". The text is then taken from behind the dot.
                const std::size_t at = line.find(std::string(".") + f + "(");
                if (at != std::string::npos) out.push_back(line.substr(at + 1));
            }
        return out;
    }
    static std::vector<std::wstring> ChatTexts() {
        std::vector<std::wstring> out;
        // Only the texts are copied, so a comparison leaves out whatever else a chat line holds.
        for (const auto& line : chat()->GetLines()) out.push_back(line.text);
        return out;
    }

    // Held by pointer, so that it can start after the base setup and end before the base teardown.
    std::unique_ptr<qmtest::ScriptEnvironment> script;
    qmtest::TempDir scripts;
    // The target of g_pWorldResourceHandler for as long as a test runs; changing it here changes
    // what the message handlers see.
    WorldResourceHandler world;
    SectorHandler sectors;
    CParty& party = CParty::GetInstance();
    VScaleformMovieInstance* movie = nullptr;
};

// ---- the maze notice --------------------------------------------------------

struct NoticeCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* name;
    std::uint32_t kind;
    std::int32_t value;
    float seconds;
    // The expected script calls as Calls() joins them; empty means that the script must not be
    // called.
    std::string script;
    // The expected movie calls in the order they are made, limited to the functions the test asks
    // for.
    std::vector<std::string> movie;
    std::vector<std::wstring> chat;
};

TEST_F(MazeProgressMessages, NoticesByKind) {
    // Calls to functions outside this list are not looked at, so a notice that gains a new movie
    // call needs its name added here.
    const std::initializer_list<const char*> functions = {"SetNotics", "SetTutorialNotics", "SetTimer", "RemoveTimer",
                                                "ShowMonsterSkillGauge", "DeleteMonsterSkillGauge",
                                                "SetWarlordEndNotics"};
    // Seconds become milliseconds for timers (90.5 gives 90500) and a percentage for gauges (0.25
    // gives 25). The gauges differ in what removes them: kind 71 goes by the sign of value, kind
    // 72 by the sign of seconds. Several kinds, the unknown one among them, end with an empty
    // SetNotics, while kinds 11 and 21 do not. Of the refused rows, 3.0e9 seconds would be 3e12
    // milliseconds and -4.3e8 would be about -4.3e10 percent, both outside a 32-bit int.
    const NoticeCase cases[] = {
        {"defend", 1, 0, 0.0f, "OnDefenceMode(1)", {"SetNotics(L\"\", L\"Defend!\")"}, {L"Defend!"}},
        {"defence on", 2, 1, 0.0f, "OnDefenceMode(2)", {"SetNotics(L\"\", L\"Defence on\")"}, {L"Defence on"}},
        {"defence off for any other value", 2, 7, 0.0f, "OnDefenceMode(3)", {"SetNotics(L\"\", L\"Defence off\")"},
         {L"Defence off"}},
        {"kind 11 does nothing", 11, 1, 1.0f, "", {}, {}},
        {"raid start", 21, 0, 90.5f, "", {"SetTimer(90500)", "SetTutorialNotics(L\"Raid started\")"}, {}},
        {"kind 41 shows an empty notice", 41, 0, 0.0f, "", {"SetNotics(L\"\", L\"\")"}, {}},
        {"warlord escaped", 43, 0, 0.0f, "", {"SetWarlordEndNotics(L\"Warlord escaped\", 0)", "SetNotics(L\"\", L\"\")"}, {}},
        {"timer by value", 61, 4444, 12.25f, "",
         {"SetTimer(12250)", "SetTutorialNotics(L\"Hold the line\")", "SetNotics(L\"\", L\"\")"}, {}},
        {"timer removed on negative seconds", 61, 4444, -1.0f, "",
         {"RemoveTimer()", "SetTutorialNotics(L\"Hold the line\")", "SetNotics(L\"\", L\"\")"}, {}},
        {"gauge 71 shown", 71, 0, 0.755f, "",
         {"ShowMonsterSkillGauge(0, 0, 0.7549999952316284, L\"Charge 75%\")", "SetNotics(L\"\", L\"\")"}, {}},
        {"gauge 71 goes on a negative value", 71, -1, 0.5f, "",
         {"DeleteMonsterSkillGauge(0)", "SetNotics(L\"\", L\"\")"}, {}},
        {"gauge 71 stays on negative seconds", 71, 3, -0.5f, "",
         {"ShowMonsterSkillGauge(0, 0, -0.5, L\"Charge -50%\")", "SetNotics(L\"\", L\"\")"}, {}},
        // Seconds that give no whole millisecond count or percentage (past the
        // int range, NaN) refuse the notice whole: nothing is shown.
        {"gauge 71 with seconds past any percentage", 71, 0, -4.31602e8f, "", {}, {}},
        {"timer of seconds past any millisecond count", 61, 4444, 3.0e9f, "", {}, {}},
        {"timer of seconds that are no number", 61, 4444, std::numeric_limits<float>::quiet_NaN(), "", {}, {}},
        {"gauge 72 goes on negative seconds", 72, 3, -0.5f, "",
         {"DeleteMonsterSkillGauge(0)", "SetNotics(L\"\", L\"\")"}, {}},
        {"gauge 72 stays on a negative value", 72, -3, 0.25f, "",
         {"ShowMonsterSkillGauge(0, 1, 0.25, L\"Rage 25%\")", "SetNotics(L\"\", L\"\")"}, {}},
        {"boss awake", 80, 0, 0.0f, "", {"SetNotics(L\"\", L\"Boss awake\")"}, {L"Boss awake"}},
        {"unknown kind", 999, 0, 0.0f, "", {"SetNotics(L\"\", L\"\")"}, {}},
    };
    // The cases share one scene and run in order. Calls() empties itself, but the chat and the
    // journal have to be cleared by hand, or the next case would see the lines of this one.
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Notice(c.kind, c.value, c.seconds);
        EXPECT_EQ(Calls(), c.script);
        EXPECT_EQ(MovieCalls(functions), c.movie);
        EXPECT_EQ(ChatTexts(), c.chat);
        chat()->ClearLines();
        UiMovie::ClearJournal();
    }
}

TEST_F(MazeProgressMessages, TheWarlordFallingAddsTheHelpTextAndAFlaggedTimer) {
    // Value 1 is the fall; value 0, the escape, is a row of the table above. The fall shows its
    // help text before the usual empty notice.
    Notice(43, 1, 0.0f);
    EXPECT_EQ(MovieCalls({"SetWarlordEndNotics", "SetNotics"}),
              (std::vector<std::string>{"SetWarlordEndNotics(L\"Warlord fell\", 1)",
                                        "SetNotics(L\"\", L\"Take the loot\")", "SetNotics(L\"\", L\"\")"}));
    InGameTimerList& timers = GetInGamePanel()->GetTimers();
    // A new timer may still wait to be added, so active and pending ones are counted together.
    ASSERT_EQ(timers.GetActiveCount() + timers.GetPendingAddCount(), 1u);
    const LogicTimer* timer = nullptr;
    // The list hands out no handle here, so handles are tried from 1 upwards until one is found.
    // The bound ends the search if none is.
    for (InGameTimerList::Handle h = 1; h < 100000 && !timer; ++h) timer = timers.Find(h);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetID(), 9);
    EXPECT_FLOAT_EQ(timer->GetMaxTimer(), 3.0f);
    // The flag is part of what is promised, beside the id and the three seconds: a timer without
    // it would differ only here.
    EXPECT_TRUE(timer->IsParameterFlagSet(InGameTimerList::kFlagSendMessage));
}

TEST_F(MazeProgressMessages, UnityNoticesResetAndEndTheWorldManagersPoints) {
    GameWorldManager& manager = GameWorldManager::GetInstance();
    // Values other than zero, so that the reset by the start notice can be seen.
    manager.SetUnityPoints(4, 5);
    manager.SetUnityEndFlag(1);
    // The count belongs to a singleton and may not be 0 here, so the test compares with the number
    // before.
    const int recounts = manager.GetUnityRecounts();
    // A start with value 1 zeroes both points and the end flag, keeps the value as the start value
    // and recounts once.
    Notice(31, 1, 0.0f);
    EXPECT_EQ(manager.GetUnityPointA(), 0);
    EXPECT_EQ(manager.GetUnityPointB(), 0);
    EXPECT_EQ(manager.GetUnityEndFlag(), 0);
    EXPECT_EQ(manager.GetUnityStartValue(), 1);
    EXPECT_EQ(manager.GetUnityRecounts(), recounts + 1);
    // Sub 89 carries the two points, which replace the zeros left by the start.
    Send(89, STMazeUnityPoint{12, 30});
    EXPECT_EQ(manager.GetUnityPointA(), 12);
    EXPECT_EQ(manager.GetUnityPointB(), 30);
    // A start of another value keeps the points.
    Notice(31, 2, 0.0f);
    EXPECT_EQ(manager.GetUnityPointA(), 12);
    EXPECT_EQ(manager.GetUnityStartValue(), 2);
    // Kind 32 with value 0 sets the end flag and takes the points display away.
    Notice(32, 0, 0.0f);
    EXPECT_EQ(manager.GetUnityEndFlag(), 1);
    // The second start adds only SetUnityStartNotics(2): no new labels and no points update, which
    // agrees with the points being kept.
    EXPECT_EQ(MovieCalls({"SetUnityPointNotics", "SetUpdateUnityPoint", "SetUnityStartNotics", "DeleteUnityPointNotics"}),
              (std::vector<std::string>{"SetUnityPointNotics(L\"Unity A\", L\"Unity B\")", "SetUpdateUnityPoint(0, 0)",
                                        "SetUnityStartNotics(1)", "SetUpdateUnityPoint(12, 30)",
                                        "SetUnityStartNotics(2)", "DeleteUnityPointNotics()"}));
    // Any value but 0 would be a different case from the one above; with 3 the end flag goes back
    // to 0.
    Notice(32, 3, 0.0f);
    EXPECT_EQ(manager.GetUnityEndFlag(), 0);
}

TEST_F(MazeProgressMessages, ABodyCutShortAppliesNothing) {
    XPacket built(17, 81);
    // A valid record is built first, so that the length is the one thing wrong. Its three fields
    // take four bytes each, 12 in all, and the delivery is cut short by the 8 passed below.
    ASSERT_TRUE(Wire::WriteRecord(built, STMazeNotice{1, 0, 0.0f}));
    Deliver(built, 8);
    // Kind 1 would call OnDefenceMode(1) and show a notice if the part that arrived were applied.
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(MovieCalls({"SetNotics"}).empty());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_NOTICE : unreadable body"), 1);
}

// ---- sectors, gates, spawn boxes -------------------------------------------

TEST_F(MazeProgressMessages, ASectorNotClearedShowsTheHelpTextForPartyOrSolo) {
    // No party leader is set yet, so the solo text is expected.
    Send(82, STMazeSectorClear{kSector, 0});
    // A leader id is enough to count as being in a party, and the same message now shows the party
    // text.
    CParty::GetInstance().SetPartyLeaderID(playmsgtest::kMe);
    Send(82, STMazeSectorClear{kSector, 0});
    EXPECT_EQ(MovieCalls({"SetNotics"}), (std::vector<std::string>{"SetNotics(L\"\", L\"Solo: not cleared\")",
                                                                    "SetNotics(L\"\", L\"Party: not cleared\")"}));
    EXPECT_EQ(Calls(), "");
    // The second field of 0 means not cleared: the handler's sector stays as it was and the script
    // hears nothing.
    EXPECT_EQ(sectors.GetSectors()[0].cleared, 0);
}

TEST_F(MazeProgressMessages, ClearedSectorsTellTheHandlerAndTheScriptAndTheBossEndsTheMaze) {
    // An ordinary sector goes first, to show that clearing it marks the sector and tells the
    // script but leaves the maze running.
    Send(82, STMazeSectorClear{kSector, 1});
    EXPECT_EQ(Calls(), "OnSectorClearFromServer(1201)");
    EXPECT_EQ(sectors.GetSectors()[0].cleared, 1);
    EXPECT_EQ(scene.GetFlags() & PlayScene::kStateBossCleared, 0u);
    Send(82, STMazeSectorClear{kBossSector, 1});
    EXPECT_EQ(Calls(), "OnSectorClearFromServer(1202)");
    // The boss sector sets the end state and the flag as well as telling the script.
    EXPECT_EQ(scene.GetMazeEndState(), PlayScene::kMazeEndBossCleared);
    EXPECT_NE(scene.GetFlags() & PlayScene::kStateBossCleared, 0u);
    EXPECT_EQ(LogCount("EndMazeProcess1: BossSector Clear."), 1);
}

TEST_F(MazeProgressMessages, ABossSectorOutsideAKnownMazeDoesNotEndIt) {
    // Only kMaze has a row in the maze table, so 29999 is an unknown maze. The script is still
    // told of the sector; just the end of the maze is left out.
    GameWorldManager::GetInstance().SetCurrentMazeId(29999);
    Send(82, STMazeSectorClear{kBossSector, 1});
    EXPECT_EQ(Calls(), "OnSectorClearFromServer(1202)");
    EXPECT_EQ(scene.GetFlags() & PlayScene::kStateBossCleared, 0u);
    EXPECT_EQ(scene.GetMazeEndState(), 0);
}

TEST_F(MazeProgressMessages, SectorClearInfoReachesTheHandlerForEveryIdButTheScriptOnlyForSectorBoxes) {
    // The gate is no sector box: the handler still hears of it (and finds
    // no sector of that id).
    Send(83, STMazeBoxIdList{{kGate, kSector, kBossSector}});
    EXPECT_EQ(Calls(), "OnSectorClearInfoFromServer(1201) OnSectorClearInfoFromServer(1202)");
    EXPECT_EQ(sectors.GetSectors()[0].cleared, 1);
    EXPECT_EQ(sectors.GetSectors()[1].cleared, 1);
    EXPECT_EQ(LogCount("Sector 60 is not exist."), 1);
}

TEST_F(MazeProgressMessages, ACountLargerThanTheBodyIsRefusedWhole) {
    XPacket built(17, 83);
    // A million ids are announced and one follows. That one could be read and names a real sector,
    // yet it must not be cleared: the count is held against the body before anything is applied.
    built.Write<std::uint32_t>(1000000);
    built.Write<std::uint32_t>(kSector);
    Deliver(built);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(sectors.GetSectors()[0].cleared, 0);
    EXPECT_EQ(LogCount("unreadable body"), 1);
}

TEST_F(MazeProgressMessages, GatesOpenAfterTheReentryCallAndOnlyServerGates) {
    // The first field is the re-entry flag, told to the script before any gate. Of the three ids
    // only the server gate gives a call: 61 is a box of another type and 777 is no box.
    Send(84, STMazeGateOpen{1, {kNotAGate, kGate, 777}});
    EXPECT_EQ(Calls(), "OnEnterAgain(true) OnGateOpenFromServer(60)");
    // With no gates the re-entry call is still made, and the 0 reaches the script as false.
    Send(84, STMazeGateOpen{0, {}});
    EXPECT_EQ(Calls(), "OnEnterAgain(false)");
}

TEST_F(MazeProgressMessages, ADeadSpawnBoxTellsItsMonsterKey) {
    // Only the spawn box gives a call. The gate is of the wrong type, and 0 and the largest id
    // belong to no box of this maze.
    Send(104, STMazeBoxIdList{{0, kGate, kSpawn, 0xFFFFFFFFu}});
    EXPECT_EQ(Calls(), "OnDieMonsterFromServer(Golem)");
}

// ---- portals ------------------------------------------------------------------

TEST_F(MazeProgressMessages, PortalStatesFollowTheirEpisodes) {
    struct Case {
        const char* name;
        std::uint32_t opening, completing;
        bool openingDone, completingDone;
        // 0 is usable and 1 is closed, the same values a portal keeps as its effect type.
        int state;
    } cases[] = {
        {"no episodes", 0, 0, false, false, 0},
        {"opening not done", kOpening, 0, false, false, 1},
        {"opening done", kOpening, 0, true, false, 0},
        {"completing not done", 0, kCompleting, false, false, 0},
        {"completing done", 0, kCompleting, false, true, 1},
        {"both, completing done overrides the opening", kOpening, kCompleting, true, true, 1},
        {"both, completing not done overrides the opening", kOpening, kCompleting, false, false, 0},
    };
    // A completing episode decides alone when there is one: done closes the portal, not done
    // leaves it usable, whatever the opening episode says. Without one, the portal is closed until
    // the opening episode is done, and an episode id of 0 means there is no such condition.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both bits are written for each case, so nothing is left over from the one before.
        Complete(c.openingDone, c.completingDone);
        EXPECT_EQ(MazeProgress::PortalState(c.opening, c.completing), c.state);
    }
}

TEST_F(MazeProgressMessages, EnabledPortalsAreUsableOrClosedAndTheFollowingOnesClosed) {
    Complete(true, true);
    // Opened by hand, because AddPortal() starts portals closed and the change to 1 could not be
    // seen otherwise.
    Portal(kClosingPortal)->SetEffectType(0);
    // The first list holds the portals to enable, the second those to close. The gate in the first
    // list is no portal and is passed over.
    Send(85, STMazePortalEnable{{kPlainPortal, kBothPortal, kOpeningPortal, kGate}, {kClosingPortal}});
    // The script hears only of portals that became usable. Portal 31 is missing because its
    // completing episode is done, which makes its state 1.
    EXPECT_EQ(Calls(), "OnPortalEnableFromServer(30) OnPortalEnableFromServer(32)");
    EXPECT_EQ(Portal(kPlainPortal)->GetEffectType(), 0);
    EXPECT_EQ(Portal(kBothPortal)->GetEffectType(), 1);
    EXPECT_EQ(Portal(kOpeningPortal)->GetEffectType(), 0);
    EXPECT_EQ(Portal(kClosingPortal)->GetEffectType(), 1);
}

TEST_F(MazeProgressMessages, APortalBodyWhoseCountsOverrunIsRefused) {
    XPacket built(17, 85);
    built.Write<std::uint32_t>(1);
    // Four bytes for each of 0x40000000 ids make exactly 2 to the power of 32, which is 0 in
    // 32-bit arithmetic. A size check done in 32 bits would let the count through.
    built.Write<std::uint32_t>(0x40000000u);
    built.Write<std::uint32_t>(kPlainPortal);
    Deliver(built);
    EXPECT_EQ(Calls(), "");
    // The portal named in the body keeps its starting state, so the first list was not applied
    // before the second was refused.
    EXPECT_EQ(Portal(kPlainPortal)->GetEffectType(), 1);
}

// ---- raid timer and timer notice --------------------------------------------

TEST_F(MazeProgressMessages, TheRaidTimerFollowsTheMazeKind) {
    struct Case {
        const char* name;
        int mazeKind;
        // The four numbers of the message in order. For kind 1, b is the time, c the score and d
        // the added seconds: d of 4 shows as SetPlusTime(4000), while d of 0 leaves out both time
        // calls and shows the score alone.
        std::uint32_t kind, b, c, d;
        std::vector<std::string> calls;
    } cases[] = {
        {"score timer in a score maze", 14, 0, 300, 0, 0, {"SetScoreTimer(300, true)"}},
        {"no score timer elsewhere", 3, 0, 300, 0, 0, {}},
        {"added time and score", 3, 1, 120, 55, 4, {"SetUpdateTimer(120)", "SetPlusTime(4000)", "SetScoreNumber(55)"}},
        {"score only", 3, 1, 120, 55, 0, {"SetScoreNumber(55)"}},
        {"end in a score maze", 18, 2, 0, 0, 0, {"SetUpdateTimer(0)"}},
        {"end of a score-only maze", 19, 2, 0, 0, 0, {"RemoveScoreOnlyTimer()"}},
        {"other kinds", 14, 3, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_MAZE_INFO row{};
        // The row must carry the current maze's id, since the maze's kind is looked up through it.
        // Loading it anew for each case changes the kind under the same id.
        row.key = kMaze;
        row.mazeKind = static_cast<std::uint8_t>(c.mazeKind);
        qmtest::LoadTableRows<TB_MAZE_INFO>({row});
        STFourU32 body;
        body.values[0] = c.kind;
        body.values[1] = c.b;
        body.values[2] = c.c;
        body.values[3] = c.d;
        Send(20, body);
        EXPECT_EQ(MovieCalls({"SetScoreTimer", "SetUpdateTimer", "SetPlusTime", "SetScoreNumber", "RemoveScoreOnlyTimer"}),
                  c.calls);
        // The calls are compared per case, so the journal must be empty before the next message.
        UiMovie::ClearJournal();
    }
}

// Entering a scored maze shows its score from 0; the score-only maze also
// shows its timer. Other mazes and districts leave the timer alone.
TEST_F(MazeProgressMessages, EnteringAScoredMazeShowsTheScoreAndTheScoreOnlyTimer) {
    struct Case {
        const char* name;
        int mazeKind;
        // False for the last case, where the maze row is a scored one and only the flag keeps the
        // score away.
        bool inMaze;
        std::vector<std::string> calls;
    } cases[] = {
        {"score-only maze", 19, true, {"SetScoreOnlyTimer()", "SetScoreNumber(0)"}},
        {"score maze", 14, true, {"SetScoreNumber(0)"}},
        {"second score maze", 18, true, {"SetScoreNumber(0)"}},
        {"plain maze", 3, true, {}},
        {"outside a maze", 19, false, {}},
    };
    // A global flag, kept here and put back after the loop. The checks in between do not end the
    // test early, so the restoring line is reached.
    const int wasInMaze = g_bInMaze;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_MAZE_INFO row{};
        row.key = kMaze;
        row.mazeKind = static_cast<std::uint8_t>(c.mazeKind);
        qmtest::LoadTableRows<TB_MAZE_INFO>({row});
        g_bInMaze = c.inMaze ? 1 : 0;
        // Cleared before the step and not after it, so that calls from the case before cannot be
        // counted.
        UiMovie::ClearJournal();
        scene.RefreshInGameUI();  // the activation's UI step
        EXPECT_EQ(MovieCalls({"SetScoreOnlyTimer", "SetScoreNumber", "SetScoreTimer"}), c.calls);
    }
    g_bInMaze = wasInMaze;
}

TEST_F(MazeProgressMessages, TheTimerNoticeStartsAddsOrRemovesAndShowsItsText) {
    // The third field is the timer's seconds and the fourth the added seconds: 30 gives 30000 and
    // 5.5 gives 5500, both in milliseconds.
    Send(56, STMazeTimerNotice{0, 4444, 30.0f, 5.5f});
    // Negative seconds remove the timer, and added seconds of 0 make no SetPlusTime call. The text
    // is shown either way.
    Send(56, STMazeTimerNotice{0, 4444, -1.0f, 0.0f});
    EXPECT_EQ(MovieCalls({"SetTimer", "SetPlusTime", "RemoveTimer", "SetTutorialNotics"}),
              (std::vector<std::string>{"SetTimer(30000)", "SetPlusTime(5500)", "SetTutorialNotics(L\"Hold the line\")",
                                        "RemoveTimer()", "SetTutorialNotics(L\"Hold the line\")"}));
    // Seconds or added seconds that give no whole millisecond count refuse
    // the notice whole.
    UiMovie::ClearJournal();
    // Each pair has at least one number that cannot be converted. In the second the 30 seconds are
    // good and only the added part is infinite, so a missing SetTimer shows that both are checked
    // before either is applied.
    for (const auto& [seconds, added] : {std::pair{3.0e9f, 0.0f}, std::pair{30.0f, std::numeric_limits<float>::infinity()},
                                         std::pair{std::numeric_limits<float>::quiet_NaN(), 1.0f}})
        Send(56, STMazeTimerNotice{0, 4444, seconds, added});
    EXPECT_TRUE(MovieCalls({"SetTimer", "SetPlusTime", "RemoveTimer", "SetTutorialNotics"}).empty());
}

// ---- the reward and the members ---------------------------------------------

STMazeReward Reward(std::uint32_t tenths, std::uint32_t experience) {
    STMazeReward r;
    // The clear time is counted in tenths of a second.
    r.clearTime = tenths;
    // Slot 1 of the points is the one read as experience, the number put into text 391.
    r.points[1] = experience;
    return r;
}

TEST_F(MazeProgressMessages, TheRewardSplitsTheClearTimeAndTellsTheExperience) {
    // 36615 tenths are one hour (36000) with 615 left, one minute (600) with 15 left, and so one
    // second and five tenths.
    Send(117, Reward(36615, 1250));
    const MazeResultDialog_cl& window = *FindInGameDialog<MazeResultDialog_cl>();
    EXPECT_EQ(window.GetClearTimeParts(), (std::array<int, 4>{1, 1, 1, 5}));
    EXPECT_EQ(window.GetDifficultyLabel(), L"Hard");
    EXPECT_EQ(window.GetReward().clearTime, 36615u);
    EXPECT_EQ(window.GetMazeId(), kMaze);
    // The flag tells that a reward has arrived; a refused reward must leave it unset.
    EXPECT_NE(scene.GetFlags() & PlayScene::kStateMazeReward, 0u);
    ASSERT_FALSE(chat()->GetLines().empty());
    EXPECT_EQ(chat()->GetLines().back().text, L"1250 experience gained");
}

TEST_F(MazeProgressMessages, ClearTimesSplitIntoHoursMinutesSecondsAndTenths) {
    struct Case {
        std::uint32_t tenths;
        // Hours, minutes, seconds and tenths.
        int h, m, s, t;
    } cases[] = {{0, 0, 0, 0, 0}, {9, 0, 0, 0, 9}, {36615, 1, 1, 1, 5}, {35999, 0, 59, 59, 9}, {864000, 24, 0, 0, 0}};
    // 35999 is the last tenth before an hour: 59 minutes take 35400, and the 599 left are 59
    // seconds and 9 tenths. 864000 stays 24 hours, as there is no part for days.
    for (const Case& c : cases) {
        const MazeProgress::ClearTime t = MazeProgress::SplitClearTime(c.tenths);
        EXPECT_EQ((std::vector<int>{t.hours, t.minutes, t.seconds, t.tenths}), (std::vector<int>{c.h, c.m, c.s, c.t}))
            << c.tenths;
    }
}

TEST_F(MazeProgressMessages, ARewardWithoutExperienceOrOutsideAKnownMazeSaysLess) {
    // Experience of 0 gives no chat line, but the window still takes the record.
    Send(117, Reward(100, 0));
    EXPECT_TRUE(chat()->GetLines().empty());
    EXPECT_EQ(FindInGameDialog<MazeResultDialog_cl>()->GetReward().clearTime, 100u);
    // The first reward set the flag. It is cleared so that the check below can tell whether the
    // second one sets it again.
    scene.ClearFlags(PlayScene::kStateMazeReward);
    UiMovie::ClearJournal();
    // No row exists for 29999, and without one neither the flag nor the experience line follows.
    GameWorldManager::GetInstance().SetCurrentMazeId(29999);
    Send(117, Reward(100, 50));
    EXPECT_EQ(FindInGameDialog<MazeResultDialog_cl>()->GetReward().clearTime, 100u) << "the earlier record stays";
    EXPECT_EQ(scene.GetFlags() & PlayScene::kStateMazeReward, 0u);
    EXPECT_TRUE(chat()->GetLines().empty());
}

// Builds one member's row. The third argument becomes the grade; the rank is not given, since the
// window works it out.
STMazeRankRow MemberResult(std::uint32_t id, const wchar_t* name, std::uint8_t b, std::uint32_t score) {
    STMazeRankRow m;
    m.grade = b;
    m.objectId = id;
    m.name = name;
    m.score = score;
    return m;
}

TEST_F(MazeProgressMessages, MemberRowsTakeTheOwnValuesThePartysOrTheDefaults) {
    // The own row takes class and photo from the player and not from the party, which is why the
    // player is not among the party's members below.
    me().SetClass(4);
    me().SetPhoto(2, 9100, 0);
    STPartyInfo info;
    info.partyValueB = playmsgtest::kMe;
    STPartyMemberInfo rin;
    rin.characterId = 301;
    rin.name = L"Rin";
    rin.byClass = 6;
    rin.photoVariant = 3;
    rin.photoItemId = 9200;
    // Rin is the only member, so the ids from 555 on are strangers to the party.
    info.members = {rin};
    XPacket built(18, 9);
    ASSERT_TRUE(Wire::WriteRecord(built, info));
    // The party has to be known before the result list arrives, because the rows get class and
    // photo from it at that time.
    Deliver(built);
    STMazeRankEntry list;
    // Five members are sent and four rows are expected: the window keeps the first four and the
    // fifth is dropped.
    list.members = {MemberResult(playmsgtest::kMe, L"Hero", 1, 900), MemberResult(301, L"Rin", 2, 700),
                    MemberResult(555, L"Stranger", 3, 10), MemberResult(556, L"Fourth", 0, 5),
                    MemberResult(557, L"Fifth", 0, 1)};
    Send(118, list);
    const MazeResultDialog_cl& window = *FindInGameDialog<MazeResultDialog_cl>();
    ASSERT_EQ(window.GetPartyRankCount(), 4);
    // All numbers of a row are widened to one type, so that a row can be compared, and printed on
    // failure, as a whole.
    const auto row = [&](int i) {
        const MazeResultDialog_cl::RankRow& r = window.GetPartyRankRow(i);
        return std::vector<long long>{r.grade, r.objectId, r.score, r.rank, r.characterClass, r.portrait, r.photoItemId};
    };
    // Rank counts from 0. Class and photo item are the player's own values set above, and the
    // portrait is the promotion level.
    EXPECT_EQ(row(0), (std::vector<long long>{1, playmsgtest::kMe, 900, 0, 4, me().GetPromotionLevel(), 9100}));
    EXPECT_EQ(row(1), (std::vector<long long>{2, 301, 700, 1, 6, 3, 9200}));
    // A member who is neither the player nor in the party gets the defaults: class 1, portrait 0
    // and no photo item.
    EXPECT_EQ(row(2), (std::vector<long long>{3, 555, 10, 2, 1, 0, 0}));
    EXPECT_EQ(window.GetPartyRankRow(3).name, L"Fourth");
    EXPECT_EQ(window.GetPartyRankRow(3).rank, 3) << "the rows are ranked by score as they come";
    // A second list starts over.
    list.members = {MemberResult(301, L"Rin", 2, 800)};
    Send(118, list);
    // The count falls from 4 to 1, so the rows are replaced and not added to.
    EXPECT_EQ(window.GetPartyRankCount(), 1);
    EXPECT_EQ(window.GetPartyRankRow(0).score, 800u);
}

// ---- the clear records and the mazes a first clear opens ---------------------------

constexpr std::uint16_t kGroup = 20, kOpened = 20002, kGroupA = 20003, kGroupB = 20004, kGroupC = 20006;
// kOpenGroup is a key of the open group table, not to be mixed up with kGroup, the maze group
// under which clears are recorded.
constexpr std::uint16_t kOpenGroup = 7, kOtherKindMaze = 20005;

// Adds to the maze fixture the tables that link a cleared maze to the ones it opens. Clear() sends
// the records, and NoticeMazes() and NewAlarms() tell what was queued and what was shown.
class MazeClearRecords : public MazeProgressMessages {
protected:
    void SetUp() override {
        MazeProgressMessages::SetUp();
        // Loaded after the base setup, which fills the text and maze tables with rows of its own;
        // the other way round those rows would win.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(735, L"Normal"), uitest::TextRow(736, L"Hard"),
                                             uitest::TextRow(5003, L"Crypt"), uitest::TextRow(5004, L"Vault"),
                                             uitest::TextRow(9001, L"{0} opens {1}")});
        // Every maze made here belongs to kGroup, so the tests can vary kind, difficulty and name
        // alone.
        const auto maze = [](std::uint16_t key, std::uint8_t kind, std::uint8_t difficulty, std::uint16_t name) {
            TB_MAZE_INFO row{};
            row.key = key;
            row.mazeKind = kind;
            row.mazeGroup = kGroup;
            row.difficulty = difficulty;
            row.nameTextId = name;
            return row;
        };
        TB_MAZE_INFO played = maze(kMaze, 0, 1, 5003);
        // The played maze opens one maze directly and a whole group through its open group. A
        // clear is expected to announce both, the direct one first.
        played.openedMazeId = kOpened;
        played.openGroupId = kOpenGroup;
        TB_MAZE_INFO otherKind = maze(kOtherKindMaze, 3, 0, 5003);
        // The same group but no directly opened maze, and a kind other than 0: this leads to the
        // single group notice.
        otherKind.openGroupId = kOpenGroup;
        // The names and difficulties are chosen for the group text: A is Hard without a name, B is
        // Normal and named Vault, C is Hard again and named Crypt.
        qmtest::LoadTableRows<TB_MAZE_INFO>({played, otherKind, maze(kOpened, 0, 0, 5004), maze(kGroupA, 0, 1, 0),
                                             maze(kGroupB, 0, 0, 5004), maze(kGroupC, 0, 1, 5003)});
        TB_MAZE_OPEN_GROUP group{};
        group.key = kOpenGroup;
        group.mazeIds[0] = kGroupA;
        // Slot 1 stays 0, so reading the group must pass over an empty slot and not stop at it.
        group.mazeIds[2] = kGroupB;  // an empty slot between
        group.mazeIds[3] = kGroupC;
        group.textId = 9001;
        qmtest::LoadTableRows<TB_MAZE_OPEN_GROUP>({group});
        // The alarm manager is a singleton whose list is not emptied here, so new alarms are
        // counted from this number on.
        pendingBefore = CGeneralMessageAlarmManager::GetInstance().GetPending().size();
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_MAZE_OPEN_GROUP>({});
        MazeProgressMessages::TearDown();
    }
    // Sends sub 100. A reset other than 0 empties the records before the entries are added.
    void Clear(std::vector<STIdValueList> entries, std::uint8_t reset = 0) {
        STMazeClearInfo info;
        info.entries = std::move(entries);
        info.clearByte = reset;
        Send(100, info);
    }
    // One inner list for each queued notice, in queue order: {{a}, {b}} is two notices, {{a, b}}
    // is one notice for two mazes.
    std::vector<std::vector<int>> NoticeMazes() const {
        std::vector<std::vector<int>> out;
        for (const STMazeOpenNotice& n : scene.GetMazeOpenNotices()) out.push_back(n.worldIds);
        return out;
    }
    // Correct only while nothing is taken off the pending list, since the difference is unsigned.
    std::size_t NewAlarms() const {
        return CGeneralMessageAlarmManager::GetInstance().GetPending().size() - pendingBefore;
    }
    std::size_t pendingBefore = 0;
};

TEST_F(MazeClearRecords, AFirstClearQueuesItsOpenedMazesOnceAndShowsThemOnce) {
    // 0xFFFFFFFB is -5 as a signed number, so the ids hold one good value, a zero and a negative
    // one. The second entry shows that groups are recorded separately.
    Clear({{kGroup, {kMaze, 0, 0xFFFFFFFBu}}, {30, {30001}}});
    // The opened maze, then the group's mazes in order, one notice each.
    EXPECT_EQ(NoticeMazes(), (std::vector<std::vector<int>>{{kOpened}, {kGroupA}, {kGroupB}, {kGroupC}}));
    // Ids of 0 and below are dropped.
    ASSERT_NE(scene.FindMazeClearInfo(kGroup), nullptr);
    EXPECT_EQ(scene.FindMazeClearInfo(kGroup)->GetIds(), std::vector<std::uint32_t>{kMaze});
    EXPECT_TRUE(scene.HasClearedMaze(30, 30001));
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_CLEAR_INFO"), 1);
    // The maze was cleared before this record: nothing more is queued.
    Clear({{kGroup, {kMaze, kOpened}}});
    EXPECT_EQ(scene.GetMazeOpenNotices().size(), 4u);
    EXPECT_TRUE(scene.HasClearedMaze(kGroup, kOpened));
    // Each notice is shown once, through its maze's row.
    scene.ShowMazeOpenNotices();
    // The second call must add nothing: four alarms are expected, not eight.
    scene.ShowMazeOpenNotices();
    ASSERT_EQ(NewAlarms(), 4u);
    const auto& pending = CGeneralMessageAlarmManager::GetInstance().GetPending();
    ASSERT_NE(pending[pendingBefore].mazeRow, nullptr);
    // The first new alarm belongs to the maze opened directly, so the alarms keep the order of the
    // queue.
    EXPECT_EQ(pending[pendingBefore].mazeRow->key, kOpened);
    // The entrances read the same records.
    SceneManager::GetInstance().AddScene("PlayScene", new PlayScene());
    // The service looks at the registered play scene. The new one has no records, so the answer is
    // no although the fixture's scene has this maze.
    EXPECT_FALSE(PlaySceneServices::HasClearedMaze(kGroup, kMaze)) << "another play scene's records";
}

TEST_F(MazeClearRecords, AResetEmptiesTheRecordsAndQueuesNothing) {
    Clear({{kGroup, {kMaze}}, {30, {30001}}});
    // Taken before the reset to show that emptying the records leaves the queued notices alone.
    const std::size_t queued = scene.GetMazeOpenNotices().size();
    Clear({}, 1);
    EXPECT_EQ(scene.GetMazeClearInfoCount(), 0u);
    EXPECT_EQ(scene.GetMazeOpenNotices().size(), queued);
    // A reset with entries keeps only those.
    Clear({{40, {40001}}}, 1);
    // The records were just emptied, so one entry means that the reset and the adding both took
    // place, in that order.
    EXPECT_EQ(scene.GetMazeClearInfoCount(), 1u);
    EXPECT_TRUE(scene.HasClearedMaze(40, 40001));
}

TEST_F(MazeClearRecords, OnlyAPlainMazeQueuesNotices) {
    struct Case {
        const char* name;
        // 0 is a district and 1 a maze.
        int worldType;
        std::uint16_t worldMaze;  // whose kind the world handler reports
        std::uint16_t played;     // the maze the last world load recorded
        // The expected notices, in the form NoticeMazes() gives them.
        std::vector<std::vector<int>> mazes;
        std::wstring groupText;
    };
    // Notices need a maze world, a world maze of kind 0 and a row for the recorded maze. In the
    // last case the recorded maze is of kind 3, so the group becomes one notice: its labels Hard,
    // Normal, Hard shrink to "[Hard] / [Normal]", and the name is Vault because the first maze has
    // none.
    const Case cases[] = {
        {"a district", 0, kMaze, kMaze, {}, L""},
        {"a maze of kind 3", 1, kOtherKindMaze, kOtherKindMaze, {}, L""},
        {"a maze without a row", 1, kMaze, 29999, {}, L""},
        // The played maze's own kind is not 0: one notice for the group, its
        // labels without duplicates and the first named maze's name.
        {"the recorded maze of another kind", 1, kMaze, kOtherKindMaze, {{kGroupA, kGroupB, kGroupC}},
         L"Vault opens [Hard] / [Normal]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records have to go too: a group still recorded from the case before could change
        // what counts as a first clear.
        scene.ClearMazeOpenNotices();
        scene.ClearMazeClearInfos();
        world.SetWorldType(c.worldType);
        world.SetCurrentWorldId(c.worldMaze);
        GameWorldManager::GetInstance().SetCurrentMazeId(c.played);
        // The id sent is 1, which is no maze of the tables. The notices therefore come from the
        // recorded maze's row and not from the ids in the message.
        Clear({{kGroup, {1}}});
        EXPECT_EQ(NoticeMazes(), c.mazes);
        EXPECT_TRUE(scene.HasClearedMaze(kGroup, 1)) << "the records are kept in any case";
        // Only the group notice has a text to compare; the other cases queue nothing.
        if (!c.groupText.empty()) {
            ASSERT_EQ(scene.GetMazeOpenNotices().size(), 1u);
            EXPECT_TRUE(scene.GetMazeOpenNotices()[0].kind);
            EXPECT_EQ(scene.GetMazeOpenNotices()[0].text, c.groupText);
        }
    }
}

TEST_F(MazeClearRecords, ARecordWhoseIdsOverrunTheBodyAppliesNothing) {
    XPacket built(17, 100);
    built.Write<std::uint8_t>(1);
    built.Write<std::uint32_t>(kGroup);
    // 5000 ids of four bytes would need 20000 bytes, and nine follow.
    built.Write<std::int16_t>(5000);  // ids announced, far more than the body holds
    built.Write<std::uint32_t>(kMaze);
    built.Write<std::uint32_t>(0);
    built.Write<std::uint8_t>(0);
    Deliver(built);
    // The group and the first id could be read, but a record that fails part way leaves no trace
    // in the scene.
    EXPECT_EQ(scene.GetMazeClearInfoCount(), 0u);
    EXPECT_TRUE(scene.GetMazeOpenNotices().empty());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_CLEAR_INFO : unreadable body"), 1);
}

}  // namespace
}  // namespace mazeprogresstest

}  // namespace maze_progress_messages_test
