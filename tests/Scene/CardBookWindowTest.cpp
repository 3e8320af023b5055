// The card book over the movie journal and the requests it hands the
// socket: the list, the right-click menu and the equip gate, the store's
// edge cases, deck pages, liberation and the collection tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlayMessagesFixture.h"
#include "Scene/ServerErrorReplies.h"
#include "Scene/WorldFlags.h"
#include "Support/TableRows.h"
#include "Support/UpgradeResultDisplay.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_AKASHIC_SLOT_EXTEND.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Cards/AkashicUseUI_cl.h"
#include "System/General.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"

namespace card_book_window_test {

using Book = AkashicRecordBookDialog_cl;

// Cards 901 to 906 at book indices 0 to 5; 903 and 904 share compare key 7;
// 905 is hidden and of group 20; 906 is a net-café card with progress
// maximum 0.
TB_AKASHIC_RECORDS Card(std::uint32_t id, std::uint16_t index, std::uint32_t group, std::uint8_t rarity,
                        std::uint8_t hidden = 0) {
    TB_AKASHIC_RECORDS r{};
    r.key = id;
    r.groupKey = group;
    // Defaults to the card's own id, so two cards made here never share a key until a test gives
    // them one, as SetUp does for 903 and 904.
    r.compareKey = id;  // compare key
    r.groupRarity = rarity;
    r.bookIndex = index;
    r.kind = 1;  // kind
    r.rank = 1;  // rank
    r.rarity = 2;  // rarity
    r.hidden = hidden;
    // 901 gives "Card901"; the tests expect it in the movie calls with ".png" appended. The list
    // image starts with "Col" instead, so a mix-up of the two pictures would show in an assertion.
    r.imageName = L"Card" + std::to_wstring(id);
    r.listImageName = L"Col" + std::to_wstring(id);
    r.maxExp = 200;  // progress maximum
    return r;
}

// Makes a message box row whose body and first button both use text 1, which SetUp loads as "OK".
// A box a test expects to open needs such a row and that text, so a new box key has to be added to
// the list in SetUp as well.
TB_UI_POPUP BoxRow(std::uint32_t key) {
    TB_UI_POPUP popup{};
    popup.key = key;
    popup.bodyTextId = 1;
    popup.buttonTextId[0] = 1;
    return popup;
}

// Fixture with one open book of six owned cards, an empty deck and deck page 0. Much of what it
// prepares lives in singletons, global tables and the maze globals, so whatever SetUp or a test
// puts there has to be taken out again in TearDown or at the end of the test.
class CardBook : public playmsgtest::PlayMessagesTest {
protected:
    // The order matters: tables first, then the card groups and cards built from them, then the
    // movie clips, then Open. The journal and the sent requests are emptied last, so a test sees
    // only the calls it causes itself.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        book = panel->GetDialogAs<Book>(Book::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        ASSERT_TRUE(book && inventory);
        std::vector<TB_ITEM> items;
        // Each card id gets an item row too, and 7777 is the item that pays for a deck page.
        for (std::uint32_t id : {901u, 902u, 903u, 904u, 905u, 906u, 7777u}) {
            TB_ITEM item{};
            item.key = id;
            items.push_back(item);
        }
        qmtest::LoadTableRows<TB_ITEM>(items);
        // These three records are changed before the load, because the table is filled from the
        // list given to LoadTableRows; the other cards go in just as Card makes them.
        TB_AKASHIC_RECORDS c903 = Card(903, 2, 10, 1), c904 = Card(904, 3, 10, 1), c906 = Card(906, 5, 30, 0);
        c903.compareKey = c904.compareKey = 7;
        c906.flags = 8;
        c906.maxExp = 0;
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>(
            {Card(901, 0, 10, 1), Card(902, 1, 10, 0), c903, c904, Card(905, 4, 20, 2, 1), c906});
        // The value 3 allows deck pages 0 to 2, so 3 is the first index out of range, which
        // PagesChangeOpenAndRename tries.
        TB_COMMON pages{};
        pages.key = 80002;
        pages.value = 3.0f;
        qmtest::LoadTableRows<TB_COMMON>({pages});
        TB_AKASHIC_SLOT_EXTEND page1{};
        // The row for page 1 has key 2, one more than the page index. It asks for two of item
        // 7777: one in the bag is too few, two are enough.
        page1.key = 2;  // page 1
        page1.priceItemId = 7777;
        page1.priceCount = 2;
        qmtest::LoadTableRows<TB_AKASHIC_SLOT_EXTEND>({page1});
        qmtest::LoadTableRows<TB_UI_POPUP>({BoxRow(7306), BoxRow(7307), BoxRow(7309), BoxRow(7310)});
        // Text 1 serves the boxes, 7308 is the pattern for a page without a name of its own, and
        // the others are the labels of the right-click menu.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"OK"), uitest::TextRow(7308, L"Page {0}"),
                                             uitest::TextRow(31136, L"Equip"), uitest::TextRow(31137, L"Unequip"),
                                             uitest::TextRow(101007, L"Liberate")});
        // Groups come from the record table, so they are cleared and built again after that table
        // is loaded.
        book->ClearCardGroups();
        book->BuildCardGroups();
        CMySkillList& skills = CMySkillList::GetInstance();
        skills.SetInGamePanel(panel);
        skills.ClearAkashicPages();
        // Only page 0 exists at the start. A test that works on page 1 has to create it first, as
        // the rename test does.
        skills.CreateAkashicPage(0);
        std::fill(std::begin(skills.m_CardSlots), std::end(skills.m_CardSlots), AkashicCardSlot{});
        // The book index is the id minus 901, so 901 lands at 0 and 906 at 5. With no gaps, list
        // position and book index are the same number until a test rebuilds the store.
        for (std::uint32_t id : {901u, 902u, 903u, 904u, 905u, 906u}) book->CreateCard(id - 901, id, 50);
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        ScaleformListener_cl::BindMovieValue(panel, "IconManager", UiMovie::AddClip(UiMovie::Root(movie), "IconManager"));
        // Either the sub-movie load succeeds now or the book is already loaded; both will do for
        // the tests.
        ASSERT_TRUE(panel->LoadDialogSubMovies(Book::kWindowIndex) || book->IsLoaded());
        // The test plays the movie's part here: it fires the load callback itself and hands over a
        // clip, which the book needs before it is opened.
        UiMovie::FireExternalInterface(movie, "onLoadAkashicRecordBook",
                                       {UiMovie::AddClip(UiMovie::Root(movie), "AkashicRecordBook")});
        book->Open(nullptr);
        UiMovie::ClearJournal();
        Sent().clear();
    }
    // The book closes first, while its deck pages and cards still exist, because Close looks at
    // changed page names and the chosen page. Only then are the slots, pages, cards and tables
    // emptied, and the base class goes last.
    void TearDown() override {
        if (book->IsOpen()) book->Close();
        CMySkillList& skills = CMySkillList::GetInstance();
        std::fill(std::begin(skills.m_CardSlots), std::end(skills.m_CardSlots), AkashicCardSlot{});
        skills.ClearAkashicPages();
        skills.SetInGamePanel(nullptr);
        book->ClearCards();
        book->ClearCardGroups();
        g_bInMaze = 0;
        g_nCurrentMazeKind = 0;
        // The plus sign turns each lambda into a plain function pointer. Without it the four
        // lambdas would have four different types and the braced list could not be looped over.
        for (auto load : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({}); },
                          +[] { qmtest::LoadTableRows<TB_COMMON>({}); },
                          +[] { qmtest::LoadTableRows<TB_AKASHIC_SLOT_EXTEND>({}); }})
            load();
        PlayMessagesTest::TearDown();
    }
    // Returns the socket's own list by reference, so Sent().clear() really empties it. Each pair
    // is the main and sub number of one request; contents are not kept here, so tests on requests
    // prove which were sent and how many, not what they carried.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Returns the journalled calls of one movie function in order, cut so that each text starts at
    // the function name. What stands before the name is dropped, which lets tests compare whole
    // calls such as "RightMenuType(1)".
    static std::vector<std::string> CallLines(const char* function) {
        std::vector<std::string> out;
        for (const auto& entry : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function))
            out.push_back(entry.text.substr(entry.text.find(function)));
        return out;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    // The three tooltip frames the in-game movie hands over ("tip1" to "tip3").
    void LoadTooltipClips() {
        // Hover tests call this first, since the tooltip assertions look for calls on these clips.
        // Each clip is passed with its number, 1 to 3.
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        for (int i = 1; i <= 3; ++i)
            UiMovie::FireExternalInterface(
                movie, "onLoadTooltip",
                {UiMovie::AddClip(UiMovie::Root(movie), ("tip" + std::to_string(i)).c_str()), Scaleform::GFx::Value(i)});
    }
    // The sections called on one tooltip frame, in order.
    static std::vector<std::string> ClipSections(const std::string& clip) {
        // A call belongs to the clip when its path ends in the clip's name. The length check has
        // to come first: for a path of three characters and "tip1", 3 - 4 would wrap to a huge
        // unsigned offset and compare would throw.
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke))
            if (e.path.size() >= clip.size() && e.path.compare(e.path.size() - clip.size(), clip.size(), clip) == 0)
                out.push_back(e.function);
        return out;
    }
    // Writes the deck entry directly, so no request is sent, then refreshes the list so that the
    // card widgets pick up the equipped mark. The refresh also journals a new SetAkashicList call.
    void Equip(std::uint32_t card, int entry) {
        CMySkillList::GetInstance().m_CardSlots[entry] = AkashicCardSlot{card, card};
        book->RefreshCardList();
    }
    // Fills deck entries 0 to 4 with card 1, which is none of the book's cards. The deck is full,
    // yet no listed card counts as equipped.
    void FillDeck() {
        for (int e = 0; e < 5; ++e) CMySkillList::GetInstance().m_CardSlots[e] = AkashicCardSlot{1, 1};
    }
    // Uses slot 0 of bag 2 on each call, so a second call targets the same slot. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void PutInBag(std::uint32_t itemId, int count) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(itemId);
        item.serial = 8000 + itemId;
        item.count = static_cast<std::uint16_t>(count);
        ASSERT_TRUE(inventory->SetSlotItem(2, 0, item));
    }

    // The three pointers are borrowed from the game's panel and are not deleted here.
    InGamePanel_cl* panel = nullptr;
    Book* book = nullptr;
    InventoryDialog_cl* inventory = nullptr;
};

