// The play scene's daily mission (main 36) and Feralogue (main 33) messages
// on fixture tables: what the managers keep, what the windows are told, and
// the one request that leaves (the helper's hide request).
#include <gtest/gtest.h>

#include <regex>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/CDailyMissionMgr.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "QuestMgrFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_DAILY_MISSION.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_FERALOGUE_STRING.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Table/Rows/TB_MESSAGENOTIFYER.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Events/FeralogueDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"

namespace missiontest {

// Builds a mission row from the three values these tests depend on, with the other fields
// value-initialised. As the order tests show, types 1 and 2 are sorted within their district,
// while type 3 marks an event mission that goes to the end.
TB_DAILY_MISSION MissionRow(std::uint32_t id, std::uint8_t type, std::uint32_t district) {
    TB_DAILY_MISSION row{};
    row.key = id;
    row.kind = type;
    row.districtId = district;
    return row;
}

// Entry 40 (bit 3) has three objects 901-903; entry 41 (bit 4) has one
// object, 904, which is missing from the interaction table; entry 42 has
// none.
TB_FERALOGUE FeralogueRow(std::uint16_t id, std::uint16_t nameId, std::uint16_t bit,
                          std::vector<std::uint32_t> objects) {
    // Object k of the row answers to bit k of the masks in the messages, so the order of the ids
    // matters: with {901, 902, 903} the mask 0b101 means 901 and 903.
    TB_FERALOGUE row{};
    row.key = id;
    row.nameString = nameId;
    row.completeBit = bit;
    // Pads a short list with zeros so that the five fixed reads below stay in bounds: {904}
    // becomes {904, 0, 0, 0, 0}. A longer list would be cut to five.
    objects.resize(5);
    row.objectIds[0] = objects[0];
    row.objectIds[1] = objects[1];
    row.objectIds[2] = objects[2];
    row.objectIds[3] = objects[3];
    row.objectIds[4] = objects[4];
    // An id of 0 is an empty slot and gets no icon. Object 901 gets "icon901" without an
    // extension; the window call is expected to carry "icon901.png", so the ending is added by the
    // code under test.
    for (int k = 0; k < 5; ++k)
        if (objects[k] != 0) row.objectIcons[k] = L"icon" + std::to_wstring(objects[k]);
    return row;
}

TB_INTERACTION_OBJECT InteractionRow(std::uint32_t id) {
    TB_INTERACTION_OBJECT row{};
    row.key = id;
    return row;
}

TB_FERALOGUE_STRING FeralogueText(std::uint16_t id, std::wstring text) {
    TB_FERALOGUE_STRING row{};
    row.key = id;
    row.text = std::move(text);
    return row;
}

// Appends one mission body of 41 bytes, which the list and the update messages share. The writes
// must keep this order and these widths, because the fields carry no names or tags on the wire.
// The two times default to 0, which matters to tests that count missions by their first time.
void WriteMission(XPacket& m, std::uint32_t id, std::uint8_t state, std::uint8_t alarm, std::uint16_t count,
                  std::uint32_t time1 = 0, std::uint32_t time2 = 0) {
    m.Write<std::uint32_t>(id);
    m.Write<std::uint8_t>(1);
    m.Write<std::uint8_t>(state);
    m.Write<std::uint8_t>(alarm);
    m.Write<std::uint16_t>(count);
    for (int i = 0; i < 3; ++i) m.Write<std::uint64_t>(0);
    // Times travel in seconds and are held in milliseconds: 60 here is read back as 60000.
    m.Write<std::uint32_t>(time1);
    m.Write<std::uint32_t>(time2);
}

struct MissionSpec {
    std::uint32_t id;
    std::uint8_t alarm;
};

// Builds the mission list: a renew byte, a 16-bit count, then for each mission a 32-bit key
// followed by the body, which repeats the id. Key and id are equal here; KeyedMissionList sets
// them apart. Every mission goes out in state 1 with count 0 and the times 60 and 30.
XPacket MissionList(std::uint8_t renew, const std::vector<MissionSpec>& missions) {
    XPacket m(36, 1);
    m.Write<std::uint8_t>(renew);
    m.Write<std::int16_t>(static_cast<std::int16_t>(missions.size()));
    for (const MissionSpec& s : missions) {
        m.Write<std::uint32_t>(s.id);
        WriteMission(m, s.id, 1, s.alarm, 0, 60, 30);
    }
    return m;
}

// The helper message from the server has the same command pair and the same fields, id and flag,
// as the hide request the client sends, so tests tell the two apart by direction: this one is
// delivered, the other is looked up among the sent packets.
XPacket MissionHelper(std::uint32_t id, std::uint8_t flag) {
    XPacket m(36, 4);
    m.Write<std::uint32_t>(id);
    m.Write<std::uint8_t>(flag);
    return m;
}

// One layout serves the add (3), the update (4) and the reset (6): a 32-bit id and a 16-bit mask
// of found objects. The reset is sent with both set to 0.
XPacket FeralogueMessage(std::uint8_t sub, std::uint32_t id, std::uint16_t mask) {
    XPacket m(33, sub);
    m.Write<std::uint32_t>(id);
    m.Write<std::uint16_t>(mask);
    return m;
}

// Builds the completion message. The number of items is a single byte, so a list of more than 255
// would announce a wrong count. Each item takes seven bytes: id, 16-bit count and a zero byte.
XPacket FeralogueComplete(std::uint32_t id, const std::vector<std::pair<std::uint32_t, std::int16_t>>& items) {
    XPacket m(33, 5);
    m.Write<std::uint32_t>(id);
    m.Write<std::uint8_t>(static_cast<std::uint8_t>(items.size()));
    for (const auto& [item, count] : items) {
        m.Write<std::uint32_t>(item);
        m.Write<std::int16_t>(count);
        m.Write<std::uint8_t>(0);
    }
    return m;
}

// The managers are singletons that outlive a test, so this fixture loads its own rows and resets
// the managers on the way in and again on the way out. Tests feed it through Deliver and then look
// at three places: the managers, the dialogs of the panel, and the journal of calls made to the
// movie.
class MissionMessagesTest : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        // Event mission 301 has the lowest district, 5, on purpose: it can come last only if its
        // type outweighs the district.
        qmtest::LoadTableRows<TB_DAILY_MISSION>({MissionRow(101, 1, 10), MissionRow(102, 1, 10), MissionRow(103, 1, 10),
                                                 MissionRow(104, 1, 10), MissionRow(105, 1, 10),
                                                 MissionRow(201, 2, 10), MissionRow(202, 1, 20),
                                                 MissionRow(301, 3, 5)});
        qmtest::LoadTableRows<TB_FERALOGUE>({FeralogueRow(40, 7, 3, {901, 902, 903}), FeralogueRow(41, 8, 4, {904}),
                                             FeralogueRow(42, 9, 5, {})});
        // Only name text 7 exists, so entry 40 is the one whose name can be shown; texts 8 and 9
        // of entries 41 and 42 have no row.
        qmtest::LoadTableRows<TB_FERALOGUE_STRING>({FeralogueText(7, L"Old bells")});
        qmtest::LoadTableRows<TB_INTERACTION_OBJECT>({InteractionRow(901), InteractionRow(902), InteractionRow(903)});
        // Row 8 is the notice type raised when an added entry has all its objects found.
        TB_MESSAGENOTIFYER alarmRow{};
        alarmRow.key = 8;
        qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({alarmRow});
        // These texts belong to the completion banner, the renewal banner and the minimap notice,
        // in that order. Tests match them word for word in the journal.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49959, L"Mission done"),
                                             uitest::TextRow(49963, L"Missions renewed"),
                                             uitest::TextRow(49337, L"Daily missions")});
        // A window's calls show up in the journal under the path of its clip, such as
        // GameContainer/quest, so the clips are bound before any message is delivered. The
        // helpalarm clip is left out here, and the tests that need the minimap's calls bind it
        // themselves.
        Fire(movie, "onLoadQuest", {UiMovie::AddClip(root, "quest")});
        Fire(movie, "onLoadFeralogue", {UiMovie::AddClip(root, "feralogue")});
        Fire(movie, "onLoadRewardwindow", {UiMovie::AddClip(root, "rewardwindow")});
        // Comes after the table loads, because the manager builds its map of completion bits from
        // the rows present at the time of a rebuild.
        CFeralogueMgr::GetInstance().Init();
        CDailyMissionMgr::GetInstance().ClearAll();
        CGeneralMessageAlarmManager::GetInstance().Init();
        // Clearing comes last so that calls and packets caused by the set-up do not count in tests
        // that expect an exact list or number.
        UiMovie::ClearJournal();
        Sent().clear();
    }
    void TearDown() override {
        CDailyMissionMgr::GetInstance().ClearAll();
        qmtest::LoadTableRows<TB_DAILY_MISSION>({});
        qmtest::LoadTableRows<TB_FERALOGUE>({});
        qmtest::LoadTableRows<TB_FERALOGUE_STRING>({});
        qmtest::LoadTableRows<TB_INTERACTION_OBJECT>({});
        qmtest::LoadTableRows<TB_MESSAGENOTIFYER>({});
        // Runs once the tables are empty, so that no entry or bit map built from this fixture's
        // rows is carried into the next test.
        CFeralogueMgr::GetInstance().Init();
        CGeneralMessageAlarmManager::GetInstance().Init();
        QuestMgrTest::TearDown();
    }
    // Sends a packet down the same path as a received one: it is serialised, read back from bytes,
    // and handed to the handler that PlayScene's table gives for its command pair. A cut keeps
    // only that many bytes of the fields under a new frame, to imitate a short body; it must not
    // exceed the number of bytes written. The default, the largest size_t, means no cut.
    void Deliver(const XPacket& built, std::size_t cut = static_cast<std::size_t>(-1)) {
        nettest::Bytes frame = nettest::Serialized(built);
        if (cut != static_cast<std::size_t>(-1)) {
            const nettest::Bytes fields = nettest::Fields(built);
            frame = nettest::FrameWithFields(nettest::Bytes(fields.begin(), fields.begin() + cut),
                                             built.GetMainCmd(), built.GetSubCmd());
        }
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // A fatal assertion in a helper leaves only the helper. When no handler is registered, the
        // test itself goes on and its later expectations fail as well.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // Gives the ids in the order the manager holds them, which is the sorted order and not the
    // order of arrival.
    static std::vector<std::uint32_t> MissionOrder() {
        std::vector<std::uint32_t> ids;
        for (const DailyMission& m : CDailyMissionMgr::GetInstance().GetMissions()) ids.push_back(m.missionId);
        return ids;
    }
    QuestAlramDialog_cl* alarm() { return panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex); }
    CFeralogueMgr& feralogue = CFeralogueMgr::GetInstance();
    // Handlers are called on this object directly, so most tests need no running scene manager.
    // The balloon tests are different and register a second scene of their own.
    PlayScene scene;
};

