/*
 * Plays cutscenes singly or as named groups and takes the game from the player while they run.
 * StartGroup and Start enter ProcessCut, whose start branch takes input, physics, the sound
 * listener and the overhead displays. The per-frame scene callback then drives UpdatePlayback, and
 * when a cut is over the end branch starts the next one or hands everything back. A skip reaches a
 * similar hand-back from a confirmed message box, a skip answer or a scene load. RegisterCallbacks
 * must have run for clip events and scene changes to arrive here.
 */
#include "Camera/CutSceneManager_cl.h"

V_IMPLEMENT_DYNAMIC(CutSceneManager_cl, VisTypedEngineObject_cl, &GetEngineModule())

#include <algorithm>
#include <cstring>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "Engine/VisSceneManager.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CutScene.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/ContentsSnapshot.h"
#include "Network/Records/LoginRecords.h"
#include "Physics/vHavokAiModule.h"
#include "Scene/EventDirectionManager.h"
#include "Scene/WorldFlags.h"
#include "Script/GameScriptManager.h"
#include "Script/VGameHelper.h"
#include "UI/Dialog/Hud/CaptionStringUI_cl.h"
#include "Sound/VFmodManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr int kShakeModifier = 7;
constexpr int kVideoDirection = 3;
constexpr int kCutsceneDirectionKind = 2;
constexpr int kCameraTypePlayer = 1;
constexpr int kCameraTypeEntity = 2;
constexpr int kSkipKeyState = 1;
// The map type of a record where a skip needs no server answer.
constexpr int kLocalSkipMapType = 5;
constexpr std::uint32_t kHiddenOverheadStatus = 0x2000;
constexpr int kOverheadDisplayKind = 0;
constexpr int kEquipDisplayTown = 1;
constexpr int kEquipDisplayField = 2;

bool IsWorldEntered() { return CPacketParser::GetInstance().m_iWorldEntered != 0; }
// The type byte of the current map record; -1 without one (outside mazes).
int CurrentMapRecordType() { return g_bInMaze ? static_cast<int>(g_nCurrentMazeKind) : -1; }

// An object the sound listener may be given back to: it is still in the world.
bool IsLiveListener(VisObject3D_cl* object) {
    // Disposed objects are refused before the cast. An object that is not an entity has no removed
    // state to ask for, so it passes on the disposed check alone.
    if (!object || object->IsDisposed()) return false;
    const auto* entity = dynamic_cast<const VisBaseEntity_cl*>(object);
    return !entity || !entity->IsRemoved();
}

}  // namespace

// ---------------------------------------------------------------- groups

CutSceneGroup_cl::CutSceneGroup_cl(std::string name) : m_sName(std::move(name)) {}

CutSceneGroup_cl::~CutSceneGroup_cl() { Clear(); }

// Adding a file name the group already holds reloads that cut in place, so a duplicate neither
// lengthens the group nor changes its order. The result of the load is ignored, and the cut stays
// in the list either way.
void CutSceneGroup_cl::AddCut(const char* fileName) {
    if (!fileName) return;
    CutScene* cut = FindCut(fileName);
    if (!cut) {
        m_Cuts.push_back(std::make_unique<CutScene>());
        cut = m_Cuts.back().get();
    }
    (void)cut->XMLFileLoad(fileName);
}

CutScene* CutSceneGroup_cl::FindCut(const char* fileName) const {
    if (!fileName) return nullptr;
    for (const auto& cut : m_Cuts)
        if (cut->GetCutSceneFileName() == fileName) return cut.get();
    return nullptr;
}

// Compares addresses, not file names: a separate cut loaded from the same file does not belong to
// the group.
bool CutSceneGroup_cl::Contains(const CutScene* cut) const {
    return cut && std::any_of(m_Cuts.begin(), m_Cuts.end(), [cut](const auto& c) { return c.get() == cut; });
}

// Moves the cursor first and then reads, so a cursor at -1 yields the first cut. With two cuts,
// successive calls give index 0, index 1 and then null. Calls past the end keep advancing the
// cursor.
CutScene* CutSceneGroup_cl::Next() {
    ++m_iCursor;
    // The sign is tested before the cast, because a negative cursor converted to size_t would
    // become a huge index.
    return m_iCursor >= 0 && static_cast<std::size_t>(m_iCursor) < m_Cuts.size() ? m_Cuts[m_iCursor].get() : nullptr;
}

// Applies the same range test as Next but leaves the cursor alone, so asking whether a cut follows
// does not use that cut up.
CutScene* CutSceneGroup_cl::PeekNext() const {
    const int next = m_iCursor + 1;
    return next >= 0 && static_cast<std::size_t>(next) < m_Cuts.size() ? m_Cuts[next].get() : nullptr;
}

std::string CutSceneGroup_cl::GetLastCutFileName() const {
    return m_Cuts.empty() ? std::string() : m_Cuts.back()->GetCutSceneFileName();
}

void CutSceneGroup_cl::PreLoadAll() {
    for (const auto& cut : m_Cuts) (void)cut->PreLoad();
}

void CutSceneGroup_cl::StopSounds() {
    for (const auto& cut : m_Cuts) cut->StopSound();
}

void CutSceneGroup_cl::Clear() { m_Cuts.clear(); }

// ---------------------------------------------------------------- manager

CutSceneManager_cl::CutSceneManager_cl() = default;

