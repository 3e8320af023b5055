#pragma once
// The combat of the local player (CMyPlayer.h): its state queries and
// state hooks, attacks and skills with their start, end and charge, the
// action events and motion hooks, the skill aids (jump, evade, dash step,
// the lock-on window, the aim marker, buffered keys, push-out), the play
// scene's combat replies, the buff overrides and hit frames, fall
// recovery and the turn of each frame. It builds on MyPlayerBase.
#include <cstdint>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/MyPlayerBase.h"

class CMyPlayer;
class VisParticleEffect_cl;
struct TB_DECK_BONUS;
struct TB_DIVERGENCE;

class MyPlayerCombat : public MyPlayerBase {
    // The rest of the local player works with these members as its own.
    friend class CMyPlayer;

public:
    // ===== State queries (CMyPlayerState.cpp) ================================
    bool IsCanMove() const override;
    bool IsCanAttack() const override;
    // The second skill-use state test (one skill action of the player).
    virtual bool CanUseSkillStateSimple() const;
    virtual bool IsCanJump() const;
    virtual bool CanUseEvade() const;
    virtual bool IsHitEvadeState() const;
    virtual bool CanDashStep() const;
    // 1 widens the hit-evade states to 15..23 (else 17..23).
    static inline int s_nWideHitEvade = 0;

    // ===== State hooks (CMyPlayerState.cpp) ==================================
    void OnChangeGroundState(int state);
    int ChangeBattlePose(bool pose, bool playMotion) override;
    // Before a channel change: a player in its battle stance leaves it
    // without a motion or a request, and the quick-slot bar shows the
    // peaceful look again.
    void ResetStance();
    void StopMoving();
    // Whether the player may act now: not flying, knocked down, in a
    // control state or held by a conversation the NPC window ended itself.
    virtual bool IsFreeStanding() const;
    void OnDeath();
    void ResetControlStates();
    void OnDieFade() {}
    void SetCameraYawBehind(float yaw);
    void SetHp(std::int64_t hp);

    // ===== Learnt skills (CMyPlayer.cpp) =====
    // The learn-skill request (6, 113) for the skill; true when it went out.
    bool LearnSkill(std::uint32_t skillId);
    // True when the skill is in one of the 40 divide entries of the current
    // skill set with a level above 0.
    bool IsLearn(std::uint32_t skillId) const;
    bool IsSkillLearnt(std::uint32_t skillId) const { return IsLearn(skillId); }
    // ===== Skill use (CMyPlayerState.cpp) ====================================
    // The three deck bonuses of the skill page on the bar (positions 1-3 of
    // an open chain), and the one of the skill being used.
    void SetDeckBonus(int position, const TB_DECK_BONUS* row);
    const TB_DECK_BONUS* GetDeckBonus(int position) const;
    const TB_DECK_BONUS* GetDeckBonusForSkill(std::uint32_t skillId) const;
    void SetUsingDeckBonus(const TB_DECK_BONUS* row) { m_pUsingDeckBonus = row; }
    const TB_DECK_BONUS* GetUsingDeckBonus() const { return m_pUsingDeckBonus; }
    // The chosen divergence of a learned skill (current skill set), or null.
    const TB_DIVERGENCE* GetSkillDivergence(std::uint32_t skillId) const;
    bool IsAlternativeMode() const override { return m_bAlternativeMode; }
    void SetAlternativeMode(bool on) { m_bAlternativeMode = on; }
    // The current divergence (row and the skill it belongs to), stored when
    // a skill starts. Its skill is the id a divergence replacement must not
    // produce for the skill answers and the bar.
    const TB_DIVERGENCE* GetCurrentDivergence() const { return m_pCurrentDivergence; }
    std::uint32_t GetCurrentDivergenceSkill() const { return m_dwCurrentDivergenceSkill; }
    std::uint32_t GetExcludedDivergenceSkill() const { return m_dwCurrentDivergenceSkill; }
    void SetExcludedDivergenceSkill(std::uint32_t id) { m_dwCurrentDivergenceSkill = id; }
    // Current resource values: the server's stat array (2: the class weapon
    // gauge, 3: the skill gauge, 16: the break gauge); 0 outside it.
    static constexpr int kCurrentValueCount = ServerNoticeState::kFloatStats;
    float GetCurrentValue(int index) const {
        return index >= 0 && index < kCurrentValueCount ? GetServerNotice().floatStats[index] : 0.0f;
    }
    void SetCurrentValue(int index, float value) {
        if (index >= 0 && index < kCurrentValueCount) GetServerNotice().floatStats[index] = value;
    }

