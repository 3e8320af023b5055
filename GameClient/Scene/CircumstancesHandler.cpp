/*
 * Steers the background music from combat, sector, safe-area and cutscene events, and reports
 * cutscenes over the socket. OnHandleCallback sorts incoming events by sender, and Update does the
 * timed work. A boss timer delays the change from the world track to the boss track and is held
 * back by cutscenes. Beside it, two combat intensities raised by OnCombat decay in Update and are
 * merged into one music parameter, but only while m_iCueMode is nonzero. SetBossBGMInfo must have
 * supplied the track names before a boss change can take place.
 */
#include "Scene/CircumstancesHandler.h"

#include <algorithm>
#include <cstring>

#include "Camera/CutSceneManager_cl.h"
#include "Camera/GameDirector.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VEventBoxes.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LoginRecords.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SectorHandler.h"
#include "System/GameSoundSystem.h"

namespace {

constexpr std::uint32_t kStatusBit2 = 2;

void SendCutscene(std::uint8_t flag, const std::string& name) {
    STCutsceneInfo info;
    const bool player = LocalPlayer::Exists();
    // Without a local player the report still goes out, with id 0.
    info.cutsceneId = player ? LocalPlayer::GetID() : 0;
    info.flag = flag;
    // The name is data: copied, cut to the block, always terminated.
    const std::size_t length = std::min(name.size(), STCutsceneInfo::kBlockSize - 1);
    std::memcpy(info.block.data(), name.data(), length);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_UPDATE_CUTSCENE(info);
}

}  // namespace

// The base leaves no registration behind; the globals may already be gone.
CircumstancesHandler::CircumstancesHandler() {
    // The first handler made stays the combat listener. A later one leaves the global alone, and
    // the destructor clears it only if it points to the object being destroyed.
    if (!g_pCombatNotice) g_pCombatNotice = this;
}

CircumstancesHandler::~CircumstancesHandler() {
    if (g_pCombatNotice == this) g_pCombatNotice = nullptr;
}

void CircumstancesHandler::SetBossBGMInfo(const char* worldMusic, const char* bossMusic) {
    m_strWorldBGM = worldMusic ? worldMusic : "";
    m_strBossBGM = bossMusic ? bossMusic : "";
    // A name of fewer than two characters counts as no boss track. ChangeBossBGM applies the same
    // limit, so the two must change together.
    m_iBossAvailable = m_strBossBGM.size() >= 2 ? 1 : 0;
    m_bBossPlaying = 0;
    CDebugLog::ShowLog(2, "BGM::SetBossBGMInfo>> (%s/%s) : %d", m_strWorldBGM.c_str(), m_strBossBGM.c_str(),
                       m_iBossAvailable);
}

void CircumstancesHandler::OnBossEnter() {
    // This only starts the delay; Update counts it down and makes the change.
    if (m_iCueMode != 0 || m_bBossPlaying) return;
    m_fBossTimer = kBossDelay;
    CDebugLog::ShowLog(2, "BGM::OnBossEnter>>");
}

void CircumstancesHandler::ChangeBossBGM() {
    if (m_strBossBGM.size() <= 1) return;
    GameSoundSystem::GetInstance().ChangeBGM(m_strBossBGM.c_str(), -1.0f);
    m_bBossPlaying = 1;
    // Zero also tells _OnCutsceneEvent that no change is waiting.
    m_fBossTimer = 0.0f;
    CDebugLog::ShowLog(2, "BGM::ChangeBossBGM>> %s", m_strBossBGM.c_str());
}

void CircumstancesHandler::RestoreMazeBGM() {
    if (!m_bBossPlaying) return;
    GameSoundSystem::GetInstance().ChangeBGM(m_strWorldBGM.c_str(), -1.0f);
    m_bBossPlaying = 0;
    CDebugLog::ShowLog(2, "BGM::RestoreMazeBGM>> %s", m_strWorldBGM.c_str());
}

void CircumstancesHandler::OnCombat(CMoverEx*, int kind) {
    if (m_iState == kStateStatus2 || m_iState == kStateSafeArea) return;
    if (kind == 1)
        m_fIntensity1 = kMaxIntensity;
    else if (kind == 2)
        m_fIntensity2 = kMaxIntensity;
}