// The callbacks are left and what the manager took is given back; the
// engine and the sound manager are still there while start-up's services
// are deleted.
CutSceneManager_cl::~CutSceneManager_cl() {
    // This also runs Clear, which undoes the physics pause, the frozen timers and the swapped
    // listener.
    DeregisterCallbacks();
    _RegisterUpdate(false);
}

// The pointer returned is owned by m_Groups. Adding groups does not move the object it points to,
// but _RemoveGroup and Clear destroy it, so it must not be kept across them.
CutSceneGroup_cl* CutSceneManager_cl::_FindGroup(const std::string& name) const {
    for (const auto& group : m_Groups)
        if (group->GetName() == name) return group.get();
    return nullptr;
}

const CutSceneGroup_cl* CutSceneManager_cl::FindGroup(const char* name) const {
    return name ? _FindGroup(name) : nullptr;
}

CutScene* CutSceneManager_cl::_FindCutInCurrentGroup(const char* name) const {
    const CutSceneGroup_cl* group = _FindGroup(m_sCurrentGroupName);
    return group ? group->FindCut(name) : nullptr;
}

// A cut started outside any group finds no group here and gets false, so its end is the end of the
// sequence.
bool CutSceneManager_cl::_CurrentGroupHasNext() const {
    const CutSceneGroup_cl* group = _FindGroup(m_sCurrentGroupName);
    return group && group->PeekNext() != nullptr;
}

bool CutSceneManager_cl::IsRegisteredForUpdate() const {
    return Vision::Callbacks().OnUpdateSceneBegin.IsRegistered(this);
}

// The engine's callback list is asked directly, so there is no separate flag that could disagree
// with it.
bool CutSceneManager_cl::IsShowPlayersEffects() const {
    // With no current cut nothing restricts the effects, so the answer is true.
    return !m_pCurrentCut || m_pCurrentCut->IsShowPlayersEffects();
}

bool CutSceneManager_cl::IsShowMonstersEffects() const {
    return !m_pCurrentCut || m_pCurrentCut->IsShowMonstersEffects();
}

// ---- The script's methods

void CutSceneManager_cl::Clear() {
    // What the manager took for a running sequence ends with it; the user
    // lock is the caller's (the play scene unlocks it itself).
    _RegisterUpdate(false);
    SetPhysicsSuspended(false);
    _FreezeTimers(false);
    _RestoreListener();
    // The groups and m_pLooseCut own the cuts that m_pCurrentCut points to, so the pointer has to
    // be cleared along with them.
    m_Groups.clear();
    m_pLooseCut.reset();
    m_pCurrentCut = nullptr;
    m_bPlaying = false;
}

void CutSceneManager_cl::Start(const char* name) {
    // Listeners of the talk-stop callback are told before ProcessCut looks at the name or at
    // m_bPlaying, so they hear of a start that is then refused as well.
    VCinemaTalkStop_cl stop(&GamePluginCallbacks::Callbacks().OnCinemaTalkStop);
    GamePluginCallbacks::Callbacks().OnCinemaTalkStop.TriggerCallbacks(&stop);
    ProcessCut(eProcess_Start, name);
}

void CutSceneManager_cl::AddGroup(const char* group, const char* name) {
    if (!group || !name) return;
    // A group comes into being with its first cut; later calls with the same group name append to
    // it, and the order of the calls is the playing order.
    CutSceneGroup_cl* found = _FindGroup(group);
    if (!found) {
        m_Groups.push_back(std::make_unique<CutSceneGroup_cl>(group));
        found = m_Groups.back().get();
    }
    found->AddCut(name);
}

void CutSceneManager_cl::StartGroup(const char* group) {
    if (!group) return;
    // A new group is not a continuation, so its first cut takes the user lock, the physics pause
    // and the listener. The pending flag makes that cut prepare first and holds its camera back
    // until UpdatePlayback has counted the waiting frames.
    m_bContinuingInGroup = false;
    m_bGroupStartPending = true;
    m_iWaitingFrames = 0;
    m_sCurrentGroupName = group;
    // Kept apart from m_sCurrentGroupName because _FinishGroup clears that one, while
    // _SendSkipRequest reports this one.
    m_sReportedGroupName = group;
    CutSceneGroup_cl* found = _FindGroup(group);
    if (!found) return;
    found->PreLoadAll();
    if (CutScene* first = found->Next()) {
        // Start receives a raw pointer, so the name is held in a local copy that does not depend
        // on the cut staying alive.
        const std::string name = first->GetCutSceneFileName();
        Start(name.c_str());
    }
}

void CutSceneManager_cl::Skip() {
    if (!m_bPlaying || !m_pCurrentCut) return;
    // The cut is told to stop while m_pCurrentCut is still valid; ProcessCut ends with the pointer
    // cleared.
    m_pCurrentCut->OnEvent(CutScene::kEventStop, nullptr);
    ProcessCut(eProcess_Skip);
}

// m_bPlaying stays true through a pause. A paused sequence can therefore still be skipped, and a
// second start is still refused.
void CutSceneManager_cl::Pause() {
    if (!m_bPlaying || !m_pCurrentCut) return;
    m_pCurrentCut->OnEvent(CutScene::kEventPause, nullptr);
    _FreezeTimers(true);
}

void CutSceneManager_cl::Resume() {
    // Only a cut that reports itself paused is resumed; this test also guarantees that
    // m_pCurrentCut is not null below.
    if (!IsPause()) return;
    m_pCurrentCut->OnEvent(CutScene::kEventPlay, nullptr);
    _FreezeTimers(false);
}

