// The chat messages as the player sees them: the chat window's lines (type,
// channel, sender name and id, extra text, links), the speech bubbles over
// speakers, the whisper reply name, box and sound, notices and system texts
// on the in-game panel's movie, and what is dropped. Messages go through
// their wire form to the play scene's handlers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayerFixture.h"
#include "GameObject/Player/CPlayer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Manager/CParty.h"
#include "Manager/CUISoundManager.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/ChatRecordLayouts.h"
#include "Network/Records/GestureRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Support/TableRows.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "Sound/VFmodManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace regtest {
namespace chatmsg {

// The most recent whisper partner; empty without one.
std::wstring LatestPartner(const ChattingDialog_cl& chat) {
    // The window keeps its whisper partners newest first, so the front entry is the latest. An
    // empty list gives an empty string, because calling front() on an empty container is
    // undefined.
    return chat.GetWhisperTargets().empty() ? std::wstring() : chat.GetWhisperTargets().front();
}

// Only Rin gets a player object in SetUp. The other ids have no object unless a test adds one, so
// what they say can be named only through a list such as the party, league or force.
constexpr std::uint32_t kRin = 301, kKai = 302, kStranger = 303, kGuildMate = 304;
constexpr std::uint8_t kChatMain = 7;
// Sub commands under the chat main command. Together with that command they form the key by which
// Deliver finds the scene's handler.
constexpr std::uint8_t kSubNormal = 1, kSubWhisper = 2, kSubTrade = 3, kSubNotice = 4, kSubSystemText = 5,
                       kSubMegaphone = 6, kSubDebug = 7, kSubNoticeEx = 8;

// Builds one chat link for the tests. The serial becomes the link id, so a test can tell which
// links were kept and in what order. The start value is the same for each link made here.
STChatLinkReceived ChatLink(std::uint64_t serial, const wchar_t* text) {
    STChatLinkReceived link;
    link.start = 1;
    link.linkId = serial;
    link.linkText = text;
    return link;
}

// Fixture for the chat tests. SetUp brings up the UI with its chat window and HUD, puts Rin in
// view and loads the texts. A test then sends records through Deliver and reads the result from
// the window's lines, the bubbles, the movie journal, the sound journal or the debug log.
class ChatMessages : public MyPlayerTest {
public:
    // Built with the fixture object and so in force before SetUp runs. It lasts until after
    // TearDown, so relative paths used in between start from the sample root.
    qmtest::ScopedCurrentDirectory m_cwd{QM_SAMPLE_ROOT};
    // The bubble setting as it stood before the test. TearDown writes it back, since the option
    // manager outlives the fixture.
    int m_savedBubbleShow = 0;
    // The order matters. The base SetUp comes first because it provides the player renamed below,
    // and the dialogs are looked up only after the movie has reported its container. The journals
    // are cleared last, so a test starts with nothing recorded.
    void SetUp() override {
        MyPlayerTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        me->SetNameW(L"Myself");
        // The managers are shared by the whole test process. They are emptied here as well as in
        // TearDown, so members, blocks or scores left by another test cannot change who is named
        // or dropped.
        CParty::GetInstance() = CParty();
        CCommunityManager::GetInstance().Clear();
        CLeagueManager::GetInstance().Release();
        CBattleArenaManager::GetInstance().Release();
        CForceMgr::GetInstance().SetMembers({});
        m_savedBubbleShow = COptionManager::GetInstance().m_Game.chattingBubbleShow;
        // Zero lets whispers through from everybody, and zero in the next option shows everybody's
        // bubble. Tests of the filters change these values themselves.
        COptionManager::GetInstance().m_Game.whisperMsgRecv = 0;
        COptionManager::GetInstance().m_Game.chattingBubbleShow = 0;
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        // Chat lines are added only while the in-game panel is the current one, so without this
        // call the line tests would find an empty window.
        UIManager::SetCurrentPanel(panel);
        VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        // Plays the movie's part by hand: the callback that reports the loaded game container,
        // with the movie's root as its argument. The chat window and the HUD are fetched after it.
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
        ASSERT_NE(chat, nullptr);
        hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex);
        ASSERT_NE(hud, nullptr);
        // Rin needs a real player object. Normal chat from an id without one is dropped, and the
        // bubble takes its height from the speaker's head.
        rin = Add<CPlayer>("CPlayer", kRin);
        rin->SetNameW(L"Rin");
        // The texts the handlers ask for by id: 546 and 547 label received and sent whispers,
        // 50002 names an unknown party speaker, and 55076 and 55077 word the kill notices. Row 548
        // exists with an empty text, which is a different case from a missing row.
        qmtest::LoadTableRows<TB_UI_STRING>({
            qmtest::UIStringRow(546, L"From {0}"),
            qmtest::UIStringRow(547, L"To {0}"),
            qmtest::UIStringRow(548, L""),
            qmtest::UIStringRow(1001, L"Server maintenance at noon"),
            qmtest::UIStringRow(1002, L"A quest awaits"),
            qmtest::UIStringRow(50002, L"Party member"),
            qmtest::UIStringRow(55076, L"You defeated {0}"),
            qmtest::UIStringRow(55077, L"{0} defeated {1}"),
        });
        // Measures how many journal entries one play of the whisper sound makes. The journal is
        // emptied first, so the count belongs to this one play, and WhisperSounds later divides by
        // it.
        VFmodManager::GlobalManager().ClearJournal();
        CUISoundManager::PlayInSound("Button_Whisper", 0);
        m_iPerPlay = WhisperAttempts();
        // A count of zero would mean the sound left no trace in the journal, and each later check
        // for "no sound" would then pass without proving anything.
        ASSERT_GT(m_iPerPlay, 0);
        chat->ClearLines();
        UiMovie::ClearJournal();
        // Removes the entries of the measuring play. Left in place, they would make WhisperSounds
        // report one play before the test has sent a message.
        VFmodManager::GlobalManager().ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        CParty::GetInstance() = CParty();
        CCommunityManager::GetInstance().Clear();
        CLeagueManager::GetInstance().Release();
        CBattleArenaManager::GetInstance().Release();
        CForceMgr::GetInstance().SetMembers({});
        COptionManager::GetInstance().m_Game.whisperMsgRecv = 0;
        COptionManager::GetInstance().m_Game.chattingBubbleShow = m_savedBubbleShow;
        // The neighbour table holds a plain pointer to a member of this fixture, which dies with
        // it, so the pointer is taken out. The comparison leaves a party that someone else
        // installed alone.
        if (GetOptionNeighbours().party == &m_party) GetOptionNeighbours().party = nullptr;
        // Loading an empty list empties the table, so the rows of one test do not reach the next.
        // Tests that fill further tables empty those themselves.
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({});
        UIManager::GetInstance().Shutdown();
        MyPlayerTest::TearDown();
    }

