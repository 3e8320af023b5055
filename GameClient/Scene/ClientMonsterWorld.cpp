/*
 * Answers questions and carries out steps around newly created monsters by passing each on to the
 * object that owns the matter: party, force, quests, sectors, helpers or the scene plug-in. The
 * class declares no data of its own, so an answer reflects its owner at the moment of the call.
 * The sector, circumstances, world resource and object managers are reached through global
 * pointers that can be null, and each is tested before use.
 */
#include "Scene/ClientMonsterWorld.h"

#include "Camera/ParticleEffectSpawner.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/VEventObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Scene/PlaySceneServices.h"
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

bool ClientMonsterWorld::IsQuestTargetMonster(std::uint32_t tableId) {
    return CQuestMgr::GetInstance().IsQuestTargetMonster(tableId);
}

void ClientMonsterWorld::OnBossCreated(std::uint32_t, float x, float y, float z) {
    // Without a sector handler there is nothing to mark, and the boss music is not started either.
    if (!g_pSectorHandler) return;
    g_pSectorHandler->MarkBossSector(hkvVec3(x, y, z));
    // Asked after the marking, because the boss may stand in the player's own sector, which may
    // count as a boss sector only through the mark just set.
    if (g_pSectorHandler->IsCurrentSectorBoss() && g_pCircumstancesHandler) g_pCircumstancesHandler->OnBossEnter();
}

// The monster's lasting rim light of its table row.
void ClientMonsterWorld::AddRimLight(std::uint32_t objectId, float seconds, float width, std::uint32_t argb) {
    VGamePlugInSceneManager::GetInstance().AddCustomRimLightingMover(
        objectId, {seconds, width, static_cast<float>(argb), 0.0f});
}

// The box's creation effect at the box, unturned.
void ClientMonsterWorld::PlaySpawnBoxEffect(int boxId, float x, float y, float z) {
    const auto* box =
        dynamic_cast<const VMonsterSpawnBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(boxId));
    // Null when the search finds nothing and also when the id belongs to an event box of another
    // type, as the cast then fails.
    if (!box) return;
    ParticleEffectSpawner::CreateParticleEffect(box->GetCreationEffectFileName(), hkvVec3(x, y, z), hkvVec3());
}

bool ClientMonsterWorld::FindHelper(std::uint32_t objectId, std::wstring& text, int& level) {
    // The summoned helper of the object: its owner's name and level.
    const SummonedHelperData* helper =
        CCommunityManager::GetInstance().GetHelperDatacontroller().FindSummonedHelper(objectId);
    // On false, text and level keep what the caller put in them.
    if (!helper) return false;
    text = helper->ownerName;
    level = static_cast<int>(helper->ownerLevel);
    return true;
}

void ClientMonsterWorld::AddHelperPartyMember(std::uint32_t objectId) {
    CParty& party = CParty::GetInstance();
    party.AddHelperUser(g_pObjectMng ? g_pObjectMng->GetMoverObject(objectId) : nullptr);
    party.RefreshPartyUI();
}

bool ClientMonsterWorld::IsAllyOfLocalPlayer(std::uint32_t objectId) {
    const CParty& party = CParty::GetInstance();
    const bool me = LocalPlayer::Exists();
    const std::uint32_t myId = me ? LocalPlayer::GetID() : 0;
    // The own id is turned down before the party is asked. Without a local player myId is 0, so id
    // 0 is refused here.
    if (objectId == myId) return false;
    if (party.IsParty() && party.IsPartyMember(objectId)) return true;
    const CForceMgr& force = CForceMgr::GetInstance();
    // Reached only when the party did not say yes; an empty force gives false without a lookup.
    return force.GetMemberCount() > 0 && force.FindMember(objectId) != nullptr;
}

void ClientMonsterWorld::SendAutoWordMessage(int event) { PlaySceneServices::Get().SendAutoWordMessage(event); }
