// The play scene's handlers of the skill objects the server names by a
// session id: projectiles, traps and chain lightning (main 6). The object is
// made from the skill's attack event, registered under the id, and steered,
// attached, retargeted or ended by later messages under the same id. Every
// body reads whole before anything is applied.
#include <string>

#include "Camera/CutSceneManager_cl.h"
#include "Combat/AttackJudgment.h"
#include "GameObject/Mover/CMoverEx.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/GameProjectile.h"
#include "Engine/TextConvert.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

// Turns the server's skill object messages into live projectiles, traps and chain lightning, and
// applies later messages to them. The two creation handlers resolve a source, its skill row and
// its attack event, and the event's judgment kind decides what is made. Projectiles and chains are
// registered in g_pObjectMng under the session id, so the attach, target and end handlers can find
// them. Traps are looked up instead by owner id and session id, and the source mover remembers one
// current trap session that later messages move. A message whose object is not found is dropped
// without effect.
constexpr int kWeaponEquipSlot = 1;
// The end handler gives the projectile this tiny remaining life and leaves its registry entry
// alone.
constexpr float kProjectileEndSeconds = 0.0001f;

enum class SkillObjectKind { None, Projectile, Trap, Chain };

// What the attack event makes (judgment kinds 1 and 6 fire, 2 and 4 lay a
// trap, 5 throws a chain).
SkillObjectKind SkillObjectKindOf(const AttackJudgmentTrigger& trigger) {
    // A kind outside these cases, 3 for instance, gives None, and both creation handlers then make
    // nothing.
    switch (trigger.judgmentKind) {
        case 1:
        case 6: return SkillObjectKind::Projectile;
        case 2:
        case 4: return SkillObjectKind::Trap;
        case 5: return SkillObjectKind::Chain;
        default: return SkillObjectKind::None;
    }
}

// The model path of the item in the mover's weapon slot, empty without one.
std::string WeaponModelPathOf(CMoverEx& mover) {
    // The id is tested as a signed number before the cast, because -1 would become the key
    // 4294967295. A failed lookup at either table ends in an empty path, which callers take as
    // "keep the mesh the object was created with".
    const int itemId = mover.GetEquipSlot(kWeaponEquipSlot).itemId;
    const TB_ITEM* item = itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(itemId)) : nullptr;
    const TB_ITEM_MODEL* model = item ? CTableManager::FindItemModel(item->modelId) : nullptr;
    return model ? TextConvert::WideToUtf8(model->modelPath) : std::string();
}

// The local-play value: skills start locally, without a server request.
bool IsLocalSkillPlay() { return IsTestClientMode(); }

// Null covers both a missing registry and an unknown id. The target handlers pass that null on as
// "no mover", while the others stop on it.
CMoverEx* FindSkillObjectMover(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

// The skill row and the attack event of a message, each missing one logged.
bool FindSkillAndEvent(CMoverEx& source, std::uint32_t skillId, std::int16_t eventIndex, bool chain,
                       const TB_SKILL*& row, AttackJudgmentTrigger*& event) {
    // Both out pointers are set only when the result is true; after a missing event, row is
    // already filled but event is null. Callers therefore use neither on false.
    row = CTableManager::FindSkill(skillId);
    if (!row) {
        // The chain flag changes nothing but the message name in the log; the lookup is the same.
        if (chain)
            CDebugLog::ShowLog(0, "eSUB_CMD_CHAIN_BT : Wrong Skill ID>> %d %d", static_cast<int>(skillId),
                               static_cast<int>(eventIndex));
        else
            CDebugLog::ShowLog(0, "eSUB_CMD_PROJECTILE_BT : Wrong Skill ID>> %d %d", static_cast<int>(skillId),
                               static_cast<int>(eventIndex));
        return false;
    }
    // The event is taken from the source by index, not from the skill row, so the source must be
    // resolved before this call.
    event = source.GetAttackEvent(eventIndex);
    if (!event) {
        CDebugLog::ShowLog(0, "Missiing ActionEvent>> %d %d", static_cast<int>(skillId), static_cast<int>(eventIndex));
        return false;
    }
    return true;
}

// Expects g_pObjectMng to be non-null; the calling handler has checked it.
void LaunchProjectile(CMoverEx& source, const TB_SKILL& row, AttackJudgmentTrigger& event, const hkvVec3& start,
                      const hkvVec3& direction, std::uint32_t sessionId) {
    constexpr int kQueuedTargetSkillType = 6;
    // The source moves to its next target before the projectile is created from it. The step is
    // not undone if creation then fails.
    if (source.GetSkillType(&row) == kQueuedTargetSkillType) source.NextTarget();
    GameProjectile* projectile = CreateProjectileEntity(start, direction, &source, &event);
    if (!projectile) return;
    projectile->SetSkillInfo(row.key, event.m_wID);
    // The object and its registry entry must carry the same id, since later messages find the
    // projectile by that key.
    projectile->SetSessionID(sessionId);
    g_pObjectMng->AddProjectile(sessionId, projectile);
    if (event.useEquippedItemModel)
        if (const std::string mesh = WeaponModelPathOf(source); !mesh.empty()) projectile->SetMeshInfo(mesh.c_str());
}

// Either moves the source's current trap or lays a new one. Only skill type 4 makes a trap
// current, so other trap skills get a new object for each message as long as no current trap is
// found.
void LayTrap(CMoverEx& source, const TB_SKILL& row, AttackJudgmentTrigger& event, const hkvVec3& start,
             const hkvVec3& direction, std::uint32_t sessionId) {
    constexpr int kCurrentTrapSkillType = 4;
    // Session 0 means no current trap. While the current one is found, the message only
    // repositions it: with trap 700 current, a message for session 701 moves 700 to the start
    // point and 701 is not used. This test comes before the new skill's type is looked at.
    if (source.GetCurrentTrapSession() != 0) {
        if (FlareHole_cl* current = FindSkillTrap(source.GetID(), source.GetCurrentTrapSession())) {
            current->SetPosition(start);
            return;
        }
        source.SetCurrentTrapSession(0);  // it has ended
    }
    if (AnimationTriggerDetectorComponent::IsScopeVisualizerEnabled())
        if (auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
                source.GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent))))
            detector->BuildExtraScopeObject(start, source.GetYaw(), &event, &source);
    FlareHole_cl* trap = CreateTrapEntity(start, direction, &source, &event);
    if (!trap) return;
    trap->SetTestClient(IsLocalSkillPlay());
    trap->SetSkillInfo(row.key, event.m_wID);
    trap->SetSessionID(sessionId);
    source.OnSkillTrapLaid(sessionId, row.type);
    // Without this the trap move handler would find session 0 and ignore its messages for this
    // trap.
    if (source.GetSkillType(&row) == kCurrentTrapSkillType) source.SetCurrentTrapSession(sessionId);
}

}  // namespace

