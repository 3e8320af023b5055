// The player's animation table, idle variations, loop motions, the pollen
// motion and the equipment animations.
#include <array>
#include <cstring>
#include <iterator>

#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "Win32/CrtRandom.h"
#include "Table/CTableManager.h"
#include "UI/Framework/UIManager.h"

namespace {

// One row of the player's animation table: the motion, its variants
// (firstVariant..lastVariant), the stance, one name per variant (or one name
// for all of them) and the name registered when the first is missing.
struct AnimRow {
    int motion;
    int firstVariant;
    int lastVariant;
    int stance;
    // Indexed by variant minus firstVariant, so a row can span at most ten variants; the row for
    // motion 43 (variants 0 to 9) fills the array. Entries a row leaves out are null.
    std::array<const char*, 10> names;
    const char* fallback = nullptr;
};

// clang-format off
constexpr AnimRow kPlayerAnimations[] = {
    {1, 0, 0, 1, {"B_Stand"}},
    {1, 0, 0, 0, {"N_Stand"}},
    {3, 0, 3, 0, {"N_Walk_F", "N_Walk_L", "N_Walk_R", "N_Walk_B"}},
    {5, 0, 3, 0, {"N_Run_F", "N_Run_L", "N_Run_R", "N_Run_B"}},
    {6, 0, 0, 0, {"N_Run_F_End"}},
    {32, 0, 0, 0, {"N_Dash_Start"}},
    {33, 0, 0, 0, {"N_Dash_Loop"}},
    {34, 0, 0, 0, {"N_Dash_End"}},
    {3, 0, 3, 1, {"B_Walk_F", "B_Walk_L", "B_Walk_R", "B_Walk_B"}},
    {5, 0, 3, 1, {"B_Run_F", "B_Run_L", "B_Run_R", "B_Run_B"}},
    {6, 0, 0, 1, {"B_Run_F_End"}},
    {9, 0, 4, 1, {"B_Jump_Start_F"}},
    {10, 0, 4, 1, {"B_Jump_Loop_F"}},
    {11, 0, 4, 1, {"B_Jump_Land_C"}},
    {9, 0, 4, 0, {"N_Jump_Start_F"}},
    {10, 0, 4, 0, {"N_Jump_Loop_F"}},
    {11, 0, 4, 0, {"N_Jump_Land_C"}},
    {27, 0, 0, 1, {"B_N_Mode"}},
    {27, 0, 0, 0, {"B_N_Mode"}},
    {28, 0, 0, 1, {"N_B_Mode"}},
    {28, 0, 0, 0, {"N_B_Mode"}},
    {30, 0, 3, 1, {"B_Evade_F", "B_Evade_L", "B_Evade_R", "B_Evade_B"}},
    {31, 0, 3, 1, {"B_Walk_Lower_F", "B_Walk_Lower_L", "B_Walk_Lower_R", "B_Walk_Lower_B"}},
    {32, 0, 0, 1, {"B_Dash_Start"}},
    {33, 0, 0, 1, {"B_Dash_Loop"}},
    {34, 0, 0, 1, {"B_Dash_End"}},
    {35, 0, 0, 0, {"N_Dash_Jump_Start"}},
    {36, 0, 0, 0, {"N_Dash_Jump_Loop"}},
    {37, 0, 0, 0, {"N_Dash_Jump_End"}},
    {35, 0, 0, 1, {"B_Dash_Jump_Start"}},
    {36, 0, 0, 1, {"B_Dash_Jump_Loop"}, "B_Jump_Loop"},
    {37, 0, 0, 1, {"B_Dash_Jump_End"}, "B_Jump_Land_C"},
    {38, 0, 3, 1, {"B_Roll_F", "B_Roll_L", "B_Roll_R", "B_Roll_B"}},
    {39, 0, 0, 1, {"B_Looting"}},
    {40, 0, 0, 1, {"B_Interaction_Object_Start"}},
    {41, 0, 0, 1, {"B_Interaction_Object_Loop"}},
    {42, 0, 0, 1, {"B_Interaction_Object_End"}},
    {43, 0, 9, 1, {"Login_Class_N_Stand", "Login_Class_B_Stand", "Login_Class_N_B_Mode", "Login_Class_N_Look_Start",
                   "Login_Class_N_Look_End", "Login_Class_N_Look_Stand", "Login_Class_Select",
                   "Login_Class_Select_Wait", "L_Stand", "L_Stand_Change"}},
    {46, 0, 3, 1, {"B_Special_Evade_F", "B_Special_Evade_L", "B_Special_Evade_R", "B_Special_Evade_B"}},
    {47, 0, 3, 1, {"B_Jump_Move_F"}},
};
// clang-format on

// Keys of the table's registrations, above the class catalogue's own.
constexpr int kFirstTableKey = 60000;

// Equipment slots that play the "ACC_" animations, in order.
constexpr int kAnimatedSlots[] = {2, 9, 16, 3};

}  // namespace