// ---- Daily missions -------------------------------------------------------------------

TEST_F(MissionMessagesTest, TheListMergesSortsAndShowsTheFlaggedMissions) {
    // The missions arrive almost in reverse of the expected order, so a list that was merely
    // appended would fail. 999 has its alarm flag set but no table row, so it must be missing from
    // both the order and the shown set.
    Deliver(MissionList(0, {{301, 0}, {202, 0}, {201, 1}, {101, 1}, {999, 1}}));
    EXPECT_EQ(MissionOrder(), (std::vector<std::uint32_t>{101, 201, 202, 301}))
        << "district 10 before 20, type 2 after type 1, the event mission last; 999 has no row";
    const DailyMission* mission = CDailyMissionMgr::GetInstance().FindMission(101);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->openTimeMs, 60000);
    EXPECT_EQ(mission->secondTimeMs, 30000);
    EXPECT_EQ(alarm()->GetShownMissions(), (std::set<std::uint32_t>{101, 201}));
    // The journal's tab: the missions once each but the event mission, whose
    // timer runs; the one category (no category texts here) enabled.
    EXPECT_EQ(CallLines("AddMissionInfo").size(), 3u);
    // The arguments begin with the type and the id, so this prefix would match the event mission
    // alone.
    EXPECT_TRUE(CallLines("AddMissionInfo(3, 301,").empty());
    EXPECT_EQ(CallLines("SetEnableMissionCategory"),
              std::vector<std::string>{"Invoke GameContainer/quest.SetEnableMissionCategory(L\"\", true)"});
    auto* miniMap = panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex);
    ASSERT_NE(miniMap, nullptr);
    EXPECT_EQ(miniMap->GetDailyMissionAlarmText(), L"Daily missions");

    // A second list without the renew flag keeps the held ones as they are.
    XPacket again(36, 1);
    again.Write<std::uint8_t>(0);
    again.Write<std::int16_t>(1);
    again.Write<std::uint32_t>(101);
    // State 3 and count 9 differ from the held values, so a count still at 0 proves that the
    // second list did not overwrite mission 101.
    WriteMission(again, 101, 3, 0, 9);
    Deliver(again);
    EXPECT_EQ(CDailyMissionMgr::GetInstance().FindMission(101)->count, 0);

    // The renew flag clears first and announces it.
    UiMovie::ClearJournal();
    // 101 was flagged and on the alarm panel, while the new list holds only 102 without a flag.
    // The panel and the journal must both be emptied, not just added to.
    Deliver(MissionList(1, {{102, 0}}));
    EXPECT_EQ(MissionOrder(), std::vector<std::uint32_t>{102});
    EXPECT_EQ(CallLines("ClearAllMissionAlram").size(), 1u);
    EXPECT_FALSE(CallLines("ClearMissionList").empty());
    EXPECT_EQ(CallLines("AddMissionInfo").size(), 1u) << "the journal holds the new list only";
    EXPECT_EQ(CallLines("SetQuestMainAlram"),
              std::vector<std::string>{"Invoke GameContainer.SetQuestMainAlram(L\"Missions renewed\")"});
}

