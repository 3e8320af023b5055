// A mover's own remaining state: the ability stats the server sends, the
// down phase, the head-up display's markers over it, the floating texts of
// gained buffs, the boss death directing, the shader-effect event and the
// release of its place around its target.
#include <bit>
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_PVP_REVISE_NI.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_NPC.h"

namespace {

constexpr float kBuffGainInterval = 0.5f;
constexpr float kFirstBuffGainDelay = 0.1f;
constexpr float kBuffGainRise = 50.0f;
constexpr std::uint32_t kDebuffColour = 0xFC5454;
constexpr std::uint32_t kBuffColour = 0x61F6CE;
constexpr float kDefaultDownTime = 5.0f;
constexpr float kShaderEffectRange = 5000.0f;
constexpr std::uint32_t kHiddenStatus = 0x2000;
constexpr std::uint32_t kStealthStatus = 0x40000;
constexpr int kBossPostEffect = 1;
constexpr int kVersusWorldMode = 10;

HeadUpDisplay_cl* Hud() { return FindInGameDialog<HeadUpDisplay_cl>(); }

bool CutScenePlaying() { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }

// The height the floating text rises above a mover's feet, by its kind.
float TypeHeight(const MoverExCombat& mover) {
    if (const auto* player = dynamic_cast<const CPlayer*>(&mover))
        return player->GetCharacterInfoRow() ? static_cast<float>(player->GetCharacterInfoRow()->classHeight) : 0.0f;
    if (const auto* monster = dynamic_cast<const CMonster*>(&mover))
        return monster->GetMonsterRow() ? monster->GetMonsterRow()->height : 0.0f;
    if (const auto* npc = dynamic_cast<const CNpc*>(&mover))
        return npc->GetNpcRow() ? npc->GetNpcRow()->height : 0.0f;
    return 0.0f;
}

}  // namespace

// ---- Stats ---------------------------------------------------------------------------

float MoverExBase::GetStatValue(int stat) const {
    const int index = StatIndex(stat);
    if (index < 0) return 0.0f;
    // In the versus world the own player's abilities come from the class's
    // revision row.
    if (IsMyPlayer() && MyPlayerWorld().GetMapType() == kVersusWorldMode) {
        const auto* player = dynamic_cast<const CPlayer*>(this);
        const TB_PVP_REVISE_NI* row =
            player ? CTableManager::GetTable<TB_PVP_REVISE_NI>().Find(static_cast<std::uint16_t>(player->GetClass())) : nullptr;
        return row ? static_cast<float>(row->statValue) : 0.0f;
    }
    return m_aStats[index];
}

void CMoverEx::StartDownPhase() {
    m_bDownPhase = 1;
    SetInvincibleActor(1);
    // No data record of this client carries a down time of its own.
    m_fDownPhaseTime = kDefaultDownTime;
    m_fDownPhaseElapsed = m_fDownPhaseRecover = m_fDownPhaseHold = 0.0f;
    m_byDownPhaseStep = m_byDownPhaseHits = 0;
}

// ---- Markers -------------------------------------------------------------------------

bool CMoverEx::GetMarkerScreenPoint(float& x, float& y) const {
    hkvVec3 point;
    if (!GetBoneWorldSpaceTransformation2("Fx_Middle", point)) {
        point = GetPosition();
        point.z += GetHavokCapsuleHeight() * 0.5f;
    }
    return ProjectToScreen(point, x, y);
}

void CMoverEx::SetLockOnMarked(bool on) {
    if (on == m_bTargetingMarker) return;
    HeadUpDisplay_cl* hud = Hud();
    if (!on) {
        m_bTargetingMarker = false;
        if (hud) hud->RemoveTargeting(GetID());
        return;
    }
    float x = 0.0f, y = 0.0f;
    if (!GetMarkerScreenPoint(x, y) || !hud) return;
    m_bTargetingMarker = true;
    hud->SetAddTargeting(GetID(), x, y);
}

