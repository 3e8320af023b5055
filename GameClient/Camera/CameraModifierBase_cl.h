/*
 * Gives the main camera one way to drive its modifiers: an enabled flag, a type number and virtual
 * hooks that do nothing by default, apart from the per-frame Update, which a concrete class must
 * supply. A modifier starts disabled until SetEnable(true).
 */
#pragma once
// The interface of every modifier of the main camera.
#include <cstdint>

class CLogicCamera_cl;

class CameraModifierBase_cl {
public:
    explicit CameraModifierBase_cl(CLogicCamera_cl* owner) : m_pOwner(owner) {}
    virtual ~CameraModifierBase_cl() = default;
    CameraModifierBase_cl(const CameraModifierBase_cl&) = delete;
    CameraModifierBase_cl& operator=(const CameraModifierBase_cl&) = delete;

    virtual void Init() {}
    virtual void DeInit() {}
    virtual void Update(float dt) = 0;
    virtual void ResetState() {}
    virtual void OnVideoChanged() {}
    virtual void OnBeforeSceneUnloaded() {}
    virtual void SetEnable(bool enable) { m_bEnabled = enable; }

    bool IsEnabled() const { return m_bEnabled; }
    int GetType() const { return m_iType; }
    std::uint32_t GetOrderKey() const { return m_uiOrderKey; }
    CLogicCamera_cl* GetOwner() const { return m_pOwner; }

protected:
    // Before this runs the type is 0 and the order key the largest 32-bit value;
    // SetTypeAndOrder(12) makes both 12.
    void SetTypeAndOrder(int type) {
        m_iType = type;
        m_uiOrderKey = static_cast<std::uint32_t>(type);
    }

    bool m_bEnabled = false;
    int m_iType = 0;
    std::uint32_t m_uiOrderKey = 0xFFFFFFFFu;
    CLogicCamera_cl* m_pOwner;  // outlives: the camera makes, owns and destroys its modifiers
};
