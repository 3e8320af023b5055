/*
 * Opens and closes the maze entrance and holds the player's input meanwhile. SetOpenUI alone
 * changes the open flag; CloseUI, SetVisible and a reserved toggle all go through it.
 */
#include "UI/MazeEnterUI_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(MazeEnterUI_cl);

namespace {
constexpr int kMazeEnterDistrictMode = 2;
}

void MazeEnterUI_cl::SetOpenUI(bool open) {
    if (open == m_bOpen) return;
    m_bOpen = open;
    // Must run before the mode is reset below, so that closing a district entrance still sends the
    // movie its false.
    if (m_iMode == kMazeEnterDistrictMode) InvokeRoot("DistrictOnOff", {open});
    if (!open) m_iMode = 0;
    // Calls the base directly, because this class's own SetVisible leads back to SetOpenUI.
    QuillmarchUIBase_cl::SetVisible(open);
    if (CMyPlayer* me = GetMyPlayer()) {
        CDebugLog::ShowLog(1,
                           "GetMyPlayer()->SetEnableInputProcess(bOpen) => from 'MazeEnterUI_cl::SetOpenUI(bool "
                           "bOpen)' bOpen:%s",
                           open ? "true" : "false");
        // Closing gives the hold back; the special-maze entrance keeps its own.
        me->SetUIInputLock(!open, &kInputLockOwner);
        me->StopMoving();
    }
}

void MazeEnterUI_cl::CloseUI() {
    if (m_iMode == 0) return;
    SetOpenUI(false);
}

// ---- The NPC conversation's maze entrance button

void MazeEnterUI_cl::BuildPortalList(int mapValue, const CNpc* npc) {
    m_iPortalMapValue = mapValue;
    m_dwPortalNpcId = npc ? npc->GetID() : 0;
    CDebugLog::ShowLog(1, "MazeEnterUI_cl::BuildPortalList>> map %d, NPC %u", mapValue, m_dwPortalNpcId);
}

void MazeEnterUI_cl::ProcessToggleReservation() { SetOpenUI(true); }