TEST_F(CardBook, TheListShowsOwnedCardsByBookIndexWithTheirMarks) {
    Equip(902, 0);
    const auto lists = CallLines("SetAkashicList");
    // Exactly one list call is expected: the one from the refresh in Equip. The call made while
    // opening was dropped at the end of SetUp.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_NE(lists[0].find("_sIconPath: L\"Card901.png\""), std::string::npos) << lists[0];
    EXPECT_EQ(book->GetCardAtListPosition(1)->GetCardItemId(), 902u);
    EXPECT_TRUE(book->GetCardAtListPosition(1)->IsEquipped());
    // rfind with start 0 can match only at the very beginning, so this is a prefix test. Deck
    // entry 0 is movie slot 26 and entry 1 is 27, which is sent as empty because only 902 is
    // equipped.
    EXPECT_EQ(CallLines("SetAkashicEquipSlot").front().rfind("SetAkashicEquipSlot(26, true, L\"Card902.png\"", 0), 0u);
    EXPECT_EQ(CallLines("SetAkashicEquipSlot")[1], "SetAkashicEquipSlot(27, false, L\"\", 0, 1, -1, false, false)");
}

// In the expected calls the labels come first, then the command numbers (0 equip, 1 unequip, 2
// liberate), then one enabled flag for each label. Liberation stays enabled with a full deck but
// is not offered for an equipped card.
TEST_F(CardBook, TheRightMenuListsWhatTheCardAllows) {
    const struct {
        const char* name;
        bool equipped;
        bool fullDeck;
        std::string menu;
    } cases[] = {
        {"equipped: unequip alone", true, false, "RightMenuOpen(L\"Unequip\", 1, true)"},
        {"free deck entry: equip and liberate", false, false, "RightMenuOpen(L\"Equip\", L\"Liberate\", 0, 2, true, true)"},
        {"full deck: equip disabled", false, true, "RightMenuOpen(L\"Equip\", L\"Liberate\", 0, 2, false, true)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(std::begin(CMySkillList::GetInstance().m_CardSlots), std::end(CMySkillList::GetInstance().m_CardSlots),
                  AkashicCardSlot{});
        // Emptying the deck array directly does not touch the widgets. The mark that the first
        // case puts on 901 is taken off here, or the later cases would still see an equipped card.
        book->SetCardWidgetEquipState(false, book->FindCard(901));
        if (c.fullDeck) FillDeck();
        if (c.equipped) Equip(901, 0);
        UiMovie::ClearJournal();
        EXPECT_TRUE(book->OnRClickIcon(0));
        EXPECT_EQ(CallLines("RightMenuType"), std::vector<std::string>{"RightMenuType(1)"});
        EXPECT_EQ(CallLines("RightMenuOpen"), std::vector<std::string>{c.menu});
    }
    UiMovie::ClearJournal();
    // Six cards take positions 0 to 5, so 6 is the first one past the end.
    EXPECT_FALSE(book->OnRClickIcon(6)) << "a position past the list";
    EXPECT_TRUE(CallLines("RightMenuOpen").empty());
}