void CMoverEx::SetAutoTargetMarked(bool on) {
    if (on == m_bAutoTargetingMarker) return;
    HeadUpDisplay_cl* hud = Hud();
    float x = 0.0f, y = 0.0f;
    const bool onScreen = GetMarkerScreenPoint(x, y);
    if (!on) {
        m_bAutoTargetingMarker = false;
        if (hud) hud->RemoveMonsterAutoTargeting(GetID(), x, y);
        return;
    }
    if (!onScreen || !hud) return;
    m_bAutoTargetingMarker = true;
    hud->SetMonsterAutoTargeting(GetID(), x, y);
}

void MoverExBase::CallHudRemoveTargeting(const char* function, int x, int y) {
    HeadUpDisplay_cl* hud = Hud();
    if (!hud || !function) return;
    if (std::string_view(function) == "RemoveTargeting")
        hud->RemoveTargeting(GetID());
    else
        hud->RemoveMonsterAutoTargeting(GetID(), static_cast<float>(x), static_cast<float>(y));
}

// ---- Buff-gain texts -----------------------------------------------------------------

// A buff queued into an empty queue shows after a tenth of a second.
void MoverExCombat::QueueBuffGainText(std::uint16_t buffId) {
    if (m_BuffGainQueue.empty()) m_fBuffGainDelay = kFirstBuffGainDelay;
    m_BuffGainQueue.push_back(buffId);
}

void MoverExCombat::UpdateBuffGainTexts(float dt) {
    if (m_BuffGainQueue.empty()) return;
    // The first gain of an idle queue waits its short delay; the next ones
    // wait their interval.
    if (m_fBuffGainDelay > 0.0f) {
        m_fBuffGainDelay -= dt;
        if (m_fBuffGainDelay > 0.0f) return;
    }
    m_fBuffGainDelay = kBuffGainInterval;
    const std::uint16_t buffId = m_BuffGainQueue.front();
    m_BuffGainQueue.erase(m_BuffGainQueue.begin());
    const TB_BUFF* buff = CTableManager::FindBuff(buffId);
    const TB_BUFF_SCRIPT* script = buff ? CTableManager::FindBuffScript(buff->scriptId) : nullptr;
    if (!buff || !script || buff->showNumber == 0 || CutScenePlaying()) return;
    hkvVec3 point = GetPosition();
    point.z += kBuffGainRise + TypeHeight(*this);
    float x = 0.0f, y = 0.0f;
    if (!ProjectToScreen(point, x, y)) return;
    if (HeadUpDisplay_cl* hud = Hud())
        hud->SetBuffGetInfo(script->markedText, x, y, buff->kind == 1 ? kDebuffColour : kBuffColour);
}

// ---- Boss death directing ------------------------------------------------------------

namespace {

// A party or force member as the boss depth effect asks it.
struct Companion {
    std::uint32_t id;
    bool online;
    int channel;
};
constexpr std::uint32_t kNoCompanion = 0xFFFFFFFFu;

// The members online in the local player's channel (its own record's; every
// channel when it has none) that are in view, then the leader.
void AddCompanionDepth(VGamePlugInSceneManager& scene, const std::vector<Companion>& members, std::uint32_t leader,
                       std::uint32_t myId) {
    int myChannel = -1;
    for (const Companion& member : members)
        if (member.id == myId) myChannel = member.channel;
    for (const Companion& member : members)
        if (member.online && (myChannel < 0 || member.channel == myChannel) && g_pObjectMng->GetMoverObject(member.id))
            scene.AddBossDepthDirection(member.id);
    if (leader != kNoCompanion && g_pObjectMng->GetMoverObject(leader)) scene.AddBossDepthDirection(leader);
}

}  // namespace

