#pragma once
// The component a window uses to show a mover or a piece of furniture as a
// live 3-D model rendered into a bitmap of a movie: its own render context,
// camera and targets, drawn by its render loop each frame. The number of
// live previews is counted: outside mazes the mover visibility budget waits
// while one is open. Operations are written to the preview journal and the
// drawing to the draw log (rings of the last kJournalCapacity lines).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisObjectComponent.h"
#include "Engine/hkvMath.h"

class CBatchObject;
class CItem;
class CMover;
class CMoverEx;
class CPlayer;
class MoverPreviewRenderLoop;
class VisBaseEntity_cl;
class VisParticleGroupCollection_cl;
class VPrefab;
class VPrefabInstanceInfo;
class VLightGrid_cl;
class VisContextCamera_cl;
class VisRenderContext_cl;
class VTextureObject;
class VUIFakeHDRManager;
struct TB_ITEM;
struct TB_MYROOM_FURNITURE;
class VScaleformMovieInstance;

class MoverPreviewComponent : public IVObjectComponent {
public:
    static constexpr std::size_t kJournalCapacity = 256;
    // A backdrop: the objects one prefab made (Engine/VPrefab.h); the owning
    // window sets the current one's position (m_vInstancePos) every frame.
    using Entry = VPrefabInstanceInfo;

    MoverPreviewComponent(void* owner = nullptr, int mode = 0);
    ~MoverPreviewComponent() override;
    MoverPreviewComponent(const MoverPreviewComponent&) = delete;
    MoverPreviewComponent& operator=(const MoverPreviewComponent&) = delete;

    static int GetLiveCount() { return g_iLivePreviewCount; }

