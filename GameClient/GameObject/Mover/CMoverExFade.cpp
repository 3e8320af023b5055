// Fades of the whole mover and of its held weapons, how an alpha reaches the
// meshes, shadows and equipment, the hidden (stealth) state and the effects a
// cut scene hides.
#include <algorithm>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"

namespace {

constexpr int kWeaponSlot = 0;
// When both weapon slots are filled, this one is the weapon whose main mesh fades, and slot 0 is
// looked at only in its absence.
constexpr int kCostumeWeaponSlot = 14;

// The item of a slot, or the base part standing in for an empty slot (null
// for none).
CItem* SlotOrBase(const CEquipItem& equip, int slot, int basePart) {
    // The null for a missing part can be passed straight on, because ApplyItemAlpha ignores a null
    // item.
    if (equip.IsEquip(slot)) return equip.GetEquipItem(slot);
    return basePart > 0 ? equip.GetBaseEquipItem(basePart) : nullptr;
}

// One step of a fade record; the alpha it reaches. At the end the record
// rests at its target.
float StepFade(CMoverEx::AlphaFade& fade, float dt, bool& ended) {
    // Progress runs from 0 to 1. A half-second fade has rate 2, so a step of 0.1 s adds 0.2, and a
    // fade from 1 to 0 then stands at 0.8.
    fade.elapsed += dt;
    fade.progress += dt * fade.rate;
    ended = fade.progress >= 1.0f;
    if (ended) {
        // The target is copied out first, because Reset starts the whole record over.
        const float to = fade.to;
        fade.Reset();
        return to;
    }
    return (1.0f - fade.progress) * fade.from + fade.progress * fade.to;
}

// A fade record starts afresh (active is the caller's).
void BeginFade(CMoverEx::AlphaFade& fade, float from, float to, float seconds, int kind) {
    fade.duration = seconds;
    // The rate is the share of the fade done per second: 0.5 s gives 2. A length of zero takes 1
    // instead of dividing by zero.
    fade.rate = seconds == 0.0f ? 1.0f : 1.0f / seconds;
    fade.from = from;
    fade.to = to;
    fade.progress = 0.0f;
    fade.elapsed = 0.0f;
    fade.kind = kind;
}

}  // namespace

void MoverExBase::StartAlphaFade(float from, float to, float seconds, int kind) {
    if (m_bInvisibleMesh) return;
    // Weapon fades keep their own record and return early, so they do not touch the main fade, the
    // render flag or visibility. All three kinds share that one record, so a new weapon fade
    // replaces the one running.
    if (kind == FADE_WEAPON_MAIN || kind == FADE_WEAPON_PROMOTION || kind == FADE_WEAPON_BOTH) {
        BeginFade(m_WeaponFade, from, to, seconds, kind);
        m_WeaponFade.active = kind != FADE_WEAPON_PROMOTION;
        m_bFadePromotionWeapon = kind != FADE_WEAPON_MAIN;
        return;
    }
    // A running fade to the same target is kept if it has at least as long to go. With 2.0 s set
    // and 0.5 s gone, 1.5 s remain: a request for 1.0 s is ignored, one for 1.8 s starts over.
    if (m_AlphaFade.active && m_AlphaFade.to == to && m_AlphaFade.duration - m_AlphaFade.elapsed >= seconds) return;
    // Kind 2 gives way while a fade of another kind holds the key. The key is freed again by a
    // fade whose target is 1 or more.
    if (kind == 2 && m_iShaderFadeKey != 0 && m_iShaderFadeKey != 2) return;
    BeginFade(m_AlphaFade, from, to, seconds, kind);
    m_AlphaFade.active = true;
    if (to < 1.0f) {
        m_uRenderFlags |= RF_FADE;
        m_iShaderFadeKey = kind;
    } else {
        m_uRenderFlags &= ~RF_FADE;
        m_iShaderFadeKey = 0;
    }
    if (to != 0.0f) {
        // A mover about to fade in is lifted just off zero before it is shown, since zero alpha is
        // what ApplyAlpha treats as hidden.
        if (m_fAlpha == 0.0f) m_fAlpha = 0.01f;
        SetVisible(true);
    }
}

void MoverExBase::ResetAlphaFades() {
    m_AlphaFade.Reset();
    m_WeaponFade.Reset();
    m_bFadePromotionWeapon = false;
    m_bWeaponsShown = true;
    m_fAlpha = 1.0f;
    ApplyAlpha(1.0f);
}

void MoverExBase::ClearAlphaOnDeInit() {
    SetVisibleBitmask(0);
    // The qualified call runs the base class version directly and skips any override.
    CMover::SetVisible(false);
    m_fAlpha = 1.0f;
    ApplyAlpha(1.0f);
}

