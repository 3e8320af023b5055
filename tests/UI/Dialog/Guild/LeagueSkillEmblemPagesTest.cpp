// The guild window's skill, emblem, raid and attendance pages and its
// refresh cycle, over the movie journal, the message boxes, the chat and a
// loopback server that receives the requests' bytes. League answers go in
// as the bytes the server sends.
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/RankingRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "Scene/LoginScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/ServerErrorReplies.h"
#include "Scene/WorldFlags.h"
#include "System/CGameServerTimeManager.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEAGUESKILL_SCRIPT.h"
#include "Table/Rows/TB_LEAGUE_ATTENDANCE.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "Table/Rows/TB_LEAGUE_RAID.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialogEx_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace league_skill_emblem_pages_test {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;
using Bytes = std::vector<std::uint8_t>;

// The own character's id. SetUp gives it to the local player, JoinLeague makes it the league's
// master and its one member, and the party tests use it as the leader's id. It also stands in
// request bodies, where PutU32 turns it into the bytes 5, 0, 0, 0.
constexpr std::uint32_t kMe = 5;
// The four bytes all differ, so a request that wrote the id in another byte order or width would
// not match the expected body. As sent it reads 04 03 02 01.
constexpr std::uint32_t kLeagueId = 0x01020304;
// The message boxes the pages may open. LoadTables builds one popup row for each id from 0 up, and
// Clean closes them all by id. The -1 at the end stands for the raid entry notice, which has no
// popup row but must still be closed between cases. A new box id belongs here, or it has neither a
// row nor a clean-up.
const std::vector<int> kBoxes = {57048, 21049, 21047, 21048, 28743, 28742, 21060, 21046, 21061,
                                 21045, 21059, 38110, 38117, 58604, 38112, 28715, -1};

// Writes the low byte first, by shifting 0, 8, 16 and 24 bits. 0x01020304 is appended as 04 03 02
// 01, so the result does not depend on the byte order of the machine that runs the test.
void PutU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Low byte first again. The raid id 7 gives 07 00, and the first cast drops the upper half of the
// value instead of failing on it.
void PutU16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// A request's body as the server receives it: main, sub and the fields.
Bytes Body(std::uint8_t main, std::uint8_t sub, const Bytes& fields) {
    // The two command bytes come before the fields because OneFrame returns the received body with
    // them in front. The expected and received vectors can then be compared whole, which also
    // catches surplus bytes at the end.
    Bytes out{main, sub};
    out.insert(out.end(), fields.begin(), fields.end());
    return out;
}

// Builds one level of one skill. Rows of the same slot form a chain through next: 51 leads to 52,
// 52 to 53, and 53 ends it with 0. The points and fund are the price of reaching this row's level,
// so an upgrade is priced by the row it leads to and not by the row already held.
TB_LEAGUE_SKILL SkillRow(std::uint32_t id, std::uint32_t kind, std::uint32_t level, std::uint32_t slot,
                         std::uint32_t next, std::uint32_t requiredLevel, std::uint32_t points, std::uint32_t fund,
                         std::uint32_t script) {
    TB_LEAGUE_SKILL row{};
    // The columns no reader takes hold values that no case expects, so a
    // reader of a neighbouring column (the slot one column early, the costs
    // three columns early) gives a wrong answer.
    row.f4 = 90 + slot, row.f9 = 77777, row.f10 = 66666;
    // Gives each slot its own effect value, for example 45 for slot 5, so a value read from
    // another slot's row is recognisable. The bonus test overwrites it for the two rows whose
    // value it expects.
    row.effectValue = 40 + slot;
    row.key = id;
    row.kind = kind;
    row.level = level;
    row.slot = slot;
    row.nextRowId = next;
    row.requiredLeagueLevel = requiredLevel;
    row.pointCost = points;
    row.fundCost = fund;
    row.scriptId = script;
    return row;
}

// Fills the fields these tests rely on and leaves the others at the record's defaults. The
// position decides what a member may do: JoinLeague passes the master's grade, and the raid
// opening test passes 4 and 5.
LeagueMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint8_t position) {
    LeagueMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.position = position;
    m.online = 1;
    return m;
}

