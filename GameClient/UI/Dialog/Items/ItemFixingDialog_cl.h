#pragma once
// The item restore window (in-game window 67): a restore result starts its
// effect ("StartRestoreEffect"(result), skipped while the root value is
// unbound); the window keeps the serial and the result.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class ItemFixingDialog_cl : public InGameWindow_cl<ItemFixingDialog_cl, 67> {
public:
    static constexpr const char* kClassName = "ItemFixingDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void OnRestoreResult(std::int64_t serial, std::uint8_t result);
    std::int64_t GetResultSerial() const { return m_i64Serial; }
    int GetResult() const { return m_iResult; }

private:
    std::int64_t m_i64Serial = 0;
    int m_iResult = -1;
};
