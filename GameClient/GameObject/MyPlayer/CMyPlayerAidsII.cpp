// Skill aids of the local player, second part: damage feedback, the held
// skill (charge key release, hold gauge, charge display), the aim marker
// and aim test, the multi-target gauge and its request, buffered dash keys
// and combo input, and the push-out from overlapped movers.
#include <algorithm>
#include <cmath>

#include "Camera/ParticleEffectSpawner.h"
#include "Combat/CMySkillList.h"
#include "Engine/TextConvert.h"
#include "Engine/VInputManager.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/Skills/SkillGageUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

using MyPlayerLocal::Keys;
using MyPlayerLocal::Control;
using MyPlayerLocal::Socket;
HeadUpDisplay_cl* AidHud() { return FindInGameDialog<HeadUpDisplay_cl>(); }

using MyPlayerLocal::HeldAction;
using MyPlayerLocal::HeldKey;
// A buffered key of 0 or less is none and counts as held.
bool StillHeld(int key) { return key <= 0 || HeldKey(key); }

bool IsChargeType(int type) { return type == 2 || type == 5 || type == 8; }
bool IsAimType(int type) { return type == 4 || type == 11; }

// The hold time of a charge level (seconds); levels 0..4.
float ChargeLevelSeconds(const TB_SKILL& row, int level) {
    std::uint32_t ms = 0;
    switch (level) {
    case 0: ms = row.chargeLevelTimesMs[0]; break;
    case 1: ms = row.chargeLevelTimesMs[1]; break;
    case 2: ms = row.chargeLevelTimesMs[2]; break;
    case 3: ms = row.chargeLevelTimesMs[3]; break;
    case 4: ms = row.chargeLevelTimesMs[4]; break;
    default: return 0.0f;
    }
    return static_cast<float>(ms) * 0.001f;
}

// The point under the mouse: the player's own answer, else the skill
// list's aim point.
bool AimPointOf(MyPlayerCombat& player, hkvVec3& point) {
    if (player.GetAimPoint(point)) return true;
    hkvVec3 target;
    CMySkillList::GetInstance().GetMouseAimPoint(point, target, false);
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

bool IsAttackKey(int key) {
    const CKeyOption& keys = Keys();
    return key > 0 && (keys.IsKey(CKeyOption::DefaultAttack, key) || keys.IsKey(CKeyOption::SpecialAttack, key) ||
                       keys.IsKey(CKeyOption::SubWeaponAttack, key));
}

// Process-wide stamp of the last aim point sent.
float s_fLastAimSendTime = -1.0f;

constexpr float kAimSendInterval = 0.033f;
constexpr float kAimTestInterval = 0.05f;
constexpr float kPushOutMarginMonster = -5.0f;
constexpr float kPushOutMarginNpc = 10.0f;
// A push-out component smaller than this is dropped.
constexpr float kPushOutMinimumStep = 0.1f;
// The ground marker of an aim skill and its keep flag.
constexpr const char* kAimMarkerFile = "FXs/Character/PC_B/EF_PC_B_B_Skill_Fangcoil_01_marker_00.vpfx";
constexpr unsigned kAimMarkerKeepFlag = 32;
// The skill type whose charge shows where it lands, and how far below the
// point the ground is looked for.
constexpr int kLandingMarkerSkillType = 5;
constexpr float kLandingMarkerSearch = 200.0f;
// The control tutorial the first hit shows in a beginner map, and how long.
constexpr int kControlTutorialKind = 6;
constexpr float kControlTutorialSeconds = 5.0f;

}  // namespace

// ===== Damage feedback ======================================================

void MyPlayerCombat::_OnDamageTaken(std::int64_t damage) {
    if (damage <= 0) return;
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    if (m_fCriticalBlurTime == 0.0f && scene.GetCriticalShotedBlurType() != 0) {
        m_fCriticalBlurTime = 0.5f;
        scene.ShowCriticalShotedBlur(1, 1);
    }
    if (m_fControlTutorialTime == -1.0f) {
        m_fControlTutorialTime = kControlTutorialSeconds;
        MyPlayerWindows().ShowControlTutorial(kControlTutorialKind);
    }
}

void MyPlayerCombat::ApplyDamageResult(const HitResult& hit) {
    _OnDamageTaken(hit.damage);
    CPlayer::ApplyDamageResult(hit);
}

void MyPlayerCombat::ProcessDamageInfo(const SkillHitInfo& hit) {
    _OnDamageTaken(hit.damage);
    CPlayer::ProcessDamageInfo(hit);
}

// ===== The frame's aids =====================================================

