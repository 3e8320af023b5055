// The brooch window's socket table: brooch types, display rows, server
// groups, the socket text's digits, the mask text's coverage and the set key.
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"

// Maps brooch types to their places in the window, the item's socket text and the mask text,
// through kTypeTable, which numbers display rows and server groups separately. A display index
// becomes a row, then a type, then a start in the server's order, where the socket readers look
// into the text. An unknown type gives null, 0 or -1, and the callers here test for that before
// computing an offset.
const BroachDialog_cl::TypeInfo* BroachDialog_cl::FindType(int type) {
    for (const TypeInfo& info : kTypeTable)
        if (info.type == type) return &info;
    return nullptr;
}

int BroachDialog_cl::GetRowType(int row) {
    for (const TypeInfo& info : kTypeTable)
        if (info.displayRow == row) return info.type;
    return 0;
}

int BroachDialog_cl::GetSocketType(int displayIndex) {
    return displayIndex >= 0 && displayIndex < kSockets ? GetRowType(displayIndex / kSocketsPerType) : 0;
}

// The place within the row is kept and only the group changes: the second socket of a type with
// serverGroup 2 becomes 2 * kSocketsPerType + 1. An index with no type comes back unchanged.
int BroachDialog_cl::ToServerSocket(int displayIndex) {
    const TypeInfo* info = FindType(GetSocketType(displayIndex));
    if (!info) return displayIndex;
    return info->serverGroup * kSocketsPerType + displayIndex % kSocketsPerType;
}

int BroachDialog_cl::GetTypeSocketStart(int type) {
    const TypeInfo* info = FindType(type);
    return info ? info->serverGroup * kSocketsPerType : -1;
}

int BroachDialog_cl::GetSocketStateDigit(int type, int k, const STItemInfo* item) {
    const int start = GetTypeSocketStart(type);
    if (!item || start < 0 || k < 0 || k >= kSocketsPerType) return 0;
    const std::string_view text = item->GetBroachState();
    const std::size_t at = static_cast<std::size_t>(start + k);
    // The text may be shorter than the full socket range, and sockets past its end read as 0.
    if (at >= text.size()) return 0;
    const char digit = text[at];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

int BroachDialog_cl::GetTypeSocketCount(int type, const STItemInfo* item) {
    const int start = GetTypeSocketStart(type);
    if (!item || start < 0) return 0;
    const std::string_view text = item->GetBroachState();
    int count = 0;
    for (int k = 0; k < kSocketsPerType; ++k) {
        const std::size_t at = static_cast<std::size_t>(start + k);
        if (at < text.size() && text[at] != '0') ++count;
    }
    return count;
}

// With maskPosition 3 the mask "0001" covers the type, while "000" is too short and does not.
bool BroachDialog_cl::CoversType(const TB_ITEM& row, int type) {
    const TypeInfo* info = FindType(type);
    const std::wstring& mask = row.slotMask;
    return info && static_cast<std::size_t>(info->maskPosition) < mask.size() &&
           mask[static_cast<std::size_t>(info->maskPosition)] == L'1';
}

// All three items must be set brooches sharing one useValue, else the key is 0. The order of a, b
// and c matters, as each grade has its own decimal place: useValue 3, setCode 2 and grades 4, 4, 3
// give 30000 + 2000 + 400 + 40 + 3 = 32443.
std::uint32_t BroachDialog_cl::GetBroachSetKey(int type, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const TypeInfo* info = FindType(type);
    if (!info || a == 0 || b == 0 || c == 0) return 0;
    const TB_ITEM* rows[3] = {CTableManager::FindItem(a), CTableManager::FindItem(b), CTableManager::FindItem(c)};
    for (const TB_ITEM* row : rows)
        if (!row || row->useKind != ItemRules::kUseKindSetBrooch || row->useValue != rows[0]->useValue) return 0;
    return rows[0]->useValue * 10000u + static_cast<std::uint32_t>(info->setCode) * 1000u +
           rows[0]->grade * 100u + rows[1]->grade * 10u + rows[2]->grade;
}

const TB_BROACH_SET* BroachDialog_cl::FindBroachSet(std::uint32_t key) {
    return key == 0 ? nullptr : CTableManager::FindBroachSet(static_cast<std::uint16_t>(key & 0xFFFFu));
}
