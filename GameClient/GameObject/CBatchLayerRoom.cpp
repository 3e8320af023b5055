// The placement layer's room parts: surface items on the room mesh and its
// windows and doors, the front doors' animations, sounds and blockers, and
// the flowerpots' plants with their HUD markers; and the per-frame update.
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "Engine/TextConvert.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisTextureManager.h"
#include "GameObject/CBatchLayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VSimpleAnimationComponent.h"
#include "Manager/CMyRoomMgr.h"
#include "Physics/vHavokRigidBody.h"
#include "Scene/WorldFlags.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CULTIVATION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_MYROOM_GREED.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {

constexpr const char* kRoomMesh = "MR_Room_IN";
constexpr const char* kSoundProject = "Sounds/QM_Project";
// Lettered entities run from A to J at most. The loops over them stop at the first missing letter,
// so a scene must letter its windows and doors without gaps.
constexpr int kLetters = 10;
constexpr int kPotsPerKind = 3;
constexpr float kPlantRaise = 50.0f;

// Surface kinds applied to a material of the room mesh.
struct MaterialKind {
    int kind;
    const char* material;
};
// Each kind stands in one of the two tables only, so ApplyRoomSurface can return as soon as a row
// matches. A material name must equal the mesh's surface name exactly.
constexpr MaterialKind kMaterials[] = {{0, "MT_Floor"}, {3, "MT_Wallpaper"}, {4, "MT_Ceiling"}};

// Surface kinds applied to the lettered entities of the scene.
struct EntityKind {
    int kind;
    const char* prefix;
};
constexpr EntityKind kEntityKinds[] = {{5, "Normal_Window_"}, {6, "FrontDoor_"}, {7, "Normal_TerraceDoor_"}};
constexpr int kFrontDoorKind = 6;

// The kinds restored to the room's defaults, in order.
constexpr int kDefaultKinds[] = {0, 3, 4, 5, 6, 7};

// Growth thresholds crossed upwards and the plant model they give (with
// the model used instead once the second item was applied; 0: same).
struct GrowthModel {
    float threshold;
    int model;
    int modelWithSecond;
};
// Highest threshold first, because the search in UpdateFlowerpot stops at the first one crossed.
// Growth jumping from 0 to 250 in one update crosses 200, 60, 30 and 0, and must give model 4, not
// 1.
constexpr GrowthModel kGrowthModels[] = {{300.0f, 5, 3}, {200.0f, 4, 3}, {60.0f, 3, 0}, {30.0f, 2, 0}, {0.0f, 1, 0}};

// Marker stage and height by growth: up to each limit (the last has none).
struct MarkerStage {
    float upTo;
    int stage;
    float height;
};
// Limits are inclusive and ascending, and the first that fits wins: growth 100 is still stage 0,
// 100.5 is stage 1. The last limit is so large that positive growth in practice finds a row.
constexpr MarkerStage kMarkerStages[] = {
    {30.0f, 0, 30.0f}, {100.0f, 0, 75.0f}, {200.0f, 1, 75.0f}, {300.0f, 2, 75.0f}, {1e30f, 3, 30.0f}};

// The scene entity whose key is the prefix and the letter of the index
// ("FrontDoor_" and 1: "FrontDoor_B"), the key made on the stack: doors and
// pots are looked up every interaction check.
VisBaseEntity_cl* LetteredEntity(const char* prefix, int index) {
    char key[64];
    const int length = std::snprintf(key, sizeof(key), "%s%c", prefix, static_cast<char>('A' + index));
    // snprintf returns the length the whole key would need, so a result of 64 or more means it was
    // cut. Searching for a cut key could find the wrong entity, hence null.
    if (length <= 0 || length >= static_cast<int>(sizeof(key))) return nullptr;
    return VisGame_cl::SearchEntity(key);
}

// Door row columns.

// The grid row's default item of a surface kind.
std::uint32_t DefaultOf(const TB_MYROOM_GREED& r, int kind) {
    switch (kind) {
        case 3: return r.defaultItemKind3;
        case 0: return r.defaultItemKind0;
        case 7: return r.defaultItemKind7;
        case 5: return r.defaultItemKind5;
        case 6: return r.defaultItemKind6;
        case 4: return r.defaultItemKind4;
        default: return 0;
    }
}

const std::wstring& CultivationModel(const TB_CULTIVATION& r, int model) {
    switch (model) {
        case 1: return r.growthModel1;
        case 2: return r.growthModel2;
        case 3: return r.growthModel3;
        case 4: return r.growthModel4;
        default: return r.growthModel5;
    }
}