bool CutSceneManager_cl::IsGroupPlay(const char* group) const {
    // The cut must be in its playing state, so a group that is still waiting for its first frames,
    // or is paused, gives false. IsCutPlay is looser and compares only the name of the current
    // cut.
    if (!group || !m_pCurrentCut || m_pCurrentCut->GetCurrentPlayEvent() != CutScene::eCutPlayEvent_Playing)
        return false;
    const CutSceneGroup_cl* found = _FindGroup(group);
    return found && found->Contains(m_pCurrentCut);
}

bool CutSceneManager_cl::IsCutPlay(const char* name) const {
    return name && m_pCurrentCut && m_pCurrentCut->GetCutSceneFileName() == name;
}

bool CutSceneManager_cl::IsPause() const {
    return m_pCurrentCut && m_pCurrentCut->GetCurrentPlayEvent() == CutScene::eCutPlayEvent_Paused;
}

// Only opens the question; playback goes on behind the box until OnSkipConfirmAnswer receives the
// button.
void CutSceneManager_cl::SkipMessageBox(int boxId) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = GetUITextW(kSkipTitleText);
    request.m_sBody = GetUITextW(kSkipBodyText);
    request.m_iBoxId = boxId;
    // The manager is looked up when the player answers: it may be gone.
    request.m_Callback = [](int button) {
        if (g_pCutSceneManager) g_pCutSceneManager->OnSkipConfirmAnswer(button);
    };
    request.m_sButton[0] = L"OK";
    request.m_sButton[1] = L"CANCEL";
    (void)box->OpenMessageBox(std::move(request));
}

// ---- The sequence

void CutSceneManager_cl::ProcessCut(int mode, const char* name) {
    InGamePanel_cl* panel = GetInGamePanel();
    CMyPlayer* player = GetMyPlayer();
    switch (mode) {
    case eProcess_Start: {
        m_fSkipHintDelay = kSkipHintDelay;
        if (panel) panel->ShowSkipMessage(false);
        m_bSkipAccepted = false;
        // A running cut refuses another start. The end branch therefore clears m_bPlaying before
        // it asks for the next cut of the group.
        if (!name || !*name || m_bPlaying) return;
        // The current group is searched first, so a cut already loaded there is used instead of
        // being loaded a second time.
        m_pCurrentCut = _FindCutInCurrentGroup(name);
        if (!m_pCurrentCut) {
            // Outside any group: the manager owns the cut until the sequence ends.
            m_pLooseCut = std::make_unique<CutScene>();
            (void)m_pLooseCut->Load(name);
            m_pCurrentCut = m_pLooseCut.get();
        }
        m_bPlaying = true;
        m_pCurrentCut->SetPlayer(player);
        // The first cut of a group only prepares here and is switched to playing by
        // UpdatePlayback; a later or loose cut plays at once.
        m_pCurrentCut->OnEvent(m_bGroupStartPending ? CutScene::kEventPrepare : CutScene::kEventPlay, nullptr);
        if (player) player->EndCurrentSkill();
        m_bDoubleShown = false;
        // Later cuts of a group find the lock, the physics pause, the hidden displays and the
        // update registration already in place from the first cut, and must not take them again.
        if (!m_bContinuingInGroup) {
            SetUserLock(true);
            SetPhysicsSuspended(true);
            SetOverheadDisplaysVisible(false);
            if (g_spMainCamera)
                if (auto* shake = dynamic_cast<CameraShake*>(g_spMainCamera->GetModifier(kShakeModifier)))
                    shake->StopShake();
            _RegisterUpdate(true);
        }
        // While the first cut is still waiting, its camera is not started; UpdatePlayback calls
        // _SetCameraUp once the wait is over.
        if (!m_bGroupStartPending) _SetCameraUp();
        CDebugLog::ShowLog(1, "cutscene start %s", name);
        m_sCurrentCutName = name;
        // Saved at the start of each cut, continuing ones included, so the player returns to where
        // the latest cut found them unless SetReturnPoint is called after that start.
        if (player) {
            m_vSavedPlayerPosition = player->GetPosition();
            m_fSavedPlayerYaw = player->GetYaw();
        }
        if (!m_bContinuingInGroup) {
            VFmodManager& fmod = VFmodManager::GlobalManager();
            // The old listener has to be read before the camera replaces it. Doing this for a
            // continuing cut would save the camera as the listener to go back to.
            m_spSavedListener = fmod.GetListenerObject();
            fmod.SetListenerObject(g_spMainCamera.GetPtr());
            m_bListenerSwapped = true;
            Vision::GetSceneManager().OnCutsceneBegin();
            _RaiseEvent(0);
        }
        return;
    }
    case eProcess_End: {
        // Must come before _StartNextOrFinish, whose nested start would otherwise return early on
        // m_bPlaying.
        m_bPlaying = false;
        if (player && m_bDoubleShown) player->RemoveCutSceneDouble();
        // Decided before the cursor moves. For a group of A and B, the end of A sees B ahead and
        // keeps everything locked; the end of B sees nothing ahead and hands the game back.
        m_bContinuingInGroup = _CurrentGroupHasNext();
        if (!m_bContinuingInGroup) {
            EventDirectionManager::GetInstance().StopDirection(kVideoDirection);
            // Runs while m_pCurrentCut is still valid, because it reads the camera path and sends
            // the stop event; _FinishGroup drops the cut later.
            _ReleaseCurrentCut();
            ContentsSnapshot::GetInstance().FinishPortalDirecting(true);
            if (player) {
                player->UpdateTargetMarkers(true);
                _RestorePlayer();
            }
            CDebugLog::ShowLog(1, "my player visible true");
            if (g_pObjectMng) g_pObjectMng->RestorePlayersAfterCutscene();
            SetOverheadDisplaysVisible(true);
            _RestoreListener();
        }
        CDebugLog::ShowLog(1, "cutscene end %s", m_sCurrentCutName.c_str());
        // Both names are copied because the next call changes the members: a nested start
        // overwrites the cut name and _FinishGroup empties the group name. The script must hear of
        // the cut that has just ended.
        const std::string cut = m_sCurrentCutName;
        const std::string group = m_sCurrentGroupName;
        // Fixed in a local so that the steps below agree on one answer even if the member changes
        // during the calls in between.
        const bool sequenceEnds = !m_bContinuingInGroup;
        _StartNextOrFinish();
        if (sequenceEnds) {
            Vision::GetSceneManager().OnCutsceneEnd();
            if (panel) panel->DeleteSubtitle();
        }
        // In the middle of a group the next cut has already been started when the script hears
        // that the previous one closed.
        _CallMovieClose(group, cut);
        if (sequenceEnds) _RunEndAction();
        return;
    }
    case eProcess_Skip: {
        if (!m_bPlaying) return;
        m_bSkipAccepted = true;
        // Cleared first, so a second skip arriving during the hand-back returns at the check
        // above.
        m_bPlaying = false;
        _ReleaseCurrentCut();
        EventDirectionManager::GetInstance().StopDirection(kVideoDirection);
        ContentsSnapshot::GetInstance().FinishPortalDirecting(true);
        if (player) {
            if (m_bDoubleShown) player->RemoveCutSceneDouble();
            _RestorePlayer();
            player->FadeOutSummons(true);
            player->UpdateTargetMarkers(true);
        }
        if (g_pObjectMng) g_pObjectMng->RestorePlayersAfterCutscene();
        SetOverheadDisplaysVisible(true);
        _RestoreListener();
        // A skip drops the rest of the group, so the script is given its last cut: with A, B and
        // C, skipping during A reports C. This has to be read before the group is cleared and
        // removed. Outside a group the current name stays.
        if (const CutSceneGroup_cl* group = _FindGroup(m_sCurrentGroupName))
            m_sCurrentCutName = group->GetLastCutFileName();
        // Copied because _FinishGroup empties m_sCurrentGroupName before the script is called.
        const std::string cut = m_sCurrentCutName;
        const std::string group = m_sCurrentGroupName;
        _ClearCurrentGroupAndFinish();
        // A skip during a later cut leaves this flag set; without the reset the next start would
        // be taken for a continuation and would not lock anything.
        m_bContinuingInGroup = false;
        Vision::GetSceneManager().OnCutsceneEnd();
        if (panel) panel->DeleteSubtitle();
        _CallMovieClose(group, cut);
        _RunEndAction();
        return;
    }
    default:
        return;
    }
}

