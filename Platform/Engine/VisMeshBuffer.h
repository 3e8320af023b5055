#pragma once
// Engine mesh buffers and the objects that draw them, shader libraries with
// their techniques, dynamic meshes with surfaces and the texture sets that
// replace a mesh's surface textures. Nothing is drawn: the objects keep their
// vertices, textures, visibility and render range, and count draw calls.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VSimpleRenderState.h"
#include "Engine/VisAnimation.h"
#include "Engine/VisTextureManager.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/VisFrustum.h"
#include "Engine/hkvMath.h"
#include "Engine/VisResourceSystem.h"
#include "Engine/VisStaticMeshInstance.h"

// A technique of a shader library; one pass is enough for the client.
class VCompiledTechnique : public VRefCounter {
public:
    explicit VCompiledTechnique(std::string name, std::string params = {})
        : m_name(std::move(name)), m_params(std::move(params)) {}
    const char* GetName() const { return m_name.c_str(); }
    // The parameter text it was made with ("name=value;...").
    const std::string& GetParams() const { return m_params; }
    int GetShaderCount() const { return 1; }
    // The pass of an index (0 only), or -1.
    int GetShader(int index) const { return index == 0 ? 0 : -1; }
    // A constant register of the first pass by name (-1 for an empty name);
    // writing one is recorded in the draw log ("SetConstant <technique>
    // <register name> x,y,z,w").
    int GetConstantRegister(const char* name);
    void SetConstant(int reg, float x, float y, float z, float w) const;
    // The shader set's flag word; its low three bits mark the lighting the
    // shaders take from the light grid (0: none).
    void SetShaderFlags(unsigned flags) { m_uShaderFlags = flags; }
    unsigned GetShaderFlags() const { return m_uShaderFlags; }

private:
    std::string m_name;
    std::string m_params;
    unsigned m_uShaderFlags = 0;
    std::vector<std::string> m_registers;
};

class VisShaders_cl {
public:
    // Loads a shader library by its path; false while loading is made to fail.
    static bool LoadShaderLibrary(const char* path);
    // A technique of a loaded library; null for a library not loaded.
    static VCompiledTechnique* CreateTechnique(const char* library, const char* technique);
    static VCompiledTechnique* CreateTechnique(const char* library, const char* technique, const char* params);
    // A surface effect: a library's effect with its parameter text. None
    // while loading is made to fail or when the effect name is empty.
    static std::optional<VisSurface_cl::Effect> CreateEffect(const std::string& library, const std::string& effect,
                                                             const std::string& params);
    static void SetLoadFailing(bool failing);
    static void Reset();
};

enum class VisMeshPrimitiveType { TriangleList, TriangleStrip };

// The vertex layout: bytes per vertex and the byte offsets of the position and
// the first texture coordinate.
struct VisMBVertexDescriptor_t {
    int m_iStride = 0;
    int m_iPosOfs = -1;
    int m_iTexCoordOfs0 = -1;
};

class VisMeshBuffer_cl : public VRefCounter {
public:
    static constexpr int kTextureChannels = 16;

    VisMeshBuffer_cl() = default;
    // Room for `vertexCount` vertices of the layout.
    void AllocateVertices(const VisMBVertexDescriptor_t& layout, int vertexCount);
    const VisMBVertexDescriptor_t& GetVertexDescriptor() const { return m_layout; }
    int GetVertexCount() const { return m_iVertexCount; }
    // The vertex bytes, to be filled by the caller.
    void* LockVertices();
    void UnLockVertices() {}
    const std::vector<std::uint8_t>& GetVertexBytes() const { return m_vertices; }
    // A float of one vertex at a byte offset (tests read positions and UVs).
    float GetVertexFloat(int vertex, int byteOffset) const;

    void SetPrimitiveType(VisMeshPrimitiveType type) { m_type = type; }
    VisMeshPrimitiveType GetPrimitiveType() const { return m_type; }
    int GetCurrentPrimitiveCount() const;

    void SetDefaultTechnique(VCompiledTechnique* technique) { m_spTechnique = technique; }
    VCompiledTechnique* GetDefaultTechnique() const { return m_spTechnique.GetPtr(); }
    // The render state the buffer is drawn with when its technique sets none.
    void SetDefaultRenderState(const VSimpleRenderState_t& state) { m_defaultState = state; }
    const VSimpleRenderState_t& GetDefaultRenderState() const { return m_defaultState; }

