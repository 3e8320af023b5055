#pragma once
// The room-edit camera (mode 3, started when the personal-room edit starts):
// a free-flying camera steered like the filming camera, kept inside the
// room's box, with a key back to its start, that hides the static meshes
// standing right in front of it so that the player sees through walls and
// furniture while placing objects.
#include <memory>
#include <vector>

#include "Camera/CameraModifierBase_cl.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"
#include "Physics/VisPhysicsRaycast.h"

class VInputMap;
class VisStaticMeshInstance_cl;

class CameraBatchModifier : public CameraModifierBase_cl {
public:
    // Marks on a static mesh's collision bitmask: the camera may hide it;
    // a fade mark cleared when it is shown again.
    static constexpr unsigned kHideable = 0x20, kFadeMark = 0x40;
    static constexpr float kTargetDistance = 100.0f;
    static constexpr float kRoomHeadroom = 1500.0f;
    static constexpr float kPitchLimit = 89.0f;

    explicit CameraBatchModifier(CLogicCamera_cl* owner);
    ~CameraBatchModifier() override;

    void Init() override;
    void DeInit() override;
    void Update(float dt) override;
    void ResetState() override;
    void OnVideoChanged() override;
    void SetEnable(bool enable) override;

    void Start(const hkvVec3& startPosition, const hkvVec3& startAngles, const hkvVec3& roomOrigin,
               const hkvVec3& boxMin, const hkvVec3& boxMax, float value);
    bool IsHidden(const VisStaticMeshInstance_cl* mesh) const;
    bool IsStillHit(const VisStaticMeshInstance_cl* mesh) const;
    void RestoreClearedMeshes();
    // Every sub-mesh instance's visible mask becomes mask AND its geometry's
    // (0 hides the mesh, -1 shows it again).
    static void SetStaticMeshVisibleMask(VisStaticMeshInstance_cl* mesh, unsigned mask);

    const VInputMap* GetInputMap() const { return m_pInputMap.get(); }
    const hkvVec3& GetPosition() const { return m_vPosition; }
    const hkvVec3& GetTarget() const { return m_vTarget; }
    const hkvVec3& GetAngles() const { return m_vAngles; }
    const hkvAlignedBBox& GetRoomBox() const { return m_RoomBox; }
    int GetHiddenCount() const { return static_cast<int>(m_HiddenMeshes.size()); }
    bool IsRayCastPending() const { return m_bRayCastPending; }

private:
    // Shows every hidden mesh again (mask -1, fade mark cleared); with
    // `release` also drops the references and empties the list.
    void _ShowHiddenMeshes(bool release);
    void _ForgetOcclusionRay();

    std::unique_ptr<VInputMap> m_pInputMap;
    hkvVec3 m_vPosition, m_vTarget;
    hkvVec3 m_vAngles;  // degrees: x pitch, z yaw
    hkvMat3 m_mRotation;
    hkvVec3 m_vHomePosition, m_vHomeAngles;
    float m_fHalfWidth = 0.0f, m_fHalfHeight = 0.0f;
    std::vector<VisStaticMeshInstance_cl*> m_HiddenMeshes;  // each with a reference held
    VisPhysicsRaycastAllResults_cl m_OcclusionRay;
    bool m_bRayCastPending = false;
    hkvVec3 m_vRoomOrigin;
    hkvAlignedBBox m_RoomBox;
    float m_fValue = 0.0f;
};