// Puts the player back at the saved return point. The camera is reset last, once position, yaw and
// motion have been restored.
void CutSceneManager_cl::_RestorePlayer() {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return;
    player->SetPosition_ForLua(m_vSavedPlayerPosition);
    player->SetYaw(m_fSavedPlayerYaw);
    player->ReturnToIdleMotion();
    if (g_spMainCamera) g_spMainCamera->ResetToFollowCamera(true);
}

void CutSceneManager_cl::_SetCameraUp() {
    if (!m_pCurrentCut) return;
    // The target stays at the origin for other camera types, and also when the player or the named
    // entity cannot be found; the path is started all the same.
    hkvVec3 target(0.0f, 0.0f, 0.0f);
    if (m_pCurrentCut->GetCameraType() == kCameraTypePlayer) {
        if (CMyPlayer* player = GetMyPlayer()) target = player->GetPosition();
    } else if (m_pCurrentCut->GetCameraType() == kCameraTypeEntity) {
        if (VisBaseEntity_cl* entity = VisGame_cl::SearchEntity(m_pCurrentCut->GetCameraTargetObjectKey().c_str()))
            target = entity->GetPosition();
    }
    const std::string& path = m_pCurrentCut->GetCameraPath();
    if (!path.empty())
        EventDirectionManager::GetInstance().StartDirection(path.c_str(), target, 0.0f, 1.0f, kCutsceneDirectionKind, 0);
}