void PlayScene::receive_eSUB_CMD_PROJECTILE_BT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_PROJECTILE_BT");
    STOfObject<STSkillTargetInfo> body;
    // The read stands first in the condition, so the body is consumed even when there is no
    // registry.
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_PROJECTILE_BT") || !g_pObjectMng) return;
    // A message that arrives during a cut scene is dropped, not kept for later. No object is
    // registered for its session, so later messages under that id find nothing and return.
    if (g_pCutSceneManager && g_pCutSceneManager->IsPlay()) return;
    // The source: a mover, else a card object.
    CMoverEx* source = FindSkillObjectMover(body.objectId);
    if (!source) source = g_pObjectMng->GetAkashicObject(body.objectId);
    if (!source) return;
    const STSkillTargetInfo& m = body.body;
    const TB_SKILL* row = nullptr;
    AttackJudgmentTrigger* event = nullptr;
    if (!FindSkillAndEvent(*source, m.skillId, static_cast<std::int16_t>(m.triggerNumber),
                           false, row, event))
        return;
    const hkvVec3 start(m.firstVector[0], m.firstVector[1], m.firstVector[2]);
    const hkvVec3 direction(m.secondVector[0], m.secondVector[1], m.secondVector[2]);
    // targetValue serves here as the new object's session id, not as a target.
    const std::uint32_t sessionId = m.targetValue;
    switch (SkillObjectKindOf(*event)) {
        case SkillObjectKind::Projectile: LaunchProjectile(*source, *row, *event, start, direction, sessionId); break;
        case SkillObjectKind::Trap: LayTrap(*source, *row, *event, start, direction, sessionId); break;
        // A chain event in this message makes nothing; chains come only through
        // receive_eSUB_CMD_CHAIN_BT.
        default: break;
    }
}

void PlayScene::receive_eSUB_CMD_SKILL_TRAP_MOVE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_TRAP_MOVE");
    STOfObject<STSkillMarkerInfo> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_TRAP_MOVE")) return;
    CMoverEx* mover = FindSkillObjectMover(body.objectId);
    // The message names only the mover, so the trap is found through the session LayTrap stored.
    // If that trap has ended, nothing moves and the stale session stays until LayTrap clears it.
    if (!mover || mover->GetCurrentTrapSession() == 0) return;
    const float* p = body.body.markerPosition;
    if (FlareHole_cl* trap = FindSkillTrap(mover->GetID(), mover->GetCurrentTrapSession()))
        trap->SetPosition(hkvVec3(p[0], p[1], p[2]));
}

void PlayScene::receive_eSUB_CMD_SKILL_PROJECTILE_ATTACH(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_PROJECTILE_ATTACH");
    STProjectileAttach body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_PROJECTILE_ATTACH") || !g_pObjectMng) return;
    GameProjectile* projectile = g_pObjectMng->GetProjectile(body.sessionId);
    if (!projectile) return;
    CMoverEx* mover = FindSkillObjectMover(body.moverId);
    // The bone is picked by the projectile's position on this client when the message is handled.
    // Without a mover the attach call still runs, with null and an empty bone name.
    const std::string bone = mover ? CMover::FindNearBone(mover, projectile->GetPosition()) : std::string();
    projectile->SetAttachedInfo(mover, bone);
}

