/*
 * Turns NPC rows, monster ranks, quest states and portal types into the frame numbers and labels
 * the map views show. The functions keep no state: they answer from their arguments, the constant
 * tables and UI text lookups. Unknown slots, types, ranks and states give a fixed default, and an
 * unknown portal type gives back the caller's current value.
 */
#include "UI/Dialog/Map/MapMarkerRules.h"

#include "Table/Rows/TB_NPC.h"
#include "GameObject/Npc/CNpc.h"
#include "Engine/TextConvert.h"
#include "UI/Framework/UIText.h"

namespace MapMarkerRules {

namespace {

struct FunctionText {
    int type;
    std::uint32_t text;
};

// Types 4, 13 and 16 are listed for the world map alone, so on the minimap an NPC of type 4 gets
// its bare name.
constexpr FunctionText kMinimapFunctionTexts[] = {
    {1, 10249}, {2, 10250}, {3, 10251}, {5, 10255}, {12, 10256}, {14, 10257}, {20, 10258},
};
constexpr FunctionText kWorldMapFunctionTexts[] = {
    {1, 10249}, {2, 10250}, {3, 10251}, {4, 10254}, {5, 10255},
    {12, 10256}, {13, 10253}, {14, 10257}, {16, 10252}, {20, 10258},
};

template <std::size_t N>
std::wstring FunctionLabel(const FunctionText (&table)[N], int type) {
    for (const FunctionText& row : table)
        if (row.type == type) return GetUITextW(row.text);
    return std::wstring();
}

std::wstring NameOf(const char* name) { return name ? TextConvert::Utf8ToWide(name) : std::wstring(); }

}  // namespace

int NpcService(const TB_NPC& row, int slot) {
    return slot >= 0 && slot < kServiceSlots ? row.functionTypes[slot] : 0;
}
std::uint16_t NpcServiceValue(const TB_NPC& row, int slot) {
    return slot >= 0 && slot < kServiceSlots ? row.functionValues[slot] : 0;
}
int FindNpcService(const TB_NPC& row, int type) {
    for (int slot = 0; slot < kServiceSlots; ++slot)
        if (NpcService(row, slot) == type) return slot;
    return -1;
}
std::uint16_t NpcTransportKey(const CNpc& npc) {
    if (npc.GetFunctionParam2() == kTransportService) return npc.GetFunctionParam1();
    const TB_NPC* row = npc.GetNpcRow();
    const int slot = row ? FindNpcService(*row, kTransportService) : -1;
    // A slot of 0 or more can come only from a non-null row, so this test also guards the
    // dereference.
    return slot >= 0 ? NpcServiceValue(*row, slot) : 0;
}

int MonsterRankValue(int rank) {
    switch (rank) {
    case 3: return 5;
    case 4: return 3;
    case 7: return 7;
    case 8: return 9;
    case 9: return 11;
    default: return 1;
    }
}

int MinimapQuestMarkValue(int state) {
    switch (state) {
    case 2: return 4;
    case 3: return 3;
    case 5: return 2;
    case 6: return 5;
    case 7: return 1;
    default: return 6;
    }
}

// A non-zero effect adds one to the base frame: jump type 2 with effect 4 gives 5 + 1 = 6.
int PortalValue(int jumpType, int effectType, int current) {
    const int opened = effectType != 0 ? 1 : 0;
    switch (jumpType) {
    case 0:
    case 5: return 3 + opened;
    case 1: return 1 + opened;
    case 2: return 5 + opened;
    default: return current;
    }
}

std::wstring MinimapNpcLabel(const TB_NPC& row, const char* name) {
    const std::wstring text = FunctionLabel(kMinimapFunctionTexts, row.markerFunctionType);
    // A listed type whose UI text is empty is treated like an unlisted one and falls back to the
    // name.
    return text.empty() ? NameOf(name) : text + NameOf(name);
}

std::wstring WorldMapNpcLabel(const TB_NPC& row, const char* name) {
    const std::wstring text = FunctionLabel(kWorldMapFunctionTexts, row.markerFunctionType);
    if (!text.empty()) return text + NameOf(name);
    return row.nameLabelFlag != 0 ? NameOf(name) : std::wstring();
}

}  // namespace MapMarkerRules
