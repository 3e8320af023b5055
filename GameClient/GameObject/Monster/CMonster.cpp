/*
 * Sets a monster up from its table row, gives it collision and event boxes, and runs and replaces
 * its script-driven AI. SetupFromMonsterTable has to come first: it finds the row and fills the
 * form values that SetupMonsterPhysics and the kind tests read. The row's kind is turned into
 * effect bits, so code asks for an effect instead of comparing kinds. InitAi builds a new script
 * and AI beside the running pair and swaps them once the script has agreed. Destroy drops the AI,
 * while the script is held until the destructor or the next successful InitAi.
 */
#include "GameObject/Monster/CMonster.h"

#include <array>

#include "Combat/AttackJudgment.h"
#include "Combat/InterActionManager.h"
#include "Engine/VScriptManager.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/VDestructionComponent.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/AbstractScene.h"
#include "Table/Rows/TB_MONSTER_WEAPON.h"
#include "System/General.h"
#include "Table/CTableManager.h"

V_IMPLEMENT_DYNCREATE_VARLIST(CMonster, CMoverEx, &GetEngineModule(), "CMonster Class")

namespace {
// What each row kind selects; kinds not listed select nothing.
struct MonsterKindRow {
    int kind;
    // KindEffect bits joined with OR, so one kind can select several effects.
    std::uint32_t effects;
};
constexpr MonsterKindRow kKindEffects[] = {
    {0, CMonster::KE_GROUND_CLAMP},
    {1, CMonster::KE_DESTRUCTIBLE | CMonster::KE_NO_TARGET_BAR},
    {2, CMonster::KE_DESTRUCTIBLE | CMonster::KE_NO_TARGET_BAR},
    {3, CMonster::KE_GROUND_CLAMP},
    {4, CMonster::KE_GROUND_CLAMP},
    {5, CMonster::KE_DEFENSIVE_WEAPON},
    {6, CMonster::KE_NO_STARE},
    {7, CMonster::KE_DESTRUCTIBLE},
    {8, CMonster::KE_GIMMICK},
    {9, CMonster::KE_CLIENT_AI},
    {10, CMonster::KE_GIMMICK},
    {11, CMonster::KE_BREAKABLE_PARTS},
    {12, CMonster::KE_COLLISION_GROUP_23},
    {13, CMonster::KE_FOLLOWS_HOST},
    {14, CMonster::KE_KIND14},
    {17, CMonster::KE_TIMED},
};

// Status bits IsCanAI reads.
constexpr std::uint32_t kStatusBound = 0x10000;
// A mask of four bits, 24 to 27, where the other three constants are single bits.
constexpr std::uint32_t kStatusControl = 0xF000000;
constexpr std::uint32_t kStatusDying = 4;
constexpr std::uint32_t kStatusHidden = 0x2000;
}  // namespace

// A kind missing from the table, such as 15 or 16, gives 0, so every HasKindEffect test on it
// fails.
std::uint32_t CMonster::GetKindEffects(int kind) {
    for (const MonsterKindRow& row : kKindEffects)
        if (row.kind == kind) return row.effects;
    return 0;
}

CMonster::CMonster() {
    SetType(TYPE_MONSTER);
    GetWaypointWalker().SetOwner(this);
}

CMonster::~CMonster() {
    // Gives back the reference InitAi took. An already disposed script is just released. m_pAi is
    // a member and goes after this body, so an AI still present outlives its script for that
    // moment and must not use it while being destroyed.
    if (m_pAiScript) {
        if (!m_pAiScript->IsDisposed()) m_pAiScript->DisposeObject();
        m_pAiScript->Release();
        m_pAiScript = nullptr;
    }
}

// Without a row the answer is 0, which is also a real kind: such a monster gets the ground-clamp
// effect of kind 0.
int CMonster::GetMonsterKind() const { return m_pMonsterRow ? m_pMonsterRow->kind : 0; }
int CMonster::GetMonsterGrade() const { return m_pMonsterRow ? m_pMonsterRow->grade : 0; }
int CMonster::GetMonsterSubType() const { return m_pMonsterRow ? m_pMonsterRow->subType : 0; }

// Goes by grade or the hand-set flag, unlike IsBossMonster, which goes by kind 4. A monster can be
// one without the other.
bool CMonster::IsBoss() const { return m_bBoss || GetMonsterGrade() == 4; }

