/*
 * Plays video files through a player created by a DLL loaded on demand, and draws each one as a
 * textured quad. The system object opens a clip, wraps it in a video object and keeps that in its
 * list until it is removed by pointer or handle, or until a scene load clears the list. Each
 * pre-render callback updates the listed videos: a new frame is decoded into a pixel buffer,
 * copied to the texture and drawn. A video must be initialised, given its quad and then started,
 * in that order, because each step uses what the one before has set. Starting and ending are
 * announced through the global video callback.
 */
#include "System/GameVideoSystem.h"

#include <algorithm>
#include <cstring>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/TextConvert.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "System/CBandiVideoFileReader.h"
#include "System/VGamePluginBandiVideoReceiverManager.h"
#include "UI/Framework/UIManager.h"
#include "Win32/Module.h"

namespace {

constexpr int kTextureFormat = 4;
constexpr unsigned kTextureFlags = 512;
constexpr unsigned kDrawFlags = 0x10000;
constexpr size_t kWidePathLength = 2048;

// Narrow text in the system code page as wide text, cut to the buffer.
std::wstring WidePath(const char* text) {
    std::wstring wide = TextConvert::Utf8ToWide(text ? text : "");
    // The cut leaves room for a terminator: 2048 characters or more become 2047.
    if (wide.size() >= kWidePathLength) wide.resize(kWidePathLength - 1);
    return wide;
}

// Sizes below 1 are raised to 1 because Start divides by both values.
void MainContextSize(int& width, int& height) {
    VisRenderContext_cl::GetMainRenderContext()->GetSize(width, height);
    if (width <= 0) width = 1;
    if (height <= 0) height = 1;
}

}  // namespace

// --- GameVideo

GameVideo::GameVideo(IBandiVideo2* player) : m_pPlayer(player) {}

// The video owns its player reference, so deleting the video also releases the player. Stop runs
// first, while the rectangle and player are still there, and announces the stop if the video was
// playing.
GameVideo::~GameVideo() {
    Stop();
    m_spMeshBufferObject = nullptr;
    m_spMeshBuffer = nullptr;
    m_spTexture = nullptr;
    m_Pixels.clear();
    if (m_pPlayer) {
        m_pPlayer->Stop();
        m_pPlayer->Close();
        m_pPlayer->Release();
        m_pPlayer = nullptr;
    }
}

bool GameVideo::Init(int left, int top, int right, int bottom) {
    if (!m_pPlayer) return false;
    BVL_STATUS status = BVL_STATUS_UNINITIALIZED;
    m_pPlayer->GetStatus(status);
    // This relies on the order of the status values: everything from READY to PLAYEND counts as an
    // opened clip.
    if (status < BVL_STATUS_READY || status > BVL_STATUS_PLAYEND) return false;
    BVL_VIDEO_INFO info;
    if (m_pPlayer->GetVideoInfo(info) != S_OK) return false;
    m_spTexture = VisTextureManager_cl::Create2DTextureObject("VideoTexture", info.width, info.height, 1,
                                                              kTextureFormat, kTextureFlags);
    if (!m_spTexture) return false;
    // Four bytes per pixel, so a 1280x720 clip needs 3,686,400 bytes. The casts to size_t come
    // before the multiplication so that the product is not computed in int.
    const size_t bytes = static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4;
    if (m_Pixels.size() < bytes) m_Pixels.resize(bytes);
    // m_Frame refers to the memory of m_Pixels from here on. Resizing m_Pixels later without
    // describing the frame again would leave GetFrame writing to freed memory.
    DescribeFrameBuffer(m_Frame, m_Pixels.data(), info.width, info.height);
    m_iLeft = left;
    m_iTop = top;
    m_iRight = right;
    m_iBottom = bottom;
    return true;
}

