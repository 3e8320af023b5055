// The play scene's cash-shop and gacha messages (main 9, subs 32 to 50):
// the catalogue, tab, banner and purchase-count lists, purchase and gift
// results, saved try-on sets, the charge page's address and the gacha
// results. Each logs its own name and reads its whole body; a body that
// does not read (a count beyond the bytes left, a refused text) is dropped
// whole. Each window is the data's only consumer; while it does not exist
// (or the panel withholds its windows) the decoded records are dropped.
#include <cstdint>
#include <string_view>

#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Framework/WebAddress.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Shop/GachaDialogs_cl.h"
#include "UI/Dialog/Shop/WebCashShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace CashShopHandlers {

void LogUnreadable(const char* handler) { CDebugLog::ShowLog(1, "%s : unreadable body", handler); }

// Shared front of the five list handlers whose readers are plain functions: it logs the handler's
// name, runs the reader, and on failure logs a second line and returns false so that the caller
// leaves. List is deduced from both the reader and the record, so a reader that does not match its
// record fails to compile.
template <class List>
bool ReadCashShopList(XPacket& packet, const char* handler, bool (*read)(XPacket&, List&), List& list) {
    CDebugLog::ShowLog(2, "%s", handler);
    if (read(packet, list)) return true;
    LogUnreadable(handler);
    return false;
}

// Looked up again for each message and not kept in between; each caller tests the result for null.
CashShopUI_cl* Shop() { return InGameWindows::Dialog<CashShopUI_cl>(InGameWindowIndex::kCashShop); }

// Flips the window through the panel, so a caller that wants it open or closed must look at IsOpen
// first. Without a panel nothing happens.
void Toggle(int index) {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(index, nullptr);
}

}  // namespace CashShopHandlers

void PlayScene::receive_eSUB_CMD_SHOP_CASH_LOAD(XPacket& packet) {
    STCashShopProductList list;
    if (!CashShopHandlers::ReadCashShopList(packet, "receive_eSUB_CMD_SHOP_CASH_LOAD", &ReadCashShopProducts, list))
        return;
    // Just the value 1 in `last` is passed on as true; 0, 2 or 255 all give false.
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnCashLoad(list.products, list.last == 1);
}
void PlayScene::receive_eSUB_CMD_SHOP_CASH_UPDATE(XPacket& packet) {
    STCashShopProductList list;
    if (!CashShopHandlers::ReadCashShopList(packet, "receive_eSUB_CMD_SHOP_CASH_UPDATE", &ReadCashShopProducts,
                                            list))
        return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnCashUpdate(list.products, list.last == 1);
}
void PlayScene::receive_eSUB_CMD_SHOP_CASH_TAB_LOAD(XPacket& packet) {
    STCashShopTabList list;
    if (!CashShopHandlers::ReadCashShopList(packet, "receive_eSUB_CMD_SHOP_CASH_TAB_LOAD", &ReadCashShopTabs, list))
        return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnTabLoad(list.tabs);
}
void PlayScene::receive_eSUB_CMD_SHOP_CASH_TAB_UPDATE(XPacket& packet) {
    STCashShopTabList list;
    if (!CashShopHandlers::ReadCashShopList(packet, "receive_eSUB_CMD_SHOP_CASH_TAB_UPDATE", &ReadCashShopTabs, list))
        return;
    // An update goes through the same window method as the first load, so the window is not told
    // which of the two messages brought the tabs.
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnTabLoad(list.tabs);
}
void PlayScene::receive_eSUB_CMD_SHOP_BANNER_LOAD(XPacket& packet) {
    STCashShopBannerList list;
    if (!CashShopHandlers::ReadCashShopList(packet, "receive_eSUB_CMD_SHOP_BANNER_LOAD", &ReadCashShopBanners, list))
        return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnBannerLoad(list.banners);
}

void PlayScene::receive_eSUB_CMD_SHOP_CASH_BUY_COUNT_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_CASH_BUY_COUNT_LOAD");
    STCashBuyCountList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_SHOP_CASH_BUY_COUNT_LOAD")) return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnBuyCountLoad(list.counts);
}
void PlayScene::receive_eSUB_CMD_SHOP_CASH_BUY_COUNT_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_CASH_BUY_COUNT_UPDATE");
    STCashBuyCountList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_SHOP_CASH_BUY_COUNT_UPDATE")) return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnBuyCountLoad(list.counts);
}

