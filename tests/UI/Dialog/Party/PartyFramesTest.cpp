// The party frames (window 10) over the movie journal: every setter's
// ActionScript call with its arguments, the fixed texts once per movie load,
// the voice-ring key on every opening, the party-finder button by the maze
// kind; the frames' menus as the icon manager receives them, each menu
// action's boxes and requests on the wire, the leave decision by place; the
// player context menu's layout, its choices through the panel and its target.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <optional>
#include <chrono>
#include <thread>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "LoopbackServer.h"
#include "Support/ChatWindow.h"
#include "Support/ParserSocket.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CHelperManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Manager/CRankingManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Hud/QuillmarchContextMenu_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace party_frames_test {

namespace partyframestest {
namespace {

using Scaleform::GFx::Value;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The ids all differ, so an id in a movie call or a request tells which object was meant. kMe is
// also the ownerId in the helper records below, and that match makes kPet the local player's own
// helper.
constexpr std::uint32_t kMe = 5;
constexpr std::uint32_t kRin = 31;  // a player member, online, here
constexpr std::uint32_t kKai = 32;  // a player member, offline
constexpr std::uint32_t kPet = 40;  // the local player's helper
constexpr std::uint32_t kOtherPet = 41;  // another member's helper
// Neighbouring map ids in different tables: the fixture loads 20000 as a maze row and 19999 as a
// district row, so the text shown for a member elsewhere (T9300 or T9011) tells which table was
// read.
constexpr int kMazeZone = 20000;
constexpr int kDistrictZone = 19999;

// The leave request in the form the socket records, main 18 and sub 5, written out as bytes
// instead of going through RequestOf.
const std::pair<std::uint8_t, std::uint8_t> kLeave{18, 5};

// A command's (main, sub) pair as the socket records it.
std::pair<std::uint8_t, std::uint8_t> RequestOf(int command) {
    // The high byte is the main command and the low byte the sub command: 0x1205 gives {18, 5}.
    // The casts keep one byte each, as the recorded pairs do.
    return {static_cast<std::uint8_t>(command >> 8), static_cast<std::uint8_t>(command & 0xFF)};
}

// Builds a member with fixed figures that the expected strings repeat: level 20, class 2, HP 150
// of 300. Changing one here changes the AddParty and SetPartyState lines in the setter test. The
// map and the channel stay at the struct's defaults until a test sets them.
SPartyInfo Member(std::uint32_t id, const wchar_t* name, bool online = true, std::uint32_t kind = 1) {
    SPartyInfo m;
    m.dwKind = kind;
    m.dwMemberID = id;
    m.SetName(name);
    m.byLevel = 20;
    m.byClass = 2;
    m.dwMaxHP = 300;
    m.nHP = 150;
    m.bLogin = online;
    return m;
}

// Base fixture: a local player, a loaded game container and the party window, with the tables that
// the frames read. The party window's own movie clip is not bound here, so a test can first check
// the unbound state and then call LoadFrames itself.
class PartyFramesTest : public uitest::UIManagerTest {
protected:
    // The base class goes first, then the tables, then the player and the panel, and last the
    // singletons and the journals. An assertion that fails in here skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        // Each plain text is "T" plus its own id, so a label such as T504 in an expected call
        // names the row it came from.
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id : {501u, 502u, 503u, 504u, 505u, 506u, 8400u, 8402u, 8403u, 9011u, 9300u, 21512u,
                                 21554u, 28133u, 28223u, 29003u, 31047u, 645u, 646u, 647u})
            texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
        // The two templates take values: {0} here is the key's name, and in 53302 below {0} is the
        // map's name and {1} the channel.
        texts.push_back(uitest::TextRow(7230, L"voice {0}"));
        texts.push_back(uitest::TextRow(53302, L"{0} ch{1}"));
        // The list as built is not ascending: 645 to 647 follow 31047, and 7230 comes after those.
        // The sort hands the table its rows in key order.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // These are the message boxes that the menu actions can open, and TearDown closes the same
        // list. A box added to one list belongs in the other as well.
        for (std::uint16_t id : {512, 513, 514, 515, 556, 53029}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 28133;
            row.bodyTextId = 28223;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Only the map name matters in this row. Tests that depend on the maze kind load the table
        // again with a row 4100, which replaces this one.
        TB_MAZE_INFO maze{};
        maze.key = kMazeZone;
        maze.nameTextId = 9300;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        TB_DISTRICT district{};
        district.key = kDistrictZone;
        district.nameTextId = 9011;
        qmtest::LoadTableRows<TB_DISTRICT>({district});
        // One row alone, so that voice ring 700 exists and 701 stands for a key without a row.
        TB_VOICERING ring{};
        ring.key = 700;
        qmtest::LoadTableRows<TB_VOICERING>({ring});

        // The local player is built before the panel is fetched and gets the id kMe, which the
        // helper records name as their owner.
        me.emplace();
        (*me)->SetID(kMe);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // Plays the part of the container movie reporting its load and passing its root. The clips
        // that the helpers below add hang from this same root.
        Fire(movie, "onLoadGameContainer", {root});
        frames = FindPartyDialog();
        ASSERT_NE(frames, nullptr);
        // The party, the community lists and the helper records are singletons that outlive a
        // test, so they are emptied here as well as in TearDown, and no test depends on which one
        // ran before it.
        CParty::GetInstance() = CParty();
        CCommunityManager::GetInstance().Clear();
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        // Switch 1 adds the personal room entry (action 6) to the member menu. It is kept for
        // TearDown and turned off, so that the menu has five entries unless a test asks for six.
        savedFeatureSwitch = CGeneral::GetInstance().m_byFeatureSwitch[1];
        CGeneral::GetInstance().m_byFeatureSwitch[1] = 0;
        g_bInMaze = 0;
        ClearRequestCoolTimes();
        // Comes last, so that nothing the set-up itself sent, logged or called on the movie counts
        // in the test.
        Clean();
    }
    // Undoes the set-up roughly in reverse: boxes, singletons and switches, tables, socket, then
    // the player, and the base class at the end.
    void TearDown() override {
        // Boxes are closed by id, whether or not the test opened them. The check on Box() covers a
        // set-up that stopped before there was a message box.
        for (int id : {512, 513, 514, 515, 556, 53029})
            if (Box()) Box()->RemoveIfOpen(id);
        CParty::GetInstance() = CParty();
        CCommunityManager::GetInstance().Clear();
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        CGeneral::GetInstance().m_byFeatureSwitch[1] = savedFeatureSwitch;
        g_bInMaze = 0;
        ClearRequestCoolTimes();
        // The unary plus turns each lambda into a plain function pointer. Without it the five
        // lambdas would have five different types, and the braced list would have no common
        // element type to loop over.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_UI_STRING>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_INFO>({}); },
                           +[] { qmtest::LoadTableRows<TB_DISTRICT>({}); },
                           +[] { qmtest::LoadTableRows<TB_VOICERING>({}); }})
            clear();
        uitest::ResetParserSocket();
        // The player goes before the base class tears down what it was built on.
        me.reset();
        UIManagerTest::TearDown();
    }

    // The movie hands the window its root, as on load.
    void LoadFrames() {
        // A window that is already loaded passes too, so the helper can be called again after an
        // unload or a first load. On failure the assertion leaves only this helper, and the load
        // event is then not fired.
        ASSERT_TRUE(panel->LoadDialogSubMovies(10) || frames->IsLoaded());
        // The clip gets the event's name, which puts "onLoadParty" into the path of every call
        // made on it. Lines and Calls pick out the party window's calls by that word.
        Fire(movie, "onLoadParty", {UiMovie::AddClip(root, "onLoadParty")});
    }
    // Same scheme for the clip that shows the right-click menus: its calls are found under
    // "IconManager". Without this binding a menu test would have no clip to look at.
    void LoadIconManager() { Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")}); }
    // The calls on a clip as "Function(arguments)", in order.
    std::vector<std::string> Lines(const char* clip) const {
        // Compares whole call lists: a test that checks the result against a full vector also
        // fails on an extra call or a changed order, which a search for one function would miss.
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie)) {
            if (e.path.find(clip) == std::string::npos) continue;
            // Cuts off whatever precedes the function name in the entry's text, leaving for
            // example "SetPartyLeader(31)". An entry whose text lacks the name with its bracket
            // yields the bare function name.
            const std::size_t at = e.text.find(e.function + "(");
            out.push_back(at == std::string::npos ? e.function : e.text.substr(at));
        }
        return out;
    }
    // Returns the journal entries themselves for one function, for checks that need the type or
    // value of a single argument, or the number of calls. The clip is matched as a part of the
    // path, as in Lines.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // No message box at all counts as not open, so this can be asked at any point of a test.
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    // The requests that wait between two sends start afresh.
    static void ClearRequestCoolTimes() {
        // The room entry and the helper summon are held back for a while after a send. A wait left
        // by one test would swallow the request of the next, so set-up and tear-down both clear
        // them; Clean does not.
        CMyRoomMgr::GetInstance().SetEnterCoolTime(false);
        const auto summon = RequestOf(eSUB_CMD_HELPER_SUMMON);
        Socket().ClearRequestCoolTime(summon.first, summon.second);
    }
    // Forgets the movie calls, the sent requests and the log, so that the next checks see only
    // what follows. Open boxes, tables, the menu's opened flag and the cool times keep their
    // state.
    static void Clean() {
        UiMovie::ClearJournal();
        Socket().m_SentRequests.clear();
        CDebugLog::ClearAll();
    }

    // An optional, because one test must destroy the player in mid-test and build it again, and
    // because TearDown destroys it at a fixed point before the base class.
    std::optional<qmtest::ScopedLocalPlayer> me;
    // The panel, the movie and the window are borrowed pointers, looked up anew in every set-up;
    // the fixture does not delete them.
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    PartyDialog_cl* frames = nullptr;
    std::uint8_t savedFeatureSwitch = 1;
};

