#pragma once
// The brooch compose window (in-game window 68): the waiting flag while a
// compose request is out, and the compose result: the window resets, the
// inventory is drawn again and the new brooch's name shown
// ("OnComposeResult"(name), skipped while the root value is unbound).
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"
#include "UI/ItemHandOff.h"

class BroachComposeDialog_cl : public InGameWindow_cl<BroachComposeDialog_cl, 68> {
public:
    static constexpr const char* kClassName = "BroachComposeDialog_cl";
    // A brooch of the inventory put into the window by its serial (recorded
    // in the script journal); the item the window opens on.
    bool AddItemBySerial(std::int64_t serial) { return ItemHandOff::RecordSerial(kClassName, "AddItemBySerial", serial); }
    void SetTargetSerial(std::int64_t serial) { m_i64TargetSerial = serial; }
    std::int64_t GetTargetSerial() const { return m_i64TargetSerial; }
    static std::span<const UICallbackEntry> CallbackTable();

    // Closing ends a wait: an answer that never came does not block the
    // next composition.
    void Close() override;

    bool IsWaiting() const { return m_bWaiting; }
    void SetWaiting(bool waiting) { m_bWaiting = waiting; }
    // Nothing for item id 0.
    void OnComposeResult(std::uint32_t itemId);
    std::uint32_t GetComposedItem() const { return m_uComposed; }

private:
    bool m_bWaiting = false;
    std::int64_t m_i64TargetSerial = 0;
    std::uint32_t m_uComposed = 0;
};