    // Carries a message the way the network would: the packet is turned into bytes, read back as a
    // received one and handed to the handler found by its commands. A test therefore covers the
    // record's layout as well as the handler. A failed ASSERT here ends only this helper, and the
    // calling test goes on.
    void Deliver(const XPacket& built) {
        const nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // Writes a record as the body of a chat packet and delivers it. Nothing ties the sub command
    // to the record type, so the caller must pass the record that this command's handler reads.
    template <class R>
    void Send(std::uint8_t sub, const R& record) {
        XPacket built(kChatMain, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Sends a line of ordinary chat. The kind picks where it goes: in these tests 1 is normal, 3
    // party and 4 league chat, and 5 and 6 give lines without a sender name.
    void SendNormal(std::uint32_t sender, std::uint32_t kind, const wchar_t* text,
                    std::vector<STChatLinkReceived> links = {}) {
        STChatNormalNotice body;
        body.senderId = sender;
        body.chatKind = kind;
        body.text = text;
        body.links = std::move(links);
        Send(kSubNormal, body);
    }
    // Sends a whisper with both names in it. A result of 0 means delivered, and any other value
    // used here is the key of the popup to open. The sender id stays Rin's unless given, even if
    // another name is passed, and the name filter tests rely on that.
    void SendWhisper(const wchar_t* from, const wchar_t* to, const wchar_t* text, std::uint32_t result = 0,
                     std::uint32_t senderId = kRin) {
        STChatWhisperNotice body;
        body.whisper.senderName = from;
        body.whisper.targetName = to;
        body.whisper.text = text;
        body.whisper.whisperValue1 = result;
        body.whisper.whisperValue2 = senderId;
        Send(kSubWhisper, body);
    }
    // Returns the recorded movie calls of one function. The dot before the name and the bracket
    // after it make the whole name match, so a longer name that merely contains it is not counted.
    static std::vector<std::string> Invokes(const std::string& function) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("." + function + "(") != std::string::npos) out.push_back(line);
        return out;
    }
    // The whisper sound's plays: its event attempts (made or failed) over
    // those of one play.
    int WhisperSounds() const { return m_iPerPlay ? WhisperAttempts() / m_iPerPlay : 0; }
    // Counts failed event creations along with successful ones, so the result does not depend on
    // whether the sound event can be created where the test runs.
    static int WhisperAttempts() {
        int n = 0;
        for (const VFmodJournalEntry& entry : VFmodManager::GlobalManager().GetJournal())
            if ((entry.op == VFmodJournalEntry::CreateEvent || entry.op == VFmodJournalEntry::CreateEventFailed) &&
                entry.name.find("Button_Whisper") != std::string::npos)
                ++n;
        return n;
    }

    // The party the bubble option asks about: the ids listed are members.
    struct BubbleParty : IOptionParty {
        // Object ids as plain int, the type the interface asks with. Callers cast their unsigned
        // ids when they add them.
        std::vector<int> members;
        bool IsPartyMember(int objectId) const override {
            for (int id : members)
                if (id == objectId) return true;
            return false;
        }
    };

    // The handlers are member functions of the scene, and Deliver calls them on this object.
    PlayScene scene;
    // Takes effect only once a test installs it in the option neighbours. TearDown takes it out
    // again.
    BubbleParty m_party;
    // Journal entries made by one play of the whisper sound, at least 1 once SetUp has succeeded.
    int m_iPerPlay = 0;
    // The four pointers are filled in SetUp and are not deleted by the fixture. The dialogs must
    // not be used after the UI shutdown in TearDown.
    InGamePanel_cl* panel = nullptr;
    ChattingDialog_cl* chat = nullptr;
    HeadUpDisplay_cl* hud = nullptr;
    CPlayer* rin = nullptr;
    // HUD frames of the engine timer's step: the overhead displays move and
    // the bubbles count their time down.
    void BubbleFrames(float seconds, int frames = 1) {
        // Each frame advances by the full step, so 1.0 with four frames passes four seconds. The
        // step goes back to zero afterwards, so no later update lets time run on unasked.
        m_pTimer->SetTimeDifference(seconds);
        for (int i = 0; i < frames; ++i) hud->UpdateOverheadDisplays();
        m_pTimer->SetTimeDifference(0.0f);
    }
};

// One line of the chat window as the table states it.
struct LineCase {
    const char* label;
    // The type decides the line's colour, and the channel below it the group the line belongs to.
    // The two are independent: type 5 stands for kind 5 chat on channel 0 and for a whisper on
    // channel 3.
    int type;
    // Values seen in these tests: 0 general, 1 party, 2 league, 3 whisper, 4 notices and system
    // texts.
    int channel;
    const wchar_t* sender;
    std::uint32_t senderId;
    // Compared with the line's target name. For whispers it is the finished label, such as "From
    // Rin", and for the other messages it is empty.
    const wchar_t* extra;
    const wchar_t* text;
};

// Compares a line with its expected row field by field. The trace adds the row's label to each
// failure, which is needed because many rows pass through the same checks.
void ExpectChatLine(const ChattingDialog_cl::ChatLine& line, const LineCase& want) {
    SCOPED_TRACE(want.label);
    EXPECT_EQ(line.type, want.type);
    EXPECT_EQ(line.channel, want.channel);
    EXPECT_EQ(line.senderName, want.sender);
    EXPECT_EQ(line.senderId, want.senderId);
    EXPECT_EQ(line.targetName, want.extra);
    EXPECT_EQ(line.text, want.text);
    // The type's own chat colour (a force line keeps the party's).
    std::wstring colour;
    // The expected colour is read from the options at the time of the check, so the test follows
    // the colour settings and holds no fixed values.
    COptionManager::GetInstance().GetChatColorHex(want.type == 15 ? 3 : want.type, colour);
    EXPECT_EQ(line.color, colour);
}

TEST_F(ChatMessages, EachMessageAddsItsLineWithTypeChannelSenderAndExtra) {
    // Kai and Gale get a list entry but no player object, so their names on the party and league
    // lines can come only from the party and the league.
    STPartyMemberInfo kai;
    kai.characterId = kKai;
    kai.name = L"Kai";
    CParty::GetInstance().AddPartyUser(kai);
    LeagueMemberInfo gale;
    gale.characterId = kGuildMate;
    gale.name = L"Gale";
    CLeagueManager::GetInstance().SetMembers({gale});

    SendNormal(kRin, 1, L"hello");
    SendNormal(kKai, 3, L"party up");
    SendNormal(kGuildMate, 4, L"guild hall");
    // Kinds 6 and 5 keep the sender's id but leave the name empty, even though Rin is in view and
    // has a name.
    SendNormal(kRin, 6, L"kind six");
    SendNormal(kRin, 5, L"kind five");
    SendWhisper(L"Rin", L"Myself", L"psst");
    {
        // A trade line has no sender fields of its own. The speaker's name is put in front of the
        // text, giving "Trader : selling swords".
        STChatTradeNotice trade;
        trade.line.speakerName = L"Trader";
        trade.line.text = L"selling swords";
        Send(kSubTrade, trade);
    }
    {
        STChatMegaphoneNotice shout;
        shout.megaphone.megaphoneId = kRin;
        shout.megaphone.speakerName = L"Rin";
        shout.megaphone.text = L"LOUD";
        Send(kSubMegaphone, shout);
    }
    // The body is one 64-bit number with the text id in the upper half and the kind in the lower.
    // The id is widened before the shift, because shifting a 32-bit value by 32 is undefined. Kind
    // 0 gives type 9 and kind 2 gives type 7.
    Send(kSubSystemText, STValueBody<std::uint64_t>{std::uint64_t{1001} << 32 | 0});
    Send(kSubSystemText, STValueBody<std::uint64_t>{std::uint64_t{1002} << 32 | 2});

    const LineCase want[] = {
        {"normal", 1, 0, L"Rin", kRin, L"", L"hello"},
        {"party", 3, 1, L"Kai", kKai, L"", L"party up"},
        {"league", 4, 2, L"Gale", kGuildMate, L"", L"guild hall"},
        {"kind 6", 6, 0, L"", kRin, L"", L"kind six"},
        {"kind 5", 5, 0, L"", kRin, L"", L"kind five"},
        {"whisper received", 5, 3, L"Rin", kRin, L"From Rin", L"psst"},
        {"trade", 2, 0, L"", 0, L"", L"Trader : selling swords"},
        {"megaphone", 13, 0, L"Rin", kRin, L"", L"LOUD"},
        {"system text 0", 9, 4, L"", 0, L"", L"Server maintenance at noon"},
        {"system text 2", 7, 4, L"", 0, L"", L"A quest awaits"},
    };
    // The count must match before the loop, which uses the same index for the lines and the
    // expected rows.
    ASSERT_EQ(chat->GetLines().size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) ExpectChatLine(chat->GetLines()[i], want[i]);
    // Of the ten messages one is a whisper, so there is one partner and one sound. The party,
    // league and trade lines must add neither.
    EXPECT_EQ(LatestPartner(*chat), L"Rin");
    EXPECT_EQ(WhisperSounds(), 1);
}

// Each case sends one message that must leave no trace: no line, no sound, no bubble over Rin and
// no whisper partner.
TEST_F(ChatMessages, DroppedMessagesAddNothing) {
    struct DropCase {
        // The label names the case in a failure. The setup beside it may be null, for a message
        // that is dropped without any filter being set.
        const char* label;
        std::function<void(ChatMessages&)> setup;
        std::function<void(ChatMessages&)> send;
    };
    // The first two cases are dropped for want of a known sender: id 999 has no player object and
    // Stranger is in no league. The later ones come from a sender who would get through if no
    // filter were set.
    const DropCase cases[] = {
        {"normal from a player not in view", nullptr, [](ChatMessages& t) { t.SendNormal(999, 1, L"ghost"); }},
        {"league chat from nobody", nullptr, [](ChatMessages& t) { t.SendNormal(kStranger, 4, L"who?"); }},
        {"normal from a blocked id",
         [](ChatMessages&) { CCommunityManager::GetInstance().SetBlockList({{kRin, L"Rin"}}); },
         [](ChatMessages& t) { t.SendNormal(kRin, 1, L"blocked"); }},
        {"megaphone from a blocked id",
         [](ChatMessages&) { CCommunityManager::GetInstance().SetBlockList({{kRin, L"Rin"}}); },
         [](ChatMessages& t) {
             // The block is checked against the megaphone id, which doubles as the sender id of
             // the shown line.
             STChatMegaphoneNotice shout;
             shout.megaphone.megaphoneId = kRin;
             shout.megaphone.speakerName = L"Rin";
             shout.megaphone.text = L"LOUD";
             t.Send(kSubMegaphone, shout);
         }},
        {"whisper from a blocked name",
         [](ChatMessages&) { CCommunityManager::GetInstance().SetBlockList({{kStranger, L"Stranger"}}); },
         [](ChatMessages& t) { t.SendWhisper(L"Stranger", L"Myself", L"hi"); }},
        {"whisper from a stranger while friends only",
         [](ChatMessages&) {
             // The message carries Rin's id, who is a friend, but the name Stranger. It is still
             // dropped, so the friend check goes by name and not by id. The blocked whisper above
             // works the same way.
             COptionManager::GetInstance().m_Game.whisperMsgRecv = 1;
             CCommunityManager::GetInstance().SetFriendList({{kRin, L"Rin"}});
         },
         [](ChatMessages& t) { t.SendWhisper(L"Stranger", L"Myself", L"hi"); }},
        {"whisper while nobody may whisper",
         [](ChatMessages&) { COptionManager::GetInstance().m_Game.whisperMsgRecv = 2; },
         [](ChatMessages& t) { t.SendWhisper(L"Rin", L"Myself", L"hi"); }},
        {"system text of kind 3", nullptr,
         [](ChatMessages& t) { t.Send(kSubSystemText, STValueBody<std::uint64_t>{std::uint64_t{1001} << 32 | 3}); }},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Undoes what the case before has set. This must come before the setup call, or it would
        // wipe the block or friend list the case needs.
        CCommunityManager::GetInstance().Clear();
        COptionManager::GetInstance().m_Game.whisperMsgRecv = 0;
        chat->ClearLines();
        UiMovie::ClearJournal();
        VFmodManager::GlobalManager().ClearJournal();
        if (c.setup) c.setup(*this);
        c.send(*this);
        EXPECT_TRUE(chat->GetLines().empty());
        EXPECT_EQ(WhisperSounds(), 0);
        // Bubbles and whisper partners are not cleared between cases, so one created by an earlier
        // case would also fail here.
        EXPECT_EQ(hud->FindSpeechBubble(kRin), nullptr);
        EXPECT_TRUE(LatestPartner(*chat).empty());
    }
}

// The counterpart to the dropped stranger: with the same option and the same friend list, a sender
// whose name is on the list gets through with line, label and sound.
TEST_F(ChatMessages, FriendsOnlyWhisperFromAFriendArrives) {
    COptionManager::GetInstance().m_Game.whisperMsgRecv = 1;
    CCommunityManager::GetInstance().SetFriendList({{kRin, L"Rin"}});
    SendWhisper(L"Rin", L"Myself", L"hi friend");
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines()[0].targetName, L"From Rin");
    EXPECT_EQ(WhisperSounds(), 1);
}