void CutSceneManager_cl::UpdatePlayback() {
    const IVTimer* timer = Vision::GetTimer();
    float dt = timer ? timer->GetTimeDifference() : 0.0f;
    // Covers both an idle manager and a cut that was dropped, so the rest of the frame can use
    // m_pCurrentCut freely.
    if (!m_bPlaying || !m_pCurrentCut) return;
    // After a long frame, a cut that holds this clip type advances by the fixed step instead of
    // the full time. Other cuts take the whole difference.
    if (dt >= kHitchFrame && m_pCurrentCut->IsExistenceClipType(kHitchClipType)) dt = kHitchStep;
    // Negative means the hint has been shown. With 0.01 left and a step of 0.016 the delay becomes
    // -0.006, the message appears, and this block is not entered again until a start sets the
    // delay anew.
    if (m_fSkipHintDelay >= 0.0f) {
        m_fSkipHintDelay -= dt;
        if (m_fSkipHintDelay < 0.0f)
            if (InGamePanel_cl* panel = GetInGamePanel()) panel->ShowSkipMessage(true);
    }
    if (m_pCurrentCut->GetCurrentPlayEvent() == CutScene::eCutPlayEvent_Waiting) {
        // The count must exceed the limit: with a limit of 3, the fourth waiting frame starts the
        // cut. Clearing the pending flag here lets the next cut of the group play directly.
        if (++m_iWaitingFrames > kWaitingFrames) {
            m_iWaitingFrames = 0;
            m_bGroupStartPending = false;
            m_pCurrentCut->SetCurrentPlayEvent(CutScene::eCutPlayEvent_Playing);
            _SetCameraUp();
        }
    }
    // The result is kept and acted on last, so messages that came due in the final step are still
    // handled while the cut exists.
    const bool playing = m_pCurrentCut->OnUpdate(dt);
    // The cut's captions and lines whose time has come.
    for (const CutScene::Message& message : m_pCurrentCut->TakeDueMessages())
        if (!CutSceneStrings::HandleMessage(message.name, message.argument))
            CDebugLog::ShowLog(1, "Could not execute function: %s", message.name.c_str());
    // Nothing may touch the cut after this call, since the end branch can destroy it together with
    // its group.
    if (!playing) ProcessCut(eProcess_End);
}

// Next moves the cursor, so this is the one step that really advances the group. With no group or
// no cut left, the sequence is finished.
void CutSceneManager_cl::_StartNextOrFinish() {
    CutSceneGroup_cl* group = _FindGroup(m_sCurrentGroupName);
    CutScene* next = group ? group->Next() : nullptr;
    if (next) {
        const std::string name = next->GetCutSceneFileName();
        ProcessCut(eProcess_Start, name.c_str());
        return;
    }
    _FinishGroup(false);
}

void CutSceneManager_cl::_FinishGroup(bool skipped) {
    CDebugLog::ShowLog(1, skipped ? "cutscene skip final" : "cutscene final");
    // The name is the key for the removal, so it is cleared only afterwards. A group is used up by
    // playing: it has to be added again before it can be started again.
    _RemoveGroup(m_sCurrentGroupName);
    m_sCurrentGroupName.clear();
    // Entering the world gives mode 2, otherwise mode 1. The global is set even without a player,
    // so both follow the same choice.
    const int mode = IsWorldEntered() ? kEquipDisplayField : kEquipDisplayTown;
    if (CMyPlayer* player = GetMyPlayer()) player->ApplyEquipDisplayMode(mode, false);
    g_nEquipDisplayMode = mode;
    // A grouped cut has already gone with its group here, and the pointer may only be compared,
    // not read through. _ReleaseCut does just that and frees nothing but the loose cut.
    _ReleaseCut(m_pCurrentCut);
    m_pCurrentCut = nullptr;
    // Every end of a sequence gives back the timers a pause froze.
    _FreezeTimers(false);
    // Raised after the current cut is cleared, so a listener that asks IsShowPlayersEffects or
    // IsShowMonstersEffects gets the normal answer, true.
    _RaiseEvent(1);
    VGameHelper::GetInstance().DoScreenFadeRecovery();
}

void CutSceneManager_cl::_RemoveGroup(const std::string& name) {
    const auto it = std::find_if(m_Groups.begin(), m_Groups.end(), [&](const auto& g) { return g->GetName() == name; });
    if (it != m_Groups.end()) m_Groups.erase(it);
}

void CutSceneManager_cl::_ClearCurrentGroupAndFinish() {
    // The cuts are dropped before the group itself, so m_pCurrentCut must not be read from here
    // on.
    if (CutSceneGroup_cl* group = _FindGroup(m_sCurrentGroupName)) group->Clear();
    _FinishGroup(true);
}

// Walks the groups still in m_Groups, so it has to be called before a skip removes the current
// one.
void CutSceneManager_cl::_StopAllSounds() {
    for (const auto& group : m_Groups) group->StopSounds();
}

// Grouped cuts are owned by their group; only the loose cut is the manager's to free.
void CutSceneManager_cl::_ReleaseCut(CutScene* cut) {
    if (cut && cut == m_pLooseCut.get()) m_pLooseCut.reset();
}

void CutSceneManager_cl::_CallMovieClose(const std::string& group, const std::string& cut) {
    (void)GameScriptManager::CallScriptFunction(ScriptFunction::OnCinematicMovieClose, group.c_str(), cut.c_str());
}

// Kind 0 is raised when a sequence starts and kind 1 when it finishes; the cuts in between raise
// neither.
void CutSceneManager_cl::_RaiseEvent(int kind) {
    VCutsceneEventDataObject_cl data(&OnCutsceneEvent, kind);
    OnCutsceneEvent.TriggerCallbacks(&data);
}

// What a playing cut holds ends: the per-frame registration, the physics
// pause, the cut's camera path (the follow camera back) and the user lock.
void CutSceneManager_cl::_ReleaseCurrentCut() {
    _RegisterUpdate(false);
    SetPhysicsSuspended(false);
    if (m_pCurrentCut) {
        // The follow camera is switched back on only for a cut that had a camera path, as the
        // others started no camera direction.
        if (!m_pCurrentCut->GetCameraPath().empty() && g_spMainCamera) g_spMainCamera->SetFollowCameraEnable(true);
        m_pCurrentCut->OnEvent(CutScene::kEventStop, nullptr);
    }
    SetUserLock(false);
}

