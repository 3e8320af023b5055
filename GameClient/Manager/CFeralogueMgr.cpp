// The Feralogue collection's entries and the completion-bit map.
#include "Manager/CFeralogueMgr.h"

#include <algorithm>

#include "Engine/hkvMath.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_FERALOGUE.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"

namespace {

// The row's five object ids (tb_Interaction_Object keys; 0: none).
std::uint32_t FeralogueObjectOf(const TB_FERALOGUE& row, int k) {
    // An index outside 0 to 4 gives 0, the same as an empty slot.
    const std::uint32_t ids[FeralogueEntry::kMaxObjects] = {row.objectIds[0], row.objectIds[1], row.objectIds[2], row.objectIds[3], row.objectIds[4]};
    return k >= 0 && k < FeralogueEntry::kMaxObjects ? ids[k] : 0;
}

// Counts filled slots, so {11, 12, 0, 0, 0} gives 2. UpdateConditions then visits slots 0 and 1,
// which relies on the ids being packed at the front of the row.
int FeralogueObjectCount(const TB_FERALOGUE& row) {
    int n = 0;
    for (int k = 0; k < FeralogueEntry::kMaxObjects; ++k) n += FeralogueObjectOf(row, k) != 0 ? 1 : 0;
    return n;
}

}  // namespace

// Rebuilds the bit map from the table and drops the entries; the active objects and the focusing
// state are left to Clear.
void CFeralogueMgr::Reset() {
    m_vecEntries.clear();
    m_mapBitToId.clear();
    for (const TB_FERALOGUE& row : CTableManager::GetTable<TB_FERALOGUE>()) {
        // The second member is false when the bit was already mapped. The later row then replaces
        // the earlier one and the clash is logged.
        if (!m_mapBitToId.insert_or_assign(row.completeBit, row.key).second)
            CDebugLog::ShowLog(1, "Find duplicate feralogue complete bit!! completebit : %d ", static_cast<int>(row.completeBit));
    }
}

// Has to come before OnCompleteList: Reset would drop the completed entries, and it also fills the
// bit map that they are looked up in.
void CFeralogueMgr::OnFeralogueList(const std::vector<FeralogueInfo>& list) {
    Reset();
    for (const FeralogueInfo& info : list) AddFeralogue(info, false);
}

void CFeralogueMgr::OnCompleteList(const std::uint8_t* bitmap, std::size_t length) {
    if (!bitmap) return;
    // Caps the read at kCompleteBitBytes; a shorter bitmap is read only as far as it goes.
    length = std::min(length, kCompleteBitBytes);
    for (std::size_t i = 0; i < length; ++i) {
        for (int b = 0; b < 8; ++b) {
            if ((bitmap[i] & (1u << b)) == 0) continue;
            // Bits count from the lowest in each byte, so byte 2, bit 3 is completion bit 19.
            const auto found = m_mapBitToId.find(static_cast<std::uint16_t>(i * 8 + b));
            // Bits without a table row are ignored, and an entry already held keeps its state.
            if (found == m_mapBitToId.end() || FindFeralogue(found->second)) continue;
            const TB_FERALOGUE* row = CTableManager::FindFeralogue(found->second);
            if (!row) continue;
            FeralogueEntry entry;
            entry.id = found->second;
            entry.row = row;
            entry.objectCount = FeralogueObjectCount(*row);
            entry.state = FeralogueEntry::kCompleted;
            for (int k = 0; k < FeralogueEntry::kMaxObjects; ++k) {
                const std::uint32_t object = FeralogueObjectOf(*row, k);
                // The bitmap tells only that the whole entry is done, so the slots are marked from
                // the table: 1 for an object that has a row, 0 for an empty or unknown one.
                entry.found[k] = object != 0 && CTableManager::FindInteractionObject(object) ? 1 : 0;
            }
            m_vecEntries.push_back(entry);
        }
    }
}

bool CFeralogueMgr::AddFeralogue(const FeralogueInfo& info, bool isNew) {
    // Only the low 16 bits identify an entry, so 0x10005 means 5. UpdateConditions cuts the id in
    // the same way and so finds the entry added here.
    const auto id = static_cast<std::uint16_t>(info.id & 0xFFFFu);
    if (FindFeralogue(id)) return false;
    const TB_FERALOGUE* row = CTableManager::FindFeralogue(id);
    if (!row) {
        CDebugLog::ShowLog(1, "Not found feralogue info. ID(%d)", static_cast<int>(info.id));
        return false;
    }
    FeralogueEntry entry;
    entry.id = id;
    entry.row = row;
    entry.objectCount = FeralogueObjectCount(*row);
    entry.state = FeralogueEntry::kCollecting;
    entry.isNew = isNew;
    m_vecEntries.push_back(entry);
    // Must follow the push_back, because UpdateConditions looks the entry up in the vector. It can
    // move a new entry straight to kAllFound.
    UpdateConditions(info);
    return true;
}