void MyPlayerCombat::UpdateSkillAids(float dt) {
    ProcessBufferedSkillKeys();
    ProcessBufferedCombo();
    UpdateChargeAttack();
    UpdateHeldSkill(dt);
    UpdateAimMarker();
}

// ===== Held skills and charge ===============================================

bool MyPlayerCombat::IsSkillCharging() const { return GetCurSkillRow() != 0 && GetChargeTime() > 0.0f; }

void MyPlayerCombat::StartSkillCharge() {
    CMoverEx::StartSkillCharge();
    // Only a skill that charges (its row a charge type) starts the charge.
    if (!GetSkill().charging) return;
    m_bSkillCharging = true;
    m_nShownChargeStep = 0;
}

void MyPlayerCombat::EndSkillCharge(bool interrupted) {
    CMoverEx::EndSkillCharge(interrupted);
    // A charge that ran is over: its charging flag goes to the server as 0
    // (once: a charge already ended sends nothing).
    if (!interrupted && m_bSkillCharging) Socket().SendMoverActionState(*this, 0);
    if (HeadUpDisplay_cl* hud = AidHud()) hud->SetSkillChargeReset();
    m_bSkillCharging = false;
    m_nShownChargeStep = -1;
}

void MyPlayerCombat::UpdateHeldSkill(float dt) {
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    if (GetCurSkillRow() == 0 || !row) return;
    // Charge release: the charge key and NaviSkill are both up.
    const int type = GetSkillType(row);
    if ((type == 2 || type == 5) && GetChargeTime() > 0.0f && GetSkillPhase() == 1 && !HeldKey(m_nChargeKey) &&
        !HeldAction(CKeyOption::NaviSkill))
        EndSkillCharge(false);
    // Hold gauge.
    if (GetChargeDuration() > 0.0f) {
        const float speed = GetAnimSpeed();
        if (HeldAction(CKeyOption::DefaultAttack)) {
            if (GetChargeSlowRate() != speed) {
                ApplyChargeSlow();
                Socket().SendChargeStart();
            }
            AddChargeGaugeTime(dt * speed);
        } else if (GetChargeGaugeTime() > 0.0f) {
            Socket().SendChargeRelease(GetChargeGaugeTime());
            UpdateChargeValue();
            EndCharge();
        }
    }
    // The charge level reached shows its time.
    if (row->chargeLevelCount > 0 && IsChargeType(type) && m_nShownChargeStep >= 0 &&
        GetSkillStep() != m_nShownChargeStep) {
        m_nShownChargeStep = GetSkillStep();
        if (HeadUpDisplay_cl* hud = AidHud()) hud->SetSkillChargeTime(m_nShownChargeStep, ChargeLevelSeconds(*row, m_nShownChargeStep));
    }
}

// ===== Skill displays =======================================================

void MyPlayerCombat::_ShowSkillDisplays(const TB_SKILL& row) {
    m_nShownChargeStep = -1;
    HeadUpDisplay_cl* hud = AidHud();
    if (!hud) return;
    hud->ChangeCrossHairType(GetSkillCrossHairType(&row));  // a form may give its own
    const int type = GetSkillType(&row);
    if (IsChargeType(type)) {
        const int levels = row.chargeLevelCount;
        hud->SetMaxSkillCharge(levels);
        hud->SetSkillChargeTime(0, levels > 0 ? ChargeLevelSeconds(row, 0) : 0.0f);
        m_nShownChargeStep = 0;
    }
    if (row.aimFlag == 1 && m_bSkillStarted == 4) hud->SetCrossMouseImage(type == 6 ? 2 : 1);
    if (IsAimType(type)) hud->SetCrossHairVisible(false);
}

void MyPlayerCombat::_ResetSkillDisplays(bool aimSkill) {
    m_nShownChargeStep = -1;
    HeadUpDisplay_cl* hud = AidHud();
    if (!hud) return;
    if (aimSkill) {
        hud->SetCrossHairVisible(true);
        hud->UpdateCrossHair(true);
    }
    hud->ChangeCrossHairType(0);
    hud->SetCrossMouseImage(0);
}

void MyPlayerCombat::UpdateSkillGauge(bool show) {
    // The timed gauge runs with the marking window: its time limit at the
    // start, taken away when the window ends or runs out.
    if (SkillGageUI_cl* gauge = FindInGameDialog<SkillGageUI_cl>()) {
        if (show)
            gauge->ShowSkillGage(m_fLockOnTime);
        else
            gauge->HideSkillGage();
    }
    HeadUpDisplay_cl* hud = AidHud();
    if (!hud) return;
    hud->SetSkillGauge(show, static_cast<int>(m_vecMarkedTargets.size()));
    if (show) hud->SetCrossTarget(m_nLockOnMaxTargets);
}

