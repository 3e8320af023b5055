/*
 * Opens and closes the raid entrance and locks the player's input while it is open.
 */
#include "UI/CasualRaidEnterUI_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CasualRaidEnterUI_cl);

void CasualRaidEnterUI_cl::SetOpenUI(bool open) {
    // Repeating the current state touches neither the lock nor the fields.
    if (open == m_bOpen) return;
    // Cleared only on closing, so an NPC id set before opening survives.
    if (!open) {
        m_iMode = -1;
        m_dwNpcId = 0;
    }
    if (CMyPlayer* me = GetMyPlayer()) {
        CDebugLog::ShowLog(1,
                           "GetMyPlayer()->SetEnableInputProcess(bOpen) => from 'MazeEnterUI_cl::SetOpenUI(bool "
                           "bOpen)' bOpen:%s",
                           open ? "true" : "false");
        // The maze entrance keeps its own hold.
        me->SetUIInputLock(!open, &kInputLockOwner);
        me->StopMoving();
    }
    m_bOpen = open;
    QuillmarchUIBase_cl::SetVisible(open);
}
