// The placement layer's edit mode: input, the object in hand and its probe
// over the grid, placing, selecting, picking, the edit menu's commands and
// the cells' states and effects.
#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisCamera.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/CBatchLayer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIManager.h"

namespace {

constexpr float kRayLength = 2500.0f;
constexpr const char* kPlacedSound = "Goods_Placed";
constexpr int kPlacedSoundTake = 2;
constexpr int kPlacedSoundSelect = 3;
constexpr int kCubeInventory = CMyRoomMgr::kCubeInventoryIndex;

// The action of each released mouse button (0 to 4).
constexpr int kButtonActions[5] = {100, 102, 101, 106, 107};

// Menu commands.
enum MenuCommand : int { kRotate = 0, kTakeBack = 1, kConfirm = 2, kRemove = 3, kRotateBack = 4 };

// Goes through an unsigned value so that the shift brings in zeros even for a negative serial. A
// serial of 4294967298 gives 2 as its low half and 1 as its high half.
std::uint32_t SerialHalf(std::int64_t serial, bool high) {
    const auto value = static_cast<std::uint64_t>(serial);
    return static_cast<std::uint32_t>(high ? value >> 32 : value);
}

CQMSocket& EditSocket() { return CPacketParser::GetInstance().GetSocket(); }

// x and y hold a screen position only if this returns true; without a main render context it
// returns false and leaves them alone.
bool ProjectToScreen(const hkvVec3& point, float& x, float& y) {
    const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    float depth = 0.0f;
    return context && context->Project2D(point, x, y, depth);
}

bool FloorKind(int kind) { return kind == 1 || kind == 8; }
bool WallKind(int kind) { return kind == 2 || kind == 9; }

}  // namespace

// Does nothing unless SetEditFlag has opened the gate. The sender tells which data type arrived,
// and the static casts below depend on that test.
void CBatchLayer::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!m_bEditInput || !data) return;
    if (data->m_pSender == &VInputCallbacks::OnMouseButtonUp) {
        if (m_pPanel) {
            // A release over the open inventory dialog belongs to the dialog; without this exit
            // the same click would also place or pick an object behind it.
            auto* cube = dynamic_cast<QuillmarchDialogBase_cl*>(m_pPanel->GetDialog(kCubeInventory));
            if (cube && cube->IsOpen() && cube->IsMouseOverInGame()) return;
        }
        const int button = static_cast<VInputMouseButtonDataObject*>(data)->m_iButton;
        if (button < 0 || button > 4) return;
        OnEditAction(kButtonActions[button], 1);
    } else if (data->m_pSender == &VInputCallbacks::OnKeyUp) {
        OnEditAction(static_cast<VInputKeyDataObject*>(data)->m_iKey + kKeyActionBase, 1);
    }
}

// Acts on phase 1 only, which is what both callers in OnHandleCallback pass, and returns 1 in
// every case.
int CBatchLayer::OnEditAction(int code, int phase) {
    if (phase != 1) return 1;
    if (code == kActionPlace) {
        // The footprint test reads the cells left by the last probe, so it has to come before
        // SelectObject, whose SetEditMode call empties that list.
        if (!m_Hand.IsEmpty() && IsFootprintComplete(m_Hand.m_iWidth, m_Hand.m_iDepth) && m_Hand.GetFurnitureRow()) {
            // PlaceHeld reads item, cell and direction from the hand, so the hand can only be
            // released after it. Nothing is sent to the server yet; that waits for the confirm
            // command.
            PlaceHeld();
            SelectObject(&m_SelectionCopy);
            ReleaseHand();
        }
    } else if (code == kActionPick) {
        // A pick needs both an empty hand and no selection, so a click can't replace an object
        // that is still being edited.
        if (m_Hand.IsEmpty() && !m_pSelected) PickObject();
    } else if (code == kActionLeave) {
        LeaveEditMode();
    }
    return 1;
}