TEST_F(ChatMessages, OwnSentWhisperShowsTheReceiverKeepsTheReplyNameAndIsNeverFiltered) {
    // Puts Kai in as the reply name first. The whisper sent to Rin must not replace him, because
    // only received whispers set the reply name.
    chat->AddWhisperTarget(L"Kai");
    // Even blocking the own name and refusing every whisper leaves it.
    CCommunityManager::GetInstance().SetBlockList({{kMe, L"Myself"}});
    COptionManager::GetInstance().m_Game.whisperMsgRecv = 2;
    // Sender name and id are both the player's own. The line is labelled by its receiver, "To
    // Rin", and the sound plays for a sent whisper as well.
    SendWhisper(L"Myself", L"Rin", L"on my way", 0, kMe);
    ASSERT_EQ(chat->GetLines().size(), 1u);
    ExpectChatLine(chat->GetLines()[0], {"sent", 5, 3, L"Myself", kMe, L"To Rin", L"on my way"});
    EXPECT_EQ(LatestPartner(*chat), L"Kai");
    EXPECT_EQ(WhisperSounds(), 1);
}

// The result 70 leads to popup row 70, its body text id 7000 leads to the string, and {0} in it
// becomes the whisper's target, "Nobody". The message text itself appears nowhere.
TEST_F(ChatMessages, WhisperErrorOpensItsBoxWithTheReceiverAndAddsNoLine) {
    TB_UI_POPUP popup{};
    popup.key = 70;
    popup.bodyTextId = 7000;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    // This replaces the strings SetUp loaded, so for the rest of the test 7000 is the one text
    // there is.
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(7000, L"No one is called {0}")});
    SendWhisper(L"Myself", L"Nobody", L"hello?", 70, kMe);
    EXPECT_TRUE(chat->GetLines().empty());
    EXPECT_EQ(WhisperSounds(), 0);
    const std::vector<std::string> boxes = Invokes("OpenMessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("No one is called Nobody"), std::string::npos) << boxes[0];
    // The popup's key is passed to the movie too, not just its text.
    EXPECT_NE(boxes[0].find("70"), std::string::npos);
    // TearDown does not empty the popup table, so the test has to.
    qmtest::LoadTableRows<TB_UI_POPUP>({});
}

