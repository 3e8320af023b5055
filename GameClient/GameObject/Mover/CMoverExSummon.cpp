// A mover's summons (SummonMonster events: creation or reuse, following,
// turning, fading and visibility with the owner) and its two akashic slots.
#include <cmath>

#include <cstring>

#include "Camera/CutSceneManager_cl.h"
#include "Combat/InterActionManager.h"
#include "Combat/SummonMonsterManager.h"
#include "GameObject/Objects/CAkashicObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "Manager/COptionManager.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VEventObject.h"

namespace {

// The offset turned by the yaw (degrees) about the vertical axis.
hkvVec3 TurnByYaw(const hkvVec3& offset, float yaw) {
    const float r = hkvMath::Deg2Rad(yaw);
    // With z kept, an offset of (100, 0, 5) at yaw 90 has c near 0 and s = 1, so it becomes about
    // (0, 100, 5).
    const float c = std::cos(r), s = std::sin(r);
    return {offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z};
}

bool CutScenePlays() { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }

// An ID of 0 stands for no mover, so the 0 that FindSummon gives for an unknown summon id ends as
// null here. Summons are held by ID and looked up at each use, because a mover can be gone while
// its ID is still in the map.
CMoverEx* FindMover(std::uint32_t id) { return g_pObjectMng && id ? g_pObjectMng->GetMoverObject(id) : nullptr; }

// Summons of the running client: the summon pools and the registry.
class RegistrySummonSource final : public MoverExBase::ISummonSource {
public:
    CMoverEx* CreateSummon(int summonId, int classByte, int placement, const hkvVec3& point,
                           CMoverEx* owner) override {
        // The cast gives null both when the pool returned nothing and when its object is not a
        // CMoverEx; callers test for null only.
        return dynamic_cast<CMoverEx*>(SummonMonsterManager::GetInstance().SummonMonster(
            summonId, classByte, static_cast<std::uint32_t>(placement), point, owner));
    }
    void ReRegisterSummon(int summonId, int classByte, CMoverEx* summon, CMoverEx* owner) override {
        SummonMonsterManager::GetInstance().ChangeSummoner(summonId, classByte, summon, owner);
    }
    CMoverEx* CreateAkashicObject(int akashicId, const hkvVec3& point, std::uint32_t objectId) override {
        return g_pObjectMng
                   ? g_pObjectMng->CreateAkashicObject(point, objectId, static_cast<std::uint32_t>(akashicId), nullptr)
                   : nullptr;
    }
};

CMoverEx::ISummonSource* SummonSource() {
    // A source installed in s_pSummonSource takes precedence; the static one is built on the first
    // call and shared by every mover afterwards.
    static RegistrySummonSource registry;
    return CMoverEx::s_pSummonSource ? CMoverEx::s_pSummonSource : &registry;
}

}  // namespace

bool MoverExBase::IsPartyOrForceMember() const {
    IRegistryMonsterWorld* world = GetObjectMngNeighbours().monsterWorld;
    return world && world->IsAllyOfLocalPlayer(GetID());
}

std::vector<std::uint32_t> MoverExBase::GetSummons() const {
    std::vector<std::uint32_t> ids;
    ids.reserve(m_Summons.size());
    // The IDs are not checked against the registry, so a returned ID may belong to a mover that is
    // already gone.
    for (const auto& [summonId, id] : m_Summons) ids.push_back(id);
    return ids;
}

