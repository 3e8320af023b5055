/*
 * Keeps a room's placed objects by serial and its floor and wall cells by id, and carries an
 * object from being taken, through being tried over the cells, to being put down. Mouse and key
 * releases reach OnHandleCallback, which turns them into codes for OnEditAction, while
 * UpdateEditing probes the grid under the mouse on a timer. The probe writes cell states,
 * m_FreeList and the hand's cell; placing reads them, copies the hand into m_SelectionCopy and
 * selects that copy. OnMenuCommand then rotates, confirms, removes or takes back the selection.
 * The furniture kind has to be set before edit mode is turned on, because it decides which cells
 * are shown.
 */
#pragma once
// The personal room's furniture layer: the placement grid on the floor and
// the four walls, the placed furniture and the layout last agreed with the
// server, the edit mode with the object in hand and the selection, and the
// room's surfaces, doors and flowerpots. The play scene holds one while the
// local player is in a personal room; it answers the room's messages as the
// active furniture layer.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "Engine/VisCollection.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/PlacementCell.h"
#include "Network/Records/MyRoomRecords.h"

class ICameraHousingLayer;
class InGamePanel_cl;
class VisBaseEntity_cl;
class VisObject3D_cl;
class VisParticleEffectFile_cl;
class VisParticleEffect_cl;
struct MyRoomPollenInfo;
struct TB_MYROOM_GREED;
struct TB_MYROOM_FURNITURE;
struct VisTraceEntityHit_t;

class CBatchLayer : public IVisCallbackHandler_cl, public IFurnitureLayer {
public:
    // Cell ids: surface × 1000000 + row × stride + column.
    static constexpr std::uint32_t kSurfaceBase = 1000000;
    // One past the ids of surfaces 0 (floor) to 4 (last wall). It closes the visible range for
    // wall furniture and, plus one, starts the probe's search for the lowest id.
    static constexpr std::uint32_t kNoSurface = 5000000;
    static constexpr std::uint8_t kCellSize = 50;
    static constexpr int kDoorCount = 10;
    // Edit actions.
    static constexpr int kActionPlace = 100;
    static constexpr int kActionPick = 102;
    // Added to a released key's value, so key 27 arrives as 154, which is kActionLeave. With key
    // values of 0 or more the codes start at 127, above the mouse button codes.
    static constexpr int kKeyActionBase = 127;
    static constexpr int kActionLeave = 154;
    // Seconds between two probes in UpdateEditing; the edit menu's position is still refreshed on
    // each call.
    static constexpr float kProbeInterval = 0.05f;

    explicit CBatchLayer(InGamePanel_cl* panel);
    ~CBatchLayer() override;
    // m_pSelected may point at this object's own m_SelectionCopy, so a memberwise copy would point
    // into the source layer.
    CBatchLayer(const CBatchLayer&) = delete;
    CBatchLayer& operator=(const CBatchLayer&) = delete;

    // ---- set-up
    void ReleaseCells();
    void SetRoomCentre(const hkvVec3& position);
    void BuildPlacementGrid(std::uint32_t gridKey);
    void SetGridSize(std::uint32_t x, std::uint32_t y, std::uint32_t z);
    void BuildCells();
    void RemoveCellBlock(int surface, std::uint32_t start, std::uint32_t columns, std::uint32_t rows);
    void RemoveCell(std::uint32_t id);
    // With inverse set it takes a world point into the unrotated grid space, where the floor and
    // walls are axis-aligned; without it, it takes a grid point back to the world. ProbePlacement
    // uses both directions.
    hkvVec3 RotateAboutCentre(const hkvVec3& point, bool inverse = false) const;
    void AddOrUpdateObject(std::int64_t serial, std::uint32_t itemId, std::uint32_t cell, std::uint8_t direction);
    void Update(float dt);
    void UpdatePlayerZone();

    // ---- server-driven changes (IFurnitureLayer)
    void AddObject(std::int64_t serial, std::uint32_t itemId, std::uint32_t cell, std::uint8_t direction) override;
    void RemoveObject(std::int64_t serial) override;
    void ReapplyAll() override;
    void CollectLayout() override;
    std::vector<STFurniture> GetChangedLayout() const;

