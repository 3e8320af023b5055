// The force as its window, the server and the player see it: the member
// records' change bits and location states, the force information, the
// stacked buff durations, the ready marks, the district rule, the
// invitations answered on the wire, the force lines in the chat window and
// the auto-matching window's slots and boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "PacketHandler/ForcePacketHandler.h"
#include "PlayMessagesFixture.h"
#include "ScriptedForce.h"
#include "Support/ParserSocket.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "UI/Dialog/Party/ForceAutoMatchingDialog_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace force_messages_test {
namespace {

using playmsgtest::kMe;
// Rin and Kai are the usual fellow members and Ash is the outsider. The ids also stand as text in
// the expected movie calls, such as "91002", so a changed value must be changed there too.
constexpr std::uint32_t kRin = 91002, kKai = 91003, kAsh = 91004;
constexpr std::int16_t kTown = 101, kNoPartyTown = 102;
// A location code carries the district in its upper 32 bits and the channel from bit 24 up, so the
// two constants differ in the channel alone. The casts are needed: shifting a 32-bit value by 32
// is undefined.
constexpr std::uint64_t kHere = (std::uint64_t{101} << 32) | (std::uint64_t{1} << 24);
constexpr std::uint64_t kOtherChannel = (std::uint64_t{101} << 32) | (std::uint64_t{2} << 24);
constexpr std::uint16_t kStackBuff = 700, kTinyBuff = 701, kFlatBuff = 702, kCappedBuff = 703;

// Builds a member who is online, alive and at full hit points. Equal arguments give equal records,
// so an update with Member(kRin, L"Rin") after ThreeMembers changes nothing, and a test can alter
// one field to see that field's effect alone.
STPartyMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint64_t location = kHere) {
    STPartyMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.byLevel = 20;
    m.byClass = 1;
    m.maxHp = 300;
    m.hp = 300;
    m.bLogin = 1;
    m.location = location;
    return m;
}

// Gives the four plain fields of the record their meaning: partyValueA is the force id,
// partyValueB the master, partyByteA the join kind and partyByteB the maze move.
STPartyInfo Force(std::uint32_t id, std::uint32_t master, std::uint8_t joinKind, std::vector<STPartyMemberInfo> members,
                  std::uint8_t mazeMove = 0) {
    STPartyInfo info;
    info.partyValueA = id;
    info.partyValueB = master;
    info.partyByteA = joinKind;
    info.partyByteB = mazeMove;
    info.members = std::move(members);
    return info;
}

// A result of 0 makes the record a question to the player; any other value is the id of a text to
// be written as a chat line.
STPartyInviteInfo Invitation(std::uint32_t inviter, std::int32_t result = 0) {
    STPartyInviteInfo invite;
    invite.nameA = L"Hero";
    invite.nameB = L"Rin";
    invite.inviterId = inviter;
    invite.resultTextId = result;
    return invite;
}

TB_BUFF BuffRow(std::uint16_t id, std::uint32_t ms, std::uint8_t maxOverlap, std::uint8_t kind) {
    TB_BUFF r{};
    r.key = id;
    r.effectValueMs = ms;
    r.maxOverlap = maxOverlap;
    r.overlapKind = kind;
    return r;
}

// One request as the server received it: the two command bytes and the bytes after them. The
// defaulted comparison lets a test compare whole lists with EXPECT_EQ.
struct WireRequest {
    std::uint8_t main, sub;
    std::vector<std::uint8_t> fields;
    bool operator==(const WireRequest&) const = default;
};
// Lets a failed comparison print readable numbers. The casts to int matter, since a std::uint8_t
// written to a stream comes out as a character.
std::ostream& operator<<(std::ostream& out, const WireRequest& r) {
    out << int(r.main) << "," << int(r.sub) << " |";
    for (std::uint8_t b : r.fields) out << " " << int(b);
    return out;
}
// Lays the values out as they travel, lowest byte first: 91002 is 0x0001637A and becomes 122, 99,
// 1, 0. The shifts give the same order on any machine.
std::vector<std::uint8_t> U32s(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}
// The refusal of an invitation, request (46, 8): the inviter's id, then the reason, which is 0 for
// a plain refusal and kForceBusyReason when another box is in the way.
WireRequest Cancel(std::uint32_t id, std::uint32_t reason) { return {46, 8, U32s({id, reason})}; }

