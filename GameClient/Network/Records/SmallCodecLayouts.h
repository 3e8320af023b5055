/*
 * Binds the members of each small struct to an ordered field list that the Wire templates walk, so
 * reordering fields here changes the message bytes even though callers still compile.
 */
#pragma once
// Wire layouts of the shared small records, in wire order.
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecs.h"

QM_RECORD(STIdBytePair, Field(&R::id), Field(&R::value));
// The count takes two bytes, so a body with three pairs is 2 + 3 * 5 = 17 bytes.
QM_RECORD(STIdBytePairList, List<std::int16_t>(&R::pairs));
QM_RECORD(STOneU32, Field(&R::value));
QM_RECORD(STTwoU32, Field(&R::first), Field(&R::second));
QM_RECORD(STIdName, Field(&R::id), WStr<20>(&R::name));
QM_RECORD(STTwoU32AndU16, Field(&R::first), Field(&R::second), Field(&R::third));
QM_RECORD(STTwoIdsAndByte, Field(&R::first), Field(&R::second), Field(&R::value));
QM_RECORD(STIdTwoBytes, Field(&R::id), Field(&R::first), Field(&R::second));
