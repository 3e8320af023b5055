#pragma once
// The disassembly reward window (in-game window 70): the entries of the last
// disassembly result ("SetResult"(entry count), skipped while the root value
// is unbound).
#include <span>
#include <vector>

#include "Network/Records/ItemEnhanceRecords.h"
#include "UI/InGameWindow_cl.h"

class DisAssembleRewardDlg_cl : public InGameWindow_cl<DisAssembleRewardDlg_cl, 70> {
public:
    static constexpr const char* kClassName = "DisAssembleRewardDlg_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetResult(const std::vector<STDisassembleEntry>& entries);
    const std::vector<STDisassembleEntry>& GetResult() const { return m_Entries; }

private:
    std::vector<STDisassembleEntry> m_Entries;
};
