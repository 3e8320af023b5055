#pragma once
// A table row whose every field holds a value of its own: number n gets
// base + n (signed 8-bit fields n alone, so they stay positive), a text
// field "<member name>". A fixture built on it and then given the columns
// a test means shows any reader that takes a neighbouring column: it gets
// another column's value instead of the 0 an empty row would give.
#include <cstdint>
#include <string>

#include "Table/TableRow.h"
#include "Table/TableRowOps.h"

namespace qmtest {

template <class Row>
Row DistinctRow(typename Row::Key key, int base = 100) {
    Row row{};
    const QmRowSchema& schema = QmSchemaOf<Row>();
    for (int s = 0; s < schema.slotCount; ++s) {
        const QmFieldSlot& slot = schema.slots[s];
        for (int i = 0; i < slot.count; ++i) {
            const int n = slot.number + i;
            const int value = base + n;
            switch (slot.kind) {
                case QmFieldKind::U8: QmFieldAt<std::uint8_t>(&row, slot, i) = static_cast<std::uint8_t>(value); break;
                case QmFieldKind::U16: QmFieldAt<std::uint16_t>(&row, slot, i) = static_cast<std::uint16_t>(value); break;
                case QmFieldKind::U32: QmFieldAt<std::uint32_t>(&row, slot, i) = static_cast<std::uint32_t>(value); break;
                case QmFieldKind::S8: QmFieldAt<std::int8_t>(&row, slot, i) = static_cast<std::int8_t>(n); break;
                case QmFieldKind::S16: QmFieldAt<std::int16_t>(&row, slot, i) = static_cast<std::int16_t>(value); break;
                case QmFieldKind::S32: QmFieldAt<std::int32_t>(&row, slot, i) = value; break;
                case QmFieldKind::F32: QmFieldAt<float>(&row, slot, i) = static_cast<float>(value) + 0.5f; break;
                case QmFieldKind::W255:
                case QmFieldKind::W511: {
                    std::wstring text(slot.name, slot.name + std::char_traits<char>::length(slot.name));
                    if (slot.count > 1) text += L"[" + std::to_wstring(i) + L"]";
                    QmFieldAt<std::wstring>(&row, slot, i) = text;
                    break;
                }
            }
        }
    }
    row.key = key;
    return row;
}

}  // namespace qmtest