// ---- Setters --------------------------------------------------------------------

TEST_F(PartyFramesTest, EachSetterMakesItsCallWithItsArgumentsAndNoneWithoutTheRoot) {
    // The frame and the tier are asked from the same functions the game has, with the kind 1 and
    // class 2 that Member sets and with 0 points. The cases thus check that the number arrives in
    // the right argument, not what the number is.
    const std::string frame1 = std::to_string(PartyDialog_cl::PhotoFrameOf(1, 2, 0, 0));
    const std::string tier = std::to_string(CRankingManager::GetTierByPoint(0));
    SPartyInfo rin = Member(kRin, L"Rin");
    SPartyInfo zeroMax = Member(kKai, L"Kai");
    // HP stays at 150 while the maximum is 0. The expected call shows 0 of 0, so the current HP
    // must not be passed on as it is.
    zeroMax.dwMaxHP = 0;
    SPartyInfo pet = Member(kPet, L"Pet", true, SPartyInfo::kKindHelper);
    // For a helper the frame number is stated outright, 5 for the byte 104, and the first argument
    // of AddParty becomes 2 instead of 1.
    pet.byClass = 104;
    SPartyInfo away = Member(33, L"Mio");
    away.nMapID = kMazeZone;
    SPartyInfo district = Member(34, L"Ash");
    // Map and channel fill the template 53302: map 19999 is T9011 and the channel is 3, which
    // gives "T9011 ch3".
    district.nMapID = kDistrictZone;
    district.nChannel = 3;
    // SetPartyListState receives only an id and a state, so the member's map has to come from the
    // party's list. Id 99 is left out on purpose of this list and gets an empty place name.
    CParty::GetInstance().SetMemberList({rin, zeroMax, pet, away, district});

    // One setter call with the complete list of movie calls it should cause, in order. An empty
    // list means that the setter must not call the movie at all.
    struct Case {
        const char* what;
        std::function<void(PartyDialog_cl&)> call;
        std::vector<std::string> lines;
    };
    // Three cases stand out: the member info makes two calls, state before name; the place name is
    // looked up for state 2 and stays empty for state 0; the leader flag makes no call, and its
    // effect is read back after the loop.
    const std::vector<Case> cases = {
        {"add", [&](PartyDialog_cl& f) { f.AddParty(rin); },
         {"AddParty(1, 31, 20, L\"Rin\", 150, 300, " + frame1 + ", " + tier + ", L\"\", L\"\")"}},
        {"add, maximum HP 0", [&](PartyDialog_cl& f) { f.AddParty(zeroMax); },
         {"AddParty(1, 32, 20, L\"Kai\", 0, 0, " + frame1 + ", " + tier + ", L\"\", L\"\")"}},
        {"add a helper of byte 104", [&](PartyDialog_cl& f) { f.AddParty(pet); },
         {"AddParty(2, 40, 20, L\"Pet\", 150, 300, 5, " + tier + ", L\"\", L\"\")"}},
        {"clear", [](PartyDialog_cl& f) { f.AllClearParty(); }, {"AllClearParty()"}},
        {"member info", [&](PartyDialog_cl& f) { f.SetPartyMemberInfo(rin); },
         {"SetPartyState(31, 150, 300)", "SetPartyName(31, 20, L\"Rin\")"}},
        {"state", [](PartyDialog_cl& f) { f.SetPartyState(31, 7, 9); }, {"SetPartyState(31, 7, 9)"}},
        {"list state here", [](PartyDialog_cl& f) { f.SetPartyListState(31, 0); },
         {"SetPartyListState(31, 0, L\"\")"}},
        {"elsewhere in a maze", [](PartyDialog_cl& f) { f.SetPartyListState(33, 2); },
         {"SetPartyListState(33, 2, L\"T9300\")"}},
        {"elsewhere in a district", [](PartyDialog_cl& f) { f.SetPartyListState(34, 2); },
         {"SetPartyListState(34, 2, L\"T9011 ch3\")"}},
        {"elsewhere, not a member", [](PartyDialog_cl& f) { f.SetPartyListState(99, 2); },
         {"SetPartyListState(99, 2, L\"\")"}},
        {"leader", [](PartyDialog_cl& f) { f.SetPartyLeader(31); }, {"SetPartyLeader(31)"}},
        {"leader clear", [](PartyDialog_cl& f) { f.SetPartyLeaderClear(); }, {"SetPartyLeaderClear()"}},
        {"leader flag", [](PartyDialog_cl& f) { f.SetLeaderFlag(true); }, {}},
        {"ready", [](PartyDialog_cl& f) { f.SetReady(31, true); }, {"SetReady(31, true)"}},
        {"reset ready", [](PartyDialog_cl& f) { f.ResetReady(); }, {"ResetReady()"}},
        {"add buff", [](PartyDialog_cl& f) { f.AddBuff(31, 12, L"b.png", 2, 1); },
         {"AddBuff(31, 12, L\"b.png\", 2, 1)"}},
        {"buff effect", [](PartyDialog_cl& f) { f.SetAddEff(31, 12, 1); }, {"SetAddEff(31, 12, 1)"}},
        {"buff count", [](PartyDialog_cl& f) { f.SetBuffCount(31, 12, 3, 1); }, {"SetBuffCount(31, 12, 3, 1)"}},
        {"dot count", [](PartyDialog_cl& f) { f.SetBuffDotCount(31, 12, 4, 0); }, {"SetBuffDotCount(31, 12, 4, 0)"}},
        {"remove buff", [](PartyDialog_cl& f) { f.RemoveBuff(31, 12); }, {"RemoveBuff(31, 12)"}},
        {"clear buff", [](PartyDialog_cl& f) { f.ClearBuff(31, 2); }, {"ClearBuff(31, 2)"}},
        {"voice ring", [](PartyDialog_cl& f) { f.SetPartyVoiceRing(31, 700); }, {"SetPartyVoiceRing(31)"}},
        {"voice ring without a row", [](PartyDialog_cl& f) { f.SetPartyVoiceRing(31, 701); }, {}},
        {"photo", [](PartyDialog_cl& f) { f.SetPartyPhoto(31, 2, 0, 0); },
         {"SetPartyPhoto(31, L\"\", L\"\", " + frame1 + ")"}},
        {"ranking tier", [](PartyDialog_cl& f) { f.SetPartyRankingTier(31, 0); },
         {"SetPartyRankingTier(31, " + tier + ")"}},
        {"party finder", [](PartyDialog_cl& f) { f.SetPartyfindButton(true, 3); }, {"SetPartyfindButton(true, 3)"}},
    };
    // Unbound root: nothing at all.
    for (const Case& c : cases) c.call(*frames);
    // Must stand before LoadFrames: all setters have just run without a bound root, and none may
    // have reached the clip.
    EXPECT_TRUE(Lines("onLoadParty").empty());
    LoadFrames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the calls of the case before, and on the first round the fixed texts that the load
        // has sent.
        Clean();
        c.call(*frames);
        EXPECT_EQ(Lines("onLoadParty"), c.lines);
    }
    // Reads back what the "leader flag" case stored, since that setter leaves no trace in the
    // journal.
    EXPECT_TRUE(frames->IsLocalLeader());
    // The tier goes as an integer value, the HP shown as a number.
    Clean();
    // The text form of a call does not tell an integer from a number, so the types are checked on
    // the arguments. Counting from 0, argument 4 is the current HP and argument 7 the tier.
    frames->AddParty(rin);
    const auto add = Calls("onLoadParty", "AddParty");
    ASSERT_EQ(add.size(), 1u);
    EXPECT_TRUE(add[0].Arg(7).IsInt());
    EXPECT_TRUE(add[0].Arg(4).IsNumber());
}

