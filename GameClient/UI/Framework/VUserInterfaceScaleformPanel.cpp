/*
 * Draws a movie into a texture and shows that texture on a quad in the world. InitPanel builds the
 * chain in order: the movie texture with its render context, the technique, the quad, then the
 * mesh object; ReleasePanel takes it down. Separately, the movie's first external-interface call
 * delivers the root value that InvokeWithInts needs, so invocations fail until then. The manager
 * owns the panels and runs their Update, which sets visibility and position from the owner, looked
 * up by id.
 */
#include "UI/Framework/VUserInterfaceScaleformPanel.h"

#include <algorithm>
#include <cstring>

#include "Engine/VHashString.h"
#include "Engine/VSimpleRenderState.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisTextureManager.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/COptionManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {
constexpr int kMovieTextureSize = 256;
// Five floats a vertex, three for the position and two for the texture coordinate: 5 x 4 = 20
// bytes. The layout and the copy in _BuildQuad depend on it.
constexpr int kQuadVertexBytes = 20;
}  // namespace

namespace VUserInterface_Utils {

// The loop of a movie texture's own context: the target cleared to black,
// then the UI kit draws the movie on the render hook.
class VScaleformMovieExclusiveRenderLoop : public IVisRenderLoop_cl {
public:
    // The order matters: the opaque black quad is finished before the hook fires, so the movie is
    // drawn over it and not over the previous frame. Without a current context the size stays 0 x
    // 0 and the quad covers nothing, yet the hook still fires.
    void OnDoRenderLoop(void*) override {
        int width = 0, height = 0;
        if (const VisRenderContext_cl* context = VisRenderContext_cl::GetCurrentContext())
            context->GetSize(width, height);
        if (IVRender2DInterface* overlay = VisRenderLoopHelper_cl::BeginOverlayRendering()) {
            VSimpleRenderState_t state{};
            overlay->DrawSolidQuad(hkvVec2(0.0f, 0.0f), hkvVec2(static_cast<float>(width), static_cast<float>(height)),
                                   VColorRef(0, 0, 0, 255), state);
            VisRenderLoopHelper_cl::EndOverlayRendering();
        }
        VisRenderLoopHelper_cl::TriggerRenderHook(VUserInterfaceScaleformPanel::kMovieRenderHook);
    }
};

}  // namespace VUserInterface_Utils

VUserInterfaceScaleformPanel::VUserInterfaceScaleformPanel(const char* moviePath, int /*flags*/)
    : m_sMoviePath(moviePath ? moviePath : "") {
    if (!m_sMoviePath.empty()) m_pMovie = VScaleformManager::GlobalManager().LoadMovie(m_sMoviePath.c_str());
    // Registered from construction on, so a hand-over that comes before InitPanel is still
    // received.
    VOnExternalInterfaceCall::OnExternalInterfaceCallback.RegisterCallback(this);
}

VUserInterfaceScaleformPanel::~VUserInterfaceScaleformPanel() {
    VOnExternalInterfaceCall::OnExternalInterfaceCallback.DeregisterCallback(this);
    // Has to run before UnloadMovie, because ReleasePanel still calls the movie instance to detach
    // it from the context.
    VUserInterfaceScaleformPanel::ReleasePanel();
    if (m_pMovie) VScaleformManager::GlobalManager().UnloadMovie(m_pMovie);
}

bool VUserInterfaceScaleformPanel::InitPanel(const char* name, CMoverEx* owner, const hkvVec3& offset) {
    m_sName = name ? name : "";
    // With an owner, the key and the owner id are the same number. Without one the owner id stays
    // 0, and Update then hides the plane.
    m_uKey = owner ? owner->GetID() : VHashString::GetHash(m_sName.c_str());
    m_uOwnerId = owner ? owner->GetID() : 0;
    m_vOffset = offset;
    VTextureObject* texture = LoadMovieTexture(m_sMoviePath.c_str());
    if (!texture) return false;
    m_PlaneParameters = {200.0f, 200.0f, 1.0f, COptionManager::GetInstance().GetObjectVisibility(), 1.0f, 10.0f};
    VSmartPtr<VCompiledTechnique> technique(CreatePanelTechnique(kPanelShaderLibrary, kPanelTechnique));
    if (!CreateQuadMesh(technique.GetPtr(), texture)) return false;
    return _CreateMeshObject();
}

bool VUserInterfaceScaleformPanel::ReleasePanel() {
    m_spRootValue = nullptr;
    if (m_spMovieContext) {
        // The context is emptied and taken off the global list before the panel drops its own
        // reference, so a context still referenced elsewhere no longer draws into the texture
        // released below.
        m_spMovieContext->SetRenderLoop(nullptr);
        m_spMovieContext->SetRenderTarget(0, nullptr);
        VisRenderContextList_cl::RemoveContext(m_spMovieContext.GetPtr());
        if (m_pMovie) m_pMovie->AttachToContext(nullptr);
        m_spMovieContext = nullptr;
    }
    m_spMovieTexture = nullptr;
    // The parameters live in this panel: an object still held elsewhere must not read them.
    if (m_spMeshObject) m_spMeshObject->SetShaderData(nullptr);
    m_spMeshObject = nullptr;
    m_spQuad = nullptr;
    return true;
}