// Works on a copy of the entity's animation set and hands the finished copy back, so the set being
// read is not altered halfway. If the entity has no set, the table is skipped and just the base
// registrations stand.
void CPlayer::RegisterStandardAnimations() {
    // Every mover's standard motions first (spawn, idle, death, knock-back),
    // then the player's own table above them.
    CMoverEx::RegisterStandardAnimations();
    // Fetched after the base call, so the copy starts from whatever set the entity holds once the
    // standard motions are in.
    const VAnimationSet* files = GetAnimEntity().GetAnimationSet();
    if (!files) return;
    auto set = std::make_shared<VAnimationSet>(*files);
    int nextKey = kFirstTableKey;
    for (const AnimRow& row : kPlayerAnimations) {
        for (int v = row.firstVariant; v <= row.lastVariant; ++v) {
            // A variant without its own name reuses the row's first one. Motion 9 lists one name
            // for variants 0 to 4, so "B_Jump_Start_F" is registered five times, and a lookup by
            // any of those directions finds it.
            const char* name = row.names[v - row.firstVariant] ? row.names[v - row.firstVariant] : row.names[0];
            // The fallback is tried under the same motion, variant and stance, so callers look up
            // motion 36 in stance 1 the same way whichever of the two names was registered.
            if (!RegisterFromCatalogue(*set, nextKey, row.motion, v, row.stance, name) && row.fallback)
                RegisterFromCatalogue(*set, nextKey, row.motion, v, row.stance, row.fallback);
        }
    }
    GetAnimEntity().SetAnimationSet(std::move(set));
}

// --- Idle variations ----------------------------------------------------------------

void CPlayer::CheckIdleTime() {
    if (m_bOutGameModel || m_bPreviewModel) return;
    const float now = Now();
    // The timer restarts as soon as the interval has passed, even when the chance then fails, so
    // there is one draw per interval and not one per call. With a percentage of 30, remainders 0
    // to 29 succeed.
    auto roll = [&]() {
        if (now - m_fLastIdleTime <= GetIdleInterval()) return false;
        m_fLastIdleTime = now;
        return QmRand() % 100 < GetIdlePercent();
    };
    // A loop motion with its own idle animation takes this branch whether or not the roll
    // succeeds, which keeps the generic stand variations from breaking into it. Once MOTION_IDLE
    // is set the branch is closed until the current motion changes.
    if (m_bLoopMotion && m_nLoopMotionAnim[3] != -1 && GetCurMotion() != MOTION_IDLE) {
        if (roll()) {
            ChangeMotion(m_strLoopMotion[3].c_str(), true);
            SetCurMotion(MOTION_IDLE);
        }
        return;
    }
    // Tested before the roll, so time spent moving or with a target does not use up the draw.
    // After a long walk, the first call while standing can roll at once.
    if (GetCurMotion() != MOTION_STAND || GetTargetID() != 0xFFFFFFFFu) return;
    if (!roll()) return;
    // A second, independent draw splits the two variations evenly: 0 to 49 picks the first. The
    // stance decides just the name prefix.
    const bool first = QmRand() % 100 < 50;
    const char* name = IsBattleStance() ? (first ? "B_Idle_01" : "B_Idle_02") : (first ? "N_Idle_01" : "N_Idle_02");
    ChangeMotion(name, true);
    SetCurMotion(MOTION_IDLE);
}

// --- Loop motions -------------------------------------------------------------------