// One gate is checked in three places: the query itself, the right-click menu and the page
// control. Maze kind 3 refuses, kind 6 allows, and kind 3 allows again once the admin level is 1.
TEST_F(CardBook, TheEquipGateRefusesOnlyInOtherMazesForOrdinaryPlayers) {
    const struct {
        std::uint8_t inMaze, kind, admin;
        bool allowed;
    } cases[] = {{0, 0, 0, true}, {1, 3, 0, false}, {1, 6, 0, true}, {1, 3, 1, true}};
    for (const auto& c : cases) {
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.kind;
        me().GetCharInfo().adminLevel = c.admin;
        EXPECT_EQ(Book::IsEquipRestricted(), !c.allowed) << int(c.kind) << "," << int(c.admin);
        EXPECT_EQ(book->OnRClickIcon(0), c.allowed) << int(c.kind) << "," << int(c.admin);
        UiMovie::ClearJournal();
        book->SetAkashicPageList();
        // Takes the last call, as the final state of the control is what counts.
        EXPECT_EQ(CallLines("SetAkashicPageEnabled").back(),
                  std::string("SetAkashicPageEnabled(") + (c.allowed ? "true" : "false") + ")");
    }
    // TearDown resets the maze globals but not this level, so the test puts it back itself.
    me().GetCharInfo().adminLevel = 0;
}

