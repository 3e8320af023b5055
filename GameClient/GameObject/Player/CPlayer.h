#pragma once
// A player character: other players seen in the world, the local player
// (CMyPlayer) and the models of the out-game panels. Adds to the mover the
// character information, equipment and base parts, customisation, the name
// plate and head-up entries, the animation table and loop motions, and the
// equalizer replacements of its effects and sounds.
//
// Objects the player drives or owns (monster form, transport vehicle, shop
// object, attached entity) are kept as object IDs and looked up through the
// registry when used; a cleared registry leaves nothing dangling.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Player/PlayerParts.h"
#include "GameObject/Player/PlayerValues.h"

struct TB_CHARACTER_INFO;
struct TB_CHARACTER_PARTS;
struct TB_COLOR;
struct TB_GESTURE;
class CMonster;
class CPersonalShopObject;

class CPlayer : public CMoverEx, protected PlayerValues {
    V_DECLARE_DYNCREATE(CPlayer)

public:
    // A player counts as created once its creation step is this or more.
    static constexpr int kCreatedStep = 36;
    static constexpr int kBuiltStep = 38;
    static constexpr std::uint32_t kNoObject = PlayerParts::kNoObject;
    static constexpr std::uint32_t ST_HIDDEN_BY_BUDGET = 0x40000;
    static constexpr std::uint32_t ST_HIDDEN = 0x2000;

    CPlayer();
    ~CPlayer() override;
    bool IsCreated() const { return m_nCreateStep >= kCreatedStep; }

    // ===== Life cycle (CPlayer.cpp) ==========================================
    // Sets ID, character-info key and name; registers with the interaction
    // manager unless this is the local player; loads the shared age texture.
    virtual void InitialPlayerInfo(std::uint32_t id, std::uint32_t key, const char* name, bool registerInteraction);
    void InitFunction() override;
    void DeInitFunction() override;
    void PreThinkFunction() override;
    void ThinkFunction() override;
    // The engine's scene-change notification (also when placed in a new world).
    void SceneChanged() override;
    // The reset for a new place, before a world or maze change.
    virtual void OnBeforeSceneChange();
    // Death inside a maze (motion -1: the standing death).
    // The mover's death reset, in a maze only (motion -1: 12): the local
    // player's window lock goes first; the worn accessories play "ACC_Death".
    void OnDeathReset(int motion) override;
    void OnRevive();
    void CalcAbility() override;
    virtual bool IsInAllowedArea() const;
    bool IsInAreaEventBox() const;
    void PlayEmoticonEffect(int emoticonId);
    void EventStartedClearValue();
    void ResetActionState();
    // A sound to play once the sound of `waitHandle` has ended.
    void QueueSoundAfter(int waitHandle, float delay, const char* event);
    int GetQueuedSoundHandle() const { return m_hQueuedSound; }
    bool IsSoundQueued() const { return m_hWaitSound != 0; }
    int GetThinkCount() const { return m_nThinkCount; }
    // An out-game model counts its updates afresh (the login scene waits for twelve).
    void ResetThinkCount() { m_nThinkCount = 0; }
    float GetCheckTimer() const { return m_fCheckTimer; }

    // ===== Script getters and setters =======================================
    std::int64_t GetExp() const { return m_nExp; }
    void SetExp(std::int64_t v) { m_nExp = v; }
    std::int64_t GetGold() const { return m_nGold; }
    void SetGold(std::int64_t v) { m_nGold = v; }
    std::int64_t GetFriendPoint() const { return m_nFriendPoint; }
    void SetFriendPoint(std::int64_t v) { m_nFriendPoint = v; }
    float GetAttackSpeed() const { return m_fAttackSpeed; }
    void SetAttackSpeed(float v) {
        m_fAttackSpeed = v;
        SetAttackSpeedFactor(v);
    }
    int GetTeam() const { return m_byTeam; }
    void SetTeam(int v) { m_byTeam = static_cast<std::uint8_t>(v); }
    int GetReady() const { return m_byReady; }
    void SetReady(int v) { m_byReady = static_cast<std::uint8_t>(v); }
    int GetGender() const { return m_byGender; }
    void SetGender(int v) { m_byGender = static_cast<std::uint8_t>(v); }
    int GetClass() const override { return m_byClass; }
    void SetClass(int v) { m_byClass = static_cast<std::uint8_t>(v); }
    // A player in motion 38 does not act, whatever its state.
    static constexpr int kNoActionMotion = 38;
    bool IsCanAttack() const override { return GetCurMotion() != kNoActionMotion && CMoverEx::IsCanAttack(); }

