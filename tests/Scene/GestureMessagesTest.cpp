// The expression group's answers (main 35) through the play scene's receive
// table: a character's gesture with its chat line, the gesture load and the
// gesture slots, the emoticon and voice-ring show, a win motion won, and the
// chat's gesture commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GamePlugin/AppearanceJournal.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Network/Records/FriendRecords.h"
#include "Network/CQMSocket.h"
#include "PlayMessagesFixture.h"
#include "Sound/VFmodManager.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"

namespace gesture_messages_test {
namespace {

using playmsgtest::kMe;
using playmsgtest::kOther;

constexpr std::uint32_t kWave = 3001;    // a loop gesture of class 3
constexpr std::uint32_t kCostume = 3002;  // one a costume set grants
// Links the two tables: the gesture rows carry it as chatCommand and the "wave" command row has it
// as its key.
constexpr int kWaveCommand = 1004;

// Builds a row for class 3. Both gestures of the fixture share the same chat command and differ in
// the key and in costumeSet, where a value other than 0 ties the gesture to a worn costume set.
TB_GESTURE Gesture(std::uint32_t key, std::uint16_t costumeSet = 0) {
    TB_GESTURE r{};
    r.key = key;
    r.classNumber = 3;  // the class
    r.selfChatText = 8100;  // own line
    r.otherChatText = 8101;  // another's line
    r.chatCommand = kWaveCommand;
    r.costumeSetGesture = costumeSet;
    r.playKind = 2;
    r.anims[0] = L"Wave_Start";
    r.anims[1] = L"Wave_Loop";
    r.anims[2] = L"Wave_End";
    return r;
}

// Writes the fields in the order in which the receiver reads them: character, gesture, position,
// direction and one more number. The position (40, 50, 6) is fixed so that the tests can recognise
// it on the character or in the log.
XPacket GestureShow(std::uint32_t who, std::uint32_t gesture, float direction) {
    XPacket m(35, 1);
    m.Write<std::uint32_t>(who);
    m.Write<std::uint32_t>(gesture);
    m.Write<float>(40.0f);
    m.Write<float>(50.0f);
    m.Write<float>(6.0f);
    m.Write<float>(direction);
    m.Write<std::uint32_t>(12);
    return m;
}

// The show kind decides which table the id belongs to: 1 looks up an emoticon, 2 a voice ring. The
// name travels in the packet and becomes the sender of the chat line.
XPacket VoiceShow(std::uint32_t who, std::uint8_t chatKind, std::uint8_t showKind, std::uint32_t id) {
    XPacket m(35, 16);
    m.Write<std::uint32_t>(who);
    m.WritePacketWString(L"Rin");
    m.Write<std::uint8_t>(chatKind);
    m.Write<std::uint8_t>(showKind);
    m.Write<std::uint32_t>(id);
    return m;
}

// Adds the gesture, emoticon, voice-ring and win-pose rows to the play scene, so that a delivered
// packet can be followed from its id to the text, sound or effect it produces. Nearly all of the
// state is in singletons and static tables, which TearDown empties again.
class GestureMessages : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        qmtest::LoadTableRows<TB_GESTURE>({Gesture(kWave), Gesture(kCostume, 1)});
        // The text rows go in with one call because a load replaces the table's former content. In
        // 8101 the {0} is filled with the character's name, in 52094 with the pose's name.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(8100, L"You wave."), uitest::TextRow(8101, L"{0} waves."),
                                             uitest::TextRow(41001, L"Bow"),
                                             uitest::TextRow(52094, L"New pose: {0}"),
                                             uitest::TextRow(30071, L"Cheer"), uitest::TextRow(22699, L"[{0}]")});
        // Ring 71 leads to the sound event that SoundsNamed counts.
        TB_VOICERING ring{};
        ring.key = 71;
        ring.titleTextId = 30071;
        ring.soundEvent = L"Voice/Ring71";
        qmtest::LoadTableRows<TB_VOICERING>({ring});
        // Emoticon 5 leads to effect 705. The tests look for the effect id in the appearance
        // journal, not for the emoticon's key.
        TB_EMOTICON smile{};
        smile.key = 5;
        smile.effectId = 705;
        smile.iconName = L"Emoticon/Smile";
        qmtest::LoadTableRows<TB_EMOTICON>({smile});
        TB_WIN_POSE pose{};
        pose.key = 1001;
        pose.nameTextId = 41001;
        pose.classNumber = 3;  // the class
        qmtest::LoadTableRows<TB_WIN_POSE>({pose});
        // The slots are a plain array in a singleton. The loop takes references, since copies
        // would leave the array as it was.
        for (std::int32_t& slot : CMySkillList::GetInstance().m_SocialSlots) slot = 0;
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        VFmodManager::GlobalManager().ClearJournal();
    }
    void TearDown() override {
        // Removes the block that one test puts on Rin's id. Left in place, it would silence the
        // same character in later tests.
        CCommunityManager::GetInstance().Clear();
        for (std::int32_t& slot : CMySkillList::GetInstance().m_SocialSlots) slot = 0;
        qmtest::LoadTableRows<TB_GESTURE>({});
        qmtest::LoadTableRows<TB_VOICERING>({});
        qmtest::LoadTableRows<TB_EMOTICON>({});
        qmtest::LoadTableRows<TB_WIN_POSE>({});
        qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({});
        AppearanceJournal::Enable(false);
        PlayMessagesTest::TearDown();
    }
    static std::vector<std::wstring> Texts() {
        std::vector<std::wstring> out;
        for (const auto& line : chat()->GetLines()) out.push_back(line.text);
        return out;
    }
    // Compares the full event name, so other sounds in the journal do not count.
    static int SoundsNamed(const char* name) {
        int n = 0;
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
            if (e.name == name) ++n;
        return n;
    }
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
};