// Probes at once so that a grid object gets its position and cell without waiting for the timer in
// UpdateEditing.
void CBatchLayer::StartPlacement(std::int64_t serial, std::uint32_t itemId, int direction) {
    TakeIntoHand(serial, itemId, direction);
    if (IsGridKindValue(GetFurnitureKind(itemId))) ProbePlacement();
}

// Grid kinds are loaded into the hand. Other kinds are swapped through the server: each placed
// object of the same kind gets a delete request, and the new one is added. An item without a table
// row changes nothing.
void CBatchLayer::TakeIntoHand(std::int64_t serial, std::uint32_t itemId, int direction) {
    const TB_MYROOM_FURNITURE* row = nullptr;
    if (!FindRows(itemId, row)) return;
    const int kind = static_cast<int>(row->kind);
    if (!IsGridKindValue(kind)) {
        bool deleted = false;
        for (CBatchObject* placed = FindObjectByKind(kind); placed; placed = FindObjectByKind(kind, placed)) {
            EditSocket().send_eSUB_CMD_MYROOM_ITEM_DEL(placed->m_dwSerialLow, placed->m_dwSerialHigh);
            deleted = true;
        }
        // Direction and cell are both 0, as these kinds take no place on the grid. If a delete was
        // sent, the add is left with CMyRoomMgr as pending; otherwise it goes out immediately.
        const STFurniture placement{serial, itemId, 0, 0};
        if (deleted)
            CMyRoomMgr::GetInstance().SetPendingItemAdd(placement);
        else
            EditSocket().send_eSUB_CMD_MYROOM_ITEM_ADD(placement);
        CMyRoomMgr::GetInstance().SetMode(false);
        return;
    }
    if (m_Hand.IsLoaded()) m_Hand.Release();
    m_Hand.DisposeRigidBody();
    m_Hand.SetSerial(serial);
    m_Hand.m_iWidth = static_cast<int>(row->width);
    m_Hand.m_iDepth = static_cast<int>(row->depth);
    // Stays 0 until ProbePlacement finds cells and writes the lowest id here.
    m_Hand.m_dwCell = 0;
    m_Hand.m_dwItemId = itemId;
    m_Hand.m_iDirection = direction;
    m_Hand.SetFurnitureRow(row);
    const std::string name = TextConvert::WideToUtf8(row->modelName);
    m_Hand.Load(static_cast<int>(row->modelKind), name.c_str());
    // Must precede SetEditMode below, which shows the cells in the range chosen here.
    SetFurnitureKind(kind);
    ComputeOffsets(m_Hand);
    // An object already in the room is hidden, not deleted, while its double is in the hand.
    // LeaveEditMode can therefore bring it back simply by making it visible.
    if (CBatchObject* placed = FindBatchObject(serial); placed && placed->IsLoaded()) {
        UpdateObjectPlacement(placed, -1);
        placed->SetVisible(false);
    }
    SetEditMode(true);
    // Runs after SetEditMode, which has just updated the placement of every object in m_Placed,
    // the hidden one included.
    RebuildOccupancy(&m_Hand);
    UIManager::GetInstance().ShowMouseCursor(true);
    CUISoundManager::PlayActSound(kPlacedSound, kPlacedSoundTake);
}

// Can run on an empty hand, since SetEditMode(false) calls it without checking first.
void CBatchLayer::ReleaseHand() {
    if (m_Hand.IsLoaded()) m_Hand.Release();
    m_Hand.DisposeRigidBody();
    m_Hand.Reset();
}

void CBatchLayer::PlaceHeld() {
    const TB_MYROOM_FURNITURE* row = nullptr;
    if (!FindRows(m_Hand.m_dwItemId, row)) return;
    // The earlier copy's model and rigid body are let go before the assignment overwrites the
    // members that refer to them.
    if (m_SelectionCopy.IsLoaded()) m_SelectionCopy.Release();
    m_SelectionCopy.DisposeRigidBody();
    m_SelectionCopy = m_Hand;
    // The copy gets a model of its own here, because OnEditAction releases the hand right after
    // this method returns.
    m_SelectionCopy.DetachModel();
    LoadModelFor(m_SelectionCopy, *row);
    UpdateObjectPlacement(&m_SelectionCopy, m_SelectionCopy.GetSerial());
}