// Messages to the client go through Send or Deliver straight into the packet handlers, while the
// client's own requests travel over a real socket to the loopback server and are read back with
// Requests. The managers, the tables, the panel and the box are shared by the process, so each
// test starts by resetting them.
class ForceMessages : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        force.Clear();
        force.Init();
        // Assigning a default object over the shared instance resets all its fields at once.
        CParty::GetInstance() = CParty();
        CCommunityManager::GetInstance().Clear();
        // With 0 the option lets invitations through to the player; the filter case sets it to 2,
        // which refuses them.
        COptionManager::GetInstance().m_Game.partyInviteRecv = 0;
        TB_DISTRICT town{}, closed{};
        town.key = kTown;
        closed.key = kNoPartyTown;
        closed.districtType = 1;  // forbids parties and forces
        qmtest::LoadTableRows<TB_DISTRICT>({town, closed});
        g_nCurrentWorldID = kTown;
        // The arguments are the id, the stack duration in milliseconds, the most stacks and the
        // overlap kind. 3 ms is short enough for halving to fall below one millisecond, and the
        // maximum of 2 makes a request for four stacks exceed it.
        qmtest::LoadTableRows<TB_BUFF>({BuffRow(kStackBuff, 1000, 5, 0), BuffRow(kTinyBuff, 3, 9, 2),
                                        BuffRow(kFlatBuff, 1000, 5, 1), BuffRow(kCappedBuff, 1000, 2, 0)});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({TB_BUFF_SCRIPT{}});
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"{0} asks"),
                                           uitest::TextRow(10, L"Yes"), uitest::TextRow(11, L"No"),
                                           uitest::TextRow(60226, L"{0} joined the force"),
                                           uitest::TextRow(60230, L"{0} left the force"),
                                           uitest::TextRow(60232, L"{0} leads the force")};
        // The other lines the force's messages write (a line whose text row
        // is missing is not written at all).
        for (std::uint32_t id : {31004u, 60221u, 60224u, 60227u, 60228u, 60229u, 60231u, 60265u})
            texts.push_back(uitest::TextRow(id, L"Force line"));
        // 31004 is appended after the 602xx rows, so the list is out of order until this sort
        // brings it into ascending key order. New texts have to be added above it.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        // The boxes share one layout, in which button 0 carries "Yes" and button 1 "No"; the tests
        // answer by these indexes. The ids fit the 16-bit key, the largest being 60292.
        for (int id : {53154, 53155, 60203, 60258, 60259, 60277, 60284, 60292, 3012}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 11;
            row.buttonCount = 2;
            row.time = 30;
            popups.push_back(row);
        }
        std::sort(popups.begin(), popups.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The server's frames and the socket's list of sent requests are emptied together, because
        // Requests waits until the first has as many entries as the second. Clearing one alone
        // would break that count.
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The client's socket is reset while the server still runs; the server stops after it.
        qmtest::ResetParserSocket();
        server.Stop();
        for (int index : {ForceDialog_cl::kWindowIndex, ForceAutoMatchingDialog_cl::kWindowIndex})
            if (QuillmarchUIBase_cl* ui = panel->GetDialog(index)) ui->SetVisible(false);
        force.Clear();
        CCommunityManager::GetInstance().Clear();
        g_nCurrentWorldID = 0;
        qmtest::LoadTableRows<TB_DISTRICT>({});
        qmtest::LoadTableRows<TB_BUFF>({});
        qmtest::LoadTableRows<TB_BUFF_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    // Encodes the record and delivers it as if the server had sent it, under main command 46,
    // which the force messages share. If the encoding fails, the ASSERT leaves Send without
    // delivering and the calling test goes on.
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(46, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Brings a table-driven test back to a clean start between two cases. It must run before a
    // case arranges its own block list, option or box, as it wipes them all.
    void Fresh() {
        // The result is dropped; the call is made for its wait. A frame still on its way from the
        // last case would otherwise arrive after the clearing and be counted for the next one.
        Requests();
        server.ClearFrames();
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        force.Clear();
        CCommunityManager::GetInstance().Clear();
        COptionManager::GetInstance().m_Game.partyInviteRecv = 0;
        COptionManager::GetInstance().ClearAutoWordEvents();
        for (int id : {60203, 60259, 3012, 60258, 53155, 60284, 53154, 60292}) box->RemoveIfOpen(id);
        box->ResetState();
        chat()->ClearLines();
        CDebugLog::ClearAll();
    }
    // Returns what the server has received since the last clearing. Sending and receiving run side
    // by side, so it first waits up to three seconds for as many frames as the socket has
    // recorded. With nothing sent it returns an empty list, which is how a test proves silence.
    std::vector<WireRequest> Requests() {
        const std::size_t sent = CPacketParser::GetInstance().GetSocket().m_SentRequests.size();
        EXPECT_TRUE(server.WaitForFrames(sent, 3000));
        std::vector<WireRequest> out;
        // The body begins with the two command bytes, already read through Main and Sub, so the
        // fields start at the third byte.
        for (const auto& frame : server.GetFrames())
            out.push_back({frame.Main(), frame.Sub(), std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end())});
        return out;
    }
    // The text ids of the chat lines in the order written. Comparing the whole list also catches a
    // line too many or in the wrong place.
    static std::vector<std::uint32_t> LineIds() {
        std::vector<std::uint32_t> out;
        for (const auto& line : chat()->GetLines()) out.push_back(line.templateId);
        return out;
    }
    // Gives a window a clip under its own root name, without which its calls would have no movie
    // to go to. A window already loaded keeps its clip, so calling this again is harmless.
    void Bind(int index) {
        QuillmarchUIBase_cl* ui = panel->GetDialog(index);
        ASSERT_NE(ui, nullptr);
        if (!ui->IsLoaded()) {
            // The movie is made on first need and then shared by the windows of the same test.
            // GoogleTest builds a new fixture for each test, so the pointer starts null each time.
            if (!movie) movie = UiMovie::CreateMovie("GUI\\force.gfx");
            const char* name = ui->GetRootValueName();
            ASSERT_NE(name, nullptr);
            ScaleformListener_cl::BindMovieValue(ui, name, UiMovie::AddClip(UiMovie::Root(movie), name));
        }
        ASSERT_TRUE(ui->IsLoaded());
    }
    // The clip comes before the visibility, so the window already has its movie when it is shown.
    void Open(int index) {
        Bind(index);
        panel->GetDialog(index)->SetVisible(true);
    }
    // Picks the movie calls made on one value and cuts off whatever stands before the name, so
    // that tests can compare plain text such as "ForceDialog.RemoveBuff(91002, 700)". The order of
    // the calls is kept.
    static std::vector<std::string> CallsOf(const std::string& value) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find(value + "."); at != std::string::npos) out.push_back(line.substr(at));
        return out;
    }
    // Rin and Kai in force 7 with the local player, Rin leading; every
    // change bit shown.
    void ThreeMembers() {
        force.SetForceInfo(Force(7, kRin, 1, {Member(kMe, L"Hero"), Member(kRin, L"Rin"), Member(kKai, L"Kai")}));
        // New records start with every change bit set. Clearing them here means that a bit read
        // later comes from the step under test.
        for (std::uint32_t id : {kMe, kRin, kKai}) force.RemoveMemberFlags(id, ForceMemberInfo::kDirtyAll);
    }
    ForceAutoMatchingDialog_cl* Matching() {
        return panel->GetDialogAs<ForceAutoMatchingDialog_cl>(ForceAutoMatchingDialog_cl::kWindowIndex);
    }

    CForceMgr& force = CForceMgr::GetInstance();
    InGamePanel_cl* panel = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    qmloop::LoopbackServer server;
};

