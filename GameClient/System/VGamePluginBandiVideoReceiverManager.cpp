/*
 * Plays video clips on electronic displays in the game world and fits the sound to the local
 * player's distance. The manager makes a receiver for a display, hands it over by message and
 * stays its owner until removal. A receiver needs OpenMovie to get a player; until then
 * UpdateMovie and ChangeMovie do nothing. UpdateMovie then takes each due frame through one pixel
 * buffer into a texture that the display's surfaces share, loops the clip, and sets both the
 * clip's volume and the background music.
 */
#include "System/VGamePluginBandiVideoReceiverManager.h"

#include <cstdio>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VElectronicDisplay.h"
#include "Manager/COptionManager.h"
#include "System/GameSoundSystem.h"
#include "System/GameVideoSystem.h"

namespace {

constexpr int kReceiverTextureFormat = 3;
constexpr unsigned kReceiverTextureFlags = 512;
// Counts the terminator, so a path keeps at most 2047 wide characters and the rest is cut off.
constexpr size_t kReceiverWidePathLength = 2048;

// Moves on only when a display without an object key is added.
int g_iReceiverNumber = 0;

std::wstring ReceiverWidePath(const std::string& text) {
    std::wstring wide = TextConvert::Utf8ToWide(text);
    if (wide.size() >= kReceiverWidePathLength) wide.resize(kReceiverWidePathLength - 1);
    return wide;
}

float ReceiverEngineTime() {
    return EngineClock::Now();
}

}  // namespace

// --- Receiver

VGamePluginBandiVideoReceiver::VGamePluginBandiVideoReceiver(VisObject3D_cl* owner) : IVMovieReceiver_cl(owner) {}

VGamePluginBandiVideoReceiver::~VGamePluginBandiVideoReceiver() { CloseMovie(); }

// Null when the owner is not an electronic display, so callers test the result.
VElectronicDisplay_cl* VGamePluginBandiVideoReceiver::_Display() const {
    return dynamic_cast<VElectronicDisplay_cl*>(GetOwner());
}

// Needs m_VideoInfo filled in first. The buffer takes 4 bytes a pixel, so a 640 by 480 clip needs
// 1228800 bytes. m_Frame is described after the assign, because the assign may move the pixels it
// refers to.
bool VGamePluginBandiVideoReceiver::_MakeTexture() {
    m_spTexture = VisTextureManager_cl::Create2DTextureObject(kTextureName, m_VideoInfo.width, m_VideoInfo.height, 1,
                                                              kReceiverTextureFormat, kReceiverTextureFlags);
    const size_t bytes = static_cast<size_t>(m_VideoInfo.width) * static_cast<size_t>(m_VideoInfo.height) * 4;
    m_Pixels.assign(bytes, 0);
    DescribeFrameBuffer(m_Frame, m_Pixels.data(), m_VideoInfo.width, m_VideoInfo.height);
    return m_spTexture != nullptr;
}

// The new clip is created before the old player is released, so a name that yields no clip leaves
// the current movie as it was. Without a display the player is kept but not started, and the
// result is still true.
bool VGamePluginBandiVideoReceiver::OpenMovie(const char* name) {
    if (!name || !*name) return false;
    IBandiVideo2* player = GameVideoSystem::GetInstance().CreateVideoClip(ReceiverWidePath(name).c_str());
    if (!player) return false;
    _ReleasePlayer();
    m_pPlayer = player;
    m_strMovieName = name;
    VElectronicDisplay_cl* display = _Display();
    if (!display) return true;
    display->SetScreenFrame(-1);
    display->PrepareScreen();
    if (m_pPlayer->GetVideoInfo(m_VideoInfo) != S_OK) return false;
    _MakeTexture();
    m_pPlayer->Play();
    // The clip starts silent, and m_iLastVolume must agree with the player, since UpdateMovie
    // passes on a volume only when it differs from that value.
    m_pPlayer->SetVolume(0);
    m_iLastVolume = 0;
    if (VDynamicMesh* mesh = display->GetMesh()) {
        VSmartPtr<VisSurfaceTextureSet_cl> set = new VisSurfaceTextureSet_cl(mesh, true);
        for (int i = 0; i < set->GetSurfaceCount(); ++i) set->SetBaseTexture(i, m_spTexture.GetPtr());
        display->SetCustomTextureSet(set.GetPtr());
    }
    return true;
}

// Clearing the pointer makes a repeated call harmless, as when the destructor runs after
// CloseMovie.
void VGamePluginBandiVideoReceiver::_ReleasePlayer() {
    if (!m_pPlayer) return;
    m_pPlayer->Stop();
    m_pPlayer->Close();
    m_pPlayer->Release();
    m_pPlayer = nullptr;
}