// Registers on each callback that exists and is not yet registered on: the
// sector handler and the cutscene manager are made after the world manager,
// so start-up calls this again once they exist.
void CircumstancesHandler::RegisterCallbacks() {
    for (VCallback* callback : {&g_SafeAreaInOutCallback, g_pSectorHandler ? &g_pSectorHandler->OnSectorEvent : nullptr,
                                g_pCutSceneManager ? &g_pCutSceneManager->OnCutsceneEvent : nullptr})
        if (callback && !callback->IsRegistered(this)) callback->RegisterCallback(this);
}

void CircumstancesHandler::DeregisterCallbacks() {
    for (VCallback* callback : {&g_SafeAreaInOutCallback, g_pSectorHandler ? &g_pSectorHandler->OnSectorEvent : nullptr,
                                g_pCutSceneManager ? &g_pCutSceneManager->OnCutsceneEvent : nullptr})
        if (callback) callback->DeregisterCallback(this);
}

void CircumstancesHandler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // The sender's address tells which type data really has, so each cast holds only in its own
    // branch.
    if (data->m_pSender == &g_SafeAreaInOutCallback) {
        _OnSafeArea(static_cast<VSafeAreaInOutDataObject_cl*>(data)->m_bEnter);
    } else if (g_pSectorHandler && data->m_pSender == &g_pSectorHandler->OnSectorEvent) {
        _OnSectorEvent(data);
    } else if (g_pCutSceneManager && data->m_pSender == &g_pCutSceneManager->OnCutsceneEvent) {
        _OnCutsceneEvent(static_cast<VCutsceneEventDataObject_cl*>(data)->m_iKind);
    }
}

void CircumstancesHandler::_OnSectorEvent(IVisCallbackDataObject_cl* data) {
    auto* event = static_cast<VSectorEventDataObject_cl*>(data);
    VSectorBox* box = event->m_pSectorBox;
    const int id = box ? box->GetID() : 0;
    m_dwSectorEvent = static_cast<std::uint32_t>(event->m_iEvent);
    CDebugLog::ShowLog(2, "BGM::Sector Info>>>> %x(%d)", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(box)),
                       id);
    // The last two digits of the box id select the music: 1203 gives 3. An event without a box
    // gives 0.
    if (event->m_iEvent == VSectorEventDataObject_cl::kEntered)
        GameSoundSystem::GetInstance().SetBGMSectorParameter(id % 100);
    if (event->m_bBoss) {
        if (event->m_iEvent == VSectorEventDataObject_cl::kEntered && !m_bBossPlaying) {
            m_fBossTimer = kBossDelay;
        } else if (event->m_iEvent == VSectorEventDataObject_cl::kCleared) {
            // RestoreMazeBGM does nothing if the boss track has not started yet, so the timer is
            // zeroed as well; otherwise Update would still change to the boss track after the
            // sector was cleared.
            RestoreMazeBGM();
            m_fBossTimer = 0.0f;
        }
    }
    CDebugLog::ShowLog(2, "BGM::Sector Event>> ID:%d / Status:%d / %.2f", id, event->m_iEvent,
                       static_cast<double>(m_fBossTimer));
}

void CircumstancesHandler::_OnCutsceneEvent(int kind) {
    CutSceneManager_cl* cutscenes = g_pCutSceneManager;
    if (kind == 0) {
        SendCutscene(1, cutscenes ? cutscenes->GetCurrentCutName() : std::string());
        if (cutscenes) cutscenes->SetSkipRequested(false);
        if (g_pGameDirector) g_pGameDirector->RunQueuedCallables();
        // A nonzero timer means a change is waiting. It is parked at kBossHeld, and the kind 1
        // event then makes the change at once, without the rest of the delay.
        if (m_iBossAvailable && m_fBossTimer != 0.0f) {
            m_fBossTimer = kBossHeld;
            CDebugLog::ShowLog(2, "BGM::Cutscene Event>> %d / %.2f", kind, static_cast<double>(m_fBossTimer));
        }
    } else if (kind == 1) {
        // The report is left out only if a skip was both accepted and requested. Sending it sets
        // the requested flag, which kind 0 clears again for the next cutscene.
        if (!(cutscenes && cutscenes->IsSkipAccepted() && cutscenes->IsSkipRequested())) {
            if (cutscenes) cutscenes->SetSkipRequested(true);
            SendCutscene(0, cutscenes ? cutscenes->GetReportedGroupName() : std::string());
        }
        if (cutscenes) cutscenes->SetReportedGroupName("");
        if (m_iBossAvailable && m_fBossTimer != 0.0f) {
            ChangeBossBGM();
            CDebugLog::ShowLog(2, "BGM::Cutscene Event>> %d / %.2f", kind, static_cast<double>(m_fBossTimer));
        }
    }
}

