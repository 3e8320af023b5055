// The server's feature switches: what Reset, Clear and Load store, and what
// a changed switch does where a player or the server sees it: the overhead
// displays of a versus maze, the market's list requests on the wire, the key
// rows of the option window, and the windows and HUD parts that watch it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameObject/Player/PlayerNeighbours.h"
#include "LoopbackServer.h"
#include "Manager/COptionManager.h"
#include "Manager/CServerOptionManager.h"
#include "Network/Records/CharacterRecords.h"
#include "PlayMessagesFixture.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ParserSocket.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Table/Rows/TB_MAZE_INFO.h"

namespace server_option_switches_test {

namespace serveroptiontest {
namespace {

using Options = CServerOptionManager;
using Switches = std::array<std::uint8_t, Options::kOptionCount>;

// The second player beside kMe. SetUp gives both an overhead display, so a change that reaches all
// players on screen shows up under two ids.
constexpr std::uint32_t kAnn = 501;
constexpr int kWatchingDialog = 90;
// Counted from the first HUD slot: SetUp adds InGamePanel_cl::kDialogCount when it registers the
// part, while AddUIWatcher takes the bare 16.
constexpr int kWatchingHud = 16;

// What the watchers heard, in order: "<who> <index>=<on>".
std::vector<std::string>& Heard() {
    // One list for both kinds of watcher, so their relative order can be checked. It lives as long
    // as the process, so a test has to empty it before it loads switches.
    static std::vector<std::string> heard;
    return heard;
}

// Stands in dialog slot kWatchingDialog and writes down each notification instead of reacting to
// it. The "window" prefix tells its lines from those of the HUD part.
class WatchingWindow : public uitest::ProbeDialog {
public:
    void SetEnableContents(int index, bool enable) override {
        Heard().push_back("window " + std::to_string(index) + "=" + (enable ? "1" : "0"));
    }
};

class WatchingHud : public uitest::ProbeUI {
public:
    void SetEnableContents(int index, bool enable) override {
        Heard().push_back("hud " + std::to_string(index) + "=" + (enable ? "1" : "0"));
    }
};

// The overhead displays: the states and enemy marks set on them.
class OverheadRecorder : public IPlayerHeadUpDisplay {
public:
    bool CreateEntityDisplay(std::uint32_t id, float) override { return displays.insert(id).second; }
    // Answers from the set that SetUp fills by hand, so both players count as having a display
    // without one ever being created.
    bool HasEntityDisplay(std::uint32_t id) override { return displays.count(id) != 0; }
    void SetCharacterNamePlate(std::uint32_t, const NamePlate&) override {}
    void UpdatePersonalShopSign(std::uint32_t) override {}
    void RemoveEntityDisplay(std::uint32_t, int) override {}
    // Appends rather than overwrites, so a test sees the order of the calls and any repeated call
    // for the same player.
    void SetState(std::uint32_t id, int state) override { states.emplace_back(id, state); }
    void SetValues(std::uint32_t, int, int) override {}
    void SetGauges(std::uint32_t, double, double) override {}
    // Keeps the id and drops the flag; the versus test compares only how many marks were set.
    void SetEnemyMark(std::uint32_t id, bool) override { marks.push_back(id); }
    std::set<std::uint32_t> displays;
    std::vector<std::pair<std::uint32_t, int>> states;
    std::vector<std::uint32_t> marks;
};

// Equals what the manager holds after Clear and Reset, so in a first Load only the switches a test
// has altered differ from the stored ones.
Switches AllOn() {
    Switches s;
    s.fill(1);
    return s;
}

class ServerOptionSwitches : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        STCharInfo own{};
        // The market requests are expected to carry this id as their u32.
        own.objectId = playmsgtest::kMe;
        CPacketParser::GetInstance().GetSocket().SetSelectedCharacter(own);
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scenes.AddScene("PlayScene", new playmsgtest::StandInPlayScene());
        InGamePanel_cl* panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        window = new WatchingWindow;
        ASSERT_TRUE(panel->SetInGameUI(kWatchingDialog, window));
        ASSERT_TRUE(panel->SetInGameUI(InGamePanel_cl::kDialogCount + kWatchingHud, new WatchingHud));
        // The overhead recorder is a member of the fixture. TearDown must put the old pointer
        // back, or the global would point into a destroyed object.
        savedHeadUp = GetPlayerNeighbours().headUp;
        GetPlayerNeighbours().headUp = &overhead;
        ASSERT_NE(AddPlayer(kAnn, L"Ann", hkvVec3(150.0f, -300.0f, 8.0f)), nullptr);
        overhead.displays = {playmsgtest::kMe, kAnn};
        COptionManager::GetInstance().BuildKeySettingRows();
        // Also points at a fixture member, which is why TearDown sets it to null.
        g_pWorldResourceHandler = &world;
        world.SetWorldType(0);
        // Clear has to come first. Reset alone keeps the values stored by an earlier Load; after
        // Clear it turns every switch on.
        options().Clear();
        options().Reset();
        g_byVersusMode = 0;
        // The records are emptied last, so nothing that the set-up itself triggered is counted in
        // a test.
        Heard().clear();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
    }
    void TearDown() override {
        options().Clear();
        options().Reset();
        g_byVersusMode = 0;
        g_nCurrentMazeKind = 0;
        g_bInMaze = 0;
        g_pWorldResourceHandler = nullptr;
        GetPlayerNeighbours().headUp = savedHeadUp;
        COptionManager::GetInstance().BuildKeySettingRows();
        SceneManager::GetInstance().DeInit();
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::ResetParserSocket();
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    static Options& options() { return Options::GetInstance(); }
    // ChangeSceneEx is followed by one Update before the scene is checked. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    void EnterPlayScene() {
        SceneManager& scenes = SceneManager::GetInstance();
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
    }
    // Makes the sources of "which maze is this" agree: the table row and the current world id
    // share key 20005, and the row and g_nCurrentMazeKind share the kind. Change them together.
    void EnterMaze(std::uint8_t kind) {
        TB_MAZE_INFO maze{};
        maze.key = 20005;
        maze.mazeKind = kind;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        world.SetWorldType(1);
        world.SetCurrentWorldId(20005);
        g_nCurrentMazeKind = kind;
        g_bInMaze = 1;
    }
    static bool KeyRowEnabled(int action) {
        for (const COptionManager::KeySettingRow& row : COptionManager::GetInstance().GetKeySettingRows(4))
            if (row.action == action) return row.enabled;
        // A missing row is reported as a failure of its own; otherwise the false returned below
        // would satisfy an EXPECT_FALSE.
        ADD_FAILURE() << "no key row " << action;
        return false;
    }
    // The market requests the server received: (sub, the u32 after it).
    std::vector<std::pair<int, std::uint32_t>> MarketRequests(std::size_t count) {
        // The frames arrive through a real socket, so they have to be waited for. A count of 0
        // skips the wait and takes what is there.
        if (count) EXPECT_TRUE(server.WaitForFrames(count, 5000));
        std::vector<std::pair<int, std::uint32_t>> out;
        for (const auto& frame : server.GetFrames()) {
            // Other traffic is passed over. The size check covers the highest index read below,
            // b[5].
            if (frame.Main() != 43 || frame.body.size() < 6) continue;
            const auto& b = frame.body;
            // Little-endian: the bytes F5 01 00 00 give 245 + 256 = 501. The cast keeps a top byte
            // of 0x80 or more from being shifted into the sign bit of an int.
            out.emplace_back(frame.Sub(), b[2] | (b[3] << 8) | (b[4] << 16) | (static_cast<std::uint32_t>(b[5]) << 24));
        }
        return out;
    }

