#pragma once
// The values the map views read off rows and objects, in one place: the
// frame values of monsters, portals and quest marks, the NPC labels, and
// the table columns the maps use (so a column moves here only).
//
// Column roles of tb_NPC: the customer group of fares (f2), the name-label
// switch of the world map (f34), the three service types (f22-f24, the
// conversation window's function types), the map function type (f26) and
// the three 16-bit service values (f36-f38: for a transport service, the
// destination's district-transport key). tb_Monster: rank (f21), map type
// (f55), hidden-in-maze flag (f24), map class (f23), target-frame kind (f46).
#include <cstdint>
#include <string>

struct TB_MONSTER;
struct TB_NPC;
class CNpc;

namespace MapMarkerRules {

constexpr int kServiceSlots = 3;
constexpr int kTransportService = 8;

// ---- tb_NPC
int NpcService(const TB_NPC& row, int slot);
std::uint16_t NpcServiceValue(const TB_NPC& row, int slot);
// The first service slot of the type, -1 when none.
int FindNpcService(const TB_NPC& row, int type);
// The district-transport key of the NPC's own place: the value the
// conversation window handed over with the transport function, else the
// value of the row's first transport service (0 when none).
std::uint16_t NpcTransportKey(const CNpc& npc);

// ---- Frame values
// Minimap monsters by rank: 3 -> 5, 4 -> 3, 7 -> 7, 8 -> 9, 9 -> 11, else 1.
int MonsterRankValue(int rank);
// Minimap quest marks: 2 -> 4, 3 -> 3, 5 -> 2, 6 -> 5, 7 -> 1, else 6.
int MinimapQuestMarkValue(int state);
// Portals: jump 0 or 5 -> 3 (4), 1 -> 1 (2), 2 -> 5 (6) with a non-zero
// effect in brackets; other jump types keep `current`.
int PortalValue(int jumpType, int effectType, int current);

// ---- Labels
// Minimap: the function text (types 1, 2, 3, 5, 12, 14, 20) before the name,
// else the name.
std::wstring MinimapNpcLabel(const TB_NPC& row, const char* name);
// World map: the function text (types 1, 2, 3, 4, 5, 12, 13, 14, 16, 20)
// before the name; else the name when the label switch is set, else empty.
std::wstring WorldMapNpcLabel(const TB_NPC& row, const char* name);

}  // namespace MapMarkerRules
