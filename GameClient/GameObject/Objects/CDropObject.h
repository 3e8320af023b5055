#pragma once
// An item, a heap of gold, a soul-vapour orb or an ether crystal lying in the
// world, from the server's drop report until the player has picked it up.
// Not a mover: a plain entity with a game-object identity (its id is the
// dropped thing's item id). Its presentation belongs to one drop directing
// unit chosen by the kind of drop and to the plug-in's drop-mesh component.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Engine/VRefCounter.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisBaseEntity.h"
#include "GameObject/Objects/CDropObjectUnits.h"
#include "GamePlugin/CGameObject.h"

struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
class VDirectingOfDropMeshComponent;
namespace MathHelper {
class BezirLerp;
}

// One drop of a follow-up chain (drops that appear one after another on the
// same spot): 32 bytes, little-endian. The amount is the count the server's
// drop list carries, all 32 bits of it (a stack's count or a sum of money).
struct DropFollowUpRecord {
    std::int32_t itemId;  // above 0: the record is a drop
    std::uint32_t amount;
    std::uint32_t serialLow;
    std::uint32_t serialHigh;
    float position[3];
    float delay;
};
static_assert(sizeof(DropFollowUpRecord) == 32);
static_assert(offsetof(DropFollowUpRecord, amount) == 4);
static_assert(offsetof(DropFollowUpRecord, serialLow) == 8);
static_assert(offsetof(DropFollowUpRecord, serialHigh) == 12);
static_assert(offsetof(DropFollowUpRecord, position) == 16);
static_assert(offsetof(DropFollowUpRecord, delay) == 28);

class CDropObject : public VisBaseEntity_cl, public CGameObject {
    V_DECLARE_DYNCREATE(CDropObject)

public:
    static constexpr std::uint32_t kItemGold = 800000001u;
    static constexpr std::uint32_t kItemSoulVapour = 800000002u;
    static constexpr std::uint32_t kItemEther = 800000004u;
    // Status bits on the entity's object flags.
    static constexpr unsigned kStatusPending = 0x10000u;
    static constexpr unsigned kStatusPickingUp = 0x20000u;
    static constexpr unsigned kStatusFinished = 0x40000u;
    static constexpr unsigned kStatusWaiting = 0x80000u;
    static constexpr int kFollowUpCount = 3;
    static constexpr float kPendingSeconds = 3.0f;
    using FollowUps = std::array<DropFollowUpRecord, kFollowUpCount>;
    // Makes the drop of record `index` of the block (the drop handler's
    // part); null: none.
    static inline CDropObject* (*s_pfnCreateFollowUp)(std::unique_ptr<FollowUps> block, int index) = nullptr;

    CDropObject();
    ~CDropObject() override;

    // The kind by the item id: gold, soul vapour, ether, anything else an item.
    static IVDropUnit::Kind KindOf(std::uint32_t itemId);
    IVDropUnit::Kind GetKind() const { return KindOf(GetID()); }