// The mission list and each update bring the minimap's daily-mission notice
// up with text 49337; before its movie value is bound the minimap keeps the
// notice and calls nothing.
TEST_F(MissionMessagesTest, TheNoticeReachesTheMinimap) {
    auto* miniMap = panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex);
    ASSERT_NE(miniMap, nullptr);
    Deliver(MissionList(0, {{101, 0}}));
    EXPECT_TRUE(miniMap->IsDailyMissionAlarmVisible());
    EXPECT_TRUE(miniMap->IsDailyMissionTalkBoxVisible());
    EXPECT_EQ(miniMap->GetDailyMissionAlarmText(), L"Daily missions");
    EXPECT_TRUE(CallLines("SetDailyMissionAlarmText").empty());

    // Binding the clip may itself push the kept notice, so the journal is cleared afterwards and
    // the expectations below see only the calls of the update.
    Fire(movie, "onLoadHelpAlarm", {UiMovie::AddClip(root, "helpalarm")});
    UiMovie::ClearJournal();
    XPacket update(36, 3);
    // An update holds a 16-bit count and then the bare mission bodies. Unlike in the list, no key
    // stands before each body.
    update.Write<std::int16_t>(1);
    WriteMission(update, 101, 2, 0, 1);
    Deliver(update);
    EXPECT_EQ(CallLines("DailyMissioinAlarmVisible"),
              std::vector<std::string>{"Invoke GameContainer/helpalarm.DailyMissioinAlarmVisible(true)"});
    EXPECT_EQ(CallLines("DailyMissioinTalkBoxVisible"),
              std::vector<std::string>{"Invoke GameContainer/helpalarm.DailyMissioinTalkBoxVisible(true, 10)"});
    EXPECT_EQ(CallLines("SetDailyMissionAlarmText"),
              std::vector<std::string>{"Invoke GameContainer/helpalarm.SetDailyMissionAlarmText(L\"Daily missions\")"});
}