TEST_F(PartyFramesTest, TheFixedTextsGoOncePerMovieLoadAndTheVoiceKeyOnEveryOpening) {
    // A load without a root still spends the bit.
    frames->OnLoadMovieValue("onLoadParty");
    EXPECT_TRUE(frames->GetState() & eDialogState_Initialized);
    // Clears the bit that the load without a root has just spent. Otherwise LoadFrames would bind
    // the clip and send no texts.
    frames->SetState(0);
    LoadFrames();
    EXPECT_EQ(Lines("onLoadParty"),
              (std::vector<std::string>{"SetReadyString(L\"T31047\")",
                                        "SetStatusText(L\"\", L\"T8400\", L\"T8402\", L\"T8403\")"}));
    // A second binding while the bit is set sends nothing again.
    Clean();
    // A new clip with the same event name: the state bit decides whether the texts go out, not the
    // clip.
    Fire(movie, "onLoadParty", {UiMovie::AddClip(root, "onLoadParty")});
    EXPECT_TRUE(Lines("onLoadParty").empty());
    // The panel's unload clears the bit: the next load sends them again.
    panel->UnloadDialogUI(frames);
    LoadFrames();
    // The journal held no call of this clip after the check above, so the one call found here
    // belongs to this load.
    EXPECT_EQ(Calls("onLoadParty", "SetReadyString").size(), 1u);
    // Every opening sends the key text.
    const std::wstring key = COptionManager::GetInstance().GetKeyText(35);
    // Two rounds tell "on every opening" from "once per load". The Close makes the second Open a
    // real opening again.
    for (int i = 0; i < 2; ++i) {
        Clean();
        frames->Open(nullptr);
        frames->Close();
        const auto keyCalls = Calls("onLoadParty", "SetVoiceRingKey");
        ASSERT_EQ(keyCalls.size(), 1u);
        EXPECT_EQ(keyCalls[0].Arg(0).GetStringW(), L"voice " + key);
    }
}

