// The play scene's handlers of the cash-shop catalogue, tab and banner lists.
// Each logs its own name and reads its whole list; a list that does not read
// (a count beyond the bytes left, a refused banner text) is dropped whole.
// The cash-shop window is the lists' only consumer; while it does not exist
// the decoded lists are dropped, as the window's entry points would be
// skipped.
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ShopRecords.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"

namespace {

void LogUnreadable(const char* handler) { CDebugLog::ShowLog(1, "%s : unreadable body", handler); }

template <class List>
void ReadCashShopList(XPacket& packet, const char* handler, bool (*read)(XPacket&, List&)) {
    CDebugLog::ShowLog(2, "%s", handler);
    List list;
    if (!read(packet, list)) return LogUnreadable(handler);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_SHOP_CASH_LOAD(XPacket& packet) {
    ReadCashShopList<STCashShopProductList>(packet, "receive_eSUB_CMD_SHOP_CASH_LOAD", &ReadCashShopProducts);
}
void PlayScene::receive_eSUB_CMD_SHOP_CASH_UPDATE(XPacket& packet) {
    ReadCashShopList<STCashShopProductList>(packet, "receive_eSUB_CMD_SHOP_CASH_UPDATE", &ReadCashShopProducts);
}
void PlayScene::receive_eSUB_CMD_SHOP_CASH_TAB_LOAD(XPacket& packet) {
    ReadCashShopList<STCashShopTabList>(packet, "receive_eSUB_CMD_SHOP_CASH_TAB_LOAD", &ReadCashShopTabs);
}
void PlayScene::receive_eSUB_CMD_SHOP_CASH_TAB_UPDATE(XPacket& packet) {
    ReadCashShopList<STCashShopTabList>(packet, "receive_eSUB_CMD_SHOP_CASH_TAB_UPDATE", &ReadCashShopTabs);
}
void PlayScene::receive_eSUB_CMD_SHOP_BANNER_LOAD(XPacket& packet) {
    ReadCashShopList<STCashShopBannerList>(packet, "receive_eSUB_CMD_SHOP_BANNER_LOAD", &ReadCashShopBanners);
}