// The direction bound: a full turn either way is shown, past it the message
// is logged and dropped.
TEST_F(GestureMessages, ADirectionPastAFullTurnIsLoggedAndDropped) {
    struct Case {
        float direction;
        bool shown;
    };
    std::uint32_t id = kOther;
    // Both bounds are inclusive: -360 and 360 are shown, -361 and 400 are dropped.
    for (const Case c : {Case{400.0f, false}, Case{-360.0f, true}, Case{360.0f, true}, Case{-361.0f, false}}) {
        SCOPED_TRACE(c.direction);
        // A fresh id for each case gives a character without a gesture and at the origin, so
        // nothing of the case before can pass for a result.
        CPlayer* other = AddPlayer(++id, L"Rin", {0, 0, 0});
        ASSERT_NE(other, nullptr);
        chat()->ClearLines();
        // The log is emptied in each round because the count below expects exactly 0 or 1.
        CDebugLog::ClearAll();
        Deliver(GestureShow(id, kWave, c.direction));
        EXPECT_EQ(other->GetGestureRow() != nullptr, c.shown);
        EXPECT_EQ(LogCount("receive_eSUB_CMD_GESTURE_SHOW : (40.00,50.00)"), c.shown ? 0 : 1);
        if (c.shown) {
            // A shown gesture also moves the other character to the position in the packet. A
            // dropped one leaves it at the origin.
            EXPECT_EQ(other->GetPosition(), hkvVec3(40.0f, 50.0f, 6.0f));
            EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Rin waves."}));
        } else {
            EXPECT_EQ(other->GetPosition(), hkvVec3(0, 0, 0));
            EXPECT_TRUE(Texts().empty());
        }
    }
}

TEST_F(GestureMessages, TheOwnGestureWritesTheOwnLineAndEndsTheRequest) {
    // Sets the flag as if a request were on its way. The server's answer has to clear it.
    me().SetGestureActive(true);
    Deliver(GestureShow(kMe, kWave, 90.0f));
    EXPECT_FALSE(me().IsGestureActive());
    EXPECT_NE(me().GetGestureRow(), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"You wave."}));
    EXPECT_EQ(me().GetPosition(), hkvVec3(120.0f, -340.0f, 8.0f)) << "the own character stays where it is";
}

