// The play scene's collect messages (main 37) on fixture tables: the
// clicker's gauge, the refusal line, the chained collection, the gain lines
// and figures of the local player, and the objects switched on and off with
// the scene script told.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Combat/InterActionManager.h"
#include "Engine/VisFile.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GamePlugin/VEventObject.h"
#include "PlayMessagesFixture.h"
#include "Script/GameScriptManager.h"
#include "Script/ScriptTestSupport.h"
#include "System/LocalInteractionSwitch.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Support/ScopedVideo.h"

namespace vaccum_messages_test {

namespace {

using playmsgtest::ChatLine;
using playmsgtest::kMe;
using playmsgtest::kOther;
using IO = CInteractiveObject;

// The scene script: OnInteractionEnable appends "<id> <usable>"; Calls()
// answers the list and empties it.
constexpr const char* kSceneScript =
    "calls = {}\n"
    "function OnInteractionEnable(id, usable) calls[#calls + 1] = id .. ' ' .. tostring(usable) end\n"
    "function Calls() local text = table.concat(calls, ',') calls = {} return text end\n";

// Boxes: 50 and 52 a crate of 1000 ms (kind 2), 51 a crate without a gauge,
// 53 a lever (kind 0).
constexpr int kCrate = 50;
constexpr int kQuickCrate = 51;
constexpr int kSecondCrate = 52;
constexpr int kLever = 53;
// Serves two ways: it is the non-zero result in a message that marks a refusal, and the key of the
// TB_UI_STRING row whose text the chat line then shows. A result of 0 means accepted.
constexpr std::uint32_t kRefusal = 4801;
constexpr std::uint32_t kHerb = 700001;
constexpr std::uint32_t kOre = 700002;
// Has an item row, but that row points at script 9, for which no TB_ITEM_SCRIPT row is loaded.
// That differs from item 9999 in the gains test, which has no item row at all.
constexpr std::uint32_t kNoScriptItem = 700003;

// The key is what a box names as its interaction id. The time decides whether a gauge runs: 1000
// is expected as 1.0 in the player's event time, while 0 starts no gauge.
TB_INTERACTION_OBJECT ObjectRow(std::uint32_t key, std::uint8_t type, std::uint32_t timeMs) {
    TB_INTERACTION_OBJECT row{};
    row.key = key;
    row.type = type;
    row.nameText = L"Crate";
    row.noEffect = 1;
    row.timeMs = timeMs;
    row.range = 150;
    row.motionByte = 1;
    // The animation tests read these names back: slot 6, "Using", while an object stays
    // collectable, and slot 7, "End", once it is used up.
    row.anims[0] = L"Init", row.anims[1] = L"Idle", row.anims[2] = L"React", row.anims[3] = L"Active";
    row.anims[4] = L"Leave", row.anims[5] = L"Start", row.anims[6] = L"Using", row.anims[7] = L"End";
    return row;
}

// The script argument links to the row made by ItemScriptRow, which supplies name and icon. The
// grade comes back as the last number in the SetDropItemInfo call.
TB_ITEM ItemRow(std::uint32_t key, std::uint32_t script, std::uint8_t grade) {
    TB_ITEM row{};
    row.key = key;
    row.grade = grade;
    row.scriptId = script;
    return row;
}

// The icon path is stored without an extension; the figure test expects ".png" added to it, so
// "Icon/Item/Herb" arrives as "Icon/Item/Herb.png".
TB_ITEM_SCRIPT ItemScriptRow(std::uint32_t key, std::wstring icon, std::wstring name) {
    TB_ITEM_SCRIPT row{};
    row.key = key;
    row.iconName = std::move(icon);
    row.markedText = std::move(name);
    return row;
}

// One entry of the item list that Complete writes. The count is a signed 16-bit value because it
// goes into the message in that width.
struct Gain {
    std::uint32_t item;
    std::int16_t count;
};

// Fixture that builds the tables, boxes, objects, scene script and HUD clip, then feeds
// hand-written messages through Deliver. Tests read the outcome from the player, the objects, the
// chat lines, the log, the sent requests and the movie journal. Most of these keep growing until
// cleared, so a test that needs a fresh count has to empty them first.
class VaccumMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        other = AddPlayer(kOther, L"Rival", hkvVec3(-260.0f, 130.0f, 100.0f));
        // FigureAnchor repeats the height of 180 given here, so the two have to change together.
        me().SetCollisionSize(30.0f, 180.0f);
        script = std::make_unique<qmtest::ScriptEnvironment>();
        qmtest::WriteFile(scripts / "Scene.lua", kSceneScript);
        GameScriptManager::GetInstance().RunSceneScript((scripts / "Scene.lua").c_str());
        // ScriptCalls depends on this instance; without it every script check would read "?".
        ASSERT_NE(VScriptResourceManager::GetInstance()->GetSceneScript(), nullptr);
        // Keys 30, 32 and 33 are the interaction ids handed to AddBox below. Row 30 is shared by
        // two crates, 32 has no time, and 33 has type 0.
        qmtest::LoadTableRows<TB_INTERACTION_OBJECT>(
            {ObjectRow(30, 2, 1000), ObjectRow(32, 2, 0), ObjectRow(33, 0, 500)});
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kHerb, 9001, 2), ItemRow(kOre, 9002, 4), ItemRow(kNoScriptItem, 9, 1)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(
            {ItemScriptRow(9001, L"Icon/Item/Herb", L"Herb"), ItemScriptRow(9002, L"Icon/Item/Ore", L"Ore")});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(kRefusal, L"Someone else is collecting it")});
        manager().Init();
        manager().Reset();
        scene().ClearEventObjects();
        // The boxes have to exist before SpawnInteractiveObjects runs, since that call makes the
        // objects from them. A box added afterwards stays without an object, which the list test
        // uses on purpose.
        AddBox(kCrate, 30);
        AddBox(kQuickCrate, 32);
        AddBox(kSecondCrate, 30);
        AddBox(kLever, 33);
        ASSERT_TRUE(manager().SpawnInteractiveObjects());
        for (int id : {kCrate, kQuickCrate, kSecondCrate, kLever}) {
            ASSERT_NE(Object(id), nullptr);
            // Every object starts out visible, so a test that expects a zero bitmask sees a real
            // change.
            Object(id)->SetShow(true);
        }
        // The camera looks along +y at the point 50 above the local
        // player's capsule (whatever camera an earlier test placed).
        context()->ResetCamera();
        // With the camera 1000 behind the anchor along y and looking along +y, the anchor falls on
        // the middle of the view. The figure test relies on this when it expects the screen
        // centre.
        context()->SetCameraPosition(FigureAnchor() - hkvVec3(0.0f, 1000.0f, 0.0f));
        VScaleformMovieInstance* movie = MakeMovie("GUI\\collect.gfx");
        const Scaleform::GFx::Value cross = UiMovie::AddClip(UiMovie::Root(movie), "CrossHair");
        ScaleformListener_cl::BindMovieValue(hud(), "CrossHair", cross);
        // Reading the calls also empties them, so anything the set-up caused in the script is
        // dropped. The lines below do the same for requests, chat, log and journal, letting each
        // test count from zero.
        ScriptCalls();
        Sent().clear();
        chat()->ClearLines();
        CDebugLog::ClearAll();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // This switch is a global that one test sets to 1; left on, later completions would start
        // the gauge locally instead of sending a request.
        LocalInteractionSwitch = 0;
        context()->SetCameraPosition(hkvVec3());
        scene().ClearEventObjects();
        manager().DeInit();
        // Loading empty lists takes the fixture rows out of the shared tables, so they don't reach
        // the next test.
        qmtest::LoadTableRows<TB_INTERACTION_OBJECT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        script.reset();
        PlayMessagesTest::TearDown();
    }

    static InterActionManager& manager() { return InterActionManager::GetInstance(); }
    static VGamePlugInSceneManager& scene() { return VGamePlugInSceneManager::GetInstance(); }
    static VisRenderContext_cl* context() { return VisRenderContext_cl::GetMainRenderContext(); }
    static HeadUpDisplay_cl* hud() { return FindInGameDialog<HeadUpDisplay_cl>(); }
    // Returns the socket's own list by reference, so clear() on the result empties the real
    // record. Each pair is the main and sub number of a request.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Box and Object take the same id but answer different halves: the object carries animation,
    // state and visibility, the box carries the state bits and its own shown flag.
    static IO* Object(int id) { return g_pObjectMng->GetInteractiveObject(static_cast<std::uint32_t>(id)); }
    // The cast gives null when the id belongs to another kind of event object or to none.
    static VInterActionBox* Box(int id) {
        return dynamic_cast<VInterActionBox*>(scene().SearchEventBoxID(id));
    }
    // The x position grows with the id, so boxes stand 50 apart: id 50 is at 2900 and id 51 at
    // 2950.
    static void AddBox(int id, std::uint32_t interactionId) {
        scene().AddEventObject(std::make_unique<VInterActionBox>(id, hkvVec3(400.0f + 50.0f * id, 200.0f, 0.0f),
                                                                 hkvVec3(), interactionId));
    }
    // The capsule height of 180 plus the 50 above it, 230 over the player's position. It is
    // computed from the current position at each call.
    hkvVec3 FigureAnchor() { return me().GetPosition() + hkvVec3(0.0f, 0.0f, 180.0f + 50.0f); }
    // Reading is destructive: a second call right after the first gives an empty string. "?"
    // stands for no instance, a failed call or no text, so that an error can't pass for an empty
    // list.
    std::string ScriptCalls() {
        IVScriptInstance* instance = VScriptResourceManager::GetInstance()->GetSceneScript();
        const char* text = nullptr;
        if (!instance || !instance->CallFunction("Calls", ">s", &text) || !text) return "?";
        return text;
    }
    // Picks the SetDropItemInfo invocations out of the journal and cuts off whatever precedes the
    // method name, so the expected text doesn't depend on the clip's path. The journal is not
    // emptied here.
    static std::vector<std::string> FigureCalls() {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(".SetDropItemInfo(") != std::string::npos)
                out.push_back(line.substr(line.find("SetDropItemInfo")));
        return out;
    }

    // Body shared by click start (sub 1) and click cancel (sub 2): mover, object, result, each 32
    // bits wide.
    static XPacket Three(std::uint8_t sub, std::uint32_t mover, std::uint32_t object, std::uint32_t result) {
        XPacket m(37, sub);
        m.Write<std::uint32_t>(mover);
        m.Write<std::uint32_t>(object);
        m.Write<std::uint32_t>(result);
        return m;
    }
    // Click complete, sub 3. The order of the writes is the wire layout, with the result after the
    // item list, so its position depends on how many items precede it. The item count is a signed
    // byte, which limits a list built here to 127 entries.
    static XPacket Complete(std::uint32_t mover, std::uint32_t object, std::uint16_t more, std::vector<Gain> items,
                            std::uint32_t result = 0) {
        XPacket m(37, 3);
        m.Write<std::uint32_t>(mover);
        m.Write<std::uint32_t>(object);
        m.Write<std::uint16_t>(more);
        m.Write<std::int8_t>(static_cast<std::int8_t>(items.size()));
        for (const Gain& g : items) {
            m.Write<std::uint32_t>(g.item);
            m.Write<std::int16_t>(g.count);
            m.Write<std::uint8_t>(0);
        }
        m.Write<std::uint32_t>(result);
        return m;
    }
    static XPacket In(std::uint32_t object) {
        XPacket m(37, 17);
        m.Write<std::uint32_t>(object);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint8_t>(0);
        return m;
    }
    static XPacket Out(std::uint32_t object) {
        XPacket m(37, 18);
        m.Write<std::uint32_t>(object);
        m.Write<std::uint8_t>(0);
        return m;
    }
    // Sub 19: a signed count byte, then for each object the same three fields that In writes for
    // one. The signed count is why a negative list can be expressed at all.
    static XPacket Infos(std::vector<std::uint32_t> objects) {
        XPacket m(37, 19);
        m.Write<std::int8_t>(static_cast<std::int8_t>(objects.size()));
        for (std::uint32_t id : objects) {
            m.Write<std::uint32_t>(id);
            m.Write<std::uint32_t>(0);
            m.Write<std::uint8_t>(0);
        }
        return m;
    }
    // The local player collecting the crate, gauge running.
    void StartCollecting(int box = kCrate) {
        // Goes through the same start message the server would send, so the binding and the gauge
        // come from the real handler. A failed ASSERT below leaves only this helper; the calling
        // test would still go on.
        Deliver(Three(1, kMe, box, 0));
        ASSERT_EQ(me().GetInteractionObjectId(), static_cast<std::uint32_t>(box));
        // Drops what the start itself produced, so the test sees only the effects of its own
        // messages.
        Sent().clear();
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }

    CPlayer* other = nullptr;
    std::unique_ptr<qmtest::ScriptEnvironment> script;
    qmtest::TempDir scripts;
};

