#pragma once
// World-space movie panels: a movie rendered into a texture and shown on a
// plane in the 3-D world above its owner. The panel manager owns the panels
// by a 32-bit key; every frame a panel follows its owner (position plus an
// offset) and is hidden while the owner is hidden, gone or farther from the
// camera than the object visibility distance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"

class VCompiledTechnique;
class VTextureObject;
class VisMeshBuffer_cl;
class VisRenderContext_cl;
class VisMeshBufferObject_cl;
class VScaleformMovieInstance;
class VScaleformValue;
class CMoverEx;

// The six values the plane technique reads from the panel's mesh object.
struct GaugePlaneParameters {
    float width = 0.0f;
    float height = 0.0f;
    float constantA = 0.0f;
    float visibilityDistance = 0.0f;
    float constantB = 0.0f;
    float constantC = 0.0f;

    bool operator==(const GaugePlaneParameters&) const = default;
};

// The panel waits for its movie's first external-interface call, whose
// first argument is the object the game's calls go to.
class VUserInterfaceScaleformPanel : public IVisCallbackHandler_cl {
public:
    // Mesh-object settings of a panel plane.
    static constexpr unsigned kPlaneRenderOrder = 0x80000;
    static constexpr unsigned kPlaneObjectFlag = 0x20;
    static constexpr std::uint16_t kQuadStateFlags = 0x3;
    // The id of a panel not initialised yet (-1).
    static constexpr std::uint32_t kNoId = 0xFFFFFFFFu;
    static constexpr const char* kPanelShaderLibrary = "shaders\\GameSystem.ShaderLib";
    static constexpr const char* kPanelTechnique = "Texture3DHorizontalEffect";

    // Loads the movie (null when the file is missing); `flags` is unused.
    VUserInterfaceScaleformPanel(const char* moviePath, int flags);
    ~VUserInterfaceScaleformPanel() override;

    // The base initialisation: the id is the owner's object id, or the
    // name's hash without an owner; a 200 x 200 plane within the object
    // visibility distance, the horizontal technique over the movie texture.
    // False (the panel stays without a quad) when the movie gave no texture
    // or the quad could not be built.
    virtual bool InitPanel(const char* name, CMoverEx* owner, const hkvVec3& offset);
    // Forgets the movie's object and the texture, drops the quad.
    virtual bool ReleasePanel();
    // Shown or hidden with its movie, which pauses while hidden.
    virtual void SetPanelVisible(bool visible);
    bool IsPanelVisible() const { return m_bVisible; }
    bool IsWaitingForRoot() const { return m_bWaitingForRoot; }
    const std::string& GetName() const { return m_sName; }
    // The first external-interface call of the panel's own movie hands over
    // its object (another movie of the same file is not this panel's).
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    VUserInterfaceScaleformPanel(const VUserInterfaceScaleformPanel&) = delete;
    VUserInterfaceScaleformPanel& operator=(const VUserInterfaceScaleformPanel&) = delete;

    // The base quad: four 20-byte vertices (position, texture coordinate) as
    // a strip, the technique and the texture on every channel.
    virtual bool CreateQuadMesh(VCompiledTechnique* technique, VTextureObject* texture);
    // Follows the owner, or hides the plane (see above).
    virtual void Update();

    // The texture the movie renders into (resource flags 0x500), made once
    // with a render context of its own whose loop clears it and has the UI
    // kit draw the movie (render hook 0x400000) each frame; null without a
    // loaded movie.
    static constexpr unsigned kMovieTextureResourceFlags = 0x500;
    static constexpr unsigned kMovieRenderHook = 0x400000;
    VTextureObject* LoadMovieTexture(const char* movieName);
    VisRenderContext_cl* GetMovieContext() const { return m_spMovieContext.GetPtr(); }
    // Calls a function of the object the movie handed over with the values
    // as numbers; false without a loaded movie or before the hand-over.
    bool InvokeWithInts(const char* function, const int* values, int count);
    // A technique of a shader library; null when the library does not load.
    static VCompiledTechnique* CreatePanelTechnique(const char* library, const char* technique);

    std::uint32_t GetKey() const { return m_uKey; }
    std::uint32_t GetOwnerId() const { return m_uOwnerId; }
    const hkvVec3& GetOffset() const { return m_vOffset; }
    VScaleformMovieInstance* GetMovie() const { return m_pMovie; }
    const std::string& GetMoviePath() const { return m_sMoviePath; }
    const GaugePlaneParameters& GetPlaneParameters() const { return m_PlaneParameters; }
    VisMeshBuffer_cl* GetQuadMesh() const;
    VisMeshBufferObject_cl* GetMeshObject() const;
    std::uint16_t GetQuadStateFlags() const { return m_uQuadStateFlags; }
    // Where the last update placed the plane.
    const hkvVec3& GetPlacedPosition() const { return m_vPlacedPosition; }
    bool IsShown() const;

protected:
    // The common quad settings; false when no mesh buffer could be made.
    bool _BuildQuad(VCompiledTechnique* technique, VTextureObject* texture, std::uint16_t stateFlags);
    // The mesh object over the quad with the plane parameters; false without
    // a quad.
    bool _CreateMeshObject();

    std::uint32_t m_uKey = kNoId;
    std::uint32_t m_uOwnerId = 0;  // looked up every frame; 0: none
    hkvVec3 m_vOffset;
    GaugePlaneParameters m_PlaneParameters;
    VSmartPtr<VTextureObject> m_spMovieTexture;
    VSmartPtr<VisRenderContext_cl> m_spMovieContext;

private:
    std::string m_sMoviePath;
    std::string m_sName;
    bool m_bVisible = true;
    bool m_bWaitingForRoot = true;
    VSmartPtr<VScaleformValue> m_spRootValue;
    VScaleformMovieInstance* m_pMovie = nullptr;  // owned by the movie manager; unloaded here
    VSmartPtr<VisMeshBuffer_cl> m_spQuad;
    VSmartPtr<VisMeshBufferObject_cl> m_spMeshObject;
    std::uint16_t m_uQuadStateFlags = 0;
    hkvVec3 m_vPlacedPosition;
};

// The head-up display registers the manager on the engine callback it
// ticks on while it exists; each tick runs every panel's frame step.
class VUserInterfaceScaleformPanelManager : public IVisCallbackHandler_cl {
public:
    static VUserInterfaceScaleformPanelManager& GlobalManager();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // Takes the panel; null for none.
    VUserInterfaceScaleformPanel* AddPanel(std::unique_ptr<VUserInterfaceScaleformPanel> panel);
    // The first panel of the key, or null.
    VUserInterfaceScaleformPanel* FindById(std::uint32_t key) const;
    // Removes (and destroys) every panel of the key.
    void RemoveById(std::uint32_t key);
    // Every panel's frame step.
    void Update();
    void RemoveAll();
    int GetPanelCount() const { return static_cast<int>(m_Panels.size()); }

private:
    std::vector<std::unique_ptr<VUserInterfaceScaleformPanel>> m_Panels;
};
