#pragma once
// The own character's skill list: the learned state of every skill in two
// skill sets, the quick-slot groups and pages, cool-downs, the aim state and
// the queued attack events of the local player. One static object; every
// other part reaches it through GetInstance. It also carries out attack
// judgments (AttackJudgment.cpp), traps (SkillTraps.cpp), projectiles and
// chains (Projectiles.cpp).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/VActionResourceLump.h"

class ActionTrigger;
class AttackJudgmentTrigger;
class SummonMonsterTrigger;
class CMover;
class CMoverEx;
class AkashicRecordBookDialog_cl;
class InGamePanel_cl;
class IRegistrySkillList;
class QuickSlotDialog_cl;
class SkillNaviUI_cl;
class VisAnimSequenceSet_cl;
struct SAttackEvent;
struct STCardDeckPage;
struct STQuickSlotCard;
struct STSkillPageDeck;
struct STSkillPageEntry;
struct STSkillPageNames;
struct STSkillQuickSlotEntry;
struct TB_AKASHIC_RECORDS;
struct TB_DECK_BONUS;
struct TB_GESTURE;
struct TB_ITEM;
struct TB_SKILL;
struct tagATTACK_AREA;

// One learned-state record of a skill slot.
struct SkillSlotRecord {
    std::uint8_t level = 0;       // 0: not learned
    std::uint8_t maxLevel = 1;    // the row's max level, 1 when it gives 0
    std::uint8_t nextCost = 1;    // 99: no next level, or a basic attack
    std::uint8_t state = 2;       // 1 learned, 2 not learned, 3 learnable, 4 at max level
    std::uint8_t learnable = 0;   // 1: the next level can be learned now
    std::uint32_t skillId = 0;
    std::uint32_t divergence = 0;  // chosen tb_Divergence key
    std::uint32_t linkedSkill = 0;  // skill of a slot that needs this slot's divide
    std::uint32_t extra = 0;        // usage-kind-6 value

    bool operator==(const SkillSlotRecord&) const = default;
};

// One skill set (keys 0 and 1).
struct ClassFormSkillSet {
    static constexpr int kBasicSlots = 3;
    static constexpr int kDivideSlots = 40;
    static constexpr int kTypeCount = 20;
    static constexpr int kStatCount = 155;

    std::int32_t key = 0;
    SkillSlotRecord basicAttack[kBasicSlots];
    SkillSlotRecord divide[kDivideSlots];
    std::uint8_t typeLevel[kTypeCount] = {};
    std::uint32_t statBonus[kStatCount] = {};
    std::uint16_t availablePoints = 0;
    std::uint16_t totalPoints = 0;
    std::uint16_t sharedPoints = 0;  // the server's value kept by both sets
    std::uint16_t extensionCount = 4;
};

// Id of a skill and the attack judgment (by its action data handle and attack
// id) whose later hits name them.
struct SkillInfoPair {
    std::uint32_t skillId = 0;
    ActionTriggerHandle trigger;
    std::uint16_t attackId = 0;
};

// The remaining shots of a judgment placed one per interval.
struct DeferredAttackEvent {
    std::uint32_t casterId = 0;
    ActionTriggerHandle trigger;
    std::uint16_t attackId = 0;
    float elapsed = 0.0f;
    float interval = 0.0f;
    int remaining = 0;
    hkvVec3 origin;
    float yaw = 0.0f;
    SkillInfoPair skill;
};

// A summon-monster event linked to a skill (its firings create monsters):
// one firing per interval while shots remain.
struct LinkedAttackEvent {
    std::uint32_t casterId = 0;  // 0: the caster went away (the record fires nothing)
    ActionTriggerHandle trigger;
    float elapsed = 0.0f;
    float interval = 0.0f;
    int remaining = 0;
};