TEST_F(MissionMessagesTest, UpdatesChangeHeldMissionsOnly) {
    Deliver(MissionList(0, {{101, 1}, {102, 0}}));
    UiMovie::ClearJournal();
    XPacket update(36, 3);
    update.Write<std::int16_t>(3);
    WriteMission(update, 102, 2, 0, 4);
    WriteMission(update, 101, 3, 0, 5);
    // This one also carries state 3, so the single "Mission done" expected below shows that a
    // mission that is not held raises no banner.
    WriteMission(update, 777, 3, 0, 5);  // not held
    Deliver(update);
    CDailyMissionMgr& missions = CDailyMissionMgr::GetInstance();
    EXPECT_EQ(missions.FindMission(102)->count, 4);
    EXPECT_EQ(missions.FindMission(102)->secondTimeMs, 0) << "state 2 clears the second time";
    EXPECT_EQ(missions.FindMission(101)->state, 3);
    // The update brings alarm 0 for 101, the one mission that was on the panel, so the shown set
    // ends up empty.
    EXPECT_FALSE(missions.FindMission(101)->alarm);
    EXPECT_TRUE(alarm()->GetShownMissions().empty()) << "a completed shown mission leaves the panel";
    EXPECT_EQ(CallLines("SetQuestMainAlram"),
              std::vector<std::string>{"Invoke GameContainer.SetQuestMainAlram(L\"Mission done\")"});
    EXPECT_EQ(MissionOrder().size(), 2u);
}

// One helper message against a given list. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct HelperLimitCase {
    const char* name;
    std::vector<MissionSpec> listed;
    std::uint32_t asked;
    std::uint8_t flag;
    // The exact number of (36, 4) packets that may leave, counted from after the list was
    // delivered.
    int hideRequests;
    // What the panel shows right after the helper message, before any answer to the hide request.
    // The mission asked to be hidden is therefore still in the set.
    std::set<std::uint32_t> shownAfter;
};

class MissionHelperTest : public MissionMessagesTest, public ::testing::WithParamInterface<HelperLimitCase> {};

TEST_P(MissionHelperTest, AtMostFourShown) {
    const HelperLimitCase& c = GetParam();
    Deliver(MissionList(0, c.listed));
    // Drops whatever the list may have sent, so that the count below belongs to the helper message
    // alone.
    Sent().clear();
    Deliver(MissionHelper(c.asked, c.flag));
    EXPECT_EQ(SentCount(36, 4), c.hideRequests);
    // The log line names mission 101, so a new case that expects a request must have 101 as its
    // first flagged mission in sort order.
    if (c.hideRequests > 0)
        EXPECT_EQ(uitest::LogLinesWith("send_eSUB_CMD_DAILY_MISSION_HELPER : 101 0").size(), 1u)
            << "the earliest shown in list order";
    EXPECT_EQ(alarm()->GetShownMissions(), c.shownAfter);
}

// In the first case 102 arrives before 101, yet the request names 101, because the missions are
// sorted first. Four are flagged, 105 would be the fifth, so one request leaves and the panel
// holds five until the server answers. With three flagged, 104 becomes the fourth and nothing is
// sent. Flag 0 takes 104 off the panel, and the unknown 555 leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Limits, MissionHelperTest,
    ::testing::Values(
        HelperLimitCase{"fifth_hides_the_earliest", {{102, 1}, {101, 1}, {103, 1}, {104, 1}, {105, 0}}, 105, 1, 1,
                        {101, 102, 103, 104, 105}},
        HelperLimitCase{"three_shown_send_nothing", {{101, 1}, {102, 1}, {103, 1}, {104, 0}}, 104, 1, 0,
                        {101, 102, 103, 104}},
        HelperLimitCase{"flag_zero_never_sends", {{101, 1}, {102, 1}, {103, 1}, {104, 1}}, 104, 0, 0,
                        {101, 102, 103}},
        HelperLimitCase{"an_unknown_id_changes_nothing", {{101, 1}}, 555, 1, 0, {101}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Feralogue ------------------------------------------------------------------------

TEST_F(MissionMessagesTest, AnAddWithNothingFoundWaitsForTheMazeResult) {
    auto* result = panel->GetDialogAs<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex);
    ASSERT_NE(result, nullptr);
    Deliver(FeralogueMessage(3, 0x00010028, 0));  // id 40 in the low 16 bits
    // The result window keeps the full 32-bit value, 65576, while the manager files the entry
    // under its low half, 40.
    EXPECT_EQ(result->GetPendingFeralogueId(), 0x00010028u);
    EXPECT_TRUE(CallLines("ShowGetFeralogueSignal").empty());
    const FeralogueEntry* entry = feralogue.FindFeralogue(40);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, FeralogueEntry::kCollecting);
    EXPECT_TRUE(entry->isNew);

    // A found object on the update shows the signal.
    Deliver(FeralogueMessage(4, 40, 0b101));
    // (The journal's labels of the two arrays left out.)
    std::vector<std::string> signals = CallLines("ShowGetFeralogueSignal");
    // The journal numbers its arrays, so the labels depend on how many were made before. They are
    // removed to leave only the contents for comparison.
    for (std::string& line : signals) line = std::regex_replace(line, std::regex("Array#[0-9]+"), "");
    // Mask 0b101 sets bits 0 and 2, which gives true, false, true. Only the three real objects are
    // passed, not the two empty slots of the row.
    EXPECT_EQ(signals,
              std::vector<std::string>{"Invoke GameContainer.ShowGetFeralogueSignal(L\"Old bells\", 3, "
                                       "[L\"icon901.png\", L\"icon902.png\", L\"icon903.png\"], "
                                       "[true, false, true], false, L\"\", 0)"});
    // The pointer taken after the add is still used here, which relies on updates changing the
    // entry in place.
    EXPECT_EQ(entry->state, FeralogueEntry::kCollecting);
    EXPECT_EQ(feralogue.CountCompletable(), 0);
    Deliver(FeralogueMessage(4, 40, 0b111));
    EXPECT_EQ(entry->state, FeralogueEntry::kAllFound);
    EXPECT_EQ(feralogue.CountCompletable(), 1) << "the quick menu's count";
}

