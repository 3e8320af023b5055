// The quick-slot page and card messages over the loopback server: the play
// scene's handlers take the server's bytes, fill the skill list in the
// server's order and have the bar redraw (movie journal).
#include "Combat/QuickSlotFixture.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/TransportFixture.h"
#include "Scene/PlayScene.h"
#include "Support/ParserSocket.h"

#include <algorithm>
#include <array>

namespace skill_page_handlers_test {

namespace {

using nettest::Bytes;
using qmtest::Append;
using qmtest::SkillRow;
using qmtest::U16;
using qmtest::U32;

TB_SKILL_SCRIPT Script(std::uint16_t key, const wchar_t* name) {
    TB_SKILL_SCRIPT r{};
    r.key = key;
    r.iconName = name;
    return r;
}
template <class Row>
Row ExtensionRow(std::uint8_t page, std::uint32_t price) {
    Row r{};
    r.key = page;
    if constexpr (std::is_same_v<Row, TB_SKILL_SLOT_EXTEND>)
        r.priceItemId = price;
    else
        r.priceItemId = price;
    return r;
}

Bytes PageGroup(std::uint16_t index, std::array<std::uint32_t, 4> ids) {
    Bytes out = U16(index);
    for (std::uint32_t id : ids) Append(out, U32(id));
    return out;
}
Bytes CardPage(std::uint8_t page, std::wstring_view name, std::array<std::uint32_t, 5> cards) {
    Bytes out{page};
    Append(out, nettest::TextField(name));
    for (std::uint32_t id : cards) Append(out, U32(id));
    return out;
}
Bytes CardSlots(std::uint8_t page, std::array<std::uint32_t, 5> cards) {
    Bytes out{page};
    for (std::uint32_t id : cards) Append(out, U32(id));
    return out;
}
// The echoed timing record of an answer (57 bytes).
Bytes Timing() { return Bytes(57, 0); }

int LogCount(const std::string& part) {
    const auto& lines = CDebugLog::GetHistory();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

class SkillPageHandlers : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        m_logLevel = CDebugLog::GetNormalLogLv();
        CDebugLog::SetNormalLogLv(0);
        // Three skill pages (3.9 truncated), three card pages; all free.
        qmtest::LoadTableRows<TB_COMMON>({qmtest::CommonRow(80001, 3.9f), qmtest::CommonRow(80002, 3.0f)});
        qmtest::LoadTableRows<TB_SKILL_SLOT_EXTEND>({ExtensionRow<TB_SKILL_SLOT_EXTEND>(1, 0),
                                                     ExtensionRow<TB_SKILL_SLOT_EXTEND>(2, 0),
                                                     ExtensionRow<TB_SKILL_SLOT_EXTEND>(3, 0)});
        qmtest::LoadTableRows<TB_AKASHIC_SLOT_EXTEND>(
            {ExtensionRow<TB_AKASHIC_SLOT_EXTEND>(1, 0), ExtensionRow<TB_AKASHIC_SLOT_EXTEND>(2, 0),
             ExtensionRow<TB_AKASHIC_SLOT_EXTEND>(3, 0), ExtensionRow<TB_AKASHIC_SLOT_EXTEND>(4, 0)});
        qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 11, .script = 1}), SkillRow({.id = 12, .script = 2}),
                                         SkillRow({.id = 21, .script = 3}), SkillRow({.id = 22, .script = 4})});
        qmtest::LoadTableRows<TB_SKILL_SCRIPT>({Script(1, L"K"), Script(2, L"L"), Script(3, L"U"), Script(4, L"V")});
        qmtest::LoadTableRows<TB_DECK_BONUS>(
            {qmtest::DeckBonusRow(5, 1, 10.0f), qmtest::DeckBonusRow(7, 2, 20.0f), qmtest::DeckBonusRow(8, 3, 30.0f)});
        list().CreateDefaultSkillPages();
        list().CreateDefaultAkashicPages();

        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        qmtest::ResetParserSocket();
        server.Stop();
        CDebugLog::SetNormalLogLv(m_logLevel);
        QuickSlotTest::TearDown();
    }
    // The server sends one message; the client pumps until its handler ran.
    void Receive(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& handler) {
        const int before = LogCount(handler);
        ASSERT_TRUE(server.Send(qmloop::MakeFrame(mainCmd, subCmd, fields)));
        ASSERT_TRUE(nettest::WaitUntil([&] {
            CPacketParser::GetInstance().Update(0.016f);
            return LogCount(handler) > before;
        })) << handler;
    }
    std::array<std::int32_t, 4> Group(int g) const {
        std::array<std::int32_t, 4> out{};
        std::copy(list().m_ActiveGroups[g], list().m_ActiveGroups[g] + 4, out.begin());
        return out;
    }

    PlayScene scene;  // observes the parser's messages while it lives
    qmloop::LoopbackServer server;
    int m_logLevel = 0;
};

