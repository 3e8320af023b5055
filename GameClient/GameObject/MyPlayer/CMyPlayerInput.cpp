// Key events of the local player and the held-key queries the input,
// movement and action code share.
#include <cmath>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Camera/CLogicCamera_cl.h"
#include "System/AreaPorts.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "System/CKeyboardBuffer.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

using MyPlayerLocal::Keys;
using MyPlayerLocal::Control;

using MyPlayerLocal::HeldAction;

constexpr int kLeftMouse = 100;
constexpr int kEscape = 154;
// Skill types the attack keys treat apart: charge skills, the marking skill
// and the special-attack hold.
constexpr int kMarkingSkillType = 6;
constexpr int kSpecialHoldSkillType = 10;
bool IsChargeSkillType(int type) { return type == 2 || type == 5 || type == 8; }
// tb_Common row whose time value (seconds) keeps a sub-combo press pending.
constexpr std::uint32_t kSubComboInputRow = 32001;

using MyPlayerLocal::Socket;

// The sub-combo press time of tb_Common (seconds); false without the row.
bool SubComboInputTime(float& seconds) {
    const TB_COMMON* row = CTableManager::FindCommon(kSubComboInputRow);
    if (!row) return false;
    const float value = static_cast<float>(row->value);
    if (!std::isfinite(value)) return false;
    seconds = value;
    return true;
}

}  // namespace

// ===== Held-key queries =====================================================

bool MyPlayerBase::IsMoveKeyHeld() const {
    return HeldAction(CKeyOption::Up) || HeldAction(CKeyOption::Down) || HeldAction(CKeyOption::Left) || HeldAction(CKeyOption::Right);
}

int MyPlayerBase::GetHeldAttackKey() const {
    for (int action : {CKeyOption::DefaultAttack, CKeyOption::SpecialAttack, CKeyOption::SubWeaponAttack})
        if (HeldAction(action)) return Keys().GetKey(action);
    return 0;
}

int MyPlayerBase::GetHeldSkillKey() const {
    const CKeyOption& keys = Keys();
    for (int i = 0; i < CKeyOption::kSkillSlots; ++i) {
        const int action = CKeyOption::UseSkill1 + i;
        if (HeldAction(action) && keys.GetModifier(action) == COptionManager::GetCurrentModifier()) return keys.GetKey(action);
    }
    return 0;
}

int MyPlayerBase::GetMoveKeyFlags() const {
    if (IsDashJumpMotion(GetCurMotion())) return 1;
    const CKeyOption& keys = Keys();
    // Of a pair held together only the later pressed key counts.
    auto pair = [&](int first, int second, int firstBit, int secondBit) {
        const bool a = HeldAction(first), b = HeldAction(second);
        if (a && b)
            return g_pKeyboardBuffer->GetLaterPressed(keys.GetKey(first), keys.GetKey(second)) == keys.GetKey(first)
                       ? firstBit
                       : secondBit;
        return a ? firstBit : b ? secondBit : 0;
    };
    int flags = pair(CKeyOption::Up, CKeyOption::Down, 1, 2);
    if (Control().cameraMode != 0 || GetUpperBodyState() != 2) flags |= pair(CKeyOption::Left, CKeyOption::Right, 4, 8);
    return flags;
}

void MyPlayerBase::UpdateMoveDirType(const void* data) {
    int type = 0;
    const bool freeCamera = Control().cameraMode != 0 && !Control().cameraLookAtToAttack;
    if (data || !(freeCamera || !_IsBusy() || !IsUpperBodyAction())) {
        const int flags = GetMoveKeyFlags();
        type = (flags & 2) ? 3 : (flags & 4) ? 1 : (flags & 8) ? 2 : 0;
    }
    SetMoveDirType(type);
    if (CMonster* form = GetMonsterForm()) form->SetMoveDirType(type);
}

// ===== Key events ===========================================================