void CMoverEx::SetBossDeathDirecting(bool on, float seconds) {
    if (on == IsBossDeathDirecting()) return;
    SetBossDeathDirectingState(on, seconds);
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.ShowBossDeathDirection(on);
    if (on && g_pObjectMng) {
        // The local player's companions first (force members, else party
        // members, online in the same channel, then the leader; alone: the
        // player), then every other player.
        const std::uint32_t myId = g_pObjectMng->GetMyPlayerID();
        const CParty& party = CParty::GetInstance();
        const CForceMgr& force = CForceMgr::GetInstance();
        std::vector<Companion> companions;
        std::uint32_t leader = kNoCompanion;
        if (force.IsInForce()) {
            std::vector<const ForceMemberInfo*> members;
            force.GetMemberList(members);
            for (const ForceMemberInfo* member : members)
                companions.push_back({member->objectId, member->online != 0, static_cast<int>(member->channel)});
            // A master id of 0 is no master.
            if (force.GetMasterID() != 0) leader = force.GetMasterID();
        } else if (party.IsParty()) {
            for (const SPartyInfo& member : party.GetMemberList())
                companions.push_back({member.dwMemberID, member.bLogin, member.nChannel});
            leader = party.GetPartyLeaderID();
        }
        if (force.IsInForce() || party.IsParty())
            AddCompanionDepth(scene, companions, leader, myId);
        else if (g_pObjectMng->GetMyPlayer())
            scene.AddBossDepthDirection(myId);
        for (const CPlayer* player : g_pObjectMng->GetPlayers())
            if (player) scene.AddBossDepthDirection(player->GetID());
    }
    if (auto* particles = static_cast<VCharacterParticleComponent*>(
            GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))) {
        if (on)
            particles->SetPostProcessEffect(kBossPostEffect);
        else
            particles->RemovePostProcessEffect(kBossPostEffect);
    }
}

void CMoverEx::UpdateBossDeathDirecting(float dt) {
    if (!IsBossDeathDirecting()) return;
    const float left = GetBossDeathDirectingTime() - dt;
    if (left > 0.0f) {
        SetBossDeathDirectingState(true, left);
        return;
    }
    SetBossDeathDirecting(false, 0.0f);
}

// ---- Shader effects ------------------------------------------------------------------

void CMoverEx::ExecuteShaderEffect(const ShaderEffectTrigger& trigger) {
    if (IsStatus(kHiddenStatus) || IsStatus(kStealthStatus) || CutScenePlaying() || !IsParticleVisible()) return;
    if (g_spMainCamera && (g_spMainCamera->GetPosition() - GetPosition()).getLength() >= kShaderEffectRange) return;
    // The event holds its type, five floats, four colour values and a flag
    // byte; red, green, blue and alpha come from the third, second, first
    // and fourth colour value.
    const auto channel = [](std::uint32_t value) { return value & 0xFFu; };
    const std::uint32_t rgba = channel(trigger.value9) << 24 | channel(trigger.value8) << 16 |
                               channel(trigger.value7) << 8 | channel(trigger.value10);
    const float v[5] = {std::bit_cast<float>(trigger.value2), std::bit_cast<float>(trigger.value3),
                        std::bit_cast<float>(trigger.value4), std::bit_cast<float>(trigger.value5),
                        std::bit_cast<float>(trigger.value6)};
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    switch (trigger.value1) {
    case 0:
        scene.AddSkillQuarter(GetID(), v[0], v[3], v[4], rgba, trigger.value12, 0);
        break;
    case 1:
        scene.MovementObject(GetID(), v[0], v[1], v[2], rgba, trigger.value12);
        break;
    case 2:
        scene.AddCustomRimLightingMover(GetID(), {v[0], v[3], static_cast<float>(rgba), 0.0f});
        SetShaderRimLight(true);
        break;
    case 3:
        scene.RemoveCustomRimLightingMover(GetID());
        SetShaderRimLight(false);
        break;
    default:
        break;
    }
}

// ---- Target position -----------------------------------------------------------------

void CMoverEx::ReleaseTargetPositionSlot() {
    const int slot = GetTargetDestPos();
    if (slot == kNoTargetPos || GetTargetID() == 0xFFFFFFFFu) return;
    if (g_pObjectMng) {
        if (CMoverEx* target = g_pObjectMng->GetMoverObject(GetTargetID()))
            target->ClearTargetPosFlag(slot);
    }
    SetTargetDestPos(kNoTargetPos);
}