    // ===== Attacks, skills, action events, skill start/end/charge, buffs ====
    // (CMyPlayerAttack.cpp and its neighbours)
    // The pending skill: the skill whose use request (6, 8) or (6, 26) of
    // this player the server has not answered yet (0: none). Attacks, jumps,
    // evades and skills wait while it is set; the skill answers and the play
    // scene's activation clear it (SetPendingSkill(0)).
    static std::uint32_t GetPendingSkill();
    static void SetPendingSkill(std::uint32_t skillId);
    static bool IsSkillRequestPending() { return GetPendingSkill() > 0; }

    // ---- Attacks and skills (CMyPlayerAttack.cpp) ----
    // Attack kinds: what an attack key means in the player's state.
    using eAttackKind = MyPlayerParts::eAttackKind;
    using enum MyPlayerParts::eAttackKind;
    // Starts the attack of an attack key: continue the combo when `combo` is
    // set, skip the hit-reaction test when `forced` is set.
    virtual void ActionAttack(int key, int combo, int forced);
    // Uses the skill of quick slot 0..5; 0, a message id or an internal value
    // (callers only test non-zero).
    virtual int ActionSkill(int slot);
    // The skill core: 0 or the use-check message id; -1 when refused before
    // the check or when a direct-action skill went to the server.
    int UseSkill(int skillId, bool formVariant, int slot, bool verify);
    // A skill a buff grants (request (6, 26)); 0 when started or not applicable.
    int UseBuffSkill(int skillId);
    std::uint8_t GetAttackKind(int key) const;
    bool IsAirAttackSet(std::uint8_t kind) const;
    // The skill of an attack key at a combo step; step and kind may change
    // (a missing step restarts at 0, a cooling dash attack falls back).
    int GetAttackSkillId(int key, std::uint8_t& step, std::uint8_t& kind, bool air);
    int GetKindSkillId(std::uint8_t kind, std::uint8_t variant, std::uint8_t step) const;
    // The level of an attack kind 1..12 in the current skill set (0: none).
    int GetKindLevel(int kind) const;
    // The motion a skill plays (-1: none).
    int GetSkillMotion(int skillId);
    void UpdateSkillFacing(int cameraMode, const TB_SKILL* row, bool forced);
    void FaceHeldMoveKeys();
    void AutoTargetNearest();
    std::uint8_t GetComboStep() const { return m_byComboStep; }
    std::uint8_t GetLastAttackKind() const { return m_byLastAttackKind; }
    int GetComboBranch() const { return m_nComboBranch; }
    int GetChargeKey() const { return m_nChargeKey; }
    float GetComboInputDeadline() const { return m_fComboInputDeadline; }
    // The skill before the current one (sent with every skill request).
    std::uint32_t GetLastSkillId() const { return m_dwLastSkillId; }
    // Whether a skill acts only on the server's answer.
    bool IsDirectActionSkill(const TB_SKILL* row) const;
    // The reason of the last refused attack (tests and the debug log).
    const char* GetLastAttackRefusal() const { return m_szLastAttackRefusal; }

    // ---- Skill start, end and charge (CMyPlayerSkill.cpp) ----
    void StartSkill(int skillId, int arg) override;
    void EndSkill() override;
    // Ends the skill in progress (a cutscene starts): EndSkill.
    void EndCurrentSkill() { EndSkill(); }
    // A forced end (hit, death, interruption, world change).
    virtual void CancelSkill();
    // Turns for a skill row; `facing` makes the turn immediate.
    void ChooseSkillFacing(const TB_SKILL* row, int facing);
    // The skill's length in seconds: first animation, middle (fixed time or
    // animation) and last animation; 0 without a row (the skill chain's
    // navigation times).
    float GetSkillDuration(int skillId) const;
    // The hold-to-charge attack armed by a junction event: hold thresholds
    // t1 < t2 (seconds) and the levels they give.
    using ChargeDefinition = MyPlayerParts::ChargeDefinition;
    void ArmChargeAttack(int keyMode, const ChargeDefinition& definition, float duration);
    void ClearChargeAttack();
    // Each frame: chooses the level by the hold time and starts the charged
    // attack at the release deadline.
    void UpdateChargeAttack();
    // The level a hold of `held` seconds reaches (0: none). A zero or
    // negative hold or threshold never reaches its level.
    static int ChooseChargeLevel(float held, const ChargeDefinition& definition);
    int GetChargedAttackLevel() const { return m_Charge.attackLevel; }
    bool IsChargeAttackArmed() const { return m_Charge.keyMode > 0; }
    // A skill queued to follow the ending one (0: none) and its argument.
    int GetQueuedFollowUpSkill() const { return m_nQueuedFollowUp; }
    int GetQueuedFollowUpArg() const { return m_nQueuedFollowUpArg; }
    void ClearQueuedFollowUp() { m_nQueuedFollowUp = 0, m_nQueuedFollowUpArg = 0; }
    void SetFollowUpTarget(std::uint32_t id) { m_dwFollowUpTarget = id; }
    // Whether an aim skill lowered the system mouse speed.
    static bool IsMouseSpeedLowered() { return !s_bMouseSpeedRestored; }

