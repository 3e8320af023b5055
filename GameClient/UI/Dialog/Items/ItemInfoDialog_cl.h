#pragma once
// The item information popup (in-game window 39): the picture, name and text
// of an information item. It shows one item at a time, named by its serial;
// the item's inventory slot is disabled while it is shown.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class ItemInfoDialog_cl : public InGameWindow_cl<ItemInfoDialog_cl, 39> {
public:
    static constexpr const char* kClassName = "ItemInfoDialog_cl";
    static constexpr int kBaseWidth = 1440;
    static constexpr int kBaseHeight = 900;
    static constexpr int kBaseX = 325;
    static constexpr int kBaseY = 50;
    static std::span<const UICallbackEntry> CallbackTable();

    // Shows an item ("SetInformationItem"(name, picture, text) while the
    // movie value is a bound display object). A missing text does nothing.
    // A different item shown before is released first; the same item again
    // keeps its lock.
    void SetItem(std::int64_t serial, const wchar_t* name, const wchar_t* picture, const wchar_t* text);
    // The shown item's inventory slot is enabled again and forgotten.
    void ReleaseItem();
    std::int64_t GetShownSerial() const { return m_i64ShownSerial; }

    // The movie value "ItemInfoDialog".
    void Create() override;
    // The popup at (325, 50) of a 1440 x 900 screen, scaled to the screen.
    void Open(void* openData) override;
    void Close() override;
    // The reserved toggle, then the stored item shown again.
    void ProcessToggleReservation() override;

    // The placement for a screen size (scaled in floating point, truncated).
    static int PlaceX(int screenWidth);
    static int PlaceY(int screenHeight);

private:
    std::int64_t m_i64ShownSerial = 0;
};
