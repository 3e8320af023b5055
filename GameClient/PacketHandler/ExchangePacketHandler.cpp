// Play-scene handlers of the player market (main 43): search results, price
// history, interests, sale registration, purchases, recalls and the own
// sales, kept in the exchange manager and shown by the market window.
#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/ServerNumbers.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Framework/UIManager.h"

namespace {

constexpr int kExchangeWindow = 64;
// Serves twice: as the server's result code to compare with, and as the id of the box that shows
// the computed limit.
constexpr std::uint32_t kSaleLimitText = 58302;
constexpr int kSaleLimitBase = 10;
constexpr int kSaleLimitEffect = 14;

// Null has to be expected. Handlers that change the manager do so before asking for the window, so
// without it the data are still current and only the redraw is missed.
ExchangeDialog_cl* OpenMarketWindow() { return InGameWindows::VisibleDialog<ExchangeDialog_cl>(kExchangeWindow); }

// Without a local player the answer is false and GetID is not called. Handlers use this to skip
// data addressed to another character.
bool IsOwnMarketId(std::uint32_t id) {
    const bool me = LocalPlayer::Exists();
    return me && LocalPlayer::GetID() == id;
}

// The code serves as both message id and box id, and no answer callback is passed. Without a
// message box nothing is shown.
void ShowMarketBox(std::uint32_t code, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(static_cast<int>(code), static_cast<int>(code), nullptr, text);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_EXCHANGE_SEARCH(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EXCHANGE_SEARCH");
    STExchangeSearchResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EXCHANGE_SEARCH")) return;
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    // Each answer replaces the whole result list, so an empty answer leaves an empty list. The
    // items are passed by pointer into body, which ends with the handler.
    market.ClearSearchResults();
    for (const STExchangeItem& item : body.items) market.AddSearchResult(&item);
    if (ExchangeDialog_cl* window = OpenMarketWindow()) {
        // The page numbers are set before the list is redrawn. The redraw happens in search mode
        // alone, but the window is told of the replaced list in every mode.
        window->SetSearchPages(static_cast<int>(body.page), static_cast<int>(body.pageCount));
        if (window->GetMode() == ExchangeDialog_cl::kSearchMode) window->RefreshSearchResult();
        window->OnSearchListReplaced();
    }
}

void PlayScene::receive_eSUB_CMD_EXCHANGE_PRICE_HISTORY(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EXCHANGE_PRICE_HISTORY");
    STExchangePriceHistory body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EXCHANGE_PRICE_HISTORY")) return;
    // Checked before the clear below, so an answer for another character leaves the stored history
    // alone.
    if (!IsOwnMarketId(body.characterId)) return;
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    market.ClearPriceHistory();
    for (const STExchangePriceEntry& entry : body.entries) market.AddPriceHistory(&entry);
    // The message's price order is not the window's parameter order: prices of 10, 20 and 30 are
    // passed as 10, 30, 20.
    ExchangeDialog_cl* window = OpenMarketWindow();
    // Passed on only while the entry or the buy popup shows an item.
    if (window && (window->IsEntryPopupOpen() || window->IsBuyPopupOpen()))
        window->OnPriceHistory(body.itemId, body.prices[0], body.prices[2], body.prices[1]);
}

void PlayScene::receive_eSUB_CMD_EXCHANGE_INTEREST_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EXCHANGE_INTEREST_LIST");
    STExchangeInterestList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EXCHANGE_INTEREST_LIST")) return;
    // The body's plain value is the character id here.
    if (!IsOwnMarketId(body.value)) return;
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    // The message is the full list, not a change to it. One without ids leaves no interests.
    market.ClearInterests();
    for (std::uint32_t id : body.itemIds) market.AddInterest(id);
    if (ExchangeDialog_cl* window = OpenMarketWindow(); window && window->IsInterestListShown()) window->SetInterestList();
}

// Character id, exchange id, result, then the added flag.
void PlayScene::receive_eSUB_CMD_EXCHANGE_INTEREST_ITEM(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EXCHANGE_INTEREST_ITEM");
    STSkillChangeResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EXCHANGE_INTEREST_ITEM")) return;
    // The outcome is values[2]. The field named result is the added flag of this message, so the
    // two must not be swapped.
    const std::uint32_t result = body.values[2];
    // A failure is shown whichever character the answer names; the id check guards the change to
    // the interests alone.
    if (result != 0) {
        ShowMarketBox(result);
    } else if (IsOwnMarketId(body.values[0])) {
        CItemExchangeManager& market = CItemExchangeManager::GetInstance();
        if (body.result != 0)
            market.AddInterest(body.values[1]);
        else
            market.RemoveInterest(body.values[1]);
    }
    // Reached after a refusal as well, and after an answer for another character. The window is
    // then simply redrawn from the unchanged manager.
    ExchangeDialog_cl* window = OpenMarketWindow();
    if (!window) return;
    if (window->IsInterestListShown()) window->SetInterestList();
    if (window->GetMode() == ExchangeDialog_cl::kSearchMode) window->RefreshSearchResult();
}

// 58302: the sale limit, 10 and the whole part of the boosters' effect 14.
void PlayScene::receive_eSUB_CMD_EXCHANGE_SELL_REGISTER(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EXCHANGE_SELL_REGISTER");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EXCHANGE_SELL_REGISTER")) return;
    // Success is silent: this handler adds no sale to the manager's list and redraws nothing.
    if (body.value == 0) return;
    // Codes other than the limit need no number and are shown as they came.
    if (body.value != kSaleLimitText) {
        ShowMarketBox(body.value);
        return;
    }
    float bonus = 0.0f;
    // No such effect means no bonus, not an error. The value is set back to 0 in case the failed
    // call wrote to it.
    if (!CBoosterEffectManager::GetInstance().GetEffectValue(kSaleLimitEffect, &bonus)) bonus = 0.0f;
    // The boosters' bonus is a whole number of sales added to the base: one
    // that is none (NaN, an infinity, past the int range) refuses the answer.
    int bonusSales = 0;
    if (!ServerNumbers::ReadInteger(bonus, bonusSales, "receive_eSUB_CMD_EXCHANGE_SELL_REGISTER", "the sale limit bonus"))
        return;
    // Added in 64 bits, since a bonus near the top of the int range plus 10 would overflow an int.
    // A bonus of 3 gives 13.
    const std::int64_t limit = std::int64_t{kSaleLimitBase} + bonusSales;
    ShowMarketBox(kSaleLimitText, std::to_wstring(limit).c_str());
}

