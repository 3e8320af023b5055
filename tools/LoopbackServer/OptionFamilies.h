#pragma once
// The option rows of each family (Options<Family>.cpp). The table is these
// in this order, which is also the order the answer sets are installed in:
// a frame the client sends reaches them in that order, and the sends they
// make at one request (the play scene's channels request) leave in it.
#include <span>

struct STItemInfo;

namespace qmloop {

struct OptionRow;

namespace options {

std::span<const OptionRow> ServerRows();     // OptionsServer.cpp: the port, the run, the login
std::span<const OptionRow> CombatRows();     // OptionsCombat.cpp: the fight and its drops
std::span<const OptionRow> PartyRows();      // OptionsParty.cpp: the party, the force, the own room
std::span<const OptionRow> QuestRows();      // OptionsQuests.cpp: cutscenes, the quest road, progress
std::span<const OptionRow> MazeRows();       // OptionsMaze.cpp: the maze run and the roguelike maze
std::span<const OptionRow> ItemRows();       // OptionsItems.cpp: the item stores and their windows
std::span<const OptionRow> TownRows();       // OptionsTown.cpp: chat, trade, the shops, the market
std::span<const OptionRow> CommunityRows();  // OptionsCommunity.cpp: NPC, guild, mail, friends, social
std::span<const OptionRow> WorldRows();      // OptionsWorld.cpp: channels, transport, arena, tower, lobby
std::span<const OptionRow> WindowRows();     // OptionsWindows.cpp: skills, achievements, events, rankings, character

// The --items load's sword at 2/1 of the bag (serial 12), as the item
// windows and the trade find it (OptionsItems.cpp).
STItemInfo LoadedSword();
// With --trade or --npc, the --items load's worn-down axe at 2/4
// (durability 50), as the NPC shop's repairs find it (OptionsItems.cpp).
STItemInfo LoadedWornTool();
// The --items load's sabre at 2/7 (serial 35, upgrade level 1), as the
// upgrade window finds it (OptionsItems.cpp).
STItemInfo LoadedUpgradeItem();

}  // namespace options
}  // namespace qmloop