TEST_F(CardBook, ADoubleClickWithAFullDeckSendsNothingAndHoveringDuringACardDragShowsNothing) {
    FillDeck();
    // The click counts as handled, although no request goes out and entry 0 keeps card 1.
    EXPECT_TRUE(book->OnDoubleClickIcon(0));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(CMySkillList::GetInstance().m_CardSlots[0].cardId, 1u);

    LoadTooltipClips();
    // Simulates dragging card 902 out of the book. While that lasts, a hover must return false and
    // leave both the card section and the completing call out of the journal.
    panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Card, Book::kWindowIndex, 1, 902);
    UiMovie::ClearJournal();
    EXPECT_FALSE(book->OnOverSlot(0));
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetAkashicTooltip").empty());
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTooltipComplete").empty());
    panel->ClearDragIcon(true);
    EXPECT_TRUE(book->OnOverSlot(2));
    // With the drag over, the hover works again. The deck holds only card 1, which matches
    // nothing, so the first frame appears without a comparison.
    EXPECT_EQ(ClipSections("tip1"), (std::vector<std::string>{"SetAkashicTooltip"}));
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTooltipComplete").size(), 1u);
}

// A hovered card of the list shows its own card on the first frame; the
// first deck card it is compared with (the same compare key, or both of kind
// 7) follows on the second frame under the compare title with the note of
// that comparison. The collection tab's hover shows the card alone.
TEST_F(CardBook, HoveringAListCardShowsItsCardTooltipAndTheDeckCardItIsComparedWith) {
    LoadTooltipClips();
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(66016, L"Compared"), uitest::TextRow(66017, L"Same"),
                                         uitest::TextRow(66035, L"Kin")});
    const struct {
        const char* name;
        std::uint32_t deckCard;  // 0: an empty deck
        std::uint8_t kind;       // of 901 and of the hovered 903
        const wchar_t* note;     // null: no second frame
    } cases[] = {
        {"NoDeckCard", 0, 1, nullptr},
        {"SameCompareKey", 904, 1, L"\n\n <font color='#FF0000'>Same"},
        {"BothOfKindSeven", 901, 7, L"\n\n <font color='#FF0000'>Kin"},
        {"NoMatchInTheDeck", 901, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TB_AKASHIC_RECORDS c901 = Card(901, 0, 10, 1), c903 = Card(903, 2, 10, 1), c904 = Card(904, 3, 10, 1);
        c901.kind = c903.kind = c.kind;
        c903.compareKey = c904.compareKey = 7;
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({c901, Card(902, 1, 10, 0), c903, c904});
        // The record table was just replaced, so cards and groups are dropped and made again from
        // the new rows.
        book->ClearCards();
        book->ClearCardGroups();
        book->BuildCardGroups();
        for (std::uint32_t id : {901u, 902u, 903u, 904u}) book->CreateCard(id - 901, id, 50);
        book->RefreshCardList();
        std::fill(std::begin(CMySkillList::GetInstance().m_CardSlots),
                  std::end(CMySkillList::GetInstance().m_CardSlots), AkashicCardSlot{});
        // The match sits in entry 2 behind two empty entries, so the search has to go on past
        // empty ones.
        if (c.deckCard) CMySkillList::GetInstance().m_CardSlots[2] = AkashicCardSlot{c.deckCard, c.deckCard};
        UiMovie::ClearJournal();
        ASSERT_TRUE(book->OnOverSlot(2));
        const auto own = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetAkashicTooltip");
        ASSERT_FALSE(own.empty());
        EXPECT_NE(own[0].path.find("tip1"), std::string::npos);
        EXPECT_EQ(own[0].args.at(0).GetString(), std::string("Card903.png"));
        // The tooltip is completed once, whether one frame was filled or two.
        EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTooltipComplete").size(), 1u);
        if (!c.note) {
            EXPECT_TRUE(ClipSections("tip3").empty());
            continue;
        }
        // The comparison is drawn on the clip "tip3", with its title before the card section.
        EXPECT_EQ(ClipSections("tip3"), (std::vector<std::string>{"SetTitle", "SetAkashicTooltip"}));
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[1].args.at(0).GetString(), "Card" + std::to_string(c.deckCard) + ".png");
        const std::wstring description = own[1].args.at(8).GetStringW();
        // Compares only the end of the description, since the note is appended to the card's own
        // text. For "Same" that is the last 29 characters; a shorter description would make the
        // subtraction wrap and substr throw.
        EXPECT_EQ(description.substr(description.size() - std::wcslen(c.note)), std::wstring(c.note));
    }
    book->RemoveShownTooltip();

    // The collection tab: the hovered card id alone.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onChangeAkashicRecordBookTab", {2});
    UiMovie::ClearJournal();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onOverAkashicCollectionList", {904});
    const auto shown = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetAkashicTooltip");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args.at(0).GetString(), std::string("Card904.png"));
    EXPECT_TRUE(ClipSections("tip3").empty());
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTooltipComplete").size(), 1u);
}

