/*
 * Answers the catalogue's questions by fetching the live player, dialog, clock or login object at
 * the moment of the call, so nothing is cached here and two calls can give different results. A
 * missing player, a missing window or a clock that is not yet valid turns into 0, false or an
 * empty list. Callers therefore need no null checks, but they cannot tell such a 0 from a real one
 * unless they ask HasPlayer first. Item queries read the dialogs directly, and HoldsItem builds on
 * WornCostumeItems.
 */
#include "UI/Dialog/Shop/CashShopGameWorld.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CWMAuthManager.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGameWindows.h"

namespace CashShopGameWorldParts {

// Keys of the player's looks: 0..3 the created ones, 4..7 the current ones
// (0: the created), 8 the face.
constexpr int kCurrentLookKey = 4, kFaceKey = 8;
// WornCostumeItems looks at pages 0 and 3 only, positions 0 to 13 on both, which makes 28 slot
// look-ups per call.
constexpr int kWornPages[] = {0, 3};
constexpr int kWornPositions = 14;

}  // namespace CashShopGameWorldParts

const CashShopGameWorld& CashShopGameWorld::Instance() {
    static const CashShopGameWorld world;
    return world;
}

bool CashShopGameWorld::HasPlayer() const { return GetMyPlayer() != nullptr; }
int CashShopGameWorld::PlayerClass() const {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetClass() : 0;
}
int CashShopGameWorld::PlayerLevel() const {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetLevel() : 0;
}
std::int64_t CashShopGameWorld::PlayerCash() const {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetCash() : 0;
}
std::uint16_t CashShopGameWorld::CreatedLook(int kind) const {
    const CMyPlayer* me = GetMyPlayer();
    return me && kind >= 0 && kind < 4 ? me->GetAppearanceKey(kind) : 0;
}
// Kind 2 reads key 4 + 2 = 6. The upper bound matters: kind 4 would land on key 8, the face. A
// stored 0 is returned as it is, so falling back to CreatedLook is left to the caller.
std::uint16_t CashShopGameWorld::CurrentLook(int kind) const {
    const CMyPlayer* me = GetMyPlayer();
    return me && kind >= 0 && kind < 4 ? me->GetAppearanceKey(CashShopGameWorldParts::kCurrentLookKey + kind) : 0;
}
std::uint16_t CashShopGameWorld::FaceId() const {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetAppearanceKey(CashShopGameWorldParts::kFaceKey) : 0;
}

// A negative slot from either window means there is no such place. The cube bag has a window of
// its own; any other bag number goes to the inventory unchanged.
bool CashShopGameWorld::HasFreePlace(int bag, int n) const {
    namespace P = CashShopGameWorldParts;
    if (bag == kCubeBag) {
        const auto* cube = InGameWindows::Dialog<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex);
        return cube && cube->FindNthFreeSlot(n) >= 0;
    }
    const auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    return inventory && inventory->FindEmptySlot(bag, n) >= 0;
}

// The bag is ignored: the search goes by item id alone, through the inventory and then the worn
// items. The cube inventory is not searched.
bool CashShopGameWorld::HoldsItem(std::uint32_t itemId, int /*bag*/) const {
    namespace P = CashShopGameWorldParts;
    if (const auto* inventory = InGameWindows::Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex))
        if (inventory->FindItemById(itemId)) return true;
    for (const auto& [id, serial] : WornCostumeItems())
        if (id == itemId) return true;
    return false;
}

// Lists page 0 before page 3. The id is tested while still in its own type, so an id of 0 or below
// is dropped before the cast to unsigned. Without the equipment window the result looks the same
// as wearing nothing.
std::vector<std::pair<std::uint32_t, std::int64_t>> CashShopGameWorld::WornCostumeItems() const {
    namespace P = CashShopGameWorldParts;
    std::vector<std::pair<std::uint32_t, std::int64_t>> worn;
    const auto* equipment = InGameWindows::Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    if (!equipment) return worn;
    for (const int page : P::kWornPages)
        for (int position = 0; position < P::kWornPositions; ++position)
            if (const STItemInfo* item = equipment->FindEquipSlot(page, position); item && item->itemId > 0)
                worn.push_back({static_cast<std::uint32_t>(item->itemId), item->serial});
    return worn;
}

// While the clock is not valid this gives 0, so a remaining time worked out as end minus Now()
// comes out as the whole end value.
std::int64_t CashShopGameWorld::Now() const {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}
int CashShopGameWorld::AccountAge() const { return CGeneral::GetInstance().m_iAge; }
bool CashShopGameWorld::IsClassOpen(int characterClass) const {
    return CGeneral::GetInstance().IsCharacterClassOpen(characterClass);
}
void CashShopGameWorld::AppendChargeNumber(std::wstring& text) const {
    CWMAuthManager::GetInstance().AppendSiteCode(&text);
}