void VUserInterfaceScaleformPanel::SetPanelVisible(bool visible) {
    // Stored even when no movie is loaded, because Update reads it as well.
    m_bVisible = visible;
    if (!m_pMovie || !m_pMovie->IsLoaded()) return;
    m_pMovie->SetVisible(visible);
    m_pMovie->SetPaused(!visible);
}

void VUserInterfaceScaleformPanel::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    // The sender test is what makes the static_cast below valid: only data sent by this callback
    // is known to have that type.
    if (!data || data->m_pSender != &VOnExternalInterfaceCall::OnExternalInterfaceCallback || !m_bWaitingForRoot)
        return;
    const auto* call = static_cast<VOnExternalInterfaceCall*>(data);
    if (!m_pMovie || call->m_pMovieInstance != m_pMovie || !call->m_pArgs || call->m_iArgCount < 1) return;
    m_spRootValue = new VScaleformValue(call->m_pArgs[0].GetGFxValue());
    // One hand-over only: later calls of the same movie no longer replace the root value.
    m_bWaitingForRoot = false;
}

VisMeshBuffer_cl* VUserInterfaceScaleformPanel::GetQuadMesh() const { return m_spQuad.GetPtr(); }
VisMeshBufferObject_cl* VUserInterfaceScaleformPanel::GetMeshObject() const { return m_spMeshObject.GetPtr(); }

bool VUserInterfaceScaleformPanel::IsShown() const {
    return m_spMeshObject && m_spMeshObject->GetVisibleBitmask() != 0;
}

VTextureObject* VUserInterfaceScaleformPanel::LoadMovieTexture(const char* movieName) {
    if (!m_pMovie || !m_pMovie->IsLoaded()) return nullptr;
    // A repeated call returns the existing texture and ignores its argument, so the movie does not
    // get a second context.
    if (m_spMovieTexture) return m_spMovieTexture.GetPtr();
    // A null or empty name falls back to the panel's own path; "a.swf" gives "a.swf.rt". The
    // texture and its context share this name.
    const std::string name = std::string(movieName && *movieName ? movieName : m_sMoviePath.c_str()) + ".rt";
    VTextureObject* texture =
        VisTextureManager_cl::Create2DTextureObject(name.c_str(), kMovieTextureSize, kMovieTextureSize, 1, 0, 0);
    if (!texture) return nullptr;
    m_spMovieTexture = texture;
    texture->AddResourceFlag(kMovieTextureResourceFlags);
    m_spMovieContext = new VisRenderContext_cl(nullptr, VisRenderContext_cl::kDefaultFovX, 0.0f, kMovieTextureSize,
                                               kMovieTextureSize, VisRenderContext_cl::kDefaultNearClip,
                                               VisRenderContext_cl::kDefaultFarClip);
    m_spMovieContext->SetName(name.c_str());
    m_spMovieContext->SetRenderTarget(0, texture);
    m_spMovieContext->SetUserData(m_pMovie);
    m_spMovieContext->SetRenderLoop(new VUserInterface_Utils::VScaleformMovieExclusiveRenderLoop());
    m_pMovie->SetAnotherRendering(true);
    m_pMovie->AttachToContext(m_spMovieContext.GetPtr());
    // Listed last, once target, loop and movie are in place, so the list does not hold a
    // half-built context.
    VisRenderContextList_cl::AddContext(m_spMovieContext.GetPtr());
    return texture;
}

bool VUserInterfaceScaleformPanel::InvokeWithInts(const char* function, const int* values, int count) {
    if (!m_pMovie || !m_pMovie->IsLoaded() || !function || !m_spRootValue) return false;
    std::vector<Scaleform::GFx::Value> args;
    // Null values mean a call without arguments, whatever the count says.
    if (values) {
        // The clamp keeps a negative count from turning into a huge size_t; the loop below then
        // adds nothing.
        args.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) args.emplace_back(static_cast<double>(values[i]));
    }
    return m_spRootValue->GetGFxValue().Invoke(function, nullptr, args.data(), static_cast<unsigned>(args.size()));
}

VCompiledTechnique* VUserInterfaceScaleformPanel::CreatePanelTechnique(const char* library, const char* technique) {
    if (!library || !technique || !VisShaders_cl::LoadShaderLibrary(library)) return nullptr;
    return VisShaders_cl::CreateTechnique(library, technique);
}

