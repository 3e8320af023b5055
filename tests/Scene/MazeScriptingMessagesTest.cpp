// The maze's scripting as the player sees it: a script-function box's call
// and its missing-function line, the escort's effects and script, the
// interaction objects shown and made usable from the server's states, event
// box and NPC states, a scene-directing box playing its cutscene as often as
// its loop count allows, and the warp inside a sector placing every player.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Combat/InterActionManager.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CFeralogueMgr.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisZoneResource.h"
#include "Physics/vHavokCharacterController.h"
#include "Physics/vHavokRigidBody.h"
#include "PlayMessagesFixture.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptTestSupport.h"

namespace maze_scripting_messages_test {

namespace mazescriptingtest {
namespace {

// The script records calls instead of acting on them. note() turns a call into text such as
// 'OnBox(1111,7)' and appends it to calls; tostring makes booleans read 'true' or 'false', and
// ipairs would stop at the first nil argument. Calls() joins the entries with single spaces and
// empties the list, so a second read gives only what ran in between. No function named Gone is
// defined, which the missing-function test relies on.
constexpr const char* kSceneScript =
    "calls = {}\n"
    "local function note(name, ...) local parts = {} for i, v in ipairs({...}) do parts[i] = tostring(v) end "
    "calls[#calls + 1] = name .. '(' .. table.concat(parts, ',') .. ')' end\n"
    "function OnBox(id, p) note('OnBox', id, p) end\n"
    "function OnEscortA(id, p) note('OnEscortA', id, p) end\n"
    "function OnClientSync(a, b) note('OnClientSync', a, b) end\n"
    "function OnMonsterProcessHP(a, b) note('OnMonsterProcessHP', a, b) end\n"
    "function OnInteractionEnable(id, usable) note('OnInteractionEnable', id, usable) end\n"
    "function OnLeverRun(id) note('OnLeverRun', id) end\n"
    "function Calls() local text = table.concat(calls, ' ') calls = {} return text end\n";

constexpr int kBox = 1111, kMissingBox = 1112, kFirstPoint = 501, kSecondPoint = 502;
// The directing boxes differ in the loop count SetUp gives them, 2 and 0, and the two state boxes
// in their event type, 13 and 9.
constexpr int kDirecting = 70, kUnlimitedDirecting = 71, kStateBox = 80, kOtherBox = 81;
// These ids name both the interaction box and the object spawned for it, so Box(id) and Object(id)
// take the same number. Their rows are 40, 41 and 42, of types 1, 2 and 5.
constexpr int kFeralogue = 50, kLever = 51, kStatue = 52;

// Builds a value-initialized row, so a field not set here is zero or empty. The type is what
// decides which byte of a server state the object follows; a test that needs another type, range
// or function changes the row before loading it.
TB_INTERACTION_OBJECT ObjectRow(std::uint32_t key, std::uint8_t type) {
    TB_INTERACTION_OBJECT row{};
    row.key = key;
    row.type = type;
    row.nameText = L"Crate";
    return row;
}

class MazeScriptingMessages : public playmsgtest::PlayMessagesTest {
protected:
    // Each step builds on the ones before it: the script environment must exist before the scene
    // script runs, the rows are loaded before the boxes that name them, and the boxes are added
    // before the objects are spawned from them. The recorded calls and the log are emptied last,
    // so that a test counts only what its own messages cause.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        script = std::make_unique<qmtest::ScriptEnvironment>();
        qmtest::WriteFile(scripts / "Maze.lua", kSceneScript);
        GameScriptManager::GetInstance().RunSceneScript((scripts / "Maze.lua").c_str());
        ASSERT_NE(VScriptResourceManager::GetInstance()->GetSceneScript(), nullptr);
        g_pWorldResourceHandler = &world;
        // World type 1 is what the tests treat as being in a maze; those about the outside switch
        // it to 0 themselves.
        world.SetWorldType(1);
        // Only the lever's row names a script function, so a run on the statue has nothing to
        // call.
        TB_INTERACTION_OBJECT lever = ObjectRow(41, 2);
        lever.scriptFunction = L"OnLeverRun";
        qmtest::LoadTableRows<TB_INTERACTION_OBJECT>({ObjectRow(40, 1), lever, ObjectRow(42, 5)});
        auto& boxes = scene_boxes();
        boxes.ClearEventObjects();
        // The last two arguments are the function and its parameter: message 127 for this box has
        // to end up as OnBox(1111,7) in the script.
        boxes.AddEventObject(std::make_unique<VLuaFunctionBox>(kBox, hkvVec3(), hkvVec3(), 0, "OnBox", 7));
        boxes.AddEventObject(std::make_unique<VLuaFunctionBox>(kMissingBox, hkvVec3(), hkvVec3(), 0, "Gone", 0));
        // The point carries its function, the parameter 3 and the id of the point after it. That
        // last id is how the effect gets from 501 to 502; the second point names 0 as its next.
        boxes.AddEventObject(std::make_unique<VEscortPoint>(kFirstPoint, hkvVec3(), "OnEscortA", 3, kSecondPoint));
        boxes.AddEventObject(std::make_unique<VEscortPoint>(kSecondPoint, hkvVec3(), "", 0, 0));
        boxes.AddEventObject(std::make_unique<VCheckSceneDirectingBox>(kDirecting, hkvVec3(), hkvVec3(), "Ambush", 2));
        boxes.AddEventObject(
            std::make_unique<VCheckSceneDirectingBox>(kUnlimitedDirecting, hkvVec3(), hkvVec3(), "Intro", 0));
        boxes.AddEventObject(std::make_unique<VEventBox>(13, kStateBox, hkvVec3()));
        boxes.AddEventObject(std::make_unique<VEventBox>(9, kOtherBox, hkvVec3()));
        // The id spreads the boxes along x: 400 + 50 * 50 = 2900 for the first, then 2950 and
        // 3000. The last argument ties each box to its row.
        for (auto [id, row] : {std::pair{kFeralogue, 40u}, std::pair{kLever, 41u}, std::pair{kStatue, 42u}})
            boxes.AddEventObject(
                std::make_unique<VInterActionBox>(id, hkvVec3(400.0f + 50.0f * id, 200.0f, 0.0f), hkvVec3(), row));
        InterActionManager::GetInstance().Init();
        InterActionManager::GetInstance().Reset();
        ASSERT_TRUE(InterActionManager::GetInstance().SpawnInteractiveObjects());
        for (int id : {kFeralogue, kLever, kStatue}) {
            ASSERT_NE(Object(id), nullptr) << id;
            // Shown is the common starting point, so an object found hidden later was hidden by a
            // message.
            Object(id)->SetShow(true);
        }
        g_pCutSceneManager = &cutscenes;
        Calls();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The globals point at members of the fixture, which are destroyed with it, so they are
        // cleared here before that happens. The singletons outlive the fixture and are emptied for
        // the next test.
        g_pCutSceneManager = nullptr;
        scene_boxes().ClearEventObjects();
        InterActionManager::GetInstance().DeInit();
        CFeralogueMgr::GetInstance().Clear();
        qmtest::LoadTableRows<TB_INTERACTION_OBJECT>({});
        g_pWorldResourceHandler = nullptr;
        // The script environment was made after the base set-up and is taken down before the base
        // tears down.
        script.reset();
        PlayMessagesTest::TearDown();
    }
    static VGamePlugInSceneManager& scene_boxes() { return VGamePlugInSceneManager::GetInstance(); }
    // Gives null for an id without a spawned object; SetUp asserts that the three used here have
    // one, so the tests dereference the result directly.
    static CInteractiveObject* Object(int id) {
        return g_pObjectMng->GetInteractiveObject(static_cast<std::uint32_t>(id));
    }
    // The cast gives null when the id belongs to another kind of box, so a test asking for the
    // wrong kind fails at once instead of reading a foreign object.
    static VInterActionBox* Box(int id) { return dynamic_cast<VInterActionBox*>(scene_boxes().SearchEventBoxID(id)); }
    static VEscortPoint* Point(int id) { return dynamic_cast<VEscortPoint*>(scene_boxes().SearchEventPointID(id)); }
    static bool Shown(int id) { return Object(id)->GetVisibleBitmask() != 0; }
    // Encodes the record with the wire codec and hands it to the play scene under main command 17.
    // The assertion returns only from this helper: after a failed encoding nothing is delivered,
    // but the calling test goes on to its own checks.
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(17, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Reads and empties the script's record. The format '>s' passes no argument and expects one
    // string. A missing script or a failed call gives '?', which no expectation matches, so it
    // can't be mistaken for the empty text that means nothing was called.
    std::string Calls() {
        IVScriptInstance* instance = VScriptResourceManager::GetInstance()->GetSceneScript();
        const char* text = nullptr;
        if (!instance || !instance->CallFunction("Calls", ">s", &text) || !text) return "?";
        return text;
    }

    std::unique_ptr<qmtest::ScriptEnvironment> script;
    qmtest::TempDir scripts;
    WorldResourceHandler world;
    CutSceneManager_cl cutscenes;
};

// ---- script-function boxes and the escort -------------------------------------

TEST_F(MazeScriptingMessages, ABoxRunsItsFunctionWithItsParameter) {
    // The message carries just the box id. The function's name and its second argument, 7, come
    // from the box, and the id is passed first.
    Send(127, STValueBody<std::uint32_t>{kBox});
    EXPECT_EQ(Calls(), "OnBox(1111,7)");
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_LUA_FUNCTION_RES Call --> Result(1), FunctionName(OnBox)"), 1);
    // Not a script-function box: nothing.
    Send(127, STValueBody<std::uint32_t>{kStateBox});
    // Empty because the read above already took the first call, so this proves the second message
    // added none.
    EXPECT_EQ(Calls(), "");
}

TEST_F(MazeScriptingMessages, AMissingFunctionIsLoggedAndTheResultIsFalse) {
    // Two log lines are expected: one that the function is missing, and the usual result line, now
    // with Result(0) and still naming the function that was asked for.
    Send(127, STValueBody<std::uint32_t>{kMissingBox});
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(LogCount("Lua Function 'Gone' have't exist."), 1);
    EXPECT_EQ(LogCount("Result(0), FunctionName(Gone)"), 1);
}

TEST_F(MazeScriptingMessages, EscortStatusesThreeAndFourOnlySwitchTheEffect) {
    // Status 3 lights the point and status 4 puts it out. In both cases the second point stays
    // dark and the script hears nothing, which sets these two apart from the other statuses.
    Send(103, STMazeEscortStatus{kFirstPoint, 3});
    EXPECT_TRUE(Point(kFirstPoint)->IsEffectOn());
    // The scene remembers the point of the message as the current one, also for a status that does
    // not run it.
    EXPECT_EQ(scene.GetEscortPointId(), static_cast<std::uint32_t>(kFirstPoint));
    Send(103, STMazeEscortStatus{kFirstPoint, 4});
    EXPECT_FALSE(Point(kFirstPoint)->IsEffectOn());
    EXPECT_FALSE(Point(kSecondPoint)->IsEffectOn());
    EXPECT_EQ(Calls(), "");
}

TEST_F(MazeScriptingMessages, OtherEscortStatusesRunThePointAndMoveTheEffectOn) {
    // 1, 0 and 9 stand for whatever is neither 3 nor 4; a value without a meaning of its own
    // behaves like the rest.
    for (std::uint8_t status : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{9}}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Both effects are put into the opposite of the expected end state in every round,
        // otherwise the second and third rounds would pass on what the first one left.
        Point(kFirstPoint)->OnCreateEffect();
        Point(kSecondPoint)->OnDestroyEffect();
        Send(103, STMazeEscortStatus{kFirstPoint, status});
        // The 3 is the parameter stored in the point, not the status: it stays the same for
        // statuses 1, 0 and 9.
        EXPECT_EQ(Calls(), "OnEscortA(501,3)");
        EXPECT_FALSE(Point(kFirstPoint)->IsEffectOn());
        EXPECT_TRUE(Point(kSecondPoint)->IsEffectOn());
    }
    // An unknown point is still kept as the current one.
    Send(103, STMazeEscortStatus{999, 1});
    EXPECT_EQ(scene.GetEscortPointId(), 999u);
    EXPECT_EQ(Calls(), "");
}

TEST_F(MazeScriptingMessages, ClientSyncAndMonsterHpReachTheScript) {
    // Both messages carry two plain numbers, passed on in the order sent. Reading the record once
    // after both also checks the order of the calls.
    Send(96, STMazeTwoValues{4, 5});
    Send(88, STMazeTwoValues{6, 70});
    EXPECT_EQ(Calls(), "OnClientSync(4,5) OnMonsterProcessHP(6,70)");
}

// ---- interaction objects ----------------------------------------------------------

STMazeInteraction State(int box, std::uint8_t visible, std::uint8_t usable, std::uint32_t runs) {
    STMazeInteraction s;
    // The record's kind field carries the visible byte and its state field the usable byte. The
    // parameters use the meaning, so the tests can be read without knowing the field names.
    s.interactionKind = visible;
    s.interactionState = usable;
    s.interactionId = static_cast<std::uint32_t>(box);
    s.interactionValue = runs;
    return s;
}

TEST_F(MazeScriptingMessages, FeralogueObjectsFollowTheUsableByteAndOthersTheVisibleByte) {
    // A stale id is put in first. The list message has to rebuild the focus objects rather than
    // add to them, so 999 must be gone even when no object takes its place.
    CFeralogueMgr::GetInstance().AddFocusObject(999);
    STMazeInteractionList list;
    // Visible but not usable, and usable but hidden.
    list.interactions = {State(kFeralogue, 1, 0, 3), State(kLever, 0, 1, 4), State(kStatue, 0, 0, 9)};
    Send(86, list);
    // The first object is hidden although its visible byte is 1, because its usable byte is 0. The
    // lever is the reverse: usable 1, visible 0, hidden. Reading the same byte for both types
    // would get one of them wrong.
    EXPECT_FALSE(Shown(kFeralogue));
    EXPECT_FALSE(Shown(kLever));
    EXPECT_TRUE(Shown(kStatue));  // a kind the list leaves alone
    // Bit 2 of the box state means not usable, so it is set when the usable byte is 0. The mask
    // leaves other state bits out of the comparison.
    EXPECT_EQ(Box(kFeralogue)->GetState() & 2u, 2u);
    EXPECT_EQ(Box(kLever)->GetState() & 2u, 0u);
    EXPECT_EQ(Box(kFeralogue)->GetCurrentRunCount(), 3);
    EXPECT_EQ(Box(kLever)->GetCurrentRunCount(), 4);
    EXPECT_TRUE(CFeralogueMgr::GetInstance().GetFocusObjects().empty());

    // Both bytes are swapped against the first list, so every result has to turn over, including
    // the mark that the first list set on box 50.
    list.interactions = {State(kFeralogue, 0, 1, 2), State(kLever, 1, 0, 1)};
    Send(86, list);
    EXPECT_TRUE(Shown(kFeralogue));
    EXPECT_TRUE(Shown(kLever));
    EXPECT_EQ(Box(kFeralogue)->GetState() & 2u, 0u);
    EXPECT_EQ(Box(kLever)->GetState() & 2u, 2u);
    // Only the usable object of type 1 becomes a focus object; the lever is shown but not added.
    EXPECT_EQ(CFeralogueMgr::GetInstance().GetFocusObjects(), (std::vector<std::uint32_t>{kFeralogue}));
}

// In a maze, an active collectable object within its focus distance and in
// sight starts the screen focusing once (the player and the object in it);
// walking away ends it; clearing the objects ends a running one.
TEST_F(MazeScriptingMessages, TheFeralogueFocusingFollowsTheDistanceToActiveObjects) {
    TB_INTERACTION_OBJECT near = ObjectRow(40, 1);
    // The range is the focus distance: of the places tried below, 200 away lies within 300, while
    // 1000 and 400 lie outside it.
    near.range = 300;
    qmtest::LoadTableRows<TB_INTERACTION_OBJECT>({near, ObjectRow(41, 2), ObjectRow(42, 5)});
    STMazeInteractionList list;
    list.interactions = {State(kFeralogue, 0, 1, 2)};
    Send(86, list);
    CFeralogueMgr& feralogue = CFeralogueMgr::GetInstance();
    ASSERT_EQ(feralogue.GetFocusObjects(), (std::vector<std::uint32_t>{kFeralogue}));
    const hkvVec3 object = Object(kFeralogue)->GetPosition();
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    // The lambda reads the journal afresh at each use, and the journal is not cleared in between,
    // so the expected lists grow by one line per start or end.
    auto shows = [] { return AppearanceJournal::LinesStartingWith("ShowScreenFocusing"); };

    me().SetPosition(object + hkvVec3(1000.0f, 0.0f, 0.0f));
    feralogue.UpdateScreenFocusing();
    EXPECT_TRUE(shows().empty()) << "too far";
    me().SetPosition(object + hkvVec3(200.0f, 0.0f, 0.0f));
    feralogue.UpdateScreenFocusing();
    // A second update from the same place must not start the focusing again, so one line is
    // expected after two updates.
    feralogue.UpdateScreenFocusing();
    EXPECT_EQ(shows(), (std::vector<std::string>{"ShowScreenFocusing 1 1"}));
    EXPECT_TRUE(feralogue.IsFocusing());
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("AddScreenFocusing").size(), 2u) << "the player and the object";
    me().SetPosition(object + hkvVec3(400.0f, 0.0f, 0.0f));
    feralogue.UpdateScreenFocusing();
    // The start shows as '1 1' and the end as '2 1'. Comparing the whole list also rules out an
    // extra start on the way.
    EXPECT_EQ(shows(), (std::vector<std::string>{"ShowScreenFocusing 1 1", "ShowScreenFocusing 2 1"}));
    EXPECT_FALSE(feralogue.IsFocusing());

