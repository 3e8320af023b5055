#include "UI/Dialog/CinemaTalkDialog_cl.h"

CinemaTalkDialog_cl::CinemaTalkDialog_cl() : QuillmarchDialogBase_cl(0x0) {
    SetLoadGroupMask(UI_LOAD_WITH_CONTAINER);
    AddMoviePartName(L"cinamatalk");
}

std::span<const UICallbackEntry> CinemaTalkDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCinemaTalk"),
    };
    return kTable;
}

// The talk's media are not built yet; the volume is kept for them.
void CinemaTalkDialog_cl::SetVoiceVolume(float volume) { m_fVoiceVolume = volume; }
