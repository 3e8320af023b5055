/*
 * Moves or dims what the player sees through modifiers that do their work in Update. The shake and
 * the close-up write straight into the owner camera's position and switch themselves off when
 * their timer expires. The collider fade only reads that position, to trace towards the player.
 * The screen fade leaves the camera alone and recolours a mask stretched over the video size: Init
 * must have made the mask, StartFade sets the values, and Update does nothing until
 * SetEnable(true).
 */
#include "Camera/CameraEffectModifiers.h"

#include <algorithm>
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Combat/InterActionManager.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Engine/VisScreenMask.h"
#include "Engine/Vision.h"

void CameraShake::Init() {
    SetTypeAndOrder(7);
    m_timer.SetCustomData(0);
}

void CameraShake::StartShake(float duration) {
    // A call during a running shake turns the old timer off first. m_fDuration has to change
    // together with the timer, because Update subtracts the timer's value from it.
    if (m_timer.IsEnable()) m_timer.Disable(true);
    SetEnable(true);
    m_fDuration = duration;
    m_timer.SetTimer(duration, true);
}

void CameraShake::Update(float dt) {
    m_timer.Update(dt);
    if (m_timer.IsEnable()) {
        // Number of flip intervals passed; its parity gives the sign of the offset. With a
        // duration of 1, a timer value of 0.95 and an interval of 1/30 the quotient is 1.5, so
        // count is 1 and the offset is negative. An interval of zero or less gives no flips, only
        // a constant positive offset.
        const int count = m_fFlipInterval > 0.0f
                              ? static_cast<int>((m_fDuration - m_timer.GetTimer()) / m_fFlipInterval)
                              : 0;
        const float o = m_fAmplitude * (count % 2 == 0 ? 1.0f : -1.0f);
        const hkvVec3 offset = m_iAxisMode == 1 ? hkvVec3(o, 0, 0) : m_iAxisMode == 2 ? hkvVec3(0, 0, o) : hkvVec3(o, o, o);
        // Position and target get the same offset, so the camera shifts without changing its view
        // direction.
        m_pOwner->m_vPosition += offset;
        m_pOwner->m_vTarget += offset;
        m_lastPosition = m_pOwner->m_vPosition;
        m_lastTarget = m_pOwner->m_vTarget;
    } else if (IsEnabled() && m_timer.IsExpired()) {
        SetEnable(false);
        m_timer.Disable(true);
    }
}

void ColliderFadeInOut::Update(float) {
    if (!m_bStarted) {
        m_bStarted = true;
        return;
    }
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return;
    hkvVec3 player = me->GetPosition();
    player.z += kPlayerLift;
    InterActionManager& interactions = InterActionManager::GetInstance();
    if (interactions.TraceMonsters(player, m_pOwner->m_vPosition) > 0) {
        for (const VisTraceEntityHit_t& hit : interactions.GetHits()) {
            auto* monster = dynamic_cast<CMonster*>(hit.entity);
            if (!monster || !monster->IsCameraFadeable()) continue;
            const std::uint32_t id = monster->GetID();
            // A monster already listed is left alone; otherwise its fade would start again from
            // full alpha on each update.
            if (std::find(m_faded.begin(), m_faded.end(), id) != m_faded.end()) continue;
            monster->StartAlphaFade(1.0f, kFadedAlpha, kFadeSeconds, kFadeKind);
            m_faded.push_back(id);
            monster->SetAlwaysInForeground(true);
        }
        // As long as the trace hits something, nothing is faded back, not even a monster that has
        // left the segment.
        return;
    }
    for (std::uint32_t id : m_faded) {
        // Ids are stored instead of pointers, so a monster that has gone since is simply not
        // found.
        CMonster* monster = g_pObjectMng ? g_pObjectMng->GetMonster(id) : nullptr;
        if (!monster || !monster->IsCameraFadeAllowed()) continue;
        monster->StartAlphaFade(kFadedAlpha, 1.0f, kFadeSeconds, kFadeKind);
        monster->SetAlwaysInForeground(false);
    }
    m_faded.clear();
}

ScreenFadeInOut::~ScreenFadeInOut() = default;

void ScreenFadeInOut::Init() {
    SetTypeAndOrder(9);
    m_spMask = new VisScreenMask_cl("plainwhite.dds");
    FitMaskToVideo();
    m_spMask->SetPos(0.0f, 0.0f);
    m_spMask->SetTransparency(2);
    m_spMask->SetVisible(false);
    m_fElapsed = 0.0f;
    // Progress starts at the end value. With the default end of 1, enabling without StartFade
    // makes the first Update take its finished branch, get v = 1 and switch off again.
    m_fStart = m_fT = m_fEnd;
    m_fDuration = 2.0f;
    m_fRate = 0.5f;
    SetEnable(false);
}

