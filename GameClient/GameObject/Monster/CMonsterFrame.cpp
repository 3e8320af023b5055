// A monster's frame apart from combat: the AI tick, outline, draw-in-front
// switching, target-bar and remaining-time upkeep, timed summons, particle
// visibility by distance, host following and position corrections; and the
// rules for turning, moving and stance, the standard animations and the
// small display hooks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Combat/AttackJudgment.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Table/Rows/TB_MONSTER_WEAPON.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "GameObject/Mover/PrefetchValues.h"
#include "GameObject/Mover/WaypointArrival.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/TextConvert.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MONSTER.h"

namespace {
// The host id that stands for no host; PreThinkFunction leaves the monster's position alone when
// it finds this value.
constexpr std::uint32_t kFrameNoId = 0xFFFFFFFFu;

// Outline colour and thickness by outline state.
struct OutlineRow {
    float r, g, b;
    float thickness;
};
// The row order matters, because UpdateOutline uses its state as the index: 0 is thin black, 1
// thick red, 2 thick yellow. A new state needs its row here first.
constexpr OutlineRow kOutlines[] = {{0, 0, 0, 0.012f}, {1, 0, 0, 0.035f}, {1, 1, 0, 0.035f}};

// Particle far distance by the particle-visibility option.
struct FarRow {
    int option;
    float distance;
};
// An option without a row falls through to kParticleFarOther, so option 1 gives 10000, between the
// 5000 of option 0 and the 100000 of option 2.
constexpr FarRow kParticleFar[] = {{0, 5000.0f}, {2, 100000.0f}};
constexpr float kParticleFarOther = 10000.0f;

// The position in the list is the AI state number that GetAiStateString looks up, so a name
// inserted in the middle renames all the states after it.
constexpr const char* kAiStateNames[] = {
    "None",     "Wait",     "Patrol",       "SelectAct",       "BWait",    "BMove",        "Gaze",
    "Move",     "Attack",   "Skill_1",      "Skill_2",         "Skill_3",  "Skill_4",      "Skill_5",
    "Skill_6",  "Skill_7",  "Skill_8",      "Skill_9",         "Skill_10", "Action_1",     "Action_2",
    "Action_3", "Action_4", "Action_5",     "Return",          "Sucide",   "Recovery",     "Trace",
    "Request Help", "Request Support", "Runaway", "Before State", "Switch1", "Switch2", "SelectPro",
    "PMove",    "PGaze",    "PWait",
};
static_assert(std::size(kAiStateNames) == 38);

// The standard animations of monsters: (motion, sub, name, stance, fallback
// name or null). Registration order is the table order.
struct AnimRow {
    int motion;
    int sub;
    const char* name;
    int stance;
    const char* fallback;
};
constexpr AnimRow kWalkGazeRun[] = {
    {3, 0, "N_Walk", 0, nullptr},     {3, 1, "N_Walk", 0, nullptr},     {3, 2, "N_Walk", 0, nullptr},
    {3, 3, "N_Walk", 0, nullptr},     {3, 0, "N_Walk", 1, nullptr},     {3, 1, "N_Walk", 1, nullptr},
    {3, 2, "N_Walk", 1, nullptr},     {3, 3, "N_Walk", 1, nullptr},     {4, 0, "B_Gaze_F", 1, nullptr},
    {4, 1, "B_Gaze_L", 1, nullptr},   {4, 2, "B_Gaze_R", 1, nullptr},   {4, 3, "B_Gaze_B", 1, nullptr},
    {5, 0, "B_Run_F", 1, "B_Run"},    {5, 1, "B_Run_L", 1, "B_Run"},    {5, 2, "B_Run_R", 1, "B_Run"},
    {5, 3, "B_Run_B", 1, "B_Run"},
};
constexpr AnimRow kTurnsAndBreaks[] = {
    {7, 0, "B_Turn_L", 1, nullptr},        {8, 0, "B_Turn_R", 1, nullptr},
    {7, 1, "B_Big_Turn_L", 1, nullptr},    {8, 1, "B_Big_Turn_R", 1, nullptr},
    {24, 0, "B_SABreak_Start", 1, nullptr}, {25, 0, "B_SABreak_Loop", 1, nullptr},
    {26, 0, "B_SABreak_End", 1, nullptr},  {13, 10, "B_Death_Flat", 1, nullptr},
};
// Lettered sets: "B_<letter>_<name>", the set index as the sub.
constexpr AnimRow kLettered[] = {
    {1, 0, "Stand", 1, nullptr},         {2, 0, "Idle_01", 1, nullptr},        {5, 0, "Run", 1, nullptr},
    {7, 0, "Turn_L", 1, nullptr},        {8, 0, "Turn_R", 1, nullptr},         {12, 0, "Death_Stand", 1, nullptr},
    {13, 0, "Death_Down", 1, nullptr},   {24, 0, "SABreak_Start", 1, nullptr}, {25, 0, "SABreak_Loop", 1, nullptr},
    {26, 0, "SABreak_End", 1, nullptr},
};
// Both the standard registration and SetupWinMotionClass start from this key; the latter steps
// over keys already taken in the set.
constexpr int kFirstMonsterAnimKey = 61000;
}  // namespace