    // ---- Action events and motion hooks (CMyPlayerActionEvents.cpp) ----
    friend struct CMyPlayerActionEvents;
    // The player's own handling of action events (camera, junctions, input
    // flags, warps); other kinds go to the player's base handling.
    bool ActionBufferProcess(tagACTION_BUFFER& entry) override;
    // A motion change of the player: input flags, combo step and window.
    int SetMotion(int motion, bool keep, int unused = 0) override;
    int GetJunctionMode() const { return m_nJunctionMode; }
    int GetPendingBranch() const { return m_nPendingBranch; }
    float GetCameraEventDelay() const { return m_fCameraEventDelay; }
    // The end of an action: no running skill, the action-ended flag, and the
    // held Up/Down and Left/Right keys kept as the second buffered pair
    // (after motion 35, or when asked to remember them).
    void OnActionEnd(int motion) override;
    // After standing: 31 (lower-body walk) with an upper-body action, 33
    // dashing without a direction, else the walk of the held keys.
    int GetNextMotion() override;
    // A victory motion is never ended from here (the pose's end stands the
    // player up); otherwise the player's motion end.
    void ClearMotion() override;
    bool IsActionEnded() const { return m_bActionEnded; }
    void SetActionEnded(bool on) { m_bActionEnded = on; }
    void SetRememberKeysAtActionEnd(bool on) { m_bRememberKeysAtActionEnd = on; }
    // A skill whose action plays no motion of its own runs (set at its
    // start, cleared at the action's end).
    bool IsNoMotionSkill() const { return m_bNoMotionSkill; }
    void SetNoMotionSkill(bool on) { m_bNoMotionSkill = on; }
    // The key pair of a buffered dash step (0 the first pair, 1 the second).
    int GetBufferedPairKey(int pair, int index) const;
    // The hold-key flag: DefaultAttack (or SpecialAttack of a type-10 skill)
    // is held through a holding skill.
    bool IsHoldKey() const { return m_bHoldKey; }
    // The skill keep gauge: its start (user-data kind 21) sets the keep
    // time; a motion change in phase 1 starts the keep phase once; the keep
    // gauge's value shows on the head-up display.
    void StartSkillKeepGauge(int kind, float value) override;
    void OnSkillKeepStart();
    void SetSkillKeepGauge(int kind, float value) override;
    bool IsSkillKeepStarted() const { return m_bSkillKeepStarted; }
    // A skill's camera animation (action event 43) plays on the main camera;
    // the skill's end stops it.
    bool IsSkillCameraAnimation() const { return m_bSkillCameraAnimation; }
    float GetSkillKeepGaugeValue() const { return m_fSkillKeepGaugeValue; }
    float GetSkillKeepTime() const { return m_fSkillKeepTime; }

    // ---- Buffs, target and gauges (CMyPlayerBuffs.cpp) ----
    // The combo count: plays the combo effect of the tb_Combo_Buff row the
    // count passed, then stores and shows the count.
    void SetComboCount(int count) override;
    // The tb_Combo_Buff key whose effect a change from `previous` to `count`
    // plays (0: none); the grade to show goes to `grade`.
    static int FindComboEffect(int previous, int count, int& grade);
    // ===== end of attacks block ==============================================



