#include "UI/CasualRaidTimerUI_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(CasualRaidTimerUI_cl);

void CasualRaidTimerUI_cl::SetVisible(bool visible) {
    m_bShowRequested = visible;
    QuillmarchUIBase_cl::SetVisible(visible);
}