    // ---- queries
    CBatchObject* FindBatchObject(std::int64_t serial) override;
    CBatchObject* FindServerObject(std::int64_t serial);
    std::uint8_t GetFurnitureKind(std::uint32_t itemId) override;
    bool IsGridKind(std::uint8_t kind) override { return IsGridKindValue(kind); }
    // Kinds 1 and 8 go on the floor, 2 and 9 on the walls. Any other kind has no cells:
    // TakeIntoHand sends it straight to the server and never puts it in the hand.
    static bool IsGridKindValue(int kind) { return kind == 1 || kind == 2 || kind == 8 || kind == 9; }
    // Pass the previous result as after to continue the search; a loop ends when null comes back.
    CBatchObject* FindObjectByKind(int kind, const CBatchObject* after = nullptr) override;
    bool IsCameraFadeFurniture(const VisBaseEntity_cl* entity) const;
    bool IsInsideGrid(const VisObject3D_cl* object) const;
    hkvVec3 GetGridMin() const;
    hkvVec3 GetGridMax() const;
    PlacementCell* FindCell(std::uint32_t id);
    const std::map<std::uint32_t, std::unique_ptr<PlacementCell>>& GetCells() const { return m_Cells; }
    const std::map<std::int64_t, std::unique_ptr<CBatchObject>>& GetPlacedObjects() const { return m_Placed; }
    const std::map<std::int64_t, std::unique_ptr<CBatchObject>>& GetSyncedObjects() const { return m_Synced; }
    const VisEntityCollection_cl& GetEntityCollection() const { return m_Entities; }
    const hkvVec3& GetRoomCentre() const { return m_vRoomCentre; }
    float GetRoomYaw() const { return m_fRoomYaw; }
    const hkvAlignedBBox& GetRoomBox() const { return m_RoomBox; }
    const hkvAlignedBBox& GetGridBox() const { return m_GridBox; }
    const hkvAlignedBBox& GetEditZoneBox() const { return m_EditZoneBox; }
    float GetCellEffectScale() const { return m_fCellEffectScale; }
    std::uint32_t GetStride(int surface) const;

    // ---- placement rules
    void UpdateObjectPlacement(CBatchObject* object, std::int64_t serial);
    void RebuildOccupancy(const CBatchObject* object);
    void MarkFootprint(const CBatchObject& object, std::int64_t serial);
    // The cells an object covers (those that would exist on its surface).
    void GetFootprint(const CBatchObject& object, std::vector<std::uint32_t>& cells) const;
    bool Covers(const CBatchObject& object, std::uint32_t cell) const;
    // Callers in the edit code treat a result of exactly 1 as a conflict, not just any non-zero
    // value.
    int IsConflicting(const CBatchObject* a, const CBatchObject* b) const;
    // Works as a cursor: skip is left out of the search and after is the previous result, so
    // several objects on one cell can be visited in turn.
    CBatchObject* FindObjectOnCell(std::uint32_t cell, const CBatchObject* skip, const CBatchObject* after);
    void AdjustHeights();
    void AdjustHeight(CBatchObject* object);

    // ---- edit mode
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    int OnEditAction(int code, int phase);
    void StartPlacement(std::int64_t serial, std::uint32_t itemId, int direction) override;
    void TakeIntoHand(std::int64_t serial, std::uint32_t itemId, int direction) override;
    void ReleaseHand();
    void PlaceHeld();
    void SelectObject(CBatchObject* object);
    void CancelHeld() override;
    void PickObject();
    void LeaveEditMode();
    void OnMenuCommand(int command);
    void RotateSelected(bool otherWay);
    void MoveSelected(const STFurniture& placement);
    // Direction comes before cell here and in STFurniture, whereas AddObject takes the cell first.
    // Both are integers, so swapped arguments would still compile.
    void MoveSelected(std::int64_t serial, std::uint32_t itemId, std::uint8_t direction, std::uint32_t cell) override {
        MoveSelected(STFurniture{serial, itemId, direction, cell});
    }
    void SetEditMode(bool on);
    // Ends more than the hand: turning edit mode off also drops the selection and hides the cell
    // effects.
    void ResetHeldState() override { SetEditMode(false); }
    void SetFurnitureKind(int kind);
    // The edit menu's tracking and the timed probe (per frame in edit mode).
    void UpdateEditing(float dt);
    void ProbePlacement();
    // Returns the state actually stored, which can be kBlocked although another was asked for.
    // With forced set, the checks for conflicts and for the player are skipped.
    int SetCellState(std::uint32_t cell, int state, bool forced);
    void RefreshCellEffects(PlacementCell& cell);
    void HideAllCells();
    bool IsCellUnderPlayer(std::uint32_t cell);
    hkvVec3 GetFootprintExtents(const CBatchObject& object, int surface) const;
    bool IsFootprintComplete(int width, int depth);
    bool CanConfirm(CBatchObject* object);
    // Opens or closes the input gate in OnHandleCallback; it doesn't change m_bEditMode, which
    // governs the cell effects.
    void SetEditFlag(bool on) override { m_bEditInput = on; }
    bool GetEditFlag() const override { return m_bEditInput; }
    void GetEditCamera(float centre[3], float boxMin[3], float boxMax[3], float& yaw) const override;
    bool IsEditMode() const { return m_bEditMode; }
    int GetCurrentKind() const { return m_iCurrentKind; }
    const CBatchObject& GetHand() const { return m_Hand; }
    CBatchObject* GetSelected() const { return m_pSelected; }
    const std::vector<std::uint32_t>& GetFreeList() const { return m_FreeList; }
    std::size_t GetTraceCapacity() const { return m_TraceCapacity; }