void PlayScene::receive_eSUB_CMD_SKILL_TARGET_QUEUE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_TARGET_QUEUE");
    STOfObject<STLockOnTargets> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_TARGET_QUEUE") || !g_pObjectMng) return;
    CMoverEx* mover = FindSkillObjectMover(body.objectId);
    // A queue addressed to the local player is ignored; only other movers take their targets from
    // this message.
    if (!mover || body.objectId == g_pObjectMng->GetMyPlayerID()) return;
    // All ids are pushed in message order before the queue is started. An empty list still reaches
    // the start call.
    for (const std::uint32_t id : body.body.objectIds) mover->PushTargetQueue(id);
    mover->StartQueuedTargets();
}

void PlayScene::receive_eSUB_CMD_CHAIN_BT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHAIN_BT");
    STOfObject<STSkillAimInfo> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHAIN_BT") || !g_pObjectMng) return;
    // Unlike the projectile handler, this one has no fallback to a card object: a source that is
    // not a held mover ends the handler.
    CMoverEx* mover = FindSkillObjectMover(body.objectId);
    if (!mover) return;
    const STSkillAimInfo& m = body.body;
    const TB_SKILL* row = nullptr;
    AttackJudgmentTrigger* event = nullptr;
    if (!FindSkillAndEvent(*mover, m.skillId, static_cast<std::int16_t>(m.triggerNumber),
                           true, row, event))
        return;
    // Only judgment kind 5 passes; an event that fires or lays a trap is ignored here.
    if (SkillObjectKindOf(*event) != SkillObjectKind::Chain) return;
    const hkvVec3 start(m.aimVector[0], m.aimVector[1], m.aimVector[2]);
    const hkvVec3 direction(m.cameraOrientation[0], m.cameraOrientation[1], m.cameraOrientation[2]);
    // The first target is the mover held under the message's id now (none
    // when the client does not hold it); the server names the later ones.
    ChainLightning* chain = CreateChainLightning(start, direction, mover, event, FindSkillObjectMover(m.targetId));
    if (!chain) {
        CDebugLog::ShowLog(0,
                           "=== CreateChainLightning is Failed!! (%s - Skill_ID:%d, TriggerIndex:%d, Pos(%.2f, %.2f, "
                           "%.2f), Dir(%.2f, %.2f, %.2f))",
                           mover->GetName(), static_cast<int>(m.skillId), static_cast<int>(m.triggerNumber),
                           static_cast<double>(start.x), static_cast<double>(start.y), static_cast<double>(start.z),
                           static_cast<double>(direction.x), static_cast<double>(direction.y),
                           static_cast<double>(direction.z));
        return;
    }
    chain->SetSkillInfo(m.skillId, event->m_wID);
    // aimValue is the chain's session id, and the same value must key the registry entry below for
    // the retarget handler to find the chain.
    chain->SetSessionID(m.aimValue);
    chain->SetTestClient(IsLocalSkillPlay());
    g_pObjectMng->AddChainLightning(m.aimValue, chain);
    if (event->useEquippedItemModel)
        if (const std::string mesh = WeaponModelPathOf(*mover); !mesh.empty()) chain->SetMeshInfo(mesh.c_str());
}

void PlayScene::receive_eSUB_CMD_SKILL_CHAIN_TARGET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_CHAIN_TARGET");
    STChainTargetInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_CHAIN_TARGET") || !g_pObjectMng) return;
    ChainLightning* chain = g_pObjectMng->GetChainLightning(body.sessionId);
    if (!chain) return;
    CMoverEx* mover = FindSkillObjectMover(body.moverId);
    // A nonzero flag sets the next target and zero sets the last one. An id this client does not
    // hold is passed on as null in both cases.
    if (body.flag != 0) chain->SetNextChainTarget(mover);
    else chain->SetLastChainTarget(mover);
}

void PlayScene::receive_eSUB_CMD_SKILL_PROJECTILE_TARGET(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_PROJECTILE_TARGET");
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_PROJECTILE_TARGET") || !g_pObjectMng) return;
    // The first value is the projectile's session id and the second the target's mover id. An
    // unknown mover hands SetTarget a null.
    if (GameProjectile* projectile = g_pObjectMng->GetProjectile(body.first))
        projectile->SetTarget(FindSkillObjectMover(body.second));
}

void PlayScene::receive_eSUB_CMD_SKILL_PROJECTILE_END(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_SKILL_PROJECTILE_END");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_SKILL_PROJECTILE_END") || !g_pObjectMng) return;
    // An unknown session is ignored, which covers a projectile that was not created here.
    if (GameProjectile* projectile = g_pObjectMng->GetProjectile(body.value))
        projectile->SetRemainLife(kProjectileEndSeconds);
}