// A hit whose judgment has follow-up judgments, carried out at the next
// frame update. Mover and target are held by object ID.
struct PendingHitEvent {
    std::uint32_t casterId = 0;
    hkvVec3 position;
    std::uint32_t skillId = 0;
    ActionTriggerHandle trigger;
    std::uint32_t targetId = 0;  // 0: none
};

// A running cool-down: the duration applied, its start and end on the engine
// timer, and its kind (0 skills, 1 cards, 2 gestures, 3 items).
struct CoolTimeEntry {
    std::uint32_t total = 0;  // ms
    float start = 0.0f;       // s
    float end = 0.0f;         // s
    std::uint8_t kind = 0;
};
// The charges of an equipped card: mode 1 refills all at once when empty,
// mode 2 one at a time.
struct CardChargeTimer {
    std::uint8_t mode = 0;
    std::uint8_t maxCharges = 0;
    std::uint8_t charges = 0;
    float interval = 0.0f;  // s
    float elapsed = 0.0f;   // s
};
// One card slot: the card (the server's 32-bit ids with a high half of 0) and
// the card's item key from the card book (0 when the book has no such card).
struct AkashicCardSlot {
    std::uint64_t cardId = 0;
    std::uint32_t cardItemId = 0;

    bool IsEmpty() const { return static_cast<std::int64_t>(cardId) <= 0; }
    bool operator==(const AkashicCardSlot&) const = default;
};
// A saved skill page of the quick-slot bar. Names hold at most 12 units.
struct SkillQuickSlotPage {
    std::int32_t index = -1;
    std::wstring name;
    std::int32_t groups[6][4] = {};
    std::int32_t deckBonuses[4] = {1, 11, 21, 0};  // tb_Deck_Bonus ids, low 16 bits used
    std::uint8_t nameChanged = 0;
    std::uint8_t groupChanged[6] = {};
    std::uint8_t deckBonusChanged = 0;
};
// A saved akashic card page: the slots as the server confirmed them and as
// the card book window edits them.
struct AkashicQuickSlotPage {
    std::int32_t index = 0;
    std::wstring name;
    AkashicCardSlot confirmed[5] = {};
    AkashicCardSlot edited[5] = {};
    std::uint8_t nameChanged = 0;
};

class CMySkillList {
public:
    static constexpr int kGroups = 6;
    static constexpr int kGroupSize = 4;
    static constexpr int kSocialSlots = 6;
    static constexpr int kShotTraces = 10;
    static constexpr std::uint8_t kNoNextCost = 99;

    CMySkillList();
    virtual ~CMySkillList();
    CMySkillList(const CMySkillList&) = delete;
    CMySkillList& operator=(const CMySkillList&) = delete;

    static CMySkillList& GetInstance();

    // ---- Skill sets and slots ------------------------------------------------
    int RegisterSkill(int set, std::uint32_t skillId);
    int RegisterBasicAttackSkill(int set, std::uint32_t skillId);
    int SetSkillSlotValue(int set, std::uint32_t skillId, std::uint32_t divergenceId);
    int SetSkillSlotExtra(int set, std::uint32_t skillId, std::uint32_t value);
    void UnregisterSkill(int set, std::uint32_t skillId);
    void UnregisterBasicAttackSkill(int set, std::uint32_t skillId);
    // Kind-5 skills: the quick-slot bar shows the basic-attack key notice.
    void NotifyBasicAttackLearned(std::uint32_t skillId);
    // Fills the empty divide slots of both sets with the class's unlearned
    // skills (test client: points 200 / 50, extension count 4 first).
    void ResetSkillSlots(int classByte);
    int FindSlotIndexByDivide(std::uint32_t divideId) const;
    int FindSkillSlot(std::uint32_t skillId) const;
    SkillSlotRecord* FindSlotBySkill(int set, std::uint32_t skillId);
    SkillSlotRecord* FindSlotByDivide(std::uint32_t divideId);
    bool CanLearnSkill(std::uint32_t skillId) const;
    // Learn state 0..7 of a divide slot of the current set.
    int GetQuickSlotSkillInfo(int slotIndex) const;
    int GetSlotRequiredLevel(int slotIndex) const;
    bool IsSlotLearnedOrLearnable(int slotIndex) const;
    std::uint32_t GetSkillStatBonus(int statId) const;