TEST_F(MissionMessagesTest, AnAddWithFoundObjectsShowsTheSignalAndAllFoundRaisesTheAlarm) {
    auto* result = panel->GetDialogAs<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex);
    Deliver(FeralogueMessage(3, 40, 0b001));
    // With an object already found the add goes straight to the signal, and nothing is left
    // pending for the maze result.
    EXPECT_EQ(result->GetPendingFeralogueId(), 0u);
    EXPECT_EQ(CallLines("ShowGetFeralogueSignal").size(), 1u);
    // One object of three is not enough for the notice.
    EXPECT_TRUE(CGeneralMessageAlarmManager::GetInstance().GetAlarms().empty());

    // Removes entry 40, so that the next message is a true add of a complete entry and not a
    // change to a held one.
    Deliver(FeralogueMessage(6, 0, 0));  // reset
    Deliver(FeralogueMessage(3, 40, 0b111));
    // The notice waits for the alarm device's next frame.
    CGeneralMessageAlarmManager& alarmManager = CGeneralMessageAlarmManager::GetInstance();
    EXPECT_TRUE(alarmManager.GetAlarms().empty());
    ASSERT_EQ(alarmManager.GetPending().size(), 1u);
    EXPECT_EQ(alarmManager.GetPending()[0].type, 8);
    EXPECT_EQ(alarmManager.GetPending()[0].value1, 7) << "the row's name text id";
    // Stands for the next frame: the waiting notice moves from the pending list to the shown
    // alarms.
    alarmManager.Update();
    const auto& alarms = alarmManager.GetAlarms();
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0]->type, 8);

    // An id missing from the table adds nothing and is logged.
    Deliver(FeralogueMessage(3, 77, 1));
    EXPECT_EQ(feralogue.FindFeralogue(77), nullptr);
    EXPECT_EQ(uitest::LogLinesWith("Not found feralogue info. ID(77)").size(), 1u);
}

TEST_F(MissionMessagesTest, ACompletionRefreshesTheWindowAndShowsItsRewards) {
    auto* window = panel->GetDialogAs<FeralogueDialog_cl>(FeralogueDialog_cl::kWindowIndex);
    auto* popup = panel->GetDialogAs<RewardPopupDialog_cl>(RewardPopupDialog_cl::kWindowIndex);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(popup, nullptr);
    Deliver(FeralogueMessage(3, 40, 0b111));
    // The add above fills the list too, so the journal is cleared to count only the rebuild made
    // by the completion.
    UiMovie::ClearJournal();
    Deliver(FeralogueComplete(40, {}));
    EXPECT_EQ(feralogue.FindFeralogue(40)->state, FeralogueEntry::kCompleted);
    EXPECT_EQ(CallLines("AddListComplete").size(), 1u) << "the list is rebuilt";
    EXPECT_FALSE(popup->IsOpen()) << "no items, no pop-up";
    EXPECT_TRUE(CallLines("SetList").empty());

    // The two reward items, and the title of reward kind 3.
    TB_ITEM_SCRIPT bell{};
    bell.key = 50;
    bell.iconName = L"Icon/Bell";
    bell.markedText = L"Bell";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({bell});
    std::vector<TB_ITEM> items;
    // Both items point to script 50, so their expected lines share name and icon and differ only
    // in count and id.
    for (std::uint32_t id : {5001u, 5002u}) {
        TB_ITEM row{};
        row.key = id;
        row.scriptId = 50;
        items.push_back(row);
    }
    qmtest::LoadTableRows<TB_ITEM>(items);
    // Loading replaces the texts of the set-up; from here on the table holds just the pop-up's
    // title and button.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Confirm"), uitest::TextRow(3103, L"Feralogue")});
    // The entry is already completed at this point, and a second completion that carries items
    // still opens the pop-up.
    Deliver(FeralogueComplete(40, {{5001, 2}, {5002, 1}}));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(CallLines("SetText"),
              std::vector<std::string>{"Invoke GameContainer/rewardwindow.SetText(L\"Feralogue\", L\"Confirm\")"});
    EXPECT_EQ(CallLines("SetList"),
              (std::vector<std::string>{
                  "Invoke GameContainer/rewardwindow.SetList(L\"Bell\", 2, \"Icon/Bell.png\", "
                  "L\"Icon/Item/System/slot_mask_0.png\", 0, 5001)",
                  "Invoke GameContainer/rewardwindow.SetList(L\"Bell\", 1, \"Icon/Bell.png\", "
                  "L\"Icon/Item/System/slot_mask_0.png\", 0, 5002)"}));
    // The fixture's TearDown does not empty the item tables, so the test that filled them does it.
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
}