    void SetChannelTexture(VTextureObject* texture, int channel);
    VTextureObject* GetChannelTexture(int channel) const;
    int GetChannelBindCount() const { return m_iChannelBinds; }
    // Engine resource flags (e.g. 0x200 for a buffer the client caches).
    void AddResourceFlag(unsigned flags) { m_uResourceFlags |= flags; }
    unsigned GetResourceFlags() const { return m_uResourceFlags; }

private:
    unsigned m_uResourceFlags = 0;
    VisMBVertexDescriptor_t m_layout;
    int m_iVertexCount = 0;
    std::vector<std::uint8_t> m_vertices;
    VisMeshPrimitiveType m_type = VisMeshPrimitiveType::TriangleList;
    VSmartPtr<VCompiledTechnique> m_spTechnique;
    VSimpleRenderState_t m_defaultState;
    std::array<VSmartPtr<VTextureObject>, kTextureChannels> m_channels;
    int m_iChannelBinds = 0;
};

class VisMeshBufferObject_cl : public VRefCounter {
public:
    explicit VisMeshBufferObject_cl(VisMeshBuffer_cl* meshBuffer) : m_spMeshBuffer(meshBuffer) {}
    VisMeshBuffer_cl* GetMeshBuffer(int index = 0) const { return index == 0 ? m_spMeshBuffer.GetPtr() : nullptr; }

    void SetVisibleBitmask(unsigned mask) { m_uVisibleMask = mask; }
    unsigned GetVisibleBitmask() const { return m_uVisibleMask; }
    // The render order and, among objects of one order, the sub-order (used
    // while the engine's sub-order sorting is on).
    void SetOrder(unsigned order, int subOrder = 0) {
        m_uOrder = order;
        m_iSubOrder = subOrder;
    }
    unsigned GetOrder() const { return m_uOrder; }
    int GetSubOrder() const { return m_iSubOrder; }
    // The object's place in the world.
    void SetPosition(const hkvVec3& position) { m_vPosition = position; }
    const hkvVec3& GetPosition() const { return m_vPosition; }
    // The data handed to the technique's shader (not owned; read while drawn).
    void SetShaderData(const void* data) { m_pShaderData = data; }
    const void* GetShaderData() const { return m_pShaderData; }
    // Object flags (e.g. 0x20 for a quad drawn after the scene).
    void SetObjectFlag(unsigned flags) { m_uObjectFlags = flags; }
    unsigned GetObjectFlags() const { return m_uObjectFlags; }
    // The engine's switch that sorts mesh-buffer objects by sub-order (off
    // until the client turns it on).
    static void SetUseSubOrderSorting(bool on);
    static bool GetUseSubOrderSorting();
    // First primitive and count; a count of -1 means up to the buffer's end.
    void SetPrimitiveRange(int first, int count) {
        m_iFirstPrimitive = first;
        m_iPrimitiveCount = count;
    }
    void GetPrimitiveRange(int& first, int& count) const {
        first = m_iFirstPrimitive;
        count = m_iPrimitiveCount;
    }

    // Draws `count` primitives from `first` with a pass of the technique.
    virtual void Render(unsigned flags, int first, int count, int pass);
    struct DrawCall {
        unsigned flags;
        int first, count, pass;
    };
    int GetDrawCallCount() const { return m_iDrawCalls; }
    const DrawCall& GetLastDrawCall() const { return m_lastDraw; }

private:
    VSmartPtr<VisMeshBuffer_cl> m_spMeshBuffer;
    unsigned m_uVisibleMask = 0xFFFFFFFFu;
    unsigned m_uOrder = 0;
    int m_iSubOrder = 0;
    hkvVec3 m_vPosition;
    const void* m_pShaderData = nullptr;
    unsigned m_uObjectFlags = 0;
    int m_iFirstPrimitive = 0;
    int m_iPrimitiveCount = -1;
    int m_iDrawCalls = 0;
    DrawCall m_lastDraw{};
};

// A model with surfaces; a display entity may also hold the mesh-buffer object
// that shows it. Meshes loaded from ".model" files are kept by the mesh
// manager (Engine/VisLoadableResources.h).
class VDynamicMesh : public VManagedResource {
public:
    explicit VDynamicMesh(int surfaceCount, VisResourceManager_cl* owner = nullptr)
        : VManagedResource(owner), m_iSurfaceCount(surfaceCount < 0 ? 0 : surfaceCount) {}
    int GetSurfaceCount() const { return m_iSurfaceCount; }