    void AddExSkill(std::uint32_t skillId);
    bool HasExSkill() const { return !m_ExSkills.empty(); }
    bool IsExSkill(std::uint32_t skillId) const;
    bool FindExSkillByDivide(std::uint32_t divideId, std::uint32_t& skillId) const;
    std::uint32_t GetExSkill(int index) const;
    void ClearExSkills() { m_ExSkills.clear(); }

    void ResetPrimarySkillSet();
    void ResetSecondarySkillSet();
    void CreateSkillSets();
    void CreateSkillSet(int set);
    void DeleteSkillSet(int set);
    ClassFormSkillSet* GetSkillSet(int set);
    const ClassFormSkillSet* GetSkillSet(int set) const;
    // The points record of a set (-1: the current set): available points,
    // point total and the shared value; 0 without the set.
    int GetAvailablePoints(int set) const;
    void SetSkillPoints(int set, std::uint16_t available, std::uint16_t total);
    // The opened skill-slot lines of the current set (its extension count);
    // 0 without the set.
    int GetExtensionCount() const;
    void SetSharedSkillPoints(int set, std::uint16_t shared);
    int GetCurrentSkillSet() const { return m_iCurSkillSet; }
    void SetCurrentSkillSet(int set) { m_iCurSkillSet = set; }

    void SetInGamePanel(InGamePanel_cl* panel);
    InGamePanel_cl* GetInGamePanel() const { return m_pInGamePanel; }
    // A destroyed panel is no longer the list's panel.
    void ForgetInGamePanel(const InGamePanel_cl* panel) {
        if (m_pInGamePanel == panel) m_pInGamePanel = nullptr;
    }
    VisAnimSequenceSet_cl* GetPreloadedAnimSet() const { return m_spAnimSet.GetPtr(); }
    // Shutdown clear (ShutdownClient); Release is the start-up table's name.
    void Clear();
    void Release() { Clear(); }
    // The class byte of the last ResetSkillSlots.
    int GetSlotClass() const { return m_iSlotClass; }

    // ---- Frame steps run at the end of Update ---------------------------------
    // Refills the card charges (step 4).
    void UpdateCardTimers(float dt);
    // Shows each quick-slot group's first usable skill (step 5).
    void UpdateQuickSlotDisplay();

    // ---- Clean-ups ------------------------------------------------------------
    void RemoveSkillFromSlots(std::uint32_t skillId);
    void RemoveSocialSlots(const std::vector<std::int32_t>& ids);
    void ClearCoolTimesOfKind(int kind);

    // ---- Attack judgments (AttackJudgment.cpp) ---------------------------------
    // 0 done (the blackboard holds `count` entries), -1 nothing to show now,
    // 56011 no trigger.
    int ResolveSkillTarget(CMoverEx* mover, AttackJudgmentTrigger* trigger, const TB_SKILL* skill,
                           std::uint8_t& count);
    int SearchSkillTargets(CMoverEx* mover, float x, float y, float z, AttackJudgmentTrigger* trigger,
                           const TB_SKILL* skill, std::uint8_t& count);
    void SearchAreaTargets(CMoverEx* caster, tagATTACK_AREA& area, const AttackJudgmentTrigger* trigger,
                           std::uint8_t& count, const TB_SKILL* skill);
    bool IsTargetInAttackArea(CMoverEx* mover, tagATTACK_AREA& area, int hitType, std::uint8_t skillType);
    void SetAttackTarget(int index, std::uint32_t id, std::uint8_t reaction, std::uint8_t hitPart);