bool CMyPlayer::_CommonRefusal(int key) const {
    (void)key;
    return !m_bEnableInputProcess || m_bGestureActive || IsLoopMotion() || GetFurnitureObjectID() != -1 ||
           m_byUsingDoor != -1 || m_byPadFlags[2] == 1 || MyPlayerWorld().GetCameraMode() == 3;
}

int CMyPlayer::InputProcess(int key, int state) {
    // The skip key ends a victory pose whose camera directing is over.
    if (key == kEscape && m_bVictoryPoseActive && !IsCameraDirectingActive()) {
        EndVictoryPose();
        return 0;
    }
    if (_CommonRefusal(key)) return 0;
    switch (state) {
        case eKeyState_Press:
            return _InputPress(key);
        case eKeyState_DoublePress:
            return _InputDoublePress(key);
        case eKeyState_Release:
            return _InputRelease(key);
        default:
            return 1;
    }
}

namespace {

// The helper summon key: with start-up feature switch 0 on and a place left
// for a helper in the party, the helper window summons the first helper
// that is ready (the window need not be open).
constexpr int kHelperSummonKeyFeature = 0;
void SummonHelperByKey() {
    if (!CGeneral::GetInstance().IsFeatureEnabled(kHelperSummonKeyFeature)) return;
    int helpers = 0, places = 0;
    CCommunityManager::GetInstance().GetHelperDatacontroller().GetPartyHelperSlots(helpers, places);
    if (helpers >= places) return;
    if (auto* window = FindInGameDialog<HelperInfoDialog_cl>()) window->SummonFirstReadyHelper();
}

}  // namespace