TEST_F(MissionMessagesTest, AListAfterTheCompletionListDropsTheCompletedEntries) {
    XPacket bits(33, 2);
    // The completion list has a fixed size of 256 bytes, or 2048 bits. The lowest bit of a byte
    // comes first, and a bit is matched to the row with that completeBit, not to the entry's id:
    // bits 3 and 4 stand for entries 40 and 41.
    for (int i = 0; i < 256; ++i) bits.Write<std::uint8_t>(i == 0 ? 0b00011000 : 0);  // bits 3 and 4
    Deliver(bits);
    const FeralogueEntry* done = feralogue.FindFeralogue(40);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->state, FeralogueEntry::kCompleted);
    EXPECT_EQ(done->FoundCount(), 3);
    ASSERT_NE(feralogue.FindFeralogue(41), nullptr);
    EXPECT_EQ(feralogue.FindFeralogue(41)->FoundCount(), 0) << "its object is not in the interaction table";

    XPacket list(33, 1);
    list.Write<std::int16_t>(1);
    list.Write<std::uint32_t>(42);
    list.Write<std::uint16_t>(0);
    // The list replaces what is held, so `done` must not be read after this; the checks below look
    // the entries up again.
    Deliver(list);
    EXPECT_EQ(feralogue.FindFeralogue(40), nullptr);
    EXPECT_EQ(feralogue.FindFeralogue(41), nullptr);
    ASSERT_NE(feralogue.FindFeralogue(42), nullptr);
    EXPECT_EQ(feralogue.FindFeralogue(42)->state, FeralogueEntry::kAllFound) << "no objects: found at once";
    // Entries from the list are not marked as new, whereas an entry from the add message is.
    EXPECT_FALSE(feralogue.FindFeralogue(42)->isNew);
}

// Entry 40 has three conditions: bits 0b00101 keep it in progress, 0b00111
// makes it completable and the quick menu's count grows by one; a
// completion bit of an entry already listed leaves it as it is.
TEST_F(MissionMessagesTest, ConditionBitsMakeAnEntryCompletableAndTheCompletionListKeepsListedEntries) {
    XPacket list(33, 1);
    list.Write<std::int16_t>(1);
    list.Write<std::uint32_t>(40);
    list.Write<std::uint16_t>(0b00101);
    Deliver(list);
    const FeralogueEntry* entry = feralogue.FindFeralogue(40);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, FeralogueEntry::kCollecting);
    EXPECT_EQ(entry->found[0], 1);
    EXPECT_EQ(entry->found[1], 0);
    EXPECT_EQ(entry->found[2], 1);
    // The count is compared with its earlier value, so the check is about the growth by one and
    // not about a total.
    const int before = feralogue.CountCompletable();
    Deliver(FeralogueMessage(4, 40, 0b00111));
    EXPECT_EQ(feralogue.FindFeralogue(40)->state, FeralogueEntry::kAllFound);
    EXPECT_EQ(feralogue.CountCompletable(), before + 1);

    XPacket bits(33, 2);
    for (int i = 0; i < 256; ++i) bits.Write<std::uint8_t>(i == 0 ? 0b00001000 : 0);  // bit 3: entry 40
    Deliver(bits);
    // Here the completion bits come after the list, the reverse of the test before. Bit 3 names
    // entry 40, which is already held, so no second entry appears and its state does not change.
    ASSERT_EQ(feralogue.GetEntries().size(), 1u);
    EXPECT_EQ(feralogue.FindFeralogue(40)->state, FeralogueEntry::kAllFound) << "the listed entry is left";
}

TEST_F(MissionMessagesTest, ShortBodiesApplyNothing) {
    XPacket bits(33, 2);
    // With each bit set, a handler that applied the bytes it had would complete entries 40 to 42,
    // whose bits 3, 4 and 5 lie in the first byte.
    for (int i = 0; i < 255; ++i) bits.Write<std::uint8_t>(0xFF);
    Deliver(bits);
    EXPECT_TRUE(feralogue.GetEntries().empty()) << "255 of 256 bytes";

    const XPacket listed = MissionList(0, {{101, 1}, {102, 1}});
    // The fields take 3 + 2 * 45 = 93 bytes and one is cut off. Mission 101 is whole and only 102
    // is short, so an empty list shows that nothing is applied until the entire body has been
    // read.
    Deliver(listed, nettest::Fields(listed).size() - 1);
    EXPECT_TRUE(CDailyMissionMgr::GetInstance().GetMissions().empty());

    const XPacket added = FeralogueMessage(3, 40, 1);
    // Keeps the four bytes of the id and one of the two mask bytes.
    Deliver(added, 5);
    EXPECT_EQ(feralogue.FindFeralogue(40), nullptr);
    EXPECT_EQ(uitest::LogLinesWith("receive_eSUB_CMD_FERALOGUE_ADD : unreadable body").size(), 1u);
}

