#pragma once
// The slot widgets of drag and drop: what a window hands the in-game panel
// when a drag starts on one of its slots, and what the panel hands the
// target window's drop operation. Every widget carries the number of the
// window it belongs to, the slot number and the index within its kind; the
// kinds add the table rows of what they show. A window owns its widgets
// (made on first use, reused, deleted when the window is destroyed).
#include <cstdint>
#include <string>

#include "Network/Records/ItemRecords.h"

struct TB_AKASHIC_RECORDS;
struct TB_GESTURE;
struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
struct TB_ITEM_SCRIPT;
struct TB_SKILL;
struct TB_SKILL_SCRIPT;

class VUserInterfaceSlot {
public:
    virtual ~VUserInterfaceSlot() = default;
    void SetSlot(int dialog, int slot, int index) {
        m_iDialog = dialog;
        m_iSlot = slot;
        m_iIndex = index;
    }
    int GetDialogNumber() const { return m_iDialog; }
    int GetSlotNumber() const { return m_iSlot; }
    int GetSlotIndex() const { return m_iIndex; }

protected:
    int m_iDialog = -1;
    int m_iSlot = -1;
    int m_iIndex = -1;
};

// A skill: its tb_Skill and tb_Skill_Script rows and its icon name.
class VUserInterfaceSkill : public VUserInterfaceSlot {
public:
    // False (and the rows cleared) when the skill has no tb_Skill row.
    bool Set(int dialog, int slot, int index, std::uint32_t skillId);
    const TB_SKILL* GetSkillRow() const { return m_pSkill; }
    const TB_SKILL_SCRIPT* GetScriptRow() const { return m_pScript; }
    std::uint32_t GetSkillId() const;
    // The icon name without its extension (empty without a script row).
    const std::wstring& GetName() const { return m_Name; }

private:
    const TB_SKILL* m_pSkill = nullptr;
    const TB_SKILL_SCRIPT* m_pScript = nullptr;
    std::wstring m_Name;
};

// A gesture: its tb_Gesture row.
class VUserInterfaceSocial : public VUserInterfaceSlot {
public:
    bool Set(int dialog, int slot, int index, std::uint32_t gestureId);
    const TB_GESTURE* GetGestureRow() const { return m_pGesture; }
    std::uint32_t GetGestureId() const;

private:
    const TB_GESTURE* m_pGesture = nullptr;
};

// An akashic card: the card's item row and card record, and the card id
// (the widget's unique id) that names the card to the card book.
class VUserInterfaceCard : public VUserInterfaceSlot {
public:
    // False (rows cleared) when the item or its card record is missing.
    bool Init(int dialog, int slot, int index, std::uint32_t cardItemId);
    void SetUniqueId(std::uint64_t cardId) { m_uCardId = cardId; }
    std::uint64_t GetUniqueId() const { return m_uCardId; }
    std::uint32_t GetCardItemId() const { return m_uCardItemId; }
    const TB_ITEM* GetItemRow() const { return m_pItem; }
    const TB_AKASHIC_RECORDS* GetCardRecord() const { return m_pRecord; }

private:
    std::uint64_t m_uCardId = 0;
    std::uint32_t m_uCardItemId = 0;
    const TB_ITEM* m_pItem = nullptr;
    const TB_AKASHIC_RECORDS* m_pRecord = nullptr;
};

// An item: the item record {item id, count} and the item's classify row.
class VUserInterfaceItem : public VUserInterfaceSlot {
public:
    struct ItemRecord {
        std::uint32_t itemId = 0;
        int count = 0;
    };
    // False (data cleared) when the item has no tb_Item row.
    bool Init(const ItemRecord& record, const TB_ITEM_CLASSIFY* classify, int dialog, int slot, int index);
    bool HasItemData() const { return m_pItem != nullptr; }
    std::uint32_t GetItemId() const { return m_Record.itemId; }
    int GetCount() const { return m_Record.count; }
    const TB_ITEM* GetItemRow() const { return m_pItem; }
    const TB_ITEM_CLASSIFY* GetClassifyRow() const { return m_pClassify; }

private:
    ItemRecord m_Record;
    const TB_ITEM* m_pItem = nullptr;
    const TB_ITEM_CLASSIFY* m_pClassify = nullptr;

    // ===== worn item slot block =====
public:
    static constexpr unsigned kFlagEmpty = 0x2;
    VUserInterfaceItem() = default;
    VUserInterfaceItem(const VUserInterfaceItem&) = default;
    VUserInterfaceItem& operator=(const VUserInterfaceItem&) = default;
    // Fills the widget from an item instance: the item, classify and script
    // rows, a copy of the instance, the bag; shown byte 1, preview-used 0.
    // An item or classify id without its row is logged ("Wrong Item ID",
    // "Wrong Item Classify ID") and leaves the widget empty (false).
    bool Init(int dialog, int movieSlot, int position, const STItemInfo& data, int bag, bool checkUsable);
    // Empties the widget: flags 2, rows and instance dropped.
    void ClearItem();
    bool IsSlotEmpty() const { return (m_uFlags & kFlagEmpty) != 0; }
    unsigned GetFlags() const { return m_uFlags; }
    const STItemInfo& GetItemData() const { return m_Data; }
    const TB_ITEM_SCRIPT* GetScriptRow() const { return m_pScript; }
    int GetBag() const { return m_iBag; }
    void SetDyeId(std::uint32_t dyeId) { m_Data.dyeId = dyeId; }
    std::uint8_t GetShown() const { return m_uShown; }
    void SetShown(std::uint8_t shown) { m_uShown = shown; }
    std::uint8_t GetPreviewUsed() const { return m_uPreviewUsed; }
    void SetPreviewUsed(std::uint8_t used) { m_uPreviewUsed = used; }
    int GetLimitState() const { return m_iLimitState; }
    // Keeps the state and draws it: "SetLimitEffect"(owner, movie slot,
    // state) on the in-game panel's icon manager (no value, no call).
    virtual void SetLimitEffect(int state);
    // Draws the widget's icon on the icon manager: "DrawSlot"(owner, movie
    // slot, visible, item id or 0, part index).
    virtual void Redraw(bool visible, int partIndex, int unused);
    int GetRedrawPartIndex() const { return m_iPartIndex; }

private:
    STItemInfo m_Data;
    const TB_ITEM_SCRIPT* m_pScript = nullptr;
    unsigned m_uFlags = kFlagEmpty;
    int m_iBag = -1;
    int m_iLimitState = 0;
    int m_iPartIndex = 0;
    std::uint8_t m_uShown = 0;
    std::uint8_t m_uPreviewUsed = 0;
    // ===== end of worn item slot block =====

    // ===== slot marks (the storage windows' redraw bookkeeping) =====
public:
    static constexpr unsigned kMarkFresh = 0x2;  // put in since the last full refresh
    static constexpr unsigned kMarkDrawn = 0x10; // the icon is on the movie
    unsigned GetMarks() const { return m_uMarks; }
    bool HasMark(unsigned mark) const { return (m_uMarks & mark) != 0; }
    void SetMark(unsigned mark) { m_uMarks |= mark; }
    void ClearMark(unsigned mark) { m_uMarks &= ~mark; }
    // Draws (or takes away) the icon and keeps the drawn mark.
    void DrawSlot(bool visible) {
        Redraw(visible, GetRedrawPartIndex(), 0);
        if (visible) SetMark(kMarkDrawn);
        else ClearMark(kMarkDrawn);
    }

private:
    unsigned m_uMarks = 0;
    // ===== end of slot marks =====
};