// ---- click start and cancel ------------------------------------------------------------

TEST_F(VaccumMessages, AClickStartRunsTheLocalPlayersGaugeForTheRowsTimeAndAnotherPlayersBindingOnly) {
    Deliver(Three(1, kMe, kCrate, 0));
    EXPECT_EQ(me().GetInteractionObjectId(), static_cast<std::uint32_t>(kCrate));
    // The row's 1000 ms appear here as 1.0 seconds. The progress circle gets 1100, which is 100
    // more than the row's time.
    EXPECT_FLOAT_EQ(me().GetEventObjectTime(), 1.0f);
    EXPECT_EQ(hud()->GetCrossHairType(), 4);
    EXPECT_TRUE(hud()->IsProgressCircleVisible());
    EXPECT_EQ(hud()->GetProgressCircleTime(), 1100);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_CLICK_START"), 1);

    // Another player only binds itself; the local gauge stays as it was.
    Deliver(Three(1, kOther, kSecondCrate, 0));
    EXPECT_EQ(other->GetInteractionObjectId(), static_cast<std::uint32_t>(kSecondCrate));
    EXPECT_EQ(me().GetInteractionObjectId(), static_cast<std::uint32_t>(kCrate));
    EXPECT_EQ(hud()->GetProgressCircleTime(), 1100);
    EXPECT_TRUE(Sent().empty());
}