// ---- Frame update ---------------------------------------------------------------

void CMonster::ThinkFunction() {
    // While the world is inactive nothing below runs, not even the base tick, so no timer of the
    // monster advances.
    if (!g_bWorldActive) return;
    // What the monster's own steps and its AI's frame read, asked for at once
    // (the AI's frame timers sit in its first lines).
    MoverFrame::PrefetchValues(m_bAiActive, m_fLastHitByMyPlayerTime, m_nSummonType, m_Form, m_QueuedSkills,
                               m_pMonsterRow, m_fForcedParticleFar);
    if (m_pAi) MoverFrame::PrefetchLines(m_pAi.get(), 2);
    CMoverEx::ThinkFunction();
    CheckWaypointArrival();
    const float dt = FrameTime();
    UpdateAi(dt);
    UpdateOutline();
    // SetAlwaysInForeground(false) only leaves a mark. The drawing order changes here once the
    // monster is fully opaque, so a monster still fading in stays in front until alpha reaches 1.
    if (m_bForegroundOffPending && GetAlpha() >= 1.0f) {
        m_bForegroundOffPending = false;
        _ApplyForeground(false);
    }
    // The target bar goes ten seconds after the player's last hit: a hit at time 100 clears it in
    // the first frame past 110. Setting the time to 0 makes the removal run once, until a new hit
    // sets it again.
    if (!IsStatus(ST_DEAD | ST_NO_HP) && !IsMonsterKind6() && IsMonsterKind17() && m_fLastHitByMyPlayerTime > 0.0f &&
        Now() > m_fLastHitByMyPlayerTime + 10.0f) {
        m_fLastHitByMyPlayerTime = 0.0f;
        if (g_pMonsterPresentation) g_pMonsterPresentation->RemoveMonsterTarget(GetID());
    }
    _UpdateSummonLifeTime(dt);
    UpdateQueuedSkills(dt);
    _UpdateTurnMode(dt);
    if (m_pDestruction) m_pDestruction->Update(dt);
    UpdateParticleVisibility();
    if (IsMonsterKind17() && m_fRemainTime > 0.0f) UpdateRemainTime();
    // The result decides whether the ground clamp below may run, so anything added after this line
    // is skipped for the monster kinds the check turns away.
    if (!UpdateZombieCheck(dt)) return;
    ClampToGroundHeight();
}

// Registers a monster that still stands here although the player object lists it as departed. The
// return value does not tell whether one was found: false means a row kind other than 0, 3 or 4,
// and the caller then skips the ground clamp. Without a player or a row it returns true.
bool CMonster::UpdateZombieCheck(float dt) {
    constexpr float kCheckInterval = 1.0f;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me || !m_pMonsterRow) return true;
    const int kind = m_pMonsterRow->kind;
    if (kind != 0 && kind != 3 && kind != 4) return false;
    m_fZombieCheckTimer -= dt;
    if (m_fZombieCheckTimer > 0.0f) return true;
    // The timer restarts before the tests, so a monster that passes none of them is looked at
    // again a second later and not in the next frame.
    m_fZombieCheckTimer = kCheckInterval;
    if (!me->IsDepartedPlayer(GetID()) || GetCurMotion() != 1 || IsStatus(ST_DEAD)) return true;
    // The membership test keeps the same id from being added again at each later check.
    if (!me->IsInZombieList(GetID())) me->AddZombie(GetID());
    return true;
}

// Pulls a moving monster down when it floats too far above its last landed height. With the ground
// at 100, a height of 112 becomes 100, while 110 is exactly at the limit and stays.
void CMonster::ClampToGroundHeight() {
    constexpr float kMaxHover = 10.0f;
    const hkvVec3& ground = GetLandedPos();
    // A landed position of all zeros counts as not landed yet, and motions other than move motions
    // may leave the ground freely.
    if (ground.isZero() || !IsMoveMotion(GetCurMotion())) return;
    hkvVec3 position = GetPosition();
    if (position.z - ground.z <= kMaxHover) return;
    position.z = ground.z;
    SetPosition_ForLua(position);
}

void CMonster::CheckWaypointArrival() { CheckWaypointArrivalOf(*this); }

void CMonster::UpdateAi(float dt) {
    if (IsCanAI() && m_pAi) m_pAi->Update(dt);
}

