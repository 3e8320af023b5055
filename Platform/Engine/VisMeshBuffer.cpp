/*
 * Keeps shaders, mesh buffers, texture sets and render contexts as data in memory, and reports
 * constants and context activations as text through RecordDraw. A technique needs its library
 * registered first through LoadShaderLibrary, and a constant needs a register the technique has
 * handed out. Listed contexts are held by reference in rising priority; RenderFrame walks them,
 * runs the loops of the enabled ones and exposes the running context to GetCurrentContext. Shader
 * state and the context list are shared by the whole process.
 */
#include "Engine/VisMeshBuffer.h"

#include "Engine/VisParticleEffect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <map>

namespace {
struct ShaderState {
    // Blocks new library loads and CreateEffect; CreateTechnique doesn't look at it, so libraries
    // already loaded go on giving techniques.
    bool failing = false;
    std::map<std::string, bool> loaded;
};
ShaderState& Shaders() {
    static ShaderState s;
    return s;
}
}  // namespace

bool VisShaders_cl::LoadShaderLibrary(const char* path) {
    if (!path || !*path || Shaders().failing) return false;
    // No file is opened: the path is just remembered as a key, and CreateTechnique must be given
    // the same spelling.
    Shaders().loaded[path] = true;
    return true;
}

VCompiledTechnique* VisShaders_cl::CreateTechnique(const char* library, const char* technique) {
    return CreateTechnique(library, technique, "");
}

VCompiledTechnique* VisShaders_cl::CreateTechnique(const char* library, const char* technique, const char* params) {
    if (!library || !technique || !Shaders().loaded.count(library)) return nullptr;
    return new VCompiledTechnique(technique, params ? params : "");
}

// Registers are numbered in the order names are first asked for: "A", "B", "A" gives 0, 1, 0. A
// new name is added rather than refused, so -1 means a null or empty name.
int VCompiledTechnique::GetConstantRegister(const char* name) {
    if (!name || !*name) return -1;
    for (std::size_t i = 0; i < m_registers.size(); ++i)
        if (m_registers[i] == name) return static_cast<int>(i);
    m_registers.emplace_back(name);
    return static_cast<int>(m_registers.size()) - 1;
}

void VCompiledTechnique::SetConstant(int reg, float x, float y, float z, float w) const {
    // A register this technique has not handed out, including the -1 of GetConstantRegister, is
    // ignored and records nothing.
    if (reg < 0 || reg >= static_cast<int>(m_registers.size())) return;
    char values[128];
    std::snprintf(values, sizeof(values), " %g,%g,%g,%g", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(z), static_cast<double>(w));
    VisRenderLoopHelper_cl::RecordDraw("SetConstant " + m_name + " " + m_registers[static_cast<std::size_t>(reg)] +
                                       values);
}

std::optional<VisSurface_cl::Effect> VisShaders_cl::CreateEffect(const std::string& library, const std::string& effect,
                                                                  const std::string& params) {
    // Unlike CreateTechnique, this doesn't ask whether the library was loaded; an empty effect
    // name or the failing switch gives no effect.
    if (Shaders().failing || effect.empty()) return std::nullopt;
    return VisSurface_cl::Effect{library, effect, params};
}
void VisShaders_cl::SetLoadFailing(bool failing) { Shaders().failing = failing; }
// Forgets the loaded libraries and also turns the failing switch off.
void VisShaders_cl::Reset() { Shaders() = ShaderState{}; }

void VisMeshBuffer_cl::AllocateVertices(const VisMBVertexDescriptor_t& layout, int vertexCount) {
    m_layout = layout;
    m_iVertexCount = vertexCount < 0 ? 0 : vertexCount;
    // Drops the earlier contents and zeroes the new bytes. A negative count or a stride of 0 or
    // less leaves the buffer empty, and LockVertices then returns null.
    m_vertices.assign(static_cast<size_t>(m_iVertexCount) * static_cast<size_t>(layout.m_iStride > 0 ? layout.m_iStride : 0),
                      0);
}