void CircumstancesHandler::_OnSafeArea(bool inside) {
    m_iInSafeArea = inside ? 1 : 0;
    // Entering only sets the flag; Update then lets the intensities fall to 0.
    if (inside) return;
    bool raised = false;
    for (float* intensity : {&m_fIntensity1, &m_fIntensity2}) {
        if (*intensity < kOutsideFloor) {
            *intensity = kOutsideFloor;
            raised = true;
        }
    }
    // The value is sent from here because Update compares with the intensities it finds at its own
    // start and would not notice this rise.
    if (raised) GameSoundSystem::GetInstance().SetMusicParameter(kIntensityParameter, kOutsideFloor);
}

// The status bit outranks the safe area. When it ends, the safe-area flag decides which state
// follows.
void CircumstancesHandler::_UpdateState() {
    const bool player = LocalPlayer::Exists();
    if (player && LocalPlayer::IsStatus(kStatusBit2)) {
        m_iState = kStateStatus2;
    } else if (m_iState == kStateStatus2) {
        m_iState = m_iInSafeArea ? kStateSafeArea : kStateNormal;
    } else if (m_iInSafeArea) {
        m_iState = kStateSafeArea;
    } else if (m_iState == kStateSafeArea) {
        m_iState = kStateNormal;
    }
}

void CircumstancesHandler::Update(float dt) {
    if (m_fBossTimer > 0.0f) {
        m_fBossTimer -= dt;
        if (m_fBossTimer <= 0.0f) {
            // If the delay runs out during a cutscene, the change waits for the cutscene's end
            // event.
            if (g_pCutSceneManager && g_pCutSceneManager->IsPlay())
                m_fBossTimer = kBossHeld;
            else
                ChangeBossBGM();
        }
    }
    if (m_iCueMode == 0) return;
    // Taken before clamping and decay, so a fresh hit is still seen at kMaxIntensity below.
    const float old1 = m_fIntensity1;
    const float old2 = m_fIntensity2;
    _UpdateState();
    m_fIntensity1 = std::min(m_fIntensity1, kMaxIntensity);
    m_fIntensity2 = std::min(m_fIntensity2, kMaxIntensity);
    if (m_fIntensity1 > 0.0f || m_fIntensity2 > 0.0f) {
        // Intensity falls by 0.3 a second normally, 0.6 in the safe area and 1.0 in the status
        // state; a frame of 0.1 s takes off 0.03, 0.06 or 0.1.
        float decay = 0.3f * dt;
        if (m_iState == kStateStatus2 || m_iState == kStateSafeArea) {
            m_fIntensity1 = std::min(m_fIntensity1, kOutsideFloor);
            m_fIntensity2 = std::min(m_fIntensity2, kOutsideFloor);
            decay = m_iState == kStateStatus2 ? dt : 0.6f * dt;
        }
        m_fIntensity1 -= decay;
        m_fIntensity2 -= decay;
        // Outside the safe area the floor equals the cap set above for the status state, so there
        // both intensities rest exactly at kOutsideFloor.
        const float floor = m_iInSafeArea ? 0.0f : kOutsideFloor;
        m_fIntensity1 = std::max(m_fIntensity1, floor);
        m_fIntensity2 = std::max(m_fIntensity2, floor);
    }
    if (m_fIntensity1 == old1 && m_fIntensity2 == old2) return;
    // A hit sends the full maximum for one frame before the decay shows. After that the first
    // intensity leads while above 3; below that, the second takes over if it is above 3 or the
    // first did not change. With both falling, at 2.0 and 2.5, the first is sent: 2.0.
    float value = m_fIntensity1;
    if (old1 == kMaxIntensity || old2 == kMaxIntensity)
        value = kMaxIntensity;
    else if (m_fIntensity1 > 3.0f)
        value = m_fIntensity1;
    else if (m_fIntensity2 > 3.0f || m_fIntensity1 == old1)
        value = m_fIntensity2;
    GameSoundSystem::GetInstance().SetMusicParameter(kIntensityParameter, value);
}
