// The player's life cycle and per-frame work.
#include "GameObject/Player/CPlayer.h"
#include "Combat/MeshAttachmentManager.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VOutlineThickController.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EMOTICON.h"

// Runs a player from set-up through its frames to scene changes, death and revival.
// PreThinkFunction and ThinkFunction do the frame work while the world is active: the first
// handles follow-up skills and weapon aim, the second the timers for sound, transport, pollen and
// departed players. Managers outside the player are reached through the shared PlayerNeighbours
// record, whose pointers are tested before use since each may be null. Objects the player owns are
// held as IDs and looked up in the registry at each use. What InitialPlayerInfo and InitFunction
// register or add must stay matched with DeInitFunction.
V_IMPLEMENT_DYNCREATE_VARLIST(CPlayer, CMoverEx, &GetEngineModule(), "CPlayer Class")

PlayerNeighbours& GetPlayerNeighbours() {
    // Built on the first call and shared by all players, so a pointer set here takes effect for
    // every one of them.
    static PlayerNeighbours neighbours;
    return neighbours;
}

namespace {

constexpr float kSoundRecheck = 0.1f;
// Serves both as the reload value in ThinkFunction and as the starting value CalcAbility sets.
constexpr float kStaleCheckInterval = 1.0f;
// The local player's death in a maze: the longest wait for the real death.
constexpr float kDeathCountdownSeconds = 5.0f;
constexpr int kAreaEventBoxType = 18;
constexpr int kWeaponAimSlot = 1;  // the second weapon item

// One age texture for every player, loaded by the first player initialised.
bool g_bAgeTextureLoaded = false;

}  // namespace

CPlayer::CreateStep& CPlayer::CreateStep::operator=(int step) {
    // Only a crossing of kCreatedStep (36) is reported: 35 to 36 reports true, 36 to 38 nothing,
    // 38 to 4 false. The new step is stored before the report, so code called from there already
    // reads it. The initial 38 comes from the member initialiser and reports nothing.
    const bool wasCreated = m_step >= kCreatedStep;
    m_step = step;
    if ((step >= kCreatedStep) != wasCreated) CObjectMng::NotePlayerCreated(&m_owner, m_owner.GetID(), !wasCreated);
    return *this;
}

CPlayer::CPlayer() {
    SetType(TYPE_PLAYER);
    SetFormState(-1);
}

CPlayer::~CPlayer() {
    // A player can outlive the registry, so its monsters are only destroyed while the registry
    // exists and is alive.
    if (g_pObjectMng && g_pObjectMng->IsAlive()) {
        if (m_dwMonsterFormObject != kNoObject) g_pObjectMng->DestroyMonster(m_dwMonsterFormObject);
        DestroyTransportVehicle();
    }
}

void CPlayer::DestroyTransportVehicle() {
    if (m_dwTransportVehicle == kNoObject) return;
    // Cleared before the destroy call, so a nested call finds no vehicle and returns at once.
    m_dwTransportVehicle = kNoObject;
    // The vehicle is created under the player's own object ID.
    if (g_pObjectMng) g_pObjectMng->DestroyMonster(GetID());
}

CMonster* CPlayer::GetMonsterForm() const {
    return g_pObjectMng && m_dwMonsterFormObject != kNoObject ? g_pObjectMng->GetMonster(m_dwMonsterFormObject)
                                                               : nullptr;
}

CMoverEx* CPlayer::GetTransportVehicle() const {
    // The stored ID only tells whether there is a vehicle; the lookup key is the player's own ID,
    // the same one DestroyTransportVehicle uses.
    return g_pObjectMng && m_dwTransportVehicle != kNoObject ? g_pObjectMng->GetMonster(GetID()) : nullptr;
}

CPersonalShopObject* CPlayer::GetPersonalShopObject() const {
    return g_pObjectMng && m_dwShopObject != kNoObject ? g_pObjectMng->GetPersonalShopObject(m_dwShopObject)
                                                       : nullptr;
}

// --- Initialisation -----------------------------------------------------------------