    // Outside a maze nothing is tested.
    me().SetPosition(object);
    // The player stands right on the object, so only the world type can keep the focusing from
    // starting. Back in type 1 the same place starts it at the next update, the third line.
    world.SetWorldType(0);
    feralogue.UpdateScreenFocusing();
    EXPECT_EQ(shows().size(), 2u);
    world.SetWorldType(1);
    feralogue.UpdateScreenFocusing();
    ASSERT_EQ(shows().size(), 3u);
    // Clearing the objects ends the running focusing.
    feralogue.Clear();
    EXPECT_EQ(shows().back(), "ShowScreenFocusing 2 1");
    EXPECT_TRUE(feralogue.GetFocusObjects().empty());
    AppearanceJournal::Enable(false);
}

TEST_F(MazeScriptingMessages, AnEnabledInteractionTellsTheScript) {
    // The visible byte drives the object and the usable byte the mark in the box, and the script
    // is told for both an enabling and a disabling message.
    Send(87, State(kLever, 1, 1, 0));
    EXPECT_TRUE(Shown(kLever));
    EXPECT_EQ(Box(kLever)->GetState() & 2u, 0u);
    Send(87, State(kLever, 0, 0, 0));
    EXPECT_FALSE(Shown(kLever));
    EXPECT_EQ(Box(kLever)->GetState() & 2u, 2u);
    Send(87, State(12345, 1, 1, 0));  // no such box
    // Two calls for three messages: an id without a box reaches neither an object nor the script.
    EXPECT_EQ(Calls(), "OnInteractionEnable(51,true) OnInteractionEnable(51,false)");
}

TEST_F(MazeScriptingMessages, AnInteractionRunShowsTheObjectStartsItsActionAndRunsTheRowsFunction) {
    // Hidden and marked as not usable beforehand, so that both the showing and the clearing of the
    // mark can be seen to come from the run.
    Object(kLever)->SetShow(false);
    Box(kLever)->AddState(2);
    // The leading 0 is the status of an accepted run; the refused statuses have a test of their
    // own below.
    Send(120, STMazeInteractionRun{0, State(kLever, 1, 1, 3)});
    EXPECT_TRUE(Shown(kLever));
    EXPECT_EQ(Box(kLever)->GetCurrentRunCount(), 3);
    EXPECT_EQ(Box(kLever)->GetState() & 2u, 0u);
    EXPECT_EQ(Box(kLever)->GetActionsStarted(), 1);
    EXPECT_EQ(Calls(), "OnLeverRun(51)");
    // The run ends the interaction: a lever (a continuous row) goes on being used.
    EXPECT_EQ(Object(kLever)->GetState(), CInteractiveObject::STATE_INTERACTING);
    // Not usable any more: marked, no action; hidden stays as it is.
    Send(120, STMazeInteractionRun{0, State(kLever, 0, 0, 0)});
    EXPECT_TRUE(Shown(kLever));
    EXPECT_EQ(Box(kLever)->GetState() & 2u, 2u);
    // Still 1 from the first run. The row's function was called again all the same, so the usable
    // byte holds back the action but not the script call.
    EXPECT_EQ(Box(kLever)->GetActionsStarted(), 1);
    EXPECT_EQ(Calls(), "OnLeverRun(51)");
    EXPECT_EQ(Object(kLever)->GetState(), CInteractiveObject::STATE_ENDING);  // hidden: it ends
    // A row without a function, and an unknown box: no call.
    Send(120, STMazeInteractionRun{0, State(kStatue, 1, 1, 1)});
    Send(120, STMazeInteractionRun{0, State(4321, 1, 1, 1)});
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(Box(kStatue)->GetActionsStarted(), 1);
    EXPECT_EQ(Object(kStatue)->GetState(), CInteractiveObject::STATE_ENDING);  // not a continuous row
    // Four messages were sent and four are logged, the one for the unknown box included.
    EXPECT_EQ(LogCount("receive_eSUB_CMD_MAZE_INTERACTION_RUN"), 4);
}

// A box's rigid body follows what the messages make of the box: in the
// state list a collectable object's (kind 1) by the usable byte and kinds 0,
// 2 and 3 by the visible byte, the enable message and a run by the visible
// byte; a kind the list leaves alone keeps its body as it is, and a box
// without a body takes every message as before.
TEST_F(MazeScriptingMessages, ARigidBodyFollowsTheBytesItsMessageReadsAndABoxWithoutOneIsLeftAlone) {
    // One row describes a message for one box, how often it must switch the body, and whether the
    // body is active afterwards.
    struct Case {
        const char* name;
        int box;
        std::uint8_t kind;  // the row type of the box's object
        std::uint8_t sub;   // 86 state list, 87 enable, 120 run
        std::uint8_t visible, usable;
        int switches;  // the body's switches the message makes
        bool active;   // the body afterwards (it starts active)
    };
    // Apart from the kind 5 row, the two bytes are opposite in each case, so a body that followed
    // the wrong one would end in the wrong state. A switch is expected even where the active body
    // stays active; only kind 5 makes none.
    const Case cases[] = {
        {"list, kind 1, usable 0", kFeralogue, 1, 86, 1, 0, 1, false},
        {"list, kind 1, usable 1", kFeralogue, 1, 86, 0, 1, 1, true},
        {"list, kind 0, visible 0", kStatue, 0, 86, 0, 1, 1, false},
        {"list, kind 0, visible 1", kStatue, 0, 86, 1, 0, 1, true},
        {"list, kind 2, visible 0", kStatue, 2, 86, 0, 1, 1, false},
        {"list, kind 2, visible 1", kStatue, 2, 86, 1, 0, 1, true},
        {"list, kind 3, visible 0", kStatue, 3, 86, 0, 1, 1, false},
        {"list, kind 3, visible 1", kStatue, 3, 86, 1, 0, 1, true},
        {"list, kind 5", kStatue, 5, 86, 0, 0, 0, true},
        {"enable, visible 0", kStatue, 2, 87, 0, 1, 1, false},
        {"enable, visible 1", kStatue, 2, 87, 1, 0, 1, true},
        {"run, visible 0", kStatue, 2, 120, 0, 1, 1, false},
        {"run, visible 1", kStatue, 2, 120, 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The statue takes its kind from the case through its row 42, so one box covers kinds 0,
        // 2, 3 and 5. The object of type 1 keeps its own row.
        qmtest::LoadTableRows<TB_INTERACTION_OBJECT>({ObjectRow(40, 1), ObjectRow(41, 2), ObjectRow(42, c.kind)});
        // A fresh body per case starts its switch count from zero. The test holds its own shared
        // reference, so the count can still be read whatever the box does with its one.
        auto body = std::make_shared<vHavokRigidBody>();
        Box(c.box)->SetRigidBody(body);
        const STMazeInteraction state = State(c.box, c.visible, c.usable, 1);
        if (c.sub == 86) {
            STMazeInteractionList list;
            list.interactions = {state};
            Send(86, list);
        } else if (c.sub == 87) {
            Send(87, state);
        } else {
            Send(120, STMazeInteractionRun{0, state});
        }
        EXPECT_EQ(body->GetSwitchCount(), c.switches);
        EXPECT_EQ(body->IsActive(), c.active);
        // Detached again, so the next case starts with a box that has no body of an earlier one.
        Box(c.box)->SetRigidBody(nullptr);
    }
    // The lever has no body: each message still shows, hides and marks it.
    ASSERT_EQ(Box(kLever)->GetRigidBody(), nullptr);
    STMazeInteractionList list;
    list.interactions = {State(kLever, 0, 0, 2)};
    Send(86, list);
    EXPECT_FALSE(Shown(kLever));
    EXPECT_EQ(Box(kLever)->GetState() & 2u, 2u);
    Send(87, State(kLever, 1, 1, 0));
    EXPECT_TRUE(Shown(kLever));
    Send(120, STMazeInteractionRun{0, State(kLever, 0, 0, 0)});
    EXPECT_EQ(Box(kLever)->GetState() & 2u, 2u);
    EXPECT_EQ(Box(kLever)->GetRigidBody(), nullptr);
}

TEST_F(MazeScriptingMessages, ARefusedInteractionSaysWhyAndChangesNothing) {
    // The statuses 1 to 4 take the texts 54014 to 54017 in order. Status 2 speaks only in a maze
    // whose row has kind 3: silent in 20001, 'Not here' in 20101. Status 9 has no text and stays
    // silent.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(54014, L"Too far"), uitest::TextRow(54015, L"Not here"),
                                         uitest::TextRow(54016, L"Busy"), uitest::TextRow(54017, L"Used up")});
    TB_MAZE_INFO plain{}, special{};
    plain.key = 20001;
    special.key = 20101;
    special.mazeKind = 3;
    qmtest::LoadTableRows<TB_MAZE_INFO>({plain, special});
    struct Case {
        std::uint8_t status;
        std::uint16_t maze;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {1, 20001, {L"Too far"}}, {2, 20001, {}},        {2, 20101, {L"Not here"}},
        {3, 20001, {L"Busy"}},    {4, 20001, {L"Used up"}}, {9, 20001, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        world.SetCurrentWorldId(c.maze);
        chat()->ClearLines();
        // The mark is set first, and the message claims usable 1 and five runs. The mark still
        // standing and the count still 0 show that a refused answer's state is not applied.
        Box(kLever)->AddState(2);
        Send(120, STMazeInteractionRun{c.status, State(kLever, 1, 1, 5)});
        std::vector<std::wstring> texts;
        for (const playmsgtest::ChatLine& line : Lines()) texts.push_back(line.text);
        EXPECT_EQ(texts, c.lines);
        EXPECT_EQ(Box(kLever)->GetCurrentRunCount(), 0);
        EXPECT_EQ(Box(kLever)->GetState() & 2u, 2u);
        EXPECT_EQ(Box(kLever)->GetActionsStarted(), 0);
    }
    // Checked once after the loop, so it covers the six refused answers together.
    EXPECT_EQ(Calls(), "");
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// ---- event boxes and NPCs ----------------------------------------------------------

TEST_F(MazeScriptingMessages, OnlyTypeThirteenBoxesTakeTheStateMark) {
    // The two boxes differ only in type and id. The same message sets state 2 on the one of type
    // 13 and leaves 0 on the other.
    Send(102, STValueBody<std::uint32_t>{kStateBox});
    Send(102, STValueBody<std::uint32_t>{kOtherBox});
    EXPECT_EQ(scene_boxes().SearchEventBoxID(kStateBox)->GetState(), 2u);
    EXPECT_EQ(scene_boxes().SearchEventBoxID(kOtherBox)->GetState(), 0u);
}

// ---- scene directing ----------------------------------------------------------------

TEST_F(MazeScriptingMessages, ALoopCountOfTwoPlaysTheCutsceneTwiceThenNoMore) {
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The second value is the player who triggered the box. It is 0 here and the cutscene
        // still starts, because in a maze the trigger is not compared with the own player.
        Send(52, STMazeTwoValues{kDirecting, 0});
        EXPECT_EQ(cutscenes.IsPlay(), round <= 2);
        if (cutscenes.IsPlay()) {
            EXPECT_EQ(cutscenes.GetCurrentCutName(), "Ambush");
            // The cutscene is ended by hand, so that in the third round only the used-up loop
            // count can keep it from playing.
            cutscenes.ProcessCut(CutSceneManager_cl::eProcess_End);
        }
    }
    EXPECT_EQ(LogCount("cutscene start Ambush"), 2);
    // Rounds one and two use up the count of 2, and the refused third round does not push it below
    // 0.
    EXPECT_EQ(dynamic_cast<VCheckSceneDirectingBox*>(scene_boxes().SearchEventBoxID(kDirecting))->GetCurrentCount(), 0);
}

TEST_F(MazeScriptingMessages, OutsideAMazeOnlyTheOwnTriggerStartsTheCutscene) {
    world.SetWorldType(0);
    // Outside a maze the same box ignores another player's trigger and starts on the own one. The
    // box with loop count 0 is used, so no limit can be the cause of the first refusal.
    Send(52, STMazeTwoValues{kUnlimitedDirecting, playmsgtest::kOther});
    EXPECT_FALSE(cutscenes.IsPlay());
    Send(52, STMazeTwoValues{kUnlimitedDirecting, playmsgtest::kMe});
    EXPECT_TRUE(cutscenes.IsPlay());
    EXPECT_EQ(cutscenes.GetCurrentCutName(), "Intro");
}

// ---- the warp in a sector ----------------------------------------------------------

// A warp in the sector to a place or with a facing that is not finite moves
// nobody (a NaN place reached the local player's physics controller).
TEST_F(MazeScriptingMessages, AWarpToAPlaceThatIsNotFiniteMovesNobody) {
    const hkvVec3 before = me().GetPosition();
    const float beforeYaw = me().GetYaw();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each warp spoils a different field: x, y, z and then the facing alone. The last one has a
    // good place, so it shows that a bad facing drops the whole warp and not just the turn.
    for (const STMazeWarpInSector& warp : {STMazeWarpInSector{nan, 0.0f, 0.0f, 0.0f}, STMazeWarpInSector{0.0f, inf, 0.0f, 0.0f},
                                           STMazeWarpInSector{0.0f, 0.0f, -inf, 0.0f}, STMazeWarpInSector{0.0f, 0.0f, 0.0f, nan}}) {
        Send(99, warp);
        EXPECT_EQ(me().GetPosition(), before);
        EXPECT_FLOAT_EQ(me().GetYaw(), beforeYaw);
    }
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_WARP_IN_SECTOR : a place or facing that is not finite; dropped").size(),
              4u);
}

