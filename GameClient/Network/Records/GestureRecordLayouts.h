/*
 * Sets the byte order of the gesture, emoticon and win-motion records for the Wire templates.
 * Larger records embed smaller ones as plain fields, so editing the gesture or slot layout also
 * changes the messages that contain it.
 */
#pragma once
// Wire layouts of the gesture, emoticon and win-motion records, in wire order.
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"

QM_RECORD(STGestureInfo,
          Field(&R::gestureId), Field(&R::x), Field(&R::y), Field(&R::z), Field(&R::yaw), Field(&R::gestureValue));
QM_RECORD(STGestureShow, Field(&R::objectId), Field(&R::gesture));
QM_RECORD(STGestureSlotInfo, Field(&R::gestureIds));
// Both owned lists precede the slot fields, so where the slots start depends on the two counts.
QM_RECORD(STEmoticonSlotInfo,
          List<std::int16_t>(&R::firstOwned), List<std::int16_t>(&R::secondOwned), Field(&R::firstSlots),
          Field(&R::secondSlots));
QM_RECORD(STEmoticonShowInfo,
          Field(&R::objectId), WStr<20>(&R::name), Field(&R::showByte), Field(&R::type), Field(&R::emoticonId));
QM_RECORD(STWinMotionInfo, Field(&R::uaid), Field(&R::ucid), List<std::int16_t>(&R::values));
// Here winValue comes ahead of the two ids that open STWinMotionInfo.
QM_RECORD(STWinMotionResult, Field(&R::winValue), Field(&R::uaid), Field(&R::ucid), List<std::int16_t>(&R::pairs));
QM_RECORD(STGestureLoad, Field(&R::slots), Field(&R::lists), Field(&R::emoticons), List<std::int16_t>(&R::pairs));