void MoverExBase::UpdateAlphaFades(float dt) {
    // Both flags are copied before the step, because the fade's end resets them. The final value
    // still has to reach the weapon in that same frame.
    const bool mainWeapon = m_WeaponFade.active;
    const bool promotion = m_bFadePromotionWeapon;
    if (mainWeapon || promotion) {
        bool ended = false;
        const float value = StepFade(m_WeaponFade, dt, ended);
        m_bWeaponsShown = value > 0.0f;
        if (ended) m_bFadePromotionWeapon = false;
        const bool shadows = value >= 0.5f && GetCastShadows();
        const CEquipItem& equip = *GetEquip();
        CItem* weapon = equip.IsEquip(kCostumeWeaponSlot) ? equip.GetEquipItem(kCostumeWeaponSlot)
                        : equip.IsEquip(kWeaponSlot)      ? equip.GetEquipItem(kWeaponSlot)
                                                          : nullptr;
        if (!weapon) {
            // Nothing to fade: the channel stops.
            m_bFadePromotionWeapon = false;
            m_WeaponFade.Reset();
        } else {
            if (mainWeapon) ApplyItemAlpha(weapon, value, shadows, 0);
            if (promotion) ApplyItemAlpha(weapon, value, shadows, 1);
        }
    }
    if (m_AlphaFade.active) {
        bool ended = false;
        // This comes after the weapon step, so when both fades run in one frame the weapon's main
        // mesh ends up with the main alpha.
        const float alpha = StepFade(m_AlphaFade, dt, ended);
        if (ended) m_fAlpha = alpha;
        ApplyAlpha(alpha);
    }
}

void MoverExBase::ApplyAlpha(float alpha) {
    const float x = std::clamp(alpha, 0.0f, 1.0f);
    m_fAlpha = x;
    // Zero alpha also hides the mover, unless it is being held shown. The way back on the next
    // line is for the own player only and is barred by the hidden lock.
    if (x == 0.0f && IsVisible() && !m_bHoldShown) SetVisible(false);
    if (x > 0.0f && !IsVisible() && IsMyPlayer() && !IsStatus(ST_HIDDEN_LOCK)) Self().SetVisibleByStatus(true);
    // Visibility and the stored alpha are already settled at this point. Without a mesh only the
    // shadows and the equipment are left out.
    if (!GetMesh()) return;
    ApplyMeshAlpha(GetMesh(), x);

    // Items cast real shadows only in the branch that gives the mover one. With a blob shadow or
    // none they stay without.
    bool itemShadows = false;
    if (m_bInMaze && m_bInMazeKind6) {
        // In towns a blob shadow, only under a mover drawn last frame that
        // nothing holds and that shows whole.
        EnableShadow(0);
        SetBlobShadow(VGamePlugInSceneManager::GetInstance().WasVisibleLastFrame(static_cast<const VisBaseEntity_cl*>(this)) &&
                      Self().GetBlobShadowKey() == -1 && GetVisibleBitmask() == 0xFFFFFFFFu);
    } else if (SystemOption::GetInstance().GetShadowExpression() == 1) {
        EnableShadow(x >= 0.5f);
        SetBlobShadow(false);
        itemShadows = x >= 0.5f;
    } else {
        EnableShadow(0);
        SetBlobShadow(x >= 0.5f);
    }

    const CEquipItem& equip = *GetEquip();
    ApplyItemAlpha(SlotOrBase(equip, 6, 4), x, itemShadows, 0);
    ApplyItemAlpha(SlotOrBase(equip, 11, 5), x, itemShadows, 0);
    if (equip.IsEquip(kCostumeWeaponSlot)) {
        ApplyItemAlpha(equip.GetEquipItem(kCostumeWeaponSlot), x, itemShadows, 0);
        // Beside a costume weapon, slot 0 gives only its promotion part, as its own mesh is not
        // the one shown. An empty slot 0 is expected to come back as an item that can be skipped.
        ApplyItemAlpha(equip.GetEquipItem(kWeaponSlot), x, itemShadows, 1);
    } else if (equip.IsEquip(kWeaponSlot)) {
        ApplyItemAlpha(equip.GetEquipItem(kWeaponSlot), x, itemShadows, 0);
        ApplyItemAlpha(equip.GetEquipItem(kWeaponSlot), x, itemShadows, 1);
    }
    if (GetType() != TYPE_PLAYER) return;
    ApplyItemAlpha(SlotOrBase(equip, 8, 3), x, itemShadows, 0);
    ApplyItemAlpha(SlotOrBase(equip, 15, 6), x, itemShadows, 0);
    for (int slot : {2, 3, 4, 5, 9, 16})
        if (equip.IsEquip(slot)) ApplyItemAlpha(equip.GetEquipItem(slot), x, itemShadows, 0);
    ApplyItemAlpha(equip.GetBaseEquipItem(1), x, itemShadows, 0);
    ApplyItemAlpha(equip.GetBaseEquipItem(2), x, itemShadows, 0);
}