// The row's time of 0 decides this case: the player isn't even bound to the object, and the id
// stays 0.
TEST_F(VaccumMessages, AClickStartOfARowWithoutTimeStartsNoGaugeAndStillLogs) {
    Deliver(Three(1, kMe, kQuickCrate, 0));
    EXPECT_EQ(me().GetInteractionObjectId(), 0u);
    EXPECT_FALSE(hud()->IsProgressCircleVisible());
    EXPECT_NE(hud()->GetCrossHairType(), 4);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_CLICK_START"), 1);
}

// The two halves fix the order of the handler's checks: the object must be found before the log
// line is written, whereas an unknown mover is noticed without suppressing it.
TEST_F(VaccumMessages, AClickStartForAnUnknownObjectOrMoverChangesNothing) {
    Deliver(Three(1, kMe, 999, 0));  // no object: no log either
    EXPECT_EQ(me().GetInteractionObjectId(), 0u);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_CLICK_START"), 0);
    Deliver(Three(1, 0x0BAD0001, kCrate, 0));  // no mover: only the log
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_CLICK_START"), 1);
    EXPECT_FALSE(hud()->IsProgressCircleVisible());
}

TEST_F(VaccumMessages, ARefusedClickShowsItsTextToTheLocalPlayerOnlyAndEndsTheInteraction) {
    StartCollecting();
    // The second start message carries a non-zero result, which turns it from a start into a
    // refusal. It has to undo the running state: binding back to 0, circle hidden, crosshair type
    // from 4 to 0.
    Deliver(Three(1, kMe, kCrate, kRefusal));
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 4, L"Someone else is collecting it"}}));
    EXPECT_EQ(me().GetInteractionObjectId(), 0u);
    EXPECT_FALSE(hud()->IsProgressCircleVisible());
    EXPECT_EQ(hud()->GetCrossHairType(), 0);
    EXPECT_TRUE(Sent().empty());  // the server knows already

    chat()->ClearLines();
    // The other player is bound first, so that the 0 checked below shows the refusal released it
    // and not that it had never been bound.
    Deliver(Three(1, kOther, kSecondCrate, 0));
    Deliver(Three(1, kOther, kSecondCrate, kRefusal));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(other->GetInteractionObjectId(), 0u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(VaccumMessages, AClickCancelEndsTheClickersInteraction) {
    StartCollecting();
    Deliver(Three(2, kMe, kCrate, 0));
    EXPECT_EQ(me().GetInteractionObjectId(), 0u);
    EXPECT_FALSE(hud()->IsProgressCircleVisible());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_CLICK_CANCEL"), 1);
}

// ---- click complete --------------------------------------------------------------------

TEST_F(VaccumMessages, ACompletionWithMoreAsksForTheNextCollectionAndKeepsTheObjectCollectable) {
    StartCollecting();
    Deliver(Complete(kMe, kCrate, 1, {}));
    // Main 37, sub 1 is the click request. StartCollecting cleared the list, so this single entry
    // comes from the completion.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{37, 1}}));
    EXPECT_EQ(Object(kCrate)->GetState(), IO::STATE_INTERACTING);
    EXPECT_EQ(Object(kCrate)->GetCurrentAnimation(), L"Using");
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(FigureCalls().empty());
}

TEST_F(VaccumMessages, WithTheLocalSwitchOnTheNextGaugeStartsAtOnceAndNothingIsSent) {
    LocalInteractionSwitch = 1;
    // No start message precedes this one, so the binding and the circle time checked below can
    // only come from the completion itself.
    Deliver(Complete(kMe, kCrate, 1, {}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(me().GetInteractionObjectId(), static_cast<std::uint32_t>(kCrate));
    EXPECT_EQ(hud()->GetProgressCircleTime(), 1100);
    EXPECT_TRUE(hud()->IsProgressCircleVisible());
}

TEST_F(VaccumMessages, ACompletionWithoutMoreSendsNothingAndUsesTheObjectUp) {
    Deliver(Complete(kMe, kCrate, 0, {}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(hud()->IsProgressCircleVisible());
    EXPECT_EQ(Object(kCrate)->GetState(), IO::STATE_ENDING);
    EXPECT_EQ(Object(kCrate)->GetCurrentAnimation(), L"End");
    // A plain object is used up even when the server says more.
    Deliver(Complete(kMe, kLever, 1, {}));
    // The lever's row has type 0. The crates of type 2 stay in the interacting state when more is
    // set, but here the flag makes no difference and the object goes to its ending state.
    EXPECT_EQ(Object(kLever)->GetState(), IO::STATE_ENDING);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_CLICK_COMPLETE"), 2);
}

// The object's state is shared by all players, so it follows the message whoever the mover is. The
// request, the chat lines and the figures belong to the local player and stay absent, although the
// message lists three herbs.
TEST_F(VaccumMessages, AnotherPlayersCompletionMovesTheObjectOnly) {
    Deliver(Complete(kOther, kCrate, 1, {{kHerb, 3}}));
    EXPECT_EQ(Object(kCrate)->GetState(), IO::STATE_INTERACTING);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(FigureCalls().empty());
}

TEST_F(VaccumMessages, TheLocalPlayersGainsAreOneLineAndOneFigureEachByTheirCount) {
    // Fixes the view at 1920 by 1080, which is where the centre 960, 540 used below comes from.
    const qmtest::ScopedVideo video(1920, 1080);
    // Four entries give two lines. The second item has no script row and the third no item row,
    // and neither stops the ones after it. A count of 1 shows the bare name, while 3 adds " x 3".
    Deliver(Complete(kMe, kCrate, 0, {{kHerb, 1}, {kNoScriptItem, 2}, {9999, 1}, {kOre, 3}}));
    // Items without their rows are passed over.
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 10, L"Herb"}, {7, 10, L"Ore x 3"}}));
    // The figure stands 50 above the capsule, at the middle of the view, in
    // the movie's stage coordinates.
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    ASSERT_NE(hud, nullptr);
    float stageX = 0.0f, stageY = 0.0f;
    // The expected position goes through the HUD's own conversion, so the test holds whatever size
    // the movie's stage has.
    ASSERT_TRUE(hud->ScreenToStage(960.0f, 540.0f, stageX, stageY));
    const double x = stageX, y = stageY;
    const auto figure = [&](const char* icon, const char* text, int grade) {
        char line[256];
        // The whole call is compared as text, so the numbers must be formatted as the journal
        // formats them. The grades 2 and 4 come from the item rows loaded in SetUp.
        std::snprintf(line, sizeof line, "SetDropItemInfo(\"%s\", L\"%s\", %g, %g, 100, %d, false)", icon, text, x, y,
                      grade);
        return std::string(line);
    };
    EXPECT_EQ(FigureCalls(), (std::vector<std::string>{figure("Icon/Item/Herb.png", "Herb", 2),
                                                        figure("Icon/Item/Ore.png", "Ore x 3", 4)}));
}

TEST_F(VaccumMessages, AGainWhoseAnchorIsOffScreenKeepsItsLineButShowsNoFigure) {
    // The camera stands in front of the player, looking away from it.
    context()->SetCameraPosition(FigureAnchor() + hkvVec3(0.0f, 10.0f, 0.0f));
    Deliver(Complete(kMe, kCrate, 0, {{kHerb, 1}}));
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 10, L"Herb"}}));
    EXPECT_TRUE(FigureCalls().empty());
    // Beside the view: in front of the camera, past its right edge.
    context()->SetCameraPosition(FigureAnchor() - hkvVec3(5000.0f, 1000.0f, 0.0f));
    Deliver(Complete(kMe, kCrate, 0, {{kHerb, 1}}));
    // The journal was not cleared in between, so this covers both completions.
    EXPECT_TRUE(FigureCalls().empty());
}