// Creates the mesh objects on the first call only; later calls just rewrite the vertices and bind
// the texture. Needs a player that can report its video size, and the texture made by Init.
bool GameVideo::BuildScreenQuad() {
    if (!m_spMeshBuffer) {
        VSmartPtr<VisMeshBuffer_cl> buffer = new VisMeshBuffer_cl();
        VisMBVertexDescriptor_t layout;
        // A vertex is four floats: x and y at byte 0, the texture coordinates at byte 8. The
        // vertex table below is copied as raw bytes, so its columns must match this layout.
        layout.m_iStride = kStrideBytes;
        layout.m_iPosOfs = 0;
        layout.m_iTexCoordOfs0 = 8;
        buffer->AllocateVertices(layout, 4);
        buffer->SetPrimitiveType(VisMeshPrimitiveType::TriangleStrip);
        if (!VisShaders_cl::LoadShaderLibrary(kShaderLibrary)) return false;
        buffer->SetDefaultTechnique(VisShaders_cl::CreateTechnique(kShaderLibrary, kTechnique));
        // Stored only once complete: if the shader library fails to load, the member stays null
        // and the next call builds the buffer again.
        m_spMeshBuffer = buffer;
    }
    if (!m_spMeshBufferObject) {
        m_spMeshBufferObject = new VisMeshBufferObject_cl(m_spMeshBuffer.GetPtr());
        m_spMeshBufferObject->SetVisibleBitmask(0xFFFFFFFFu);
        m_spMeshBufferObject->SetOrder(kRenderOrder);
        // The full range is saved before the object's own range is set to empty. From then on the
        // quad is drawn by _DrawQuad, which passes the saved range explicitly.
        m_spMeshBufferObject->GetPrimitiveRange(m_iFirstPrimitive, m_iPrimitiveCount);
        m_spMeshBufferObject->SetPrimitiveRange(0, 0);
    }
    BVL_VIDEO_INFO info;
    if (!m_pPlayer || m_pPlayer->GetVideoInfo(info) != S_OK) return false;
    const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    // An all-zero rectangle means the whole video. The members themselves are overwritten, so
    // Start, the events and GetRect then see the real size; this is why Start has to come after
    // this call.
    if (m_iLeft == 0 && m_iTop == 0 && m_iRight == 0 && m_iBottom == 0) {
        m_iRight = info.width;
        m_iBottom = info.height;
    }
    const float right = m_iRight == 0 ? w : static_cast<float>(m_iRight);
    const float bottom = m_iBottom == 0 ? h : static_cast<float>(m_iBottom);
    // Pixels of the video are mapped to clip space, -1 to 1, with y pointing up. For a 1280x720
    // video and the rectangle 320, 180, 960, 540, x runs from 2 * 0.25 - 1 = -0.5 to 0.5 and y
    // from 0.5 at the top to -0.5 at the bottom. Edges beyond the video's right or bottom are held
    // at its border.
    const float xLeft = 2.0f * std::min(static_cast<float>(m_iLeft) / w, 1.0f) - 1.0f;
    const float xRight = 2.0f * std::min(right / w, 1.0f) - 1.0f;
    const float yTop = 1.0f - 2.0f * std::min(static_cast<float>(m_iTop) / h, 1.0f);
    const float yBottom = 1.0f - 2.0f * std::min(bottom / h, 1.0f);
    // Strip order: bottom left, bottom right, top left, top right. The texture's v is 0 at the
    // top, so the first row of the frame appears uppermost.
    const float vertices[4][4] = {
        {xLeft, yBottom, 0.0f, 1.0f},
        {xRight, yBottom, 1.0f, 1.0f},
        {xLeft, yTop, 0.0f, 0.0f},
        {xRight, yTop, 1.0f, 0.0f},
    };
    if (void* bytes = m_spMeshBuffer->LockVertices()) {
        std::memcpy(bytes, vertices, sizeof(vertices));
        m_spMeshBuffer->UnLockVertices();
    }
    _BindTexture();
    return true;
}

bool GameVideo::Start(bool loop) {
    m_bLoop = loop;
    if (!m_pPlayer) return false;
    BVL_VIDEO_INFO info;
    if (m_pPlayer->GetVideoInfo(info) != S_OK) return false;
    BVL_STATUS status = BVL_STATUS_UNINITIALIZED;
    m_pPlayer->GetStatus(status);
    // Stricter than Init: only a clip that is ready and not yet playing, paused or ended can be
    // started.
    if (status != BVL_STATUS_READY) return false;
    m_pPlayer->Play();
    m_uFlags |= 1u;
    int width = 0, height = 0;
    MainContextSize(width, height);
    // Both sides must exceed 90% of the render context. On a 1920x1080 context a 1800x1000
    // rectangle covers the screen (0.94 and 0.93), while 1280x720 does not (0.67).
    m_bCoversScreen = static_cast<float>(m_iRight - m_iLeft) / static_cast<float>(width) > 0.9f &&
                      static_cast<float>(m_iBottom - m_iTop) / static_cast<float>(height) > 0.9f;
    _SendEvent(VGameVideoDataObject_cl::kStarted, m_bCoversScreen);
    return true;
}

