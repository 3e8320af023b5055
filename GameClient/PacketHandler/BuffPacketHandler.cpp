// The play scene's handlers of buffs and auras (main 6): the server's buff
// additions, removals and replacements go to the mover's buff slots (the
// slot of a buff is found by buff id and caster), are mirrored into the
// party frames and the party-member list, and keep the local player's status
// window current; an aura message switches the mover's aura. An addition for
// a player still being created is kept on its pending record. Each body is
// read whole before anything is applied.
#include <cstdint>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

CMoverEx* FindBuffMover(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

bool IsLocalPlayer(const CMoverEx& mover) {
    return g_pObjectMng && static_cast<const CMoverEx*>(g_pObjectMng->GetMyPlayer()) == &mover;
}

// The party frames, else the party-member list, show the mover's buff.
void MirrorBuffAdded(std::uint32_t moverId, std::uint16_t buffId, float seconds, std::uint8_t overlap) {
    CParty& party = CParty::GetInstance();
    if (party.IsPartyMember(moverId)) party.AddPartyUserBuff(moverId, buffId, seconds, overlap);
    else CForceMgr::GetInstance().AddBuff(moverId, buffId, seconds, overlap);
}

void MirrorBuffRemoved(std::uint32_t moverId, std::uint16_t buffId) {
    CParty& party = CParty::GetInstance();
    if (party.IsPartyMember(moverId)) party.DeletePartyUserBuff(moverId, buffId);
    CForceMgr::GetInstance().DeleteBuff(moverId, buffId);
}

// After every buff message of the local player the visible status window
// refills its secondary stats.
void RefreshStatusAfterBuff(const CMoverEx& mover) {
    if (!IsLocalPlayer(mover)) return;
    if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>(); status && status->IsOpen())
        status->SetSubStatus(false);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_SKILL_BUFF_ADD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_BUFF_ADD");
    STBuffAddNotice body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_BUFF_ADD")) return;
    CMoverEx* mover = FindBuffMover(body.moverId);
    if (!mover) {
        if (g_pObjectMng)
            g_pObjectMng->SetPendingPlayerBuff(body.moverId, body.buffId, body.seconds, body.overlap, body.casterId,
                                               body.showEffect);
        return;
    }
    const bool brooch = CMoverEx::IsBroochBuff(body.buffId);
    int slot = mover->FindBuffStatus(body.buffId, body.casterId);
    if (slot < 0) {
        mover->SetBuffStatus(body.buffId, body.casterId, body.showEffect);
        slot = mover->FindBuffStatus(body.buffId, body.casterId);
        if (slot >= 0) {
            mover->SetBuffTime(slot, body.seconds, body.overlap);
            if (mover->CanReceiveBuff(body.buffId)) MirrorBuffAdded(body.moverId, body.buffId, body.seconds, body.overlap);
        }
    } else {
        mover->SetBuffTime(slot, body.seconds, body.overlap);
        if (mover->CanReceiveBuff(body.buffId)) MirrorBuffAdded(body.moverId, body.buffId, body.seconds, body.overlap);
        mover->SetBuffEffectShow(slot, body.showEffect != 0);
        // The brooch buffs share one shown effect: it is chosen again.
        if (brooch) mover->CreateBuffEffects(-1);
    }
    RefreshStatusAfterBuff(*mover);
}

void PlayScene::receive_eSUB_CMD_SKILL_BUFF_REMOVE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_BUFF_REMOVE");
    STBuffRemoveNotice body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_BUFF_REMOVE")) return;
    CMoverEx* mover = FindBuffMover(body.moverId);
    if (!mover) return;
    mover->ClearBuffStatus(body.buffId, body.notifyOwner, body.casterId);
    MirrorBuffRemoved(body.moverId, body.buffId);
    RefreshStatusAfterBuff(*mover);
}

void PlayScene::receive_eSUB_CMD_SKILL_BUFF_CHANGE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_BUFF_CHANGE");
    STBuffChangeNotice body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_BUFF_CHANGE")) return;
    CMoverEx* mover = FindBuffMover(body.moverId);
    if (!mover) return;
    mover->ClearBuffStatus(body.oldBuffId, 0, body.casterId);
    mover->SetBuffStatus(body.newBuffId, body.casterId, 1);
    MirrorBuffRemoved(body.moverId, body.oldBuffId);
    const int slot = mover->FindBuffStatus(body.newBuffId, body.casterId);
    if (slot >= 0) {
        mover->SetBuffTime(slot, body.seconds, body.overlap);
        MirrorBuffAdded(body.moverId, body.newBuffId, body.seconds, body.overlap);
    }
    RefreshStatusAfterBuff(*mover);
}

void PlayScene::receive_eSUB_CMD_SKILL_AURA(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_AURA");
    STAuraNotice body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_AURA")) return;
    if (CMoverEx* mover = FindBuffMover(body.moverId)) mover->SetAura(body.auraId);
}

void PlayScene::receive_eSUB_CMD_SKILL_BROOCH_SET_EFFECT_RESET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_BROOCH_SET_EFFECT_RESET");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_BROOCH_SET_EFFECT_RESET")) return;
    if (EquipmentDialog_cl* equipment = FindInGameDialog<EquipmentDialog_cl>()) equipment->OnSetEffectAnswer();
}