// Runs in two stages: first it finds, creates or moves the summon, then it applies the event's
// settings to it. The second stage is the same for a new and a reused summon, so a setting the
// event leaves out can reset what an earlier event set.
void CMoverEx::ExecuteSummonEvent(const SummonEvent& event, int flags) {
    const float yaw = GetYaw();
    const hkvVec3 turned = TurnByYaw(event.offset, yaw);
    CMoverEx* summon = FindMover(FindSummon(event.summonId));
    const bool created = !summon;
    if (!summon) {
        // A summon whose mover went is made again like a new one.
        m_Summons.erase(event.summonId);
        // Placement 0 only refreshes a summon that exists. The test comes after the erase, so a
        // stale entry is dropped even when nothing new is made.
        if (event.placement == 0) return;
        hkvVec3 point = GetPosition() + turned;
        summon = SummonSource()->CreateSummon(event.summonId, GetClass(), event.placement, point, this);
        if (!summon) return;
        // The summon was already created at the point, so it is moved only when ground was found
        // within the range.
        if ((flags & SUMMON_ON_GROUND) && FindGround(point, 7000.0f)) summon->SetPosition_ForLua(point);
        summon->m_bPreview = m_bPreview;
        if (auto* monster = dynamic_cast<CMonster*>(summon)) monster->m_bAiActive = false;
        summon->ApplyYaw(yaw, 0);
        summon->SetCollisionEnable(false);
        // Kind 1 switches flying on, here with a fly value of 0.
        summon->SendMoverMsg(1, 0.0f);
        summon->SetLocationFlag(8);  // the snapshot no longer places it
        m_Summons[event.summonId] = summon->GetID();
        InterActionManager::GetInstance().RemoveObject(summon, 2);
    } else if (event.placement > 0) {
        // A reused summon is moved and registered again only for a positive placement; with 0 it
        // keeps its position and yaw and just takes the settings below.
        hkvVec3 point = GetPosition() + turned;
        if (flags & SUMMON_ON_GROUND) FindGround(point, 7000.0f);
        summon->SetPosition_ForLua(point);
        summon->ApplyYaw(yaw, 2);
        SummonSource()->ReRegisterSummon(event.summonId, GetClass(), summon, this);
    }

    // Delayed actions left from an earlier event would otherwise still run on a reused summon.
    summon->GetActionBuffer().Clear();
    // The local player's own summons never count as allied, whatever the party or force test says.
    summon->m_bAllySummon = !IsMyPlayer() && IsPartyOrForceMember();

    if (!IsVisible()) {
        summon->SetVisible(false);
    } else if (event.fadeAlpha != 0.0f) {
        summon->SetVisibleBitmask(0xFFFFFFFFu);
        // The fade at the end starts from this alpha: a target of 1 over 0.5 seconds fades from 0
        // to 1. With a target of 0 this branch is skipped, so the summon fades out from the alpha
        // it has.
        summon->m_fAlpha = 0.0f;
        // An allied player's summon shows its effects from level 1 only
        // while neither switch shows other players' effects.
        const COptionManager& options = COptionManager::GetInstance();
        const int level = summon->IsSummonByAllyPlayer() && !options.GetOtherPlayerEffectOverride() &&
                                  !options.m_Graphic.showOtherPlayerEffect
                              ? 1
                              : 0;
        for (IVObjectComponent* component : summon->Components())
            if (auto* particles = dynamic_cast<VCharacterParticleComponent*>(component)) {
                particles->SetParticleVisibleByCutScene(true);
                particles->SetVisibleLevel(level);
            }
    }

    if (m_iCurSkillRow != 0) summon->SetCurSkillRow(m_iCurSkillRow);
    // A summon that stands for the owner's placement skill takes a place.
    if (created) RegisterPlacedObject(summon);
    if (GetTransform() && GetTransformSkill() != 0) summon->SetTransform(GetTransform(), GetTransformSkill());
    summon->SetFilterGroup(GetFilterGroup());
    summon->AddFlagSet1(GetFlagSet1());
    summon->AddFlagSet2(GetFlagSet2());
    // Set from the flags of each event, so a later event without the flag stops the summon turning
    // with its owner.
    summon->m_bTurnWithOwner = (flags & SUMMON_TURN_WITH_OWNER) != 0;

    // A skill id takes precedence: the animation name is looked at only when the event has no
    // skill.
    if (event.skillId > 0) {
        summon->SendMoverMsg(1, 1.0f);
    } else if (event.animation[0] != '\0') {
        // One byte longer than the event's field and zeroed, so a name that fills the whole field
        // still ends in a null.
        char name[sizeof(event.animation) + 1] = {};
        for (std::size_t i = 0; i < sizeof(event.animation) && event.animation[i]; ++i) name[i] = event.animation[i];
        summon->ChangeMotion(name, true);
        summon->SetCurrentSequenceFlags(0);
        summon->SetAnimSpeed(GetAnimSpeed());
        summon->SendMoverMsg(1, 1.0f);
    }

    // The link needs both a positive placement and the flag; a refresh with placement 0 therefore
    // clears a link set before.
    summon->m_uOwnerLink = event.placement > 0 && (flags & SUMMON_LINK_OWNER) ? GetID() : 0;
    summon->m_fSummonValue1 = event.value1;
    summon->m_fSummonValue2 = event.value2;
    summon->m_bySummonAiOption = event.aiOption;
    summon->m_bFollowOwnerOffset = event.followOffset != 0;
    summon->m_vOwnerOffset = turned;
    // A summon has no target bar of its own on the HUD.
    if (g_pMonsterPresentation) g_pMonsterPresentation->RemoveMonsterTarget(summon->GetID());

    // Only the exact targets 1 and 0 change the hidden state; a partial fade, such as to 0.5,
    // leaves it as it was.
    if (event.fadeAlpha == 1.0f) summon->m_bSummonHidden = false;
    if (event.fadeAlpha == 0.0f) summon->m_bSummonHidden = true;

    if (IsVisible()) {
        // Kind 4 drives the main fade channel, not the weapon one. A summon of an invisible owner
        // gets no fade.
        summon->StartAlphaFade(summon->m_fAlpha, event.fadeAlpha, event.fadeSeconds, 4);
        if (CutScenePlays()) summon->SetVisible(false);
    }
}