// With null or an unloaded object it only stores the pointer and shows the cursor. Otherwise it
// sets the kind first, so that SetEditMode shows the matching cells, and then opens the arrange
// menu at the object's screen position.
void CBatchLayer::SelectObject(CBatchObject* object) {
    m_pSelected = object;
    if (object && object->IsLoaded()) {
        if (object->GetFurnitureRow()) SetFurnitureKind(static_cast<int>(object->GetFurnitureRow()->kind));
        SetEditMode(true);
        m_pSelected = object;
        UpdateObjectPlacement(object, object->GetSerial());
        float x = 0.0f, y = 0.0f;
        if (m_pPanel && ProjectToScreen(object->GetPosition(), x, y))
            m_pPanel->SetMyroomArrangePosition(static_cast<int>(x), static_cast<int>(y));
        // Comes after SetEditMode(true), which may itself have called SetMode(false).
        CMyRoomMgr::GetInstance().SetMode(true);
        if (m_pPanel) m_pPanel->SetMyroomArrangeVisible(true);
        CUISoundManager::PlayActSound(kPlacedSound, kPlacedSoundSelect);
    }
    UIManager::GetInstance().ShowMouseCursor(true);
}

// Drops the selection, not the hand. A selected object from m_Placed stays in the room; only
// m_SelectionCopy is released. Without a selection it does nothing, so repeated calls are
// harmless.
void CBatchLayer::CancelHeld() {
    if (!m_pSelected) return;
    if (m_SelectionCopy.IsLoaded()) m_SelectionCopy.Release();
    m_SelectionCopy.DisposeRigidBody();
    m_SelectionCopy.Reset();
    m_pSelected = nullptr;
    if (m_pPanel) m_pPanel->SetMyroomArrangeVisible(false);
}

// Traces the mouse ray against m_Entities only, so an object whose entity isn't in that collection
// can't be picked. The first hit that matches a loaded placed object is selected.
void CBatchLayer::PickObject() {
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    const hkvVec3 direction = VisGame_cl::GetTraceDirFromScreenPos(mouse.GetX(), mouse.GetY(), kRayLength);
    const hkvVec3 start = Vision::Camera().GetPosition();
    m_TraceHits.clear();
    const int count = VisCollisionToolkit_cl::TraceLineEntities(start, start + direction, m_Entities, m_TraceHits);
    if (count <= 0) return;
    m_TraceCapacity = std::max(m_TraceCapacity, static_cast<std::size_t>(count));
    for (const VisTraceEntityHit_t& hit : m_TraceHits)
        for (auto& [serial, object] : m_Placed)
            if (object->IsLoaded() && object->GetEntity() == hit.entity) {
                // Called with -1 first; SelectObject then updates the placement again with the
                // object's serial.
                UpdateObjectPlacement(object.get(), -1);
                SelectObject(object.get());
                return;
            }
}

// Abandons the edit: hand and selection go, and placed objects that TakeIntoHand had hidden are
// shown again where they were.
void CBatchLayer::LeaveEditMode() {
    ReleaseHand();
    CancelHeld();
    SetEditMode(false);
    for (auto& [serial, object] : m_Placed)
        if (object->IsLoaded()) object->SetVisible(true);
}