bool CFeralogueMgr::UpdateConditions(const FeralogueInfo& info) {
    FeralogueEntry* entry = FindFeralogue(static_cast<std::uint16_t>(info.id & 0xFFFFu));
    if (!entry) return false;
    const int count = std::clamp(entry->objectCount, 0, FeralogueEntry::kMaxObjects);
    // With three objects and mask 5 the slots become 1, 0, 1 and the state stays. An entry without
    // objects skips the loop, keeps this true and becomes kAllFound.
    bool all = true;
    for (int k = 0; k < count; ++k) {
        entry->found[k] = (info.foundMask & (1u << k)) != 0 ? 1 : 0;
        all = all && entry->found[k] != 0;
    }
    if (all) entry->state = FeralogueEntry::kAllFound;
    return true;
}

// The pointer is good only until the vector grows or is cleared.
FeralogueEntry* CFeralogueMgr::FindFeralogue(std::uint16_t id) {
    for (FeralogueEntry& entry : m_vecEntries)
        if (entry.id == id) return &entry;
    return nullptr;
}

const FeralogueEntry* CFeralogueMgr::FindFeralogue(std::uint16_t id) const {
    // The cast only shares the search loop; the other overload changes nothing, and the result is
    // const again.
    return const_cast<CFeralogueMgr*>(this)->FindFeralogue(id);
}

bool CFeralogueMgr::HasNoConditionDone(std::uint16_t id) const {
    const FeralogueEntry* entry = FindFeralogue(id);
    // An unknown id or an entry without objects gives false, so true means that there is something
    // to find and nothing has been found.
    return entry && entry->objectCount > 0 && entry->FoundCount() == 0;
}

void CFeralogueMgr::SetCompleted(std::uint16_t id) {
    if (FeralogueEntry* entry = FindFeralogue(id)) entry->state = FeralogueEntry::kCompleted;
}

void CFeralogueMgr::ClearNewFlag(std::uint16_t id) {
    if (FeralogueEntry* entry = FindFeralogue(id)) entry->isNew = false;
}

void CFeralogueMgr::AddFocusObject(std::uint32_t objectId) {
    // Ids are kept once and not as pointers, since an object can disappear later;
    // UpdateScreenFocusing looks them up again on each call.
    if (std::find(m_vecActiveObjects.begin(), m_vecActiveObjects.end(), objectId) != m_vecActiveObjects.end()) return;
    if (g_pObjectMng && g_pObjectMng->GetInteractiveObject(objectId)) m_vecActiveObjects.push_back(objectId);
}

int CFeralogueMgr::CountEntriesInState(int state) const {
    int n = 0;
    for (const FeralogueEntry& entry : m_vecEntries) n += entry.state == state ? 1 : 0;
    return n;
}

// Unlike SetCompleted, this creates an entry for an unknown id. The table is not consulted, so
// only id and state are assigned, not the row or the object count.
void CFeralogueMgr::SetEntryState(std::uint32_t id, int state) {
    const auto key = static_cast<std::uint16_t>(id & 0xFFFFu);
    if (FeralogueEntry* entry = FindFeralogue(key)) {
        entry->state = state;
        return;
    }
    FeralogueEntry entry;
    entry.id = key;
    entry.state = state;
    m_vecEntries.push_back(entry);
}

// ---- Screen focusing near active collectable objects

namespace {
constexpr int kUnfocusedObjectKind = 8;
constexpr std::uint32_t kFocusWhite = 0xFFFFFFFFu;
}  // namespace

// Ends the focusing effect only if it is on and forgets the active objects, while the collection
// entries stay.
void CFeralogueMgr::Clear() {
    if (m_bFocusing) {
        m_bFocusing = false;
        MyPlayerWorld().ShowScreenFocusing(2, 1.0f);
    }
    m_vecActiveObjects.clear();
}

// Acts only when nearness changes, with m_bFocusing remembering the last state, so the effect is
// not restarted on each call. Outside a maze it returns before touching that state, which leaves
// ending the effect to Clear.
void CFeralogueMgr::UpdateScreenFocusing() {
    if (!CInteractiveObject::IsInMaze() || !g_pObjectMng) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    bool near = false;
    for (std::uint32_t id : m_vecActiveObjects) {
        const CInteractiveObject* object = g_pObjectMng->GetInteractiveObject(id);
        if (!object || object->GetRowType() == kUnfocusedObjectKind) continue;
        const float d = (me->GetPosition() - object->GetPosition()).getLength();
        // The range is inclusive, and an object in range must also be visible from the player. One
        // such object is enough.
        if (static_cast<float>(object->GetInteractionRange()) >= d && object->IsVisibleFromMyPlayer()) near = true;
    }
    if (near && !m_bFocusing) {
        m_bFocusing = true;
        IMyPlayerWorld& world = MyPlayerWorld();
        world.ShowScreenFocusing(1, 1.0f);
        world.AddScreenFocusing(me->GetID(), 1.0f, kFocusWhite);
        // The focus goes to the active objects that still exist, including those out of range.
        for (std::uint32_t id : m_vecActiveObjects)
            if (CInteractiveObject* object = g_pObjectMng->GetInteractiveObject(id)) object->SetFocus(true);
    } else if (!near && m_bFocusing) {
        m_bFocusing = false;
        MyPlayerWorld().ShowScreenFocusing(2, 1.0f);
    }
}