    // ---- surfaces, doors and flowerpots
    void ApplyRoomSurface(const TB_MYROOM_FURNITURE* row);
    void RestoreDefaultSurfaces() override;
    int GetDefaultItem(int kind) const;
    void SetDoorState(int door, int open) override;
    int GetDoorState(int door) const;
    float GetDoorAnimLength(int door) const;
    hkvVec3 GetDoorPosition(int door) const;
    VisBaseEntity_cl* GetDoorEntity(int door) const;
    const TB_MYROOM_FURNITURE* GetDoorRow();
    int PickDoor(float x, float y, float z, float maxDistance) const;
    void UpdateDoors(float dt);
    VisBaseEntity_cl* GetFlowerpotEntity(int index) const;
    hkvVec3 GetFlowerpotPosition(int index) const;
    int PickFlowerpot(float x, float y, float z, float maxDistance) const;
    void UpdateFlowerpots();
    void UpdateFlowerpot(std::uint32_t potNumber, float growth, const MyRoomPollenInfo* record);
    FlowerpotState* FindFlowerpotState(std::uint32_t potNumber);
    void ResetFlowerpotMarkers();
    // A new scene: the placed objects' pending changes are let go.
    void ReleasePreviewObjects();
    void ClearFlowerpots();

private:
    int SurfaceOf(std::uint32_t cell) const;
    void ComputeOffsets(CBatchObject& object) const;
    void LoadModelFor(CBatchObject& object, const TB_MYROOM_FURNITURE& row);
    void UnlistEntity(CBatchObject& object);
    bool FindRows(std::uint32_t itemId, const TB_MYROOM_FURNITURE*& row) const;
    void CreateCell(std::uint32_t id, const hkvVec3& gridPoint, const hkvMat3& orientation);
    VisParticleEffect_cl* CreateEffect(VisParticleEffectFile_cl* file, const hkvVec3& position) const;

    bool m_bEditInput = false;
    bool m_bEditMode = false;
    int m_iCurrentKind = 1;
    hkvVec3 m_vRoomCentre;
    std::uint32_t m_X = 0, m_Y = 0, m_Z = 0;
    // Inclusive range of cell ids whose effects may show. The initial values cover the floor, in
    // line with the initial kind of 1.
    std::uint32_t m_VisibleLow = 0, m_VisibleHigh = 999999;
    std::uint8_t m_CellSize = kCellSize;
    float m_fCellEffectScale = 1.0f;
    float m_fProbeTimer = 0.0f;
    float m_fRoomYaw = 57.0f;
    std::map<std::int64_t, std::unique_ptr<CBatchObject>> m_Synced;
    std::map<std::int64_t, std::unique_ptr<CBatchObject>> m_Placed;
    CBatchObject m_Hand;
    // Stand-alone copy of the hand made by PlaceHeld. It is what the edit menu works on until the
    // placement is confirmed, removed or taken back.
    CBatchObject m_SelectionCopy;
    // Not owned. The edit code points it either at m_SelectionCopy or at an object held in
    // m_Placed, so it must be cleared before its target goes away.
    CBatchObject* m_pSelected = nullptr;
    std::map<std::uint32_t, std::unique_ptr<PlacementCell>> m_Cells;
    // The cells the last probe found under the hand, whatever their state. They are set back to
    // kFree before the next probe marks its own.
    std::vector<std::uint32_t> m_FreeList;
    std::vector<std::uint32_t> m_Collected;  // the probe's scratch list
    std::vector<std::uint32_t> m_Footprint;  // the occupancy and height scratch list
    VSmartPtr<VisParticleEffectFile_cl> m_spNormalFile, m_spGreenFile, m_spRedFile;
    // Index 0 is the floor and 1 to 4 are the walls, in unrotated grid space. Walls 1 and 2 run
    // along x, walls 3 and 4 along y.
    hkvVec3 m_vOrigins[5];
    VisEntityCollection_cl m_Entities;
    std::vector<VisTraceEntityHit_t> m_TraceHits;
    VisTraceEntityHit_t* m_pTraceBuffer = nullptr;
    // Highest hit count PickObject has seen; it raises the value and doesn't lower it.
    std::size_t m_TraceCapacity = 0;
    InGamePanel_cl* m_pPanel = nullptr;
    hkvAlignedBBox m_RoomBox, m_GridBox, m_EditZoneBox;
    const TB_MYROOM_GREED* m_pGridRow = nullptr;
    std::uint8_t m_DoorStates[kDoorCount] = {};
    float m_DoorTimes[kDoorCount] = {};
    std::map<std::uint32_t, std::unique_ptr<FlowerpotState>> m_Flowerpots;
    // What the follow camera and the players ask of the room (installed while
    // the layer lives).
    std::unique_ptr<ICameraHousingLayer> m_pCameraPort;
};
