/*
 * Keeps the state of a model preview (the mover or object shown, its yaw and the camera factors)
 * and notes its operations in a journal that all instances share. Set-up calls choose the prefabs,
 * the static helpers create and dress a character, and StageCharacter makes it the shown mover.
 * Afterwards drags, the wheel and held keys change the yaw and the factors, which the getters
 * multiply by the target height. The mover is kept by object id and looked up again for each turn.
 */
#include "UI/MoverPreviewComponent.h"

#include <algorithm>
#include <memory>
#include <cstdio>

#include "Engine/Vision.h"

#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CItem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/ItemSlotColumns.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CMover.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"

namespace MoverPreviewJournal {

// %g keeps six significant digits and drops trailing zeros, so 90.0 is written as 90 and 0.002 as
// 0.002.
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(v));
    return buffer;
}

// The camera's limits: the drag and the wheel, then the held keys.
constexpr float kHeightPerPixel = 0.002f, kMinHeight = 0.1f, kMaxHeight = 0.8f;
constexpr float kMinDistance = 0.0f, kMaxDistance = 2.5f;
// Held keys stop lowering at 0.11, just above the 0.1 that a drag can reach.
constexpr float kHeldMinHeight = 0.11f, kHeldMaxHeight = 0.8f;
// These are rates per second that Update scales by the frame time: a turn held for half a second
// gives 45 degrees at any frame rate.
constexpr float kHeldTurnPerSecond = 90.0f, kHeldFactorPerSecond = 1.0f;
constexpr float kStartHeight = 0.5f;

// The height a class row gives its characters on a preview.
float CharacterHeight(const CMover& mover) {
    // A mover that is not a player, or a player without a class row, gives 0, which also makes the
    // camera's look height and distance 0.
    const auto* player = dynamic_cast<const CPlayer*>(&mover);
    const TB_CHARACTER_INFO* row = player ? player->GetCharacterInfoRow() : nullptr;
    return row ? static_cast<float>(row->f2) : 0.0f;
}

}  // namespace MoverPreviewJournal

// The header deletes copying, so each count added here is matched by exactly one taken off in the
// destructor.
MoverPreviewComponent::MoverPreviewComponent(void*, int mode) : m_iMode(mode) { ++s_iLiveCount; }

MoverPreviewComponent::~MoverPreviewComponent() {
    --s_iLiveCount;
    Note("Delete");
}

void MoverPreviewComponent::Note(std::string line) {
    CDebugLog::ShowLog(2, "MoverPreviewComponent>> %s", line.c_str());
    // Makes room before adding, so the journal never grows past kJournalCapacity; the oldest line
    // goes first.
    if (s_Journal.size() >= kJournalCapacity) s_Journal.pop_front();
    s_Journal.push_back(std::move(line));
}

bool MoverPreviewComponent::InitPreview(VScaleformMovieInstance* movie, const char* bitmapName, int textureWidth,
                                        int textureHeight, int screenWidth, int screenHeight, int mode) {
    (void)movie;
    // The null test is needed because a std::string must not be built from a null pointer.
    Note("Init " + std::string(bitmapName ? bitmapName : "") + " " + std::to_string(textureWidth) + "x" +
         std::to_string(textureHeight) + " screen " + std::to_string(screenWidth) + "x" +
         std::to_string(screenHeight) + " " + std::to_string(mode));
    return true;
}

void MoverPreviewComponent::SetUpStage(VScaleformMovieInstance* movie, const char* bitmapName, int textureWidth,
                                       int textureHeight, const hkvVec3& stage, const hkvVec3& backdrop) {
    InitPreview(movie, bitmapName, textureWidth, textureHeight, Vision::Video::GetXRes(), Vision::Video::GetYRes(),
                1);
    // On a fresh component the stage becomes prefab 0 and the backdrop prefab 1, so the selection
    // below picks the stage.
    SpawnPrefab(kStagePrefab, stage);
    SpawnPrefab(kBackdropPrefab, backdrop);
    SelectRenderTarget(0);
}