void CBatchLayer::OnMenuCommand(int command) {
    if (!m_pSelected) return;
    CBatchObject& selected = *m_pSelected;
    switch (command) {
        case kRotate:
        case kRotateBack:
            RotateSelected(command == kRotateBack);
            break;
        case kTakeBack:
            // Has to run before CancelHeld, because selected may be m_SelectionCopy, which
            // CancelHeld resets.
            TakeIntoHand(selected.GetSerial(), selected.m_dwItemId, selected.m_iDirection);
            CancelHeld();
            break;
        case kConfirm: {
            if (!CanConfirm(&selected)) break;
            // Taken by value before anything changes: MoveSelected overwrites the placed object
            // from it, and CancelHeld may reset the object that selected refers to.
            const STFurniture placement{selected.GetSerial(), selected.m_dwItemId,
                                        static_cast<std::uint8_t>(selected.m_iDirection), selected.m_dwCell};
            // An object already in the room is moved locally and the edit ends. A new one is only
            // requested from the server, and the selection is kept meanwhile.
            if (FindBatchObject(placement.serial)) {
                MoveSelected(placement);
                CancelHeld();
                SetEditMode(false);
            } else {
                EditSocket().send_eSUB_CMD_MYROOM_ITEM_ADD(placement);
            }
            break;
        }
        case kRemove: {
            // Copied out because RemoveObject and CancelHeld may leave selected without valid
            // contents.
            const std::int64_t serial = selected.GetSerial();
            if (FindBatchObject(serial)) {
                EditSocket().send_eSUB_CMD_MYROOM_ITEM_DEL(SerialHalf(serial, false), SerialHalf(serial, true));
            } else {
                RemoveObject(serial);
                CancelHeld();
                SetEditMode(false);
            }
            break;
        }
        default:
            break;
    }
}

// Refreshes the occupancy for the object, then compares it with the placed objects of the same
// kind; a kind 1 object isn't tested against kind 8 here. Objects without a table row are passed
// over.
bool CBatchLayer::CanConfirm(CBatchObject* object) {
    if (!object || !object->GetFurnitureRow()) return false;
    RebuildOccupancy(object);
    const int kind = static_cast<int>(object->GetFurnitureRow()->kind);
    for (auto& [serial, placed] : m_Placed) {
        // The serial is compared as well as the pointer, since m_SelectionCopy and the placed
        // object it stands for are two objects with one serial and must not block each other.
        if (placed.get() == object || serial == object->GetSerial() || !placed->GetFurnitureRow()) continue;
        if (static_cast<int>(placed->GetFurnitureRow()->kind) != kind) continue;
        if (IsConflicting(object, placed.get()) == 1) return false;
    }
    return true;
}

// Turns floor objects by a quarter; cells from kSurfaceBase up are on walls and are refused. A
// square footprint keeps its anchor cell, while others turn about their centre cell and are pushed
// back inside the grid.
void CBatchLayer::RotateSelected(bool otherWay) {
    CBatchObject* object = m_pSelected;
    if (!object || object->m_dwCell >= kSurfaceBase) return;
    UpdateObjectPlacement(object, -1);
    const int old = object->m_iDirection;
    // Adding 3 modulo 4 is one step back without going negative: from 0 it gives 3.
    object->m_iDirection = (old + (otherWay ? 3 : 1)) % 4;
    if (object->m_iWidth != object->m_iDepth && m_X > 0) {
        const int x = static_cast<int>(m_X), y = static_cast<int>(m_Y);
        const int m = object->m_iWidth / 2, n = object->m_iDepth / 2;
        const int anchor = static_cast<int>(object->m_dwCell);
        // With 20 columns, width 4, depth 2, direction 0 and anchor 45 (row 2, column 5), the
        // centre is 45 + 20 + 2 = 67, or row 3, column 7. After the turn the anchor is row 1,
        // column 6, which is cell 26.
        const int centre = (old == 0 || old == 2) ? anchor + n * x + m : anchor + m * x + n;
        const bool swapped = object->m_iDirection == 1 || object->m_iDirection == 3;
        int column = centre % x - (swapped ? n : m);
        int row = centre / x - (swapped ? m : n);
        const int columns = swapped ? object->m_iDepth : object->m_iWidth;
        const int rows = swapped ? object->m_iWidth : object->m_iDepth;
        column = std::max(column, 0);
        row = std::max(row, 0);
        // Equivalent to column + columns > x. In a grid 20 wide, a footprint of 2 columns at
        // column 19 is moved to column 18.
        if (column + columns >= x + 1) column = x - columns;
        if (row + rows >= y + 1) row = y - rows;
        // A footprint larger than the grid can make the sum negative; the limit of 0 stops it from
        // wrapping to a huge unsigned id.
        object->m_dwCell = static_cast<std::uint32_t>(std::max(row * x + column, 0));
    }
    UpdateObjectPlacement(object, object->GetSerial());
}