void CutSceneManager_cl::_RegisterUpdate(bool on) {
    VCallback& update = Vision::Callbacks().OnUpdateSceneBegin;
    // Registering only when absent keeps UpdatePlayback at one registration however often this is
    // called with true.
    if (on && !update.IsRegistered(this))
        update.RegisterCallback(this);
    else if (!on)
        update.DeregisterCallback(this);
}

void CutSceneManager_cl::_FreezeTimers(bool freeze) {
    // Timers are released only if this manager froze them, so a freeze set elsewhere is left
    // alone. SetPhysicsSuspended follows the same rule.
    if (!freeze && !m_bTimersFrozen) return;
    for (IVTimer* timer : {Vision::GetTimer(), Vision::GetUITimer()})
        if (timer) timer->SetFrozen(freeze);
    m_bTimersFrozen = freeze;
}

void CutSceneManager_cl::_RestoreListener() {
    // The flag is needed because a null saved listener is a valid state and cannot show whether a
    // swap took place. It also makes a repeated call do nothing.
    if (!m_bListenerSwapped) return;
    m_bListenerSwapped = false;
    VisObject3D_cl* saved = m_spSavedListener.GetPtr();
    // The saved object may have been removed from the world during the cut; the listener is then
    // set to null instead of to a dead object.
    VFmodManager::GlobalManager().SetListenerObject(IsLiveListener(saved) ? saved : nullptr);
    m_spSavedListener = nullptr;
}

// ---- Taking the game from the player

void CutSceneManager_cl::SetUserLock(bool lock) {
    // Without the object manager nothing is changed, and m_bUserLock keeps its old value.
    if (!g_pObjectMng) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel) {
        panel->SetUIHiddenForCutscene(lock);
        if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCrossHairVisible(!lock);
    }
    CMyPlayer* player = GetMyPlayer();
    if (lock) {
        if (player) {
            player->StopMoving();
            CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'CutSceneManager_cl::SetUserLock( bool bEnable )' bEnable == true ");
            // The lock is added under the cutscene's own reason, and unlocking removes that reason
            // only.
            player->AddInputLock(CMyPlayer::eInputLock_CutScene);
        }
    } else if (player) {
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(TRUE) => from 'CutSceneManager_cl::SetUserLock( bool bEnable )' bEnable == false");
        player->RemoveInputLock(CMyPlayer::eInputLock_CutScene);
        if (vHavokAiModule* ai = vHavokAiModule::GetInstance())
            (void)ai->GetHeight(m_vSavedPlayerPosition, kGroundSearchRange);
    }
    m_bUserLock = lock;
    g_pObjectMng->SetMoverParticlesVisible(lock ? 0 : 1);
    g_pObjectMng->SetNpcMarksVisible(lock ? 0 : 1);
    ContentsSnapshot::GetInstance().GetDropObjectHandler().SetVisibleAll(!lock);
}

void CutSceneManager_cl::SetPhysicsSuspended(bool suspend) {
    if (!suspend && !m_bPhysicsSuspended) return;
    if (IVisApp_cl* app = Vision::GetApplication())
        if (IVisPhysicsModule_cl* physics = app->GetPhysicsModule()) physics->SetPaused(suspend);
    m_bPhysicsSuspended = suspend;
}

void CutSceneManager_cl::SetUIVisible(bool show) {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetUIHiddenForCutscene(!show);
    SetOverheadDisplaysVisible(show);
}

void CutSceneManager_cl::SetOverheadDisplaysVisible(bool show) {
    InGamePanel_cl* panel = GetInGamePanel();
    HeadUpDisplay_cl* hud = panel ? FindInGameDialog<HeadUpDisplay_cl>() : nullptr;
    // With no panel or no head-up display the whole call does nothing, the blur handling below
    // included.
    if (!hud) return;
    if (g_pObjectMng) {
        const auto showPlayer = [&](CPlayer* p) {
            // A player with status bit 0x2000 stays hidden even when the displays come back;
            // without it the display follows show.
            if (p) hud->SetEntityDisplayVisible(p->GetID(), kOverheadDisplayKind, p->IsStatus(kHiddenOverheadStatus) ? false : show);
        };
        for (CPlayer* p : g_pObjectMng->GetPlayers()) showPlayer(p);
        showPlayer(g_pObjectMng->GetMyPlayer());
        for (CMonster* monster : g_pObjectMng->GetMonsters())
            if (monster && !monster->IsBoss()) hud->SetEntityDisplayVisible(monster->GetID(), kOverheadDisplayKind, show);
        for (CNpc* npc : g_pObjectMng->GetNpcs())
            if (npc) hud->SetEntityDisplayVisible(npc->GetID(), kOverheadDisplayKind, show);
    }
    hud->SetMonsterTargetsVisible(show);
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    if (!show) {
        m_bBlurWasOff = scene.GetCriticalShotedBlurType() == 0;
        if (m_bBlurWasOff) scene.ShowCriticalShotedBlur(false, 0);
    } else {
        scene.ShowCriticalShotedBlur(m_bBlurWasOff, 0);
    }
}

// ---- Skips