// The fixture joins two sides. Requests leave through the real socket and are read back from a
// loopback server as bytes, while answers are built as packets and given to the scene's handlers.
// What the window shows is read from the movie journal, so the helpers below mostly search that
// journal. The managers and tables are global, which is why SetUp and TearDown both reset them.
class GuildPagesTest : public uitest::UIManagerTest {
protected:
    // The order matters. The server must run before the socket connects, and the tables must be
    // loaded before BuildMarkLists builds the symbol and background lists from them. The window is
    // looked up after the container's load callback has fired. A failed ASSERT here skips the test
    // body, but TearDown still runs, so TearDown must cope with a set-up that stopped halfway.
    void SetUp() override {
        UIManagerTest::SetUp();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        CLeagueManager::GetInstance().Release();
        CParty::GetInstance().DeleteParty();
        LoadTables();
        // The local player is created here and not with the fixture, so its lifetime lies between
        // SetUp and the reset in TearDown.
        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetNameW(L"Own");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<LeagueInfoDialogEx_cl>(LeagueInfoDialogEx_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        ASSERT_NE(inventory, nullptr);
        CLeagueManager::GetInstance().BuildMarkLists();
        // Drops what the set-up itself wrote to the journal and sent, so a test starts counting
        // from zero.
        Clean();
    }
    // Undoes the global state while the objects it hangs on still exist: boxes and chat first,
    // then managers and tables, then the player, the socket and its server, and the base class
    // last. Loading an empty row list empties a table. The raid and maze tables are not in this
    // list; the raid list test, which fills them, empties them at its own end.
    void TearDown() override {
        Clean();
        CLeagueManager::GetInstance().Release();
        CParty::GetInstance().DeleteParty();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_LEAGUE_INFO>({});
        qmtest::LoadTableRows<TB_LEAGUE_SKILL>({});
        qmtest::LoadTableRows<TB_LEAGUESKILL_SCRIPT>({});
        qmtest::LoadTableRows<TB_LEAGUE_MARK>({});
        qmtest::LoadTableRows<TB_COMMON>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_LEAGUE_ATTENDANCE>({});
        qmtest::LoadTableRows<TB_DISTRICT>({});
        // The raid entry test sets the channel to 1 and leaves it so; the next test has to find 0
        // again.
        g_byCurrentChannel = 0;
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }

    // Loads small tables made for these tests. Many expectations are worked out from the numbers
    // here, so a changed cost, level or text changes results far below.
    static void LoadTables() {
        std::vector<TB_UI_STRING> texts;
        // These texts need no argument. Each reads as T followed by its own id, such as T28240, so
        // an expectation names the very row the window must have asked for.
        std::set<std::uint32_t> plain = {28001, 28240, 28241, 28259, 28741, 28234, 28232, 28233, 1,
                                         28725, 49600, 37016, 37010, 37011, 37012, 37013, 37014, 37015};
        for (std::uint32_t id : plain) texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // The body of every box made below. It shows the arguments in order between bars, as in
        // Skill505|1|100. A place holder that got no argument stays visible: the reset box passes
        // its cost alone and reads 500|{1}|{2}.
        texts.push_back(uitest::TextRow(28002, L"{0}|{1}|{2}"));
        texts.push_back(uitest::TextRow(28123, L"level {0}"));
        texts.push_back(uitest::TextRow(28221, L"{0}/{1}"));
        texts.push_back(uitest::TextRow(28222, L"xp {0}"));
        texts.push_back(uitest::TextRow(28229, L"points {0}"));
        texts.push_back(uitest::TextRow(28244, L"cost {0}"));
        texts.push_back(uitest::TextRow(28718, L"mine {0}"));
        texts.push_back(uitest::TextRow(28719, L"today {0}"));
        texts.push_back(uitest::TextRow(28724, L"held {0}"));
        texts.push_back(uitest::TextRow(38104, L"Open"));
        texts.push_back(uitest::TextRow(38105, L"Enter"));
        texts.push_back(uitest::TextRow(38107, L"score {0}"));
        texts.push_back(uitest::TextRow(38108, L"costs {0}"));
        texts.push_back(uitest::TextRow(38109, L"at {0}"));
        texts.push_back(uitest::TextRow(38113, L"until {0}-{1}-{2} {3}:{4}"));
        texts.push_back(uitest::TextRow(9401, L"Raid Hall"));
        texts.push_back(uitest::TextRow(55040, L" are offline"));
        texts.push_back(uitest::TextRow(55041, L" are elsewhere"));
        texts.push_back(uitest::TextRow(55047, L" are on another channel"));
        // The set hands out its ids in ascending order, but the texts with place holders were
        // added after them, so the whole list is put in key order before it is loaded.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (int id : kBoxes) {
            // Leaves out the notice's -1, which would turn into 65535 in the row's 16-bit key.
            if (id < 0) continue;
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 28001;
            row.bodyTextId = 28002;
            popups.push_back(row);
        }
        std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Levels 1 to 3: goals 100, 200 and 0; capacities 48, 100, 144;
        // points 1, 1 and 0; tooltip values 11, 77, 88.
        std::vector<TB_LEAGUE_INFO> levels;
        // The skill points add up over the levels: a league of level 2 has 1 + 1 = 2 in total. The
        // goal of 0 at level 3 marks the end of the table's progress, and level 4 and above have
        // no row at all, which the test with level 5 uses.
        const std::uint32_t goal[] = {100, 200, 0}, capacity[] = {48, 100, 144}, points[] = {1, 1, 0},
                            tip[] = {11, 77, 88};
        for (std::uint32_t i = 0; i < 3; ++i) {
            TB_LEAGUE_INFO row{};
            row.key = i + 1;
            row.level = i + 1;
            row.nextLevelExp = goal[i];
            row.inventorySlots = capacity[i];
            row.skillPoints = points[i];
            row.expTooltipValue = tip[i];
            levels.push_back(row);
        }
        qmtest::LoadTableRows<TB_LEAGUE_INFO>(levels);
        // Slot 1 basic (two levels), slot 2 normal (two levels, the emblem
        // skill), slot 3 normal needing league level 5, slot 4 without a
        // script, slot 5 normal with three levels.
        qmtest::LoadTableRows<TB_LEAGUE_SKILL>({
            SkillRow(11, 0, 1, 1, 12, 1, 1, 100, 501), SkillRow(12, 0, 2, 1, 0, 2, 1, 200, 501),
            SkillRow(21, 1, 1, 2, 22, 1, 1, 100, 502), SkillRow(22, 1, 2, 2, 0, 3, 2, 300, 502),
            SkillRow(31, 1, 1, 3, 0, 5, 1, 100, 503), SkillRow(41, 1, 1, 4, 0, 1, 1, 100, 0),
            SkillRow(51, 1, 1, 5, 52, 1, 1, 100, 505), SkillRow(52, 1, 2, 5, 53, 1, 1, 150, 505),
            SkillRow(53, 1, 3, 5, 0, 1, 1, 250, 505),
        });
        // One script for each skill that has one, with names made from the id. There is none for
        // slot 4, whose skill row carries script id 0, so that slot is the case of a skill that
        // has neither icon nor name.
        std::vector<TB_LEAGUESKILL_SCRIPT> scripts;
        for (std::uint16_t id : {501, 502, 503, 505}) {
            TB_LEAGUESKILL_SCRIPT s{};
            s.key = id;
            s.iconName = L"icon" + std::to_wstring(id);
            s.markedText = L"Skill" + std::to_wstring(id);
            scripts.push_back(s);
        }
        qmtest::LoadTableRows<TB_LEAGUESKILL_SCRIPT>(scripts);
        std::vector<TB_LEAGUE_MARK> marks;
        // Pairs of id and kind: 1 and 2 are symbols (kind 0), 3 and 4 are backgrounds (kind 1).
        // The ids do not overlap, so a mark put on the wrong side of an emblem shows in its image
        // name. In a card, 3 << 16 | 2 means background 3 with symbol 2.
        const std::pair<std::uint32_t, std::uint32_t> kinds[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}};
        for (auto [id, kind] : kinds) {
            TB_LEAGUE_MARK m{};
            m.key = id;
            m.kind = kind;
            m.imageName = L"mark" + std::to_wstring(id);
            marks.push_back(m);
        }
        qmtest::LoadTableRows<TB_LEAGUE_MARK>(marks);
        TB_COMMON cost{};
        // The price of a skill reset. The table holds it as a float, yet the box must show it as
        // 500, and a fund of exactly 500 must be enough while 499 is not.
        cost.key = 21201;
        cost.value = 500.0f;
        qmtest::LoadTableRows<TB_COMMON>({cost});
        // Item 9800 is an emblem-change item (kind 98); 7001 a reward with a
        // script, 7002 one without.
        TB_ITEM_CLASSIFY emblemKind{};
        emblemKind.key = 980;
        emblemKind.subKind = 98;
        TB_ITEM_CLASSIFY rewardKind{};
        rewardKind.key = 981;
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({emblemKind, rewardKind});
        // What counts is the keys and classes given below. The emblem-change item is the row held
        // in bare: key 9800, class 980, whose subKind is 98. The row held in emblemItem is reward
        // 7001, with grade 2, so a slot mask path is expected for it, and a script. The row held
        // in reward is 7002, which has neither.
        TB_ITEM emblemItem{}, reward{}, bare{};
        emblemItem.key = 7001;
        emblemItem.grade = 2;
        emblemItem.scriptId = 7001;
        emblemItem.classifyId = 981;
        reward.key = 7002;
        bare.key = 9800;
        bare.classifyId = 980;
        qmtest::LoadTableRows<TB_ITEM>({emblemItem, reward, bare});
        TB_ITEM_SCRIPT script{};
        script.key = 7001;
        script.iconName = L"reward";
        script.markedText = L"Reward";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    }

    // The window's clips as the movie hands them over; the lists have room
    // for 20 rows.
    void LoadClips(bool withHistory = true) {
        // Builds the two clip trees by hand, below the root and with the names the dialog looks
        // up. The load callbacks are fired at the end, when the trees are complete, because the
        // window receives the clips through them.
        Value clip = UiMovie::AddClip(root, "LeagueWindowClip");
        Value skill = UiMovie::AddClip(clip, "LeagueSkill");
        UiMovie::Define(UiMovie::AddClip(skill, "SkillList"), "rowCount", Value(20));
        // Without this branch the window clip has no list2 at all, which is the layout the test of
        // a root without the history list needs.
        if (withHistory) {
            Value list2 = UiMovie::AddClip(clip, "list2");
            UiMovie::Define(UiMovie::AddClip(list2, "StileList"), "rowCount", Value(20));
        }
        UiMovie::AddClip(clip, "valueTxt0");
        UiMovie::AddClip(clip, "valueTxt1");
        UiMovie::AddClip(UiMovie::AddClip(clip, "tooltipExp"), "txt1");
        Value popup = UiMovie::AddClip(root, "LeagueMasterClip");
        Value box1 = UiMovie::AddClip(popup, "box1");
        UiMovie::Define(UiMovie::AddClip(box1, "BasicList"), "rowCount", Value(20));
        UiMovie::Define(UiMovie::AddClip(box1, "NormalList"), "rowCount", Value(20));
        Value box2 = UiMovie::AddClip(popup, "box2");
        UiMovie::Define(UiMovie::AddClip(box2, "SymbolList"), "rowCount", Value(20));
        UiMovie::Define(UiMovie::AddClip(box2, "BackgroundList"), "rowCount", Value(20));
        UiMovie::AddClip(box2, "btn");
        UiMovie::AddClip(box2, "Symbol");
        UiMovie::AddClip(box2, "Background");
        // The dialog gets its clips here, not by searching the movie. A test that needs drawn
        // output must therefore call LoadClips first; whatever the callbacks draw is removed by
        // the Clean that follows in most tests.
        Fire(movie, "onLoadLeagueWindow", {clip});
        Fire(movie, "onLoadLeagueMasterPopup", {popup});
    }
    // A league of level 2 with the own character its master.
    static void JoinLeague(std::uint8_t level = 2, std::uint64_t fund = 1000, std::uint8_t points = 2,
                           std::uint32_t card = 0, std::uint8_t slot2Level = 1) {
        // Puts the own character into a fresh league in the same steps as the league information
        // answer: forget the old league, store the new one, then the members. A test may call it
        // again for its next case, and nothing learned in the previous case remains.
        STLeagueInfo info;
        info.leagueId = kLeagueId;
        info.leagueName = L"Oak";
        info.leagueLevel = level;
        info.experience = 50;
        info.fund = fund;
        info.masterId = kMe;
        // The skill points still available, not the total. The total comes from the level table,
        // so 1 available at level 2 means that one of two points is spent.
        info.secondByte = points;
        // The emblem packed into 32 bits: the background in the upper half and the symbol in the
        // lower. 0 stands for a league without an emblem.
        info.leagueMark = card;
        // The array counts from 0 and the slots from 1, so index 1 is slot 2, the emblem skill.
        // Level 0 means not learned.
        info.skillLevels[1] = slot2Level;
        CLeagueManager& m = CLeagueManager::GetInstance();
        m.ClearMyLeagueInfo(true);  // as the league information answer does
        m.SetMyLeagueInfo(info);
        m.SetMembers({Member(kMe, L"Own", kLeagueMasterGrade)});
    }
    // Forgets what was seen so far, so that a following count covers just the next step. It leaves
    // the league, the inventory, the window's refresh bits and its selection as they are. A test
    // that expects exact refresh bits has to clear those itself.
    void Clean() {
        UiMovie::ClearJournal();
        // The client's own record of sent commands, kept apart from the frames the server
        // received. Both are emptied, or a request from the previous step would be counted or
        // found again.
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        server.ClearFrames();
        if (MessageBoxDialog_cl* box = Box())
            for (int id : kBoxes) box->RemoveIfOpen(id);
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->ClearLines();
        CDebugLog::ClearAll();
    }
    // Sends an answer the way a real one arrives. The packet is turned into bytes and read again
    // through a second packet over those bytes, so a handler that reads the wrong width or order
    // fails here. The handler is found by its command key, which also proves that it is
    // registered. The frame lives until the handler has returned, because the view is built from a
    // span over it.
    void Deliver(const XPacket& built) {
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // Body is here the type of the record and hides the function of the same name. The record goes
    // through the shared codec under main command 34. An ASSERT that fails inside this helper ends
    // the helper alone; the test carries on and fails at its next expectation.
    template <class Body>
    void DeliverRecord(std::uint8_t sub, const Body& body) {
        XPacket m(34, sub);
        ASSERT_TRUE(Wire::WriteRecord(m, body));
        Deliver(m);
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // The id is the third argument of the last OpenMessageBox call. The answer is 0 when no box
    // was opened since the last Clean. It tells which box was opened last, not whether it is still
    // open: after an answer it still names the answered box until another one opens.
    static int CurrentBox() {
        const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
        return opened.empty() ? 0 : static_cast<int>(opened.back().Arg(2).GetNumber());
    }
    // The second argument of the same call, with the place holders already filled in. It is empty
    // when no box was opened since the last Clean, just as it would be for a box without a text.
    static std::wstring LastBoxBody() {
        const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
        return opened.empty() ? std::wstring() : opened.back().Arg(1).GetStringW();
    }
    static int BoxesOpened() {
        return static_cast<int>(UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox").size());
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Counts requests by command pair as soon as the client has sent them, without waiting for the
    // server. Use it to show how often something was sent; OneFrame is the one that checks the
    // bytes.
    static int SentCount(std::uint8_t main, std::uint8_t sub) {
        const auto sent = Sent();
        return static_cast<int>(std::count(sent.begin(), sent.end(), std::make_pair(main, sub)));
    }
    // The body of the one (main, sub) frame the server got (other frames,
    // such as Open's attendance question, may come with it).
    Bytes OneFrame(std::uint8_t main, std::uint8_t sub) {
        // The frame arrives over a real connection, so the helper polls: up to 500 rounds, each
        // waiting briefly for one more frame and then scanning them all. The rescan does not count
        // a frame twice, because the loop ends with the first round that finds a match. Finding
        // none or several fails the expectation, and an empty result also makes the caller's
        // comparison fail.
        std::vector<Bytes> found;
        for (int wait = 0; wait < 500 && found.empty(); ++wait) {
            server.WaitForFrames(server.GetFrames().size() + 1, 10);
            for (const qmloop::ReceivedFrame& f : server.GetFrames())
                if (f.Main() == main && f.Sub() == sub) found.emplace_back(f.body.begin(), f.body.end());
        }
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? Bytes() : found[0];
    }
    // The functions called on a clip, in order.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function = {}) const {
        // The clip is matched as a part of the path, so "LeagueWindowClip" also takes in calls on
        // clips nested below it. With no function name the calls of all functions are returned,
        // which the attendance test uses to check their order.
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    // A clip by its path below the root ("LeagueMasterClip/box2/SymbolList").
    Value Clip(const std::string& path) const {
        // Goes down one name at a time. For LeagueMasterClip/box2/SymbolList the parts start at 0,
        // 17 and 22, and the last one has no slash after it, which ends the loop. A name that does
        // not exist gives an undefined value instead of a failed test.
        Value at = root;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            Value next;
            if (!at.GetMember(part.c_str(), &next)) return Value();
            at = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    // The objects of the data provider a list was given last (none while it
    // has none).
    std::vector<Value> Items(const std::string& path) const {
        // The list itself holds just a reference to its data provider, so the helper looks in the
        // journal for the creation whose result is that same object and copies the array it was
        // created with. That entry must still be in the journal: after a Clean the list reads as
        // empty until it is given new data. Where emptiness is the point, check with Trace that
        // the list really was redrawn.
        Value provider;
        if (!Clip(path).GetMember("dataProvider", &provider)) return {};
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Create, movie, "CreateObject")) {
            if (!e.result.IsSameObject(provider) || e.args.empty() || !e.args[0].IsArray()) continue;
            std::vector<Value> out;
            for (unsigned i = 0; i < e.args[0].GetArraySize(); ++i) {
                Value item;
                e.args[0].GetElement(i, &item);
                out.push_back(item);
            }
            return out;
        }
        return {};
    }
    // Reads one member of a list item or clip. A member that is not there gives an undefined
    // value, so a test that cares about the type, such as number or bool, asks the value for it.
    static Value Field(const Value& item, const char* name) {
        Value v;
        item.GetMember(name, &v);
        return v;
    }
    // The places the list data went to and the markers of the functions,
    // in order: "data:<list>" for a new data provider, the function name
    // for a call on the window's clips.
    std::vector<std::string> Trace(const std::set<std::string>& functions) const {
        // Turns the journal into a short list of marks whose order can be compared. New data
        // providers and text changes are noted always, the functions just when named, so an empty
        // set still reports list and text updates. The clip's name is what follows the last slash;
        // for a path without one, npos + 1 is 0 and the whole path is taken.
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Journal()) {
            if (e.kind == EntryKind::SetMember && e.function == "dataProvider")
                out.push_back("data:" + e.path.substr(e.path.rfind('/') + 1));
            else if (e.kind == EntryKind::SetMember && e.function == "text")
                out.push_back("text:" + e.path.substr(e.path.rfind('/') + 1));
            else if (e.kind == EntryKind::Invoke && functions.count(e.function))
                out.push_back(e.function);
        }
        return out;
    }
    // Puts emblem-change items into one inventory slot. The bag and slot matter as well as the
    // count: the emblem request carries the slot, and the popup shows the count as "held 3".
    void GiveEmblemItem(int bag, int slot, std::uint16_t count = 1) {
        STItemInfo item;
        item.itemId = 9800;
        item.serial = 500 + slot;
        item.count = count;
        ASSERT_TRUE(inventory->SetSlotItem(bag, slot, item));
    }

    // The helpers and the tests share these. The raw pointers are borrowed from the panel and the
    // movie manager and are not deleted here. They are set in SetUp and must not be used after the
    // base class has torn the interface down.
    qmloop::LoopbackServer server;
    std::optional<qmtest::ScopedLocalPlayer> me;
    PlayScene scene;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    LeagueInfoDialogEx_cl* window = nullptr;
    InventoryDialog_cl* inventory = nullptr;
};

// ---- The class and its callbacks -----------------------------------------------------

TEST_F(GuildPagesTest, TheTableIsTheBasesThirtyThreeRowsThenTheSevenOfThePages) {
    // The derived window extends the base's table instead of replacing it, so rows 0 to 32 must
    // keep the base's names and order and the pages' own rows start at 33. A callback added to
    // either class moves these counts.
    const auto table = LeagueInfoDialogEx_cl::CallbackTable();
    const auto base = LeagueInfoDialog_cl::CallbackTable();
    ASSERT_EQ(base.size(), 33u);
    ASSERT_EQ(table.size(), 40u);
    for (std::size_t i = 0; i < base.size(); ++i) EXPECT_STREQ(table[i].name, base[i].name);
    const std::vector<std::string> own = {"onClickAddLeagueSkill",    "onClickLeagueMasterEmblemBtn",
                                          "onSelectEmblemSymbol",     "onSelectEmblemBackground",
                                          "onOverLeagueSkill",        "onOutLeagueSkill",
                                          "onClickResetLeagueSkill"};
    // Being in the table is not enough: each name must also be registered, with this window as its
    // owner, since the movie's calls are found by name.
    CallbackRegistry& names = UIManager::GetInstance().GetCallbackRegistry();
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(table[33 + i].name, own[i]);
        const CallbackRegistry::Handler* handler = names.Lookup(own[i].c_str());
        ASSERT_NE(handler, nullptr) << own[i];
        EXPECT_EQ(handler->owner, window) << own[i];
    }
    // Unloading must take the names out of the registry again, or a later call from the movie
    // would reach a window that is gone. They are registered anew afterwards, so the window is as
    // usable as before.
    window->OnUnload();
    for (const std::string& name : own) EXPECT_EQ(names.Lookup(name.c_str()), nullptr) << name;
    window->RegisterCallbacks();
    EXPECT_STREQ(window->GetClassName(), "LeagueInfoDialogEx_cl");
    EXPECT_EQ(window->GetSelectedSymbol(), 0u);
    EXPECT_EQ(window->GetSelectedBackground(), 0u);
}