int CMyPlayer::_InputPress(int rawKey) {
    const CKeyOption& keys = Keys();
    if (rawKey == kLeftMouse && IsStatus(ST_DEAD)) return 1;
    if (GetEventObjectTime() > 0.0f) return 0;  // an interaction gauge runs
    const int key = ApplySkillNaviKey(rawKey);
    // Driving a monster form: its attacks while it is not busy with one, and
    // every key is taken.
    if (const CMonster* form = GetMonsterFormObjectID() != kNoObject ? GetMonsterForm() : nullptr) {
        if (keys.IsAttackKey(key) && !form->IsStatus(ST_ACTION)) {
            ActionAttack(key, Now() <= m_fComboInputDeadline ? 1 : 0, 0);
            if (g_pKeyboardBuffer) g_pKeyboardBuffer->ClearPendingSkillInput();
        }
        return 1;
    }
    // On a public transport the action keys are swallowed.
    if (m_bOnPublicTransport) {
        static constexpr int kSwallowed[] = {CKeyOption::SupporterQuick, CKeyOption::Jump, CKeyOption::SetTarget,
                                             CKeyOption::PickupItem, CKeyOption::ShowWeapon, CKeyOption::Trade,
                                             CKeyOption::BreakSkill};
        for (int action : kSwallowed)
            if (keys.IsKey(action, key)) return 1;
        if (keys.IsAttackKey(key) || keys.GetSkillSlotOfKey(key) >= 0 || keys.GetAkashicSlotOfKey(key) >= 0) return 1;
    }
    // The retry key opens the maze retry prompt while the panel offers it.
    if (keys.IsMazeRetryKey(key) && MyPlayerWindows().OpenMazeRetryPrompt()) return 1;
    // One rule per action, in the order they are tried.
    using Handler = int (*)(CMyPlayer&, int key);
    struct Rule {
        int action;
        Handler handler;
    };
    static const Rule kRules[] = {
        {CKeyOption::Jump, [](CMyPlayer& p, int) { return p.ActionJump(), 1; }},
        {CKeyOption::PickupItem, [](CMyPlayer& p, int) { return p.ActionPickup(), 1; }},
        {CKeyOption::ShowWeapon,
         [](CMyPlayer& p, int) {
             if (g_bInMaze && MyPlayerWorld().GetMapType() != 6) return 1;
             const int motion = p.GetCurMotion();
             if (motion == 27 || motion == 28 || p.IsKnockDown()) return 1;
             if (p.GetEquip()->IsEquip(0)) p.ChangeBattlePose(!p.IsBattleStance(), true);
             return 1;
         }},
        {CKeyOption::SupporterQuick,
         [](CMyPlayer& p, int) {
             p.Record("SupporterQuick");
             SummonHelperByKey();
             return 1;
         }},
        {CKeyOption::SupporterRelease,
         [](CMyPlayer& p, int) {
             p.Record("ReleaseAllHelpers");
             if (CGeneral::GetInstance().IsFeatureEnabled(kHelperSummonKeyFeature)) p.ReleaseAllHelpers();
             return 1;
         }},
        // A locked target is released; without one the nearest enemy is locked.
        {CKeyOption::SetTarget,
         [](CMyPlayer& p, int) {
             p.SetLockOnMode(p.GetLockOnTarget() == PlayerParts::kNoObject);
             return 1;
         }},
        {CKeyOption::DefaultAttack, [](CMyPlayer& p, int k) { return p._InputAttackKey(k); }},
        {CKeyOption::SpecialAttack, [](CMyPlayer& p, int k) { return p._InputAttackKey(k); }},
        {CKeyOption::SubWeaponAttack, [](CMyPlayer& p, int k) { return p._InputAttackKey(k); }},
    };
    for (const Rule& rule : kRules)
        if (keys.IsKey(rule.action, key)) return rule.handler(*this, key);
    // Quick-slot keys (with the bound modifier).
    const COptionManager& options = COptionManager::GetInstance();
    if (options.IsSkillSlotKey(key)) return _InputSkillKey(key, keys.GetSkillSlotOfKey(key));
    if (options.IsBreakSkillKey(key)) {
        if (!_IsBusy())
            UseBreakSkill();
        else
            _UseInExtraInputWindow(key, -1);
        return 1;
    }
    if (options.IsAkashicSlotKey(key)) {
        if (GetEnableSkillAndAkashicInputProcess()) UseAkashicCard(keys.GetAkashicSlotOfKey(key));
        return 1;
    }
    if (const int slot = keys.GetItemSlotOfKey(key); slot >= 0) {
        UseQuickSlotItem(slot);
        return 1;
    }
    if (COptionManager::GetInstance().IsActionKey(CKeyOption::ToggleVoiceRing, key)) {
        Record("ShowVoiceRing");
        // The key only shows the choice; the choice or the key's second
        // press (the general key action) hides it.
        if (IHudPort& hud = HudPort(); hud.HasHeadUpDisplay() && !hud.IsVoiceRingVisible()) hud.SetVisibleVoiceRing(true);
        return 1;
    }
    if (keys.IsKey(CKeyOption::AutoRun, key)) {
        m_bAutoRun = !m_bAutoRun;
        return 1;
    }
    if (keys.IsMoveKey(key)) {
        m_bMoveStopped = false;
        m_bGestureActive = false;
        if ((m_nInputFlags & 2) && GetUpperBodyState() == 0) {
            UpdateMoveDirType(nullptr);
            SetMotion(CalcMoveDirType(), true, 1);
            SetStoredMoveSpeed(CalcMoveSpeed());
        }
        return 1;
    }
    return 0;
}