using Ids = std::array<std::int32_t, 4>;

TEST_F(SkillPageHandlers, SkillPagesArriveInTheServersOrderAndTheBarFollows) {
    // (6, 117): index 13 fills page 2 group 1; index 0 page 0 group 0; index
    // 18 (page 3) is past the three pages and refused.
    Bytes groups{3};
    Append(groups, PageGroup(13, {11, 12, 0, 0}));
    Append(groups, PageGroup(0, {21, 0, 22, 0}));
    Append(groups, PageGroup(18, {11, 0, 0, 0}));
    Receive(6, 117, groups, "receive_eSUB_CMD_SKILL_QUICKSLOT_UPDATE");
    ASSERT_NE(list().FindSkillPage(2), nullptr);
    EXPECT_EQ(list().FindSkillPage(2)->groups[1][1], 12);
    EXPECT_EQ(list().FindSkillPage(3), nullptr);
    EXPECT_EQ(Group(0), (Ids{21, 0, 22, 0})) << "the current page 0 is on the bar";
    EXPECT_EQ(Calls("HotKeyInit").front(), "HotKeyInit(0, L\"U.png\")") << "the full redraw";
    EXPECT_EQ(Calls("HotKeyChainCoolTimeAll").size(), 1u);

    // (6, 84) kind 0: page 2 goes on the bar.
    UiMovie::ClearJournal();
    Bytes change = U32(0);  // message id: none
    Append(change, Bytes{0, 2});
    Receive(6, 84, change, "receive_eSUB_CMD_SKILL_PAGE_CHANGE");
    EXPECT_EQ(list().GetCurrentSkillPage(), 2);
    EXPECT_EQ(Group(1), (Ids{11, 12, 0, 0}));
    EXPECT_EQ(Group(0), (Ids{0, 0, 0, 0}));
    const auto inits = Calls("HotKeyInit");
    EXPECT_NE(std::find(inits.begin(), inits.end(), "HotKeyInit(1, L\"K.png\")"), inits.end());
    EXPECT_EQ(Calls("SetQuickSlotSkillPageList").size(), 1u);

    // (6, 121): the current page's deck bonuses reach the player; the id
    // without a row (6) keeps the bonus of its position.
    const TB_DECK_BONUS* before = player().GetDeckBonus(1);
    Bytes decks = Timing();
    decks.push_back(2);
    Append(decks, Bytes{2});
    for (std::uint16_t id : {5, 6, 7, 8}) Append(decks, U16(id));
    Append(decks, Bytes{0});
    for (std::uint16_t id : {8, 8, 8, 8}) Append(decks, U16(id));
    Receive(6, 121, decks, "receive_eSUB_CMD_SKILL_DECK_BONUS");
    EXPECT_EQ(list().FindSkillPage(2)->deckBonuses[0], 5);
    EXPECT_EQ(list().FindSkillPage(0)->deckBonuses[3], 8);
    ASSERT_NE(player().GetDeckBonus(0), nullptr);
    EXPECT_EQ(player().GetDeckBonus(0)->key, 5);
    EXPECT_EQ(player().GetDeckBonus(1), before);
    ASSERT_NE(player().GetDeckBonus(2), nullptr);
    EXPECT_EQ(player().GetDeckBonus(2)->key, 7);
}

