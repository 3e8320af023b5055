/*
 * Turns deaths and revivals into queued entries and plays them from the per-frame scene callback.
 * The static raise functions trigger a global event, OnHandleCallback chooses the matching Direct
 * method, and the death methods only append steps. ProcessFront later runs the front entry's
 * start, its updates until it is done or timed out, and then its finish. The steps share m_iState,
 * the panel, the engine timer's slow motion and the animation camera, so what a start step takes a
 * later finish step must give back.
 */
#include "Camera/GameDirector.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "Camera/MaxCameraAnimation.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "Table/Rows/TB_MONSTER.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/ContentsSnapshot.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Modifier 3 of the main camera must be the animation modifier: the cast is unchecked. Null
// without a camera, so callers test the result.
MaxCameraAnimationModifier* AnimationCamera() {
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    return camera ? static_cast<MaxCameraAnimationModifier*>(camera->GetModifier(3)) : nullptr;
}

bool CutscenePlays() { return g_pCutSceneManager && g_pCutSceneManager->IsPlay(); }

void SetPanelShown(bool shown) {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetVisible(shown);
}

// Switch and factor are set apart: the first boss entry turns the mode on, and the second lowers
// the factor once the panel has been hidden for its moment.
void SwitchSlowMotionOn() {
    if (IVTimer* timer = Vision::GetTimer()) timer->m_bSlowMotion = true;
}

void SetSlowMotionFactor(float factor) {
    if (IVTimer* timer = Vision::GetTimer()) timer->m_fSlowMotionFactor = factor;
}

void EndSlowMotion() {
    if (IVTimer* timer = Vision::GetTimer()) {
        timer->m_bSlowMotion = false;
        timer->m_fSlowMotionFactor = 1.0f;
    }
}

bool SlowMotionOn() {
    IVTimer* timer = Vision::GetTimer();
    return timer && timer->m_bSlowMotion;
}

}  // namespace

// The engine callbacks and the global event hold a pointer to this handler and would otherwise
// call a deleted object.
GameDirector::~GameDirector() { DeregisterCallbacks(); }

// The event object lives on this stack frame, so a handler must not keep its pointer after the
// trigger returns.
void GameDirector::RaiseDeath(CMover* mover) {
    VReviveDeathDataObject_cl data(&OnReviveDeathEvent, mover, VReviveDeathDataObject_cl::kDeath);
    OnReviveDeathEvent.TriggerCallbacks(&data);
}

void GameDirector::RaiseMyPlayerRevive(CMyPlayer* player) {
    VReviveDeathDataObject_cl data(&OnReviveDeathEvent, player, VReviveDeathDataObject_cl::kRevive);
    OnReviveDeathEvent.TriggerCallbacks(&data);
}

// The IsRegistered tests let this be called again without a second registration, which could
// advance the queue twice in a frame.
void GameDirector::RegisterCallbacks() {
    VisCallbackManager_cl& engine = Vision::Callbacks();
    if (!engine.OnUpdateSceneBegin.IsRegistered(this)) engine.OnUpdateSceneBegin.RegisterCallback(this);
    if (!engine.OnBeforeSceneLoaded.IsRegistered(this)) engine.OnBeforeSceneLoaded.RegisterCallback(this);
    if (!OnReviveDeathEvent.IsRegistered(this)) OnReviveDeathEvent.RegisterCallback(this);
}

void GameDirector::DeregisterCallbacks() {
    VisCallbackManager_cl& engine = Vision::Callbacks();
    engine.OnUpdateSceneBegin.DeregisterCallback(this);
    engine.OnBeforeSceneLoaded.DeregisterCallback(this);
    OnReviveDeathEvent.DeregisterCallback(this);
}