TEST_F(MissionMessagesTest, ADuplicateCompletionBitIsLoggedAtTheRebuild) {
    qmtest::LoadTableRows<TB_FERALOGUE>({FeralogueRow(40, 7, 3, {901}), FeralogueRow(41, 8, 3, {902})});
    // The bit map is not refreshed by loading rows, so the rebuild has to be asked for. Rows 40
    // and 41 both claim bit 3, and the second one read takes the place of the first.
    feralogue.Reset();
    EXPECT_EQ(uitest::LogLinesWith("Find duplicate feralogue complete bit!! completebit : 3").size(), 1u);
    EXPECT_EQ(feralogue.GetCompleteBitMap().at(3), 41) << "the later row wins";
}

// ---- Daily missions: order, categories, the balloon and the helper's wire request ----

struct KeyedMission {
    std::uint32_t key;
    std::uint32_t id;
};

// Like MissionList but with the key set apart from the id, no renew and no alarm flag, so nothing
// reaches the alarm panel.
XPacket KeyedMissionList(const std::vector<KeyedMission>& missions) {
    XPacket m(36, 1);
    m.Write<std::uint8_t>(0);
    m.Write<std::int16_t>(static_cast<std::int16_t>(missions.size()));
    for (const KeyedMission& s : missions) {
        m.Write<std::uint32_t>(s.key);
        // The first time depends on the id: even ids get 0 and odd ids 60. Choosing an id
        // therefore also chooses whether the mission counts as open: 306 gets 0, 305 gets 60.
        WriteMission(m, s.id, 1, 0, 0, s.id % 2 == 0 ? 0 : 60, 30);
    }
    return m;
}

// Types 1, 2 and 3 in districts 20 and 10, arriving in key order: district
// 10 type 1, 10 type 2, 20 type 1, 20 type 2, then the event missions by id.
// Missions of one district without type 2 keep their arrival order (keys 1
// and 2 bring 405 before 404).
TEST_F(MissionMessagesTest, TheSortOrderOfOneTableKeepsArrivalOrderWhereItDoesNotDecide) {
    qmtest::LoadTableRows<TB_DAILY_MISSION>({MissionRow(306, 3, 10), MissionRow(305, 3, 20), MissionRow(401, 1, 20),
                                             MissionRow(402, 2, 20), MissionRow(403, 2, 10), MissionRow(404, 1, 10),
                                             MissionRow(405, 1, 10), MissionRow(406, 2, 10)});
    Deliver(KeyedMissionList({{1, 405}, {2, 404}, {3, 306}, {4, 402}, {5, 401}, {6, 406}, {7, 403}, {8, 305}}));
    // Type 2 in one district is ordered by id: 406 arrives before 403 but ends up after it. Event
    // missions ignore the district, so 305 of district 20 comes before 306 of district 10.
    EXPECT_EQ(MissionOrder(), (std::vector<std::uint32_t>{405, 404, 403, 406, 401, 402, 305, 306}));
    auto* miniMap = panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex);
    ASSERT_NE(miniMap, nullptr);
    EXPECT_TRUE(miniMap->IsDailyMissionEventVisible()) << "event mission 306 has a first time of 0";

    // Only event missions with a first time other than 0: no marker.
    CDailyMissionMgr::GetInstance().ClearAll();
    // A list without renew is merged into the held one, so 306 had to be cleared first or the
    // marker would stay. Of the two missions here 305 is the only event mission, and its first
    // time is 60.
    Deliver(KeyedMissionList({{1, 305}, {2, 401}}));
    EXPECT_FALSE(miniMap->IsDailyMissionEventVisible());
}

TEST_F(MissionMessagesTest, CategoriesCountOpenAndCompletedMissions) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(70100, L"Daily"), uitest::TextRow(70101, L"District"),
                                         uitest::TextRow(49920, L"Event")});
    qmtest::LoadTableRows<TB_DAILY_MISSION>({MissionRow(402, 1, 10), MissionRow(403, 1, 10), MissionRow(404, 1, 10),
                                             MissionRow(406, 2, 10)});
    Deliver(KeyedMissionList({{1, 402}, {2, 403}, {3, 404}, {4, 406}}));
    XPacket update(36, 3);
    update.Write<std::int16_t>(2);
    WriteMission(update, 404, 3, 0, 1);
    WriteMission(update, 406, 3, 0, 1);
    Deliver(update);
    CDailyMissionMgr& missions = CDailyMissionMgr::GetInstance();
    EXPECT_EQ(missions.FindMission(402)->category, L"Daily");
    EXPECT_EQ(missions.FindMission(406)->category, L"District");
    // Both start at -1, a value no count can have, so a zero read later was really written by the
    // call.
    int completed = -1;
    int open = -1;
    ASSERT_TRUE(missions.CountCategory(L"Daily", completed, open));
    EXPECT_EQ(completed, 1) << "404 is done";
    // A mission can count on both sides: 404 is completed and open at once, while 403 with its
    // first time of 60 is neither.
    EXPECT_EQ(open, 2) << "402 and 404 have a first time of 0";
    // No mission belongs to this category, yet it is known and reports zeros instead of failing.
    ASSERT_TRUE(missions.CountCategory(L"Event", completed, open));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(open, 0);
}

