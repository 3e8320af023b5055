// The local player's choice of targets around it: the battle target (the
// nearest monster), the interaction targets with their head-up markers, the
// PickupItem key's use of whichever is nearest, and the interaction gauge.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Combat/InterActionManager.h"
#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "GamePlugin/VEventObject.h"
#include "Network/CPacketParser.h"
#include "Network/ContentsAdapter.h"
#include "Network/ContentsSnapshot.h"
#include "Network/CQMSocket.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/CrtRandom.h"

namespace {

// NPC reach is measured centre to centre by FindNearestTalkableNpc, and an NPC at exactly 300
// still counts. TalkToNearestNpc searches with the same reach, so what UpdateTargetMarkers finds
// can also be talked to from the same spot.
constexpr float kNpcReach = 300.0f;
constexpr float kRoomObjectReach = 80.0f;
constexpr float kDoorReach = 80.0f;
constexpr float kFlowerpotReach = 100.0f;
constexpr float kTargetChangeRange = 2000.0f;
// Much wider than kDropPickupRange on purpose of comparison: a drop between 200 and 10000 away is
// still found and still sets the distance that the interaction targets must beat in ActionPickup,
// but it cannot be picked up from there.
constexpr float kDropSearchRange = 10000.0f;
constexpr float kDropPickupRange = 200.0f;
// Upper limit for heights taken from an object's own size, so the marker of a very large body
// stays within 200 of its origin.
constexpr float kMarkerHeightCap = 200.0f;
constexpr float kNpcPlateRaise = 30.0f;
constexpr float kStepAwayDistance = 150.0f;
constexpr int kMotionClassBusy = 3;
constexpr int kMotionPickup = 39;
constexpr int kDialogSocialItemUse = 74;
constexpr int kDialogSocialMatch = 36;
constexpr int kPickClick = 100;
constexpr int kVacuumObjectKind = 2;
constexpr int kNoTalkWindowMessage = 52264;
constexpr int kSocialItemRefused = 23004;
constexpr int kPlantBusyMessage = 34028;
constexpr int kPlantTendedMessage = 34027;
constexpr int kPlantFullMessage = 34026;
constexpr int kPlantTendAlarm = 34025;
constexpr float kPlantBusyTime = 100.0f;
// Visitors are accepted while the plant's count is below this: 4 still lets the player tend it, 5
// gives the full message.
constexpr int kPlantMaxVisitors = 5;

// The marker table: id offset, kind and fixed height per target kind (a
// negative height: the object's own, capped at 200).
constexpr CMyPlayer::TargetMarkerRow kMarkerRows[CMyPlayer::TK_COUNT] = {
    {CMyPlayer::TK_NPC, 0, 0, -1.0f},
    {CMyPlayer::TK_OBJECT, 2, 0, -1.0f},
    {CMyPlayer::TK_DOOR, 2, -1000, 200.0f},
    {CMyPlayer::TK_FLOWERPOT, 4, -2000, 200.0f},
    {CMyPlayer::TK_FURNITURE, 2, 0, -1.0f},
    {CMyPlayer::TK_SOCIAL_ITEM, 3, 0, -1.0f},
};
// Replaces the table's flowerpot kind 4 when the player is not in their own room;
// UpdateTargetMarkers passes it to _ShowMarker as the override.
constexpr int kFlowerpotVisitorKind = 5;

// Looked up anew on each call and null while the dialog does not exist, so callers test the result
// before use.
HeadUpDisplay_cl* Hud() { return FindInGameDialog<HeadUpDisplay_cl>(); }
using MyPlayerLocal::Socket;

// Whether the player sits in, leans on or otherwise uses a social item.
bool UsesSocialItem(std::uint32_t playerId) {
    // Asks the social items themselves whether they list this player, so the answer needs no flag
    // on the player that would have to be kept in step. Entries of another class fail the cast and
    // are skipped.
    const VisEntityCollection_cl* items =
        InterActionManager::GetInstance().GetKindCollection(InterActionManager::KIND_SOCIAL_ITEM);
    if (!items) return false;
    for (int i = 0; i < items->GetNumEntries(); ++i)
        if (auto* item = dynamic_cast<CSocialItemObject*>(items->GetEntry(i)); item && item->IsUser(playerId))
            return true;
    return false;
}

// Full 3D distance: a difference in height counts as much as one on the ground, so a target on
// another floor can be out of reach although it is straight above.
float Distance(const hkvVec3& a, const hkvVec3& b) { return (a - b).getLength(); }

// The NPC's name-plate height (its row's height); false without a plate.
bool NpcPlateHeight(const CNpc& npc, float& height) {
    // The height is left untouched when there is no row, so callers must check the result before
    // they use it.
    const TB_NPC* row = npc.GetNpcRow();
    if (!row) return false;
    height = static_cast<float>(row->height);
    return true;
}

// True for motion class 3, for an open talk dialog of any NPC, and for an NPC without a row. It
// governs the marker alone: UpdateTargetMarkers keeps a hidden NPC as the current target.
bool NpcMarkerHidden(const CNpc& npc) {
    float height = 0.0f;
    return npc.GetMotionClass() == kMotionClassBusy || NpcWorld().GetDialogState(CNpc::DLG_TALK) == INpcWorld::kVisible ||
           !NpcPlateHeight(npc, height);
}

// An interactive object's box around its position from its collision size.
float ObjectMarkerHeight(const CMoverEx& object) {
    // The box runs from (-r, -r, 0) to (r, r, h). With r = 30 and h = 80 its half sides are 30, 30
    // and 40, and the half diagonal is the root of 3400, about 58.3. The cap applies after that.
    const float r = object.GetCollisionRadius();
    const float h = object.GetCollisionHeight();
    return std::min(CMyPlayer::BoundingBoxHalfDiagonal(hkvVec3(-r, -r, 0.0f), hkvVec3(r, r, h)), kMarkerHeightCap);
}

float SocialItemMarkerHeight(const CSocialItemObject& item) {
    return std::min(item.GetCollisionHeight(), kMarkerHeightCap);
}

// The result points into the list that was passed in. Callers bind the list to a local name first,
// so that it outlives the pointer; a search in a temporary list would leave the pointer dangling.
const IMyPlayerInteraction::RoomObject* FindRoomObject(const std::vector<IMyPlayerInteraction::RoomObject>& objects,
                                                       std::uint64_t id) {
    for (const auto& object : objects)
        if (object.id == id) return &object;
    return nullptr;
}

float FurnitureMarkerHeight(const IMyPlayerInteraction::RoomObject& object) {
    return std::min(CMyPlayer::BoundingBoxHalfDiagonal(object.boxMin, object.boxMax), kMarkerHeightCap);
}

// On false, x and y must not be used: there may be no render context at all, or the projection
// refused the point.
bool Project(const hkvVec3& point, float& x, float& y) {
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    float depth = 0.0f;
    return context && context->Project2D(point, x, y, depth);
}

}  // namespace