int CMyPlayer::_InputAttackKey(int key) {
    const CKeyOption& keys = Keys();
    if (!m_bEnableAttackInputProcess) {
        CDebugLog::ShowLog(0, "Can't attack>> GetEnableAttackInputProcess is false");
        return 0;
    }
    if (MyPlayerWorld().IsDraggingItem()) {
        CDebugLog::ShowLog(0, "Can't attack>> DraggingItem");
        return 0;
    }
    if (keys.IsKey(CKeyOption::SpecialAttack, key) && m_nJunctionMode == 4 && m_nPendingBranch != 0) {
        m_nComboBranch = m_nPendingBranch;
        m_nPendingBranch = 0;
    }
    const int combo = Now() <= m_fComboInputDeadline ? 1 : 0;
    const bool defaultKey = keys.IsKey(CKeyOption::DefaultAttack, key);
    const bool specialKey = keys.IsKey(CKeyOption::SpecialAttack, key);
    const TB_SKILL* running =
        GetCurSkillRow() != 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow())) : nullptr;
    const int runningType = running ? GetSkillType(running) : 0;
    if ((m_nInputFlags & 4) && runningType != kSpecialHoldSkillType) {
        ActionAttack(key, combo, 0);
        if (g_pKeyboardBuffer) g_pKeyboardBuffer->ClearPendingSkillInput();
        return 1;
    }
    // A holding skill: DefaultAttack holds it; in its second phase the press
    // ends the hold (a marking skill hands its marked targets on).
    if (running && running->holdFlag != 0 && defaultKey) {
        m_bHoldKey = true;
        if (GetSkillPhase() == 2 && !IsChargeSkillType(runningType)) {
            if (runningType == kMarkingSkillType) {
                UpdateSkillGauge(false);
                m_fMarkingTime = 0.0f;
                if (m_vecMarkedTargets.empty()) SetSkillPhase(1);
                ClearMotion();
                Socket().SendLockOnTargets(m_vecMarkedTargets);
            } else {
                Socket().SendMoverActionState(*this, m_bHoldKey ? 1 : 0);
                ClearMotion();
            }
        }
        return 1;
    }
    // A running step skill takes the attack presses as its follow-ups.
    if (GetCurSkillRow() != 0 && GetSkill().type == 8 && GetSkillPhase() == 1 && (defaultKey || specialKey)) {
        ContinueStepSkill(defaultKey);
        return 1;
    }
    // The special attack's hold of a type-10 skill.
    if (running && runningType == kSpecialHoldSkillType && specialKey && GetSkillPhase() != 3 &&
        (m_nInputFlags & 4)) {
        m_bHoldKey = true;
        Socket().SendMoverActionState(*this, 1);
        ClearMotion();
        return 1;
    }
    // A prepared sub-combo chain takes the attack presses as its steps.
    const int subPhase = GetSkillSubPhase();
    if (running && (defaultKey || specialKey) && IsSubComboActive() &&
        ((subPhase >= 3 && GetSkillPhase() == 1) || subPhase == 1)) {
        const bool assist = Control().useSuboAttackAssist != 0;
        float pendingTime = 0.0f;
        if (IsSubComboAnimation()) {
            if (!assist && SubComboInputTime(pendingTime)) m_fPendingInputClearTime = pendingTime;
            SetPendingActionKey(key);
        } else if (SelectSubComboEntry(false, defaultKey)) {
            ChooseSkillFacing(running, 0);
            if (!assist && SubComboInputTime(pendingTime)) {
                m_fPendingInputClearTime = pendingTime;
                SetPendingActionKey(key);
            } else if (assist && g_pKeyboardBuffer) {
                g_pKeyboardBuffer->ClearPendingActionInput();
            }
            Socket().SendActionPose(*this, static_cast<std::uint32_t>(GetSubComboAnim()));
        }
        return 1;
    }
    if (IsStatus(ST_ACTION)) {
        if (CanCancelIntoKey(key)) BufferPreAttackKey(key);
        return 1;
    }
    if (IsStatus(ST_STATUS_1024) && !(m_nInputFlags & 4)) return 1;
    ActionAttack(key, combo, 0);
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->ClearPendingSkillInput();
    return 1;
}