TEST_F(CardBook, ReopeningResetsTheTabAndKeepsTheFilter) {
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onChangeAkashicRecordBookTab", {1});
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onChangeAkashicCollectionFilter", {2});
    EXPECT_EQ(book->GetTab(), Book::kTabCollection);
    book->Close();
    // Close already puts the tab back to 0 and Open then selects the card list, while the filter
    // value 2 survives both.
    EXPECT_EQ(book->GetTab(), 0);
    book->Open(nullptr);
    EXPECT_EQ(book->GetTab(), Book::kTabCardList);
    EXPECT_EQ(book->GetCollectionFilter(), 2);
}

TEST_F(CardBook, ThePanelsEscapeClosesTheBook) {
    ASSERT_TRUE(book->IsOpen());
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_FALSE(book->IsOpen());
}

TEST_F(CardBook, TheStoreCountsSlotsAndFindsNoCardOutsideTheList) {
    book->ClearCards();
    // Receiving the same list twice must give 3 cards, not 6.
    for (int round = 0; round < 2; ++round) {
        book->ClearCards();
        for (std::uint32_t id : {901u, 902u, 903u}) book->CreateCard(id - 901, id, 0);
    }
    EXPECT_EQ(book->GetOwnedCardCount(), 3) << "two identical lists";
    // Both cards go to index 1, where 902 already is. The entry is replaced each time, so the
    // count stays at 3 and 905 remains.
    book->CreateCard(1, 904, 0);
    book->CreateCard(1, 905, 0);
    EXPECT_EQ(book->GetOwnedCardCount(), 3) << "a repeated book index counts once";
    EXPECT_EQ(book->GetCardAt(1)->GetCardItemId(), 905u) << "the last card of the index stays";
    // An index of 1700 is refused although card 906 has a record. The next line is the opposite
    // case: index 3 is free, but 4242 has no record. Both return null and add nothing.
    EXPECT_EQ(book->CreateCard(1700, 906, 0), nullptr);
    EXPECT_EQ(book->CreateCard(3, 4242, 0), nullptr) << "no record";
    book->RefreshCardList();
    // The list now holds 901, 905 and 903 at positions 0 to 2, so 3 is one past the end and -1 one
    // before the start.
    EXPECT_EQ(book->GetCardAtListPosition(3), nullptr);
    EXPECT_EQ(book->GetCardAtListPosition(-1), nullptr);
    EXPECT_EQ(book->GetBookIndexAt(3), -1);

    UiMovie::ClearJournal();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickAkashicList", {3});
    EXPECT_TRUE(CallLines("SetSelectCardInfo").empty()) << "position = list length";
    // Index 4 stays empty, so the card at book index 5 appears at list position 3. The same click
    // that did nothing above now selects it.
    book->CreateCard(5, 906, 40);
    book->RefreshCardList();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickAkashicList", {3});
    ASSERT_EQ(CallLines("SetSelectCardOption").size(), 1u);
    // 906 has progress 40 with a maximum of 0, so the percentage must come out as 0 and not from a
    // division by zero.
    EXPECT_NE(CallLines("SetSelectCardOption")[0].find(", 0)"), std::string::npos) << "maximum 0 gives 0 percent";
}