TEST_F(PartyFramesTest, ThePartyFinderButtonTogglesWindow46ByTheMazeKindAndTheSectorEvent) {
    LoadFrames();
    // The button opens and closes another window of the panel. That window needs its own movie
    // loaded and bound first, or the toggle could not be observed.
    auto* finder = panel->GetDialogAs<QuillmarchDialogBase_cl>(PartyDialog_cl::kPartyFinderWindow);
    ASSERT_NE(finder, nullptr);
    ASSERT_TRUE(panel->LoadDialogSubMovies(PartyDialog_cl::kPartyFinderWindow) || finder->IsLoaded());
    Fire(movie, "onLoadPartyfind", {UiMovie::AddClip(root, "onLoadPartyfind")});
    ASSERT_TRUE(finder->IsLoaded());
    qmtest::ScopedWorldType world(0);
    // The loop points both globals at handlers that live inside its body, so the former pointers
    // are kept here and put back after the loop.
    CircumstancesHandler* savedMusic = g_pCircumstancesHandler;
    SectorHandler* savedSectors = g_pSectorHandler;
    struct Case {
        bool inMaze;
        std::uint8_t kind;
        bool walkedIntoSector;  // the player stood in a sector box of the maze first
        bool toggles;
    };
    // Outside a maze and in kind 6 the button works at once. Kinds 5 and 11 want the player to
    // have entered a sector first. Kind 3 does not toggle even then, and kind 0 is tried without a
    // sector only.
    for (const Case& c : {Case{false, 0, false, true}, Case{true, 6, false, true}, Case{true, 3, false, false},
                          Case{true, 5, false, false}, Case{true, 11, false, false}, Case{true, 0, false, false},
                          Case{true, 5, true, true}, Case{true, 11, true, true}, Case{true, 3, true, false}}) {
        // Packs the case into one number for the failure message: kind 5 in a maze after walking
        // into a sector reads 1105.
        SCOPED_TRACE(static_cast<int>(c.kind) + (c.inMaze ? 100 : 0) + (c.walkedIntoSector ? 1000 : 0));
        TB_MAZE_INFO maze{};
        // The key must equal the current world id set below, because the kind is read from the row
        // of the current world.
        maze.key = 4100;
        maze.mazeKind = c.kind;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        world.Set(c.inMaze ? 1 : 0);
        g_pWorldResourceHandler->SetCurrentWorldId(4100);
        g_bInMaze = c.inMaze ? 1 : 0;
        // The world's music handler hears the maze's sector events.
        CircumstancesHandler music;
        SectorHandler sectors;
        g_pCircumstancesHandler = &music;
        g_pSectorHandler = &sectors;
        // The handler has to be registered before sectors.Update runs, or it would not hear that
        // the player entered the sector.
        music.RegisterCallbacks();
        // Removes the boxes of earlier cases, so that a case without a walk has no sector to
        // enter.
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        if (c.walkedIntoSector) {
            // A box of 100 units at the origin, where the player is placed next. The order is box,
            // Init, position, Update; the assertion on 1201 makes sure the walk took place before
            // the button is judged.
            auto box = std::make_unique<VSectorBox>(1201, hkvVec3(), hkvVec3(), 300001, 0, 1211);
            box->SetSize({100.0f, 100.0f, 100.0f});
            VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
            sectors.Init();
            (*me)->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
            sectors.Update(0.1f);
            ASSERT_EQ(sectors.GetCurrentSectorId(), 1201);
        }
        // The click is judged by the change, not by the end state. If it opened the window, a
        // second click closes it, so every case begins with a closed window.
        const bool before = finder->IsOpen();
        Fire(movie, "onClickPartyfindBtn");
        EXPECT_EQ(finder->IsOpen() != before, c.toggles);
        if (finder->IsOpen()) Fire(movie, "onClickPartyfindBtn");
        EXPECT_FALSE(finder->IsOpen());
        // The handlers are locals of this round. They give up their callbacks and sectors before
        // they go out of scope.
        music.DeregisterCallbacks();
        sectors.DeInit();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    }
    g_pCircumstancesHandler = savedMusic;
    g_pSectorHandler = savedSectors;
}

// ---- The frames' menus ------------------------------------------------------------

class PartyMenuTest : public PartyFramesTest {
protected:
    // Binds both clips, the icon manager for the menus and the party window for the frames, then
    // fills the party with an online member, an offline member and two helpers.
    void SetUp() override {
        PartyFramesTest::SetUp();
        LoadIconManager();
        LoadFrames();
        CParty::GetInstance().SetMemberList({Member(kRin, L"Rin"), Member(kKai, L"Kai", false),
                                             Member(kPet, L"Pet", true, SPartyInfo::kKindHelper),
                                             Member(kOtherPet, L"Other", true, SPartyInfo::kKindHelper)});
        // The own helper 9001 is out as kPet; the other pet is no one's here.
        SummonedHelperData helper;
        // The object id ties the record to the frame kPet, and the owner id makes it the local
        // player's. The helper's own id 9001 is a third value; the wire test relies on it being
        // different from the object id.
        helper.objectId = kPet;
        helper.ownerId = kMe;
        helper.helper.id = 9001;
        CCommunityManager::GetInstance().GetHelperDatacontroller().AddSummonedHelper(helper);
        Clean();
    }
    // What one menu call showed, split into columns. The defaults describe "no menu", so a missing
    // call fails the comparisons instead of reading past the arguments.
    struct Shown {
        std::vector<int> actions;
        std::vector<bool> enabled;
        std::vector<std::wstring> labels;
        std::size_t argCount = 0;
        bool typeFirst = false;
    };
    Shown Menu() const {
        Shown out;
        // Exactly one menu since the last Clean is accepted. None or several give the empty
        // result.
        const auto open = Calls("IconManager", "RightMenuOpen");
        if (open.size() != 1) return out;
        const std::vector<std::string> lines = Lines("IconManager");
        // The frames send RightMenuType(2) first and the menu second, and nothing else. The player
        // context menu further down does it the other way round, with its type after the menu.
        out.typeFirst = lines.size() == 2 && lines[0] == "RightMenuType(2)";
        const auto& e = open[0];
        out.argCount = e.args.size();
        // The arguments form one flat list: all labels, then all ids, then all flags. Fifteen
        // arguments give n = 5, with labels at 0 to 4, ids at 5 to 9 and flags at 10 to 14.
        const std::size_t n = e.args.size() / 3;
        for (std::size_t i = 0; i < n; ++i) {
            out.labels.push_back(e.Arg(i).GetStringW());
            out.actions.push_back(static_cast<int>(e.Arg(n + i).GetNumber()));
            out.enabled.push_back(e.Arg(2 * n + i).GetBool());
        }
        return out;
    }
};

