// The personal room's placement layer: grid building, cells, footprints,
// occupancy, conflicts and heights, the server's adds, removals and the
// layout report, and the queries the players and windows ask.
#include "GameObject/CBatchLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisSkeleton.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VGateEntity.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_MYROOM_GREED.h"

namespace {

constexpr const char* kNormalCellEffect = "FXs\\Common\\EF_Greed_Nomal.vpfx";
constexpr const char* kGreenCellEffect = "FXs\\Common\\EF_Greed_Green.vpfx";
constexpr const char* kRedCellEffect = "FXs\\Common\\EF_Greed_Red.vpfx";
constexpr int kRoomBoxId = 9001;
constexpr int kEditZoneBoxId = 9002;
constexpr int kRoomBoxType = 6;
constexpr float kLayerDegToRad = 0.017453292f;
constexpr float kQuarterTurnRad = 1.5707964f;

// How each surface numbers its cells: which counts give its columns and
// rows and its stride.
enum class Count { X, Y, Z };
struct SurfaceNumbering {
    Count columns;
    Count rows;
    Count stride;
};
constexpr SurfaceNumbering kNumbering[5] = {
    {Count::X, Count::Y, Count::X},  // floor
    {Count::X, Count::Z, Count::X},  // wall 1
    {Count::X, Count::Z, Count::X},  // wall 2
    {Count::Y, Count::Z, Count::Y},  // wall 3
    {Count::Y, Count::Z, Count::Y},  // wall 4
};

// Each surface's first cell centre (as multiples of the half room width
// W/2, depth D/2 and half cell h, from the centre), its column and row axes
// and its effect orientation (roll, pitch, yaw offset from the room yaw).
struct SurfaceGeometry {
    float halfW, halfD;      // -1, 0 or +1 times W/2 and D/2
    float cellX, cellY, cellZ;  // times h
    hkvVec3 columnAxis, rowAxis;
    float roll, pitch, yawBase;
};
const SurfaceGeometry kGeometry[5] = {
    {-1.0f, -1.0f, 1.0f, 1.0f, 0.0f, {1, 0, 0}, {0, 1, 0}, 0.0f, 0.0f, 180.0f},
    {-1.0f, -1.0f, 1.0f, 0.0f, 1.0f, {1, 0, 0}, {0, 0, 1}, 90.0f, 0.0f, 180.0f},
    {-1.0f, 1.0f, 1.0f, 0.0f, 1.0f, {1, 0, 0}, {0, 0, 1}, 90.0f, 0.0f, 180.0f},
    {-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, {0, 1, 0}, {0, 0, 1}, 90.0f, 0.0f, 270.0f},
    {1.0f, -1.0f, 0.0f, 1.0f, 1.0f, {0, 1, 0}, {0, 0, 1}, 90.0f, 0.0f, 270.0f},
};

// Furniture kinds.
enum FurnitureKind : int {
    kKindFloorCover = 0,
    kKindFloor = 1,
    kKindWall = 2,
    kKindWallpaper = 3,
    kKindCeiling = 4,
    kKindWindow = 5,
    kKindFrontDoor = 6,
    kKindTerraceDoor = 7,
    kKindFloorOverlay = 8,
    kKindWallOverlay = 9,
};
// Kind pairs that may share cells.
constexpr int kOverlapPairs[4][2] = {{8, 1}, {1, 8}, {9, 2}, {2, 9}};

// Furniture classes.
constexpr int kClassSmall = 1;
constexpr int kClassTable = 2;

std::uint32_t CountOf(Count which, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return which == Count::X ? x : which == Count::Y ? y : z;
}

// Furniture row columns this layer reads.

// The blocked regions of the grid row: start, surface, columns, rows.
struct BlockedRegion {
    std::uint32_t start, surface, columns, rows;
};
BlockedRegion RegionOf(const TB_MYROOM_GREED& r, int i) {
    const std::uint32_t v[4][4] = {{r.blockedRegions[0], r.blockedRegions[1], r.blockedRegions[2], r.blockedRegions[3]},
                                   {r.blockedRegions[4], r.blockedRegions[5], r.blockedRegions[6], r.blockedRegions[7]},
                                   {r.blockedRegions[8], r.blockedRegions[9], r.blockedRegions[10], r.blockedRegions[11]},
                                   {r.blockedRegions[12], r.blockedRegions[13], r.blockedRegions[14], r.blockedRegions[15]}};
    return {v[i][0], v[i][1], v[i][2], v[i][3]};
}

int KindOf(const CBatchObject& object) {
    return object.GetFurnitureRow() ? static_cast<int>(object.GetFurnitureRow()->kind) : -1;
}

bool SwapsAxes(int direction) { return direction == 1 || direction == 3; }

}  // namespace