// ---- member records ----

TEST_F(ForceMessages, EachChangedFieldSetsItsBitAndTheRecomputeBitFollowsTheLocationFields) {
    // Each case changes one field of Rin's record and names the bits that must follow. A hit point
    // change gives 0x010 | 0x020 = 0x030, whereas a level change gives just 0x002, since the level
    // has no part in the location state.
    struct Case {
        const char* name;
        std::function<void(STPartyMemberInfo&)> change;
        std::uint32_t bits;
    };
    const std::vector<Case> cases = {
        {"nothing", [](STPartyMemberInfo&) {}, 0},
        {"online", [](STPartyMemberInfo& m) { m.bLogin = 0; }, 0x001 | 0x020},
        {"level", [](STPartyMemberInfo& m) { m.byLevel = 21; }, 0x002},
        {"location", [](STPartyMemberInfo& m) { m.location = kOtherChannel; }, 0x004 | 0x020},
        {"channel", [](STPartyMemberInfo& m) { m.memberChannel = 3; }, 0x008 | 0x020},
        {"hit points", [](STPartyMemberInfo& m) { m.hp = 10; }, 0x010 | 0x020},
        {"maximum hit points", [](STPartyMemberInfo& m) { m.maxHp = 400; }, 0x010 | 0x020},
        {"name", [](STPartyMemberInfo& m) { m.name = L"Rina"; }, 0x100},
        {"photo", [](STPartyMemberInfo& m) { m.photoItemId = 5; }, 0x200},
        {"ranking", [](STPartyMemberInfo& m) { m.rankingPoint = 5; }, 0x400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        force.Clear();
        ThreeMembers();
        STPartyMemberInfo rin = Member(kRin, L"Rin");
        c.change(rin);
        force.UpdateMember(rin);
        EXPECT_EQ(force.GetMemberFlags(kRin), c.bits);
    }
    // Bit 5 stays through an update that changes nothing more.
    force.Clear();
    ThreeMembers();
    STPartyMemberInfo rin = Member(kRin, L"Rin");
    rin.hp = 10;
    force.UpdateMember(rin);
    // The first update leaves 0x030. The second finds equal hit points and drops 0x010, so the
    // field bits describe the latest update while the recompute bit waits until it is consumed.
    force.UpdateMember(rin);
    EXPECT_EQ(force.GetMemberFlags(kRin), 0x020u);
    // A record of another id starts with every bit.
    ForceMemberInfo record;
    record.objectId = kRin;
    // The bits are cleared by hand first, so the full set 0x7FF, bits 0 to 10, can only come from
    // the update with another id.
    record.dirty = 0;
    record.Update(Member(kKai, L"Kai"));
    EXPECT_EQ(record.dirty, 0x7FFu);
    EXPECT_EQ(record.name, L"Kai");
}

TEST_F(ForceMessages, TheForceWindowConsumesTheBitsAndRecomputesTheStateForBitFive) {
    Open(ForceDialog_cl::kWindowIndex);
    ThreeMembers();
    STPartyMemberInfo rin = Member(kRin, L"Rin", kOtherChannel);
    // Cleared after the members are in place, so the list below holds nothing but the calls caused
    // by the one update.
    UiMovie::ClearJournal();
    // The window is open, so the handler refreshes it at once and no Update call is needed. The
    // test compares the whole list of calls and then checks that no change bit is left.
    Send(6, STPartyMemberUpdate{0, rin});
    // Location and recompute bits, then the new state elsewhere (2) with its bit.
    EXPECT_EQ(CallsOf("ForceDialog"), (std::vector<std::string>{"ForceDialog.SetPartyListState(91002, 2, L\"\")",
                                                                "ForceDialog.SetForcePhoto(91002, L\"\", L\"\", 1)"}));
    EXPECT_EQ(force.GetMemberFlags(kRin), 0u);
}

// The states are 0 for here, 1 for dead, 2 for elsewhere and 3 for offline. The member's buffs
// survive in states 0 and 1 and are dropped in 2 and 3. The place is compared with the local
// player's own, which ThreeMembers sets to kHere.
TEST_F(ForceMessages, LocationStatesFollowLoginHitPointsAndPlace) {
    struct Case {
        const char* name;
        std::function<void(STPartyMemberInfo&)> change;
        std::int32_t state;
        bool buffsKept;
    };
    const std::vector<Case> cases = {
        {"here", [](STPartyMemberInfo&) {}, 0, true},
        {"offline", [](STPartyMemberInfo& m) { m.bLogin = 0; }, 3, false},
        {"dead with a maximum", [](STPartyMemberInfo& m) { m.hp = 0; }, 1, true},
        {"no maximum is never dead", [](STPartyMemberInfo& m) { m.hp = 0, m.maxHp = 0; }, 0, true},
        {"another channel", [](STPartyMemberInfo& m) { m.location = kOtherChannel; }, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        force.Clear();
        ThreeMembers();
        STPartyMemberInfo rin = Member(kRin, L"Rin");
        c.change(rin);
        force.UpdateMember(rin);
        // The buff is added before the recompute, so a buff missing afterwards was dropped by
        // UpdateMemberState.
        force.AddBuff(kRin, kStackBuff, 5.0f, 1);
        force.UpdateMemberState(kRin);
        EXPECT_EQ(force.FindMember(kRin)->state, c.state);
        EXPECT_EQ(force.FindBuff(kRin, kStackBuff) != nullptr, c.buffsKept);
    }
}

TEST_F(ForceMessages, HitPointsAtZeroMarkTheRecomputeBitEachTime) {
    ThreeMembers();
    // From 300 to 0 the value changes and the member dies, which gives 0x010 and 0x020. The same
    // call repeated below finds no change, yet zero hit points ask for the recompute again, so
    // 0x020 stands alone.
    force.UpdateMemberHp(kRin, 0, 300);
    EXPECT_EQ(force.GetMemberFlags(kRin), 0x030u);
    force.RemoveMemberFlags(kRin, ForceMemberInfo::kDirtyAll);
    force.UpdateMemberHp(kRin, 0, 300);
    EXPECT_EQ(force.GetMemberFlags(kRin), 0x020u);
    // Back to life is a recompute too; an unknown id changes nothing.
    force.RemoveMemberFlags(kRin, ForceMemberInfo::kDirtyAll);
    // The record holds the id, the hit points and the maximum. Going from 0 to 120 is a change and
    // a return to life, hence both bits again.
    Send(18, STThreeU32{{kRin, 120, 300}});
    EXPECT_EQ(force.GetMemberFlags(kRin), 0x030u);
    EXPECT_EQ(force.FindMember(kRin)->hp, 120u);
    force.UpdateMemberHp(kAsh, 0, 300);
    EXPECT_EQ(force.FindMember(kAsh), nullptr);
}

// ---- the whole force ----

TEST_F(ForceMessages, AForceInformationAddsAndDropsMembersButLeavesKnownOnesAlone) {
    ThreeMembers();
    // ThreeMembers has marked the force as changed. With those bits cleared, the GetDirty check
    // below sees just what the message sets.
    force.ClearDirty(0x3);
    STPartyMemberInfo changedRin = Member(kRin, L"Renamed");
    changedRin.byLevel = 50;
    // The new list is compared with the held one by id. Kai is missing from it and is dropped, and
    // Ash is new and is added with every bit. Rin is on both sides, so the new name and level 50
    // in the message are not taken over; such changes arrive through the member update instead.
    Send(9, Force(7, kRin, 0, {Member(kMe, L"Hero"), changedRin, Member(kAsh, L"Ash")}));
    EXPECT_EQ(force.FindMember(kRin)->name, L"Rin");
    EXPECT_EQ(force.FindMember(kRin)->level, 20);
    EXPECT_EQ(force.GetMemberFlags(kRin), 0u);
    EXPECT_EQ(force.FindMember(kKai), nullptr);
    ASSERT_NE(force.FindMember(kAsh), nullptr);
    EXPECT_EQ(force.GetMemberFlags(kAsh), 0x7FFu);
    EXPECT_EQ(force.GetDirty(), static_cast<std::uint32_t>(CForceMgr::kDirtyMembers));
    EXPECT_TRUE(LineIds().empty());  // join kind 0 writes nothing
}

TEST_F(ForceMessages, TheOwnRecordFirstRecomputesTheOthersAgainstItsPlace) {
    // Rin stands where the own record will say; before it the own place is 0.
    force.SetForceInfo(Force(7, kRin, 0, {Member(kRin, L"Rin")}));
    // With the own place still 0, Rin's kHere counts as another place, and the state comes out as
    // elsewhere.
    force.UpdateMemberState(kRin);
    EXPECT_EQ(force.FindMember(kRin)->state, ForceMemberInfo::kStateElsewhere);
    // Adding the own record stores its location as the new reference and recomputes the members
    // already held, which moves Rin from elsewhere to here without any message about Rin.
    force.AddMember(Member(kMe, L"Hero"), false);
    EXPECT_EQ(force.GetMyLocationCode(), kHere);
    EXPECT_EQ(force.FindMember(kRin)->state, ForceMemberInfo::kStateHere);
    // The own record itself was inserted after the walk: not computed yet.
    EXPECT_EQ(force.FindMember(kMe)->state, ForceMemberInfo::kStateUnknown);
}

// The chat line depends on the join kind alone: 1 writes 60265, 2 writes 60227 and 3 writes
// nothing. Auto word 0 also needs the player to have been outside a force before, so joining while
// already in one writes the line but sends no word.
TEST_F(ForceMessages, JoinKindsWriteTheirLinesAndOnlyANewForceSendsItsAutoWord) {
    struct Case {
        const char* name;
        bool inForce;
        std::uint8_t joinKind;
        std::vector<std::uint32_t> lines;
        std::vector<int> autoWords;
    };
    const std::vector<Case> cases = {
        {"formed", false, 1, {60265}, {0}},
        {"joined", false, 2, {60227}, {0}},
        {"joined while in the force", true, 2, {60227}, {}},
        {"other kind", false, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.inForce) ThreeMembers();
        // Cleared after the case is arranged and right before the message, so the lines and auto
        // words compared below belong to the message alone.
        chat()->ClearLines();
        COptionManager::GetInstance().ClearAutoWordEvents();
        Send(9, Force(7, kRin, c.joinKind, {Member(kMe, L"Hero"), Member(kRin, L"Rin")}));
        EXPECT_EQ(LineIds(), c.lines);
        EXPECT_EQ(COptionManager::GetInstance().GetAutoWordEvents(), c.autoWords);
        EXPECT_EQ(force.GetForceId(), 7u);
    }
}

// Follows a flag through three stages: the maze move turns into a pending return when (46, 54)
// arrives, the return into a pending notice when it is released, and the open force window uses up
// the notice by showing its box.
TEST_F(ForceMessages, AMazeMoveClosesTheMatchingAndTheReturnBecomesANoticeInTheNextDistrict) {
    Open(ForceAutoMatchingDialog_cl::kWindowIndex);
    Send(9, Force(7, kRin, 0, {Member(kMe, L"Hero")}, 1));
    EXPECT_TRUE(force.IsMazeMovePending());
    EXPECT_FALSE(Matching()->IsOpen());
    Deliver(XPacket(46, 54));
    EXPECT_TRUE(force.IsReturnPending());
    EXPECT_FALSE(force.IsMazeMovePending());
    force.ReleaseReturnNotice();
    EXPECT_TRUE(force.IsNoticePending());
    // The force window shows the notice once.
    auto* window = panel->GetDialogAs<ForceDialog_cl>(ForceDialog_cl::kWindowIndex);
    Open(ForceDialog_cl::kWindowIndex);
    // The window adds up the time and acts at half a second: 0.1 is too early, and 0.1 + 0.4
    // reaches 0.5.
    window->Update(0.1f);
    EXPECT_FALSE(box->IsMessageBoxOpen(ForceDialog_cl::kReturnNoticeBox));  // before the half second
    window->Update(0.4f);
    EXPECT_TRUE(box->IsMessageBoxOpen(ForceDialog_cl::kReturnNoticeBox));
    EXPECT_FALSE(force.IsNoticePending());
    box->RemoveIfOpen(ForceDialog_cl::kReturnNoticeBox);
    // Without a maze move the return notice is nothing.
    Deliver(XPacket(46, 54));
    EXPECT_FALSE(force.IsReturnPending());
}

// ---- buffs ----

TEST_F(ForceMessages, StackedBuffsAddHalvingsOfAtLeastOneMillisecond) {
    struct Case {
        const char* name;
        std::uint16_t buff;
        std::int32_t overlap;
        float total;  // remaining 2000 ms plus the stacked duration
        std::uint32_t overlapKept;
        bool clampLogged;
    };
    const std::vector<Case> cases = {
        {"one stack", kStackBuff, 1, 2000 + 1000.0f, 1, false},
        {"three stacks", kStackBuff, 3, 2000 + 1750.0f, 3, false},
        {"five stacks of 3 ms", kTinyBuff, 5, 2000 + 7.5f, 5, false},
        {"kind 1 never extends", kFlatBuff, 4, 2000 + 1000.0f, 4, false},
        {"above the maximum is clamped", kCappedBuff, 4, 2000 + 1500.0f, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        force.Clear();
        ThreeMembers();
        CDebugLog::ClearAll();
        // The time is passed in seconds and kept in milliseconds, so 2.0 becomes 2000. For the
        // capped buff, four stacks are cut to 2 before the sum, which gives 1000 + 500 = 1500 and
        // one log line about the overlap.
        force.AddBuff(kRin, c.buff, 2.0f, c.overlap);
        const ForceMemberBuff* buff = force.FindBuff(kRin, c.buff);
        ASSERT_NE(buff, nullptr);
        EXPECT_FLOAT_EQ(buff->remaining, 2000.0f);
        EXPECT_FLOAT_EQ(buff->total, c.total);
        EXPECT_EQ(buff->overlap, c.overlapKept);
        EXPECT_EQ(LogCount("CForceMgr::AddBuff invalid overlap buff(" + std::to_string(c.buff) + ")"),
                  c.clampLogged ? 1 : 0);
        EXPECT_EQ(LogCount("CForceMgr::AddBuff > ID:91002 Buff:" + std::to_string(c.buff)), 1);
    }
}

TEST_F(ForceMessages, BuffsReachTheForceWindowAsCreatedUpdatedCountedAndRemoved) {
    Open(ForceDialog_cl::kWindowIndex);
    ThreeMembers();
    UiMovie::ClearJournal();
    // The first call creates the buff, which the window shows with its effect. The second finds it
    // in place and changes its count to 2, without another AddBuff. The icon is just ".png"
    // because the loaded script row has no icon name.
    force.AddBuff(kRin, kStackBuff, 2.0f, 1);
    force.AddBuff(kRin, kStackBuff, 3.0f, 2);
    force.UpdateBuffDotCount(kRin, kStackBuff, 4);
    force.DeleteBuff(kRin, kStackBuff);
    force.AddBuff(kRin, 999, 2.0f, 1);  // no row: only the log line
    EXPECT_EQ(CallsOf("ForceDialog"),
              (std::vector<std::string>{"ForceDialog.AddBuff(91002, 700, L\".png\", 1, 0)",
                                        "ForceDialog.SetAddEff(91002, 700, 0)",
                                        "ForceDialog.SetBuffCount(91002, 700, 2, 0)",
                                        "ForceDialog.SetBuffDotCount(91002, 700, 4, 0)",
                                        "ForceDialog.RemoveBuff(91002, 700)"}));
    EXPECT_EQ(force.FindBuff(kRin, 999), nullptr);
}

// ---- ready marks and the district ----

TEST_F(ForceMessages, ReadyMarksAndTheOtherMembersCheck) {
    force.SetForceInfo(Force(7, kMe, 0, {Member(kMe, L"Hero")}));
    EXPECT_TRUE(force.AreOtherMembersReady());  // alone
    ThreeMembers();
    EXPECT_FALSE(force.AreOtherMembersReady());
    force.SetMemberReady(kRin, 1);
    force.SetMemberReady(kKai, 1);
    EXPECT_TRUE(force.AreOtherMembersReady());
    // The flags equal the ready bit exactly, so marking a member ready touches no other part of
    // the record.
    EXPECT_EQ(force.GetMemberFlags(kRin), static_cast<std::uint32_t>(ForceMemberInfo::kDirtyReady));
    force.ResetMemberReady();
    EXPECT_FALSE(force.AreOtherMembersReady());
    force.Clear();
    EXPECT_FALSE(force.AreOtherMembersReady());  // no members
}

// CheckForceAvailable returns true when the player is busy with a force or a matching in a
// district that allows them. Passing true also shows the box that says so. In the closed district
// the answer is false even for a member of a force, and no box opens.
TEST_F(ForceMessages, ForceFunctionsCountOnlyWhereTheDistrictAllowsThem) {
    ThreeMembers();
    g_nCurrentWorldID = kNoPartyTown;
    EXPECT_FALSE(force.CheckForceAvailable(true));
    EXPECT_FALSE(box->IsMessageBoxOpen(CForceMgr::kForceBusyTextId));
    EXPECT_FALSE(force.CanInvite(kAsh));
    g_nCurrentWorldID = kTown;
    EXPECT_TRUE(force.CheckForceAvailable(true));
    EXPECT_TRUE(box->IsMessageBoxOpen(CForceMgr::kForceBusyTextId));
    // Rin leads: the local player may not invite; nor anyone while matching.
    EXPECT_FALSE(force.CanInvite(kAsh));
    // Out of the force in an allowed district, the player is not busy and may invite, which is the
    // base for the matching check that follows.
    force.Clear();
    EXPECT_FALSE(force.CheckForceAvailable(false));
    EXPECT_TRUE(force.CanInvite(kAsh));
    // Having the matching window open is enough to count as matching, so the player is busy again
    // and loses the right to invite.
    Open(ForceAutoMatchingDialog_cl::kWindowIndex);
    EXPECT_TRUE(force.GetAutoMatchingState());
    EXPECT_TRUE(force.CheckForceAvailable(false));
    EXPECT_FALSE(force.CanInvite(kAsh));
}

// ---- invitations ----

TEST_F(ForceMessages, InvitationsAreRefusedOrPutToThePlayer) {
    struct Case {
        const char* name;
        std::function<void(ForceMessages&)> arrange;
        STPartyInviteInfo invite;
        std::vector<WireRequest> requests;
        std::vector<std::uint32_t> lines;
        bool boxShown;
    };
    const std::vector<Case> cases = {
        {"AResultTextWritesOnlyItsLine", [](ForceMessages&) {}, Invitation(kRin, 60224), {}, {60224}, false},
        {"AResultTextEvenFromABlockedPlayer",
         [](ForceMessages&) { CCommunityManager::GetInstance().SetBlockList({{kRin, L"Rin"}}); },
         Invitation(kRin, 60224), {}, {60224}, false},
        {"TheOwnIdIsIgnored", [](ForceMessages&) {}, Invitation(kMe), {}, {}, false},
        {"ABlockedInviterIsRefused",
         [](ForceMessages&) { CCommunityManager::GetInstance().SetBlockList({{kRin, L"Rin"}}); }, Invitation(kRin),
         {Cancel(kRin, 0)}, {}, false},
        {"TheFilterRefusesEveryone", [](ForceMessages&) { COptionManager::GetInstance().m_Game.partyInviteRecv = 2; },
         Invitation(kRin), {Cancel(kRin, 0)}, {}, false},
        {"ABlockingBoxRefusesAsBusy", [](ForceMessages& t) { t.box->ShowMessageBox(3012, 3012, nullptr); },
         Invitation(kRin), {Cancel(kRin, kForceBusyReason)}, {}, false},
        {"OtherwiseTheBoxAsks", [](ForceMessages&) {}, Invitation(kRin), {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh must come before arrange, since it would clear the block list, the option and the
        // box that the case sets up.
        Fresh();
        c.arrange(*this);
        Send(1, c.invite);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(LineIds(), c.lines);
        EXPECT_EQ(box->IsMessageBoxOpen(kForceInviteBoxId), c.boxShown);
    }
}

// Both boxes are answered by button. For the invitation, 0 accepts with (46, 2) and 1 refuses with
// (46, 8); for the ready check, both answers use (46, 50) with one byte, 1 for yes and 0 for no.
TEST_F(ForceMessages, TheInvitationBoxAndTheReadyCheckAnswerOnTheWire) {
    struct Case {
        int box;
        int button;
        std::vector<WireRequest> requests;
    };
    const std::vector<Case> cases = {
        {kForceInviteBoxId, 0, {{46, 2, U32s({kRin})}}},
        {kForceInviteBoxId, 1, {Cancel(kRin, 0)}},
        {kForceMatchingCheckBoxId, 0, {{46, 50, {1}}}},
        {kForceMatchingCheckBoxId, 1, {{46, 50, {0}}}},
    };
    Bind(ForceAutoMatchingDialog_cl::kWindowIndex);
    for (const Case& c : cases) {
        // Gives each case its own number by joining the box id and the button, for example 7 and 1
        // would give 71.
        SCOPED_TRACE(c.box * 10 + c.button);
        Fresh();
        // The invitation arrives with a record that names the inviter, whose id goes back in the
        // answer. The ready check is a bare command without a body.
        if (c.box == kForceInviteBoxId)
            Send(1, Invitation(kRin));
        else
            Deliver(XPacket(46, 50));
        ASSERT_TRUE(box->IsMessageBoxOpen(c.box));
        EXPECT_TRUE(uitest::AnswerBox(c.box, c.button));
        std::vector<WireRequest> got = Requests();
        if (c.box == kForceInviteBoxId && c.button == 0) {
            // The accept is the invitation record: the target name, then the inviter's id.
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].main, 46);
            EXPECT_EQ(got[0].sub, 2);
            // The name in front of the id is of variable length, so the test looks for the four id
            // bytes anywhere in the fields instead of at a fixed offset.
            const std::vector<std::uint8_t> id = U32s({kRin});
            EXPECT_NE(std::search(got[0].fields.begin(), got[0].fields.end(), id.begin(), id.end()), got[0].fields.end());
            continue;
        }
        EXPECT_EQ(got, c.requests);
    }
    // No choice: no answer sent, the matching window closes.
    Open(ForceAutoMatchingDialog_cl::kWindowIndex);
    // Comes after the window is opened, so that anything sent on opening is waited for and
    // cleared, and the one request counted below is the close.
    Fresh();
    Deliver(XPacket(46, 50));
    ASSERT_TRUE(box->IsMessageBoxOpen(kForceMatchingCheckBoxId));
    // Index 2 is neither of the two buttons and stands for a box that ends without a choice.
    EXPECT_TRUE(uitest::AnswerBox(kForceMatchingCheckBoxId, 2));
    // Its close tells the server the player left the matching.
    const std::vector<WireRequest> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].main, 46);
    EXPECT_EQ(sent[0].sub, 49);
    EXPECT_FALSE(Matching()->IsOpen());
}

// ---- members, master, leave ----

TEST_F(ForceMessages, MasterChangesWriteTheirLineOnlyForKnownMembers) {
    ThreeMembers();
    // Kai is a known member, so the name can be put into the text and the line is written.
    Send(3, STOneU32{kKai});
    EXPECT_EQ(force.GetMasterID(), kKai);
    EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{60232}));
    EXPECT_EQ(chat()->GetLines().back().text, L"Kai leads the force");
    chat()->ClearLines();
    force.ClearDirty(0x3);
    Send(3, STOneU32{kAsh});  // no member: stored without the bit or a line
    EXPECT_EQ(force.GetMasterID(), kAsh);
    EXPECT_EQ(force.GetDirty(), 0u);
    EXPECT_TRUE(LineIds().empty());
    // The id is stored first of all, so the local player becomes master even though no line can be
    // written without Ash's name.
    Send(3, STOneU32{kMe});  // handed to me by Ash, whose name is unknown
    EXPECT_TRUE(LineIds().empty());
    EXPECT_TRUE(force.IsMaster());
}

