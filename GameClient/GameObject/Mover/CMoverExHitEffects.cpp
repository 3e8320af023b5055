// What a hit shows on the mover that takes it: the defence effect and sound
// (invincible, super-armour break, guard, plain hit), the battle-material
// effect and the hit effect handed to the damage visualiser.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Combat/VDamageVisualizer.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Camera/ParticleEffectSpawner.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VActionResourceLump.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/RowRules.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr const char* kLowHitEffect = "FXs\\Common\\EF_Common_DMG_Low.vpfx";
constexpr float kArmourSoundGap = 0.9f;
constexpr int kSizeClasses = 7;  // the battle-material row's effect files

// The tb_HitVFX fields: four effect ids (hit, invincible, break 1, break 2)
// and seven sound names (hit, second hit, invincible, armour, guard,
// break 1, break 2).
enum HitEffectIndex { HE_HIT, HE_INVINCIBLE, HE_BREAK1, HE_BREAK2 };
enum HitSoundIndex { HS_HIT, HS_SECOND, HS_INVINCIBLE, HS_ARMOUR, HS_GUARD, HS_BREAK1, HS_BREAK2 };
int HitEffect(const TB_HITVFX& row, int i) { return i == 0 ? row.hitEffects[0] : i == 1 ? row.hitEffects[1] : i == 2 ? row.hitEffects[2] : row.hitEffects[3]; }
const std::wstring& HitSound(const TB_HITVFX& row, int i) {
    const std::wstring* names[] = {&row.soundNames[0], &row.soundNames[1], &row.soundNames[2], &row.soundNames[3], &row.soundNames[4], &row.soundNames[5], &row.soundNames[6]};
    return *names[std::clamp(i, 0, 6)];
}

void PlayHitSound(MoverExCombat& mover, const TB_HITVFX& row, int i) {
    const std::wstring& name = HitSound(row, i);
    if (name.size() > 1) mover.PlayMoverSound(TextConvert::WideToUtf8(name).c_str());
}

// The battle-material row of a hit kind: the material link row names it.
const TB_VFX_BATTLEMATERIAL* MaterialRow(int kind) {
    const TB_FX_BATTLEMATERIAL_LINK* link = CTableManager::FindFXBattleMaterialLink(kind);
    return link ? CTableManager::FindVFXBattleMaterial(link->vfxId) : nullptr;
}

// The effect file a struck mover of that size class shows for a hit kind,
// into out, reusing its storage (empty without a row).
void AssignMaterialEffectFile(int kind, int sizeClass, std::string& out) {
    if (const TB_VFX_BATTLEMATERIAL* vfx = MaterialRow(kind))
        TextConvert::AssignWideAsUtf8(out, QmHitEffectFile(*vfx, sizeClass));
    else
        out.clear();
}

// The file name of the last hit, kept between hits with room for a long
// path, so a hit allocates no name.
std::string& MaterialBuffer() {
    static thread_local std::string material = [] {
        std::string room;
        room.reserve(260);
        return room;
    }();
    return material;
}

// The damage visualiser keeps the effect (and bounds how many play); while
// the local player's background is dark it shows with the boss depth too.
void HandOver(VisParticleEffect_cl* effect) {
    if (!effect) return;
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (me && me->IsBossDeathDirecting()) VGamePlugInSceneManager::GetInstance().AddBossDepthDirection(effect);
    g_DamageVisualizer.AddHitEffect(effect);
}

}  // namespace

hkvVec3 MoverExCombat::HitEffectPoint(float yaw, float height) const {
    const float radius = GetCollisionRadius();
    const float top = std::max(20.0f, GetCollisionHeight() - 20.0f);
    const float z = std::clamp(height, 20.0f, top);
    return GetPosition() + hkvVec3(std::cos(yaw * kDegToRad) * radius, std::sin(yaw * kDegToRad) * radius, z);
}