// Model names that failed once are named in the log once.
bool FirstFailure(const std::string& name) {
    // insert reports true only for a name not yet in the set, so a model that fails on every call
    // is logged once. Once the set holds 257 names, new failures are no longer logged either,
    // which bounds its memory.
    static std::set<std::string> named;
    if (named.size() > 256) return false;
    return named.insert(name).second;
}

// Null without a panel, so callers must test the result before using it.
HeadUpDisplay_cl* Hud(InGamePanel_cl* panel) {
    return panel ? panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex) : nullptr;
}

}  // namespace

// ---- per frame

void CBatchLayer::Update(float dt) {
    // Doors and flowerpots advance in edit mode too; only the editing step depends on the mode.
    UpdatePlayerZone();
    UpdateDoors(dt);
    UpdateFlowerpots();
    if (m_bEditMode) UpdateEditing(dt);
}

// ---- surfaces

void CBatchLayer::ApplyRoomSurface(const TB_MYROOM_FURNITURE* row) {
    // A null row is accepted and changes nothing, so callers may pass on a failed lookup.
    if (!row) return;
    const int kind = static_cast<int>(row->kind);
    const std::string name = TextConvert::WideToUtf8(row->modelName);
    for (const MaterialKind& material : kMaterials) {
        if (material.kind != kind) continue;
        VisStaticMeshInstance_cl* mesh = VisStaticMeshInstance_cl::SearchByName(kRoomMesh);
        if (!mesh) return;
        for (int i = 0; i < mesh->GetSubmeshInstanceCount(); ++i) {
            VisSurface_cl* surface = mesh->GetSubmeshInstance(i)->GetSurface();
            // Wrapped in std::string to compare the text; comparing the two char pointers would
            // test addresses. Only the first submesh with this material is retextured.
            if (std::string(surface->GetName()) != material.material) continue;
            const std::string file = name + ".dds";
            // If the texture can't be loaded, the surface keeps the one it has.
            if (VTextureObject* texture = VisTextureManager_cl::Load2DTexture(file.c_str(), 0))
                surface->SetBaseTexture(texture);
            return;
        }
        return;
    }
    for (const EntityKind& entities : kEntityKinds) {
        if (entities.kind != kind) continue;
        const std::string file = name + ".model";
        for (int pass = 0; pass < kLetters; ++pass) {
            VisBaseEntity_cl* entity = LetteredEntity(entities.prefix, pass);
            if (!entity) break;
            VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh(file.c_str(), true, true);
            if (!mesh) {
                // Keep the scene's own model rather than leave the entity
                // without one.
                if (FirstFailure(file)) CDebugLog::ShowLog(1, "ApplyRoomSurface: model %s not loaded", file.c_str());
            } else if (entity->GetMesh() != mesh) {
                entity->SetMesh(mesh);
            }
            // A door recorded as open must also look open with the model just applied, so it goes
            // straight to the opened idle. No opening animation or sound is played, and
            // m_DoorTimes is left alone.
            if (kind == kFrontDoorKind && m_DoorStates[pass]) {
                const std::string idle = TextConvert::WideToUtf8(row->openedIdle);
                VSimpleAnimationComponent::StartAnimation(entity, idle.c_str());
            }
        }
        return;
    }
}

int CBatchLayer::GetDefaultItem(int kind) const {
    // -1 stands for "no default": without a grid row, for a grid kind, or for a kind outside
    // kDefaultKinds. The result is signed for this reason, and callers test for a negative value
    // before casting back to an item id.
    if (!m_pGridRow || IsGridKindValue(kind)) return -1;
    for (int k : kDefaultKinds)
        if (k == kind) return static_cast<int>(DefaultOf(*m_pGridRow, kind));
    return -1;
}

void CBatchLayer::RestoreDefaultSurfaces() {
    for (int kind : kDefaultKinds) {
        // A kind with a placed object keeps that object's surface; only kinds without one fall
        // back to the grid row's default.
        if (FindObjectByKind(kind)) continue;
        const int item = GetDefaultItem(kind);
        if (item < 0) continue;
        const TB_MYROOM_FURNITURE* row = nullptr;
        if (FindRows(static_cast<std::uint32_t>(item), row)) ApplyRoomSurface(row);
    }
}

// ---- doors

VisBaseEntity_cl* CBatchLayer::GetDoorEntity(int door) const {
    if (door < 0 || door >= kLetters) return nullptr;
    return LetteredEntity("FrontDoor_", door);
}