TEST_F(MazeScriptingMessages, AWarpOverNoFloorPlacesEveryPlayerAtThePosition) {
    CPlayer* rival = AddPlayer(playmsgtest::kOther, L"Rival", hkvVec3(-260.0f, 130.0f, 100.0f));
    ASSERT_NE(rival, nullptr);
    // A player that skips warps stays where it stands.
    const hkvVec3 aside(-300.0f, 30.0f, 100.0f);
    CPlayer* watcher = AddPlayer(playmsgtest::kOther + 1, L"Watcher", aside);
    ASSERT_NE(watcher, nullptr);
    // The watcher is the contrast to the rival: both are other players in the same scene, and only
    // this flag separates the one that moves from the one that stays.
    watcher->SetSkipWarp(true);
    // The zone under the target, not loaded.
    std::vector<std::unique_ptr<VisZoneResource_cl>> zones;
    zones.push_back(std::make_unique<VisZoneResource_cl>(
        "Far", hkvAlignedBBox(hkvVec3(1000.0f, -1000.0f, -100.0f), hkvVec3(2000.0f, 0.0f, 200.0f)), 0.0f, 1));
    // Ownership moves to the manager with the next line; the plain pointer serves only to ask the
    // zone later and is not to be used after the zones are replaced at the end.
    VisZoneResource_cl* far = zones.back().get();
    VisZoneResourceManager_cl::GlobalManager().SetZones(std::move(zones));
    PlaySceneServices::Get().calls.clear();
    // Both stand on a character controller; no ground lies below the target.
    for (CMoverEx* mover : {static_cast<CMoverEx*>(&me()), static_cast<CMoverEx*>(rival)}) {
        // The controller has its own position beside the mover's. Both are compared after the
        // warp, since a controller left behind would stand apart from its player.
        mover->SetupPhysicsAndBound(30.0f, 180.0f, 1.0f);
        ASSERT_NE(mover->GetPhysicsControl(), nullptr);
    }
    // Inside the zone's box, which spans x from 1000 to 2000, y from -1000 to 0 and z from -100 to
    // 200, so this zone is the one to be asked for.
    const hkvVec3 target(1500.0f, -800.0f, 40.0f);
    Send(99, STMazeWarpInSector{target.x, target.y, target.z, 90.0f});
    for (CMoverEx* mover : {static_cast<CMoverEx*>(&me()), static_cast<CMoverEx*>(rival)}) {
        EXPECT_FLOAT_EQ(mover->GetPosition().x, target.x);
        EXPECT_FLOAT_EQ(mover->GetPosition().y, target.y);
        EXPECT_FLOAT_EQ(mover->GetPosition().z, target.z);
        EXPECT_EQ(mover->GetPhysicsControl()->GetPosition(), target);
    }
    EXPECT_FLOAT_EQ(me().GetYaw(), 90.0f);
    EXPECT_EQ(CMover::m_vGateOrPortalPos.x, 0.0f);
    EXPECT_EQ(watcher->GetPosition(), aside);
    // The chaos aura goes; the zone there is asked for.
    EXPECT_EQ(PlaySceneServices::Get().calls, std::vector<std::string>{"SetChaosAuraEffect(false)"});
    EXPECT_TRUE(far->IsReloadRequested());
    VisZoneResourceManager_cl::GlobalManager().SetZones({});
}