int CMyPlayer::_InputSkillKey(int key, int slot) {
    if (!GetEnableSkillAndAkashicInputProcess()) {
        CDebugLog::ShowLog(2, "Can't attack>> GetEnableSkillAndAkashicInputProcess is false");
        return 0;
    }
    if (m_nInputFlags & 8) {
        ActionSkill(slot);
        return 1;
    }
    if (_IsBusy()) {
        // A deck skill of type 18 cuts in at once; another skill only
        // inside the running action's extra-input window.
        if (IsDeckSkillType18(slot)) {
            if (CanCancelIntoKey(key)) ActionSkill(slot);
        } else {
            _UseInExtraInputWindow(key, slot);
        }
        return 1;
    }
    ActionSkill(slot);
    return 1;
}

void CMyPlayer::_UseInExtraInputWindow(int key, int slot) {
    // Once the running action has reached the window's use point the key
    // acts now; earlier in the window it waits as the pending key.
    if (!CanCancelIntoKey(key)) return;
    const float time = GetAnimEntity().GetSequenceTime();
    if (!IsInExtraInputWindow(time)) return;
    if (!IsPastExtraInputPoint(time))
        BufferPreAttackKey(key);
    else if (slot >= 0)
        ActionSkill(slot);
    else
        UseBreakSkill();
}

int CMyPlayer::_InputDoublePress(int key) {
    if (m_bOnPublicTransport) return 0;
    const CKeyOption& keys = Keys();
    if (keys.IsKey(CKeyOption::DefaultAttack, key)) {
        if (m_nJunctionMode == 2 && m_nPendingBranch != 0) {
            m_nComboBranch = m_nPendingBranch;
            m_nPendingBranch = 0;
        }
        return 1;
    }
    if (keys.IsMoveKey(key)) {
        IMyPlayerWorld& world = MyPlayerWorld();
        const bool evadeFromMoveKey = Control().evadeFromMoveKey;
        if (world.IsWorldEntered() && world.GetMapType() != 6 && evadeFromMoveKey && IsBattleStance() &&
            CanUseEvade()) {
            ActionEvade(0);
            m_nEvadeKey = key;
        } else {
            ActionDashStep(key, false);
        }
    }
    return 1;
}

int CMyPlayer::_InputRelease(int key) {
    if (m_bOnPublicTransport) return 0;
    const CKeyOption& keys = Keys();
    const bool defaultKey = keys.IsKey(CKeyOption::DefaultAttack, key);
    if (defaultKey) ++m_nAttackReleaseCount;
    const TB_SKILL* running =
        GetCurSkillRow() != 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow())) : nullptr;
    const int runningType = running ? GetSkillType(running) : 0;
    // The hold of a holding skill ends with DefaultAttack; at its fourth step
    // the skill goes on.
    if (running && runningType != kMarkingSkillType && running->holdFlag != 0 && defaultKey) {
        m_bHoldKey = false;
        if (GetSkillPhase() == 1 && GetSkillSubPhase() == 4) {
            Socket().SendMoverActionState(*this, 0);
            ClearMotion();
            return 1;
        }
    }
    if (running && runningType == kSpecialHoldSkillType && keys.IsKey(CKeyOption::SpecialAttack, key) &&
        GetSkillPhase() == 1) {
        m_bHoldKey = false;
        Socket().SendMoverActionState(*this, 0);
        ClearMotion();
        return 1;
    }
    if (m_nChargeKey != 0 && key == m_nChargeKey) {
        EndSkillCharge(false);
        return 1;
    }
    if (keys.IsKey(CKeyOption::TurnAround, key)) {
        const int motion = GetCurMotion();
        // Outside a skill and the motions 12-14 the view swings round to
        // the player's other side.
        if (motion != 12 && motion != 13 && motion != 14 && !IsStatus(ST_ACTION)) {
            Record("TurnCameraAround");
            if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->FlipFollowCamera();
        }
        return 1;
    }
    if (key == kLeftMouse || keys.IsKey(CKeyOption::PickupItem, key)) CancelInteraction(true);
    if (key == m_nEvadeKey) m_nEvadeKey = 0;
    return 1;
}