void CMonster::SetupFromMonsterTable() {
    // The row may be null. HP, attack speed and level are set either way, and everything after the
    // null test below relies on the row.
    m_pMonsterRow = CTableManager::FindMonster(GetObjectIndex());
    // Placeholders until the server's spawn record brings the real values.
    constexpr std::int64_t kPlaceholderHp = 100;
    SetMaxHP(kPlaceholderHp);
    SetHP(kPlaceholderHp);
    SetAttackSpeedFactor(1.0f);
    SetLevel(m_pMonsterRow ? m_pMonsterRow->level : 0);
    if (!m_pMonsterRow) return;
    const TB_MONSTER& row = *m_pMonsterRow;
    if (HasKindEffect(KE_CLIENT_AI)) SetMoveSpeedPercent(100);
    // The base form and the first special.
    m_Form.formByte = row.baseFormByte;
    m_Form.formText = row.baseFormText;
    m_Form.animSet = row.baseAnimSet;
    m_Form.moveType = row.baseMoveType;
    m_Form.standStyle = row.standStyle;
    m_Form.turnMode = row.turnMode;
    m_Form.specialType = row.specialTypes[0];
    m_Form.specialValue = row.specialValuesMs[0];
    m_Form.specialName = row.specialAnims[0];
    m_Form.specialAnimation = TextConvert::WideToUtf8(m_Form.specialName);
    // Cleared first, as just special types 3 and 5 fill it further down.
    m_Form.specialTime = 0.0f;
    constexpr int kWeaponSpecial = 2;
    // The weapon's health goes to two places: the shield holds the current value, which can fall,
    // and the table values keep the maximum to compare it with.
    if (m_Form.specialType == kWeaponSpecial && row.weaponId != 0)
        if (const TB_MONSTER_WEAPON* weapon = CTableManager::FindMonsterWeapon(row.weaponId)) {
            SetShield(static_cast<int>(weapon->health));
            m_TableValues.weaponHealthMax = static_cast<int>(weapon->health);
        }
    // The table holds milliseconds and the form seconds: 1500 becomes 1.5.
    if (m_Form.specialType == 3 || m_Form.specialType == 5) m_Form.specialTime = m_Form.specialValue * 0.001f;
    // The level byte: the highest of the row's three level flags.
    if (row.levelFlag4) m_TableValues.levelByte = 4;
    else if (row.levelFlag3) m_TableValues.levelByte = 3;
    else if (row.levelFlag2) m_TableValues.levelByte = 2;
    m_TableValues.targetWindowValue = row.targetWindowValue;
    m_TableValues.returnNation = row.returnNation;
    SetCollisionMeshName(TextConvert::WideToUtf8(row.collisionMesh));
    for (int i = 0; i < 3; ++i) m_TableValues.size[i] = static_cast<float>(row.size[i]);
    m_TableValues.sizeMax = m_TableValues.size[2];
    const float scale = row.scale;
    // A scale of 0 or below counts as not given and leaves the present scaling.
    if (scale > 0.0f) SetScaling(hkvVec3(scale, scale, scale));
    SetNation(row.nation);
    CalcAbility();
    // Slots count from 1 and the row's array from 0, so slot 10 takes skillIds[9].
    for (int slot = 1; slot <= 10; ++slot) SetSkillID(slot, row.skillIds[slot - 1]);
    m_bDestructible = HasKindEffect(KE_DESTRUCTIBLE);
    // Comes last so that the test HP replaces the placeholder 100 set at the top.
    if (IsTestClientMode()) ApplyTestAbilities();
}

void CMonster::ApplyTestAbilities() {
    // Test-client mode plays combat without the server: the monster gets the
    // configured test HP and fixed values for the nine further abilities the
    // server would send; a destructible object also its destruction HP.
    static constexpr std::array<float, kTestAbilityCount> kTestValues = {10, 100, 10, 10, 30, 30, 100, 100, 3};
    constexpr float kDestructionValue = 5.0f;
    constexpr int kDestructibleKind = 2;
    SetMaxHP(CGeneral::GetInstance().GetTestMonsterHP());
    TestAbilities& abilities = GetTestAbilities();
    // Read back from the member SetMaxHP has just written, so the ability, the current HP and the
    // destruction pair below agree on one number.
    abilities.maxHp = static_cast<float>(m_iMaxHp);
    SetHP(m_iMaxHp);
    abilities.values = kTestValues;
    // Narrower than KE_DESTRUCTIBLE: kinds 1 and 7 have that effect too but get no destruction HP
    // here.
    if (m_pMonsterRow && m_pMonsterRow->kind == kDestructibleKind) {
        abilities.destructionHp[0] = static_cast<double>(m_iMaxHp);
        abilities.destructionHp[1] = static_cast<double>(m_iMaxHp);
        abilities.destructionValue = kDestructionValue;
    }
}