    // ===== One-line queries ==================================================
    int GetPromotionLevel() const { return m_nPromotionLevel; }
    // The tb_SubWeapon key: class x 100000 + promotion level.
    int GetPromotionSubWeaponIndex() const { return GetClass() * 100000 + GetPromotionLevel(); }
    bool HasEqualizer() const { return m_nEffectEqualizerID > 0 || m_nSoundEqualizerID > 0; }
    std::pair<int, int> GetEqualizerIDs() const { return {m_nSoundEqualizerID, m_nEffectEqualizerID}; }
    int GetComboCount() const { return m_nComboCount; }
    int GetMaxComboCount() const { return m_nMaxComboCount; }
    virtual void SetComboCount(int count);
    float GetStanceRevertTime() const { return m_fStanceRevertTime; }
    void SetStanceRevertTime(float t) { m_fStanceRevertTime = t; }
    bool GetMonsterFormHidesPlayer() const { return m_bMonsterFormHidesPlayer; }
    void SetMonsterFormHidesPlayer(bool on) { m_bMonsterFormHidesPlayer = on; }
    bool IsInSecondForm() const;
    std::int64_t GetFurnitureObjectID() const { return m_nFurnitureObjectID; }
    void SetFurnitureObjectID(std::int64_t id) { m_nFurnitureObjectID = id; }
    bool IsInLoopMotionBase() const { return m_nLoopMotionBaseMotion != -1 && m_nLoopMotionBaseMotion == GetCurMotion(); }
    float GetMoveSpeedRate() const;
    float GetLinkEffectScale() const;
    float GetLinkEffectOffsetZ() const;
    float GetHeadHeight() const;
    int GetBodyItemKind() const;
    const TB_CHARACTER_INFO* GetCharacterInfoRow() const { return m_pCharacterInfoRow; }
    void SetOutGameModel(bool on) { m_bOutGameModel = on; }
    void SetPreviewModel(bool on) { m_bPreviewModel = on; }
    bool IsPreviewModel() const { return m_bPreviewModel; }
    // A player the in-sector warp leaves where it stands.
    void SetSkipWarp(bool on) { m_bSkipWarp = on; }
    bool IsSkipWarp() const { return m_bSkipWarp; }
    void SetCreateStepRun(bool on) { m_bCreateStepRun = on; }
    // The equipment code after a costume item changed (the local player
    // keeps the gesture grants of its active costume sets).
    virtual void OnCostumeSetChanged(bool cleared, std::uint32_t itemId) { (void)cleared, (void)itemId; }
    virtual void OnCostumeSetRefresh(bool cleared) { (void)cleared; }

    // Objects held by ID (kNoObject: none), looked up through the registry.
    CMonster* GetMonsterForm() const;
    void SetMonsterFormObject(std::uint32_t id) { m_dwMonsterFormObject = id; }
    std::uint32_t GetMonsterFormObjectID() const { return m_dwMonsterFormObject; }
    CMoverEx* GetTransportVehicle() const;
    void SetTransportVehicle(std::uint32_t id) { m_dwTransportVehicle = id; }
    CPersonalShopObject* GetPersonalShopObject() const;
    void SetPersonalShopObject(std::uint32_t id) { m_dwShopObject = id; }
    std::uint32_t GetPersonalShopObjectID() const { return m_dwShopObject; }
    void ForgetPersonalShopObject() { m_dwShopObject = kNoObject; }
    // The cutscene double, while the engine still has it (null once removed).
    VisBaseEntity_cl* GetCutSceneDouble() const;
    // The registry destroys the vehicle (created under the player's own ID).
    void DestroyTransportVehicle();

    // ===== Character information (CPlayerInfo.cpp) ==========================
    void ApplyCharacterInfoRow(const TB_CHARACTER_INFO* row);
    // The overhead display of the player with its name plate; in a versus
    // maze its gauges shown full. False without a character row or when the
    // head-up display makes none.
    bool CreateOverheadDisplay();
    void ApplyCharInfo(const STCharInfoEx& info);
    // Values 0..4 current, 5..9 bounds (integers), 10 and 11 rates.
    void ApplyAbilityValues(const STCharPointInfo& points);
    const STCharInfoEx& GetCharInfo() const { return m_CharInfo; }
    // The record itself: an equipment change of the server writes the parts
    // of its two appearance lists.
    STCharInfoEx& GetCharInfo() { return m_CharInfo; }
    const CCollabo& GetCollabo() const { return m_Collabo; }
    // The character's photo: the portrait byte, the photo item and the value
    // after it (an out-game model takes them from its slot record).
    void SetPhoto(std::uint8_t portrait, std::uint32_t photoItem, std::uint32_t photoValue) {
        m_CharInfo.base.classVariant = portrait;
        m_CharInfo.base.profilePhoto = photoItem;
        m_CharInfo.base.baseValue = photoValue;
    }
    // The ranking points: the character record's value after the photo item.
    std::int32_t GetRankingPoints() const { return static_cast<std::int32_t>(m_CharInfo.base.baseValue); }
    std::int64_t GetHP() const { return m_nHP; }
    std::int64_t GetMaxHP() const { return m_nMaxHP; }
    void SetMaxHP(std::int64_t hp) { m_nMaxHP = hp; }
    void SetHP(std::int64_t hp) override;
    int GetHp() const override { return static_cast<int>(m_nHP); }
    int GetMaxHp() const override { return static_cast<int>(m_nMaxHP); }
    // Ability value pairs 0..3 (value, bound) and the two rates.
    float GetAbilityValue(int pair) const { return pair >= 0 && pair < 4 ? m_fAbility[pair] : 0.0f; }
    float GetAbilityBound(int pair) const { return pair >= 0 && pair < 4 ? m_fAbilityBound[pair] : 0.0f; }
    float GetAbilityRate(int index) const { return index >= 0 && index < 2 ? m_fAbilityRate[index] : 0.0f; }
    void SetCurSuperArmorGage(float value) override;
    // Current / maximum; 0 when the maximum is 0 or less.
    double GetHPRatio() const;
    double GetSuperArmourRatio() const;
    // The level-up effect, played once within 0.5 s of the level-up.
    virtual void ShowLevelUpEffect();
    bool IsLevelUpPending() const { return m_bLevelUpPending; }
    int GetLevelUpShowCount() const { return m_nLevelUpShown; }
    void SetPromotionWithEffect(int level);
    // A promotion the server shows without its effect: the old level is
    // kept as the previous one, nothing plays.
    void SetPromotionWithoutEffect(int level);
    int GetPrevPromotionLevel() const { return m_nPrevPromotionLevel; }
    void SetLevelWithEffect(int level, bool effect);
    void SetEchelonWithEffect(int echelon);
    void UpdateHeadUpEnemyMark();
    // The origin stats (the base values before bonuses), 77 by index; an
    // index outside them is refused.
    static constexpr int kOriginStatCount = PlayerParts::kOriginStatCount;
    bool SetOriginStat(int index, float value) {
        if (index < 0 || index >= kOriginStatCount) return false;
        m_aOriginStats[index] = value;
        return true;
    }
    float GetOriginStat(int index) const { return index >= 0 && index < kOriginStatCount ? m_aOriginStats[index] : 0.0f; }
    void SetCashMileage(int index, int value);
    int GetCashMileage(int index) const;