TEST_F(GuildPagesTest, OpenSendsThePageTextsTakesTheTooltipAndDrawsSkillsEmblemAndCount) {
    // Background 3 and symbol 2 in one card. The test can tell the halves apart: the first emblem
    // argument must be mark2 and the second mark3, and Open must take both over as the current
    // selection.
    JoinLeague(2, 1000, 2, 3u << 16 | 2u);
    GiveEmblemItem(2, 4, 3);
    LoadClips();
    // The clips' load callbacks may draw too. Clearing here means that the single calls expected
    // below all come from Open.
    Clean();
    window->Open(nullptr);
    EXPECT_EQ(window->GetToolTip(), panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    const auto skillText = Calls("LeagueMasterClip", "SetLeagueMasterPopupSkillText");
    ASSERT_EQ(skillText.size(), 1u);
    EXPECT_EQ(skillText[0].Arg(0).GetStringW(), L"T28240");
    EXPECT_EQ(skillText[0].Arg(3).GetStringW(), L"T28741");
    const auto emblemText = Calls("LeagueMasterClip", "SetLeagueMasterPopupEmblemText");
    ASSERT_EQ(emblemText.size(), 1u);
    ASSERT_EQ(emblemText[0].args.size(), 5u);
    EXPECT_EQ(emblemText[0].Arg(3).GetStringW(), L"T1");
    const auto emblem = Calls("LeagueWindowClip", "SetLeagueEmblem");
    ASSERT_EQ(emblem.size(), 1u);
    EXPECT_EQ(emblem[0].Arg(0).GetStringW(), L"mark2.png");
    EXPECT_EQ(emblem[0].Arg(1).GetStringW(), L"mark3.png");
    EXPECT_EQ(window->GetSelectedSymbol(), 2u);
    EXPECT_EQ(window->GetSelectedBackground(), 3u);
    const auto count = Calls("LeagueMasterClip", "SetLeagueEmblemChangeValue");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].Arg(0).GetStringW(), L"held 3");
    // The window's own list: the learned slot 2 only.
    const auto skills = Items("LeagueWindowClip/LeagueSkill/SkillList");
    // Of the five slots in the table just slot 2 is learned, and this list shows learned skills.
    // The list's rowCount shrinks from 20 to the number of entries and validateNow makes it apply
    // that.
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(Field(skills[0], "id").GetInt(), 2);
    EXPECT_EQ(Field(skills[0], "iconpath0").GetStringW(), L"icon502.png");
    EXPECT_EQ(Field(skills[0], "iconnum0").GetNumber(), 1.0);
    EXPECT_TRUE(Field(skills[0], "iconEnabled").GetBool());
    EXPECT_EQ(Field(Clip("LeagueWindowClip/LeagueSkill/SkillList"), "rowCount").GetNumber(), 1.0);
    EXPECT_FALSE(Calls("LeagueWindowClip/LeagueSkill/SkillList", "validateNow").empty());
}

// ---- The refresh cycle ------------------------------------------------------------------

TEST_F(GuildPagesTest, BitsRaisedWhileClosedAreServicedOnTheFirstOpenFrameInTheirOrderThenClear) {
    // The window does not redraw when data changes. It collects bits, and Update draws the parts
    // whose bits are set, from 0x01 up to 0x20, and then clears them. The test follows the bits
    // through three stages: raised while closed, the first frame after Open, and all of them
    // together on an open window.
    JoinLeague();
    CLeagueManager::GetInstance().AddHistory(100, L"founded");
    LoadClips();
    window->RaiseRefreshBits(0x3F);
    Clean();
    window->Update(0.016f);
    // Bits raised while the window is closed must survive the update, since nothing else would
    // remember that the data changed.
    EXPECT_TRUE(UiMovie::Journal().empty()) << "a closed window services nothing";
    EXPECT_EQ(window->GetRefreshBits(), 0x3Fu);
    // Open draws the emblem and the window's skills itself (their bits go
    // with them) and raises 0x01; the first frame does the rest in order.
    window->Open(nullptr);
    // 0x3F without 0x08 (emblem) and 0x10 (skill lists) is 0x27. Open has drawn those two already;
    // leaving their bits set would draw them a second time in the first frame.
    EXPECT_EQ(window->GetRefreshBits(), 0x27u);
    const std::set<std::string> traced = {"SetLeagueExp", "SetName", "SetProperties", "SetLeagueSkillPoint",
                                          "SetEnabledLeagueSkillReset", "SetLeagueEmblem"};
    Clean();
    window->Update(0.016f);
    EXPECT_EQ(Trace(traced), (std::vector<std::string>{
                                 "SetLeagueExp", "SetName",                      // 0x01
                                 "SetName", "SetProperties",                     // 0x02, the information page
                                 "text:valueTxt0", "text:txt1", "SetName",       // 0x04
                                 "SetLeagueSkillPoint", "SetEnabledLeagueSkillReset",
                                 "data:StileList",                               // 0x20
                             }));
    EXPECT_EQ(window->GetRefreshBits(), 0u);
    // The history row and the row count the history keeps.
    const auto history = Items("LeagueWindowClip/list2/StileList");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(Field(history[0], "txt0").GetStringW(), L"founded");
    EXPECT_EQ(Field(history[0], "txt1").GetStringW(), L"") << "no server time yet";
    // Unlike the skill list, the history keeps the 20 rows its clip came with, although it holds a
    // single entry.
    EXPECT_EQ(Field(Clip("LeagueWindowClip/list2/StileList"), "rowCount").GetNumber(), 20.0);
    // All six on one open frame, in their order.
    window->RaiseRefreshBits(0x3F);
    // Here nothing has been drawn in advance, so all six parts must appear. The skill point and
    // reset button calls occur twice, because both 0x04 and 0x10 update them.
    Clean();
    window->Update(0.016f);
    const std::vector<std::string> expected = {
        "SetLeagueExp", "SetName",                                              // 0x01
        "SetName", "SetProperties",                                             // 0x02
        "text:valueTxt0", "text:txt1", "SetName", "SetLeagueSkillPoint",        // 0x04
        "SetEnabledLeagueSkillReset",                                           //
        "SetLeagueEmblem",                                                      // 0x08
        "data:BasicList", "data:NormalList", "data:SkillList", "SetLeagueSkillPoint",  // 0x10
        "SetEnabledLeagueSkillReset",                                           //
        "data:StileList",                                                       // 0x20
    };
    EXPECT_EQ(Trace(traced), expected);
    EXPECT_EQ(window->GetRefreshBits(), 0u);
    // One more frame with no bits set. It must draw nothing, which shows that the parts are not
    // redrawn on each update.
    Clean();
    window->Update(0.016f);
    EXPECT_TRUE(Trace({"SetLeagueExp", "SetLeagueEmblem"}).empty());
}

TEST_F(GuildPagesTest, ARootWithoutTheHistoryListLeavesItAloneAndStillClearsTheBit) {
    JoinLeague();
    LoadClips(false);
    window->Open(nullptr);
    // Open has raised bits of its own. They are cleared so that 0x20 is the single one the next
    // frame has to handle.
    window->ClearRefreshBits(0xFF);
    window->RaiseRefreshBits(0x20);
    Clean();
    window->Update(0.016f);
    EXPECT_TRUE(Trace({}).empty());
    // The bit goes even though there was no list to fill. Were it kept, the window would try again
    // on each frame.
    EXPECT_EQ(window->GetRefreshBits(), 0u);
}

TEST_F(GuildPagesTest, ALevelWithoutARowShowsTheBarFullTheTooltipZeroAndNoCapacity) {
    JoinLeague(5);
    LoadClips();
    window->Open(nullptr);
    Clean();
    // 0x05 is 0x01 for the experience bar plus 0x04 for the level text and its tooltip, the two
    // parts that read the level table.
    window->RaiseRefreshBits(0x05);
    window->Update(0.016f);
    const auto exp = Calls("LeagueWindowClip", "SetLeagueExp");
    ASSERT_EQ(exp.size(), 1u);
    // Level 5 has no row and therefore no goal. The own experience of 50 is passed as both value
    // and goal, which draws a full bar and keeps the goal from being 0.
    EXPECT_EQ(exp[0].Arg(0).GetNumber(), 50.0);
    EXPECT_EQ(exp[0].Arg(1).GetNumber(), 50.0);
    Value tip;
    ASSERT_TRUE(Clip("LeagueWindowClip/tooltipExp/txt1").GetMember("text", &tip));
    EXPECT_EQ(tip.GetStringW(), L"xp 0");
    Value level;
    ASSERT_TRUE(Clip("LeagueWindowClip/valueTxt0").GetMember("text", &level));
    EXPECT_EQ(level.GetStringW(), L"5");
    auto* guildInventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex);
    ASSERT_NE(guildInventory, nullptr);
    // A capacity other than 0 is set first, so that the 0 afterwards proves that the level-up
    // wrote it.
    guildInventory->SetCapacity(48);
    window->OnLeagueLevelUp();
    EXPECT_EQ(guildInventory->GetCapacity(), 0);
}

// The expected result of one level-up. The lines are the chat lines in order, and the capacity is
// the guild inventory's afterwards, both taken from the level table's row of the new level.
struct LevelUpCase {
    const char* label;
    std::uint8_t level;
    std::vector<std::wstring> lines;
    int capacity;
};

