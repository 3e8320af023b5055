// The own party as the party frames, the head-up display and the map icons
// see it: the roster's records and states, the half-second push of changed
// members, the buffs of the frames, the frames' rebuild, and the party
// messages building the roster that scripts read. Observed in the movie
// journal (the in-game container bound, the party frames and the HUD's
// "HpState" part loaded), the map-icon calls and the debug log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayerFixture.h"
#include "GameObject/Player/CPlayer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CParty.h"
#include "Manager/CPartySearchManager.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/HelperRecords.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/ScriptTestSupport.h"
#include "Support/TableRows.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceUpdater.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace regtest {
namespace {

// Ids of the other players. They turn up again as plain text in the expected movie calls and as
// 302 in a script call, so a changed value must be changed there too.
constexpr std::uint32_t kRin = 301, kKai = 302, kMio = 303, kAsh = 304;
// Locations: world in bits 32 to 47, channel in bits 24 to 31.
constexpr std::uint64_t Location(std::uint64_t world, std::uint64_t channel) {
    // The low bits are the same in every location, so two codes differ by world or channel alone.
    // Location(10001, 2) shifted right by 32 gives 10001, and bits 24 to 31 give 2.
    return world << 32 | channel << 24 | 0xABCDE;
}
constexpr std::uint64_t kHere = Location(10001, 2);
constexpr std::uint64_t kElsewhere = Location(10002, 2);

STPartyMemberInfo MemberRecord(std::uint32_t id, const wchar_t* name, std::uint64_t location, bool online, int hp,
                         int maxHp) {
    STPartyMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.byLevel = 20;
    m.byClass = 1;
    m.location = location;
    // The narrowing casts do the unpacking. After the shift by 24 the channel sits in the lowest
    // byte below the world's bits, and the cast to eight bits keeps just that byte, 2 for kHere.
    m.mazeKey = static_cast<std::uint16_t>(location >> 32);
    m.memberChannel = static_cast<std::uint8_t>(location >> 24);
    m.maxHp = maxHp;
    m.hp = hp;
    m.bLogin = online ? 1 : 0;
    return m;
}

// The map icons of the party, one line per call.
class MapIconJournal : public IRegistryMapIcons {
public:
    // Each call becomes one line of text, and tests compare these lines literally and in order,
    // such as "Clear 1" followed by "Add 301".
    void ClearMapIconCategory(int category) override { lines.push_back("Clear " + std::to_string(category)); }
    void AddObjectMapIcon(VEventObject*) override { lines.push_back("AddObject"); }
    void RemoveObjectMapIcon(std::uint32_t id) override { lines.push_back("Remove " + std::to_string(id)); }
    void AddMoverMapIcon(std::uint32_t id) override { lines.push_back("Add " + std::to_string(id)); }
    void RemoveMapIconById(int category, std::uint32_t id) override {
        lines.push_back("RemoveById " + std::to_string(category) + " " + std::to_string(id));
    }
    std::vector<std::string> lines;
};

// Connects the party singleton to a loaded user interface and records what comes out. Tests change
// the roster through party or through messages given to scene, then read the movie journal, the
// icon lines or the debug log. The local player is kMe, whose own record is never counted as a
// member.
class PartyRoster : public MyPlayerTest {
protected:
    // The in-game container's movie is the sample root's.
    qmtest::ScopedCurrentDirectory m_cwd{QM_SAMPLE_ROOT};
    void SetUp() override {
        MyPlayerTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        me->SetNameW(L"Myself");
        // CParty is a singleton, so assigning a fresh value is how its state is emptied. The party
        // reference stays bound to the same object.
        party = CParty();
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        // The previous pointer is kept because icons is a member of the fixture and must not be
        // reachable after the test ends.
        m_savedIcons = GetObjectMngNeighbours().mapIcons;
        GetObjectMngNeighbours().mapIcons = &icons;
        // The container and the windows' parts loaded.
        InGamePanel_cl* panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        const Scaleform::GFx::Value root = UiMovie::Root(movie);
        // The container reports itself first, then the party window, whose clip hangs below the
        // container's root.
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        UiMovie::FireExternalInterface(movie, "onLoadParty", {UiMovie::AddClip(root, "party")});
        hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex);
        ASSERT_NE(hud, nullptr);
        // These HUD parts are bound directly to the listener rather than through a load callback
        // of the movie.
        ScaleformListener_cl::BindMovieValue(hud, "HpState", UiMovie::AddClip(root, "HpState"));
        ScaleformListener_cl::BindMovieValue(hud, "CrossHair", UiMovie::AddClip(root, "CrossHair"));
        if (VUserInterfaceUpdater* updater = panel->GetUpdater()) updater->Update();
        frames = FindPartyDialog();
        ASSERT_NE(frames, nullptr);
        ASSERT_TRUE(frames->IsLoaded());
        // The window must start closed, since the rebuild test observes how the roster opens it.
        ASSERT_FALSE(frames->IsOpen());
        // Loading has made calls of its own. Clearing them here lets each test compare its journal
        // from an empty start.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The party is emptied while the interface is still up, before Shutdown takes the windows
        // away.
        party = CParty();
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        GetObjectMngNeighbours().mapIcons = m_savedIcons;
        // Loading empty row lists takes the rows of this test out of the global tables, so later
        // tests do not find them.
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        g_bInMaze = 0;
        UIManager::GetInstance().Shutdown();
        MyPlayerTest::TearDown();
    }
    // The calls on the party frames and the HUD's "HpState", without the
    // movie's prefix.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
            // The names keep their journal order across both targets, and other movie calls are
            // dropped. "Invoke GameContainer/party.SetLeader(0)" becomes "SetLeader(0)". Which of
            // the two clips was called can no longer be seen in the result.
            for (const char* prefix : {"Invoke GameContainer/party.", "Invoke GameContainer/HpState."})
                if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(std::string(prefix).size()));
        }
        return out;
    }
    // Matching the name together with its opening bracket keeps "SetPartyLeader" from also
    // collecting "SetPartyLeaderClear()".
    static std::vector<std::string> CallsNamed(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& call : Calls())
            if (call.rfind(name + "(", 0) == 0) out.push_back(call);
        return out;
    }
    static void ClearCalls() { UiMovie::ClearJournal(); }
    // The rest of the party three members: Rin here, Kai elsewhere, Mio offline.
    void ThreeMembers() {
        // The own record goes in first because it sets the place that the others are compared
        // with. Without it Rin could not count as being here.
        STPartyMemberInfo own = MemberRecord(kMe, L"Myself", kHere, true, 500, 500);
        party.AddPartyUser(own);
        party.AddPartyUser(MemberRecord(kRin, L"Rin", kHere, true, 300, 300));
        party.AddPartyUser(MemberRecord(kKai, L"Kai", kElsewhere, true, 200, 400));
        // Mio's location is the own one on purpose: being offline must win over being in the same
        // place.
        party.AddPartyUser(MemberRecord(kMio, L"Mio", kHere, false, 0, 250));
        party.SetPartyLeaderID(kMe);
    }
    const SPartyInfo& Member(std::uint32_t id) {
        // An unknown id records a test failure and yields a blank record, so the checks that
        // follow can go on without a null pointer.
        const SPartyInfo* member = party.FindPartyUser(id);
        EXPECT_NE(member, nullptr) << id;
        static const SPartyInfo none;
        return member ? *member : none;
    }
    // A helper companion out as a monster object (the local player's by
    // default, as the summon answer lists it).
    CMonster* Helper(std::uint32_t id, const wchar_t* name, std::uint32_t owner = kMe) {
        auto* helper = Add<CMonster>("CMonster", id);
        helper->SetNameW(name);
        helper->SetLevel(12);
        helper->SetMaxHP(800);
        helper->SetHP(600);
        SummonedHelperData summoned;
        // The summoned entry is tied to the monster by its object id. The helper's own id is set
        // 1000 higher, so code that mixes up the two ids would not find it.
        summoned.objectId = id;
        summoned.ownerId = owner;
        summoned.ownerLevel = 12;
        summoned.helper.id = id + 1000;
        CCommunityManager::GetInstance().GetHelperDatacontroller().AddSummonedHelper(summoned);
        return helper;
    }
    // Hands a message to the play scene's handler of its command.
    void Deliver(const XPacket& built) {
        // The message goes through its bytes, so the handler reads it from the start as it would a
        // received one. A span does not own its bytes, so frame has to live until the handler
        // returns.
        const nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        // The handler is looked up by main and sub command. A command without a handler fails the
        // test here instead of calling through null.
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        // The party messages sent here share main command 18, so the sub command alone selects the
        // handler.
        XPacket built(18, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }

    CParty& party = CParty::GetInstance();
    MapIconJournal icons;
    IRegistryMapIcons* m_savedIcons = nullptr;
    HeadUpDisplay_cl* hud = nullptr;
    PartyDialog_cl* frames = nullptr;
    PlayScene scene;
};