    void SetItemRow(const TB_ITEM* row);
    const TB_ITEM* GetItemRow() const { return m_pItemRow; }
    // The server's identity of the drop (low word first).
    void SetSerial(std::uint64_t serial) { m_uSerial = serial; }
    std::uint64_t GetSerial() const { return m_uSerial; }
    // The symbol text shown with the drop (empty: none).
    void SetSymbolText(std::string text) { m_strSymbol = std::move(text); }
    const std::string& GetSymbolText() const { return m_strSymbol; }
    const std::string& GetGainEffectName() const { return m_strGainEffect; }
    const std::string& GetTrailEffectName() const { return m_strTrailFile; }
    float GetDropDelay() const { return m_fDropDelay; }
    void LoadStartEffect(const char* file);
    void LoadLoopEffect(const char* file);
    void LoadGroundEffect(const char* file);
    void LoadEndEffect(const char* file);
    void SetGainEffectName(const char* name) { m_strGainEffect = name ? name : ""; }
    void SetTrailEffectName(const char* file) { m_strTrailFile = file ? file : ""; }
    void SetDropSoundEvent(const char* event) { m_strDropSound = event ? event : ""; }
    void SetAmount(std::uint32_t amount);
    std::uint32_t GetAmount() const { return m_uAmount; }
    void SetOwnerId(std::uint32_t id) { m_dwOwnerId = id; }
    std::uint32_t GetOwnerId() const { return m_dwOwnerId; }
    void SetDropDelay(float seconds) { m_fDropDelay = seconds; }
    void SetLandingPosition(const hkvVec3& position) { m_vLanding = position; }
    const hkvVec3& GetLandingPosition() const { return m_vLanding; }
    // Armed by the pick-up request (3 s, pending bit set).
    void SetPickupPending();
    // After a refused request the drop may be asked for again at once.
    void ClearPickupPending();
    float GetPendingTimer() const { return m_fPendingTimer; }
    // Refused for good: the player's pick-up no longer offers the drop.
    void SetPickupRefused() { m_bPickupRefused = true; }
    bool IsPickupRefused() const { return m_bPickupRefused; }
    // Whether the player's pick-up may offer the drop: no request on its way,
    // not refused for good, not already being picked up or finished.
    bool IsOfferedForPickup() const;
    bool IsLanded() const { return m_bLanded; }
    // The classification's automatic pick-up (set directly by tests without rows).
    void SetAutoPickup(bool on) { m_iAutoPickup = on ? 1 : 0; }
    bool IsAutoPickup() const;
    void SetFollowUps(std::unique_ptr<FollowUps> records, int index);
    int GetFollowUpIndex() const { return m_iFollowUpIndex; }
    bool HasFollowUps() const { return m_pFollowUps != nullptr; }

    void SetCreation();
    void SetPickup();
    void SetVisible(bool visible);
    // Whether the drop may be seen now: no cut-scene plays and it lies in
    // the player's current sector.
    bool IsPresented() const;
    bool IsDirectingStatus(int status);
    void ReleaseDirecting();

    IVDropUnit* GetUnit() const { return m_pUnit.get(); }
    VDirectingOfDropMeshComponent* GetDropMesh();
    const MathHelper::BezirLerp* GetPickupCurve() const { return m_pCurve.get(); }
    VisParticleEffect_cl* GetTrailEffect() const { return m_spTrail.GetPtr(); }
    float GetDropTime() const { return m_fDropTime; }
    float GetPickupTime() const { return m_fPickupTime; }

    void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) override;
    void InitFunction() override;
    void DeInitFunction() override;
    void ThinkFunction() override;

private:
    void OnAppear();
    void OnDropStart();
    void OnLanded();
    void OnPickupStart();
    void _ShowCoinGain() const;
    void MakeCurve();
    void PlayDropSound(float matAct, bool pickup);

    const TB_ITEM* m_pItemRow = nullptr;
    const TB_ITEM_CLASSIFY* m_pClassify = nullptr;
    int m_iAutoPickup = -1;  // -1: from the classification row
    std::uint32_t m_uAmount = 0;
    std::uint64_t m_uSerial = 0;
    std::string m_strSymbol;
    std::uint32_t m_dwOwnerId = 0;
    float m_fDropDelay = 0.0f;
    float m_fDropTime = 0.0f;
    float m_fPickupTime = 0.0f;
    float m_fPendingTimer = 0.0f;
    hkvVec3 m_vSpawn;
    hkvVec3 m_vLanding;
    std::unique_ptr<MathHelper::BezirLerp> m_pCurve;
    VDirectingOfDropMeshComponent* m_pDropMesh = nullptr;
    std::string m_strDropSound;
    std::string m_strGainEffect;
    std::string m_strTrailFile;
    VSmartPtr<VisParticleEffect_cl> m_spTrail;
    bool m_bLanded = false;
    bool m_bPickupRefused = false;
    std::unique_ptr<IVDropUnit> m_pUnit;
    std::unique_ptr<FollowUps> m_pFollowUps;
    int m_iFollowUpIndex = 0;
};