// The door item placed in the room decides the animations, sounds and blocker; the default item's
// row is used only when none is placed. Null when neither gives a row, and callers then leave the
// door's entity as it is.
const TB_MYROOM_FURNITURE* CBatchLayer::GetDoorRow() {
    if (CBatchObject* door = FindObjectByKind(kFrontDoorKind)) return door->GetFurnitureRow();
    const int item = GetDefaultItem(kFrontDoorKind);
    const TB_MYROOM_FURNITURE* row = nullptr;
    if (item >= 0 && FindRows(static_cast<std::uint32_t>(item), row)) return row;
    return nullptr;
}

int CBatchLayer::GetDoorState(int door) const { return door >= 0 && door < kDoorCount ? m_DoorStates[door] : 0; }

// Reads m_DoorTimes, which SetDoorState fills with the sequence length and UpdateDoors counts
// down. The full length is therefore returned only until the next update; after that it is the
// time left, and 0 once the door has come to rest. An index out of range gives 1.
float CBatchLayer::GetDoorAnimLength(int door) const {
    return door >= 0 && door < kDoorCount ? m_DoorTimes[door] : 1.0f;
}

hkvVec3 CBatchLayer::GetDoorPosition(int door) const {
    const VisBaseEntity_cl* entity = door < 0 ? nullptr : GetDoorEntity(door);
    return entity ? entity->GetPosition() : hkvVec3();
}

// Starts the opening or closing; UpdateDoors finishes it when the time stored here has run out.
// The state changes at once, while the idle animation and the blocker follow at the end of the
// movement.
void CBatchLayer::SetDoorState(int door, int open) {
    if (door < 0 || door >= kDoorCount) return;
    // Any non-zero value becomes 1, so that the comparison below recognises a repeated request and
    // doesn't restart the animation or sound.
    const std::uint8_t state = open ? 1 : 0;
    if (m_DoorStates[door] == state) return;
    const TB_MYROOM_FURNITURE* row = GetDoorRow();
    VisBaseEntity_cl* entity = GetDoorEntity(door);
    // Leaves before anything is stored: without a row or entity the old state stands, and a later
    // call can try again.
    if (!row || !entity) return;
    const std::string animation = TextConvert::WideToUtf8(state ? row->openAnimation : row->closeAnimation);
    const std::string sound = TextConvert::WideToUtf8(state ? row->openSound : row->closeSound);
    VSimpleAnimationComponent::StartAnimation(entity, animation.c_str());
    // Names of fewer than two characters count as no sound.
    if (sound.size() > 1)
        GameSoundSystem::GetInstance().PlaySound3D(kSoundProject, sound.c_str(), entity->GetPosition(), nullptr, 0.0f,
                                                   1.0f, false);
    // One second is assumed when the mesh or the sequence is missing, so the countdown still ends
    // and the door still reaches its idle.
    float length = 1.0f;
    if (const VDynamicMesh* mesh = entity->GetMesh()) {
        const VisAnimSequence_cl* sequence = mesh->GetSequence(animation.c_str(), 2);
        if (!sequence) sequence = mesh->GetSequence(animation.c_str(), 1);
        if (sequence) length = sequence->GetLength();
    }
    // Both are written together. A door turned round in mid-movement gets the new animation's
    // length in place of the time left of the old one.
    m_DoorStates[door] = state;
    m_DoorTimes[door] = length;
}

int CBatchLayer::PickDoor(float x, float y, float z, float maxDistance) const {
    const hkvVec3 point(x, y, z);
    int result = -1;
    // The limit doubles as the first best distance, and the comparison is strict. With a limit of
    // 200 and doors at 150 and 120, the second is returned; a door at exactly 200 isn't, and of
    // two equally near doors the lower letter wins.
    float best = maxDistance;
    for (int door = 0; door < kLetters; ++door) {
        const VisBaseEntity_cl* entity = GetDoorEntity(door);
        if (!entity) break;
        const float distance = (entity->GetPosition() - point).getLength();
        if (distance < best) {
            best = distance;
            result = door;
        }
    }
    return result;
}