// ---- the roster ----

TEST_F(PartyRoster, TheRosterKeepsRecordsStatesHelpersAndNames) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"the own record changes only my location code and map id",
         [&] {
             STPartyMemberInfo own = MemberRecord(kMe, L"Myself", kHere, true, 500, 500);
             own.mazeKey = 10001;
             party.AddPartyUser(own);
             EXPECT_EQ(party.GetMyLocationCode(), kHere);
             EXPECT_EQ(party.GetMyMapID(), 10001u);
             // The own record is read for the place and then not stored, which is why the count
             // stays 0 and this is still no party.
             EXPECT_EQ(party.GetPartyMemberCount(), 0);
             EXPECT_FALSE(party.IsParty());
             EXPECT_EQ(party.GetMemberBuffs(kMe), nullptr);
             EXPECT_TRUE(Calls().empty());
         }},
        {"a member elsewhere shows 1 of 1 and state 2; his next hit points decide alone",
         [&] {
             ThreeMembers();
             party.RefreshPartyUI();
             const SPartyInfo& kai = Member(kKai);
             // Kai's record said 200 of 400, but his world 10002 differs from the own 10001, so 1
             // of 1 replaces his values.
             EXPECT_EQ(kai.nHP, 1);
             EXPECT_EQ(kai.dwMaxHP, 1u);
             EXPECT_EQ(kai.nDisplayState, SPartyInfo::kStateElsewhere);
             EXPECT_EQ(kai.nMapID, 10002);
             EXPECT_EQ(kai.nChannel, 2);
             EXPECT_EQ(Member(kRin).nDisplayState, SPartyInfo::kStateHere);
             EXPECT_EQ(Member(kMio).nDisplayState, SPartyInfo::kStateOffline);
             // The report prints the full location codes under the label MapID, not the map
             // numbers 10002 and 10001.
             const std::string report = "Party Report : <<PartyStatue_DisableExp>> bLoginStatus(true), MapID(" +
                                        std::to_string(kElsewhere) + ", " + std::to_string(kHere) + ")";
             EXPECT_EQ(LogLinesWith(report).size(), 1u) << report;
             // No new location arrives with this update. The hit points alone move Kai from
             // elsewhere to here at 40, and then to dead at 0.
             party.UpdateMemberHp(kKai, 40, 400);
             EXPECT_EQ(Member(kKai).nDisplayState, SPartyInfo::kStateHere);
             EXPECT_EQ(Member(kKai).nHP, 40);
             party.UpdateMemberHp(kKai, 0, 400);
             EXPECT_EQ(Member(kKai).nDisplayState, SPartyInfo::kStateDead);
             // The local player's own hit points are no member's.
             party.UpdateMemberHp(kMe, 1, 1);
             EXPECT_EQ(party.FindPartyUser(kMe), nullptr);
         }},
        {"a roster of helpers only is a party",
         [&] {
             CMonster* helper = Helper(401, L"Pip");
             party.AddHelperUser(helper);
             // Being a party and having other players are separate questions: a helper answers the
             // first with yes and the second with no.
             EXPECT_TRUE(party.IsParty());
             EXPECT_FALSE(party.HasOtherPlayers());
             ASSERT_EQ(party.GetPartyMemberCount(), 1);
             const SPartyInfo& pip = *party.GetPartyMember(0);
             EXPECT_EQ(pip.dwKind, SPartyInfo::kKindHelper);
             EXPECT_EQ(pip.GetName(), L"Pip");
             EXPECT_EQ(pip.byLevel, 12);
             // These values come from the monster object, not from the summoned entry, which
             // carries no hit points.
             EXPECT_EQ(pip.nHP, 600);
             EXPECT_EQ(pip.dwMaxHP, 800u);
             EXPECT_TRUE(pip.bLogin);
             // A second call, a monster that is no helper and none add nothing.
             party.AddHelperUser(helper);
             // Monster 402 has no entry in the summoned list, and that is what makes it no helper.
             party.AddHelperUser(Add<CMonster>("CMonster", 402));
             party.AddHelperUser(nullptr);
             EXPECT_EQ(party.GetPartyMemberCount(), 1);
         }},
        {"nobody to wait for: the other members are ready",
         [&] {
             // With an empty roster there is no member who is not ready, so the answer is true.
             EXPECT_TRUE(party.AreOtherMembersReady());
             ThreeMembers();
             EXPECT_FALSE(party.AreOtherMembersReady());
             // Kai is elsewhere and Mio offline, and they are marked like Rin. Each mark sends its
             // own SetReady call, three in all.
             for (std::uint32_t id : {kRin, kKai, kMio}) party.SetMemberReady(id, 1);
             EXPECT_TRUE(party.AreOtherMembersReady());
             EXPECT_EQ(CallsNamed("SetReady").size(), 3u);
         }},
        {"deleting the party leaves the two own helpers that are out",
         [&] {
             ThreeMembers();
             // Pip and Tam are summoned but never passed to AddHelperUser. DeleteParty itself has
             // to find them and put them in the emptied roster.
             Helper(411, L"Pip");
             Helper(412, L"Tam");
             // An owned helper that is not out, and Rin's helper, which goes with the party.
             STHelperInfo home;
             home.helperId = 7777;
             CCommunityManager::GetInstance().GetHelperDatacontroller().AddHelper(home);
             // Rue stood in the roster before, yet her owner is Rin. The owner decides who stays,
             // not an earlier place in the list.
             party.AddHelperUser(Helper(413, L"Rue", kRin));
             party.DeleteParty();
             // A fatal check, because the members at index 0 and 1 are read through pointers
             // further down.
             ASSERT_EQ(party.GetPartyMemberCount(), 2);
             for (const SPartyInfo& helper : party.GetMemberList()) {
                 EXPECT_EQ(helper.dwKind, SPartyInfo::kKindHelper);
                 EXPECT_EQ(helper.nDisplayState, SPartyInfo::kStateHere);
             }
             // The helpers come back in the order in which they were summoned.
             EXPECT_EQ(party.GetPartyMember(0)->dwMemberID, 411u);
             EXPECT_EQ(party.GetPartyMember(1)->dwMemberID, 412u);
             EXPECT_EQ(party.GetPartyLeaderID(), CParty::kNoLeader);
             // Their frames are shown again.
             EXPECT_EQ(CallsNamed("AddParty").size(), 2u);
         }},
        {"the local player's own leave empties the party and its map icons",
         [&] {
             ThreeMembers();
             icons.lines.clear();
             party.DeletePartyUser(kMe);
             EXPECT_FALSE(party.IsParty());
             EXPECT_EQ(party.GetPartyMemberCount(), 0);
             // The icons are cleared at two points of the own leave. The count fixes this, so
             // dropping or adding a clear changes the result.
             EXPECT_EQ(std::count(icons.lines.begin(), icons.lines.end(), "Clear 1"), 2);
             EXPECT_EQ(Calls().back(), "SetLeader(0)");
         }},
        {"the party user name: own, member, stranger",
         [&] {
             ThreeMembers();
             std::wstring name;
             EXPECT_TRUE(party.GetPartyUserName(kMe, &name));
             EXPECT_EQ(name, L"Myself");
             EXPECT_TRUE(party.GetPartyUserName(kKai, &name));
             EXPECT_EQ(name, L"Kai");
             name = L"kept";
             // A stranger leaves the caller's string as it was, so a caller has to look at the
             // return value before using the name.
             EXPECT_FALSE(party.GetPartyUserName(999, &name));
             EXPECT_EQ(name, L"kept");
             // Without a string to fill the answer is false even for a known member.
             EXPECT_FALSE(party.GetPartyUserName(kKai, nullptr));
             // A long own name is cut at 40 UTF-16 units, never inside a
             // character of two units.
             me->SetNameW((std::wstring(39, L'x') + L"\U0001F600" + L"yz").c_str());
             // The name has 39 letters, then a character of two units, so units 40 and 41 belong
             // together. A cut at 40 would split them, so the whole character goes and 39 letters
             // remain.
             EXPECT_TRUE(party.GetPartyUserName(kMe, &name));
             EXPECT_EQ(name, std::wstring(39, L'x'));
         }},
    };
    // The cases share one singleton and one local player, so the state is reset before each of
    // them. The name is set again because the last case replaces it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        party = CParty();
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        me->SetNameW(L"Myself");
        CDebugLog::ClearAll();
        ClearCalls();
        c.run();
        party.DeleteParty();
    }
}

