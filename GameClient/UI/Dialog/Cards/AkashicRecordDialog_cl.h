#pragma once
// The akashic card window (in-game window 50): the card it works on, the
// card put back into the compose slot by its item-drop operation, and the
// results it shows ("ShowResultUI", "OnMakeResult", "ResetCurrentPage",
// "OnItemDrop"), each one call on the root value (skipped while it is
// unbound) and kept.
#include <cstdint>
#include <span>
#include <vector>

#include "Network/Records/ItemRecords.h"

#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

class AkashicRecordDialog_cl : public InGameWindow_cl<AkashicRecordDialog_cl, 50> {
public:
    static constexpr const char* kClassName = "AkashicRecordDialog_cl";
    // A card item of the inventory put into the open window by its serial
    // (recorded in the script journal).
    bool AddItemBySerial(std::int64_t serial) { return ItemHandOff::RecordSerial(kClassName, "AddItemBySerial", serial); }
    static std::span<const UICallbackEntry> CallbackTable();

    struct ResultShown {
        int kind = 0;
        std::uint32_t cardItemId = 0;
        int value = 0;
        std::uint32_t previous = 0;
        std::uint32_t progress = 0;
        bool operator==(const ResultShown&) const = default;
    };
    std::uint32_t GetCurrentCard() const { return m_uCurrentCard; }
    void SetCurrentCard(std::uint32_t card) { m_uCurrentCard = card; }
    void ShowResultUI(int kind, std::uint32_t cardItemId, int value, std::uint32_t previous, std::uint32_t progress);
    const std::vector<ResultShown>& GetResultsShown() const { return m_Results; }
    void OnMakeResult();
    int GetMakeResultCount() const { return m_iMakeResults; }
    void ResetCurrentPage();
    int GetPageResetCount() const { return m_iPageResets; }
    // An item slot dropped on the window: a card goes into the compose slot.
    void OnItemDrop(int type, int slot, const STItemInfo& item);
    std::int64_t GetComposeSlotSerial() const { return m_i64ComposeSerial; }
    int GetItemDropCount() const { return m_iDrops; }

private:
    std::uint32_t m_uCurrentCard = 0;
    std::vector<ResultShown> m_Results;
    int m_iMakeResults = 0;
    int m_iPageResets = 0;
    int m_iDrops = 0;
    std::int64_t m_i64ComposeSerial = 0;
};