TEST_F(VaccumMessages, ARefusedCompletionShowsItsTextAndGivesNothing) {
    StartCollecting();
    // More is set and an item is listed, yet the result outranks both: no request for the next
    // round, no gain line, no figure, and the object isn't used up.
    Deliver(Complete(kMe, kCrate, 1, {{kHerb, 1}}, kRefusal));
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 4, L"Someone else is collecting it"}}));
    EXPECT_EQ(me().GetInteractionObjectId(), 0u);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(FigureCalls().empty());
    EXPECT_NE(Object(kCrate)->GetState(), IO::STATE_ENDING);
}

TEST_F(VaccumMessages, ACompletionCutShortAppliesNothing) {
    const XPacket whole = Complete(kMe, kCrate, 1, {{kHerb, 1}});
    // Delivers the message one short of its full length, so the result at the end can't be read.
    // Mover, object and item are all readable by then, so this shows that nothing is applied
    // before the whole body has been read.
    Deliver(whole, nettest::Fields(whole).size() - 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_CLICK_COMPLETE : unreadable body"), 1);
    // The count also takes in longer lines containing this text, so 1 here is the unreadable-body
    // line itself and the ordinary log line was not written.
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_CLICK_COMPLETE"), 1);
}

// The used-up bit (2) is tested alone, whatever other bits the box carries:
// a box with it set is refused a click and left out of the nearest search.
TEST_F(VaccumMessages, TheUsedUpBitIsTestedAloneAndRefusesTheClick) {
    struct Case {
        std::uint32_t state;
        bool usedUp;
    };
    // 3 is 1 + 2 and 6 is 4 + 2, so both contain bit 2 beside another bit and count as used up; 4
    // has a bit set, but not this one. Comparing the whole state with 2 would fail for 3 and 6,
    // and testing for non-zero would fail for 4.
    const Case cases[] = {{0, false}, {2, true}, {3, true}, {6, true}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Box(kCrate)->SetState(c.state);
        EXPECT_EQ(Box(kCrate)->CheckState(2), c.usedUp);
        EXPECT_EQ(manager().CanClick(kCrate), !c.usedUp);
        EXPECT_EQ(Object(kCrate)->IsOfferedToNearestSearch(), !c.usedUp);
    }
    // Several bits asked at once: all of them must be set.
    Box(kCrate)->SetState(2);
    // 2 & 6 is 2, not the full 6, so one matching bit isn't enough. With state 7, 7 & 6 gives 6
    // and the check passes.
    EXPECT_FALSE(Box(kCrate)->CheckState(6));
    Box(kCrate)->SetState(7);
    EXPECT_TRUE(Box(kCrate)->CheckState(6));
}

// ---- objects in, out and listed ----------------------------------------------------------

TEST_F(VaccumMessages, ObjectOutSwitchesTheObjectOffAndInBackOnWithTheSceneScriptTold) {
    Deliver(Out(kSecondCrate));
    EXPECT_EQ(Object(kSecondCrate)->GetVisibleBitmask(), 0u);
    EXPECT_FALSE(Box(kSecondCrate)->IsShown());
    EXPECT_TRUE(Box(kSecondCrate)->CheckState(2));
    // This read empties the script's list, so the later check sees just the call made by the
    // message that switches the object on.
    EXPECT_EQ(ScriptCalls(), std::to_string(kSecondCrate) + " false");
    Deliver(In(kSecondCrate));
    EXPECT_NE(Object(kSecondCrate)->GetVisibleBitmask(), 0u);
    EXPECT_TRUE(Box(kSecondCrate)->IsShown());
    // Switching on leaves the whole state at 0, so the used-up bit set by the out message is gone
    // and the box can be clicked again.
    EXPECT_EQ(Box(kSecondCrate)->GetState(), 0u);
    EXPECT_EQ(Object(kSecondCrate)->GetState(), IO::STATE_ACTIVE);
    EXPECT_EQ(ScriptCalls(), std::to_string(kSecondCrate) + " true");
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_OUT"), 1);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_IN"), 1);
}