namespace {

// The room as the follow camera and the players' furniture heights see it:
// only furniture whose row asks for it fades, and a used furniture's row is
// found by its serial among the placed objects.
class BatchLayerCameraPort : public ICameraHousingLayer {
public:
    explicit BatchLayerCameraPort(CBatchLayer& layer) : m_Layer(layer) {}
    bool IsPlacedAlphaEntity(const VAlphaStaticEntity_cl* entity) const override {
        return m_Layer.IsCameraFadeFurniture(entity);
    }
    const TB_MYROOM_FURNITURE* FindFurnitureRow(std::int64_t serial) const override {
        const CBatchObject* object = m_Layer.FindBatchObject(serial);
        return object ? object->GetFurnitureRow() : nullptr;
    }

private:
    CBatchLayer& m_Layer;
};

}  // namespace

CBatchLayer::CBatchLayer(InGamePanel_cl* panel)
    : m_pPanel(panel), m_pCameraPort(std::make_unique<BatchLayerCameraPort>(*this)) {
    g_pCameraHousingLayer = m_pCameraPort.get();
    m_Hand.Reset();
    m_SelectionCopy.Reset();
    VisParticleGroupManager_cl& effects = VisParticleGroupManager_cl::GlobalManager();
    m_spNormalFile = effects.LoadFromFile(kNormalCellEffect, false, false);
    m_spGreenFile = effects.LoadFromFile(kGreenCellEffect, false, false);
    m_spRedFile = effects.LoadFromFile(kRedCellEffect, false, false);
    VInputCallbacks::OnKeyDown.RegisterCallback(this);
    VInputCallbacks::OnKeyUp.RegisterCallback(this);
    VInputCallbacks::OnMouseButtonUp.RegisterCallback(this);
    VInputCallbacks::OnMouseButtonDown.RegisterCallback(this);
}

CBatchLayer::~CBatchLayer() {
    ReleaseCells();
    ReleaseHand();
    if (m_SelectionCopy.IsLoaded()) m_SelectionCopy.Release();
    for (auto& [serial, object] : m_Synced) object->DetachModel();
    m_Synced.clear();
    for (auto& [serial, object] : m_Placed) object->Release();
    m_Placed.clear();
    m_Entities.Clear();
    ClearFlowerpots();
    if (GetActiveFurnitureLayer() == this) SetActiveFurnitureLayer(nullptr);
    if (g_pCameraHousingLayer == m_pCameraPort.get()) g_pCameraHousingLayer = nullptr;
    VInputCallbacks::OnKeyDown.DeregisterCallback(this);
    VInputCallbacks::OnKeyUp.DeregisterCallback(this);
    VInputCallbacks::OnMouseButtonUp.DeregisterCallback(this);
    VInputCallbacks::OnMouseButtonDown.DeregisterCallback(this);
}

// ---- cells

void CBatchLayer::ReleaseCells() {
    for (auto& [id, cell] : m_Cells)
        for (VisParticleEffect_cl* effect : {cell->normal.GetPtr(), cell->red.GetPtr(), cell->green.GetPtr()})
            if (effect) effect->SetFinished();
    m_Cells.clear();
    m_FreeList.clear();
}

void CBatchLayer::RemoveCell(std::uint32_t id) {
    auto it = m_Cells.find(id);
    if (it == m_Cells.end()) return;
    for (VisParticleEffect_cl* effect : {it->second->normal.GetPtr(), it->second->red.GetPtr(), it->second->green.GetPtr()})
        if (effect) {
            effect->SetRemoveWhenFinished(true);
            effect->SetFinished();
        }
    m_Cells.erase(it);
}