// Counts down the life of a summon. Type 0 fades out or disappears at the end, type 1 dies, and
// type 1 is counted here in test-client mode alone. A negative life time means no countdown, which
// is also the state left after the end.
void CMonster::_UpdateSummonLifeTime(float dt) {
    if (m_nSummonType == 0 && m_fLifeTime >= 0.0f) {
        const MonsterSkillView skill = LookupMonsterSkill(GetCurSkillTableIdx());
        // The life time follows the animation speed unless the current skill is found and marked
        // as unscaled: 2 seconds of life at speed 2 last 1 second, but the full 2 with an unscaled
        // skill.
        m_fLifeTime -= skill.found && skill.unscaledTime ? dt : dt * GetAnimSpeed();
        if (m_fLifeTime < 0.0f) {
            if (m_fFadeOutTime > 0.0f) {
                m_bFadingOut = true;
                // The fade starts from the present alpha and not from 1, so a summon that is
                // already half transparent does not flash up first.
                StartAlphaFade(GetAlpha(), 0.0f, m_fFadeOutTime, 4);
            } else {
                SetVisible(false);
            }
            // Any negative value would stop the countdown; the fixed -1 makes sure the ending
            // above runs once.
            m_fLifeTime = -1.0f;
        }
    } else if (m_nSummonType == 1 && m_fLifeTime >= 0.0f && IsTestClientMode()) {
        // Timed summons end themselves in test-client mode.
        m_fLifeTime -= dt;
        if (m_fLifeTime < 0.0f) {
            m_fLifeTime = -1.0f;
            RealDie(1);
        }
    }
}

void CMonster::PreThinkFunction() {
    if (!g_bWorldActive) return;
    MoverFrame::PrefetchValues(m_spPhysicsControl, m_bMoving, m_state.extraMoving, m_pMonsterRow);
    if (vHavokCharacterController* controller = GetPhysicsControl()) {
        // A monster at rest gives up its controller step: nothing moves it
        // (no move, no motion delta of either kind, no extra move) and the
        // controller itself did not move in its last step.
        constexpr float kDeltaTolerance = 1e-5f;
        const bool atRest = !IsMoving() && GetMotionDeltaAnim().isZero(kDeltaTolerance) &&
                            GetMotionDeltaWorldSpace().isZero(kDeltaTolerance) && !IsExtraMoving() &&
                            controller->GetCurrentLinearVelocity().isZero();
        // A disabled controller does not stay that way: this test runs again every frame, and
        // UpdateMoveMotion enables the step itself as soon as a move is handled.
        if (atRest) controller->StepDisable();
        else controller->StepEnable();
    }
    CMoverEx::PreThinkFunction();
    // A hosted monster of this kind is put on its host's position each frame, after the base step,
    // so the host's place wins over what that step did. If the host is not found the monster stays
    // where it is.
    if (IsMonsterKind13() && m_dwHostID != kFrameNoId && g_pObjectMng) {
        if (CMoverEx* host = g_pObjectMng->GetMoverObject(m_dwHostID)) SetPosition_ForLua(host->GetPosition());
    }
    hkvVec3 corrected;
    // Empties the whole queue in one frame and sends one packet for each correction, in the order
    // they are popped.
    while (PopWrongPosInfo(corrected))
        CPacketParser::GetInstance().GetSocket().SendMonsterWrongPosition(*this, GetCurrentAreaValue(), corrected);
}

// Chooses the outline from the nation and passes it on when the state changed. Nation 3, for
// example, gives state 2, a yellow line of 0.035, but a row with outlineEnabled at 0 forces state
// 0 for every nation.
void CMonster::UpdateOutline() {
    int state = 0;
    const int nation = GetNation();
    if (nation == 2 || nation == 5) state = 1;
    else if (nation == 3) state = 2;
    if (m_pMonsterRow && m_pMonsterRow->outlineEnabled == 0) state = 0;
    // The stored state saves setting colour and thickness each frame. Code that changes the
    // outline elsewhere must reset it too, or this line keeps the change from being undone.
    if (state == m_byOutlineState) return;
    const OutlineRow& row = kOutlines[state];
    SetOutlineColor(hkvVec3(row.r, row.g, row.b));
    SetOutlineThickness(row.thickness);
    m_byOutlineState = static_cast<std::uint8_t>(state);
}

// Switching on works at once, switching off waits for ThinkFunction to see full alpha. The flag
// itself changes immediately, so for a while it can say off while the monster is still drawn in
// front.
void CMonster::SetAlwaysInForeground(bool on) {
    m_bAlwaysInForeground = on;
    if (!on) {
        m_bForegroundOffPending = true;
        return;
    }
    // Dropping a waiting switch-off matters here; otherwise the next tick at full alpha would undo
    // the switch-on.
    m_bForegroundOffPending = false;
    _ApplyForeground(true);
}