bool CutSceneManager_cl::OnSkipKey(int keyCode, int keyState) {
    // The tests run from cheap to specific: key state, the key bound to the system menu, then the
    // hint. True is returned only when the press was taken as a skip.
    if (keyState != kSkipKeyState) return false;
    if (keyCode != COptionManager::GetInstance().m_Key.GetKey(CKeyOption::SystemMenuAndClose)) return false;
    // The key is ignored until the skip hint delay has run out, the point at which UpdatePlayback
    // shows the hint.
    if (!(m_fSkipHintDelay < 0.0f)) return false;
    // A cut with its skip flag set asks the player in a message box first; any other playing cut
    // sends the request at once.
    if (m_pCurrentCut && m_pCurrentCut->GetSkip()) {
        if (!m_bPlaying) return false;
        SkipMessageBox(kSkipBoxId);
        return true;
    }
    if (!m_bPlaying) return false;
    _SendSkipRequest();
    return true;
}

// Sends the request and leaves the cut running; the skip itself follows when OnPlayCutsceneAnswer
// receives answer 1.
void CutSceneManager_cl::_SendSkipRequest() {
    if (const CutSceneGroup_cl* group = _FindGroup(m_sCurrentGroupName))
        m_sCurrentCutName = group->GetLastCutFileName();
    m_bSkipRequested = true;
    STCutsceneInfo info;
    const CMyPlayer* player = GetMyPlayer();
    // Despite the field's name, it carries the player's ID, or 0 without a player.
    info.cutsceneId = player ? player->GetID() : 0;
    info.flag = 0;
    // The name is data: copied, cut to the block, always terminated.
    const std::size_t length = std::min(m_sReportedGroupName.size(), STCutsceneInfo::kBlockSize - 1);
    std::memcpy(info.block.data(), m_sReportedGroupName.data(), length);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE(info);
}

void CutSceneManager_cl::OnSkipConfirmAnswer(int button) {
    // Button 0 is the OK button set in SkipMessageBox. The cut may have ended while the box was
    // open, hence the second test.
    if (button != 0 || !m_pCurrentCut) return;
    // In the world, a maze of kind 5 skips locally and one of kind 3 sends a request. Outside a
    // maze the type is -1, which also sends a request. Before the world is entered, the skip is
    // local.
    if (IsWorldEntered() && CurrentMapRecordType() != kLocalSkipMapType) {
        _SendSkipRequest();
        return;
    }
    // Sounds are stopped first, because the skip removes the group through which they are reached.
    _StopAllSounds();
    ProcessCut(eProcess_Skip);
}

void CutSceneManager_cl::OnPlayCutsceneAnswer(int answer) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // Answer 0 only notes that the skip was accepted, 1 carries it out, 2 shows the waiting
    // message, and other values are ignored. If the cut has ended by the time 1 arrives,
    // ProcessCut returns without touching the sequence.
    switch (answer) {
    case 0:
        panel->SetSkipMessage(GetUITextW(kSkipAcceptedText).c_str(), 1);
        m_bSkipAccepted = true;
        break;
    case 1:
        panel->SetSkipMessage(GetUITextW(kSkipNowText).c_str(), 1);
        // A caption the cut put up does not outlive the skip.
        if (BossStringUI_cl* caption = FindInGameDialog<BossStringUI_cl>()) caption->SetVisible(false);
        _StopAllSounds();
        ProcessCut(eProcess_Skip);
        panel->EndWaitMessage();
        break;
    case 2:
        panel->StartWaitMessage(GetUITextW(kWaitTitleText).c_str(), GetUITextW(kWaitBodyText).c_str());
        break;
    default:
        break;
    }
}

// Has to be called after a cut starts, because each start overwrites both values. They take effect
// when the sequence ends or is skipped.
void CutSceneManager_cl::SetReturnPoint(const hkvVec3& position, float yaw) {
    m_vSavedPlayerPosition = position;
    m_fSavedPlayerYaw = yaw;
}

// ---- Engine callbacks

namespace {
// The cutscene player's clip events the manager listens to.
std::vector<VCallback*> ClipEventCallbacks() {
    GamePluginCallbacks& plugin = GamePluginCallbacks::Callbacks();
    std::vector<VCallback*> callbacks = {&plugin.OnCutsceneFunction,    &plugin.OnCutsceneScreenFade,
                                         &plugin.OnCutsceneMuteBGSound, &plugin.OnCutscenePlayerDouble,
                                         &plugin.OnCutscenePreloadNext, &plugin.OnCutsceneVideoStop,
                                         &plugin.OnCutsceneVideoPlay};
    for (VCallback& other : plugin.OnCutsceneClipOther) callbacks.push_back(&other);
    return callbacks;
}

const char* TextOrEmpty(const char* text) { return text ? text : ""; }
}  // namespace

// Each callback is checked first, so calling this twice does not register the manager twice. The
// per-frame update is not included; _RegisterUpdate handles it while a sequence runs.
void CutSceneManager_cl::RegisterCallbacks() {
    for (VCallback* callback : {&Vision::Callbacks().OnWorldDeInit, &Vision::Callbacks().OnBeforeSceneLoaded})
        if (!callback->IsRegistered(this)) callback->RegisterCallback(this);
    for (VCallback* callback : ClipEventCallbacks())
        if (!callback->IsRegistered(this)) callback->RegisterCallback(this);
}

void CutSceneManager_cl::DeregisterCallbacks() {
    Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
    Vision::Callbacks().OnBeforeSceneLoaded.DeregisterCallback(this);
    for (VCallback* callback : ClipEventCallbacks()) callback->DeregisterCallback(this);
    Clear();
}