// The per-frame balloon: once per entry, only while the play scene is current
// and activated and after the share points arrived; a cleared list (a new
// entry) lets it appear once again.
class DailyMissionBalloonTest : public MissionMessagesTest {
protected:
    // Sets up the conditions that the balloon checks on each frame, with share points marked as
    // not loaded. When an assertion fails here, the test body is skipped but TearDown still runs.
    void SetUp() override {
        MissionMessagesTest::SetUp();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        // The scene is handed to the manager and the fixture never deletes it. The pointer is kept
        // to switch activation and must not be used once DeInit has run.
        playScene = new questtest::StandInPlayScene();
        scenes.AddScene("PlayScene", playScene);
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        // The scene change is only asked for above; this update carries it out, and the next line
        // confirms it.
        scenes.Update(0.0f);
        ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
        Fire(movie, "onLoadHelpAlarm", {UiMovie::AddClip(root, "helpalarm")});
        CSharePointManager::GetInstance().SetLoaded(false);
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        CSharePointManager::GetInstance().SetLoaded(false);
        SceneManager::GetInstance().DeInit();
        MissionMessagesTest::TearDown();
    }
    // Fires the engine's scene-update callback, so the balloon code is reached the way a real
    // frame reaches it, without rendering.
    static void Frame() { Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks(); }
    questtest::StandInPlayScene* playScene = nullptr;
};

TEST_F(DailyMissionBalloonTest, AppearsOncePerEntryAfterTheSharePoints) {
    // Each of the first two frames leaves one condition unmet: first the share points, then the
    // activation. The third frame meets both, and the fourth shows that the balloon does not come
    // back. No mission is held during this test, so the balloon does not depend on the list.
    playScene->SetActivated(true);
    Frame();
    EXPECT_TRUE(CallLines("SetDailyMissionAlarmText").empty()) << "the share points have not arrived";
    CSharePointManager::GetInstance().SetLoaded(true);
    playScene->SetActivated(false);
    Frame();
    EXPECT_TRUE(CallLines("SetDailyMissionAlarmText").empty()) << "the play scene is not activated";
    playScene->SetActivated(true);
    Frame();
    Frame();
    EXPECT_EQ(CallLines("SetDailyMissionAlarmText"),
              std::vector<std::string>{"Invoke GameContainer/helpalarm.SetDailyMissionAlarmText(L\"Daily missions\")"});
    EXPECT_EQ(CallLines("DailyMissioinAlarmVisible").size(), 1u);
    EXPECT_TRUE(CDailyMissionMgr::GetInstance().IsAlarmShown());

    CDailyMissionMgr::GetInstance().ClearAll();
    UiMovie::ClearJournal();
    Frame();
    Frame();
    EXPECT_EQ(CallLines("SetDailyMissionAlarmText").size(), 1u) << "once again after a new entry";
}

// The fifth alarm's request as the server reads it: (36, 4) with the first
// alarmed mission's id in sort order and 0.
class DailyMissionHelperWireTest : public MissionMessagesTest {
protected:
    // The server has to listen before the parser socket connects. Frames and packets are cleared
    // after that, so the test can expect exactly one frame.
    void SetUp() override {
        MissionMessagesTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        server.ClearFrames();
        Sent().clear();
    }
    // The client socket is reset while the server is still up, and the base fixture is torn down
    // last.
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        MissionMessagesTest::TearDown();
    }
    qmloop::LoopbackServer server;
};

TEST_F(DailyMissionHelperWireTest, TheFifthAlarmAsksToHideTheFirstAlarmedMission) {
    // 201 (district 10, type 2) sorts after the type-1 missions 103 and 104.
    Deliver(MissionList(0, {{201, 1}, {104, 1}, {103, 1}, {202, 1}, {105, 0}}));
    // Sorted, the flagged missions are 103, 104, 201 and 202. 105 would be the fifth, so the
    // request must name 103 although 201 arrived first.
    Deliver(MissionHelper(105, 1));
    // The frame crosses a real socket, so its arrival has to be waited for, here for at most 3000
    // ms, before the frames are read.
    ASSERT_TRUE(server.WaitForFrames(1, 3000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Main(), 36);
    EXPECT_EQ(frames[0].Sub(), 4);
    // The first two body bytes come before the fields and are skipped. What remains is 103 as a
    // little-endian 32-bit id and the flag 0.
    EXPECT_EQ(std::vector<std::uint8_t>(frames[0].body.begin() + 2, frames[0].body.end()),
              (std::vector<std::uint8_t>{103, 0, 0, 0, 0}));
    // The new alarm is set at once, without waiting for the server to answer the hide request.
    EXPECT_TRUE(CDailyMissionMgr::GetInstance().FindMission(105)->alarm);
}

}  // namespace missiontest