void CMonster::_ApplyForeground(bool on) {
    SetAlwaysInForeGround(on);
    // The worn parts of base items 4 and 5 follow the body.
    CEquipItem* equip = GetEquip();
    if (!equip) return;
    for (int slot = 4; slot <= 5; ++slot)
        if (CItem* item = equip->GetBaseEquipItem(slot); item && item->IsValid())
            if (VisBaseEntity_cl* entity = item->GetEntity()) entity->SetAlwaysInForeGround(on);
}

// Zero, or a monster of another kind, only stores the value: no time stamp is taken and nothing is
// shown.
void CMonster::SetRemainTime(float t) {
    m_fRemainTime = t;
    if (t == 0.0f || !IsMonsterKind17()) return;
    // The stamp belongs to the stored time; UpdateRemainTime measures from it how much of that
    // time has passed.
    m_fRemainTimeStamp = Now();
    if (g_pMonsterPresentation) g_pMonsterPresentation->ShowMonsterRemainTime(GetID(), t);
}

// Refreshes the shown time at most once a second, and above one minute only when the whole minutes
// change. The stamp and the stored time move together, so skipped calls lose nothing: the elapsed
// part keeps growing until the next refresh takes it off.
void CMonster::UpdateRemainTime() {
    const float elapsed = Now() - m_fRemainTimeStamp;
    if (elapsed < 1.0f) return;
    const float t = m_fRemainTime;
    // With 150 seconds stored, 20 elapsed leave 130, still 2 whole minutes, so nothing is sent; 31
    // elapsed leave 119, which is 1 minute, and the display is refreshed.
    if (t > 60.0f && static_cast<int>(t / 60.0f) == static_cast<int>((t - elapsed) / 60.0f)) return;
    m_fRemainTimeStamp = Now();
    // Stopping at 0 also ends the updates, since ThinkFunction calls this method only for a time
    // above 0.
    m_fRemainTime = std::max(0.0f, t - elapsed);
    if (g_pMonsterPresentation) g_pMonsterPresentation->ShowMonsterRemainTime(GetID(), m_fRemainTime);
}

// Ends the countdown without a last display call, as a time of 0 keeps ThinkFunction from calling
// UpdateRemainTime.
void CMonster::ResetRemainTime() {
    m_fRemainTime = 0.0f;
    m_fRemainTimeStamp = 0.0f;
    m_bSummonedByAlly = 0;
}

float CMonster::GetParticleFarDistance(int option) {
    for (const FarRow& row : kParticleFar)
        if (row.option == option) return row.distance;
    return kParticleFarOther;
}

// The tests run from strongest to weakest: hidden ally effects, then the always-shown case, then
// death, then distance. An ally's summon therefore stays without particles even if it is marked as
// always showing them.
void CMonster::UpdateParticleVisibility() {
    // An allied player's summon shows its effects only while other players'
    // effects are shown (the override switch, else the graphic option).
    if (IsSummonByAllyPlayer()) {
        const COptionManager& options = COptionManager::GetInstance();
        if (!options.GetOtherPlayerEffectOverride() && !options.m_Graphic.showOtherPlayerEffect) {
            SetParticleVisible(0, 0, 1, 0);
            return;
        }
    }
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!g_pObjectMng || !me || IsAlwaysShowParticles()) {
        SetParticleVisible(1, 0, 0, 0);
        return;
    }
    // A dead monster keeps the particle state it had, so its effects do not switch on or off with
    // the player's distance.
    if (IsStatus(ST_DEAD | ST_NO_HP)) return;
    float far = GetParticleFarDistance(SystemOption::GetInstance().GetParticleVisibility());
    // A distance given through SetForcedMoverFarClipDist beats the player's option; 0 hands the
    // choice back to the option.
    if (m_fForcedParticleFar != 0.0f) far = m_fForcedParticleFar;
    // The comparison is strict. At 6000 units the particles are hidden under option 0, whose limit
    // is 5000, and shown under option 1 with its 10000.
    bool visible = far > std::sqrt(me->GetPosition().getDistanceToSquared(GetPosition()));
    // A timeline summon partly hidden by its visibility mask keeps its
    // particles hidden.
    constexpr unsigned kAllVisible = 0xFFFFFFFFu;
    if (m_nSummonType == 0 && GetVisibleBitmask() != kAllVisible) visible = false;
    SetParticleVisible(visible ? 1 : 0, 0, 0, 0);
}

void CMonster::UpdatePortalDisplay(int state) {
    m_iPortalDisplay = state;
    if (!m_pMonsterRow || !g_pMonsterPresentation) return;
    // The display sits 50 units above the monster's table height, so a height of 180 places it at
    // 230.
    g_pMonsterPresentation->ShowPortalDisplay(GetID(), state, m_pMonsterRow->height + 50.0f);
}

