/*
 * Lets the local player click another player's shop stand and ask the server for its contents.
 * InitFunction and DeInitFunction enter and remove the stand in the interaction manager, so the
 * two calls must stay paired. A pick passes a chain of checks in OnPicked and ends in one request
 * that carries the stand's object ID. The highlight flag and the HUD's cross-hair change together
 * through SetHighlightStatus.
 */
#include "GameObject/Objects/CPersonalShopObject.h"

#include "Combat/InterActionManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CPersonalShopObject, CMoverEx, &GetEngineModule(), "CPersonalShopObject Class")

void CPersonalShopObject::SetMoverMesh(CMoverEx& mover, const char* modelPath, const char* animPath) {
    if (!modelPath || !animPath) return;
    mover.SetMeshData(modelPath, animPath, 1);
    CMoverEx::ResetMeshPartEntries(mover.GetMesh());
}

void CPersonalShopObject::InitFunction() {
    CMoverEx::InitFunction();
    InterActionManager::GetInstance().AddObject(this, InterActionManager::KIND_SHOP);
}

void CPersonalShopObject::DeInitFunction() {
    CMoverEx::DeInitFunction();
    INpcWorld& world = NpcWorld();
    if (world.HasHeadUpDisplay()) world.RemoveEntityDisplay(GetID(), 2);
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_SHOP);
}

void CPersonalShopObject::ThinkFunction() {
    // While the world is inactive the base class does not think either, so the stand stands still.
    if (!g_bWorldActive) return;
    CMoverEx::ThinkFunction();
}

void CPersonalShopObject::OnPicked(int kind) {
    (void)kind;
    INpcWorld& world = NpcWorld();
    if (!world.HasInGamePanel()) return;
    if (world.GetDialogState(kTradeDialog) == INpcWorld::kVisible) return;
    // The registry pointer is tested first because the player's ID is read through it.
    if (!g_pObjectMng || GetID() == g_pObjectMng->GetMyPlayerID()) return;
    CMyPlayer* me = g_pObjectMng->GetMyPlayer();
    if (!me || (me->GetPosition() - GetPosition()).getLength() > kBrowseDistance) return;
    // This also sets the cross-hair back to 0 when there is a HUD.
    SetHighlightStatus(false);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_PRIVATE_SHOP_SELECT(GetID());
}

void CPersonalShopObject::SetHighlightStatus(bool on) {
    m_byHighlight = on ? 1 : 0;
    INpcWorld& world = NpcWorld();
    if (world.HasHeadUpDisplay()) world.SetCrossHairType(on ? 2 : 0);
}
