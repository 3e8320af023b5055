// The play scene's handlers of the quick-slot pages: skill page groups, deck
// bonuses, names, page info and page switches (main 6), and the card pages,
// card quick slots and the card book's card list (main 8). Each handler hands
// the decoded records to the skill list in the order the server means them,
// then has the quick-slot bar redraw. A body that does not decode changes
// nothing.
#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ContentRecords.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/StateRecords.h"
#include "Network/XPacket.h"
#include "PacketHandler/TimingAnswer.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace {

void LogUnreadablePage(const char* handler) { CDebugLog::ShowLog(1, "%s : unreadable body", handler); }

CMySkillList& List() { return CMySkillList::GetInstance(); }

void ShowSkillPageResultBox(std::uint32_t messageId) {
    if (messageId == 0 || messageId > 0x7fffffffu) return;
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(static_cast<int>(messageId), static_cast<int>(messageId), nullptr);
}

// The book marks the five cards of the bar's card page as not equipped.
void UnequipActiveCards() {
    AkashicRecordBookDialog_cl* book = InGameWindows::Dialog<AkashicRecordBookDialog_cl>();
    if (!book) return;
    for (const AkashicCardSlot& slot : List().m_CardSlots) book->SetCardEquipState(false, slot.cardId);
}

}  // namespace

// ---- Skill pages (main 6) -------------------------------------------------

void PlayScene::receive_eSUB_CMD_SKILL_QUICKSLOT_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_QUICKSLOT_UPDATE");
    std::vector<STSkillQuickSlotEntry> entries;
    if (!ReadSkillQuickSlotList(packet, entries)) return LogUnreadablePage("receive_eSUB_CMD_SKILL_QUICKSLOT_UPDATE");
    for (const STSkillQuickSlotEntry& entry : entries) List().SetSkillPageGroup(entry);
    // A visible skill window keeps the page it shows and redraws its slots;
    // without one the bar shows the current page again.
    SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>();
    const bool shown = window && window->IsVisible();
    List().ChangeSkillQuickSlotPage(shown ? window->GetCurrentPage() : List().GetCurrentSkillPage(), shown);
    if (shown) window->RefreshSlots();
    if (QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>()) bar->RefreshAllSlots();
}

void PlayScene::receive_eSUB_CMD_SKILL_DECK_BONUS(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_DECK_BONUS");
    STTimed<STSkillPageDeckList> answer;
    if (!Wire::ReadRecord(packet, answer)) return LogUnreadablePage("receive_eSUB_CMD_SKILL_DECK_BONUS");
    TimingAnswer::Send(answer.timing);
    CMyPlayer* player = GetMyPlayer();
    for (const STSkillPageDeck& deck : answer.body.decks) {
        List().SetSkillPageDeckBonus(deck);
        if (!player || deck.page != List().GetCurrentSkillPage()) continue;
        // A position whose id has no row keeps the player's bonus.
        for (int i = 0; i < 4; ++i)
            if (const TB_DECK_BONUS* row = CTableManager::FindDeckBonus(deck.values[i])) player->SetDeckBonus(i, row);
    }
}

void PlayScene::receive_eSUB_CMD_SKILL_PAGE_CHANGE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_PAGE_CHANGE");
    STSkillPageChangeAnswer answer;
    if (!Wire::ReadRecord(packet, answer)) return LogUnreadablePage("receive_eSUB_CMD_SKILL_PAGE_CHANGE");
    const int kind = answer.kind;
    const int page = answer.page;
    if (kind == 0) {
        List().RefreshSkillNaviUI();
        List().ChangeSkillQuickSlotPage(page, false);
    } else if (kind == 1) {
        UnequipActiveCards();
        List().ChangeItemQuickSlotPage(page, false);
    }
    if (QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>()) {
        bar->RefreshAllSlots();
        bar->SetQuickSlotPageList();
    }
    ShowSkillPageResultBox(answer.messageId);
}