// A value outside the table falls back to row 0, the NPC row, instead of reading past the array.
const CMyPlayer::TargetMarkerRow& CMyPlayer::GetTargetMarkerRow(TargetKind target) {
    return kMarkerRows[target >= 0 && target < TK_COUNT ? target : 0];
}

// Half the length of the box's diagonal, which depends on the size of the box and not on where it
// lies: (-30, -30, 0) to (30, 30, 80) gives the same as (0, 0, 0) to (60, 60, 80).
float CMyPlayer::BoundingBoxHalfDiagonal(const hkvVec3& boxMin, const hkvVec3& boxMax) {
    return ((boxMax - boxMin) * 0.5f).getLength();
}

// ---- Markers -----------------------------------------------------------------

std::int64_t CMyPlayer::_ShowMarker(TargetKind target, std::int64_t id, const hkvVec3& position, float height,
                                    int kind) {
    // Each target kind has one slot for its marker id. A second call overwrites the id of the
    // first, which could then no longer be removed, so callers run _RemoveMarker for the kind
    // beforehand.
    const TargetMarkerRow& row = GetTargetMarkerRow(target);
    // The offsets keep room indices apart in the HUD's shared id space. Doors 0 to 127 become
    // -1000 to -873 and flowerpots 0 to 127 become -2000 to -1873; door 3, for example, is marker
    // -997.
    const std::int64_t markerId = id + row.idOffset;
    // The slot is filled before the HUD and the projection are tried, so it counts as shown even
    // when no marker could be added. A later _RemoveMarker still asks for that id.
    m_nShownMarker[target] = markerId;
    m_bMarkerShown[target] = true;
    HeadUpDisplay_cl* hud = Hud();
    float x = 0.0f, y = 0.0f;
    // A point behind the camera adds no marker; the follow rule adds none
    // either (it only moves markers that exist).
    if (hud && Project(position + hkvVec3(0.0f, 0.0f, height), x, y))
        hud->SetDropTarget(kind >= 0 ? kind : row.kind, x, y, markerId);
    return markerId;
}

void CMyPlayer::_RemoveMarker(TargetKind target) {
    // Does nothing for a kind that is not shown, so callers may use it freely before showing or
    // forgetting a target. It leaves the target id itself alone; resetting that is the caller's
    // part.
    if (!m_bMarkerShown[target]) return;
    m_bMarkerShown[target] = false;
    if (HeadUpDisplay_cl* hud = Hud()) hud->RemoveDropTarget(m_nShownMarker[target]);
}

void CMyPlayer::_ClearTargetsBut(int keepNpc) {
    if (!keepNpc) m_dwTargetNpcID = 0;
    m_dwTargetDropObject = kNoObject;
    m_dwTargetFurniture = kNoObject;
    m_dwDropTarget = kNoObject;
    m_cTargetDoor = -1;
    m_nTargetFlowerpot = -1;
    for (bool& shown : m_bMarkerShown) shown = false;
}