    // ---- Hit evaluation and queued events (HitEvaluation.cpp) ----------------------
    // The frame update: deferred and linked attack events, pending hits,
    // then the card timers and the quick-slot display.
    void Update(float dt);
    // One hit of a mover's attack scope (the plug-in's messages 11 and 20).
    void OnAttackJudgmentHit(CMoverEx* mover, const hkvVec3& origin, const hkvVec3& direction,
                             const SAttackEvent& event, CMoverEx* target, std::uint32_t scaleSwitch,
                             std::uint8_t comboValue, std::uint8_t hitPart, bool projectile, std::uint8_t followUp);
    // One hit of a projectile or trap the owner cast (message 14).
    void OnProjectileHit(CMoverEx* target, CMoverEx* owner, const SAttackEvent& event, const hkvVec3& position,
                         std::uint8_t hitPart);
    // Queues a hit whose follow-up judgments run at the next update (none
    // in test-client mode).
    void QueuePendingHit(CMoverEx* mover, const hkvVec3& position, const SAttackEvent& event, CMoverEx* target);
    // Carries out the follow-up judgments (kind 4) of a hit.
    void ProcessPendingHit(CMoverEx* mover, const hkvVec3& position, const SAttackEvent& event, CMoverEx* target);
    void QueueLinkedAttack(CMoverEx* mover, const SummonMonsterTrigger* trigger);
    // A mover goes away: deferred and linked records keep counting down and
    // fire nothing; pending hits of the mover or on it are dropped.
    void OnObjectRemoved(const CMoverEx* object);
    const std::vector<LinkedAttackEvent*>& GetLinkedAttackEvents() const { return m_LinkedEvents; }
    const std::vector<PendingHitEvent*>& GetPendingHits() const { return m_PendingHits; }
    // What the object registry calls when it lets an object go.
    static IRegistrySkillList& GetRegistryHook();

    // ---- Traps (SkillTraps.cpp) --------------------------------------------------
    // Places the traps of a trap judgment (or queues the remaining shots).
    void PlaceTraps(CMoverEx* caster, const AttackJudgmentTrigger* trigger, const SkillInfoPair& skill,
                    const hkvVec3& origin);
    void CreateRandomTrap(const AttackJudgmentTrigger* trigger, CMoverEx* caster, const hkvVec3& origin, float yaw,
                          const SkillInfoPair& skill, int index);
    void CreateSkillTrap(CMoverEx* caster, const AttackJudgmentTrigger* trigger, const SkillInfoPair& skill,
                         const hkvVec3& origin);
    void SpawnTriggerMonster(CMoverEx* caster, const SummonMonsterTrigger* trigger);

    // ---- Projectiles, chains, aim (Projectiles.cpp) --------------------------------
    void LaunchProjectile(CMoverEx* caster, const AttackJudgmentTrigger* trigger, const TB_SKILL* skill,
                          const hkvVec3& origin, hkvVec3& facing, float yaw, float pitch, std::uint8_t& count);
    static void ComputeShotDirection(hkvVec3& out, const hkvVec3& angles, float yaw, float pitch, float spreadX,
                                     float spreadY);
    hkvVec3 GetMouseAimPoint(hkvVec3& aimPoint, hkvVec3& aimTarget, bool moveCursor);
    void LaunchChainLightning(CMoverEx* caster, const tagATTACK_AREA& area, const AttackJudgmentTrigger* trigger,
                              const SkillInfoPair& skill, std::uint8_t& count, const TB_SKILL* row);
    void DrawShotTraces() const;
    int GetShotTraceCount() const { return m_iShotTraceCount; }

    // ---- Action-event flags ---------------------------------------------------------
    // The first: delayed projectiles are recorded (1) or fetched (0).
    std::uint8_t GetDelayedProjectileFlag() const { return m_byActionEventFlags[0]; }
    void SetDelayedProjectileFlag(std::uint8_t on) { m_byActionEventFlags[0] = on; }
    std::uint8_t GetActionEventFlag2() const { return m_byActionEventFlags[1]; }
    void SetActionEventFlag2(std::uint8_t on) { m_byActionEventFlags[1] = on; }

