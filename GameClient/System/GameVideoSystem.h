#pragma once
// Screen videos and the video library. A screen video (GameVideo) is drawn
// as a rectangle of the screen through a copy-to-screen quad; the library is
// loaded on the first clip and unloaded at every scene load and at shutdown.
// Start and stop of a screen video are announced on g_GameVideoCallback.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "Video/BandiVideo.h"

class VTextureObject;
class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;

// Start (kind 1) or stop (kind 2) of a screen video.
class VGameVideoDataObject_cl : public IVisCallbackDataObject_cl {
public:
    enum { kStarted = 1, kStopped = 2 };
    VGameVideoDataObject_cl(VCallback* sender, int kind, int left, int top, int right, int bottom, bool coversScreen)
        : IVisCallbackDataObject_cl(sender),
          m_iKind(kind),
          m_iLeft(left),
          m_iTop(top),
          m_iRight(right),
          m_iBottom(bottom),
          m_bCoversScreen(coversScreen) {}
    int m_iKind, m_iLeft, m_iTop, m_iRight, m_iBottom;
    bool m_bCoversScreen;
};

// Describes a pixel buffer of width x height 4-byte pixels to the library.
inline void DescribeFrameBuffer(BVL_FRAME& frame, std::uint8_t* pixels, int width, int height) {
    frame = BVL_FRAME{};
    frame.frame_buf = pixels;
    frame.frame_buf_size = width * height * 4;
    frame.pitch = width * 4;
    frame.width = width;
    frame.height = height;
    frame.pixel_format = BVLPF_X8R8G8B8;
}

// The client's engine callback for screen videos (the in-game panel listens).
inline VCallback g_GameVideoCallback;

class GameVideo {
public:
    static constexpr int kStrideBytes = 16;  // position (2 floats) and one UV pair
    static constexpr unsigned kRenderOrder = 2097152;
    static constexpr const char* kShaderLibrary = "shaders\\GameSystem.ShaderLib";
    static constexpr const char* kTechnique = "CopyScreenEffect";

    // Takes over the player's reference.
    explicit GameVideo(IBandiVideo2* player);
    virtual ~GameVideo();
    GameVideo(const GameVideo&) = delete;
    GameVideo& operator=(const GameVideo&) = delete;

    bool Init(int left, int top, int right, int bottom);
    bool BuildScreenQuad();
    bool Start(bool loop);
    void Stop();
    void Update();
    void Pause(bool pause);
    bool IsFinished();
    VTextureObject* GetTexture() const { return m_spTexture.GetPtr(); }
    std::int64_t GetTotalTime();

    int GetId() const { return m_iId; }
    void SetId(int id) { m_iId = id; }
    // What a holder keeps across frames (GameVideoSystem::FindVideo): unique
    // for the life of the process, 0 until the video is in the list.
    std::uint32_t GetHandle() const { return m_uHandle; }
    void SetHandle(std::uint32_t handle) { m_uHandle = handle; }
    bool IsPlaying() const { return (m_uFlags & 1u) != 0; }
    bool IsLooping() const { return m_bLoop; }
    bool CoversScreen() const { return m_bCoversScreen; }
    void GetRect(int& left, int& top, int& right, int& bottom) const;
    const std::wstring& GetPath() const { return m_path; }
    void SetPath(const std::wstring& path) { m_path = path; }
    VisMeshBuffer_cl* GetMeshBuffer() const { return m_spMeshBuffer.GetPtr(); }
    VisMeshBufferObject_cl* GetMeshBufferObject() const { return m_spMeshBufferObject.GetPtr(); }

private:
    void _Upload();
    void _BindTexture();
    void _DrawQuad();
    void _SendEvent(int kind, bool coversScreen);

    int m_iId = -1;
    std::uint32_t m_uHandle = 0;
    unsigned m_uFlags = 0;
    IBandiVideo2* m_pPlayer;
    BVL_FRAME m_Frame;
    VSmartPtr<VisMeshBuffer_cl> m_spMeshBuffer;
    VSmartPtr<VisMeshBufferObject_cl> m_spMeshBufferObject;
    VSmartPtr<VTextureObject> m_spTexture;
    std::vector<std::uint8_t> m_Pixels;  // only grows
    bool m_bLoop = false;
    int m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
    std::wstring m_path;
    bool m_bCoversScreen = false;
    int m_iFirstPrimitive = 0;
    int m_iPrimitiveCount = -1;
};

class GameVideoSystem : public IVisCallbackHandler_cl {
public:
    static constexpr const char* kLibraryName = "bdvid32.dll";

    static GameVideoSystem& GetInstance();
    ~GameVideoSystem() override;

    bool LoadVideoLibrary(const char* dllName);
    // A new player with `path` open, or null.
    IBandiVideo2* CreateVideoClip(const wchar_t* path);
    GameVideo* CreateVideoObject(const wchar_t* path, int left, int top, int right, int bottom);
    GameVideo* CreateVideoObjectA(const char* path, int left, int top, int right, int bottom);
    GameVideo* PlayVideo(const wchar_t* path, int left, int top, int right, int bottom, bool loop);
    GameVideo* PlayVideoA(const char* path, int left, int top, int right, int bottom, bool loop);
    // Removes a video of the list; a pointer that is not in it (a video the
    // list no longer holds) is never read. Only a pointer got this frame is
    // passed: an address may be given to a new video once its old one is
    // deleted, so a holder across frames removes by handle (RemoveVideo).
    void RemoveVideoObject(GameVideo* video);
    void RemoveAllVideoObjects();
    // Videos go at every scene load, so whoever keeps one past a frame keeps
    // its handle: the video while it is in the list, null once it is gone.
    // Handles are never given twice (a list id is, once a video is removed).
    GameVideo* FindVideo(std::uint32_t handle) const;
    // Removes the video of the handle; a handle of a gone video removes nothing.
    void RemoveVideo(std::uint32_t handle);
    void GetVideoSize(const wchar_t* path, int& width, int& height);
    void Shutdown();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    bool IsLibraryLoaded() const { return m_BandiModuleDLL != nullptr; }
    int GetVideoCount() const { return static_cast<int>(m_Videos.size()); }
    GameVideo* GetVideo(int index) const {
        return index >= 0 && index < GetVideoCount() ? m_Videos[static_cast<size_t>(index)] : nullptr;
    }

private:
    GameVideoSystem();
    void _FreeLibrary();

    void* m_BandiModuleDLL = nullptr;
    CreateBandiVideo2Func m_pCreateBandiVideoFunc = nullptr;
    std::vector<GameVideo*> m_Videos;
    std::uint32_t m_uLastHandle = 0;
};