    // Submeshes: each has a blend-mode byte and a saved default of it (fades
    // switch the byte and later restore the default). None until added.
    struct Submesh {
        std::uint8_t blendMode = 0;
        int defaultBlendMode = 0;
    };
    Submesh* AddSubmesh(std::uint8_t blendMode) {
        m_submeshes.push_back(std::make_unique<Submesh>(Submesh{blendMode, blendMode}));
        return m_submeshes.back().get();
    }
    int GetSubmeshCount() const { return static_cast<int>(m_submeshes.size()); }
    // The submesh at the index, or null outside the range.
    Submesh* GetSubmesh(int index) const {
        return index >= 0 && index < GetSubmeshCount() ? m_submeshes[static_cast<std::size_t>(index)].get() : nullptr;
    }
    // The materials take the submeshes' blend modes (counted).
    void UpdateMaterialFlags() { ++m_iMaterialUpdates; }
    int GetMaterialUpdateCount() const { return m_iMaterialUpdates; }
    // Whether the model is lit from the light grid (off until set).
    void SetLightGridLit(bool on) { m_bLightGridLit = on; }
    bool IsLightGridLit() const { return m_bLightGridLit; }
    // The model's bounding box in object space (invalid: not known).
    const hkvAlignedBBox& GetBoundingBox() const { return m_BoundingBox; }
    void SetBoundingBox(const hkvAlignedBBox& box) { m_BoundingBox = box; }
    // The model's animation sequence sets (its own first, then those added).
    void AddSequenceSet(VisAnimSequenceSet_cl* set) {
        if (!set) return;
        for (const auto& held : m_sequenceSets)
            if (held.GetPtr() == set) return;
        m_sequenceSets.emplace_back(set);
    }
    int GetSequenceSetCount() const { return static_cast<int>(m_sequenceSets.size()); }
    VisAnimSequenceSet_cl* GetSequenceSet(int index) const {
        return index >= 0 && index < GetSequenceSetCount() ? m_sequenceSets[static_cast<std::size_t>(index)].GetPtr()
                                                           : nullptr;
    }
    // The first sequence of the name and type among the sets, or null.
    VisAnimSequence_cl* GetSequence(const char* name, int type) const {
        for (const auto& set : m_sequenceSets)
            if (VisAnimSequence_cl* found = set->GetSequence(name, type)) return found;
        return nullptr;
    }

private:
    hkvAlignedBBox m_BoundingBox;
    bool m_bLightGridLit = false;
    std::vector<VSmartPtr<VisAnimSequenceSet_cl>> m_sequenceSets;
    int m_iSurfaceCount;
    std::vector<std::unique_ptr<Submesh>> m_submeshes;
    int m_iMaterialUpdates = 0;
};

// Per-surface textures that replace a mesh's own.
class VisSurfaceTextureSet_cl : public VRefCounter {
public:
    // `createSurfaces`: one entry per surface of the mesh.
    VisSurfaceTextureSet_cl(VDynamicMesh* mesh, bool createSurfaces);
    int GetSurfaceCount() const { return static_cast<int>(m_baseTextures.size()); }
    void SetBaseTexture(int surface, VTextureObject* texture);
    VTextureObject* GetBaseTexture(int surface) const;

private:
    std::vector<VSmartPtr<VTextureObject>> m_baseTextures;
};

class hkvMat3;

// The camera of an offscreen render context (its position is not used here).
class VisContextCamera_cl : public VRefCounter {};

// What a render context runs when the engine renders it: given the
// context's user object.
class IVisRenderLoop_cl : public VRefCounter {
public:
    virtual void OnDoRenderLoop(void* userData) = 0;
};

// The render context the scene is drawn into: nothing is rendered; it keeps
// its size in pixels and the view settings the client gives it. An
// offscreen context also keeps its camera, render target 0, user object,
// enabled flag and render loop; the engine renders each enabled context of
// its context list once a frame (VisRenderContextList_cl).
class VisRenderContext_cl;

// The engine's visibility collector of a render context: which scene element
// types it gathers (-1 all) and the context it gathers for (not held).
class VisionVisibilityCollector_cl : public VRefCounter {
public:
    static constexpr int kAllElementTypes = -1;
    explicit VisionVisibilityCollector_cl(int elementTypes = kAllElementTypes) : m_iElementTypes(elementTypes) {}
    int GetElementTypes() const { return m_iElementTypes; }
    void SetOcclusionQueryRenderContext(VisRenderContext_cl* context) { m_pContext = context; }
    VisRenderContext_cl* GetRenderContext() const { return m_pContext; }

private:
    int m_iElementTypes;
    VisRenderContext_cl* m_pContext = nullptr;
};