TEST_F(ChatMessages, FiveAnnouncedLinksReadExactlyThree) {
    // The body announces five links but carries three; a fourth would be
    // read as the next message.
    XPacket linked(kChatMain, kSubNormal);
    // Written normally, the record announces the three links it carries. The false count is put
    // into the finished bytes below.
    STChatNormalNotice three{kRin, 1, L"look", {ChatLink(11, L"Sword"), ChatLink(12, L"Shield"), ChatLink(13, L"Helm")}};
    ASSERT_TRUE(Wire::WriteRecord(linked, three));
    nettest::Bytes frame = nettest::Serialized(linked);
    // The count byte stands after the sender, kind and the text; announce five.
    const std::size_t countAt = 7 + 4 + 4 + 2 + 2 * 4;
    // The offset is 25: 7 bytes before the body, 4 for the sender, 4 for the kind, 2 for the text
    // length and 8 for the four wide letters of "look". A text of another length moves the count
    // byte.
    ASSERT_LT(countAt, frame.size());
    // Proves that the offset hits the count before it is overwritten. If the layout changes, the
    // test stops here and does not damage some other field.
    ASSERT_EQ(frame[countAt], 3);
    frame[countAt] = 5;
    // Deliver would serialize a packet afresh, so the altered bytes are read and handed to the
    // handler directly.
    XPacket view{std::span<const std::uint8_t>(frame)};
    const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(kChatMain, kSubNormal));
    ASSERT_NE(handler, nullptr);
    (scene.*handler)(view);
    // No error and no bytes left show that the reader stopped at three links and used up the body
    // exactly. Trusting the announced five would have read past its end.
    EXPECT_FALSE(view.HasError());
    EXPECT_EQ(view.GetRemaining(), 0u);
    ASSERT_EQ(chat->GetLines().size(), 1u);
    const auto& links = chat->GetLines()[0].links;
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].linkText, L"Sword");
    EXPECT_EQ(links[2].linkId, 13u);
}

// The sender is in no list and not in view, yet party chat is shown. It only lacks a name, unlike
// normal or league chat, which is dropped in that position.
TEST_F(ChatMessages, PartyChatFromAStrangerNamesTextOrUnknownPlayer) {
    SendNormal(kStranger, 3, L"hey");
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines()[0].senderName, L"Party member");
    EXPECT_EQ(chat->GetLines()[0].channel, 1);
    // A force member is named before the text.
    CForceMgr::GetInstance().SetMembers({ForceMemberInfo{kStranger, L"Forceful"}});
    SendNormal(kStranger, 3, L"hey again");
    EXPECT_EQ(chat->GetLines().back().senderName, L"Forceful");
    // Without the text, "UnknownPlayer".
    CForceMgr::GetInstance().SetMembers({});
    // The force list was emptied just before, or its name would still win. With the strings gone
    // as well, the last fallback is reached.
    qmtest::LoadTableRows<TB_UI_STRING>({});
    SendNormal(kStranger, 3, L"and again");
    EXPECT_EQ(chat->GetLines().back().senderName, L"UnknownPlayer");
}

TEST_F(ChatMessages, ArenaMatchMasksOtherPlayersButNeverTheOwnLine) {
    // A score list with an entry is what makes the chat treat this as a running match. Releasing
    // the manager further down ends that state.
    CBattleArenaManager::GetInstance().SetScoreList({{kRin, 3}});
    SendNormal(kRin, 1, L"gg");
    SendNormal(kMe, 1, L"gl");
    ASSERT_EQ(chat->GetLines().size(), 2u);
    // The expected name comes from the masking function itself. The next check is needed as well,
    // since a mask that changed nothing would pass this one.
    EXPECT_EQ(chat->GetLines()[0].senderName, MaskNameW(L"Rin", false));
    EXPECT_NE(chat->GetLines()[0].senderName, L"Rin");
    EXPECT_EQ(chat->GetLines()[1].senderName, L"Myself");
    // Outside a match the name stands.
    CBattleArenaManager::GetInstance().Release();
    SendNormal(kRin, 1, L"again");
    EXPECT_EQ(chat->GetLines()[2].senderName, L"Rin");
}

TEST_F(ChatMessages, SpeechBubbleOverTheSpeakerKeepsTheLastThreeLines) {
    SendNormal(kRin, 1, L"one");
    SpeechBubbleHeadUpDisplay* bubble = hud->FindSpeechBubble(kRin);
    ASSERT_NE(bubble, nullptr);
    // The kind under which the HUD files speech bubbles. Other tests pass the same 1 to
    // RemoveEntityDisplay.
    EXPECT_EQ(bubble->GetDisplayKind(), 1);
    EXPECT_EQ(bubble->GetTargetID(), kRin);
    EXPECT_FLOAT_EQ(bubble->GetHeightOffset(), rin->GetHeadHeight() + 20.0f);
    EXPECT_FLOAT_EQ(bubble->GetRemainingTime(), 5.0f);
    // Leaves two of the five seconds, so the full five found after the later lines prove that a
    // new line restarts the time.
    BubbleFrames(3.0f);
    EXPECT_FLOAT_EQ(bubble->GetRemainingTime(), 2.0f);
    // The bubble takes its look from the latest line: kind 3 gives chat type 1, kind 5 gives 0 and
    // kind 6 gives 2. Rin is not in the party here, and the bubble line is added all the same.
    SendNormal(kRin, 3, L"two");
    EXPECT_EQ(bubble->GetChatType(), 1);
    SendNormal(kRin, 4, L"dropped");  // no league member: no line, no bubble line
    SendNormal(kRin, 5, L"three");
    EXPECT_EQ(bubble->GetChatType(), 0);
    SendNormal(kRin, 6, L"four");
    // Later lines go into the same bubble. A second one for the same speaker would leave two over
    // one head.
    EXPECT_EQ(hud->FindSpeechBubble(kRin), bubble);
    EXPECT_FLOAT_EQ(bubble->GetRemainingTime(), 5.0f);
    // Four lines were accepted, "one" to "four", and the oldest had to go.
    ASSERT_EQ(bubble->GetLineCount(), 3);
    EXPECT_EQ(bubble->GetLine(0), L"two");
    EXPECT_EQ(bubble->GetLine(1), L"three");
    EXPECT_EQ(bubble->GetLine(2), L"four");
    EXPECT_EQ(bubble->GetChatType(), 2);
    EXPECT_EQ(bubble->GetSpeechData().speakerId, kRin);
    // Five seconds after the newest line: its lines go and it hides, but it
    // stays in the HUD's list.
    BubbleFrames(5.0f);
    // Running out and being removed are different things: the bubble is only emptied and hidden,
    // so the pointer taken above is still good to use.
    EXPECT_EQ(hud->FindSpeechBubble(kRin), bubble);
    EXPECT_EQ(bubble->GetLineCount(), 0);
    EXPECT_FALSE(bubble->IsShown());
}