    // ===== Skill aids, turning, damage feedback; jump, evade, dash step =====
    // (CMyPlayerJump.cpp and its neighbours)
    // Get-up jump while lying, double jump when granted, else a jump (sent
    // at once in an entered field, queued in a town).
    virtual void ActionJump();
    // The knock-down's new step (the rise after lying) goes to the server
    // with the knock-down motion (3, 69).
    void SendKnockStep(int step) override;
    // The landing of a knock-down stops the player: the stop (5, 3), kind 1.
    void SendMoveStop() override;
    virtual bool CanDoubleJump() const;
    bool CanEvade() const;
    // True when an evade started (or the in-air evade attack was issued).
    virtual bool ActionEvade(int moveDirType);
    // 800 units from the player along the camera's flat look for the
    // movement key (Up, Down, Left, Right); the position for other keys.
    void GetDashStepTarget(int key, hkvVec3& out) const;
    virtual void ActionDashStep(int key, bool flag);
    // Refusals of the jump that other features answer (no by default): the
    // action lock time, a social item in use, the NPC talk window.
    virtual float GetActionLockTime() const { return 0.0f; }
    virtual bool IsSocialItemInUse() const { return false; }
    virtual bool IsTalkingToNpc() const { return false; }
    float GetLastEvadeTime() const { return m_fLastEvadeTime; }
    void SetLastEvadeTime(float t) { m_fLastEvadeTime = t; }
    const hkvVec3& GetEvadeStartPos() const { return m_vEvadeStartPos; }
    float GetEvadeYaw() const { return m_fEvadeYaw; }
    int GetDashStepKey() const { return m_nDashStepKey; }
    // Lock-on window of a multi-target skill (CMyPlayerAids.cpp): while its
    // time runs, the mover under the aim point is marked when the player may
    // attack it and it stands within [m_fLockOnMinRange, m_fLockOnMaxRange];
    // the window ends when the time runs out, or at once in skill phase 2
    // once the list is full. The end sets phase 1 without a target, and
    // hands the list on (OnLockOnEnded).
    void StartLockOn(float seconds, int maxTargets);
    void UpdateLockOnTargets(float dt);
    // The mover under the screen's aim point (the scene's ray cast answers;
    // 0: none) and the end of the window (the request and the gauge).
    virtual std::uint32_t PickLockOnCandidate();
    virtual void OnLockOnEnded(const std::vector<std::uint32_t>& targets);
    const std::vector<std::uint32_t>& GetLockOnTargets() const { return m_vecMarkedTargets; }
    float GetLockOnTime() const { return m_fLockOnTime; }
    // ===== end of aids block =================================================



    // ===== Combat replies of the play scene (pending skill, hits) ===========
    // (CMyPlayerCombatReplies.cpp)
    // The refusal that cancels a skill without a chat line.
    static constexpr std::uint16_t kSilentSkillRefusal = 56016;
    // The server's answer to the skill use the pending skill named (skillId;
    // the play scene has already released the pending skill). A message id
    // other than 0 refuses it (RefuseSkill) and uses up nothing: no special
    // shot, no roguelike use. Otherwise a charge the answer reports used
    // takes a special shot; a running skill chain whose skill the active
    // quick-slot groups no longer hold counts as not running; the cool-down
    // starts (the divergence's event skill's, else the skill's own): in the
    // roguelike maze (kind 15) a skill with uses left spends one and takes
    // the mode table's fixed time, any other with the equipment's option
    // bonus; a chain whose next skill cannot follow ends its navigation; a
    // knocked-down player's down state is refreshed, and a skill that does
    // not play yet starts: a move skill at the current yaw (the camera's look
    // with camera facing on), any other one unless the player is busy.
    // Forced: the answer to a forced use: no charge, no divergence, no
    // roguelike use, and the repeated-attack counter goes back to 0.
    void ApplySkillUseResult(std::uint32_t skillId, std::uint16_t messageId, std::uint32_t divergenceId,
                             bool chargeUsed, bool forced);
    // A refused skill: its text as a chat system line (none for 56016), the
    // running skill ends, and a player on the ground goes back to motion 18.
    void RefuseSkill(std::uint16_t messageId);
    // The divergence the last accepted skill answer named (0: none).
    std::uint32_t GetAnsweredDivergenceId() const { return m_dwAnsweredDivergenceId; }
    // The repeated-attack counter that a forced use's answer resets.
    int GetRepeatedAttackCount() const { return m_iRepeatedAttackCount; }
    void SetRepeatedAttackCount(int count) { m_iRepeatedAttackCount = count; }
    // ===== end of combat replies block =======================================