void MoverExBase::UpdateSummonPlacement() {
    for (const auto& [summonId, id] : m_Summons) {
        // Summons that are not monsters, or whose mover is gone, give null and are passed over.
        auto* summon = dynamic_cast<CMonster*>(FindMover(id));
        if (!summon || !summon->m_bFollowOwnerOffset) continue;
        const hkvVec3& offset = summon->m_vOwnerOffset;
        const bool zero = offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f;
        summon->SetPosition_ForLua(zero ? GetPosition() : GetPosition() + TurnByYaw(offset, GetYaw()));
    }
}

void MoverExBase::TurnSummonsWithOwner() {
    for (const auto& [summonId, id] : m_Summons)
        if (CMoverEx* summon = FindMover(id); summon && summon->m_bTurnWithOwner) summon->SetYaw(GetYaw());
}

void MoverExBase::FadeOutSummons(bool all) {
    for (const auto& [summonId, id] : m_Summons) {
        CMoverEx* summon = FindMover(id);
        if (!summon) continue;
        // The owner link is cut for every summon found, also for those that do not fade with the
        // owner and are skipped next. The map entries stay, so a later event can reuse a summon
        // that still exists.
        summon->m_uOwnerLink = 0;
        if (!all && !summon->IsFadeWithOwner()) continue;
        if (dynamic_cast<CMonster*>(summon)) summon->m_bSummonHidden = true;
        summon->StartAlphaFade(0.1f, 0.0f, 0.1f, 4);
    }
    // Summon events still waiting in the owner's queue are dropped, or they would bring the
    // summons back after the fade.
    GetActionBuffer().RemoveKind(ACT_SUMMON_MONSTER);
}

void MoverExBase::SetSummonsVisible(bool visible) {
    // Without a summon event in the owner's queue the summons keep their visibility, even if the
    // map has entries.
    if (m_Summons.empty() || !GetActionBuffer().FindKind(ACT_SUMMON_MONSTER)) return;
    for (const auto& [summonId, id] : m_Summons)
        if (CMoverEx* summon = FindMover(id)) summon->SetVisible(visible);
}

// Creates the object of one akashic slot from that slot's record, at the owner's position plus the
// offset turned by the given yaw, not the owner's own. Returns the object's ID, or 0 when the slot
// has no record or the creation failed.
std::uint32_t CMoverEx::SpawnAkashicObject(float alpha, float seconds, const hkvVec3& offset, float yaw, int ignored,
                                           std::uint32_t objectId, bool second) {
    (void)ignored;
    const AkashicRecord* record = second ? m_pPassiveAkashicRecord : m_pAkashicRecord;
    if (!record) return 0;
    const hkvVec3 turned = TurnByYaw(offset, yaw);
    // An ID of 0 asks for one made by the client. The counter is the one CreateTriggerSummon draws
    // from, so both take successive numbers, and a number is used up even if the creation then
    // fails.
    if (objectId == 0) objectId = CMover::m_sCreateMonsterID++;
    CMoverEx* object = SummonSource()->CreateAkashicObject(record->akashicId, GetPosition() + turned, objectId);
    if (!object) return 0;
    if (auto* monster = dynamic_cast<CMonster*>(object)) monster->m_bAiActive = false;
    object->SetCollisionEnable(false);
    object->SetNation(GetNation());
    object->ApplyYaw(yaw, 1);
    object->SetYaw(yaw);
    object->StartJumpSkill(record->skillId, 0);
    AdoptAkashicObject(*object, second);
    // The object starts fully transparent and reaches the given alpha over the given seconds.
    object->StartAlphaFade(0.0f, alpha, seconds, 1);
    object->SendMoverMsg(1, 0.0f);
    if (CutScenePlays()) object->SetVisible(false);
    return object->GetID();
}

