/*
 * Stores socket records per item serial and answers questions about the gems in them. A record
 * passes its checks in SetItemSockets and is then written by SetSocket, which also works on lists
 * owned by callers. Lookups return pointers into the maps, or null when the serial or index has no
 * entry.
 */
#include "Manager/CMySocketManager.h"

#include "GamePlugin/CDebugLog.h"
#include <cstdint>
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/ItemRules.h"
#include "Table/CTableManager.h"

namespace {
bool SocketIndexInRange(int index) { return index >= 0 && index < CMySocketManager::kSockets; }
}  // namespace

void CMySocketManager::SetItemSockets(const STItemSocketInfo* record) {
    if (!record || record->serial == kEmptySerial) return;
    // Despite its name, socketCount is used as the index of one socket: 0 to 3 pass, 4 is logged
    // and dropped.
    if (!SocketIndexInRange(record->socketCount)) {
        CDebugLog::ShowLog(1, "CMySocketManager::SetItemSockets>> socket index %d of item %lld out of range",
                           static_cast<int>(record->socketCount), static_cast<long long>(record->serial));
        return;
    }
    // The subscript creates a missing list, so the checks have to come first; otherwise a refused
    // record would leave an empty list behind.
    SetSocket(&m_Sockets[record->serial], record);
}

void CMySocketManager::SetSocket(ItemSockets* list, const STItemSocketInfo* record) {
    if (!list || !record || !SocketIndexInRange(record->socketCount)) return;
    STSocketRecord& socket = (*list)[record->socketCount];
    socket.gem = record->socketValue;
    socket.slot = record->socketCount;
    for (int i = 0; i < STSocketRecord::kOptions; ++i) socket.options[i] = record->options[i];
}

const STSocketRecord* CMySocketManager::FindSocket(const ItemSockets* list, int index) {
    if (!list) return nullptr;
    const auto found = list->find(index);
    return found == list->end() ? nullptr : &found->second;
}

const CMySocketManager::ItemSockets* CMySocketManager::FindItemSockets(std::int64_t serial) const {
    const auto found = m_Sockets.find(serial);
    return found == m_Sockets.end() ? nullptr : &found->second;
}

// An unknown serial, an unset socket, or a gem without an item or classify row counts as no gem.
// With limited set, a grade 5 gem is passed over and the search goes on to the next socket, while
// a grade 4 gem gives true.
bool CMySocketManager::HasSocketGem(std::int64_t serial, bool limited) const {
    const ItemSockets* list = FindItemSockets(serial);
    if (!list) return false;
    for (int index = 0; index < kSockets; ++index) {
        const STSocketRecord* socket = FindSocket(list, index);
        const TB_ITEM* gem = socket ? CTableManager::FindItem(socket->gem) : nullptr;
        const TB_ITEM_CLASSIFY* classify = gem ? CTableManager::FindItemClassify(gem->classifyId) : nullptr;
        if (!classify) continue;
        const std::uint8_t third = classify->category;
        if (third < 1 || third > 3) continue;
        if (!limited || gem->grade < kLowestLimitedGrade) return true;
    }
    return false;
}

std::string CMySocketManager::Describe() const {
    std::string out;
    for (const auto& [serial, list] : m_Sockets)
        for (const auto& [index, socket] : list) {
            if (!out.empty()) out += ' ';
            out += std::to_string(serial) + ':' + std::to_string(socket.gem);
        }
    return out;
}