void CMonster::SetupMonsterPhysics() {
    if (!m_pMonsterRow) return;
    const TB_MONSTER& row = *m_pMonsterRow;
    vHavokCharacterController* controller = GetPhysicsControl();
    static constexpr int kGroupByClass[] = {20, 21, 24, 25};
    const int collisionClass = row.collisionClass;
    // Class 1 gives group 21, 2 gives 24 and 3 gives 25; any other value gives 20. The range test
    // also keeps the index inside the array.
    m_iCollisionGroup = collisionClass >= 1 && collisionClass <= 3 ? kGroupByClass[collisionClass] : 20;
    // The controller may be null, so each use in this method tests it; the group and info are
    // chosen regardless.
    if ((row.rotationFlag == 1 || HasKindEffect(KE_DESTRUCTIBLE)) && controller) controller->SetNeedRotationApply(true);
    m_iCollisionInfo = 2;
    // Overrides the group chosen by class, so it must stay after that line, and before the gimmick
    // branch, which hands m_iCollisionInfo on.
    if (HasKindEffect(KE_COLLISION_GROUP_23)) m_iCollisionGroup = 23, m_iCollisionInfo = 4;
    // Gimmicks stand on their own collision layer.
    constexpr int kGimmickLayer = 15;
    if (IsGimmickKind()) {
        SetCollisionLayer(kGimmickLayer, m_iCollisionInfo);
        if (controller) controller->SetCollisionInfo(kGimmickLayer, m_iCollisionInfo, 1, 1);
    }
    // The monster's own spawn boxes, then the script-function boxes of its
    // table id (or of every monster) take it.
    constexpr int kMonsterEntity = 2;
    constexpr int kScriptFunctionBoxes = 11;
    CollectEventBoxes(kMonsterEntity, static_cast<int>(GetObjectIndex()));
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(kScriptFunctionBoxes)) {
        if (!box || box->GetEntityType() != kMonsterEntity) continue;
        const int owner = box->GetEntityID();
        // An entity id of 0 means a box for every monster; any other must match this monster's
        // table id.
        if (owner != 0 && owner != static_cast<int>(GetObjectIndex())) continue;
        // The owner is the monster's own object id, not the table id the box was matched by, as
        // several monsters can share one table id.
        box->SetOwnerObjectID(GetID());
        AddEventBox(box);
    }
    // Stationary monsters (move types 2 and 3) are not moved by physics.
    if ((m_Form.moveType == 2 || m_Form.moveType == 3) && controller) controller->NoUpdateOwner();
}

bool CMonster::IsCanAI() const {
    if (!m_bAiActive) return false;
    if (IsStatus(kStatusBound) || IsStatus(kStatusControl) || IsStatus(kStatusDying)) return false;
    // The mover's physics (flag 0x4 of its state) must be set up.
    if (!GetPhysicsControl()) return false;
    // A hidden monster acts only with flag 0x8 of its second flag set.
    constexpr int kHiddenActs = 0x8;
    if (IsStatus(kStatusHidden) && !(GetFlagSet2() & kHiddenActs)) return false;
    if (g_bChangingWorld) return false;
    // Motion 26 holds the AI back in the same way as the super-armour break motions.
    if (IsSuperArmourBreakMotion(GetCurMotion()) || GetCurMotion() == 26) return false;
    return true;
}