TEST_F(SkillPageHandlers, NamesAndPageInfoAreStoredBoundedAndAnswersWithAMessageChangeNothing) {
    // (6, 85) kind 0: page 1 named, page 3 refused; message id 0.
    Bytes names{0, 2, 1};
    Append(names, nettest::TextField(std::wstring_view(L"Alpha")));
    names.push_back(3);
    Append(names, nettest::TextField(std::wstring_view(L"Gone")));
    Append(names, U32(0));
    Receive(6, 85, names, "receive_eSUB_CMD_SKILL_PAGE_RENAME");
    EXPECT_EQ(list().FindSkillPage(1)->name, L"Alpha");
    EXPECT_EQ(Calls("SetQuickSlotSkillPageList").size(), 1u);

    // Kind 1 renames a card page.
    Bytes cardNames{1, 1, 1};
    Append(cardNames, nettest::TextField(std::wstring_view(L"Deck")));
    Append(cardNames, U32(0));
    Receive(6, 85, cardNames, "receive_eSUB_CMD_SKILL_PAGE_RENAME");
    ASSERT_NE(list().FindItemQuickSlotPage(1), nullptr);
    EXPECT_EQ(list().FindItemQuickSlotPage(1)->name, L"Deck") << "card page 1";

    // (6, 86): page info with message 0 is stored; with a message id it is not.
    Bytes info{0};
    Append(info, nettest::TextField(std::wstring_view(L"Main")));
    for (std::uint16_t id : {1, 11, 21, 0}) Append(info, U16(id));
    Append(info, U32(0));
    Receive(6, 86, info, "receive_eSUB_CMD_SKILL_PAGE_UPDATE");
    EXPECT_EQ(list().FindSkillPage(0)->name, L"Main");
    Bytes refused{0};
    Append(refused, nettest::TextField(std::wstring_view(L"Other")));
    for (std::uint16_t id : {1, 11, 21, 0}) Append(refused, U16(id));
    Append(refused, U32(56010));
    Receive(6, 86, refused, "receive_eSUB_CMD_SKILL_PAGE_UPDATE");
    EXPECT_EQ(list().FindSkillPage(0)->name, L"Main");
}