TEST_F(GestureMessages, ABlockedCharacterAnUnknownGestureAndAnUnwornCostumeSetShowNothing) {
    CPlayer* other = AddPlayer(kOther, L"Rin", {0, 0, 0});
    ASSERT_NE(other, nullptr);
    // There is no gesture row 9999.
    Deliver(GestureShow(kOther, 9999, 0.0f));
    Deliver(GestureShow(kOther, kCostume, 0.0f));
    // The block comes after the first two messages on purpose. Set earlier, it would stop them as
    // well and the reasons for dropping them would go untested.
    ASSERT_TRUE(CCommunityManager::GetInstance().AddBlock(STBlockInfo{kOther, L"Rin", 0}));
    Deliver(GestureShow(kOther, kWave, 0.0f));
    // Ring 71 and emoticon 5 both have rows, so the block is the one thing that can stop these two
    // messages.
    Deliver(VoiceShow(kOther, 1, 2, 71));
    Deliver(VoiceShow(kOther, 1, 1, 5));
    EXPECT_EQ(other->GetGestureRow(), nullptr);
    EXPECT_TRUE(chat()->GetLines().empty());
    EXPECT_EQ(SoundsNamed("Voice/Ring71"), 0);
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith("AttachResVfx").empty());
}

// The load at entry fills the bar's gesture slots, the owned lists, the
// emoticon and voice-ring record and the win motions; the slot answer only
// the slots.
TEST_F(GestureMessages, TheGestureLoadAndTheSlotAnswerFillTheBarAndThePlayersLists) {
    // The order and width of the fields have to match the receiver exactly. The counts of the
    // first two lists are one byte wide, those of the emoticon, voice-ring and win-motion lists
    // two bytes.
    XPacket load(35, 2);
    // Six slots are sent, and a 0 stands for an empty one.
    for (std::uint32_t id : {kWave, 0u, 0u, 0u, 0u, kCostume}) load.Write<std::uint32_t>(id);
    // This byte and the number after it are kept by the skill window, where they are read back
    // below.
    load.Write<std::uint8_t>(4);
    load.Write<std::uint32_t>(77);
    load.Write<std::int8_t>(1);
    load.Write<std::uint32_t>(kWave);
    load.Write<std::int8_t>(1);
    load.Write<std::uint32_t>(kCostume);
    load.Write<std::int16_t>(1);
    load.Write<std::uint32_t>(5);
    load.Write<std::int16_t>(1);
    load.Write<std::uint32_t>(71);
    // The slots follow both lists: four for emoticons, then five for voice rings.
    for (std::uint32_t id : {5u, 0u, 0u, 0u}) load.Write<std::uint32_t>(id);
    for (std::uint32_t id : {0u, 71u, 0u, 0u, 0u}) load.Write<std::uint32_t>(id);
    load.Write<std::int16_t>(1);
    load.Write<std::uint32_t>(1001);
    // The last byte of a win-motion entry marks it as selected. Being in the list already makes it
    // owned.
    load.Write<std::uint8_t>(1);
    Deliver(load);
    // Points into the singleton's array, so the checks after the second message read the new
    // values through the same pointer.
    const std::int32_t* slots = CMySkillList::GetInstance().m_SocialSlots;
    EXPECT_EQ(slots[0], static_cast<std::int32_t>(kWave));
    EXPECT_EQ(slots[5], static_cast<std::int32_t>(kCostume));
    EXPECT_TRUE(me().HasGesture(kWave));
    EXPECT_TRUE(me().HasEqualizer(kCostume));
    EXPECT_TRUE(me().HasEmoticon(5));
    EXPECT_TRUE(me().HasVoiceRing(71));
    EXPECT_EQ(me().GetEmoticonSlot(0), 5u);
    EXPECT_EQ(me().GetVoiceRingSlot(1), 71u);
    ASSERT_EQ(me().GetWinMotions().count(1001), 1u);
    EXPECT_TRUE(me().GetWinMotions().at(1001).owned);
    EXPECT_TRUE(me().GetWinMotions().at(1001).selected);
    SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetGestureLoadByte(), 4);
    EXPECT_EQ(window->GetGestureLoadValue(), 77u);

    XPacket update(35, 3);
    for (std::uint32_t id : {0u, kWave, 0u, 0u, 0u, 0u}) update.Write<std::uint32_t>(id);
    Deliver(update);
    // The slot held kWave before. The 0 in the answer empties it, so the answer overwrites all the
    // slots and does not just add to them.
    EXPECT_EQ(slots[0], 0);
    EXPECT_EQ(slots[1], static_cast<std::int32_t>(kWave));

    // A cut load changes nothing.
    Deliver(load, 30);
    // The load has 0 in slot 1. Had the slots been applied while the packet was still being read,
    // kWave would be gone from here.
    EXPECT_EQ(slots[1], static_cast<std::int32_t>(kWave));
}