void CBatchLayer::UpdateDoors(float dt) {
    for (int door = 0; door < kDoorCount; ++door) {
        // Zero means the door is at rest, so the closing steps below run once per movement. With
        // 0.02 left and a dt of 0.03 the time falls to -0.01, is set to 0, and the door is
        // finished in this same call.
        if (m_DoorTimes[door] <= 0.0f) continue;
        m_DoorTimes[door] -= dt;
        if (m_DoorTimes[door] > 0.0f) continue;
        // Cleared before the row and entity are looked up, so a failed lookup isn't repeated each
        // frame.
        m_DoorTimes[door] = 0.0f;
        const TB_MYROOM_FURNITURE* row = GetDoorRow();
        VisBaseEntity_cl* entity = GetDoorEntity(door);
        if (!row || !entity) continue;
        // An empty blocker name, or one starting with the character 0, means the row has no
        // blocker.
        const std::string blockerName = TextConvert::WideToUtf8(row->blockerName);
        VisBaseEntity_cl* blocker =
            !blockerName.empty() && blockerName[0] != '0' ? VisGame_cl::SearchEntity(blockerName.c_str()) : nullptr;
        const bool open = m_DoorStates[door] != 0;
        const std::string idle = TextConvert::WideToUtf8(open ? row->openedIdle : row->closedIdle);
        VSimpleAnimationComponent::StartAnimation(entity, idle.c_str());
        // The body is active while the door is closed. As this happens only when the movement
        // ends, an opening door blocks until it is fully open, and a closing one begins to block
        // once it is shut.
        if (blocker)
            if (auto* body = static_cast<vHavokRigidBody*>(blocker->GetComponentOfType(V_RUNTIME_CLASS(vHavokRigidBody))))
                body->SetActive(!open);
    }
}

// ---- flowerpots

VisBaseEntity_cl* CBatchLayer::GetFlowerpotEntity(int index) const {
    // Indices 0 to 2 are the normal pots A to C, 3 to 5 the special ones: 4 gives
    // Flowerpot_Special_B. Pot numbers in the room records are one higher than these indices.
    if (index < 0 || index >= 2 * kPotsPerKind) return nullptr;
    return index < kPotsPerKind ? LetteredEntity("Flowerpot_Normal_", index)
                                : LetteredEntity("Flowerpot_Special_", index - kPotsPerKind);
}

hkvVec3 CBatchLayer::GetFlowerpotPosition(int index) const {
    const VisBaseEntity_cl* entity = index < 0 ? nullptr : GetFlowerpotEntity(index);
    return entity ? entity->GetPosition() : hkvVec3();
}

// Returns a pot index from 0 to 5, or -1. Normal pots are tried first and win whenever one is in
// range, even if a special pot is nearer.
int CBatchLayer::PickFlowerpot(float x, float y, float z, float maxDistance) const {
    float best = maxDistance;
    int result = -1;
    for (int i = 0; i < kPotsPerKind; ++i) {
        const VisBaseEntity_cl* pot = GetFlowerpotEntity(i);
        if (!pot) break;
        hkvVec3 p = pot->GetPosition();
        // Takes the height difference out, so a normal pot is judged by horizontal distance alone.
        // Special pots below are measured in all three dimensions.
        p.z = z;
        const float distance = (p - hkvVec3(x, y, z)).getLength();
        if (distance < best) {
            best = distance;
            result = i;
        }
    }
    if (result >= 0) return result;
    for (int i = 0; i < kPotsPerKind; ++i) {
        const VisBaseEntity_cl* pot = GetFlowerpotEntity(kPotsPerKind + i);
        if (!pot) break;
        const float distance = (pot->GetPosition() - hkvVec3(x, y, z)).getLength();
        if (distance < best) {
            best = distance;
            result = kPotsPerKind + i;
        }
    }
    return result;
}

// The map owns the state; the pointer is valid only until ClearFlowerpots empties the map.
FlowerpotState* CBatchLayer::FindFlowerpotState(std::uint32_t potNumber) {
    auto it = m_Flowerpots.find(potNumber);
    return it == m_Flowerpots.end() ? nullptr : it->second.get();
}

// Only forgets that markers were shown and doesn't call the HUD. Until a marker is set again,
// removeMarker in UpdateFlowerpot has nothing to do for that pot.
void CBatchLayer::ResetFlowerpotMarkers() {
    for (auto& [number, state] : m_Flowerpots) state->markerShown = 0;
}

void CBatchLayer::ClearFlowerpots() {
    // The plants leave the scene before the map is cleared, since the states hold the pointers
    // needed to remove them.
    for (auto& [number, state] : m_Flowerpots)
        if (state->plant) VisGame_cl::RemoveEntity(state->plant);
    m_Flowerpots.clear();
}