// The own warp in the sector turns the follow camera behind the player's new
// facing, also while a cutscene plays (the camera's reset to the follow
// camera waits for the cutscene's end then), and marks the player placed.
TEST_F(MazeScriptingMessages, TheOwnWarpTurnsTheFollowCameraBehindItDuringACutsceneToo) {
    // The camera is global: it is made and initialized here, and deinitialized and released at the
    // end, so later tests do not find it.
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->InitFunction();
    Send(52, STMazeTwoValues{kUnlimitedDirecting, playmsgtest::kMe});
    ASSERT_TRUE(cutscenes.IsPlay());
    // Cleared by hand, so the 1 found after the warp must have been set by it.
    me().m_byWorldReady = 0;
    Send(99, STMazeWarpInSector{300.0f, 200.0f, 0.0f, 30.0f});
    EXPECT_FLOAT_EQ(g_spMainCamera->GetOrientation().x, -150.0f) << "30 + 180, wrapped";
    EXPECT_EQ(me().m_byWorldReady, 1);
    cutscenes.ProcessCut(CutSceneManager_cl::eProcess_End);
    g_spMainCamera->DeInitFunction();
    g_spMainCamera = nullptr;
}

// A warp inside the sector ends the world's chaos aura effects; other
// effects of the world play on.
TEST_F(MazeScriptingMessages, AWarpEndsTheChaosAuraEffects) {
    VisParticleGroupManager_cl& effects = VisParticleGroupManager_cl::GlobalManager();
    // The held references keep the effects alive, so each can still be asked whether it has
    // finished after the manager has dealt with the warp.
    std::vector<VSmartPtr<VisParticleEffect_cl>> held;
    for (const char* key : {"EF_Aura_ChaosParticle_01", "EF_Aura_ChaosParticle_06", "EF_Torch_01"}) {
        held.emplace_back(VisParticleEffect_cl::Make({}, hkvVec3(0.0f, 0.0f, 0.0f)));
        // The key is what tells aura effects from others here: two different aura numbers must
        // end, while the torch, added in the same way, plays on.
        held.back()->SetObjectKey(key);
        effects.AddEffect(held.back().GetPtr());
        ASSERT_FALSE(held.back()->IsFinished()) << key;
    }
    Send(99, STMazeWarpInSector{300.0f, 200.0f, 0.0f, 0.0f});
    EXPECT_TRUE(held[0]->IsFinished());
    EXPECT_TRUE(held[1]->IsFinished());
    EXPECT_FALSE(held[2]->IsFinished()) << "not an aura effect";
    effects.PurgeEffects(true);
}

