/*
 * Keeps an NPC listed with the interaction manager between InitFunction and DeInitFunction, counts
 * the parts its table row names, and passes switch changes to scripts and highlight changes to the
 * cross-hair. SetupParts needs the row set beforehand; without one the count stays 0.
 */
#include "GameObject/CNpc.h"

#include "Combat/InterActionManager.h"
#include "GameObject/MonsterColumns.h"
#include "Script/GameScriptManager.h"
#include "System/AreaPorts.h"
#include "Table/CTableManager.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CNpc, CMoverEx, &GetEngineModule(), "CNpc Class")

CNpc::CNpc() {
    SetType(TYPE_NPC);
    GetWaypointWalker().SetOwner(this);
}

void CNpc::SetupParts() {
    m_iPartCount = 0;
    if (!m_pNpcRow) return;
    for (std::uint32_t id : NpcColumns::AllPartsIds(*m_pNpcRow))
        if (id != 0 && CTableManager::FindNpcParts(id)) ++m_iPartCount;
}

void CNpc::InitFunction() {
    CMoverEx::InitFunction();
    InterActionManager::GetInstance().AddObject(this, InterActionManager::KIND_NPC);
}

void CNpc::DeInitFunction() {
    CMoverEx::DeInitFunction();
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_NPC);
}

void CNpc::SetSwitchStatus(bool on) {
    // Stored before the script call, so a handler that asks for the switch status gets the new
    // value.
    m_Switch.status = on ? 1 : 0;
    GameScriptManager::CallScriptFunction(ScriptFunction::OnTriggerSectorEventSwitch, GetID(), 1u,
                                          static_cast<VTypedObject*>(this), on);
}

void CNpc::SetHighlightStatus(bool on) {
    IHudPort& hud = HudPort();
    // Leaving here also keeps the highlight byte at its previous value.
    if (!hud.HasHeadUpDisplay()) return;
    m_byHighlight = on ? 1 : 0;
    if (GetSwitchEnable()) {
        if (on) hud.SetCrossHairType(3);
    } else {
        hud.SetCrossHairType(on ? 2 : 0);
    }
}