    // ---- Queued events ------------------------------------------------------------
    const std::vector<DeferredAttackEvent*>& GetDeferredAttackEvents() const { return m_RepeatedEvents; }
    void AddDeferredAttackEvent(DeferredAttackEvent* event);

    // ---- Pages, quick-slot groups and the flight set (CMySkillListSlots.cpp) -----
    // Adds an empty page under the index unless one exists; the page or null
    // (no page-count check: CreateSkillPage is the checked form).
    SkillQuickSlotPage* AddSkillPage(int index);
    bool HasSkillPage(int index) const { return m_SkillPages.count(index) != 0; }
    void ClearSkillPages();
    void ClearAkashicPages();

    static constexpr int kCardSlots = 5;
    // Page counts: tb_Common 80001 (skill pages) and 80002 (card pages),
    // truncated; 0 without the row.
    static int GetSkillPageLimit();
    static int GetAkashicPageLimit();
    // Switches the bar between the ground and the flight set.
    void SetFlightQuickSlots(bool flying);
    void BuildFlightQuickSlots();
    bool IsFlightSetShown() const { return m_byFlightSetShown != 0; }
    // Linear index p x 6 + g; 0 outside the bar.
    std::int32_t GetQuickSlotSkill(int linearIndex) const;
    // Puts a skill into a slot of an active group; false (nothing stored)
    // outside the six groups of four.
    bool SetActiveGroupSkill(int group, int slot, std::int32_t skillId) {
        if (group < 0 || group >= kGroups || slot < 0 || slot >= kGroupSize) return false;
        m_ActiveGroups[group][slot] = skillId;
        return true;
    }
    std::int32_t GetActiveGroupSkill(int group, int slot) const {
        return group >= 0 && group < kGroups && slot >= 0 && slot < kGroupSize ? m_ActiveGroups[group][slot] : 0;
    }
    bool IsChainGroup(int group) const;
    void CompactQuickSlotGroup(int group);

    void CreateDefaultSkillPages();
    void CreateSkillPage(int page);
    void SetSkillPageGroup(const STSkillQuickSlotEntry& record);
    void SetSkillPageInfo(const STSkillPageEntry& record);
    void SetSkillPageDeckBonus(const STSkillPageDeck& record);
    void SetSkillPageName(int page, const wchar_t* text);
    void ChangeSkillQuickSlotPage(int page, bool keepCurrent);
    SkillQuickSlotPage* FindSkillPage(int page);
    int GetSkillPageCount() const { return static_cast<int>(m_SkillPages.size()); }
    int GetCurrentSkillPage() const { return m_iCurSkillPage; }
    // While set, a loaded skill list keeps the page the bar shows (the
    // quick-slot code sets it around its own page changes).
    void SetPageChangeLock(bool locked) { m_bPageChangeLock = locked; }
    bool IsPageChangeLocked() const { return m_bPageChangeLock; }
    void CollectChangedSkillGroups(std::vector<STSkillQuickSlotEntry>& out);
    void CollectChangedDeckBonuses(std::vector<STSkillPageDeck>& out);
    void CollectChangedSkillPageNames(STSkillPageNames& out);
    void ReplaceSkillInPages(int set, std::int32_t oldId, std::int32_t newId);

    void CreateDefaultAkashicPages();
    void CreateAkashicPage(int page);
    void SetAkashicPage(const STCardDeckPage* record);
    void UpdateAkashicPageSlots(const STQuickSlotCard& record);
    void SetAkashicCardItem(std::uint32_t cardId);
    void SetAkashicPageName(int page, const wchar_t* text);
    void ChangeItemQuickSlotPage(int page, bool useEdited);
    AkashicQuickSlotPage* FindItemQuickSlotPage(int page);
    int GetItemQuickSlotPageCount() const { return static_cast<int>(m_CardPages.size()); }
    int GetCurrentAkashicPage() const { return m_iCurCardPage; }
    void CollectChangedAkashicPages(std::vector<STQuickSlotCard>& out) const;
    void CollectChangedPageNames(STSkillPageNames& out);
    std::pair<bool, AkashicQuickSlotPage*> FindAkashicPageByCardItem(std::uint32_t cardItemId);
    // Whether a card page's confirmed or edited set holds the card.
    bool IsCardInItemPages(std::uint32_t cardItemId) { return FindAkashicPageByCardItem(cardItemId).first; }
    void ResetAkashicQuickSlots();
    int FindFreeCardSlot() const;

