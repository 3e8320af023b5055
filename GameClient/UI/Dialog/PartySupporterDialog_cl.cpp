/*
 * Turns the applicant operations handed to the window into calls on its bound movie value, keeping
 * no applicant list of its own, so an entry is changed or removed purely by the id it was added
 * with.
 */
#include "UI/Dialog/PartySupporterDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(PartySupporterDialog_cl);

std::span<const UICallbackEntry> PartySupporterDialog_cl::CallbackTable() {
    // Static storage is needed because the returned span only points at the table.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPartyfind", kValueName),
    };
    return kTable;
}

void PartySupporterDialog_cl::ClearList() { InvokeRoot("setListClear"); }

void PartySupporterDialog_cl::AddApplicant(std::uint32_t id, const std::wstring& name, int level, int characterClass,
                                           std::uint32_t mapId, std::uint32_t minutes, bool blocked) {
    // Ids, map id and minutes go over as double, which holds a 32-bit unsigned value exactly.
    InvokeRoot("addList", {static_cast<double>(id), name.c_str(), level, characterClass, static_cast<double>(mapId),
                           static_cast<double>(minutes), blocked});
}

void PartySupporterDialog_cl::ChangeList(std::uint32_t id, int level, std::uint32_t mapId, std::uint32_t minutes) {
    InvokeRoot("changeList",
               {static_cast<double>(id), level, static_cast<double>(mapId), static_cast<double>(minutes)});
}

void PartySupporterDialog_cl::RemoveList(std::uint32_t id) { InvokeRoot("removeList", {static_cast<double>(id)}); }