void CMyPlayer::UpdateTargetMarkers(bool force) {
    HeadUpDisplay_cl* hud = Hud();
    // Without the HUD no marker can be removed, so the targets and flags are simply forgotten.
    // When the dialog is back, whatever is in reach counts as a new target and is shown again.
    if (!hud) {
        _ClearTargetsBut(0);
        return;
    }
    IMyPlayerInteraction& service = MyPlayerInteraction();
    CNpc* npc = FindNearestTalkableNpc(kNpcReach);
    CInteractiveObject* object = FindFacingInteractionEntity();
    CSocialItemObject* social = FindNearInteractionEntity();
    std::uint64_t furniture = 0;
    const bool furnitureFound = FindNearestRoomObject(kRoomObjectReach, furniture);
    const int door = FindNearRoomDoor(kDoorReach);
    const int flowerpot = FindNearRoomFlowerpot(kFlowerpotReach);

    // NPC.
    const std::uint32_t npcId = npc ? npc->GetID() : 0;
    // An unchanged NPC is left alone unless forced. Forcing repeats the tests below for the same
    // NPC, whose dialog state or cut scene may have changed while its id did not.
    if (npcId != m_dwTargetNpcID || force) {
        _RemoveMarker(TK_NPC);
        // The id is stored before the marker tests, so an NPC remains the target for ActionPickup
        // even when a cut scene or an open dialog keeps its marker away.
        m_dwTargetNpcID = npcId;
        CNpc* target = npcId && g_pObjectMng ? g_pObjectMng->GetNpc(npcId) : nullptr;
        if (target && !service.IsCutScenePlaying()) {
            float height = 0.0f;
            if (NpcMarkerHidden(*target)) {
                _RemoveMarker(TK_NPC);
            } else if (target->GetNpcRow() && target->GetNpcRow()->talkId != 0 &&
                       NpcPlateHeight(*target, height)) {
                _ShowMarker(TK_NPC, npcId, target->GetPosition(), height + kNpcPlateRaise);
            }
        }
    }
    if (m_dwTargetNpcID != 0) {
        // An NPC target excludes the other five kinds. The markers have to go first:
        // _ClearTargetsBut resets the shown flags without telling the HUD, and _RemoveMarker does
        // nothing for a kind whose flag is already false.
        for (TargetKind kind : {TK_OBJECT, TK_FURNITURE, TK_SOCIAL_ITEM, TK_DOOR, TK_FLOWERPOT}) _RemoveMarker(kind);
        _ClearTargetsBut(1);
        return;
    }

    // Set when a later block takes a new target in this call, which makes the blocks after it give
    // up theirs. A target kept from an earlier call does not set it, so a kind further down can
    // join on the next call: first the object, then the door beside it.
    bool picked = false;
    // Interaction object.
    if (object) {
        if (object->GetID() != m_dwTargetDropObject) {
            _RemoveMarker(TK_OBJECT);
            // The cast to a signed 32-bit value turns an id with its top bit set into a negative
            // marker id. Height 0 puts the marker at the object's origin at first;
            // FollowTargetMarkers then uses ObjectMarkerHeight.
            _ShowMarker(TK_OBJECT, static_cast<std::int32_t>(object->GetID()), object->GetPosition(), 0.0f);
            m_dwTargetDropObject = object->GetID();
            picked = true;
        }
    } else {
        _RemoveMarker(TK_OBJECT);
        m_dwTargetDropObject = kNoObject;
    }
    // Door.
    if (door < 0 || picked) {
        // Reached both when no door is near and when the object above was newly taken. In the
        // second case the door is dropped for this call although it is still in reach.
        if (m_cTargetDoor >= 0) _RemoveMarker(TK_DOOR);
        m_cTargetDoor = -1;
    } else if (m_cTargetDoor < 0 || door != m_cTargetDoor) {
        _RemoveMarker(TK_DOOR);
        _ShowMarker(TK_DOOR, door, service.GetDoorPosition(door), GetTargetMarkerRow(TK_DOOR).fixedHeight);
        // Fits the signed byte because FindNearRoomDoor returns nothing above 127.
        m_cTargetDoor = static_cast<std::int8_t>(door);
        picked = true;
    }
    // Flowerpot.
    if (flowerpot < 0 || picked) {
        if (m_nTargetFlowerpot >= 0) _RemoveMarker(TK_FLOWERPOT);
        m_nTargetFlowerpot = -1;
    } else if (m_nTargetFlowerpot < 0 || flowerpot != m_nTargetFlowerpot) {
        _RemoveMarker(TK_FLOWERPOT);
        // The owner and a visitor get different marker kinds for the same pot, matching the two
        // branches of UseRoomFlowerpot.
        const int kind = service.IsPlayerInOwnRoom(GetID()) ? GetTargetMarkerRow(TK_FLOWERPOT).kind
                                                              : kFlowerpotVisitorKind;
        _ShowMarker(TK_FLOWERPOT, flowerpot, service.GetFlowerpotPosition(flowerpot),
                    GetTargetMarkerRow(TK_FLOWERPOT).fixedHeight, kind);
        m_nTargetFlowerpot = flowerpot;
        picked = true;
    }
    // Furniture: only without a door or a flowerpot in reach.
    if (door < 0 && flowerpot < 0 && furnitureFound && !picked) {
        if (m_dwTargetFurniture == kNoObject || m_dwTargetFurniture != furniture) {
            const auto& objects = service.GetRoomObjects();
            // The marker and the stored id change together, and just when the id is still in the
            // list; otherwise both keep their former values.
            if (const auto* found = FindRoomObject(objects, furniture)) {
                _RemoveMarker(TK_FURNITURE);
                _ShowMarker(TK_FURNITURE, static_cast<std::int64_t>(furniture), found->position,
                            FurnitureMarkerHeight(*found));
                m_dwTargetFurniture = furniture;
                picked = true;
            }
        }
    } else {
        _RemoveMarker(TK_FURNITURE);
        m_dwTargetFurniture = kNoObject;
    }
    // Social item.
    if (!social || picked) {
        _RemoveMarker(TK_SOCIAL_ITEM);
        m_dwDropTarget = kNoObject;
        return;
    }
    // While this dialog is open the social item target and its marker stay as they are, even if
    // another item has come nearer.
    if (service.IsDialogOpen(kDialogSocialItemUse)) return;
    if (social->GetID() == m_dwDropTarget) return;
    _RemoveMarker(TK_SOCIAL_ITEM);
    _ShowMarker(TK_SOCIAL_ITEM, social->GetID(), social->GetPosition(), SocialItemMarkerHeight(*social));
    m_dwDropTarget = social->GetID();
}