CPlayer* MoverPreviewComponent::CreatePreviewPlayer(const hkvVec3& at, int characterClass, std::uint32_t objectId,
                                                   std::uint32_t look, std::uint8_t grade) {
    // The range is tested before the class is narrowed to 8 bits; without it, 257 would arrive as
    // class 1.
    if (!g_pObjectMng || characterClass < 1 || characterClass > 9) return nullptr;
    CPlayer* model = g_pObjectMng->CreatePlayer(at, "", static_cast<std::uint8_t>(characterClass), objectId, 1, grade,
                                                look, false);
    if (!model) return nullptr;
    model->SetID(objectId);
    model->SetVisible(true);
    model->ClearStatus(kPreviewHiddenStatus);
    model->SetPreviewModel(true);
    return model;
}

bool MoverPreviewComponent::CaptureWornEquipment(const CPlayer& me, WornPiece (&out)[kPreviewSlots]) {
    bool any = false;
    for (int slot = 0; slot < kPreviewSlots; ++slot) {
        // Cleared before the tests, so a slot that any of them rejects reads as item id 0 and
        // nothing is left over from the caller's earlier use of the array.
        out[slot] = WornPiece{};
        const CItem* worn = me.FindEquipItem(slot);
        if (!worn || !worn->IsValid() || worn->HasFakeID() || worn->IsSetItem()) continue;
        const TB_ITEM* row = CTableManager::FindItem(worn->GetID());
        if (!row) continue;
        const int required = ItemSlotColumns::ClassByte(*row);
        // A class byte of 0 admits every class; a byte of 3 admits only a character of class 3.
        if (required != 0 && required != me.GetClass()) continue;
        if (!CTableManager::FindItemClassify(row->classifyId)) continue;
        out[slot] = WornPiece{row->key, worn->GetDyeID()};
        any = true;
    }
    return any;
}

void MoverPreviewComponent::DressPreviewSlot(CPlayer& model, const TB_ITEM* row, int slot, std::uint32_t dyeId) {
    constexpr int kUpperSlot = 8, kLowerSlot = 15, kLinkedGearSlot = 11;
    if (slot < 0 || slot == kNoSlot) return;
    if (!row) {
        model.GetDynamicLoadingSet().UnequipItem(slot);
        return;
    }
    // Gives the id of the valid item worn in a slot, or 0 when there is none, which the caller
    // below treats as no gear.
    const auto wornId = [&model](int at) -> std::uint32_t {
        const CItem* item = model.GetEquip()->GetEquipItem(at);
        return item && item->IsValid() ? item->GetID() : 0u;
    };
    std::uint32_t itemId = row->key;
    if (slot == kUpperSlot || slot == kLowerSlot) {
        std::uint32_t shown = itemId;
        // The item keeps its own id unless slot 11 holds gear and a link exists for that pair;
        // only then is the linked id put on instead.
        if (const std::uint32_t gear = wornId(kLinkedGearSlot);
            gear != 0 && CTableManager::FindItemAppearanceLink(itemId, gear, shown))
            itemId = shown;
    } else if (slot == kLinkedGearSlot) {
        // The new gear may change the look of a body piece already worn. The upper slot is tried
        // first and the loop ends at the first link found, so one piece at most is replaced.
        for (const int body : {kUpperSlot, kLowerSlot}) {
            const CItem* worn = model.GetEquip()->GetEquipItem(body);
            if (!worn || !worn->IsValid()) continue;
            std::uint32_t shown = worn->GetID();
            if (!CTableManager::FindItemAppearanceLink(worn->GetID(), itemId, shown)) continue;
            // The replacement is a new item that takes over the dye. The dye is read from the worn
            // piece before EquipChange, which may drop that piece.
            auto relinked = std::make_unique<CItem>(shown, body);
            relinked->SetTblItem(CTableManager::FindItem(shown));
            relinked->SetDyeID(worn->GetDyeID());
            model.EquipChange(std::move(relinked), 0, body);
            break;
        }
    }
    auto item = std::make_unique<CItem>(itemId, slot);
    // The item's row has to match its id, so the caller's row is used only when no link changed
    // the id.
    item->SetTblItem(itemId == row->key ? row : CTableManager::FindItem(itemId));
    item->SetDyeID(dyeId);
    model.EquipChange(std::move(item), 0, slot);
    // Companions follow the requested row and its key, even when a linked look went on in its
    // place.
    if (const std::uint32_t companions = PlayerColumns::SubModel(*row); companions != 0)
        model.ApplyEquipSetCompanions(static_cast<int>(companions), row->key, 0, 0);
}

