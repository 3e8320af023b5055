/*
 * Ties a function window to its NPC by object id and looks the NPC up again at each use, so no
 * stale pointer is kept. Open marks the NPC, Close takes the mark off if the NPC can still be
 * found.
 */
#include "GameObject/Npc/NpcFunctionLink.h"

#include "GameObject/Npc/CNpc.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "GamePlugin/CDebugLog.h"

CNpc* NpcFunctionLink::Open(void* openData) {
    CNpc* npc = CNpc::FromToggleData(openData);
    m_dwNpcId = npc ? npc->GetID() : 0;
    if (npc) npc->SetActiveFunction(m_nWindowIndex);
    return npc;
}

void NpcFunctionLink::Close() {
    if (CNpc* npc = Get()) npc->ClearActiveFunction(m_nWindowIndex);
    m_dwNpcId = 0;
}

CNpc* NpcFunctionLink::Get() const { return CNpc::Find(m_dwNpcId); }

bool NpcFunctionLink::HasGone(std::uint32_t npcId) { return npcId != 0 && !CNpc::Find(npcId); }

bool NpcFunctionLink::EndIfGone(const char* window, const char* action) {
    if (!HasGone()) return true;
    CDebugLog::ShowLog(1, "%s>> %s: NPC %u has gone", window, action, static_cast<unsigned>(m_dwNpcId));
    INpcWorld& world = NpcWorld();
    // The close forgets the NPC; a window left open keeps refusing.
    if (world.GetDialogState(m_nWindowIndex) == INpcWorld::kVisible) world.ToggleDialog(m_nWindowIndex, nullptr);
    return false;
}