    // ===== Damage feedback, turning, aim marker, lock-on request, charge, gauges, buff overrides =====
    // (CMyPlayerAidsII.cpp)
    // A hit on the player: a hit with damage starts the critical-hit blur
    // (when the scene has one and none runs) and shows the armed control
    // tutorial once; then the mover's own handling.
    void ApplyDamageResult(const HitResult& hit) override;
    // A skill's hit whose damage the server reports (the online hit): the
    // same feedback, then the mover's own handling.
    void ProcessDamageInfo(const SkillHitInfo& hit) override;
    // The skill aids of one frame, in the think's order: buffered dash keys,
    // buffered combo, the charged normal attack, the held skill (charge key
    // release, hold gauge, charge level display) and the aim marker.
    void UpdateSkillAids(float dt);
    // The held skill of this frame (the mover's own hold update runs in its
    // think): a charge skill (type 2 or 5) in phase 1 ends its charge when
    // neither its charge key nor NaviSkill is held; the hold gauge runs while
    // DefaultAttack is held (6, 76 empty at its start) and sends the held
    // time (6, 76) at the release.
    void UpdateHeldSkill(float dt);
    // The player's charge: the mover's start and the charging flag; the
    // end clears the charge time, reports the action state (6, 65) unless
    // interrupted and resets the charge display.
    void StartSkillCharge() override;
    void EndSkillCharge(bool interrupted) override;
    bool IsSkillCharging() const;
    bool IsSkillChargeActive() const { return m_bSkillCharging; }
    // The aim marker of the frame: the controlled aim object's point (6, 51,
    // at most every 0.033 s), the ground marker of an aim skill and the
    // cross-hair over a monster.
    void UpdateAimMarker();
    // The controlled aim object: while set, its point goes to the server
    // when `send` is on.
    void SetAimObject(bool present, bool send) { m_bHasAimObject = present, m_bAimObjectSends = send; }
    bool IsAimMarkerShown() const { return m_bAimMarkerShown; }
    const hkvVec3& GetAimMarkerPosition() const { return m_vAimMarkerPos; }
    // The skill list's point under the mouse (false: none).
    virtual bool GetAimPoint(hkvVec3& out) { (void)out; return false; }
    // Whether the aim is on a monster, tested at most every 0.05 s (between
    // tests the last answer stands).
    bool IsAimOnMonster();
    // The scene's ray from the camera through the screen centre: whether a
    // live, targetable monster lies within the skill's two ranges ahead of
    // the player (the skill is 0 without one).
    virtual bool TraceAimOnMonster(int skillId);
    int GetAimTestCount() const { return m_nAimTestCount; }
    // The multi-target gauge: shown with the marked count (and the cross-
    // hair's target count), or hidden.
    void UpdateSkillGauge(bool show);
    // OnLockOnEnded (declared with the lock-on window): the gauge goes, the
    // marked list goes to the server (6, 54).
    // Dash steps of movement keys pressed during another action.
    void ProcessBufferedSkillKeys();
    bool ProcessBufferedSkillKeyPair();
    // The first pair (the Up or Down and the Left or Right key of an evade
    // while dashing) and the second one (held when an action ended).
    void SetBufferedKeyPair(int pair, int upDown, int leftRight, bool valid);
    bool IsBufferedPairValid(int pair) const { return pair >= 0 && pair < 2 && m_byBufferedFlags[pair] != 0; }
    // The buffered combo: a pending attack key continues the sub-combo chain
    // (6, 74) while the skill keep time runs.
    void ProcessBufferedCombo();
    void SetPendingActionKey(int key);
    // Pushes the player out of an overlapped monster or NPC: `check` tests
    // the remembered one, otherwise the first overlapping one is found.
    void UpdateCollisionPushOut(bool check);
    std::uint32_t GetPushOutMover() const { return m_dwPushOutMover; }
    float GetPushOutTime() const { return m_fPushOutTime; }
    float GetPushOutDistance() const { return m_fPushOutDistance; }
    // ===== end of skill aids II block =====