void MoverPreviewComponent::StageCharacter(CPlayer& model) {
    model.SetOrientation(0.0f, 0.0f, 0.0f);
    // Comes before FitCamera, because it resets the framing and distance that FitCamera then
    // adjusts. The -1 means the default 1.75 here and "keep the current distance" in FitCamera.
    SetPreviewMover(&model, nullptr, -1.0f);
    // tb_Character_Info: the preview height is the 16-bit column after the key.
    if (const TB_CHARACTER_INFO* row = model.GetCharacterInfoRow())
        FitCamera(static_cast<float>(row->f2), 0.0f, 0.0f, -1.0f);
    model.LoadDefaultItems();
    model.SetVisible(true);
    BeginLightGrid();
    model.SetMotion(1, true, 1);
}

// The limit must not be negative, since std::clamp needs its lower bound at or below the upper
// one. With a limit of 5, a move of -12 becomes -5.
float MoverPreviewComponent::ClampDragStep(float move, float limit) { return std::clamp(move, -limit, limit); }

void MoverPreviewComponent::SpawnPrefab(const char* path, const hkvVec3& p) {
    namespace J = MoverPreviewJournal;
    if (!path || !*path) return;
    m_Prefabs.emplace_back(path);
    Note("SpawnPrefab " + std::string(path ? path : "") + " " + J::Number(p.x) + "," + J::Number(p.y) + "," +
         J::Number(p.z));
}

void MoverPreviewComponent::SelectRenderTarget(int index) {
    // An index outside the list falls back to 0, while the journal keeps the index that was asked
    // for.
    m_iCurrentPrefab = index >= 0 && index < static_cast<int>(m_Prefabs.size()) ? index : 0;
    Note("SelectRenderTarget " + std::to_string(index)); }

void MoverPreviewComponent::SetPreviewMover(CMover* mover, void*, float distance) {
    const std::uint32_t id = mover ? mover->GetID() : 0;
    // Showing the same mover again keeps its yaw, framing and camera factors. Id 0 never counts as
    // the same, so passing null always resets the distance and height factors.
    if (id != 0 && id == m_uMoverId) {
        Note("SetPreviewMover " + std::to_string(id));
        return;
    }
    m_uMoverId = id;
    m_iFraming = 0;
    m_fDistanceFactor = distance > 0.0f ? distance : kDefaultDistance;
    m_fHeightFactor = MoverPreviewJournal::kStartHeight;
    if (mover) {
        m_fYaw = 0.0f;
        m_fTargetHeight = MoverPreviewJournal::CharacterHeight(*mover);
    }
    Note(mover ? "SetPreviewMover " + std::to_string(m_uMoverId) : std::string("SetPreviewMover none"));
}

// A height of 0 or less is stored as 0, and a distance of 0 or less leaves the current factor
// alone; the journal gets the height as passed.
void MoverPreviewComponent::FitCamera(float height, float mode, float, float distance) {
    m_fTargetHeight = height > 0.0f ? height : 0.0f;
    m_iFraming = static_cast<int>(mode);
    if (distance > 0.0f) m_fDistanceFactor = distance;
    Note("FitCamera " + MoverPreviewJournal::Number(height));
}

void MoverPreviewComponent::BeginLightGrid() { Note("BeginLightGrid"); }
void MoverPreviewComponent::EndLightGrid() { Note("EndLightGrid"); }