// A bought part leaves the rest listed; buying all (or more) removes it.
void PlayScene::receive_eSUB_CMD_EXCHANGE_ITEM_BUY(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EXCHANGE_ITEM_BUY");
    STExchangeBuyResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EXCHANGE_ITEM_BUY")) return;
    if (body.result != 0) {
        ShowMarketBox(body.result);
        return;
    }
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    // The bought entry may no longer be among the results, for example after a newer search. That
    // is no error, and the window is refreshed all the same.
    if (STExchangeItem* item = market.FindExchange(body.exchangeId)) {
        const auto bought = static_cast<std::int16_t>(body.count);
        const auto left = static_cast<std::int16_t>(item->item.count);
        // With 10 listed, buying 4 leaves 6, written into the manager's entry. Buying 10 fails the
        // test and removes the entry, so none stays with a count of 0. After the removal item must
        // not be used.
        if (bought < left)
            item->item.count = static_cast<std::uint16_t>(left - bought);
        else
            market.RemoveSearchResult(body.exchangeId);
    }
    if (ExchangeDialog_cl* window = OpenMarketWindow()) {
        if (window->GetMode() == ExchangeDialog_cl::kSearchMode) window->RefreshSearchResult();
        window->OnSearchListReplaced();
    }
}

void PlayScene::receive_eSUB_CMD_EXCHANGE_ITEM_RECALL(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EXCHANGE_ITEM_RECALL");
    STU32U64 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EXCHANGE_ITEM_RECALL")) return;
    // The 32-bit part is the result and the 64-bit part the sale's id. On a refusal the sale stays
    // in the list.
    if (body.first != 0) {
        ShowMarketBox(body.first);
        return;
    }
    CItemExchangeManager::GetInstance().RemoveRegistration(static_cast<std::int64_t>(body.second));
    // The player's own sales are redrawn in the mode called kBoosterMode; here and in the next
    // handler that is the mode tied to RefreshMyList.
    if (ExchangeDialog_cl* window = OpenMarketWindow(); window && window->GetMode() == ExchangeDialog_cl::kBoosterMode)
        window->RefreshMyList();
}

void PlayScene::receive_eSUB_CMD_EXCHANGE_MY_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_EXCHANGE_MY_LIST");
    STExchangeMyList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_EXCHANGE_MY_LIST")) return;
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    // Nothing is cleared first, unlike the search and interest lists. Sales the message leaves out
    // are not removed here, and an empty list changes nothing.
    for (const STExchangeMyItem& sale : body.items) market.UpdateRegistration(&sale);
    if (ExchangeDialog_cl* window = OpenMarketWindow(); window && window->GetMode() == ExchangeDialog_cl::kBoosterMode)
        window->RefreshMyList();
}
