// The skill reset popup over the movie journal, the inventory's in-use marks
// and the bytes a loopback server receives: the list of one skill set, its
// texts, the confirm and its guards, the ticket found again by serial, and
// the server's answer that closes the popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/ItemRecords.h"
#include "Network/TransportFixture.h"
#include "Network/XPacket.h"
#include "ScriptedSkills.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Skills/SkillResetDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace skill_reset_popup_test {

namespace skillresetpopuptest {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The item id behind every ticket these tests put in a bag. The log line checked for a missing
// ticket spells it out as "item 7700", so both have to change together.
constexpr std::uint32_t kTicket = 7700;

// A learned skill: id, script, divide id, level, point cost, prerequisite.
TB_SKILL SkillRow(std::uint32_t id, std::uint16_t script, std::uint32_t divide, std::uint8_t level,
                  std::uint8_t cost, std::uint32_t prerequisite = 0) {
    // The empty braces value-initialise the row, so the columns not set below start from a defined
    // value and a test depends only on the six arguments.
    TB_SKILL r{};
    r.key = id;
    r.scriptId = script;
    r.divideId = divide;
    r.level = level;
    r.pointCost = cost;
    r.requiredDivideId = prerequisite;
    return r;
}

// The icon name is derived from the skill name, so Script(40, L"Slash") has the icon "Slash_icon".
// The expected lists show "Slash_icon.png": the popup adds the extension itself.
TB_SKILL_SCRIPT Script(std::uint16_t key, const wchar_t* name) {
    TB_SKILL_SCRIPT r{};
    r.key = key;
    r.markedText = name;
    r.iconName = std::wstring(name) + L"_icon";
    return r;
}

// SetUp builds the tables, a local player, seven learned skills, one ticket in bag 2, slot 3, and
// a connected loopback server. The tests then drive the popup through movie callbacks or direct
// calls and read the result from the journal, the inventory marks and the received frames.
class SkillResetPopup : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        // The format rows combine into one list line. For skill 13, 45201 gives "Spin Lv4", 45202
        // wraps 45204 into "Reset: back 3", and 45214 gives "3 points".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(2, L"Cancel"),
                                             uitest::TextRow(45201, L"{0} Lv{1}"), uitest::TextRow(45202, L"Reset: {0}"),
                                             uitest::TextRow(45203, L"Blocked"), uitest::TextRow(45204, L"back {0}"),
                                             uitest::TextRow(45205, L"unlearn"), uitest::TextRow(45210, L"Reset a skill"),
                                             uitest::TextRow(45214, L"{0} points")});
        // Skills: 10 (divide 900, branch chosen), 11 (divide 300, a class
        // base skill), 12 (divide 500, level 1, needed by 14), 13 (divide
        // 600, level 4, needed by 15), 14 and 15 learned; 16 has no script.
        qmtest::LoadTableRows<TB_SKILL>({SkillRow(10, 40, 900, 3, 2), SkillRow(11, 41, 300, 1, 1),
                                         SkillRow(12, 42, 500, 1, 1), SkillRow(13, 43, 600, 4, 3),
                                         SkillRow(14, 44, 700, 2, 1, 500), SkillRow(15, 45, 800, 1, 0, 600),
                                         SkillRow(16, 99, 950, 1, 1)});
        // Key 99, which skill 16 names, is left out on purpose. That is what makes skill 16 a
        // learned skill without a script row.
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({Script(40, L"Slash"), Script(41, L"Punch"), Script(42, L"Kick"),
                                                Script(43, L"Spin"), Script(44, L"Jump"), Script(45, L"Dash"),
                                                Script(46, L"Slash+")});
        // The branch is chosen on skill 10 by its key 5001. At level 2 it goes back to level 1,
        // and its own cost of 5 is shown rather than the 2 points of the skill.
        TB_DIVERGENCE branch{};
        branch.key = 5001;
        branch.groupId = 77;  // branch group: key 10077
        branch.level = 2;
        branch.pointCost = 5;
        branch.scriptId = 46;
        qmtest::LoadTableRows<TB_DIVERGENCE>({branch});
        TB_ITEM ticket{};
        ticket.key = kTicket;
        qmtest::LoadTableRows<TB_ITEM>({ticket});
        TB_CHARACTER_INFO info{};
        info.key = 3;
        info.baseSkillDivides[0] = 11;  // skill 11 is a base skill of the class
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({info});

        // The player comes after the tables because its class row is looked up here: SetClass(3)
        // and the lookup both need the TB_CHARACTER_INFO row of key 3 loaded just above.
        me.emplace();
        (*me)->SetID(77);
        (*me)->SetClass(3);
        (*me)->ApplyCharacterInfoRow(CTableManager::FindCharacterInfo(3));
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        popup = panel->GetDialogAs<SkillResetDialog_cl>(SkillResetDialog_cl::kWindowIndex);
        ASSERT_NE(popup, nullptr);
        // The clip name is more than a label. Calls() picks the popup's calls out of the journal
        // by finding "ResetPopupClip" in the path.
        Fire(movie, "onLoadCashSkillInitializePopup", {UiMovie::AddClip(root, "ResetPopupClip")});

        CMySkillList& skills = CMySkillList::GetInstance();
        // The skill list is a singleton and keeps what an earlier test left, so it is emptied
        // before the sets are created and filled.
        skills.Clear();
        skills.CreateSkillSets();
        skills.SetInGamePanel(panel);
        skills.SetCurrentSkillSet(0);
        // Slot 0 holds divide 900, the highest plain key of the list, so slot order and key order
        // differ and the list test can tell them apart.
        Learn(0, 10, 5001);
        Learn(1, 11);
        Learn(2, 12);
        Learn(3, 13);
        Learn(4, 14);
        Learn(5, 15);
        Learn(6, 16);
        CMySkillList::GetInstance().GetSkillSet(0)->divide[7].skillId = 13;  // not learned: level 0

        // Bag 2, slot 3 is also the default position of Open(). Serial 4401 is what the popup has
        // to find again after the ticket moves.
        PutTicket(2, 3, 4401);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Loading the movie and filling the bag may already have left entries. Clearing both
        // records last lets the tests count calls and search the log for their own actions only.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // An ASSERT in SetUp can end it before the popup is looked up, so the pointer is tested
        // first. Closing comes while the tables, the player and the skill list still exist.
        if (popup && popup->IsOpen()) popup->Close();
        CMySkillList::GetInstance().Clear();
        // The client side lets go of its connection before the server it is connected to stops.
        qmtest::ResetParserSocket();
        server.Stop();
        // The tables are shared by the whole test program. Loading empty lists keeps these rows
        // out of the tests that run next.
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_SKILL>({});
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({});
        qmtest::LoadTableRows<TB_DIVERGENCE>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
        me.reset();
        UIManagerTest::TearDown();
    }

    // The record's level 1 only marks the skill as learned. The level in the list comes from the
    // skill row: skill 13 is learned here with 1 and still listed as "Spin Lv4".
    static void Learn(int slot, std::uint32_t skill, std::uint32_t divergence = 0, int set = 0) {
        SkillSlotRecord& r = CMySkillList::GetInstance().GetSkillSet(set)->divide[slot];
        r.skillId = skill;
        r.level = 1;
        r.divergence = divergence;
    }
    InventoryDialog_cl* Inventory() const {
        return panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    }
    // An ASSERT inside a helper leaves only the helper. A ticket that cannot be placed marks the
    // test as failed, but the test body goes on.
    void PutTicket(int bag, int slot, std::int64_t serial) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(kTicket);
        item.serial = serial;
        item.count = 1;
        ASSERT_TRUE(Inventory()->SetSlotItem(bag, slot, item));
    }
    // The journal holds the calls of the whole movie, so the matches are narrowed to entries whose
    // path runs through the popup's clip.
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find("ResetPopupClip") != std::string::npos) out.push_back(e);
        return out;
    }
    // "key: name | state | extra | icon" per "SetList" call.
    std::vector<std::wstring> Listed() const {
        // The key is the fifth argument of "SetList" but is put first here, because the tests
        // compare the lines in key order.
        std::vector<std::wstring> out;
        for (const auto& e : Calls("SetList"))
            out.push_back(std::to_wstring(e.Arg(4).GetInt()) + L": " + e.Arg(0).GetStringW() + L" | " +
                          e.Arg(1).GetStringW() + L" | " + e.Arg(2).GetStringW() + L" | " + e.Arg(3).GetStringW());
        return out;
    }
    // Returns the requests that arrived since the last call as "main sub | fields" in hex. A
    // marker request is sent last, and once it has arrived everything sent before it on the same
    // connection has arrived too, so an empty result really means that nothing was sent.
    std::vector<std::string> Received() {
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // The marker's target id fills body bytes 2 to 5 with 7E, behind the two command bytes. A
        // request under test must not carry 7E in both byte 2 and byte 5, or it is dropped as a
        // marker.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // Capping the offset at the frame count keeps the start iterator within the copy even
            // if fewer frames than already seen were returned.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::string> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i) {
            if (isMarker(frames[i])) continue;
            const auto& body = frames[i].body;
            out.push_back(nettest::ToHex(std::span(body).first(2)) + " | " + nettest::ToHex(std::span(body).subspan(2)));
        }
        // The marker is counted as seen as well, so the next call waits for its own marker instead
        // of finding this one.
        seen = frames.size();
        return out;
    }
    // The (6, 122) request without its stamp: divide, divergence, set, bag, slot.
    static std::string ResetHead(const std::string& sent) { return sent.substr(0, std::min<std::size_t>(sent.size(), 8 + 12 * 3 - 1)); }
    // Takes the path of a received packet without the socket: the packet is serialised, read back
    // through a view, and its two command numbers select the play scene's handler. The byte buffer
    // has to outlive the view, which only spans it.
    void Deliver(const XPacket& built) {
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // Calling through a null member pointer is undefined, so an unregistered command ends the
        // helper here.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // The popup receives a pointer, so the position is kept in the fixture, which lives longer
    // than this call's argument.
    void Open(STItemPos where = STItemPos{2, 3}) {
        ticketPos = where;
        popup->Open(&ticketPos);
    }

    // Held in an optional so that the player is created in the middle of SetUp, after the tables,
    // and released in TearDown before the base class cleans up.
    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    SkillResetDialog_cl* popup = nullptr;
    qmloop::LoopbackServer server;
    // Number of server frames already handed out by Received(), markers included.
    std::size_t seen = 0;
    PlayScene scene;
    STItemPos ticketPos;
};