TEST_F(VaccumMessages, ObjectOutEndsOnlyTheGaugeOfTheObjectBeingCollected) {
    StartCollecting(kCrate);
    // The message names a different object from the one being collected, so the binding and the
    // circle must survive it. The same message for kCrate then ends both, without telling the
    // server.
    Deliver(Out(kSecondCrate));
    EXPECT_EQ(me().GetInteractionObjectId(), static_cast<std::uint32_t>(kCrate));
    EXPECT_TRUE(hud()->IsProgressCircleVisible());
    Deliver(Out(kCrate));
    EXPECT_EQ(me().GetInteractionObjectId(), 0u);
    EXPECT_FALSE(hud()->IsProgressCircleVisible());
    EXPECT_TRUE(Sent().empty());
}

// Unlike a click start, these two log even when the id is unknown. The empty answer, as opposed to
// "?", shows that the script was there and simply wasn't called.
TEST_F(VaccumMessages, ObjectInAndOutOfAnUnknownIdOnlyLog) {
    Deliver(In(999));
    Deliver(Out(999));
    EXPECT_EQ(ScriptCalls(), "");
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_IN"), 1);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_OUT"), 1);
}

TEST_F(VaccumMessages, AListWithABoxWithoutItsObjectSwitchesOnEveryOtherEntry) {
    // A box the spawn never saw: it has no object.
    AddBox(60, 30);
    for (int id : {kCrate, kSecondCrate, kLever}) {
        Object(id)->SetShow(false);
        // Hides each object and marks its box used up, so that both the visibility and the cleared
        // state checked later are changes made by the list message.
        Box(id)->AddState(2);
    }
    ScriptCalls();
    // Box 60 stands second, with valid entries after it; a handler that stopped at the first entry
    // without an object would leave 52 and 53 switched off.
    Deliver(Infos({kCrate, 60, kSecondCrate, kLever}));
    for (int id : {kCrate, kSecondCrate, kLever}) {
        EXPECT_NE(Object(id)->GetVisibleBitmask(), 0u) << id;
        EXPECT_EQ(Box(id)->GetState(), 0u) << id;
    }
    // The script is told once per switched-on object, in the order of the list, with nothing for
    // 60.
    EXPECT_EQ(ScriptCalls(), "50 true,52 true,53 true");
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_INFOS : box 60 has no interactive object"), 1);
    // One message gives two matches: the line about box 60, which contains this text, and the
    // handler's ordinary line.
    EXPECT_EQ(LogCount("receive_eSUB_CMD_VACCUM_INFOS"), 2);
}