bool VUserInterfaceScaleformPanel::_BuildQuad(VCompiledTechnique* technique, VTextureObject* texture,
                                              std::uint16_t stateFlags) {
    VSmartPtr<VisMeshBuffer_cl> quad(new VisMeshBuffer_cl());
    VisMBVertexDescriptor_t layout;
    layout.m_iStride = kQuadVertexBytes;
    layout.m_iPosOfs = 0;
    layout.m_iTexCoordOfs0 = 12;
    quad->AllocateVertices(layout, 4);
    auto* bytes = static_cast<std::uint8_t*>(quad->LockVertices());
    if (!bytes) return false;
    // Corners and texture coordinates of the strip.
    const float vertices[4][5] = {
        {0, 0, 0, 0, 1}, {1, 0, 0, 1, 1}, {0, 1, 0, 0, 0}, {1, 1, 0, 1, 0}};
    // 4 x 5 floats of 4 bytes are 80 bytes, exactly the four 20-byte vertices allocated above. The
    // second texture coordinate runs against y: y 0 has 1 and y 1 has 0.
    std::memcpy(bytes, vertices, sizeof(vertices));
    quad->UnLockVertices();
    quad->SetPrimitiveType(VisMeshPrimitiveType::TriangleStrip);
    quad->SetDefaultTechnique(technique);
    for (int channel = 0; channel < VisMeshBuffer_cl::kTextureChannels; ++channel)
        quad->SetChannelTexture(texture, channel);
    // Assigned only after the vertices were written, so a failed lock leaves the panel's quad
    // member as it was.
    m_spQuad = quad;
    m_uQuadStateFlags = stateFlags;
    return true;
}

bool VUserInterfaceScaleformPanel::CreateQuadMesh(VCompiledTechnique* technique, VTextureObject* texture) {
    return _BuildQuad(technique, texture, 0);
}

bool VUserInterfaceScaleformPanel::_CreateMeshObject() {
    if (!m_spQuad) return false;
    m_spMeshObject = new VisMeshBufferObject_cl(m_spQuad.GetPtr());
    m_spMeshObject->SetVisibleBitmask(0xFFFFFFFFu);
    m_spMeshObject->SetOrder(kPlaneRenderOrder, 0);
    // Combined with the flags the object already has, so that those are kept.
    m_spMeshObject->SetObjectFlag(m_spMeshObject->GetObjectFlags() | kPlaneObjectFlag);
    // The technique reads the plane's size and distances from the object.
    m_spMeshObject->SetShaderData(&m_PlaneParameters);
    return true;
}

void VUserInterfaceScaleformPanel::Update() {
    // While the panel is set invisible, mask and position keep their last values; SetPanelVisible
    // hides and pauses the movie itself.
    if (!m_spMeshObject || !m_bVisible) return;
    // Looked up by id each frame instead of keeping a pointer, which would dangle once the owner
    // is deleted.
    CMoverEx* owner = g_pObjectMng && m_uOwnerId ? g_pObjectMng->GetMoverObject(m_uOwnerId) : nullptr;
    bool show = owner && owner->GetVisibleBitmask() != 0;
    if (show) {
        const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
        const hkvVec3 camera = context ? context->GetCameraPosition() : hkvVec3();
        // An owner exactly at the visibility distance is still shown. The option is read each
        // time, so a change takes effect at the next update.
        show = owner->GetPosition().getDistanceTo(camera) <= COptionManager::GetInstance().GetObjectVisibility();
    }
    m_spMeshObject->SetVisibleBitmask(show ? 0xFFFFFFFFu : 0u);
    // A true show implies a valid owner. A hidden plane keeps the position at which it was last
    // shown.
    if (show) m_vPlacedPosition = owner->GetPosition() + m_vOffset;
}

// ---- the manager ----

VUserInterfaceScaleformPanelManager& VUserInterfaceScaleformPanelManager::GlobalManager() {
    static VUserInterfaceScaleformPanelManager manager;
    return manager;
}

// The returned pointer is borrowed: it stays valid until RemoveById or RemoveAll destroys the
// panel. Adding more panels does not move it, since the vector holds only the owning pointers.
// Keys are not checked for duplicates.
VUserInterfaceScaleformPanel* VUserInterfaceScaleformPanelManager::AddPanel(
    std::unique_ptr<VUserInterfaceScaleformPanel> panel) {
    if (!panel) return nullptr;
    m_Panels.push_back(std::move(panel));
    return m_Panels.back().get();
}

VUserInterfaceScaleformPanel* VUserInterfaceScaleformPanelManager::FindById(std::uint32_t key) const {
    for (const auto& panel : m_Panels)
        if (panel->GetKey() == key) return panel.get();
    return nullptr;
}

void VUserInterfaceScaleformPanelManager::RemoveById(std::uint32_t key) {
    // Must not be reached from a panel's Update, because the manager's loop walks this same vector
    // and erasing would invalidate it.
    std::erase_if(m_Panels, [key](const auto& panel) { return panel->GetKey() == key; });
}

void VUserInterfaceScaleformPanelManager::Update() {
    for (const auto& panel : m_Panels) panel->Update();
}

void VUserInterfaceScaleformPanelManager::OnHandleCallback(IVisCallbackDataObject_cl*) {
    if (!m_Panels.empty()) Update();
}

void VUserInterfaceScaleformPanelManager::RemoveAll() { m_Panels.clear(); }