void CMyPlayer::RecheckFacingTarget() {
    if (!Hud()) return;
    const bool nothing = m_dwTargetNpcID == 0 && m_dwTargetDropObject == kNoObject && m_cTargetDoor < 0 &&
                         m_nTargetFlowerpot < 0 && m_dwTargetFurniture == kNoObject && m_dwDropTarget == kNoObject;
    // Goes on in two cases: there is no target of any kind, or an object or a door is held. With
    // just an NPC, a flowerpot, furniture or a social item as target it leaves, so that a new
    // object is not added beside it.
    if (!nothing && m_dwTargetDropObject == kNoObject && m_cTargetDoor < 0) return;
    CInteractiveObject* object = FindFacingInteractionEntity();
    // Refreshes the object slot alone. The other targets are not searched or cleared here; that is
    // left to UpdateTargetMarkers.
    if (!object) {
        _RemoveMarker(TK_OBJECT);
        m_dwTargetDropObject = kNoObject;
    } else if (object->GetID() != m_dwTargetDropObject) {
        _RemoveMarker(TK_OBJECT);
        _ShowMarker(TK_OBJECT, static_cast<std::int32_t>(object->GetID()), object->GetPosition(), 0.0f);
        m_dwTargetDropObject = object->GetID();
    }
}

void CMyPlayer::FollowTargetMarkers() {
    HeadUpDisplay_cl* hud = Hud();
    if (!hud) return;
    IMyPlayerInteraction& service = MyPlayerInteraction();
    // Uses the id recorded by _ShowMarker, so the offsets need not be applied again. If the point
    // cannot be projected, the marker stays at its last screen position.
    auto move = [&](TargetKind kind, const hkvVec3& position, float height) {
        float x = 0.0f, y = 0.0f;
        if (Project(position + hkvVec3(0.0f, 0.0f, height), x, y))
            hud->SetDropTargetPosition(m_nShownMarker[kind], x, y);
    };
    if (m_bMarkerShown[TK_NPC] && g_pObjectMng) {
        if (CNpc* npc = g_pObjectMng->GetNpc(m_dwTargetNpcID)) {
            float height = 0.0f;
            if (NpcMarkerHidden(*npc))
                _RemoveMarker(TK_NPC);
            else if (NpcPlateHeight(*npc, height))
                move(TK_NPC, npc->GetPosition(), height + kNpcPlateRaise);
        }
    }
    // The index test keeps -1, which stands for no door, from reaching GetDoorPosition.
    if (m_bMarkerShown[TK_DOOR] && m_cTargetDoor >= 0)
        move(TK_DOOR, service.GetDoorPosition(m_cTargetDoor), GetTargetMarkerRow(TK_DOOR).fixedHeight);
    if (m_bMarkerShown[TK_FLOWERPOT] && m_nTargetFlowerpot >= 0)
        move(TK_FLOWERPOT, service.GetFlowerpotPosition(m_nTargetFlowerpot),
             GetTargetMarkerRow(TK_FLOWERPOT).fixedHeight);
    if (m_bMarkerShown[TK_FURNITURE] && m_dwTargetFurniture != kNoObject) {
        // Targets are looked up by id on each call and not kept as pointers, because the object
        // may have gone since it was chosen. A missing one is skipped and its marker is not moved.
        const auto& objects = service.GetRoomObjects();
        if (const auto* found = FindRoomObject(objects, m_dwTargetFurniture))
            move(TK_FURNITURE, found->position, FurnitureMarkerHeight(*found));
    }
    if (m_bMarkerShown[TK_OBJECT] && g_pObjectMng) {
        if (CInteractiveObject* object = g_pObjectMng->GetInteractiveObject(m_dwTargetDropObject))
            move(TK_OBJECT, object->GetPosition(), ObjectMarkerHeight(*object));
    }
    if (m_bMarkerShown[TK_SOCIAL_ITEM] && g_pObjectMng) {
        if (CSocialItemObject* item = g_pObjectMng->GetSocialItemObject(m_dwDropTarget))
            move(TK_SOCIAL_ITEM, item->GetPosition(), SocialItemMarkerHeight(*item));
    }
}

// ---- Finders -----------------------------------------------------------------

CNpc* CMyPlayer::FindNearestTalkableNpc(float distance) const {
    if (!g_pObjectMng) return nullptr;
    CNpc* nearest = nullptr;
    float best = distance;
    g_pObjectMng->ForEachNpc([&](CNpc* npc) {
        if (!npc || !npc->IsShown() || !npc->GetNpcRow() || npc->GetNpcRow()->talkId == 0) return;
        const float d = Distance(npc->GetPosition(), GetPosition());
        // With <= an NPC exactly at the given distance is accepted, and of two equally near ones
        // the later in the walk wins. The other searches in this section use < instead.
        if (d <= best) best = d, nearest = npc;
    });
    return nearest;
}