TEST_F(SkillResetPopup, TheSixEventsBelongToThePopupAndTheRootIsBoundUnderItsName) {
    const auto table = SkillResetDialog_cl::CallbackTable();
    const std::vector<std::string> names = {"onLoadCashSkillInitializePopup", "onClickCashSkillInitializeConfirmBtn",
                                            "onClickCashSkillInitializeCancleBtn", "onOverCashSkillInitializeList",
                                            "onOutCashSkillInitializeList", "onClickCashSkillInitializeList"};
    // The sizes are asserted before the loop because it indexes the table by the positions of the
    // name list.
    ASSERT_EQ(table.size(), names.size());
    CallbackRegistry& registry = UIManager::GetInstance().GetCallbackRegistry();
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table[i].name, names[i]);
        const CallbackRegistry::Handler* handler = registry.Lookup(names[i].c_str());
        ASSERT_NE(handler, nullptr) << names[i];
        EXPECT_EQ(handler->owner, popup);
    }
    EXPECT_STREQ(popup->GetClassName(), "SkillResetDialog_cl");
    EXPECT_STREQ(popup->GetRootValueName(), "SkillResetDialog");
    EXPECT_TRUE(popup->GetMovieValue("SkillResetDialog"));
}

TEST_F(SkillResetPopup, TheListOfOneSkillSetInKeyOrderWithItsTexts) {
    Open();
    ASSERT_TRUE(popup->IsOpen());
    const auto texts = Calls("SetText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"Reset a skill");
    EXPECT_EQ(texts[0].Arg(1).GetStringW(), L"OK");
    EXPECT_EQ(texts[0].Arg(2).GetStringW(), L"Cancel");
    ASSERT_EQ(Calls("SetListClear").size(), 1u);
    // The clearing must come before the first row, otherwise it would wipe the rows just sent.
    EXPECT_LT(Calls("SetListClear")[0].sequence, Calls("SetList")[0].sequence);
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{
                            L"300: Punch Lv1 | Blocked | 1 points | Punch_icon.png",      // a class base skill
                            L"500: Kick Lv1 | Blocked | 1 points | Kick_icon.png",        // needed at level 1
                            L"600: Spin Lv4 | Reset: back 3 | 3 points | Spin_icon.png",  // needed, from level 2
                            L"700: Jump Lv2 | Reset: back 1 | 1 points | Jump_icon.png",
                            L"800: Dash Lv1 | Reset: unlearn |  | Dash_icon.png",         // no cost: no extra text
                            L"900: Slash Lv3 | Blocked | 2 points | Slash_icon.png",      // its branch is chosen
                            L"10077: Slash+ Lv2 | Reset: back 1 | 5 points | Slash+_icon.png",
                        }));
    const auto& entries = popup->GetEntries();
    // The kinds match the states above: 0 can be reset, 1 is blocked by a chosen branch, 2 is a
    // base skill of the class.
    EXPECT_EQ(entries.at(900).kind, 1);
    EXPECT_EQ(entries.at(10077).kind, 0);
    // A branch entry's key is its position plus its group, 10000 + 77 = 10077, which keeps it
    // apart from the divide ids used as keys for plain skills.
    EXPECT_EQ(entries.at(10077).position, 10000);
    EXPECT_EQ(entries.at(10077).divideId, 900u);
    EXPECT_EQ(entries.at(10077).divergenceId, 5001u);
    EXPECT_EQ(entries.at(300).kind, 2);
    EXPECT_EQ(entries.count(950), 0u) << "a skill without a script row is not listed";
    // The second opening sends no texts again and starts unselected.
    popup->SelectEntry(700);
    popup->Close();
    // Without this the single "SetText" of the first opening would still be in the journal and
    // hide whether the second one sent it again.
    UiMovie::ClearJournal();
    Open();
    EXPECT_TRUE(Calls("SetText").empty());
    EXPECT_EQ(popup->GetSelectedKey(), 0);
    EXPECT_EQ(Listed().size(), 7u);
}

