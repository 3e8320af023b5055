/*
 * Passes dye values on to the window's movie, one call per method. Only the mileage is also stored
 * here; the selected serial and the waiting flag are set by callers and change nothing in the
 * movie.
 */
#include "UI/Dialog/Costume/CostumeDyeDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CostumeDyeDialog_cl);

std::span<const UICallbackEntry> CostumeDyeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadDye"),
    };
    return kTable;
}

void CostumeDyeDialog_cl::SetDyeMileageInfo(std::uint32_t mileage) {
    // Kept apart from the movie call, so GetShownMileage returns the last value given even if that
    // call was skipped.
    m_uShownMileage = mileage;
    InvokeRoot("SetDyeMileageInfo", {mileage});
}

void CostumeDyeDialog_cl::ApplyPreviewDye(int slotType, std::int64_t serial, std::uint32_t dyeId) {
    InvokeRoot("ApplyPreviewDye", {slotType, serial, dyeId});
}

void CostumeDyeDialog_cl::ChangeDyeInfo(std::int64_t serial, bool dyed, std::uint32_t colour,
                                        const std::wstring& firstIcon, const std::wstring& secondIcon) {
    InvokeRoot("ChangeDyeInfo", {serial, dyed, colour, firstIcon, secondIcon});
}

void CostumeDyeDialog_cl::RefreshSelectedItem() { InvokeRoot("RefreshSelectedItem"); }
