#pragma once
// The item record fields the socket windows read, by their meaning, and the
// pairing of stone types.
#include <cstdint>

#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_SOCKET.h"

namespace SocketItemFields {
// Stone types pair as 0-1, 2-3, 4-5.
inline int PartnerType(int type) { return type % 2 == 0 ? type + 1 : type - 1; }
inline std::uint8_t OpenSockets(const STItemInfo& i) { return i.flagB; }
inline std::uint32_t StoneOptionSelector(const STItemInfo& i) { return i.value32; }
inline bool StateFlag(const STItemInfo& i) { return i.state != 0; }
}  // namespace SocketItemFields