// Translates the timeline trigger into a SummonEvent and runs it at once. The key under which the
// summon is kept comes from value9, while monsterId only decides on creation and placement.
void CMoverEx::SummonByTrigger(const SummonMonsterTrigger& trigger, int flags) {
    SummonEvent event;
    event.fadeAlpha = trigger.alphaTarget;
    event.fadeSeconds = trigger.fadeTime;
    event.placement = trigger.monsterId;  // the table id of a new summon (0: only refresh)
    // Copies the full size of the event's field whatever the name's length, so the trigger's field
    // must be at least that large; the last byte is then forced to null.
    std::memcpy(event.animation, trigger.animationName, sizeof event.animation);
    event.animation[sizeof event.animation - 1] = '\0';
    event.offset = hkvVec3(trigger.offsetX, trigger.offsetY, trigger.offsetZ);
    event.summonId = trigger.value9;
    event.followOffset = trigger.value30;
    event.aiOption = trigger.value26;
    event.value1 = trigger.value27;
    event.value2 = trigger.value28;
    event.skillId = trigger.skillTableIndex;
    ExecuteSummonEvent(event, flags);
}

// Creates a monster directly through the registry instead of the summon source. It is not entered
// in m_Summons here and is tied to this mover by its owner ID and type. Returns null without a
// registry, without a positive monster id, or when the creation fails.
CMonster* CMoverEx::CreateTriggerSummon(const SummonMonsterTrigger& trigger) {
    if (!g_pObjectMng || trigger.monsterId <= 0) return nullptr;
    hkvVec3 position = GetPosition() + TurnByYaw(hkvVec3(trigger.offsetX, trigger.offsetY, trigger.offsetZ), GetYaw());
    float yaw = GetYaw();
    int waypoint = 0;
    if (trigger.eventBoxId > 0) {
        auto* box =
            dynamic_cast<VMonsterSpawnBox*>(VGamePlugInSceneManager::GetInstance().SearchEventBoxID(trigger.eventBoxId));
        // Only a spawn box whose first type is 0 replaces the position and yaw and supplies a
        // waypoint; otherwise the monster stands at the trigger's offset from the owner, with the
        // owner's yaw.
        if (box && box->GetFirstMonsterBoxType() == 0) {
            position = box->GetPos();
            yaw = box->GetRotate().x;
            waypoint = box->GetWayPoint();
        }
    }
    const std::uint32_t id = CMover::m_sCreateMonsterID++;
    CMonster* monster =
        g_pObjectMng->CreateMonster(position, id, static_cast<std::uint32_t>(trigger.monsterId), nullptr, nullptr);
    if (!monster) return nullptr;
    monster->ApplyYaw(yaw, 2);
    monster->m_dwOwnerID = GetID();
    monster->m_byOwnerType = static_cast<std::uint8_t>(GetType());
    if (waypoint > 0) monster->SetCurrentWaypoint(waypoint);
    if (GetCurSkillRow() != 0) monster->SetCurSkillRow(GetCurSkillRow());
    // A modifier row with id 0 counts as none and is not passed on.
    if (m_ModifierRow.id != 0) monster->SetModifierRow(m_ModifierRow);
    monster->SetSummonGroup(m_iSummonGroup);
    const int key = monster->GetAnimEntity().GetAnimIndex(trigger.animationName);
    // A key of -1 means the monster has no animation of that name, and its motion is left alone.
    if (key != -1) monster->ChangeMotionSequence(key, true);
    return monster;
}