TEST_F(ChatMessages, LinesOnlyWhileThePanelIsCurrentButTheBubbleAlways) {
    // Without a current panel the window takes no line and no reply name. The whisper sound and
    // the speech bubble do not depend on it.
    UIManager::SetCurrentPanel(nullptr);
    SendNormal(kRin, 1, L"offstage");
    SendWhisper(L"Rin", L"Myself", L"psst");
    EXPECT_TRUE(chat->GetLines().empty());
    EXPECT_TRUE(LatestPartner(*chat).empty());
    EXPECT_EQ(WhisperSounds(), 1);
    ASSERT_NE(hud->FindSpeechBubble(kRin), nullptr);
    EXPECT_EQ(hud->FindSpeechBubble(kRin)->GetLine(0), L"offstage");
}

TEST_F(ChatMessages, NoBubbleWhileOverheadDisplaysAreOff) {
    // The reverse of the previous test: the switch belongs to the HUD and has no effect on the
    // chat window.
    hud->SetOverheadDisplaysOn(false);
    SendNormal(kRin, 1, L"quiet");
    EXPECT_EQ(hud->FindSpeechBubble(kRin), nullptr);
    EXPECT_EQ(chat->GetLines().size(), 1u);
}

// The same record is sent three times with changes. In the second it still holds "own words", so
// the table text showing up proves that a text id other than zero takes precedence.
TEST_F(ChatMessages, NoticeTextIdZeroShowsTheMessageTextElseTheTable) {
    STChatColourNoticeInfo notice;
    notice.noticeKind = 1;
    notice.text = L"own words";
    notice.colour = L"00FF00";
    notice.noticeValue = 0;
    Send(kSubNotice, notice);
    notice.noticeValue = 1001;
    Send(kSubNotice, notice);
    notice.noticeKind = 2;
    // The semicolon separates the banner's lines. The movie gets "first" and "second" as two
    // arguments, while the chat line joins them without the separator.
    notice.text = L"first;second";
    notice.noticeValue = 0;
    Send(kSubNotice, notice);
    ASSERT_EQ(chat->GetLines().size(), 3u);
    EXPECT_EQ(chat->GetLines()[0].text, L"own words");
    // Notice kind 1 gives line type 11 and kind 2 gives type 12, both on channel 4.
    EXPECT_EQ(chat->GetLines()[0].type, 11);
    EXPECT_EQ(chat->GetLines()[0].channel, 4);
    EXPECT_EQ(chat->GetLines()[1].text, L"Server maintenance at noon");
    EXPECT_EQ(chat->GetLines()[2].text, L"firstsecond");
    EXPECT_EQ(chat->GetLines()[2].type, 12);
    EXPECT_EQ(chat->GetLines()[2].senderName, L"00FF00") << "the notice's title names the line";
    // One banner call per notice: the title (the colour), then its lines.
    const std::vector<std::string> notices = Invokes("SetNotics");
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_NE(notices[0].find("L\"00FF00\", L\"own words\""), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find("Server maintenance at noon"), std::string::npos);
    EXPECT_NE(notices[2].find("L\"00FF00\", L\"first\", L\"second\""), std::string::npos) << notices[2];
}

TEST_F(ChatMessages, SystemTextKindOneIsTheQuestMainAlarm) {
    Send(kSubSystemText, STValueBody<std::uint64_t>{std::uint64_t{1002} << 32 | 1});
    EXPECT_TRUE(chat->GetLines().empty());
    // The name must match the movie's function letter for letter, odd spelling included, or
    // nothing is found.
    const std::vector<std::string> alarms = Invokes("SetQuestMainAlram");
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_NE(alarms[0].find("A quest awaits"), std::string::npos);
}

// One line for memory and eleven for the object counts, each showing a pair of numbers.
TEST_F(ChatMessages, DebugInformationAddsTwelveLines) {
    STChatDebugInfo info;
    // Both values are exact in binary, so the two printed decimals do not depend on rounding.
    info.memorySize = 512.25f;
    info.resourceMemory = 128.5f;
    for (int i = 0; i < 2 * STObjectCountReport::kPairs; ++i) info.objects.counts[i] = static_cast<std::uint32_t>(i);
    Send(kSubDebug, info);
    ASSERT_EQ(chat->GetLines().size(), 12u);
    EXPECT_EQ(chat->GetLines()[0].text, L"MemSize : 512.25  /  ResMgrMem : 128.50");
    EXPECT_EQ(chat->GetLines()[1].text, L"Monster : 0 / 1");
    EXPECT_EQ(chat->GetLines()[8].text, L"Vaccum : 14 / 15");
    EXPECT_EQ(chat->GetLines()[11].text, L"Social : 20 / 21");
    for (const auto& line : chat->GetLines()) {
        EXPECT_EQ(line.type, 13);
        EXPECT_EQ(line.channel, 0);
    }
}