CInteractiveObject* CMyPlayer::FindFacingInteractionEntity() const {
    return InterActionManager::GetInstance().FindNearestInteractiveObject(GetPosition(), GetYaw());
}

CSocialItemObject* CMyPlayer::FindNearInteractionEntity() const {
    // A player who already uses a social item, or stands in battle stance, is offered none.
    // UseSocialItem repeats both tests, since either can change after the marker was shown.
    if (UsesSocialItem(GetID()) || IsBattleStance()) return nullptr;
    return InterActionManager::GetInstance().FindNearestSocialItem(GetPosition());
}

bool CMyPlayer::FindNearestRoomObject(float distance, std::uint64_t& id) const {
    IMyPlayerInteraction& service = MyPlayerInteraction();
    // No furniture is offered outside a room, in edit mode, or while GetFurnitureObjectID gives
    // anything but -1.
    if (!service.HasRoomLayer() || service.IsRoomEditMode() || GetFurnitureObjectID() != -1) return false;
    const IMyPlayerInteraction::RoomObject* nearest = nullptr;
    float best = distance;
    const auto& objects = service.GetRoomObjects();
    for (const auto& object : objects) {
        if (!object.usableRow || !object.validPosition) continue;
        const hkvVec3 extent = object.boxMax - object.boxMin;
        // Measures to the edge of the furniture, roughly, by taking half its longest side off the
        // centre distance. A piece 160 long whose centre is 150 away counts as 70 and is within a
        // reach of 80; standing inside one can give a negative value, which still compares
        // correctly.
        const float largest = std::max({std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)});
        const float edge = Distance(object.position, GetPosition()) - largest * 0.5f;
        if (edge < best) best = edge, nearest = &object;
    }
    if (!nearest) return false;
    constexpr std::uint8_t kAlwaysUsableKind = 6;
    // Usability is asked for the nearest piece alone. If that one is refused the search fails as a
    // whole and does not fall back to the next nearest. The id is written on success only.
    if (nearest->kind != kAlwaysUsableKind && !service.CanUseRoomObject(*nearest)) return false;
    id = nearest->id;
    return true;
}

std::int8_t CMyPlayer::FindNearRoomDoor(float distance) const {
    IMyPlayerInteraction& service = MyPlayerInteraction();
    if (!service.HasRoomLayer() || service.IsRoomEditMode()) return -1;
    const int door = service.PickDoor(GetPosition(), distance);
    // Indices must fit a signed byte: 128 would wrap to -128 and read as no door. Anything outside
    // 0 to 127 is therefore reported as -1.
    return door >= 0 && door < 128 ? static_cast<std::int8_t>(door) : -1;
}

std::int8_t CMyPlayer::FindNearRoomFlowerpot(float distance) const {
    IMyPlayerInteraction& service = MyPlayerInteraction();
    if (!service.HasRoomLayer() || service.IsRoomEditMode()) return -1;
    const int pot = service.PickFlowerpot(GetPosition(), distance);
    return pot >= 0 && pot < 128 ? static_cast<std::int8_t>(pot) : -1;
}

// ---- Battle target -----------------------------------------------------------

void CMyPlayer::ActionTargetChange() {
    // Kept to decide at the end whether the server needs to hear of a change. The target is
    // cleared before the search, so finding no monster within 2000 leaves the player without one,
    // and that is reported too.
    const std::uint32_t previous = GetTargetID();
    SetTargetID(kNoObject);
    CMonster* nearest = nullptr;
    if (g_pObjectMng) {
        float best = kTargetChangeRange;
        for (CMonster* monster : g_pObjectMng->GetMonsters()) {
            if (!monster || IsFriendly(monster)) continue;
            const float d = Distance(monster->GetPosition(), GetPosition());
            if (d < best) best = d, nearest = monster;
        }
    }
    if (nearest) {
        SetTargetID(nearest->GetID());
        MarkPickTarget(nearest);
    }
    // Runs whether or not a monster was found, so a skill key buffered before the switch does not
    // go off afterwards.
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->ClearPendingSkillInput();
    if (GetTargetID() != previous) Socket().SendTargetChange(GetTargetID());
}

void CMyPlayer::MarkPickTarget(CMoverEx* mover) {
    if (!mover) {
        m_dwPickTargetID = kNoObject;
        return;
    }
    // The mover that is already marked needs no second highlight, and going on would first take
    // its highlight away.
    if (mover->GetID() == m_dwPickTargetID) return;
    // The previous mover loses its highlight (when it still exists), the
    // new one is highlighted.
    if (m_dwPickTargetID != kNoObject && g_pObjectMng) {
        if (CMoverEx* previous = g_pObjectMng->GetMoverObject(m_dwPickTargetID)) previous->SetPickType(0);
    }
    mover->SetPickType(2);
    m_dwPickTargetID = mover->GetID();
}

// ---- Pick-up -----------------------------------------------------------------