    // Battle room: strips skills from the bar, then puts the first bar back.
    void RemoveSkillsFromQuickSlots(const std::vector<std::int32_t>& skillIds);
    void RestoreSavedQuickSlots();
    bool HasSavedQuickSlots() const { return m_bySavedSet != 0; }

    // ---- Skill chains and chain navigation (CMySkillListChains.cpp) --------------
    // The row that replaces a skill for the use check (its kind-4 divergence
    // for the local player), or null.
    const TB_SKILL* FindAlternativeSkillRow(std::uint32_t skillId) const;
    std::int32_t GetUsableSkillOfGroup(int group, bool check);
    std::int32_t GetUsableSkillOrSlot(int group, int position);
    bool ShowSkillNavi(int group, std::int32_t firedSkill);
    bool AdvanceSkillNavi();
    bool IsSkillNaviGroup(int group) const;
    void CheckSkillNaviEnd();
    // Closes the navigation.
    void RefreshSkillNaviUI();
    // Whether the skill is one of the 24 of the active quick-slot groups.
    bool IsSkillInNaviPages(std::int32_t skillId) const;
    // The deck turns after an own skill result: the chain of the guided
    // group cannot go on after the skill. The skill is in one of the group's
    // slots 0 to 2 and the skill of the next slot is empty, has no row or
    // cannot be used now (a use check other than 0 and 56005; 56010 only
    // while that skill's group still cools). False without a guided group or
    // for a skill not in its slots 0 to 2.
    bool IsSkillNaviChainBroken(std::int32_t skillId);
    int GetSkillNaviGroup() const { return m_iNaviGroup; }
    // Tests put a page on the bar without the navigation window.
    void SetSkillNaviGroupForTest(int group) { m_iNaviGroup = group; }
    int GetSkillNaviPosition() const { return m_iNaviPosition; }
    std::int32_t GetSkillNaviSkill(int index) const { return index >= 0 && index < 4 ? m_NaviSkills[index] : 0; }
    std::int32_t GetDisplayedChainSkill(int group) const {
        return group >= 0 && group < kGroups ? m_DisplayedChain[group] : 0;
    }

    // ---- Skill use checks and costs (CMySkillListChecks.cpp) ----------------------
    // Message ids of the use check (0: usable).
    static constexpr int kUseWrongClass = 56002;
    static constexpr int kUseLowLevel = 56003;
    static constexpr int kUseNoHp = 56004;
    static constexpr int kUseNoValue2 = 56005;
    static constexpr int kUseNoValue3 = 56006;
    static constexpr int kUseNoValue16 = 56007;
    static constexpr int kUseBadState = 56009;
    static constexpr int kUseCoolingDown = 56010;
    float GetSkillCost(const TB_SKILL* row) const;
    int CheckUseSkill(CMoverEx* mover, const TB_SKILL* row, const TB_SKILL* alternative, bool checkCoolTime,
                      bool checkCost);
    int CheckUseSkillSimple(CMoverEx* mover, const TB_SKILL* row, bool checkCoolTime);
    bool CheckBasicAttackUsable(bool skip);
    std::uint32_t CheckBasicAttackCost(bool skip);
    // Skills cost nothing and never cool down while set.
    void SetFreeSkill(std::int32_t on) { m_iFreeSkill = on; }
    std::int32_t GetFreeSkill() const { return m_iFreeSkill; }