TEST_F(PartyMenuTest, TheMemberMenuEnablesItsEntriesByOnlineLeaderPlaceAndFriendship) {
    qmtest::ScopedWorldType world(0);
    enum class Relation { None, Friend, Blocked };
    // Places that are not mazes are negative, since every value from 0 upwards is a maze kind, and
    // kind 0 is a real case.
    constexpr int kDistrict = -1;   // world type 0
    constexpr int kNoWorld = -2;    // world type 3, not in a maze
    struct Case {
        const char* what;
        std::uint32_t member;
        bool leader;
        int place;  // kDistrict, kNoWorld or the kind of the maze the player is in
        bool featureOn;
        Relation relation;
        std::vector<int> actions;
        std::vector<bool> enabled;
    };
    // By column: 0 and 4 want the member online; 1 wants that and the leader; 2 wants the leader
    // outside a maze of kind 0; 5 wants a member who is neither friend nor blocked; 6 shows with
    // switch 1 on and works in a district. The offline member under a leader thus loses 0, 1 and 4
    // and keeps 2 and 5. Action 3 is missing because it belongs to the own frame.
    const std::vector<Case> cases = {
        {"leader, online member", kRin, true, kDistrict, false, Relation::None, {0, 1, 2, 4, 5},
         {true, true, true, true, true}},
        {"offline member", kKai, true, kDistrict, false, Relation::None, {0, 1, 2, 4, 5},
         {false, false, true, false, true}},
        {"not the leader", kRin, false, kDistrict, false, Relation::None, {0, 1, 2, 4, 5},
         {true, false, false, true, true}},
        {"not the leader, offline", kKai, false, kDistrict, false, Relation::None, {0, 1, 2, 4, 5},
         {false, false, false, false, true}},
        {"leader in a maze of kind 0", kRin, true, 0, false, Relation::None, {0, 1, 2, 4, 5},
         {true, true, false, true, true}},
        {"switch 1 on, district", kRin, true, kDistrict, true, Relation::None, {0, 1, 2, 4, 5, 6},
         {true, true, true, true, true, true}},
        {"switch 1 on, maze", kRin, true, 0, true, Relation::None, {0, 1, 2, 4, 5, 6},
         {true, true, false, true, true, false}},
        // Outside a district the personal room is shown disabled, whatever
        // else holds: a maze of another kind keeps the kick enabled.
        {"switch 1 on, maze of kind 3", kRin, true, 3, true, Relation::None, {0, 1, 2, 4, 5, 6},
         {true, true, true, true, true, false}},
        {"switch 1 on, no world loaded", kRin, true, kNoWorld, true, Relation::None, {0, 1, 2, 4, 5, 6},
         {true, true, true, true, true, false}},
        {"friend", kRin, true, kDistrict, true, Relation::Friend, {0, 1, 2, 4, 5, 6},
         {true, true, true, true, false, true}},
        {"blocked member", kRin, true, kDistrict, true, Relation::Blocked, {0, 1, 2, 4, 5, 6},
         {true, true, true, true, false, true}},
        {"blocked offline member, not the leader", kKai, false, kDistrict, false, Relation::Blocked, {0, 1, 2, 4, 5},
         {false, false, false, false, false}},
        {"unknown id", 77, true, kDistrict, false, Relation::None, {0, 1, 2, 4, 5}, {false, false, true, false, false}},
    };
    CCommunityManager& community = CCommunityManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TB_MAZE_INFO maze{};
        maze.key = 4100;
        // District and no-world cases load kind 0 as well, yet their kick stays enabled. The kind
        // may therefore count only while the player really is in a maze.
        maze.mazeKind = static_cast<std::uint8_t>(c.place >= 0 ? c.place : 0);
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        // A place from 0 upwards becomes world type 1, kNoWorld type 3 and kDistrict type 0. The
        // maze flag below is set to agree with it.
        world.Set(c.place >= 0 ? 1 : c.place == kNoWorld ? 3 : 0);
        g_pWorldResourceHandler->SetCurrentWorldId(4100);
        g_bInMaze = c.place >= 0 ? 1 : 0;
        CGeneral::GetInstance().m_byFeatureSwitch[1] = c.featureOn ? 1 : 0;
        // Both lists are emptied first, so that a friend of one case is not still a friend in the
        // next.
        community.SetFriendList({});
        community.SetBlockList({});
        const std::wstring name = c.member == kRin ? L"Rin" : L"Kai";
        if (c.relation == Relation::Friend) community.SetFriendList({{c.member, name}});
        if (c.relation == Relation::Blocked) community.SetBlockList({{c.member, name}});
        frames->SetLeaderFlag(c.leader);
        // The flag stays set after a menu was opened. Clearing it lets the check at the end of the
        // round prove that this call opened the menu.
        panel->SetRightMenuOpened(false);
        Clean();
        frames->OpenMemberRightMenu(c.member);
        const Shown shown = Menu();
        EXPECT_TRUE(shown.typeFirst);
        EXPECT_EQ(shown.actions, c.actions);
        EXPECT_EQ(shown.enabled, c.enabled);
        EXPECT_EQ(shown.argCount, c.actions.size() * 3);
        EXPECT_EQ(frames->GetSelectedMemberId(), c.member);
        EXPECT_TRUE(panel->IsRightMenuOpened());
    }
    // Returns to the plain setting of a district with switch 1 off, which the check for five
    // entries below depends on.
    community.SetBlockList({});
    world.Set(0);
    g_bInMaze = 0;
    CGeneral::GetInstance().m_byFeatureSwitch[1] = 0;
    // A friend or a blocked member is no stranger: entry 5 disabled.
    CCommunityManager::GetInstance().SetFriendList({{kRin, L"Rin"}});
    Clean();
    frames->OpenMemberRightMenu(kRin);
    // The size is asserted first, because the next line reads the fifth flag.
    ASSERT_EQ(Menu().enabled.size(), 5u);
    EXPECT_FALSE(Menu().enabled[4]);
    EXPECT_EQ(Menu().labels[0], L"T501");
}

TEST_F(PartyMenuTest, HelperAndOwnFrameMenus) {
    // The own helper: two entries.
    frames->OpenMemberRightMenu(kPet);
    Shown shown = Menu();
    EXPECT_EQ(shown.actions, (std::vector<int>{7, 8}));
    EXPECT_EQ(shown.labels, (std::vector<std::wstring>{L"T21512", L"T21554"}));
    EXPECT_EQ(shown.enabled, (std::vector<bool>{true, true}));
    // Another player's helper: no menu.
    Clean();
    frames->OpenMemberRightMenu(kOtherPet);
    EXPECT_TRUE(Lines("IconManager").empty());
    // The own frame: the leave entry alone.
    Clean();
    frames->OpenMyRightMenu();
    shown = Menu();
    EXPECT_TRUE(shown.typeFirst);
    EXPECT_EQ(shown.actions, (std::vector<int>{3}));
    EXPECT_EQ(shown.labels, (std::vector<std::wstring>{L"T504"}));
    // A long label is cut to 79 units without splitting a pair at the cut.
    std::wstring longLabel(78, L'a');
    longLabel += L"\U0001F600tail";
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(504, longLabel)});
    Clean();
    frames->OpenMyRightMenu();
    ASSERT_EQ(Menu().labels.size(), 1u);
    EXPECT_EQ(Menu().labels[0], std::wstring(78, L'a'));
    // Without text 504 no menu opens.
    qmtest::LoadTableRows<TB_UI_STRING>({});
    Clean();
    frames->OpenMyRightMenu();
    EXPECT_TRUE(Lines("IconManager").empty());
}

TEST_F(PartyMenuTest, ThePanelsCallbacksOpenTheMenusAndItsChoiceOfType2ReachesTheFrames) {
    qmtest::ScopedWorldType world(0);
    // Numbers arrive from the movie as doubles, so the member id is passed as one and has to come
    // back as the same id.
    Fire(movie, "onClickRightPartyMenu", {Value(static_cast<double>(kRin))});
    EXPECT_EQ(Menu().actions.size(), 5u);
    EXPECT_EQ(frames->GetSelectedMemberId(), kRin);
    Clean();
    Fire(movie, "onClickMyRightPartyMenu");
    EXPECT_EQ(Menu().actions, (std::vector<int>{3}));
    // The first value is the chosen action and the second the menu type. Action 3 of type 2 is the
    // leave entry, and in a district it asks with box 556.
    Fire(movie, "onRightMenuClick", {Value(3.0), Value(2.0)});
    EXPECT_TRUE(BoxOpen(556));
}