    // ===== Buff overrides, action processing, skill-linked queries =====
    // Each override runs the mover's own operation first. The buff changes
    // are mirrored on the head-up display (journalled: "AddBuffIcon",
    // "RemoveBuffIcon", "SetBuffIconTime", "SetBuffIconDotCount",
    // "ComboAddBuff", "ExSkillState"); effects 125 and 126 take the player's
    // control; a buff from a party member (or a party member's summon) sends
    // the thank-you word (auto word event 6).
    void SetBuffStatus(std::uint16_t buffId, std::uint32_t casterId, std::uint8_t show) override;
    void ClearBuffStatus(std::uint16_t buffId, std::uint8_t notifyOwner, std::uint32_t ownerId) override;
    void SetBuffTime(int slot, float seconds, std::uint8_t stack) override;
    void SetBuffDotCount(int slot, std::uint8_t count) override;
    // A buff this player gave ended with its owner skill value (journalled
    // "BuffEndSkill <value>"; the skill list takes it from there).
    void CheckBuffEndSkill(std::uint32_t skillValue) override;
    bool IsExSkillState() const { return m_bExSkillState; }
    // The combo display's texts of a buff script: its name and "<icon>.png";
    // a text starting with '0' is empty. Both at most 1023 characters.
    static void ComboBuffTexts(std::uint16_t scriptId, std::wstring& name, std::wstring& icon);
    // A new target shows on the target frame ("TargetFrame", -1 when no mover
    // has the id) and is handed to the monster form; the same id does nothing.
    void SetTargetID(std::uint32_t id) override;
    // In a versus maze the head-up gauge follows: broken when it falls to 0,
    // whole again above 0, and the amount as value / maximum.
    void SetCurSuperArmorGage(float value) override;
    // The social-item object picked as interaction target (object id).
    std::uint32_t GetDropTarget() const { return m_dwDropTarget; }
    void SetDropTarget(std::uint32_t objectId) { m_dwDropTarget = objectId; }
    // Uses of the second form's special attack (255: unlimited).
    std::uint8_t GetSpecialShotCount() const { return m_nSpecialShotCount; }
    void SetSpecialShotCount(std::uint8_t count) { m_nSpecialShotCount = count; }
    // The special mode id; the own character of class 4, 5 or 9 switches the
    // quick-slot bar's mode display on for mode 1 and off for any other.
    void SetSpecialModeId(std::uint32_t mode) override;
    // One special attack used while the form lasts; classes 4 and 9 show the
    // remaining count on the cross-hair.
    void ConsumeSpecialShot();
    bool IsRepickDropTarget() const { return m_bRepickDropTarget; }

    // A hit frame of the running skill: a trigger that resolves no targets
    // sends the action sync (6, 71) when the yaw changed since the last sync
    // or movement report; else the target search (6, 49). Never any local
    // damage. ProcessActionFrame answers 1 when it did either, else 0.
    void ActionProcess(int attackEventId) override;
    int ProcessActionFrame(int attackEventId);
    // Whether a hit-frame trigger asks for a target search.
    static bool TriggerResolvesTargets(const CMyPlayer& me, const AttackJudgmentTrigger& trigger);
    std::int16_t GetActionSyncYaw() const { return m_sActionSyncYaw; }
    // The action sync of a frame without target search: sent when the whole-
    // degree yaw differs from the last action sync and the last movement
    // report. True when it was sent.
    bool SendActionSyncIfTurned();
    // The mover's user-data handling, then: kind 14 resumes walking while a
    // movement key is held; kind 20 validates the buffered key pair.
    void OnUserDataEvent(int kind, int a, int b, float duration) override;
    // Warp of an action event (mode 5): along the yaw turned by the angle, by
    // the distance, onto the ground; the warp point goes to the server
    // (6, 69). False when no ground was found (nothing moves).
    bool WarpByEvent(float angle, float distance);
    // Camera shake of an action event (option "CameraShake", a main camera,
    // third value not 0): the shake modifier's interval, amplitude and axis
    // mode from the first, second and fifth values, for the duration.
    bool ShakeCameraByEvent(float duration, float first, float second, float third, int fifth);
    // Outside a maze a standing player is put on the ground (7000 below).
    bool SnapToLand();
    // The script hears "OnTutorialActionState" (1 lying after a hit, else 0)
    // only when the value changed.
    void NotifyTutorialActionState();
    static void ResetTutorialActionStateForTest();
    // ===== end of buff overrides block =====

