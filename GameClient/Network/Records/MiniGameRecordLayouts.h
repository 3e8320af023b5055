/*
 * Lists the fields of each event mini-game record in the order they travel, for the codec to
 * follow when a record is read. A nested record is laid out above the records that hold it, so a
 * change to the rock-scissors-paper or dice state also moves whatever follows it in the result,
 * reward and try messages.
 */
#pragma once
// Wire layouts of the event mini-game records, in wire order.
#include "Network/Records/MiniGameRecords.h"
#include "Network/Records/RecordCodec.h"

QM_RECORD(STRouletteSlot, Field(&R::slotValueA), Field(&R::slotValueB), Field(&R::slotValueC));
QM_RECORD(STRouletteInfo,
          WStr<59>(&R::rouletteTitle), Field(&R::rouletteId), Field(&R::rouletteByte), Field(&R::rouletteValue),
          Field(&R::startTime), Field(&R::endTime), Field(&R::boardA), Field(&R::boardB), Field(&R::boardC),
          List<std::int32_t>(&R::slots));
// Fields are packed without padding: 2 + 1 + 4 + 4 bytes put rpsValue64 at offset 11.
QM_RECORD(STRpsInfo,
          Field(&R::rpsEventId), Field(&R::rpsByte), Field(&R::playCount), Field(&R::playLimit),
          Field(&R::rpsValue64), Field(&R::startTime), Field(&R::endTime), Field(&R::rpsValueA), Field(&R::rpsByteB),
          Field(&R::rpsValueB), Field(&R::rpsValueC), Field(&R::rpsValue16));
QM_RECORD(STRpsResult, Field(&R::result), Field(&R::info));
QM_RECORD(STRpsReward,
          Field(&R::rewardHead), Field(&R::info), Field(&R::rewardByte), Field(&R::rewardValueA),
          Field(&R::rewardValueB), Field(&R::rewardValue16));
QM_RECORD(STDiceInfo,
          Field(&R::diceEventId), Field(&R::diceByte), Field(&R::startTime), Field(&R::endTime), Field(&R::diceByteB),
          Field(&R::diceValueA), Field(&R::diceValueB));
QM_RECORD(STDiceTry,
          Field(&R::result), Field(&R::tryByte), Field(&R::info), Field(&R::tryValueA), Field(&R::tryValue16),
          Field(&R::tryValueB), Field(&R::tryValueC));