    // The set-up: the movie and bitmap it renders into, the size of its
    // colour and depth targets (the two further numbers, the screen size and
    // a mode, are kept for the journal only), the field of view in degrees
    // (a vertical one of 0 follows from the horizontal one and the target's
    // aspect) and whether the glow pass is wanted. Makes the two targets and
    // the preview's own render context, drawn each frame by its render loop.
    virtual bool InitWithTargetSize(VScaleformMovieInstance* movie, const char* bitmapName, int textureWidth,
                                    int textureHeight, int screenWidth, int screenHeight, float fovX, float fovY,
                                    bool glow, int mode = 1);
    bool Init(VScaleformMovieInstance* movie, const char* bitmapName, int width, int height, float fovX, float fovY,
              bool glow);
    // The preview's own full-bright light grid over (-1000..1000)^3 and the
    // six colours of a white light along +Y over white ambient, with which
    // every preview entity is lit.
    void CreateLightGrid();
    const hkvVec3 (&GetLightGridColors() const)[6] { return m_vLightGridColors; }
    VLightGrid_cl* GetPreviewLightGrid() const { return m_spPreviewLightGrid.GetPtr(); }
    // The engine's grid kept while the preview is shown (null otherwise).
    VLightGrid_cl* GetSavedLightGrid() const { return m_spSavedLightGrid.GetPtr(); }
    // Shows the colour target as the movie's image exported under the
    // preview's name; false without a movie, without that image resource or
    // when the target cannot be converted.
    bool BindMovieTexture();
    // The field of view the windows pass: the main render context's.
    static void GetMainFieldOfView(float& fovX, float& fovY);
    // Targets made and the image bound.
    bool IsReady() const { return m_bInitialised; }
    VisRenderContext_cl* GetContext() const { return m_spContext.GetPtr(); }
    VTextureObject* GetColorTarget() const { return m_spColorTarget.GetPtr(); }
    VTextureObject* GetDepthTarget() const { return m_spDepthTarget.GetPtr(); }
    bool HasGlow() const { return m_bGlow; }
    // The glow pass, made with the component whether or not it is used.
    VUIFakeHDRManager* GetGlowManager() const { return m_pGlowManager.get(); }
    // Loads the prefab (VPrefabManager::GlobalManager) and makes its objects
    // at the position as a new backdrop entry; a prefab that is missing,
    // damaged or cannot be made adds nothing (the journal says which).
    void SpawnPrefab(const char* path, const hkvVec3& position);
    // Index 0..count-1 selects that backdrop, anything else the first.
    void SelectEntry(int index);
    // The mover shown (none: nothing); kept by object id, looked up when used.
    // A distance factor of 0 or less means the default 1.75; the height
    // factor starts at 0.5. A new mover (or none) switches the depth write
    // of a previewed object's alpha entity off.
    void SetPreviewMover(CMover* mover, void* none, float scale);
    std::uint32_t GetPreviewMoverId() const { return m_uMoverId; }
    // Frames a target of the height in a fit mode: 0 a character (placed
    // by the next Update), 1 an overview placed at once, 2 and 3 furniture
    // (need the previewed object and its furniture row: the camera stands
    // the row's camera distance and the zoom pivot its pivot distance from
    // the object, 30 degrees up, both raised by a quarter of the object's
    // diameter unless the furniture kind is 2 to 5; journal line
    // "FitFurniture camera x,y,z pivot x,y,z"). The mode is stored
    // first; above 3, or in modes 2 and 3 without the object or the row,
    // nothing else happens. A zoom of 0 or less asks for the mode's default
    // (1.75, 1.3, 1.0).
    void FitCamera(float height, int mode, const TB_MYROOM_FURNITURE* row, float zoom);
    float GetTargetHeight() const { return m_fTargetHeight; }
    // The camera and the zoom pivot relative to the thing shown (at zoom 1).
    const hkvVec3& GetCameraOffset() const { return m_vCameraOffset; }
    const hkvVec3& GetPivotOffset() const { return m_vPivotOffset; }
    // Where the preview's camera stands and looks.
    hkvVec3 GetCameraPosition() const;
    const hkvVec3& GetCameraDirection() const { return m_vCameraDirection; }
    // Shown: the glow pass starts and the engine's light grid is kept (once);
    // hidden: the glow ends and the kept grid goes back to the engine.
    void BeginLightGrid();
    void EndLightGrid();
    // The shop stage every character preview stands on: the render target
    // (texture size, the main screen's size, mode 1), the stage prefab at
    // `stage` and the backdrop prefab at `backdrop`, render target 0.
    static constexpr const char* kStagePrefab = "World/Prefabs/Mistvalen/Cashshop/Cashshop.vprefab";
    static constexpr const char* kBackdropPrefab = "World/Prefabs/Mistvalen/Cashshop/CashShop_BG2.vprefab";
    void SetUpStage(VScaleformMovieInstance* movie, const char* bitmapName, int textureWidth, int textureHeight,
                    const hkvVec3& stage, const hkvVec3& backdrop);
    // The preview character every window's stage shows: a player of the
    // class (null for a class outside 1..9 or no object manager) registered
    // under `objectId` at `at`, shown, unhidden and marked as a preview model.
    // The window applies its looks and dresses it afterwards.
    static constexpr std::uint32_t kPreviewHiddenStatus = 0x2000;
    static CPlayer* CreatePreviewPlayer(const hkvVec3& at, int characterClass, std::uint32_t objectId,
                                        std::uint32_t look, std::uint8_t grade = 0xFF);
    // The own character's looks on a preview character: its nine look keys
    // copied from `me` (0..3 the created look, 4..7 the view look, 8 the
    // face), then the five parts put on in the order hair style, face, hair
    // colour, eyes, skin, each the view look or, where that is 0, the
    // created one.
    static void ApplyOwnLooks(CPlayer& model, const CPlayer& me);
    // A preview character with `me`'s looks (the dye, market and
    // internet-cafe previews): made by CreatePreviewPlayer with the hair look
    // (the view look, else the created one), then ApplyOwnLooks.
    static CPlayer* CreateOwnPreviewPlayer(const CPlayer& me, const hkvVec3& at, int characterClass,
                                           std::uint32_t objectId);
    // ---- Dressing a preview character (shared by the shop, market and
    // internet-cafe previews)
    static constexpr int kPreviewSlots = 18;  // equipment slots 0..17
    static constexpr int kNoSlot = 255;
    // One worn piece copied from the own character (item id 0: none).
    struct WornPiece {
        std::uint32_t itemId = 0;
        std::uint32_t dyeId = 0;
    };
    // Copies what `me` wears in slots 0..17 that a preview may show: valid,
    // no fake id, not a set item, its item row for every class or `me`'s
    // class, and its classify row. False when nothing was copied.
    static bool CaptureWornEquipment(const CPlayer& me, WornPiece (&out)[kPreviewSlots]);
    // Puts the row's item on the character's slot (none: takes the slot off
    // through its loading set). An upper (8) or lower (15) body piece shows
    // its linked look with the gear worn in slot 11; gear put on slot 11
    // relinks the body piece worn with it; set companions go on too.
    static void DressPreviewSlot(CPlayer& model, const TB_ITEM* row, int slot, std::uint32_t dyeId);
    // Stands the character on the stage: yaw 0, shown by this component at
    // the default distance, the camera fitted to its class row's preview
    // height, its default items, shown, the light grid on and motion 1.
    void StageCharacter(CPlayer& model);
    // One frame's drag step of the mouse: the move limited to -limit..limit.
    static float ClampDragStep(float move, float limit);
    // The drawn world object (none: nothing) and the framing mode it asks:
    // its own alpha entity writes depth again, a model with a mesh frames the
    // camera to its top (entity Z + box height), and it is shown.
    void SetPreviewObject(const CBatchObject* object, int mode);
    const CBatchObject* GetPreviewObject() const { return m_pObject; }
    // Turns the drawn mover or object by an angle in degrees (fit modes 0,
    // 2 and 3, once ready).
    void Rotate(float degrees);
    // Moves the camera (fit modes 0, 2 and 3, once ready): height factor +=
    // heightUnits x 0.002 within [0.1, 0.8], zoom += zoomDelta within
    // [0, 2.5], the camera placed as a character's.
    void MoveCamera(float heightUnits, float zoomDelta);
    float GetYaw() const { return m_fYaw; }
    float GetHeightFactor() const { return m_fHeightFactor; }
    float GetZoom() const { return m_fZoom; }
    int GetFitMode() const { return m_iFitMode; }
    int GetCurrentPrefabIndex() const { return m_iCurrentEntry; }
    int GetPrefabCount() const { return static_cast<int>(m_Entries.size()); }
    static constexpr float kDefaultDistance = 1.75f;
    // The selected backdrop, null without one.
    Entry* GetCurrentEntry();
    // The state of one of the viewer's controls (turn and zoom buttons).
    void SetControlState(int code, bool pressed);
    static constexpr int kControls = 6;
    bool GetControlState(int code) const { return code >= 0 && code < kControls && m_bControls[code]; }
    virtual void Update(float seconds);