TEST_F(MazeScriptingMessages, AWarpOverNoFloorLeavesTheZoneToAWaitingRevival) {
    me().SetupPhysicsAndBound(30.0f, 180.0f, 1.0f);
    std::vector<std::unique_ptr<VisZoneResource_cl>> zones;
    zones.push_back(std::make_unique<VisZoneResource_cl>(
        "Far", hkvAlignedBBox(hkvVec3(1000.0f, -1000.0f, -100.0f), hkvVec3(2000.0f, 0.0f, 200.0f)), 0.0f, 1));
    VisZoneResource_cl* far = zones.back().get();
    VisZoneResourceManager_cl::GlobalManager().SetZones(std::move(zones));
    // One waiting revival entry is the only condition that matters: the same zone and target
    // without it lead to a reload request in the test above. The player is moved either way.
    RevivalDialog_cl::PendingRevivalEntries().push_back({});
    Send(99, STMazeWarpInSector{1500.0f, -800.0f, 40.0f, 0.0f});
    EXPECT_FLOAT_EQ(me().GetPosition().x, 1500.0f);
    EXPECT_FALSE(far->IsReloadRequested());
    // The list is static, so the entry is taken out again before another test can see it.
    RevivalDialog_cl::PendingRevivalEntries().clear();
    VisZoneResourceManager_cl::GlobalManager().SetZones({});
}

