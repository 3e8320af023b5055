/*
 * Lets the local player mount a monster-based weapon in the world, aim it and get off again. A
 * click leads to OnPicked, which asks the server for the ride or, in the test client, sets the
 * rider directly. While there is a rider, the think step runs the monster's own logic and the
 * arm's rotation, UpdateTurn copies the rider's aim, and GetArmLookTarget turns that aim into a
 * point in space. The rider is kept as an object id, and setting it to 0 frees the weapon.
 */
#include "GameObject/Objects/CDefensiveWeaponObject.h"

#include "Combat/AttackJudgment.h"
#include "Combat/InterActionManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DEFENSIVE_WEAPON.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CDefensiveWeaponObject, CMonster, &GetEngineModule(), "CDefensiveWeaponObject Class")

namespace {

constexpr char kRideBone[] = "Body_Bone";
constexpr char kRiderBone[] = "Ride_Unit_Character";
constexpr int kMotionNoAim = 27;
constexpr float kDegToRad = 0.017453292f;
constexpr float kAimReach = 1000.0f;

// The row's aim height: its first signed column.
float AimHeight(const TB_DEFENSIVE_WEAPON* row) { return row ? static_cast<float>(row->aimHeight) : 0.0f; }

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace

CDefensiveWeaponObject::~CDefensiveWeaponObject() {
    SetRideBoneIndex(-1);
    SetRideHostID(0);
}

void CDefensiveWeaponObject::InitFunction() {
    CMonster::InitFunction();
    // DeInitFunction removes the object under this same kind; the two must match, or the manager
    // would keep a pointer to a weapon that is gone.
    InterActionManager::GetInstance().AddObject(this, InterActionManager::KIND_INTERACTIVE);
    SetInvincibleActor(1);
}

void CDefensiveWeaponObject::DeInitFunction() {
    CMonster::DeInitFunction();
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_INTERACTIVE);
}

void CDefensiveWeaponObject::InitialObjectInfo(std::uint32_t id, std::uint32_t tableId, const char* name) {
    CMonster::InitialObjectInfo(id, tableId, name);
    // The row may be missing; the aim height then counts as 0.
    m_pDefensiveWeaponRow = CTableManager::FindDefensiveWeapon(tableId);
}

void CDefensiveWeaponObject::RegisterStandardAnimations() {
    CMonster::RegisterStandardAnimations();
    // GetRideTransform gives no transform while this index is -1, the value the destructor puts
    // back.
    SetRideBoneIndex(GetSkeleton().GetBoneIndexByName(kRideBone));
    // Three quarter turns about x and y, in radians.
    SetRideRotation(hkvEulerUtil::ConvertEulerToMat3_Rad(4.712389f, 4.712389f, 0.0f, 0));
}

void CDefensiveWeaponObject::ThinkFunction() {
    // 1.
    if (!g_bWorldActive) return;
    const float dt = FrameTime();
    // 2. A free weapon only shows its damage flash.
    if (!HasRider()) {
        if (GetDamageEffectState() != 0) UpdateDamageEffect(dt);
        // The base think is skipped as well, so the monster's own per-frame work rests while
        // nobody rides.
        return;
    }
    // 3. The status that lets it be ridden gone: the rider is dropped.
    CMonster::ThinkFunction();
    // During this motion neither the status check nor the arm aiming runs, so a lost status drops
    // the rider only after the motion has ended.
    if (GetCurMotion() == kMotionNoAim) return;
    if (!IsStatus(kStatusRidable)) SetRideHostID(0);
    // 4.
    if (UpdateLookatArmRotation(dt) == 0) RestoreLookatArmRotation(dt);
}

void CDefensiveWeaponObject::OnPicked(int kind) {
    // 1.
    if (kind != kPickClick || HasRider() || !g_pObjectMng) return;
    // 2, 3.
    CMyPlayer* me = g_pObjectMng->GetMyPlayer();
    if (!me || !me->CanRideObject()) return;
    // The distance is measured in three dimensions, so a height difference counts too; exactly
    // kRideDistance is still close enough.
    if ((me->GetPosition() - GetPosition()).getLength() > kRideDistance) return;
    // 4. The server grants the ride; the test client rides at once.
    if (IsTestClientMode())
        SetRideHostID(me->GetID());
    else
        (void)Socket().SendDefensiveWeaponUse(GetID());
    // Runs on both paths, so the cross hair goes back to type 0 without waiting for the server's
    // answer.
    SetRideMode(false);
}

void CDefensiveWeaponObject::UpdateTurn(float dt) {
    // An id whose mover can no longer be found is treated like no rider, and the weapon turns as a
    // plain monster.
    CMoverEx* rider = HasRider() && g_pObjectMng ? g_pObjectMng->GetMoverObject(GetRideHostID()) : nullptr;
    if (!rider) {
        CMonster::UpdateTurn(dt);
        return;
    }
    SetAim(rider->GetAimYaw(), rider->GetAimPitch());
    // Read back from the weapon's own aim, so SetAim has to come first.
    SetYaw(GetAimYaw());
}

void CDefensiveWeaponObject::StartSkill(int skillId, int flag) {
    // An id without a skill row is dropped before the base class starts anything.
    if (!CTableManager::FindSkill(static_cast<std::uint32_t>(skillId))) return;
    CMonster::StartSkill(skillId, flag);
}

void CDefensiveWeaponObject::SetRideMode(bool on) {
    // The mode is stored even when the head-up display is not there to change its cross hair.
    SetRideModeValue(on ? 1 : 0);
    if (auto* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCrossHairType(on ? 3 : 0);
}

bool CDefensiveWeaponObject::GetArmLookTarget(hkvVec3& point) {
    if (!HasRider()) return false;
    // Column 0 of the rotation is the aim direction. Aim yaw 90 with pitch 0 gives no rotation, so
    // a weapon at the origin with aim height 150 looks at (1000, 0, 150).
    const hkvMat3 rotation = hkvEulerUtil::ConvertEulerToMat3_Rad(0.0f, -GetAimPitch() * kDegToRad,
                                                                  (GetAimYaw() - 90.0f) * kDegToRad, 0);
    hkvVec3 from = GetPosition();
    from.z += AimHeight(m_pDefensiveWeaponRow);
    point = from + rotation.getColumn(0) * kAimReach;
    return true;
}

void CDefensiveWeaponObject::RequestGetOff() {
    if (!HasRider()) return;
    // In server mode the rider is left in place here and only the request goes out.
    if (!IsTestClientMode()) {
        (void)Socket().SendDefensiveWeaponLeave(GetID());
        return;
    }
    // While the weapon is still ridable, the test client sets the remaining ride time to zero
    // instead of clearing the rider itself; otherwise the rider is cleared at once.
    if (IsStatus(kStatusRidable))
        SetRideTimeLeft(0.0f);
    else
        SetRideHostID(0);
}

bool CDefensiveWeaponObject::GetRideTransform(hkvVec3& position, hkvMat3& rotation) const {
    // The stored index serves only as a check; the transform itself is looked up by name from the
    // rider bone, a different bone.
    if (GetRideBoneIndex() == -1) return false;
    return GetBoneWorldSpaceTransformation2(kRiderBone, position, rotation, false);
}