TEST_F(SkillPageHandlers, CardPagesCardListAndCardSlotsReachTheBar) {
    // (8, 38): five item values, one card page (1) and the current card page 1.
    Bytes load;
    for (int i = 0; i < 5; ++i) Append(load, U32(0));
    Append(load, U32(1));
    Append(load, CardPage(1, L"Red", {900, 0, 901, 0, 0}));
    load.push_back(1);
    Receive(8, 38, load, "receive_eSUB_CMD_ITEM_LOAD_QUICKSLOT");
    EXPECT_EQ(list().GetCurrentAkashicPage(), 1);
    EXPECT_EQ(list().m_CardSlots[0].cardId, 900u);
    EXPECT_EQ(list().m_CardSlots[0].cardItemId, 0u) << "the book holds no card yet";
    EXPECT_EQ(list().FindItemQuickSlotPage(1)->name, L"Red");
    // The book has no card: every card slot is drawn empty.
    const auto contents = Calls("SetCardContents");
    ASSERT_EQ(contents.size(), 5u);
    EXPECT_EQ(contents[0], "SetCardContents(26, false, false, 0, 0, 0, false)");
    EXPECT_EQ(Calls("SetQuickSlotAkashicPageList").size(), 1u);

    // (8, 87): the card list fills the book; the pages learn the item ids.
    // Records: card id, book index, progress.
    const std::uint32_t index900 = qmtest::EnsureCardRows(900), index901 = qmtest::EnsureCardRows(901);
    Bytes cards = U32(2);
    for (std::uint32_t v : {900u, index900, 3u, 901u, index901, 0u}) Append(cards, U32(v));
    Receive(8, 87, cards, "receive_eSUB_CMD_ITEM_AKASHIC_CARD_LOAD");
    ASSERT_NE(m_book->FindCard(901), nullptr);
    EXPECT_EQ(m_book->FindCard(901)->GetOwnerIndex(), static_cast<int>(index901));
    EXPECT_EQ(list().m_CardSlots[2].cardItemId, 901u);
    EXPECT_EQ(list().FindItemQuickSlotPage(1)->confirmed[0].cardItemId, 900u);

    // (8, 39): page 1's slots change; the bar's cards follow, the cards taken
    // off are no longer marked equipped.
    m_book->SetCardEquipState(true, 900);
    Bytes update{0};  // the lead byte the client does not use
    Append(update, U32(1));
    Append(update, CardSlots(1, {0, 901, 0, 0, 0}));
    Receive(8, 39, update, "receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD");
    EXPECT_TRUE(list().m_CardSlots[0].IsEmpty());
    EXPECT_EQ(list().m_CardSlots[1].cardId, 901u);
    EXPECT_FALSE(m_book->IsCardEquipped(900));

    // (8, 115): the result (0), then the opened page, which is stored; page
    // 3 is past the count.
    Bytes opened = U32(0);
    Append(opened, CardPage(2, L"New", {901, 0, 0, 0, 0}));
    Receive(8, 115, opened, "receive_eSUB_CMD_CARD_DECK_PAGE_OPEN");
    ASSERT_NE(list().FindItemQuickSlotPage(2), nullptr);
    EXPECT_EQ(list().FindItemQuickSlotPage(2)->name, L"New");
    Bytes far = U32(0);
    Append(far, CardPage(3, L"Far", {901, 0, 0, 0, 0}));
    Receive(8, 115, far, "receive_eSUB_CMD_CARD_DECK_PAGE_OPEN");
    EXPECT_EQ(list().FindItemQuickSlotPage(3), nullptr);
}

// (8, 87): a card the book refuses (its book index past the book's 1700
// slots, or no card row) is not marked on the card pages; a valid one is.
TEST_F(SkillPageHandlers, TheCardLoadMarksOnlyTheCardsTheBookTook) {
    Bytes load;
    for (int i = 0; i < 5; ++i) Append(load, U32(0));
    Append(load, U32(1));
    Append(load, CardPage(1, L"Red", {900, 901, 902, 0, 0}));
    load.push_back(1);
    Receive(8, 38, load, "receive_eSUB_CMD_ITEM_LOAD_QUICKSLOT");
    const std::uint32_t index900 = qmtest::EnsureCardRows(900);
    (void)qmtest::EnsureCardRows(901);
    // Records: card id, book index, progress. 901 at index 1700, 902 has no row.
    Bytes cards = U32(3);
    for (std::uint32_t v : {901u, 1700u, 0u, 902u, 5u, 0u, 900u, index900, 0u}) Append(cards, U32(v));
    Receive(8, 87, cards, "receive_eSUB_CMD_ITEM_AKASHIC_CARD_LOAD");
    EXPECT_EQ(m_book->FindCard(901), nullptr);
    EXPECT_EQ(m_book->FindCard(902), nullptr);
    ASSERT_NE(m_book->FindCard(900), nullptr);
    const AkashicQuickSlotPage* page = list().FindItemQuickSlotPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->confirmed[0].cardItemId, 900u);
    EXPECT_EQ(page->confirmed[1].cardItemId, 0u) << "index 1700: refused";
    EXPECT_EQ(page->confirmed[2].cardItemId, 0u) << "no row: refused";
    EXPECT_EQ(list().m_CardSlots[0].cardItemId, 900u);
    EXPECT_EQ(list().m_CardSlots[1].cardItemId, 0u);
    EXPECT_EQ(list().m_CardSlots[2].cardItemId, 0u);
}

