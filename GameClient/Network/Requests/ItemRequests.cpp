// Requests of the item group (main 8).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/Requests/RequestValues.h"

#include "Network/Requests/ItemRequests.inc"

// Moving an item onto its own storage and slot sends nothing. The move is
// stamped with the sequence the skill requests share.
bool CQMSocket::send_eSUB_CMD_ITEM_MOVE(const STItemMoveInfo& move) {
    if (move.from.IsSameSlot(move.to)) return false;
    return SendRecord(eSUB_CMD_ITEM_MOVE, STItemMoveRequest{move, NextRequestStamp()},
                      MakeRequestLog(2, "eSUB_CMD_ITEM_MOVE"));
}

bool CQMSocket::send_eSUB_CMD_ITEM_COMBINE(const STItemCombineInfo& combine) {
    if (combine.from.IsSameSlot(combine.to)) return false;
    return SendRecord(eSUB_CMD_ITEM_COMBINE, combine, MakeRequestLog(2, "eSUB_CMD_ITEM_COMBINE"));
}
