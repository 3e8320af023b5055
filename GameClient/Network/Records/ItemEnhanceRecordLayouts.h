/*
 * Ties each enhancement struct to the ordered members that make up its message body; the generic
 * record reader and writer walk that order, so one entry serves both directions. The order of
 * arguments is the byte order, and it must match the peer even where a struct could be rearranged
 * freely. Nested positions, items and triples use the layouts of the two included layout headers.
 * Fixed arrays go out without a count, while a List is preceded by a count of the type in its
 * angle brackets.
 */
#pragma once
// Wire layouts of the item enhancement bodies, in wire order.
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/StateRecordLayouts.h"

QM_RECORD(STItemUpgradeRequest, Field(&R::value), Field(&R::kind), Field(&R::item), Field(&R::material));
QM_RECORD(STSocketStone, Field(&R::stone), Field(&R::socketIndex));
// Two stones take 3 + 1 + 2 * 4 = 12 bytes: the item position, the count byte, then the stones.
QM_RECORD(STSocketEquipRequest, Field(&R::item), List<std::int8_t>(&R::stones));
QM_RECORD(STSocketDetachRequest, Field(&R::item), Field(&R::socketIndex));
QM_RECORD(STSocketUpgradeRequest, Field(&R::value), Field(&R::bytes), Field(&R::value16));
QM_RECORD(STSocketExtractRequest, Field(&R::value), Field(&R::bytes), Field(&R::value16), Field(&R::lastByte));
QM_RECORD(STTwoU32TwoU8, Field(&R::first), Field(&R::second), Field(&R::third), Field(&R::fourth));
QM_RECORD(STBroachEquipRequest, Field(&R::item), Field(&R::brooch), Field(&R::broochIndex));
// Here value closes the body, unlike the upgrade, extract and refine requests, which open with it.
QM_RECORD(STBroachRemoveRequest, Field(&R::item), Field(&R::bytes), Field(&R::value16), Field(&R::value));
QM_RECORD(STBroachRemoveExRequest, List<std::int8_t>(&R::positions), Field(&R::bytes), Field(&R::value16));
QM_RECORD(STItemRenovateRequest,
          Field(&R::item), Field(&R::material), Field(&R::values), Field(&R::valueByte), Field(&R::value));
QM_RECORD(STRenovateCompleteRequest, Field(&R::bytes), Field(&R::value16));
QM_RECORD(STItemRefineRequest,
          Field(&R::value), Field(&R::item), Field(&R::material), Field(&R::bytes), Field(&R::value16));
QM_RECORD(STItemDyeRequest, Field(&R::item), Field(&R::valueByte), Field(&R::values));
QM_RECORD(STTitleChangeRequest, Field(&R::value), Field(&R::first), Field(&R::second), List<std::int8_t>(&R::positions));
QM_RECORD(STItemTransferRequest,
          Field(&R::value), Field(&R::source), Field(&R::target), Field(&R::bytes), Field(&R::optionBytes));
QM_RECORD(STCostumeExtractionRequest, Field(&R::value), List<std::int8_t>(&R::positions));
QM_RECORD(STAkashicComposeExRequest,
          Field(&R::valueByte), Field(&R::value), Field(&R::item), List<std::int8_t>(&R::positions));
QM_RECORD(STAkashicDisassembleRequest, List<std::int8_t>(&R::ids));

QM_RECORD(STSocketActiveResult, Field(&R::pos), Field(&R::item), Field(&R::valueByte));
QM_RECORD(STSocketUpgradeResult, Field(&R::serial), Field(&R::valueByte), Field(&R::value));
QM_RECORD(STSocketExtractEntry, Field(&R::value), Field(&R::value16), Field(&R::bytes));
// The five entries are always on the wire, used or not: 5 * 8 + 4 + 2 + 1 + 4 = 51 bytes.
QM_RECORD(STSocketExtractResult,
          Field(&R::entries), Field(&R::value), Field(&R::value16), Field(&R::valueByte), Field(&R::lastValue));
// The text has a two-byte count ahead of it, so 1 to 15 characters give a record of 11 to 25
// bytes.
QM_RECORD(STBroachActive, Field(&R::serial), NStr<STItemInfo::kBroachStateLength>(&R::broachState));
QM_RECORD(STSerialList, List<std::int8_t>(&R::serials));
QM_RECORD(STItemRenovateResult, Field(&R::item), Field(&R::value64), Field(&R::valueByte));
// The byte comes before the 64-bit value here, the reverse of the renovation result above.
QM_RECORD(STItemRefineResult, Field(&R::pos), Field(&R::item), Field(&R::valueByte), Field(&R::value64));
QM_RECORD(STItemDyeResult, Field(&R::serial), Field(&R::values));
QM_RECORD(STDisassembleEntry, Field(&R::first), Field(&R::second), Field(&R::count), Field(&R::third));
QM_RECORD(STDisassembleResult, List<std::int32_t>(&R::entries));
QM_RECORD(STIdTripleList, List<std::int32_t>(&R::entries));
QM_RECORD(STAkashicComposeExResult, Field(&R::firstByte), Field(&R::value), Field(&R::secondByte));
QM_RECORD(STU32List, List<std::int32_t>(&R::values));
QM_RECORD(STTradeItemEntry, Field(&R::serial), Field(&R::first), Field(&R::second));
QM_RECORD(STTradeItemInfo, Field(&R::serial), List<std::int32_t>(&R::entries));
// Lists nest: each package brings its own serial and int32 count, so an empty package still takes
// 12 bytes.
QM_RECORD(STTradeItemInfoList, List<std::int32_t>(&R::packages));