void GameVideo::Stop() {
    m_bLoop = false;
    if (m_spMeshBufferObject) m_spMeshBufferObject->SetVisibleBitmask(0);
    if (m_pPlayer) m_pPlayer->Close();
    // Read before the playing bit is cleared, since the stop event depends on it. A video that has
    // ended by itself has already lost the bit in Update, so its stop is not announced twice.
    const bool wasPlaying = IsPlaying();
    m_uFlags &= ~1u;
    // A video that never started announces nothing.
    if (wasPlaying) _SendEvent(VGameVideoDataObject_cl::kStopped, false);
}

// Runs once per frame for a started video. While playing, the quad is drawn even when no new frame
// is due, showing the texture's last content; a paused video is not drawn here.
void GameVideo::Update() {
    if (!m_pPlayer || !IsPlaying()) return;
    BVL_STATUS status = BVL_STATUS_UNINITIALIZED;
    m_pPlayer->GetStatus(status);
    if (status == BVL_STATUS_PAUSED) return;
    if (status != BVL_STATUS_PLAYEND) {
        if (m_pPlayer->IsNextFrame() && m_pPlayer->GetFrame(m_Frame, true) == S_OK) _Upload();
        _DrawQuad();
        return;
    }
    const std::string name = UIManager::WideToString(m_path.c_str());
    CDebugLog::ShowLog(0, "video end [time:%d][name:%s]", static_cast<int>(GetTotalTime()), name.c_str());
    // A looping video rewinds and goes on with its playing bit set, so repeats send neither a stop
    // nor a start event.
    if (m_bLoop) {
        m_pPlayer->Seek(0, 0);
        m_pPlayer->Play();
        return;
    }
    // The closing frame is fetched and drawn once more before the video counts as stopped.
    if (m_pPlayer->GetFrame(m_Frame, true) == S_OK) _Upload();
    _BindTexture();
    _DrawQuad();
    m_uFlags &= ~1u;
    // While a cutscene is playing, the stop event reports the screen as not covered, whatever
    // Start had worked out.
    const bool coversScreen = !(g_pCutSceneManager && g_pCutSceneManager->IsPlay()) && m_bCoversScreen;
    _SendEvent(VGameVideoDataObject_cl::kStopped, coversScreen);
}

void GameVideo::Pause(bool pause) {
    if (m_pPlayer) m_pPlayer->Pause(pause);
}

// Asks the player directly instead of using the playing bit. Without a player the answer is true,
// so a caller waiting for the end is not held up.
bool GameVideo::IsFinished() {
    if (!m_pPlayer) return true;
    BVL_STATUS status = BVL_STATUS_UNINITIALIZED;
    m_pPlayer->GetStatus(status);
    return status == BVL_STATUS_PLAYEND;
}

std::int64_t GameVideo::GetTotalTime() {
    BVL_VIDEO_INFO info;
    if (!m_pPlayer || m_pPlayer->GetVideoInfo(info) != S_OK) return 0;
    return info.total_time;
}

void GameVideo::GetRect(int& left, int& top, int& right, int& bottom) const {
    left = m_iLeft;
    top = m_iTop;
    right = m_iRight;
    bottom = m_iBottom;
}

void GameVideo::_Upload() {
    if (m_spTexture && m_Frame.frame_buf)
        m_spTexture->UpdateRect(0, 0, 0, m_Frame.width, m_Frame.height, m_Frame.width * 4, m_Frame.frame_buf, 0);
}

void GameVideo::_BindTexture() {
    if (!m_spMeshBuffer) return;
    for (int channel = 0; channel < VisMeshBuffer_cl::kTextureChannels; ++channel)
        m_spMeshBuffer->SetChannelTexture(m_spTexture.GetPtr(), channel);
}

void GameVideo::_DrawQuad() {
    if (!m_spMeshBufferObject || !m_spMeshBuffer) return;
    int count = m_iPrimitiveCount;
    // A negative count stands for everything from the first primitive to the end of the buffer;
    // the four-vertex strip has two triangles.
    if (count < 0) count = m_spMeshBuffer->GetCurrentPrimitiveCount() - m_iFirstPrimitive;
    if (count <= 0) return;
    const VCompiledTechnique* technique = m_spMeshBuffer->GetDefaultTechnique();
    m_spMeshBufferObject->Render(kDrawFlags, m_iFirstPrimitive, count, technique ? technique->GetShader(0) : 0);
}

