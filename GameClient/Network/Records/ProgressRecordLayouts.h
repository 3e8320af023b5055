/*
 * Maps the progress and status structs onto the byte stream, one field list per record. Records
 * nest: a stat entry sits in a stat list, which sits twice in the other-character record, so
 * changing a small layout alters each record that contains it. The count type given to List is
 * part of the format too.
 */
#pragma once
// Wire layouts of the character progress and status records, in wire order.
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MissionRecordLayouts.h"
#include "Network/Records/ProgressRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"

// Each entry carries both the float and the 64-bit value, whichever of them GetValue() picks by
// statIndex: index 1 with largeValue 5000 gives 5000.0, index 2 gives the float.
QM_RECORD(STStatValueInfo, Field(&R::value), Field(&R::statIndex), Field(&R::largeValue));
QM_RECORD(STStatUpdateInfo, Field(&R::objectId), List<std::int8_t>(&R::stats));
QM_RECORD(STCharacterStatList, Field(&R::quiet), Field(&R::update));
QM_RECORD(STFloatStatValue, Field(&R::value), Field(&R::statIndex));
QM_RECORD(STOriginStatList, Field(&R::playerId), List<std::int8_t>(&R::stats));
QM_RECORD(STCharacterMotion, Field(&R::playerId), Field(&R::motionKey), Field(&R::hitStatus));
QM_RECORD(STStatList, List<std::int8_t>(&R::stats));
// Key first, then the float, the reverse of STFloatStatValue; both take 6 bytes, so a size check
// can't tell them apart.
QM_RECORD(STValueIdPair, Field(&R::key), Field(&R::value));
QM_RECORD(STValueIdPairList, List<std::int8_t>(&R::pairs));
// Fields that are not shown, such as unreadWord, must stay listed, since they hold the place of
// those behind them. referenceStats and shownStats share a type, so swapping them would still
// compile but exchange the compared and the displayed values.
QM_RECORD(STOtherCharacterInfo,
          Field(&R::level), Field(&R::unreadByte), WStr<50>(&R::notice), Field(&R::referenceStats),
          Field(&R::shownStats), Field(&R::items), Field(&R::echelon), Field(&R::unreadWord),
          WStr<30>(&R::unreadText), Field(&R::limitFlags), Field(&R::charClass), Field(&R::portraitFlag),
          Field(&R::photoId), Field(&R::rankingPoints), WStr<20>(&R::name), Field(&R::statTitles),
          Field(&R::titleId1), Field(&R::titleId2), Field(&R::sockets), Field(&R::broaches),
          Field(&R::baseAppearance), Field(&R::currentAppearance), Field(&R::extraValues), Field(&R::pvpGrade),
          Field(&R::pvpPoints), Field(&R::faceId));
QM_RECORD(STOtherCharacterInfoAnswer,
          Field(&R::result), Field(&R::info), Field(&R::values), List<std::int16_t>(&R::statistics));
QM_RECORD(STTitleState, Field(&R::titleId), Field(&R::titleState));
QM_RECORD(STTitleList,
          Field(&R::titleByte), List<std::int16_t>(&R::owned), List<std::int16_t>(&R::secondTitleIds));
QM_RECORD(STTitleUpdateResult, Field(&R::info), Field(&R::result));
QM_RECORD(STRelocateInfo,
          Field(&R::objectId), Field(&R::relocateValue), Field(&R::relocateByte), Field(&R::position),
          Field(&R::yaw));
QM_RECORD(STNpcCreditInfo,
          Field(&R::npcId), Field(&R::creditByte), Field(&R::creditPoints), Field(&R::creditGrade),
          Field(&R::creditValue));
QM_RECORD(STNpcCreditList, List<std::int8_t>(&R::credits));
QM_RECORD(STShopItemStock, Field(&R::shopId), Field(&R::itemId), Field(&R::count), Field(&R::value));
QM_RECORD(STShopItemStockList, List<std::int8_t>(&R::stock));
// Each list brings its own count byte, so two empty tables still take 2 bytes.
QM_RECORD(STShopItemStockLists, Field(&R::first), Field(&R::second));
QM_RECORD(STCurrencyNameInfo, Field(&R::currencyValue), Field(&R::amount), WStr<20>(&R::name), Field(&R::flag));
QM_RECORD(STInfiniteTowerInfo,
          Field(&R::chapterValue), Field(&R::stageValue), Field(&R::towerValue), Field(&R::towerCount));
QM_RECORD(STEchelonInfo,
          Field(&R::echelon), Field(&R::echelonPoints), Field(&R::gainedPoints), Field(&R::bonusPoints),
          Field(&R::showFlag));
QM_RECORD(STExpUpdateInfo, Field(&R::experience), Field(&R::gained), Field(&R::bonus));
QM_RECORD(STMoneyUpdateInfo, Field(&R::amount), Field(&R::bonus), Field(&R::showFlag));
QM_RECORD(STEnterCheckResult, Field(&R::result), Field(&R::checkByte), Field(&R::checkValue));
QM_RECORD(STCashMileageList, List<std::int8_t>(&R::entries));
QM_RECORD(STBackgroundAddInfo, Field(&R::values), Field(&R::valueByte), Field(&R::value), Field(&R::items));
// The result comes last, unlike in STEnterCheckResult, so the address, port and mode are decoded
// before it.
QM_RECORD(STGoBackLobbyInfo,
          Field(&R::values), NStr<512>(&R::address), Field(&R::port), Field(&R::mode), Field(&R::result));
QM_RECORD(STInfoRefusal, Field(&R::messageId), WStr<20>(&R::name));
QM_RECORD(STFashionPointInfo, Field(&R::values), Field(&R::bonus));
QM_RECORD(STSpecialOptionValue, Field(&R::optionId), Field(&R::value));
// The count byte is unsigned here and reaches 255 options, where the int8 lists above stop at 127.
QM_RECORD(STSpecialOptionList, List<std::uint8_t>(&R::options));
QM_RECORD(STServerEnterList, Field(&R::entryValue), List<std::int16_t>(&R::entries));
// Differs from STI16IdList only in the sign of the count: at most 65535 ids against 32767.
QM_RECORD(STU16IdList, List<std::uint16_t>(&R::ids));
QM_RECORD(STI16IdList, List<std::int16_t>(&R::ids));