class VisRenderContext_cl : public VRefCounter {
public:
    VisRenderContext_cl() = default;
    VisRenderContext_cl(VisContextCamera_cl* camera, float fovX, float fovY, int width, int height, float nearClip,
                        float farClip)
        : m_pCamera(camera), m_iWidth(width), m_iHeight(height), m_fFovX(fovX), m_fFovY(fovY), m_fNearClip(nearClip),
          m_fFarClip(farClip) {}
    void SetName(const char* name) { m_Name = name ? name : ""; }
    const char* GetName() const { return m_Name.c_str(); }
    void SetCamera(VisContextCamera_cl* camera) { m_pCamera = camera; }
    VisContextCamera_cl* GetCamera() const { return m_pCamera.GetPtr(); }
    // Render target 0 (the only one kept); null clears it.
    void SetRenderTarget(int index, VTextureObject* texture) {
        if (index == 0) m_pRenderTarget = texture;
    }
    VTextureObject* GetRenderTarget(int index) const { return index == 0 ? m_pRenderTarget : nullptr; }
    void SetUserData(void* data) { m_pUserData = data; }
    void* GetUserData() const { return m_pUserData; }
    void SetRenderingEnabled(bool enabled) { m_bRenderingEnabled = enabled; }
    bool GetRenderingEnabled() const { return m_bRenderingEnabled; }
    void SetRenderLoop(IVisRenderLoop_cl* loop) { m_pRenderLoop = loop; }
    IVisRenderLoop_cl* GetRenderLoop() const { return m_pRenderLoop.GetPtr(); }
    // The order the engine renders its listed contexts in: lower first,
    // contexts of one priority in the order they were listed.
    float GetPriority() const { return m_fPriority; }
    void SetPriority(float priority);
    // Makes the context the one drawn into (recorded in the draw log:
    // "Activate <name> <render target> <width>x<height>").
    void Activate();
    // The visibility collector (held); `setContext` makes this context the
    // collector's own.
    void SetVisibilityCollector(VisionVisibilityCollector_cl* collector, bool setContext) {
        m_spVisibilityCollector = collector;
        if (collector && setContext) collector->SetOcclusionQueryRenderContext(this);
    }
    VisionVisibilityCollector_cl* GetVisibilityCollector() const { return m_spVisibilityCollector.GetPtr(); }
    // The depth-stencil target (not held).
    void SetDepthStencilTarget(VTextureObject* texture) { m_pDepthStencilTarget = texture; }
    VTextureObject* GetDepthStencilTarget() const { return m_pDepthStencilTarget; }

    // The engine's horizontal field of view in degrees; the vertical one is
    // derived from it (0) until set.
    static constexpr float kDefaultFovX = 90.0f;
    // The engine's near and far clip distances (world units) until set.
    static constexpr float kDefaultNearClip = 5.0f, kDefaultFarClip = 32000.0f;

    // The main render context of the engine's main window; it covers the
    // video area (Vision::Video::SetVideoMode), this size until one is set.
    static constexpr int kStartWidth = 1920, kStartHeight = 1080;
    static VisRenderContext_cl* GetMainRenderContext();
    void GetSize(int& width, int& height) const {
        width = m_iWidth;
        height = m_iHeight;
    }
    void SetSize(int width, int height) {
        m_iWidth = width;
        m_iHeight = height;
    }
    // Horizontal and vertical field of view in degrees; 0 derives that one
    // from the other and the aspect ratio.
    void SetFOV(float fovX, float fovY) {
        m_fFovX = fovX;
        m_fFovY = fovY;
    }
    void GetFOV(float& fovX, float& fovY) const {
        fovX = m_fFovX;
        fovY = m_fFovY;
    }
    // The near and far clip distances of the view.
    void SetClipPlanes(float nearClip, float farClip) {
        m_fNearClip = nearClip;
        m_fFarClip = farClip;
    }
    void GetClipPlanes(float& nearClip, float& farClip) const {
        nearClip = m_fNearClip;
        farClip = m_fFarClip;
    }
    // The view settings back to the engine's defaults (when the engine starts).
    void ResetView() {
        m_fFovX = kDefaultFovX;
        m_fFovY = 0.0f;
        m_fNearClip = kDefaultNearClip;
        m_fFarClip = kDefaultFarClip;
    }