    static const std::deque<std::string>& Journal() { return s_Journal; }
    static void ClearJournal() { s_Journal.clear(); }
    // What the render loops drew (a ring of the last kJournalCapacity lines):
    // "clear", then per pass ("pre" and "post") "<pass> entry <index>" with
    // the entry's objects in order ("<pass> entry <index> entity <number>",
    // "<pass> entry <index> water <number>" drawn alone; a mirror is passed
    // over; an effect's groups are collected in the first pass),
    // "<pass> object" (its entity, then its prefab's objects as an entry's:
    // "<pass> object entity <number>"...), the mover's summons ("<pass>
    // summon <id>", with a monster's parts as "<pass> part <id> <slot>"),
    // "<pass> mover <id>" and a player's parts ("<pass> base <id> <part>",
    // "<pass> part <id> <slot>"); then "particles <groups>" when any were
    // collected. The engine calls they make are in VisRenderLoopHelper_cl's
    // draw log.
    static const std::deque<std::string>& DrawLog() { return s_DrawLog; }
    static void ClearDrawLog() { s_DrawLog.clear(); }

private:
    friend class MoverPreviewRenderLoop;
    static void Note(std::string line);
    static void Drew(std::string line);
    bool CreateTargets(int width, int height, float fovX, float fovY);
    // FitCamera without its journal line (the mover's own fit).
    void Fit(float height, int mode, const TB_MYROOM_FURNITURE* row, float zoom);
    // The thing shown (mover, else object) and its yaw; false without one.
    bool GetSubject(hkvVec3& position, float& yaw) const;
    void ApplyYaw(float yaw);
    // Between the pivot and the camera offset by the zoom; a character's
    // camera raised by the target height x the height factor.
    void PlaceCamera(const hkvVec3& subject, bool raised);
    void RenderPreview();
    CMoverEx* FindMover() const;
    // One entity lit by the preview's colours with the pre-base-pass (true)
    // or post-base-pass shaders, then offered to the glow.
    void RenderEntity(VisBaseEntity_cl* entity, bool preBasePass);
    void RenderMover(CMoverEx& mover, bool preBasePass);
    // A prefab instance's objects in order, each line led by `what`.
    void RenderEntry(const VPrefabInstanceInfo& entry, bool preBasePass, const std::string& what);
    // The depth write of the previewed object's own alpha entity.
    void SwitchObjectDepth(bool on);
    // A character's worn items ("base" parts 1..6, items 0..17 valid and
    // shown) and its preview particles.
    void RenderCharacterParts(CMoverEx& mover, bool preBasePass, bool baseParts);
    void RenderItem(const CItem& item, bool preBasePass);
    void RenderParticles(const VisParticleGroupCollection_cl& groups);

    static inline int g_iLivePreviewCount = 0;
    static inline std::deque<std::string> s_Journal;
    static inline std::deque<std::string> s_DrawLog;
    int m_iMode = 0;
    std::uint32_t m_uMoverId = 0;
    bool m_bControls[kControls] = {};
    // The backdrops made, and the prefabs they were made from (the prefab
    // manager keeps those).
    std::vector<std::unique_ptr<VPrefabInstanceInfo>> m_Entries;
    std::vector<VPrefab*> m_Prefabs;
    int m_iCurrentEntry = 0;
    const CBatchObject* m_pObject = nullptr;
    int m_iFitMode = 0;
    float m_fYaw = 0.0f;
    float m_fHeightFactor = 1.0f;
    float m_fZoom = 1.0f;
    float m_fTargetHeight = 0.0f;
    hkvVec3 m_vPivotOffset{};
    hkvVec3 m_vCameraOffset{};
    hkvVec3 m_vCameraDirection{0.0f, 1.0f, 0.0f};
    std::string m_sName;
    VScaleformMovieInstance* m_pMovie = nullptr;
    hkvVec3 m_vLightGridColors[6] = {};
    VSmartPtr<VLightGrid_cl> m_spPreviewLightGrid;
    VSmartPtr<VLightGrid_cl> m_spSavedLightGrid;
    // The engine's grid (which may be none) is kept while shown.
    bool m_bLightGridKept = false;
    bool m_bGlow = false;
    bool m_bInitialised = false;
    VSmartPtr<VisRenderContext_cl> m_spContext;
    VSmartPtr<VisContextCamera_cl> m_spCamera;
    VSmartPtr<VTextureObject> m_spColorTarget;
    VSmartPtr<VTextureObject> m_spDepthTarget;
    std::unique_ptr<VUIFakeHDRManager> m_pGlowManager;
};