TEST_F(GuildPagesTest, ALevelUpWritesItsLinesSetsTheCapacityAndRaisesItsBits) {
    const std::vector<LevelUpCase> cases = {
        {"level 2 grants a point", 2, {L"level 2", L"points 1"}, 100},
        {"level 3 grants none: one line", 3, {L"level 3"}, 144},
    };
    LoadClips();
    auto* guildInventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex);
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    // Each case starts again from level 1. The second jumps straight to level 3: no points line
    // appears, although the row of level 2 grants a point, so the line goes by the row of the
    // level reached and is left out when that row grants 0.
    for (const LevelUpCase& c : cases) {
        SCOPED_TRACE(c.label);
        JoinLeague(1);
        window->Open(nullptr);
        window->ClearRefreshBits(0xFF);
        Clean();
        // The level-up as the server sends it: u32, level, points, eight levels.
        XPacket m(34, 82);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint8_t>(c.level);
        m.Write<std::uint8_t>(3);
        // One byte for each of the eight slots, counted from 0. Index 1 sets slot 2 to level 2,
        // which the check of FindLeagueSkill(2) below reads back.
        for (int i = 0; i < 8; ++i) m.Write<std::uint8_t>(i == 1 ? 2 : 0);
        Deliver(m);
        std::vector<std::wstring> lines;
        for (const auto& line : chat->GetLines()) {
            EXPECT_EQ(line.type, 4);
            EXPECT_EQ(line.channel, 2);
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(guildInventory->GetCapacity(), c.capacity);
        // 0x15 is 0x01, 0x04 and 0x10. The mask lets other bits be set as well. The information
        // page is not left to the next frame: its SetProperties call must already be there before
        // any Update.
        EXPECT_EQ(window->GetRefreshBits() & 0x15u, 0x15u) << "level, skills and experience";
        EXPECT_EQ(Calls("LeagueWindowClip", "SetProperties").size(), 1u) << "the information page at once";
        const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
        EXPECT_EQ(league->leagueLevel, c.level);
        EXPECT_EQ(league->secondByte, 3);
        EXPECT_EQ(CLeagueManager::GetInstance().FindLeagueSkill(2)->level, 2u);
        window->Close();
    }
}

// Leaving has to wipe the window as well as the data. The history list is filled and checked
// first, so that its being empty afterwards is a change and not the starting state.
TEST_F(GuildPagesTest, LeavingTheLeagueRaisesAllSixBitsAndRedrawsTheListsEmpty) {
    JoinLeague();
    CLeagueManager::GetInstance().AddHistory(100, L"founded");
    LoadClips();
    window->Open(nullptr);
    window->Update(0.016f);
    ASSERT_EQ(Items("LeagueWindowClip/list2/StileList").size(), 1u);
    window->ClearRefreshBits(0xFF);
    CLeagueManager::GetInstance().ClearMyLeagueInfo(true);
    EXPECT_EQ(window->GetRefreshBits(), 0x3Fu);
    Clean();
    window->Update(0.016f);
    EXPECT_EQ(window->GetRefreshBits(), 0u);
    EXPECT_TRUE(Items("LeagueWindowClip/list2/StileList").empty());
    EXPECT_TRUE(Items("LeagueWindowClip/LeagueSkill/SkillList").empty());
    // Without a league the next frame gives the two lists new, empty data and skips the parts that
    // would need a league: no bar, emblem or skill points call. The marks also prove that the
    // lists were redrawn, which an empty list on its own does not show.
    EXPECT_EQ(Trace({"SetLeagueExp", "SetLeagueEmblem", "SetLeagueSkillPoint"}),
              (std::vector<std::string>{"data:SkillList", "data:StileList"}));
}

// ---- Learning and resetting ---------------------------------------------------------------

struct LearnCase {
    // One click on a skill's learn button: the means the league has, the slot clicked and what
    // must follow. The box is the id opened directly by the click. The fields are filled just for
    // the cases that end in a request.
    const char* label;
    std::uint8_t points;
    std::uint64_t fund;
    std::uint8_t slot5Level;  // 0: slot 5 not learned
    int slot;
    int box;  // 0: none
    std::wstring body;
    Bytes fields;  // the learn request after button 0 (empty: none)
};

// The fields after the two command bytes: league id, own id, then two single bytes. The first is
// the id of the skill row to reach, not the slot. The second is 0 for a skill not yet learned and
// 1 for an upgrade, so raising slot 5 from level 2 to 3 sends 53 and 1.
Bytes LearnFields(std::uint8_t skill, std::uint8_t learned) {
    Bytes b;
    PutU32(b, kLeagueId);
    PutU32(b, kMe);
    b.push_back(skill);
    b.push_back(learned);
    return b;
}

// The cases are built so that several checks would refuse at once, which fixes their order. Slot 3
// with 0 points fails on points and on league level, and the points box must win. Slot 4 with a
// fund of 50 lacks money and a script, and the fund box must win. With enough of both, slot 4 then
// does nothing at all.
TEST_F(GuildPagesTest, LearnChecksPointsLevelAndFundInOrderAndSendsTheRequestOnButtonZero) {
    const std::vector<LearnCase> cases = {
        {"too few points, before the level check", 0, 1000, 0, 3, 57048, {}, {}},
        {"league level too low: nothing and no box", 2, 1000, 0, 3, 0, {}, {}},
        {"too little fund", 2, 50, 0, 4, 21049, {}, {}},
        {"top level with the means: nothing", 2, 1000, 0, 1, 0, {}, {}},
        {"a skill without a script: nothing", 2, 1000, 0, 4, 0, {}, {}},
        {"a level-1 row: 21047", 2, 1000, 0, 5, 21047, L"Skill505|1|100", LearnFields(51, 0)},
        {"a learned level-2 row: 21048 for the next row", 2, 1000, 2, 5, 21048, L"Skill505|1|250",
         LearnFields(53, 1)},
    };
    LoadClips();
    for (const LearnCase& c : cases) {
        SCOPED_TRACE(c.label);
        JoinLeague(2, c.fund, c.points);
        CLeagueManager& m = CLeagueManager::GetInstance();
        // Row 12 has no next row, so slot 1 cannot go higher. A click on it must then do nothing,
        // even with points and fund at hand.
        m.LearnLeagueSkill(1, 2);  // slot 1 at its top
        if (c.slot5Level) m.LearnLeagueSkill(5, c.slot5Level);
        window->Open(nullptr);
        Clean();
        Fire(movie, "onClickAddLeagueSkill", {Value(c.slot)});
        EXPECT_EQ(BoxesOpened(), c.box ? 1 : 0);
        if (c.box) EXPECT_EQ(CurrentBox(), c.box);
        if (!c.fields.empty()) {
            EXPECT_EQ(LastBoxBody(), c.body);
            ASSERT_TRUE(uitest::AnswerBox(c.box, 0));
            EXPECT_EQ(OneFrame(34, 83), Body(34, 83, c.fields));
            // After sending, the window waits for an answer that this test does not give. The next
            // case clicks successfully again, so closing, rejoining or opening in between has to
            // make the window ready.
            EXPECT_FALSE(window->IsSkillLearnReady());
        }
        window->Close();
    }
}

