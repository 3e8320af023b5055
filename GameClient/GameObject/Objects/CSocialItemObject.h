#pragma once
// A social item placed in the world for a limited time: furniture or play
// equipment other players join. Its idle effect and sound play while it
// stands; its end effect and sound when it goes. Registers itself with the
// interaction manager as kind 5.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisCallback.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Mover/CMoverEx.h"

struct TB_SOCIAL_ITEM;
struct STSocialItemInfo;
class VFmodEvent;

struct TB_MYROOM_FURNITURE;

class CSocialItemObject : public CMoverEx, public IVisCallbackHandler_cl {
    V_DECLARE_DYNCREATE(CSocialItemObject)

public:
    CSocialItemObject();
    ~CSocialItemObject() override;

    // Whether the current world is a district (the nearest search runs there).
    static bool IsInDistrict();
    static constexpr float kHoldDistance = 100.0f;
    static constexpr float kHoldYawSlack = 5.0f;
    static constexpr float kDestroyDelay = 1.0f;
    static constexpr std::uint8_t kTypeSocialItem = 14;

    void SetSocialItemId(std::uint16_t id) { m_wSocialItemId = id; }
    std::uint16_t GetSocialItemId() const { return m_wSocialItemId; }
    // The row's use range; 100 without a row.
    float GetUseRange() const;
    bool IsUsable() const { return m_bUsable; }
    void SetUsable(bool on) { m_bUsable = on; }

    // The server's description: ids, remaining time and users; with a row
    // also the radius, the user limit and the row.
    void SetInfo(const STSocialItemInfo& info);
    std::uint32_t GetOwnerID() const { return m_dwOwnerId; }
    // The item the social item was placed from.
    std::uint32_t GetItemId() const { return m_dwThirdValue; }
    std::int64_t GetRemainTime() const { return m_qwRemainTime; }
    const std::vector<std::uint32_t>& GetUsers() const { return m_Users; }
    float GetRadius() const { return m_fRadius; }
    int GetMaxUsers() const { return m_byMaxUsers; }
    bool IsUser(std::uint32_t objectId) const;
    // The user list's marker of a free place.
    static constexpr std::uint32_t kEmptyPlace = 0;
    // A user place is still free: the list holds the free-place marker, or
    // fewer users than places.
    bool HasFreePlace() const { return IsUser(kEmptyPlace) || GetUserCount() < m_byMaxUsers; }
    // Users other than the owner.
    std::uint8_t GetUserCount() const;
    // The owner never takes one of the user places.
    bool CanUse(std::uint32_t objectId) const;
    bool HasFurnitureKind2() const;

    void PlayIdleEffect();
    // Plays the event at the item; a sound still held is stopped first.
    void PlaySound(const std::wstring& eventName);
    void StopSound();
    VFmodEvent* GetSoundEvent() const { return m_pSoundEvent; }
    VisParticleEffect_cl* GetIdleEffect() const { return m_pIdleEffect.GetPtr(); }
    VisParticleEffect_cl* GetEndEffect() const { return m_pEndEffect.GetPtr(); }
    // Not usable any more: the end effect and sound, hidden, destroyed 1 s later.
    void End();
    // The use ends for every user: the users are released and the end effect
    // plays; the item stays, usable. Nothing while nobody uses it.
    void EndUse();
    float GetDestroyCountdown() const { return m_fDestroyCountdown; }

    void SetMesh(const char* path);
    // Where the item is held: moved back beyond 100 units, turned back
    // beyond 5 degrees.
    void SetPlacement(const hkvVec3& position, float yaw);
    // The furniture model of items that have one: the row kept with it,
    // loaded (kind 0 a model, 1 a prefab) with its rigid body.
    void LoadModel(int kind, const char* path, const TB_MYROOM_FURNITURE* furniture);
    const CBatchObject& GetModel() const { return m_Model; }
    CBatchObject& GetModel() { return m_Model; }
    // Puts a user on a bone of the loaded model (the player's sitting pose).
    void SnapUserToBone(CMoverEx* mover, const char* boneName);

    void OnPicked(int kind) override;
    int SetMotion(int motion, bool keep, int unused = 0) override;
    void InitFunction() override;
    void DeInitFunction() override;
    void ThinkFunction() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    const TB_SOCIAL_ITEM* Row() const;
    VisParticleEffect_cl* CreateEffect(const std::wstring& file, std::int16_t offset, int line);

    std::uint16_t m_wSocialItemId = 0;
    bool m_bUsable = true;
    VFmodEvent* m_pSoundEvent = nullptr;
    VSmartPtr<VisParticleEffect_cl> m_pIdleEffect;
    VSmartPtr<VisParticleEffect_cl> m_pEndEffect;
    float m_fDestroyCountdown = 0.0f;
    std::uint32_t m_dwObjectId = 0;
    std::uint32_t m_dwOwnerId = 0;
    std::uint32_t m_dwThirdValue = 0;
    std::int64_t m_qwRemainTime = 0;
    std::vector<std::uint32_t> m_Users;
    float m_fRadius = 0.0f;
    std::uint8_t m_byMaxUsers = 0;
    const TB_SOCIAL_ITEM* m_pItemRow = nullptr;
    hkvVec3 m_vHoldPos;
    float m_fHoldYaw = 0.0f;
    CBatchObject m_Model;
};