void MyPlayerCombat::OnLockOnEnded(const std::vector<std::uint32_t>& targets) {
    UpdateSkillGauge(false);
    Socket().SendLockOnTargets(targets);
}

// ===== Aim marker and aim test ==============================================

void MyPlayerCombat::UpdateAimMarker() {
    // The controlled aim object follows the point under the mouse; a frame
    // without a send does nothing more.
    hkvVec3 point;
    bool hasPoint = false;
    if (m_bHasAimObject) {
        if (!AimPointOf(*this, point)) return;
        hasPoint = true;
        const float now = Now();
        if (!m_bAimObjectSends || (s_fLastAimSendTime >= 0.0f && now - s_fLastAimSendTime < kAimSendInterval &&
                                   now >= s_fLastAimSendTime))
            return;
        s_fLastAimSendTime = now;
        Socket().SendAimMarker(*this, point);
    }
    // The ground marker of an aim skill.
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    const int kind = row ? row->facingTolerance : 0;
    const int phase = GetSkillPhase();
    const bool aiming = row && ((kind == 4 && (phase == 1 || phase == 2)) || (kind == 11 && phase != 0 && phase != 3));
    if (aiming) {
        // The aim starts from the middle of the screen.
        if (!m_bAimMarkerShown)
            VInputManagerPC::GetMouse().SetPosition(static_cast<float>(Vision::Video::GetXRes()) * 0.5f,
                                                    static_cast<float>(Vision::Video::GetYRes()) * 0.5f);
        if (!m_bHasAimObject) hasPoint = AimPointOf(*this, point);
        if (hasPoint) {
            const bool zero = std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z) < 0.00001f;
            if (!m_bAimMarkerShown) {
                _ShowAimMarker(point);
            } else if (!zero) {
                m_vAimMarkerPos = point;
                if (m_spAimMarker) m_spAimMarker->SetPosition(point);
            }
        }
    } else {
        RemoveAimMarker();
    }
    // The cross-hair over a monster.
    const int state = IsAimOnMonster() ? 1 : 0;
    if (state != m_nCrossHairState) {
        m_nCrossHairState = state;
        if (HeadUpDisplay_cl* hud = AidHud()) hud->SetCrossHairType(state != 0 ? 5 : 0);
    }
}

void MyPlayerCombat::_ShowAimMarker(const hkvVec3& point) {
    m_bAimMarkerShown = true;
    m_vAimMarkerPos = point;
    if (VisParticleEffectFile_cl* file = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(kAimMarkerFile))
        m_spAimMarker = file->CreateParticleEffectInstance(point, hkvVec3(0.0f, 0.0f, -1.0f), 0, 0);
    if (m_spAimMarker) {
        m_spAimMarker->SetOrientation(hkvVec3(0.0f, 0.0f, -1.0f));
        m_spAimMarker->SetObjectFlags(kAimMarkerKeepFlag);
    }
    // The cursor stays in the window while the player aims.
    UIManager::GetInstance().SetClipCursor(true);
    m_bCursorClipped = true;
}

void MyPlayerCombat::UpdateSkillRangeMarker() {
    const TB_SKILL* row = IsStatus(ST_ACTION) && GetCurSkillRow() != 0
                              ? CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()))
                              : nullptr;
    if (!row || GetSkillType(row) != kLandingMarkerSkillType || !m_bSkillCharging) {
        RemoveSkillRangeMarker();
        return;
    }
    // Where the charged skill lands: its reach ahead along the facing, on
    // the ground.
    const float yaw = GetYaw();
    hkvVec3 point = GetPosition() + TransformDirectionByYaw() * GetChargeValue();
    (void)FindGround(point, kLandingMarkerSearch);
    const std::string effect = TextConvert::WideToUtf8(row->markerEffect);
    if (!m_spSkillRangeMarker && effect != "0" && !effect.empty()) {
        m_spSkillRangeMarker = ParticleEffectSpawner::CreateParticleEffect(("FXs/" + effect).c_str(), point,
                                                                            TransformDirectionByYaw());
        if (m_spSkillRangeMarker) m_spSkillRangeMarker->SetObjectFlags(kAimMarkerKeepFlag);
    }
    if (m_spSkillRangeMarker) {
        m_spSkillRangeMarker->SetOrientation(hkvVec3(0.0f, 0.0f, yaw + 180.0f));
        m_spSkillRangeMarker->SetPosition(point);
    }
}