    // ===== Name plate and head-up display (CPlayerInfo.cpp) =================
    void UpdateNamePlate();
    void SetHeadUpDisplayState(int state);
    void SetHeadUpDisplayValues(int first, int second);
    void SetHeadUpGauges(double hpRatio, double superArmourRatio);
    void RefreshHeadUpGauges();
    void SetTitles(int first, int second) { m_nTitleID1 = first, m_nTitleID2 = second; }
    int GetTitle(int index) const { return index == 0 ? m_nTitleID1 : m_nTitleID2; }
    void SetLeagueInfo(int id, const std::wstring& name, const std::wstring& mark1, const std::wstring& mark2);
    void GetLeagueInfo(int& id, std::wstring& name, std::wstring& mark1, std::wstring& mark2) const;
    int GetEchelon() const { return m_nEchelon; }
    int GetEchelonExperience() const { return m_nEchelonValue; }
    void SetEchelonExperience(std::uint32_t value) { m_nEchelonValue = static_cast<int>(value); }
    int GetRoomID() const { return m_nRoomID; }
    int GetOperatorGrade() const { return m_nOperatorGrade; }
    std::uint32_t GetAppearance(int index) const { return index >= 0 && index < 4 ? m_nAppearance[index] : 0; }
    std::uint16_t GetAppearanceFace() const { return m_nAppearanceFace; }
    void SetNameNumber(int number) { m_nNameNumber = number; }
    void SetPersonalShopState(int state) { m_byPersonalShopState = static_cast<std::uint8_t>(state); }
    int GetPersonalShopState() const { return m_byPersonalShopState; }

    // ===== Equalizer (CPlayerInfo.cpp) ======================================
    void LoadActionEffectData(int soundId, int effectId);
    // Write into the buffer (capacity bytes); unchanged without a row.
    virtual void GetEqualizerEffectFileName(char* buffer, std::size_t capacity) const;
    virtual void GetEqualizerSoundFileName(char* buffer, std::size_t capacity) const;
    virtual void GetEqualizerSoundName(char* buffer, std::size_t capacity) const;
    bool GetEqualizerProjectileFxFileName(std::string& path) const;
    int GetEqualizerSummonmobID(int monsterId) const;

    // ===== Animation sets (CPlayerAnim.cpp) =================================
    void RegisterStandardAnimations() override;
    void CheckIdleTime() override;
    virtual void SetLoopMotion(const char* start, const char* loop, const char* end, const char* idle);
    void PlayLoopMotionByIndex(int start, int loop, int end, int idle);
    virtual bool AdvanceLoopMotion();
    bool IsLoopMotionAnim(int value) const;
    void ResetToIdlePose();
    bool UpdateMoveSkillMotion() override;
    void StartSkill(int skillIndex, int flag) override;
    void EndSkill() override;
    void PlayEquipmentAnimation(const char* name);
    virtual void SetPollenMotion(int pollenId, bool on);
    bool IsLoopMotion() const { return m_bLoopMotion; }
    int GetLoopMotionPhase() const { return m_nLoopMotionPhase; }
    // The loop motion moves on to at least this phase (0 start, 1 loop, 2 end).
    void RaiseLoopMotionPhase(std::uint8_t phase) {
        if (m_nLoopMotionPhase < phase) m_nLoopMotionPhase = phase;
    }
    void SetGestureRow(const TB_GESTURE* row) { m_pGestureRow = row; }
    const TB_GESTURE* GetGestureRow() const { return m_pGestureRow; }
    int GetPollenID() const { return m_nPollenID; }
    float GetPollenTime() const { return m_fPollenTime; }

    // ===== Equipment and parts (CPlayerEquip.cpp) ===========================
    // Post-effect flag word bits.
    enum PostEffectBit : int {
        PE_CHANGING = 0x1, PE_MOTION_BLUR = 0x2, PE_RIM_LIGHT = 0x4, PE_FAKE_HDR = 0x8, PE_SCREEN_FOCUS = 0x10,
        PE_UPPER_COSTUME = 0x10000, PE_SOCKS = 0x20000,
    };
    CItem* ChangePartsBaseEquip(int partsId, int basePart, int itemType);
    void LoadDefaultItems();