// Acts on the object with the placement's serial, not necessarily on m_pSelected itself. A
// selection must still exist, as it supplies the model row and the values for the change test.
void CBatchLayer::MoveSelected(const STFurniture& placement) {
    if (!m_pSelected) return;
    const TB_MYROOM_FURNITURE* row = nullptr;
    if (!FindRows(placement.itemId, row)) return;
    CBatchObject* object = FindBatchObject(placement.serial);
    if (object) {
        UpdateObjectPlacement(object, -1);
        // Compares the selection with the placed object's old cell and direction, so it must stay
        // ahead of the assignments below.
        if (object != m_pSelected &&
            (m_pSelected->m_dwCell != object->m_dwCell || m_pSelected->m_iDirection != object->m_iDirection))
            object->m_bChanged = 1;
        const TB_MYROOM_FURNITURE* modelRow = m_pSelected->GetFurnitureRow() ? m_pSelected->GetFurnitureRow() : row;
        object->SetSerial(placement.serial);
        object->m_dwItemId = placement.itemId;
        object->m_dwCell = placement.placementValue;
        object->m_iDirection = placement.placementByte;
        object->m_iWidth = static_cast<int>(row->width);
        object->m_iDepth = static_cast<int>(row->depth);
        object->SetFurnitureRow(row);
        if (!object->IsLoaded()) {
            const std::string name = TextConvert::WideToUtf8(modelRow->modelName);
            object->Load(static_cast<int>(row->modelKind), name.c_str());
            object->CreateRigidBody();
            ComputeOffsets(*object);
            // Without this entry PickObject's trace would not find the newly loaded entity.
            if (VisBaseEntity_cl* entity = object->GetEntity()) m_Entities.AppendEntry(entity);
        }
    } else {
        AddObject(placement.serial, placement.itemId, placement.placementValue, placement.placementByte);
        // AddObject returns nothing, so the object is looked up again; a null result means it
        // wasn't added.
        object = FindBatchObject(placement.serial);
    }
    if (object) {
        // Undoes the hiding done by TakeIntoHand when the object was picked up for moving.
        object->SetVisible(true);
        UpdateObjectPlacement(object, object->GetSerial());
    }
}

// Resets all cells, then shows the normal effect on those in the visible range if turned on.
// Turning off also empties the hand and drops the selection; turning on updates the placement of
// each placed object.
void CBatchLayer::SetEditMode(bool on) {
    // Until the next probe refills the list, IsFootprintComplete refuses any object with at least
    // one cell.
    m_FreeList.clear();
    HideAllCells();
    for (auto& [id, cell] : m_Cells)
        if (cell->normal) cell->normal->SetVisible(on && id >= m_VisibleLow && id <= m_VisibleHigh);
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    if (!on) {
        ReleaseHand();
        CancelHeld();
        if (rooms.IsInRoom() && rooms.IsArrangeMode() && rooms.IsPlacementMode()) rooms.SetMode(false);
    } else {
        for (auto& [serial, object] : m_Placed) UpdateObjectPlacement(object.get(), serial);
        if (rooms.IsInRoom() && rooms.IsArrangeMode() && !rooms.IsPlacementMode()) {
            if (m_pPanel) m_pPanel->Toggle(kCubeInventory, nullptr);
            rooms.SetMode(false);
        }
    }
    // Set last, so during the reset above RefreshCellEffects still works by the previous mode.
    m_bEditMode = on;
}

// The four walls share one range. Kinds that are neither floor nor wall leave the range as it was,
// and effects already on screen don't change until they are next refreshed.
void CBatchLayer::SetFurnitureKind(int kind) {
    m_iCurrentKind = kind;
    if (WallKind(kind)) {
        m_VisibleLow = kSurfaceBase;
        m_VisibleHigh = kNoSurface;
    } else if (FloorKind(kind)) {
        m_VisibleLow = 0;
        m_VisibleHigh = kSurfaceBase - 1;
    }
}