    // The context the render loop draws into now: the offscreen context
    // being rendered, else the main one.
    static VisRenderContext_cl* GetCurrentContext();
    // What the context renders (a mask of the engine's render flags).
    unsigned GetRenderFlags() const { return m_uRenderFlags; }
    void SetRenderFlags(unsigned flags) { m_uRenderFlags = flags; }
    // Screen point and depth of a world point as the context's camera sees
    // it: a perspective view along the camera's look axis, its left axis to
    // the screen's left and its up axis up, through the context's field of
    // view over its size in pixels (GetFocalLengths: with the default 90
    // degrees across, a point at half the width's distance ahead moves one
    // pixel per world unit); false for a point behind the camera or one that
    // gives no finite point. The depth grows from 0 towards 1 with the
    // distance, half at the reference distance. The camera stands at
    // (0, -1000, 0) looking along +y with +z up until it is placed; the main
    // context's camera is placed by the engine camera (VisCamera_cl::Set).
    static constexpr float kReferenceDistance = 1000.0f;
    bool Project2D(const hkvVec3& world, float& x, float& y, float& depth) const;
    // The pixels one world unit at distance 1 ahead spans across and up.
    void GetFocalLengths(float& focalX, float& focalY) const;
    void SetCameraPosition(const hkvVec3& position) { m_vCamera = position; }
    const hkvVec3& GetCameraPosition() const { return m_vCamera; }
    // The camera's axes from a rotation laid out as the engine camera's
    // (column 0 the look axis, 1 the left axis, 2 the up axis); one with a
    // zero or not finite axis leaves them as they are.
    void SetCameraRotation(const hkvMat3& rotation);
    const hkvVec3& GetCameraLook() const { return m_vLook; }
    const hkvVec3& GetCameraLeft() const { return m_vLeft; }
    const hkvVec3& GetCameraUp() const { return m_vUp; }
    // The camera back to its start place and axes.
    void ResetCamera() {
        m_vCamera = hkvVec3(0.0f, -1000.0f, 0.0f);
        m_vLook = hkvVec3(0.0f, 1.0f, 0.0f);
        m_vLeft = hkvVec3(-1.0f, 0.0f, 0.0f);
        m_vUp = hkvVec3(0.0f, 0.0f, 1.0f);
    }
    // The view frustum of the context (no planes until the client sets
    // them: everything counts as in view). Each query is counted.
    const VisFrustum_cl* GetViewFrustum() const {
        ++m_iFrustumQueries;
        return &m_Frustum;
    }
    void SetViewFrustum(const VisFrustum_cl& frustum) { m_Frustum = frustum; }
    int GetFrustumQueryCount() const { return m_iFrustumQueries; }
    // Asks for the visible set of the context's camera again (nothing is
    // culled here: each request is counted).
    void ReComputeVisibility() { ++m_iVisibilityRequests; }
    int GetVisibilityRequestCount() const { return m_iVisibilityRequests; }

private:
    std::string m_Name;
    VSmartPtr<VisContextCamera_cl> m_pCamera;
    VTextureObject* m_pRenderTarget = nullptr;
    VTextureObject* m_pDepthStencilTarget = nullptr;
    float m_fPriority = 0.0f;
    void* m_pUserData = nullptr;
    bool m_bRenderingEnabled = true;
    VSmartPtr<IVisRenderLoop_cl> m_pRenderLoop;
    VSmartPtr<VisionVisibilityCollector_cl> m_spVisibilityCollector;
    VisFrustum_cl m_Frustum;
    int m_iVisibilityRequests = 0;
    mutable int m_iFrustumQueries = 0;
    unsigned m_uRenderFlags = 0xFFFFFFFFu;
    hkvVec3 m_vCamera{0.0f, -1000.0f, 0.0f};
    hkvVec3 m_vLook{0.0f, 1.0f, 0.0f};
    hkvVec3 m_vLeft{-1.0f, 0.0f, 0.0f};
    hkvVec3 m_vUp{0.0f, 0.0f, 1.0f};
    int m_iWidth = kStartWidth;
    int m_iHeight = kStartHeight;
    float m_fFovX = kDefaultFovX;
    float m_fFovY = 0.0f;
    float m_fNearClip = kDefaultNearClip;
    float m_fFarClip = kDefaultFarClip;
};

// The engine's list of offscreen render contexts (held by reference), kept
// in priority order. The engine's run step renders each listed enabled
// context once: its loop's
// OnDoRenderLoop with the context's user object, the context current
// meanwhile; each render is recorded ("Render <name>").
class VisRenderContextList_cl {
public:
    static void AddContext(VisRenderContext_cl* context);
    static void RemoveContext(VisRenderContext_cl* context);
    static bool Contains(const VisRenderContext_cl* context);
    static int GetCount();
    static int RenderFrame();
    // The context being rendered now, or null.
    static VisRenderContext_cl* GetRendering();
    static std::vector<std::string> GetJournal();
    static void ClearJournal();
    // Recording on (the default) or off; at most 4096 renders are recorded.
    static void SetJournalEnabled(bool on);
};