void GameVideo::_SendEvent(int kind, bool coversScreen) {
    // The data object lives on the stack, so a handler must not keep a pointer to it after
    // returning.
    VGameVideoDataObject_cl data(&g_GameVideoCallback, kind, m_iLeft, m_iTop, m_iRight, m_iBottom, coversScreen);
    g_GameVideoCallback.TriggerCallbacks(&data);
}

// --- GameVideoSystem

GameVideoSystem& GameVideoSystem::GetInstance() {
    static GameVideoSystem instance;
    return instance;
}

GameVideoSystem::GameVideoSystem() {
    Vision::Callbacks().OnFrameUpdatePreRender.RegisterCallback(this);
    Vision::Callbacks().OnBeforeSceneLoaded.RegisterCallback(this);
}

GameVideoSystem::~GameVideoSystem() {
    Vision::Callbacks().OnFrameUpdatePreRender.DeregisterCallback(this);
    Vision::Callbacks().OnBeforeSceneLoaded.DeregisterCallback(this);
    for (GameVideo* video : m_Videos) delete video;
    m_Videos.clear();
}

// Once a module is loaded, further calls succeed at once and ignore the name. If the entry point
// is missing the module is freed again, so a later call starts afresh.
bool GameVideoSystem::LoadVideoLibrary(const char* dllName) {
    if (m_BandiModuleDLL) return true;
    m_BandiModuleDLL = LoadLibraryA(dllName);
    if (!m_BandiModuleDLL) {
        CDebugLog::ShowLog(0, "GameVideoSystem Init m_BandiModuleDLL NULL");
        return false;
    }
    m_pCreateBandiVideoFunc = reinterpret_cast<CreateBandiVideo2Func>(GetProcAddress(m_BandiModuleDLL, "CreateBandiVideo2"));
    if (!m_pCreateBandiVideoFunc) {
        CDebugLog::ShowLog(0, "GameVideoSystem Init m_pCreateBandiVideoFunc NULL");
        _FreeLibrary();
        return false;
    }
    return true;
}

void GameVideoSystem::_FreeLibrary() {
    m_pCreateBandiVideoFunc = nullptr;
    if (m_BandiModuleDLL) FreeLibrary(m_BandiModuleDLL);
    m_BandiModuleDLL = nullptr;
}

// Returns an opened player whose reference belongs to the caller, or null. The library is loaded
// here when needed, including after Shutdown has freed it. If no create function is available, all
// existing videos are deleted too, so video pointers held elsewhere become invalid.
IBandiVideo2* GameVideoSystem::CreateVideoClip(const wchar_t* path) {
    if (!m_BandiModuleDLL) LoadVideoLibrary(kLibraryName);
    if (!m_pCreateBandiVideoFunc) {
        RemoveAllVideoObjects();
        return nullptr;
    }
    CBandiVideoFileReader* reader = new CBandiVideoFileReader();
    reader->AddRef();
    void* result = nullptr;
    const HRESULT hr = m_pCreateBandiVideoFunc(BANDIVIDEO2_VERSION, &result, reader, 0);
    reader->Release();  // the player holds its own reference
    if (hr != S_OK || !result) {
        CDebugLog::ShowLog(0, " GameVideoSystem CreateBandiVideoClip m_pCreateBandiVideoFunc NULL");
        return nullptr;
    }
    IBandiVideo2* player = static_cast<IBandiVideo2*>(result);
    if (player->Open(path, false) != S_OK) {
        player->Release();
        return nullptr;
    }
    return player;
}

GameVideo* GameVideoSystem::CreateVideoObject(const wchar_t* path, int left, int top, int right, int bottom) {
    IBandiVideo2* player = CreateVideoClip(path);
    if (!player) return nullptr;
    GameVideo* video = new GameVideo(player);
    video->SetPath(path ? path : L"");
    if (!video->Init(left, top, right, bottom)) {
        // Deleting the video releases the player as well, so the player needs no cleanup of its
        // own here.
        delete video;
        return nullptr;
    }
    // The id is the list size at creation and can repeat after a removal: with ids 0, 1 and 2,
    // removing one and adding another gives 2 again. The handle is what identifies a video over
    // time.
    video->SetId(static_cast<int>(m_Videos.size()));
    if (++m_uLastHandle == 0) ++m_uLastHandle;  // 0 names no video
    video->SetHandle(m_uLastHandle);
    m_Videos.push_back(video);
    return video;
}