    // Deferred creation: the next step the loader runs (38 for a player
    // created in one go); handlers treat 36 and above as complete.
    static constexpr int kLoadStepDone = PlayerParts::kLoadStepDone;
    int GetLoadStep() const { return m_iLoadStep; }
    void SetLoadStep(int step) { m_iLoadStep = step; }
    bool IsLoadComplete() const { return m_iLoadStep >= 36; }
    // Step 4 to 36 of the deferred creation: records the step (the body and
    // equipment parts are built when the record is applied).
    void ApplyLoadStep(const STCharInfoEx& info, int step) {
        (void)info;
        m_iLoadStep = step;
    }
    // 1 when done, 0 when refused; a null or invalid item takes the slot's
    // item off. The container takes the item over.
    int EquipChange(std::unique_ptr<CItem> item, int setIndex, int slot);
    void SuspendPostEffects();
    void ResumePostEffects();
    int GetPostEffectFlags() const { return m_nPostEffectFlags; }
    void SetVisibleEquipItem(bool visible) override;
    void ApplyEquipSetCompanions(int subModelId, std::uint32_t itemId, std::uint64_t serverId, std::uint32_t removedId);
    CItem* FindEquipItem(int slot) const;
    void GetActiveCostumeSets(std::vector<std::uint32_t>& list) const;
    int GetDefaultPartID(int basePart) const;
    // The weapon-trail components of the weapon (slot 0).
    void SetVisibleWeaponTrajectory(bool visible);
    void SetWeaponTrajectoryActive(bool active, bool second) override;
    using StashedEquip = PlayerParts::StashedEquip;
    const StashedEquip& GetStashedEquip(int slot) const { return m_StashedEquip[slot >= 0 && slot < 18 ? slot : 0]; }
    void ClearStashedEquip() {
        for (StashedEquip& stash : m_StashedEquip) stash = {};
    }
    // Whether the furniture in use hides equipment (the placement layer
    // answers; none here until it lands).
    void SetFurnitureHidesEquipment(bool on) { m_bFurnitureHidesEquip = on; }
    void SetSocialPoseApplied(bool on) { m_bSocialPoseApplied = on; }
    class PlayerDynamicLoadingSet;
    PlayerDynamicLoadingSet& GetDynamicLoadingSet();
    // True while an equipment change of the loading set waits for its part
    // load (the model previews do not draw the player then).
    bool IsEquipChangeLoading() const;

    // ===== Motions and movement (CPlayerMotion.cpp) ==========================
    // Motion changes: the jump travel speed of jump motions, a loop motion
    // with an end animation refuses motions outside it, the run start time.
    int SetMotion(int motion, bool keep, int unused = 0) override;
    // The base motion of a gesture whose loop is over ends the gesture with
    // it; then the mover's motion end.
    void ClearMotion() override;
    // Facing a point only sets the wanted yaw (the turn update turns the
    // body); a driven monster form is turned instead of the player.
    void SetDirectionTo(float x, float y) override;
    // A yaw from outside: mode 1 sets the wanted yaw and the facing at once;
    // other modes are a driven monster form's, else the wanted yaw and,
    // unless the mode is 3, the body turned at once.
    void ApplyYaw(float yaw, int mode) override;
    // Lobby sub-poses and the run end after a run of more than 0.5 s.
    int GetNextMotion() override;
    // The lobby pose plays the animation of its sub-pose (battle stance set).
    int GetMotionAnimIndex(int motion) override;
    void SetLobbyPose(int subPose);
    void SetLobbyPoseFlag(bool on) { m_byLobbyPoseFlag = on ? 1 : 0; }
    int GetLobbyPoseIndex() const { return m_byLobbyPoseIndex; }
    // The speed the player's movement step goes at, by precedence: monster
    // form, status 0x20000, dash, jump, run or walk (another player moving
    // along the server's positions at the server's speed); then the battle
    // factor, the rate and the speed bonus stat. The mover's without a
    // class row.
    float CalcMoveSpeed() const override;
    // 0 when the pose stays, 1 when it changed or waits for the pose lock.
    virtual int ChangeBattlePose(bool battle, bool playMotion);
    void SetPoseLock(bool on) { m_bPoseLock = on; }
    int GetPendingBattlePose() const { return m_byPendingBattlePose; }
    void StopMoving();
    void JumpStart(bool movingInFlight, bool airJump);
    void DoubleJump();
    void StartEvade(int moveKind, bool special);
    void StartGroundEvade(int moveKind);
    void StartDashStep();
    void ClearActionStatus(int unused = 0);
    virtual void OnActionEnd(int motion);
    // A pending slow ends: the animation goes back to its normal speed.
    void RestoreSpeedAfterSlow();
    // Relations: versus maps make players outside the own circle enemies.
    bool IsEnemy(const CMoverEx* mover) const;
    bool IsFriendly(const CMoverEx* mover) const;
    bool IsEnemyTarget(const CMoverEx* object) const;
    bool IsFriendlyTarget(const CMoverEx* object) const;
    // Jump values of the player.
    int GetAirJumpCount() const { return m_nAirJumpCount; }
    float GetJumpHeightBoost() const { return m_fJumpHeightBoost; }
    void SetJumpValues(int jumpCount, float height, float boost) {
        m_nJumpCount = jumpCount, m_fPlayerJumpHeight = height, m_fJumpHeightBoost = boost;
    }
    void SetAirJump(int count, float height) { m_nAirJumpCount = count, m_fAirJumpHeight = height; }
    bool IsCustomJumpHeight() const { return m_bCustomJumpHeight; }
    bool IsAirActionUsed() const { return m_byJumpState[1] != 0; }
    bool IsLandFxPending() const { return m_bLandFxPending; }
    void SetDashSpeed(float speed) { m_fDashSpeed = speed; }
    float GetRunStartTime() const { return m_fMotion5StartTime; }

    // ===== Customisation (CPlayerCustomize.cpp) =============================
    // Kinds: 0 hair style, 1 hair colour, 2 eyes, 3 skin colour, 4 face.
    void ChangeCustomizePart(int appearanceKey, int kind, bool ignoreHeadItem);
    // Each returns the row it used, or null (nothing changed).
    const TB_CHARACTER_PARTS* ChangeHairStyle(int partsKey);
    const TB_CHARACTER_PARTS* ChangeFace(int partsKey);
    const TB_CHARACTER_PARTS* ChangeEyeTexture(int partsKey);
    const TB_COLOR* ChangeBodyColor(int colourKey);
    const TB_COLOR* ChangeHairColor(int colourKey, bool store, bool material, bool baseHair);
    int GetHairColorID() const { return m_nHairColorID; }
    int GetBodyColorID() const { return m_nBodyColorID; }
    int GetEyeTextureID() const { return m_nEyeTextureID; }
    // The nine 16-bit appearance keys: 0 base hair style, 1 base hair
    // colour, 2 base eyes, 3 base skin colour, 4 override hair style,
    // 5 override hair colour, 6 and 7 further keys, 8 the face.
    std::uint16_t GetAppearanceKey(int index) const;
    void SetAppearanceKey(int index, std::uint16_t key);
    void ClearAppearanceIDs();

