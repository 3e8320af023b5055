#pragma once
// A rideable defensive weapon: a monster (kind 5) a player climbs into and
// fires. The server grants the ride; the weapon keeps its table row, the
// ride bone, its rider (by object ID) and aims its arm where the rider aims.
#include <cstdint>

#include "GameObject/Monster/CMonster.h"

struct TB_DEFENSIVE_WEAPON;

class CDefensiveWeaponObject : public CMonster {
    V_DECLARE_DYNCREATE(CDefensiveWeaponObject)

public:
    // A pick within this distance of the local player rides.
    static constexpr float kRideDistance = 300.0f;
    static constexpr int kPickClick = 100;
    static constexpr std::uint32_t kStatusRidable = 1;

    CDefensiveWeaponObject() = default;
    ~CDefensiveWeaponObject() override;

    // Registers with the interaction manager (also as kind 3) and becomes
    // invincible.
    void InitFunction() override;
    void DeInitFunction() override;
    // Without a rider only the damage flash runs; with one the monster's
    // frame, the loss of the riding status and the arm's aim.
    void ThinkFunction() override;
    // The monster's animations, then the ride bone ("Body_Bone") and the
    // rider's rotation there.
    void RegisterStandardAnimations() override;
    // A click of the local player within 300 units asks for the ride.
    void OnPicked(int kind) override;
    void InitialObjectInfo(std::uint32_t id, std::uint32_t tableId, const char* name) override;
    // With a rider the weapon turns to the rider's aim.
    void UpdateTurn(float dt) override;
    // Starts a skill of the rider's: nothing without its skill row.
    void StartSkill(int skillId, int flag) override;
    // The ride mode and the HUD crosshair (type 3 while on).
    void SetRideMode(bool on);
    // The point 1000 units ahead along the aim, from the aim height.
    bool GetArmLookTarget(hkvVec3& point) override;

    // The local player asks to get off (test client: the ride ends here).
    void RequestGetOff();
    // Where the rider sits ("Ride_Unit_Character"); false without a ride bone.
    bool GetRideTransform(hkvVec3& position, hkvMat3& rotation) const;

    std::uint32_t GetRiderID() const { return GetRideHostID(); }
    bool HasRider() const { return GetRideHostID() != 0; }
    // Set and cleared by the ride packets (test client: by the pick).
    void SetRider(std::uint32_t riderId) { SetRideHostID(riderId); }
    const TB_DEFENSIVE_WEAPON* GetDefensiveWeaponRow() const { return m_pDefensiveWeaponRow; }

private:
    const TB_DEFENSIVE_WEAPON* m_pDefensiveWeaponRow = nullptr;
};