int CMyPlayer::ActionPickup(CDropObject* drop) {
    Record("ActionPickup");
    // Refused during the pick-up motion and during any action, before a target is even looked for.
    if (GetCurMotion() == kMotionPickup || IsStatus(ST_ACTION)) return 0;
    // A drop handed in by the caller is used as it is, without the offer test that the search
    // applies.
    if (g_pObjectMng && !drop) {
        float best = kDropSearchRange;
        CDropObject* nearest = nullptr;
        g_pObjectMng->ForEachDropObject([&](std::uint64_t, CDropObject* candidate) {
            // A drop whose pick-up is on its way, refused for good or taken
            // is not offered again.
            if (!candidate->IsOfferedForPickup()) return;
            const float d = Distance(candidate->GetPosition(), GetPosition());
            if (d < best) best = d, nearest = candidate;
        });
        drop = nearest;
    }
    IMyPlayerInteraction& service = MyPlayerInteraction();
    // The kept candidates in their order, each with its distance.
    struct Candidate {
        bool present;
        float distance;
        void (CMyPlayer::*use)();
    };
    auto npcDistance = [&]() {
        CNpc* npc = g_pObjectMng ? g_pObjectMng->GetNpc(m_dwTargetNpcID) : nullptr;
        return npc ? Distance(npc->GetPosition(), GetPosition()) : 0.0f;
    };
    auto furnitureDistance = [&]() {
        const auto& objects = service.GetRoomObjects();
        const auto* found = FindRoomObject(objects, m_dwTargetFurniture);
        return found ? Distance(found->position, GetPosition()) : 0.0f;
    };
    auto moverDistance = [&](CMoverEx* mover) { return mover ? Distance(mover->GetPosition(), GetPosition()) : 0.0f; };
    // The order matters, as both loops below take the first match. It differs from the order in
    // UpdateTargetMarkers: the interaction object comes after furniture here. A null use pointer
    // stands for the NPC, which is handled by TalkToNearestNpc.
    const Candidate candidates[] = {
        {m_dwTargetNpcID != 0, m_dwTargetNpcID != 0 ? npcDistance() : 0.0f, nullptr},
        {m_cTargetDoor >= 0, m_cTargetDoor >= 0 ? Distance(service.GetDoorPosition(m_cTargetDoor), GetPosition()) : 0.0f,
         &CMyPlayer::UseRoomDoor},
        {m_nTargetFlowerpot >= 0,
         m_nTargetFlowerpot >= 0 ? Distance(service.GetFlowerpotPosition(m_nTargetFlowerpot), GetPosition()) : 0.0f,
         &CMyPlayer::UseRoomFlowerpot},
        {m_dwTargetFurniture != kNoObject, m_dwTargetFurniture != kNoObject ? furnitureDistance() : 0.0f,
         &CMyPlayer::UseRoomObject},
        {m_dwTargetDropObject != kNoObject,
         moverDistance(g_pObjectMng ? g_pObjectMng->GetInteractiveObject(m_dwTargetDropObject) : nullptr),
         &CMyPlayer::UseInteractionBox},
        {m_dwDropTarget != kNoObject,
         moverDistance(g_pObjectMng ? g_pObjectMng->GetSocialItemObject(m_dwDropTarget) : nullptr),
         &CMyPlayer::UseSocialItem},
    };
    // Returns 1 once a target has been chosen, even if the called method then refuses; the result
    // says that the key was spent, not that something happened.
    auto use = [&](const Candidate& candidate) {
        if (candidate.use)
            (this->*candidate.use)();
        else
            TalkToNearestNpc();
        return 1;
    };
    if (!drop) {
        // With no drop around, distances play no part: the first target present in the list is
        // used.
        for (const Candidate& candidate : candidates)
            if (candidate.present) return use(candidate);
        return 0;
    }
    const float d = Distance(drop->GetPosition(), GetPosition());
    // Takes the first target nearer than the drop, not the nearest of them all. With a drop at
    // 120, an NPC at 100 and a door at 50, the NPC is used because it is listed first.
    for (const Candidate& candidate : candidates)
        if (candidate.present && candidate.distance < d) return use(candidate);
    // A drop at exactly 200 is already too far. This comes after the loop, so a distant drop does
    // not stop a nearer target from being used.
    if (d >= kDropPickupRange) return 0;
    // One request a second, unless the server has answered the last one.
    ContentsSnapshot& contents = ContentsSnapshot::GetInstance();
    if (EngineClock::Now() < contents.GetDropObjectHandler().GetSendLockTime()) return 0;
    ContentsAdapter::GetInstance().RequestPickUp(drop);
    return 1;
}

int CMyPlayer::TalkToNearestNpc() {
    // Searches again instead of taking m_dwTargetNpcID, so the NPC spoken to is the nearest at
    // this moment, even if the player moved after the last marker update.
    CNpc* npc = FindNearestTalkableNpc(kNpcReach);
    if (!npc) return 0;
    npc->OnPicked(kPickClick);
    return 1;
}

// ---- Uses --------------------------------------------------------------------

std::uint8_t CMyPlayer::PickRandomMotionIndex(const std::array<std::wstring, 4>* motions) {
    if (!motions) return 0;
    // Counts the names that are filled and do not begin with 0, then draws a number below that
    // count. Two usable names give 0 or 1. The number is a position in the array, so it fits when
    // the usable names come first.
    int count = 0;
    for (const std::wstring& name : *motions)
        if (!name.empty() && name[0] != L'0') ++count;
    // Avoids a division by zero in the remainder below; a caller cannot tell this 0 from a drawn
    // one.
    if (count == 0) return 0;
    return static_cast<std::uint8_t>(QmRand() % count);
}

