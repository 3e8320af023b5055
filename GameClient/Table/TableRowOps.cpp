#include "Table/TableRowOps.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Table/CTableFile.h"

std::int64_t QmNumberAt(const void* row, const QmFieldSlot& slot, int i) {
    switch (slot.kind) {
    case QmFieldKind::U8:
        return QmFieldAt<std::uint8_t>(row, slot, i);
    case QmFieldKind::U16:
        return QmFieldAt<std::uint16_t>(row, slot, i);
    case QmFieldKind::U32:
        return QmFieldAt<std::uint32_t>(row, slot, i);
    case QmFieldKind::S8:
        return QmFieldAt<std::int8_t>(row, slot, i);
    case QmFieldKind::S16:
        return QmFieldAt<std::int16_t>(row, slot, i);
    case QmFieldKind::S32:
        return QmFieldAt<std::int32_t>(row, slot, i);
    case QmFieldKind::F32:
        return QmFloatSumValue(QmFieldAt<float>(row, slot, i));
    case QmFieldKind::W255:
    case QmFieldKind::W511:
        break;
    }
    return 0;
}

std::int64_t QmRowKey(const void* row, const QmRowSchema& schema) { return QmNumberAt(row, schema.slots[0], 0); }

std::size_t QmRowCapacity(const CTableFile& file, const QmRowSchema& schema) {
    const int count = file.GetRowCount();
    if (count <= 0) return 0;
    const std::uint64_t fits = file.GetBytesLeft() / std::max<std::size_t>(schema.minBytes, 1);
    return static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), fits));
}

namespace {
char* RowAt(void* rows, std::size_t i, const QmRowSchema& schema) {
    return static_cast<char*>(rows) + i * schema.rowSize;
}
}  // namespace

std::size_t QmSortRowsLastWins(void* rows, std::size_t read, const QmRowSchema& schema) {
    std::vector<std::int64_t> keys(read);
    std::vector<std::size_t> order(read);
    for (std::size_t i = 0; i < read; ++i) {
        keys[i] = QmRowKey(RowAt(rows, i, schema), schema);
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < read; ++i) {
        if (i + 1 < read && keys[order[i + 1]] == keys[order[i]]) continue;  // a later row of the key follows
        order[kept++] = order[i];
    }
    // Move row order[j] to place j by swaps, tracking where each row went.
    std::vector<std::size_t> where(read), who(read);
    for (std::size_t i = 0; i < read; ++i) where[i] = who[i] = i;
    for (std::size_t j = 0; j < kept; ++j) {
        const std::size_t from = where[order[j]];
        if (from == j) continue;
        QmSwapRows(RowAt(rows, j, schema), RowAt(rows, from, schema), schema);
        const std::size_t displaced = who[j];
        who[from] = displaced;
        where[displaced] = from;
        who[j] = order[j];
        where[order[j]] = j;
    }
    return kept;
}

bool QmRefuseRows(CTableFile& file, std::size_t capacity, const QmRowSchema& schema) {
    CDebugLog::ShowLog(3, "LoadTable>> %s: no memory for %zu rows of %zu bytes", file.GetName().AsChar(), capacity,
                       schema.rowSize);
    file.SetReadPastEnd();
    return false;
}

void QmSwapRows(void* a, void* b, const QmRowSchema& schema) {
    for (int s = 0; s < schema.slotCount; ++s) {
        const QmFieldSlot& slot = schema.slots[s];
        if (QmIsStringKind(slot.kind)) {
            for (int i = 0; i < slot.count; ++i) QmFieldAt<std::wstring>(a, slot, i).swap(QmFieldAt<std::wstring>(b, slot, i));
        } else {
            const std::size_t bytes = static_cast<std::size_t>(slot.count * QmMinFieldBytes(slot.kind));
            unsigned char tmp[512];
            char* pa = static_cast<char*>(a) + slot.offset;
            char* pb = static_cast<char*>(b) + slot.offset;
            for (std::size_t done = 0; done < bytes; done += sizeof(tmp)) {
                const std::size_t n = std::min(sizeof(tmp), bytes - done);
                std::memcpy(tmp, pa + done, n);
                std::memcpy(pa + done, pb + done, n);
                std::memcpy(pb + done, tmp, n);
            }
        }
    }
}

int QmFirstDifference(const void* a, const void* b, const QmRowSchema& schema) {
    for (int s = 0; s < schema.slotCount; ++s) {
        const QmFieldSlot& slot = schema.slots[s];
        for (int i = 0; i < slot.count; ++i) {
            bool same;
            if (QmIsStringKind(slot.kind))
                same = QmFieldAt<std::wstring>(a, slot, i) == QmFieldAt<std::wstring>(b, slot, i);
            else
                same = std::memcmp(&QmFieldAt<char>(a, slot) + i * QmMinFieldBytes(slot.kind),
                                   &QmFieldAt<char>(b, slot) + i * QmMinFieldBytes(slot.kind),
                                   static_cast<std::size_t>(QmMinFieldBytes(slot.kind))) == 0;
            if (!same) return slot.number + i;
        }
    }
    return 0;
}

const QmFieldSlot* QmFindSlot(const QmRowSchema& schema, int number, int* index) {
    for (int s = 0; s < schema.slotCount; ++s) {
        const QmFieldSlot& slot = schema.slots[s];
        if (number >= slot.number && number < slot.number + slot.count) {
            if (index) *index = number - slot.number;
            return &slot;
        }
    }
    return nullptr;
}