void PlayScene::receive_eSUB_CMD_SKILL_PAGE_RENAME(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_PAGE_RENAME");
    STSkillPageNamesAnswer answer;
    if (!ReadSkillPageNames(packet, answer)) return LogUnreadablePage("receive_eSUB_CMD_SKILL_PAGE_RENAME");
    // The first byte tells skill pages (0) from card pages (1); the skill
    // list refuses pages past its page count. Received names are bounded to
    // 12 units by the decoder.
    const int kind = answer.names.currentPage;
    for (const STSkillPageName& name : answer.names.names) {
        if (kind == 0) List().SetSkillPageName(name.pageIndex, name.name.c_str());
        else if (kind == 1) List().SetAkashicPageName(name.pageIndex, name.name.c_str());
    }
    if (QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>()) bar->SetQuickSlotPageList();
    ShowSkillPageResultBox(answer.trailer);
}

void PlayScene::receive_eSUB_CMD_SKILL_PAGE_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_PAGE_UPDATE");
    STQuickSlotPageList update;
    if (!ReadQuickSlotPageList(packet, update)) return LogUnreadablePage("receive_eSUB_CMD_SKILL_PAGE_UPDATE");
    const bool success = update.value == 0;
    if (success) {
        List().SetSkillPageInfo(update.page);
        if (QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>()) bar->SetQuickSlotPageList();
    } else {
        ShowSkillPageResultBox(update.value);
    }
    // A visible skill window learns whether its update went through.
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>(); window && window->IsVisible())
        window->OnSkillPageOpened(success);
}

// A skill's slot byte: taken by the skill list and redrawn by the skill
// window; a message id above 0 shows its box instead.
void PlayScene::receive_eSUB_CMD_SKILL_SLOT_BYTE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_SLOT_BYTE");
    STSkillSlotByteAnswer answer;
    if (!Wire::ReadRecord(packet, answer)) return LogUnreadablePage("receive_eSUB_CMD_SKILL_SLOT_BYTE");
    if (answer.messageId >= 1) return ShowSkillPageResultBox(answer.messageId);
    if (List().SetSkillSlotExtra(answer.form, answer.skillId, answer.slotByte) < 0) return;
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>(); window && window->IsVisible())
        window->RefreshMainSkill(List().FindSkillSlot(answer.skillId));
}

// ---- Card pages and the card book (main 8) ------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_LOAD_QUICKSLOT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_LOAD_QUICKSLOT");
    STQuickSlotLoad load;
    if (!ReadQuickSlotValues(packet, load.values) || !ReadQuickSlotCardPages(packet, load.cardPages))
        return LogUnreadablePage("receive_eSUB_CMD_ITEM_LOAD_QUICKSLOT");
    List().ResetAkashicQuickSlots();
    for (const STCardDeckPage& page : load.cardPages.pages) List().SetAkashicPage(&page);
    List().ChangeItemQuickSlotPage(load.cardPages.currentPage, false);
    // The item quick slots (values 1 to 4) keep only an item the inventory
    // still holds, with the serial of its first slot.
    InGamePanel_cl* panel = ::GetInGamePanel();
    if (const InventoryDialog_cl* inventory =
            panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr)
        for (int i = 0; i < CMySkillList::kItemQuickSlots; ++i) {
            const std::uint32_t loaded = load.values.values[i + 1];
            const std::uint32_t id = inventory->GetItemCount(loaded) >= 1 ? loaded : 0;
            List().SetItemQuickSlot(i, id ? inventory->GetSerialOfItem(id) : 0, id);
        }
    if (QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>()) {
        bar->RefreshAkashicSlots();
        bar->RefreshItemSlots(false);
        bar->SetQuickSlotPageList();
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD");
    // A byte the client does not use, then the counted deck entries.
    std::uint8_t unused = 0;
    std::vector<STQuickSlotCard> cards;
    if (!Wire::ReadValue(packet, unused, "card quick-slot lead byte") || !ReadQuickSlotCards(packet, cards))
        return LogUnreadablePage("receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_CARD");
    UnequipActiveCards();
    for (const STQuickSlotCard& card : cards) List().UpdateAkashicPageSlots(card);
    // A visible book shows the page it displays with its edited slots.
    int page = List().GetCurrentAkashicPage();
    bool useEdited = false;
    if (AkashicRecordBookDialog_cl* book = InGameWindows::Dialog<AkashicRecordBookDialog_cl>(); book && book->IsOpen()) {
        page = book->GetCurrentDeckPage();
        useEdited = true;
    }
    List().ChangeItemQuickSlotPage(page, useEdited);
    if (QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>()) bar->RefreshAkashicSlots();
}

