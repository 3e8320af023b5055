/*
 * Lists which members of each character record travel and in what order, for Wire::ReadRecord and
 * Wire::WriteRecord in CharacterRecords.cpp to follow. The order here counts, not the struct's:
 * points is declared early in STCharInfo but travels after the league marks. Larger records embed
 * smaller ones, so a change to STCharInfo also changes STCharInfoEx, STMyCharInfoEx and
 * STCharacterList.
 */
#pragma once
// Wire layouts of the character records, in wire order.
#include "Network/Records/CharacterRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STCharBaseInfo,
          WStr<20>(&R::name), Field(&R::charClass), Field(&R::classVariant), Field(&R::profilePhoto),
          Field(&R::baseValue), Field(&R::parts));

// Current and maximum interleaved per pair, then the two factors: 48 bytes.
QM_RECORD(STCharPointInfo, Pairs(&R::current, &R::maximum), Field(&R::factors));

QM_RECORD(STEquipSlotInfo, Field(&R::serverItemId), Field(&R::itemId), Field(&R::dyeId));

QM_RECORD(STBuffInfo,
          Field(&R::buffId), Field(&R::remainingTime), Field(&R::buffValue), Field(&R::casterId),
          Field(&R::stackCount));
// The packed struct has the same order and the same 14 bytes (4 + 4 + 1 + 4 + 1) as the list
// above, so a member added or moved must change both alike.
QM_WIRE_IMAGE(STBuffInfo);

// 26 bytes on the wire (2 + 8 + 4 * 4); the struct in memory is larger, as padding follows mapId.
QM_RECORD(STObjectInfoHeader,
          Field(&R::mapId), Field(&R::headerValue), Field(&R::x), Field(&R::y), Field(&R::z),
          Field(&R::direction));

// The two slot arrays alternate: equipment[0], appearance[0], equipment[1] and so on, 28 slots of
// 16 bytes.
QM_RECORD(STCharInfo,
          Field(&R::objectId), Field(&R::base), Field(&R::level), Field(&R::levelByte), Field(&R::roomId),
          Field(&R::adminLevel), Field(&R::statusValue), Field(&R::slot0Upgrade), Field(&R::slot0ItemId),
          Field(&R::spareUpgrade), Field(&R::spareItemId), Pairs(&R::equipment, &R::appearance),
          Field(&R::counterValue), Field(&R::titlePrefix), Field(&R::titleSuffix), Field(&R::leagueId),
          WStr<9>(&R::leagueName), Field(&R::leagueMarks), Field(&R::points), Field(&R::privateShopState),
          WStr<20>(&R::privateShopTitle), Field(&R::fpValues), Field(&R::echelon), Field(&R::echelonPoints),
          Field(&R::stateByte), Field(&R::stateFlags), List<std::int8_t>(&R::buffs), Field(&R::creationByte),
          Field(&R::actionEffectOwner), Field(&R::actionEffectSet), Field(&R::displayByte),
          Field(&R::displayValue));

QM_RECORD(STCharInfoEx,
          Base<STCharInfo>(), Field(&R::header), Field(&R::curSuperArmour), Field(&R::maxSuperArmour));

QM_RECORD(STMyCharInfoEx,
          Base<STCharInfoEx>(), Field(&R::experience), Field(&R::money), Field(&R::inventorySizes),
          Field(&R::ownValueA), Field(&R::ownValueB), Field(&R::soulPoints), Field(&R::ether),
          Field(&R::fourthAmount), NStr<20>(&R::ownText), Field(&R::ownByte), Field(&R::fifthAmount),
          Field(&R::ownValues));

QM_RECORD(STCharacterListEntry,
          Field(&R::entryId), WStr<20>(&R::name), Field(&R::entryByte), Field(&R::entryValue));

// The signed 8-bit count caps characters at 127; entries have a 16-bit count.
QM_RECORD(STCharacterList,
          List<std::int8_t>(&R::characters), Field(&R::listValue1), Field(&R::listByte1), Field(&R::listByte2),
          Field(&R::listValue2), Field(&R::representativeCharId), Field(&R::representativeChangeTime),
          Field(&R::listValue5), List<std::int16_t>(&R::entries));