TEST_F(PartyRoster, InvitesAreBlockedByDungeons) {
    TB_MAZE_INFO open{}, dungeon{};
    open.key = 20005;
    open.mazeKind = 5;
    dungeon.key = 20002;
    dungeon.mazeKind = 2;
    qmtest::LoadTableRows<TB_MAZE_INFO>({open, dungeon});
    WorldResourceHandler world;
    world.SetCurrentWorldId(20005);
    WorldResourceHandler* savedWorld = g_pWorldResourceHandler;
    // The global now points to a local object, so the saved pointer has to be put back before the
    // test returns. The same holds for the handler below.
    g_pWorldResourceHandler = &world;
    CircumstancesHandler music;
    music.RegisterCallbacks();
    CircumstancesHandler* savedMusic = g_pCircumstancesHandler;
    g_pCircumstancesHandler = &music;
    // Leading is a condition of every invite, so it is met first. Otherwise the refusals below
    // would not show the effect of the dungeon.
    party.SetPartyLeaderID(kMe);

    // In a maze of type 5: blocked while no situation runs.
    g_bInMaze = 1;
    // The own maze decides here: world 20005 has a row of kind 5, and the state of the situation
    // handler is still 0.
    EXPECT_TRUE(party.IsInviteBlockedByDungeon());
    EXPECT_FALSE(party.CanInviteToParty(kRin));
    // A situation (the safe area's) lets the leader invite.
    music.SetCueMode(1);
    VSafeAreaInOutDataObject_cl inside(&g_SafeAreaInOutCallback, true);
    g_SafeAreaInOutCallback.TriggerCallbacks(&inside);
    // A step of zero seconds is enough for the safe area's event to show in the state. The fatal
    // check makes sure the next two lines really test a running situation.
    music.Update(0.0f);
    ASSERT_NE(music.GetState(), 0);
    EXPECT_FALSE(party.IsInviteBlockedByDungeon());
    EXPECT_TRUE(party.CanInviteToParty(kRin));
    // Outside a maze, a member online in a type-2 maze blocks; offline he
    // does not.
    g_bInMaze = 0;
    // This is the second way to be blocked. The world 20002 in Kai's location leads to the maze
    // row of kind 2. The safe area's situation has not been ended, and it does not lift this
    // block.
    STPartyMemberInfo inDungeon = MemberRecord(kKai, L"Kai", Location(20002, 1), true, 10, 10);
    party.AddPartyUser(inDungeon);
    ASSERT_NE(party.FindMemberDungeon(), nullptr);
    EXPECT_EQ(party.FindMemberDungeon()->key, 20002);
    EXPECT_TRUE(party.IsInviteBlockedByDungeon());
    inDungeon.bLogin = 0;
    // The same id is added again, so Kai is updated to offline and the count stays 1.
    party.AddPartyUser(inDungeon);
    EXPECT_EQ(party.GetPartyMemberCount(), 1);
    EXPECT_FALSE(party.IsInviteBlockedByDungeon());
    EXPECT_FALSE(party.CanInviteToParty(kKai)) << "a member already";
    EXPECT_TRUE(party.CanInviteToParty(kRin));
    party.SetPartyLeaderID(kRin);
    // Ash is no member and no dungeon blocks, so the lost lead is the one reason left for the
    // refusal.
    EXPECT_FALSE(party.CanInviteToParty(kAsh)) << "only the leader invites";

    VSafeAreaInOutDataObject_cl outside(&g_SafeAreaInOutCallback, false);
    // The safe area is left while the handler still listens. It is then deregistered, because the
    // callback object is global and would otherwise keep pointing at a local handler.
    g_SafeAreaInOutCallback.TriggerCallbacks(&outside);
    music.DeregisterCallbacks();
    g_pCircumstancesHandler = savedMusic;
    g_pWorldResourceHandler = savedWorld;
}