// The slot answer (35, 17) and the list update (35, 18) both carry the whole
// emoticon and voice-ring record: each replaces the owned lists and the slots.
TEST_F(GestureMessages, TheSlotAnswerAndTheListUpdateEachReplaceTheWholeEmoticonRecord) {
    for (const std::uint8_t sub : {std::uint8_t{17}, std::uint8_t{18}}) {
        SCOPED_TRACE(static_cast<int>(sub));
        // The old values 5 and 71 do not occur in the packet, so they remain visible if the lists
        // were merged instead of replaced.
        me().SetOwnedList(CMyPlayer::eOwned_Emoticon, {5});
        me().SetOwnedList(CMyPlayer::eOwned_VoiceRing, {71});
        me().SetEmoticonSlot(0, 5);
        me().SetVoiceRingSlot(1, 71);
        XPacket m(35, sub);
        m.Write<std::int16_t>(2);
        m.Write<std::uint32_t>(6);
        m.Write<std::uint32_t>(7);
        m.Write<std::int16_t>(1);
        m.Write<std::uint32_t>(72);
        // Emoticon slots first, then voice-ring slots. Slot 0 is sent as 0, so the 5 that was set
        // there has to go.
        for (std::uint32_t id : {0u, 6u, 0u, 7u}) m.Write<std::uint32_t>(id);
        for (std::uint32_t id : {72u, 0u, 0u, 0u, 0u}) m.Write<std::uint32_t>(id);
        Deliver(m);
        EXPECT_FALSE(me().HasEmoticon(5));
        EXPECT_TRUE(me().HasEmoticon(6));
        EXPECT_TRUE(me().HasEmoticon(7));
        EXPECT_FALSE(me().HasVoiceRing(71));
        EXPECT_TRUE(me().HasVoiceRing(72));
        EXPECT_EQ(me().GetEmoticonSlot(0), 0u);
        EXPECT_EQ(me().GetEmoticonSlot(1), 6u);
        EXPECT_EQ(me().GetEmoticonSlot(3), 7u);
        EXPECT_EQ(me().GetVoiceRingSlot(0), 72u);
        EXPECT_EQ(me().GetVoiceRingSlot(1), 0u);
    }
}

TEST_F(GestureMessages, AnEmoticonShowsOverTheCharacterAndAVoiceRingIsHeardAlone) {
    ASSERT_NE(AddPlayer(kOther, L"Rin", {0, 0, 0}), nullptr);
    Deliver(VoiceShow(kOther, 3, 1, 5));
    ASSERT_EQ(chat()->GetLines().size(), 1u);
    EXPECT_EQ(chat()->GetLines().back().kind, 1);
    EXPECT_EQ(chat()->GetLines().back().senderName, L"Rin");
    // The 705 is the effect id from the emoticon's row, reached through key 5 in the packet.
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("AttachResVfx 1048608 705").size(), 1u);

    // Neither in a party nor in a force: the ring is heard and writes no
    // line (a ring's line is a group's).
    chat()->ClearLines();
    Deliver(VoiceShow(kOther, 3, 2, 71));
    EXPECT_TRUE(chat()->GetLines().empty());
    // Taken as a base for the comparison further down, because what matters is that the count
    // grows and not by how much.
    const int heardAlone = SoundsNamed("Voice/Ring71");
    EXPECT_GT(heardAlone, 0);
    // In a party: a party-kind voice-ring line from Rin.
    CParty::GetInstance().SetPartyLeaderID(kOther);
    Deliver(VoiceShow(kOther, 3, 2, 71));
    ASSERT_EQ(chat()->GetLines().size(), 1u);
    EXPECT_EQ(chat()->GetLines().back().kind, 2);
    EXPECT_EQ(chat()->GetLines().back().voiceRingId, 71u);
    EXPECT_EQ(chat()->GetLines().back().type, 3);
    EXPECT_EQ(chat()->GetLines().back().senderName, L"Rin");
    // The party is ended before the force begins, so the next line's type can come from the force
    // alone.
    CParty::GetInstance().SetPartyLeaderID(CParty::kNoLeader);
    // In a force: the force's kind.
    CForceMgr::GetInstance().SetForceId(9);
    Deliver(VoiceShow(kOther, 3, 2, 71));
    ASSERT_EQ(chat()->GetLines().size(), 2u);
    // The packet still carries chat kind 3, as it did for the party. The type of the line
    // therefore follows the group the player is in: 3 for a party, 15 for a force.
    EXPECT_EQ(chat()->GetLines().back().type, 15);
    const int heard = SoundsNamed("Voice/Ring71");
    EXPECT_GT(heard, heardAlone);
    Deliver(VoiceShow(kOther, 3, 2, 72));  // no row
    Deliver(VoiceShow(kOther, 3, 9, 71));  // no such show kind
    // Put back before the checks, so that a failed one cannot leave the player in a force.
    CForceMgr::GetInstance().SetForceId(0);
    // The force is still set when the last two messages arrive, so they would have written a line
    // and played the sound if their id or show kind had been accepted.
    EXPECT_EQ(SoundsNamed("Voice/Ring71"), heard);
    EXPECT_EQ(chat()->GetLines().size(), 2u);
}

