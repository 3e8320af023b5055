#pragma once
// The game plug-in's item: its id, its type and the table rows the client
// binds to it (the item row and its script row; null when none).
#include <cstdint>

struct TB_ITEM;
struct TB_ITEM_SCRIPT;

class CItem {
public:
    explicit CItem(std::uint32_t id = 0, int type = -1) : m_dwID(id), m_iType(type) {}
    virtual ~CItem() = default;

    std::uint32_t GetID() const { return m_dwID; }
    int GetType() const { return m_iType; }
    void SetType(int type) { m_iType = type; }
    const TB_ITEM* GetTblItem() const { return m_pTblItem; }
    void SetTblItem(const TB_ITEM* row) { m_pTblItem = row; }
    const TB_ITEM_SCRIPT* GetTblScript() const { return m_pTblScript; }
    void SetTblScript(const TB_ITEM_SCRIPT* row) { m_pTblScript = row; }
    // Shows or hides the item's model on its wearer; `flag` says how (kept
    // for the renderer as given).
    void ShowEntity(bool show, int flag) {
        m_bEntityShown = show;
        m_iShowFlag = flag;
    }
    bool IsEntityShown() const { return m_bEntityShown; }
    int GetShowFlag() const { return m_iShowFlag; }

private:
    std::uint32_t m_dwID;
    int m_iType;
    const TB_ITEM* m_pTblItem = nullptr;
    const TB_ITEM_SCRIPT* m_pTblScript = nullptr;
    bool m_bEntityShown = true;
    int m_iShowFlag = 0;
};

// The items a mover wears, one per equipment slot (not owned).
class CEquipItem {
public:
    static constexpr int kSlotCount = 32;

    // False (nothing changed) for a slot outside 0..kSlotCount-1.
    bool SetEquipItem(int slot, CItem* item) {
        if (slot < 0 || slot >= kSlotCount) return false;
        m_slots[slot] = item;
        return true;
    }
    // The item in the slot, or null (also for a slot out of range).
    CItem* GetEquipItem(int slot) const { return slot >= 0 && slot < kSlotCount ? m_slots[slot] : nullptr; }
    bool IsEquip(int slot) const { return GetEquipItem(slot) != nullptr; }

private:
    CItem* m_slots[kSlotCount] = {};
};
