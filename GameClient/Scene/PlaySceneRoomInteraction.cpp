/*
 * Each answer fetches the room layer afresh through the callback given at construction, so a layer
 * that has gone is noticed at the next call and a neutral value comes back. Plant answers come
 * from the room manager, and the windows are reached through the in-game panel and the message
 * box. GetOpenCultivationPot and CloseCultivation skip the layer check, so an open window can
 * still be read and closed once the layer is gone. GetRoomObjects alone changes members: it keeps
 * its list between calls.
 */
#include "Scene/PlaySceneRoomInteraction.h"

#include <cstdint>
#include <string>

#include "GameObject/CBatchLayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Player/PlayerTables.h"
#include "Manager/CMyRoomMgr.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Room/CultivationDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The wide text that stands for a missing pollen text or item name.
constexpr const wchar_t* kUnknownName = L"Unkwnon";

// Looked up at each use instead of held, because the planting answer runs after the call that
// opened the box has returned; null without a registry.
CMyPlayer* RoomLocalPlayer() { return g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr; }

}  // namespace

bool PlaySceneRoomInteraction::IsRoomEditMode() {
    const CBatchLayer* layer = Layer();
    return layer && layer->IsEditMode();
}

int PlaySceneRoomInteraction::PickDoor(const hkvVec3& position, float distance) {
    const CBatchLayer* layer = Layer();
    return layer ? layer->PickDoor(position.x, position.y, position.z, distance) : -1;
}

int PlaySceneRoomInteraction::PickFlowerpot(const hkvVec3& position, float distance) {
    const CBatchLayer* layer = Layer();
    return layer ? layer->PickFlowerpot(position.x, position.y, position.z, distance) : -1;
}

hkvVec3 PlaySceneRoomInteraction::GetDoorPosition(int index) {
    const CBatchLayer* layer = Layer();
    return layer ? layer->GetDoorPosition(index) : hkvVec3();
}

hkvVec3 PlaySceneRoomInteraction::GetFlowerpotPosition(int index) {
    const CBatchLayer* layer = Layer();
    return layer ? layer->GetFlowerpotPosition(index) : hkvVec3();
}

float PlaySceneRoomInteraction::GetDoorAnimLength(int index) {
    const CBatchLayer* layer = Layer();
    return layer ? layer->GetDoorAnimLength(index) : 0.0f;
}

int PlaySceneRoomInteraction::GetDoorState(int index) {
    const CBatchLayer* layer = Layer();
    return layer ? layer->GetDoorState(index) : 0;
}

// The reference is to the kept list. The next redraw overwrites entries in place and may move them
// by growing the vector, so copy what must outlast a later call.
const std::vector<IMyPlayerInteraction::RoomObject>& PlaySceneRoomInteraction::GetRoomObjects() {
    const CBatchLayer* layer = Layer();
    const std::uint64_t changes = CBatchObject::GetChangeCount();
    // The change count is static and tied to no layer, so the layer pointer is compared too. A
    // null layer is recorded like any other, and its empty list is kept as well.
    if (m_bListed && layer == m_pListedLayer && changes == m_uListedChanges) return m_RoomObjects;
    m_bListed = true;
    m_pListedLayer = layer;
    m_uListedChanges = changes;
    // Drawn into the kept entries: their names keep their room.
    std::size_t count = 0;
    if (layer)
        for (const auto& [serial, object] : layer->GetPlacedObjects()) {
            if (!object || !object->IsLoaded()) continue;
            // Grows only past the entries already kept. With 5 kept and 3 loaded pieces now,
            // entries 0 to 2 are overwritten and the resize below drops the last two.
            if (count == m_RoomObjects.size()) m_RoomObjects.emplace_back();
            RoomObject& entry = m_RoomObjects[count++];
            entry.id = static_cast<std::uint64_t>(serial);
            entry.tableId = object->m_dwItemId;
            entry.position = object->GetPosition();
            entry.yaw = object->GetOrientation().x;
            const hkvAlignedBBox box = object->GetBoundingBox();
            entry.boxMin = box.m_vMin;
            entry.boxMax = box.m_vMax;
            const TB_MYROOM_FURNITURE* row = object->GetFurnitureRow();
            entry.usableRow = row != nullptr;
            entry.kind = row ? static_cast<std::uint8_t>(static_cast<int>(row->kind)) : 0;
            // A placed object stands on a cell; a lifted one (taken into the
            // hand) has none.
            entry.validPosition = object->GetSerial() != -1;
            // A reused entry may still hold another piece's motions, so without a row they are
            // cleared, not skipped.
            for (std::size_t i = 0; i < entry.motions.size(); ++i)
                if (row) entry.motions[i] = row->loopAnimations[i];
                else entry.motions[i].clear();
        }
    m_RoomObjects.resize(count);
    return m_RoomObjects;
}