void PlayScene::receive_eSUB_CMD_SHOP_CASH_BUY(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_CASH_BUY");
    STCashBuyResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_CASH_BUY")) return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) {
        // The flag tells a purchase (false) from a gift; the gift handler hands its ids to the
        // same method with true.
        shop->OnBuyResult(body.ids, false);
        shop->OnCashBuy(body.appearances);
    }
    // The equipment window is served on its own, whether or not the shop window exists. A purchase
    // without appearances skips the lookup.
    if (!body.appearances.empty())
        if (auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex))
        {
            std::vector<CashShopAppearance> bought;
            bought.reserve(body.appearances.size());
            // The braces fill the record by position, value first and serial second, so a change
            // in the order of its members would change what each one receives.
            for (const STSerialValue& entry : body.appearances) bought.push_back({entry.value, entry.serial});
            equipment->OnAppearanceBought(bought);
        }
}

void PlayScene::receive_eSUB_CMD_SHOP_CASH_GIFT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_CASH_GIFT");
    STCashGiftResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_CASH_GIFT")) return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnBuyResult(body.ids, true);
}

void PlayScene::receive_eSUB_CMD_SHOP_CASH_SET_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_CASH_SET_LOAD");
    STCashShopSetList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_CASH_SET_LOAD")) return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnSetPresetLoad(body.sets);
}

void PlayScene::receive_eSUB_CMD_SHOP_CASH_SET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_CASH_SET");
    STCashShopSet body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_CASH_SET")) return;
    if (CashShopUI_cl* shop = CashShopHandlers::Shop()) shop->OnSetPresetSave(body);
}

void PlayScene::receive_eSUB_CMD_SHOP_CASH_SET_DEL(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_CASH_SET_DEL");
    // The body is one byte, the slot number; slot 3 reaches the window as index 3 - 1 = 2.
    STValueBody<std::uint8_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_CASH_SET_DEL")) return;
    // Slots count from 1; slot 0 wraps to index 255, which names no set.
    if (CashShopUI_cl* shop = CashShopHandlers::Shop())
        shop->OnSetPresetDelete(static_cast<std::uint8_t>(body.value - 1));
}

void PlayScene::receive_eSUB_CMD_SHOP_GET_URL(XPacket& packet) {
    namespace C = CashShopHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_GET_URL");
    STShopUrl body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_GET_URL")) return;
    auto* page = InGameWindows::Dialog<WebCashShopDialog_cl>(WebCashShopDialog_cl::kWindowIndex);
    if (!page) return;
    // Ended before the checks below, so that the loading state is also over after a refusal, for a
    // page already open and for an address that is not accepted.
    page->SetLoading(false);
    // Any value but 0 stops here. So does an open page, because the toggle at the end would close
    // it.
    if (body.value != 0 || page->IsOpen()) return;
    // The text comes from the server, so its form is checked before the page gets it; a refused
    // address leaves the page's former one in place.
    if (!WebAddress::IsPlain(body.url)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_SHOP_GET_URL>> not a plain web address, the page stays closed");
        return;
    }
    // Set before the toggle, so that the page already has its address when it opens.
    page->SetPageAddress(body.url);
    C::Toggle(WebCashShopDialog_cl::kWindowIndex);
}

void PlayScene::receive_eSUB_CMD_SHOP_GACHA_RES(XPacket& packet) {
    namespace C = CashShopHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SHOP_GACHA_RES");
    STGachaResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SHOP_GACHA_RES")) return;
    // The use window gives way to the result. The toggle would open a closed window, hence the
    // test of IsOpen.
    if (auto* use = InGameWindows::Dialog<GachaUseDialog_cl>(GachaUseDialog_cl::kWindowIndex); use && use->IsOpen())
        C::Toggle(GachaUseDialog_cl::kWindowIndex);
    auto* result = InGameWindows::Dialog<GachaResultDialog_cl>(GachaResultDialog_cl::kWindowIndex);
    if (!result) return;
    // Cleared for an empty answer too; otherwise the entries below would be added to those of the
    // previous result.
    result->ClearResults();
    for (const STTwoU32& entry : body.entries) result->AddResult(entry);
    // Three outcomes: no entries close an open window, entries for an open window are shown in
    // place, and entries for a closed window open it. With two entries and the window already
    // open, both are added and GetCurrentResult runs without a toggle, which would close it.
    if (body.entries.empty()) {
        if (result->IsOpen()) C::Toggle(GachaResultDialog_cl::kWindowIndex);
    } else if (result->IsOpen()) {
        result->GetCurrentResult();
    } else {
        C::Toggle(GachaResultDialog_cl::kWindowIndex);
    }
}