GameVideo* GameVideoSystem::CreateVideoObjectA(const char* path, int left, int top, int right, int bottom) {
    return CreateVideoObject(WidePath(path).c_str(), left, top, right, bottom);
}

GameVideo* GameVideoSystem::PlayVideo(const wchar_t* path, int left, int top, int right, int bottom, bool loop) {
    GameVideo* video = CreateVideoObject(path, left, top, right, bottom);
    if (!video) return nullptr;
    // The quad comes first because it fills in an all-zero rectangle, which Start then measures
    // against the screen.
    if (video->BuildScreenQuad() && video->Start(loop)) return video;
    // A video that cannot start is not kept: it would stay in the list
    // unplayed until the next scene load.
    RemoveVideoObject(video);
    return nullptr;
}

GameVideo* GameVideoSystem::PlayVideoA(const char* path, int left, int top, int right, int bottom, bool loop) {
    return PlayVideo(WidePath(path).c_str(), left, top, right, bottom, loop);
}

void GameVideoSystem::RemoveVideoObject(GameVideo* video) {
    if (!video) return;
    // Only a video of the list is removed, matched by its address alone: a
    // video that is not in it has been deleted already (a scene load deletes
    // them all), so nothing of it may be read.
    const auto it = std::find(m_Videos.begin(), m_Videos.end(), video);
    if (it == m_Videos.end()) return;
    GameVideo* found = *it;
    // Taken out of the list before deletion, because the destructor may send a stop event and its
    // handlers should no longer find this video.
    m_Videos.erase(it);
    delete found;
}

// Lets callers hold a number instead of a pointer: after a scene load has deleted the videos, an
// old handle simply finds nothing.
GameVideo* GameVideoSystem::FindVideo(std::uint32_t handle) const {
    if (handle == 0) return nullptr;
    for (GameVideo* video : m_Videos)
        if (video->GetHandle() == handle) return video;
    return nullptr;
}

void GameVideoSystem::RemoveVideo(std::uint32_t handle) {
    if (GameVideo* video = FindVideo(handle)) RemoveVideoObject(video);
}

void GameVideoSystem::RemoveAllVideoObjects() {
    std::vector<GameVideo*> videos;
    // The list is emptied before the first deletion, so stop events sent by the destructors meet
    // an empty list and cannot reach a half-deleted video through it.
    videos.swap(m_Videos);
    for (GameVideo* video : videos) delete video;
}

// Opens a temporary clip just to read its size and releases it afterwards. Both results stay 0
// when the clip cannot be opened.
void GameVideoSystem::GetVideoSize(const wchar_t* path, int& width, int& height) {
    width = 0;
    height = 0;
    IBandiVideo2* clip = CreateVideoClip(path);
    if (!clip) return;
    BVL_VIDEO_INFO info;
    if (clip->Open(path, false) == S_OK && clip->GetVideoInfo(info) == S_OK) {
        width = info.width;
        height = info.height;
    }
    clip->Release();
}

void GameVideoSystem::Shutdown() {
    RemoveAllVideoObjects();
    // The registered manager of video receivers (the UI manager's).
    if (auto* receivers = dynamic_cast<VGamePluginBandiVideoReceiverManager*>(
            IVMovieReceiverManager_cl::GetInstance(VGamePluginBandiVideoReceiverManager::kReceiverType)))
        receivers->RemoveAllReceivers();
    // Must stay last: the players' code lives in the library, so they have to be released before
    // it is unloaded.
    _FreeLibrary();
}

void GameVideoSystem::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    if (data->m_pSender == &Vision::Callbacks().OnFrameUpdatePreRender) {
        // A video's update never adds or removes videos.
        for (GameVideo* video : m_Videos) video->Update();
    } else if (data->m_pSender == &Vision::Callbacks().OnBeforeSceneLoaded) {
        // Every scene load deletes the videos and unloads the library; the next clip created loads
        // it again.
        Shutdown();
    }
}