// Promotion 1 reaches only the promotion part, 0 the item and its second part, and any other value
// does nothing. Callers that want both make two calls.
void MoverExBase::ApplyItemAlpha(CItem* item, float alpha, bool castShadows, int promotion) {
    if (!item) return;
    const bool weaponType = item->GetType() == 0 || item->GetType() == 14;
    if (promotion == 1) {
        CItem* sub = item->GetPromoSubItem();
        if (!sub) return;
        const bool was = sub->IsAlphaVisible();
        sub->SetAlphaValue(alpha);
        if (was != sub->IsAlphaVisible() && weaponType) OnPromotionWeaponVisibility(sub->IsAlphaVisible());
        ApplyMeshAlpha(sub->GetMesh(), alpha);
        sub->SetCastShadows(castShadows);
        return;
    }
    if (promotion != 0) return;
    if (item->HasEntity()) {
        // The old state is read before the alpha is set, so the effects and weapon callbacks below
        // run only on a real change and not on every frame of a fade.
        const bool was = item->IsAlphaVisible();
        item->SetAlphaValue(alpha);
        ApplyMeshAlpha(item->GetMesh(), alpha);
        item->SetCastShadows(castShadows);
        const bool now = item->IsAlphaVisible();
        if (was != now && item->GetType() == 0 && item->GetUpgrade() > 2) {
            if (now)
                item->ShowUpgradeEffect(GetClass());
            else
                item->HideUpgradeEffect();
        }
        if (was != now && weaponType) {
            OnWeaponVisibilityLeaving(was);
            OnWeaponVisibilityEntered(now);
        }
    }
    // The second part is handled outside the entity test, so it follows the alpha even when the
    // item has no entity of its own.
    if (CItem* second = item->GetSubItem()) {
        second->SetAlphaValue(alpha);
        ApplyMeshAlpha(second->GetMesh(), alpha);
        second->SetCastShadows(castShadows);
    }
}

void MoverExBase::ApplyMeshAlpha(VDynamicMesh* mesh, float alpha) {
    if (!mesh) return;
    for (int i = 0; i < mesh->GetSubmeshCount(); ++i) {
        VDynamicMesh::Submesh* sub = mesh->GetSubmesh(i);
        if (!sub) continue;
        // Any alpha below 1 puts the part in blend mode 2, and full alpha gives back its stored
        // default. The material flags are refreshed once, after all parts are set.
        sub->blendMode = alpha < 1.0f ? 2 : static_cast<std::uint8_t>(sub->defaultBlendMode);
    }
    mesh->UpdateMaterialFlags();
}

// Makes the current blend modes the new defaults. Called during a fade, it would store mode 2 as
// the default, and full alpha could no longer bring back the former mode.
void MoverExBase::ResetMeshPartEntries(VDynamicMesh* mesh) {
    if (!mesh) return;
    for (int i = 0; i < mesh->GetSubmeshCount(); ++i)
        if (VDynamicMesh::Submesh* sub = mesh->GetSubmesh(i)) sub->defaultBlendMode = sub->blendMode;
}

void MoverExBase::SetStealth(int hide, int options, int kind, int param) {
    if (hide != 0) {
        SetStatus(ST_STEALTH);
        // The own player under kind 4 stays half visible, while every other case fades to nothing.
        // Both directions take 0.1 s.
        StartAlphaFade(1.0f, kind == 4 && IsMyPlayer() ? 0.5f : 0.0f, 0.1f, 4);
        m_iStealthFlags = options;
        m_iStealthKind = kind;
        m_iStealthThreshold = param;
        // Only kind 0 uses the parameter as a time, given in milliseconds: 5000 becomes 5.0
        // seconds. Other kinds leave the stored time as it was.
        if (kind == 0) m_fStealthTime = static_cast<float>(param) * 0.001f;
    } else {
        ClearStatus(ST_STEALTH);
        StartAlphaFade(0.0f, 1.0f, 0.1f, 4);
        m_iStealthFlags = 0;
        m_fStealthTime = 0.0f;
        m_iStealthKind = 0;
        m_iStealthThreshold = 0;
    }
    // A hidden mover has no collision.
    SetCollisionEnable(hide == 0);
}

void MoverExBase::UpdateCutSceneEffects() {
    if (!g_pCutSceneManager || !g_pCutSceneManager->IsPlay()) return;
    // Players and monsters each follow their own cut scene setting, and movers of other types are
    // left alone. This method only hides and never shows particles again.
    const bool hide = (GetType() == TYPE_PLAYER && !g_pCutSceneManager->IsShowPlayersEffects()) ||
                      (GetType() == TYPE_MONSTER && !g_pCutSceneManager->IsShowMonstersEffects());
    if (!hide) return;
    for (IVObjectComponent* component : Components())
        if (auto* particles = dynamic_cast<VCharacterParticleComponent*>(component))
            particles->SetParticleVisibleByCutScene(false);
}