void CutSceneManager_cl::OnCutSceneClipEvent(IVisCallbackDataObject_cl* data) {
    GamePluginCallbacks& plugin = GamePluginCallbacks::Callbacks();
    // The sender decides which type the data has. Each static_cast below relies on its branch's
    // comparison, so a new event needs its matching data type.
    VCallback* sender = data->m_pSender;
    if (sender == &plugin.OnCutsceneFunction) {
        auto* call = static_cast<VCutsceneFunctionDataObject_cl*>(data);
        const char* name = TextOrEmpty(call->m_pszFunction);
        if (!ExecuteCutsceneFunction(name, TextOrEmpty(call->m_pszArguments[0]), TextOrEmpty(call->m_pszArguments[1]),
                                     TextOrEmpty(call->m_pszArguments[2]), TextOrEmpty(call->m_pszArguments[3])))
            CDebugLog::ShowLog(1, "Could not execute function: %s", name);
    } else if (sender == &plugin.OnCutsceneScreenFade) {
        auto* fade = static_cast<VCutsceneScreenFadeDataObject_cl*>(data);
        const VColorRef colour(fade->m_Colour[0], fade->m_Colour[1], fade->m_Colour[2], fade->m_Colour[3]);
        const bool flag = fade->m_byFlag != 0;
        VGameHelper& helper = VGameHelper::GetInstance();
        switch (fade->m_iKind) {
            case 0: helper.DoScreenFadeIn(fade->m_fTime, colour, flag); break;
            case 1: helper.DoScreenFadeOut(fade->m_fTime, colour, flag); break;
            // This kind passes false whatever the event's flag says; only kinds 0 and 1 hand the
            // flag on.
            case 2: helper.DoScreenFadeInOut(fade->m_fTime, colour, false); break;
            case 3: helper.DoScreenFadeRecovery(); break;
            case 4: helper.DoScreenMask(colour); break;
            default: break;
        }
    } else if (sender == &plugin.OnCutsceneMuteBGSound) {
        VGameHelper::GetInstance().SetMuteBGSound(static_cast<VCutsceneMuteDataObject_cl*>(data)->m_byMute == 1);
    } else if (sender == &plugin.OnCutscenePlayerDouble) {
        auto* event = static_cast<VCutscenePlayerDoubleDataObject_cl*>(data);
        CMyPlayer* me = GetMyPlayer();
        if (!me) return;
        // Hiding leaves m_bDoubleShown as it was, so a double shown earlier in the cut is still
        // removed when the cut ends or is skipped.
        if (event->m_byOn != 1) {
            me->HideCutSceneDouble();
            return;
        }
        me->CreateCutSceneDouble();
        if (VisBaseEntity_cl* reference = VisGame_cl::SearchEntity(TextOrEmpty(event->m_pszReferenceKey))) {
            const hkvVec3& at = reference->GetPosition();
            // The offset is relative to the reference: a reference at (100, 0, 50) with offset
            // (10, 0, 0) puts the double at (110, 0, 50). If no entity is found, the offset is
            // used as the world position itself.
            event->m_fOffset[0] += at.x;
            event->m_fOffset[1] += at.y;
            event->m_fOffset[2] += at.z;
        }
        me->SetCutSceneDoublePosition(hkvVec3(event->m_fOffset[0], event->m_fOffset[1], event->m_fOffset[2]));
        me->SetCutSceneDoubleYaw(event->m_fYaw);
        me->PlayCutSceneDoubleAnimation(TextOrEmpty(event->m_pszAnimation), false);
        // Tells the end and skip branches of ProcessCut that there is a double to remove.
        m_bDoubleShown = true;
    } else if (sender == &plugin.OnCutscenePreloadNext) {
        // Peeks instead of advancing, so the preloaded cut is still the one that
        // _StartNextOrFinish starts.
        if (CutSceneGroup_cl* group = _FindGroup(m_sCurrentGroupName))
            if (CutScene* next = group->PeekNext()) (void)next->PreLoad();
    } else if (sender == &plugin.OnCutsceneVideoStop) {
        EventDirectionManager::GetInstance().SetVideoActive(false);
    } else if (sender == &plugin.OnCutsceneVideoPlay) {
        static constexpr int kNoRectangle[4] = {0, 0, 0, 0};
        EventDirectionManager& directions = EventDirectionManager::GetInstance();
        // The video is marked active only when PlayVideo reports success.
        if (directions.PlayVideo(TextOrEmpty(static_cast<VCutsceneVideoDataObject_cl*>(data)->m_pszVideo), 2,
                                 kNoRectangle, true))
            directions.SetVideoActive(true);
    }
    // The other clip events are the cutscene player's own.
}

void CutSceneManager_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    VisCallbackManager_cl& engine = Vision::Callbacks();
    if (data->m_pSender == &engine.OnWorldDeInit) {
        Clear();
    } else if (data->m_pSender == &engine.OnBeforeSceneLoaded) {
        // A sequence still running when a scene is about to load goes through the full skip, so
        // the lock, physics, listener and script call are settled. A world shutdown uses the plain
        // Clear instead.
        if (m_bPlaying) Skip();
    } else if (data->m_pSender == &engine.OnUpdateSceneBegin) {
        UpdatePlayback();
    } else {
        OnCutSceneClipEvent(data);
    }
}