// Kinds count from 0 and slots from 1, so kind 5 is answered by slot 6 and kind 6 by slot 7. The
// value is taken from the table row of the level learned and falls back to 0 at each point where
// that path can break off.
TEST_F(GuildPagesTest, TheBonusOfAKindIsTheLearnedSkillOfGroupKindPlusOne) {
    CLeagueManager& m = CLeagueManager::GetInstance();
    TB_LEAGUE_SKILL grade = SkillRow(61, 1, 1, 6, 0, 1, 1, 100, 0);  // kind 5: the customer grades
    grade.effectValue = 3;
    TB_LEAGUE_SKILL repair = SkillRow(71, 1, 1, 7, 0, 1, 1, 100, 0);  // kind 6: the repair discount
    repair.effectValue = 10;
    // These two rows keep the effect values SkillRow gave them, 48 and 49. If the lookup forgot to
    // ask whether a skill is learned, kind 7 would answer 48 and not 0.
    TB_LEAGUE_SKILL unlearned = SkillRow(81, 1, 1, 8, 0, 1, 1, 100, 0);
    TB_LEAGUE_SKILL dropped = SkillRow(91, 1, 1, 9, 0, 1, 1, 100, 0);
    qmtest::LoadTableRows<TB_LEAGUE_SKILL>({grade, repair, unlearned, dropped});
    // The manager keeps its own skill records, built from the table. They have to be cleared and
    // built again, or it would still work with the slots of the rows loaded in SetUp.
    m.ClearLeagueSkills();
    m.InitLeagueSkills();
    // 81 is left out on purpose: its slot gets a record but stays unlearned. 91 is learned while
    // its row still exists, and the row is taken away afterwards.
    for (std::uint32_t id : {61u, 71u, 91u}) m.LearnLeagueSkillById(id);
    // The learned row of group 9 is gone from the table afterwards.
    qmtest::LoadTableRows<TB_LEAGUE_SKILL>({grade, repair, unlearned});
    struct Case {
        const char* name;
        std::uint32_t kind;
        int value;
    };
    for (const Case& c : {Case{"kind 5 learned", 5, 3}, Case{"kind 6 learned", 6, 10},
                          Case{"kind 7: the entry is not learned", 7, 0}, Case{"kind 8: its row is missing", 8, 0},
                          Case{"kind 12: no entry", 12, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.GetLeagueSkillValue(c.kind), c.value);
    }
    m.ClearLeagueSkills();
    EXPECT_EQ(m.GetLeagueSkillValue(6), 0) << "a guild without skills gives no bonus";
}

TEST_F(GuildPagesTest, OneLearnAtATimeUntilTheAnswerOrAnErrorReply) {
    // The last argument leaves slot 2 unlearned, so the first click offers row 21 at its price of
    // 1 point and 100 fund.
    JoinLeague(2, 1000, 2, 0, 0);
    LoadClips();
    window->Open(nullptr);
    Clean();
    Fire(movie, "onClickAddLeagueSkill", {Value(2)});
    ASSERT_EQ(CurrentBox(), 21047);
    EXPECT_EQ(LastBoxBody(), L"Skill502|1|100");
    // Declining must not lock the button. The click that follows opens the box again, which shows
    // that the lock is set by sending and not by asking.
    ASSERT_TRUE(uitest::AnswerBox(21047, 1));
    EXPECT_TRUE(Sent().empty()) << "another button sends nothing";
    Fire(movie, "onClickAddLeagueSkill", {Value(2)});
    ASSERT_TRUE(uitest::AnswerBox(21047, 0));
    EXPECT_EQ(OneFrame(34, 83), Body(34, 83, LearnFields(21, 0)));
    // A second click before the answer: nothing.
    Clean();
    Fire(movie, "onClickAddLeagueSkill", {Value(2)});
    EXPECT_EQ(BoxesOpened(), 0);
    // The server refuses it: clicks work again.
    ServerErrorReplies::Context refused;
    // The error reply names the command it refuses. Main 34 and sub 83 are the learn request, and
    // with that the window becomes ready again although no learn answer has come.
    refused.main = 34;
    refused.sub = 83;
    refused.code = 21049;
    ServerErrorReplies::Handle(refused);
    EXPECT_TRUE(window->IsSkillLearnReady());
    Clean();
    Fire(movie, "onClickAddLeagueSkill", {Value(2)});
    EXPECT_EQ(CurrentBox(), 21047);
    ASSERT_TRUE(uitest::AnswerBox(21047, 0));
    EXPECT_FALSE(window->IsSkillLearnReady());
    // The answer: slot 2 learned, fund and points stored; ready again; the
    // lists are rebuilt on the next frame.
    STLeagueSkillLearn answer;
    // The answer names the learned row by its id, 21, from which slot 2 follows. The 900 is the
    // league's fund as the server has it after the purchase; the client stores it and does not
    // subtract the price itself.
    answer.bytes[0] = 21;
    answer.bytes[3] = 1;
    answer.value64 = 900;
    window->ClearRefreshBits(0xFF);
    Clean();
    DeliverRecord(83, answer);
    EXPECT_TRUE(window->IsSkillLearnReady());
    // 0x12 is 0x02 for the information page, which shows the fund, plus 0x10 for the skill lists.
    // Nothing is drawn while the answer is handled; the lists follow in the next update.
    EXPECT_EQ(window->GetRefreshBits(), 0x12u);
    EXPECT_EQ(CLeagueManager::GetInstance().GetMyLeagueInfo()->fund, 900u);
    window->Update(0.016f);
    EXPECT_EQ(Trace({}), (std::vector<std::string>{"data:BasicList", "data:NormalList", "data:SkillList"}));
    EXPECT_EQ(Items("LeagueWindowClip/LeagueSkill/SkillList").size(), 1u);
}

TEST_F(GuildPagesTest, TheLearnAnswerKeepsTheFundWithinItsLimits) {
    JoinLeague();
    // Pairs of the value sent and the value kept. The 64 bits are read as a signed number and then
    // held between 0 and 999,999,999: -5 becomes 0, whereas read as unsigned it would be huge and
    // end at the upper limit. 999,999,998 lies inside and stays.
    const std::vector<std::pair<std::int64_t, std::uint64_t>> funds = {
        {-5, 0}, {1'000'000'000, 999'999'999}, {999'999'998, 999'999'998}};
    for (auto [sent, kept] : funds) {
        STLeagueSkillLearn answer;
        answer.bytes[0] = 21;
        answer.value64 = static_cast<std::uint64_t>(sent);
        DeliverRecord(83, answer);
        EXPECT_EQ(CLeagueManager::GetInstance().GetMyLeagueInfo()->fund, kept) << sent;
    }
}

TEST_F(GuildPagesTest, ThePopupListsCarryTheirTypesAndTheResetButtonFollowsTheSpentPoints) {
    LoadClips();
    // Pairs of available points and whether the reset button is enabled. With 2 of 2 nothing has
    // been spent and there is nothing to reset; with 1 of 2 there is.
    const std::vector<std::pair<std::uint8_t, bool>> points = {{2, false}, {1, true}};  // total 2 at level 2
    for (auto [available, enabled] : points) {
        SCOPED_TRACE(static_cast<int>(available));
        JoinLeague(2, 1000, available);
        window->Open(nullptr);
        Clean();
        Fire(movie, "onClickLeagueWindowMasterBtn", {});
        const auto basic = Items("LeagueMasterClip/box1/BasicList");
        ASSERT_EQ(basic.size(), 1u);
        // The two lists want different types for the same field: a number for basic skills and a
        // bool for normal ones. The type is checked before the value, because reading the value
        // alone could hide a mix-up.
        EXPECT_TRUE(Field(basic[0], "iconEnabled").IsNumeric());
        EXPECT_EQ(Field(basic[0], "iconEnabled").GetNumber(), 0.0);
        EXPECT_EQ(Field(basic[0], "id").GetInt(), 1);
        const auto normal = Items("LeagueMasterClip/box1/NormalList");
        // Slots 2 to 5, in that order, so index 0 is slot 2 and index 2 is slot 4, the one without
        // a script.
        ASSERT_EQ(normal.size(), 4u);
        EXPECT_TRUE(Field(normal[0], "iconEnabled").IsBool());
        EXPECT_TRUE(Field(normal[0], "iconEnabled").GetBool()) << "slot 2 is learned";
        // Level 1 of the 2 that exist for this slot. The cost of 2 beside it belongs to the next
        // level's row 22; row 21, already learned, cost 1.
        EXPECT_EQ(Field(normal[0], "txt0").GetStringW(), L"1/2");
        EXPECT_EQ(Field(normal[0], "txt1").GetStringW(), L"cost 2");
        EXPECT_FALSE(Field(normal[1], "iconEnabled").GetBool());
        EXPECT_FALSE(Field(normal[1], "btnEnabled").GetBool()) << "slot 3 needs level 5";
        EXPECT_EQ(Field(normal[2], "iconpath0").GetStringW(), L"") << "slot 4 has no script";
        EXPECT_FALSE(Field(normal[2], "bMaster").GetBool());
        const auto reset = Calls("LeagueMasterClip", "SetEnabledLeagueSkillReset");
        ASSERT_EQ(reset.size(), 1u);
        EXPECT_EQ(reset[0].Arg(0).GetBool(), enabled);
        const auto shown = Calls("LeagueMasterClip", "SetLeagueSkillPoint");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Arg(0).GetStringW(), std::to_wstring(available) + L"/2");
        window->Close();
    }
    // A learned basic skill is 1.
    CLeagueManager::GetInstance().LearnLeagueSkill(1, 1);
    window->InitMasterPopupSkillInfo();
    EXPECT_EQ(Field(Items("LeagueMasterClip/box1/BasicList").at(0), "iconEnabled").GetNumber(), 1.0);
}

TEST_F(GuildPagesTest, TheResetAsksWithTheCostAndSendsOnlyWhenTheFundCoversIt) {
    LoadClips();
    // The two sides of the limit: the reset costs 500, so a fund of exactly 500 is enough and 499
    // is one short.
    const std::vector<std::pair<std::uint64_t, bool>> funds = {{500, true}, {499, false}};
    for (auto [fund, sends] : funds) {
        SCOPED_TRACE(fund);
        JoinLeague(2, fund);
        window->Open(nullptr);
        Clean();
        Fire(movie, "onClickResetLeagueSkill", {});
        // The question opens in both cases, even with too little fund. The fund is compared after
        // button 0 is pressed, and the refusal is then a second box, 28742, with no request sent.
        ASSERT_EQ(CurrentBox(), 28743);
        EXPECT_EQ(LastBoxBody(), L"500|{1}|{2}");
        ASSERT_TRUE(uitest::AnswerBox(28743, 0));
        if (sends) {
            // A reset concerns the whole league and names no skill: the body is the league id and
            // the own id and nothing more.
            Bytes fields;
            PutU32(fields, kLeagueId);
            PutU32(fields, kMe);
            EXPECT_EQ(OneFrame(34, 96), Body(34, 96, fields));
        } else {
            EXPECT_EQ(CurrentBox(), 28742);
            EXPECT_TRUE(Sent().empty());
        }
        window->Close();
    }
}

// Calls the tooltip directly, without the window, to check its sections. Slot 2 stands at level 1
// and has a row for level 2, so it gets the section for the next level. Slot 3 is not learned and
// goes without it.
TEST_F(GuildPagesTest, TheSkillTooltipLayoutShowsTheNextLevelOnlyForALearnedSkill) {
    JoinLeague();
    LoadClips();
    auto* tooltip = panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex);
    ASSERT_NE(tooltip, nullptr);
    Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "guildTip1"), Value(1)});
    const struct {
        const char* name;
        std::uint32_t slot;
        std::vector<std::string> sections;
        double state;
    } cases[] = {
        {"LearnedWithANextLevel", 2, {"SetSkillTitle", "SetSkillDis", "SetSkillNaxt", "SetTooltipBG"}, 2},
        {"NotLearned", 3, {"SetSkillTitle", "SetSkillDis", "SetTooltipBG"}, 0},
    };
    for (const auto& c : cases) {
        Clean();
        tooltip->ShowLeagueSkillTooltip(c.slot);
        std::vector<std::string> sections;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke))
            if (e.path.find("guildTip1") != std::string::npos) sections.push_back(e.function);
        EXPECT_EQ(sections, c.sections) << c.name;
        const auto title = UiMovie::Calls(movie, "SetSkillTitle");
        ASSERT_EQ(title.size(), 1u) << c.name;
        // The seventh argument of the title tells the skill's state: 2 for the learned skill here
        // and 0 for the one not learned.
        EXPECT_EQ(title[0].Arg(6).GetNumber(), c.state) << c.name;
        EXPECT_EQ(title[0].Arg(5).GetNumber(), 0.0) << c.name << ": a normal skill";
        // The built tooltip is shown: completed once on the in-game panel's
        // value, after its sections, in the skill state.
        const auto complete = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTooltipComplete");
        ASSERT_EQ(complete.size(), 1u) << c.name;
        const auto all = UiMovie::Find(UiMovie::EntryKind::Invoke);
        // The completing call must be the last one of all. Coming before a section, it would show
        // a tooltip that is not fully built.
        EXPECT_EQ(all.back().function, "SetTooltipComplete") << c.name;
        EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Skill) << c.name;
    }
    // A slot without a record leaves the shown tooltip up.
    Clean();
    // An unknown slot is ignored entirely: no new title is drawn, but the tooltip already on show
    // is not removed either and its state stays.
    tooltip->ShowLeagueSkillTooltip(9);
    EXPECT_TRUE(UiMovie::Calls(movie, "SetSkillTitle").empty()) << "slot 9 has no record";
    EXPECT_TRUE(UiMovie::Calls(movie, "RemoveTooltip").empty()) << "slot 9 has no record";
    EXPECT_EQ(tooltip->GetState(), ToolTip_cl::eTooltipState_Skill);
    tooltip->RemoveTooltip(true);
}

TEST_F(GuildPagesTest, TheSkillTooltipShowsForASlotWithARecordAndTheOutHandlerHidesIt) {
    JoinLeague();
    LoadClips();
    window->Open(nullptr);
    Clean();
    // The slot is the second argument of the callback. Slot 9 is tried first, while no tooltip is
    // up, so the count of one below belongs to slot 2.
    Fire(movie, "onOverLeagueSkill", {Value(0), Value(9)});
    EXPECT_TRUE(UiMovie::Calls(movie, "SetTooltipComplete").empty()) << "slot 9 has no record";
    Fire(movie, "onOverLeagueSkill", {Value(0), Value(2)});
    EXPECT_EQ(UiMovie::Calls(movie, "SetTooltipComplete").size(), 1u);
    // The window remembers in its own state that it has a tooltip up. The out handler has to clear
    // this flag along with hiding the tooltip.
    EXPECT_TRUE(window->GetState() & eDialogState_ToolTipShown);
    Fire(movie, "onOutLeagueSkill", {});
    EXPECT_FALSE(window->GetState() & eDialogState_ToolTipShown);
}

// ---- The emblem page ------------------------------------------------------------------------

struct EmblemCase {
    // One press of the emblem button. The card is the emblem the league has, and symbol and
    // background are what the player picked, with 0 for nothing picked. The fields are filled for
    // the cases that send a request.
    const char* label;
    std::uint32_t card;
    std::uint8_t slot2Level;  // 0: the emblem skill not learned
    std::uint32_t symbol, background;
    bool item;  // an emblem-change item in bag 13 slot 7
    int box;
    Bytes fields;  // the change request after button 0 (empty: none)
};

TEST_F(GuildPagesTest, TheEmblemButtonChecksTheChoiceTheSkillTheItemAndThePair) {
    // The two expected bodies: league id, the new card, the inventory slot of the item as 16 bits,
    // and a 32-bit value that is 0 in both. The first emblem needs no item and sends slot 0; a
    // change sends slot 7, where the item lies.
    Bytes firstEmblem, change;
    PutU32(firstEmblem, kLeagueId);
    PutU32(firstEmblem, 3u << 16 | 1u);
    PutU16(firstEmblem, 0);
    PutU32(firstEmblem, 0);
    PutU32(change, kLeagueId);
    PutU32(change, 4u << 16 | 1u);
    PutU16(change, 7);
    PutU32(change, 0);
    // The emblem with background 3 and symbol 2. Picking 2 and 3 is therefore no change, and the
    // button opens a notice without a request: 21046 when there is no item, 21061 when there is
    // one.
    const std::uint32_t current = 3u << 16 | 2u;
    const std::vector<EmblemCase> cases = {
        {"no emblem: 21059 and position 0", 0, 1, 1, 3, false, 21059, firstEmblem},
        {"a symbol only", 0, 1, 1, 0, false, 21060, {}},
        {"slot-2 skill not learned: nothing", 0, 0, 1, 3, false, 0, {}},
        {"the current pair without an item: 21046", current, 1, 2, 3, false, 21046, {}},
        {"the current pair with an item: 21061", current, 1, 2, 3, true, 21061, {}},
        {"a new pair with an item: 21045", current, 1, 1, 4, true, 21045, change},
    };
    LoadClips();
    for (const EmblemCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The inventory outlives the case, so an item given earlier would still be found by a case
        // that must have none.
        inventory->ClearBag(13);
        if (c.item) GiveEmblemItem(13, 7);
        JoinLeague(2, 1000, 2, c.card, c.slot2Level);
        window->Open(nullptr);
        // Picked after Open, because Open sets the selection to the league's current emblem and
        // would overwrite the choice.
        Fire(movie, "onSelectEmblemSymbol", {Value(static_cast<double>(c.symbol))});
        Fire(movie, "onSelectEmblemBackground", {Value(static_cast<double>(c.background))});
        Clean();
        Fire(movie, "onClickLeagueMasterEmblemBtn", {});
        EXPECT_EQ(BoxesOpened(), c.box ? 1 : 0);
        if (c.box) EXPECT_EQ(CurrentBox(), c.box);
        if (!c.fields.empty()) {
            // The values of the moment the box opened.
            Fire(movie, "onSelectEmblemSymbol", {Value(2.0)});
            // The symbol was switched to 2 while the box was open, yet the body still holds symbol
            // 1. What the player confirmed is what was asked, not what is selected at the time of
            // the answer.
            ASSERT_TRUE(uitest::AnswerBox(c.box, 0));
            EXPECT_EQ(OneFrame(34, 49), Body(34, 49, c.fields));
        }
        window->Close();
    }
}