PlacementCell* CBatchLayer::FindCell(std::uint32_t id) {
    auto it = m_Cells.find(id);
    return it == m_Cells.end() ? nullptr : it->second.get();
}

void CBatchLayer::SetRoomCentre(const hkvVec3& position) { m_vRoomCentre = position + hkvVec3(0.0f, 0.0f, 1.0f); }

std::uint32_t CBatchLayer::GetStride(int surface) const {
    if (surface < 0 || surface > 4) return m_X;
    return CountOf(kNumbering[surface].stride, m_X, m_Y, m_Z);
}

int CBatchLayer::SurfaceOf(std::uint32_t cell) const {
    return cell >= kNoSurface ? -1 : static_cast<int>(cell / kSurfaceBase);
}

void CBatchLayer::BuildPlacementGrid(std::uint32_t gridKey) {
    const TB_MYROOM_GREED* row = CTableManager::FindMyroomGreed(gridKey);
    if (!row) return;
    m_RoomBox.setZero();
    m_GridBox.setZero();
    m_EditZoneBox.setZero();
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(kRoomBoxType)) {
        if (!box) continue;
        if (static_cast<std::uint32_t>(box->GetID()) == row->anchorId) {
            SetRoomCentre(box->GetPos());
            m_fRoomYaw = box->GetRotate().x;
        }
        const hkvVec3 half = box->GetSize() * 0.5f;
        if (box->GetID() == kRoomBoxId)
            m_RoomBox.set(box->GetPos() - half, box->GetPos() + half);
        else if (box->GetID() == kEditZoneBoxId)
            m_EditZoneBox.set(box->GetPos() - half, box->GetPos() + half);
    }
    SetGridSize(row->gridX, row->gridY, row->gridZ);
    for (int i = 0; i < 4; ++i) {
        const BlockedRegion region = RegionOf(*row, i);
        RemoveCellBlock(static_cast<int>(region.surface), region.start, region.columns, region.rows);
    }
    m_GridBox.set(GetGridMin(), GetGridMax());
    if (m_RoomBox.m_vMin.isZero(1e-5f) && m_RoomBox.m_vMax.isZero(1e-5f)) m_RoomBox = m_GridBox;
    m_pGridRow = row;
}

VisParticleEffect_cl* CBatchLayer::CreateEffect(VisParticleEffectFile_cl* file, const hkvVec3& position) const {
    if (!file) return nullptr;
    return file->CreateParticleEffectInstance(position, hkvVec3(), 0, 0);
}

void CBatchLayer::SetGridSize(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (VisParticleEffect_cl* probe = CreateEffect(m_spNormalFile.GetPtr(), m_vRoomCentre)) {
        VSmartPtr<VisParticleEffect_cl> held(probe);
        ParticleGroupBase_cl* group = probe->GetParticleGroup(0);
        if (group && group->GetDescriptor() && group->GetDescriptor()->GetDesc().size > 0.0f)
            m_fCellEffectScale = static_cast<float>(m_CellSize) / group->GetDescriptor()->GetDesc().size;
        probe->SetVisible(false);
        probe->SetRemoveWhenFinished(true);
        probe->SetFinished();
    }
    BuildCells();
}

void CBatchLayer::BuildCells() {
    const float w = static_cast<float>(m_X) * m_CellSize;
    const float d = static_cast<float>(m_Y) * m_CellSize;
    const float h = m_CellSize * 0.5f;
    for (int s = 0; s < 5; ++s) {
        const SurfaceGeometry& g = kGeometry[s];
        const hkvVec3 origin(m_vRoomCentre.x + g.halfW * w * 0.5f + g.cellX * h,
                             m_vRoomCentre.y + g.halfD * d * 0.5f + g.cellY * h, m_vRoomCentre.z + g.cellZ * h);
        m_vOrigins[s] = origin;
        const hkvMat3 orientation = hkvEulerUtil::ConvertEulerToMat3_Rad(
            g.roll * kLayerDegToRad, g.pitch * kLayerDegToRad, (g.yawBase - m_fRoomYaw) * kLayerDegToRad);
        const std::uint32_t columns = CountOf(kNumbering[s].columns, m_X, m_Y, m_Z);
        const std::uint32_t rows = CountOf(kNumbering[s].rows, m_X, m_Y, m_Z);
        const std::uint32_t stride = GetStride(s);
        for (std::uint32_t r = 0; r < rows; ++r)
            for (std::uint32_t c = 0; c < columns; ++c) {
                const hkvVec3 point = origin + g.columnAxis * (static_cast<float>(c) * m_CellSize) +
                                      g.rowAxis * (static_cast<float>(r) * m_CellSize);
                CreateCell(static_cast<std::uint32_t>(s) * kSurfaceBase + r * stride + c, point, orientation);
            }
    }
}