void MyPlayerCombat::RemoveSkillRangeMarker() {
    if (!m_spSkillRangeMarker) return;
    m_spSkillRangeMarker->SetRemoveWhenFinished(true);
    m_spSkillRangeMarker->SetFinished();
    m_spSkillRangeMarker = nullptr;
}

void MyPlayerCombat::RemoveAimMarker() {
    m_bAimMarkerShown = false;
    if (m_spAimMarker) {
        m_spAimMarker->SetRemoveWhenFinished(true);
        m_spAimMarker->SetFinished();
        m_spAimMarker = nullptr;
    }
    if (m_bCursorClipped) {
        m_bCursorClipped = false;
        UIManager::GetInstance().SetClipCursor(false);
    }
}

bool MyPlayerCombat::IsAimOnMonster() {
    const float now = Now();
    if (m_nAimTestCount > 0 && now >= m_fLastAimTestTime && now - m_fLastAimTestTime < kAimTestInterval)
        return m_bAimOnMonster;
    m_fLastAimTestTime = now;
    ++m_nAimTestCount;
    int skillId = GetCurSkillRow();
    if (skillId == 0 || !CTableManager::FindSkill(static_cast<std::uint32_t>(skillId)))
        skillId = GetKindSkillId(eAttack_Default, 0, 0);
    m_bAimOnMonster = TraceAimOnMonster(skillId);
    return m_bAimOnMonster;
}

// ===== Buffered keys and combo ==============================================

void MyPlayerCombat::SetBufferedKeyPair(int pair, int upDown, int leftRight, bool valid) {
    if (pair == 0) {
        m_nBufferedKeyCodes[0] = upDown, m_nBufferedKeyCodes[1] = leftRight;
        m_byBufferedFlags[0] = valid ? 1 : 0;
    } else if (pair == 1) {
        m_nBufferedKeys[0] = upDown, m_nBufferedKeys[1] = leftRight;
        m_byBufferedFlags[1] = valid ? 1 : 0;
    }
}

void MyPlayerCombat::ProcessBufferedSkillKeys() {
    if (!m_byBufferedFlags[0]) return;
    const int b1 = m_nBufferedKeyCodes[0], b2 = m_nBufferedKeyCodes[1];
    if (b1 > 0 || b2 > 0) {
        if (StillHeld(b1) && StillHeld(b2)) {
            UpdateMoveDirType(nullptr);
            ActionDashStep(b1 > 0 ? b1 : b2, false);
        }
    } else if (m_nEvadeKey > 0 && HeldKey(m_nEvadeKey)) {
        ActionDashStep(m_nEvadeKey, false);
    }
    m_nEvadeKey = 0;
    m_nBufferedKeyCodes[0] = m_nBufferedKeyCodes[1] = 0;
    m_byBufferedFlags[0] = 0;
}

bool MyPlayerCombat::ProcessBufferedSkillKeyPair() {
    m_byBufferedFlags[1] = 1;
    const int c1 = m_nBufferedKeys[0], c2 = m_nBufferedKeys[1];
    bool started = false;
    if ((c1 > 0 || c2 > 0) && StillHeld(c1) && StillHeld(c2)) {
        UpdateMoveDirType(nullptr);
        SetUpperBodyKey(0);
        // A dash step that starts records its key.
        const int key = c1 > 0 ? c1 : c2;
        const int previous = m_nDashStepKey;
        m_nDashStepKey = 0;
        ActionDashStep(key, true);
        started = m_nDashStepKey == key;
        if (!started) m_nDashStepKey = previous;
    }
    m_nBufferedKeys[0] = m_nBufferedKeys[1] = 0;
    m_byBufferedFlags[1] = 0;
    m_bNoMotionSkill = false;
    return started;
}

void MyPlayerCombat::SetPendingActionKey(int key) {
    // Kept inside an extra-input window of the running action, or always
    // with the assist option off.
    const bool inWindow = IsInExtraInputWindow(GetAnimEntity().GetSequenceTime());
    if (!(inWindow || Control().useSuboAttackAssist == 0) || !IsAttackKey(key) || !g_pKeyboardBuffer) return;
    g_pKeyboardBuffer->SetPendingActionInput(key);
}