// A second record of a member updates it in place: one frame, and its leave
// leaves no frame or icon behind.
TEST_F(PartyRoster, ASecondRecordOfAMemberUpdatesItWhereItStands) {
    ThreeMembers();
    // Only the hit points differ from the first record, 120 instead of 300, so the new value
    // proves the update and index 0 proves the unchanged position.
    party.AddPartyUser(MemberRecord(kRin, L"Rin", kHere, true, 120, 300));
    ASSERT_EQ(party.GetPartyMemberCount(), 3);
    EXPECT_EQ(party.GetPartyMember(0)->dwMemberID, kRin);
    EXPECT_EQ(party.GetPartyMember(0)->nHP, 120);
    party.DeletePartyUser(kRin);
    // A duplicate entry would survive one delete and still answer to this id.
    EXPECT_FALSE(party.IsPartyMember(kRin));
    ClearCalls();
    party.RefreshPartyUI();
    for (const std::string& call : CallsNamed("AddParty"))
        EXPECT_EQ(call.find(std::to_string(kRin)), std::string::npos) << call;
}

// ---- the push of changed members ----

TEST_F(PartyRoster, ChangesGoOutTogetherEveryHalfSecond) {
    ThreeMembers();
    party.RefreshPartyUI();
    ClearCalls();
    // The steps are binary fractions, so their sum is exact: 0.25 and 0.125 give 0.375, still too
    // early, and the next 0.125 reaches exactly 0.5 and sends.
    party.UpdateUI(0.25f);
    party.UpdateMemberHp(kRin, 150, 300);
    party.UpdateUI(0.125f);
    EXPECT_TRUE(Calls().empty()) << "within half a second";
    // The 150 set before is overwritten while it waits. A push sends the value at that moment, so
    // only 100 goes out.
    party.UpdateMemberHp(kRin, 100, 300);
    party.UpdateUI(0.125f);
    // Every member is still marked as changed from being added, so the first push names them all
    // in roster order. The second argument of SetPartyListState is the display state: 0 here, 2
    // elsewhere, 3 offline, and 1 for dead further down.
    const std::vector<std::string> pushed = {
        "SetPartyState(" + std::to_string(kRin) + ", 100, 300)",
        "SetPartyListState(" + std::to_string(kRin) + ", 0, L\"\")",
        "SetPartyState(" + std::to_string(kKai) + ", 1, 1)",
        "SetPartyListState(" + std::to_string(kKai) + ", 2, L\"\")",
        "SetPartyState(" + std::to_string(kMio) + ", 0, 250)",
        "SetPartyListState(" + std::to_string(kMio) + ", 3, L\"\")",
    };
    EXPECT_EQ(Calls(), pushed);
    // Nothing changed: nothing goes out.
    ClearCalls();
    // A step of 0.6 seconds passes the half second at once, so silence here means that the
    // previous push cleared the marks.
    party.UpdateUI(0.6f);
    EXPECT_TRUE(Calls().empty());
    // One member changed: only it.
    party.UpdateMemberHp(kRin, 0, 300);
    party.UpdateUI(0.6f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetPartyState(" + std::to_string(kRin) + ", 0, 300)",
                                                  "SetPartyListState(" + std::to_string(kRin) + ", 1, L\"\")"}));

    // Without the frames window nothing is pushed and the change waits.
    InGamePanel_cl* panel = GetInGamePanel();
    // A placeholder takes the window's slot, so FindPartyDialog returns null. The frames pointer
    // of the fixture is not used after this line.
    ASSERT_TRUE(panel->SetInGameUI(CParty::kPartyDialogIndex, new InGameDialogPlaceholder_cl(*FindInGameUIRow(10))));
    ASSERT_EQ(FindPartyDialog(), nullptr);
    ClearCalls();
    party.UpdateMemberHp(kRin, 50, 300);
    party.UpdateUI(0.6f);
    EXPECT_TRUE(Calls().empty());
    // The mark stays set although the time has passed, so the change is not lost and can go out
    // once a window exists.
    EXPECT_TRUE(Member(kRin).bChanged);
}