void CBatchLayer::CreateCell(std::uint32_t id, const hkvVec3& gridPoint, const hkvMat3& orientation) {
    (void)orientation;
    if (m_Cells.count(id)) return;
    auto cell = std::make_unique<PlacementCell>();
    cell->id = id;
    cell->gridPoint = gridPoint;
    cell->worldPoint = RotateAboutCentre(gridPoint);
    const int s = SurfaceOf(id);
    const SurfaceGeometry& g = kGeometry[s < 0 ? 0 : s];
    const hkvVec3 effectOrientation(g.yawBase - m_fRoomYaw, g.pitch, g.roll);
    VSmartPtr<VisParticleEffect_cl>* slots[3] = {&cell->normal, &cell->green, &cell->red};
    VisParticleEffectFile_cl* files[3] = {m_spNormalFile.GetPtr(), m_spGreenFile.GetPtr(), m_spRedFile.GetPtr()};
    for (int i = 0; i < 3; ++i) {
        VisParticleEffect_cl* effect = CreateEffect(files[i], cell->worldPoint);
        if (!effect) continue;
        effect->SetScaling(m_fCellEffectScale);
        effect->SetVisible(false);
        effect->SetOrientation(effectOrientation);
        effect->SetRemoveWhenFinished(false);
        *slots[i] = effect;
    }
    m_Cells.emplace(id, std::move(cell));
}

void CBatchLayer::RemoveCellBlock(int surface, std::uint32_t start, std::uint32_t columns, std::uint32_t rows) {
    const bool known = surface >= 0 && surface <= 4;
    const std::uint32_t base = known ? static_cast<std::uint32_t>(surface) * kSurfaceBase : 0;
    const std::uint32_t stride = known ? GetStride(surface) : m_X;
    for (std::uint32_t r = 0; r < rows && r < kSurfaceBase; ++r)
        for (std::uint32_t k = 0; k < columns && k < kSurfaceBase; ++k) RemoveCell(base + start + k + r * stride);
}

hkvVec3 CBatchLayer::RotateAboutCentre(const hkvVec3& point, bool inverse) const {
    const float yaw = m_fRoomYaw * kLayerDegToRad * (inverse ? -1.0f : 1.0f);
    const hkvMat3 m = hkvEulerUtil::ConvertEulerToMat3_Rad(0.0f, 0.0f, yaw);
    hkvVec3 v = point - m_vRoomCentre;
    const float length = v.getLength();
    if (v.isZero(1e-6f) || !std::isfinite(length)) return point;
    v *= 1.0f / length;
    v = m.getTransposed() * v;
    return v * length + m_vRoomCentre;
}

hkvVec3 CBatchLayer::GetGridMin() const {
    return m_vRoomCentre - hkvVec3(static_cast<float>(m_X) * m_CellSize * 0.5f,
                                   static_cast<float>(m_Y) * m_CellSize * 0.5f, 0.0f);
}

hkvVec3 CBatchLayer::GetGridMax() const {
    return m_vRoomCentre + hkvVec3(static_cast<float>(m_X) * m_CellSize * 0.5f,
                                   static_cast<float>(m_Y) * m_CellSize * 0.5f, 0.0f);
}

// ---- placement rules

void CBatchLayer::GetFootprint(const CBatchObject& object, std::vector<std::uint32_t>& cells) const {
    cells.clear();
    const int s = SurfaceOf(object.m_dwCell);
    const std::uint32_t stride = GetStride(s);
    const bool swapped = SwapsAxes(object.m_iDirection);
    for (int i = 0; i < object.m_iDepth; ++i)
        for (int j = 0; j < object.m_iWidth; ++j) {
            const std::uint32_t a = object.m_dwCell;
            cells.push_back(swapped ? a + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i)
                                    : a + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j));
        }
}