void PlayScene::receive_eSUB_CMD_CARD_DECK_PAGE_OPEN(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CARD_DECK_PAGE_OPEN");
    // The result, then the page; a refusal leaves the pages as they are and
    // shows the result's message.
    std::uint32_t result = 0;
    STCardDeckPage page;
    if (!Wire::ReadValue(packet, result, "deck page result") || !ReadCardDeckPage(packet, page))
        return LogUnreadablePage("receive_eSUB_CMD_CARD_DECK_PAGE_OPEN");
    if (result == 0) {
        List().SetAkashicPage(&page);
        if (QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>()) bar->SetQuickSlotPageList();
    } else {
        ShowSkillPageResultBox(result);
    }
    if (AkashicRecordBookDialog_cl* book = InGameWindows::Dialog<AkashicRecordBookDialog_cl>(); book && book->IsOpen())
        book->OnDeckPageOpen(result == 0);
}

void PlayScene::receive_eSUB_CMD_ITEM_AKASHIC_CARD_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_AKASHIC_CARD_LOAD");
    std::vector<STThreeU32> entries;
    if (!ReadIdTripleList(packet, entries)) return LogUnreadablePage("receive_eSUB_CMD_ITEM_AKASHIC_CARD_LOAD");
    namespace R = AkashicCardRecord;
    if (AkashicRecordBookDialog_cl* book = InGameWindows::Dialog<AkashicRecordBookDialog_cl>()) {
        book->ClearCards();
        for (const STThreeU32& entry : entries) {
            // Only a card the book took is marked on the card pages.
            if (book->CreateCard(R::BookIndex(entry), R::CardId(entry), R::Progress(entry)))
                List().SetAkashicCardItem(R::CardId(entry));
        }
        m_bAkashicBookCleared = true;  // the book is loaded: activation keeps it
    }
    // The bar's card redraw also redraws the book's open card list; without
    // a bar the book redraws it itself.
    QuickSlotDialog_cl* bar = InGameWindows::Dialog<QuickSlotDialog_cl>();
    if (AkashicRecordBookDialog_cl* book = InGameWindows::Dialog<AkashicRecordBookDialog_cl>(); book && !bar && book->IsOpen() &&
                                                                                book->GetShownPage() == AkashicRecordBookDialog_cl::kCardListPage)
        book->RefreshCardList();
    if (bar) bar->RefreshAkashicSlots();
}

void PlayScene::receive_eSUB_CMD_ITEM_AKASHIC_CARD_UPDATE(XPacket& packet) {
    // One card record; a card at its book index is replaced.
    STThreeU32 entry;
    if (!Wire::ReadRecord(packet, entry)) return LogUnreadablePage("receive_eSUB_CMD_ITEM_AKASHIC_CARD_UPDATE");
    AkashicRecordBookDialog_cl* book = InGameWindows::Dialog<AkashicRecordBookDialog_cl>();
    if (!book) return;
    book->CreateCard(AkashicCardRecord::BookIndex(entry), AkashicCardRecord::CardId(entry),
                     AkashicCardRecord::Progress(entry));
    if (book->IsOpen() && book->GetShownPage() == AkashicRecordBookDialog_cl::kCardListPage) book->RefreshCardList();
}
