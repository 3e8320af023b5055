#pragma once
// Wire layouts of the content message bodies, in wire order.
#include "Network/Records/ContentRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"

QM_RECORD(STInteractionState, Field(&R::objectId), Field(&R::value), Field(&R::valueByte));
QM_RECORD(STInteractionStateList, List<std::int8_t>(&R::states));
QM_RECORD(STInteractionResult,
          Field(&R::values), Field(&R::value16), List<std::int8_t>(&R::rewards), Field(&R::lastValue));
QM_RECORD(STObjectCountReport, Field(&R::counts));
QM_RECORD(STWorldModeEntry,
          Field(&R::first64), Field(&R::values), Field(&R::second64), Field(&R::valueByte), Field(&R::moreValues),
          Field(&R::times));
QM_RECORD(STWorldModeEntryList, List<std::int8_t>(&R::entries));
QM_RECORD(STWorldModeInfo,
          Field(&R::value), Field(&R::values64), Field(&R::valueByte), WStr<20>(&R::name), Field(&R::secondValue),
          Field(&R::times));
QM_RECORD(STWorldModeUpdate,
          Field(&R::value), Field(&R::first64), WStr<20>(&R::name), Field(&R::second64), Field(&R::valueByte),
          Field(&R::values));
QM_RECORD(STWorldModeRank,
          WStr<20>(&R::name), Field(&R::value), Field(&R::value64), Field(&R::bytes), Field(&R::values),
          Field(&R::lastByte));
QM_RECORD(STWorldModeRankList, List<std::int8_t>(&R::ranks));
QM_RECORD(STRestartUpdate, Field(&R::values), List<std::int16_t>(&R::entries));
QM_RECORD(STRoguelikeFlag, Field(&R::values), Field(&R::valueByte), Field(&R::lastValue));
QM_RECORD(STRoguelikeFlags, Field(&R::valueByte), Field(&R::values), List<std::int16_t>(&R::flags));
QM_RECORD(STU32ByteList, List<std::int8_t>(&R::values));
QM_RECORD(STGestureLists,
          Field(&R::valueByte), Field(&R::value), List<std::int8_t>(&R::firstList), List<std::int8_t>(&R::secondList));
QM_RECORD(STQuickSlotPageList, Field(&R::page), Field(&R::value));