TEST_F(GuildPagesTest, TheEmblemListsSelectTheCurrentPairAndClearAMissingOne) {
    LoadClips();
    // Symbol 2 is listed; background 9 is not.
    JoinLeague(2, 1000, 2, 9u << 16 | 2u, 0);
    // The popup's lists are filled by the master button's callback further down, so what Open
    // draws is cleared first.
    window->Open(nullptr);
    Clean();
    Fire(movie, "onClickLeagueWindowMasterBtn", {});
    const auto symbols = Items("LeagueMasterClip/box2/SymbolList");
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(Field(symbols[1], "iconpath0").GetStringW(), L"mark2.png");
    EXPECT_EQ(Field(symbols[1], "id").GetUInt(), 2u);
    EXPECT_EQ(Items("LeagueMasterClip/box2/BackgroundList").size(), 2u);
    // Symbol 2 is the second entry, index 1. Background 9 is not in the list, so its index is -1
    // and its preview is cleared, while the symbol's preview stays.
    EXPECT_EQ(Field(Clip("LeagueMasterClip/box2/SymbolList"), "selectedIndex").GetInt(), 1);
    EXPECT_EQ(Field(Clip("LeagueMasterClip/box2/BackgroundList"), "selectedIndex").GetInt(), -1);
    EXPECT_EQ(Field(Clip("LeagueMasterClip/box2/SymbolList"), "rowCount").GetNumber(), 2.0);
    EXPECT_FALSE(Field(Clip("LeagueMasterClip/box2/btn"), "enabled").GetBool()) << "slot-2 skill not learned";
    EXPECT_TRUE(Calls("LeagueMasterClip/box2/Symbol", "Clear").empty());
    EXPECT_EQ(Calls("LeagueMasterClip/box2/Background", "Clear").size(), 1u);
    // Learned, the button is enabled.
    CLeagueManager::GetInstance().LearnLeagueSkill(2, 1);
    window->InitEmblemLists();
    EXPECT_TRUE(Field(Clip("LeagueMasterClip/box2/btn"), "enabled").GetBool());
}

TEST_F(GuildPagesTest, AfterTheCardChangeTheCountShowsAtOnceAndTheEmblemOnTheNextFrame) {
    // A league without an emblem, so the pair that appears later can come from the answer alone.
    JoinLeague(2, 1000, 2, 0);
    GiveEmblemItem(2, 1, 2);
    LoadClips();
    window->Open(nullptr);
    window->ClearRefreshBits(0xFF);
    Clean();
    STLeagueCardChange card;
    card.firstValue = kLeagueId;
    card.leagueMark = 4u << 16 | 1u;
    DeliverRecord(49, card);
    const auto count = Calls("LeagueMasterClip", "SetLeagueEmblemChangeValue");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].Arg(0).GetStringW(), L"held 2");
    EXPECT_TRUE(Calls("LeagueWindowClip", "SetLeagueEmblem").empty());
    // The answer is handled in two parts. The count of held items is written straight away, while
    // the emblem just raises 0x08 and waits for the next update.
    EXPECT_EQ(window->GetRefreshBits(), 0x08u);
    window->Update(0.016f);
    const auto emblem = Calls("LeagueWindowClip", "SetLeagueEmblem");
    ASSERT_EQ(emblem.size(), 1u);
    EXPECT_EQ(emblem[0].Arg(0).GetStringW(), L"mark1.png");
    EXPECT_EQ(emblem[0].Arg(1).GetStringW(), L"mark4.png");
    // The emblem is also kept on the player, apart from the window. The character's league info
    // must carry the new image names too, with symbol and background in their own places.
    int id = 0;
    std::wstring name, mark, background;
    (*me)->GetLeagueInfo(id, name, mark, background);
    EXPECT_EQ(mark, L"mark1.png");
    EXPECT_EQ(background, L"mark4.png");
}

// ---- Raids ------------------------------------------------------------------------------

TEST_F(GuildPagesTest, TheRankingIsAskedForAtMostEveryTwoSecondsAndShownEveryTime) {
    JoinLeague();
    LoadClips();
    window->Open(nullptr);
    qmtest::ScopedManualTimer timer;
    // The manual timer replaces the running time with fixed moments. The request goes out at 0.5,
    // not at 2.0, which is 1.5 later, and again at 2.6, which is 2.1 after the first. The ranking
    // is shown on each click, with or without a new request.
    timer.Set(0.5f);
    Clean();
    Fire(movie, "onClickLeagueRankingPopup", {});
    timer.Set(2.0f);
    Fire(movie, "onClickLeagueRankingPopup", {});
    EXPECT_EQ(SentCount(34, 93), 1);
    EXPECT_EQ(Calls("LeagueWindowClip", "SetVisibleLeagueRaidRanking").size(), 2u);
    EXPECT_EQ(Calls("LeagueWindowClip", "SetLeagueRaidRanking").size(), 2u);
    timer.Set(2.6f);
    Fire(movie, "onClickLeagueRankingPopup", {});
    EXPECT_EQ(SentCount(34, 93), 2);
    // The answer: own rank 3 of 40 is place 3.
    STLeagueRaidRanking ranking;
    // Index 1 is the own rank and index 2 the number of ranked leagues, while value64 is the own
    // score. Rank 3 lies within the first five, so it is passed on as a place and the percentage
    // flag stays false.
    ranking.values[1] = 3;
    ranking.values[2] = 40;
    ranking.value64 = 1234;
    STLeagueRaidRank rank;
    rank.ranking = 1;
    rank.leagueName = L"Elm";
    rank.leagueMark = 3u << 16 | 1u;
    ranking.ranks = {rank};
    Clean();
    DeliverRecord(93, ranking);
    const auto shown = Calls("LeagueWindowClip", "SetLeagueRaidRanking");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(1).GetInt(), 3);
    EXPECT_FALSE(shown[0].Arg(2).GetBool());
    EXPECT_EQ(shown[0].Arg(3).GetInt(), 1234);
}

// The raid list: one row per tb_League_Raid row; an active opening (its end
// in local time) or an ended one a position-5 member may open; the own
// score, " - " without one; the rewards of the character's kind, an item
// the tables lack left out.
TEST_F(GuildPagesTest, TheRaidListShowsEachRaidWithItsStateScoreAndRewards) {
    // The end of a raid is shown in local time, so the zone is fixed to UTC to make the expected
    // text the same on each machine. tzset makes the C library take over the change.
    setenv("TZ", "UTC", 1);
    tzset();
    TB_LEAGUE_RAID row{};
    row.key = 401;
    row.bannerImage = L"Banner/raid_401";
    // The eighteen values from f3: the third the opening value, the fourth
    // to eighth the representative's rewards, the ninth to thirteenth the
    // conditions, the fourteenth to eighteenth the others' rewards.
    row.openingValue = 250;
    row.representativeRewardItems[0] = 7777;
    // Conditions and rewards belong together by index. Reward 7001 has condition 10, and 7002 in
    // the third place has the third condition, which is 0. Dropping 4242 must not move 7002 up to
    // condition 20.
    row.rewardConditions[0] = 10;
    row.rewardConditions[1] = 20;
    row.otherRewardItems[0] = 7001;
    row.otherRewardItems[1] = 4242;  // not in tb_Item: left out
    row.otherRewardItems[2] = 7002;
    qmtest::LoadTableRows<TB_LEAGUE_RAID>({row});
    TB_MAZE_INFO maze{};
    maze.key = 401;
    maze.nameTextId = 9401;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    TB_COMMON openings{};
    openings.key = 21101;
    // The number of openings allowed. Together with value16 it decides the button: 1 of 2 used
    // still allows another, 2 of 2 does not.
    openings.value = 2.0f;
    qmtest::LoadTableRows<TB_COMMON>({openings});
    LoginScene* login = new LoginScene;  // the scene manager owns it
    SceneManager::GetInstance().AddScene("LoginScene", login);
    LoadClips();
    constexpr std::int64_t kClock = 1'800'000'000;  // 2027-01-15 08:00 UTC
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // The server clock is set directly and marked valid, since a raid is active or ended by
    // comparison with this time.
    clock.m_bValid = true;
    clock.m_i64ServerTime = kClock;
    struct Case {
        const char* name;
        std::int64_t end;
        bool scored;
        bool active, enabled;
        const wchar_t *info, *button, *score;
    };
    // Two ends, one hour ahead and one second past, each with and without an own score. The time
    // is written without leading zeros, so nine o'clock is 9:0. Once the raid has ended, a stored
    // score of 320 is shown as 0, and a member without an entry gets the dash in both states.
    const Case cases[] = {
        {"ActiveWithAScore", kClock + 3600, true, true, true, L"until 2027-1-15 9:0", L"Enter", L"score 320"},
        {"ActiveWithoutAScore", kClock + 3600, false, true, true, L"until 2027-1-15 9:0", L"Enter", L"score  - "},
        {"EndedWithAScore", kClock - 1, true, false, true, L"costs 250", L"Open", L"score 0"},
        {"EndedWithoutAScore", kClock - 1, false, false, true, L"costs 250", L"Open", L"score  - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoinLeague();
        STLeagueRaidInfo raid;
        raid.value16 = 1;  // one of two openings used
        raid.values64[1] = static_cast<std::uint64_t>(c.end);
        if (c.scored) {
            // A score entry carries the member's id and the score. Giving it the own id is what
            // makes it the own score.
            STLeagueRaidEntry entry;
            entry.values[0] = kMe;
            entry.value64 = 320;
            raid.entries = {entry};
        }
        CLeagueManager::GetInstance().SetRaidInfo(raid);
        Clean();
        window->RefreshRaidList();
        const auto shown = Calls("LeagueWindowClip", "SetLeagueRaidList");
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown[0].Arg(0).GetArraySize(), 1u);
        Value entry;
        ASSERT_TRUE(shown[0].Arg(0).GetElement(0, &entry));
        // Answers a marker text when the field is not there, so an absent field is not taken for
        // an empty one.
        auto text = [&](const char* name) {
            Value v;
            return entry.GetMember(name, &v) ? v.GetStringW() : std::wstring(L"<none>");
        };
        auto flag = [&](const char* name) {
            Value v;
            return entry.GetMember(name, &v) && v.GetBool();
        };
        EXPECT_EQ(flag("bActivate"), c.active);
        EXPECT_EQ(flag("bEnabledBtn"), c.enabled);
        EXPECT_EQ(text("sActivateInfo"), c.info);
        EXPECT_EQ(text("sBtnString"), c.button);
        EXPECT_EQ(text("sTitle"), L"Raid Hall");
        EXPECT_EQ(text("sMyScore"), c.score);
        EXPECT_EQ(text("sBannerPath"), L"Banner/raid_401.png");
        Value rewards;
        ASSERT_TRUE(entry.GetMember("arrRewardList", &rewards));
        // Not the representative: 7001 (with its script) and 7002 (without);
        // 4242 is left out.
        ASSERT_EQ(rewards.GetArraySize(), 2u);
        Value first, second, v;
        ASSERT_TRUE(rewards.GetElement(0, &first));
        ASSERT_TRUE(rewards.GetElement(1, &second));
        ASSERT_TRUE(first.GetMember("sIconPath", &v));
        EXPECT_EQ(v.GetStringW(), L"reward.png");
        ASSERT_TRUE(first.GetMember("sCondition", &v));
        EXPECT_EQ(v.GetStringW(), L"at 10");
        ASSERT_TRUE(first.GetMember("nId", &v));
        EXPECT_EQ(v.GetInt(), 7001);
        ASSERT_TRUE(second.GetMember("sIconPath", &v));
        EXPECT_EQ(v.GetStringW(), L"");
        ASSERT_TRUE(second.GetMember("sCondition", &v));
        EXPECT_EQ(v.GetStringW(), L"at 0");  // the third slot's condition
    }
    // An ended opening with every opening used: the button is off and empty.
    STLeagueRaidInfo spent;
    // Both openings are used and no end time is set, so the raid counts as ended and cannot be
    // opened again.
    spent.value16 = 2;
    CLeagueManager::GetInstance().SetRaidInfo(spent);
    Clean();
    window->RefreshRaidList();
    Value entry, v;
    ASSERT_TRUE(Calls("LeagueWindowClip", "SetLeagueRaidList").at(0).Arg(0).GetElement(0, &entry));
    ASSERT_TRUE(entry.GetMember("bEnabledBtn", &v));
    EXPECT_FALSE(v.GetBool());
    ASSERT_TRUE(entry.GetMember("sBtnString", &v));
    EXPECT_EQ(v.GetStringW(), L"");
    // The clock, the two tables and the zone are changed by this test alone and are not restored
    // by TearDown, so the test puts them back itself.
    clock.Reset();
    qmtest::LoadTableRows<TB_LEAGUE_RAID>({});
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
    unsetenv("TZ");
    tzset();
}

