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

private:
    std::uint32_t m_dwID;
    int m_iType;
    const TB_ITEM* m_pTblItem = nullptr;
    const TB_ITEM_SCRIPT* m_pTblScript = nullptr;
};
