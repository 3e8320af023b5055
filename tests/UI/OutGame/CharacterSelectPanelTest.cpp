// The character selection panel: the list the movie shows, the selection by
// id, click and key, the start and its second-password gate (request bytes at
// the loopback server), deletion by typed name, reordering, the
// representative character and its cool-down on a set clock, notices and
// links, and what Show and Hide leave behind.
#include <gtest/gtest.h>

#include "Manager/CParty.h"
#include "Manager/CTitleManager.h"
#include "Script/ScriptHookJournal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/CServerOptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/CharacterRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/RemoteSnapshot.h"
#include "Network/XPacket.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Sound/VFmodManager.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ECHELON.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Engine/VisionApp.h"
#include "System/VisionAppAccess.h"
#include "Manager/CQuestMgr.h"
#include "Support/QuestRows.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/OutGame/CharacterCustormizingPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/Process.h"
#include "Win32/Time64.h"

namespace character_select_panel_test {

namespace {

using uitest::TextRow;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kClassText = 900;
// Ids that get a pop-up row in SetUp. A test that expects a further box should add its id here, so
// that the box has a title, a body and a button text.
constexpr int kBoxes[] = {5317, 10001, 49003, 49720, 49722, 49724, 49726, 59630, 59631, 59632, 59633, 59636, 59637};

// Builds an occupied slot of class 1, the one class that has a row in this fixture. Level and
// echelon are narrowed to a byte, so values above 255 would wrap.
STCharInfo Character(std::uint32_t id, const wchar_t* name, int level = 10, int echelon = 0) {
    STCharInfo c;
    c.objectId = id;
    c.base.name = name;
    c.base.charClass = 1;
    c.level = static_cast<std::uint8_t>(level);
    c.echelon = static_cast<std::uint8_t>(echelon);
    return c;
}

// The records in slot order: each names its slot, 1-based, by position.
std::vector<STCharInfo> InSlots(std::vector<STCharInfo> characters) {
    // Position 0 becomes 1, position 5 becomes 6. Empty records are numbered as well, so their
    // neighbours keep their places.
    for (std::size_t i = 0; i < characters.size(); ++i) characters[i].creationByte = static_cast<std::uint8_t>(i + 1);
    return characters;
}

// Turns bytes into text such as "03 13", two upper-case digits each with one space between, so
// that a failed comparison is readable. Empty input gives an empty string.
std::string Hex(const Bytes& bytes) {
    std::string out;
    // Room for two digits, the space and the terminating null.
    char b[4];
    for (std::uint8_t v : bytes) {
        std::snprintf(b, sizeof(b), "%02X ", v);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// Runs the panel inside a LoginScene and watches it from outside: calls to the movie, boxes in the
// debug log, requests noted by the socket, and real bytes at a loopback server for tests that call
// Connect. The system clock and the frame timer are set by hand, so no result depends on real
// time.
class CharacterSelect : public uitest::UIManagerTest {
protected:
    // Tables come before the scene step, because the panel reads them when it is opened. The
    // journals are emptied at the end, so that a test counts only what it causes itself.
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        CGeneral& g = CGeneral::GetInstance();
        // Filled by position in the order of Saved: mode, test client, start switch. TearDown
        // writes them back, since the general settings are a singleton shared with other tests.
        m_saved = {g.m_iNetworkMode, g.m_iTestClient, g.m_byFeatureSwitch[5]};
        g.m_iNetworkMode = 1;
        g.m_iTestClient = 0;
        std::vector<TB_UI_STRING> texts = {TextRow(1, L"Title"), TextRow(2, L"Body"), TextRow(10, L"OK"),
                                           TextRow(kClassText, L"Knight"), TextRow(728, L"Lv {0}"),
                                           TextRow(5316, L"Remove"), TextRow(49700, L"Choose"),
                                           TextRow(49701, L"Confirm"), TextRow(49702, L"Enter"),
                                           TextRow(77001, L"Echelon tip")};
        // The rows above are listed by topic, with 900 before 728, and are brought into ascending
        // key order before loading.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // The rows share one title, body and button text; the tests tell boxes apart by id, not by
        // wording. The ids stay below 65536, so the cast to the 16-bit key loses nothing.
        for (int id : kBoxes) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.buttonTextId[0] = 10;
            row.bodyTextId = 2;
            row.titleTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_CHARACTER_INFO info{};
        // The only class row, for class 1. A record of another class finds no row here, which the
        // list test uses with class 7.
        info.key = 1000;
        info.classNameTextId = kClassText;
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({info});
        TB_ECHELON echelon{};
        echelon.key = 3;
        echelon.iconName = L"EchelonFirst";
        echelon.lowLevelIconName = L"EchelonSecond";
        // This column carries the key of the tooltip text: 77001 is the row "Echelon tip" that the
        // list test expects back.
        echelon.threshold = 77001;
        qmtest::LoadTableRows<TB_ECHELON>({echelon});
        TB_COMMON coolDown{};
        coolDown.key = CharacterSelectPanel_cl::kRepresentCoolDownRow;
        // The cool-down in hours: 24 means 86400 seconds, the span the representative tests count
        // with.
        coolDown.value = 24.0f;
        qmtest::LoadTableRows<TB_COMMON>({coolDown});
        CServerOptionManager::GetInstance().Clear();

        // Handed over to the scene manager, which the fixture relies on to hold it; m_login is
        // kept to deliver packets and to drive panel steps.
        m_login = new LoginScene;
        SceneManager::GetInstance().AddScene("LoginScene", m_login);
        m_login->OnTransitionPanelStep(VPanelStep_CharacterSelect);
        m_panel = FindUIPanel<CharacterSelectPanel_cl>();
        ASSERT_NE(m_panel, nullptr);
        m_panel->ClearCharacterSlots();
        m_movie = uitest::ShowPanel(CharacterSelectPanel_cl::kClassName);
        ASSERT_NE(m_movie, nullptr);
        m_socket.m_SentRequests.clear();
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
        // Fixes now at a round number of seconds, so that tests can write change times as this
        // value minus an age.
        Win32Clock::SetSystemSeconds(1700000000);
    }
    // Undoes what outlives the fixture. The socket is closed before the server stops, and only if
    // Connect started it; the tables, managers and general settings follow once the base class has
    // finished.
    void TearDown() override {
        Win32Clock::UseRealSystemSeconds();
        if (m_connected) {
            m_socket.Shutdown(0);
            m_server.Stop();
        }
        UIManagerTest::TearDown();
        uitest::ResetParserSocket();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        qmtest::LoadTableRows<TB_ECHELON>({});
        qmtest::LoadTableRows<TB_COMMON>({});
        CServerOptionManager::GetInstance().Clear();
        CNoticePopupManager::GetInstance().Release();
        Win32Process::ClearShellJournal();
        CGeneral& g = CGeneral::GetInstance();
        g.m_iNetworkMode = m_saved.mode;
        g.m_iTestClient = m_saved.testClient;
        g.m_byFeatureSwitch[5] = m_saved.startFeature;
    }

    // Replaces all slots and then selects by id. With the default 0, or an id that matches nobody,
    // the selection falls on the first occupied slot; with no characters it is -1.
    void Fill(const std::vector<std::pair<int, STCharInfo>>& slots, std::uint32_t selectId = 0) {
        m_panel->ClearCharacterSlots();
        for (const auto& [slot, character] : slots) m_panel->SetCharacterSlot(slot, character);
        m_panel->SelectCharacterByID(selectId);
    }
    // Calls the panel the way the movie does, by function name and argument list, so the lookup of
    // the callback is tested along with its code.
    void Fire(const char* name, const std::vector<Scaleform::GFx::Value>& args = {}) {
        UiMovie::FireExternalInterface(m_movie, name, args);
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(m_movie, function); }
    // The ids of the boxes opened since the last clear, in order.
    static std::vector<int> Boxes() {
        std::vector<int> ids;
        for (const std::string& line : uitest::LogLinesWith("OpenMessageBox>> box ")) {
            // 21 is the length of the searched text including its last space, so the offset points
            // at the first digit of the id; atoi then stops at the first character that is no
            // digit.
            const std::size_t at = line.find("OpenMessageBox>> box ") + 21;
            ids.push_back(std::atoi(line.c_str() + at));
        }
        return ids;
    }
    // Reads the socket's own note of requests, so it works without a connection. It tells that a
    // command was sent, not what its body held.
    bool Sent(std::uint8_t main, std::uint8_t sub) const {
        const auto& sent = m_socket.m_SentRequests;
        return std::find(sent.begin(), sent.end(), std::make_pair(main, sub)) != sent.end();
    }
    void Connect() {
        ASSERT_TRUE(m_server.Start());
        // Set before the connection is tried, so that TearDown stops the server even if that step
        // fails. An assertion in this helper leaves the helper only; the calling test goes on.
        m_connected = true;
        ASSERT_TRUE(qmtest::ConnectParserSocket(m_server));
    }
    // The bodies the server received (main, sub, fields), after the frame
    // signal that shows that everything sent before it arrived.
    std::vector<std::string> Received(std::size_t expected) {
        // The signal is sent last and so arrives last: once it is there, all earlier requests are
        // too. That makes Received(0) a real proof that nothing was sent, without waiting for a
        // time to run out.
        m_socket.SendFrameSignal();
        EXPECT_TRUE(m_server.WaitForFrames(expected + 1, 5000));
        std::vector<std::string> out;
        for (const auto& frame : m_server.GetFrames()) out.push_back(Hex(frame.body));
        // Drops the signal's own frame, so the caller sees request bodies only.
        if (!out.empty()) out.pop_back();
        // The next call counts from zero again; without this, frames already returned would
        // satisfy its wait.
        m_server.ClearFrames();
        return out;
    }
    // Switches the second-password gate through server option 1. The options are loaded as a whole
    // array, so the others need defined values too: option 0 is off and the rest are on.
    static void SetPasswordOption(bool on) {
        std::uint8_t flags[CServerOptionManager::kOptionCount];
        std::fill(std::begin(flags), std::end(flags), std::uint8_t{1});
        flags[0] = 0;
        flags[1] = on ? 1 : 0;
        CServerOptionManager::GetInstance().Load(flags);
    }
    // Hands a packet to the login scene as if it had come from the network. The cursor is set to
    // 2, past the main and sub command bytes, so that reading starts at the first field.
    void DeliverPacket(XPacket& packet) {
        ASSERT_TRUE(packet.SetCursor(2));
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&packet);
        m_login->Notify(snapshot, packet.GetMainCmd(), STNotifyArgs{packet.GetSubCmd()});
    }
    // Writes a record with the same codec the client uses and delivers it, so a test fills fields
    // by name and does not spell out bytes. The record type follows from the argument.
    template <class R>
    void Deliver(std::uint8_t main, std::uint8_t sub, const R& record) {
        XPacket packet(main, sub);
        ASSERT_TRUE(Wire::WriteRecord(packet, record));
        DeliverPacket(packet);
    }
    // Takes the client's key number and subtracts 127 to get the input system's code: 156 goes out
    // as 29, 155 as 28 and 154 as 27.
    void Key(int clientKey) {
        VInputKeyDataObject data(&VInputCallbacks::OnKeyDown, clientKey - 127);
        VInputCallbacks::OnKeyDown.TriggerCallbacks(&data);
    }

    // Settings as they were before the test; the order of the fields has to match the initialiser
    // in SetUp.
    struct Saved {
        int mode, testClient;
        std::uint8_t startFeature;
    } m_saved{};
    LoginScene* m_login = nullptr;
    CharacterSelectPanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    // A reference to the parser's one socket, not a copy, so requests sent by the panel show up in
    // it.
    CQMSocket& m_socket = CPacketParser::GetInstance().GetSocket();
    qmloop::LoopbackServer m_server;
    bool m_connected = false;
    // Stands in for the frame timer from before SetUp until after TearDown; time moves only when a
    // test sets it.
    qmtest::ScopedManualTimer m_timer;
};

// ---- The list ------------------------------------------------------------------

TEST_F(CharacterSelect, TheListShowsEmptySlotsBareTheEchelonByLevelAndTheRepresentative) {
    // The character list as the server sends it, each record in its slot.
    STCharacterList list;
    // Six records, of which 1 and 3 keep their defaults and so stand for empty slots.
    list.characters.resize(6);
    list.characters[0] = Character(0x21, L"Aldra", 54, 3);
    list.characters[2] = Character(0x22, L"Brenn", 55, 3);
    list.characters[4] = Character(0x23, L"Cato", 1);
    list.characters[5] = Character(0x24, L"Dusk");
    list.characters[5].base.charClass = 7;  // no character row: not kept
    list.characters = InSlots(list.characters);
    list.representativeCharId = 0x21;  // the flag compares all 32 bits
    list.listValue1 = 0x21;
    Deliver(3, 18, list);
    // The class byte 7 would need a row 7000, which the table lacks, so the record is dropped and
    // its slot reads as empty.
    EXPECT_EQ(m_panel->GetCharacterSlot(5), nullptr);
    // The delivery may already have drawn the list; clearing here makes the counts below those of
    // this one refresh.
    UiMovie::ClearJournal();
    m_panel->RefreshCharacterList();
    const auto adds = Calls("AddCharacterSelectList");
    // One call per slot, filled or not, so the position of a call in the journal equals the slot
    // index.
    ASSERT_EQ(adds.size(), 9u);
    for (int empty : {1, 3, 5, 6, 7, 8}) EXPECT_TRUE(adds[static_cast<std::size_t>(empty)].args.empty()) << empty;
    ASSERT_EQ(adds[0].args.size(), 6u);
    EXPECT_EQ(adds[0].Arg(0).GetStringW(), L"Lv.54");
    EXPECT_EQ(adds[0].Arg(1).GetStringW(), L"Aldra");
    // Both characters have echelon 3; the level chooses the icon. Level 54 gets lowLevelIconName
    // and level 55 gets iconName, while echelon 0 below gives an empty name.
    EXPECT_EQ(adds[0].Arg(3).GetStringW(), L"EchelonSecond.png");
    EXPECT_EQ(adds[2].Arg(3).GetStringW(), L"EchelonFirst.png");
    EXPECT_EQ(adds[4].Arg(3).GetStringW(), L"");
    const auto tips = Calls("SetTooltip");
    // A single tooltip is set for the whole list, although two of its characters have an echelon.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].Arg(0).GetStringW(), L"Echelon tip");
    EXPECT_EQ(tips[0].Arg(2).GetStringW(), L"");
    EXPECT_EQ(Calls("SelectCharacterList").at(0).Arg(0).GetNumber(), 0.0);
    EXPECT_TRUE(Calls("SetStartBtnEnabled").at(0).Arg(0).GetBool());
    // The sixth argument marks the representative: true for 0x21 in slot 0 and false for the
    // character in slot 2.
    EXPECT_TRUE(adds[0].Arg(5).GetBool());
    EXPECT_FALSE(adds[2].Arg(5).GetBool());
    EXPECT_FALSE(m_panel->HasOnlyNewCharacters());
}

TEST_F(CharacterSelect, AnEmptyListSelectsNothingAndTheStartStaysOff) {
    Fill({});
    m_panel->RefreshCharacterList();
    // With no occupied slot there is nothing to fall back to, and -1 stands for no selection.
    EXPECT_EQ(m_panel->GetSelectedIndex(), -1);
    for (const auto& add : Calls("AddCharacterSelectList")) EXPECT_TRUE(add.args.empty());
    EXPECT_FALSE(Calls("SetStartBtnEnabled").at(0).Arg(0).GetBool());
    EXPECT_TRUE(m_panel->HasOnlyNewCharacters());
}

TEST_F(CharacterSelect, IdsMatchOnTheirLow29BitsElseTheFirstCharacter) {
    // The top three bits are ignored: 0x20000011 and 0x11 agree in the low 29 bits, so a search
    // for 0x11 finds slot 1. The id 0x99 matches neither record and gives the first occupied slot,
    // which is slot 1 and not slot 0.
    Fill({{1, Character(0x20000011, L"A")}, {3, Character(0x12, L"B")}}, 0x12);
    EXPECT_EQ(m_panel->GetSelectedIndex(), 3);
    Fill({{1, Character(0x20000011, L"A")}, {3, Character(0x12, L"B")}}, 0x11);
    EXPECT_EQ(m_panel->GetSelectedIndex(), 1);
    Fill({{1, Character(0x20000011, L"A")}, {3, Character(0x12, L"B")}}, 0x99);
    EXPECT_EQ(m_panel->GetSelectedIndex(), 1);
}

TEST_F(CharacterSelect, StartFeatureOffKeepsTheStartButtonOff) {
    CGeneral::GetInstance().m_byFeatureSwitch[5] = 0;
    Fill({{0, Character(0x21, L"A")}}, 0x21);
    m_panel->RefreshCharacterList();
    EXPECT_FALSE(Calls("SetStartBtnEnabled").at(0).Arg(0).GetBool());
    // Fired in spite of the disabled button: the panel has to refuse the start itself and must not
    // rely on the movie to block the click.
    Fire("onClickCharacterSelectStartBtn", {1});
    EXPECT_TRUE(m_socket.m_SentRequests.empty());
}

// ---- Selection by click and key ----------------------------------------------------

TEST_F(CharacterSelect, AClickSelectsOnlyAnOccupiedSlot) {
    Fill({{2, Character(0x21, L"A")}, {6, Character(0x22, L"B")}}, 0x21);
    struct Case {
        int index;
        int expected;
    };
    // The clicks build on each other. After 6 is taken, the empty slot 4 and the indexes 9 and -1
    // outside the range leave it selected, and 2 then shows that clicks still work.
    for (const Case& c : {Case{6, 6}, Case{4, 6}, Case{9, 6}, Case{-1, 6}, Case{2, 2}}) {
        Fire("onClickCharacterSelect", {c.index});
        EXPECT_EQ(m_panel->GetSelectedIndex(), c.expected) << c.index;
    }
    // While a scene change is reserved nothing is taken.
    SceneManager::GetInstance().ReserveScene("PlayScene");
    Fire("onClickCharacterSelect", {6});
    EXPECT_EQ(m_panel->GetSelectedIndex(), 2);
}

TEST_F(CharacterSelect, UpAndDownStepToTheNextOccupiedSlotWithWrap) {
    Fill({{0, Character(1, L"A")}, {3, Character(2, L"B")}, {7, Character(3, L"C")}}, 1);
    struct Case {
        int from;
        int key;
        int next;
    };
    // Key 155 steps up and 156 down. From 0 up there is nothing before it, so the search wraps to
    // 7; from 3 down it passes the empty slots 4 to 6 and reaches 7. Starting from -1, no
    // selection, stays at -1.
    const Case cases[] = {{0, 155, 7}, {7, 156, 0}, {3, 155, 0}, {3, 156, 7}, {-1, 156, -1}};
    for (const Case& c : cases) EXPECT_EQ(m_panel->FindNextCharacterSlot(c.from, c.key), c.next) << c.from << " " << c.key;
    Fill({{4, Character(1, L"A")}}, 1);
    // With one occupied slot the search comes round to where it began and returns that slot, not
    // -1.
    EXPECT_EQ(m_panel->FindNextCharacterSlot(4, 155), 4);
}

TEST_F(CharacterSelect, KeysWaitForTheRepeatTimeAndTheCamera) {
    Fill({{0, Character(1, L"A")}, {3, Character(2, L"B")}}, 1);
    m_timer.Set(10.0f);
    // The click starts the repeat time at 10.0, even though it selects the slot that was already
    // selected.
    Fire("onClickCharacterSelect", {0});
    m_timer.Set(10.1f);
    Key(156);
    EXPECT_EQ(m_panel->GetSelectedIndex(), 0);  // within 0.2 s of the click
    m_timer.Set(10.3f);
    Key(156);
    EXPECT_EQ(m_panel->GetSelectedIndex(), 3);
    // Only the accepted key told the movie to move its mark; neither the click nor the refused key
    // did.
    ASSERT_EQ(Calls("SelectCharacterList").size(), 1u);
    EXPECT_EQ(Calls("SelectCharacterList")[0].Arg(0).GetNumber(), 3.0);
}

// ---- Start, gate and deletion -------------------------------------------------------

struct GateCase {
    const char* name;
    // State of the second password as the cases use it: 0 none chosen yet, 1 one exists and must
    // be entered, 2 settled, 3 blocked.
    std::uint8_t state;
    bool option;  // server option 1
    std::vector<int> answers;  // to the boxes opened, in order
    std::vector<std::vector<int>> entries;  // password pop-up entries
    std::vector<std::string> sent;  // bodies at the server
    // The ids of the boxes expected over the whole case, in order; an empty list demands that none
    // was opened.
    std::vector<int> boxes;
};

// Joins the panel fixture with a GateCase parameter, so each case runs with its own SetUp and
// TearDown and starts without a remembered entry.
class Gate : public CharacterSelect, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gate, SettlesThePasswordThenEntersTheGame) {
    const GateCase& c = GetParam();
    Connect();
    Fill({{0, Character(0x21, L"Aldra")}}, 0x21);
    // State and option are set before the click, because the start decides by them at once whether
    // to enter, to ask or to send.
    m_panel->SetSecondPasswordState(c.state);
    SetPasswordOption(c.option);
    Fire("onClickCharacterSelectStartBtn", {1});
    std::size_t answered = 0;
    // The list of boxes is read again for each answer, as an answer can open the next box; the
    // counter picks the first one not yet answered.
    for (int answer : c.answers) {
        const auto boxes = Boxes();
        ASSERT_GT(boxes.size(), answered);
        ASSERT_TRUE(uitest::AnswerBox(boxes[answered++], answer));
    }
    // Each entry is six values as the pop-up's buttons deliver them, one per digit. A second entry
    // serves as the confirmation of a new password.
    for (const auto& entry : c.entries) {
        std::vector<Scaleform::GFx::Value> args(entry.begin(), entry.end());
        Fire("onClickPasswordPopupConfirmButton", args);
    }
    const auto received = Received(c.sent.size());
    ASSERT_EQ(received.size(), c.sent.size());
    // Compares only the beginning of each body, as long as the expected text. The number of
    // requests was checked exactly above.
    for (std::size_t i = 0; i < c.sent.size(); ++i)
        EXPECT_EQ(received[i].substr(0, c.sent[i].size()), c.sent[i]) << i;
    EXPECT_EQ(Boxes(), c.boxes);
    // Whichever way the case ended, the panel must not still hold the first password entry.
    EXPECT_FALSE(m_panel->HoldsFirstEntry());
}

// In the bodies 03 17 is the command, then come the type, a two-byte length with the low byte
// first, and the digits as ASCII: the entry 1 to 6 gives 01, 06 00, 31 to 36. Declining and the
// blocked state send the types 3 and 4 with length 0. An entry containing 10 is dropped with no
// request and no box. The last argument names the cases, so their names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gate,
    ::testing::Values(
        GateCase{"OptionOffEntersAtOnce", 0, false, {}, {}, {"03 13 21 00 00 00"}, {}},
        GateCase{"NewPasswordChosenAndConfirmed", 0, true, {0}, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
                 {"03 17 01 06 00 31 32 33 34 35 36"}, {49720}},
        GateCase{"ChoiceDeclined", 0, true, {1}, {}, {"03 17 03 00 00"}, {49720}},
        GateCase{"SameDigitsRefused", 0, true, {0}, {{4, 4, 4, 4, 4, 4}}, {}, {49720, 49722}},
        GateCase{"ConfirmationDiffers", 0, true, {0}, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}}, {}, {49720, 49724}},
        GateCase{"ExistingEntered", 1, true, {}, {{9, 0, 1, 2, 3, 4}}, {"03 17 02 06 00 39 30 31 32 33 34"}, {}},
        GateCase{"ExistingSameDigits", 1, true, {}, {{7, 7, 7, 7, 7, 7}}, {}, {49724}},
        GateCase{"NotADigit", 1, true, {}, {{1, 2, 3, 4, 5, 10}}, {}, {}},
        GateCase{"SettledEnters", 2, true, {}, {}, {"03 13 21 00 00 00"}, {}},
        GateCase{"BlockedSendsType4", 3, true, {}, {}, {"03 17 04 00 00"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterSelect, AnswersCarryOnOrShowTheirError) {
    Fill({{0, Character(0x21, L"Aldra")}}, 0x21);
    SetPasswordOption(true);
    m_panel->SetSecondPasswordState(1);
    // With state 1 the start opens the entry pop-up and stays pending; the answers below decide
    // what becomes of it.
    Fire("onClickCharacterSelectStartBtn", {1});
    EXPECT_TRUE(m_panel->IsPasswordPopupShown());
    // The first argument is the result and the second the new state. An error in state 1 shows its
    // box but keeps the pop-up open for another try.
    m_panel->OnSecondPasswordAnswer(5, 1);  // wrong password: try again
    EXPECT_EQ(Boxes(), std::vector<int>{49724});
    EXPECT_TRUE(m_panel->IsPasswordPopupShown());
    // State 3 shows a box of its own and closes the pop-up although the result is 0, so the state
    // is looked at and not just the result.
    m_panel->OnSecondPasswordAnswer(0, 3);  // blocked
    EXPECT_EQ(Boxes(), (std::vector<int>{49724, 49726}));
    EXPECT_FALSE(m_panel->IsPasswordPopupShown());
    EXPECT_FALSE(Sent(3, 19));
    // The click is not repeated: the start asked for earlier survived both errors and is carried
    // out now.
    m_panel->OnSecondPasswordAnswer(0, 2);  // settled: the pending start goes on
    EXPECT_TRUE(Sent(3, 19));
    EXPECT_TRUE(m_panel->IsEnteringGame());
}

// Fills the quest, party and title managers with another character's data, starts the game and
// expects them empty. These managers are singletons, so without the reset the next character would
// inherit their contents.
TEST_F(CharacterSelect, EnteringTheGameLeavesThePreviousCharacterBehind) {
    Fill({{0, Character(0x21, L"Aldra")}}, 0x21);
    SetPasswordOption(false);
    ScriptHookJournal::Clear();
    // The character played before: its class and level, episode 7 accepted, and its party.
    qmtest::LoadQuestTables({{.id = 7, .minLevel = 40}}, {});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.SetClassInfo(4, 0);
    quests.SetPlayerLevel(30);
    quests.ApplyAcceptedEpisode(7, 0);
    // Proves that the episode was really there, so that its absence after the start is due to the
    // start.
    ASSERT_NE(quests.FindCompleteEpisode(7), nullptr);
    // A single default member is enough to make a party.
    CParty::GetInstance().SetMemberList(std::vector<SPartyInfo>(1));
    CParty::GetInstance().SetPartyLeaderID(0x21);
    // And its title list.
    TB_TITLE_INFO title{};
    title.key = 61;
    qmtest::LoadTableRows<TB_TITLE_INFO>({title});
    {
        // A local player is provided just while the title list is built and is gone again before
        // the start; the list itself has to remain, as the assertion after the block checks.
        qmtest::ScopedLocalPlayer before;
        CTitleManager::GetInstance().BuildTitleList({{61, 0}}, {});
    }
    ASSERT_NE(CTitleManager::GetInstance().FindTitle(61), nullptr);
    Fire("onClickCharacterSelectStartBtn", {1});
    EXPECT_TRUE(Sent(3, 19));
    EXPECT_EQ(CTitleManager::GetInstance().GetTitleCount(), 0);
    qmtest::LoadTableRows<TB_TITLE_INFO>({});
    EXPECT_EQ(quests.FindCompleteEpisode(7), nullptr);
    EXPECT_EQ(quests.FindProgressEpisode(7), nullptr);
    EXPECT_FALSE(CParty::GetInstance().IsParty());
    EXPECT_EQ(CParty::GetInstance().GetPartyLeaderID(), CParty::kNoLeader);
    qmtest::UnloadQuestTables();
}

TEST_F(CharacterSelect, AButtonSoundIsAskedForByItsWholeName) {
    // A name beyond Latin-1 reaches the sound kit as it is written, not cut
    // to the low byte of each character.
    VFmodManager::GlobalManager().ClearJournal();
    // The character U+0141 does not fit into one byte. Cut to its low byte 0x41 it would turn into
    // the letter A and the sound would be asked for as KlikA; as UTF-8 it is the two bytes C5 81.
    Fire("UISoundCall", {std::wstring(L"Klik\u0141"), 2});
    // Failed requests are collected too, since the test is about the name asked for and no such
    // sound needs to exist.
    std::vector<std::string> asked;
    for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
        if (e.op == VFmodJournalEntry::CreateEvent || e.op == VFmodJournalEntry::CreateEventFailed)
            asked.push_back(e.name);
    ASSERT_FALSE(asked.empty());
    for (const std::string& name : asked) EXPECT_EQ(name, "UI/Button/Klik\xC5\x81");
}

TEST_F(CharacterSelect, DeletionNeedsTheExactName) {
    Connect();
    Fill({{0, Character(0x21, L"Aldra")}, {1, Character(0x22, L"Brenn")}}, 0x21);
    Fire("onClickCharacterSelectDeleteBtn", {4});  // empty slot: nothing
    EXPECT_TRUE(Boxes().empty());
    Fire("onClickCharacterSelectDeleteBtn", {1});
    ASSERT_EQ(Boxes(), std::vector<int>{10001});
    ASSERT_TRUE(uitest::AnswerBox(10001, 0));  // option 1 off: straight to the pop-up
    ASSERT_EQ(Calls("OpenCharacterRemovePopup").size(), 1u);
    // The pop-up formats the level with the text row 728, "Lv {0}", and the default level 10; the
    // list writes its levels as "Lv.54" instead.
    EXPECT_EQ(Calls("OpenCharacterRemovePopup")[0].Arg(2).GetStringW(), L"Lv 10");
    EXPECT_TRUE(m_panel->IsRemovePopupOpen());
    // Differs from the stored name in the first letter's case only, which is enough to refuse: the
    // error box opens, the pop-up closes and no request goes out.
    Fire("onClickCharacterRemoveConfirm", {"brenn"});
    EXPECT_EQ(Boxes(), (std::vector<int>{10001, 5317}));
    EXPECT_FALSE(m_panel->IsRemovePopupOpen());
    EXPECT_TRUE(Received(0).empty());

    // The error box is answered first, and the whole way through question and pop-up is then
    // walked again, because the refusal ended the first attempt.
    ASSERT_TRUE(uitest::AnswerBox(5317, 0));
    Fire("onClickCharacterSelectDeleteBtn", {1});
    ASSERT_TRUE(uitest::AnswerBox(10001, 0));
    Fire("onClickCharacterRemoveConfirm", {"Brenn"});
    // The command 03 02 followed by the object id 0x22 in four bytes, low byte first; the
    // character is named by id, not by slot.
    EXPECT_EQ(Received(1), std::vector<std::string>{"03 02 22 00 00 00"});
}

TEST_F(CharacterSelect, EnterConfirmsTheRemovalOrStarts) {
    Fill({{0, Character(0x21, L"Aldra")}}, 0x21);
    // With no removal pop-up open, Enter is passed to the movie as a click on the start button.
    m_panel->EnterAction();
    EXPECT_EQ(Calls("SelectClick").size(), 1u);
    Fire("onClickCharacterSelectDeleteBtn", {0});
    ASSERT_TRUE(uitest::AnswerBox(10001, 0));
    // The same key now goes to the open pop-up. The start count below stays at 1, so one key press
    // never does both.
    m_panel->EnterAction();
    EXPECT_EQ(Calls("EnterRemoveCharacter").size(), 1u);
    EXPECT_EQ(Calls("SelectClick").size(), 1u);
}

// ---- Reordering, new characters, notices ------------------------------------------

TEST_F(CharacterSelect, SwapSendsOneBasedPositionsAndRefusesLargeOnes) {
    Connect();
    m_panel->SetEnable(true);
    // The movie counts slots from 0 and the request from 1: source 3 and target 0 are sent as 04
    // and 01.
    Fire("onClickCharacterSwap", {3, 0});
    // Sixteen bytes of the slot record, then source and target.
    EXPECT_EQ(Received(1), std::vector<std::string>{"03 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04 01"});
    // Source and target are tried one after the other, as each has its own check and its own log
    // line naming the refused value.
    Fire("onClickCharacterSwap", {27, 0});
    Fire("onClickCharacterSwap", {0, 27});
    EXPECT_TRUE(Received(0).empty());
    EXPECT_TRUE(uitest::LogHas("Character Change Slot Error : Src Slot[27]"));
    EXPECT_TRUE(uitest::LogHas("Character Change Slot Error : Dst Slot[27]"));
}

TEST_F(CharacterSelect, NewCharacterGoesToClassSelectWithItsSlot) {
    Fill({{0, Character(0x21, L"Aldra")}}, 0x21);
    // Index 9 lies just past the last slot, so the panel stays where it is; the valid slot 4 then
    // starts the change.
    Fire("onClickNewCharacterBtn", {9});
    EXPECT_FALSE(m_panel->IsGoingToCreation());
    Fire("onClickNewCharacterBtn", {4});
    EXPECT_TRUE(m_panel->IsGoingToCreation());
    EXPECT_EQ(FindUIPanel<CharacterCustormizingPanel_cl>()->GetTargetSlot(), 4);
    // The step is only reserved at this point; the scene carries it out later.
    EXPECT_EQ(m_login->GetReservedPanelStep(), VPanelStep_ClassSelect);
    // Going to creation blocks slot clicks.
    Fire("onClickCharacterSelect", {0});
    // The log line is checked because the selection could not tell: slot 0 is already selected,
    // and a click that was taken would leave it the same.
    EXPECT_FALSE(uitest::LogHas("onClickCharacterSelect : 0"));
}

// A reserved character goes into the first empty slot: the customising
// step it opens sends its creation for that slot, not for one chosen
// earlier with the new-character button.
TEST_F(CharacterSelect, AReservedCharacterIsCreatedInTheFirstEmptySlot) {
    // Slots 0 and 1 are taken, so the first empty one is 2.
    Fill({{0, Character(0x21, L"Aldra")}, {1, Character(0x22, L"Brennik")}}, 0x21);
    ASSERT_NE(FindUIPanel<CharacterCreatePanel_cl>(), nullptr);
    auto* customizing = FindUIPanel<CharacterCustormizingPanel_cl>();
    ASSERT_NE(customizing, nullptr);
    customizing->SetTargetSlot(6);  // left by an earlier new-character click
    // The click below passes the position in this list. The entry gives the name Vela and class 3,
    // which must arrive in the customising panel.
    m_login->SetPresetCharacters({{1, L"Vela", 3, 99}});
    Fire("onClickReservedCharacter", {0});
    ASSERT_TRUE(m_panel->IsGoingToCreation());
    ASSERT_EQ(m_login->GetReservedPanelStep(), VPanelStep_Custormizing);
    // The click only reserved the step, so the test carries it out by hand. The target slot is
    // checked after this, because opening the step must not bring back the old 6.
    m_login->OnTransitionPanelStep(VPanelStep_Custormizing);
    EXPECT_EQ(customizing->GetTargetSlot(), 2);
    EXPECT_EQ(customizing->GetCharacterClass(), 3);
    EXPECT_EQ(customizing->GetCharacterName(), L"Vela");
}

TEST_F(CharacterSelect, NoticeLinksOpenOnlyWebAddresses) {
    Fire("onClickNoticeLink", {"https://example.org/news"});
    Fire("onClickNoticeLink", {"C:\\Windows\\calc.exe"});
    Fire("onClickNoticeLink", {""});
    const auto& shell = Win32Process::ShellJournal();
    // One entry after three clicks: the file path and the empty text never reached the shell.
    ASSERT_EQ(shell.size(), 1u);
    // The address may be passed as the file or as a parameter of a launched program; both forms
    // are accepted.
    EXPECT_EQ(shell[0].parameters.empty() ? shell[0].file : shell[0].parameters, "https://example.org/news");
    EXPECT_TRUE(uitest::LogHas("not a web link"));

    CNoticePopupManager::GetInstance().SetNotices({{1, 1, L"img"}, {2, 1, L"other"}, {3, 1, L"0"}});
    m_panel->ShowNotices(true);
    // Three notices are set, but a single one is handed to the movie when the pop-up opens.
    ASSERT_EQ(Calls("AddPopupNotice").size(), 1u);
    EXPECT_EQ(Calls("AddPopupNotice")[0].Arg(1).GetStringW(), L"LocalizeImage\\Notice\\img");
    Key(154);
    EXPECT_FALSE(m_panel->IsNoticePopupShown());
}

TEST_F(CharacterSelect, ExitQuitsOnlyOnTheFirstButton) {
    Fire("onClickExitBtn");
    ASSERT_EQ(Boxes(), std::vector<int>{49003});
    // Answer 1 is the second button. It closes the box without quitting, and the exit has to be
    // asked for again.
    ASSERT_TRUE(uitest::AnswerBox(49003, 1));
    EXPECT_FALSE(uitest::LogHas("g_spApp->Quit()"));
    Fire("onClickExitBtn");
    ASSERT_TRUE(uitest::AnswerBox(49003, 0));
    EXPECT_TRUE(uitest::LogHas("CharacterSelectPanel_cl::onClickExitBtn() -> g_spApp->Quit()"));
}

// Brings the panel into the middle of choosing a password and fills the head-up display, then
// hides it. The password entry and pop-ups must be gone, while slots and selection stay for the
// next Show.
TEST_F(CharacterSelect, HideClosesThePopUpsAndForgetsTheEntry) {
    Fill({{0, Character(0x21, L"Aldra")}}, 0x21);
    SetPasswordOption(true);
    m_panel->SetSecondPasswordState(0);
    Fire("onClickCharacterSelectStartBtn", {1});
    ASSERT_TRUE(uitest::AnswerBox(49720, 0));
    Fire("onClickPasswordPopupConfirmButton", {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(m_panel->HoldsFirstEntry());  // waiting for the confirmation
    EXPECT_EQ(m_panel->GetPasswordEntryMode(), CharacterSelectPanel_cl::kEntryConfirm);
    // The game's head-up display loses its buff icons and class cross-hair.
    InGamePanel_cl* game = GetInGamePanel();
    ASSERT_NE(game, nullptr);
    auto* hud = game->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex);
    ASSERT_NE(hud, nullptr);
    TB_BUFF_SCRIPT script{};
    // The buff finds its icon through its script id, so a script row with the same id is needed
    // before the icon can be added.
    script.key = 27001, script.iconName = L"Icon/Buff/Ward";
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({script});
    TB_BUFF buff{};
    buff.key = 27001, buff.scriptId = 27001, buff.effectValueMs = 30000;
    hud->AddBuffIcon(buff);
    // Proves that an icon was there; otherwise the empty list after Hide would say nothing.
    ASSERT_EQ(hud->GetBuffIconList(false).size(), 1u);
    hud->SetCrossHairOverride(7);
    hud->SetCrossHairType(3);
    m_panel->Hide();
    EXPECT_FALSE(m_panel->HoldsFirstEntry());
    EXPECT_FALSE(m_panel->IsPasswordPopupShown());
    EXPECT_FALSE(m_panel->IsRemovePopupOpen());
    EXPECT_EQ(m_panel->GetSelectedIndex(), 0);  // the selection and slots stay
    EXPECT_NE(m_panel->GetCharacterSlot(0), nullptr);
    EXPECT_TRUE(hud->GetBuffIconList(false).empty());
    EXPECT_EQ(hud->GetCrossHairOverride(), 0);
    EXPECT_EQ(hud->GetCrossHairType(), 0);
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
}

// Showing the panel stands the world's physics still.
TEST_F(CharacterSelect, ShowPausesThePhysics) {
    // Lives on the stack while the application holds its address, so the pointer is reset before
    // the test ends.
    IVisPhysicsModule_cl physics;
    GetOrCreateVisionApp()->SetPhysicsModule(&physics);
    m_panel->Show();
    EXPECT_TRUE(physics.IsPaused());
    GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
}

TEST_F(CharacterSelect, TheServerNameIsTheChosenServersTextCutToItsBuffer) {
    // "SetText"'s second text is the name of the server chosen: the text
    // 5329 + its id, whole at the table's longest (511 units); empty for a
    // missing text or before a server was chosen.
    const std::wstring longName(511, L'x');
    // Replaces the whole text table. Server 0 reads 5329 and server 2 reads 5331; 5330 is left out
    // on purpose for the case of server 1.
    qmtest::LoadTableRows<TB_UI_STRING>({TextRow(5329, L"First"), TextRow(5331, longName.c_str())});
    struct Case {
        int serverId;
        std::wstring name;
    } cases[] = {{0, L"First"}, {2, longName}, {1, L""}, {-1, L""}};
    // Shows the panel again for each server, since the name is passed to the movie on Show and not
    // when the id is set. The longest name must arrive without losing its last character.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverId);
        m_panel->SetServerId(c.serverId);
        UiMovie::ClearJournal();
        m_panel->Show();
        const auto texts = Calls("SetText");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Arg(1).GetStringW(), c.name);
    }
}