// The own place: ranks 1 to 5 as places, any other as the top percentage
// (the product taken in 64 bits), 0 without ranked leagues.
TEST_F(GuildPagesTest, TheRankingPlaceValueOfEachRank) {
    struct Case {
        std::uint32_t rank, ranked;
        int place;
        bool percent;
    };
    // Ranks 1 to 5 are passed on as they are, even with 0 ranked leagues. Others become rank * 100
    // / ranked: 50 of 200 gives 25. With 0 leagues the result is 0, which avoids the division. The
    // last case multiplies to 3,000,000,000, more than a signed 32-bit number holds, and must
    // still give 75.
    const Case cases[] = {{0, 200, 0, true},           {3, 40, 3, false}, {50, 200, 25, true},
                          {7, 0, 0, true},             {5, 0, 5, false},  {30'000'000, 40'000'000, 75, true}};
    JoinLeague();
    LoadClips();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " of " + std::to_string(c.ranked));
        STLeagueRaidRanking ranking;
        ranking.values[1] = c.rank;
        ranking.values[2] = c.ranked;
        // The ranking is put into the manager directly, so the test covers the calculation without
        // a packet.
        CLeagueManager::GetInstance().SetRaidRanking(ranking);
        Clean();
        window->RefreshRaidRanking();
        const auto shown = Calls("LeagueWindowClip", "SetLeagueRaidRanking");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Arg(1).GetInt(), c.place);
        EXPECT_EQ(shown[0].Arg(2).GetBool(), c.percent);
    }
}

TEST_F(GuildPagesTest, OpeningARaidNeedsPositionFiveAndSendsTheValuesOfTheBox) {
    LoadClips();
    // The two positions on either side of the limit. JoinLeague makes the own character the
    // master, so its member record is replaced afterwards by one with the position under test.
    for (std::uint8_t position : {4, 5}) {
        SCOPED_TRACE(static_cast<int>(position));
        JoinLeague();
        CLeagueManager::GetInstance().SetMembers({Member(kMe, L"Own", position)});
        window->Open(nullptr);
        Clean();
        // The value has a bit set above the lower 16. The request must carry 7, which shows that
        // the id is cut to 16 bits.
        Fire(movie, "onClickActivateLeagueRaid", {Value(0x10007)});
        if (position == 4) {
            EXPECT_EQ(BoxesOpened(), 0);
            continue;
        }
        ASSERT_EQ(CurrentBox(), 38110);
        ASSERT_TRUE(uitest::AnswerBox(38110, 0));
        // In this request the own id comes first and the league id last, with the raid id in
        // between. The skill requests start with the league id, so the order cannot be copied from
        // them.
        Bytes fields;
        PutU32(fields, kMe);
        PutU16(fields, 7);  // the raid id as 16 bits
        PutU32(fields, kLeagueId);
        EXPECT_EQ(OneFrame(34, 90), Body(34, 90, fields));
        window->Close();
    }
}

// Another party member as the entry check sees it: whether online, and in which zone and on which
// channel.
struct EntryMember {
    std::uint32_t id;
    const wchar_t* name;
    bool online;
    int zone;
    int channel;
};
// One attempt to enter the raid: where the player stands, the party, and the ids of members who
// already have a score. The member records other than the own come from this list.
struct EntryCase {
    const char* label;
    int worldType;
    int districtType;  // -1: no district row
    int party;         // 0 none, 1 member, 2 leader
    std::vector<EntryMember> members;
    std::vector<std::uint32_t> scored;
    int box;  // 0: the maze request goes out; -1: the notice box
    std::wstring body;
};

TEST_F(GuildPagesTest, EnteringTheRaidChecksThePlaceThePartyAndItsMembers) {
    constexpr int kZone = 11;
    // The zone in which the player stands. A member counts as present when online in this same
    // zone and on the same channel, so zone 12 or channel 2 is enough to be refused.
    std::vector<EntryMember> four;
    for (std::uint32_t i = 0; i < 4; ++i)
        four.push_back({100 + i, i == 0 ? L"A" : i == 1 ? L"B" : i == 2 ? L"C" : L"D", false, kZone, 1});
    // Again the order of the checks shows. The place comes first, then the leader's role, then the
    // members. A member who already has a score wins over one who is offline, and offline members
    // are named before one on another channel is mentioned.
    const std::vector<EntryCase> cases = {
        {"from a maze", 1, -1, 0, {}, {}, 38117, {}},
        {"from a district of type 2", 0, 2, 0, {}, {}, 38117, {}},
        {"a party member", 0, 0, 1, {}, {}, 58604, {}},
        {"no party: at once", 0, -1, 0, {}, {}, 0, {}},
        {"offline A and B and one on another channel",
         0, 0, 2,
         {{101, L"A", false, kZone, 1}, {102, L"B", false, kZone, 1}, {103, L"C", true, kZone, 2}},
         {}, -1, L"A, B are offline"},
        {"the second scored while the first is offline",
         0, 0, 2, {{101, L"A", false, kZone, 1}, {102, L"B", true, kZone, 1}}, {102}, 38112, {}},
        {"four offline: all named", 0, 0, 2, four, {}, -1, L"A, B, C, D are offline"},
        {"elsewhere", 0, 0, 2, {{101, L"A", true, 12, 1}}, {}, -1, L"A are elsewhere"},
        {"all ready", 0, 0, 2, {{101, L"A", true, kZone, 1}}, {}, 0, {}},
    };
    LoadClips();
    qmtest::ScopedWorldType world(0);
    // Zone and channel of the player have to be set, as the members are compared with both.
    g_pWorldResourceHandler->SetCurrentWorldId(kZone);
    g_byCurrentChannel = 1;
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.label);
        world.Set(c.worldType);
        // The district row gives the type of the zone. With -1 the table is emptied instead, so
        // the case runs for a zone without a row.
        if (c.districtType >= 0) {
            TB_DISTRICT row{};
            row.key = kZone;
            row.districtType = static_cast<std::uint8_t>(c.districtType);
            qmtest::LoadTableRows<TB_DISTRICT>({row});
        } else {
            qmtest::LoadTableRows<TB_DISTRICT>({});
        }
        CParty& party = CParty::GetInstance();
        party.DeleteParty();
        if (c.party) {
            party.SetPartyLeaderID(c.party == 2 ? kMe : 999);
            STPartyMemberInfo other;
            other.characterId = 999;
            other.name = L"Lead";
            other.bLogin = 1;
            // A location is one 64-bit number with the zone from bit 32 up and the channel from
            // bit 24. Zone 11 on channel 1 is 0xB01000000. Both parts are widened before the
            // shift, since a 32-bit value cannot be shifted by 32.
            other.location = static_cast<std::uint64_t>(kZone) << 32 | 1ull << 24;
            if (c.party == 1) party.AddPartyUser(other);
            for (const EntryMember& m : c.members) {
                STPartyMemberInfo r;
                r.characterId = m.id;
                r.name = m.name;
                r.bLogin = m.online ? 1 : 0;
                r.location = static_cast<std::uint64_t>(m.zone) << 32 | static_cast<std::uint64_t>(m.channel) << 24;
                party.AddPartyUser(r);
            }
        }
        JoinLeague();
        STLeagueRaidInfo raid;
        for (std::uint32_t id : c.scored) {
            STLeagueRaidEntry entry;
            // An entry needs nothing but the member's id to count as a score for the entry check.
            entry.values[0] = id;
            raid.entries.push_back(entry);
        }
        CLeagueManager::GetInstance().SetRaidInfo(raid);
        Clean();
        Fire(movie, "onClickEnterLeagueRaid", {Value(20018)});
        if (c.box == 0) {
            EXPECT_EQ(BoxesOpened(), 0);
            // The request to enter is a maze request with command 4, 65, not one of the league's
            // commands under 34.
            EXPECT_EQ(SentCount(4, 65), 1);
        } else {
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(CurrentBox(), c.box);
            if (c.box == -1) {
                EXPECT_EQ(LastBoxBody(), c.body);
                const auto opened = UiMovie::Find(EntryKind::Invoke, nullptr, "OpenMessageBox");
                // The notice has no popup row, so its title and button text are passed to the
                // movie directly.
                EXPECT_EQ(opened.back().Arg(0).GetStringW(), L"T49600");
                EXPECT_EQ(opened.back().Arg(3).GetStringW(), L"T1");
            }
        }
    }
    CParty::GetInstance().DeleteParty();
}

TEST_F(GuildPagesTest, TheRaidEntryNoticeIsCutToItsBox) {
    LoadClips();
    qmtest::ScopedWorldType world(0);
    g_pWorldResourceHandler->SetCurrentWorldId(11);
    CParty& party = CParty::GetInstance();
    party.SetPartyLeaderID(kMe);
    // Thirty names of 20 letters with 29 separators of two make 658 characters, well over the 511
    // at which the text is cut. The members get no login flag and therefore count as offline.
    for (std::uint32_t i = 0; i < 30; ++i) {
        STPartyMemberInfo r;
        r.characterId = 200 + i;
        r.name = std::wstring(20, static_cast<wchar_t>(L'a' + i % 26));
        party.AddPartyUser(r);
    }
    JoinLeague();
    Clean();
    Fire(movie, "onClickEnterLeagueRaid", {Value(20018)});
    EXPECT_EQ(LastBoxBody().size(), 511u);
    // The cut takes off the end, so the first name and its separator must still be whole.
    EXPECT_EQ(LastBoxBody().substr(0, 22), std::wstring(20, L'a') + L", ");
    party.DeleteParty();
}