bool CBatchLayer::Covers(const CBatchObject& object, std::uint32_t cell) const {
    const int s = SurfaceOf(object.m_dwCell);
    const std::uint32_t stride = GetStride(s);
    const bool swapped = SwapsAxes(object.m_iDirection);
    for (int i = 0; i < object.m_iDepth; ++i)
        for (int j = 0; j < object.m_iWidth; ++j) {
            const std::uint32_t a = object.m_dwCell;
            const std::uint32_t c = swapped ? a + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i)
                                            : a + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
            if (c == cell) return true;
        }
    return false;
}

void CBatchLayer::UpdateObjectPlacement(CBatchObject* object, std::int64_t serial) {
    if (!object) return;
    PlacementCell* anchor = FindCell(object->m_dwCell);
    const int s = SurfaceOf(object->m_dwCell);
    if (!anchor || s < 0) return;
    hkvVec3 p = anchor->gridPoint;
    int w = object->m_iWidth, d = object->m_iDepth;
    if (SwapsAxes(object->m_iDirection)) std::swap(w, d);
    const float half = m_CellSize * 0.5f;
    if (s == 0) {
        p.x += half * static_cast<float>(w - 1);
        p.y += half * static_cast<float>(d - 1);
    } else if (s <= 2) {
        p.x += half * static_cast<float>(w - 1);
        p.z += half * static_cast<float>(d - 1);
    } else {
        p.y += half * static_cast<float>(w - 1);
        p.z += half * static_cast<float>(d - 1);
    }
    if (s == 0 && object->IsLoaded() && object->GetFurnitureRow() && m_X > 0) {
        float ox = object->m_fOffsetX, oy = object->m_fOffsetY;
        if (SwapsAxes(object->m_iDirection)) std::swap(ox, oy);
        const std::uint32_t edges = object->GetFurnitureRow()->edgeFlags;
        const std::uint32_t a = object->m_dwCell;
        if (!(edges & 8) && a % m_X == 0) p.x -= ox;
        if (!(edges & 4) && static_cast<std::int64_t>(a % m_X) == static_cast<std::int64_t>(m_X) - w) p.x += ox;
        if (!(edges & 2) && a / m_X == 0) p.y -= oy;
        if (!(edges & 1) && static_cast<std::int64_t>(a / m_X) == static_cast<std::int64_t>(m_Y) - d) p.y += oy;
    }
    p = RotateAboutCentre(p);
    if (serial == -1) {
        if (!m_Hand.IsEmpty() && m_Hand.m_dwItemId != object->m_dwItemId && object->IsLoaded()) {
            UnlistEntity(*object);
            object->Release();
        }
    } else if (object->IsLoaded()) {
        object->ApplySurfaceRotation(s, m_fRoomYaw);
        object->SetPosition(p);
    }
    AdjustHeights();
}

void CBatchLayer::MarkFootprint(const CBatchObject& object, std::int64_t serial) {
    std::vector<std::uint32_t>& cells = m_Footprint;
    GetFootprint(object, cells);
    for (std::uint32_t id : cells)
        if (PlacementCell* cell = FindCell(id); cell && (serial == -1 || cell->occupant == -1)) cell->occupant = serial;
}

void CBatchLayer::RebuildOccupancy(const CBatchObject* object) {
    if (!object || !object->GetFurnitureRow()) return;
    for (auto& [id, cell] : m_Cells) cell->occupant = -1;
    const int kind = KindOf(*object);
    for (auto& [serial, placed] : m_Placed) {
        if (!placed->GetFurnitureRow()) continue;
        if (KindOf(*placed) != kind || static_cast<int>(placed->GetFurnitureRow()->furnitureClass) == kClassSmall) continue;
        MarkFootprint(*placed, placed->GetSerial());
    }
}

