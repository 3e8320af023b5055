/*
 * Gathers the table rows behind a capsule item and answers the questions asked before it is used.
 * Find fills a Capsule, Kind reads the gacha kind from its group, and KindOf turns that kind into
 * a message id and a sound. HasRoom and IsPeriodOver stand apart, reading the open inventory
 * windows and the server clock. Nothing is kept between calls.
 */
#include "UI/Dialog/Shop/GachaRules.h"

#include <ctime>

#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace GachaRules {

namespace {

// Indexed by gacha kind, so the order matters: kind 1 gives 45307 and kind 2 gives 45306.
constexpr KindEntry kKinds[] = {
    {45305, "Gacha_System_Loading_Normal"},
    {45307, "Gacha_System_Loading_Akashic"},
    {45306, "Gacha_System_Loading_Broach"},
    {45308, "Gacha_System_Loading_Normal"},
};
constexpr std::uint8_t kCubeItemType = 94;
constexpr int kCubeWindow = 52;

}  // namespace


Capsule Find(std::uint32_t itemId) {
    Capsule c;
    c.item = CTableManager::FindItem(itemId);
    // Without the item row all four pointers stay null; with it, each of the others can still be
    // null on its own.
    if (!c.item) return c;
    c.classify = CTableManager::FindItemClassify(c.item->classifyId);
    c.script = CTableManager::FindItemScript(c.item->scriptId);
    // Only the low 16 bits of the use value select the group: 0x00020007 looks up group 7.
    c.group = CTableManager::FindRandomGetGroup(static_cast<std::uint16_t>(c.item->useValue & 0xFFFF));
    return c;
}

std::wstring IconPath(const TB_ITEM* item, const TB_ITEM_SCRIPT* script) {
    return item && script ? script->iconName + L".png" : std::wstring();
}
std::wstring FramePath(const TB_ITEM* item) {
    return item ? UIManager::GetSlotMaskIconPathW(item->grade) : std::wstring();
}
std::wstring Name(const TB_ITEM_SCRIPT* script) { return script ? script->markedText : std::wstring(); }

int Kind(const Capsule& capsule) { return capsule.group ? capsule.group->gachaKind : -1; }

KindEntry KindOf(int kind) {
    // Also catches the -1 that Kind returns without a group, before it could index the table.
    if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return {-1, nullptr};
    return kKinds[kind];
}

bool HasRoom(std::uint8_t itemType, int n) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return false;
    if (itemType == kCubeItemType) {
        const auto* cube = panel->GetDialogAs<CubeInventoryDialog_cl>(kCubeWindow);
        return cube && cube->FindNthFreeSlot(n) != -1;
    }
    const auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    // Type 55 looks in bag 2, type 106 in bag 4 and the other types in bag 13.
    const int bag = itemType == 55 ? 2 : itemType == 106 ? 4 : 13;
    return inventory && inventory->FindEmptySlot(bag, n) != -1;
}

std::int64_t EndOfDay(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // Hour 24 is out of range on purpose: mktime normalises it, so day 31 of a 31-day month
    // becomes 00:00 on the 1st of the next.
    t.tm_hour = 24;
    // Lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

bool IsPeriodOver(const TB_RANDOM_GET_GROUP* group) {
    if (!group || group->expiryFlag != 1) return false;
    // The clock reads 0 until the first server time arrived.
    const std::int64_t now = CGameServerTimeManager::GetInstance().GetServerTime();
    // Strictly greater, so the period still runs at the midnight second itself.
    return now > EndOfDay(group->endYear, group->endMonth, group->endDay);
}

}  // namespace GachaRules