TEST_F(GestureMessages, AWonPoseIsNamedInTheChatAndAPoseWithoutARowIsNot) {
    // Builds the answer to a won motion: two numbers that are 0 here, the pose won, and then a
    // list of one entry in the same form as in the load, with its selected byte at 0.
    const auto won = [&](std::uint32_t pose) {
        XPacket m(35, 20);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint32_t>(pose);
        m.Write<std::int16_t>(1);
        m.Write<std::uint32_t>(pose);
        m.Write<std::uint8_t>(0);
        Deliver(m);
    };
    won(1001);
    // Pose 1001 names text 41001, "Bow", which fills the {0} of text 52094.
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"New pose: Bow"}));
    EXPECT_TRUE(me().GetWinMotions().at(1001).owned);
    chat()->ClearLines();
    // There is no win-pose row 1002 and so no name to show.
    won(1002);
    EXPECT_TRUE(Texts().empty());
}

// A gesture word plays the command's gesture of the player's class and sends
// the gesture request; a command without a gesture for the class is left to
// the default handling.
TEST_F(GestureMessages, AGestureCommandSendsTheGestureOfThePlayersClass) {
    TB_CHATTINGCOMMAND wave{};
    wave.key = kWaveCommand;
    // A command row has five words. The unused ones hold "-".
    for (std::size_t i = 0; i < 5; ++i) wave.commands[i] = i == 0 ? L"wave" : L"-";
    TB_CHATTINGCOMMAND bow = wave;
    // No gesture row carries this command number, so the word is known as a command but leads to
    // no gesture.
    bow.key = kWaveCommand + 1;
    bow.commands[0] = L"bow";
    qmtest::LoadTableRows<TB_CHATTINGCOMMAND>({wave, bow});
    me().SetOwnedGestures({kWave});
    // Both gesture rows match the command and the class. The result is kWave, which is owned and
    // needs no costume set.
    EXPECT_EQ(CChatCommandManager::FindGestureForCommand(kWaveCommand), static_cast<int>(kWave));
    EXPECT_EQ(CChatCommandManager::FindGestureForCommand(kWaveCommand + 1), -1);
    Sent().clear();
    EXPECT_TRUE(CChatCommandManager::GetInstance().ExecuteCommand(L"/wave", 0, nullptr));
    EXPECT_TRUE(me().IsGestureActive());
    // The request uses the same pair (35, 1) as the message that later shows the gesture and
    // clears the active flag.
    EXPECT_EQ(std::count(Sent().begin(), Sent().end(), std::pair<std::uint8_t, std::uint8_t>{35, 1}), 1);
    Sent().clear();
    // The false result tells the caller that the word was not used up here.
    EXPECT_FALSE(CChatCommandManager::GetInstance().ExecuteCommand(L"/bow", 0, nullptr));
    EXPECT_TRUE(Sent().empty());
    // Both gesture rows are for class 3, so for class 2 the same command finds none.
    me().SetClass(2);
    EXPECT_EQ(CChatCommandManager::FindGestureForCommand(kWaveCommand), -1) << "another class";
}

}  // namespace
}  // namespace gesture_messages_test