// Sets the clip distance for body and worn parts together, and makes the same value the particle
// limit that UpdateParticleVisibility reads.
void CMonster::SetForcedMoverFarClipDist(float distance) {
    m_fFarClip = distance;
    m_fForcedParticleFar = distance;
    SetFarClipDistance(distance);
    // The base equipment of items 3 to 5 (the parts the monster wears) is
    // clipped with it, each piece and its second piece.
    CEquipItem* equip = GetEquip();
    if (!equip) return;
    for (int slot = 3; slot <= 5; ++slot) {
        CItem* item = equip->GetBaseEquipItem(slot);
        if (!item || !item->IsValid()) continue;
        if (VisBaseEntity_cl* entity = item->GetEntity()) entity->SetFarClipDistance(distance);
        if (CItem* second = item->GetSecondEntity(); second && second->GetEntity())
            second->GetEntity()->SetFarClipDistance(distance);
    }
}

// ---- Animations -------------------------------------------------------------------

void CMonster::RegisterStandardAnimations() {
    CMoverEx::RegisterStandardAnimations();
    const VAnimationSet* current = GetAnimEntity().GetAnimationSet();
    if (!current) return;
    auto set = std::make_shared<VAnimationSet>(*current);
    int key = kFirstMonsterAnimKey;
    auto reg = [&](int motion, int sub, const char* name, int stance) {
        return RegisterFromCatalogue(*set, key, motion, sub, stance, name);
    };
    // Whether the row's animation, or its fallback, was registered: a
    // monster without turn animations turns by its yaw alone.
    auto regRow = [&](const AnimRow& row) {
        if (reg(row.motion, row.sub, row.name, row.stance)) return true;
        return row.fallback != nullptr && reg(row.motion, row.sub, row.fallback, row.stance);
    };
    // Looked up once before the loop, as the answer picks the source of the normal-stance run for
    // all four directions.
    const bool hasNormalRun = set->GetAnimIndex("N_Run") >= 0;
    for (const AnimRow& row : kWalkGazeRun) {
        const bool ok = regRow(row);
        // Bit 0 of the flags stands for the forward gaze and bit 1 for the left gaze. Bits are
        // only cleared here, and a missing right or back gaze changes nothing.
        if (row.motion == 4 && row.sub == 0 && !ok) m_byGazeAnimFlags &= ~1u;
        if (row.motion == 4 && row.sub == 1 && !ok) m_byGazeAnimFlags &= ~2u;
        if (row.motion == 5) {
            // The normal stance runs with "N_Run" when it exists.
            if (hasNormalRun) reg(5, row.sub, "N_Run", 0);
            else regRow({row.motion, row.sub, row.name, 0, row.fallback});
        }
    }
    // Styles 1 and 2 use names ending in _A and _B, style 0 the plain names. Any other style gets
    // the plain stands but no stance-change motions 27 and 28, which is why SetBattleStance does
    // not play them for style 3. No row counts as style 0.
    const int style = m_pMonsterRow ? m_pMonsterRow->standStyle : 0;
    if (style == 1 || style == 2) {
        const char letter = style == 1 ? 'A' : 'B';
        char name[32];
        std::snprintf(name, sizeof name, "B_Stand_%c", letter), reg(1, 0, name, 1);
        std::snprintf(name, sizeof name, "N_Stand_%c", letter), reg(1, 0, name, 0);
        std::snprintf(name, sizeof name, "B_N_Mode_%c", letter), reg(27, 0, name, 0), reg(27, 0, name, 1);
        std::snprintf(name, sizeof name, "N_B_Mode_%c", letter), reg(28, 0, name, 0), reg(28, 0, name, 1);
    } else {
        reg(1, 0, "B_Stand", 1), reg(1, 0, "N_Stand", 0);
        if (style == 0) {
            reg(27, 0, "B_N_Mode", 0), reg(27, 0, "B_N_Mode", 1);
            reg(28, 0, "N_B_Mode", 0), reg(28, 0, "N_B_Mode", 1);
        }
    }
    // Collects whether the left turns exist; the left one answers for both sides.
    // SetTurnAnimations gets the result after all sets have been tried.
    bool turn = false, bigTurn = false;
    for (const AnimRow& row : kTurnsAndBreaks) {
        const bool ok = regRow(row);
        if (row.motion == 7 && row.sub == 0) turn = ok;
        if (row.motion == 7 && row.sub == 1) bigTurn = ok;
    }
    for (int s = 1; s <= 4; ++s) {
        if (!_UsesAnimSet(s)) continue;
        for (const AnimRow& row : kLettered) {
            // The set number becomes the letter, 1 to 4 giving A to D: set 2 with the row Turn_L
            // looks for B_B_Turn_L and registers it with sub 2.
            const std::string name = std::string("B_") + static_cast<char>('A' + s - 1) + "_" + row.name;
            const bool ok = reg(row.motion, s, name.c_str(), row.stance);
            // Each lettered set in use overwrites the flag, so the last one tried decides it.
            if (row.motion == 7) turn = ok;
        }
    }
    reg(29, 0, "B_Death_Clear", 1);
    SetTurnAnimations(turn, bigTurn);
    GetAnimEntity().SetAnimationSet(std::move(set));
}