void ScreenFadeInOut::DeInit() { m_spMask = nullptr; }

void ScreenFadeInOut::FitMaskToVideo() {
    if (!m_spMask) return;
    m_spMask->SetTargetSize(static_cast<float>(Vision::Video::GetXRes()), static_cast<float>(Vision::Video::GetYRes()));
}

void ScreenFadeInOut::SetEnable(bool enable) {
    // Only the change from enabled to disabled hides the mask, so disabling an idle fade leaves a
    // colour put up by ShowColor visible. Stop hides it in either case.
    if (IsEnabled() && !enable && m_spMask) m_spMask->SetVisible(false);
    CameraModifierBase_cl::SetEnable(enable);
}

void ScreenFadeInOut::StartFade(float startValue, float endValue, float duration, int mode) {
    m_fDuration = duration;
    // The rate is progress per second: a duration of 4 gives 0.25. Zero is kept out of the
    // division and gets a rate of 1.
    m_fRate = duration != 0.0f ? 1.0f / duration : 1.0f;
    m_fStart = startValue;
    m_fEnd = endValue;
    m_fT = 0.0f;
    m_fElapsed = 0.0f;
    m_iMode = mode;
    FitMaskToVideo();
}

void ScreenFadeInOut::ShowColor(unsigned color) {
    if (!m_spMask) return;
    m_spMask->SetColor(color);
    m_spMask->SetVisible(true);
    FitMaskToVideo();
}

void ScreenFadeInOut::Stop() {
    m_bHold = false;
    if (m_spMask) m_spMask->SetVisible(false);
    m_bEnabled = false;
}

void ScreenFadeInOut::Update(float dt) {
    if (!IsEnabled()) return;
    m_fElapsed += dt;
    m_fT += dt * m_fRate;
    // Here 1 means a clear screen and 0 a fully covered one. From 0 to 1 at a rate of 0.5, half a
    // second brings m_fT and v to 0.25.
    float v = (1.0f - m_fT) * m_fStart + m_fT * m_fEnd;
    if (m_fT >= 1.0f) {
        v = m_fEnd;
        m_fElapsed = 0.0f;
        m_fStart = m_fEnd;
        // Start and end are now equal, so a fade that ended below 1 keeps its colour on later
        // updates.
        m_fT = m_fEnd;
        m_fDuration = 2.0f;
        m_fRate = 0.5f;
    }
    if (v < 1.0f) {
        if (!m_spMask) return;
        // The mask's alpha is the inverse of v: 0 gives 255, and 0.5 gives 255 - 127 = 128.
        const unsigned alpha = static_cast<unsigned>(255 - static_cast<int>(v * 255.99f)) & 0xFFu;
        m_spMask->SetColor(alpha << 24 | unsigned(m_r) << 16 | unsigned(m_g) << 8 | unsigned(m_b));
        m_spMask->SetVisible(true);
    } else {
        SetEnable(false);
    }
}

void CameraCloseup::Init() {
    SetTypeAndOrder(10);
    m_fDistance = 0.0f;
    m_direction.setZero();
    m_timer.SetCustomData(0);
}

void CameraCloseup::Update(float dt) {
    m_timer.Update(dt);
    if (m_timer.IsEnable()) {
        const float u = m_timer.GetMaxTimer() > 0.0f ? m_timer.GetTimer() / m_timer.GetMaxTimer() : 0.0f;
        const float u5 = u * u * u * u * u;
        const float d = m_fDistance;
        // The fifth power makes the distance fall quickly and then settle as u goes from 1 to 0.
        // With a distance of 200, mode 0 runs from 300 to 200 and mode 1 from 300 to 100; at u =
        // 0.5 they are at 203.125 and 106.25. Other modes put the camera on its target.
        const float amount = m_iMode == 0 ? d + d / 2 * u5 : m_iMode == 1 ? d / 2 + d * u5 : 0.0f;
        m_pOwner->m_vPosition = m_pOwner->m_vTarget + m_direction * amount;
    } else if (m_timer.IsExpired()) {
        SetEnable(false);
        m_timer.Disable(true);
        if (m_iMode == 1) m_iMode = 2;
    }
}