int MoverExCombat::PlayDefenseHitEffect(std::uint32_t flags, int attackKind, float rate, std::uint32_t attackerId, float yaw,
                                   float height) {
    // The mover's own hit-effect row.
    if (!Self().GetHitVFXRow()) return 0;
    const TB_HITVFX* row = Self().GetCachedHitVFXRow();
    const hkvVec3 point = HitEffectPoint(yaw, height);
    const bool player = IsPlayerClass();
    int result = 1;
    switch (GetDefenseType()) {
        case DEF_INVINCIBLE:
            if ((flags & 16) && !IsImmunityStatus(0xFFFFFFFFu)) break;
            CreateResVFXToward(HitEffect(*row, HE_INVINCIBLE), point, 0, false, false);
            if (GetHitEffectStatus(1)) result = 0;
            PlayHitSound(*this, *row, HS_INVINCIBLE);
            break;
        case DEF_SUPER_ARMOUR:
            if (attackKind == 3 || attackKind == 4) {
                CreateResVFX(HitEffect(*row, player ? HE_BREAK2 : HE_BREAK1), 255, false, 0xFFFFFFFFu);
                PlayHitSound(*this, *row, player ? HS_BREAK2 : HS_BREAK1);
            } else if (GetCurSuperArmorGage() > 0.0f && rate <= 0.0f) {
                CreateResVFX(HitEffect(*row, HE_BREAK1), 255, false, 0xFFFFFFFFu);
                PlayHitSound(*this, *row, HS_BREAK1);
            } else if (g_pObjectMng && attackerId == g_pObjectMng->GetMyPlayerID()) {
                PlayHitSound(*this, *row, HS_ARMOUR);
            } else if (player) {
                const float now = EngineClock::Now();
                if (m_fArmourSoundTime < 0.0f || now - m_fArmourSoundTime >= kArmourSoundGap) {
                    m_fArmourSoundTime = now;
                    PlayHitSound(*this, *row, HS_ARMOUR);
                }
            }
            break;
        case DEF_GUARD:
            if (attackKind == 2 || attackKind == 4) {
                CreateResVFXToward(HitEffect(*row, HE_BREAK2), point, 0, false, false);
                PlayHitSound(*this, *row, HS_BREAK2);
            } else {
                PlayHitSound(*this, *row, HS_GUARD);
            }
            break;
        case DEF_NONE:
            if (flags & 1) {
                CreateResVFXToward(HitEffect(*row, HE_HIT), point, 0, false, false);
                result = 0;
                PlayHitSound(*this, *row, HS_HIT);
            }
            if (flags & 4) PlayHitSound(*this, *row, HS_SECOND);
            break;
        default:
            break;
    }
    return result;
}

void MoverExCombat::PlayHitPresentation(std::uint32_t flags, int attackKind, double armourDamage,
                                        const CMoverEx* attacker, int kind, float yaw, float height) {
    if (PlayDefenseHitEffect(flags, attackKind, static_cast<float>(armourDamage), attacker ? attacker->GetID() : 0, yaw,
                             height) == 0)
        return;
    if (attacker)
        PlayHitEffect(kind, yaw, height, false, 0.0f, 0.0f, false);
    else
        PlayHitMaterialEffect(kind, true);
}

void MoverExCombat::PlayHitMaterialEffect(int kind, bool raised) {
    std::string& file = MaterialBuffer();
    AssignMaterialEffectFile(kind, GetBattleMaterialIndex(), file);
    if (file.size() < 2) return;
    hkvVec3 at = GetPosition();
    if (raised) at.z += 0.6f * GetCollisionHeight();
    HandOver(ParticleEffectSpawner::CreateParticleEffect(file.c_str(), at, hkvVec3()));
}

int MoverExCombat::LoadHitEffectFiles() {
    VisParticleGroupManager_cl& effects = VisParticleGroupManager_cl::GlobalManager();
    int asked = 0;
    if (!effects.LoadResource(kLowHitEffect)) {
        (void)effects.LoadFromFile(kLowHitEffect);
        ++asked;
    }
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    VActionResourceLump* lump = detector ? detector->GetActionList() : nullptr;
    if (!lump) return asked;
    // The struck mover's size class is not known yet: the file of every
    // class of the row.
    std::string& file = MaterialBuffer();
    for (const auto& [attackId, trigger] : lump->GetAttackJudgmentIndex()) {
        if (!trigger) continue;
        for (int sizeClass = 1; sizeClass <= kSizeClasses; ++sizeClass) {
            AssignMaterialEffectFile(static_cast<int>(trigger->value64), sizeClass, file);
            if (file.size() < 2 || effects.LoadResource(file.c_str())) continue;
            (void)effects.LoadFromFile(file.c_str());
            ++asked;
        }
    }
    return asked;
}

void MoverExCombat::PlayHitEffect(int kind, float yaw, float height, bool withSecond, float secondYawA, float secondYawB,
                             bool forceLow) {
    const hkvVec3 point = HitEffectPoint(yaw, height);
    // The low common effect needs no table lookup.
    std::string& material = MaterialBuffer();
    const bool low = !IsParticleVisible() || forceLow;
    if (!low) AssignMaterialEffectFile(kind, GetBattleMaterialIndex(), material);
    const char* file = low ? kLowHitEffect : material.c_str();
    if (std::strlen(file) < 2) return;
    HandOver(ParticleEffectSpawner::CreateParticleEffect(file, point, hkvVec3(yaw, 0.0f, 0.0f)));
    if (withSecond) HandOver(ParticleEffectSpawner::CreateParticleEffect(file, point, hkvVec3(secondYawA, secondYawB, 0.0f)));
}
