#pragma once
// The table columns and item record fields the socket window reads, by
// position in one place.
#include <cstdint>

#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_SOCKET.h"

namespace SocketColumns {

// Stone types pair as 0-1, 2-3, 4-5.
inline int PartnerType(int type) { return type % 2 == 0 ? type + 1 : type - 1; }

// ---- tb_Socket
inline std::uint8_t SocketCount(const TB_SOCKET& r) { return r.f3; }
inline std::uint32_t OpenMaterial(const TB_SOCKET& r) { return r.f12; }
inline std::uint16_t OpenMaterialCount(const TB_SOCKET& r) { return r.f13; }
inline std::uint32_t DetachMaterial(const TB_SOCKET& r) { return r.f14; }
inline std::uint16_t DetachMaterialCount(const TB_SOCKET& r) { return r.f15; }

// ---- STItemInfo
inline std::uint8_t OpenSockets(const STItemInfo& i) { return i.flagB; }
inline std::uint32_t StoneOptionSelector(const STItemInfo& i) { return i.value32; }
inline bool StateFlag(const STItemInfo& i) { return i.state != 0; }

}  // namespace SocketColumns
