/*
 * Creates texture objects that carry a description but no stored pixels, and holds some of them in
 * shared tables. Plain and renderable textures are created without being entered in a table, so
 * the caller has to take the reference; loaded and scratch textures are held by their tables until
 * these are cleared. The scratch pool creates its textures through the renderable path, so its
 * refusals apply there too. Failure switches and refused formats let a caller force the null
 * results.
 */
#include "Engine/VisTextureManager.h"

#include "Engine/VisFile.h"
#include "GamePlugin/CDebugLog.h"

#include <atomic>
#include <map>
#include <set>
#include <cstring>
#include <tuple>
#include <utility>

namespace {
int g_downScale = 0;
bool g_createFailing = false;
std::atomic<int> g_liveTextures{0};
}  // namespace

void VisTextureManager_cl::SetDownScale(int steps) { g_downScale = steps < 0 ? 0 : steps; }
int VisTextureManager_cl::GetDownScale() { return g_downScale; }

VTextureObject::VTextureObject(std::string name, int width, int height, int mipLevels, int format, unsigned flags)
    : m_name(std::move(name)), m_iWidth(width), m_iHeight(height), m_iMipLevels(mipLevels), m_iFormat(format),
      m_uFlags(flags) {
    ++g_liveTextures;
}

VTextureObject::~VTextureObject() { --g_liveTextures; }

int VTextureObject::GetLiveCount() { return g_liveTextures.load(); }

// Checks the rectangle against the size of the chosen level and returns false without counting
// anything if it does not fit. For a 256 x 128 texture, level 2 is 64 x 32, so x = 48 with width
// 16 is accepted and width 17 is refused. On success the upload is counted and only the first
// bytes of the data are kept.
bool VTextureObject::UpdateRect(int mipLevel, int x, int y, int width, int height, int pitch, const void* data,
                                unsigned) {
    if (!data || mipLevel < 0 || mipLevel >= m_iMipLevels) return false;
    const int levelW = m_iWidth >> mipLevel, levelH = m_iHeight >> mipLevel;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > levelW || y + height > levelH) return false;
    // Rows are taken as four bytes per pixel, so a width of 16 needs a pitch of at least 64.
    if (pitch < width * 4) return false;
    ++m_iUploads;
    std::memcpy(&m_uLastPrefix, data, sizeof(m_uLastPrefix));
    return true;
}

VTextureObject* VisTextureManager_cl::Create2DTextureObject(const char* name, int width, int height, int mipLevels,
                                                            int format, unsigned flags) {
    if (g_createFailing || width < 1 || height < 1 || width > 16384 || height > 16384 || mipLevels < 1) return nullptr;
    return new VTextureObject(name ? name : "", width, height, mipLevels, format, flags);
}

void VisTextureManager_cl::SetCreateFailing(bool failing) { g_createFailing = failing; }

namespace {
std::map<std::string, VSmartPtr<VTextureObject>>& LoadedTextures() {
    static std::map<std::string, VSmartPtr<VTextureObject>> textures;
    return textures;
}
}  // namespace

// Textures are shared by name: a second load returns the first object and ignores its own flags. A
// missing file is not remembered, so a later call looks for it again.
VTextureObject* VisTextureManager_cl::Load2DTexture(const char* name, int flags) {
    if (!name || !*name) return nullptr;
    auto& textures = LoadedTextures();
    if (auto it = textures.find(name); it != textures.end()) return it->second.GetPtr();
    if (!VisFile_cl::Exists(name)) return nullptr;
    // The file's pixels are not read: a glyph-sized placeholder stands for it.
    VSmartPtr<VTextureObject> texture = new VTextureObject(name, 32, 32, 1, 0, static_cast<unsigned>(flags));
    // The table's reference keeps the texture alive once the local smart pointer ends, which makes
    // returning the plain pointer possible.
    textures.emplace(name, texture);
    return texture.GetPtr();
}

// Drops only the table's references; a texture somebody else still holds lives on, and the next
// load of its name makes a new object.
void VisTextureManager_cl::ClearLoadedTextures() { LoadedTextures().clear(); }