TEST_F(PartyMenuTest, EveryActionSendsItsRequestAfterItsBox) {
    qmtest::ScopedWorldType world(0);
    // The whisper chooses the chat's drop-down, which its movie holds.
    ASSERT_TRUE(qmtest::BindChatWindow());
    frames->OpenMemberRightMenu(kRin);
    EXPECT_TRUE(frames->OnContextMenuClick(0));
    // The character info is the one action here that goes out at once without a box or a condition
    // tested on the way.
    EXPECT_EQ(Socket().m_SentRequests, Sent{RequestOf(eSUB_CMD_OTHER_CHARACTER_INFO)});
    // The leader change and the kick ask first; button 1 sends nothing.
    struct Asked {
        int action;
        int box;
        int command;
    };
    // Each action is run twice: declined with button 1 first, then confirmed with button 0. The
    // check for one single request at the end shows that the declined round left nothing behind.
    for (const Asked& a : {Asked{1, 514, eSUB_CMD_PARTY_CHANGE_MASTER}, Asked{2, 515, eSUB_CMD_PARTY_KICK_OUT}}) {
        SCOPED_TRACE(a.action);
        Clean();
        EXPECT_TRUE(frames->OnContextMenuClick(a.action));
        EXPECT_TRUE(Socket().m_SentRequests.empty());
        ASSERT_TRUE(uitest::AnswerBox(a.box, 1));
        EXPECT_TRUE(Socket().m_SentRequests.empty());
        EXPECT_TRUE(frames->OnContextMenuClick(a.action));
        ASSERT_TRUE(uitest::AnswerBox(a.box, 0));
        EXPECT_EQ(Socket().m_SentRequests, Sent{RequestOf(a.command)});
    }
    // Whisper: the chat input active with the member as the whisper target.
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    Clean();
    EXPECT_TRUE(frames->OnContextMenuClick(4));
    // The whisper only prepares the chat: the drop-down changes to channel 5 with the member's
    // name, and no request leaves until the player writes something.
    EXPECT_EQ(chat->GetDropdownChannel(), 5);
    EXPECT_EQ(chat->GetDropdownName(), L"Rin");
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // Friend invitation, personal room (district only).
    EXPECT_TRUE(frames->OnContextMenuClick(5));
    EXPECT_EQ(Socket().m_SentRequests, Sent{RequestOf(eSUB_CMD_FRIEND_INVITE)});
    Clean();
    EXPECT_TRUE(frames->OnContextMenuClick(6));
    EXPECT_EQ(Socket().m_SentRequests, Sent{RequestOf(eSUB_CMD_MYROOM_ENTER_REQ)});
    Clean();
    // In world type 1 the click still counts as handled, hence true, but no request goes out.
    world.Set(1);
    EXPECT_TRUE(frames->OnContextMenuClick(6));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    world.Set(0);
    // A member who left: the named actions do nothing.
    frames->OpenMemberRightMenu(77);
    // True means that the click was taken, not that something was sent. The checks below show that
    // neither a box nor a request came of it.
    for (int action : {1, 2, 4, 5}) EXPECT_TRUE(frames->OnContextMenuClick(action));
    EXPECT_FALSE(BoxOpen(514));
    EXPECT_FALSE(BoxOpen(515));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // The helper: call back (7) only for the own helper.
    frames->OpenMemberRightMenu(kPet);
    // Handled for the own helper. For the other helper below the same action returns false, which
    // sets it apart from actions that are taken and do nothing.
    EXPECT_TRUE(frames->OnContextMenuClick(7));
    EXPECT_EQ(Socket().m_SentRequests, Sent{RequestOf(eSUB_CMD_HELPER_SUMMON)});
    Clean();
    frames->OpenMemberRightMenu(kOtherPet);
    EXPECT_FALSE(frames->OnContextMenuClick(7));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // Ids above 8 do nothing.
    EXPECT_TRUE(frames->OnContextMenuClick(9));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
}

TEST_F(PartyMenuTest, TheHelperCallBackSendsNothingWithoutALocalPlayer) {
    // The registry stays, the local player is gone (between a map's unload
    // and the next entry): the helper record alone does not call it back.
    me.reset();
    // Rebuilt with false, which gives an object registry but no local player. The two assertions
    // that follow make sure of this state before anything is judged.
    me.emplace(false);
    ASSERT_NE(g_pObjectMng, nullptr);
    ASSERT_EQ(g_pObjectMng->GetMyPlayer(), nullptr);
    frames->OpenMemberRightMenu(kPet);
    EXPECT_TRUE(Lines("IconManager").empty());
    // The selection is stored even though no menu opened. So the click on 7 below does reach the
    // helper record and is refused for want of a player, not of a target.
    EXPECT_EQ(frames->GetSelectedMemberId(), kPet);
    EXPECT_FALSE(frames->OnContextMenuClick(7));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // Releasing every helper wants the local player as well.
    EXPECT_TRUE(frames->OnContextMenuClick(8));
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    // With the local player back the same record is called back once.
    me.reset();
    // A new player starts without the id from the set-up. It must be kMe again, or the helper
    // record would not count as its own.
    me.emplace();
    (*me)->SetID(kMe);
    Clean();
    frames->OpenMemberRightMenu(kPet);
    EXPECT_EQ(Menu().actions, (std::vector<int>{7, 8}));
    EXPECT_TRUE(frames->OnContextMenuClick(7));
    EXPECT_EQ(Socket().m_SentRequests, Sent{RequestOf(eSUB_CMD_HELPER_SUMMON)});
}