// ---- buffs ----

TEST_F(PartyRoster, BuffsStackShowAndClearOnTheFrames) {
    // Builds buffs that differ in overlap kind and largest count while sharing one script row for
    // the icon. A maximum of 0 means no limit, as overlap 3 on buff 501 shows.
    auto buffRow = [](std::uint16_t key, std::uint8_t kind, std::uint8_t maximum) {
        TB_BUFF row{};
        row.key = key;
        row.displayKind = 1;  // a debuff
        row.effectValueMs = 1000;
        row.overlapKind = kind;
        row.maxOverlap = maximum;
        row.scriptId = 60;
        row.animName = L"0";
        row.soundName = L"0";
        return row;
    };
    TB_BUFF_SCRIPT script{};
    script.key = 60;
    script.iconName = L"Buff/Poison";
    qmtest::LoadTableRows<TB_BUFF>({buffRow(501, 0, 0), buffRow(502, 1, 0), buffRow(503, 0, 2)});
    qmtest::LoadTableRows<TB_BUFF_SCRIPT>({script});
    // World 20001 gets a maze row for the last part of the test. The usual place 10001 has none.
    TB_MAZE_INFO maze{};
    maze.key = 20001;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    const std::string rin = std::to_string(kRin);

    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"overlap 3 on a 1000 ms buff of kind 0 stacks 1750 ms; kind 1 does not stack",
         [&] {
             party.AddPartyUserBuff(kRin, 501, 5.0f, 3);
             party.AddPartyUserBuff(kRin, 502, 5.0f, 3);
             const auto* buffs = party.GetMemberBuffs(kRin);
             ASSERT_NE(buffs, nullptr);
             // The result fits stacks that add half as much each time: 1000 + 500 + 250 = 1750.
             // The 5.0 passed in is not used as this duration.
             EXPECT_FLOAT_EQ(buffs->at(501).fDuration, 1750.0f);
             EXPECT_FLOAT_EQ(buffs->at(502).fDuration, 1000.0f);
             // The path starts as the icon name of script row 60 and gets its .png ending on the
             // way.
             EXPECT_EQ(buffs->at(501).strIconPath, L"Buff/Poison.png");
         }},
        {"the server's largest count stacks to twice the duration at once",
         [&] {
             // Read as unsigned, -1 is 4294967295 stacks. The halved additions approach 1000 more,
             // so the sum settles at 2000, and it must be found without one step per stack.
             party.AddPartyUserBuff(kRin, 501, 5.0f, -1);  // 2^32 - 1 stacks
             EXPECT_FLOAT_EQ(party.GetMemberBuffs(kRin)->at(501).fDuration, 2000.0f);
             EXPECT_EQ(party.GetMemberBuffs(kRin)->at(501).dwOverlap, 0xFFFFFFFFu);
         }},
        {"an overlap above a non-zero maximum adds and shows nothing",
         [&] {
             party.AddPartyUserBuff(kRin, 503, 5.0f, 3);
             // A member without buffs has an empty map, while an id that is no member gives null.
             EXPECT_TRUE(party.GetMemberBuffs(kRin)->empty());
             EXPECT_TRUE(Calls().empty());
             // An overlap of 0 is refused too, so 503 accepts neither 0 nor 3 with its maximum of
             // 2.
             party.AddPartyUserBuff(kRin, 503, 5.0f, 0);
             party.AddPartyUserBuff(999, 501, 5.0f, 1);  // no member
             party.AddPartyUserBuff(kRin, 700, 5.0f, 1);  // no row
             EXPECT_TRUE(Calls().empty());
         }},
        {"a new buff is added with its effect, a known one gets its count",
         [&] {
             party.AddPartyUserBuff(kRin, 501, 5.0f, 1);
             // The second call finds 501 on the member, so it sends the new count 2 and repeats
             // neither AddBuff nor the effect.
             party.AddPartyUserBuff(kRin, 501, 4.0f, 2);
             EXPECT_EQ(Calls(), (std::vector<std::string>{"AddBuff(" + rin + ", 501, L\"Buff/Poison.png\", 1, 1)",
                                                          "SetAddEff(" + rin + ", 501, 1)",
                                                          "SetBuffCount(" + rin + ", 501, 2, 1)"}));
             party.UpdatePartyUserBuffDot(kRin, 501, 4);
             // Buff 502 has a row but was not added to Rin, so the single SetBuffDotCount call
             // below belongs to 501.
             party.UpdatePartyUserBuffDot(kRin, 502, 4);  // not on the member
             party.DeletePartyUserBuff(kRin, 501);
             EXPECT_EQ(CallsNamed("SetBuffDotCount"),
                       std::vector<std::string>{"SetBuffDotCount(" + rin + ", 501, 4, 1)"});
             EXPECT_EQ(CallsNamed("RemoveBuff"), std::vector<std::string>{"RemoveBuff(" + rin + ", 501)"});
             EXPECT_TRUE(party.GetMemberBuffs(kRin)->empty());
         }},
        {"elsewhere or offline, the member's buffs are cleared for the three types",
         [&] {
             for (bool online : {true, false}) {
                 // The buff is put on again in each pass, since the pass before has cleared it.
                 // The clear of the journal follows, so that the adding calls do not count.
                 party.AddPartyUserBuff(kRin, 501, 5.0f, 1);
                 ClearCalls();
                 STPartyMemberInfo away = MemberRecord(kRin, L"Rin", kElsewhere, online, 10, 10);
                 party.UpdatePartyMember(away);
                 EXPECT_EQ(CallsNamed("ClearBuff"),
                           (std::vector<std::string>{"ClearBuff(" + rin + ", 0)", "ClearBuff(" + rin + ", 1)",
                                                     "ClearBuff(" + rin + ", 2)"}));
                 EXPECT_TRUE(party.GetMemberBuffs(kRin)->empty());
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        party = CParty();
        ThreeMembers();
        ClearCalls();
        c.run();
    }
    // State 0 needs the own place: the member and the local player in the
    // maze keep their buffs; back at a map without a maze row they go.
    party = CParty();
    // Own player and Rin both stand in world 20001, which has a maze row, so Rin's next update
    // keeps his buff.
    STPartyMemberInfo own = MemberRecord(kMe, L"Myself", Location(20001, 2), true, 5, 5);
    party.AddPartyUser(own);
    party.AddPartyUser(MemberRecord(kRin, L"Rin", Location(20001, 2), true, 10, 10));
    party.AddPartyUserBuff(kRin, 501, 5.0f, 1);
    ClearCalls();
    party.UpdatePartyMember(MemberRecord(kRin, L"Rin", Location(20001, 2), true, 9, 10));
    EXPECT_TRUE(CallsNamed("ClearBuff").empty());
    EXPECT_EQ(party.GetMemberBuffs(kRin)->size(), 1u);
    // The own record moves first. Rin's update is compared with the new place, so he counts as
    // here and the missing maze row alone removes his buffs.
    party.AddPartyUser(MemberRecord(kMe, L"Myself", kHere, true, 5, 5));
    party.UpdatePartyMember(MemberRecord(kRin, L"Rin", kHere, true, 9, 10));
    EXPECT_EQ(Member(kRin).nDisplayState, SPartyInfo::kStateHere);
    // One call goes out for each of the three buff types, even though Rin held a single buff.
    EXPECT_EQ(CallsNamed("ClearBuff").size(), 3u);
    EXPECT_TRUE(party.GetMemberBuffs(kRin)->empty());
}

// ---- the frames ----

TEST_F(PartyRoster, TheFramesAreRebuiltInMemberOrderAndFollowTheParty) {
    ThreeMembers();
    // The mark is set before the rebuild. The frames are cleared and made anew, so the rebuild has
    // to send Kai's SetReady again right after his frame.
    party.SetMemberReady(kKai, 1);
    ClearCalls();
    icons.lines.clear();
    // Kai and Mio get no player object, and no "Add" line appears for them below.
    Add<CPlayer>("CPlayer", kRin);  // Rin is loaded here: his icon shows
    party.RefreshPartyUI();
    const std::string rin = std::to_string(kRin), kai = std::to_string(kKai), mio = std::to_string(kMio);
    // Kai's frame is added with his recorded 200 of 400. The 1 of 1 of a member elsewhere reaches
    // the frame with the later push of changes.
    const std::vector<std::string> expected = {
        "AllClearParty()",
        "ResetReady()",
        "AddParty(1, " + rin + ", 20, L\"Rin\", 300, 300, " + std::to_string(PartyDialog_cl::PhotoFrameOf(1, 1, 0, 0)) +
            ", -1, L\"\", L\"\")",
        "AddParty(1, " + kai + ", 20, L\"Kai\", 200, 400, " + std::to_string(PartyDialog_cl::PhotoFrameOf(1, 1, 0, 0)) +
            ", -1, L\"\", L\"\")",
        "SetReady(" + kai + ", true)",
        "AddParty(1, " + mio + ", 20, L\"Mio\", 0, 250, " + std::to_string(PartyDialog_cl::PhotoFrameOf(1, 1, 0, 0)) +
            ", -1, L\"\", L\"\")",
        "SetVoiceRingKey(L\"\")",  // the opening's key text (no text row here)
        "SetPartyLeaderClear()",
        "SetPartyfindButton(false, 0)",
        "SetLeader(1)",
        "ShowPartyLeaveButton(true)",
    };
    std::vector<std::string> calls = Calls();
    // The window opens between the frames and the leader.
    const std::vector<std::string> toggles = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
    // The opening call is looked for by itself and then removed, so the comparison below covers
    // the other calls and not the position of this one.
    EXPECT_NE(std::find(toggles.begin(), toggles.end(), "Invoke GameContainer/party.onToggleUI()"), toggles.end());
    calls.erase(std::remove(calls.begin(), calls.end(), "onToggleUI()"), calls.end());
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(frames->IsOpen());
    EXPECT_TRUE(frames->IsLocalLeader());
    // The old icons are cleared before the new one is added. The other way round, Rin's icon would
    // be wiped at once.
    EXPECT_EQ(icons.lines, (std::vector<std::string>{"Clear 1", "Add " + rin}));
    EXPECT_EQ(party.GetVisibleMemberCount(), 1u);

    // Another member leads: his mark is set.
    ClearCalls();
    // SetPartyLeader names a member's frame, so it goes out for Rin. It was absent above, where
    // the local player led and has no frame.
    party.ChangePartyLeader(kRin);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetPartyLeaderClear()", "SetPartyLeader(" + rin + ")",
                                                  "SetPartyfindButton(false, 0)", "SetLeader(0)"}));
    EXPECT_FALSE(frames->IsLocalLeader());

    // A photo or ranking change sends its call; the same values do not.
    ClearCalls();
    STPartyMemberInfo update = MemberRecord(kRin, L"Rin", kHere, true, 300, 300);
    party.UpdatePartyMember(update);
    EXPECT_TRUE(CallsNamed("SetPartyPhoto").empty());
    EXPECT_TRUE(CallsNamed("SetPartyRankingTier").empty());
    // An update from the server sends hit points and name at once, without UpdateUI and its half
    // second.
    EXPECT_EQ(CallsNamed("SetPartyState"), std::vector<std::string>{"SetPartyState(" + rin + ", 300, 300)"});
    EXPECT_EQ(CallsNamed("SetPartyName"), std::vector<std::string>{"SetPartyName(" + rin + ", 20, L\"Rin\")"});
    update.photoItemId = 55;
    update.rankingPoint = 1200;
    party.UpdatePartyMember(update);
    EXPECT_EQ(CallsNamed("SetPartyPhoto").size(), 1u);
    EXPECT_EQ(CallsNamed("SetPartyRankingTier").size(), 1u);
    // The journal is not cleared between these updates, so the counts add up. They stay at 1 after
    // the third update, which shows that equal values send nothing.
    party.UpdatePartyMember(update);
    EXPECT_EQ(CallsNamed("SetPartyPhoto").size(), 1u);
    EXPECT_EQ(CallsNamed("SetPartyRankingTier").size(), 1u);

    // The party empties: the window closes.
    for (std::uint32_t id : {kRin, kKai, kMio}) party.DeletePartyUser(id);
    EXPECT_FALSE(frames->IsOpen());
    EXPECT_EQ(Calls().back(), "ShowPartyLeaveButton(false)");
}