// A learned slot whose skill has no tb_Skill row is left out, also when the
// script table has a row of id 0.
TEST_F(SkillResetPopup, ASlotWhoseSkillHasNoRowIsNotListed) {
    // A missing skill row read as a blank one would carry script id 0. The row of id 0 gives that
    // mistake a visible name, "Nothing".
    qmtest::LoadTableRows<TB_SKILL_SCRIPT>({Script(0, L"Nothing"), Script(40, L"Slash"), Script(41, L"Punch"),
                                            Script(42, L"Kick"), Script(43, L"Spin"), Script(44, L"Jump"),
                                            Script(45, L"Dash"), Script(46, L"Slash+")});
    Learn(8, 4242);  // no tb_Skill row
    Open();
    ASSERT_TRUE(popup->IsOpen());
    const std::vector<std::wstring> listed = Listed();
    // Still the seven entries of the standard setup: slot 8 adds none and removes none.
    EXPECT_EQ(listed.size(), 7u);
    for (const std::wstring& line : listed) EXPECT_EQ(line.find(L"Nothing"), std::wstring::npos) << line;
}

TEST_F(SkillResetPopup, BlockedEntriesAndNoSelectionSendNothingAndAValidConfirmSendsTheReset) {
    Open();
    Fire(movie, "onClickCashSkillInitializeConfirmBtn", {});
    // The keys are doubles because the movie passes numbers. 300 is a base skill, 500 is needed by
    // skill 14, 900 has its branch chosen, and 12345 is in no entry.
    for (double key : {300.0, 500.0, 900.0, 12345.0}) {
        Fire(movie, "onClickCashSkillInitializeList", {Value(key)});
        Fire(movie, "onClickCashSkillInitializeConfirmBtn", {});
    }
    EXPECT_TRUE(Received().empty()) << "no selection, blocked entries and a missing key send nothing";
    Fire(movie, "onOverCashSkillInitializeList", {Value(600.0)});
    Fire(movie, "onOutCashSkillInitializeList", {Value(600.0)});
    // A click stores its key even when no entry has it, so 12345 stays selected. The refusal
    // happens in the confirm.
    EXPECT_EQ(popup->GetSelectedKey(), 12345) << "over and out change nothing";
    Fire(movie, "onClickCashSkillInitializeList", {Value(10077.0)});
    Fire(movie, "onClickCashSkillInitializeConfirmBtn", {});
    auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // Divide 900, divergence 5001, set 0, bag 2, slot 3.
    EXPECT_EQ(ResetHead(sent[0]), "06 7A | 84 03 00 00 89 13 00 00 00 02 03 00");
    EXPECT_TRUE(popup->IsOpen()) << "the answer closes it";

    // The second skill set is read when the confirm is pressed.
    CMySkillList::GetInstance().SetCurrentSkillSet(1);
    // The popup is still open with the list built for set 0, so the 01 in the set byte can only
    // come from the current set at the confirm. 58 02 is divide 600, and the divergence is 0
    // because the entry is a skill.
    Fire(movie, "onClickCashSkillInitializeList", {Value(600.0)});
    Fire(movie, "onClickCashSkillInitializeConfirmBtn", {});
    sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ResetHead(sent[0]), "06 7A | 58 02 00 00 00 00 00 00 01 02 03 00");
}