// m_Frame is reset together with m_Pixels, as it describes that buffer. The movie names are kept.
void VGamePluginBandiVideoReceiver::CloseMovie() {
    m_spTexture = nullptr;
    m_Pixels.clear();
    m_Frame = BVL_FRAME{};
    _ReleasePlayer();
    m_spRenderContext = nullptr;
}

void VGamePluginBandiVideoReceiver::StopMovie() {
    if (m_pPlayer) m_pPlayer->Stop();
}

void VGamePluginBandiVideoReceiver::SetRenderContext(VisRenderContext_cl* context) {
    if (_Display()) m_spRenderContext = context;
}

void VGamePluginBandiVideoReceiver::UpdateMovie() {
    if (!m_pPlayer) return;
    BVL_STATUS status = BVL_STATUS_UNINITIALIZED;
    m_pPlayer->GetStatus(status);
    // A clip that has reached its end is wound back and started again, so it loops until stopped
    // or closed.
    if (status == BVL_STATUS_PLAYEND) {
        m_pPlayer->Seek(0, 0);
        m_pPlayer->Play();
    }
    // All that follows, the volume and music included, runs only when the player has a new frame.
    if (!m_pPlayer->IsNextFrame()) return;
    const float now = ReceiverEngineTime();
    if (m_pPlayer->GetFrame(m_Frame, true) == S_OK && !m_Pixels.empty() && m_spTexture)
        m_spTexture->UpdateRect(0, 0, 0, m_Frame.width, m_Frame.height, m_Frame.width * 4, m_Frame.frame_buf, 0);

    VElectronicDisplay_cl* display = _Display();
    CMyPlayer* player = GetMyPlayer();
    if (player && display) {
        const COptionManager& options = COptionManager::GetInstance();
        float env = options.GetEnvSoundVolume();
        env = env < 0.0f ? 0.0f : (env > 1.0f ? 1.0f : env);
        int volume = 0;
        float bgmFactor = 1.0f;
        // With the environment sound at 0 the clip is silent and the music keeps its full option
        // volume, however near the player is.
        if (env > 0.0f) {
            const float d = player->GetPosition().getDistanceTo(display->GetPosition());
            const float r = display->GetVolumeDistance();
            if (d < r) {
                // With r = 100, a player at d = 75 gets u = 0.25: a quarter of kFullVolume and the
                // music at half. At d = 25, u = 0.75 and the music is silent. A radius of 0 never
                // gets here, so nothing is divided by zero.
                const float u = 1.0f - d / r;
                volume = static_cast<int>(static_cast<float>(kFullVolume) * u);
                bgmFactor = u > 0.5f ? 0.0f : 1.0f - 2.0f * u;
            }
            volume = static_cast<int>(static_cast<float>(volume) * env);
        }
        GameSoundSystem& sound = GameSoundSystem::GetInstance();
        const float target = options.GetBGSoundVolume() * bgmFactor;
        // A stamp of 0 means nothing was asked since the last scene load: the
        // first request is made even when its volume equals the reset value
        // 0, or a display right by the player would never lower the BGM.
        const bool unasked = sound.GetPendingBGMStamp() == 0.0f;
        // A quieter target replaces the pending one at once, while a louder one waits until the
        // pending stamp has passed. So with 0.2 pending until 11.0, a display asking for 0.8 at
        // 10.5 is ignored, and a distant display does not undo what a near one just asked for.
        if ((target != sound.GetPendingBGMVolume() || unasked) &&
            (sound.GetPendingBGMStamp() < now || sound.GetPendingBGMVolume() > target))
            sound.SetPendingBGMVolume(target, now + 1.0f);
        if (volume != m_iLastVolume) {
            m_iLastVolume = volume;
            m_pPlayer->SetVolume(volume);
        }
    }
    if (display) {
        if (VisMeshBufferObject_cl* object = display->GetMeshBufferObject()) {
            if (VisMeshBuffer_cl* buffer = object->GetMeshBuffer())
                for (int channel = 0; channel < VisMeshBuffer_cl::kTextureChannels; ++channel)
                    buffer->SetChannelTexture(m_spTexture.GetPtr(), channel);
        }
    }
}

// Reuses the present player, which the caller must have checked. Texture and pixels are remade
// only when the new clip's size differs; otherwise the surfaces keep the texture they have.
bool VGamePluginBandiVideoReceiver::_OpenOnPlayer(const char* name) {
    if (m_pPlayer->Open(ReceiverWidePath(name ? name : "").c_str(), false) != S_OK) return false;
    BVL_VIDEO_INFO info;
    if (m_pPlayer->GetVideoInfo(info) != S_OK) return false;
    if (info.width != m_VideoInfo.width || info.height != m_VideoInfo.height) {
        m_VideoInfo = info;
        _MakeTexture();
        if (VElectronicDisplay_cl* display = _Display())
            if (VisSurfaceTextureSet_cl* set = display->GetCustomTextureSet())
                for (int i = 0; i < set->GetSurfaceCount(); ++i) set->SetBaseTexture(i, m_spTexture.GetPtr());
    }
    m_pPlayer->Play();
    m_pPlayer->SetVolume(0);
    m_iLastVolume = 0;
    return true;
}

