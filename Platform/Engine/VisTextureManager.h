#pragma once
// The engine's texture manager: the down-scale step applied to textures as
// they load (0 full size, each step halves), and the 2-D textures the client
// creates by name. Nothing is drawn: a texture keeps its size and format and
// counts the pixel uploads it receives.
#include <cstdint>
#include <string>

#include "Engine/VRefCounter.h"

class VTextureObject : public VRefCounter {
public:
    VTextureObject(std::string name, int width, int height, int mipLevels, int format, unsigned flags);
    ~VTextureObject() override;

    const char* GetFilename() const { return m_name.c_str(); }
    int GetTextureWidth() const { return m_iWidth; }
    int GetTextureHeight() const { return m_iHeight; }
    int GetMipLevelCount() const { return m_iMipLevels; }
    int GetFormat() const { return m_iFormat; }
    unsigned GetFlags() const { return m_uFlags; }
    // Engine resource flags (e.g. 0x200, kept by the client's own caches).
    void AddResourceFlag(unsigned flags) { m_uResourceFlags |= flags; }
    unsigned GetResourceFlags() const { return m_uResourceFlags; }
    // Made as a render target (VisTextureManager_cl::CreateRenderableTexture).
    bool IsRenderable() const { return m_bRenderable; }
    void SetRenderable(bool renderable) { m_bRenderable = renderable; }
    // A render target's samples per pixel (0: not multisampled).
    int GetMultiSampling() const { return m_iMultiSampling; }
    void SetMultiSampling(int samples) { m_iMultiSampling = samples; }
    // The name a pooled texture is given by its current user.
    void SetFilename(const char* name) { m_name = name ? name : ""; }

    // Uploads a rectangle of pixels into a mip level; `pitch` is the source
    // row span in bytes. False for a rectangle outside the level or no data.
    bool UpdateRect(int mipLevel, int x, int y, int width, int height, int pitch, const void* data, unsigned lockFlags);

    int GetUploadCount() const { return m_iUploads; }
    // The first four bytes of the last upload (0 before any), so a test can
    // tell frames apart.
    std::uint32_t GetLastUploadPrefix() const { return m_uLastPrefix; }

    // Live texture objects of the process.
    static int GetLiveCount();

private:
    std::string m_name;
    int m_iWidth, m_iHeight, m_iMipLevels, m_iFormat;
    unsigned m_uFlags;
    unsigned m_uResourceFlags = 0;
    bool m_bRenderable = false;
    int m_iMultiSampling = 0;
    int m_iUploads = 0;
    std::uint32_t m_uLastPrefix = 0;
};

// How a render target is made: size, format code, samples per pixel and
// whether it is a depth-stencil target used only for rendering.
struct VisRenderableTextureConfig_t {
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_eFormat = 0;
    int m_iMultiSampling = 0;
    bool m_bIsDepthStencilTarget = false;
    bool m_bRenderTargetOnly = false;
};

class VisTextureManager_cl {
public:
    static void SetDownScale(int steps);
    static int GetDownScale();

    // A new 2-D texture of the size; null for a size outside 1..16384, or
    // while creation is made to fail.
    static VTextureObject* Create2DTextureObject(const char* name, int width, int height, int mipLevels, int format,
                                                 unsigned flags);
    static void SetCreateFailing(bool failing);

    // Render targets. The video device renders to every format unless a test
    // refuses one; a renderable texture of the name, size and format, each
    // one named in the debug log ("CreateRenderableTexture>> RenderTexture
    // 100x100 format 66"); null for a size outside 1..16384 or while creation
    // is made to fail (then logged as refused).
    static bool IsRenderableFormatSupported(int format);
    static void SetRenderableFormatRefused(int format, bool refused);
    static VTextureObject* CreateRenderableTexture(const char* name, int width, int height, int format);
    static VTextureObject* CreateRenderableTexture(const char* name, const VisRenderableTextureConfig_t& config);
    static void SetRenderableCreateFailing(bool failing);
    // Renderable textures made so far (tests).
    static int GetRenderableCreateCount();
    // The refusals and the failure switch back to their defaults.
    static void ResetRenderableTextures();

    // A texture file by name, loaded once and then shared; null when the
    // file is not in the data directories.
    static VTextureObject* Load2DTexture(const char* name, int flags);
    // Forgets the shared textures (tests).
    static void ClearLoadedTextures();
};

// The engine's pool of scratch render targets: one shared target per size,
// format and scratch index, made on first use and kept by the pool.
class ScratchTexturePool_cl {
public:
    static VTextureObject* GetScratchTexture(int width, int height, int format, int index);
    static int GetPooledCount();
    static void Clear();
};
