#pragma once
// The component a window uses to show a mover as a live 3-D model rendered
// into a bitmap of a movie. The number of live previews is counted: outside
// mazes the mover visibility budget waits while one is open. Nothing is
// drawn here: every operation is written to the preview journal (a ring of
// the last kJournalCapacity lines) that tests read.
#include <cstdint>
#include <deque>
#include <string>

#include "Engine/VisObjectComponent.h"
#include "Engine/hkvMath.h"

class CMover;
class CPlayer;
struct TB_ITEM;
class VScaleformMovieInstance;

class MoverPreviewComponent : public IVObjectComponent {
public:
    static constexpr std::size_t kJournalCapacity = 256;
    // The entry whose position the owning window sets every frame.
    struct Entry {
        hkvVec3 position;
    };

    MoverPreviewComponent(void* owner = nullptr, int mode = 0);
    ~MoverPreviewComponent() override;
    MoverPreviewComponent(const MoverPreviewComponent&) = delete;
    MoverPreviewComponent& operator=(const MoverPreviewComponent&) = delete;

    static int GetLiveCount() { return s_iLiveCount; }

    // The set-up: the movie and bitmap it renders into, the texture and
    // screen sizes and the mode.
    virtual bool InitPreview(VScaleformMovieInstance* movie, const char* bitmapName, int textureWidth,
                             int textureHeight, int screenWidth, int screenHeight, int mode);
    void SpawnPrefab(const char* path, const hkvVec3& position);
    void SelectRenderTarget(int index);
    // The mover shown (none: nothing); kept by object id, looked up when used.
    // A distance factor of 0 or less means the default 1.75; the height
    // factor starts at 0.5.
    void SetPreviewMover(CMover* mover, void* none, float scale);
    std::uint32_t GetPreviewMoverId() const { return m_uMoverId; }
    // Places the camera for a target of the height: it looks at the height
    // x the height factor from the height x the distance factor away. The
    // second value is the framing mode (0 a character, 2 an object); a
    // distance factor above 0 replaces the current one.
    void FitCamera(float height, float x, float y, float distance);
    float GetTargetHeight() const { return m_fTargetHeight; }
    float GetCameraLookHeight() const { return m_fTargetHeight * m_fHeightFactor; }
    float GetCameraDistance() const { return m_fTargetHeight * m_fDistanceFactor; }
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
    // Turns the shown mover about its vertical axis (preview modes 0, 2, 3).
    void TurnYaw(float delta);
    // The drawn world object (none: nothing) and the framing mode it asks.
    void SetPreviewObject(const void* object, int mode);
    const void* GetPreviewObject() const { return m_pObject; }
    // Turns the drawn mover or object by an angle in degrees (modes 0, 2, 3).
    void Zoom(float degrees);
    // Moves the camera: height factor += heightDelta x 0.002 within
    // [0.1, 0.8], distance factor += distanceDelta within [0, 2.5].
    void Rotate(float heightDelta, float distanceDelta);
    float GetYaw() const { return m_fYaw; }
    float GetHeightFactor() const { return m_fHeightFactor; }
    float GetDistanceFactor() const { return m_fDistanceFactor; }
    int GetFramingMode() const { return m_iFraming; }
    // The current prefab entry (0 when none was selected or out of range).
    int GetCurrentPrefabIndex() const { return m_iCurrentPrefab; }
    int GetPrefabCount() const { return static_cast<int>(m_Prefabs.size()); }
    static constexpr float kDefaultDistance = 1.75f;
    Entry& GetCurrentEntry() { return m_Entry; }
    // The state of one of the viewer's controls (turn and zoom buttons).
    void SetControlState(int code, bool pressed);
    static constexpr int kControls = 6;
    bool GetControlState(int code) const { return code >= 0 && code < kControls && m_bControls[code]; }
    virtual void Update(float seconds);

    static const std::deque<std::string>& Journal() { return s_Journal; }
    static void ClearJournal() { s_Journal.clear(); }

private:
    static void Note(std::string line);

    static inline int s_iLiveCount = 0;
    static inline std::deque<std::string> s_Journal;
    int m_iMode = 0;
    std::uint32_t m_uMoverId = 0;
    Entry m_Entry;
    bool m_bControls[kControls] = {};
    std::deque<std::string> m_Prefabs;
    int m_iCurrentPrefab = 0;
    const void* m_pObject = nullptr;
    int m_iFraming = 0;
    float m_fYaw = 0.0f;
    float m_fHeightFactor = 0.5f;
    float m_fDistanceFactor = kDefaultDistance;
    float m_fTargetHeight = 0.0f;
};