void CPlayer::InitialPlayerInfo(std::uint32_t id, std::uint32_t key, const char* name, bool registerInteraction) {
    CMover::InitialObjectInfo(id, key, name);
    // Remembered because DeInitFunction takes the player out of the interaction manager only if it
    // asked to be put in.
    m_bInteractionRegistered = registerInteraction;
    PlayerNeighbours& n = GetPlayerNeighbours();
    if (!IsMyPlayer() && registerInteraction && n.interaction) n.interaction->AddObject(*this);
    if (!g_bAgeTextureLoaded) {
        g_bAgeTextureLoaded = true;
        AppearanceJournal::Add("LoadTexture %s", CPlayer::kAgeTexture);
    }
    // The stored flag means hidden, the option means shown, hence the inversion.
    SetSubWeaponHidden(n.options && n.options->ShowPromotionSubWeapon() ? 0 : 1);
}

void CPlayer::InitFunction() {
    CMoverEx::InitFunction();
    AppearanceJournal::Add("AddComponent %u VOutlineThickController", GetID());
    // The component is looked for first, so a repeated initialisation does not add a second
    // outline.
    if (!GetComponentOfType(V_RUNTIME_CLASS(VOutlineThickController))) AddComponent(new VOutlineThickController);
}

void CPlayer::DeInitFunction() {
    PlayerNeighbours& n = GetPlayerNeighbours();
    // Both of the player's display entries, 0 and 1, go before the base class is taken down.
    if (n.headUp) {
        n.headUp->RemoveEntityDisplay(GetID(), 0);
        n.headUp->RemoveEntityDisplay(GetID(), 1);
    }
    CMoverEx::DeInitFunction();
    if (!IsMyPlayer() && m_bInteractionRegistered && n.interaction) n.interaction->RemoveObject(*this);
}

// --- Per frame ----------------------------------------------------------------------

void CPlayer::PreThinkFunction() {
    // A player still being built in steps gets no pre-think, so neither follow-up timers nor
    // aiming run before step 36.
    if (m_nCreateStep < kCreatedStep || !g_bWorldActive) return;
    CMoverEx::PreThinkFunction();
    const float dt = FrameTime();
    UpdateFollowUpSkillA(dt);
    UpdateFollowUpSkillB(dt);
    // While a skill's timeline asks for it, the attached item of slot 1
    // aims at the aim target, or stops aiming without one.
    if (IsUseWeaponTarget()) {
        CItem* item = GetEquip() ? GetEquip()->GetEquipItem(kWeaponAimSlot) : nullptr;
        if (item && item->IsAttachItem()) {
            // ID 0 means no target. A target that has left the registry also gives null, and the
            // weapon then stops aiming instead of keeping an old point.
            const CMoverEx* target =
                g_pObjectMng && GetWeaponTargetObject() != 0 ? g_pObjectMng->GetMoverObject(GetWeaponTargetObject()) : nullptr;
            if (target) {
                const hkvVec3 at = target->GetPosition();
                item->SetWeaponTarget(at.x, at.y, at.z);
            } else {
                item->ResetWeaponTarget();
            }
        }
    }
}

void CPlayer::ResetWeaponTarget() {
    CItem* item = GetEquip() ? GetEquip()->GetEquipItem(kWeaponAimSlot) : nullptr;
    if (item && item->IsAttachItem()) item->ResetWeaponTarget();
}

void CPlayer::ThinkFunction() {
    // A player hidden by the budget skips everything below, so its sound, transport and pollen
    // timers stand still until it is shown again.
    if (IsStatus(ST_HIDDEN_BY_BUDGET) || !g_bWorldActive) return;
    const float dt = FrameTime();
    CMoverEx::ThinkFunction();
    PlayerNeighbours& n = GetPlayerNeighbours();
    if (!m_bPreviewModel && m_nPromotionLevel > 0 && GetEquip()->IsEquip(0) && n.options) {
        const std::uint8_t shown = n.options->ShowPromotionSubWeapon() ? 1 : 0;
        // The two flags are opposites, so equal values mean they disagree. With the option on (1)
        // and hidden at 1, hidden becomes 0 and the sub-weapon is attached again; on the next
        // frame 1 and 0 differ and nothing is done.
        if (shown == GetSubWeaponHidden()) {
            SetSubWeaponHidden(shown ? 0 : 1);
            AttachSubWeapon();
        }
    }
    ShowLevelUpEffect();
    ++m_nThinkCount;
    _UpdateQueuedSound(dt);
    UpdateTransport(dt);
    ShowSpecialLandingEffect();
    // A player the server reported out of view but still standing here goes
    // on the local player's zombie list (its frame destroys it).
    if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr; me && m_bCreateStepRun) {
        m_fCheckTimer -= dt;
        if (m_fCheckTimer <= 0.0f) {
            // The local player is left out, so it can never put itself on its own list.
            if (me != this && me->IsDepartedPlayer(GetID())) me->AddZombie(GetID());
            m_fCheckTimer = kStaleCheckInterval;
        }
    }
    if (m_fPollenTime > 0.0f) {
        m_fPollenTime -= dt;
        if (m_fPollenTime <= 0.0f) {
            SetPollenMotion(m_nPollenID, false);
            m_fPollenTime = 0.0f;
        }
    }
}