TEST_F(CardBook, PagesChangeOpenAndRename) {
    UiMovie::ClearJournal();
    book->ChangeAkashicPage(0);
    book->ChangeAkashicPage(3);
    EXPECT_TRUE(CallLines("SetAkashicList").empty()) << "the shown or an out-of-range page";
    EXPECT_EQ(Box()->IsMessageBoxOpen(7307), false);

    // One item against a price of two opens box 7307, and the movie is told to select page 0 again
    // because the change did not happen.
    PutInBag(7777, 1);
    book->ChangeAkashicPage(1);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(7307));
    EXPECT_EQ(CallLines("SetSelectedAkashicPage"), std::vector<std::string>{"SetSelectedAkashicPage(0)"});
    EXPECT_TRUE(uitest::AnswerBox(7307, 0));

    PutInBag(7777, 2);
    book->ChangeAkashicPage(1);
    ASSERT_TRUE(Box()->IsMessageBoxOpen(7306));
    // Nothing is bought until button 0 of the confirm box is pressed. The wanted page is
    // remembered as requested, separately from the page shown.
    EXPECT_TRUE(uitest::AnswerBox(7306, 0));
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{8, 115}}));
    EXPECT_EQ(book->GetRequestedDeckPage(), 1);

    // Names: too long, empty, then two pages renamed; Close sends one (6, 85)
    // and the page only when it changed.
    CMySkillList::GetInstance().CreateAkashicPage(1);
    UiMovie::ClearJournal();
    // The name has 13 characters and is refused with a box, so the current name stays as it was.
    book->ChangeAkashicPageName(L"ThirteenChars");
    EXPECT_TRUE(Box()->IsMessageBoxOpen(7309));
    EXPECT_TRUE(uitest::AnswerBox(7309, 0));
    book->ChangeAkashicPageName(L"");
    // An empty name falls back to the pattern of text 7308 with the page index plus one: page 0
    // becomes "Page 1".
    EXPECT_EQ(CallLines("SetUpdateAkashicPageName"), std::vector<std::string>{"SetUpdateAkashicPageName(0, L\"Page 1\")"});
    book->SetCurrentDeckPage(1);
    book->ChangeAkashicPageName(L"Second");
    // Going back to page 0 before closing keeps the shown page unchanged, so the name request is
    // the only one expected, however many pages were renamed.
    book->SetCurrentDeckPage(0);
    Sent().clear();
    book->Close();
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{6, 85}}));
    book->Open(nullptr);
    book->ChangeAkashicPage(1);
    Sent().clear();
    book->Close();
    // The previous Close already dealt with the changed names, so this time only the change from
    // page 0 to 1 is reported.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{6, 84}})) << "no name changed";
}