TEST_F(VaccumMessages, AnEmptyOrNegativeListChangesNothing) {
    // Hidden beforehand, since a list wrongly applied to an object already visible would leave no
    // trace.
    Object(kCrate)->SetShow(false);
    ScriptCalls();
    XPacket negative(37, 19);
    // Only the count is written, with no entries behind it. -3 has to be treated as nothing to
    // read and not turned into a large unsigned number.
    negative.Write<std::int8_t>(-3);
    Deliver(negative);
    Deliver(Infos({}));
    EXPECT_EQ(Object(kCrate)->GetVisibleBitmask(), 0u);
    EXPECT_EQ(ScriptCalls(), "");
}

// A scene script without the function is not called, and nothing is logged
// about it.
TEST_F(VaccumMessages, ASceneScriptWithoutTheFunctionIsLeftAlone) {
    // Calls stays defined so that ScriptCalls still works, and its fixed answer shows that this
    // script has replaced the one loaded in SetUp.
    qmtest::WriteFile(scripts / "Plain.lua", "function Calls() return 'plain' end\n");
    GameScriptManager::GetInstance().RunSceneScript((scripts / "Plain.lua").c_str());
    Deliver(Out(kCrate));
    // The object is switched off all the same; telling the script is an extra step that the
    // visibility doesn't depend on.
    EXPECT_EQ(Object(kCrate)->GetVisibleBitmask(), 0u);
    EXPECT_EQ(ScriptCalls(), "plain");
    EXPECT_EQ(LogCount("OnInteractionEnable"), 0);
}

}  // namespace

}  // namespace vaccum_messages_test