// Holds one request: a second call replaces the first. A wait handle of 0 means nothing is queued,
// so such a sound is never played.
void CPlayer::QueueSoundAfter(int waitHandle, float delay, const char* event) {
    m_hWaitSound = waitHandle;
    m_fSoundWaitTime = delay;
    m_strQueuedSound = event ? event : "";
}

void CPlayer::_UpdateQueuedSound(float dt) {
    if (m_hWaitSound == 0) return;
    // The frame that uses up the delay still returns, so the waited-for sound is first checked one
    // frame later.
    if (m_fSoundWaitTime > 0.0f) {
        m_fSoundWaitTime -= dt;
        return;
    }
    IPlayerSound* sound = GetPlayerNeighbours().sound;
    if (sound && sound->IsPlaying(m_hWaitSound)) {
        m_fSoundWaitTime = kSoundRecheck;  // the waited-for sound still plays
        return;
    }
    // The request ends here even when there is no sound manager or playing gives 0; in that case
    // m_hQueuedSound keeps its earlier handle.
    m_hWaitSound = 0;
    const int played = sound ? sound->PlaySound3D(m_strQueuedSound.c_str(), GetPosition()) : 0;
    if (played != 0) m_hQueuedSound = played;
    m_strQueuedSound.clear();
}

// --- Scene changes, death and revival ---------------------------------------------

void CPlayer::SceneChanged() {
    CMoverEx::SceneChanged();
    ChangeMotionSequence(GetAnimEntity().GetAnimIndex(MOTION_STAND, 0, IsBattleStance() ? 1 : 0), true);
    SetCurMotion(MOTION_STAND);
    CMoverEx::CollectEventBoxes(0, 0);
    RefreshAnimationMultiThread();
    m_nComboCount = 0;
    m_nMaxComboCount = 0;
    // Cleared first so that only one of the two maze flags is set: 1 in maze kind 10, else 2.
    ClearFlagSet2();
    AddFlagSet2(g_bInMaze && g_nCurrentMazeKind == 10 ? 1 : 2);
    PlayerNeighbours& n = GetPlayerNeighbours();
    if (n.panels && n.panels->IsVersusMaze()) {
        SetHeadUpDisplayValues(g_nCurrentMazeKind == 12 ? 1 : 0, 0);
        SetHeadUpDisplayState(1);
        RefreshHeadUpGauges();
    } else {
        SetHeadUpDisplayValues(0, 0);
        SetHeadUpDisplayState(0);
    }
    if (IsStatus(ST_STEALTH) && GetStealthKind() == 4)
        StartAlphaFade(1.0f, 0.5f, 0.1f, 4);
    else
        SetAlpha(1.0f);
    // 255 means no promotion is waiting. A waiting level is kept through scene changes until the
    // world is active, then taken over once.
    if (m_byPendingPromotionLevel != 255 && g_bWorldActive) {
        m_nPromotionLevel = m_byPendingPromotionLevel;
        m_byPendingPromotionLevel = 255;
        if (m_nPromotionLevel > 0) AttachSubWeapon();
        else AttachSubWeaponSimple();
    }
}

void CPlayer::OnBeforeSceneChange() {
    MeshAttachmentManager::GetInstance().DetachByKey(this, true);
    // The skill is ended before the vehicle and summons are dealt with, and only if an action with
    // a skill row is running.
    if (IsStatus(ST_ACTION) && GetCurSkillRow() != 0) EndSkill();
    DestroyTransportVehicle();
    // The summons fade out with the old place; they are not destroyed here.
    FadeOutSummons(true);
}