// Half sizes of the box the probe lays around the hit point. Directions 1 and 3 swap width and
// depth: 3 by 1 cells of 50 in direction 1 on the floor give 25, 75 and 10. The 10 is the
// tolerance across the surface. A direction outside 0 to 3 gives a default vector.
hkvVec3 CBatchLayer::GetFootprintExtents(const CBatchObject& object, int surface) const {
    if (object.m_iDirection < 0 || object.m_iDirection > 3) return hkvVec3();
    float w = m_CellSize * static_cast<float>(object.m_iWidth);
    float d = m_CellSize * static_cast<float>(object.m_iDepth);
    if (object.m_iDirection == 1 || object.m_iDirection == 3) std::swap(w, d);
    if (surface == 0) return hkvVec3(w * 0.5f, d * 0.5f, 10.0f);
    if (surface == 1 || surface == 2) return hkvVec3(w * 0.5f, 10.0f, d * 0.5f);
    return hkvVec3(10.0f, w * 0.5f, d * 0.5f);
}

// Finds the surface under the mouse, moves the held object there, marks the cells its footprint
// covers and stores the lowest of them as its cell. An empty hand only clears the marks of the
// last probe.
void CBatchLayer::ProbePlacement() {
    if (m_Hand.IsEmpty()) {
        for (std::uint32_t id : m_FreeList) SetCellState(id, PlacementCell::kFree, true);
        m_FreeList.clear();
        return;
    }
    const VMousePC& mouse = VInputManagerPC::GetMouse();
    const hkvVec3 direction = VisGame_cl::GetTraceDirFromScreenPos(mouse.GetX(), mouse.GetY(), kRayLength);
    const hkvVec3 camera = Vision::Camera().GetPosition();
    // The ray is turned into grid space, where each surface can be tested as a flat axis-aligned
    // box and compared with the cells' gridPoint.
    const hkvVec3 start = RotateAboutCentre(camera, true);
    const hkvVec3 end = RotateAboutCentre(camera + direction, true);
    const float w = static_cast<float>(m_X) * m_CellSize, d = static_cast<float>(m_Y) * m_CellSize;
    const float hgt = static_cast<float>(m_Z) * m_CellSize, h = m_CellSize * 0.5f;
    int surface = -1;
    hkvVec3 hit;
    const hkvVec3 segment = end - start;
    if (FloorKind(m_iCurrentKind)) {
        const hkvAlignedBBox floor(m_vOrigins[0] - hkvVec3(h, h, 0.0f), m_vOrigins[0] + hkvVec3(w + h, d + h, 0.0f));
        float t = 0.0f;
        // t is a fraction of the segment, so a value above 1 lies beyond the ray's end.
        if (VisCollisionToolkit_cl::SegmentEntersBox(start, segment, floor, t) && t <= 1.0f) {
            surface = 0;
            hit = start + segment * t;
        }
    } else if (WallKind(m_iCurrentKind)) {
        // Starts far above the ray length of 2500, so the first wall hit is accepted; after that
        // only a nearer wall replaces it.
        float best = 10000000.0f;
        for (int s = 1; s <= 4; ++s) {
            const hkvVec3& o = m_vOrigins[s];
            const hkvAlignedBBox wall = s <= 2 ? hkvAlignedBBox(o - hkvVec3(h, 0.0f, h), o + hkvVec3(w + h, 0.0f, hgt + h))
                                               : hkvAlignedBBox(o - hkvVec3(0.0f, h, h), o + hkvVec3(0.0f, d + h, hgt + h));
            float t = 0.0f;
            if (!VisCollisionToolkit_cl::SegmentEntersBox(start, segment, wall, t) || t > 1.0f) continue;
            const hkvVec3 point = start + segment * t;
            const float distance = (point - start).getLength();
            if (distance < best) {
                best = distance;
                surface = s;
                hit = point;
            }
        }
    }
    if (m_Hand.IsLoaded()) {
        hkvVec3 target;
        // A hit of exactly (0, 0, 0) counts as no hit. The object then follows the first thing the
        // world ray meets, or the ray's end if the way is free.
        if (hit.x == 0.0f && hit.y == 0.0f && hit.z == 0.0f) {
            VisTraceLineInfo_t info;
            const bool free = Vision::GetCollisionToolkit().TraceLine(camera, camera + direction,
                                                                      VisCollisionToolkit_cl::kTraceAll, &info);
            target = free ? camera + direction : info.touchPoint;
        } else {
            target = RotateAboutCentre(hit);
        }
        m_Hand.ApplySurfaceRotation(surface, m_fRoomYaw);
        m_Hand.SetPosition(target);
        // Cleared on each probe and set again below if there is no surface or a cell is blocked.
        m_Hand.SetPlacementTint(false);
    }
    if (surface < 0) {
        for (std::uint32_t id : m_FreeList) SetCellState(id, PlacementCell::kFree, true);
        m_FreeList.clear();
        if (m_Hand.IsLoaded()) m_Hand.SetPlacementTint(true);
        return;
    }
    const hkvVec3 extent = GetFootprintExtents(m_Hand, surface);
    hkvVec3 low = hit - extent, high = hit + extent;
    // Keeps the old low corner, because setMin overwrites low before high is compared with it. The
    // sorting matters if a negative size has turned the box inside out.
    const hkvVec3 other = low;
    low.setMin(high);
    high.setMax(other);
    m_Collected.clear();
    const std::uint32_t first = static_cast<std::uint32_t>(surface) * kSurfaceBase;
    // Ids are ordered by surface, so the walk covers just one of them: for surface 2, ids 2000000
    // to 2999999.
    for (auto it = m_Cells.lower_bound(first); it != m_Cells.end() && it->first <= first + kSurfaceBase - 1; ++it) {
        const hkvVec3& p = it->second->gridPoint;
        if (p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z)
            m_Collected.push_back(it->first);
    }
    // With no cell in the box, the previous marks, list and hand cell stay as they were.
    if (m_Collected.empty()) return;
    for (std::uint32_t id : m_FreeList) SetCellState(id, PlacementCell::kFree, true);
    const auto needed = static_cast<std::size_t>(std::max(m_Hand.m_iWidth, 0) * std::max(m_Hand.m_iDepth, 0));
    // Over an edge fewer cells are found than needed: 4 of the 6 for a 2 by 3 object, and all 4
    // are marked blocked. More than needed is accepted, since the inclusive bounds can catch an
    // extra row when the hit lies midway between two cells.
    const int wanted = m_Collected.size() >= needed ? PlacementCell::kFits : PlacementCell::kBlocked;
    m_FreeList.clear();
    std::uint32_t lowest = kNoSurface + 1;
    bool blocked = false;
    for (std::uint32_t id : m_Collected) {
        if (SetCellState(id, wanted, false) == PlacementCell::kBlocked) blocked = true;
        m_FreeList.push_back(id);
        lowest = std::min(lowest, id);
    }
    if (m_Hand.IsLoaded() && blocked) m_Hand.SetPlacementTint(true);
    // Ids grow by row and then by column, so the lowest is the footprint's corner: of 45, 46, 65
    // and 66 it is 45.
    m_Hand.m_dwCell = lowest;
}

