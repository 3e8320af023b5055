#pragma once
// The disassembly result window (in-game window 70): one line per produced
// item kind with its total, after the ether line when ether was gained; the
// same lines go into the chat. A result that arrives before the movie is
// bound is kept and shown once it is.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Network/Records/ItemEnhanceRecords.h"
#include "UI/Framework/InGameWindow_cl.h"

class DisAssembleRewardDlg_cl : public InGameWindow_cl<DisAssembleRewardDlg_cl, 70> {
public:
    static constexpr const char* kClassName = "DisAssembleRewardDlg_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // One line of a shown result: the produced item, its grade, the summed
    // count and its texts.
    struct ResultLine {
        std::int32_t itemId = 0;
        std::int32_t grade = 0;
        std::int32_t count = 0;
        std::wstring name;
        std::wstring iconPath;
        std::wstring gradePath;
    };

    // Records: source item, produced item, produced count, ether.
    void SetResult(const std::vector<STDisassembleEntry>& entries);
    const std::vector<STDisassembleEntry>& GetPendingResult() const { return m_Pending; }
    // The lines of the last result shown (the ether line first when any).
    const std::vector<ResultLine>& GetShownLines() const { return m_Shown; }
    void ProcessToggleReservation() override;
    // The in-game panel's Escape: an open window closes and takes the key.
    bool OnEscKey() override;
    void Close() override;

    ScaleformListenerResult_t* OnClickDARConfirmbtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverDisassembleItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutDisassembleItem(VOnExternalInterfaceCall* call);

private:
    bool m_bConstTextSent = false;
    std::vector<STDisassembleEntry> m_Pending;
    std::vector<ResultLine> m_Shown;
};