TEST_F(SkillResetPopup, TheTicketIsFoundAgainBySerialAndAGoneTicketSendsNothing) {
    Open();
    // The ticket moves to slot 9 of the cash bag.
    ASSERT_TRUE(Inventory()->ClearSlot(2, 3));
    // Same serial, other place. The stored position still says 2/3, yet the request must carry bag
    // 0D and slot 09. BC 02 is divide 700.
    PutTicket(13, 9, 4401);
    popup->SelectEntry(700);
    EXPECT_TRUE(popup->Confirm());
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ResetHead(sent[0]), "06 7A | BC 02 00 00 00 00 00 00 00 0D 09 00");
    // Used up elsewhere: nothing is sent and the log says why.
    ASSERT_TRUE(Inventory()->ClearSlot(13, 9));
    // Entry 700 is still selected and was accepted a moment ago, so only the missing ticket can
    // cause this refusal.
    EXPECT_FALSE(popup->Confirm());
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(uitest::LogHas("SkillResetDialog_cl::Confirm>> the ticket (item 7700) is no longer in the inventory"));
}

TEST_F(SkillResetPopup, WithoutAUsableTicketThePopupClosesAtOnce) {
    // Two ways to have no ticket: no position at all, and below it a position whose slot is empty.
    popup->Open(nullptr);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(popup->HasTicket());
    Open(STItemPos{2, 8});  // an empty slot
    EXPECT_FALSE(popup->IsOpen());
    // The real ticket in 2/3 stays free, since an opening that ends at once must not leave a slot
    // marked.
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 3));
    EXPECT_TRUE(Calls("SetList").empty());
}