void MyPlayerCombat::ProcessBufferedCombo() {
    if (m_fSkillKeepTime <= 0.0f || GetSkillPhase() == 3 || !g_pKeyboardBuffer) return;
    const int key = g_pKeyboardBuffer->GetPendingActionInput().key;
    if (key <= 0) return;
    // While busy the key waits until the running action passes its
    // extra-input point.
    if (IsStatus(ST_ACTION) && !IsPastExtraInputPoint(GetAnimEntity().GetSequenceTime())) return;
    if (IsAttackKey(key) && SelectSubComboEntry(true, Keys().IsKey(CKeyOption::DefaultAttack, key))) {
        const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
        // The trigger's facing byte is not readable here: 0, as without one.
        ChooseSkillFacing(row, 0);
        Socket().SendActionPose(*this, static_cast<std::uint32_t>(GetSubComboAnim()));
    }
    if (Control().useSuboAttackAssist != 0 || m_fPendingInputClearTime <= 0.0f)
        g_pKeyboardBuffer->ClearPendingActionInput();
}

// ===== Push-out =============================================================

void MyPlayerCombat::UpdateCollisionPushOut(bool check) {
    if (!g_pObjectMng) return;
    if (check) {
        if (m_dwPushOutMover == kNoObject) return;
        CMoverEx* mover = g_pObjectMng->GetMoverObject(m_dwPushOutMover);
        const float overlap = mover ? mover->IsCollision(this, kPushOutMarginMonster) : 0.0f;
        if (overlap > 0.0f) {
            m_fPushOutDistance = overlap;
            m_fPushOutTime = 0.05f;
            return;
        }
        if (mover && !mover->IsStatus(kStatusDead)) mover->SetCollisionEnable(true);
        SetCollisionEnable(true);
        m_dwPushOutMover = kNoObject;
        RequestMoveSync();
        return;
    }
    auto overlaps = [this](CMoverEx* mover, float margin) {
        return mover && mover != this && mover->IsCollision(this, margin) > 0.0f && IsCollision(mover, margin) > 0.0f;
    };
    for (CMonster* monster : g_pObjectMng->GetMonsters()) {
        if (!overlaps(monster, kPushOutMarginMonster)) continue;
        monster->SetCollisionEnable(false);
        m_dwPushOutMover = monster->GetID();
        return;
    }
    for (CNpc* npc : g_pObjectMng->GetNpcs()) {
        if (!overlaps(npc, kPushOutMarginNpc)) continue;
        npc->SetCollisionEnable(false);
        m_dwPushOutMover = npc->GetID();
        return;
    }
}

bool MyPlayerCombat::RunCollisionPushOut(float dt) {
    if (!IsCanMove()) return false;
    if (m_fPushOutTime <= 0.0f || m_fPushOutDistance <= 0.0f) {
        UpdateCollisionPushOut(true);
        return false;
    }
    // Airborne the push-out waits (the rest of the think still runs).
    const int motion = GetCurMotion();
    if (motion == MOTION_JUMP_START || motion == MOTION_DASH_JUMP_START || IsFlying()) return false;
    // A mover already remembered keeps its place: searching again could
    // switch another one's collision off and lose the first one's restore.
    if (m_dwPushOutMover == kNoObject) UpdateCollisionPushOut(false);
    CMoverEx* mover = m_dwPushOutMover != kNoObject && g_pObjectMng ? g_pObjectMng->GetMoverObject(m_dwPushOutMover)
                                                                     : nullptr;
    const hkvVec3 position = GetPosition();
    hkvVec3 direction = (mover ? mover->GetPosition() : position) - position;
    direction.z = 0.0f;
    const float length = direction.getLength();
    if (std::isfinite(length) && length >= 0.000001f)
        direction *= 1.0f / length;
    else
        direction.setZero();
    hkvVec3 delta = direction * -m_fPushOutDistance;
    if (!std::isfinite(delta.x) || std::fabs(delta.x) < kPushOutMinimumStep) delta.x = 0.0f;
    if (!std::isfinite(delta.y) || std::fabs(delta.y) < kPushOutMinimumStep) delta.y = 0.0f;
    delta.z = 0.0f;
    m_fPushOutTime = std::max(0.0f, m_fPushOutTime - dt);
    if (delta.x == 0.0f && delta.y == 0.0f) return false;
    IncMotionDeltaWorldSpace(delta);
    RequestMoveSync();
    return true;
}

void MyPlayerCombat::_EndMarkedTargets(const TB_SKILL* row) {
    if (!row || GetSkillType(row) != 6) return;
    UpdateSkillGauge(false);
    // The marked movers lose their markers (ids the registry no longer
    // knows are skipped).
    for (std::uint32_t id : m_vecMarkedTargets)
        if (CMoverEx* marked = g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr) marked->SetLockOnMarked(false);
    m_vecMarkedTargets.clear();
}