CBatchObject* CBatchLayer::FindObjectOnCell(std::uint32_t cell, const CBatchObject* skip, const CBatchObject* after) {
    auto it = m_Placed.begin();
    if (after) {
        it = m_Placed.upper_bound(after->GetSerial());
    }
    for (; it != m_Placed.end(); ++it) {
        CBatchObject* object = it->second.get();
        if (object == skip || (skip && object->GetSerial() == skip->GetSerial())) continue;
        if (object->m_dwCell >= kNoSurface) continue;
        if (Covers(*object, cell)) return object;
    }
    return nullptr;
}

int CBatchLayer::IsConflicting(const CBatchObject* a, const CBatchObject* b) const {
    if (!a || !b || !a->GetFurnitureRow() || !b->GetFurnitureRow()) return 1;
    const int ka = KindOf(*a), kb = KindOf(*b);
    for (const auto& pair : kOverlapPairs)
        if (ka == pair[0] && kb == pair[1]) return 0;
    if (static_cast<int>(a->GetFurnitureRow()->furnitureClass) == kClassTable && static_cast<int>(b->GetFurnitureRow()->furnitureClass) == kClassSmall)
        std::swap(a, b);
    const bool smallOnTable =
        static_cast<int>(a->GetFurnitureRow()->furnitureClass) == kClassSmall && static_cast<int>(b->GetFurnitureRow()->furnitureClass) == kClassTable;
    const TB_MYROOM_FURNITURE& table = *b->GetFurnitureRow();
    const std::uint32_t stride = GetStride(SurfaceOf(b->m_dwCell));
    const bool swapped = SwapsAxes(b->m_iDirection);
    for (int i = 0; i < b->m_iDepth; ++i)
        for (int j = 0; j < b->m_iWidth; ++j) {
            const std::uint32_t cell = swapped
                                           ? b->m_dwCell + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i)
                                           : b->m_dwCell + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
            if (!Covers(*a, cell)) continue;
            if (!smallOnTable) return 1;
            const bool inside = j >= static_cast<int>(table.innerColumn) && j <= static_cast<int>(table.innerColumn) + static_cast<int>(table.innerColumns) - 1 &&
                                i >= static_cast<int>(table.innerRow) && i <= static_cast<int>(table.innerRow) + static_cast<int>(table.innerRows) - 1;
            if (!inside) return 1;
        }
    return 0;
}

void CBatchLayer::AdjustHeight(CBatchObject* object) {
    if (!object) return;
    hkvVec3 position = object->GetPosition();
    RebuildOccupancy(object);
    PlacementCell* anchor = FindCell(object->m_dwCell);
    if (anchor) position.z = anchor->gridPoint.z;
    if (!object->GetFurnitureRow() || static_cast<int>(object->GetFurnitureRow()->furnitureClass) != kClassSmall) return;
    std::vector<std::uint32_t>& cells = m_Footprint;
    GetFootprint(*object, cells);
    for (std::uint32_t id : cells) {
        PlacementCell* cell = FindCell(id);
        if (!cell || cell->occupant == -1) continue;
        CBatchObject* under = FindBatchObject(cell->occupant);
        if (!under || !under->GetFurnitureRow() || static_cast<int>(under->GetFurnitureRow()->furnitureClass) != kClassTable) continue;
        if (IsConflicting(object, under)) continue;
        position.z = std::max(position.z, static_cast<float>(under->GetFurnitureRow()->topHeight) + cell->gridPoint.z);
    }
    object->SetPosition(position);
}

void CBatchLayer::AdjustHeights() {
    for (auto& [serial, object] : m_Placed)
        if (object->m_dwCell < kSurfaceBase) AdjustHeight(object.get());
    if (!m_Hand.IsEmpty())
        AdjustHeight(&m_Hand);
    else if (m_pSelected)
        AdjustHeight(m_pSelected);
}

// ---- objects

bool CBatchLayer::FindRows(std::uint32_t itemId, const TB_MYROOM_FURNITURE*& row) const {
    row = nullptr;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    if (!item) return false;
    row = CTableManager::FindMyroomFurniture(item->furnitureId);
    return row != nullptr;
}