TEST_F(PartyMenuTest, TheActionsRequestsCarryTheMemberOnTheWire) {
    qmtest::ScopedWorldType world(0);
    // A real socket connection to a local server, so the bytes themselves can be compared. The
    // other tests only look at the recorded command pairs.
    qmloop::LoopbackServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    // Least significant byte first: 9001 is 0x2329 and becomes 0x29, 0x23, 0, 0.
    auto u32 = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    };
    // The order of the clicks fixes the order of the frames that are checked by index: info,
    // leader change, kick, invitation, room, helper. A click added in between shifts every index
    // after it.
    frames->OpenMemberRightMenu(kRin);
    frames->OnContextMenuClick(0);
    frames->OnContextMenuClick(1);
    ASSERT_TRUE(uitest::AnswerBox(514, 0));
    frames->OnContextMenuClick(2);
    ASSERT_TRUE(uitest::AnswerBox(515, 0));
    frames->OnContextMenuClick(5);
    frames->OnContextMenuClick(6);
    frames->OpenMemberRightMenu(kPet);
    frames->OnContextMenuClick(7);
    // Update keeps the connection going while the test waits. The loop ends as soon as six frames
    // are in, or after 2500 rounds of at least 2 ms, about 5 seconds, so a lost frame fails the
    // test instead of hanging it.
    for (int i = 0; i < 2500 && server.GetFrames().size() < 6; ++i) {
        CPacketParser::GetInstance().Update(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::vector<qmloop::ReceivedFrame> got = server.GetFrames();
    ASSERT_GE(got.size(), 6u);
    // Skips the first two bytes of the body and keeps the request's own fields. The assertion on
    // six frames must come first, as the checks below index up to 5.
    auto fields = [](const qmloop::ReceivedFrame& f) {
        return std::vector<std::uint8_t>(f.body.begin() + 2, f.body.end());
    };
    // The member's id followed by two single bytes of 1.
    std::vector<std::uint8_t> info = u32(kRin);
    info.push_back(1);
    info.push_back(1);
    EXPECT_EQ(RequestOf(eSUB_CMD_OTHER_CHARACTER_INFO), std::make_pair(got[0].Main(), got[0].Sub()));
    EXPECT_EQ(fields(got[0]), info);
    EXPECT_EQ(RequestOf(eSUB_CMD_PARTY_CHANGE_MASTER), std::make_pair(got[1].Main(), got[1].Sub()));
    EXPECT_EQ(fields(got[1]), u32(kRin));
    EXPECT_EQ(RequestOf(eSUB_CMD_PARTY_KICK_OUT), std::make_pair(got[2].Main(), got[2].Sub()));
    EXPECT_EQ(fields(got[2]), u32(kRin));
    // The invitation names Rin (UTF-16).
    EXPECT_EQ(RequestOf(eSUB_CMD_FRIEND_INVITE), std::make_pair(got[3].Main(), got[3].Sub()));
    // The name is searched for within the fields, low byte first, so the check does not depend on
    // what else the invitation carries.
    const std::vector<std::uint8_t> rinUtf16 = {'R', 0, 'i', 0, 'n', 0};
    const std::vector<std::uint8_t> invite = fields(got[3]);
    EXPECT_NE(std::search(invite.begin(), invite.end(), rinUtf16.begin(), rinUtf16.end()), invite.end());
    EXPECT_EQ(RequestOf(eSUB_CMD_MYROOM_ENTER_REQ), std::make_pair(got[4].Main(), got[4].Sub()));
    std::vector<std::uint8_t> room = u32(0);  // the room's value, then the member
    const std::vector<std::uint8_t> rinId = u32(kRin);
    room.insert(room.end(), rinId.begin(), rinId.end());
    EXPECT_EQ(fields(got[4]), room);
    // The helper's own id (not its object id) goes with the call-back.
    EXPECT_EQ(RequestOf(eSUB_CMD_HELPER_SUMMON), std::make_pair(got[5].Main(), got[5].Sub()));
    // In full the fields are 0, 0x29, 0x23, 0, 0. The object id kPet would show up as 0x28 in the
    // second byte.
    std::vector<std::uint8_t> summon = {0};  // summon flag 0, then the helper id
    const std::vector<std::uint8_t> helperId = u32(9001);
    summon.insert(summon.end(), helperId.begin(), helperId.end());
    EXPECT_EQ(fields(got[5]), summon);
    // The client side lets go of the connection before the server it is connected to stops.
    uitest::ResetParserSocket();
    server.Stop();
}

// ---- Leaving ----------------------------------------------------------------------

TEST_F(PartyMenuTest, LeavingAsksByThePlaceAndSendsTheLeaveOnlyAfterItsButtons) {
    qmtest::ScopedWorldType world(0);
    // Two sectors, the player in the second; the second may become a boss's.
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    // Two boxes of 100 units at x 0 and x 100; the player is put at x 120, inside the second. The
    // ids further on are derived from the sector id, so the two boxes share none.
    for (const auto& [id, x] : {std::pair{1201, 0.0f}, std::pair{1202, 100.0f}}) {
        auto box = std::make_unique<VSectorBox>(id, hkvVec3(x, 0, 0), hkvVec3(), 300000 + id, 0, id + 10);
        box->SetSize({100.0f, 100.0f, 100.0f});
        box->SetLayer(-1);
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    }
    // The clock is moved by hand, 0.1 for each case, in step with the time passed to the sectors'
    // Update.
    qmtest::ScopedManualTimer timer;
    timer.Set(10.0f);
    SectorHandler sectors;
    SectorHandler* savedSectors = g_pSectorHandler;
    g_pSectorHandler = &sectors;

    // The box is the first one that the leave action opens. The answers after it depend on which
    // box it was.
    struct Case {
        const char* what;
        bool inMaze;
        std::uint8_t kind;
        bool boss;
        int box;
    };
    // A district and the kinds 5, 6 and 11 ask once with 556, and kind 6 does so even in a boss's
    // sector. Kind 3 in a boss's sector gives 53029, which only informs. Kind 0 asks twice, 512
    // and then 513.
    const std::vector<Case> cases = {
        {"district", false, 0, false, 556}, {"maze 5", true, 5, false, 556}, {"maze 6", true, 6, true, 556},
        {"maze 11", true, 11, false, 556},  {"maze 3, boss", true, 3, true, 53029},
        {"maze 0", true, 0, false, 512},
    };
    float now = 10.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TB_MAZE_INFO maze{};
        maze.key = 4100;
        maze.mazeKind = c.kind;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        world.Set(c.inMaze ? 1 : 0);
        g_pWorldResourceHandler->SetCurrentWorldId(4100);
        g_bInMaze = c.inMaze ? 1 : 0;
        // The sectors start anew in every case, so that neither the sector nor the boss mark of
        // the case before plays a part.
        sectors.DeInit();
        sectors.Init();
        (*me)->SetPosition(hkvVec3(120.0f, 0.0f, 0.0f));
        timer.Set(now += 0.1f);
        sectors.Update(0.1f);
        // The mark is set at the player's own position, after Update has placed the player in the
        // second sector.
        if (c.boss) sectors.MarkBossSector(hkvVec3(120.0f, 0.0f, 0.0f));
        CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
        helpers.ClearSummonedHelpers();
        // One helper of another member is out. It serves as a witness: the single question of 556
        // leaves the record alone, while the path through 513 empties the list.
        helpers.AddSummonedHelper(SummonedHelperData{9001, kRin, 0, L"", {}});
        Clean();
        EXPECT_TRUE(frames->OnContextMenuClick(PartyDialog_cl::kChoiceLeaveParty));
        // Checks that the other boxes stay shut as well, so a case that opened two boxes would not
        // pass.
        for (int other : {556, 512, 53029})
            if (other != c.box) EXPECT_FALSE(BoxOpen(other)) << other;
        ASSERT_TRUE(BoxOpen(c.box));
        EXPECT_TRUE(Socket().m_SentRequests.empty());
        if (c.box == 53029) {
            // Button 0 of this box sends nothing, although the same button of 556 sends the leave.
            ASSERT_TRUE(uitest::AnswerBox(53029, 0));
            EXPECT_TRUE(Socket().m_SentRequests.empty());
            continue;
        }
        if (c.box == 556) {
            ASSERT_TRUE(uitest::AnswerBox(556, 0));
            EXPECT_EQ(Socket().m_SentRequests, Sent{kLeave});
            EXPECT_EQ(helpers.GetSummonedHelpers().size(), 1u);
            continue;
        }
        ASSERT_TRUE(uitest::AnswerBox(512, 0));
        // Box 513 is looked for only after the message box has had an update following the answer
        // to 512. No time needs to pass for it, hence 0.
        Box()->Update(0.0f);
        ASSERT_TRUE(BoxOpen(513));
        EXPECT_TRUE(Socket().m_SentRequests.empty());
        // Here it is button 1 that sends the leave, the reverse of 556 above. Swapping the two
        // answers would test the wrong branch.
        ASSERT_TRUE(uitest::AnswerBox(513, 1));
        EXPECT_EQ(Socket().m_SentRequests, Sent{kLeave});
        EXPECT_TRUE(helpers.GetSummonedHelpers().empty());
    }
    // The sectors are taken down while the global still points at them, then the former handler
    // returns before the local one goes out of scope.
    sectors.DeInit();
    g_pSectorHandler = savedSectors;
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
}

