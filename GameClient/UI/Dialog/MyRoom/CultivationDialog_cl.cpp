#include "UI/Dialog/MyRoom/CultivationDialog_cl.h"

#include "Manager/CMyRoomMgr.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CultivationDialog_cl);

std::span<const UICallbackEntry> CultivationDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCultivation", kValueName),
    };
    return kTable;
}

void CultivationDialog_cl::RefreshAll() {
    // The pot the window shows is the room's first; its growth 0 to 400.
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    const MyRoomPollenInfo* pot = rooms.GetRoomObjectAt(0);
    const double growth = pot ? rooms.GetObjectRemainTime(pot->pollenIndex) : 0.0;
    InvokeRoot("RefreshAll", {pot ? static_cast<double>(pot->pollenIndex) : 0.0, growth});
}

void CultivationDialog_cl::ClearAll() { InvokeRoot("ClearAll"); }

void CultivationDialog_cl::OnHarvestResult(std::uint32_t itemId, std::int16_t count, std::uint8_t kind) {
    InvokeRoot("OnHarvestResult", {static_cast<double>(itemId), count, kind});
}