void CBatchLayer::UpdateEditing(float dt) {
    if (m_pSelected && m_pSelected->IsLoaded()) {
        float x = 0.0f, y = 0.0f;
        if (m_pPanel && ProjectToScreen(m_pSelected->GetPosition(), x, y))
            m_pPanel->SetMyroomArrangePosition(static_cast<int>(x), static_cast<int>(y));
        if (m_pPanel) m_pPanel->SetMyroomArrangeVisible(true);
    }
    m_fProbeTimer -= dt;
    // With steps of 0.02 seconds, a timer of 0.05 passes zero on the third call. It is then set
    // back to the full interval, without carrying over the remainder.
    if (m_fProbeTimer > 0.0f) return;
    ProbePlacement();
    // The hand goes before the selection if both exist.
    if (!m_Hand.IsEmpty())
        AdjustHeight(&m_Hand);
    else if (m_pSelected)
        AdjustHeight(m_pSelected);
    m_fProbeTimer = kProbeInterval;
}

int CBatchLayer::SetCellState(std::uint32_t id, int state, bool forced) {
    PlacementCell* cell = FindCell(id);
    // A missing cell reports as blocked, so a caller can't take a gap in the grid for a usable
    // cell.
    if (!cell) return PlacementCell::kBlocked;
    // Effects are refreshed only when the state really changes, which spares the cells that keep
    // their state.
    auto store = [this, cell](int value) {
        if (cell->state != value) {
            cell->state = value;
            RefreshCellEffects(*cell);
        }
        return value;
    };
    if (forced) return store(state);
    bool blocked = false;
    // Visits the objects on this cell one after another, leaving out the hand, until one conflicts
    // with it.
    for (CBatchObject* other = FindObjectOnCell(id, &m_Hand, nullptr); other && !blocked;
         other = FindObjectOnCell(id, &m_Hand, other))
        if (IsConflicting(&m_Hand, other) == 1) blocked = true;
    if (blocked || IsCellUnderPlayer(id)) return store(PlacementCell::kBlocked);
    return store(state);
}