    // ===== Player skill damage frames ========================================
    // (CPlayerDamage.cpp) The damage frame of the player's judgment: akashic
    // skills go to the slot's akashic object; otherwise every found target of
    // the blackboard's first `count` entries shows its damage and takes the
    // judgment's hit slow, one kind-21 entry is queued per frame time and
    // hit effects are throttled (0.1 s gap, a random per-frame limit).
    void ApplySkillDamageFrame(std::uint32_t skillId, int attackId, int count, const hkvVec3& origin, float yaw,
                               int comboCount, int comboValue) override;
    // The buff-clearing step of a judgment: 1 for a known skill, else 0.
    int ClearBuffProcess(int skillId, const AttackJudgmentTrigger* trigger, const hkvVec3& position);
    // Kind 15 (motion blur of a type-2 trigger, none while a cut scene
    // plays) and kind 16 (taken, nothing to do) beyond the mover's kinds.
    bool ActionBufferProcess(tagACTION_BUFFER& entry) override;
    float GetLastDamageFrameTime() const { return m_fLastDamageFrame; }
    // The hit-effect limit of one frame (random by particle quality; tests
    // may fix it with a value of 0 or more).
    static inline int s_iHitEffectLimitOverride = -1;
    // ===== end of player damage block ========================================

    // ===== Remote movement of players =====
    // The stance selects the animation set; with the flag, entering stance 1
    // plays motion 28 and stops moving, leaving it plays motion 27.
    void SetStance(std::uint32_t stance, bool playMotion);
    std::uint32_t GetStance() const { return m_dwRemoteStance; }
    // A player is put on a point only once the client has entered a world
    // that is not a town.
    void SnapToPosition(const hkvVec3& point) override;
    // Special movement states (status 0x400): kind A plays motion 30, or 46
    // for its second variant; kind B plays motion 38.
    void EnterMoveState(int index, bool secondVariant);
    void EnterMoveStateB(int index);
    int GetMoveStateIndex() const { return m_iMoveStateIndex; }
    // Ends a dash: status 0x800 and 0x8000 cleared, then the motion.
    void EndDash(int motion);
    // The current motion is the held motion of a loop.
    bool IsHoldingMotion() const { return IsInLoopMotionBase(); }
    // A looped motion from four animation keys (start, loop, end, idle).
    void StartLoopMotion(const int (&keys)[4]);
    // Riding a public transport (0: none) with the server's value.
    void BoardTransport(std::uint16_t transportId, std::uint32_t value);
    virtual void LeaveTransport();
    std::uint16_t GetBoardedTransport() const { return m_wBoardedTransport; }
    std::uint32_t GetBoardedTransportValue() const { return m_dwBoardedValue; }

private:
    std::uint32_t m_dwRemoteStance = 0;
    int m_iMoveStateIndex = -1;
    std::uint16_t m_wBoardedTransport = 0;
    std::uint32_t m_dwBoardedValue = 0;
    // ===== end of player remote movement block =====

public:
    // ===== Staged creation =====
    // Dressing from the player-info record in numbered steps 4..36 (hair
    // and face, 14 equipment entries, 14 costume entries, weapons and base
    // parts, customisation / state / buffs, pose, completion). The deferred
    // loader runs one step a frame; the direct paths run them all.
    static constexpr int kFirstCreationStep = 4;
    static constexpr int kLastCreationStep = 36;
    static constexpr int kEquipEntries = STCharInfo::kEquipSlots;
    // Record flags: 0x2000 hidden (stealth), 2 dead.
    static constexpr std::uint32_t kRecordHidden = 0x2000, kRecordDead = 2;
    void RunCreationStep(const STCharInfoEx& info, int step);
    void RunAllCreationSteps(const STCharInfoEx& info);
    // Puts entry 0..13 of the equipment list (or the costume list) on the
    // player; entry 9 may rewrite entry 11 of the same list by its
    // appearance link.
    void ApplyEquipEntry(STCharInfoEx& info, bool costume, int entry);
    void ApplyEquipList(STCharInfoEx& info, bool costume);
    // Whether the entry is taken by an item of the chosen list (its own
    // entry or one its script covers), or the item cannot be placed.
    static bool IsEquipEntryCovered(const STCharInfoEx& info, bool costume, std::uint32_t itemId, int entry);
    // Re-dresses another player from a received list through its loading set.
    void ApplyReceivedEquipList(STCharInfoEx& info, bool costume);
    // The equipment slot of a list entry (entries 0..9: slots 2..11,
    // 10..13: slots 14..17; -1 outside).
    static int GetEquipSlotIndex(int entry);
    void CopyAppearanceIDs(const STCharInfoEx& info);
    int GetCreateStep() const { return m_nCreateStep; }
    bool IsCreateStepRun() const { return m_bCreateStepRun; }
    // Players completed by step 36 since start.
    static int GetCreatedCount() { return s_iCreatedCount; }
    // ===== end of player staged creation block =====

