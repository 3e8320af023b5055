#pragma once
// The gacha windows: the capsule use window (in-game window 71) and the
// result window (72), which keeps the results of the last draw and shows one
// at a time.
#include <span>
#include <vector>

#include "Network/Records/SmallCodecs.h"
#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

class GachaUseDialog_cl : public InGameWindow_cl<GachaUseDialog_cl, 71> {
public:
    static constexpr const char* kClassName = "GachaUseDialog_cl";
    // The random box the window opens (recorded in the script journal).
    void SetUseItem(std::int64_t serial) {
        m_i64UseSerial = serial;
        (void)ItemHandOff::RecordSerial(kClassName, "SetUseItem", serial);
    }
    std::int64_t GetUseItem() const { return m_i64UseSerial; }

private:
    std::int64_t m_i64UseSerial = 0;

public:
    static std::span<const UICallbackEntry> CallbackTable();
};

class GachaResultDialog_cl : public InGameWindow_cl<GachaResultDialog_cl, 72> {
public:
    static constexpr const char* kClassName = "GachaResultDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void ResetResults() {
        m_Results.clear();
        m_iCurrent = 0;
    }
    void AddResult(const STTwoU32& result) { m_Results.push_back(result); }
    // Shows the current result ("ShowResult"(first, second)); false without
    // one.
    bool GetCurrentResult();
    const std::vector<STTwoU32>& GetResults() const { return m_Results; }
    // Opening shows the first result.
    void Open(void* openData) override;

private:
    std::vector<STTwoU32> m_Results;
    std::size_t m_iCurrent = 0;
};