TEST_F(MazeScriptingMessages, ACutShortWarpMovesNobody) {
    const hkvVec3 before = me().GetPosition();
    XPacket built(17, 99);
    // The record is built complete, four floats of 4 bytes, 16 in all; delivering it with 12 cuts
    // it short, so the warp can't be read and must not be applied in part.
    ASSERT_TRUE(Wire::WriteRecord(built, STMazeWarpInSector{1.0f, 2.0f, 3.0f, 4.0f}));
    Deliver(built, 12);
    EXPECT_FLOAT_EQ(me().GetPosition().x, before.x);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_WARP_IN_SECTOR : unreadable body"), 1);
}

// ---- revival value and focus request ---------------------------------------------

TEST_F(MazeScriptingMessages, TheRevivalValueIsKeptOnTheRevivalWindow) {
    RevivalDialog_cl* revival = FindInGameDialog<RevivalDialog_cl>();
    ASSERT_NE(revival, nullptr);
    Send(112, STValueBody<std::uint8_t>{3});
    EXPECT_EQ(revival->GetMazeRevivalValue(), 3);
}

TEST_F(MazeScriptingMessages, AFocusRequestShowsTheFocusMessageAtTheNextUpdateOnce) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2, L"Leave the maze"), uitest::TextRow(10, L"Ok")});
    // The box needs its rows to be shown: popup 20035 takes title and body from text 2 and its
    // single button from text 10.
    TB_UI_POPUP popup{};
    popup.key = 20035;
    popup.titleTextId = 2;
    popup.bodyTextId = 2;
    popup.buttonTextId[0] = 10;
    popup.buttonCount = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    me().ClearMazeExitRequest();
    Deliver(XPacket(17, 105));
    // The message only sets the request on the player. The prompt appears with the next scene
    // update, which also takes the request away again.
    EXPECT_TRUE(me().IsMazeExitRequested());
    EXPECT_FALSE(me().IsMazeExitPromptShown());
    scene.DoUpdateScene(0.0f);
    // The input is locked under the focus and box 20035; the request is gone.
    EXPECT_FALSE(me().IsMazeExitRequested());
    EXPECT_TRUE(me().IsMazeExitPromptShown());
    EXPECT_FALSE(me().GetEnableInputProcess());
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCurrentBoxId(), 20035);
    // A second request while the prompt is up changes nothing.
    Deliver(XPacket(17, 105));
    scene.DoUpdateScene(0.0f);
    // The second request is used up as well, instead of staying around to open the box again once
    // the first prompt is closed.
    EXPECT_FALSE(me().IsMazeExitRequested());
    EXPECT_TRUE(me().IsMazeExitPromptShown());
    box->CloseCurrentMessageBox();
}

}  // namespace
}  // namespace mazescriptingtest

}  // namespace maze_scripting_messages_test