// (8, 39): a lead byte, then the counted deck entries. The bar takes the
// stored current page, or the page a visible book displays (its edited
// slots); the current page stays.
TEST_F(SkillPageHandlers, CardSlotUpdateFollowsTheCurrentPageOrTheVisibleBooksPage) {
    const auto update = [](std::uint8_t page, std::array<std::uint32_t, 5> cards) {
        Bytes body{7};  // not used
        Append(body, U32(1));
        Append(body, CardSlots(page, cards));
        return body;
    };
    // Three empty card pages, page 0 current.
    Bytes load;
    for (int i = 0; i < 5; ++i) Append(load, U32(0));
    Append(load, U32(3));
    for (std::uint8_t page : {0, 1, 2}) Append(load, CardPage(page, L"P", {0, 0, 0, 0, 0}));
    load.push_back(0);
    Receive(8, 38, load, "receive_eSUB_CMD_ITEM_LOAD_QUICKSLOT");
    ASSERT_EQ(list().GetCurrentAkashicPage(), 0);
    Receive(8, 39, update(2, {0, 0, 902, 0, 0}), "receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD");
    ASSERT_NE(list().FindItemQuickSlotPage(2), nullptr);
    EXPECT_EQ(list().FindItemQuickSlotPage(2)->confirmed[2].cardId, 902u);
    EXPECT_TRUE(list().m_CardSlots[2].IsEmpty()) << "the bar shows page 0";
    EXPECT_EQ(list().GetCurrentAkashicPage(), 0);

    m_book->Open(nullptr);
    m_book->SetCurrentDeckPage(2);
    Receive(8, 39, update(1, {901, 0, 0, 0, 0}), "receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD");
    EXPECT_EQ(list().FindItemQuickSlotPage(1)->confirmed[0].cardId, 901u);
    EXPECT_EQ(list().m_CardSlots[2].cardId, 902u) << "the book's page 2";
    EXPECT_TRUE(list().m_CardSlots[0].IsEmpty());
    EXPECT_EQ(list().GetCurrentAkashicPage(), 0) << "a preview keeps the current page";

    // Without the lead byte the count runs past the body: nothing changes.
    Bytes noLead = U32(1);
    Append(noLead, CardSlots(1, {0, 0, 0, 0, 903}));
    const int unreadable = LogCount("receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD : unreadable body");
    Receive(8, 39, noLead, "receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD");
    EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD : unreadable body"), unreadable + 1);
    EXPECT_EQ(list().FindItemQuickSlotPage(1)->confirmed[0].cardId, 901u);
    EXPECT_EQ(list().FindItemQuickSlotPage(1)->confirmed[4].cardId, 0u);
}

TEST_F(SkillPageHandlers, ABodyThatDoesNotDecodeChangesNothing) {
    // A count of 3 page groups with one record present; a page change of one byte.
    Bytes groups{3};
    Append(groups, PageGroup(0, {21, 0, 0, 0}));
    Receive(6, 117, groups, "receive_eSUB_CMD_SKILL_QUICKSLOT_UPDATE");
    Receive(6, 84, Bytes{0}, "receive_eSUB_CMD_SKILL_PAGE_CHANGE");
    Bytes load;
    for (int i = 0; i < 5; ++i) Append(load, U32(0));
    Append(load, U32(4));  // four pages announced, none sent
    Receive(8, 38, load, "receive_eSUB_CMD_ITEM_LOAD_QUICKSLOT");
    EXPECT_EQ(list().FindSkillPage(0)->groups[0][0], 0);
    EXPECT_EQ(Group(0), (Ids{0, 0, 0, 0}));
    EXPECT_EQ(LogCount("unreadable body"), 3);
    EXPECT_TRUE(Calls("HotKeyInit").empty());
}

}  // namespace

}  // namespace skill_page_handlers_test