TEST_F(CardBook, LiberationConfirmsSendsAndTheAnswerRemovesTheCards) {
    // Confirm without a pending key only hides the popup.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickLiberationConfirm", {});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(CallLines("SetVisibleLiberationPopup"), std::vector<std::string>{"SetVisibleLiberationPopup(false)"});

    // The single path: popup, confirm, one id.
    EXPECT_TRUE(book->OnRightMenuClick(0, 2));
    EXPECT_EQ(book->GetPendingLiberationKey(), 901u);
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onClickLiberationConfirm", {});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{24, 21}}));
    // The key is cleared on confirming, so a second confirm would again only hide the popup.
    EXPECT_EQ(book->GetPendingLiberationKey(), 0u);
    Sent().clear();

    // A multi call whose third position is equipped sends nothing and keeps the mode.
    Equip(903, 0);
    book->SetLiberateMode(true);
    // The call is all or nothing: 903 at position 2 is equipped, so 901 and 902 are not sent
    // either.
    book->LiberateListPositions({0, 1, 2});
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(book->IsLiberateMode());
    std::fill(std::begin(CMySkillList::GetInstance().m_CardSlots), std::end(CMySkillList::GetInstance().m_CardSlots),
              AkashicCardSlot{});
    book->RefreshCardList();

    // Two cards, only the second in a page: 7310 once, both sent on button 0.
    CMySkillList::GetInstance().FindItemQuickSlotPage(0)->edited[4] = AkashicCardSlot{902, 902};
    // Position 1 is given twice but stands for one card. 902 is stored in a deck page without
    // being equipped, which asks for confirmation where an equipped card blocks the call.
    book->LiberateListPositions({0, 1, 1});
    // Liberate mode ends as soon as the box opens, while the request waits for the answer.
    EXPECT_FALSE(book->IsLiberateMode());
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(Box()->IsMessageBoxOpen(7310));
    EXPECT_TRUE(uitest::AnswerBox(7310, 0));
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{24, 21}}));

    // The answer: one record with flag 1 shows the single result; flag 0 only removes.
    for (std::uint32_t id : {901u, 902u}) qmtest::MakeCardDrawable(id, 7000 + id);
    for (const TB_UI_STRING& text : {uitest::TextRow(7901, L"Fox"), uitest::TextRow(7902, L"Owl"),
                                     uitest::TextRow(6034, L"{0} set free")})
        qmtest::MergeTableRow(text);
    ASSERT_TRUE(qmtest::BindUpgradeResultDisplay(*panel));
    UiMovie::ClearJournal();
    // Builds the server's answer with one record. The write order is the packet layout: a one-byte
    // flag, the record count, then card id, book index and a zero, four bytes each.
    const auto answer = [](std::uint8_t flag, std::uint32_t card, std::uint32_t index) {
        XPacket m(24, 21);
        m.Write<std::uint8_t>(flag);
        m.Write<std::uint32_t>(1);
        for (std::uint32_t v : {card, index, 0u}) m.Write<std::uint32_t>(v);
        return m;
    };
    Deliver(answer(1, 901, 0));
    EXPECT_EQ(book->FindCard(901), nullptr);
    EXPECT_EQ(qmtest::DrawnCards(panel->GetMovieInstance()), (std::vector<qmtest::DrawnCard>{{2, L"Fox"}}));
    Deliver(answer(0, 902, 1));
    EXPECT_EQ(book->FindCard(902), nullptr);
    // The journal was not cleared in between, so the single entry is still the one for "Fox".
    EXPECT_EQ(qmtest::DrawnCards(panel->GetMovieInstance()).size(), 1u) << "flag 0 shows nothing";
    // Six cards at the start minus the two answered ones.
    EXPECT_EQ(book->GetOwnedCardCount(), 4);
}

TEST_F(CardBook, TheCollectionListsGroupsOfTheFilterWithTheirCount) {
    book->SetGroupCollected(10);
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onChangeAkashicRecordBookTab", {1});
    const auto lists = CallLines("SetAkashicCollectionList");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_NE(lists[0].find("_nId: 901"), std::string::npos) << lists[0];
    EXPECT_NE(lists[0].find("_bCollected: true"), std::string::npos) << lists[0];
    // 906 is the only card of group 30, whose rarity is 0; 905 belongs to group 20 of rarity 2,
    // which the filter shows only after the change to 2 below.
    EXPECT_EQ(lists[0].find("906"), std::string::npos) << "a rarity-0 group is never listed";
    EXPECT_EQ(lists[0].find("905"), std::string::npos) << "another rarity";
    // Group 20 has only a hidden card: id 0, no icon, skill type -1.
    UiMovie::ClearJournal();
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onChangeAkashicCollectionFilter", {2});
    const auto hiddenOnly = CallLines("SetAkashicCollectionList");
    ASSERT_EQ(hiddenOnly.size(), 1u);
    EXPECT_NE(hiddenOnly[0].find("_nId: 0, _nHiddenId: 905, _sIconPath: L\"\""), std::string::npos) << hiddenOnly[0];
    EXPECT_NE(hiddenOnly[0].find("_nSkillType: -1"), std::string::npos) << hiddenOnly[0];
    // The count: owned cards and card items of kind 5 in the bags, of the records.
    EXPECT_EQ(CallLines("SetAkashicCollectionNum"),
              std::vector<std::string>{"SetAkashicCollectionNum(" + std::to_string(6 + inventory->GetItemCountByKind(5)) +
                                       ", 6)"});
    book->ResetCollectedGroups();
    // The reset clears only the mark; the group itself is still found.
    EXPECT_FALSE(book->FindCardGroup(10)->m_bCollected);
}