void CPlayer::_PlayLoopPhase(int phase) {
    // Expects a phase from 0 (start) to 2 (end) whose name is not empty; the callers check that
    // first.
    ChangeMotion(m_strLoopMotion[phase].c_str(), true);
    // MOTION_IDLE marks the phase as running. AdvanceLoopMotion repeats phase 1 while this mark
    // stands, and ResetToIdlePose removes it to let the loop end.
    SetCurMotion(MOTION_IDLE);
    m_bLoopMotion = true;
    m_nLoopMotionPhase = static_cast<std::uint8_t>(phase);
}

// Replaces the stored loop motion and plays the first phase that has a name, in the order start,
// loop, end. A null or empty name means the phase is absent. The idle name is just stored for
// CheckIdleTime, so giving an idle name alone starts nothing.
void CPlayer::SetLoopMotion(const char* start, const char* loop, const char* end, const char* idle) {
    const char* names[4] = {start, loop, end, idle};
    for (int i = 0; i < 4; ++i) {
        m_strLoopMotion[i].clear();
        // Reset before the name is tested, so an absent phase keeps -1 and no index from the
        // previous loop motion survives.
        m_nLoopMotionAnim[i] = -1;
        if (names[i] && names[i][0]) {
            m_strLoopMotion[i] = names[i];
            m_nLoopMotionAnim[i] = GetAnimEntity().GetAnimIndex(names[i]);
        }
    }
    m_bLoopMotion = false;
    m_nLoopMotionPhase = 0;
    if (!m_strLoopMotion[0].empty()) {
        // Read before the start phase plays, because _PlayLoopPhase overwrites the current motion
        // with MOTION_IDLE. The value is kept as the base motion when a gesture row is set, and
        // IsLoopMotionAnim then accepts it too.
        const int current = GetCurMotion();
        _PlayLoopPhase(0);
        if (m_pGestureRow) {
            m_nLoopMotionBaseMotion = static_cast<std::int16_t>(current);
            m_nLoopMotionBaseSet = 1;
        }
    } else if (!m_strLoopMotion[1].empty()) {
        _PlayLoopPhase(1);
    } else if (!m_strLoopMotion[2].empty()) {
        _PlayLoopPhase(2);
    }
}

// A negative index stands for an absent phase. For example, (-1, 57, -1, -1) yields three empty
// names, so SetLoopMotion goes straight to the loop phase with animation 57.
void CPlayer::PlayLoopMotionByIndex(int start, int loop, int end, int idle) {
    auto name = [this](int index) { return index < 0 ? std::string() : GetAnimEntity().GetAnimName(index); };
    // The strings live in locals because SetLoopMotion receives raw pointers into them, which must
    // stay valid until it has made its copies.
    const std::string s = name(start), l = name(loop), e = name(end), i = name(idle);
    SetLoopMotion(s.c_str(), l.c_str(), e.c_str(), i.c_str());
}

// Moves to the next phase and returns true if an animation was started. With all three names set,
// the calls go from start to loop, repeat the loop while the motion stays MOTION_IDLE, then play
// the end, and finally reset the action state and return false.
bool CPlayer::AdvanceLoopMotion() {
    if (!m_bLoopMotion) return false;
    // The loop repeats for as long as nobody changes the current motion; there is no repeat count.
    // Without a loop name this test fails and the search below goes on to the end phase.
    if (GetCurMotion() == MOTION_IDLE && m_nLoopMotionPhase == 1 && !m_strLoopMotion[1].empty()) {
        _PlayLoopPhase(1);
        return true;
    }
    for (int phase = m_nLoopMotionPhase + 1; phase <= 2; ++phase) {
        m_nLoopMotionPhase = static_cast<std::uint8_t>(phase);
        if (!m_strLoopMotion[phase].empty()) {
            _PlayLoopPhase(phase);
            return true;
        }
    }
    // Phase 3 lies past the end animation, so a later ResetToIdlePose returns early and does not
    // play the end again.
    m_nLoopMotionPhase = 3;
    ResetActionState();
    return false;
}

bool CPlayer::IsLoopMotionAnim(int value) const {
    // Absent phases are stored as -1, so without this test a value of -1 would match any of them.
    if (value == -1) return false;
    if (value == m_nLoopMotionBaseMotion) return true;
    for (int anim : m_nLoopMotionAnim)
        if (anim == value) return true;
    return false;
}