void GameDirector::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    VisCallbackManager_cl& engine = Vision::Callbacks();
    if (data->m_pSender == &engine.OnUpdateSceneBegin) {
        if (!m_Queue.empty()) ProcessFront();
    } else if (data->m_pSender == &engine.OnBeforeSceneLoaded) {
        // The scene is about to go, so the finish steps run now to give back panel and speed
        // instead of waiting for their frames.
        if (m_iState != eDirectState_None) RunQueuedCallables();
        if (MaxCameraAnimationModifier* animation = AnimationCamera(); animation && animation->IsPlaying())
            animation->Stop();
        m_iState = eDirectState_None;
    } else if (data->m_pSender == &OnReviveDeathEvent) {
        auto* event = static_cast<VReviveDeathDataObject_cl*>(data);
        if (!event->m_pMover) return;
        if (event->m_iKind == VReviveDeathDataObject_cl::kDeath) {
            if (dynamic_cast<CMyPlayer*>(event->m_pMover)) {
                DirectMyPlayerDeath();
            } else if (auto* monster = dynamic_cast<CMonster*>(event->m_pMover); monster && monster->IsBossMonster()) {
                // The flag is otherwise set by the second boss entry's finish step, which this
                // boss will not get because no entry is queued for it.
                if (m_iState == eDirectState_MyPlayerDeath)
                    ContentsSnapshot::GetInstance().SetBossDeathStaged();  // not staged: its drops may come
                else
                    DirectBossDeath(monster);
            }
        } else if (event->m_iKind == VReviveDeathDataObject_cl::kRevive && dynamic_cast<CMyPlayer*>(event->m_pMover)) {
            DirectMyPlayerRevive();
        }
    }
}

// The returned reference stays valid while the entry is queued, since list nodes do not move. The
// timer is only set here; ProcessFront enables it when the entry reaches the front, so waiting
// does not use up its time.
GameDirector::StatusOfDirect_t& GameDirector::QueueEntry(float timeOut, Step start, Step update, Step finish) {
    StatusOfDirect_t& entry = m_Queue.emplace_back();
    entry.m_iSequence = ++m_iSequence;
    entry.m_Timer.SetTimer(timeOut, false);
    entry.m_Start = std::move(start);
    entry.m_Update = std::move(update);
    entry.m_Finish = std::move(finish);
    entry.m_bStartPending = true;
    entry.m_bFinished = false;
    return entry;
}

void GameDirector::ProcessFront() {
    if (m_Queue.empty()) return;
    StatusOfDirect_t& entry = m_Queue.front();
    bool done = false;
    // The first step runs the start alone; updates begin on the next call. A start that returns
    // true ends the entry without any update.
    if (entry.m_bStartPending) {
        entry.m_bStartPending = false;
        entry.m_Timer.Enable();
        done = entry.m_Start(entry);
    } else {
        IVTimer* timer = Vision::GetTimer();
        const float dt = timer ? timer->GetTimeDifference() : 0.0f;
        entry.m_fElapsed += dt;
        // 0 runs the update and 1 ends the entry by time-out without a last update; another result
        // leaves it waiting.
        const int r = entry.m_Timer.Update(dt);
        if (r == 0)
            done = entry.m_Update(entry);
        else if (r == 1)
            done = true;
    }
    if (!done) return;
    // The finish step may queue or end entries itself: take the entry out
    // first, then call it.
    StatusOfDirect_t ended = std::move(m_Queue.front());
    // From here the reference entry dangles; only the moved copy may be used.
    m_Queue.pop_front();
    ended.m_bFinished = true;
    ended.m_Finish(ended);
    m_Queue.sort([](const StatusOfDirect_t& a, const StatusOfDirect_t& b) { return a.m_iSequence < b.m_iSequence; });
}

void GameDirector::RunQueuedCallables() {
    // Entries that never started get their finish step too, so a finish step must not rely on its
    // start having run. Entries queued by a finish step are drained in the same loop.
    while (!m_Queue.empty()) {
        StatusOfDirect_t ended = std::move(m_Queue.front());
        m_Queue.pop_front();
        ended.m_bFinished = true;
        ended.m_Finish(ended);
    }
}

void GameDirector::DirectMyPlayerDeath() {
    QueueEntry(
        kNoTimeOut,
        [this](StatusOfDirect_t&) {
            // Set when the entry starts and not when it is queued, so m_iState describes the entry
            // at the front.
            m_iState = eDirectState_MyPlayerDeath;
            CDebugLog::ShowLog(1, "GameDirecting : PC 사망 연출 시작");
            VGamePlugInSceneManager::GetInstance().ShowScreenBlur(kDeathBlurIn, 1.0f);
            InGamePanel_cl* panel = GetInGamePanel();
            if (auto* talk = panel ? panel->GetDialogAs<CinemaTalkDialog_cl>(CinemaTalkDialog_cl::kWindowIndex) : nullptr)
                talk->PlayCommonTalk(kDeathTalkId);
            return false;
        },
        [](StatusOfDirect_t& entry) { return entry.m_bFinished; },
        [this](StatusOfDirect_t&) {
            m_iState = eDirectState_None;
            VGamePlugInSceneManager::GetInstance().ShowScreenBlur(kDeathBlurOut, 1.0f);
            return true;
        });
}