void MoverPreviewComponent::TurnYaw(float delta) {
    if (m_iMode != 0 && m_iMode != 2 && m_iMode != 3) return;
    CPlayer* mover = g_pObjectMng && m_uMoverId ? g_pObjectMng->GetPlayer(m_uMoverId) : nullptr;
    if (!mover) return;
    const hkvVec3 o = mover->GetOrientation();
    // The first orientation component is the yaw; the other two are written back unchanged.
    mover->SetOrientation(o.x + delta, o.y, o.z);
    Note("TurnYaw " + MoverPreviewJournal::Number(delta));
}

// The pointer is only stored, tested and returned here, never followed or deleted. Passing null
// forgets the object but leaves the framing and yaw as they were.
void MoverPreviewComponent::SetPreviewObject(const void* object, int mode) {
    m_pObject = object;
    if (object) {
        m_iFraming = mode;
        m_fYaw = 0.0f;
    }
    Note(object ? "SetPreviewObject " + std::to_string(mode) : std::string("SetPreviewObject none"));
}

void MoverPreviewComponent::Zoom(float degrees) {
    if (m_iMode != 0 && m_iMode != 2 && m_iMode != 3) return;
    if (!m_uMoverId && !m_pObject) return;
    // The yaw adds up for movers and objects alike; a mover that is still found is turned by the
    // same angle as well.
    m_fYaw += degrees;
    if (CPlayer* mover = g_pObjectMng && m_uMoverId ? g_pObjectMng->GetPlayer(m_uMoverId) : nullptr) {
        const hkvVec3 o = mover->GetOrientation();
        mover->SetOrientation(o.x + degrees, o.y, o.z);
    }
    Note("Zoom " + MoverPreviewJournal::Number(degrees));
}

void MoverPreviewComponent::Rotate(float heightDelta, float distanceDelta) {
    namespace J = MoverPreviewJournal;
    if (m_iMode != 0 && m_iMode != 2 && m_iMode != 3) return;
    // A drag of 100 adds 0.2, taking 0.5 to 0.7; a drag of 200 would give 0.9 and stops at 0.8.
    m_fHeightFactor = std::clamp(m_fHeightFactor + heightDelta * J::kHeightPerPixel, J::kMinHeight, J::kMaxHeight);
    m_fDistanceFactor = std::clamp(m_fDistanceFactor + distanceDelta, J::kMinDistance, J::kMaxDistance);
    Note("Rotate " + J::Number(m_fHeightFactor) + " " + J::Number(m_fDistanceFactor));
}

void MoverPreviewComponent::SetControlState(int code, bool pressed) {
    if (code < 0 || code >= kControls) return;
    m_bControls[code] = pressed;
    Note("ControlState " + std::to_string(code) + " " + (pressed ? "1" : "0"));
}

void MoverPreviewComponent::Update(float seconds) {
    namespace J = MoverPreviewJournal;
    // Held controls act in mode 0 only, although Zoom and Rotate also accept modes 2 and 3.
    if (m_iMode != 0 || seconds <= 0.0f) return;
    // Controls work in opposing pairs, so holding both of a pair cancels out: 1 against 0 turns, 3
    // against 2 moves the distance and 4 against 5 the height.
    const float turn = (m_bControls[1] ? 1.0f : 0.0f) - (m_bControls[0] ? 1.0f : 0.0f);
    if (turn != 0.0f) Zoom(turn * J::kHeldTurnPerSecond * seconds);
    const float distance = (m_bControls[3] ? 1.0f : 0.0f) - (m_bControls[2] ? 1.0f : 0.0f);
    const float height = (m_bControls[4] ? 1.0f : 0.0f) - (m_bControls[5] ? 1.0f : 0.0f);
    if (distance != 0.0f)
        m_fDistanceFactor = std::clamp(m_fDistanceFactor + distance * J::kHeldFactorPerSecond * seconds,
                                       J::kMinDistance, J::kMaxDistance);
    if (height != 0.0f)
        m_fHeightFactor = std::clamp(m_fHeightFactor + height * J::kHeldFactorPerSecond * seconds,
                                     J::kHeldMinHeight, J::kHeldMaxHeight);
}