// ---- Representative character ---------------------------------------------------

TEST_F(CharacterSelect, CoolDownDisplayOnTheSetClock) {
    struct Case {
        std::int64_t ago;
        const wchar_t* text;
        bool done;
    };
    // With 24 hours as 86400 seconds: 3600 ago leaves 82800, shown as 23:00; 90 left is shown as
    // 00:01; 30 left is shown as 00:00. The display has no seconds, so the last case within the
    // span already counts as done, and an overrun stays at 00:00 rather than going negative.
    const Case cases[] = {{3600, L"23:00", false}, {86400 - 90, L"00:01", false}, {86400 - 30, L"00:00", true},
                          {90000, L"00:00", true}};
    for (const Case& c : cases) {
        UiMovie::ClearJournal();
        m_panel->UpdateRepresentResetTime(1700000000 - c.ago);
        const auto shown = Calls("SetRepresentResetTime");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Arg(0).GetStringW(), c.text) << c.ago;
        EXPECT_EQ(shown[0].Arg(1).GetBool(), c.done) << c.ago;
    }
    // Without the cool-down row there is no waiting time at all, even for a change made this very
    // second.
    qmtest::LoadTableRows<TB_COMMON>({});
    EXPECT_EQ(CharacterSelectPanel_cl::GetRepresentRemainSeconds(1700000000), 0);
}

