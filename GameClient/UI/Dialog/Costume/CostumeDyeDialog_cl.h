#pragma once
// The costume dye window (in-game window 99), least form: the dye mileage
// it shows, the preview of a dye on a worn item, an item's dye information,
// the selected item (by serial) and the waiting flag set while a dye request
// is out. Each drawing is one call on the window's movie (skipped while the
// movie is not bound).
#include <cstdint>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class CostumeDyeDialog_cl : public InGameWindow_cl<CostumeDyeDialog_cl, 99> {
public:
    static constexpr const char* kClassName = "CostumeDyeDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "SetDyeMileageInfo"(mileage).
    void SetDyeMileageInfo(std::uint32_t mileage);
    // "ApplyPreviewDye"(slot type, serial, dye id).
    void ApplyPreviewDye(int slotType, std::int64_t serial, std::uint32_t dyeId);
    // "ChangeDyeInfo"(serial, dyed, colour 0xRRGGBB, first icon, second icon).
    void ChangeDyeInfo(std::int64_t serial, bool dyed, std::uint32_t colour, const std::wstring& firstIcon,
                       const std::wstring& secondIcon);
    // "RefreshSelectedItem"().
    void RefreshSelectedItem();

    std::int64_t GetSelectedSerial() const { return m_i64SelectedSerial; }
    void SetSelectedSerial(std::int64_t serial) { m_i64SelectedSerial = serial; }
    bool IsWaiting() const { return m_bWaiting; }
    void SetWaiting(bool waiting) { m_bWaiting = waiting; }
    std::uint32_t GetShownMileage() const { return m_uShownMileage; }

private:
    std::int64_t m_i64SelectedSerial = 0;
    bool m_bWaiting = false;
    std::uint32_t m_uShownMileage = 0;
};