    qmloop::LoopbackServer server;
    WorldResourceHandler world;
    OverheadRecorder overhead;
    IPlayerHeadUpDisplay* savedHeadUp = nullptr;
    WatchingWindow* window = nullptr;
};

TEST_F(ServerOptionSwitches, ResetClearAndLoadStoreTheSwitches) {
    struct Case {
        const char* what;
        // A plain function pointer, so the steps are lambdas without a capture. They can still
        // call options() because it is static.
        void (*step)();
        std::array<int, Options::kOptionCount> values;
        bool loaded;
    };
    // The steps build on each other and must keep their order: the third expects the values that
    // the second loaded, and only the loaded flag falls back to false.
    const Case cases[] = {
        {"reset: all on", [] {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false},
        {"loaded", [] {
             Switches s = AllOn();
             s[5] = 0;
             // A 9 rather than a 1 shows that the byte is stored as it came and not reduced to on
             // or off.
             s[14] = 9;
             options().Load(s);
         }, {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 9}, true},
        {"a second reset keeps the stored values", [] { options().Reset(); },
         {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 9}, false},
        {"cleared: every switch 0", [] { options().Clear(); }, {}, false},
    };
    for (const Case& c : cases) {
        c.step();
        for (int i = 0; i < Options::kOptionCount; ++i) EXPECT_EQ(options().GetOption(i), c.values[i]) << c.what << " " << i;
        EXPECT_EQ(options().IsLoaded(), c.loaded) << c.what;
        // Both neighbours of the valid range 0 to 14 read as 0, even while switch 14 holds 9.
        EXPECT_EQ(options().GetOption(-1), 0);
        EXPECT_EQ(options().GetOption(15), 0);
    }
}

TEST_F(ServerOptionSwitches, AWatcherHearsOncePerChangedIndexAndAnIdenticalLoadNothing) {
    // Registered out of order on purpose: the notifications below come in rising order of index,
    // not in order of registration.
    for (int index : {13, 0, 4, 11, 3}) options().AddDialogWatcher(index, kWatchingDialog);
    options().AddDialogWatcher(4, kWatchingDialog);  // once only
    options().AddUIWatcher(4, kWatchingHud);
    options().AddDialogWatcher(6, kWatchingDialog);  // changes nothing below
    Switches s = AllOn();
    // Switch 14 changes as well but has no watcher, so it leaves no line.
    for (int index : {0, 3, 4, 11, 13, 14}) s[static_cast<std::size_t>(index)] = 0;
    options().Load(s);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"window 0=0", "window 3=0", "window 4=0", "hud 4=0", "window 11=0",
                                                 "window 13=0"}));
    Heard().clear();
    options().Load(s);
    EXPECT_TRUE(Heard().empty());
    // A load is compared with the values stored before it. The other five switches stay 0 and are
    // silent; only 4 goes from 0 to 1.
    s[4] = 1;
    options().Load(s);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"window 4=1", "hud 4=1"}));
}