void CBatchLayer::UpdateFlowerpots() {
    if (!g_bWorldLoaded) return;
    CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
    // Walks the records by index until the manager returns null. A record with pollenIndex 0
    // belongs to no pot and is passed over, not taken as the end.
    for (std::size_t i = 0;; ++i) {
        const MyRoomPollenInfo* record = rooms.GetRoomObjectAt(i);
        if (!record) break;
        if (record->pollenIndex == 0) continue;
        // The manager's remaining-time value serves as the growth that is compared with the
        // thresholds and marker limits.
        UpdateFlowerpot(record->pollenIndex, rooms.GetObjectRemainTime(record->pollenIndex), record);
    }
}

// Brings one pot's plant and marker in line with its record. The plant model changes only when
// growth crosses a threshold, while the marker is placed anew on each call.
void CBatchLayer::UpdateFlowerpot(std::uint32_t potNumber, float growth, const MyRoomPollenInfo* record) {
    if (!record) return;
    FlowerpotState* state = FindFlowerpotState(potNumber);
    if (!state) {
        auto made = std::make_unique<FlowerpotState>();
        made->potNumber = potNumber;
        state = made.get();
        m_Flowerpots.emplace(potNumber, std::move(made));
    }
    HeadUpDisplay_cl* hud = Hud(m_pPanel);
    // Returns before lastGrowth is updated, so a threshold crossed while there is no HUD is still
    // noticed on the first call that has one.
    if (!hud) return;
    const bool first = record->values[0] != 0;
    const bool second = record->values[1] != 0;
    auto removeMarker = [&] {
        if (!state->markerShown) return;
        hud->RemoveCultivationTarget(static_cast<int>(potNumber));
        state->markerShown = 0;
    };
    const TB_CULTIVATION* cultivation = CTableManager::FindCultivation(record->cultivationItemId);
    if (!cultivation) {
        if (state->plant) state->plant->SetVisibleBitmask(0);
        removeMarker();
        return;
    }
    int model = 0;
    for (const GrowthModel& step : kGrowthModels)
        if (state->lastGrowth <= step.threshold && step.threshold < growth) {
            model = second && step.modelWithSecond ? step.modelWithSecond : step.model;
            break;
        }
    // Growth has dropped from a positive value to zero or below, so the plant is hidden, not
    // removed, and its marker taken down.
    if (model == 0 && state->lastGrowth > 0.0f && growth <= 0.0f) {
        if (state->plant) state->plant->SetVisibleBitmask(0);
        removeMarker();
    }
    // Stored only after both comparisons above, which need the value of the previous call.
    state->lastGrowth = growth;
    // Stays -1 while growth is zero or below, and no marker is then set.
    int stage = -1;
    float height = 0.0f;
    if (growth > 0.0f)
        for (const MarkerStage& marker : kMarkerStages)
            if (growth <= marker.upTo) {
                stage = marker.stage;
                height = marker.height;
                break;
            }
    // With the second item, later stages are held at 1: growth 350 would give stage 3 at height
    // 30, but shows stage 1 at height 75.
    if (stage > 1 && second) {
        stage = 1;
        height = 75.0f;
    }
    // The pot number counts from 1 and the entity index from 0, hence the minus one.
    const hkvVec3 plantAt = GetFlowerpotPosition(static_cast<int>(potNumber) - 1) + hkvVec3(0.0f, 0.0f, kPlantRaise);
    if (VisBaseEntity_cl* pot = GetFlowerpotEntity(static_cast<int>(potNumber) - 1)) {
        // A pot that wasn't drawn in the last frame gets no marker, so none hangs on the screen
        // for a pot out of view.
        if (!VGamePlugInSceneManager::GetInstance().WasVisibleLastFrame(pot)) {
            removeMarker();
        } else if (stage >= 0) {
            const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
            float x = 0.0f, y = 0.0f, depth = 0.0f;
            if (context && context->Project2D(plantAt + hkvVec3(0.0f, 0.0f, height), x, y, depth)) {
                hud->SetCultivationTarget(static_cast<int>(potNumber), x, y, stage, first, second);
                state->markerShown = 1;
            }
        }
    }
    // Non-zero only in an update that crossed a threshold. The old plant is removed first, as the
    // state holds a single pointer and would lose track of it.
    if (model > 0) {
        if (state->plant) VisGame_cl::RemoveEntity(state->plant);
        state->plant = VisGame_cl::CreateEntity("VisBaseEntity_cl", plantAt);
        if (state->plant) {
            const std::string file = TextConvert::WideToUtf8(CultivationModel(*cultivation, model)) + ".model";
            state->plant->SetMesh(VisGame_cl::LoadDynamicMesh(file.c_str(), true, true));
        }
    }
}