namespace {
struct RenderableTextureState {
    std::set<int> refusedFormats;
    bool failing = false;
    int created = 0;
};
RenderableTextureState& RenderableTextures() {
    static RenderableTextureState state;
    return state;
}
}  // namespace

// Every format counts as supported until it has been refused explicitly.
bool VisTextureManager_cl::IsRenderableFormatSupported(int format) {
    return RenderableTextures().refusedFormats.count(format) == 0;
}

void VisTextureManager_cl::SetRenderableFormatRefused(int format, bool refused) {
    if (refused)
        RenderableTextures().refusedFormats.insert(format);
    else
        RenderableTextures().refusedFormats.erase(format);
}

// Shorthand that leaves the other config fields, such as multisampling, at their defaults.
VTextureObject* VisTextureManager_cl::CreateRenderableTexture(const char* name, int width, int height, int format) {
    VisRenderableTextureConfig_t config;
    config.m_iWidth = width;
    config.m_iHeight = height;
    config.m_eFormat = format;
    return CreateRenderableTexture(name, config);
}

VTextureObject* VisTextureManager_cl::CreateRenderableTexture(const char* name,
                                                              const VisRenderableTextureConfig_t& config) {
    const int width = config.m_iWidth, height = config.m_iHeight, format = config.m_eFormat;
    RenderableTextureState& state = RenderableTextures();
    const char* shown = name ? name : "";
    // This switch is separate from the one Create2DTextureObject checks, so either kind of
    // creation can fail alone.
    if (state.failing || width < 1 || height < 1 || width > 16384 || height > 16384 ||
        !IsRenderableFormatSupported(format)) {
        CDebugLog::ShowLog(2, "CreateRenderableTexture>> %s %dx%d format %d refused", shown, width, height, format);
        return nullptr;
    }
    VTextureObject* texture = new VTextureObject(shown, width, height, 1, format, 0);
    texture->SetRenderable(true);
    texture->SetMultiSampling(config.m_iMultiSampling);
    // Counts successes only, including textures made for the scratch pool.
    ++state.created;
    CDebugLog::ShowLog(1, "CreateRenderableTexture>> %s %dx%d format %d", shown, width, height, format);
    return texture;
}

void VisTextureManager_cl::SetRenderableCreateFailing(bool failing) { RenderableTextures().failing = failing; }
int VisTextureManager_cl::GetRenderableCreateCount() { return RenderableTextures().created; }
// The creation count is left as it is, so compare it with an earlier reading rather than with 0.
void VisTextureManager_cl::ResetRenderableTextures() {
    RenderableTextures().refusedFormats.clear();
    RenderableTextures().failing = false;
}

namespace {
// The index tells apart textures of equal size and format: a caller needing two 256 x 256 ones at
// once asks for index 0 and index 1.
struct ScratchKey {
    int width, height, format, index;
    bool operator<(const ScratchKey& o) const {
        return std::tie(width, height, format, index) < std::tie(o.width, o.height, o.format, o.index);
    }
};
std::map<ScratchKey, VSmartPtr<VTextureObject>>& ScratchTextures() {
    static std::map<ScratchKey, VSmartPtr<VTextureObject>> pool;
    return pool;
}
}  // namespace

// The same four values give the same texture until Clear, so two users of one key share it.
VTextureObject* ScratchTexturePool_cl::GetScratchTexture(int width, int height, int format, int index) {
    auto& pool = ScratchTextures();
    const ScratchKey key{width, height, format, index};
    if (auto it = pool.find(key); it != pool.end()) return it->second.GetPtr();
    VTextureObject* texture = VisTextureManager_cl::CreateRenderableTexture("<scratch>", width, height, format);
    // A failed creation is not pooled, so the next request tries again.
    if (texture) pool.emplace(key, texture);
    return texture;
}

int ScratchTexturePool_cl::GetPooledCount() { return static_cast<int>(ScratchTextures().size()); }
void ScratchTexturePool_cl::Clear() { ScratchTextures().clear(); }