void* VisMeshBuffer_cl::LockVertices() { return m_vertices.empty() ? nullptr : m_vertices.data(); }

float VisMeshBuffer_cl::GetVertexFloat(int vertex, int byteOffset) const {
    const size_t at = static_cast<size_t>(vertex) * static_cast<size_t>(m_layout.m_iStride) + static_cast<size_t>(byteOffset);
    // Negative arguments wrap in the cast above but are refused here before the offset is used.
    // With stride 16 and 3 vertices (48 bytes), vertex 2 at offset 12 reads bytes 44 to 47 and
    // just fits.
    if (vertex < 0 || byteOffset < 0 || at + sizeof(float) > m_vertices.size()) return 0.0f;
    float f;
    // Copied rather than cast, as the byte offset need not be aligned for a float.
    std::memcpy(&f, m_vertices.data() + at, sizeof(f));
    return f;
}

int VisMeshBuffer_cl::GetCurrentPrimitiveCount() const {
    // Five vertices make 3 triangles as a strip; any other type counts as a list, where they make
    // 1 and the spare two are dropped.
    if (m_type == VisMeshPrimitiveType::TriangleStrip) return m_iVertexCount >= 3 ? m_iVertexCount - 2 : 0;
    return m_iVertexCount / 3;
}

void VisMeshBuffer_cl::SetChannelTexture(VTextureObject* texture, int channel) {
    if (channel < 0 || channel >= kTextureChannels) return;
    m_channels[static_cast<size_t>(channel)] = texture;
    // Counts each accepted call, also one that sets null or the texture already bound.
    ++m_iChannelBinds;
}

VTextureObject* VisMeshBuffer_cl::GetChannelTexture(int channel) const {
    if (channel < 0 || channel >= kTextureChannels) return nullptr;
    return m_channels[static_cast<size_t>(channel)].GetPtr();
}

namespace {
bool g_subOrderSorting = false;
}  // namespace

void VisMeshBufferObject_cl::SetUseSubOrderSorting(bool on) { g_subOrderSorting = on; }
bool VisMeshBufferObject_cl::GetUseSubOrderSorting() { return g_subOrderSorting; }

void VisMeshBufferObject_cl::Render(unsigned flags, int first, int count, int pass) {
    ++m_iDrawCalls;
    // Holds just the latest draw; the counter above tells how many there were.
    m_lastDraw = {flags, first, count, pass};
}

VisSurfaceTextureSet_cl::VisSurfaceTextureSet_cl(VDynamicMesh* mesh, bool createSurfaces) {
    if (mesh && createSurfaces) m_baseTextures.resize(static_cast<size_t>(mesh->GetSurfaceCount()));
}

void VisSurfaceTextureSet_cl::SetBaseTexture(int surface, VTextureObject* texture) {
    if (surface >= 0 && surface < GetSurfaceCount()) m_baseTextures[static_cast<size_t>(surface)] = texture;
}

VTextureObject* VisSurfaceTextureSet_cl::GetBaseTexture(int surface) const {
    if (surface < 0 || surface >= GetSurfaceCount()) return nullptr;
    return m_baseTextures[static_cast<size_t>(surface)].GetPtr();
}

VisRenderContext_cl* VisRenderContext_cl::GetMainRenderContext() {
    static VisRenderContext_cl context;
    // A static initialiser runs once, so repeated calls add no further reference.
    static const bool held = (context.AddRef(), true);  // the engine's own reference
    (void)held;
    return &context;
}

// ---- The engine's context list --------------------------------------------------------

namespace {

constexpr std::size_t kJournalCap = 4096;

struct ContextListState {
    std::vector<VSmartPtr<VisRenderContext_cl>> contexts;
    VisRenderContext_cl* rendering = nullptr;
    std::vector<std::string> journal;
    bool journalOn = true;
};

ContextListState& ContextList() {
    static ContextListState state;
    return state;
}

}  // namespace

