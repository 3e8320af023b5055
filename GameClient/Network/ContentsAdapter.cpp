/*
 * Turns a click on a landed drop into a pick-up request to the server, or stops it with a message
 * when the gold limit or a full bag is in the way. PickUpDropById only finds the drop and hands it
 * to the player's pick-up action; RequestPickUp does the checks and the sending. The drop itself
 * carries the pending state, set here and cleared by ContentsSnapshot when the server refuses.
 */
#include "Network/ContentsAdapter.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Combat/AttackJudgment.h"
#include "Engine/EngineClock.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/ContentsSnapshot.h"
#include "Network/NetworkServices.h"
#include "Network/ServerNumbers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"

namespace {

// The classification's bag kind (0 the item bag, 13 and 2 their own bags)
// and its flag byte (0x10: the item needs no bag place).
constexpr std::uint8_t kNoBagPlaceFlag = 0x10;
constexpr int kSoulVapourHelpEntry = 10;
constexpr int kSoulVapourHelpPopup = 201;
constexpr int kEtherHelpPopup = 200;
constexpr int kNoRoomHelpPopup = 307;
constexpr int kItemHelpPopup = 203;

// The bag a picked-up item goes to, or -1 when its bag is not tested.
int PickUpBag(std::uint8_t kind) {
    // The result is the bag number HasRoomFor is asked about, which differs from the kind: kind 0
    // is tested as bag 2, kind 2 as bag 4. With -1 the room test is skipped and the request still
    // goes out.
    switch (kind) {
        case 0: return 2;
        case 13: return 13;
        case 2: return 4;
        default: return -1;
    }
}

}  // namespace

bool ContentsAdapter::RequestPickUp(CDropObject* drop) {
    if (!drop) return false;
    // A drop no longer offered counts as under way, so a repeated call sends nothing and still
    // reports true.
    if (!drop->IsOfferedForPickup()) return true;
    ContentsSnapshot& contents = ContentsSnapshot::GetInstance();
    const std::uint64_t serial = drop->GetSerial();
    // The test client asks no server: the drop is marked and ShowItemGetPop completes the pick-up
    // at once.
    if (IsTestClientMode()) {
        drop->SetPickupPending();
        contents.ShowItemGetPop(serial);
        return true;
    }
    const std::uint32_t itemId = drop->GetID();
    IDropPresentation* presentation = NetworkServices::DropPresentation();
    if (presentation) {
        if (itemId == CDropObject::kItemSoulVapour) {
            presentation->MarkHelpDone(kSoulVapourHelpEntry);
            presentation->ShowHelpPopup(kSoulVapourHelpPopup);
        } else if (itemId == CDropObject::kItemEther) {
            presentation->ShowHelpPopup(kEtherHelpPopup);
        }
    }
    if (presentation && presentation->HasInventoryWindow()) {
        if (itemId == CDropObject::kItemGold) {
            CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
            const std::int64_t held = me ? me->GetMoney() : 0;
            // The sum saturates instead of wrapping, and reaching the limit already refuses:
            // 99999999999000 held plus 999 is stopped, plus 998 passes.
            if (ServerNumbers::SaturatingAdd(held, drop->GetAmount()) >= kGoldLimit) {
                presentation->AddSystemMessage(kGoldLimitText);
                return false;
            }
        } else if (itemId != CDropObject::kItemSoulVapour && itemId != CDropObject::kItemEther &&
                   itemId != kItemExemptFromBagTest) {
            const TB_ITEM* item = drop->GetItemRow() ? drop->GetItemRow() : CTableManager::FindItem(itemId);
            const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
            // Without an item row or a classification there is nothing to test, and the request
            // goes out.
            if (classify && !(classify->placeFlags & kNoBagPlaceFlag)) {
                const int bag = PickUpBag(classify->inventoryType);
                if (bag >= 0) {
                    if (!presentation->HasRoomFor(bag, itemId, drop->GetAmount())) {
                        presentation->AddSystemMessage(kNoRoomText);
                        presentation->ShowHelpPopup(kNoRoomHelpPopup);
                        return false;
                    }
                    presentation->ShowHelpPopup(kItemHelpPopup);
                }
            }
        }
    }
    // The 64-bit serial travels as two halves, low first: 0x0000000200000005 is sent as 5, then 2.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_DROP_PICK_UP(
        drop->GetID(), static_cast<std::uint32_t>(serial), static_cast<std::uint32_t>(serial >> 32));
    drop->SetPickupPending();
    contents.GetDropObjectHandler().SetSendLockTime(EngineClock::Now() + kPickUpSendLock);
    return true;
}

// The clicked drop among the drop handler's active (landed) drops; one still
// falling is not offered yet.
void ContentsAdapter::PickUpDropById(const char* serialText) {
    if (!serialText || !*serialText || !g_pObjectMng) return;
    const DropObjectHandler& drops = ContentsSnapshot::GetInstance().GetDropObjectHandler();
    CDropObject* found = nullptr;
    for (int i = 0; i < drops.GetActiveCount() && !found; ++i) {
        CDropObject* drop = drops.GetActiveDrop(i);
        if (!drop) continue;
        char text[32];
        // The serial is printed as a signed number, so one with its top bit set must be given with
        // a minus sign. The texts must match exactly: "007" does not find serial 7.
        std::snprintf(text, sizeof(text), "%" PRId64, static_cast<std::int64_t>(drop->GetSerial()));
        if (std::strcmp(text, serialText) == 0) found = drop;
    }
    CMyPlayer* me = g_pObjectMng->GetMyPlayer();
    if (found && me) (void)me->ActionPickup(found);
}