// The member id decides whether the whole force ends or one record goes, and the kicked byte picks
// the text: 60230 or 60228 for another member, 60231 or 60229 for the player. An id that is no
// member changes nothing and writes nothing.
TEST_F(ForceMessages, LeavesAndKicksEndTheForceOrDropTheMember) {
    struct Case {
        const char* name;
        std::uint32_t member;
        std::uint8_t kicked;
        std::vector<std::uint32_t> lines;
        bool stillInForce;
    };
    const std::vector<Case> cases = {
        {"Rin left", kRin, 0, {60230}, true},
        {"Rin was kicked", kRin, 1, {60228}, true},
        {"I left", kMe, 0, {60231}, false},
        {"I was kicked", kMe, 1, {60229}, false},
        {"no member", kAsh, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The force is set up again for every case, because two of them end it.
        ThreeMembers();
        chat()->ClearLines();
        Send(5, STTwoIdsAndByte{0, c.member, c.kicked});
        EXPECT_EQ(LineIds(), c.lines);
        EXPECT_EQ(force.IsInForce(), c.stillInForce);
        // Ash was never a member, so this check is kept for the cases where a record really had to
        // be removed.
        if (c.stillInForce && c.member != kAsh) EXPECT_EQ(force.FindMember(c.member), nullptr);
    }
}

TEST_F(ForceMessages, AddedMembersDisbandingAndCancelsWriteTheirLines) {
    Open(ForceDialog_cl::kWindowIndex);
    ThreeMembers();
    UiMovie::ClearJournal();
    // The open window shows the new member at once with one AddParty call, and auto word 1 is
    // sent, unlike the 0 sent when the player enters a force.
    Send(16, Member(kAsh, L"Ash"));
    EXPECT_NE(force.FindMember(kAsh), nullptr);
    EXPECT_EQ(CallsOf("ForceDialog"),
              (std::vector<std::string>{"ForceDialog.AddParty(1, 91004, 20, L\"Ash\", 300, 300, 1, -1, L\"\", L\"\")"}));
    EXPECT_EQ(COptionManager::GetInstance().GetAutoWordEvents(), (std::vector<int>{1}));
    STPartyCancelInfo cancel;
    cancel.name = L"Rin";
    Send(8, cancel);
    // Message 7 ends the force for everyone: whichever member it carries, the test finds the
    // player out of the force and the member list empty afterwards.
    Send(7, Member(kRin, L"Rin"));
    EXPECT_EQ(LineIds(), (std::vector<std::uint32_t>{60226, 31004, 60221}));
    EXPECT_FALSE(force.IsInForce());
    EXPECT_EQ(force.GetMemberCount(), 0);
    // A body that does not read changes nothing and logs once.
    ThreeMembers();
    // The leave record needs two ids and a byte, and this body stops after the first id. Decoding
    // fails before anything is applied, so all three members remain.
    XPacket cut(46, 5);
    cut.Write<std::uint32_t>(0);
    Deliver(cut);
    EXPECT_EQ(force.GetMemberCount(), 3);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_FORCE_LEAVE : unreadable body"), 1);
}

// ---- auto-matching ----

TEST_F(ForceMessages, MatchingExitReasonsShowTheirBoxesAndEndTheMatching) {
    struct Case {
        const char* name;
        std::uint32_t member;
        std::uint8_t reason;
        int box;
        bool open;
    };
    const std::vector<Case> cases = {
        {"reason 1", kRin, 1, 60258, false},  {"reason 2", kRin, 2, 53155, false},
        {"reason 3", kRin, 3, 60284, false},  {"reason 4", kRin, 4, 53154, false},
        {"another leaves", kRin, 0, 0, true}, {"I leave", kMe, 0, 0, false},
        {"unknown reason", kRin, 9, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Open(ForceAutoMatchingDialog_cl::kWindowIndex);
        STForceMatchingEnter matching;
        // Slots 0 and 3 are filled and the rest stay empty, so the player list must skip empty
        // slots and come out as two ids.
        matching.members[0] = Member(kMe, L"Hero");
        matching.members[3] = Member(kRin, L"Rin");
        matching.lastValue = 30;
        Send(48, matching);
        ASSERT_EQ(Matching()->GetPlayers(), (std::vector<std::uint32_t>{kMe, kRin}));
        EXPECT_EQ(Matching()->GetMatchingState(), 1);
        Send(49, STIdBytePair{c.member, c.reason});
        EXPECT_EQ(Matching()->IsOpen(), c.open);
        EXPECT_EQ(Matching()->GetMatchingState(), c.open ? 1 : 0);
        // The list expected while the matching goes on: both players less the one named in the
        // message, so {kMe} after Rin leaves.
        std::vector<std::uint32_t> left = {kMe, kRin};
        std::erase(left, c.member);
        // A close empties the list.
        EXPECT_EQ(Matching()->GetPlayers(), c.open ? left : std::vector<std::uint32_t>{});
        // Checks all four boxes each time, so a wrong box opened beside the right one would be
        // noticed. A box of 0 matches none of them and means that all must stay closed.
        for (int id : {60258, 53155, 60284, 53154}) EXPECT_EQ(box->IsMessageBoxOpen(id), id == c.box) << id;
    }
}

// The remaining time is replaced at each stage: 45 from the search message, 10 once a matching is
// found, and 0 when the ready check arrives. From the found matching on, cancelling is disabled.
// Four seconds of Update take the 10 down to 6.
TEST_F(ForceMessages, TheFoundMatchingStartsItsReadyCountdown) {
    Open(ForceAutoMatchingDialog_cl::kWindowIndex);
    Send(51, STTwoU32{45, 2});
    EXPECT_FLOAT_EQ(Matching()->GetRemainTime(), 45.0f);
    Send(52, STOneU32{77});
    EXPECT_EQ(Matching()->GetMatchedValue(), 77u);
    EXPECT_EQ(Matching()->GetMatchingState(), 2);
    EXPECT_FLOAT_EQ(Matching()->GetRemainTime(), 10.0f);
    EXPECT_FALSE(Matching()->IsCancelEnabled());
    Matching()->Update(4.0f);
    EXPECT_FLOAT_EQ(Matching()->GetRemainTime(), 6.0f);
    Deliver(XPacket(46, 50));
    EXPECT_FLOAT_EQ(Matching()->GetRemainTime(), 0.0f);
    EXPECT_TRUE(box->IsMessageBoxOpen(kForceMatchingCheckBoxId));
    // The box is taken down so that it does not stay open on the shared message box after this
    // test.
    box->RemoveIfOpen(kForceMatchingCheckBoxId);
    // The ignored subs are accepted.
    for (std::uint8_t sub : {4, 17, 19, 32}) {
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(46, sub));
        EXPECT_NE(handler, nullptr) << int(sub);
    }
}


// The force window against the loopback server's scripted force: the accept
// forms the force (the window's rebuild lists Rin), the ready answer brings
// Rin's level, hit points and going offline (one tick shows them), and the
// own menu's leave, confirmed, reaches the server, whose leave clears the
// window.
TEST_F(ForceMessages, TheForceWindowFollowsTheScriptedForceAndItsLeave) {
    qmloop::ScriptedForce::Script script;
    script.ownId = kMe;
    script.rinId = kRin;
    qmloop::ScriptedForce scripted(server, script);
    // The callback holds a reference to the script, which lives on this function's stack.
    server.SetOnFrame([&scripted](const qmloop::ReceivedFrame& frame) { scripted.OnRequest(frame); });
    // The server outlives the script: a frame the client sends after the
    // test's last step must not reach the script once it has gone.
    struct ForgetScript {
        qmloop::LoopbackServer& server;
        ~ForgetScript() { server.SetOnFrame({}); }
    } forgetScript{server};
    // Answers come from the server over the socket and are handled when the parser is updated, so
    // the test has to keep updating while it waits. 2500 turns of 2 ms give at least five seconds;
    // after that it returns false and the ASSERT prints the script's journal.
    const auto pumpUntil = [](auto done) {
        for (int i = 0; i < 2500; ++i) {
            CPacketParser::GetInstance().Update(0.016f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    auto* window = panel->GetDialogAs<ForceDialog_cl>(ForceDialog_cl::kWindowIndex);
    Open(ForceDialog_cl::kWindowIndex);
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // Sends the accept directly, without an invitation box first. The script answers it by forming
    // force 7.
    socket.send_eSUB_CMD_FORCE_ACCEPT(kRin, L"Hero");
    ASSERT_TRUE(pumpUntil([&] { return force.GetForceId() == 7; })) << ::testing::PrintToString(scripted.GetJournal());
    UiMovie::ClearJournal();
    // The messages have only marked the force as changed; half a second of Update brings the tick
    // that rebuilds the list. The single AllClearParty shows that the rebuild ran once.
    window->Update(0.5f);
    std::vector<std::string> calls = CallsOf("ForceDialog");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ForceDialog.AllClearParty()"), 1);
    // rfind with position 0 matches only at the start of the text, which makes this a test for the
    // prefix. The values after Rin's id are left open.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("ForceDialog.AddParty(1, 91002,", 0) == 0; }),
              1);
    window->Update(0.5f);  // the rebuild's full refresh
    UiMovie::ClearJournal();
    socket.send_eSUB_CMD_FORCE_MATCHING_CHECK(1);
    // Going offline is the last of the changes waited for, so once it shows, the level and the hit
    // points have arrived too. Rin is looked up anew on each turn and may be null.
    ASSERT_TRUE(pumpUntil([&] {
        const ForceMemberInfo* rin = force.FindMember(kRin);
        return rin && rin->online == 0;
    })) << ::testing::PrintToString(scripted.GetJournal());
    // The member updates refresh at once; the hit points wait for the tick.
    calls = CallsOf("ForceDialog");
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.find("UpdateForceMemberHp") != std::string::npos; }),
              0);
    // Level 31 comes from the script and state 3 is offline. Both are in the journal before the
    // window has had another Update.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ForceDialog.SetPartyName(91002, 31, L\"Rin\")"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ForceDialog.SetPartyListState(91002, 3, L\"\")"), calls.end());
    UiMovie::ClearJournal();
    window->Update(0.5f);
    EXPECT_EQ(CallsOf("ForceDialog").size(), 1u);  // the one HP array
    // The leave from the own entry's choice, confirmed.
    EXPECT_TRUE(window->OnContextMenuClick(ForceDialog_cl::kChoiceLeaveForce));
    ASSERT_TRUE(uitest::AnswerBox(60277, 0));
    // The force ends when the server's leave message arrives, not when the box is answered, so the
    // journal is cleared before waiting and the first call after it must be the clearing of the
    // list.
    UiMovie::ClearJournal();
    ASSERT_TRUE(pumpUntil([&] { return force.GetForceId() == 0; })) << ::testing::PrintToString(scripted.GetJournal());
    EXPECT_EQ(CallsOf("ForceDialog").front(), "ForceDialog.AllClearParty()");
    const std::vector<std::string> journal = scripted.GetJournal();
    // The script's own journal shows that the leave really reached the server as request (46, 5)
    // and that the force was not merely cleared on the client.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "request (46, 5) leave"), journal.end());
}

}  // namespace
}  // namespace force_messages_test
