#pragma once
// The skill reset popup (in-game window 63, movie "cashskillinitializepopup",
// root value "SkillResetDialog"): spends one reset ticket on one learned skill
// or one chosen branch of the current skill set. Opened with the ticket's
// place in the inventory (an STItemPos); without a ticket there it closes at
// once. While open, every inventory slot holding the ticket's item is marked
// in use; closing frees them.
//
// The popup keeps the ticket's item id, serial and place, never the slot:
// the confirm finds the slot again by serial (a ticket that has gone makes
// the confirm do nothing). The server does the reset; its answer (6, 122)
// closes the popup.
#include <cstdint>
#include <map>
#include <span>

#include "Network/Records/ItemRecords.h"
#include "UI/Framework/InGameWindow_cl.h"

class SkillResetDialog_cl : public InGameWindow_cl<SkillResetDialog_cl, 63> {
public:
    static constexpr const char* kClassName = "SkillResetDialog_cl";
    static constexpr const char* kRootName = "SkillResetDialog";
    static constexpr int kBranchKeyBase = 10000;
    static constexpr int kSkillSlots = 40;
    static std::span<const UICallbackEntry> CallbackTable();

    // Kind 0 may be reset; 1 is blocked (a branch is chosen, or a learned
    // skill needs it at level 1); 2 is one of the class's base skills.
    struct Entry {
        std::uint16_t scriptId = 0;
        std::int32_t position = 0;
        std::int32_t kind = 0;
        std::uint32_t divideId = 0;
        std::uint32_t divergenceId = 0;
        std::uint8_t level = 0;
        std::uint8_t pointCost = 0;
        bool operator==(const Entry&) const = default;
    };

    // The ticket the next opening without data uses (the bag's use of a
    // ticket: its toggle may wait for the movie to load, which keeps no
    // data). Taken by that opening.
    void SetOpeningTicket(const STItemPos& where) {
        m_OpeningTicket = where;
        m_bOpeningTicket = true;
    }
    void Create() override;
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;

    // The list of the current skill set: skill entries under their divide
    // id, branch entries under their group + 10000.
    void BuildResetList();
    // One "SetList" per entry in ascending key.
    void FillList();
    const std::map<std::int32_t, Entry>& GetEntries() const { return m_Entries; }
    std::int32_t GetSelectedKey() const { return m_iSelectedKey; }
    void SelectEntry(std::int32_t key) { m_iSelectedKey = key; }
    bool HasTicket() const { return m_bTicket; }
    // Sends (6, 122) for the selected resettable entry with the ticket's
    // current place; false (nothing sent) otherwise.
    bool Confirm();
    void Cancel();

private:
    ScaleformListenerResult_t* onClickCashSkillInitializeConfirmBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCashSkillInitializeCancleBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCashSkillInitializeList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onNoEffect(VOnExternalInterfaceCall* call);
    void _ReleaseTicket();

    std::map<std::int32_t, Entry> m_Entries;
    std::int32_t m_iSelectedKey = 0;
    bool m_bTicket = false;
    std::uint32_t m_uTicketItemId = 0;
    std::int64_t m_i64TicketSerial = -1;
    STItemPos m_TicketPos;
    bool m_bOpeningTicket = false;
    STItemPos m_OpeningTicket;
};