    // ---- Cool-downs and card charges (CMySkillListCoolTime.cpp) --------------------
    // Remaining seconds, 0 when free or for a kind outside 0-3.
    float GetRemainCoolTime(int kind, std::uint32_t key, std::uint16_t globalPresent);
    // The group's own time of a kind 0 (skill) entry, or of kind 1 or 2,
    // without the global time; 0 when none runs.
    float GetRemainingCoolTime(std::uint32_t key, int kind = 0) const;
    void StartCoolTime(const TB_SKILL* row, std::int32_t extraPercent, bool withoutDeckBonus);
    void StartCoolTimeMs(const TB_SKILL* row, std::uint32_t ms);
    void StartCardCoolTime(const TB_AKASHIC_RECORDS* row);
    void StartGestureCoolTime(const TB_GESTURE* row);
    void StartGroupCoolTime(const TB_ITEM* row);
    void StartGroupCoolTimeMs(std::uint32_t key, float ms);
    // Shortens every skill cool-down (kind 0) by the percent of its total,
    // from its start (repeated calls compound), and shows it on the bar. A
    // percent that is not finite, or outside -100 to 100, changes nothing.
    void UpdateChainSkillState(float percent);
    void RebuildCardTimers();
    void AddCardTimer(const TB_AKASHIC_RECORDS* row);
    void ConsumeCardCharge(std::uint32_t cardKey);
    bool IsCardReady(const TB_AKASHIC_RECORDS* row) const;
    const CoolTimeEntry* FindCoolTime(int kind, std::uint32_t key) const;
    const CardChargeTimer* FindCardTimer(std::uint32_t cardKey) const;
    float GetGlobalCoolEnd(int kind) const { return kind >= 0 && kind < 4 ? m_fGlobalCoolEnd[kind] : 0.0f; }

    // ---- Quick-slot content (read by the windows) ------------------------------------
    std::int32_t m_ActiveGroups[kGroups][kGroupSize] = {};
    std::int32_t m_SavedGroundGroups[kGroups][kGroupSize] = {};
    std::int32_t m_FlightGroups[kGroups][kGroupSize] = {};
    std::int32_t m_Reserved[6] = {};
    AkashicCardSlot m_CardSlots[5] = {};
    std::int32_t m_SocialSlots[kSocialSlots] = {};
    std::uint8_t m_ItemSlots[5][12] = {};
    // The item quick-slot records 0..3 (of m_ItemSlots): item serial, then
    // item id, little-endian. Other slots are ignored (read as 0).
    static constexpr int kItemQuickSlots = 4;
    void SetItemQuickSlot(int slot, std::int64_t serial, std::uint32_t itemId) {
        if (slot < 0 || slot >= kItemQuickSlots) return;
        std::uint8_t* record = m_ItemSlots[slot];
        const auto raw = static_cast<std::uint64_t>(serial);
        for (int i = 0; i < 8; ++i) record[i] = static_cast<std::uint8_t>(raw >> (8 * i));
        for (int i = 0; i < 4; ++i) record[8 + i] = static_cast<std::uint8_t>(itemId >> (8 * i));
    }
    std::int64_t GetItemQuickSlotSerial(int slot) const {
        if (slot < 0 || slot >= kItemQuickSlots) return 0;
        std::uint64_t raw = 0;
        for (int i = 7; i >= 0; --i) raw = (raw << 8) | m_ItemSlots[slot][i];
        return static_cast<std::int64_t>(raw);
    }
    std::uint32_t GetItemQuickSlotId(int slot) const {
        if (slot < 0 || slot >= kItemQuickSlots) return 0;
        std::uint32_t id = 0;
        for (int i = 3; i >= 0; --i) id = (id << 8) | m_ItemSlots[slot][8 + i];
        return id;
    }

private:
    friend struct CMySkillListAccess;
    // The slot record of an index of the current set, or null.
    const SkillSlotRecord* _CurrentDivideSlot(int slotIndex) const;
    void _ClearQueuedEvents();
    // The groups' clear and the points' refill of both resets.
    void _ResetGroupsAndPoints();
    void _WriteBuffBonuses(ClassFormSkillSet& set, std::uint16_t buffId);
    // Inserts or lengthens a cool-down of a kind and raises its global end.
    void _StartCoolTimeOfKind(int kind, std::uint32_t key, float durationMs, float globalSeconds);
    // The use check of a skill position for the bar and the chain (cool-down
    // and cost tests on); true when usable, or blocked only by the global
    // cool-down when `allowGlobalOnly` is set.
    bool _IsUsableForDisplay(std::int32_t skillId, bool allowGlobalOnly);
    // The windows of the in-game panel this list calls, or null.
    QuickSlotDialog_cl* _QuickSlotDialog() const;
    SkillNaviUI_cl* _SkillNaviUI() const;
    AkashicRecordBookDialog_cl* _CardBook() const;
    // Copies a page name into its 13-unit field: at most 12 units, a longer
    // name is cut with a log line.
    static void _SetPageName(std::wstring& field, const wchar_t* text, int page);
    template <class Pages>
    static void _CollectChangedNames(Pages& pages, std::uint8_t kind, STSkillPageNames& out);