// True for the set of the present form and for those of all three table forms. The sets of later
// forms are thus registered from the start, and ApplyMonsterForm need only change the set number.
bool CMonster::_UsesAnimSet(int set) const {
    if (m_Form.animSet == set) return true;
    if (!m_pMonsterRow) return false;
    for (int i = 0; i < 3; ++i)
        if (m_pMonsterRow->formAnimSets[i] == set) return true;
    return false;
}

// Uses up the side: 1 adds _C, 2 adds _R, 3 adds _L, and the side then returns to 0 so that the
// next name stays plain. A value above 3 adds nothing but is cleared as well. Without a turn lock
// the side is kept.
void CMonster::AppendSideSuffix(std::string& name) {
    if (!IsTurnLocked() || m_bySide == 0) return;
    static constexpr const char* kSuffix[] = {"", "_C", "_R", "_L"};
    if (m_bySide <= 3) name += kSuffix[m_bySide];
    m_bySide = 0;
}

// ---- Turning, moving, stance ---------------------------------------------------------

bool CMonster::IsRotationAllowed() const {
    if (m_Form.moveType == 2) return false;
    return GetSkill().actionKind != 8;
}

// Mode 0 turns at once whatever the state, and mode 1 does so unless turning is locked. The other
// modes also give way to m_bSuperArmourB. Mode 3 additionally needs rotation to be allowed and
// sets just the target yaw, leaving the present yaw as it is.
void CMonster::SetFacingYaw(float yaw, int mode) {
    if (mode == 0) {
        SetTargetYaw(yaw);
        SetYaw(yaw);
        return;
    }
    if (mode == 1) {
        if (IsTurnLocked()) return;
        SetTargetYaw(yaw);
        SetYaw(yaw);
        return;
    }
    if ((mode == 3 && !IsRotationAllowed()) || IsTurnLocked() || m_bSuperArmourB) return;
    SetTargetYaw(yaw);
    if (mode != 3) SetYaw(yaw);
}

void CMonster::SetDirectionTo(float x, float y) {
    if (!IsRotationAllowed() || IsTurnLocked()) return;
    const hkvVec3 position = GetPosition();
    SetTargetYaw(CMover::GetYawFromVector(x - position.x, y - position.y));
}

// Aims at the present target but does not turn by itself; the overload with the frame time carries
// out a turn. The request is dropped only if no target is found and the caller asked for that, so
// a request survives a move type or status that blocks turning.
void CMonster::TurnToTarget(bool clearRequest) {
    if (m_Form.moveType == 2 || IsStatus(ST_TURN_LOCK)) return;
    if (CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr) {
        CMover::SetDirectionTo(target->GetPosition());
        return;
    }
    if (clearRequest) SetTurnToTarget(false);
}

// Shows the angle still to turn on the upper body or head, in the way the row's turnMode picks: a
// pitch blend, a look at the target, or head turning. Mode 0 shows nothing, and a turn lock
// freezes whatever is shown.
void CMonster::_UpdateTurnMode(float dt) {
    if (IsTurnLocked() || !m_pMonsterRow) return;
    const int mode = m_pMonsterRow->turnMode;
    const float diff = WrapAngle(GetTargetYaw() - GetYaw());
    if (mode == 1) {
        // The weight is the remaining angle in units of 45 degrees: 22.5 degrees to go give 0.5,
        // and the same angle the other way gives -0.5.
        const float w = diff / 45.0f;
        if (w != m_fPitchBlendWeight) {
            m_fPitchBlendWeight = w;
            UpdatePitchBlendWeight(w);
        }
    } else if (mode == 2 || mode == 3) {
        // The head follows the target in the battle stand while the monster
        // may turn; otherwise it turns back.
        bool looked = false;
        // The three conditions together also end the look: as soon as the monster leaves the
        // stand, the battle stance or its freedom to turn, the restore call below takes over frame
        // by frame.
        if (GetCurMotion() == 1 && IsBattleStance() && IsCanTurn()) {
            CMoverEx* target = g_pObjectMng && GetTargetID() ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr;
            VAnimationEntity_cl& entity = GetAnimEntity();
            if (target) {
                const hkvVec3& at = target->GetPosition();
                entity.SetLookatHeadTarget(true, at.x, at.y, at.z);
            } else {
                entity.SetLookatHeadTarget(false);
            }
            looked = entity.UpdateLookatHeadRotation(this, dt) != 0;
        }
        if (!looked) GetAnimEntity().RestoreLookatHeadRotation(this, dt);
    } else if (mode >= 4) {
        SetHeadTurnSet(mode - 4);
        // The two calls mirror each other: a difference of 30 passes the range -45 to 30, a
        // difference of -30 the range -30 to 45. With no difference left the head relaxes.
        if (diff > 0.0f) TurnHead(90.0f, dt, -45.0f, diff, 6);
        else if (diff < 0.0f) TurnHead(-90.0f, dt, diff, 45.0f, 6);
        else RelaxHead(dt, 6);
    }
}