TEST_F(PartyRoster, AFrameShowsNoHitPointsWithoutAMaximumAndAHelpersPortraitCode) {
    // Rin has 70 hit points but a maximum of 0, and his frame is told 0 of 0 instead.
    party.AddPartyUser(MemberRecord(kRin, L"Rin", kHere, true, 70, 0));
    // The helper is filled in by hand and given straight to the window, with no monster or roster
    // involved. Its class 104 comes out as portrait 5, and its kind makes the first argument 2,
    // where Rin has 1.
    SPartyInfo helper;
    helper.dwKind = SPartyInfo::kKindHelper;
    helper.dwMemberID = 401;
    helper.byClass = 104;
    helper.byLevel = 9;
    helper.SetName(L"Pip");
    helper.dwMaxHP = 10;
    helper.nHP = 10;
    frames->AddParty(*party.FindPartyUser(kRin));
    frames->AddParty(helper);
    EXPECT_EQ(CallsNamed("AddParty"),
              (std::vector<std::string>{"AddParty(1, " + std::to_string(kRin) + ", 20, L\"Rin\", 0, 0, " +
                                            std::to_string(PartyDialog_cl::PhotoFrameOf(1, 1, 0, 0)) +
                                            ", -1, L\"\", L\"\")",
                                        "AddParty(2, 401, 9, L\"Pip\", 10, 10, 5, -1, L\"\", L\"\")"}));
}