TEST_F(SkillResetPopup, EverySlotHoldingTheTicketIsInUseWhileOpenAndFreedOnClosing) {
    // Another serial of the same item. It is marked too, so the marks go by item id while the
    // confirm goes by serial. Item 1234 in slot 6 shows that other items stay free.
    PutTicket(2, 5, 4402);
    STItemInfo other;
    other.itemId = 1234;
    other.serial = 77;
    other.count = 1;
    ASSERT_TRUE(Inventory()->SetSlotItem(2, 6, other));
    Open();
    EXPECT_TRUE(Inventory()->IsSlotInUse(2, 3));
    EXPECT_TRUE(Inventory()->IsSlotInUse(2, 5));
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 6));
    Fire(movie, "onClickCashSkillInitializeCancleBtn", {});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 3));
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 5));
    // Opening again locks them again.
    Open();
    EXPECT_TRUE(Inventory()->IsSlotInUse(2, 5));
}

TEST_F(SkillResetPopup, TheServersAnswerClosesThePopupAndReleasesTheTicket) {
    Open();
    popup->SelectEntry(700);
    ASSERT_TRUE(popup->Confirm());
    // Collecting the request first confirms that the answer below belongs to a reset that was
    // really sent.
    ASSERT_EQ(Received().size(), 1u);
    // The answer: old skill 14, not a value change, no new skill, 0, 0, set
    // 0, then the set's available points.
    XPacket answer(6, 122);
    // The order and widths of the writes are the packet's layout: five 32-bit fields, the set as
    // one byte, then the points as 16 bits. Another width would shift every later field for the
    // handler.
    for (std::uint32_t v : {14u, 0u, 0u, 0u, 0u}) answer.Write<std::uint32_t>(v);
    answer.Write<std::uint8_t>(0);
    answer.Write<std::int16_t>(3);
    Deliver(answer);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 3));
}