// Before the in-game panel exists the switches are stored and nothing
// reacts.
TEST(ServerOptionSwitchesWithoutPanel, AreStoredWithoutReactions) {
    // This test uses no fixture and depends on no panel being left over from another test.
    ASSERT_EQ(GetInGamePanel(), nullptr);
    Options& options = Options::GetInstance();
    options.Clear();
    options.Reset();
    COptionManager::GetInstance().BuildKeySettingRows();
    options.AddDialogWatcher(11, kWatchingDialog);
    Heard().clear();
    Switches s = AllOn();
    s[11] = 0;
    options.Load(s);
    EXPECT_EQ(options.GetOption(11), 0);
    EXPECT_TRUE(options.IsLoaded());
    EXPECT_TRUE(Heard().empty());
    // Starts as false, so a list without row 56 fails the check too.
    bool enabled = false;
    for (const COptionManager::KeySettingRow& row : COptionManager::GetInstance().GetKeySettingRows(4))
        if (row.action == 56) enabled = row.enabled;
    EXPECT_TRUE(enabled) << "no panel: the key row stays";
    // The manager is shared by the whole process, so the switches are turned on again for whatever
    // runs next.
    options.Clear();
    options.Reset();
}

TEST_F(ServerOptionSwitches, TheVersusSwitchActsOnlyInMazesOfKindFive) {
    options().AddDialogWatcher(2, kWatchingDialog);
    struct Case {
        const char* what;
        int mazeKind;  // -1: a district
        std::uint8_t value;
        std::uint8_t versus;
        std::vector<std::pair<std::uint32_t, int>> states;
    };
    // The values run 0, 1, 0, 3 after an initial 1, so every case is a real change. Had a case
    // repeated the stored value, an empty result would prove nothing about the maze kind.
    const Case cases[] = {
        {"district", -1, 0, 0, {}},
        {"maze kind 4", 4, 1, 0, {}},
        {"maze kind 5", 5, 0, 0, {{playmsgtest::kMe, 0}, {kAnn, 0}}},
        {"maze kind 5 again", 5, 3, 3, {{playmsgtest::kMe, 3}, {kAnn, 3}}},
    };
    Switches s = AllOn();
    for (const Case& c : cases) {
        // The district case needs no call, as SetUp has left the world type at 0.
        if (c.mazeKind >= 0) EnterMaze(static_cast<std::uint8_t>(c.mazeKind));
        overhead.states.clear();
        overhead.marks.clear();
        s[2] = c.value;
        options().Load(s);
        EXPECT_EQ(options().GetOption(2), c.value) << c.what;
        EXPECT_EQ(g_byVersusMode, c.versus) << c.what;
        EXPECT_EQ(overhead.states, c.states) << c.what;
        EXPECT_EQ(overhead.marks.size(), c.states.size()) << c.what;
        EXPECT_TRUE(Heard().empty()) << c.what << ": no watcher of index 2 is told";
    }
}

TEST_F(ServerOptionSwitches, TheMarketSwitchAsksForTheListsOnlyInPlay) {
    options().AddDialogWatcher(11, kWatchingDialog);
    Switches s = AllOn();
    // Not in play (the login scene): the key row and the watcher only.
    s[11] = 0;
    options().Load(s);
    s[11] = 1;
    options().Load(s);
    EXPECT_TRUE(KeyRowEnabled(56));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"window 11=0", "window 11=1"}));
    // Looks at the client's own list of sent requests, so the absence of a request can be checked
    // at once without waiting on the server.
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().m_SentRequests.empty());

    EnterPlayScene();
    s[11] = 0;
    options().Load(s);
    EXPECT_FALSE(KeyRowEnabled(56));
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().m_SentRequests.empty()) << "switched off: no request";
    s[11] = 1;
    options().Load(s);
    EXPECT_TRUE(KeyRowEnabled(56));
    // Switching on in play sends two requests in this order, sub 3 and then sub 8, both with the
    // player's own id.
    EXPECT_EQ(MarketRequests(2), (std::vector<std::pair<int, std::uint32_t>>{{3, playmsgtest::kMe}, {8, playmsgtest::kMe}}));
}

TEST_F(ServerOptionSwitches, TheRankingSwitchSetsItsKeyRow) {
    Switches s = AllOn();
    s[3] = 0;
    options().Load(s);
    EXPECT_FALSE(KeyRowEnabled(62));
    // The market's row stays enabled, so switch 3 touches its own row and not the whole list.
    EXPECT_TRUE(KeyRowEnabled(56));
    s[3] = 1;
    options().Load(s);
    EXPECT_TRUE(KeyRowEnabled(62));
}

}  // namespace
}  // namespace serveroptiontest

}  // namespace server_option_switches_test