TEST_F(CharacterSelect, RepresentativeChoiceAsksAndSendsOnlyOnYes) {
    STCharacterList list;
    list.characters = InSlots({Character(0x21, L"A"), Character(0x22, L"B")});
    list.representativeCharId = 0x21;
    // 90000 seconds lie beyond the 86400 of the cool-down, so the choices below are not held up by
    // it.
    list.representativeChangeTime = 1700000000 - 90000;
    list.listValue1 = 0x21;
    Deliver(3, 18, list);
    Connect();
    Fire("onChangeRepresentCharacter", {0});  // already the representative
    EXPECT_EQ(Boxes(), std::vector<int>{59637});
    Fire("onChangeRepresentCharacter", {5});  // empty slot
    EXPECT_EQ(Boxes().size(), 1u);
    Fire("onChangeRepresentCharacter", {1});
    EXPECT_EQ(Boxes(), (std::vector<int>{59637, 59632}));
    // Answer 1 declines. Nothing is sent, and the same choice can be made again afterwards.
    ASSERT_TRUE(uitest::AnswerBox(59632, 1));
    EXPECT_TRUE(Received(0).empty());
    Fire("onChangeRepresentCharacter", {1});
    ASSERT_TRUE(uitest::AnswerBox(59632, 0));
    const auto received = Received(1);
    ASSERT_EQ(received.size(), 1u);
    // 23 characters are eight bytes with their spaces: the command, four zero bytes and the low
    // half of the chosen id 0x22. What follows is left unchecked.
    EXPECT_EQ(received[0].substr(0, 23), "03 0F 00 00 00 00 22 00");

    // A refused check blocks the next choice.
    XPacket check(3, 13);
    // A value other than 0 is the refusal; the panel keeps it and answers the next choice with box
    // 59633 in place of the question.
    check.Write<std::int32_t>(1);
    DeliverPacket(check);
    CDebugLog::ClearAll();
    Fire("onChangeRepresentCharacter", {1});
    EXPECT_EQ(Boxes(), (std::vector<int>{59633}));
    Fire("onSelectChangeRepresentList");
    EXPECT_EQ(Boxes().size(), 1u);  // no cool-down runs
}