void GameDirector::DirectMyPlayerRevive() {
    if (m_iState != eDirectState_MyPlayerDeath || m_Queue.empty()) return;
    CDebugLog::ShowLog(1, "GameDirecting : PC 부활 연출 시작");
    // In this state the front entry is the death entry, because its start set the state and its
    // finish clears it. Only the flag is set here; the next update sees it and ProcessFront then
    // runs the finish step.
    m_Queue.front().m_bFinished = true;
}

// Queues two entries: a short one that hides the panel, then the camera or timed one. Name,
// position and yaw are copied now because the steps run in later frames, when the boss may be
// gone.
void GameDirector::DirectBossDeath(CMonster* boss) {
    if (!boss) return;
    std::wstring cameraName;
    std::uint32_t directingMs = 0;
    if (const TB_MONSTER* row = boss->GetMonsterRow()) {
        cameraName = row->iconName;
        directingMs = row->deathDirectingTimeMs;
    }
    // A one-character name counts as no camera, and the row's time then sets the length: 2500 ms
    // gives a time-out of 2.5 seconds.
    const bool cameraDirecting = cameraName.size() >= 2;
    const hkvVec3 position = boss->GetPosition();
    const float yaw = boss->GetTargetYaw();

    // No step here sets m_bFinished, so the 0.1 second time-out normally ends this entry. Panel
    // and state stay taken until the second entry's finish.
    QueueEntry(
        kBossHideSeconds,
        [this](StatusOfDirect_t&) {
            m_iState = eDirectState_BossDeath;
            CDebugLog::ShowLog(1, "GameDirecting : Boss 사망 연출 시작");
            SetPanelShown(false);
            if (!CutscenePlays()) SwitchSlowMotionOn();
            return false;
        },
        [](StatusOfDirect_t& entry) { return entry.m_bFinished; },
        [cameraDirecting](StatusOfDirect_t&) {
            if (cameraDirecting)
                if (MaxCameraAnimationModifier* animation = AnimationCamera(); animation && animation->IsPlaying())
                    animation->Stop();
            return true;
        });

    // The full path of the file the animation camera took for this entry.
    auto playedPath = std::make_shared<std::string>();
    // playedPath is a shared pointer because the start step writes it and the update step reads
    // it; a string captured by value would stay empty in the update.
    QueueEntry(
        cameraDirecting ? kNoTimeOut : static_cast<float>(directingMs) / 1000.0f,
        [cameraDirecting, cameraName, position, yaw, playedPath](StatusOfDirect_t& entry) {
            if (cameraDirecting) {
                char file[260];
                std::snprintf(file, sizeof(file), "%s.CAM", UIManager::WideToString(cameraName.c_str()).c_str());
                entry.m_sCameraFile = file;
                // If the animation cannot play, playedPath stays empty, so the first update finds
                // no matching animation and the entry ends.
                CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
                if (camera &&
                    camera->PlayCameraAnimation(file, position, yaw, 1.0f, 0.0f, nullptr, eCameraAnimFlag_BlendOut))
                    if (MaxCameraAnimationModifier* animation = AnimationCamera())
                        if (const MaxCameraAnimation* current = animation->GetCurrentAnimation())
                            *playedPath = current->GetPath().str();
            }
            if (!CutscenePlays()) SetSlowMotionFactor(kSlowMotionFactor);
            return false;
        },
        [cameraDirecting, playedPath](StatusOfDirect_t& entry) {
            bool cameraDone = false;
            if (cameraDirecting) {
                MaxCameraAnimationModifier* animation = AnimationCamera();
                const MaxCameraAnimation* current = animation ? animation->GetCurrentAnimation() : nullptr;
                // Done when the camera stopped or another file has taken it
                // (the whole path is compared).
                cameraDone = !animation || !animation->IsPlaying() || !current || current->GetPath().str() != *playedPath;
            }
            // Normal speed returns after one second while a longer camera flight goes on.
            if (SlowMotionOn() && entry.GetElapsed() > kSlowMotionSeconds) EndSlowMotion();
            return entry.m_bFinished || cameraDone;
        },
        [this, cameraDirecting](StatusOfDirect_t&) {
            if (cameraDirecting)
                if (MaxCameraAnimationModifier* animation = AnimationCamera()) animation->RequestStop();
            // Needed for an entry shorter than the slow motion: one of 800 ms ends before the
            // update could switch it off.
            if (SlowMotionOn()) EndSlowMotion();
            SetPanelShown(true);
            m_iState = eDirectState_None;
            ContentsSnapshot::GetInstance().SetBossDeathStaged();
            return true;
        });
}