void CMyPlayer::UseRoomObject() {
    IMyPlayerInteraction& service = MyPlayerInteraction();
    // m_bFurnitureInUse blocks a second request while the first use lasts.
    if (m_bFurnitureInUse || m_dwTargetFurniture == kNoObject || service.IsRoomEditMode()) return;
    const auto& objects = service.GetRoomObjects();
    const auto* object = FindRoomObject(objects, m_dwTargetFurniture);
    if (!object) return;
    m_bRoomObjectInUse = true;
    const std::uint8_t motion = PickRandomMotionIndex(&object->motions);
    Socket().send_eSUB_CMD_MYROOM_ITEM_USE(object->tableId, object->id, object->position, object->yaw, GetPosition(),
                                           GetYaw(), motion);
    m_bFurnitureInUse = true;
    // No movement packets until the furniture is released.
    m_bMoveSent = false;
    service.PlaySound3D("/PC/MyRoom/Interaction", GetPosition());
}

void CMyPlayer::UseRoomDoor() {
    IMyPlayerInteraction& service = MyPlayerInteraction();
    const int door = m_cTargetDoor;
    if (door < 0 || door >= 128 || !service.HasRoomLayer()) return;
    // While the door reports an animation length above zero the key does nothing, so no second
    // request goes out during the movement.
    if (service.GetDoorAnimLength(door) > 0.0f) return;
    // Requests the opposite of the current state: 0 becomes 1 and any other value becomes 0. The
    // state is not changed locally here.
    Socket().send_eSUB_CMD_MYROOM_DOOR_STATE(GetID(), static_cast<std::uint8_t>(door),
                                             service.GetDoorState(door) != 0 ? 0 : 1);
    // Silences the player's own movement reports: CheckSendMovePacket returns while this is false,
    // and MoveKeyCheck sets it again with the next step.
    m_bMoveSent = false;
}

void CMyPlayer::UseRoomFlowerpot() {
    if (m_nTargetFlowerpot < 0) return;
    IMyPlayerInteraction& service = MyPlayerInteraction();
    // Plants are numbered from 1 while the target index starts at 0, so target 0 asks for plant 1.
    // The calls below that take a plant id use this number.
    const int flowerpotId = m_nTargetFlowerpot + 1;
    const IMyPlayerInteraction::Plant plant = service.FindPlant(flowerpotId);
    if (service.IsPlayerInOwnRoom(GetID())) {
        if (plant.present)
            service.OpenCultivation(flowerpotId);
        else
            service.ShowEmptyPotMessage(flowerpotId);
        return;
    }
    // For a visitor, an empty pot or a running watering wait ends the attempt without a message.
    if (!plant.present || service.GetWateringWait() > 0.0f) return;
    // The tests run in this order, so one message at most appears. A remaining time of 100 passes,
    // since the limit must be exceeded; with 4 visitors and no earlier tending by this player, the
    // alarm is shown and the motion starts.
    if (plant.remainTime > kPlantBusyTime) {
        service.ChatMessage(kPlantBusyMessage);
    } else if (plant.visitors < kPlantMaxVisitors) {
        if (!plant.tendedByPlayer) {
            service.ShowQuestSubAlarm(kPlantTendAlarm);
            SetPollenMotion(flowerpotId, true);
        } else {
            service.ChatMessage(kPlantTendedMessage);
        }
    } else {
        service.ChatMessage(kPlantFullMessage);
    }
}

void CMyPlayer::UseInteractionBox() {
    if (m_dwTargetDropObject == kNoObject || IsStatus(4) || IsStatus(2) || !g_pObjectMng) return;
    CInteractiveObject* object = g_pObjectMng->GetInteractiveObject(m_dwTargetDropObject);
    if (!object || !object->GetInterActionBox() || !object->GetRow()) return;
    // The visibility test applies to row type 1 alone; other types may be used without it.
    if (object->GetRowType() == 1 && !object->IsVisibleFromMyPlayer()) return;
    const VInterActionBox* box = object->GetInterActionBox();
    if (box->CheckState(2)) return;
    // A run limit of 0 skips the count test. With a limit set, the current count must be at least
    // 1, so a count of 0 refuses the use.
    if (box->GetRendering().runLimit > 0 && box->GetCurrentRunCount() < 1) return;
    MyPlayerInteraction().StartInteraction(object->GetID());
}

void CMyPlayer::UseSocialItem() {
    // The marker may be older than the player's state, so the conditions are tested again. Here
    // the player must also be in the standing motion, which the search does not ask for.
    if (m_dwDropTarget == kNoObject || UsesSocialItem(GetID()) || IsBattleStance() || GetCurMotion() != MOTION_STAND ||
        !g_pObjectMng)
        return;
    CSocialItemObject* item = g_pObjectMng->GetSocialItemObject(m_dwDropTarget);
    if (!item) return;
    // This refusal shows a message, unlike the silent ones above, because the item itself is there
    // but does not accept this player.
    if (!item->CanUse(GetID())) {
        MyPlayerWorld().ShowMessageBox(kSocialItemRefused, nullptr);
        return;
    }
    StopMoving();
    IMyPlayerInteraction& service = MyPlayerInteraction();
    if (service.IsDialogOpen(kDialogSocialMatch)) service.CloseDialog(kDialogSocialMatch);
    // The item row's four use motions are its texts 12, 14, 15 and 17.
    const TB_SOCIAL_ITEM* row = CTableManager::FindSocialItem(item->GetSocialItemId());
    std::array<std::wstring, 4> motions;
    if (row) motions = {row->idleEffect, row->idleSound, row->endEffect, row->endSound};
    // Without an item row the null list yields index 0, and the request is still sent.
    const std::uint8_t motion = PickRandomMotionIndex(row ? &motions : nullptr);
    Socket().send_eSUB_CMD_SOCIAL_ITEM_USE(item->GetID(), motion);
}