// Turns all three effects off and then on the one that matches the state. Cells outside the
// visible range stay dark, and outside edit mode, or if an effect is missing, nothing is touched.
void CBatchLayer::RefreshCellEffects(PlacementCell& cell) {
    if (!m_bEditMode || !cell.normal || !cell.green || !cell.red) return;
    cell.normal->SetVisible(false);
    cell.green->SetVisible(false);
    cell.red->SetVisible(false);
    if (cell.id < m_VisibleLow || cell.id > m_VisibleHigh) return;
    if (cell.state == PlacementCell::kFree) cell.normal->SetVisible(true);
    if (cell.state == PlacementCell::kFits) cell.green->SetVisible(true);
    if (cell.state == PlacementCell::kBlocked) cell.red->SetVisible(true);
}

void CBatchLayer::HideAllCells() {
    for (auto& [id, cell] : m_Cells) {
        SetCellState(id, PlacementCell::kFree, true);
        // The hiding must follow the state change, because RefreshCellEffects may have just turned
        // the normal effect on.
        for (VisParticleEffect_cl* effect : {cell->normal.GetPtr(), cell->red.GetPtr(), cell->green.GetPtr()})
            if (effect) effect->SetVisible(false);
    }
}

// Uses worldPoint, since the player's position is in world space. Only x and y count, not height.
// With a radius of 20 and a cell centre at x = 100, the overlap on that axis lasts from 55 to 145.
// Without a cell or a local player the answer is false.
bool CBatchLayer::IsCellUnderPlayer(std::uint32_t id) {
    PlacementCell* cell = FindCell(id);
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!cell || !me) return false;
    const hkvVec3 p = me->GetPosition();
    const float r = me->GetCollisionRadius();
    const float h = m_CellSize * 0.5f;
    const hkvVec3& c = cell->worldPoint;
    return p.x - r <= c.x + h && p.x + r >= c.x - h && p.y - r <= c.y + h && p.y + r >= c.y - h;
}

// True if the last probe found at least width times depth cells and every one of them is kFits; a
// single blocked or missing cell is enough to refuse placing.
bool CBatchLayer::IsFootprintComplete(int width, int depth) {
    if (width < 0 || depth < 0) return false;
    if (m_FreeList.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(depth)) return false;
    for (std::uint32_t id : m_FreeList) {
        const PlacementCell* cell = FindCell(id);
        if (!cell || cell->state != PlacementCell::kFits) return false;
    }
    return true;
}