// ---- the party messages and the script's party ----

TEST_F(PartyRoster, ThePartyMessagesBuildTheRosterScriptsRead) {
    STPartyInfo info;
    info.partyValueA = 7;
    // This value arrives as the leader's id, which is why the local player leads after the
    // message, and partyValueA becomes the party id 7.
    info.partyValueB = kMe;
    // The list includes the own record, but the count after the message is 2 because that one
    // supplies the place and is not stored.
    info.members = {MemberRecord(kMe, L"Myself", kHere, true, 500, 500), MemberRecord(kRin, L"Rin", kHere, true, 300, 300),
                    MemberRecord(kKai, L"Kai", kElsewhere, true, 200, 400)};
    Send(9, info);
    EXPECT_EQ(party.GetPartyID(), 7u);
    EXPECT_EQ(party.GetPartyMemberCount(), 2);
    EXPECT_TRUE(party.IsPartyLeader());
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_PARTY_USER_INFO").size(), 1u);
    // Scripts index the members from 0, so 0 is Rin with his 300 hit points.
    EXPECT_EQ(qmtest::RunLua("return PartyHandler:GetPartyMemberCount(), PartyHandler:GetPartyMember(0).nHP"),
              "ok:2,300");

    // The three numbers are member id, hit points and maximum. Rin's 150 shows in the next script
    // call without any UpdateUI in between.
    Send(18, STThreeU32{{kRin, 150, 300}});
    Send(16, MemberRecord(kAsh, L"Ash", kHere, true, 280, 280));
    EXPECT_EQ(qmtest::RunLua("return PartyHandler:GetPartyMemberCount(), PartyHandler:GetPartyMember(0).nHP"),
              "ok:3,150");
    Send(3, STValueBody<std::uint32_t>{kRin});
    EXPECT_EQ(party.GetPartyLeaderID(), kRin);
    STPartyMemberUpdate kaiHere;
    // Kai's record now has the own location, so he changes from elsewhere to here and shows his
    // real 222 hit points instead of 1.
    kaiHere.member = MemberRecord(kKai, L"Kai", kHere, true, 222, 400);
    Send(6, kaiHere);
    EXPECT_EQ(Member(kKai).nDisplayState, SPartyInfo::kStateHere);
    EXPECT_EQ(Member(kKai).nHP, 222);
    Send(5, STTwoIdsAndByte{7, kAsh, 0});
    EXPECT_FALSE(party.IsPartyMember(kAsh));
    // Truth values reach the script as 1 and 0, and 302 is Kai, who is still a member after Ash
    // has left.
    EXPECT_EQ(qmtest::RunLua("return PartyHandler:GetPartyMemberCount(), PartyHandler:IsPartyMember(302)"),
              "ok:2,1");

    // A short body applies nothing.
    XPacket cut(18, 18);
    // The body ends after the id, four of the twelve bytes. The handler must not apply the part it
    // could read, so Rin keeps 150.
    cut.Write<std::uint32_t>(kRin);
    Deliver(cut);
    EXPECT_EQ(Member(kRin).nHP, 150);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_PARTY_UPDATE_MEMBER_HP : unreadable body").size(), 1u);

    // The local player's own leave ends the party.
    Send(5, STTwoIdsAndByte{7, kMe, 1});
    EXPECT_FALSE(party.IsParty());
    EXPECT_EQ(qmtest::RunLua("return PartyHandler:GetPartyMemberCount(), PartyHandler:IsParty()"), "ok:0,0");
    // The party is built up again first, so that sub command 7 with the own record has a party to
    // end.
    Send(9, info);
    Send(7, MemberRecord(kMe, L"Myself", kHere, true, 500, 500));
    EXPECT_FALSE(party.IsParty());
    EXPECT_EQ(Calls().back(), "SetLeader(0)");
}