// The monster is named through two tables: key 700 leads to script id 7000, and that row's text is
// "Wolf". Of the four notices sent, the one without a script row and the one of kind 2 add no
// line.
TEST_F(ChatMessages, KillNoticeNamesTheMonsterAndTheKiller) {
    std::vector<TB_MONSTER> monsters(2);
    monsters[0].key = 700;
    monsters[0].scriptId = 7000;
    monsters[1].key = 701;
    monsters[1].scriptId = 7001;  // no script row
    qmtest::LoadTableRows<TB_MONSTER>(monsters);
    TB_MONSTER_SCRIPT wolf{};
    wolf.key = 7000;
    wolf.text = L"Wolf";
    qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({wolf});
    STChatNoticeExInfo notice;
    notice.noticeKind = 1;
    // The first value is the killer's id and the second the monster's key. The own id selects the
    // text "You defeated", and another id the one that names the killer too.
    notice.noticeValues[0] = kMe;
    notice.noticeValues[1] = 700;
    notice.text = L"Myself";
    Send(kSubNoticeEx, notice);
    notice.noticeValues[0] = kRin;
    notice.text = L"Rin";
    Send(kSubNoticeEx, notice);
    notice.noticeValues[1] = 701;
    Send(kSubNoticeEx, notice);
    // Goes back to the monster that has a name, so that the kind alone explains why the last
    // notice adds nothing.
    notice.noticeValues[1] = 700;
    notice.noticeKind = 2;
    Send(kSubNoticeEx, notice);
    ASSERT_EQ(chat->GetLines().size(), 2u);
    ExpectChatLine(chat->GetLines()[0], {"own kill", 7, 4, L"", 0, L"", L"You defeated [Wolf]"});
    ExpectChatLine(chat->GetLines()[1], {"other's kill", 7, 4, L"", 0, L"", L"[Rin] defeated [Wolf]"});
}

TEST_F(ChatMessages, ATruncatedBodyAppliesNothingAndLogsOnce) {
    XPacket built(kChatMain, kSubWhisper);
    STChatWhisperNotice body;
    body.whisper.senderName = L"Rin";
    body.whisper.targetName = L"Myself";
    body.whisper.text = L"cut short";
    ASSERT_TRUE(Wire::WriteRecord(built, body));
    nettest::Bytes frame = nettest::Serialized(built);
    // Cuts the end off a well-formed whisper, so that the reader runs out of bytes inside the
    // body.
    frame.resize(frame.size() - 3);
    // Bytes 2 and 3 hold the frame's length, low byte first. A frame of 300 bytes would store 44
    // and 1. The length is corrected to the shorter size, so that the body and not the length is
    // what fails.
    frame[2] = static_cast<std::uint8_t>(frame.size() & 0xFF);
    frame[3] = static_cast<std::uint8_t>(frame.size() >> 8);
    XPacket view{std::span<const std::uint8_t>(frame)};
    (scene.*PlayScene::FindReceiveFunction(MakeReceiveKey(kChatMain, kSubWhisper)))(view);
    // The names come early in the body and could be read, but a partly read record must not reach
    // the window or the sound.
    EXPECT_TRUE(chat->GetLines().empty());
    EXPECT_EQ(WhisperSounds(), 0);
    EXPECT_EQ(LogLinesWith("receive_eSUB_CMD_CHAT_WHISPER : unreadable body").size(), 1u);
}

TEST_F(ChatMessages, WindowEntryPointsKeepTheFullLine) {
    const STChatLinkReceived five[] = {ChatLink(1, L"a"), ChatLink(2, L"b"), ChatLink(3, L"c"), ChatLink(4, L"d"),
                                       ChatLink(5, L"e")};
    // One call with a claimed count, the links passed with it and the number the line should hold.
    struct LinkCase {
        int count;
        const STChatLinkReceived* links;
        std::size_t kept;
    };
    // At most three links are kept, so five become three and two stay two. A negative count and a
    // missing array both give none, whatever the other argument says.
    for (const LinkCase& c : {LinkCase{5, five, 3}, LinkCase{2, five, 2}, LinkCase{-1, five, 0},
                              LinkCase{3, nullptr, 0}}) {
        chat->ClearLines();
        chat->AddMessage(L"text", c.count, c.links, 1, 0, L"00FF00", L"Rin", kRin, L"extra");
        ASSERT_EQ(chat->GetLines().size(), 1u);
        const ChattingDialog_cl::ChatLine& line = chat->GetLines()[0];
        EXPECT_EQ(line.links.size(), c.kept) << c.count;
        // The ids run from 1, so the last kept id equals the number kept. This shows that the
        // first links are taken and not the last.
        if (c.kept) EXPECT_EQ(line.links.back().linkId, c.kept);
        EXPECT_EQ(line.color, L"00FF00");  // the given colour, not the type's
        EXPECT_EQ(line.senderName, L"Rin");
        EXPECT_EQ(line.targetName, L"extra");
    }
    chat->ClearLines();
    // The plain call shows the text as the table has it, {0} included. The call after it fills the
    // placeholder.
    chat->AddSystemMessage(546);
    chat->AddSystemMessageFormat(546, L"Kai");
    ASSERT_EQ(chat->GetLines().size(), 2u);
    ExpectChatLine(chat->GetLines()[0], {"system", 7, 4, L"", 0, L"", L"From {0}"});
    ExpectChatLine(chat->GetLines()[1], {"system format", 7, 4, L"", 0, L"", L"From Kai"});
    chat->AddWhisperTarget(L"Kai");
    chat->AddWhisperTarget(L"Rin");
    // Each new partner goes to the front, which is the order LatestPartner relies on.
    EXPECT_EQ(chat->GetWhisperTargets(), (std::deque<std::wstring>{L"Rin", L"Kai"}));
}

// The three system-line entry points: a text id without a row, or whose row
// holds an empty text, adds no line (it would be an empty line in the chat)
// and names the id once in the log; a row that exists is added, with an empty
// argument too.
TEST_F(ChatMessages, ASystemLineWithoutItsTextRowAddsNothing) {
    struct Case {
        const char* name;
        std::function<void()> add;
        const char* logged;  // null: a line is added
        std::wstring text;
    };
    // Ids 9997 to 9999 have no row, and a different one per call tells the log lines apart. Id 548
    // has a row with no text. The last two cases show that an empty argument is no reason to drop
    // a line: "From {0}" becomes "From ".
    const Case cases[] = {
        {"plain, missing", [&] { chat->AddSystemMessage(9999); },
         "ChattingDialog_cl::AddSystemMessage>> no text row 9999: no line added", L""},
        {"format, missing", [&] { chat->AddSystemMessageFormat(9998, L"Kai"); },
         "ChattingDialog_cl::AddSystemMessageFormat>> no text row 9998: no line added", L""},
        {"arguments, missing", [&] { chat->AddSystemMessageArgs(9997, {L"Kai", L"Rin"}); },
         "ChattingDialog_cl::AddSystemMessageArgs>> no text row 9997: no line added", L""},
        {"plain, empty text", [&] { chat->AddSystemMessage(548); },
         "ChattingDialog_cl::AddSystemMessage>> text 548 is empty: no line added", L""},
        {"format, empty text", [&] { chat->AddSystemMessageFormat(548, L"Kai"); },
         "ChattingDialog_cl::AddSystemMessageFormat>> text 548 is empty: no line added", L""},
        {"arguments, empty text", [&] { chat->AddSystemMessageArgs(548, {L"Kai"}); },
         "ChattingDialog_cl::AddSystemMessageArgs>> text 548 is empty: no line added", L""},
        {"format, empty argument", [&] { chat->AddSystemMessageFormat(546, L""); }, nullptr, L"From "},
        {"arguments, empty argument", [&] { chat->AddSystemMessageArgs(546, {L""}); }, nullptr, L"From "},
    };
    for (const Case& c : cases) {
        chat->ClearLines();
        // The log is emptied per case, because the check below counts how often the message
        // appears.
        CDebugLog::ClearAll();
        c.add();
        if (c.logged) {
            EXPECT_TRUE(chat->GetLines().empty()) << c.name;
            EXPECT_EQ(LogLinesWith(c.logged).size(), 1u) << c.name;
            // The line is turned away before the common add step. Had it got that far, that step
            // would have written its own log entry.
            EXPECT_TRUE(LogLinesWith("ChattingDialog_cl::AddMessage>>").empty()) << c.name;
        } else {
            ASSERT_EQ(chat->GetLines().size(), 1u) << c.name;
            ExpectChatLine(chat->GetLines()[0], {c.name, 7, 4, L"", 0, L"", c.text.c_str()});
            EXPECT_TRUE(LogLinesWith("no line added").empty()) << c.name;
        }
    }
}