    // ===== Looks, poses, furniture and forms =====
    // The age layer every player's body and clothing carries.
    static constexpr const char* kAgeTexture = "Textures\\AgeTextures.dds";
    // (CPlayerTextures.cpp) Legwear, underwear and age layers on the body,
    // base parts and clothing; dye materials; weapon surfaces and effects.
    // Legwear: item 0 puts the alpha-black texture; another index takes the
    // texture of the item the sub-model row lists at that index.
    void ChangeSocks(std::uint32_t itemId, int index);
    // Underwear: an item of another classify type than underwear changes
    // nothing; item 0 takes the body's own diffuse textures back.
    void ChangeUnderwear(std::uint32_t itemId, int index);
    virtual void RefreshSocksTextures();
    virtual void RefreshUnderwearTextures();
    virtual void RefreshDyeMaterials();
    void ApplyDye(int slot, const char* material, std::uint32_t dyeId, bool preview);
    std::pair<int, int> GetSocks() const { return {m_nSocksItem, m_nSocksIndex}; }
    std::pair<int, int> GetUnderwear() const { return {m_nUnderwearItem, m_nUnderwearIndex}; }
    // The weapon (the costume weapon when worn, else slot 0): shown or
    // hidden with its overlap surface and effects, the blade surface.
    virtual void SetWeaponShown(bool shown);
    virtual void ShowOverlapSurface(bool show);
    virtual void SetWeaponEffects(bool on);
    virtual void SetSubWeaponEffects(bool on);
    void ShowBladeSurface(int show) override;
    bool IsBladeShown() const { return m_bBladeShown; }
    // The attached item of slot 1 stops aiming.
    void ResetWeaponTarget() override;
    CItem* GetWeaponItem() const;
    // The promotion sub-weapon of a promoted weapon; the simple form
    // attaches without the model record.
    void AttachSubWeapon();
    void AttachSubWeaponSimple();
    // The upper body's part mesh under an upper costume that links to it.
    void RefreshUpperCostumeMesh();

    // (CPlayerTransport.cpp) Public transport: boarding from the transport
    // row (a start time above 0 joins a running trip and moves at once, a
    // fresh trip waits 0.5 s), following the path with a vehicle monster,
    // getting off at the destination event box. A path named "0" moves
    // nothing. LeaveTransport (above) gets off.
    virtual void TakeTransport(std::uint16_t transportId, float startTime);
    void UpdateTransport(float dt);
    // Creates (id not 0) or removes (id 0) the vehicle under the player's
    // own object ID.
    void SetTransportVehicle(const hkvVec3& position, std::uint32_t vehicleId, const char* animation);
    bool IsRidingTransport() const { return m_bRidingTransport; }
    float GetTransportDelay() const { return m_fTransportDelay; }
    static constexpr float kTransportStartDelay = 0.5f;
    static constexpr float kSharedVehicleDistance = 500.0f;
    // ===== end of player looks and poses block =====

    // ===== Picking, footsteps and follow-ups =====
    // The mouse picked this player: kind 100 within 300 units of the local
    // player, where interaction is allowed and neither side is acting or
    // seated, opens the in-game panel's menu for this player.
    static constexpr float kPickMenuDistance = 300.0f;
    static constexpr int kPickKindMenu = 100;
    void OnPicked(int kind) override;
    // Follow-up skills that fire after a delay with a chance in percent
    // (records 0 and 1). Each frame the armed timer runs down; at 0 the skill
    // starts when QmRand() % 100 + 1 is at most the chance; the record is
    // cleared either way.
    using FollowUpRecord = PlayerParts::FollowUpRecord;
    void ScheduleFollowUpSkill(int record, float delay, int skill, int chance);
    const FollowUpRecord& GetFollowUpSkill(int record) const { return m_FollowUpSkill[record & 1]; }
    virtual void UpdateFollowUpSkillA(float dt) { _UpdateFollowUpSkill(m_FollowUpSkill[0], dt); }
    virtual void UpdateFollowUpSkillB(float dt) { _UpdateFollowUpSkill(m_FollowUpSkill[1], dt); }
    // The player is about to be put somewhere else (a warp, a world entry,
    // a revival at another place, a channel change): the skill it runs ends,
    // what carries or holds it lets go (and what it holds), no move, dash or
    // special movement state goes on, and the furniture it sat on is left
    // with its equipment shown again. The local player also cancels its own
    // skill's camera and aim and forgets the move it had not yet reported.
    virtual void PrepareWarp();
    // A footstep or landing mark of an animation (the user-data sound kind):
    // the ground material under the player (clamped to 1..9) picks the sound
    // of the ground-sound row ("Mat_Floor" = material - 1) and the dust effect
    // of the ground-effect row. Nothing while hidden, unless its effects stay
    // shown then.
    void PlayGroundMaterialEffect(const char* unused) override;
    // The character-info row's hit-effect id; 0 without a row.
    int GetHitVFXID() const override;
    // The two-form classes: the toggle sets form 1 from form 0, else 0 (a
    // class without a second form, -1, becomes 0).
    virtual void ToggleForm();
    virtual void SetForm(int form);
    // The thickness of the player's outline component; the component, or
    // null when the player has none.
    class VOutlineThickController* SetOutlineThickness(float thickness);
    // After a jump the next fall shows the special landing effect once.
    void ShowSpecialLandingEffect();
    // An item made, upgraded or an akashic card made: the effect file on the
    // player and the 3-D event of the main sound project ("Sounds/QM_Project")
    // at its position.
    void PlayEffectWithSound(const char* effect, const char* sound);
    // The stamina gauge over the player (shown with value and maximum).
    void ShowStaminaDisplay(bool show, int value, int max);
    // Fashion points (base, added, booster, bonus byte): the local player
    // keeps them for its display; other players show none.
    virtual void SetFashionPoint(int base, int added, int booster, int bonus) {
        (void)base, (void)added, (void)booster, (void)bonus;
    }
    // Whether the motion class is one of the local player's victory motions.
    virtual bool IsWinMotion(int motionClass) const { (void)motionClass; return false; }
    // The damage flash: the mover's handling, then the plain damage look is
    // cleared unless the hit was of kind 1.
    void SetDamageEffect(int kind) override;
    // ===== end of player picking and effects block =====