TEST_F(GuildPagesTest, TheRewardTooltipShowsAKnownItemAndGoesOnTheOutCall) {
    JoinLeague();
    LoadClips();
    window->Open(nullptr);
    qmtest::DeliverTooltipClips(movie);
    Clean();
    // An id without an item row must not show anything, not even an empty tooltip.
    Fire(movie, "onOverLeagueRaidReward", {Value(123456)});
    EXPECT_TRUE(qmtest::ShownTooltips().empty());
    Fire(movie, "onOverLeagueRaidReward", {Value(7001)});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    EXPECT_EQ(qmtest::ShownItemNames(), std::vector<std::wstring>{L"Reward"});
    EXPECT_TRUE(window->GetState() & eDialogState_ToolTipShown);
    // The hover flag is set by hand next to the tooltip flag the window set itself. The out call
    // has to clear both in one go.
    window->SetState(window->GetState() | eDialogState_SlotHover);
    Fire(movie, "onOutLeagueRaidReward", {});
    EXPECT_EQ(window->GetState() & (eDialogState_ToolTipShown | eDialogState_SlotHover), 0u);
}

// ---- Attendance ---------------------------------------------------------------------------

TEST_F(GuildPagesTest, TheAttendanceTestFollowsTheDayStartAndTheOwnCheckIn) {
    // One day start against one own check-in time. A check-in is due when the start is 0 or the
    // last check-in lies before the start; a check-in exactly at the start already counts for that
    // day.
    struct Case {
        const char* label;
        std::int64_t dayStart;
        std::uint64_t checkedIn;
        bool needed;
    };
    const std::vector<Case> cases = {
        {"start time 0: open even after a check-in", 0, 5000, true},
        {"checked in before the day", 1000, 999, true},
        {"checked in at the start", 1000, 1000, false},
        {"checked in after the start", 1000, 2000, false},
    };
    // Asked before JoinLeague, while there is no league at all. At the end the league stays but
    // the own member record is gone, and the answer must again be no.
    EXPECT_FALSE(window->NeedsAttendanceCheck()) << "outside a league";
    JoinLeague();
    for (const Case& c : cases) {
        STLeagueAttendanceInfo day;
        day.value64 = static_cast<std::uint64_t>(c.dayStart);
        CLeagueManager::GetInstance().SetAttendanceInfo(day);
        CLeagueManager::GetInstance().SetMemberAttendance(kMe, c.checkedIn);
        EXPECT_EQ(window->NeedsAttendanceCheck(), c.needed) << c.label;
    }
    CLeagueManager::GetInstance().SetMembers({});
    EXPECT_FALSE(window->NeedsAttendanceCheck()) << "without the own record";
}

TEST_F(GuildPagesTest, TodaysLeagueRewardTakesTheLocalWeekdayAndTheRewardRows) {
    const char* tz = std::getenv("TZ");
    // The zone is copied at once, because the text behind getenv may change when setenv is called
    // below.
    const std::string savedTz = tz ? tz : "";
    const bool hadTz = tz != nullptr;
    // 2023-11-19 23:30 UTC was a Sunday; in UTC+9 it is Monday.
    constexpr std::int64_t kSundayLate = 1700352000 + 23 * 3600 + 1800;
    struct Case {
        const char* zone;
        int weekday;
        std::uint32_t item;
        std::wstring title, icon, grade, name;
    };
    const std::vector<Case> cases = {
        {"UTC", 1, 7001, L"today T37016", L"reward.png", UIManager::GetSlotMaskIconPathW(2), L"Reward"},
        {"Asia/Tokyo", 2, 7002, L"today T37010", L"", L"", L""},
    };
    JoinLeague();
    LoadClips();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(LeagueInfoDialog_cl::AttendanceWeekday(kSundayLate), c.weekday);
        TB_LEAGUE_ATTENDANCE row{};
        // Just the row of the expected weekday is loaded, with Sunday as 1. A calculation with the
        // wrong day would find no row at all.
        row.key = static_cast<std::uint32_t>(c.weekday);
        row.leagueRewardCount = 4;
        row.leagueRewardItem = c.item;
        row.leagueRewardQuantity = 25;
        qmtest::LoadTableRows<TB_LEAGUE_ATTENDANCE>({row});
        STLeagueAttendanceInfo day;
        day.value64 = kSundayLate;
        // The second value of the day's record and the count in the reward row are passed side by
        // side, as 6 and 4. They differ so that swapping them would be noticed.
        day.secondValue = 6;
        CLeagueManager::GetInstance().SetAttendanceInfo(day);
        Clean();
        window->SetTodayLeagueAttendanceCheck();
        const auto calls = Calls("LeagueWindowClip", "SetTodayLeagueAttendanceCheck");
        ASSERT_EQ(calls.size(), 1u);
        const auto& e = calls[0];
        ASSERT_EQ(e.args.size(), 8u);
        EXPECT_EQ(e.Arg(0).GetStringW(), c.title);
        EXPECT_EQ(e.Arg(1).GetStringW(), c.icon);
        EXPECT_EQ(e.Arg(2).GetStringW(), c.grade);
        EXPECT_EQ(e.Arg(3).GetStringW(), c.name);
        EXPECT_EQ(e.Arg(4).GetInt(), 25);
        EXPECT_EQ(e.Arg(5).GetNumber(), static_cast<double>(c.item));
        EXPECT_EQ(e.Arg(6).GetInt(), 6);
        EXPECT_EQ(e.Arg(7).GetInt(), 4);
    }
    // Puts the zone back as it was. A variable that was not set has to be removed, since setting
    // it to an empty text is not the same.
    if (hadTz) setenv("TZ", savedTz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(GuildPagesTest, TheAttendanceAnswerDrawsTheWeeksOwnRewardsAndTodaysOwnReward) {
    const char* tz = std::getenv("TZ");
    const std::string savedTz = tz ? tz : "";
    const bool hadTz = tz != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
    // 2023-11-19 23:30 UTC was a Sunday (day 1).
    constexpr std::int64_t kSundayLate = 1700352000 + 23 * 3600 + 1800;
    // Sunday and Monday give the own rewards 7001 (with its script) and 7002
    // (without); Tuesday's item has no row and is left out.
    auto row = [](std::uint8_t day, std::uint32_t item, std::uint32_t quantity) {
        // Builds one weekday's row. The own rewards differ by day while the guild's reward is the
        // same for all, so an own reward shown from the guild's columns would have quantity 25.
        TB_LEAGUE_ATTENDANCE r{};
        r.key = day;
        r.day = day;
        r.personalRewardItem = item;
        r.personalRewardQuantity = quantity;
        r.leagueRewardItem = 7001;
        r.leagueRewardQuantity = 25;
        return r;
    };
    qmtest::LoadTableRows<TB_LEAGUE_ATTENDANCE>({row(1, 7001, 3), row(2, 7002, 4), row(3, 9999, 5)});
    JoinLeague();
    LoadClips();
    window->Open(nullptr);
    Clean();
    STLeagueAttendanceInfo day;
    day.value64 = kSundayLate;
    DeliverRecord(94, day);
    // The week's list, by day, today's marked.
    const auto list = Calls("LeagueWindowClip", "SetAttendanceCheckList");
    ASSERT_EQ(list.size(), 1u);
    const Value& entries = list[0].Arg(0);
    // Three rows were loaded, but the third names item 9999, which has no row. The entry is left
    // out and not shown empty.
    ASSERT_EQ(entries.GetArraySize(), 2u);
    Value sunday, monday;
    ASSERT_TRUE(entries.GetElement(0, &sunday));
    ASSERT_TRUE(entries.GetElement(1, &monday));
    EXPECT_EQ(Field(sunday, "sDayTitle").GetStringW(), L"T37016");
    EXPECT_EQ(Field(sunday, "sIconPath").GetStringW(), L"reward.png");
    EXPECT_EQ(Field(sunday, "sGradePath").GetStringW(), UIManager::GetSlotMaskIconPathW(2));
    EXPECT_EQ(Field(sunday, "nQuantity").GetInt(), 3);
    EXPECT_EQ(Field(sunday, "nId").GetInt(), 7001);
    EXPECT_TRUE(Field(sunday, "bToday").GetBool());
    EXPECT_EQ(Field(monday, "sDayTitle").GetStringW(), L"T37010");
    EXPECT_EQ(Field(monday, "sIconPath").GetStringW(), L"") << "no script row";
    EXPECT_EQ(Field(monday, "sGradePath").GetStringW(), L"");
    EXPECT_EQ(Field(monday, "nId").GetInt(), 7002);
    EXPECT_FALSE(Field(monday, "bToday").GetBool());
    // Today's own reward, not yet checked in; then today's guild reward.
    const auto today = Calls("LeagueWindowClip", "SetTodayAttendanceCheck");
    ASSERT_EQ(today.size(), 1u);
    ASSERT_EQ(today[0].args.size(), 7u);
    EXPECT_EQ(today[0].Arg(0).GetStringW(), L"mine T37016");
    EXPECT_EQ(today[0].Arg(1).GetStringW(), L"reward.png");
    EXPECT_EQ(today[0].Arg(3).GetStringW(), L"Reward");
    EXPECT_EQ(today[0].Arg(4).GetInt(), 3);
    EXPECT_EQ(today[0].Arg(5).GetNumber(), 7001.0);
    EXPECT_FALSE(today[0].Arg(6).GetBool());
    const std::vector<std::string> order = {"SetAttendanceCheckList", "SetTodayAttendanceCheck",
                                            "SetTodayLeagueAttendanceCheck"};
    std::vector<std::string> drawn;
    // Takes all calls on the window and keeps those three, so their order in the journal is
    // compared: the week, the own reward, the guild's reward.
    for (const auto& call : Calls("LeagueWindowClip"))
        if (std::find(order.begin(), order.end(), call.function) != order.end()) drawn.push_back(call.function);
    EXPECT_EQ(drawn, order);
    // The check-in's answer: today's own reward shows it done.
    Clean();
    STLeagueAttendanceCheck check;
    check.value = kMe;
    // A minute after the start of the day in the answer, so the check-in counts for today and the
    // last argument turns true.
    check.value64 = static_cast<std::uint64_t>(kSundayLate + 60);
    DeliverRecord(95, check);
    const auto done = Calls("LeagueWindowClip", "SetTodayAttendanceCheck");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].Arg(6).GetBool());
    // A day whose own reward has no item row sends no own reward.
    Clean();
    // Two days later is Tuesday, whose own reward is item 9999. The week's list is still drawn,
    // but the call for today's own reward is left out.
    day.value64 = static_cast<std::uint64_t>(kSundayLate + 2 * 86400);  // Tuesday
    DeliverRecord(94, day);
    EXPECT_TRUE(Calls("LeagueWindowClip", "SetTodayAttendanceCheck").empty());
    EXPECT_EQ(Calls("LeagueWindowClip", "SetAttendanceCheckList").size(), 1u);
    if (hadTz) setenv("TZ", savedTz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(GuildPagesTest, TheCheckInSendsWithoutATestAndItsAnswerRecordsItAndTellsThePlayer) {
    JoinLeague();
    LoadClips();
    window->Open(nullptr);
    Clean();
    // Two clicks send two requests: the window does not ask itself whether a check-in is due and
    // leaves the decision to the server.
    Fire(movie, "onClickLeagueAttendanceCheck", {});
    Fire(movie, "onClickLeagueAttendanceCheck", {});
    EXPECT_EQ(SentCount(34, 95), 2);
    Clean();
    STLeagueAttendanceCheck check;
    check.value = kMe;
    check.value64 = 777;
    // The first value is the league's attendance count after the check-in. The second, left alone
    // here, is the result code.
    check.values[0] = 3;
    DeliverRecord(95, check);
    EXPECT_EQ(CLeagueManager::GetInstance().FindMember(kMe)->attendanceTime, 777u);
    EXPECT_EQ(CLeagueManager::GetInstance().GetAttendanceCount(), 3);
    EXPECT_EQ(CurrentBox(), 28715);
    // A refusal shows its code and records nothing.
    Clean();
    check.value64 = 999;
    // A code other than 0 makes the same record a refusal. The time of 999 that comes with it must
    // not replace the 777 stored before.
    check.values[1] = 28715;
    DeliverRecord(95, check);
    EXPECT_EQ(CLeagueManager::GetInstance().FindMember(kMe)->attendanceTime, 777u);
}

}  // namespace
}  // namespace league_skill_emblem_pages_test