TEST_F(PartyRoster, TheApplicantsButtonStaysThroughRefreshesAndGoesWithTheLead) {
    // The leader's party-finder button shows the applicants to the own
    // recruit. A member who joins or an updated own record redraws the
    // frames but keeps the button; only a new leader takes it away (the
    // applicants were the former leader's).
    CPartySearchManager& search = CPartySearchManager::GetInstance();
    // The search manager is a singleton that the fixture does not reset, so this test empties it
    // at its start and again at its end.
    search.Reset();
    STPartyInfo info;
    info.partyValueA = 7;
    info.partyValueB = kMe;
    info.members = {MemberRecord(kMe, L"Myself", kHere, true, 500, 500), MemberRecord(kRin, L"Rin", kHere, true, 300, 300)};
    Send(9, info);
    ASSERT_TRUE(party.IsPartyLeader());
    ClearCalls();
    STPartyRecruitApplicant applicant;
    applicant.applicant = MemberRecord(kKai, L"Kai", kElsewhere, true, 200, 400);
    applicant.value = 600;
    // One applicant turns the button on with a count of 1. Kai is not a member here, so the roster
    // itself does not change.
    Send(66, applicant);
    EXPECT_EQ(CallsNamed("SetPartyfindButton"), std::vector<std::string>{"SetPartyfindButton(true, 1)"});
    ClearCalls();
    Send(16, MemberRecord(kAsh, L"Ash", kHere, true, 280, 280));  // a member joins
    STPartyMemberUpdate own;
    own.member = MemberRecord(kMe, L"Myself", kHere, true, 480, 500);
    Send(6, own);  // the own record: a full redraw
    // Rin and Ash are counted, and the applicant Kai is not.
    ASSERT_EQ(party.GetPartyMemberCount(), 2);
    EXPECT_FALSE(CallsNamed("AddParty").empty());
    // The redraw has sent AddParty again, so the button must be left alone on purpose. A plain
    // rebuild would have sent SetPartyfindButton(false, 0).
    EXPECT_TRUE(CallsNamed("SetPartyfindButton").empty());
    EXPECT_EQ(search.GetApplicantCount(), 1);
    // The party's information again, under the same leader: kept; under
    // Rin: the button goes.
    Send(9, info);
    EXPECT_FALSE(CallsNamed("AddParty").empty());
    EXPECT_TRUE(CallsNamed("SetPartyfindButton").empty());
    info.partyValueB = kRin;
    Send(9, info);
    // Exactly one button call since that clear, so it was the change of leader that took the
    // button away.
    EXPECT_EQ(CallsNamed("SetPartyfindButton"), std::vector<std::string>{"SetPartyfindButton(false, 0)"});
    // The lead handed back and over again: it goes with each change.
    ClearCalls();
    Send(3, STValueBody<std::uint32_t>{kMe});
    ClearCalls();
    // The journal is cleared after the lead came back, so the calls checked below belong to this
    // second hand-over.
    Send(3, STValueBody<std::uint32_t>{kRin});
    const std::vector<std::string> hidden = CallsNamed("SetPartyfindButton");
    // The list must not be empty before its last element is read, so this check is fatal.
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(hidden.back(), "SetPartyfindButton(false, 0)");
    EXPECT_EQ(search.GetApplicantCount(), 0);
    search.Reset();
}

}  // namespace
}  // namespace regtest