// Asks a loop motion to finish: its end animation plays if there is one, otherwise the player goes
// to the stand motion facing the target yaw. With no loop motion active it goes directly to
// standing.
void CPlayer::ResetToIdlePose() {
    // In phase 2 or 3 the end is already playing or over, and starting it again would make it
    // stutter.
    if (m_nLoopMotionPhase > 1) return;
    // Leaving the pose ends the loop's repetition: the end animation follows.
    if (GetCurMotion() == MOTION_IDLE) SetCurMotion(MOTION_STAND);
    // Setting phase 1 even during the start animation skips the loop. AdvanceLoopMotion then finds
    // the motion is no longer MOTION_IDLE, does not repeat phase 1, and begins its search at phase
    // 2.
    m_nLoopMotionPhase = 1;
    if (AdvanceLoopMotion()) return;
    ResetActionState();
    SetMotion(MOTION_STAND, true, 1);
    ApplyYaw(GetTargetYaw(), 1);
}

// --- Skills, equipment animations and the pollen motion ---------------------------

bool CPlayer::UpdateMoveSkillMotion() {
    // False means no skill is current and nothing was touched. True means a skill is in charge,
    // even when this call had nothing to change.
    if (GetCurSkillRow() == 0) return false;
    VAnimationEntity_cl& anim = GetAnimEntity();
    const int skillKey = FindSkillAnimation(GetSkillPhase());
    const std::string skillName = anim.GetAnimName(skillKey);
    const int direction = GetMoveDirType();
    const int variants = anim.GetUpperVariantCount();
    const float blendTime = GetActionBlendTime();
    const int lowerKey = GetCurAnimKey();

    const hkvVec2& move = GetMoveVector();
    if (move.x == 0.0f && move.y == 0.0f) {
        // Standing: the skill takes the whole body again.
        std::string name = skillName;
        // Class 3 keeps using the directional name while standing; other classes use the plain
        // skill animation.
        if (GetClass() == 3) name = VAnimationEntity_cl::GetUpperMotionName(skillName, direction, variants);
        const int key = anim.GetAnimIndex(name);
        SetUpperBodyKey(key);
        SetUpperBodyBlendKey(key);
        // Restarting an animation that already drives the body would hold it at its first frames
        // on repeated calls, so the blend runs just when the key differs.
        if (key != lowerKey) {
            BlendInUpperBodyAnimation(anim.GetAnimationSet() ? anim.GetAnimationSet()->GetSequenceLength(key) : 0.0f,
                                      key, 0, GetAnimSpeed(), blendTime);
            ChangeMotionSequence(key, true);
        }
        SetUpperBodyFlag(false);
        return true;
    }

    SetUpperBodyFlag(true);
    const VAnimationInfo* current = anim.GetActionDesc(lowerKey);
    if (current && !current->upperBodyPermission) {
        // The action keeps the whole body: play its one upper variant in full.
        const int key = anim.GetAnimIndex(VAnimationEntity_cl::GetUpperMotionName(skillName, direction, 1));
        // Skips a missing animation and one that is already playing. The time goes back to zero
        // just when the sequence really changed.
        if (key >= 0 && key != GetUpperBodyBlendKey() && key != lowerKey) {
            if (ChangeMotionSequence(key, true)) anim.SetSequenceTime(0.0f);
        }
        return true;
    }
    const int mode = GetUpperBodyState();
    if (mode == 0) return true;
    const bool perDirection = variants > 1;
    const int key =
        perDirection ? anim.GetAnimIndex(VAnimationEntity_cl::GetUpperMotionName(skillName, direction, variants)) : skillKey;
    if (!perDirection && blendTime <= 0.0f) return true;
    const float gap = perDirection ? 0.3f : 0.1f;
    // A minimum gap keeps quick turns from stacking blends: 0.3 on the Now() clock with
    // directional variants, 0.1 without. A turn 0.2 after the last blend is left alone, and a
    // later call picks it up if the direction still differs.
    if (Now() - GetLastUpperBodyBlendStart() <= gap || key < 0 || key == GetUpperBodyBlendKey() || blendTime <= 0.0f)
        return true;

    const float startOffset = GetActionStartOffset();
    const float length = anim.GetAnimationSet() ? anim.GetAnimationSet()->GetSequenceLength(key) : 0.0f;
    // The duration passed is what remains after the start offset: a sequence of 2.0 entered at 0.5
    // gives 1.5.
    BlendInUpperBodyAnimation(length - startOffset, key, 0, GetAnimSpeed(), blendTime);
    SetUpperBodyKey(key);
    // The lower body walks or runs under the skill.
    int lowerMotion = MOTION_LOWER_WALK;
    int lowerVariant = direction;
    // Mode 3 runs in the move direction. Mode 2 walks with variant 3 for direction 3 and variant 0
    // for the others, so sideways moves use the forward walk. Remaining modes walk in the exact
    // direction.
    if (mode == 3)
        lowerMotion = MOTION_RUN;
    else if (mode == 2)
        lowerVariant = direction == 3 ? 3 : 0;
    const int lower = anim.GetAnimIndex(lowerMotion, lowerVariant, 1);
    // With directional variants the lower body is restarted even on the same key, together with
    // the new upper animation; otherwise an unchanged walk or run carries on.
    if (lower >= 0 && (perDirection || lower != lowerKey)) ChangeMotionSequence(lower, true);
    anim.SetSequenceTime(blendTime);
    GetActionBuffer().Clear();
    SetStatus(ST_ACTION);
    if (GetUpperLayerControl() >= 0) {
        SetUpperLayerActionKey(key);
        SetUpperActionControl(GetUpperLayerControl());
    }
    SetStoredMoveSpeed(CalcMoveSpeed());
    // Starting partway through, entries whose delay has run out after the advance are processed at
    // once, from the front. The loop stops at the first one still waiting, so it relies on the
    // queue being ordered by delay.
    if (startOffset > 0.0f) {
        CActionBufferQueue& queue = GetActionBuffer();
        queue.AdvanceTime(startOffset);
        while (tagACTION_BUFFER* due = queue.Front()) {
            if (due->fDelay > 0.0f) break;
            ActionBufferProcess(*queue.Pop());
        }
    }
    return true;
}

