#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "GameObject/MyPlayer/CMyPlayer.h"

#include "Combat/CMoverEffectHandler_cl.h"
#include "Combat/CMySkillList.h"
#include "Combat/MeshAttachmentManager.h"
#include "Combat/SummonMonsterManager.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Mover/MoverMessages.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/GameProjectile.h"
#include "Physics/vHavokCharacterController.h"
#include "Win32/Time.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMoverEx, CMover, &GetEngineModule(), "CMoverEx Class")

namespace {

float FloatAt(std::intptr_t pointer) { return *reinterpret_cast<const float*>(pointer); }

void SkillObjectEnded(CMoverEx&, int id, std::intptr_t object, std::intptr_t) {
    if (!g_pObjectMng || object == 0) return;
    const std::uint32_t session = reinterpret_cast<const VSkillObject_cl*>(object)->GetSessionID();
    if (id == VIS_MSG_PROJECTILE_ENDED)
        g_pObjectMng->RemoveProjectile(session);
    else
        g_pObjectMng->RemoveChainLightning(session);
}

void Fade(CMoverEx& mover, int id, std::intptr_t delay, std::intptr_t duration) {
    if (delay == 0 || duration == 0) return;
    const bool in = id == CMoverEx::MSG_FADE_IN;
    mover.QueueAlphaFade(FloatAt(delay), in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, FloatAt(duration));
}

void LinkedObjectEnded(CMoverEx& mover, int id, std::intptr_t object, std::intptr_t) {
    const auto objectId = static_cast<std::uint32_t>(object);
    if (mover.GetLinkTarget() == objectId) mover.SetLinkTarget(0);
    if (id == CMoverEx::MSG_LINK_OBJECT_ENDED) mover.OnLinkedObjectEnded(objectId);
}

// The blocking body of a mover that stands and keeps others out: radius and
// height packed into one word, high 16 bits first.
void CylinderBody(CMoverEx& mover, int, std::intptr_t, std::intptr_t sizes) {
    const auto packed = static_cast<std::uint32_t>(sizes);
    mover.CreateBlockingBody(static_cast<float>(packed >> 16), static_cast<float>(packed & 0xFFFFu));
}

// Messages 11 and 20: the mover's attack scope touched another mover; the
// report and the attack event are the plug-in's records.
void AttackScopeHit(CMoverEx& mover, int, std::intptr_t report, std::intptr_t event) {
    if (report == 0 || event == 0) return;
    const auto& hit = *reinterpret_cast<const SAttackScopeHit*>(report);
    auto* target = dynamic_cast<CMoverEx*>(hit.target);
    CMySkillList::GetInstance().OnAttackJudgmentHit(
        &mover, hkvVec3(hit.origin[0], hit.origin[1], hit.origin[2]),
        hkvVec3(hit.direction[0], hit.direction[1], hit.direction[2]), *reinterpret_cast<const SAttackEvent*>(event),
        target, hit.scaleSwitch, hit.comboValue, hit.hitPart, false, hit.followUp);
}

// Message 14: a projectile or trap this mover cast hit the mover of the first
// parameter; the judgment is the caster's of the object's attack id.
void SkillObjectHit(CMoverEx&, int, std::intptr_t hitMover, std::intptr_t object) {
    if (hitMover == 0 || object == 0) return;
    const auto* skillObject = reinterpret_cast<const VSkillObject_cl*>(object);
    auto* owner = dynamic_cast<CMoverEx*>(skillObject->GetCaster());
    // An akashic card object fights for its player.
    if (owner && owner->GetType() == CGameObject::TYPE_AKASHIC)
        if (CMoverEx* player = owner->GetOwner()) owner = player;
    if (!owner) return;
    const SkillObjectRecord& record = skillObject->GetRecord();
    const SAttackEvent event{record.skillId, owner->GetAttackEvent(record.attackId), 0};
    CMySkillList::GetInstance().OnProjectileHit(dynamic_cast<CMoverEx*>(reinterpret_cast<CMover*>(hitMover)), owner,
                                                event, skillObject->GetPosition(), event.hitPart);
}

// Message 16: build the mesh collision shape (posted at creation).
constexpr int kMsgCollisionMesh = 16;

struct MessageRule {
    int id;
    void (*handle)(CMoverEx& mover, int id, std::intptr_t paramA, std::intptr_t paramB);
};

constexpr MessageRule kMessageRules[] = {
    {CMoverEx::MSG_FADE_IN, Fade},
    {CMoverEx::MSG_FADE_OUT, Fade},
    {VIS_MSG_PROJECTILE_ENDED, SkillObjectEnded},
    {VIS_MSG_CHAIN_ENDED, SkillObjectEnded},
    {CMoverEx::MSG_LINK_OBJECT_ENDED, LinkedObjectEnded},
    {CMoverEx::MSG_LINK_TARGET_ENDED, LinkedObjectEnded},
    {CMoverEx::MSG_CYLINDER_BODY, CylinderBody},
    {kMsgCollisionMesh, [](CMoverEx& mover, int, std::intptr_t, std::intptr_t) { mover.SetupCollisionShape(); }},
    {VIS_MSG_ATTACK_SCOPE_HIT, AttackScopeHit},
    {VIS_MSG_ATTACK_SCOPE_HIT2, AttackScopeHit},
    {VIS_MSG_SKILL_OBJECT_HIT, SkillObjectHit},
    {MoverMessages::MSG_PLAY_SOUND, MoverMessages::PlaySound},
    {MoverMessages::MSG_CHANGE_MUSIC, MoverMessages::ChangeMusic},
    {MoverMessages::MSG_SCREEN_FADE_IN_OUT, MoverMessages::ScreenFade},
    {MoverMessages::MSG_SCREEN_FADE_IN, MoverMessages::ScreenFade},
    {MoverMessages::MSG_SCREEN_FADE_OUT, MoverMessages::ScreenFade},
    {MoverMessages::MSG_SHOW_PLAYERS, MoverMessages::ShowMovers},
    {MoverMessages::MSG_SHOW_MONSTERS, MoverMessages::ShowMovers},
    {MoverMessages::MSG_MUTE_SOUND, MoverMessages::MuteSound},
    {MoverMessages::MSG_PERFORMANCE_TRAVELER, MoverMessages::PerformanceTraveler},
    {MoverMessages::MSG_CAMERA_VECTORS, MoverMessages::CameraVectors},
    {CMoverEx::MSG_HEIGHT_JUMP, [](CMoverEx& mover, int, std::intptr_t, std::intptr_t) { mover.OnHeightJump(); }},
    {CMoverEx::MSG_MOVER_FLY,
     [](CMoverEx& mover, int, std::intptr_t flag, std::intptr_t value) {
         mover.OnFlyMessage(static_cast<int>(flag), static_cast<int>(value));
     }},
};

}  // namespace

