#include "UI/Dialog/CinemaTalkDialog_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CinemaTalkDialog_cl);

std::span<const UICallbackEntry> CinemaTalkDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCinemaTalk"),
    };
    return kTable;
}

// The talk's media are not built yet; the volume is kept for them.
void CinemaTalkDialog_cl::SetVoiceVolume(float volume) { m_fVoiceVolume = volume; }