void CBatchLayer::ComputeOffsets(CBatchObject& object) const {
    const hkvAlignedBBox box = object.GetBoundingBox();
    const float sizeX = box.isValid() ? box.m_vMax.x - box.m_vMin.x : 0.0f;
    const float sizeY = box.isValid() ? box.m_vMax.y - box.m_vMin.y : 0.0f;
    object.m_fOffsetX = m_CellSize * static_cast<float>(object.m_iWidth) * 0.5f - sizeX * 0.5f;
    object.m_fOffsetY = m_CellSize * static_cast<float>(object.m_iDepth) * 0.5f - sizeY * 0.5f;
}

void CBatchLayer::LoadModelFor(CBatchObject& object, const TB_MYROOM_FURNITURE& row) {
    const std::string name = TextConvert::WideToUtf8(row.modelName);
    object.Load(static_cast<int>(row.modelKind), name.c_str());
    object.CreateRigidBody();
    ComputeOffsets(object);
}

void CBatchLayer::UnlistEntity(CBatchObject& object) {
    if (VisBaseEntity_cl* entity = object.GetEntity()) m_Entities.Remove(entity);
}

namespace {
void FillObject(CBatchObject& object, std::int64_t serial, std::uint32_t itemId, std::uint32_t cell,
                std::uint8_t direction, const TB_MYROOM_FURNITURE& row) {
    object.SetSerial(serial);
    object.m_dwItemId = itemId;
    object.m_dwCell = cell;
    object.m_iDirection = direction;
    object.m_iWidth = static_cast<int>(row.width);
    object.m_iDepth = static_cast<int>(row.depth);
    object.SetFurnitureRow(&row);
}
}  // namespace

void CBatchLayer::AddObject(std::int64_t serial, std::uint32_t itemId, std::uint32_t cell, std::uint8_t direction) {
    const TB_MYROOM_FURNITURE* row = nullptr;
    if (!FindRows(itemId, row)) return;
    CBatchObject* object = FindBatchObject(serial);
    if (object) {
        if (object->m_dwItemId != itemId && object->IsLoaded()) {
            UnlistEntity(*object);
            object->Release();
        }
    } else {
        auto made = std::make_unique<CBatchObject>();
        made->Reset();
        object = made.get();
        m_Placed.emplace(serial, std::move(made));
    }
    FillObject(*object, serial, itemId, cell, direction, *row);
    if (IsGridKindValue(static_cast<int>(row->kind))) {
        if (!object->IsLoaded()) {
            LoadModelFor(*object, *row);
            if (VisBaseEntity_cl* entity = object->GetEntity()) m_Entities.AppendEntry(entity);
        }
        UpdateObjectPlacement(object, serial);
    } else {
        ApplyRoomSurface(row);
    }
}

void CBatchLayer::AddOrUpdateObject(std::int64_t serial, std::uint32_t itemId, std::uint32_t cell,
                                    std::uint8_t direction) {
    const TB_MYROOM_FURNITURE* row = nullptr;
    if (!FindRows(itemId, row)) return;
    auto it = m_Synced.find(serial);
    if (it == m_Synced.end()) {
        auto made = std::make_unique<CBatchObject>();
        made->Reset();
        it = m_Synced.emplace(serial, std::move(made)).first;
    }
    FillObject(*it->second, serial, itemId, cell, direction, *row);
    it->second->DetachModel();
    AddObject(serial, itemId, cell, direction);
}

void CBatchLayer::RemoveObject(std::int64_t serial) {
    auto it = m_Placed.find(serial);
    if (it == m_Placed.end()) return;
    CBatchObject* object = it->second.get();
    UpdateObjectPlacement(object, -1);
    UnlistEntity(*object);
    // A removed object that was selected leaves the (empty) selection copy
    // selected, so that dropping the selection still hides the edit menu.
    if (m_pSelected == object) m_pSelected = &m_SelectionCopy;
    object->Release();
    m_Placed.erase(it);
}

void CBatchLayer::ReapplyAll() {
    std::vector<STFurniture> placed;
    placed.reserve(m_Placed.size());
    for (auto& [serial, object] : m_Placed)
        placed.push_back({serial, object->m_dwItemId, static_cast<std::uint8_t>(object->m_iDirection), object->m_dwCell});
    for (const STFurniture& item : placed)
        AddOrUpdateObject(item.serial, item.itemId, item.placementValue, item.placementByte);
    for (auto it = m_Synced.begin(); it != m_Synced.end();) {
        if (m_Placed.count(it->first)) {
            ++it;
            continue;
        }
        it->second->DetachModel();
        it = m_Synced.erase(it);
    }
}