void MoverExBase::MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) {
    CMover::MessageFunction(id, paramA, paramB);
    for (const MessageRule& rule : kMessageRules)
        if (rule.id == id) rule.handle(Self(), id, paramA, paramB);
}

void MoverExBase::QueueAlphaFade(float delay, float from, float to, float duration) {
    tagACTION_BUFFER action;
    action.Reset();
    action.byKind = ACT_ALPHA_BLENDING;
    action.fDelay = delay;
    action.WriteFloat(from);
    action.WriteFloat(to);
    action.WriteFloat(duration);
    AddActionBuffer(action);
}

void MoverExBase::OnHeightJump() {
    const hkvVec3 landed = GetLandedPos();
    if (landed.isZero() || GetPosition().z - landed.z <= 10.0f) return;
    SetCollisionEnable(false);
    if (!IsMyPlayer()) m_bHeightJumpCollisionOff = true;
    if (GetType() == TYPE_MONSTER) SetPosition_ForLua(hkvVec3(GetPosition().x, GetPosition().y, landed.z));
}

void MoverExBase::OnFlyMessage(int flag, int value) {
    SetFlying(flag >= 1);
    vHavokCharacterController* controller = GetPhysicsControl();
    if (!controller) return;
    if (!HasLocationFlag(FLAG_POSITIONED)) {
        controller->SetFlyState(true);
        return;
    }
    controller->SetFlyState(flag >= 1);
    controller->SetFlyValue(static_cast<float>(value));
}

CMoverEx::CMoverEx() : MoverExCombat(this) {}

CMoverEx::~CMoverEx() { DestroyEffectHandler(); }

void CMoverEx::DeInitFunction() {
    // The registries' lookups answer null from here on.
    CObjectMng::NoteEntityRemoved(this, GetID());
    ClearAlphaOnDeInit();
    RemoveTargetingMarkers();
    Destroy();
    CMover::DeInitFunction();
}

void CMoverEx::Destroy() {
    if (g_pObjectMng) g_pObjectMng->RemoveChainLightningsOfOwner(this);
    // The local player lets go of a lock-on target that goes away and of
    // what it noted about the id.
    // A placed skill object that goes frees the local player's place for it.
    if (CMyPlayer* me = GetMyPlayer(); me && me != this) {
        me->OnMoverDeInit(GetID());
        me->UnregisterPlacedObject(this);
    }
    // The summons go with the mover whether or not a local player exists.
    DestroyAllSummons();
    // Its pooled summons go too; a pooled summon frees its slot.
    SummonMonsterManager::GetInstance().ReleaseMover(GetClass(), this);
    m_EventBoxes.clear();
    m_PositionBoxes.clear();
    DestroyEffectHandler();
    // Nothing stays attached to a mover that goes.
    MeshAttachmentManager::GetInstance().DetachByKey(this, true);
    MeshAttachmentManager::GetInstance().DetachAllHandleMeshes(this, true);
    // The plug-in tells its listeners (the akashic objects) of the mover going.
    VCallback& gone = GamePluginCallbacks::Callbacks().OnMoverGone;
    VMoverDataObject_cl data(&gone);
    data.m_pMover = this;
    gone.TriggerCallbacks(&data);
}

void MoverExBase::DestroyAllSummons() {
    // A summon's own teardown may reach back here; work on a copy.
    const std::map<int, std::uint32_t> summons = std::move(m_Summons);
    m_Summons.clear();
    if (!g_pObjectMng) return;
    for (const auto& [summonId, id] : summons) g_pObjectMng->DestroyMonster(id);
}

void MoverExBase::BeginLocationWait() {
    if (IsMyPlayer() || GetType() == 3) return;
    SetWait(GetTickCount(), MOVER_WAIT_MS);
}