void CMonster::BeginServerTurn() {
    SetTurnToTarget(true);
    // Clears a wait left over from StopMoving, so this turn starts without delay.
    m_fTurnDelay = 0.0f;
}

// Turning needs a stand, idle or turn motion, that is 1, 2, 7 or 8. Move type 2 never turns, and
// type 1 does not turn while it stands outside the battle stance.
bool CMonster::IsCanTurn() const {
    if (IsStatus(ST_NO_HP) || IsStatus(ST_BOUND) || IsStatus(ST_CONTROL_MASK)) return false;
    if (m_Form.moveType == 2) return false;
    const int motion = GetCurMotion();
    if (m_Form.moveType == 1 && motion == MOTION_STAND && !IsBattleStance()) return false;
    if (IsKnockDown()) return false;
    return motion == 1 || motion == 2 || motion == 7 || motion == 8;
}

// Move types 2 and 3 stay in place for good, though type 3 may still turn. Type 1 is held while it
// stands outside the battle stance, and so is freed by a stance change.
bool CMonster::IsCanMove() const {
    if (!CMoverEx::IsCanMove()) return false;
    if (m_Form.moveType == 2 || m_Form.moveType == 3) return false;
    return !(m_Form.moveType == 1 && GetCurMotion() == MOTION_STAND && !IsBattleStance());
}

bool CMonster::IsCanAttack() const {
    if (!CMoverEx::IsCanAttack()) return false;
    // A flinch holds back the attack, except for monsters that stand fast.
    if (IsGeneralHit() && m_Form.moveType != 2 && m_Form.moveType != 3) return false;
    if (IsKnockDown() || IsInFormChangeMotion()) return false;
    const int motion = GetCurMotion();
    // A turn motion has to finish before an attack may begin.
    if (motion == 7 || motion == 8) return false;
    return !IsStatus(ST_ACTION);
}

void CMonster::StopMoving() {
    MoveingValueClear();
    SetCollisionEnable(true);
    // A turn asked for waits a moment after the stop.
    if (m_bTurnToTarget) m_fTurnDelay = kStopTurnDelay;
}

bool CMonster::TurnToTarget(float dt) {
    // The short wait a stop gave a pending turn runs out before the turn.
    if (m_bTurnToTarget && m_fTurnDelay > 0.0f) {
        m_fTurnDelay -= dt;
        // The base turn is not run during the wait, nor in the frame that uses up its last part;
        // the turn starts with the next call.
        return true;
    }
    return CMoverEx::TurnToTarget(dt);
}

// Wakes the controller that PreThinkFunction may have put to rest, then lets the base move the
// monster. A monster driven by its AI here is stopped first if it may no longer move.
bool CMonster::UpdateMoveMotion() {
    if (vHavokCharacterController* controller = GetPhysicsControl()) controller->StepEnable();
    if (m_bAiActive && !IsCanMove()) {
        if (IsMoving()) StopMoving();
        // Stopping alone leaves the walk or run playing, so a move motion is cleared too; other
        // motions, such as an attack, go on.
        if (IsMoveMotion(GetCurMotion())) CMoverEx::ClearMotion();
        return false;
    }
    return CMoverEx::UpdateMoveMotion();
}

void CMonster::SetBattleStance(int on, int animate) {
    const bool battle = on != 0;
    // Read before any motion is changed below, because the changes would hide whether the monster
    // was moving. The same value goes into the packet.
    const bool play = animate != 0 && IsMoveMotion(GetCurMotion());
    if (battle == IsBattleStance()) return;
    const int style = m_pMonsterRow ? m_pMonsterRow->standStyle : 0;
    // The state has to change before the ChangeMotion calls, so that they run with the new stance
    // already set.
    SetStanceState(battle ? 1 : 0);
    if (style != 3 && play) {
        ChangeMotion(battle ? 28 : 27, 1, 1);
        StopMoving();
    }
    // A monster already standing is put into the stand again, since each stance has its own stand
    // animation.
    if (GetCurMotion() == MOTION_STAND) ChangeMotion(MOTION_STAND, 1, 1);
    // Sent just by the side whose AI drives the monster; otherwise the stance changes locally
    // without a packet.
    if (m_bAiActive)
        CPacketParser::GetInstance().GetSocket().SendStanceChange(*this, battle ? 1 : 0, play ? 1 : 0);
}