void CPlayer::OnDeathReset(int motion) {
    if (!g_bInMaze) return;
    if (motion == -1) motion = MOTION_DEATH_STAND;
    // The local player lets go of the windows' hold on it and gives its
    // real death five seconds at most.
    CMyPlayer* me = IsMyPlayer() ? static_cast<CMyPlayer*>(this) : nullptr;
    // The input lock and countdown are set before the mover's reset, while the interaction is
    // cancelled after it.
    if (me) {
        me->SetUIInputLock(true);
        me->SetDeathCountdown(kDeathCountdownSeconds);
    }
    CMoverEx::OnDeathReset(motion);
    if (me) me->CancelInteraction(true);
    PlayEquipmentAnimation("ACC_Death");
}

void CPlayer::OnRevive() {
    // Read before ResetStatus, which would otherwise lose it; a player revived while running goes
    // on running.
    const bool running = IsStatus(ST_RUN) != 0;
    ResetStatus();
    ReleaseExtraMoving();
    if (running) SetStatus(ST_RUN);
    GetEquip()->UseFakeHDRAll();
    // A player already at full alpha starts no fade; any other fades from its present alpha.
    if (GetAlpha() != 1.0f) StartAlphaFade(GetAlpha(), 1.0f, 0.5f, 0);
    SetHP(m_nMaxHP);
    if (IPlayerPanels* panels = GetPlayerNeighbours().panels) panels->AddPlayerMapIcon(GetID());
    PlayEquipmentAnimation("ACC_Active");
}

void CPlayer::CalcAbility() {
    SetMoveSpeedPercent(100);
    SetAttackSpeedFactor(1.0f);
    // Restarts the departed-player check, so the next one comes a full interval later.
    m_fCheckTimer = kStaleCheckInterval;
}

// --- Small queries ------------------------------------------------------------------

bool CPlayer::IsInAllowedArea() const {
    // Outside a maze every place is allowed. Inside, kind 6 allows all, kinds 5 and 11 need an
    // area box around the player, and other kinds allow none.
    if (!g_bInMaze) return true;
    switch (g_nCurrentMazeKind) {
        case 6:
            return true;
        case 5:
        case 11:
            return IsInAreaEventBox();
        default:
            return false;
    }
}

bool CPlayer::IsInAreaEventBox() const {
    const hkvVec3 p = GetPosition();
    // One box holding the position is enough; null entries are skipped, and an empty list gives
    // false.
    for (const VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(kAreaEventBoxType))
        if (box && box->IsPointInside(p)) return true;
    return false;
}

void CPlayer::PlayEmoticonEffect(int emoticonId) {
    const TB_EMOTICON* row = CTableManager::FindEmoticon(emoticonId);
    // An unknown emoticon ID shows nothing.
    if (!row) return;
    AppearanceJournal::Add("AttachResVfx %u %u 255 0 -1", GetID(), row->effectId);
}

void CPlayer::EventStartedClearValue() {
    SetFlying(false);
    MoveingValueClear();
}

void CPlayer::ResetActionState() {
    m_nLoopMotionPhase = 0;
    m_bLoopMotion = false;
    // No motion is -1, so IsInLoopMotionBase answers false from here on.
    m_nLoopMotionBaseMotion = -1;
    m_pGestureRow = nullptr;
}

void CPlayer::SetComboCount(int count) {
    // Cut to 16 bits first; the maximum is then compared with the stored count, not with the
    // argument.
    m_nComboCount = static_cast<std::uint16_t>(count);
    if (m_nComboCount > m_nMaxComboCount) m_nMaxComboCount = m_nComboCount;
}

bool CPlayer::IsInSecondForm() const {
    const int c = GetClass();
    return (c == 4 || c == 5 || c == 9) && GetFormState() != 0;
}

float CPlayer::GetMoveSpeedRate() const {
    // Maze kind 10 ignores the speed percentage; elsewhere 150 percent gives 1.5.
    if (g_bInMaze && g_nCurrentMazeKind == 10) return 1.0f;
    return static_cast<float>(GetMoveSpeedPercent()) * 0.01f;
}