    std::map<int, ClassFormSkillSet*> m_SkillSets;
    int m_iCurSkillSet = 0;
    float m_fGlobalCoolEnd[4] = {};
    // Running cool-downs by kind and group key: kinds 0 to 2 share the
    // first map, yet a gesture key equal to a skill group names another
    // entry. Kind 3 (items) has the second.
    using CoolTimeKey = std::pair<std::uint8_t, std::uint32_t>;
    std::map<CoolTimeKey, CoolTimeEntry> m_CoolTimes;
    std::map<CoolTimeKey, CoolTimeEntry> m_GroupCoolTimes;
    std::map<std::uint32_t, CardChargeTimer> m_CardTimers;
    // Aim state.
    float m_fAimTime = -1.0f;
    float m_fAimSpeed = 100.0f;
    hkvVec3 m_vAimPoint;
    hkvVec3 m_vAimTarget;
    std::vector<DeferredAttackEvent*> m_RepeatedEvents;
    std::vector<LinkedAttackEvent*> m_LinkedEvents;
    std::vector<PendingHitEvent*> m_PendingHits;
    std::vector<std::uint32_t> m_ExSkills;
    static constexpr std::size_t kKeptCandidates = 512;
    std::vector<CMoverEx*> m_Candidates;  // reused by every area search
    InGamePanel_cl* m_pInGamePanel = nullptr;
    // Shot debug records: the last bullet ray and the traces.
    hkvVec3 m_vBulletRay[3];
    hkvVec3 m_ShotTraces[kShotTraces][4];
    int m_iShotTraceCount = 0;
    std::int32_t m_iFreeSkill = 0;
    std::int32_t m_iNaviGroup = -1;
    std::int32_t m_NaviSkills[4] = {};
    // The skill whose use opened the navigation (its listed skills follow it).
    std::int32_t m_iNaviFiredSkill = 0;
    std::int32_t m_iNaviPosition = -1;
    std::int32_t m_DisplayedChain[kGroups] = {};
    std::uint8_t m_byFlightSetShown = 0;
    std::uint8_t m_byActionEventFlags[2] = {1, 1};
    VSmartPtr<VisAnimSequenceSet_cl> m_spAnimSet;
    std::int32_t m_iCurSkillPage = 0;
    bool m_bPageChangeLock = false;
    std::map<int, SkillQuickSlotPage*> m_SkillPages;
    std::int32_t m_iCurCardPage = 0;
    std::map<int, AkashicQuickSlotPage*> m_CardPages;
    std::uint8_t m_bySavedSet = 0;
    std::int32_t m_SavedActiveGroups[kGroups][kGroupSize] = {};
    int m_iSlotClass = 0;
};