TEST_F(CharacterSelect, ThePromptAfterTheSceneChangeNeedsNoRepresentativeAndNoCoolDown) {
    struct Case {
        std::uint32_t representative;
        std::int64_t ago;
        bool prompt;
    };
    // Just the first case meets both conditions: no representative, and a change longer ago than
    // 86400 seconds. The second fails on the age of 60 seconds, the third on the existing
    // representative 0x21.
    for (const Case& c : {Case{0, 90000, true}, Case{0, 60, false}, Case{0x21, 90000, false}}) {
        STCharacterList list;
        list.characters = InSlots({Character(0x21, L"A")});
        list.representativeCharId = c.representative;
        list.representativeChangeTime = static_cast<std::uint64_t>(1700000000 - c.ago);
        list.listValue1 = 0x21;
        Deliver(3, 18, list);
        // Cleared after the list is delivered, so a box counted below was opened by the end of the
        // panel change.
        CDebugLog::ClearAll();
        m_panel->OnPanelShiftEnd();
        // Compares two truth values: when no prompt is due, the list of boxes must merely differ
        // from this single id.
        EXPECT_EQ(Boxes() == std::vector<int>{59630}, c.prompt) << c.representative << " " << c.ago;
    }
}

}  // namespace

}  // namespace character_select_panel_test
