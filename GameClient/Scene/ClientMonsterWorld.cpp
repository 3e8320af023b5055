#include "Scene/ClientMonsterWorld.h"

#include "Manager/CParty.h"
#include "Scene/CircumstancesHandler.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"

ClientMonsterWorld& ClientMonsterWorld::GetInstance() {
    static ClientMonsterWorld instance;
    return instance;
}

int ClientMonsterWorld::GetOtherPartyMemberCount() {
    const CParty& party = CParty::GetInstance();
    return party.IsParty() ? party.GetPartyMemberCount() : 0;
}

int ClientMonsterWorld::GetCurrentMazeKind() {
    return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : 0;
}

bool ClientMonsterWorld::IsQuestTargetMonster(std::uint32_t) { return false; }

void ClientMonsterWorld::OnBossCreated(std::uint32_t, float x, float y, float z) {
    if (!g_pSectorHandler) return;
    g_pSectorHandler->MarkBossSector(hkvVec3(x, y, z));
    if (g_pSectorHandler->IsCurrentSectorBoss() && g_pCircumstancesHandler) g_pCircumstancesHandler->OnBossEnter();
}

void ClientMonsterWorld::AddRimLight(std::uint32_t, float, float, std::uint32_t) {}

void ClientMonsterWorld::PlaySpawnBoxEffect(int, float, float, float) {}

bool ClientMonsterWorld::FindHelper(std::uint32_t, std::wstring&, int&) { return false; }