bool CMonster::InitAi(const char* scriptPath) {
    IVScriptManager* manager = Vision::GetScriptManager();
    IVScriptInstance* script = manager && scriptPath ? manager->CreateScriptInstanceFromFile(scriptPath) : nullptr;
    if (!script) {
        CDebugLog::ShowLog(0, "InitAi>> script not loaded(%s)", scriptPath ? scriptPath : "");
        return false;
    }
    // This reference belongs to the monster and is given back at one of three places: the failure
    // branch below, the next successful InitAi, or the destructor.
    script->AddRef();
    script->SetUniqueID(GetID());
    auto ai = std::make_unique<CAi>();
    ai->Initialize(this);
    // From here GetAi answers the new AI, so what Initial_Normal sets through it does not reach
    // the one still running.
    m_pSettingUpAi = ai.get();
    int result = 0;
    const bool called = script->CallFunction("Initial_Normal", "*o>i", this, &result);
    // A call that could not be made and an answer other than 1 are treated alike: the script has
    // to return 1 to be accepted.
    if (!called || result != 1) {
        // Must be cleared before returning: the new AI is destroyed at the end of this scope, and
        // GetAi would otherwise hand out a dangling pointer.
        m_pSettingUpAi = nullptr;
        // The previous AI and its script keep running.
        CDebugLog::ShowLog(0, "InitAi>> Initial_Normal failed(%s)", scriptPath);
        script->DisposeObject();
        script->Release();
        return false;
    }
    // Tested apart from m_pAi, because DeleteAi drops the AI and leaves its script behind.
    if (m_pAiScript) {
        if (!m_pAiScript->IsDisposed()) m_pAiScript->DisposeObject();
        m_pAiScript->Release();
    }
    m_pAiScript = script;
    // The fuzzy script's set-up still configures the new AI: its GetAi
    // answers the AI being set up until the set-up is over.
    ai->RunInitialState();
    m_pSettingUpAi = nullptr;
    if (m_pAi) {
        // The copy has to come before the move, since the assignment on the next line destroys the
        // old AI.
        ai->CopyFrom(*m_pAi);
        m_pAi = std::move(ai);
        m_pAi->Start(3);
    } else {
        m_pAi = std::move(ai);
        // Started after it is stored in m_pAi: the set-up pointer is already null, so GetAi would
        // not find the new AI during its first state otherwise.
        m_pAi->Start(1);
    }
    return true;
}

void CMonster::ChangeAiStateIfAllowed(int state) {
    // A refused request is dropped, not queued. Callers that need the change have to ask again, as
    // CommonActionUpdate does on each update.
    if (IsCanAI() && m_pAi) m_pAi->ChangeAiState(state);
}

// A single lookup, not a chain: with 5 to 7 and 7 to 9 registered, motion 5 becomes 7.
std::int16_t CMonster::RemapMotion(std::int16_t motion) const {
    auto it = m_mapMotionRemap.find(motion);
    return it == m_mapMotionRemap.end() ? motion : it->second;
}

void CMonster::_DeleteAi() { m_pAi.reset(); }

void CMonster::OnComponentsChanged() {
    CMoverEx::OnComponentsChanged();
    // The pointer is cached for use in every frame, so it has to be looked up again at each
    // component change, or it could refer to a component that is gone.
    m_pDestruction = static_cast<VDestructionComponent*>(GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)));
}

void CMonster::InitFunction() {
    CMoverEx::InitFunction();
    InterActionManager::GetInstance().AddObject(this, InterActionManager::KIND_MONSTER);
}

void CMonster::DeInitFunction() {
    // The part entities go while the mover is still initialised; the base class tears its own
    // state down afterwards.
    _RemovePartEntities();
    CMoverEx::DeInitFunction();
    InterActionManager::GetInstance().RemoveObject(this, InterActionManager::KIND_MONSTER);
}

int CMonster::GetTargetUiType() const { return m_pMonsterRow ? m_pMonsterRow->targetUiType : 0; }

float CMonster::GetDamageTextHeight() const {
    return m_pMonsterRow ? static_cast<float>(m_pMonsterRow->physicsHeight) : CMoverEx::GetDamageTextHeight();
}

void CMonster::Destroy() {
    // A monster that goes mid-approach gives its stand slot around the
    // target back.
    ReleaseTargetPositionSlot();
    CMoverEx::Destroy();
    // Dropped after the base class has finished, so the AI still exists while CMoverEx::Destroy
    // runs.
    _DeleteAi();
    m_mapMotionRemap.clear();
}

void CMonster::SetVisible(bool visible) {
    // During a fade-out requests to show the monster are ignored, so it cannot reappear halfway;
    // requests to hide it still pass.
    if (m_bFadingOut && visible) return;
    CMoverEx::SetVisible(visible);
}