// The object is ignored: the answer depends on the layer and the local player, not on the piece
// asked about.
bool PlaySceneRoomInteraction::CanUseRoomObject(const RoomObject&) {
    const CBatchLayer* layer = Layer();
    return layer && layer->IsInsideGrid(RoomLocalPlayer());
}

bool PlaySceneRoomInteraction::IsPlayerInOwnRoom(std::uint32_t playerId) {
    return Layer() && CMyRoomMgr::GetInstance().IsPlayerInRoom(playerId);
}

// An id of 0 or less is turned away before the unsigned cast, which would make -1 into 4294967295.
// An unknown pot returns the Plant as constructed; present is set only once a record is found.
IMyPlayerInteraction::Plant PlaySceneRoomInteraction::FindPlant(int flowerpotId) {
    Plant plant;
    if (!Layer() || flowerpotId <= 0) return plant;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    const auto pot = static_cast<std::uint32_t>(flowerpotId);
    const MyRoomPollenInfo* record = rooms.FindRoomObject(pot);
    if (!record) return plant;
    plant.present = true;
    plant.remainTime = rooms.GetObjectRemainTime(pot);
    plant.visitors = static_cast<int>(record->helpers.size());
    const CMyPlayer* me = RoomLocalPlayer();
    plant.tendedByPlayer = me && rooms.HasObjectHelper(pot, me->GetID());
    return plant;
}

float PlaySceneRoomInteraction::GetWateringWait() {
    const CMyPlayer* me = RoomLocalPlayer();
    return Layer() && me ? me->GetPollenTime() : 0.0f;
}

// The pot id itself travels in the pointer argument; it is no address and must be cast back to an
// integer, never dereferenced.
void PlaySceneRoomInteraction::OpenCultivation(int flowerpotId) {
    if (!Layer() || flowerpotId <= 0) return;
    if (InGamePanel_cl* panel = GetInGamePanel())
        panel->Toggle(kCultivationWindow, reinterpret_cast<void*>(static_cast<std::intptr_t>(flowerpotId)));
}

int PlaySceneRoomInteraction::GetOpenCultivationPot() {
    const CultivationDialog_cl* window = FindInGameDialog<CultivationDialog_cl>();
    return window && window->IsOpen() ? window->GetPotNumber() : 0;
}

// Opening and closing share the same Toggle call, so the open check comes first to keep a closed
// window from being toggled.
void PlaySceneRoomInteraction::CloseCultivation() {
    const CultivationDialog_cl* window = FindInGameDialog<CultivationDialog_cl>();
    if (!window || !window->IsOpen()) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kCultivationWindow, nullptr);
}

void PlaySceneRoomInteraction::ShowEmptyPotMessage(int flowerpotId) {
    if (!Layer() || flowerpotId <= 0) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    // The pot's text and the name of the item it asks for; an id of 0 names
    // no row.
    const TB_POLLEN* pollen = CTableManager::FindPollen(static_cast<std::uint32_t>(flowerpotId));
    const std::uint32_t textId = pollen ? pollen->nameTextId : 0;
    const std::uint32_t itemId = pollen ? pollen->requiredItem : 0;
    const TB_UI_STRING* text = textId ? CTableManager::FindUIString(textId) : nullptr;
    const TB_ITEM* item = itemId ? CTableManager::FindItem(itemId) : nullptr;
    // The item's name is reached in steps, pollen row to item row to script row, and a gap at any
    // step falls back to kUnknownName instead of dropping the box.
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    // Both strings are locals so that the c_str pointers stay valid for the whole ShowMessageBox
    // call.
    const std::wstring pollenText = text ? text->text : kUnknownName;
    const std::wstring itemName = script ? script->markedText : kUnknownName;
    // The box offers the planting: its first button plants the pot's seed
    // (the local player's planting answer, asked when the box is answered).
    box->ShowMessageBox(
        kEmptyPotBox, kEmptyPotBox,
        [flowerpotId](int button) {
            if (CMyPlayer* me = RoomLocalPlayer()) me->OnPlantingAnswer(flowerpotId, button);
        },
        pollenText.c_str(), itemName.c_str());
}

// A text id without a row still reaches the panel, as an empty string.
void PlaySceneRoomInteraction::ShowQuestSubAlarm(int uiTextId) {
    if (!Layer() || uiTextId <= 0) return;
    InGamePanel_cl* panel = GetInGamePanel();
    const TB_UI_STRING* text = CTableManager::FindUIString(static_cast<std::uint32_t>(uiTextId));
    if (panel) panel->SetQuestSubAlram(text ? text->text : std::wstring());
}

void PlaySceneRoomInteraction::ChatMessage(int textId) {
    if (!Layer() || textId <= 0) return;
    InGameWindows::AddChatSystemLine(static_cast<std::uint32_t>(textId));
}