    // ===== Head height and camera =====
    // The nominal head top above the position (160 without a row).
    float GetClassHeight() const;
    // The class height minus the height of the "Fx_Top" bone above the
    // position when a pose starts; 0 without the bone.
    float MeasureHeadTopOffset();
    // The head top: the position raised by the class height, or following
    // the "Fx_Top" bone while the running action's head mode asks for it
    // (blended back over 0.1 s). Updates the head-height offset the camera
    // reads; a second call in the same frame advances no time.
    hkvVec3& GetHeadTopPosition(hkvVec3& out);
    // 0 while the head-height offset is 0, else the offset minus the class
    // height: what the camera adds to its look-at height.
    float GetCameraHeadOffset() const;
    float GetExtraCameraHeight() const { return GetCameraHeadOffset(); }
    // The height value of the furniture row of the object in use; 0 without
    // one (the placement layer finds the row by the object's serial).
    virtual float GetUsedObjectCameraHeight() const;
    float GetPoseHeadHeight() const { return m_fPoseHeadHeight; }
    void SetPoseHeadHeight(float height) { m_fPoseHeadHeight = height; }
    float GetHeadHeightOffset() const { return m_fHeadHeightOffset; }
    // ===== end of player head height block =====

    // ===== Gestures, furniture and forms =====
    // (CPlayerGestures.cpp) A gesture from its table row: play kind 1 is one
    // registered animation (nothing when it is not registered), any other
    // kind a start-loop-end loop motion. The start time is stamped either way.
    void PlayGesture(int gestureId);
    float GetGestureStartTime() const { return m_fGestureStartTime; }
    // A social item in use: stored, then shown at once when the player's
    // creation has run a step (else by the last creation step).
    void SetSocialItemState(std::uint16_t itemId, std::uint32_t objectId, std::uint8_t seat, std::uint8_t variant);
    // Shows the stored social item once: a posing object seats the player
    // on its bone with the furniture's loop motion (and outfit), a plain
    // item plays its class's gesture; the row's effect is attached.
    void ApplySocialItemPose();
    // The gesture tb_Social_Motion gives the item for the player's class; 0 none.
    int FindSocialItemGesture(int itemId) const;
    // Ends the use (nothing when the pose was never applied): leaves the
    // object at the position and yaw given, puts stashed items back.
    void UpdateSocialItemState(const hkvVec3& leavePos, float leaveYaw);
    void ClearSocialItemPose();
    // Loads the animations of the local player's gesture slots and deck
    // skills ahead of their first use.
    void InAdvanceUpdateAnimSequence();
    void InAdvanceUpdateSkillAnimSequence(int skillId);
    // "PC_<letter>_<suffix>[<seat, two digits>]", "PC_A_Root_Bone" without
    // a row or class letter.
    static std::string MakeSeatBoneName(const TB_CHARACTER_INFO* row, const std::wstring& suffix, int seat);
    std::uint16_t GetSocialItemID() const { return m_nSocialItemID; }
    std::uint32_t GetSocialObjectID() const { return m_nSocialObjectID; }
    std::uint32_t GetSocialFurnitureID() const { return m_nSocialFurnitureID; }
    int GetSocialSeat() const { return m_bySocialSeat; }
    int GetSocialVariant() const { return m_bySocialVariant; }
    int GetSocialEffectHandle() const { return m_nSocialEffectHandle; }
    bool IsSocialPoseApplied() const { return m_bSocialPoseApplied; }

    // (CPlayerFurniture.cpp) Furniture of a personal room, found by its item
    // serial (low and high halves) in the placement layer; a serial the
    // layer does not know, or an object without its row, changes nothing.
    virtual void UseFurniture(class IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high, int seat,
                              int variant);
    virtual void ReleaseUsedFurniture(class IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high,
                                      const hkvVec3& leavePos, float leaveYaw);
    // Puts the class's furniture outfit on (stashing the worn items; slot 7
    // is stashed but kept on, 12 and 13 are left alone) or puts the stashed
    // items back.
    void SwapFurnitureOutfit(bool wear);
    int GetFurnitureSeat() const { return m_byFurnitureSeat; }
    int GetFurnitureLoopSound() const { return m_hQueuedSound; }

    // (CPlayerMonsterForm.cpp) Shown as a monster (id not 0) registered
    // under the given object ID, the player fading out with the hide flag;
    // id 0 removes the form and fades the player back in over 0.2 s.
    // Returns whether the form hides the player.
    virtual bool SetMonsterForm(const hkvVec3& position, std::uint32_t objectId, int monsterId, float alpha,
                                float fadeSeconds, const char* animation, bool hide);
    static constexpr float kFormRemoveFade = 0.2f;

    // (CPlayerShop.cpp) The personal shop: a vending-machine object with the
    // shop's title above it, cross-faded with the player in 0.1 s.
    static constexpr const char* kShopModel = "World\\Models\\Mistvalen\\F001\\HF_CokeMACHINE";
    static constexpr float kShopFade = 0.1f;
    void ApplyPersonalShopInfo(std::uint8_t state, const std::wstring& title);
    void SetPersonalShopShown(int shown);
    void CreatePersonalShopObject(const hkvVec3& position, const char* model, const std::wstring& name);
    void UpdatePersonalShopTitle();
    const std::wstring& GetPersonalShopTitle() const { return m_strShopTitle; }
    // The shop title, cut to the player's 20 characters (a longer one is
    // logged).
    void SetPersonalShopTitle(const std::wstring& title);