// A bubble lasts five seconds of the HUD's frames (the engine timer's step)
// from its last line: a line at four seconds keeps it up to nine; then its
// lines go and it hides, staying in the HUD's list; the next line shows it
// again with that line alone.
TEST_F(ChatMessages, ABubbleHidesFiveSecondsAfterItsLastLine) {
    SendNormal(kRin, 1, L"hello");
    SpeechBubbleHeadUpDisplay* bubble = hud->FindSpeechBubble(kRin);
    ASSERT_NE(bubble, nullptr);
    // Four frames of one second leave one of the five. The next line sets the time back to five,
    // and four more frames bring the bubble to second eight, still shown.
    BubbleFrames(1.0f, 4);
    EXPECT_FLOAT_EQ(bubble->GetRemainingTime(), 1.0f);
    EXPECT_TRUE(bubble->IsShown());
    SendNormal(kRin, 1, L"still here");
    BubbleFrames(1.0f, 4);
    EXPECT_TRUE(bubble->IsShown());
    EXPECT_EQ(bubble->GetLineCount(), 2);
    // The ninth second since the first line and the fifth since the second.
    BubbleFrames(1.0f);
    EXPECT_EQ(hud->FindSpeechBubble(kRin), bubble);
    EXPECT_EQ(hud->GetSpeechBubbleCount(), 1u);
    EXPECT_FALSE(bubble->IsShown());
    EXPECT_EQ(bubble->GetLineCount(), 0);
    ASSERT_NE(bubble->GetSceneObject(), nullptr);
    // Hiding must reach the scene object as well: a visibility mask of zero means that no render
    // pass matches it.
    EXPECT_EQ(bubble->GetSceneObject()->GetVisibleBitmask(), 0u);
    SendNormal(kRin, 1, L"back again");
    EXPECT_EQ(hud->FindSpeechBubble(kRin), bubble);
    EXPECT_TRUE(bubble->IsShown());
    // The two old lines were removed when the time ran out, so they do not come back with the new
    // one.
    ASSERT_EQ(bubble->GetLineCount(), 1);
    EXPECT_EQ(bubble->GetLine(0), L"back again");
}

// Two speakers' bubbles run out each on its own time.
TEST_F(ChatMessages, EachBubbleRunsOutOnItsOwnTime) {
    // Kai needs a player object here, because normal chat from somebody not in view is dropped.
    CPlayer* kai = Add<CPlayer>("CPlayer", kKai);
    kai->SetNameW(L"Kai");
    SendNormal(kRin, 1, L"first");
    BubbleFrames(3.0f);
    SendNormal(kKai, 1, L"second");
    // Five seconds have passed for Rin's bubble and two for Kai's, which leaves Kai's with three.
    BubbleFrames(2.0f);
    ASSERT_NE(hud->FindSpeechBubble(kRin), nullptr);
    ASSERT_NE(hud->FindSpeechBubble(kKai), nullptr);
    EXPECT_EQ(hud->FindSpeechBubble(kRin)->GetLineCount(), 0);
    EXPECT_FALSE(hud->FindSpeechBubble(kRin)->IsShown());
    EXPECT_TRUE(hud->FindSpeechBubble(kKai)->IsShown());
    EXPECT_FLOAT_EQ(hud->FindSpeechBubble(kKai)->GetRemainingTime(), 3.0f);
    BubbleFrames(3.0f);
    EXPECT_FALSE(hud->FindSpeechBubble(kKai)->IsShown());
}

// A speaker that leaves takes its bubble along.
TEST_F(ChatMessages, ALeavingSpeakerTakesItsBubble) {
    SendNormal(kRin, 1, L"bye");
    ASSERT_NE(hud->FindSpeechBubble(kRin), nullptr);
    // Takes the display out of the HUD by speaker and kind. Unlike a bubble that ran out, it is
    // gone from the list, so pointers to it must not be used afterwards.
    hud->RemoveEntityDisplay(kRin, 1);
    EXPECT_EQ(hud->FindSpeechBubble(kRin), nullptr);
    EXPECT_EQ(hud->GetSpeechBubbleCount(), 0u);
}

// "ChattingBubble Show": 0 everybody's bubble, 1 only the own player's and
// the party's, anything else nobody's. The line is added either way.
TEST_F(ChatMessages, TheBubbleOptionChoosesWhoseBubblesShow) {
    // One setting and one speaker, with whether the party counts the speaker as a member and
    // whether a bubble must appear.
    struct BubbleCase {
        const char* label;
        int setting;
        std::uint32_t speaker;
        bool partyMember;
        bool bubble;
    };
    const BubbleCase cases[] = {
        {"everybody: another player", 0, kRin, false, true},
        {"own circle: a stranger", 1, kRin, false, false},
        {"own circle: a party member", 1, kRin, true, true},
        {"own circle: the own player", 1, kMe, false, true},
        {"nobody: the own player", 2, kMe, false, false},
        {"nobody: a party member", 2, kRin, true, false},
        {"not loaded yet", -1, kRin, true, false},
    };
    // Tells the option which id is the own player's. The other functions only complete the
    // interface: they do nothing or report -1 as the map type.
    struct OwnId : IOptionObjects {
        int GetMyPlayerID() const override { return static_cast<int>(kMe); }
        void ForEachCharacter(const std::function<void(CMover&)>&) override {}
        void SetOtherPlayerEffectLevel(std::uint8_t) override {}
        int GetCurrentMapType() const override { return -1; }
    } own;
    IOptionObjects* const previousObjects = GetOptionNeighbours().objects;
    GetOptionNeighbours().objects = &own;
    GetOptionNeighbours().party = &m_party;
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the speaker's bubble from the case before. Rin speaks in several cases, and a
        // bubble left over would pass for a new one.
        hud->RemoveEntityDisplay(c.speaker, 1);
        chat->ClearLines();
        COptionManager::GetInstance().m_Game.chattingBubbleShow = c.setting;
        m_party.members.clear();
        if (c.partyMember) m_party.members.push_back(static_cast<int>(c.speaker));
        SendNormal(c.speaker, 1, L"words");
        EXPECT_EQ(hud->FindSpeechBubble(c.speaker) != nullptr, c.bubble);
        // The option concerns bubbles alone, so even a setting that shows nobody's keeps the chat
        // line.
        EXPECT_EQ(chat->GetLines().size(), 1u);
    }
    GetOptionNeighbours().objects = previousObjects;
}