// The same closing with the loopback server's own answer: the script answers
// the captured request and the client's packet stage hands the answer to the
// play scene.
class SkillResetRoundTrip : public SkillResetPopup {
protected:
    // The log level is lowered because the test waits for the handler's name in the log. The old
    // level is kept for TearDown, as the setting is global.
    void SetUp() override {
        SkillResetPopup::SetUp();
        m_logLevel = CDebugLog::GetNormalLogLv();
        CDebugLog::SetNormalLogLv(0);
        server.SetOnFrame([this](const qmloop::ReceivedFrame& frame) { script.OnRequest(frame); });
    }
    void TearDown() override {
        // The callback uses the script, a member of this derived class that is destroyed before
        // the server in the base class. It is removed first so that no late frame reaches a dead
        // object.
        server.SetOnFrame(nullptr);
        CDebugLog::SetNormalLogLv(m_logLevel);
        SkillResetPopup::TearDown();
    }
    qmloop::ScriptedSkills script{server};
    int m_logLevel = 0;
};

TEST_F(SkillResetRoundTrip, TheScriptedAnswerClosesThePopupAndReleasesTheTicket) {
    Open();
    ASSERT_TRUE(Inventory()->IsSlotInUse(2, 3));
    Fire(movie, "onClickCashSkillInitializeList", {Value(700.0)});
    Fire(movie, "onClickCashSkillInitializeConfirmBtn", {});
    // Frames arrive in the background, but a handler runs only when the packet stage is updated,
    // so each wait step pumps it once until the handler has logged.
    ASSERT_TRUE(nettest::WaitUntil([&] {
        CPacketParser::GetInstance().Update(0.016f);
        return uitest::LogHas("receive_eSUB_CMD_SKILL_CHANGE");
    }));
    const auto lines = script.GetJournal();
    // The script's own reading of the request: divide 700, no branch, set 0, ticket at bag 2, slot
    // 3.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "client (6, 122) reset 700 branch 0 set 0 ticket 2/3"), lines.end());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(Inventory()->IsSlotInUse(2, 3));
}

}  // namespace
}  // namespace skillresetpopuptest

}  // namespace skill_reset_popup_test