// The target's position plus the offset the AI keeps. A zero vector means there is no AI or no
// target, so test for it before using the result as a place.
hkvVec3 CMonster::GetSkillDestPos() const {
    const CAi* ai = GetAi();
    CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr;
    if (!ai || !target) return hkvVec3(0, 0, 0);
    return target->GetPosition() + ai->m_vSkillStandOffset;
}

// Without a table row the fade is refused, the same as when the row forbids it.
bool CMonster::IsCameraFadeAllowed() const {
    return m_pMonsterRow && m_pMonsterRow->noCameraFade == 0;
}

bool CMonster::IsCameraFadeable() const {
    return IsCameraFadeAllowed() && !IsInvisibleMesh() && GetVisibleBitmask() != 0;
}

// ---- AI debug ------------------------------------------------------------------------

const char* CMonster::GetAiStateString(int state) {
    // Only the low byte names the state, so 0x105 reads as 5, BMove. Numbers past the end of the
    // list give an empty text and never a null pointer.
    const int s = state & 0xFF;
    return s < static_cast<int>(std::size(kAiStateNames)) ? kAiStateNames[s] : "";
}

int CMonster::GetAiState() const {
    const CAi* ai = GetAi();
    return ai ? ai->GetState() : 0;
}

void CMonster::DrawAiDebugText() {
    const CAi* ai = GetAi();
    if (!ai || !g_pMonsterPresentation) return;
    // Printed at the screen point 10 units above the monster; nothing for a
    // monster behind the camera.
    const VisRenderContext_cl* context = VisRenderContext_cl::GetCurrentContext();
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    if (!context || !context->Project2D(GetPosition() + hkvVec3(0.0f, 0.0f, 10.0f), x, y, depth)) return;
    std::string actions, fuzzy;
    ai->GetDebugText(actions, fuzzy);
    g_pMonsterPresentation->PrintText(x, y, GetAiStateString(ai->GetState()));
    g_pMonsterPresentation->PrintText(x, y + 20.0f, ("State(" + actions + ")").c_str());
    g_pMonsterPresentation->PrintText(x, y + 40.0f, ("Fuzzy(" + fuzzy + ")").c_str());
}

// ---- Script and presentation hooks ---------------------------------------------------

void CMonster::SetHide(bool hide) {
    SetParticleVisible(hide ? 0 : 1, 0, 0, 0);
    SetVisible(true);
}

// Registers one extra animation for the battle stance under the given motion. If the name is not
// found the copied set is dropped and the entity keeps the one it had.
bool CMonster::SetupWinMotionClass(int motionClass, const char* name) {
    const VAnimationSet* current = GetAnimEntity().GetAnimationSet();
    if (!current || !name) return false;
    auto set = std::make_shared<VAnimationSet>(*current);
    // Starts at the monster range and moves up to the first key not in use, so the standard
    // animations registered there are not overwritten.
    int key = kFirstMonsterAnimKey;
    while (key <= VAnimationSet::MAX_KEY && set->GetInfo(key)) ++key;
    if (!RegisterFromCatalogue(*set, key, motionClass, 0, 1, name)) return false;
    GetAnimEntity().SetAnimationSet(std::move(set));
    return true;
}

// The head is taken as the table height above the monster's position, or 160 units when there is
// no row.
void CMonster::GetHeadPosition(hkvVec3& out) const {
    constexpr float kHeadWithoutRow = 160.0f;
    out = GetPosition();
    out.z += m_pMonsterRow ? static_cast<float>(m_pMonsterRow->height) : kHeadWithoutRow;
}

// 1 leaves the effect at its own size when no row is known, just as GetLinkEffectOffsetZ then
// answers 0 for no shift.
float CMonster::GetLinkEffectScale() const {
    return m_pMonsterRow ? m_pMonsterRow->linkEffectScale : 1.0f;
}

float CMonster::GetLinkEffectOffsetZ() const {
    return m_pMonsterRow ? static_cast<float>(m_pMonsterRow->linkEffectOffsetZ) : 0.0f;
}

void CMonster::NotifyWeaponMeshChanged() {
    const TB_MONSTER_WEAPON* weapon =
        m_pMonsterRow ? CTableManager::FindMonsterWeapon(m_pMonsterRow->weaponId) : nullptr;
    if (!weapon) return;
    const std::wstring& animation = weapon->changeAnimation;
    // The table writes 0 where a weapon has no change animation. A name the set does not know is
    // passed over as well, and the motion goes on as it was.
    if (animation != L"0") {
        const VAnimationEntity_cl& entity = GetAnimEntity();
        const int key = entity.GetAnimIndex(TextConvert::WideToUtf8(animation));
        const int motion = key >= 0 ? entity.AnimKeyToMotion(key) : -1;
        if (motion >= 0) ChangeMotion(motion, 1, 1);
    }
    // Counted even if no animation was played, as the mesh has changed in either case.
    ++m_iMeshEntryRebuilds;
}