// A whisper reaches the chat window whole, but the debug log keeps only that
// a private line came: never its text, its names or its sender. Other lines
// keep their full log line.
TEST_F(ChatMessages, WhispersNeverReachTheDebugLog) {
    // Received and sent whispers are both tested, since each carries its own label with the
    // partner's name, "From Rin" and "To Rin".
    SendWhisper(L"Rin", L"Myself", L"the vault code is 4417");
    SendWhisper(L"Myself", L"Rin", L"meet behind the mill", 0, kMe);
    SendNormal(kRin, 1, L"hello all");
    ASSERT_EQ(chat->GetLines().size(), 3u);
    ExpectChatLine(chat->GetLines()[0], {"received", 5, 3, L"Rin", kRin, L"From Rin", L"the vault code is 4417"});
    ExpectChatLine(chat->GetLines()[1], {"sent", 5, 3, L"Myself", kMe, L"To Rin", L"meet behind the mill"});
    // Goes through the whole log history and not just the window's own entries, so a handler that
    // logged the text on its way would be caught too.
    for (const std::string& line : CDebugLog::GetHistory()) {
        EXPECT_EQ(line.find("vault code"), std::string::npos) << line;
        EXPECT_EQ(line.find("behind the mill"), std::string::npos) << line;
        EXPECT_EQ(line.find("From Rin"), std::string::npos) << line;
        EXPECT_EQ(line.find("To Rin"), std::string::npos) << line;
    }
    EXPECT_EQ(LogLinesWith("ChattingDialog_cl::AddMessage>> type 5 channel 3 links 0: private line").size(), 2u);
    // The contrast to the private lines: an ordinary line is logged with sender name, id and text.
    // The 301 in it is Rin's id.
    EXPECT_EQ(LogLinesWith("ChattingDialog_cl::AddMessage>> type 1 channel 0 links 0 sender \"Rin\" 301 extra \"\": "
                           "hello all")
                  .size(),
              1u);
    // The window's own entry point: a line on the whisper channel is private
    // whatever its type.
    CDebugLog::ClearAll();
    // Type 1 is ordinary chat and 3 the whisper channel. The channel alone makes the line private,
    // so a caller passing an unusual type cannot bring the text into the log.
    chat->AddMessage(L"secret", 0, nullptr, 1, 3, nullptr, L"Rin", kRin, L"");
    EXPECT_TRUE(LogLinesWith("secret").empty());
    EXPECT_EQ(LogLinesWith("type 1 channel 3 links 0: private line").size(), 1u);
}

// A shown emoticon or voice ring (35, 16): a chat line of its own kind, the
// voice ring heard; nothing from a blocked character, for a voice ring
// without its row or for another show kind.
TEST_F(ChatMessages, AShownEmoticonOrVoiceRingIsAChatLineAndTheRingIsHeard) {
    TB_EMOTICON smile{};
    smile.key = 7;
    smile.iconName = L"smile";
    qmtest::LoadTableRows<TB_EMOTICON>({smile});
    TB_VOICERING ring{};
    ring.key = 31;
    ring.soundEvent = L"Voice/Ring_Cheer";
    qmtest::LoadTableRows<TB_VOICERING>({ring});
    // Gives the party one entry, so it is not empty while the party chat cases run.
    CParty::GetInstance().SetMemberList(std::vector<SPartyInfo>(1));
    // Sends one show message from Rin. The show kind says which table the id belongs to: 1 means
    // an emoticon and 2 a voice ring.
    auto show = [this](std::uint8_t chatKind, std::uint8_t showKind, std::uint32_t id) {
        XPacket built(35, 16);
        ASSERT_TRUE(Wire::WriteRecord(built, STEmoticonShowInfo{kRin, L"Rin", chatKind, showKind, id}));
        Deliver(built);
    };
    // Counts like WhisperAttempts but for the ring's sound. The entries of one play are not
    // measured for it, so the result is only compared with zero.
    auto cheers = [] {
        int n = 0;
        for (const VFmodJournalEntry& entry : VFmodManager::GlobalManager().GetJournal())
            if ((entry.op == VFmodJournalEntry::CreateEvent || entry.op == VFmodJournalEntry::CreateEventFailed) &&
                entry.name.find("Ring_Cheer") != std::string::npos)
                ++n;
        return n;
    };
    struct Case {
        const char* label;
        bool blocked;
        // The chat kind selects the channel: 3 gives channel 1, 4 gives 2 and 1 gives 0. The show
        // kind decides between emoticon and voice ring.
        std::uint8_t chatKind, showKind;
        std::uint32_t id;
        int lineKind;  // -1: no line
        int channel;
        bool heard;
    };
    const Case cases[] = {
        {"an emoticon in party chat", false, 3, 1, 7, 1, 1, false},
        {"an emoticon in league chat", false, 4, 1, 7, 1, 2, false},
        {"an emoticon in normal chat", false, 1, 1, 7, 1, 0, false},
        {"an emoticon without its row", false, 1, 1, 8, -1, 0, false},
        {"a voice ring", false, 3, 2, 31, 2, 1, true},
        {"a voice ring without its row", false, 3, 2, 32, -1, 0, false},
        {"another show kind", false, 3, 3, 7, -1, 0, false},
        {"from a blocked character", true, 3, 2, 31, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set in every round, so the list matches the case whether or not the sender is blocked.
        // Both branches name the vector type because a bare brace list cannot stand in a
        // conditional expression.
        CCommunityManager::GetInstance().SetBlockList(
            c.blocked ? std::vector<CCommunityManager::SCommunityEntry>{{kRin, L"Rin"}}
                      : std::vector<CCommunityManager::SCommunityEntry>{});
        chat->ClearLines();
        VFmodManager::GlobalManager().ClearJournal();
        show(c.chatKind, c.showKind, c.id);
        if (c.lineKind < 0) {
            EXPECT_TRUE(chat->GetLines().empty());
        } else {
            ASSERT_EQ(chat->GetLines().size(), 1u);
            const ChattingDialog_cl::ChatLine& line = chat->GetLines().back();
            // This is a field of its own beside the line's type: 1 marks an emoticon line and 2 a
            // voice ring.
            EXPECT_EQ(line.kind, c.lineKind);
            EXPECT_EQ(line.channel, c.channel);
            EXPECT_EQ(line.senderName, L"Rin");
            EXPECT_EQ(line.senderId, kRin);
        }
        // Checked for dropped messages too: a ring from a blocked character must be silent as well
        // as unseen.
        EXPECT_EQ(cheers() > 0, c.heard);
    }
    // TearDown leaves these two tables alone, so they are emptied here.
    qmtest::LoadTableRows<TB_VOICERING>({});
    qmtest::LoadTableRows<TB_EMOTICON>({});
}

}  // namespace chatmsg
}  // namespace regtest
