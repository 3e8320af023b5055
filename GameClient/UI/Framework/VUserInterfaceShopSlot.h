#pragma once
// One row of the NPC shop's list: a tb_Shop row with the item rows it shows.
// The slot words: the list word holds the kind (5), both index words the
// row's index in its tab, the limit word the row's restriction (0 usable, 1
// level, 2 class, 3 both). Flag 1 marks a row sent to the movie, flag 2 a
// hidden row (one that could not be set up).
#include <cstdint>
#include <vector>

#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/ScaleformValue.h"

struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
struct TB_ITEM_SCRIPT;
struct TB_SHOP;

class VUserInterfaceShopSlot : public VUserInterfaceSlot {
public:
    static constexpr int kShopSlotKind = 5;
    static constexpr int kListValues = 21;
    static constexpr unsigned kRowSent = 0x1;
    static constexpr unsigned kRowHidden = 0x2;

    // The player a row is judged for (level and class) and the shop state.
    struct Viewer {
        int level = 0;
        int characterClass = 0;
    };
    struct ListContext {
        std::uint16_t customerGroup = 0;
        bool isFunction16 = false;
        std::int64_t now = 0;
    };

    // Restriction of an item for a viewer: 0 usable, 1 level, 2 class, 3 both.
    // withSubKindRule applies the row rule of classification sub-kind 126
    // (an item the player has outgrown); the shown value (list value 9) does
    // not.
    static int RestrictionOf(const TB_ITEM& item, const TB_ITEM_CLASSIFY& classify, const Viewer& viewer,
                             bool withSubKindRule);
    // The purchases a limited row (limit kind 1 or 2) still allows the
    // customer group: its limit count without a record, twice the count for
    // a kind-1 record with the double flag, less what was bought, never
    // below 0.
    static int RemainingPurchases(const TB_SHOP& row, std::uint16_t group);

    // Sets the row up; false (the row stays hidden) without the item or its
    // classification, or without the item's script row.
    bool Init(int index, const TB_SHOP& row, const Viewer& viewer);
    void Show(bool, int, int) override {}

    // The 21 values of "SetList" for the row, and whether the row can be
    // bought; empty when the row is not sent (hidden, or text 312 missing).
    std::vector<Scaleform::GFx::Value> ListValues(const ListContext& context, bool& notPurchasable) const;

    bool IsHidden() const { return (m_uSlotFlags & kRowHidden) != 0; }
    void SetSent() { m_uSlotFlags |= kRowSent; }
    int GetRowIndex() const { return m_iSlotIndex; }
    int GetRestriction() const { return m_iLimitState; }
    bool IsNotPurchasable() const { return m_bNotPurchasable; }
    void SetNotPurchasable(bool value) { m_bNotPurchasable = value; }
    const TB_ITEM* GetItemRow() const { return m_pItem; }
    const TB_ITEM_CLASSIFY* GetClassifyRow() const { return m_pClassify; }
    const TB_ITEM_SCRIPT* GetScriptRow() const { return m_pScript; }
    const TB_SHOP* GetShopRow() const { return m_pShop; }

private:
    const TB_ITEM* m_pItem = nullptr;
    const TB_ITEM_CLASSIFY* m_pClassify = nullptr;
    const TB_ITEM_SCRIPT* m_pScript = nullptr;
    const TB_SHOP* m_pShop = nullptr;
    bool m_bNotPurchasable = false;
    int m_iShownRestriction = 0;
};