VisRenderContext_cl* VisRenderContext_cl::GetCurrentContext() {
    VisRenderContext_cl* rendering = ContextList().rendering;
    // Outside a render loop there is no rendering context, so callers get the main one, whether or
    // not it is in the list.
    return rendering ? rendering : GetMainRenderContext();
}

void VisRenderContextList_cl::AddContext(VisRenderContext_cl* context) {
    if (!context || Contains(context)) return;
    auto& contexts = ContextList().contexts;
    // Finds the first context with a greater priority, so equal ones keep the order they were
    // added in: adding 2 to 1, 2, 5 puts it before the 5. The search relies on the list being
    // sorted already.
    const auto at = std::upper_bound(contexts.begin(), contexts.end(), context->GetPriority(),
                                     [](float priority, const VSmartPtr<VisRenderContext_cl>& held) {
                                         return priority < held->GetPriority();
                                     });
    contexts.emplace(at, context);
}

void VisRenderContext_cl::SetPriority(float priority) {
    if (priority == m_fPriority) return;
    m_fPriority = priority;
    if (!VisRenderContextList_cl::Contains(this)) return;
    // Listed already: placed again by its new priority.
    VSmartPtr<VisRenderContext_cl> self(this);
    // The list may hold the last reference, so self keeps this object alive between the two calls.
    // Removal compares pointers, so the priority already changed above doesn't disturb it.
    VisRenderContextList_cl::RemoveContext(this);
    VisRenderContextList_cl::AddContext(this);
}

void VisRenderContext_cl::Activate() {
    char size[32];
    std::snprintf(size, sizeof(size), " %dx%d", m_iWidth, m_iHeight);
    VisRenderLoopHelper_cl::RecordDraw("Activate " + m_Name + " " +
                                       (m_pRenderTarget ? m_pRenderTarget->GetFilename() : "none") + size);
}

void VisRenderContextList_cl::RemoveContext(VisRenderContext_cl* context) {
    auto& contexts = ContextList().contexts;
    for (auto it = contexts.begin(); it != contexts.end(); ++it)
        if (it->GetPtr() == context) {
            contexts.erase(it);
            // The iterator is invalid after the erase, and AddContext refuses duplicates, so there
            // is no second entry to look for.
            return;
        }
}

bool VisRenderContextList_cl::Contains(const VisRenderContext_cl* context) {
    for (const auto& held : ContextList().contexts)
        if (held.GetPtr() == context) return true;
    return false;
}

int VisRenderContextList_cl::GetCount() { return static_cast<int>(ContextList().contexts.size()); }

int VisRenderContextList_cl::RenderFrame() {
    ContextListState& state = ContextList();
    int rendered = 0;
    // By index: a loop may change the list; a context added now renders next frame.
    const std::size_t count = state.contexts.size();
    // The size is tested again on each step because a loop may remove contexts and leave fewer
    // than the count taken at the start.
    for (std::size_t i = 0; i < count && i < state.contexts.size(); ++i) {
        // An own reference, so that a context removed by its own loop still exists for the journal
        // line below.
        VSmartPtr<VisRenderContext_cl> context = state.contexts[i];
        IVisRenderLoop_cl* loop = context->GetRenderLoop();
        // Skipped contexts are neither journalled nor counted in the result.
        if (!context->GetRenderingEnabled() || !loop) continue;
        state.rendering = context.GetPtr();
        loop->OnDoRenderLoop(context->GetUserData());
        state.rendering = nullptr;
        // A full journal keeps its oldest 4096 entries and drops new ones until it is cleared; the
        // frame still counts the context.
        if (state.journalOn && state.journal.size() < kJournalCap) state.journal.push_back(std::string("Render ") + context->GetName());
        ++rendered;
    }
    return rendered;
}

VisRenderContext_cl* VisRenderContextList_cl::GetRendering() { return ContextList().rendering; }

std::vector<std::string> VisRenderContextList_cl::GetJournal() { return ContextList().journal; }

void VisRenderContextList_cl::ClearJournal() { ContextList().journal.clear(); }

void VisRenderContextList_cl::SetJournalEnabled(bool on) { ContextList().journalOn = on; }