    // (CPlayerCutSceneDouble.cpp) The cutscene double: a bare model of the
    // player's class that the cutscene manager creates, moves, turns,
    // animates and removes. The engine owns the entity; a double the engine
    // removed counts as none.
    void CreateCutSceneDouble();
    void HideCutSceneDouble();
    void RemoveCutSceneDouble();
    // The control made last (null when nothing plays).
    class VisAnimControl_cl* PlayCutSceneDoubleAnimation(const char* name, bool loop);
    void SetCutSceneDoublePosition(const hkvVec3& position);
    void SetCutSceneDoubleYaw(float yaw);
    // ===== end of gestures, furniture and forms block =====

    // ---- Members of the player damage block ----
private:
    float m_fLastDamageFrame = -1.0f;
    float m_fLastHitEffect = -1.0e9f;

public:
    // ---- end of player damage members ----

    // ---- Members of the player staged creation block ----
    static inline int s_iCreatedCount = 0;
    // ---- end of player staged creation members ----

    // ---- Members of the player looks and poses block ----
private:
    void _RemoveItemEffects(CItem* item);
    // The model's three effects on the item, made with the flag; a weapon's
    // sub-item takes the next effect of each on its left-hand bone.
    void _AttachModelEffects(CItem* item, int modelId, int flag, bool withSubItem);
    void _AttachSubWeapon(bool withRecord);
    int m_nSocksItem = 0;
    int m_nSocksIndex = 0;
    int m_nUnderwearItem = 0;
    int m_nUnderwearIndex = 0;
    bool m_bBladeShown = false;
    bool m_bRidingTransport = false;
    float m_fTransportDelay = 0.0f;

public:
    // ---- end of player looks and poses members ----

    // ---- Members of the player picking and effects block ----
private:
    void _UpdateFollowUpSkill(FollowUpRecord& record, float dt);
    FollowUpRecord m_FollowUpSkill[2];

public:
    // ---- end of player picking and effects members ----

    // ---- Members of the player head height block ----
private:
    // The running action's record, or null.
    const VAnimationInfo* _RunningActionRecord();
    float m_fHeadBlendTime = 0.0f;
    float m_fPoseHeadHeight = 0.0f;
    float m_fHeadHeightOffset = 0.0f;
    float m_fHeadTopStepTime = -1.0f;  // engine time of the last head-top step

public:
    // ---- end of player head height members ----

    // ---- Members of the gestures, furniture and forms block ----
private:
    // Puts the stashed items back (rows missing: skipped) and clears the stash.
    void _RestoreStashedEquip();
    void _PlayFurnitureSound(const std::wstring& name, const hkvVec3& position, int* handle);
    float m_fGestureStartTime = 0.0f;
    std::uint16_t m_nSocialItemID = 0;
    std::uint32_t m_nSocialObjectID = 0;
    std::uint32_t m_nSocialFurnitureID = 0;
    std::uint8_t m_bySocialSeat = 0;
    std::uint8_t m_bySocialVariant = 0;
    int m_nSocialEffectHandle = -1;
    std::wstring m_strShopTitle;

public:
    // ---- end of gestures, furniture and forms members ----

private:
    void _UpdateQueuedSound(float dt);
    void _PlayLoopPhase(int phase);
    bool _IsHiddenByFurniture(int slot) const;
    // A worn part's entity leaves or joins the pickable objects.
    void _LeaveInteraction(int slot, CItem* item);
    void _JoinInteraction(int slot, CItem* item);
    void _TakeOff(int slot, int setIndex);
    int _PutOn(std::unique_ptr<CItem> item, int setIndex);
    int _ShowLevelUp();

    // The player's values are its base (PlayerValues.h); the loading set and
    // the cutscene double stay here, where their types are complete.
    std::unique_ptr<PlayerDynamicLoadingSet> m_pDynamicLoadingSet;
    VSmartPtr<VisBaseEntity_cl> m_spCutSceneDouble;

public:
    // The creation step, kept public for the registry's creation steps. It
    // reads as an int; setting it tells the registries when the player
    // becomes created or stops being so, for their id index keeps that.
    class CreateStep {
    public:
        explicit CreateStep(CPlayer& owner) : m_owner(owner) {}
        CreateStep(const CreateStep&) = delete;
        CreateStep& operator=(const CreateStep&) = delete;
        CreateStep& operator=(int step);
        operator int() const { return m_step; }

    private:
        CPlayer& m_owner;
        int m_step = kBuiltStep;
    };
    CreateStep m_nCreateStep{*this};

    // ---- Special weapon mode (the server's mode of classes 4, 5 and 9)
public:
    virtual void SetSpecialModeId(std::uint32_t mode) { m_uSpecialModeId = mode; }
    std::uint32_t GetSpecialModeId() const { return m_uSpecialModeId; }
    virtual void SetSpecialModeTime(float seconds) { m_fSpecialModeTime = seconds; }
    float GetSpecialModeTime() const { return m_fSpecialModeTime; }
    // Charges left in the mode (255: unlimited).
    void SetSpecialModeCharge(std::uint8_t count) { m_bySpecialModeCharge = count; }
    std::uint8_t GetSpecialModeCharge() const { return m_bySpecialModeCharge; }

private:
    std::uint32_t m_uSpecialModeId = 0;
    float m_fSpecialModeTime = 0.0f;
    std::uint8_t m_bySpecialModeCharge = 255;

    // ---- Own equipment back in place of a social item's look
public:
    // Puts the stored equipment back on (the social item's look goes);
    // nothing when no equipment is stored.
    void RestoreOwnEquipment(int mode);
};