void CMyPlayer::StepAwayFromUsedObject() {
    if (m_dwUsedObject == kNoObject) return;
    CMoverEx* object = g_pObjectMng ? g_pObjectMng->GetMoverObject(m_dwUsedObject) : nullptr;
    // Cleared before the object is checked, so one use leads to one step at most, even when the
    // object no longer exists.
    m_dwUsedObject = kNoObject;
    if (!object) return;
    // While this is set, _StopForRelease returns without stopping the player. Otherwise the walk
    // would end at once, as no movement key is held.
    m_bSteppingAway = true;
    // Converts degrees to radians. At yaw 0 the offset is (0, -150), at yaw 90 it is (150, 0). It
    // is added to the object's position, not the player's, so the end point does not depend on
    // where the player stands.
    const float yaw = object->GetYaw() * 0.017453292f;
    // (0, -150, 0) turned by the object's yaw.
    const hkvVec3 offset(kStepAwayDistance * std::sin(yaw), -kStepAwayDistance * std::cos(yaw), 0.0f);
    const hkvVec3 target = object->GetPosition() + offset;
    SetMovePosition(target.x, target.y);
    SetDirectionTo(target.x, target.y);
}

// ---- Interaction gauge -------------------------------------------------------

void CMyPlayer::BeginInteraction(float time, std::uint32_t eventObjectId, bool playMotion) {
    // An id of 0 means that no interaction runs, which is how CancelInteraction and
    // CompleteInteraction read it, so one must not be started with it.
    if (time <= 0.0f || eventObjectId == 0) return;
    SetEventObject(time, eventObjectId, playMotion);
    if (HeadUpDisplay_cl* hud = Hud()) {
        hud->SetCrossHairType(4);
        // The circle takes whole milliseconds plus 100: 2.5 seconds become 2600.
        hud->SetProgressCircle(static_cast<int>(time * 1000.0f) + 100);
    }
}

void MyPlayerBase::CancelInteraction(bool tellServer) {
    Record("CancelInteraction", tellServer ? 1 : 0);
    // Read first, because the packets below need the id and CancelEventObject ends the interaction
    // it belongs to. With 0 there is nothing to cancel, so a repeated call sends nothing.
    const std::uint32_t id = GetEventObjectID();
    if (id == 0) return;
    if (tellServer) {
        CInteractiveObject* object = g_pObjectMng ? g_pObjectMng->GetInteractiveObject(id) : nullptr;
        // Kind 2 has a cancel packet of its own. Everything else takes the general one, including
        // an object that is no longer found.
        if (object && object->GetRowType() == kVacuumObjectKind)
            Socket().send_eSUB_CMD_VACCUM_CLICK_CANCEL(id);
        else
            Socket().send_eSUB_CMD_MAZE_INTERACTION_MOTION(1, id);
    }
    CancelEventObject();
    if (HeadUpDisplay_cl* hud = Hud()) {
        hud->SetProgressCircleVisible(false, true);
        hud->SetCrossHairType(0);
    }
}

void CMyPlayer::CompleteInteraction() {
    const std::uint32_t id = GetEventObjectID();
    if (id == 0) return;
    // Forgetting the target makes the next UpdateTargetMarkers treat the object as new and show
    // its marker again if it is still in reach.
    if (m_dwTargetDropObject != kNoObject) {
        _RemoveMarker(TK_OBJECT);
        m_dwTargetDropObject = kNoObject;
    }
    CInteractiveObject* object = g_pObjectMng ? g_pObjectMng->GetInteractiveObject(id) : nullptr;
    // An object of kind 2 sends nothing on completion. For the rest the click is requested if the
    // object still exists; if it is gone, the player gets a message instead.
    if (!object || object->GetRowType() != kVacuumObjectKind) {
        if (object)
            Socket().send_eSUB_CMD_MAZE_INTERACTION_CLICK_REQ(id);
        else
            MyPlayerWorld().ShowMessageBox(kNoTalkWindowMessage, nullptr);
    }
    // The class name in the call selects the base version directly, past any override. It follows
    // the sends above, which belong to the interaction that ends here.
    MoverExBase::EndEventObject();
    // Drops keys buffered during the interaction, so they do not act once it is over.
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->Clear();
    if (HeadUpDisplay_cl* hud = Hud()) {
        hud->SetProgressCircleVisible(false, false);
        hud->SetCrossHairType(0);
    }
}

// ---- Collect interactions (the server's start and end) ---------------------------

void CMyPlayer::StartInteraction(float seconds, const VEventObject* eventObject, std::uint8_t motion) {
    // Ignores a start without a duration or object. BeginInteraction then also refuses an id of 0.
    if (seconds <= 0.0f || !eventObject) return;
    BeginInteraction(seconds, static_cast<std::uint32_t>(eventObject->GetID()), motion != 0);
}

// Any non-zero value makes CancelInteraction send its packet; 0 ends the interaction locally
// without one.
void CMyPlayer::EndInteraction(int send) { CancelInteraction(send != 0); }