void CBatchLayer::ReleasePreviewObjects() {
    for (auto& [serial, object] : m_Placed) object->m_bChanged = 0;
}

std::vector<STFurniture> CBatchLayer::GetChangedLayout() const {
    std::vector<STFurniture> list;
    for (const auto& [serial, object] : m_Placed) {
        auto synced = m_Synced.find(serial);
        const bool listed = synced != m_Synced.end() ? synced->second->m_dwCell != object->m_dwCell ||
                                                           synced->second->m_iDirection != object->m_iDirection
                                                     : object->m_bChanged != 0;
        if (listed)
            list.push_back({serial, object->m_dwItemId, static_cast<std::uint8_t>(object->m_iDirection), object->m_dwCell});
    }
    return list;
}

void CBatchLayer::CollectLayout() {
    STFurnitureList list;
    list.furniture = GetChangedLayout();
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_EDIT_END(list);
}

// ---- queries

CBatchObject* CBatchLayer::FindBatchObject(std::int64_t serial) {
    auto it = m_Placed.find(serial);
    return it == m_Placed.end() ? nullptr : it->second.get();
}

CBatchObject* CBatchLayer::FindServerObject(std::int64_t serial) {
    auto it = m_Synced.find(serial);
    return it == m_Synced.end() ? nullptr : it->second.get();
}

std::uint8_t CBatchLayer::GetFurnitureKind(std::uint32_t itemId) {
    const TB_MYROOM_FURNITURE* row = nullptr;
    if (!FindRows(itemId, row)) return kNoFurniture;
    return static_cast<std::uint8_t>(static_cast<int>(row->kind));
}

CBatchObject* CBatchLayer::FindObjectByKind(int kind, const CBatchObject* after) {
    auto it = after ? m_Placed.upper_bound(after->GetSerial()) : m_Placed.begin();
    for (; it != m_Placed.end(); ++it)
        if (KindOf(*it->second) == kind) return it->second.get();
    return nullptr;
}

bool CBatchLayer::IsCameraFadeFurniture(const VisBaseEntity_cl* entity) const {
    for (const auto& [serial, object] : m_Placed)
        if (object->GetFurnitureRow() && object->ContainsEntity(entity)) return (object->GetFurnitureRow()->cameraFade != 0);
    return false;
}

bool CBatchLayer::IsInsideGrid(const VisObject3D_cl* object) const {
    if (!object) return false;
    hkvVec3 p = object->GetPosition();
    p.z = m_vRoomCentre.z;
    return p.x >= m_GridBox.m_vMin.x && p.x <= m_GridBox.m_vMax.x && p.y >= m_GridBox.m_vMin.y &&
           p.y <= m_GridBox.m_vMax.y && p.z >= m_GridBox.m_vMin.z && p.z <= m_GridBox.m_vMax.z;
}

void CBatchLayer::GetEditCamera(float centre[3], float boxMin[3], float boxMax[3], float& yaw) const {
    for (int i = 0; i < 3; ++i) {
        centre[i] = m_vRoomCentre[i];
        boxMin[i] = m_RoomBox.m_vMin[i];
        boxMax[i] = m_RoomBox.m_vMax[i];
    }
    yaw = m_fRoomYaw;
}

// ---- per frame

void CBatchLayer::UpdatePlayerZone() {
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return;
    hkvVec3 p = me->GetPosition();
    p.z = m_vRoomCentre.z;
    const bool inside = p.x >= m_EditZoneBox.m_vMin.x && p.x <= m_EditZoneBox.m_vMax.x &&
                        p.y >= m_EditZoneBox.m_vMin.y && p.y <= m_EditZoneBox.m_vMax.y &&
                        p.z >= m_EditZoneBox.m_vMin.z && p.z <= m_EditZoneBox.m_vMax.z;
    CMyRoomMgr::GetInstance().SetMenuButton1Enabled(inside);
}