void CPlayer::StartSkill(int skillIndex, int flag) {
    // A dash ends as an action does (its speed, its status, the upper body).
    if (IsDashing()) {
        // The qualified call bypasses any derived override. It comes before the base StartSkill so
        // that ending the dash cannot undo the state the new skill sets.
        CPlayer::OnActionEnd(-1);
        SetDashing(false);
    }
    CMoverEx::StartSkill(skillIndex, flag);  // the skill's motion
    // A nonzero row is what lets UpdateMoveSkillMotion act; EndSkill sets it back to 0.
    SetCurSkillRow(skillIndex);
    SetStatus(ST_ACTION);
}

void CPlayer::EndSkill() {
    CMoverEx::EndSkill();
    SetCurSkillRow(0);
    ClearStatus(ST_ACTION);
    if (GetClass() == 3)
        if (CItem* second = GetEquip()->GetEquipItem(1); second && second->IsValid()) second->ShowEntity(true, 1);
}

void CPlayer::PlayEquipmentAnimation(const char* name) {
    if (!name || !name[0]) return;
    for (int slot : kAnimatedSlots)
        if (CItem* item = GetEquip()->GetEquipItem(slot); item && item->IsValid()) item->PlayAnimation(name);
}

// Switching off ignores pollenId and keeps the stored one. Switching on stores the id before the
// lookup, so an unknown id is remembered while the motion and the time stay as they were.
void CPlayer::SetPollenMotion(int pollenId, bool on) {
    if (!on) {
        SetMotion(MOTION_STAND, true, 1);
        m_fPollenTime = 0.0f;
        return;
    }
    m_nPollenID = pollenId;
    const TB_POLLEN* row = CTableManager::FindPollen(static_cast<std::uint32_t>(pollenId));
    if (!row) return;
    ChangeMotion(UIManager::WideToString(row->animationName.c_str()).c_str(), true);
    SetCurMotion(MOTION_IDLE);
    // The table holds milliseconds and the field seconds: 1500 becomes 1.5.
    m_fPollenTime = static_cast<float>(row->durationMs) * 0.001f;
}