TEST_F(CardBook, TheFirstCardUseWaitsForTheEffectMovieLaterUsesPlayAtOnce) {
    auto* effect = panel->GetDialogAs<AkashicUseUI_cl>(AkashicUseUI_cl::kWindowIndex);
    ASSERT_NE(effect, nullptr);
    ASSERT_FALSE(effect->IsLoaded());
    CGeneral::GetInstance().m_iAge = 30;
    // A null record must be tolerated and reserves nothing that could stand in the way of 903.
    effect->PlayUseEffect(nullptr);
    effect->PlayUseEffect(CTableManager::FindAkashicRecords(903));
    EXPECT_TRUE(CallLines("SetAkashicEffectShow").empty()) << "not loaded yet";
    EXPECT_EQ(effect->GetReservedCardId(), 903u);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    UiMovie::FireExternalInterface(movie, "onLoadAkashicEffect", {UiMovie::AddClip(UiMovie::Root(movie), "AkashicEffect")});
    // Loading alone does not play the effect; the reserved card is shown from Update. The second
    // Update proves that the reservation is used up, as one call is expected in all.
    effect->Update(0.0f);
    effect->Update(0.0f);
    EXPECT_EQ(CallLines("SetAkashicEffectShow"), std::vector<std::string>{"SetAkashicEffectShow(L\"Card903.png\")"});
    UiMovie::ClearJournal();
    // The movie is loaded now, so the effect appears without another Update.
    effect->PlayUseEffect(CTableManager::FindAkashicRecords(901));
    EXPECT_EQ(CallLines("SetAkashicEffectShow"), std::vector<std::string>{"SetAkashicEffectShow(L\"Card901.png\")"});
}

TEST_F(CardBook, ACardDragStartsFromTheOpenListAndDisablesTheDeckWhereEquippingIsRefused) {
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    book->SetLiberateMode(true);
    UiMovie::FireExternalInterface(movie, "DragIcon", {97, 0});
    EXPECT_FALSE(panel->GetIconDrag(InGamePanel_cl::eIconDrag_Card).active) << "liberate mode";
    book->SetLiberateMode(false);
    g_bInMaze = 1;
    g_nCurrentMazeKind = 3;
    UiMovie::ClearJournal();
    // The second argument is the list position, so 1 drags card 902. The drag starts even where
    // equipping is refused; only the deck slots are disabled, one call for each of the five
    // entries starting at slot 26.
    UiMovie::FireExternalInterface(movie, "DragIcon", {97, 1});
    EXPECT_TRUE(panel->GetIconDrag(InGamePanel_cl::eIconDrag_Card).active);
    EXPECT_EQ(panel->GetIconDrag(InGamePanel_cl::eIconDrag_Card).key, 902);
    EXPECT_EQ(CallLines("SetAkashicEquipSlotEnabled").size(), 5u);
    EXPECT_EQ(CallLines("SetAkashicEquipSlotEnabled").front(), "SetAkashicEquipSlotEnabled(26, false)");
    // The drag state belongs to the panel, so it is ended here before the next test.
    panel->ClearDragIcon(true);
}

TEST_F(CardBook, ARefusedCardMakingRequestEmptiesTheCardMakingPage) {
    auto* making = panel->GetDialogAs<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex);
    ASSERT_NE(making, nullptr);
    for (std::uint8_t sub : {23, 37, 51}) {
        // The counter is cumulative, so each round compares with its own starting value and
        // expects exactly one reset more.
        const int resets = making->GetPageResetCount();
        ServerErrorReplies::Context refusal;
        refusal.main = 24;
        refusal.sub = sub;
        refusal.code = 1;
        ServerErrorReplies::Handle(refusal);
        EXPECT_EQ(making->GetPageResetCount(), resets + 1) << int(sub);
        // Removes a box the refusal may have opened, so that each sub number starts without one.
        if (MessageBoxDialog_cl* box = Box()) box->RemoveIfOpen(-1);
    }
}

}  // namespace card_book_window_test