    // ===== Fall recovery, pitch and re-equip =====
    // The cancel priority of the running skill (0 when none runs).
    int RunningCancelPriority() const;
    // Whether the physics controller stands: not flying, with ground at
    // most kStandTolerance under the feet.
    bool IsControllerStanding() const;
    static constexpr float kStandTolerance = 5.0f;
    // Pre-think fall recovery: a player that left the ground without a
    // jump starts to fall once the ground is far below.
    void RecoverFromFall();
    // The landing owed since the controller left the ground, and the
    // in-the-air mark the recovery sets when the ground is below.
    bool IsLandingPending() const { return m_bLandingPending; }
    bool IsInTheAir() const { return m_bInTheAir; }
    float GetFallStartTime() const { return m_fFallStartTime; }
    // The pitch the player aims at (whole degrees go out with the
    // movement reports).
    float GetTargetPitch() const override { return m_fTargetPitch; }
    void SetTargetPitch(float pitch) override { m_fTargetPitch = pitch; }
    // The damage flash of the local player: the own-damage render flag for
    // kind 1 instead of the plain one.
    void SetDamageEffect(int kind) override;
    // SceneChanged: the stashed equipment put on again with upgrade,
    // server id, dye and set companions; then the records are zeroed.
    void ReequipStashedRecords();
    // ===== end of fall recovery and pitch block =====
    // ===== Attack leftovers =====
    // (CMyPlayerTurn.cpp, CMyPlayerAidsII.cpp, CMyPlayerAttack.cpp)
    // The local player's turn of one frame, instead of the mover's: skill
    // facing or a limited turn towards the wanted yaw, then the pitch (at
    // most 270 degrees a second).
    void UpdateTurn(float dt) override;
    // The pitch switch: while off the body pitch stays level.
    void SetPitchEnabled(bool on) { m_bPitchEnabled = on; }
    bool IsPitchEnabled() const { return m_bPitchEnabled; }
    // The pitch the body shows now (moves towards the target pitch).
    float GetCurrentPitch() const { return m_fCurrentPitch; }
    // The ground marker effect of an aim skill (null while none is shown).
    VisParticleEffect_cl* GetAimMarkerEffect() const { return m_spAimMarker.GetPtr(); }
    // Removes the aim marker and releases the cursor clip.
    void RemoveAimMarker();
    // The landing marker of a charging type-5 skill: the row's marker effect
    // at the charge's reach ahead, on the ground, turned with the player;
    // removed when no such charge runs.
    void UpdateSkillRangeMarker();
    void RemoveSkillRangeMarker();
    VisParticleEffect_cl* GetSkillRangeMarker() const { return m_spSkillRangeMarker.GetPtr(); }
    // The think's push-out step: away from the overlapped mover while a
    // push-out runs (not while airborne), else the check of the remembered
    // one. True when the player was pushed this frame.
    bool RunCollisionPushOut(float dt);
    // The chat line naming a used skill (system line, kind 5, colour 8).
    void ShowSkillNameLine(const TB_SKILL& row);
    // The refusals counted for the reload rule of class 9.
    int GetReloadPressCount() const { return m_nReloadPressCount; }
    // (CMyPlayerOverlap.cpp) A motion change that finds the player standing
    // inside a monster (body state 2 or 3) or a standing NPC switches the
    // player's collision off until the collision-restore timer has run out.
    // Not during a kind-1 skill, while a restore or push-out time runs, or
    // with collision already off.
    void ResolveGroundOverlap();
    float GetCollisionRestoreTime() const { return m_fCollisionRestoreTime; }
    void SetCollisionRestoreTime(float seconds) { m_fCollisionRestoreTime = seconds; }
    // Counts the restore timer down; at its end the collision comes back.
    void UpdateCollisionRestore(float dt);
    // ===== end of attack leftovers block =====
private:
    // ---- Members of the attacks block ----
    bool _IsAttackRefused(int key);
    void _SetComboWindow(int skillId);
    void _SendDirectAction(int skillId, std::uint32_t slot, std::uint16_t motion, bool variant, bool forced);
    // A divergence and the skill it belongs to.
    struct SkillBranch {
        const TB_DIVERGENCE* divergence = nullptr;
        std::uint32_t skill = 0;
    };
    // The use check of a skill with the needs of its branch's event skill;
    // `branch` receives the branch (with `fallBack`, the last skill's when
    // the skill has none).
    int _CheckUseWithBranch(const TB_SKILL& row, std::uint32_t skillId, bool variant, bool fallBack,
                            SkillBranch& branch);
    void _StoreCurrentDivergence(const SkillBranch& branch) {
        m_pCurrentDivergence = branch.divergence;
        m_dwCurrentDivergenceSkill = branch.skill;
    }
    std::uint32_t m_dwLastSkillId = 0;
    float m_fLastAttackTime = 0.0f;
    bool m_bSkipFacing = false;
    bool m_bFaceCamera = false;
    float m_fMarkingTime = 0.0f;
    const char* m_szLastAttackRefusal = "";
    void _ApplyCameraFlags(int flags, bool start);
    void _RestoreMouseSpeed();
    void _UndoSkillCamera();
    // The skill's first action has no motion of its own (or no action).
    bool _SkillPlaysNoMotion(int skillId) const;
    struct ChargeAttack {
        ChargeDefinition definition;
        int keyMode = 0;           // 1 the DefaultAttack key, 5 the SpecialAttack key
        float pressTime = 0.0f;
        bool pressed = false;      // the key went down inside the window
        float windowStart = 0.0f;
        float releaseDeadline = 0.0f;
        int level[2] = {0, 0};     // chosen for mode 1 and for mode 5
        int attackLevel = 0;       // handed to the attack
    } m_Charge;
    int m_nQueuedFollowUp = 0;
    int m_nQueuedFollowUpArg = 0;
    std::uint32_t m_dwFollowUpTarget = kNoObject;
    bool m_bDashAtSkillStart = false;
    bool m_bAimSkillActive = false;
    int m_nSkillCameraFlags = 0;
    // Set while the system mouse speed is the player's own (no aim skill
    // holds it lowered).
    static inline bool s_bMouseSpeedRestored = true;
    // Gives the system its mouse speed back when the player goes away with
    // an aim skill still running.
    struct MouseSpeedGuard {
        MyPlayerCombat* owner = nullptr;
        ~MouseSpeedGuard();
    } m_MouseSpeedGuard{this};
    // ---- end of attacks members ----