// A name switches the clip and null returns to the one opened by OpenMovie. Only the first switch
// stores the name to return to: after opening A, then changing to B and C, null brings back A. A
// further null does nothing.
void VGamePluginBandiVideoReceiver::ChangeMovie(const char* name) {
    if (!m_pPlayer || !_Display()) return;
    if (name) {
        if (m_strPrevMovieName.empty()) m_strPrevMovieName = m_strMovieName;
        _OpenOnPlayer(name);
        return;
    }
    if (m_strPrevMovieName.empty()) return;
    // Copied first, because clearing the member would also empty the text passed on.
    const std::string previous = m_strPrevMovieName;
    m_strPrevMovieName.clear();
    _OpenOnPlayer(previous.c_str());
}

// --- Manager

VGamePluginBandiVideoReceiverManager::VGamePluginBandiVideoReceiverManager() {
    IVMovieReceiverManager_cl::SetInstance(kReceiverType, this);
}

VGamePluginBandiVideoReceiverManager::~VGamePluginBandiVideoReceiverManager() {
    // The slot is cleared only while it still holds this manager, so another one registered since
    // then stays in place.
    if (IVMovieReceiverManager_cl::GetInstance(kReceiverType) == this)
        IVMovieReceiverManager_cl::SetInstance(kReceiverType, nullptr);
    RemoveAllReceivers();
}

// Displays that already have a key keep it; the next one without a key becomes BandiReceiver0.
void VGamePluginBandiVideoReceiverManager::ResetReceiverNumber() { g_iReceiverNumber = 0; }

bool VGamePluginBandiVideoReceiverManager::AddReceiver(VisObject3D_cl* entity) {
    auto* display = dynamic_cast<VElectronicDisplay_cl*>(entity);
    if (!display) return false;
    if (!*display->GetObjectKey()) {
        char key[32];
        std::snprintf(key, sizeof(key), "BandiReceiver%d", g_iReceiverNumber++);
        display->SetObjectKey(key);
    }
    auto* receiver = new VGamePluginBandiVideoReceiver(display);
    receiver->SetManager(this);
    // The pointer travels as an integer in the message. The manager still owns the receiver and
    // deletes it on removal.
    VisGame_cl::SendMsg(display, VElectronicDisplay_cl::kMsgSetReceiver, reinterpret_cast<std::intptr_t>(receiver), 0);
    m_Receivers.push_back(receiver);
    CDebugLog::ShowLog(1, "BandiReceiver Add : [%s] receiver", display->GetObjectKey());
    return true;
}

bool VGamePluginBandiVideoReceiverManager::RemoveReceiver(VisObject3D_cl* entity) {
    auto* display = dynamic_cast<VElectronicDisplay_cl*>(entity);
    if (!display) return false;
    for (auto it = m_Receivers.begin(); it != m_Receivers.end(); ++it) {
        if ((*it)->GetOwner() != display) continue;
        CDebugLog::ShowLog(1, "BandiReceiver Remove (RemoveReceiverEntity) : [%s] receiver", display->GetObjectKey());
        // The display is told while the receiver still exists; the delete comes last.
        VisGame_cl::SendMsg(display, VElectronicDisplay_cl::kMsgRemoveReceiver, 0, 0);
        VGamePluginBandiVideoReceiver* receiver = *it;
        m_Receivers.erase(it);
        delete receiver;
        return true;
    }
    return false;
}

void VGamePluginBandiVideoReceiverManager::RemoveAllReceivers() {
    while (!m_Receivers.empty()) {
        VGamePluginBandiVideoReceiver* receiver = m_Receivers.front();
        // Taken off the list before the message goes out, so the list no longer holds this
        // receiver while the display reacts.
        m_Receivers.erase(m_Receivers.begin());
        VisObject3D_cl* owner = receiver->GetOwner();
        CDebugLog::ShowLog(1, "BandiReceiver Remove (RemoveReceiverEntityAll) : [%s] receiver",
                           owner ? owner->GetObjectKey() : "");
        VisGame_cl::SendMsg(owner, VElectronicDisplay_cl::kMsgRemoveReceiver, 0, 0);
        delete receiver;
    }
}

// Null sends each receiver back to its earlier movie, if it had been switched.
void VGamePluginBandiVideoReceiverManager::ChangeMovieAll(const char* name) {
    for (VGamePluginBandiVideoReceiver* receiver : m_Receivers) receiver->ChangeMovie(name);
}