TEST_F(PartyMenuTest, ReleasingEveryHelperTwiceWithinTenSecondsSendsOnceAndTellsTheSecondsLeft) {
    CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    helpers.AddSummonedHelper(SummonedHelperData{.objectId = 9001, .ownerId = kMe});
    helpers.SetHelperState(1);
    // Replaces the whole text table by this one row, so the chat line can only come from 22674.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(22674, L"Wait {0} s")});
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    chat->ClearLines();
    auto* bar = FindInGameDialog<QuickSlotDialog_cl>();
    ASSERT_NE(bar, nullptr);
    // Gives the quick slot bar a clip of its own, so that its cool-down call lands in the journal
    // under "QuickSlotClip".
    ScaleformListener_cl::BindMovieValue(bar, QuickSlotDialog_cl::kValueName, UiMovie::AddClip(root, "QuickSlotClip"));
    Clean();
    // The times are in milliseconds. The first release at 50000 starts a wait of 10000; at 53000
    // only 3000 have passed, so 7000 are left and the message says 7 seconds.
    CMyPlayer::SetTickCountForTest(50000);
    EXPECT_TRUE(frames->OnContextMenuClick(8));
    CMyPlayer::SetTickCountForTest(53000);
    EXPECT_TRUE(frames->OnContextMenuClick(8));
    EXPECT_EQ(Socket().m_SentRequests, Sent{RequestOf(eSUB_CMD_HELPER_ALL_RELEASE)});
    int waits = 0;
    // The player's journal may hold other actions too, so only the waiting message is counted. Its
    // two values are the text id and the whole seconds left.
    for (const CMyPlayer::ActionCall& call : (*me)->GetActionJournal())
        if (call.name == "HelperReleaseWait") {
            ++waits;
            EXPECT_EQ(call.a, CMyPlayer::kTextHelperReleaseWait);
            EXPECT_EQ(call.b, 7);
        }
    EXPECT_EQ(waits, 1);
    // The chat line with the whole seconds left; the bar's cool-down once.
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines()[0].text, L"Wait 7 s");
    // A single entry shows that the refused second click did not start the cool-down again.
    EXPECT_EQ(Lines("QuickSlotClip"), std::vector<std::string>{"HelperRecallCoolTimeStart(10000, 10000)"});
    helpers.ClearSummonedHelpers();
    // The helper state and the tick count outlive this test, so both are put back by hand.
    helpers.SetHelperState(0);
    CMyPlayer::SetTickCountForTest(0);
}

// ---- The player context menu ----------------------------------------------------

class ContextMenuTest : public PartyFramesTest {
protected:
    // Only the icon manager's clip is bound. These tests judge the menu itself and do not need the
    // party window's movie.
    void SetUp() override {
        PartyFramesTest::SetUp();
        LoadIconManager();
        menu = panel->GetDialogAs<QuillmarchContextMenu_cl>(QuillmarchContextMenu_cl::kWindowIndex);
        ASSERT_NE(menu, nullptr);
        Clean();
    }
    // Each entry's action notes its id in "chosen", which shows which entries really ran. The
    // action captures the fixture, so an entry must not be run after the test has ended.
    ContextMenuItem Entry(int id, int text, bool enabled = true) {
        return ContextMenuItem{enabled, id, text, [this, id](QuillmarchContextMenu_cl&) { chosen.push_back(id); }};
    }
    QuillmarchContextMenu_cl* menu = nullptr;
    std::vector<int> chosen;
};

TEST_F(ContextMenuTest, OpenLaysOutLabelsIdsAndFlagsThenTheTypeAndTheChoiceRunsTheEntry) {
    ASSERT_TRUE(menu->Open({Entry(10001, 645), Entry(10002, 646, false), Entry(10003, 647)}));
    const auto open = Calls("IconManager", "RightMenuOpen");
    ASSERT_EQ(open.size(), 1u);
    // Three entries make nine arguments: labels at 0 to 2, ids at 3 to 5, flags at 6 to 8.
    // Argument 7 is therefore the flag of the disabled second entry.
    ASSERT_EQ(open[0].args.size(), 9u);
    EXPECT_EQ(open[0].Arg(0).GetStringW(), L"T645");
    EXPECT_EQ(open[0].Arg(2).GetStringW(), L"T647");
    EXPECT_EQ(open[0].Arg(3).GetNumber(), 10001);
    EXPECT_EQ(open[0].Arg(5).GetNumber(), 10003);
    EXPECT_TRUE(open[0].Arg(6).GetBool());
    EXPECT_FALSE(open[0].Arg(7).GetBool());
    // The type follows the menu here, so it is the last call on the clip, and its value 0 leads
    // the later click back to this menu instead of the party frames.
    EXPECT_EQ(Lines("IconManager").back(), "RightMenuType(0)");
    EXPECT_TRUE(panel->IsRightMenuOpened());
    EXPECT_TRUE(panel->IsUIMode());
    // The choice through the panel's menu type 0.
    Fire(movie, "onRightMenuClick", {Value(10003.0), Value(0.0)});
    EXPECT_EQ(chosen, std::vector<int>{10003});
    // A disabled entry runs nothing; an unknown id does nothing; both true.
    EXPECT_TRUE(menu->OnMenuClick(10002));
    EXPECT_TRUE(menu->OnMenuClick(42));
    EXPECT_EQ(chosen, std::vector<int>{10003});
}

TEST_F(ContextMenuTest, ClickBeforeAnyOpenLogsAndLabelsAreCutWhole) {
    // A menu of its own that has not been opened yet, since the panel's menu may have been. A
    // click on it returns false and leaves a log line, unlike an unknown id after an opening,
    // which returns true.
    QuillmarchContextMenu_cl fresh;
    fresh.Create();
    EXPECT_FALSE(fresh.OnMenuClick(10001));
    const std::vector<std::string> history = CDebugLog::GetHistory();
    EXPECT_TRUE(std::any_of(history.begin(), history.end(), [](const std::string& line) {
        return line.find("Context Menu is empty! why?") != std::string::npos;
    }));
    // The label is 80 units long with 16-bit wide characters, one over the limit of 79. As in the
    // party menus the pair at the end goes as a whole and 78 letters stay.
    std::wstring label(78, L'x');
    label += L"\U0001F600";
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(645, label)});
    ASSERT_TRUE(menu->Open({Entry(1, 645)}));
    EXPECT_EQ(Calls("IconManager", "RightMenuOpen")[0].Arg(0).GetStringW(), std::wstring(78, L'x'));
}

TEST_F(ContextMenuTest, TheTargetIsKeptByIdAndZeroClosesTheMenu) {
    menu->SetTarget(kMe);
    EXPECT_EQ(menu->GetTargetId(), static_cast<int>(kMe));
    // Any id is accepted as a target, and the player is looked up when asked for. A caller must
    // therefore expect null for a target that is not there.
    menu->SetTarget(42);
    EXPECT_EQ(menu->GetTarget(), nullptr);  // no player 42
    Clean();
    // Zero means no target: the stored id becomes -1, not 0, and the menu on the screen is closed
    // with it.
    menu->SetTarget(0);
    EXPECT_EQ(menu->GetTargetId(), -1);
    EXPECT_EQ(menu->GetTarget(), nullptr);
    EXPECT_EQ(Lines("IconManager"), std::vector<std::string>{"RightMenuClose()"});
}

}  // namespace
}  // namespace partyframestest

}  // namespace party_frames_test