    // ---- Members of the aids block ----
    bool IsMoveSkillUsable(std::uint32_t skillId);
    float m_fLastEvadeTime = 0.0f;
    hkvVec3 m_vEvadeStartPos;
    std::vector<std::uint32_t> m_vecMarkedTargets;
    void _EndLockOn();
    float m_fEvadeYaw = 0.0f;
    // ---- end of aids members ----



    // ---- Members of the combat replies block ----
    std::uint32_t m_dwAnsweredDivergenceId = 0;
    int m_iRepeatedAttackCount = 0;
    // ---- end of combat replies members ----

    // ---- Members of the skill aids II block ----
    // The critical blur and the armed control tutorial of a hit with damage.
    void _OnDamageTaken(std::int64_t damage);
    void _ShowSkillDisplays(const TB_SKILL& row);
    void _ResetSkillDisplays(bool aimSkill);
    // A multi-target skill's end: the gauge goes, the marks are removed.
    void _EndMarkedTargets(const TB_SKILL* row);
    bool m_bHasAimObject = false;
    bool m_bAimObjectSends = false;
    bool m_bAimMarkerShown = false;
    hkvVec3 m_vAimMarkerPos;
    bool m_bAimOnMonster = false;
    int m_nAimTestCount = 0;
    int m_nShownChargeStep = -1;
    std::uint32_t m_dwPushOutMover = kNoObject;
    // ---- end of skill aids II members ----

    // ---- Members of the buff overrides block ----
    std::uint8_t m_nSpecialShotCount = 255;
    // ---- end of buff overrides members ----
    // ---- Members of the fall recovery and pitch block ----
    bool m_bLandingPending = false;
    bool m_bInTheAir = false;
    float m_fTargetPitch = 0.0f;
    // ---- end of fall recovery and pitch members ----

    // ---- Members of the attack leftovers block ----
    // The reload rule of class 9 after a refused attack (message 56005).
    void _ApplyReloadRule(const TB_SKILL& row, int msg);
    void _UpdatePitch(float dt);
    // The turn's last step while an action runs: the particle trigger follows
    // the animation that leads the blend (the upper body's while an
    // upper-body animation plays, else the full body's).
    void UpdateDominantParticleTrigger();
    void _ShowAimMarker(const hkvVec3& point);
    VSmartPtr<VisParticleEffect_cl> m_spAimMarker;
    VSmartPtr<VisParticleEffect_cl> m_spSkillRangeMarker;
    bool m_bCursorClipped = false;
    bool m_bPitchEnabled = false;
    float m_fCurrentPitch = 0.0f;
    float m_fCollisionRestoreTime = 0.0f;
    // ---- end of attack leftovers members ----
    // ---- The input suppression a conversation leaves behind
public:
    // Set when the NPC window ends a conversation itself; while set the
    // player is not free-standing. The next movement-key read clears it.
    void SetInputSuppressed(bool on) { m_byInputSuppressed = on ? 1 : 0; }
    bool IsInputSuppressed() const { return m_byInputSuppressed != 0; }

private:
    std::uint8_t m_byInputSuppressed = 0;

protected:
    // The whole local player: every MyPlayerCombat is the combat part of a
    // CMyPlayer (defined after that class, in CMyPlayer.h). For the few
    // calls that reach the concerns above.
    CMyPlayer& Self();
};
