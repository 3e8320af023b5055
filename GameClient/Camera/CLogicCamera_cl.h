#pragma once
// The main camera entity: owns the fixed set of camera modifiers, runs the
// enabled ones every frame in their update order and hands the result to the
// engine's main camera. While it is the main camera it is the camera port of
// the options (video changes) and of the registry (a world reset).
#include <cstdint>
#include <vector>

#include "Engine/VisBaseEntity.h"
#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "Manager/OptionNeighbours.h"

class CameraModifierBase_cl;
class CameraLookAtInputModifier;
struct RideCameraSettings;
struct TB_MYROOM_FURNITURE;

enum eCameraMode {
    eCameraMode_Follow = 0,
    eCameraMode_Animation = 1,
    eCameraMode_Static = 2,
    eCameraMode_Filming = 3,
    eCameraMode_Riding = 4,
};

class CLogicCamera_cl : public VisBaseEntity_cl, public IOptionCamera, public IRegistryCamera {
    V_DECLARE_DYNCREATE(CLogicCamera_cl)

public:
    static constexpr int kModifierSlots = 14;

    CLogicCamera_cl() = default;
    ~CLogicCamera_cl() override;

    // Creates the main camera (g_spMainCamera) and installs it as the
    // options' and the registry's camera; it leaves both when it goes.
    static void CreateMainCamera();

    void InitFunction() override;
    void DeInitFunction() override;
    void ThinkFunction() override;

    void CreateModifiers();
    static bool ModifierOrderLess(const CameraModifierBase_cl* a, const CameraModifierBase_cl* b);
    // Null for a type outside 0..13 (logged) or a type no modifier has.
    CameraModifierBase_cl* GetModifier(int type) const;
    const std::vector<CameraModifierBase_cl*>& GetModifierList() const { return m_modifiers; }

    void ResetToFollowCamera(bool faceBehindPlayer);
    [[nodiscard]] bool PlayCameraAnimation(const char* file, const hkvVec3& position, float yaw, float speed,
                                           float startFraction, const char* nextFile, int flags);
    void SetStaticCamera(const hkvVec3& position, const hkvVec3& target);
    void StartFilmingCamera();
    void StartRidingCamera(class CMover* mover, const RideCameraSettings& settings);
    void StartBatchCamera(const hkvVec3& roomOrigin, const hkvVec3& boxMin, const hkvVec3& boxMax, float value);
    void SetFollowCameraEnable(bool enable);

    void SetTarget(VisBaseEntity_cl* target, int classNumber, bool applyClassSettings);
    void SetEnableInput(bool enable);
    void SetEnableRotation(bool enableYaw, bool enablePitch);
    void GetLookDirection(hkvVec3& out) const;
    void StartZoom(float distanceChange, float heightChange, float duration);
    void RestoreZoom(int kind);
    void ResetZoom();
    void ResetInputState();
    // The view swings round to the other side of the player (the turn-around
    // key), while the follow camera is the one in use.
    void FlipFollowCamera();

    void ResetModifiers() override;
    void OnVideoChanged() override;
    void OnBeforeSceneUnloaded();
    void ReleaseCameraAnimations();
    void SetAimOffset(float pixels);
    // How many pixels the aim point lies above the screen centre.
    float GetAimOffset() const { return m_fAimOffset; }
    // The follow and riding cameras restore their saved view distance and
    // height (modes 0 to 3 as their zoom restore).
    void RestoreViewDistance(int mode) { RestoreZoom(mode); }
    void ApplyToEngineCamera(bool force);
    void IncOrientation(float yaw, float pitch, float roll);
    // The rotation of the orientation angles (degrees): the yaw turns about
    // +Z, the third angle tilts about the local X axis. Column 1 is the
    // forward (look) axis, column 0 the sideways axis.
    hkvMat3 GetRotationMatrix() const;

    float m_fTimeScale = 1.0f;
    int m_iCameraMode = eCameraMode_Follow;
    float m_fAimOffset = 0.0f;
    float m_fAimAngle = 0.0f;
    hkvVec3 m_vPosition;
    hkvVec3 m_vTarget;
    hkvMat3 m_mRotation;
    hkvVec3 m_vUp{0.0f, 0.0f, 1.0f};
    bool m_bPaused = false;

private:
    template <class T>
    T* Slot(int type) const;
    void Disable(int type);
    void DestroyModifiers();

    std::vector<CameraModifierBase_cl*> m_modifiers;
    CameraModifierBase_cl* m_slots[kModifierSlots] = {};
};

// The main camera: empty until the world creates it; shutdown clears it.
inline VSmartPtr<CLogicCamera_cl> g_spMainCamera;

// What the camera needs of the local player; installed by the game, null
// while there is none.
class ICameraLocalPlayer {
public:
    virtual ~ICameraLocalPlayer() = default;
    virtual hkvVec3 GetPosition() const = 0;
    virtual float GetTargetYaw() const = 0;
    virtual float GetExtraCameraHeight() const = 0;
    // The object the player uses (furniture), -1 when none.
    virtual std::int64_t GetUsedObjectId() const = 0;
    // The used object's camera height (while an object is used).
    virtual float GetUsedObjectCameraHeight() const { return 0.0f; }
    // The player's transparency while the camera stands close to it.
    virtual void SetCameraAlpha(float) {}
    // Turns the player to the yaw (the camera's swing ends with it).
    virtual void TurnToYaw(float) {}
};
inline ICameraLocalPlayer* g_pCameraLocalPlayer = nullptr;

// The play scene's housing layer as the follow camera asks it: whether an
// alpha static entity is one of the layer's placed objects. Installed by
// the layer's owner; null while the scene has no housing layer (then every
// alpha static entity in a room may fade).
class VAlphaStaticEntity_cl;
class ICameraHousingLayer {
public:
    virtual ~ICameraHousingLayer() = default;
    virtual bool IsPlacedAlphaEntity(const VAlphaStaticEntity_cl* entity) const = 0;
    // The furniture row of the placed object with that serial, or null.
    virtual const TB_MYROOM_FURNITURE* FindFurnitureRow(std::int64_t serial) const {
        (void)serial;
        return nullptr;
    }
};
inline ICameraHousingLayer* g_pCameraHousingLayer = nullptr;
